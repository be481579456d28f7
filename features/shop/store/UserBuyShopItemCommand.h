#pragma once
// "buy_shop_item": buys num units of a store offer ("shop_item_id", "num"). Sent and stashed. Refused with 700
// for an offer the table lacks and 707 for a special-price offer bought up to its limit, then by the price
// check for num units and by the room for the goods. The price is paid num times and the goods, num times,
// are granted as a store purchase; a special-price offer costs its current special price and counts one more
// purchase per command. The change information is the merged reward as shown to the player, a share of a
// resource gap shown as the amount it added.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class Cost;
class GdsShopItem;

class UserBuyShopItemCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "buy_shop_item";
    static constexpr int32_t UnknownItem = 700;
    static constexpr int32_t SpecialPriceSoldOut = 707;

    UserBuyShopItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t num);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string Id;
    const int32_t Num;

private:
    const GdsShopItem* _item = nullptr;
    // The price of one unit: the table's, or a copy asking the special price.
    std::shared_ptr<Cost> _cost;
};
