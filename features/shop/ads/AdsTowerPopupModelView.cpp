/*
 * Turns the player's stored record and a settings row into plain values for the pop-up to draw,
 * and the pop-up's clicks into commands. Between Activate and Deactivate it listens to the success
 * event shared by the commands and raises the data change for those that matter here. Each full
 * recomputation also stores the end time of the running countdown, which CountdownEnded compares
 * with the player's clock.
 */
#include "features/shop/ads/AdsTowerPopupModelView.h"

#include <algorithm>

#include "features/shop/ads/AdViewSettings.h"
#include "features/shop/ads/AdsManager.h"
#include "features/shop/ads/ChangeAdViewFlagCommand.h"
#include "features/shop/ads/ClaimAdBoxCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

using Kind = AbstractCommand::CommandExecuteEnum;

bool Named(const AbstractCommand& command, const char* name) {
    return command.Name() == std::optional<std::string>(name);
}

}  // namespace

void AdsTowerPopupModelView::Activate() {
    UserDataModelView::Activate();
    // The token doubles as the subscribed flag, so a repeated Activate adds no second listener.
    // The listener captures this and must be removed before the object goes.
    if (!_commandToken)
        _commandToken = AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
                OnCommandSuccess(command, kind, info);
            });
}

void AdsTowerPopupModelView::Deactivate() {
    if (_commandToken) AbstractCommand::ExecuteSuccessEvent.Remove(_commandToken);
    _commandToken = 0;
    UserDataModelView::Deactivate();
}

void AdsTowerPopupModelView::OnCommandSuccess(AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
    // The prize counts at the local check, where its reward and counters are applied; the chest
    // counts only at the server's response, because the claim changes nothing locally.
    if (Named(command, "push_ad_prize") && kind == Kind::LocalCheckSuccess) {
        InvokeDataChangeEvent();
    } else if (Named(command, "claim_ad_box") && kind == Kind::Response) {
        // ClaimAdBoxCommand::ResponseProcess puts the full reward into the change information,
        // which is why it can be read as a Yield here.
        BoxRewardEvent.Invoke(info.As<Yield>());
        InvokeDataChangeEvent();
    } else if (Named(command, "ad_state_reset_command")) {
        InvokeDataChangeEvent();
    }
}

void AdsTowerPopupModelView::UpdateInternalDataIfUserDataReady() {
    const std::shared_ptr<::UserData> user = UserData();
    const AdView* record = user && user->AdViewDic ? user->AdViewDic->get(AdKindKey(AdViewTypeEnum::Ad_Tower)) : nullptr;
    const GdsAdViewSetting* setting = FirstAdViewSetting(AdViewTypeEnum::Ad_Tower);
    // Without a record or a settings row the values of the last recomputation stay.
    if (!record || !setting) return;
    const int64_t now = UserDataUpdateManager::Time;
    AdResetTime = record->AdResetTime;
    AdShowFlag = record->AdShowFlag;
    WatchAdTimePurDay = setting->AdWatchTimesPurDay;
    MaxBoxCount = setting->BoxRewardRequiredCount;
    CurrentBoxCount = record->CurrentBoxTimes;
    AdRewardYield = setting->DisplayRewards;
    if (record->AdRemainTimes < 1) {
        CanWatchAd = false;
        CountdownTime = AdResetTime - now;
        _countdownEnd = AdResetTime;
    } else {
        // With an interval of 300 and a last watch at 1000, the clock at 1100 gives 200 and no
        // view; at 1300 it gives 0 and the view is allowed.
        CountdownTime = std::max<int64_t>(0, setting->IntervalBetweenAds + record->LastWatchTime - now);
        CanWatchAd = CountdownTime < 1;
        _countdownEnd = setting->IntervalBetweenAds + record->LastWatchTime;
    }
}

void AdsTowerPopupModelView::RequestWatchToken() { AdsManager::ShowRewardAd(AdViewTypeEnum::Ad_Tower); }

void AdsTowerPopupModelView::ClaimRewardBox() {
    std::make_shared<ClaimAdBoxCommand>(UserDataUpdateManager::Time, UserData(), AdViewTypeEnum::Ad_Tower)->Execute();
}

void AdsTowerPopupModelView::RemindMeStateChange(bool isShow) {
    std::make_shared<ChangeAdViewFlagCommand>(UserDataUpdateManager::Time, UserData(), AdViewTypeEnum::Ad_Tower,
                                              isShow)
        ->Execute();
    InvokeDataChangeEvent();
}

void AdsTowerPopupModelView::CountdownEnded() {
    // For an end time of 500, a call at 499 redraws and stays open, the first call at 500 redraws
    // and is remembered, and later calls return here until a recomputation sets another end time.
    if (_endedAt == _countdownEnd) return;
    // Only an end time the player's clock has reached is done with; the countdown's own clock may run a second
    // ahead, and the redraw then counts the rest.
    if (UserDataUpdateManager::Time >= _countdownEnd) _endedAt = _countdownEnd;
    InvokeDataChangeEvent();
}
