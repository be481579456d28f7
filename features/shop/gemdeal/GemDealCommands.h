#pragma once
// The gem deal commands. "buy_gem_deal" {"gem_deal_set_id", "gem_deal_id"} buys one of a set's current deal for
// its price: checked against the price locally, paid and granted only when the reply comes. "set_gem_deal_hold"
// and "set_gem_deal_set_hint" {"gem_deal_ids": set id -> deal id} clear a set's HUD hold and red point, each only
// on a set still running that deal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "player/records/RecordMaps.h"

class Cost;

class BuyGemDealCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "buy_gem_deal";

    // A deal the table lacks is a KeyNotFoundException.
    BuyGemDealCommand(int64_t time, std::shared_ptr<::Data> data, std::string gemDealSetId, std::string gemDealId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // The price check, the shortage reported; a free deal passes.
    int32_t GetResultCode() override;
    // Nothing changes before the reply.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // One purchase less when the deal still runs, the price paid once, the reply's rewards, heroes and troops
    // granted; the change information is the granted result with the new heroes and troops appended.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    // Pays the price; whatever part of it the player no longer holds is logged and left unpaid, since the server
    // has taken the price already.
    static void PayTakenPrice(::UserData& user, const Cost& price, std::string_view what);

    const std::string GemDealSetId;
    const std::string GemDealId;

private:
    std::shared_ptr<Cost> _price;
};

// The flag commands share their request and their map.
class GemDealFlagCommand : public AbstractUserCommand {
public:
    GemDealFlagCommand(int64_t time, std::shared_ptr<::Data> data, Dict<std::string> gemDealIds)
        : AbstractUserCommand(time, std::move(data)), GemDealIds(std::move(gemDealIds)) {}

    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }

    // The request's "gem_deal_ids" as a map; none unless it is an object of texts.
    static std::optional<Dict<std::string>> ReadIds(const nlohmann::ordered_json& parameters);

    const Dict<std::string> GemDealIds;
};

class SetGemDealHoldCommand : public GemDealFlagCommand {
public:
    static constexpr std::string_view WireName = "set_gem_deal_hold";
    using GemDealFlagCommand::GemDealFlagCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

class GemDealRedPointCommand : public GemDealFlagCommand {
public:
    static constexpr std::string_view WireName = "set_gem_deal_set_hint";
    using GemDealFlagCommand::GemDealFlagCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
