#pragma once
// The exchange shops' commands: exchanging the goods of one slot for its price times a count ("exchange_item",
// stashed), fetching or buying a new roll of a shop's goods ("refresh_exchange_shop"), and turning jade into
// gems one for one ("jade_to_gem").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class Cost;
class UserData;

namespace ExchangeShop {
// The slot has no exchanges left, or the count is below 1 or above the exchanges left.
constexpr int32_t SoldOut = 120;
// A jade amount below 1 or above the jade held.
constexpr int32_t BadJadeAmount = 1300;
// The exchanges left in a slot of the player's record of the shop; 0 when the shop or the slot is unknown.
int32_t ExchangesLeft(const ::UserData& user, std::string_view shopId, int32_t index);
}  // namespace ExchangeShop

class ExchangeShopCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "exchange_item";
    ExchangeShopCommand(int64_t time, std::shared_ptr<::Data> data, std::string shopId, std::string itemId,
                        int32_t index, int32_t num);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // [wire name, {common parameters, "shop_id", "index", "item_id", "num"}].
    nlohmann::ordered_json RequestData() const override;
    // 120 for a count below 1 or above the exchanges left in the slot (none left included); else the price
    // check of the count.
    int32_t GetResultCode() override;
    // Pays the price count times.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // Lowers the slot, adds the new heroes and troops, gains the rewards and hands on
    // {"yield": the rewards shown, "shop_id", "item_id": the slot index}.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string ShopId;
    const std::string ItemId;
    const int32_t Index;
    const int32_t Num;

private:
    std::shared_ptr<Cost> price_;
};

class ExchangeShopRefreshCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_exchange_shop";
    // By-self false and no cost fetches the goods; by-self true with the price buys a new roll.
    ExchangeShopRefreshCommand(int64_t time, std::shared_ptr<::Data> data, std::string shopId, bool bySelf,
                               std::shared_ptr<Cost> cost);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    // [wire name, {common parameters, "shop_id", "by_self"}].
    nlohmann::ordered_json RequestData() const override;
    // The page makes sure a paid refresh can be paid before it sends one.
    int32_t GetResultCode() override { return 0; }
    // A paid refresh pays its price once; a fetch changes nothing.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // Stores "shop_data" as the player's record of the shop and hands it on.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string ShopId;
    const bool BySelf;
    const std::shared_ptr<Cost> Price;
};

class ExchangeJadeToGemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "jade_to_gem";
    ExchangeJadeToGemCommand(int64_t time, std::shared_ptr<::Data> data, int32_t jade);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    // [wire name, {common parameters, "jade", "channel": "google"}].
    nlohmann::ordered_json RequestData() const override;
    // 1300 for an amount below 1 or above the jade held.
    int32_t GetResultCode() override;
    // Spends the jade, the paid part first, and adds as many gems to the paid part.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;

    const int32_t Jade;
};

// The command rows of the exchange shops with the stash factory row of "exchange_item" and the typed builders.
void RegisterExchangeShopCommands();
