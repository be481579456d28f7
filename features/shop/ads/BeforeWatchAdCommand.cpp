/*
 * Builds the token request from the slot kind, price and channel fixed at construction, and hands
 * the reply's token to the listeners of the shared success event without touching the player's
 * data.
 */
#include "features/shop/ads/BeforeWatchAdCommand.h"

#include <utility>

#include "features/events/ReplyMember.h"
#include "features/shop/ads/AdViewSettings.h"

BeforeWatchAdCommand::BeforeWatchAdCommand(int64_t time, std::shared_ptr<::Data> data, AdViewTypeEnum adViewTypeEnum,
                                           std::string adPrice, std::string adChannel)
    : AbstractUserCommand(time, std::move(data)),
      AdViewType(adViewTypeEnum),
      AdPrice(std::move(adPrice)),
      AdChannel(std::move(adChannel)) {}

nlohmann::ordered_json BeforeWatchAdCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["ad_type"] = AdKindKey(AdViewType);
    parameters["price"] = AdPrice;
    parameters["ad_channel"] = AdChannel;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void BeforeWatchAdCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Read before the event is raised, so a reply without a readable token never reaches the
    // listeners as a success.
    auto token = std::make_shared<std::string>(ReadReplyMember<std::string>(reply, "token"));
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(token)));
}
