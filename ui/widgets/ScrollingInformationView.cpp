/*
 * Turns pushed broadcast entries into text and scrolls them across a strip. GetMessage filters and
 * formats an entry and inserts it into _queue, whose head is the entry on show while not paused.
 * Tween completions drive a roll: SendMessage and RollMessage start a zero-length jump, then
 * StartScroll and RollAnimation run the text, and CompleteRoll pops the head and sends the next.
 * View-name events lead to Pause or Play, and nothing scrolls before the first Play.
 */
#include "ui/widgets/ScrollingInformationView.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "startup/boot/GameController.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

std::optional<std::string> ScrollingInformationView::MessageText(const PushBroadcastData& entry) {
    const std::optional<int32_t> kind = entry.Kind();
    if (!kind) return std::nullopt;
    switch (*kind) {
        case 0: {
            // An empty string still counts as a text, unlike nullopt, so GetMessage does not
            // reject the entry as an unknown type.
            if (!entry.OpsContent) return std::string();
            const auto found = entry.OpsContent->find(std::to_string(I18NLoadingItem::SystemLanguage()));
            return found == entry.OpsContent->end() ? std::string() : found->second;
        }
        case 1:
            return I18N::GetString(entry.ContentKey);
        case 2: {
            // One argument per parameter, by key in ordinal text order; a key marked in the index map has a
            // text key as its value.
            std::vector<std::pair<std::string, std::string>> params;
            if (entry.Params) params.assign(entry.Params->begin(), entry.Params->end());
            // Keys compare as text, not as numbers: "0", "1", "2" and "10" come out as "0", "1",
            // "10", "2", and the arguments follow that order.
            std::stable_sort(params.begin(), params.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<base::FormatArg> args;
            args.reserve(params.size());
            for (const auto& [key, value] : params) {
                const auto marked = entry.I18NKeyIndexesDic.find(key);
                // A key listed in the map with the value false is treated like an unlisted one:
                // its value is used literally.
                const bool isKey = marked != entry.I18NKeyIndexesDic.end() && marked->second;
                args.emplace_back(isKey ? I18N::GetString(value) : value);
            }
            return I18N::GetString(entry.ContentKey, args);
        }
        default:
            return std::nullopt;
    }
}

double ScrollingInformationView::RunDuration(float textWidth) {
    // Width 400 gives 4, below the limit, so the run takes 5 seconds; width 500 gives 5 + 1.5 =
    // 6.5 seconds and width 1000 gives 11.5.
    const double hundreds = static_cast<double>(textWidth) / 100.0;
    return hundreds < 5.0 ? ShortestRun : hundreds + 1.5;
}

void ScrollingInformationView::OnEnable() {
    _queue.clear();
    // Entries accepted while paused are queued but not started; Play picks them up.
    _paused = true;
    _rolling = false;
    // Start and end of each run are computed from this x, so it has to be known before any roll
    // begins.
    if (MessageTransform) _basePosition = MessageTransform->Rect().LocalPosition();
    _broadcastToken = ViewRespondListener::GetPushBroadcastSuccess.Add(
        [this](const PushBroadcastData& entry) { GetMessage(entry); });
    _viewToken = UiManager::OpenViewNameEvent.Add([this](const std::string& name) { AfterView(name); });
    _enterGameToken = GameController::EnterGameAction.Add([this] { FinishEnterGame(); });
    ShowFrame(false);
}

void ScrollingInformationView::OnDisable() {
    // The tween's completion callbacks capture this, so the movement is stopped before the
    // component goes inactive.
    StopMovement();
    ViewRespondListener::GetPushBroadcastSuccess.Remove(_broadcastToken);
    UiManager::OpenViewNameEvent.Remove(_viewToken);
    GameController::EnterGameAction.Remove(_enterGameToken);
    _broadcastToken = _viewToken = _enterGameToken = 0;
}

void ScrollingInformationView::GetMessage(const PushBroadcastData& entry) {
    if (TutorialGuideHook::Guiding() || !_enteredGame) return;
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const std::optional<int32_t> kind = entry.Kind();
    if (!kind) {
        engine::Log::Error("ScrollingInformationView: broadcast " + entry.BroadcastId + " has the type \"" +
                           entry.BroadcastType + "\", which is no decimal integer; it is not shown");
        return;
    }
    if (user->BroadcastIsClose && *kind != 0) return;
    if (entry.Times < 1) {
        engine::Log::Warning("ScrollingInformationView: broadcast " + entry.BroadcastId + " runs " +
                             std::to_string(entry.Times) + " times; it is not shown");
        return;
    }
    std::optional<std::string> text;
    try {
        text = MessageText(entry);
    } catch (const std::exception& error) {
        engine::Log::Error("ScrollingInformationView: broadcast " + entry.BroadcastId +
                           " has a text that cannot be formatted (" + error.what() + "); it is not shown");
        return;
    }
    if (!text) {
        engine::Log::Warning("ScrollingInformationView: broadcast " + entry.BroadcastId + " has the unknown type " +
                             std::to_string(*kind) + "; it is not shown");
        return;
    }
    // The entry being shown keeps the head; the new one goes behind every waiting entry of its order or less.
    const auto waiting = _queue.begin() + ((!_paused && !_queue.empty()) ? 1 : 0);
    // Binary search needs the range sorted. The head on show may have a larger order than the
    // entries behind it, so it is left out of the range. With 1, 3, 3, 5 waiting, a new 3 lands
    // just before the 5.
    const auto place = std::upper_bound(waiting, _queue.end(), entry.Order,
                                        [](int32_t order, const Messages& queued) { return order < queued.Order; });
    _queue.insert(place, Messages{std::move(*text), entry.Times, entry.Order});
    // A size of one means nothing was running, so the roll is started here; otherwise CompleteRoll
    // reaches the new entry in its turn.
    if (!_paused && _queue.size() == 1) StartFromRightEdge();
}

void ScrollingInformationView::AfterView(const std::string& screenName) {
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && user->BroadcastIsClose) {
        StopMovement();
        _queue.clear();
        // The stopped entry is gone: a later entry rolls afresh rather than waiting on it.
        _rolling = false;
        ShowFrame(false);
    }
    const auto& listed = UserDataUpdateManager::ScreenWithoutBroadcast;
    if (std::find(listed.begin(), listed.end(), screenName) != listed.end())
        Pause();
    else
        Play();
}

