#include "ui/widgets/ShowTimeText.h"

#include <string>

#include "foundation/Utility.h"
#include "platform/engine/Node.h"

int64_t ShowTimeText::ClientTime() { return Foundation::Utility::GetServerTimeStamp(); }

void ShowTimeText::CacheTexts() {
    if (!_text.Get()) _text = GetComponent<engine::Text>();
    if (!_textMesh.Get()) _textMesh = GetComponent<engine::TextMesh>();
    if (!_advancedText.Get()) _advancedText = GetComponent<engine::AdvancedText>();
    // The UI variant only where there is no world variant.
    if (!_advancedText.Get() && !_advancedTextUi.Get()) _advancedTextUi = GetComponent<engine::AdvancedTextUi>();
}

void ShowTimeText::WriteAll(const std::string& text) {
    if (engine::Text* t = _text.Get()) t->text = text;
    if (engine::TextMesh* t = _textMesh.Get()) t->text = text;
    if (engine::AdvancedText* t = _advancedText.Get()) t->text = text;
    if (engine::AdvancedTextUi* t = _advancedTextUi.Get()) t->text = text;
}

void ShowTimeText::SetTime(int64_t seconds, bool isUpdate, std::function<void()> endEvent, bool increasing) {
    if (seconds < 0) seconds = 0;
    CacheTexts();
    _isUpdate = isUpdate;
    _increasing = increasing;
    _seconds = seconds;
    _lastTime = ClientTime();
    WriteAll(Foundation::Utility::SecondsFormat(seconds, TimeShowAccuracyX));
    _endEvent = std::move(endEvent);
    if (seconds == 0) {
        _isUpdate = false;
        // A copy: the action may set a new time and with it a new end action.
        if (auto end = _endEvent) end();
    }
}

void ShowTimeText::CountDown(int64_t seconds, std::function<void()> end) {
    if (seconds > 0)
        SetTime(seconds, true, std::move(end), false);
    else
        SetTime(0, false, nullptr, false);
}

void ShowTimeText::OnUpdate() {
    if (!_isUpdate) return;
    const int64_t now = ClientTime();
    if (now <= _lastTime) return;
    _lastTime = now;
    _seconds += _increasing ? 1 : -1;
    if (_seconds <= 0) {
        _seconds = 0;
        _isUpdate = false;
        // A copy: the action may set a new time and with it a new end action.
        if (auto end = _endEvent) end();
    }
    if (_maxTime != -1 && _seconds >= _maxTime) {
        _seconds = _maxTime;
        _isUpdate = false;
    }
    // The action may have set a new time; what is written is the count as it stands then.
    const std::string text = Foundation::Utility::SecondsFormat(_seconds, TimeShowAccuracyX);
    if (engine::Text* t = _text.Get()) {
        t->text = text;
    } else if (engine::TextMesh* t = _textMesh.Get()) {
        t->text = text;
    } else if (engine::AdvancedText* t = _advancedText.Get()) {
        t->text = text;
    } else if (engine::AdvancedTextUi* t = _advancedTextUi.Get()) {
        t->text = text;
    }
}
