#include "features/coop/coop/GveRewardPointViews.h"

#include <string>

#include "base/Exceptions.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GveProvinceRewardViews.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace {

using PlinthUtils::Utility;

// The reporting detector is the component's own (looked up once) and the touch is clear of the interface.
bool OwnTap(engine::Component& self, engine::Ref<Clickable>& own, bool& looked, Clickable* clicked) {
    if (!looked) {
        own = self.GetComponent<Clickable>();
        looked = true;
    }
    return clicked && clicked == own.Get() && Clickable::NotPointerOverUi();
}

void Toast(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void SendVictoryClaim() {
    std::make_shared<GetGveVictoryRewardCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance,
                                                 GveMapViewManager::GveId.value_or(std::string()))
        ->Execute();
}

}  // namespace

// ---- The final reward point ----

void GveFinalRewardView::OnEnable() {
    clickSubscription_ = Clickable::ClickEvent.Subscribe([this](Clickable* clicked) { Click(clicked); });
    if (!rewardToken_)
        rewardToken_ = ModelViewRespondListener::GetFinalRewardSuccess.Add(
            [this](const std::shared_ptr<Yield>& yield) { GetFinalRewardSuccess(yield); });
}

void GveFinalRewardView::OnDisable() {
    clickSubscription_.Reset();
    if (rewardToken_) ModelViewRespondListener::GetFinalRewardSuccess.Remove(rewardToken_);
    rewardToken_ = 0;
}

void GveFinalRewardView::SetData() {
    for (const engine::NodeRef* node : {&Unaccepted, &Accepted, &Ended, &Collected}) Utility::SetNodeShow(*node, false);
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const GvePlayerData* record =
        user && GveMapViewManager::GveId ? user->GetGvePlayerData(*GveMapViewManager::GveId) : nullptr;
    switch (record ? record->GveFinalRewards : ScheduledTaskStatus::Unaccepted) {
        case ScheduledTaskStatus::Unaccepted:
            Utility::SetNodeShow(Unaccepted, true);
            return;
        case ScheduledTaskStatus::Accepted:
            Utility::SetNodeShow(Accepted, true);
            return;
        case ScheduledTaskStatus::Ended:
            Utility::SetNodeShow(Ended, true);
            return;
        case ScheduledTaskStatus::Collected:
            Utility::SetNodeShow(Collected, true);
            return;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "status");
}

void GveFinalRewardView::Click(Clickable* clickable) {
    if (!OwnTap(*this, _clickable, _clickableLooked, clickable) || !GveMapViewManager::CanClick()) return;
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const std::string gveId = GveMapViewManager::GveId.value_or(std::string());
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(gveId) : nullptr;
    const GvePlayerData* record = user ? user->GetGvePlayerData(gveId) : nullptr;
    if (!user || !map || !record) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    _playAnimation = now >= map->FightStartTime && !record->GveEndCutScene && now <= map->ViewEndTime;
    const bool fought = map->CheckPlayerHaveFight(user->Id);
    switch (record->GveFinalRewards) {
        case ScheduledTaskStatus::Accepted:
            if (fought)
                SendVictoryClaim();
            else
                Toast("gve_collect_error_not_fight");
            return;
        case ScheduledTaskStatus::Collected:
            Toast("ui_collected");
            return;
        case ScheduledTaskStatus::Ended:
            Toast("gve_collect_error_late");
            return;
        case ScheduledTaskStatus::Unaccepted:
            return;
    }
}

void GveFinalRewardView::GetFinalRewardSuccess(const std::shared_ptr<Yield>& yield) {
    engine::Ref<GveFinalRewardView> self(this);
    ViewHelper::ShowChargeYieldPopup(yield, [self](const std::any&) {
        if (GveFinalRewardView* view = self.Get()) view->PlayAnimation();
    });
    SetData();
}

void GveFinalRewardView::PlayAnimation() {
    if (!_playAnimation) return;
    const GdsGveSeason* season = GveMapViewManager::GveSeasonId
                                     ? OptionalRecord(GdsManager::IdGveSeasonDictionary, *GveMapViewManager::GveSeasonId)
                                     : nullptr;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!season || !user) return;
    const std::string& gveId = season->GveType == GveTypeValue::Normal ? user->NormalGveId : user->ActivityGveId;
    std::make_shared<GveCutSceneCommand>(Foundation::Utility::GetServerTimeStamp(), user, gveId, false)->Execute();
    ViewHelper::ShowStoryLineView(season->EndDrama, nullptr);
}

// ---- The base camp ----

void GveBaseCampView::OnEnable() {
    clickSubscription_ = Clickable::ClickEvent.Subscribe([this](Clickable* clicked) { Click(clicked); });
}

void GveBaseCampView::OnDisable() { clickSubscription_.Reset(); }

void GveBaseCampView::Click(Clickable* clickable) {
    if (!OwnTap(*this, _clickable, _clickableLooked, clickable)) return;
    if (!_unlock) {
        engine::Log::Warning(LockedWarning);
        return;
    }
    SendVictoryClaim();
}
