/*
 * Ties the members of three task records to their JSON keys through a static Fields template. A
 * visitor hands in a record and a callable, and the callable receives key and member pair by pair,
 * in the order of the calls. Self may be a const or a plain record, so one list can serve a writer
 * as well as a reader. The keys are the stored form: changing one cuts the member off from data
 * saved under the old key.
 */
#pragma once
// The player's activity tasks, battle passes and the new players' guide task, as the server stores them.

#include <cstdint>
#include <string>

#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

struct ActiveTask {
    std::string Id;                            // "id"
    int64_t NextRefreshTime = 0;               // "next_refresh_time"
    int32_t TaskPoint = 0;                     // "task_point"
    // The three maps of this record begin as none, not as empty maps, so code must test them
    // before use even on a fresh record.
    OptDict<ScheduledTaskStatus> Tasks;        // "tasks": mission id -> status
    OptDict<ScheduledTaskStatus> MultiYields;  // "multi_yields": reward step -> status
    OptDict<int32_t> Progresses;               // "player_progress"
    int32_t MissionIndex = 0;                  // "mission_index"

    // A member added above also needs a line here; without one a visitor does not see it.
    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("next_refresh_time", r.NextRefreshTime);
        field("task_point", r.TaskPoint);
        field("tasks", r.Tasks);
        field("multi_yields", r.MultiYields);
        field("player_progress", r.Progresses);
        field("mission_index", r.MissionIndex);
    }
};

struct BattlePassData {
    std::string Id;                                                     // "id"
    BattlePassStatus BattlePassGainStatus = BattlePassStatus::NotHave;  // "battle_pass_status"
    int32_t BattlePassPoint = 0;                                        // "battle_pass_point"
    int32_t BattlePassTotalPoint = 0;                                   // "battle_pass_total_point"
    int32_t BattlePassLevel = 0;                                        // "battle_pass_level"
    // "battle_pass_free_reward_status": begins as an empty map, but a null in the JSON can still
    // make it none.
    OptDict<BattlePassRewardStatus> BattlePassFreeTaskStatus = Dict<BattlePassRewardStatus>{};
    // "battle_pass_payed_reward_status", with the key's own spelling.
    OptDict<BattlePassRewardStatus> BattlePassHighTaskStatus = Dict<BattlePassRewardStatus>{};
    // Mission group -> (mission index within the group -> status).
    OptDict<Dict<::BattlePassTaskStatus>> BattlePassTaskStatus = Dict<Dict<::BattlePassTaskStatus>>{};
    // Mission group -> (mission id -> progress).
    OptDict<Dict<int32_t>> BattlePassTaskProcess = Dict<Dict<int32_t>>{};
    int64_t StartTime = 0;    // "start_time"
    int64_t EndTime = 0;      // "end_time"
    int64_t ViewEndTime = 0;  // "view_end_time"
    // "daily_task_status": one flat map, without the mission groups of the two maps above. The
    // leading :: is needed because the member BattlePassTaskStatus hides the enumeration of the
    // same name inside this struct.
    OptDict<::BattlePassTaskStatus> DailyBattlePassTaskStatus = Dict<::BattlePassTaskStatus>{};
    // "daily_task_progress"
    OptDict<int32_t> DailyBattlePassTaskProcess = Dict<int32_t>{};
    int64_t NextDailyTaskRefreshTime = 0;  // "next_refresh_time"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("battle_pass_status", r.BattlePassGainStatus);
        field("battle_pass_point", r.BattlePassPoint);
        field("battle_pass_total_point", r.BattlePassTotalPoint);
        field("battle_pass_level", r.BattlePassLevel);
        field("battle_pass_free_reward_status", r.BattlePassFreeTaskStatus);
        field("battle_pass_payed_reward_status", r.BattlePassHighTaskStatus);
        field("battle_pass_task_status", r.BattlePassTaskStatus);
        field("task_progress", r.BattlePassTaskProcess);
        field("start_time", r.StartTime);
        field("end_time", r.EndTime);
        field("view_end_time", r.ViewEndTime);
        field("daily_task_status", r.DailyBattlePassTaskStatus);
        field("daily_task_progress", r.DailyBattlePassTaskProcess);
        // The same key as in ActiveTask; here it holds the refresh time of the daily tasks.
        field("next_refresh_time", r.NextDailyTaskRefreshTime);
    }
};

// A fresh record is a guide task not yet accepted, with three empty maps; a JSON null can still
// turn them into none.
struct NewGuideTask {
    std::string GuideTaskId;                                                   // "id"
    ScheduledTaskStatus State = ScheduledTaskStatus::Unaccepted;               // "state"
    OptDict<ScheduledTaskStatus> ChapterStatus = Dict<ScheduledTaskStatus>{};  // "chapter_status"
    OptDict<ScheduledTaskStatus> Tasks = Dict<ScheduledTaskStatus>{};          // "tasks"
    OptDict<int32_t> PlayerProgress = Dict<int32_t>{};                         // "player_progress"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.GuideTaskId);
        field("state", r.State);
        field("chapter_status", r.ChapterStatus);
        field("tasks", r.Tasks);
        field("player_progress", r.PlayerProgress);
    }
};
