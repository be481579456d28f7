// The goods card's and the page's model views over design data built here and a player record of the shop.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shop/exchange/ExchangeShopItemModelView.h"
#include "features/shop/exchange/ExchangeShopModelView.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using ExchangeJson = nlohmann::ordered_json;

// The price and goods arrive as JSON text and are parsed here, so a row reads in a test as it
// would in the design table. The id is also used for the name, display name and description.
ExchangeJson GoodsRow(const char* id, const char* price, const char* goods) {
    return ExchangeJson{{"id", id},
                        {"name", id},
                        {"display_name", std::string("shop_") + id},
                        {"icon", "Icons/goods"},
                        {"type", 1},
                        {"desc", std::string("desc_") + id},
                        {"order", 1},
                        {"is_exchange_item", true},
                        {"input", ExchangeJson::parse(price)},
                        {"output", ExchangeJson::parse(goods)},
                        {"discount_display", ""}};
}

// Two windows with a gap between them, 100 to 200 and 3610 to 20000, let a test choose by the
// clock which one the page reads, or none. The values that differ between tests are set on the
// parsed row afterwards; the limited flag is stored as 1 or 0, not as a boolean.
ExchangeJson ShopRow(const char* id, bool limited, int32_t duration) {
    ExchangeJson row = ExchangeJson::parse(R"({"name": "n", "display_name": "ui_bazaar", "entry_prefab": "",
        "exchange_item": ["coin", "gold"], "popup_prefab": "Shop/Page", "item_prefab": "Shop/Card",
        "schedule": [{"view_time_start": 100, "view_time_end": 200}, {"view_time_start": 3610, "view_time_end": 20000}],
        "daily_refresh_prices": [], "connect_exchange_shop": [], "manual_refresh_times": 3, "shop_info": "ui_info"})");
    row["id"] = id;
    row["time_limited"] = limited ? 1 : 0;
    row["refresh_duration"] = duration;
    return row;
}

