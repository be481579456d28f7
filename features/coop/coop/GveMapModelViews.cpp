/*
 * Fills two view models from the player, alliance and design data: the reward state of one
 * province, and the result of a finished stage fight. The province model announces a change when
 * its ids are set and listens for stage pushes and claimed rewards while active. The fight model
 * announces one on the response to the fight end command, and its update copies from the
 * settlement that command left behind. In both, subscriptions begin in Activate and end in
 * Deactivate, and missing records turn into zeros, empty strings or false.
 */
#include "features/coop/coop/GveMapModelViews.h"

#include <utility>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/GveFightCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/respond/ModelViewRespondListener.h"

// ---- GveProvinceRewardModelView ----

GveProvinceRewardModelView::~GveProvinceRewardModelView() { Unsubscribe(); }

void GveProvinceRewardModelView::SetData(std::string gveId, std::string seasonId, std::string provinceId) {
    GveId = std::move(gveId);
    SeasonId = std::move(seasonId);
    ProvinceId = std::move(provinceId);
    InvokeDataChangeEvent();
}

void GveProvinceRewardModelView::Activate() {
    ModelViewBase::Activate();
    // Dropping earlier subscriptions first keeps a repeated Activate from overwriting live tokens,
    // which would leave the old handlers attached with no way to remove them.
    Unsubscribe();
    using Listener = ModelViewRespondListener;
    pushToken_ = Listener::GvePushStageDataEvent.Add([this](const std::vector<std::string>& ids) { PushData(ids); });
    rewardToken_ =
        Listener::GetProvinceRewardSuccess.Add([this](const std::shared_ptr<Yield>& yield) { GetProvinceReward(yield); });
}

void GveProvinceRewardModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

void GveProvinceRewardModelView::Unsubscribe() {
    if (pushToken_) ModelViewRespondListener::GvePushStageDataEvent.Remove(pushToken_);
    if (rewardToken_) ModelViewRespondListener::GetProvinceRewardSuccess.Remove(rewardToken_);
    // Zero marks a token as not subscribed, so the destructor can call this again after Deactivate
    // without effect.
    pushToken_ = rewardToken_ = 0;
}

void GveProvinceRewardModelView::UpdateInternalData() {
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const GvePlayerData* record = user ? user->GetGvePlayerData(GveId) : nullptr;
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, GveId);
    const GdsGveProvince* province = OptionalRecord(GdsManager::IdGveProvinceDictionary, ProvinceId);
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(GveId) : nullptr;

    CurrentBuyTimes = record ? record->GetGveProvinceRewardsTimes(ProvinceId) : 0;
    MaxBuyTimes = setting ? setting->ProvinceRewardTimes : 0;
    Desc = province ? province->RewardDesc : std::string();
    // The price stays 0 until one claim has been recorded, so the first shows as free. After that
    // only the first item of the price list counts: with items X and Y, the number is X's required
    // value.
    GemNeedNumber = 0;
    if (CurrentBuyTimes != 0 && setting && setting->ProvincePrice && !setting->ProvincePrice->Items.empty() &&
        setting->ProvincePrice->Items.front())
        // Cut to 32 bits as the price is shown.
        GemNeedNumber = static_cast<int32_t>(setting->ProvincePrice->Items.front()->GetRequireValue(user));
    Unlock = alliance && alliance->GetProvinceUnlockStatus(GveId, ProvinceId);
    HaveFight = map && user && map->CheckPlayerHaveFight(user->Id);
    RewardStatus = record ? record->GetGveProvinceRewardsStatus(ProvinceId) : ScheduledTaskStatus::Unaccepted;
}

// ---- GveStageFightEndModelView ----

void GveStageFightEndModelView::Activate() {
    ModelViewBase::Activate();
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
            CommandExecuteSuccess(command, kind, data);
        });
}

void GveStageFightEndModelView::Deactivate() {
    ModelViewBase::Deactivate();
    _success.Reset();
}

void GveStageFightEndModelView::CommandExecuteSuccess(AbstractCommand& command,
                                                      AbstractCommand::CommandExecuteEnum kind,
                                                      const CommandChangeInfo&) {
    // The event reports other commands and other stages of execution too; these two checks let
    // through only the response to the fight end command.
    if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
    if (command.Name() != std::string(GveFightEndCommand::WireName)) return;
    InvokeDataChangeEvent();
}

void GveStageFightEndModelView::ClearData() {
    // This releases only the model's own hold. The settlement kept by GveFightEndCommand is
    // untouched, and a later update picks it up again.
    _settlement = nullptr;
    ReturnBack = false;
}

void GveStageFightEndModelView::UpdateInternalData() {
    Win = GveFightEndCommand::IsWin;
    const std::shared_ptr<GveFightSettlement>& settlement = GveFightEndCommand::FightSettlement;
    if (!settlement) {
        // Without a settlement only Win and ReturnBack are updated; score, reward and ids keep
        // their earlier values, so ReturnBack tells whether they belong to a current result.
        ReturnBack = false;
        return;
    }
    ReturnBack = true;
    _settlement = settlement;
    Reward = settlement->FightAward;
    Score = settlement->Score;
    GveId = settlement->GveId;
    GveStageId = settlement->GveStageId;
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(GveId) : nullptr;
    // The province is found in steps: the map gives the chosen season, and the season gives the
    // province of the stage. A break at either step leaves GveProvinceId empty.
    GveSeasonId = map ? map->ChoiceGveSeasonId : std::string();
    const GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, GveSeasonId);
    GveProvinceId = season ? season->GetGveStageForProvince(GveStageId).value_or(std::string()) : std::string();
    const GdsGveStage* stage = OptionalRecord(GdsManager::IdGveStageDictionary, GveStageId);
    // The win is read from the settlement here, while Win above comes from the command's own flag.
    // A lost boss fight or a won ordinary stage plays no animation.
    PlayAnimation = stage && stage->StageType == GveStageType::Boss && settlement->IsWin;
}
