/*
 * Keeps the event tower, co-op stage and bounty order records up to date between server replies.
 * Reward statuses and counts sit in optional string-keyed maps, which the two helpers read and
 * write so that an absent map behaves like an empty one. The tower schedule and the bounty targets
 * come from design records looked up by id, and a missing one there ends the call without a result
 * or a change.
 */
#include "player/records/ModeRecords.h"

#include <algorithm>
#include <string>

#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/records/StageEnemyInfo.h"

namespace {

template <class V>
const V* Entry(const OptDict<V>& map, std::string_view key) {
    // An absent map and a missing key both give null, so callers need a single default.
    return map ? map->get(key) : nullptr;
}

template <class V>
void Store(OptDict<V>& map, std::string_view key, V value) {
    // The map may never have been sent; it is created on the first write.
    if (!map) map.emplace();
    map->insert_or_assign(std::string(key), value);
}

}  // namespace

void EventTowerData::SetMyRankData(int32_t rankNumber, int32_t score) {
    // Tells a received rank or score of 0 from the untouched defaults.
    HasMyRankInfo = true;
    MyRankNumber = rankNumber;
    MyScore = score;
}

void EventTowerData::ClaimEventTowerReward(int32_t chestIndex) {
    // Keys are decimal text: chest 3 is stored under "3".
    Store(BoxStatus, std::to_string(chestIndex), ScheduledTaskStatus::Collected);
}

std::shared_ptr<const ScheduleTime> EventTowerData::GetScheduleTime(int64_t time) {
    // Cleared first, so a failed search does not leave the previous entry behind.
    _scheduleTime = nullptr;
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, Id);
    if (!tower || !tower->ChallengeTimeSchedule) return nullptr;
    for (const std::shared_ptr<ScheduleTime>& entry : tower->ChallengeTimeSchedule->ScheduleTimeList) {
        // With windows 100 to 200 and 200 to 300, time 200 falls only in the second.
        if (entry && entry->ViewStartTime <= time && time < entry->ViewEndTime) {
            _scheduleTime = entry;
            break;
        }
    }
    return _scheduleTime;
}

void GvePlayerData::Init() {
    // The maps become present but empty; the getters then return their defaults.
    _gveScoreRewards = Dict<ScheduledTaskStatus>{};
    _gveProvinceRewards = Dict<ScheduledTaskStatus>{};
    _gveProvinceRewardsTimes = Dict<int32_t>{};
    BuyGveEnergyTimes = 0;
    GveEnergyTime = 0;
    GveFinalRewards = ScheduledTaskStatus::Unaccepted;
    GveStartCutScene = false;
    GveEndCutScene = false;
    PopupView = false;
}

ScheduledTaskStatus GvePlayerData::GetGveScoreRewardsStatus(int32_t index) const {
    // The setter takes its key as text, so it must be the same plain decimal form: "7", not "07".
    const ScheduledTaskStatus* status = Entry(_gveScoreRewards, std::to_string(index));
    return status ? *status : ScheduledTaskStatus::Unaccepted;
}

void GvePlayerData::SetGveScoreRewardsStatus(std::string_view index, ScheduledTaskStatus status) {
    Store(_gveScoreRewards, index, status);
}

ScheduledTaskStatus GvePlayerData::GetGveProvinceRewardsStatus(std::string_view gveProvinceId) const {
    const ScheduledTaskStatus* status = Entry(_gveProvinceRewards, gveProvinceId);
    return status ? *status : ScheduledTaskStatus::Unaccepted;
}

void GvePlayerData::SetGveProvinceRewardsStatus(std::string_view gveProvinceId, ScheduledTaskStatus status) {
    Store(_gveProvinceRewards, gveProvinceId, status);
}

int32_t GvePlayerData::GetGveProvinceRewardsTimes(std::string_view gveProvinceId) const {
    const int32_t* times = Entry(_gveProvinceRewardsTimes, gveProvinceId);
    return times ? *times : 0;
}

void GvePlayerData::SetGveProvinceRewardsTimes(std::string_view gveId, std::string_view gveProvinceId, int32_t times) {
    // Looked up before the write, so an error raised here leaves the stored count as it was.
    const GdsGveSetting& setting = RequiredRecord(GdsManager::IdGveSettingDictionary, gveId);
    Store(_gveProvinceRewardsTimes, gveProvinceId, times);
    // With a limit of 3, a count of 2 leaves the status alone and 3 sets Collected; a lower count
    // later does not undo it.
    if (times >= setting.ProvinceRewardTimes)
        SetGveProvinceRewardsStatus(gveProvinceId, ScheduledTaskStatus::Collected);
}

bool GvePlayerData::HaveScoreRewardsCollect() const {
    return _gveScoreRewards && std::ranges::any_of(*_gveScoreRewards, [](const auto& entry) {
               return entry.second == ScheduledTaskStatus::Accepted;
           });
}

bool GvePlayerData::HaveProvinceRewardsCollect() const {
    if (!_gveProvinceRewards) return false;
    return std::ranges::any_of(*_gveProvinceRewards, [this](const auto& entry) {
        // A province taken once but still below its limit can stay Accepted, yet no longer counts
        // as waiting.
        return entry.second == ScheduledTaskStatus::Accepted && GetGveProvinceRewardsTimes(entry.first) == 0;
    });
}

bool GvePlayerData::HaveFinalRewardsCollect() const { return GveFinalRewards == ScheduledTaskStatus::Accepted; }

void WantedData::UpdateSelf(int64_t time, const StageEnemyInfo& stageEnemyInfo) {
    const GdsWanted* design = OptionalRecord(GdsManager::IdWantedDictionary, BaseId);
    if (!design || !design->FinishCost) return;
    const WantedType type = design->WantedType;
    const int32_t target = design->FinishCost->MonsterCount;
    // A full order stops here, before the waves are walked.
    if (type == WantedType::Pvp || type == WantedType::Titan || WorkTime > time || Num == target) return;
    int64_t added = 0;
    for (const auto& wave : stageEnemyInfo.WaveEnemyId) {
        if (type == WantedType::Pve) {
            added += static_cast<int64_t>(wave.size());
        } else if (type == WantedType::Element) {
            for (const std::string& monsterId : wave) {
                const GdsMonster* monster = OptionalRecord(GdsManager::IdMonsterDictionary, monsterId);
                // Monsters without a design record are skipped, as their element is unknown.
                if (monster && monster->Element == design->FinishCost->ElementEnum) ++added;
            }
        }
    }
    // Summed in 64 bits so the addition cannot wrap before the cap: Num 8 plus 5 kills with a
    // target of 10 gives 10.
    Num = static_cast<int32_t>(std::min<int64_t>(target, int64_t{Num} + added));
}
