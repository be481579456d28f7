#pragma once
// The player's quest sets, daily quest sets, season events as the server sends them and special quests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/TimeSchedules.h"
#include "player/records/RecordMaps.h"
#include "player/records/StageRecords.h"

class YieldResult;

// The difficulties of a quest set, by the position of their province list.
enum class QuestProvinceEnum : int32_t { Easy = 0, Normal = 1, Hard = 2 };

// One quest set the player takes part in; its three stage maps are the easy, normal and hard difficulty.
struct PlayerQuestSet {
    std::string Id;               // "id"
    int32_t ProvinceIndex = 0;    // "province_index"
    int32_t Pos = 0;              // "pos"
    OptDict<Stage> EasyStages;    // "stages"
    OptDict<Stage> NormalStages;  // "hard_stages"
    OptDict<Stage> HardStages;    // "hell_stages"
    bool IsNew = false;           // "is_new"

    // The stage records of one difficulty.
    OptDict<Stage>& StagesOf(QuestProvinceEnum mode) {
        return mode == QuestProvinceEnum::Hard     ? HardStages
               : mode == QuestProvinceEnum::Normal ? NormalStages
                                                   : EasyStages;
    }
    const OptDict<Stage>& StagesOf(QuestProvinceEnum mode) const {
        return const_cast<PlayerQuestSet*>(this)->StagesOf(mode);
    }

    // The opening and closing story lines of the current province (of the easy list). The set's design record
    // and that province must exist (the store's not-found error otherwise).
    std::string GetBeginDramaId() const;
    std::string GetEndDramaId() const;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("province_index", r.ProvinceIndex);
        field("pos", r.Pos);
        field("stages", r.EasyStages);
        field("hard_stages", r.NormalStages);
        field("hell_stages", r.HardStages);
        field("is_new", r.IsNew);
    }
};

struct PlayerQuestSetDaily {
    std::string Id;                   // "id"
    OptDict<Stage> Stages;            // "stages"
    int64_t NextRefreshTime = 0;      // "next_refresh_time"
    OptDict<int32_t> CompleteStages;  // "complete_stages"
    OptDict<int32_t> QuestSetIds;     // "quest_set_ids"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("stages", r.Stages);
        field("next_refresh_time", r.NextRefreshTime);
        field("complete_stages", r.CompleteStages);
        field("quest_set_ids", r.QuestSetIds);
    }
};

// The limit of one item inside a season event and when it refreshes.
struct ItemLimitAndRefreshTime {
    int64_t Time = 0;  // "time"
    int32_t Num = 0;   // "num"
    int32_t CD = 0;    // "cd"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("time", r.Time);
        field("num", r.Num);
        field("cd", r.CD);
    }
};

struct ServerSeasonEvent {
    std::string Id;                                       // "id"
    OptDict<ItemLimitAndRefreshTime> ItemNumRefreshInfo;  // "item_num_next_refresh_time"
    bool ExtraSpecialLootOpen = false;                    // "extra_special_loot_open"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("item_num_next_refresh_time", r.ItemNumRefreshInfo);
        field("extra_special_loot_open", r.ExtraSpecialLootOpen);
    }
};

// A season event the player knows: the window in force when it was built or last changed, its phase, and
// every stage of every province of the event's seasons. Built by the client; not serialised.
struct SeasonEvent {
    std::string Id;
    EventTimeSchedule Schedule;
    EventStatus Status = EventStatus::NotBegin;
    std::vector<std::string> Stages;
};

struct SpQuestData {
    std::string Id;                                // "id"
    OptDict<int32_t> SelectIds = Dict<int32_t>{};  // "select_ids": special season id -> times chosen
    OptDict<Stage> Stages = Dict<Stage>{};         // "stages"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("select_ids", r.SelectIds);
        field("stages", r.Stages);
    }
};

// The result of a special hero's evolution: its rewards, the instance hidden and the new instance shown.
struct SpEvolveData {
    std::shared_ptr<::YieldResult> YieldResult;
    std::string HideId;
    std::string ShowId;
};
