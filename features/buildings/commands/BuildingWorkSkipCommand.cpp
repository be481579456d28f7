#include "features/buildings/commands/BuildingWorkSkipCommand.h"

#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/RulePlayer.h"
#include "player/UserData.h"

namespace {

// The shared gem-shortage code of the cost check.
constexpr int32_t NotEnoughGems = CostCheckCode::Unmet + static_cast<int32_t>(PlayerResourceEnum::Gem);

}  // namespace

BuildingWorkSkipCommand::BuildingWorkSkipCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId)
    : AbstractBuildingCommand(time, std::move(data), std::move(buildingId)) {}

nlohmann::ordered_json BuildingWorkSkipCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["building_id"] = BuildingId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t BuildingWorkSkipCommand::GetResultCodeWithBuildingExisted(bool) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return BuildingResultCodes::BuildingNotExist;
    // The local change pays this price: both run at the same time on the same data.
    _gemNumber = ::UserData::GetSkipBuildingWorkGemNumber(*user, BuildingId, Time);
    if (user->GetGem() < _gemNumber) return NotEnoughGems;
    if (BuildingData->BeginTime == 0) return BuildingResultCodes::NothingToSkip;
    return BuildingResultCodes::Success;
}

void BuildingWorkSkipCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // Automatic: applied at once with its own success event, never sent.
    std::make_shared<BuildingWorkCompleteCommand>(Time, Data, BuildingId)->Execute();
    user->ConsumeGem(_gemNumber, PlatformType::Android);
    changeInfo = std::make_shared<std::string>(BuildingId);
}
