/*
 * Answers, for the held player at the current hub time, whether the hub's entries have something
 * to do, and folds the answers into the shared flag IsShowRedPoint. A rule returns false as soon
 * as the player or a design row it cannot do without is missing, so callers need no checks of
 * their own. UpdateRedPointState runs the whole set once behind a latch. The narrower updates then
 * only OR their own rules into the flag, so a rule that stops holding does not lower it.
 * ResetStaticFields opens the latch again.
 */
#include "features/quest/hub/PveListRedPointListener.h"

#include <algorithm>

#include "features/quest/daily/DailyQuestViewHelper.h"
#include "features/quest/hub/PveHubData.h"
#include "features/quest/hub/PveListModelViews.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/events/ChallengeTimeSchedule.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/PlayerPrefsUtil.h"
#include "player/UserData.h"
#include "ui/respond/EventRespondReactions.h"

using namespace pve_hub;

// The response reactions clear the same stored flag that the event-tower rule reads.
static_assert(PveListRedPointListener::EventTowerRedPointKey == EventRespondReactions::EventTowerRedPointKey);

namespace {

// A tower's ladder length: the normal stages of its initial challenge battle; none when either is missing.
std::optional<size_t> TowerFloorCount(std::string_view towerId) {
    // No value means the ladder length is unknown, which differs from a length of 0: the caller
    // skips the record instead of comparing a win level against it.
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, towerId);
    if (!tower) return std::nullopt;
    const GdsChallengeBattle* battle = OptionalRecord(GdsManager::IdChallengeBattleDictionary, tower->InitBattle);
    if (!battle) return std::nullopt;
    return battle->NormalStages.size();
}

}  // namespace

bool PveListRedPointListener::GetHistoryRedPointState() {
    // The stored keys belong to a player; none is loaded before the login.
    return PlayerPrefsUtil::UserId() && PlayerPrefsUtil::HasKey(NewRomanceKey);
}

bool PveListRedPointListener::GetChallengeBattleRedPointState() {
    UserData* user = HeldPlayer();
    // Status 1 is the fight window alone. In the results phase the rule is false even if a stage
    // is still in progress.
    if (!user || !user->ChallengeBattle || PveChallengeBattleItemModelView::GetChallengeBattleStatus() != 1)
        return false;
    const ChallengeBattleStage* stage = FirstInProgressStage(*user->ChallengeBattle);
    // Having a stage in progress is not enough: the player must also be able to pay the fight cost
    // that belongs to that stage's level.
    return stage && CanPayChallengeStage(stage->StageLevel, *user);
}

bool PveListRedPointListener::GetQuestRedPointStatus() {
    UserData* user = HeldPlayer();
    if (!user || !QuestsOpen(*user) || !user->QuestSets) return false;
    for (const auto& [id, questSet] : *user->QuestSets) {
        const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, id);
        // The index comes from the player's record and is checked on both sides before it
        // subscripts EasyQuestList. A set that fails is skipped, and the search goes on with the
        // next one.
        if (!design || questSet.ProvinceIndex < 0 ||
            static_cast<size_t>(questSet.ProvinceIndex) >= design->EasyQuestList.size())
            continue;
        const GdsProvince* province = OptionalRecord(
            GdsManager::IdProvinceDictionary, design->EasyQuestList[static_cast<size_t>(questSet.ProvinceIndex)]);
        if (!province) continue;
        // The number of recorded easy stages serves as the index of the next one: with 3 recorded,
        // Stages[3], the fourth stage, is examined. In a province of 5 stages, 5 recorded ones
        // leave nothing next, so the set is skipped.
        const size_t next = questSet.EasyStages ? questSet.EasyStages->size() : 0;
        if (next >= province->Stages.size()) continue;
        const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, province->Stages[next]);
        // A stage without a first fight-cost list offers no fight to point at.
        if (!stage || stage->FightCost.empty()) continue;
        const auto& items = stage->FightCost.front();
        // Only the first cost list counts. A null item passes as paid, and so does a list with no
        // items, because all_of is true for an empty range.
        if (std::all_of(items.begin(), items.end(),
                        [&](const std::shared_ptr<CostItem>& item) { return !item || item->Check(user, nullptr); }))
            return true;
    }
    return false;
}

bool PveListRedPointListener::GetDailyQuestRedPointStatus() {
    UserData* user = HeldPlayer();
    if (!user || !user->HasDailyQuest || !QuestsOpen(*user)) return false;
    // A week type the set in force has no entry for lists no province.
    if (static_cast<size_t>(user->CurrWeekEnum) >= user->WeekProvinces.size()) return false;
    const PlayerQuestSetDaily* daily = user->CurrPlayerQuestSetDaily;
    for (const GdsProvince* province : user->CurrWeekProvinces()) {
        if (!province) continue;
        // One undefeated stage in one of the week's provinces is enough. An empty province list,
        // or one of nulls, ends in false.
        for (const std::string& stageId : province->Stages)
            if (!DailyQuestViewHelper::IsStageDefeated(daily, stageId)) return true;
    }
    return false;
}

