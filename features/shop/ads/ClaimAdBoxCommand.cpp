/*
 * Asks for a slot's chest by its kind and applies the answer in one pass: read the reward, set the
 * chest count, grant the reward, tell the listeners.
 */
#include "features/shop/ads/ClaimAdBoxCommand.h"

#include <utility>

#include "features/shop/ads/AdViewSettings.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

ClaimAdBoxCommand::ClaimAdBoxCommand(int64_t time, std::shared_ptr<::Data> data, AdViewTypeEnum typeEnum)
    : AbstractUserCommand(time, std::move(data)), TypeEnum(typeEnum) {}

nlohmann::ordered_json ClaimAdBoxCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["ad_type"] = AdKindKey(TypeEnum);
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ClaimAdBoxCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Stands in for a missing reply, so the reads below need no null check of their own.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const nlohmann::ordered_json& body = reply ? *reply : empty;
    // Read whole before anything changes: a malformed reward throws and leaves the player as it was.
    const CommonRewardsGain reward(body);
    auto num = body.find("num");
    // A "num" of 2 gives 2; a text "2" or a fraction counts as 0.
    const int32_t count = num != body.end() && num->is_number_integer() ? num->get<int32_t>() : 0;
    const std::shared_ptr<::UserData> user = UserData();
    if (user) {
        if (AdView* view = user->AdViewDic ? user->AdViewDic->get(AdKindKey(TypeEnum)) : nullptr)
            view->CurrentBoxTimes = count;
        reward.GainRewardsByCharge(*user);
    }
    // Raised last, so listeners that read the player's data find the new count and the granted
    // reward.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(reward.GetFullYield()));
}
