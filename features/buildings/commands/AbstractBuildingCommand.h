#pragma once
// The base of the building commands: the building named by its id, looked up when the command is made, and
// the design record of its kind. A missing building fails the rule check with 600 before the command's own
// check runs.

#include <cstdint>
#include <memory>
#include <string>

#include "features/buildings/commands/BuildingResultCodes.h"
#include "net/AbstractUserCommand.h"

class BuildingData;
class GdsBuilding;

class AbstractBuildingCommand : public AbstractUserCommand {
public:
    AbstractBuildingCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId);

    // 600 without the building, else the command's own check with shortage events allowed.
    int32_t GetResultCode() override;
    // The command's own check; the base has none (NotImplementedException).
    virtual int32_t GetResultCodeWithBuildingExisted(bool canPostNotEnoughResourceEvent);

    const std::string BuildingId;                        // sent as "building_id"
    const std::shared_ptr<::BuildingData> BuildingData;  // null when the player has no such building
    const ::GdsBuilding* GdsBuilding = nullptr;          // null without a building or a record of its kind
};
