#pragma once
// One building of the player's city, as the server stores it: its kind, level, running work and production
// times. Its id is the number of its tile in decimal and its key in the player's building map.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/BaseModelObject.h"
#include "gamedata/settings/BuildingEnum.h"

class UserData;

class BuildingData : public BaseModelObject {
public:
    std::string Pos;                        // "pos": the tile it stands on now; a swap exchanges it
    std::string BaseId;                     // "base_id": the BuildingEnum number in decimal
    int32_t Level = 0;                      // "level"
    int64_t BeginTime = 0;                  // "begin_time": start of the running work; 0 when none runs
    int64_t EndTime = 0;                    // "end_time"
    int64_t ResourceCollectTime = 0;        // "resource_collect_time": start of the running production period
    int64_t LastCollectWatchTowerTime = 0;  // "last_collect_watch_tower_time"
    std::string State;                      // "state": the GdsEnumBuildingState number in decimal
    int64_t AccumulateFood = 0;             // "accumulate_food": produced and not yet collected
    int64_t AccumulateIron = 0;             // "accumulate_iron"
    std::string SelectId;                   // "select_id": the kind being built, or the plan worked on
    int32_t SelectCount = 0;                // "select_count": pieces ordered; 1 for an upgrade or a research
    // Set once the running work has been completed locally, so that it is completed once; not stored.
    bool BuildingWorkAlreadySkipped = false;

    // BaseId and State as numbers. Text that is no number reads as None and Idle, so one bad record cannot
    // stop the city; the setters store the decimal text.
    ::BuildingEnum BuildingEnum() const;
    void SetBuildingEnum(::BuildingEnum kind) { BaseId = std::to_string(static_cast<int32_t>(kind)); }
    GdsEnumBuildingState BuildingState() const;
    void SetBuildingState(GdsEnumBuildingState state) { State = std::to_string(static_cast<int32_t>(state)); }

    // "level", "begin_time", "end_time", "resource_collect_time", "accumulate_food", "accumulate_iron",
    // "select_count" and "update_time", stored cut to the field's width; any other name reads 0 and is ignored.
    int64_t Item(std::string_view attrName) const override;
    void SetItem(std::string_view attrName, int64_t value) override;

    // Applies the upgrade buffs of the current level as a move from level 0 (loading).
    void Init(UserData* userData);
    // Moves the player attributes this building's kind raises from the old level's values to the new level's;
    // nothing when the kind has no design record.
    void ApplyUpgradeBuffEffect(int32_t newLevel, int32_t oldLevel, UserData* userData) const;
    // Clears the player attributes the kind's upgrade buffs raise; nothing without a design record.
    void ClearUpgradeBuffEffect(UserData* userData) const;
    // (may collect, seconds left) of a watch tower: collect once its CollectDuration has passed since the last
    // collection; the seconds left are negative after that.
    std::pair<bool, int64_t> CheckWatchTowerTime(int64_t time) const;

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