// The model views read the design tables and the player published in UserDataUpdateManager, so the
// fixture fills both before a test builds a view. Tests change the static clock directly to move
// between windows.
class ExchangeShopModelViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three goods take different paths: g1 costs an item and gives an item, g2 costs the
        // player resource food, and g3 gives a hero instead of an item.
        data.Add("ShopItem", GoodsRow("g1", R"([["c", ["i-coin", 2]]])", R"([[0, 0, ["u", ["i-potion", 10]]]])"));
        data.Add("ShopItem", GoodsRow("g2", R"([["c", ["p-food", 3]]])", R"([[0, 0, ["u", ["i-potion", 1]]]])"));
        data.Add("ShopItem", GoodsRow("g3", R"([["c", ["p-food", 1]]])", R"([[0, 0, ["h", ["h5", 1]]]])"));
        for (const char* item : {"coin", "potion", "gold"}) {
            ExchangeJson row = testsupport::ItemRow(item);
            // Each item gets an icon of its own, unlike the "Icons/goods" of the shop rows, so a
            // test can tell which of the two a card took.
            row["icon_path"] = std::string("Icons/") + item;
            data.Add("Item", row);
        }
        data.Add("ExchangeShop", ShopRow("s1", false, 3600));
        data.Add("ExchangeShop", ShopRow("lim", true, 0));
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("h5", 3, "0"));
        data.Load();
        // The record maps each slot to its exchanges left and to its goods: slot 2 holds g2 with 5
        // left. Gold is not among the items, so its count must come out as 0, and time 4000 lies
        // in the second window.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 4000, "food": 7,
            "items": {"coin": {"id": "coin", "num": 5}}, "exchange_shops": {"s1": {"id": "s1",
            "shop_items": {"1": 2, "2": 5, "3": 0}, "order_ids": {"1": "g1", "2": "g2", "3": "g3"}}}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 4000;
    }
    // The published player and the static fields outlive the fixture, so they are reset to keep
    // this player out of the next test.
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        UserData::ResetStaticFields();
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(ExchangeShopModelViewsTest, ACardReadsItsGoodsItsPriceCurrencyAndTheExchangesLeftOfItsSlot) {
    ExchangeShopItemModelView item;
    // The id names the shop, the slot and the goods. The exchanges left come from the slot in the
    // player's record, the rest from the goods row.
    item.SetId({"s1", 1, "g1"});
    item.UpdateInternalData();
    EXPECT_TRUE(item.IsItem);
    EXPECT_FALSE(item.IsUiYield);
    EXPECT_EQ(item.ItemId, "potion");
    EXPECT_EQ(item.IconPath, "Icons/potion");
    EXPECT_EQ(item.CanGetNum, 10);
    EXPECT_EQ(item.UnitPrice, 2);
    EXPECT_EQ(item.UseGoodsIconPath, "Icons/coin");
    EXPECT_FALSE(item.UseItemDisplayName.empty());
    EXPECT_EQ(item.ResourceType, PlayerResourceEnum::None);
    EXPECT_EQ(item.UseItemAllNum, 5);
    EXPECT_EQ(item.CanShopTimes, 2);

    ExchangeShopItemModelView resource;
    resource.SetId({"s1", 2, "g2"});
    resource.UpdateInternalData();
    EXPECT_EQ(resource.ResourceType, PlayerResourceEnum::Food);
    // Food is a player resource and not an item, so there is no item icon or name to show; the
    // amount held is the player's food, 7, instead of an item count.
    EXPECT_EQ(resource.UseGoodsIconPath, "");
    EXPECT_EQ(resource.UseItemDisplayName, "");
    EXPECT_EQ(resource.UseItemAllNum, 7);
    EXPECT_EQ(resource.UnitPrice, 3);
    EXPECT_EQ(resource.CanShopTimes, 5);

    ExchangeShopItemModelView list;
    list.SetId({"s1", 3, "g3"});
    list.UpdateInternalData();
    EXPECT_TRUE(list.IsUiYield);
    EXPECT_FALSE(list.IsItem);
    ASSERT_TRUE(list.Yield);
    EXPECT_EQ(list.CanGetNum, 1);
    EXPECT_EQ(list.IconPath, "Icons/goods") << "the shop item's own icon";
    EXPECT_EQ(list.CanShopTimes, 0);

    ExchangeShopItemModelView unknown;
    // The goods g1 exist, only the shop has no record, so the update must get through without a
    // slot to read.
    unknown.SetId({"gone", 1, "g1"});
    unknown.UpdateInternalData();
    EXPECT_EQ(unknown.CanShopTimes, 0) << "no record of the shop";
}

// The count starts at 1 and a notice goes out only when it changes. With 5 left, two adds reach 3
// and six reduces stop at 1 after two steps, which makes four notices out of eight calls.
TEST_F(ExchangeShopModelViewsTest, TheChosenCountStaysBetweenOneAndTheExchangesLeft) {
    struct Case {
        int32_t left;
        int32_t adds;
        int32_t reduces;
        int32_t count;
        int32_t notices;
    };
    // With 2 left a hold of five adds stops at 2; with none left nothing is added; reduce stops at 1.
    for (const Case& c : {Case{2, 5, 0, 2, 1}, Case{0, 3, 0, 1, 0}, Case{5, 4, 0, 5, 4}, Case{5, 2, 6, 1, 4}}) {
        SCOPED_TRACE(c.left);
        ExchangeShopItemModelView item;
        item.SetId({"s1", 1, "g1"});
        item.UpdateInternalData();
        // Replaces the 2 that the update read from slot 1, so it has to follow the update.
        item.CanShopTimes = c.left;
        int32_t notices = 0;
        // Subscribed after the update, so only adding and reducing are counted.
        auto heard = item.DataChangeEvent.Subscribe([&] { ++notices; });
        for (int32_t i = 0; i < c.adds; ++i) item.AddExchangeNum();
        for (int32_t i = 0; i < c.reduces; ++i) item.ReduceExchangeNum();
        EXPECT_EQ(item.ExchangeNum(), c.count);
        EXPECT_EQ(notices, c.notices);
    }
}

