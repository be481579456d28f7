/*
 * Sends a gift code and, on the reply, grants the rewards to the player state before the success
 * event is raised, so listeners see the state already changed. Without a player state nothing is
 * granted, yet the event still goes out, built from a null result.
 */
#include "net/GiftCodeCommand.h"

#include "net/RewardReply.h"
#include "player/UserData.h"

GiftCodeCommand::GiftCodeCommand(int64_t time, std::shared_ptr<::Data> data, std::string giftCode)
    : AbstractUserCommand(time, std::move(data)), _giftCode(std::move(giftCode)) {}

nlohmann::ordered_json GiftCodeCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["gift_code"] = _giftCode;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void GiftCodeCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    std::shared_ptr<YieldResult> result;
    if (user) result = RewardReply::Gain(*user, reply, RewardReply::Order::B, false).Result;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
