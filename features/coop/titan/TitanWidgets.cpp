/*
 * Drives three small widgets from plain values: a star row toggles its child nodes, a log row
 * formats its two texts, and the health bar scales its sprite's width. The bar needs its full
 * width before it can scale, so a value set earlier is held and applied once OnCreate has measured
 * the rectangle.
 */
#include "features/coop/titan/TitanWidgets.h"

#include <algorithm>
#include <cmath>

#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "platform/engine/Node.h"

void TitanStarsPanel::SetStarsNum(int32_t starNum) {
    StarCount = starNum;
    engine::Node* node = GetNode();
    // The comparison is signed, so a negative count hides every star; a count above the number of
    // children shows them all.
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (engine::Node* star = node->Child(i)) star->SetActive(static_cast<int64_t>(i) < starNum);
}

void TitanDamageLogItem::SetData(int64_t time, const std::string& playerNickName, int32_t damages) {
    const int64_t elapsed = std::max<int64_t>(0, Foundation::Utility::GetServerTimeStamp() - time);
    if (engine::Text* text = TimeText.Get())
        text->text =
            I18N::GetString("titan_log_time", {Foundation::Utility::SecondsToDayHourMinuteSecond(elapsed, true)});
    if (engine::Text* text = ContentText.Get())
        text->text = I18N::GetString("titan_log_info", {playerNickName, damages});
}

namespace {

bool IsZero(const engine::Vector2& size) { return std::fabs(size.x) < 1e-7f && std::fabs(size.y) < 1e-7f; }

engine::RectTransform* BarRect(const engine::Ref<engine::SpriteRenderer>& renderer) {
    engine::SpriteRenderer* sprite = renderer.Get();
    return sprite ? &sprite->GetNode()->Rect() : nullptr;
}

}  // namespace

void TitanHpSlider::OnCreate() {
    // The size is measured before the held value is replayed, because SetValue overwrites
    // sizeDelta.
    if (engine::RectTransform* rect = BarRect(SpriteRenderer)) _fullSize = rect->sizeDelta;
    if (_pending) {
        _pending = false;
        const float value = _pendingValue;
        _pendingValue = 1;
        SetValue(value);
    }
}

void TitanHpSlider::SetValue(float value) {
    if (IsZero(_fullSize)) {
        _pendingValue = value;
        _pending = true;
        return;
    }
    engine::RectTransform* rect = BarRect(SpriteRenderer);
    if (!rect) return;
    // With a full width of 200, a value of 0.25 gives 50 and 1.5 is cut to 200; the height stays.
    rect->sizeDelta = {std::clamp(value, 0.0f, 1.0f) * _fullSize.x, _fullSize.y};
}
