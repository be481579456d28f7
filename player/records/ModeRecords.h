#pragma once
// The player's records of the alliance mission, arms races, the challenge battle and events, event towers,
// co-op stages and bounty orders, as the server stores them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/records/ChallengeBattleStage.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"
#include "player/records/StageRecords.h"

struct UserAllianceMissionData {
    std::string Id;                                                         // "id"
    OptDict<ScheduledTaskStatus> DailyTasks = Dict<ScheduledTaskStatus>{};  // "daily_tasks"
    OptDict<int32_t> DailyTaskProgress = Dict<int32_t>{};                   // "daily_task_progress"
    int64_t DailyNextRefreshTime = 0;                                       // "daily_next_refresh_time"
    OptDict<ScheduledTaskStatus> SuperTasks = Dict<ScheduledTaskStatus>{};  // "super_tasks"
    OptDict<int32_t> SuperTaskProgress = Dict<int32_t>{};                   // "super_task_progress"
    int64_t SuperNextRefreshTime = 0;                                       // "super_next_refresh_time"
    std::string ChestGroupId;                                               // "chest_group_id"
    ScheduledTaskStatus BoxState = ScheduledTaskStatus::Unaccepted;         // "box_state"
    int64_t NextStartTime = 0;                                              // "next_start_time"
    int32_t RefreshTimes = 0;                                               // "refresh_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("daily_tasks", r.DailyTasks);
        field("daily_task_progress", r.DailyTaskProgress);
        field("daily_next_refresh_time", r.DailyNextRefreshTime);
        field("super_tasks", r.SuperTasks);
        field("super_task_progress", r.SuperTaskProgress);
        field("super_next_refresh_time", r.SuperNextRefreshTime);
        field("chest_group_id", r.ChestGroupId);
        field("box_state", r.BoxState);
        field("next_start_time", r.NextStartTime);
        field("refresh_times", r.RefreshTimes);
    }
};

struct ArmsRaceData {
    std::string Id;                                                              // "id"
    OptDict<ScheduledTaskStatus> MultiRewardsDic = Dict<ScheduledTaskStatus>{};  // "multi_rewards"
    float Score = 0;                                                             // "score"
    int64_t ViewEndTime = 0;                                                     // "view_end_time"
    float DrawScore = 0;                                                         // "draw_score"
    float ExchangeScore = 0;                                                     // "exchange_score"
    float AcquireScore = 0;                                                      // "acquire_score"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("multi_rewards", r.MultiRewardsDic);
        field("score", r.Score);
        field("view_end_time", r.ViewEndTime);
        field("draw_score", r.DrawScore);
        field("exchange_score", r.ExchangeScore);
        field("acquire_score", r.AcquireScore);
    }
};

// The arms-race ranking reply: the ranked players from the top, and the player's own rank and score.
struct ArmsRaceDataRanking {
    std::vector<LeaderBoardPlayerBriefInfo> PlayerRankList;
    int32_t Ranking = 0;  // 0-based; negative when not ranked
    int32_t Score = 0;
};

struct ChallengeBattle {
    // The result code of a command that needs a challenge battle while the player holds none.
    static constexpr int32_t NoneHeld = 1750;

    std::string Id;                        // "id"
    int64_t FightBeginTime = 0;            // "fight_begin_time": 0 while none runs
    int64_t FightEndTime = 0;              // "fight_end_time"
    int64_t ViewEndTime = 0;               // "view_end_time"
    std::string ChallengeBattleId;         // "challenge_battle_id"
    OptDict<ChallengeBattleStage> Stages;  // "stages"
    int32_t RuleIndex = 0;                 // "rule_index"
    int32_t ElementIndex = 0;              // "element_index"
    int32_t RealmIndex = 0;                // "realm_index"
    int32_t RuleValue = 0;                 // "rule_value"
    int32_t RealmValue = 0;                // "realm_value"
    int32_t ElementValue = 0;              // "element_value"
    bool TeamCleared = false;              // not serialised: the teams were emptied after the fight phase
    bool RefreshCommandSent = false;       // not serialised: the refresh after the view end was asked for

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("fight_begin_time", r.FightBeginTime);
        field("fight_end_time", r.FightEndTime);
        field("view_end_time", r.ViewEndTime);
        field("challenge_battle_id", r.ChallengeBattleId);
        field("stages", r.Stages);
        field("rule_index", r.RuleIndex);
        field("element_index", r.ElementIndex);
        field("realm_index", r.RealmIndex);
        field("rule_value", r.RuleValue);
        field("realm_value", r.RealmValue);
        field("element_value", r.ElementValue);
    }
};

struct PlayerChallengeEvent {
    int64_t ViewBeginTime = 0;       // "view_start_time"
    int64_t FightBeginTime = 0;      // "fight_start_time"
    int64_t FightEndTime = 0;        // "fight_end_time"
    int64_t ViewEndTime = 0;         // "view_end_time"
    OptDict<Stage> Stages;           // "stages"
    OptDict<int32_t> ScorePerStage;  // "score_per_stage"
    bool TeamCleared = false;        // not serialised: the teams were emptied after the fight phase

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("view_start_time", r.ViewBeginTime);
        field("fight_start_time", r.FightBeginTime);
        field("fight_end_time", r.FightEndTime);
        field("view_end_time", r.ViewEndTime);
        field("stages", r.Stages);
        field("score_per_stage", r.ScorePerStage);
    }
};

class ScheduleTime;

