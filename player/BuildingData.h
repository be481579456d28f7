#pragma once
// One building of the player's city, as the server stores it.

#include <cstdint>
#include <string>

#include "foundation/BaseModelObject.h"

class BuildingData : public BaseModelObject {
public:
    std::string Pos;                        // "pos": tile
    std::string BaseId;                     // "base_id": building kind
    int32_t Level = 0;                      // "level"
    int64_t BeginTime = 0;                  // "begin_time"
    int64_t EndTime = 0;                    // "end_time"
    int64_t ResourceCollectTime = 0;        // "resource_collect_time"
    int64_t LastCollectWatchTowerTime = 0;  // "last_collect_watch_tower_time"
    std::string State;                      // "state"
    int64_t AccumulateFood = 0;             // "accumulate_food"
    int64_t AccumulateIron = 0;             // "accumulate_iron"
    std::string SelectId;                   // "select_id"
    int32_t SelectCount = 0;                // "select_count"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("pos", r.Pos);
        field("base_id", r.BaseId);
        field("level", r.Level);
        field("begin_time", r.BeginTime);
        field("end_time", r.EndTime);
        field("resource_collect_time", r.ResourceCollectTime);
        field("last_collect_watch_tower_time", r.LastCollectWatchTowerTime);
        field("state", r.State);
        field("accumulate_food", r.AccumulateFood);
        field("accumulate_iron", r.AccumulateIron);
        field("select_id", r.SelectId);
        field("select_count", r.SelectCount);
    }
};
