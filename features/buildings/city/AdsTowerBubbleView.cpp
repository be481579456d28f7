/*
 * Draws the state of the ads tower's advertisement and opens its pop-up on a tap. Refresh is the
 * single place that decides what is visible: it hides the parts, then shows those that fit the
 * remaining views, the time since the last one and whether an advertisement is loaded. It runs on
 * enable, after a load, after certain commands and when a countdown ends. The beat is a routine
 * held in _curRoutine, which Refresh starts or stops along with the icons.
 */
#include "features/buildings/city/AdsTowerBubbleView.h"

#include <memory>
#include <string>
#include <string_view>

#include "features/shop/ads/AdsManager.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// The ads tower's advertisement state key: its type number as text.
constexpr const char* AdTowerKey = "0";

// Returns the first matching record in the dictionary's own order and skips null entries. Null
// means that the dictionary is absent or has no ads tower record.
const GdsAdViewSetting* FirstAdTowerSetting() {
    if (!GdsManager::IdAdViewSettingDictionary) return nullptr;
    for (auto [id, setting] : *GdsManager::IdAdViewSettingDictionary)
        if (setting && setting->AdType == AdViewTypeEnum::Ad_Tower) return setting;
    return nullptr;
}

// Names the commands after which the advertisement state is read again; a command without a name
// never matches.
bool RefreshesTheBubble(const std::optional<std::string>& name) {
    return name && (*name == "claim_ad_box" || *name == "ad_state_reset_command" || *name == "push_ad_prize");
}

}  // namespace

// Refreshes first because loads and commands are not heard while disabled, so the picture may be
// out of date. The token checks keep a repeated enable from subscribing twice.
void AdsTowerBubbleView::OnEnable() {
    Refresh();
    if (!_loadToken) _loadToken = AdsManager::OnAdLoadSuccess.Add([this] { OnAdLoadSuccess(); });
    if (!_commandToken)
        _commandToken = AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
                OnCommandExecute(command, kind, data);
            });
    if (!_clickToken)
        _clickToken = PlinthUtils::Utility::AddButtonClickListener(BubbleButton, [this] { OnClickEvent(); });
}

void AdsTowerBubbleView::OnDisable() {
    if (_loadToken) AdsManager::OnAdLoadSuccess.Remove(_loadToken);
    if (_commandToken) AbstractCommand::ExecuteSuccessEvent.Remove(_commandToken);
    if (_clickToken) PlinthUtils::Utility::RemoveButtonClickListener(BubbleButton, _clickToken);
    // Zeroed tokens let the next OnEnable subscribe again.
    _loadToken = _commandToken = _clickToken = 0;
    StopBubbleAnimator();
}

void AdsTowerBubbleView::Refresh() {
    engine::Node* countDownParent =
        CountDownTime.Get() ? CountDownTime.Get()->GetNode()->Parent() : nullptr;
    // Everything is hidden up front, so each branch below only has to show its own parts and
    // nothing of the previous state lingers.
    PlinthUtils::Utility::SetNodeShow(BackgroundImage, false);
    PlinthUtils::Utility::SetNodeShow(WaitingIcon, false);
    PlinthUtils::Utility::SetNodeShow(DisabledIcon, false);
    if (countDownParent) countDownParent->SetActive(false);
    PlinthUtils::Utility::SetNodeShow(PlayIconNode, false);

    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const AdView* state = user && user->AdViewDic ? user->AdViewDic->get(AdTowerKey) : nullptr;
    // Without a user or a state for the tower the bubble stays blank.
    if (!state) return;
    const GdsAdViewSetting* setting = FirstAdTowerSetting();
    if (!setting) {
        StopBubbleAnimator();
        engine::Log::Error("AdsTowerBubbleView: the advertisement settings have no ads tower record");
        return;
    }
    const int64_t now = UserDataUpdateManager::Time;
    // No views left: the wait runs to the reset, whatever the interval. With now at 1000 and a
    // reset at 4600 it counts down from 3600.
    if (state->AdRemainTimes < 1) {
        StopBubbleAnimator();
        ShowCountDown(state->AdResetTime - now);
        return;
    }
    const int64_t elapsed = now - state->LastWatchTime;
    // With an interval of 300 and the last view at 1000, the play icon is shown from 1300 on; at
    // 1100 the countdown below starts from 200.
    if (elapsed >= setting->IntervalBetweenAds) {
        PlinthUtils::Utility::SetNodeShow(BackgroundImage, true);
        PlinthUtils::Utility::SetNodeShow(PlayIconNode, true);
        if (AdsManager::IsAdReady) {
            // One beat routine at a time: a later refresh replaces the running one.
            StopBubbleAnimator();
            PlayBubbleAnimator();
        } else {
            StopBubbleAnimator();
            PlinthUtils::Utility::SetNodeShow(DisabledIcon, true);
        }
        return;
    }
    StopBubbleAnimator();
    ShowCountDown(setting->IntervalBetweenAds - elapsed);
}