struct EventTowerData {
    std::string Id;                               // "base_id": the event tower's design id
    std::shared_ptr<ChallengeBattleStage> Stage;  // "stage": the current floor
    int32_t WinLevel = 0;                         // "win_level"
    OptDict<ScheduledTaskStatus> BoxStatus;       // "box_claim_progress": chest index -> status
    int64_t ViewEndTime = 0;                      // "view_end_time"
    // Not serialised: own rank and score from the last rank reply, and whether one was applied.
    int32_t MyRankNumber = 0;
    int32_t MyScore = 0;
    bool HasMyRankInfo = false;
    // Not serialised: the schedule entry the last GetScheduleTime found.
    std::shared_ptr<const ScheduleTime> _scheduleTime;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("base_id", r.Id);
        field("stage", r.Stage);
        field("win_level", r.WinLevel);
        field("box_claim_progress", r.BoxStatus);
        field("view_end_time", r.ViewEndTime);
    }

    void SetMyRankData(int32_t rankNumber, int32_t score);
    // The chest of that index becomes Collected.
    void ClaimEventTowerReward(int32_t chestIndex);
    // The first entry of the tower's design schedule whose view window holds the time (start included, end
    // excluded); null without one or without a design record. Searched afresh on every call, so a record whose
    // view end differs from its entry's never answers a stale window.
    std::shared_ptr<const ScheduleTime> GetScheduleTime(int64_t time);
};

class StageEnemyInfo;

// The player's record of one co-op stage: its reward statuses and counts, the energy purchases and timer.
struct GvePlayerData {
    OptDict<ScheduledTaskStatus> _gveScoreRewards;                          // "gve_score_rewards"
    OptDict<ScheduledTaskStatus> _gveProvinceRewards;                       // "gve_province_reward_status"
    OptDict<int32_t> _gveProvinceRewardsTimes;                              // "gve_province_reward_times"
    ScheduledTaskStatus GveFinalRewards = ScheduledTaskStatus::Unaccepted;  // "gve_final_reward"
    bool GveStartCutScene = false;                                          // "gve_start_cutscene"
    bool GveEndCutScene = false;                                            // "gve_end_cutscene"
    bool PopupView = false;                                                 // "force_pop_state"
    int64_t FightEndTime = 0;                                               // "gve_fight_end_time"
    int32_t BuyGveEnergyTimes = 0;                                          // "gve_buy_times"
    int64_t GveEnergyTime = 0;                                              // "gve_energy_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("gve_score_rewards", r._gveScoreRewards);
        field("gve_province_reward_status", r._gveProvinceRewards);
        field("gve_province_reward_times", r._gveProvinceRewardsTimes);
        field("gve_final_reward", r.GveFinalRewards);
        field("gve_start_cutscene", r.GveStartCutScene);
        field("gve_end_cutscene", r.GveEndCutScene);
        field("force_pop_state", r.PopupView);
        field("gve_fight_end_time", r.FightEndTime);
        field("gve_buy_times", r.BuyGveEnergyTimes);
        field("gve_energy_time", r.GveEnergyTime);
    }

    // Back to the start of a season: no rewards, no purchases, no timer, no cut-scenes; FightEndTime stays.
    void Init();
    // Absent entries read Unaccepted (statuses) and 0 (counts).
    ScheduledTaskStatus GetGveScoreRewardsStatus(int32_t index) const;
    void SetGveScoreRewardsStatus(std::string_view index, ScheduledTaskStatus status);
    ScheduledTaskStatus GetGveProvinceRewardsStatus(std::string_view gveProvinceId) const;
    void SetGveProvinceRewardsStatus(std::string_view gveProvinceId, ScheduledTaskStatus status);
    int32_t GetGveProvinceRewardsTimes(std::string_view gveProvinceId) const;
    // Stores the count; once it reaches the stage's ProvinceRewardTimes the province is Collected. A co-op id
    // without a settings record is a design-data lookup error.
    void SetGveProvinceRewardsTimes(std::string_view gveId, std::string_view gveProvinceId, int32_t times);
    // A reward waits: some score reward Accepted; some province reward Accepted with none taken yet; the final
    // reward Accepted.
    bool HaveScoreRewardsCollect() const;
    bool HaveProvinceRewardsCollect() const;
    bool HaveFinalRewardsCollect() const;
};

// One bounty order: kills count only from WorkTime on.
struct WantedData {
    std::string Id;        // "id"
    int64_t WorkTime = 0;  // "work_time"
    int32_t Num = 0;       // "num"
    int32_t Times = 0;     // "times"
    std::string BaseId;    // "base_id"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("work_time", r.WorkTime);
        field("num", r.Num);
        field("times", r.Times);
        field("base_id", r.BaseId);
    }

    // Counts the kills of a won stage fight at time: every enemy for a Pve order, the enemies of the order's
    // element for an Element order, capped at the order's target. Pvp and Titan orders, an order not yet at
    // work and an order without a design record count nothing.
    void UpdateSelf(int64_t time, const StageEnemyInfo& stageEnemyInfo);
};

// The train tower's open floors, from the login reply's "train_tower_function_setting" text.
struct TrainTowerSetting {
    int32_t CurrentFloor = 0;   // "current_floor": the highest floor open now
    int32_t NextOpenFloor = 0;  // "next_open_floor": the highest floor open from NextOpenTime on
    int64_t NextOpenTime = 0;   // "next_open_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("current_floor", r.CurrentFloor);
        field("next_open_floor", r.NextOpenFloor);
        field("next_open_time", r.NextOpenTime);
    }
};
