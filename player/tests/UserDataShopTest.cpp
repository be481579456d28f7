// The item shop in the player state: the pages' item lists, the special price and its purchase limit, and
// the store items whose first-purchase bonus is used up.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/store/GdsManager.h"
#include "player/ChargeItemRouting.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// The id doubles as the name, so the lists a test expects can be written with one word per item.
// The exchange flag defaults to false and is set here for "x0" alone.
Json ShopItemRow(const std::string& id, ShopItemType type, int32_t order, bool exchange = false) {
    return Json{{"id", id},
                {"name", id},
                {"type", static_cast<int32_t>(type)},
                {"order", order},
                {"is_exchange_item", exchange},
                {"discount_display", ""}};
}

// Argument order matters, since all five are plain integers: the basic price, the rise per step,
// the purchases per step, the purchase limit and the highest price.
std::shared_ptr<SpecialPriceSpecifications> Price(int32_t basic, int32_t step, int32_t perStep, int32_t limit,
                                                  int32_t max) {
    auto price = std::make_shared<SpecialPriceSpecifications>();
    price->BasicPrice = basic;
    price->IncreasePrice = step;
    price->IncreaseTime = perStep;
    price->PurchaseLimit = limit;
    price->MaxPrice = max;
    return price;
}

class UserDataShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows go in out of order, so a list in the order r1, r2, r3 can come from the order
        // field and not from insertion. "x0" has order 0 and would lead the Resources page if
        // exchange items were listed.
        data.Add("ShopItem", ShopItemRow("r3", ShopItemType::Resources, 3));
        data.Add("ShopItem", ShopItemRow("b1", ShopItemType::Battle, 1));
        data.Add("ShopItem", ShopItemRow("r1", ShopItemType::Resources, 1));
        data.Add("ShopItem", ShopItemRow("x0", ShopItemType::Resources, 0, true));
        data.Add("ShopItem", ShopItemRow("r2", ShopItemType::Resources, 2));
        data.Setting.SpecialPriceItem.insert_or_assign("stepped", Price(50, 10, 3, 5, 80));
        // "flat" has zero purchases per step and a maximum below its basic price. An item with no
        // recorded count costs the basic 50, while a recorded count of 4 gives the maximum, 40.
        data.Setting.SpecialPriceItem.insert_or_assign("flat", Price(50, 10, 0, 5, 40));
        data.Load();
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(UserDataShopTest, EachPageListsItsStoreItemsInOrderOnceAndForAll) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1"})");
    EXPECT_EQ(user->GetShopItemDic(ShopItemType::Resources), (std::vector<std::string>{"r1", "r2", "r3"}))
        << "exchange items are not on the pages";
    EXPECT_EQ(user->GetShopItemDic(ShopItemType::Battle), std::vector<std::string>{"b1"});
    // "r0" reaches the design tables after this player's lists were built, so they keep three
    // entries. A player state created afterwards builds its own lists and shows "r0" first,
    // because its order is 0.
    data.Add("ShopItem", ShopItemRow("r0", ShopItemType::Resources, 0));
    data.Load();
    EXPECT_EQ(user->GetShopItemDic(ShopItemType::Resources).size(), 3u) << "built once per player state";
    EXPECT_EQ(UserData::GetUserDataFromJson("{}")->GetShopItemDic(ShopItemType::Resources).front(), "r0");
}

TEST_F(UserDataShopTest, TheSpecialPriceRisesInStepsUpToItsMaximum) {
    struct Case {
        const char* item;
        int32_t bought;  // -1: never bought
        int32_t price;
        bool canBuy;
    };
    // For "stepped" the price is 50 plus 10 for every three purchases: 3 bought gives 60, 6 gives
    // 70, 9 gives 80, and 12 would give 90 but is held at 80. The limit is separate from the
    // price: with 4 bought a fifth purchase is allowed, with 5 it is not.
    for (const Case& c : {Case{"stepped", -1, 50, true}, Case{"stepped", 0, 50, true}, Case{"stepped", 2, 50, true},
                          Case{"stepped", 3, 60, true}, Case{"stepped", 6, 70, false}, Case{"stepped", 4, 60, true},
                          Case{"stepped", 5, 60, false}, Case{"stepped", 9, 80, false}, Case{"stepped", 12, 80, false},
                          Case{"flat", -1, 50, true}, Case{"flat", 4, 40, true}}) {
        Json player{{"id", "p1"}};
        // A count of -1 leaves the whole map out of the JSON, which is a different input from a
        // stored 0.
        if (c.bought >= 0) player["shop_special_item_times"][c.item] = c.bought;
        auto user = UserData::GetUserDataFromJson(player.dump());
        EXPECT_TRUE(user->IsSpecialProp(c.item));
        EXPECT_EQ(user->GetSpecialPropPrice(c.item), c.price) << c.item << " bought " << c.bought;
        EXPECT_EQ(user->CanBuySpecialProp(c.item), c.canBuy) << c.item << " bought " << c.bought;
    }
}

TEST_F(UserDataShopTest, PurchasesAtTheSpecialPriceAreCountedUpToTheLimit) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1"})");
    int32_t bought = 0;
    // The bound of 10 ends the loop with a failed expectation, not a hang, should the limit ever
    // stop working.
    while (user->CanBuySpecialProp("stepped") && bought < 10) {
        user->BuySpecialProp("stepped");
        ++bought;
    }
    EXPECT_EQ(bought, 5) << "the sixth purchase is refused";
    EXPECT_EQ(user->ShopSpecialItemTimes->at("stepped"), 5);
    user->BuySpecialProp("r1");
    EXPECT_FALSE(user->IsSpecialProp("r1"));
    EXPECT_FALSE(user->ShopSpecialItemTimes->contains("r1")) << "other items are not counted";
    EXPECT_THROW(user->GetSpecialPropPrice("r1"), KeyNotFoundException);
}

TEST_F(UserDataShopTest, AStoreItemBoughtTwiceIsListedOnce) {
    // Settling finds the store item through this registered SKU, so it has to be added before the
    // loop.
    GdsManager::AddSkuId(std::string("gems_100"), ChargeItemType::StoreItem, "charge_1");
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "charge_sku_ids": {"old": false}})");
    // Both rounds must settle to the same charge item, yet the second may not add another SKU
    // entry. "old" was loaded first and stays in front of "gems_100".
    for (int i = 0; i < 2; ++i) {
        const ChargeSettlement settlement = ChargeItemRouting::Settle(*user, 100, "gems_100");
        EXPECT_EQ(settlement.Type, ChargeItemType::StoreItem);
        EXPECT_EQ(settlement.ChargeItemId, "charge_1");
    }
    std::vector<std::string> skus;
    for (const auto& [sku, bonus] : *user->ChargeSkuIds) {
        skus.push_back(sku);
        EXPECT_FALSE(bonus);
    }
    EXPECT_EQ(skus, (std::vector<std::string>{"old", "gems_100"}));
}
