/*
 * Swaps the Pos values of two buildings of one player and leaves their ids alone. GetResultCode
 * looks both up, judges them and keeps the pointers in the command; ServerClientCommonUpdateData
 * then works on those kept pointers, so it depends on the check having run first and changes
 * nothing unless both were found.
 */
#include "features/buildings/commands/ExchangeBuildingCommand.h"

#include "features/buildings/commands/BuildingResultCodes.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

// A player without a building map and an id missing from the map both give null, so callers need
// one test.
std::shared_ptr<BuildingData> Find(const ::UserData& user, const std::string& id) {
    const auto* found = user.Buildings ? user.Buildings->get(id) : nullptr;
    return found ? *found : nullptr;
}

// A building whose kind's record fixes its position cannot move, except a plain or a ruin (an empty tile).
bool IsFixed(const BuildingData& building) {
    const BuildingEnum kind = building.BuildingEnum();
    if (kind == BuildingEnum::Plain || kind == BuildingEnum::Ruin) return false;
    // A kind without a design record counts as movable.
    const GdsBuilding* design = OptionalRecord(GdsManager::IdBuildingDictionary, building.BaseId);
    return design && design->FixedPos == 1;
}

}  // namespace

ExchangeBuildingCommand::ExchangeBuildingCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingPosA,
                                                 std::string buildingPosB)
    : AbstractUserCommand(time, std::move(data)),
      _buildingPosA(std::move(buildingPosA)),
      _buildingPosB(std::move(buildingPosB)) {}

nlohmann::ordered_json ExchangeBuildingCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["building_id1"] = _buildingPosA;
    parameters["building_id2"] = _buildingPosB;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t ExchangeBuildingCommand::GetResultCode() {
    namespace C = BuildingResultCodes;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return C::BuildingNotExist;
    // Both pointers are set before either is tested, so a repeated check never leaves one from an
    // earlier run.
    _buildingA = Find(*user, _buildingPosA);
    _buildingB = Find(*user, _buildingPosB);
    if (!_buildingB || !_buildingA) return C::BuildingNotExist;
    if (IsFixed(*_buildingA) || IsFixed(*_buildingB)) return C::FixedPosition;
    return C::Success;
}

void ExchangeBuildingCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    if (!_buildingA || !_buildingB) return;
    std::swap(_buildingA->Pos, _buildingB->Pos);
    // The swap is symmetric, but the information keeps the order in which the ids were given.
    changeInfo = std::make_shared<ExchangeBuildingInfo>(_buildingPosA, _buildingPosB);
}
