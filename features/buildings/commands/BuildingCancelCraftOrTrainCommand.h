#pragma once
// "cancel_task": removes the last unit of a forge's crafting queue or a training camp's training queue. A
// unit that had not started is refunded; the unit in progress is not. The queue's end time stays.

#include <cstdint>
#include <memory>
#include <string>

#include "features/buildings/commands/AbstractBuildingCommand.h"

class BuildingCancelCraftOrTrainCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "cancel_task";

    BuildingCancelCraftOrTrainCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    // 615 for a kind other than forge and camp; 616 when no queue runs, when it is empty, and when every
    // queued unit has already finished (the time at or past its end), which only the collection may take.
    int32_t GetResultCodeWithBuildingExisted(bool canPostNotEnoughResourceEvent) override;
    // No change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
