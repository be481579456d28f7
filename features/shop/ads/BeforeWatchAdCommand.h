#pragma once
// "before_watch_ad": asks the game server for the watch token without which no advertisement is shown. Sent and
// stashed like every player command, with "ad_type" (the slot kind in decimal), "price" (the loaded
// advertisement's floor price, empty without one) and "ad_channel" (its provider). Always allowed, no local
// change. The reply's "token" text is the change information of the Response success; a reply without one is
// unreadable and ends as a failure.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/records/shop/GdsAccrueReward.h"
#include "net/AbstractUserCommand.h"

class BeforeWatchAdCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "before_watch_ad";

    BeforeWatchAdCommand(int64_t time, std::shared_ptr<::Data> data, AdViewTypeEnum adViewTypeEnum,
                         std::string adPrice, std::string adChannel);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const AdViewTypeEnum AdViewType;
    const std::string AdPrice;
    const std::string AdChannel;
};
