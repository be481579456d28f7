#pragma once
// "push_ad_prize": the server's prize for a watched advertisement. Automatic, built from the push at the
// player's clock. The pushed reward ("yield_result", "heroes", "troops", "equipments") is granted in the store
// channel, as a store purchase is; a non-empty "building_id" restarts that building's production at the
// push's time with the pushed "accumulate_food" and "accumulate_iron"; the slot named by "ad_view_type" loses
// one view (never below 0) and counts one more towards its chest. The change information is the full reward.
// A push without data changes nothing; a push whose reward cannot be read is logged and changes nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class PushAdsRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_ad_prize";

    PushAdsRewardCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json push);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json Push;
};
