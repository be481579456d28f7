#pragma once
// "claim_ad_box": opens the chest of one advertisement slot. Sent and stashed like every player command, with
// "ad_type" (the slot kind in decimal). Always allowed, no local change. The reply's "num" (0 when absent)
// becomes the slot's chest count when the player has its record, and the reply's reward ("yield_result",
// "heroes", "troops", "equipments") is granted in the store channel; the Response success carries the full
// reward. A reply whose reward cannot be read changes nothing and ends as a failure.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/records/shop/GdsAccrueReward.h"
#include "net/AbstractUserCommand.h"

class ClaimAdBoxCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_ad_box";

    ClaimAdBoxCommand(int64_t time, std::shared_ptr<::Data> data, AdViewTypeEnum typeEnum);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const AdViewTypeEnum TypeEnum;
};