// Cycles run from the start of the window: 3610 + 3600 gives 7210, and at 7210 itself the next
// cycle already counts, to 10810. Both ends of the window lie outside it, so 3610 and 20000 give
// no next change. A time-limited shop ignores its cycle length.
TEST(ExchangeShopNextChange, ACycleEndsOnItsScheduleAndAShopWithoutACycleAtTheEndOfItsWindow) {
    struct Case {
        const char* what;
        bool limited;
        int32_t duration;
        int64_t now;
        std::optional<int64_t> next;
    };
    // The window opens 10 s after a full hour and closes at 20000.
    const std::vector<Case> cases{
        {"just opened", false, 3600, 3611, 7210},
        {"a second before the cycle ends", false, 3600, 7209, 7210},
        {"as the cycle ends", false, 3600, 7210, 10810},
        {"before the window", false, 3600, 3610, std::nullopt},
        {"after the window", false, 3600, 20000, std::nullopt},
        {"no cycle counts to the window's end", false, 0, 5000, 20000},
        {"a negative cycle as well", false, -5, 5000, 20000},
        {"no cycle, after the window", false, 0, 20001, std::nullopt},
        {"time-limited", true, 3600, 5000, 20000},
        {"time-limited at its end", true, 3600, 20000, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeShop::NextChangeTime(c.limited, c.duration, 3610, 20000, c.now), c.next) << c.what;
}

TEST_F(ExchangeShopModelViewsTest, ThePageReadsTheWindowOfNowTheCurrenciesHeldAndTheRefreshesLeft) {
    ExchangeShopModelView page;
    int32_t notices = 0;
    auto heard = page.DataChangeEvent.Subscribe([&] { ++notices; });
    page.SetId("s1");
    EXPECT_EQ(notices, 1);
    page.UpdateInternalData();
    // Time 4000 falls in the second window of the row, so the first, 100 to 200, is passed over.
    EXPECT_EQ(page.StartTime, 3610);
    EXPECT_EQ(page.EndTime, 20000);
    EXPECT_FALSE(page.IsLimit);
    EXPECT_EQ(page.RefreshDuration, 3600);
    EXPECT_EQ(page.ExchangeShopItemPath, "Shop/Card");
    // The currencies keep the order of the shop's row, and one the player doesn't hold is listed
    // with 0 instead of being dropped.
    EXPECT_EQ(page.UseItemIconNumList, (std::vector<std::pair<std::string, int32_t>>{{"coin", 5}, {"gold", 0}}));
    EXPECT_EQ(page.NextChangeTime(4000), 7210);
    // The row allows 3 refreshes a day, so 2 done leave 1; 5 done are more than the limit and give
    // 0, not a negative number.
    for (const auto& [done, left] : {std::pair{0, 3}, std::pair{2, 1}, std::pair{3, 0}, std::pair{5, 0}}) {
        page.SetRefreshTimes(done);
        EXPECT_EQ(page.RefreshesLeft(), left) << done;
    }
    EXPECT_EQ(notices, 1) << "the refresh count is set without notice";
    // A limit of 0 means unlimited, which is reported as no value so that it can't be mistaken for
    // 0 left.
    page.ManualRefreshTimes = 0;
    page.SetRefreshTimes(9);
    EXPECT_EQ(page.RefreshesLeft(), std::nullopt) << "no daily limit";

    // Before every window the first window is shown, and nothing counts down.
    UserDataUpdateManager::Time = 50;
    // The window is picked during the update, so a changed clock shows in StartTime only after
    // another one.
    page.UpdateInternalData();
    EXPECT_EQ(page.StartTime, 100);
    EXPECT_EQ(page.NextChangeTime(50), std::nullopt);
}
