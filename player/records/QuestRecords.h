#pragma once
// The player's quest sets, daily quest sets, season events as the server sends them and special quests.

#include <cstdint>
#include <string>

#include "player/records/RecordMaps.h"
#include "player/records/StageRecords.h"

// One quest set the player takes part in; its three stage maps are the easy, normal and hard difficulty.
struct PlayerQuestSet {
    std::string Id;               // "id"
    int32_t ProvinceIndex = 0;    // "province_index"
    int32_t Pos = 0;              // "pos"
    OptDict<Stage> EasyStages;    // "stages"
    OptDict<Stage> NormalStages;  // "hard_stages"
    OptDict<Stage> HardStages;    // "hell_stages"
    bool IsNew = false;           // "is_new"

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

struct SpQuestData {
    std::string Id;              // "id"
    OptDict<int32_t> SelectIds;  // "select_ids": special season id -> choice
    OptDict<Stage> Stages;       // "stages"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("select_ids", r.SelectIds);
        field("stages", r.Stages);
    }
};