bool PveListRedPointListener::GetWorldBossRedPointStatus() {
    UserData* user = HeldPlayer();
    if (!user || !user->WorldBossInfo || !user->WorldBossInfo->WorldBossUnlocked) return false;
    const GdsWorldBoss* setting = WorldBossSetting();
    if (!setting || !Passes(setting->PlayerCost, *user)) return false;
    const WorldBossStateData* state = user->WorldBossStateData.get();
    const int64_t now = Now();
    // Both ends belong to the window: for fights from 100 to 200, the times 100 and 200 pass and
    // 201 does not.
    if (!state || now < state->FightStartTime || now > state->FightEndTime) return false;
    // Either reason suffices, but a waiting reward counts only while the window above holds, since
    // that check has already returned otherwise.
    return user->WorldBossEnergy >= 1 || user->WorldBossInfo->CanReward;
}

bool PveListRedPointListener::GetTrainTowerRedPointStatus() {
    UserData* user = HeldPlayer();
    // A tower still at stage level 1 shows no point, however long ago its reward was collected.
    if (!user || !user->TrainTower || !user->TrainTower->Stage() || user->TrainTower->Stage()->StageLevel < 2)
        return false;
    const GdsTrainTowerSetting* setting = TrainTowerForGroups(*user);
    // Holds from the moment the full duration has passed: with a last collection at 10000 and a
    // duration of 3600, it is false at 13599 and true at 13600.
    return setting && Now() - user->TrainTower->RealCollectTime() >= setting->TimeRewardDuration;
}

bool PveListRedPointListener::GetEventTowerRedPointStatus() {
    UserData* user = HeldPlayer();
    if (!user) return false;
    const int64_t now = Now();
    const std::vector<std::string> open = user->GetOpenEventTowerIds(now);
    if (open.empty()) return false;

    // One open tower with one running schedule entry is enough. The start belongs to the entry's
    // window and the end does not.
    const bool fighting = std::any_of(open.begin(), open.end(), [&](const std::string& id) {
        const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, id);
        if (!tower || !tower->ChallengeTimeSchedule) return false;
        const auto& list = tower->ChallengeTimeSchedule->ScheduleTimeList;
        return std::any_of(list.begin(), list.end(), [&](const std::shared_ptr<ScheduleTime>& entry) {
            return entry && entry->FightStartTime <= now && now < entry->FightEndTime;
        });
    });
    if (!fighting) return false;

    bool uncleared = false;
    if (user->EventTowerDataDict)
        for (const auto& [key, record] : *user->EventTowerDataDict) {
            const std::optional<size_t> floors = TowerFloorCount(record.Id);
            // With 10 floors, a win level of 9 is uncleared and 10 is cleared. The negative test
            // must come first: cast to size_t, -1 would become a huge number and pass for cleared.
            if (floors && (record.WinLevel < 0 || static_cast<size_t>(record.WinLevel) < *floors)) uncleared = true;
        }
    if (!uncleared) return false;

    if (user->TrainTowerTicket <= 0) return false;
    // The stored flag belongs to a player, so the user id is checked before it is read. A flag
    // that was never stored reads as 0, which gives false.
    return PlayerPrefsUtil::UserId() && PlayerPrefsUtil::GetInt(EventTowerRedPointKey, 0) != 0;
}

void PveListRedPointListener::UpdateRedPointState() {
    // Later calls leave the flag as it is, so calling this again after the flag was cleared does
    // not bring the point back.
    if (!_isFirstUpdate) return;
    _isFirstUpdate = false;
    IsShowRedPoint = GetHistoryRedPointState() || GetChallengeBattleRedPointState() || GetQuestRedPointStatus() ||
                     GetDailyQuestRedPointStatus() || GetWorldBossRedPointStatus() || GetTrainTowerRedPointStatus() ||
                     GetEventTowerRedPointStatus();
}

void PveListRedPointListener::UpdateHistoryRedPointStatus() {
    IsShowRedPoint = IsShowRedPoint || GetHistoryRedPointState();
}

void PveListRedPointListener::UpdateQuestRedPointStatus() {
    // The daily quests take the quest entry's place on the hub, so one update covers the rules of
    // both.
    IsShowRedPoint = IsShowRedPoint || GetQuestRedPointStatus() || GetDailyQuestRedPointStatus();
}

void PveListRedPointListener::UpdateChallengeBattleRedPointStatus() {
    IsShowRedPoint = IsShowRedPoint || GetChallengeBattleRedPointState();
}

void PveListRedPointListener::UpdateWorldBossRedPointStatus() {
    IsShowRedPoint = IsShowRedPoint || GetWorldBossRedPointStatus();
}

// Both fields go back together: clearing the flag alone would leave the latch shut, and the full
// computation would not run again.
void PveListRedPointListener::ResetStaticFields() {
    _isFirstUpdate = true;
    IsShowRedPoint = false;
}
