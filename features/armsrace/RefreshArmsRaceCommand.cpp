/*
 * Asks the server for one race of the player and files the answer. ResponseProcess writes the
 * record into the player's table before it raises the success event, so listeners already find the
 * new state there.
 */
#include "features/armsrace/RefreshArmsRaceCommand.h"

#include "features/events/ReplyMember.h"
#include "player/UserData.h"

RefreshArmsRaceCommand::RefreshArmsRaceCommand(int64_t time, std::shared_ptr<::Data> data, std::string armsRaceId)
    : AbstractUserCommand(time, std::move(data)), ArmsRaceId(std::move(armsRaceId)) {}

nlohmann::ordered_json RefreshArmsRaceCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["base_id"] = ArmsRaceId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void RefreshArmsRaceCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto race = std::make_shared<ArmsRaceData>(ReadReplyMember<ArmsRaceData>(reply, "arms_race"));
    if (std::shared_ptr<::UserData> user = UserData()) {
        if (!user->ArmsRaceDataDic) user->ArmsRaceDataDic.emplace();
        // The reply's own id wins: asked for "a1" and answered with "b2", only "b2" is written.
        // The requested id serves when the record carries none.
        const std::string id = race->Id.empty() ? ArmsRaceId : race->Id;
        user->ArmsRaceDataDic->insert_or_assign(id, *race);
    }
    // The response routing hands the entry to its screens.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(race));
}
