#pragma once
// "begin_task": starts a building's work: a construction or conversion on a plain or ruin, an upgrade by one
// level, one more unit of training or crafting, or the research of a hero or item plan. The rule check runs
// the task type's own list of tests in a fixed order (the server repeats them); the local change marks the
// work at once and pays the chosen cost. The reply is not read. Stashed until answered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/buildings/commands/AbstractBuildingCommand.h"
#include "gamedata/settings/BuildingEnum.h"

class Cost;

// The change information of a build, upgrade or conversion: the building id and the cost paid.
using BuildingBeginWorkInfo = std::pair<std::string, std::shared_ptr<const Cost>>;

class BuildingBeginWorkCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "begin_task";

    // selectId: the target kind's number for a build or conversion (none or empty for a plain upgrade), the
    // hero plan for TrainHero and UnlockTrainHero, the item for Craft and UnlockCraft.
    BuildingBeginWorkCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId,
                             std::optional<std::string> selectId, GdsEnumTaskType workType);

    std::optional<std::string> Name() const override { return std::string(Command); }
    // ["begin_task", {"time", "player_id", "building_id", "select_id" (null when none), "task_type" as text}].
    nlohmann::ordered_json RequestData() const override;
    // The task type's checks; a task type outside UpgradeBuilding to UnlockCraft is an
    // ArgumentOutOfRangeException, as is a select id naming no design record a lookup error.
    int32_t GetResultCodeWithBuildingExisted(bool canPostNotEnoughResourceEvent) override;
    // The same check for callers that test before executing (false: no shortage events).
    int32_t GetResultBuildingCode(bool canPostNotEnoughResourceEvent) {
        return GetResultCodeWithBuildingExisted(canPostNotEnoughResourceEvent);
    }
    // Change information: a BuildingBeginWorkInfo for UpgradeBuilding, none for the other task types.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // Whether the building in slot pos could start its next level now (no shortage events); false for a slot
    // without a building.
    static bool GetCanUpgrade(int64_t time, std::shared_ptr<::Data> data, const std::string& pos);

    // The index into the settings' AreaToTiles of the largest area the stronghold's level unlocks: element 0
    // of the stronghold record's AreasUnlocked row at the level of the first Stronghold building, whose rows
    // are handed out. Without a stronghold building: -1 and no rows, so no tile counts as unlocked. A level
    // beyond the rows reads the last row (a negative level the first). A record without the attribute or
    // rows, or an empty row, is an error naming it.
    static int32_t GetMaxAreasUnlockedIndex(const ::UserData& userData,
                                            std::vector<std::vector<int32_t>>& unlockedData);

    const std::optional<std::string>& SelectId() const { return _selectId; }
    GdsEnumTaskType WorkType() const { return _workType; }

private:
    int32_t UpgradeBuildingCheck(::UserData& user, bool report);
    int32_t TrainHeroCheck(::UserData& user, bool report);
    int32_t CraftCheck(::UserData& user, bool report);
    int32_t UnlockCheck(::UserData& user, bool report);
    bool HasSelectId() const { return _selectId && !_selectId->empty(); }

    std::optional<std::string> _selectId;
    GdsEnumTaskType _workType;
    // Chosen by the rule check; paid by the local change, whose Duration it reads.
    std::shared_ptr<const Cost> _costData;
    // The target kind's record for a build or conversion; null when none is named or no record has the id.
    const ::GdsBuilding* _buildGdsBuilding = nullptr;
};
