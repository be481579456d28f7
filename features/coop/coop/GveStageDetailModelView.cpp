/*
 * Takes a co-op stage through send, wait and gather: a lock command goes out,
 * GetLockCommandCallBack stays false until an answer names the stage held here, and only then does
 * UpdateInternalData copy and derive what the screen draws. The user and alliance come from shared
 * static instances that may be null, so lookups fall back to empty ids, zeros or no record. A
 * fetched map or a revive of this stage starts the cycle again, while a change of fight times only
 * redraws. The hero card model at the end needs no lock and depends on its hero id alone.
 */
#include "features/coop/coop/GveStageDetailModelView.h"

#include <exception>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsStageSkill.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace {

// The team slots in order.
constexpr const char* kGveTeamSlots[] = {"0", "1", "2", "3", "4"};

std::string OwnPlayerId() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->Id : std::string();
}

}  // namespace

// Only a settings record of the normal type selects the normal team, so a map id without a record
// gets the activity team. Without a user the id is empty.
std::string GveStageDetailModelView::TeamIdOf(const std::string& gveId) {
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (!user) return {};
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    const bool normal = setting && setting->ActiveType == GdsGveSetting::NormalType;
    return normal ? user->NormalGveTeamId : user->ActivityGveTeamId;
}

void GveStageDetailModelView::SetData(std::string gveId, std::string gveSeasonId, std::string gveProvinceId,
                                      std::string gveStageId) {
    GveId = std::move(gveId);
    GveSeasonId = std::move(gveSeasonId);
    GveProvinceId = std::move(gveProvinceId);
    GveStageId = std::move(gveStageId);
    // The flag drops before the command goes out, so an answer that came in during the call would
    // not be wiped by a later reset. The redraw that follows then shows the waiting state instead
    // of the previous stage.
    GetLockCommandCallBack = false;
    SendLockCommand();
    InvokeDataChangeEvent();
}

void GveStageDetailModelView::SendLockCommand() {
    std::make_shared<GveStageLockCommand>(Foundation::Utility::GetServerTimeStamp(),
                                          UserDataUpdateManager::AllianceInstance, OwnPlayerId(), GveId, GveStageId)
        ->Execute();
}

void GveStageDetailModelView::SendUnlockCommand() {
    // The decision rests on the alliance's live record, not on the copy in GveStageData, which may
    // date from before the selection changed. A stage that is free, in a fight or selected by
    // another member sends nothing.
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const ::GveData* map = alliance ? alliance->FindGve(GveId) : nullptr;
    if (!map || !map->StageData) return;
    const ::GveStageData* stage = map->FindStage(GveStageId);
    if (!stage || stage->GveStageStatus != GveStageStatus::Selection || stage->PlayerId != OwnPlayerId()) return;
    std::make_shared<GveStageUnlockCommand>(Foundation::Utility::GetServerTimeStamp(),
                                            UserDataUpdateManager::AllianceInstance, OwnPlayerId(), GveId, GveStageId)
        ->Execute();
}

// Works like the four-id SetData but keeps the ids, so the same stage is locked anew and the
// screen waits again.
void GveStageDetailModelView::GetData() {
    GetLockCommandCallBack = false;
    SendLockCommand();
    InvokeDataChangeEvent();
}

void GveStageDetailModelView::RefreshGveStageStatus(const std::string& stageId) {
    // Answers for other stages pass through the same event. With stage "7" open, a late answer for
    // "5" leaves the flag false and the screen waiting.
    if (stageId != GveStageId) return;
    GetLockCommandCallBack = true;
    InvokeDataChangeEvent();
}

void GveStageDetailModelView::GveStageReviveEvent(const std::string& stageId) {
    if (stageId != GveStageId) return;
    GetData();
}

void GveStageDetailModelView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                                    const CommandChangeInfo& data) {
    // The success event is shared by other commands, so both the phase and the wire name are
    // checked. The view's start routine polls ResponseData, and data of another type leaves it
    // unchanged.
    if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
    if (command.Name() != std::string(GveFightBeginCommand::WireName)) return;
    if (auto response = data.As<GveFightBeginCommand::ResponseData>()) ResponseData = std::move(response);
}

void GveStageDetailModelView::Activate() {
    ModelViewBase::Activate();
    // Dropping old subscriptions first keeps one handler per event when Activate runs twice in a
    // row. A second map handler would send two locks for one fetched map.
    Unsubscribe();
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
            CommandExecuteSuccess(command, kind, data);
        });
    using Listener = ModelViewRespondListener;
    lockToken_ = Listener::GveStageLockCommandReturn.Add([this](const std::string& id) { RefreshGveStageStatus(id); });
    reviveToken_ = Listener::GveStageReviveEvent.Add([this](const std::string& id) { GveStageReviveEvent(id); });
    mapToken_ = Listener::GetGveMapEvent.Add([this] { GetData(); });
    // This is the overload without ids: new fight times need no new lock, so the screen does not
    // fall back to waiting.
    energyToken_ = UserData::GveFightTimesChangeEvent.Add([this] { SetData(); });
}

void GveStageDetailModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
}

// The handlers capture this, so they must be removed before the model goes away. A token of 0
// means not subscribed, and resetting the tokens lets Activate and Deactivate both call this in
// any order.
void GveStageDetailModelView::Unsubscribe() {
    using Listener = ModelViewRespondListener;
    success_.Reset();
    if (lockToken_) Listener::GveStageLockCommandReturn.Remove(lockToken_);
    if (reviveToken_) Listener::GveStageReviveEvent.Remove(reviveToken_);
    if (mapToken_) Listener::GetGveMapEvent.Remove(mapToken_);
    if (energyToken_) UserData::GveFightTimesChangeEvent.Remove(energyToken_);
    lockToken_ = reviveToken_ = mapToken_ = energyToken_ = 0;
}

