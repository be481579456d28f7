#pragma once
// "building_work_complete": the automatic command that ends a building's work once its end time has come
// (made by the player state's producer of due work, and by the skip). Applied locally, never sent or stashed.
// A watch tower first banks its production at its present level; then the work completes, the building is
// marked so the producer makes no second completion for the same work, and task progress is recomputed.

#include <string>
#include <utility>

#include "features/buildings/commands/AbstractBuildingCommand.h"

// The change information: the building id and whether the work was an upgrade.
using BuildingWorkCompleteInfo = std::pair<std::string, bool>;

class BuildingWorkCompleteCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "building_work_complete";

    BuildingWorkCompleteCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // Without the building (or the player state) nothing changes and there is no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
