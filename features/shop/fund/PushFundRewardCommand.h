#pragma once
// "push_fund_reward": the server's notice that a kingdom tier of a fund has been reached. Automatic; the push's
// "fund_id" and "count" (the tier) make the tier collectable (0) in the fund's map of kingdomFundRewards,
// which is created when missing, unless the tier was collected already (1). The change information is the
// whole kingdomFundRewards map. A push without a text "fund_id" or an integer "count" changes nothing.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class PushFundRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_fund_reward";
    std::optional<std::string> Name() const override { return std::string(WireName); }

    PushFundRewardCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};