void ScrollingInformationView::ControlPlayAndPause(bool pause) {
    if (pause)
        Pause();
    else
        Play();
}

void ScrollingInformationView::ShowFrame(bool show) {
    if (MessageTransform) MessageTransform->SetActive(show);
}

void ScrollingInformationView::StopMovement() {
    if (_move) _move->Kill();
    _move.reset();
}

void ScrollingInformationView::StartFromRightEdge() {
    if (!FrameReady()) return;
    ShowFrame(true);
    // StartX uses this width, so the frame is measured before the jump.
    _frameRect = MessageTransform->Rect().GetRect();
    JumpToRightEdge([this] { SendMessage(); });
}

void ScrollingInformationView::JumpToRightEdge(std::function<void()> then) {
    // Emptied first so that the previous text is not seen jumping back to the right edge.
    ScrollInfo->text.clear();
    StopMovement();
    _move = engine::TweenLocalMoveX(*MessagePanel, StartX(), 0);
    _move->OnComplete(std::move(then));
}

void ScrollingInformationView::SendMessage() {
    if (_queue.empty()) return;
    // The head stays in the queue while it runs; CompleteRoll removes it afterwards.
    const Messages& head = _queue.front();
    RollMessage(head.MessageContent, head.Num);
}

void ScrollingInformationView::RollMessage(const std::string& text, int32_t times) {
    if (_rolling || !FrameReady()) return;
    // Text and count are kept in members because StartScroll and RollAnimation read them only
    // after the jump completes.
    _times = times;
    _currentText = text;
    JumpToRightEdge([this] { StartScroll(); });
}

void ScrollingInformationView::StartScroll() {
    ScrollInfo->text = _currentText;
    _rolling = true;
    // Measured after the new text is set, otherwise the width would belong to the text cleared
    // before the jump.
    _textWidth = ScrollInfo->PreferredWidth();
    RollAnimation();
}

void ScrollingInformationView::RollAnimation() {
    // The run ends once the whole text has passed the left edge. With base x 0, a frame 600 wide
    // and a text of 200, the panel goes from 300 to -500, the frame's width plus the text's.
    const float end = _basePosition.x - _frameRect.width / 2 - _textWidth;
    _move = engine::TweenLocalMoveX(*MessagePanel, end, RunDuration(_textWidth));
    _move->SetDelay(StartDelay)
        .SetEase(engine::Ease::Linear)
        .SetLoops(std::max(_times, 1), engine::LoopType::Restart)
        .OnComplete([this] { CompleteRoll(); });
}

void ScrollingInformationView::CompleteRoll() {
    _move.reset();
    if (MessageTransform) _basePosition = MessageTransform->Rect().LocalPosition();
    // Cleared before SendMessage, because RollMessage returns at once while it is set.
    _rolling = false;
    if (!_queue.empty()) _queue.pop_front();
    if (!_queue.empty()) {
        SendMessage();
        return;
    }
    // With nothing left to show, the panel is parked at the right edge and the frame hidden.
    if (MessagePanel) _move = engine::TweenLocalMoveX(*MessagePanel, StartX(), 0);
    ShowFrame(false);
}

void ScrollingInformationView::Pause() {
    // Repeated pauses stop here, so moving between two screens without broadcasts drops one entry,
    // not one per screen.
    if (_paused) return;
    _paused = true;
    StopMovement();
    // While not paused the head slot belongs to the entry on show, so this removes that one and
    // keeps those waiting.
    if (!_queue.empty()) _queue.pop_front();
    ShowFrame(false);
}

void ScrollingInformationView::Play() {
    // A view change while already playing must not restart the text in mid-run.
    if (!_paused) return;
    _paused = false;
    // Already marked as playing, so the next entry accepted by GetMessage starts itself.
    if (_queue.empty()) return;
    StartFromRightEdge();
    _rolling = false;
}
