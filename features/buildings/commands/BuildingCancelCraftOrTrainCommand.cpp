/*
 * Takes one unit off the end of a forge's or camp's queue and decides whether its cost comes back.
 * The check lets only a running, unfinished queue through. The local change then works out from
 * the begin time and the unit duration which unit is in progress, and refunds the removed one only
 * if its turn had not come.
 */
#include "features/buildings/commands/BuildingCancelCraftOrTrainCommand.h"

#include "base/Wrapping.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

namespace {

using S = GdsEnumBuildingState;

}  // namespace

BuildingCancelCraftOrTrainCommand::BuildingCancelCraftOrTrainCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                     std::string buildingId)
    : AbstractBuildingCommand(time, std::move(data), std::move(buildingId)) {}

nlohmann::ordered_json BuildingCancelCraftOrTrainCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["building_id"] = BuildingId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t BuildingCancelCraftOrTrainCommand::GetResultCodeWithBuildingExisted(bool) {
    namespace C = BuildingResultCodes;
    const ::BuildingData& building = *BuildingData;
    const BuildingEnum kind = building.BuildingEnum();
    if (kind != BuildingEnum::Forge && kind != BuildingEnum::TrainingCamp) return C::WrongBuildingKind;
    const S state = building.BuildingState();
    // Upgrades and research also fill SelectCount and EndTime, so the state has to rule them out
    // before those fields are read as a queue.
    if (state == S::Idle || state == S::Upgrading || state == S::Researching) return C::NothingToCancel;
    if (building.SelectCount <= 0) return C::NothingToCancel;
    // Every queued unit is done and waits for its collection: none of them may be cancelled and refunded.
    if (Time >= building.EndTime) return C::NothingToCancel;
    return C::Success;
}

void BuildingCancelCraftOrTrainCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !BuildingData) return;
    ::BuildingData& building = *BuildingData;
    const std::shared_ptr<Cost> cost =
        GdsManager::GetGdsBuildingCraftOrTrainCost(building.BuildingEnum(), building.SelectId);
    // Without a cost the duration is 0, which also keeps the division below from dividing by zero.
    const int32_t d = cost ? cost->Duration : 0;
    const int32_t c = building.SelectCount;
    building.SelectCount = base::WrapSub(c, 1);
    // Whole units done so far. With a begin time of 1000, 60 seconds a unit and a time of 1130,
    // this is 130 / 60 = 2. In a queue of 3 the last unit is then in progress and is not refunded;
    // in a queue of 4 it is still waiting and is.
    const int64_t finished = d > 0 ? base::WrapSub(Time, building.BeginTime) / d : 0;
    if (finished == c - 1) {
        // The removed unit is the one in progress: its cost is spent.
        if (c == 1) {
            // Only the removal of the sole unit empties the queue. Otherwise the begin time stays,
            // as the remaining units are still counted from it.
            building.SetBuildingState(S::Idle);
            building.BeginTime = 0;
        }
    } else if (cost) {
        cost->ReverseConsume(user.get(), nullptr);
    }
    // EndTime is left as it is, as the server leaves it.
}
