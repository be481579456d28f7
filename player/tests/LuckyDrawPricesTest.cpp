// The lucky draw's prices in the player state: the tier reached, its percentage, the charged factor and the
// alternative cost the player can pay.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "net/CommonData.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// Wraps one item cost in the nested shape the price columns use: Item("key", 2) gives [["c",
// ["i-key", 2]]].
Json Item(const std::string& id, int32_t number) {
    return Json::array({Json::array({"c", Json::array({"i-" + id, number})})});
}

// Single draws in two tiers, ten-draws in three tiers of three alternatives (ticket, then key, then gems).
Json DrawRow(const std::string& id, Json discounts, bool tenDraws = true) {
    const Json gems = Json::parse(R"([["c", ["p-gem", 100]]])");
    Json ten = Json::array();
    // Without ten-draws the column stays an empty array, not a missing key; "plain" relies on this
    // for its -1 index.
    if (tenDraws)
        for (int32_t tier = 1; tier <= 3; ++tier)
            ten.push_back(Json::array({Item("ticket", 10 * tier), Item("key", tier), gems}));
    return Json{{"id", id},
                {"name", id},
                {"daily_refresh_prices", Json::array()},
                {"purchase_price", Json::array({Json::array({Item("ticket", 1)}), Json::array({gems})})},
                {"purchase_ten_price", ten},
                {"purchase_discount", std::move(discounts)},
                {"event_time", Json::array()},
                {"op_area", Json::array()}};
}

class LuckyDrawPricesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tiers 0 and 1 have percentages, but the ten-draw has a third price tier, so a count can
        // run past the discount list and fall back to 100.
        data.Add("EventDraw", DrawRow("d", Json::array({90, 80})));
        data.Add("EventDraw", DrawRow("plain", Json::array(), false));
        data.Load();
    }
    // The draw state is static and would leak into the next test if it stayed filled.
    void TearDown() override { CommonData::EventDrawData.clear(); }

    // Replaces the state stored for the id, so a table loop can call it each round. The keys of
    // `drawn` are batch sizes and the values how many batches of that size were drawn.
    static void Draw(const std::string& id, int32_t lucky, int32_t luckyTen, OrderedMap<int32_t, int32_t> drawn) {
        auto draw = std::make_shared<EventDraw>();
        draw->BaseId = id;
        draw->LuckyDiscount = lucky;
        draw->LuckyTenDiscount = luckyTen;
        draw->DrawTimesDictionary = std::move(drawn);
        CommonData::EventDrawData.insert_or_assign(id, draw);
    }
    static std::shared_ptr<UserData> Holding(const std::string& items) {
        return UserData::GetUserDataFromJson(R"({"id": "p1", "items": {)" + items + "}}");
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(LuckyDrawPricesTest, TheTierAndItsPercentageFollowTheBatchesDrawn) {
    struct Case {
        const char* draw;
        int32_t times;
        OrderedMap<int32_t, int32_t> drawn;
        int32_t tier, percentage;
    };
    for (const Case& c : {
             // The tier is capped at the last price tier, while the percentage follows the
             // uncapped count. Four single draws give tier 1 but 100 percent, as the discount list
             // has no entry 4. Size 5 has no price list, hence tier -1, yet its count of 1 still
             // picks 80.
             Case{"d", 10, {}, 0, 90},
             Case{"plain", 10, {}, 0, 100},
             Case{"d", 10, {{10, 1}}, 1, 80},
             Case{"d", 10, {{10, 2}}, 2, 100},
             Case{"d", 10, {{10, 7}}, 2, 100},
             Case{"d", 1, {{10, 7}}, 0, 90},
             Case{"d", 1, {{1, 4}}, 1, 100},
             Case{"d", 5, {{5, 1}}, -1, 80},
         }) {
        Draw(c.draw, 100, 100, c.drawn);
        auto user = Holding("");
        EXPECT_EQ(user->GetCostTimesIndex(c.times, c.draw), c.tier) << c.draw << " x" << c.times;
        EXPECT_EQ(user->GetOriginDisCount(c.times, c.draw), c.percentage) << c.draw << " x" << c.times;
    }
    // Drops the "plain" state left by the loop, so that "plain" keeps its design record but has no
    // draw state.
    CommonData::EventDrawData.clear();
    Draw("d", 100, 100, {});
    EXPECT_THROW(Holding("")->GetCostTimesIndex(1, "no_draw"), KeyNotFoundException);
    EXPECT_THROW(Holding("")->GetCostTimesIndex(1, "plain"), KeyNotFoundException) << "no draw state";
}

TEST_F(LuckyDrawPricesTest, TheFactorMultipliesTheLuckyDiscountAndTheTiersPercentage) {
    Draw("d", 50, 80, {});
    auto user = Holding("");
    EXPECT_FLOAT_EQ(user->GetDiscount(10, "d"), 0.72f);
    EXPECT_FLOAT_EQ(user->GetDiscount(1, "d"), 0.5f * 0.9f);
    EXPECT_FLOAT_EQ(user->GetDiscount(3, "d"), 0.9f) << "a size without a lucky discount";
    // EXPECT_EQ wants the exact float, where EXPECT_FLOAT_EQ tolerates a few units in the last
    // place; a product taken in double could differ there.
    EXPECT_EQ(user->GetDiscount(10, "d"), 0.8f * 0.9f) << "in single precision";
}

TEST_F(LuckyDrawPricesTest, TheFirstAlternativeThePlayerCanPayIsShown) {
    struct Case {
        int32_t luckyTen;
        int32_t tier;
        const char* items;
        int32_t index;
    };
    // With nothing affordable the last alternative, index 2, is returned. In the last case the
    // factor is 0.9: 30 tickets need 27, so 26 fall short, while 3 keys come to 2.7 and holding 2
    // is enough.
    for (const Case& c : {
             // The factor 0.72 is rounded to 0.7 for the test: 10 tickets need 7.
             Case{80, 0, R"("ticket": {"id": "ticket", "num": 7})", 0},
             Case{80, 0, R"("ticket": {"id": "ticket", "num": 6}, "key": {"id": "key", "num": 1})", 1},
             Case{80, 0, R"("ticket": {"id": "ticket", "num": 6})", 2},
             // A factor of 0.5 still needs 1 key of an entry of 1.
             Case{56, 0, R"("key": {"id": "key", "num": 1})", 1},
             Case{56, 0, "", 2},
             Case{100, 2, R"("ticket": {"id": "ticket", "num": 26}, "key": {"id": "key", "num": 2})", 1},
         }) {
        // No draws are recorded, so the percentage stays at 90 whatever tier is passed: 56 gives
        // 0.504, rounded to 0.5.
        Draw("d", 100, c.luckyTen, {});
        EXPECT_EQ(Holding(c.items)->GetCostIndex(10, "d", c.tier), c.index) << c.items << " at " << c.luckyTen;
    }
    Draw("d", 100, 100, {});
    Draw("plain", 100, 100, {});
    EXPECT_EQ(Holding("")->GetCostIndex(10, "plain", 0), -1) << "no ten-draw prices";
    EXPECT_EQ(Holding("")->GetCostIndex(1, "d", 1), 0) << "a single alternative";
    EXPECT_EQ(Holding("")->GetCostIndex(1, "d", 0), 0);
    // An explicit tier is not capped: the single draw has tiers 0 and 1, and 2 throws.
    EXPECT_THROW(Holding("")->GetCostIndex(1, "d", 2), ArgumentOutOfRangeException);
}
