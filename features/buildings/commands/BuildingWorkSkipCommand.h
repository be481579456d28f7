#pragma once
// "skip_task": finishes a building's running work at once for a gem price that falls with the time already
// worked. The price is fixed by the rule check and paid by the local change, which first completes the work
// through "building_work_complete" at the same time.

#include <cstdint>
#include <memory>
#include <string>

#include "features/buildings/commands/AbstractBuildingCommand.h"

class BuildingWorkSkipCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "skip_task";

    BuildingWorkSkipCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    // The price at the command's time, then 103 for too few gems and 605 without running work.
    int32_t GetResultCodeWithBuildingExisted(bool canPostNotEnoughResourceEvent) override;
    // Change information: the building id (std::string).
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    int32_t GemNumber() const { return _gemNumber; }

private:
    int32_t _gemNumber = 0;
};