void GveStageDetailModelView::ClearData() {
    ModelViewBase::ClearData();
    GetLockCommandCallBack = false;
    // The empty stage id turns DataReady false until SetData brings a new one.
    GveStageId.clear();
}

void GveStageDetailModelView::UpdateInternalData() {
    if (!GetLockCommandCallBack) return;
    // The skill loop further down assigns only when it finds a buff, so without this reset the
    // buff of an earlier stage would stay.
    StageSkillId.clear();

    // Without the stage list (dropped again at a window end) or the stage's record there is no answer to show.
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const ::GveData* map = alliance ? alliance->FindGve(GveId) : nullptr;
    const ::GveStageData* stage = map ? map->FindStage(GveStageId) : nullptr;
    if (!stage) {
        // Dropping the flag together with the copy sends the view back to its waiting panel until
        // another lock answer arrives.
        GetLockCommandCallBack = false;
        GveStageData.reset();
        return;
    }
    GveStageData = *stage;
    CbId = stage->CbId;
    const GdsBattleView* battleView = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleViewId);
    BattleBgTop = battleView ? battleView->BgTop : std::string();
    EnemyInfo = stage->StageEnemyInfo();

    // The waves are flattened in order, so {{1, 2}, {3}} becomes {1, 2, 3}. The start routine
    // hands this list to the battle's resource loading.
    MonsterList.clear();
    if (EnemyInfo)
        for (const auto& wave : EnemyInfo->WaveEnemyId) MonsterList.insert(MonsterList.end(), wave.begin(), wave.end());
    HeroBaseIdList.clear();

    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    TeamId = TeamIdOf(GveId);
    const TeamData* teamData = nullptr;
    if (user)
        if (auto team = user->GveTeams().find(TeamId); team != user->GveTeams().end()) teamData = &team->second;
    TeamReady = false;
    HeroIds.clear();
    TeamData held;  // the team without slots that name a hero the player lacks
    held.Id = TeamId;
    // HeroIds keeps the slot positions while HeroBaseIdList is dense. With owned heroes in slots
    // "0" and "2" only, HeroIds has five entries, two of them filled, and HeroBaseIdList has two.
    for (const char* slot : kGveTeamSlots) {
        std::optional<std::string> heroId;
        if (teamData)
            if (auto it = teamData->Heroes.find(slot); it != teamData->Heroes.end() && !it->second.empty()) {
                if (const HeroData* hero = user->GetHeroDataByGuid(it->second)) {
                    heroId = it->second;
                    HeroBaseIdList.push_back(hero->BaseId);
                    held.Heroes.insert_or_assign(slot, it->second);
                }
            }
        // One owned hero in any slot is enough to make the team ready.
        if (heroId) TeamReady = true;
        HeroIds.push_back(std::move(heroId));
    }
    if (teamData) {
        held.Troops = teamData->Troops;
        held.Formation = teamData->Formation;
    }
    // The power is worked out from the filtered team under the same id, so a hero the player lacks
    // is not counted.
    Dict<TeamData> powerTeams;
    powerTeams.insert_or_assign(TeamId, held);
    // Design data that cannot price a hero leaves the power at 0 (logged) rather than the whole detail blank.
    TeamPower = 0;
    try {
        if (user) TeamPower = user->GetTeamPower(powerTeams, TeamId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GveStageDetailModelView: the co-op team's power does not read: ") + e.what());
    }

    GdsGveStageData = OptionalRecord(GdsManager::IdGveStageDictionary, GveStageId);
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, GveId);
    if (user && setting) {
        if (setting->ActiveType == GdsGveSetting::NormalType)
            GveEnergyNumber = user->NormalGveEnergy;
        else if (setting->ActiveType == GdsGveSetting::ActivityType)
            GveEnergyNumber = user->ActiveGveEnergy;
    }
    // The map cannot be null here, since the stage was found through it. The end time itself
    // counts as ended: with an end of 1000, 999 is still open and 1000 is not.
    IsEnd = Foundation::Utility::GetServerTimeStamp() >= map->FightEndTime;
    const GdsChallengeBattle* battle =
        GdsGveStageData ? OptionalRecord(GdsManager::IdChallengeBattleDictionary, GdsGveStageData->ChallengeBattleId)
                        : nullptr;
    EnemySkillLevel = battle ? battle->BossSkillLevel : 0;
    // If several skills are stage buffs, the last one in the list is kept.
    if (battle && battle->StageSkills)
        for (const auto& skill : *battle->StageSkills)
            if (skill && skill->StageSkillType == GdsEnumStageSkillType::StageBuff) StageSkillId = skill->_skillId;
    const GvePlayerData* record = user ? user->GetGvePlayerData(GveId) : nullptr;
    // A player without a record counts as having bought nothing. With a maximum of 3, two
    // purchases leave 1 and allow another, while three leave 0 and do not.
    CanBuyEnergy = setting && setting->MaxRecoveryTimes - (record ? record->BuyGveEnergyTimes : 0) > 0;
}

// ---- One hero card ----

void GveHeroCardModelView::SetData(std::string heroId) {
    Id = std::move(heroId);
    _ready = true;
    InvokeDataChangeEvent();
}

void GveHeroCardModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    if (Id.empty()) {
        HeroMVO = nullptr;
        return;
    }
    // The hero object is created once and then refilled on later updates, until an empty id or
    // Deactivate drops it.
    if (!HeroMVO) HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(Id, false);
}

void GveHeroCardModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // The id stays, but the card is not ready again until SetData is called, so a reused card does
    // not show its former hero.
    _ready = false;
    HeroMVO = nullptr;
}
