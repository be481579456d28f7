#pragma once
// "exchange_building": two buildings swap the tiles they stand on (the city's moving mode). Their ids, the
// keys of the player's building map, stay; only their Pos values change places.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "net/AbstractUserCommand.h"

class BuildingData;

// The change information: the ids of the two buildings, A then B.
using ExchangeBuildingInfo = std::pair<std::string, std::string>;

class ExchangeBuildingCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "exchange_building";

    ExchangeBuildingCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingPosA,
                            std::string buildingPosB);

    std::optional<std::string> Name() const override { return std::string(Command); }
    // ["exchange_building", {"time", "player_id", "building_id1": A, "building_id2": B}].
    nlohmann::ordered_json RequestData() const override;
    // 600 for a missing B, then for a missing A; 621 when either has a fixed position and is no plain or ruin.
    // Neither the buildings' state nor the unlocked areas count.
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string _buildingPosA;
    const std::string _buildingPosB;

private:
    std::shared_ptr<BuildingData> _buildingA;
    std::shared_ptr<BuildingData> _buildingB;
};
