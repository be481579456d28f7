#pragma once
// "change_ad_view_flag": stores the remind-me choice of one advertisement slot. Sent and stashed like every
// player command, with "ad_type" (the slot kind in decimal) and "is_show". Always allowed; the local change sets
// the slot's AdShowFlag when the player has a record of that kind. The reply carries nothing to read.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/records/shop/GdsAccrueReward.h"
#include "net/AbstractUserCommand.h"

class ChangeAdViewFlagCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "change_ad_view_flag";

    ChangeAdViewFlagCommand(int64_t time, std::shared_ptr<::Data> data, AdViewTypeEnum typeEnum, bool isShow);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const AdViewTypeEnum TypeEnum;
    const bool IsShow;
};
