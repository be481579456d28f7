#pragma once
// The player's scheduled events, accumulated-purchase rewards, equipment exchange counters and the world-boss
// summary with its windows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "net/Data.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

struct ScheduledTaskData {
    std::string Id;                                                         // "id"
    int64_t StartTime = 0;                                                  // "start_time"
    int32_t TaskPoint = 0;                                                  // "task_point"
    OptDict<ScheduledTaskStatus> Tasks;                                     // "tasks": mission id -> status
    OptDict<ScheduledTaskStatus> MultiYields;                               // "multi_yields": threshold index
    OptDict<int32_t> PlayerProgress;                                        // "player_progress"
    ScheduledTaskStatus FinalYieldState = ScheduledTaskStatus::Unaccepted;  // "final_yield_state"
    bool Expired = false;                                                   // "expired"
    bool ChallengeEnd = false;                                              // local, not serialised

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("start_time", r.StartTime);
        field("task_point", r.TaskPoint);
        field("tasks", r.Tasks);
        field("multi_yields", r.MultiYields);
        field("player_progress", r.PlayerProgress);
        field("final_yield_state", r.FinalYieldState);
        field("expired", r.Expired);
    }
};

// The state of one cumulative-recharge reward; its steps are keyed by their point threshold in decimal.
struct AccrueCharge {
    std::string Id;                               // "id"
    int32_t Current = 0;                          // "current": points so far
    int64_t NextRefreshTime = 0;                  // "next_refresh_time"
    OptDict<ScheduledTaskStatus> TaskStatusDict;  // "task_status"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("current", r.Current);
        field("next_refresh_time", r.NextRefreshTime);
        field("task_status", r.TaskStatusDict);
    }
};

// Counters of one equipment exchange event.
struct EquipmentUp {
    std::string Id;               // "id"
    int64_t NextRefreshTime = 0;  // "next_refresh_time"
    int32_t RemainTimes = 0;      // "remain_times"
    OptMap<EquipmentExchangeType, int32_t> GuaranteeTimes =
        OrderedMap<EquipmentExchangeType, int32_t>{};  // "guarantee_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("next_refresh_time", r.NextRefreshTime);
        field("remain_times", r.RemainTimes);
        field("guarantee_times", r.GuaranteeTimes);
    }
};

// Exchange event id -> the player's record; null while the creation request is in flight.
using EquipmentUpIdDict = Dict<std::shared_ptr<EquipmentUp>>;

// One window of the world boss: visible from ViewStartTime to ViewEndTime, playable from FightStartTime to
// FightEndTime.
struct WorldBossStateData {
    int64_t ViewStartTime = 0;   // "view_start_time"
    int64_t ViewEndTime = 0;     // "view_end_time"
    int64_t FightStartTime = 0;  // "fight_start_time"
    int64_t FightEndTime = 0;    // "fight_end_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("view_start_time", r.ViewStartTime);
        field("view_end_time", r.ViewEndTime);
        field("fight_start_time", r.FightStartTime);
        field("fight_end_time", r.FightEndTime);
    }
};

// The world-boss summary of the login reply.
struct WorldBossInfo {
    bool WorldBossUnlocked = false;  // "kingdom_boss_unlock"
    int32_t MyRank = 0;              // "kingdom_boss_rank"
    // "kingdom_boss_events": the windows; the current one is shared with UserData::WorldBossStateData.
    std::optional<std::vector<std::shared_ptr<WorldBossStateData>>> StateDataList;
    bool CanReward = false;          // "can_reward"
    std::string AllianceName;        // "create_alliance_name"
    int64_t ClaimFreeTimesTime = 0;  // "claim_free_times_time"
    std::string BossStageId;         // "boss_stage_id"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("kingdom_boss_unlock", r.WorldBossUnlocked);
        field("kingdom_boss_rank", r.MyRank);
        field("kingdom_boss_events", r.StateDataList);
        field("can_reward", r.CanReward);
        field("create_alliance_name", r.AllianceName);
        field("claim_free_times_time", r.ClaimFreeTimesTime);
        field("boss_stage_id", r.BossStageId);
    }
};

// One attack on the world boss; lists of them are shown newest first.
struct WorldBossHitRecord {
    std::string Id;        // "id"
    std::string NickName;  // "nick"
    int32_t Damage = 0;    // "damage"
    int32_t Time = 0;      // "time", seconds

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("nick", r.NickName);
        field("damage", r.Damage);
        field("time", r.Time);
    }
};

// The player's standings for the current world boss: the co-op world boss mirror, read from the player
// object's "world_boss_data" and replaced by the reply of the world-boss information request.
class WorldBossData : public Data {
public:
    // The ranked players, best first, in the alliance's member shape (kept as the server sent them).
    nlohmann::ordered_json PlayerDamageRankList;            // "damage_player_summaries"
    std::optional<std::vector<int32_t>> DamageNumRankList;  // "damage_list", parallel to the ranked players
    int64_t MaxDamage = 0;                                  // "max_damage"
    int64_t MyTotalDamage = 0;                              // "player_total_damage"
    int64_t RankIndex = 0;                                  // "rank_index", 0-based; -1 (sent): unranked
    int64_t BossTotalDamage = 0;                            // "boss_total_damage"
    std::optional<std::vector<WorldBossHitRecord>> WorldBossHitRecords;  // "record_list"
    int32_t BuyTimes = 0;                                                // "buy_times"; -1 (sent): no purchase data
    std::string BossStageId;                                             // "boss_stage_id"
    int32_t BossCreateTime = 0;                                          // "boss_create_time"
    nlohmann::ordered_json PlayerTask;                                   // "player_task"
    int32_t CollectedMissionIndex = 0;                                   // "task_index"
    std::optional<std::vector<int32_t>> ClaimedRewardList;               // "claimed_task_ids"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("damage_player_summaries", r.PlayerDamageRankList);
        field("damage_list", r.DamageNumRankList);
        field("max_damage", r.MaxDamage);
        field("player_total_damage", r.MyTotalDamage);
        field("rank_index", r.RankIndex);
        field("boss_total_damage", r.BossTotalDamage);
        field("record_list", r.WorldBossHitRecords);
        field("buy_times", r.BuyTimes);
        field("boss_stage_id", r.BossStageId);
        field("boss_create_time", r.BossCreateTime);
        field("player_task", r.PlayerTask);
        field("task_index", r.CollectedMissionIndex);
        field("claimed_task_ids", r.ClaimedRewardList);
    }
};