void AdsTowerBubbleView::ShowCountDown(int64_t seconds) {
    ::ShowTimeText* text = CountDownTime.Get();
    if (!text) return;
    // Refresh has just hidden this parent, so it must be shown again for the countdown to be seen.
    if (engine::Node* parent = text->GetNode()->Parent()) parent->SetActive(true);
    // A reset time already past shows 0 and waits for the server's new state: refreshing at once would find the
    // same state and count down from 0 again without end.
    text->CountDown(seconds, [self = engine::Ref<AdsTowerBubbleView>(this)] {
        // The countdown may end after the bubble is gone, so the callback asks the Ref for it
        // instead of keeping a bare this.
        if (AdsTowerBubbleView* bubble = self.Get()) bubble->Refresh();
    });
}

void AdsTowerBubbleView::OnClickEvent() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PopupName);
}

void AdsTowerBubbleView::OnAdLoadSuccess() {
    // A hidden bubble can skip this, as OnEnable refreshes when it is shown again.
    if (GetNode()->ActiveInHierarchy()) Refresh();
}

void AdsTowerBubbleView::OnCommandExecute(AbstractCommand& command, AbstractCommand::CommandExecuteEnum,
                                          const CommandChangeInfo&) {
    if (RefreshesTheBubble(command.Name())) Refresh();
}

// Replaces the handle, so a running beat has to be stopped first or StopBubbleAnimator can no
// longer reach it.
void AdsTowerBubbleView::PlayBubbleAnimator() { _curRoutine = StartRoutine(Beat()); }

void AdsTowerBubbleView::StopBubbleAnimator() {
    _curRoutine.Stop();
    _curRoutine = {};
}

// Waits before it plays: with an interval of 2 the beats fall at 2, 4 and 6 seconds, and a refresh
// that restarts the routine starts the wait anew. The loop has no end of its own and runs until
// the handle is stopped.
engine::Routine AdsTowerBubbleView::Beat() {
    while (true) {
        co_await engine::WaitForSeconds(AnimatorInterval);
        if (engine::Animator* animator = BubbleAnimator.Get()) animator->Play(_bubbleAnimatorHash, 0, 0, HeartbeatState);
    }
}

void AdsTowerBubbleView::RegisterType() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call leaves the first registration as it is.
    if (registry.Find(ComponentName)) return;
    // Registered without an update phase, since events, the countdown and the beat routine drive
    // all changes.
    auto& type = registry.Register<AdsTowerBubbleView>(ComponentName, engine::PhaseNone);
    AddField(type, "WaitingIcon", &AdsTowerBubbleView::WaitingIcon);
    AddField(type, "BubbleButton", &AdsTowerBubbleView::BubbleButton);
    AddField(type, "DisabledIcon", &AdsTowerBubbleView::DisabledIcon);
    AddField(type, "CountDownTime", &AdsTowerBubbleView::CountDownTime);
    AddField(type, "BackgroundImage", &AdsTowerBubbleView::BackgroundImage);
    AddField(type, "PlayIconNode", &AdsTowerBubbleView::PlayIconNode);
    AddField(type, "BubbleAnimator", &AdsTowerBubbleView::BubbleAnimator);
    AddField(type, "AnimatorInterval", &AdsTowerBubbleView::AnimatorInterval);
}
