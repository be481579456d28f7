/*
 * Builds costs from short JSON texts and checks what they demand of a player, what they take and
 * give back, and which objects are derived from them. Each entry is a tag with an argument array:
 * "c" is consumed, "b" is a range condition, "t" is a duration and "ap" is a share of the gap
 * between two attributes. CostOf turns the text into a Cost, and the fixture's player holds the
 * balances that checks read and consumption changes. The expected values follow from those
 * balances, so a change in SetUp shifts them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/tests/FakePlayer.h"

using namespace rules_test;
using Json = nlohmann::ordered_json;

namespace {

Cost CostOf(const char* json) { return Cost(Json::parse(json)); }

// Flattens a cost item to the three fields worth comparing; the defaulted equality lets one
// expectation compare whole vectors, order included.
struct Shown {
    std::string id;
    int64_t require;
    std::optional<std::vector<int64_t>> range;
    bool operator==(const Shown&) const = default;
};
std::vector<Shown> Show(const Cost& cost) {
    std::vector<Shown> shown;
    for (const auto& item : cost.Items) shown.push_back({item->Id, item->RequireValue, item->BetweenRequireValue});
    return shown;
}

class CostCheckTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so a test may spend or replace these
    // balances without affecting the next one.
    void SetUp() override {
        player.Values = {{"level", 5}, {"stronghold_lvl", 2}, {"food", 10}, {"age", 3}, {"max_food", 100}};
        player.Gems = {.Free = 10, .Paid = 0};
        player.AddItem("A", 1);
    }
    FakePlayer player;
};

}  // namespace

TEST_F(CostCheckTest, TheFirstUnmetItemGivesTheCode) {
    struct Case {
        const char* json;
        int32_t code;
    };
    // A -1 leaves that side of a range open and both ends are inclusive: level 5 passes [5, 5], is
    // too low for [10, -1] and too high for [-1, 4]. The code depends on the target, with 100 for
    // those that have no code of their own in this table. In the "ap" rows the gap is 100 - 10 =
    // 90 at 100% x 100%, more than the 10 gems or the age of 3.
    const Case cases[] = {
        {"[]", 0},
        {R"([["c", ["p-gem", 10]], ["c", ["p-food", 10]], ["b", ["p-level", 5, 5]]])", 0},
        {R"([["c", ["p-gem", 11]]])", 103},
        {R"([["c", ["p-food", 11]]])", 101},
        {R"([["b", ["p-stronghold_lvl", 3, -1]]])", 106},
        {R"([["b", ["p-level", 10, -1]]])", 107},
        {R"([["b", ["p-level", -1, 4]]])", 107},
        {R"([["b", ["p-age", 4, -1]]])", 100},
        {R"([["c", ["i-A", 2]]])", 120},
        {R"([["c", ["b-attack", 1]]])", 100},
        {R"([["ap", ["food", "max_food", 10000, 10000, "gem"]]])", 103},
        {R"([["ap", ["food", "max_food", 10000, 10000, "age"]]])", 100},
        {R"([["t", [600]], ["b", ["p-level", -1, -1]]])", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CostOf(c.json).Check(&player, nullptr), c.code) << c.json;
}

TEST_F(CostCheckTest, OnlyTheFirstFailingItemIsReported) {
    // The third entry is unmet too, 99 gems against 10, but it is neither returned nor listed.
    Cost cost = CostOf(R"([["c", ["p-gem", 5]], ["c", ["i-A", 9]], ["c", ["p-gem", 99]]])");
    std::vector<std::shared_ptr<CostItem>> short_{cost.Items[0]};
    EXPECT_EQ(cost.Check(&player, nullptr, &short_), 120);
    ASSERT_EQ(short_.size(), 2u) << "appended, not cleared";
    EXPECT_EQ(short_[1], cost.Items[1]);
    EXPECT_EQ(player.Gems.Total(), 10) << "a check changes nothing";
}

TEST_F(CostCheckTest, ConsumeTakesOnlyConsumableItemsAndGivesThemBack) {
    player.Gems = {.Free = 30, .Paid = 20};
    Cost cost = CostOf(R"([["c", ["p-gem", 25]], ["b", ["p-level", 1, -1]], ["c", ["i-A", 1]], ["t", [60]],
                           ["c", ["p-food", 4]]])");
    cost.Consume(&player, nullptr, 12345);
    // Paid gems go first: 25 takes all 20 paid ones and then 5 of the 30 free ones.
    EXPECT_EQ(player.Gems.Paid, 0);
    EXPECT_EQ(player.Gems.Free, 25);
    // The record stays in the map with a count of 0, so the lookup by "A" still works after
    // consuming.
    EXPECT_EQ(player.Items["A"]->Values["num"], 0);
    EXPECT_EQ(player.Item("food"), 6);
    EXPECT_EQ(player.Item("level"), 5) << "a range is a condition only";
    cost.ReverseConsume(&player, nullptr);
    EXPECT_EQ(player.Gems.Total(), 50);
    EXPECT_EQ(player.Items["A"]->Values["num"], 1);
    EXPECT_EQ(player.Item("food"), 10);

    // A share of a resource gap: (100 - 30) x 50% x 100% = 35 of the consumed attribute.
    player.Values = {{"world_energy", 30}, {"max_world_energy", 100}, {"iron", 50}};
    Cost share = CostOf(R"([["ap", ["world_energy", "max_world_energy", 5000, 10000, "iron"]]])");
    EXPECT_EQ(share.Items[0]->GetRequireValue(&player), 35);
    // Without a player there is no gap to measure; -1 marks that and cannot be mistaken for a
    // share, which is at least 1.
    EXPECT_EQ(share.Items[0]->GetRequireValue(nullptr), -1);
    EXPECT_EQ(share.Check(&player, nullptr), 0);
    share.Consume(&player, nullptr, 0);
    EXPECT_EQ(player.Item("iron"), 15);
    share.ReverseConsume(&player, nullptr);
    EXPECT_EQ(player.Item("iron"), 15) << "a share is not given back";
    player.Values["world_energy"] = 100;
    EXPECT_EQ(share.Items[0]->GetRequireValue(&player), 1) << "at least 1";
    EXPECT_FALSE(CostOf(R"([["ap", ["a", "b", 1, 1, "jade"]]])").Items[0]->IsConsumable());
}

TEST(CostTest, MultiplyMakesNewItems) {
    Cost cost = CostOf(R"([["c", ["p-gem", 20]], ["t", [600]], ["b", ["p-level", 10, -1]], ["c", ["i-A", 2]]])");
    // Consumed amounts scale, 20 x 3 = 60 and 2 x 3 = 6, while the duration of 600 and the range
    // [10, -1] stay as they are.
    auto tripled = cost.Multiply(3);
    EXPECT_EQ(Show(*tripled), (std::vector<Shown>{{"c-p-gem", 60, std::nullopt},
                                                  {"t-600", 600, std::nullopt},
                                                  {"b-p-level", 0, std::vector<int64_t>{10, -1}},
                                                  {"c-i-num", 6, std::nullopt}}));
    for (size_t i = 0; i < cost.Items.size(); ++i) EXPECT_NE(tripled->Items[i], cost.Items[i]);
    EXPECT_EQ(cost.Items[0]->RequireValue, 20);
    EXPECT_FALSE(tripled->CostResourceList) << "no derived lists";

    struct Case {
        int64_t require;
        double times;
        int64_t expected;
    };
    // The product is cut toward zero, so 7 x 2.5 = 17.5 gives 17, but a positive amount that would
    // fall to 0 is raised to 1. Zero stays zero and a negative amount becomes 0.
    for (const Case& c : {Case{1, 0.5, 1}, Case{0, 0.5, 0}, Case{5, 0.5, 2}, Case{-3, 0.5, 0}, Case{7, 2.5, 17}}) {
        Cost one = CostOf(R"([["c", ["p-gem", 0]]])");
        one.Items[0]->RequireValue = c.require;
        EXPECT_EQ(one.MultiplyF(c.times)->Items[0]->RequireValue, c.expected) << c.require << " x " << c.times;
    }
    auto item = CostOf(R"([["c", ["p-gem", 3]]])").Items[0];
    item->BetweenRequireValue = std::vector<int64_t>{5, -1};
    auto scaled = item->MultiplyF(0.5);
    // 5 x 0.5 = 2.5 is cut to 2, while -1 is carried over as the open-end mark instead of being
    // scaled.
    EXPECT_EQ(scaled->BetweenRequireValue, (std::vector<int64_t>{2, -1}));
    EXPECT_EQ(item->BetweenRequireValue, (std::vector<int64_t>{5, -1})) << "the pair is copied";
    EXPECT_FALSE(cost.MultiplyF(2.0)->CostItemList);
}

TEST(CostTest, AddRequireValueMergesOnlyTheSameTarget) {
    Cost total(Json::array());
    Cost a("A", 3), b("B", 4), a2("A", 2), gem = CostOf(R"([["c", ["p-gem", 5]], ["c", ["p-gem", 6]]])");
    total.AddRequireValueCostItem(*a.Items[0]);
    total.AddRequireValueCostItem(*b.Items[0]);
    total.AddRequireValueCostItem(*a2.Items[0]);
    total.AddRequireValueCostItem(*gem.Items[0]);
    total.AddRequireValueCostItem(*gem.Items[1]);
    // Five additions leave three entries: A merges to 3 + 2 = 5, the gems to 5 + 6 = 11, and B
    // stands alone.
    ASSERT_EQ(total.Items.size(), 3u);
    EXPECT_EQ(CostItem::GetRequireValueByItemId(total.Items, "A"), 5);
    EXPECT_EQ(CostItem::GetRequireValueByItemId(total.Items, "B"), 4);
    EXPECT_EQ(CostItem::GetRequireValueByPlayerResourceEnum(total.Items, PlayerResourceEnum::Gem), 11);
    // Held items share this Id whichever item they name, so merging has to compare the item
    // itself; by Id alone A and B would become one entry.
    EXPECT_EQ(total.Items[0]->Id, "c-i-num");
    EXPECT_EQ(a.Items[0]->RequireValue, 3) << "the source is copied, not taken";
    EXPECT_EQ(CostItem::GetRequireValueByItemId(total.Items, "Z"), 0);
    EXPECT_EQ(CostItem::GetRequireValueByPlayerResourceEnum(total.Items, PlayerResourceEnum::Food), 0);
}

TEST(CostTest, RefreshDataDerivesTheDisplayLists) {
    Cost cost = CostOf(R"([["c", ["p-gem", 50]], ["b", ["p-level", 10, -1]], ["b", ["p-stronghold_lvl", -1, 4]],
                           ["b", ["p-food", 20, 90]], ["c", ["i-A", 3]], ["c", ["h-H", 2]], ["t", [600]],
                           ["ap", ["food", "max_food", 5000, 2500, "gem"]], ["c", ["p-age", 1]]])");
    // The open side is passed over: [10, -1] gives 10 and [-1, 4] gives its upper bound 4.
    EXPECT_EQ(cost.MinPlayerLevel, 10);
    EXPECT_EQ(cost.MinStrongholdLevel, 4);
    EXPECT_EQ(cost.Duration, 600);
    // The gem amount, the food range by its lower bound 20 and the share are listed in entry
    // order; the age entry and the two level ranges are left out.
    ASSERT_EQ(cost.CostResourceList->size(), 3u);
    const auto& gems = (*cost.CostResourceList)[0];
    EXPECT_EQ(gems.ResourceType, PlayerResourceEnum::Gem);
    EXPECT_EQ(gems.ResourceNumber, 50);
    EXPECT_EQ((*cost.CostResourceList)[1].ResourceType, PlayerResourceEnum::Food);
    EXPECT_EQ((*cost.CostResourceList)[1].ResourceNumber, 20);
    const auto& share = (*cost.CostResourceList)[2];
    EXPECT_EQ(share.ResourceType, PlayerResourceEnum::Gem);
    // The amount of a share depends on a player, and none is known while the lists are derived, so
    // the percentages are kept instead: 50% and 25%.
    EXPECT_EQ(share.ResourceNumber, 0);
    EXPECT_EQ(share.Proportion, 5000);
    EXPECT_EQ(share.Rate, 2500);
    EXPECT_EQ(share.MinResourceEnum, PlayerResourceEnum::Food);
    EXPECT_EQ(share.MaxResourceEnum, PlayerResourceEnum::MaxFood);
    ASSERT_EQ(cost.CostItemList->size(), 1u);
    EXPECT_EQ((*cost.CostItemList)[0].ItemId, "A");
    EXPECT_EQ((*cost.CostItemList)[0].ItemNumber, 3);
    // Heroes are listed one id per piece, so a count of 2 names H twice.
    EXPECT_EQ(*cost.CostHeroList, (std::vector<std::string>{"H", "H"}));
    ASSERT_EQ(cost.CostBetweenList->size(), 1u) << "only ranges on player resources";
    EXPECT_EQ((*cost.CostBetweenList)[0], cost.Items[3]);

    Cost huge = CostOf(R"([["c", ["h-H", 2000000000]]])");
    EXPECT_EQ(huge.CostHeroList->size(), 10000u) << "broken data is listed up to a bound";

    // The braces matter: with parentheses this line would declare a function. Null JSON gives a
    // cost without entries whose lists stay unset.
    Cost none{Json()};
    EXPECT_TRUE(none.Items.empty());
    EXPECT_FALSE(none.CostResourceList);
    EXPECT_FALSE(none.CostBetweenList);
    EXPECT_EQ(none.Check(nullptr, nullptr), 0);

    Cost item("1001", 4);
    EXPECT_EQ(item.Items[0]->Id, "c-i-num");
    EXPECT_EQ((*item.CostItemList)[0].ItemId, "1001");
}

TEST(CostTest, ConsumedItemsBecomeAReward) {
    Cost cost = CostOf(R"([["c", ["i-A", 3]], ["c", ["p-gem", 50]], ["b", ["i-B", 1, -1]], ["c", ["i-C", 1]]])");
    auto reward = CostToYield::ConsumeCostToYield(cost);
    // The gems are consumed but are no held item, and B is just a range, so neither reaches the
    // reward.
    EXPECT_EQ(reward->GetYieldItems(), (std::vector<std::pair<std::string, int32_t>>{{"A", 3}, {"C", 1}}));
    EXPECT_EQ(reward->Items[0]->Id, "u-i-num");
    EXPECT_TRUE(CostToYield::ConsumeCostToYield(Cost(Json()))->IsEmpty());
}

TEST(CostTest, MalformedEntriesFailClearly) {
    try {
        CostOf(R"([["zz", []]])");
        FAIL() << "an unknown tag must fail";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "not implements CostItem:zz");
    }
    // In turn: no arguments, a string in place of the argument array, an unknown prefix, no
    // prefix, a range with one bound, and an object in place of the list.
    for (const char* json : {R"([["c"]])", R"([["c", "p-gem"]])", R"([["c", ["x-gem", 1]]])", R"([["c", ["gem", 1]]])",
                             R"([["b", ["p-level", 1]]])", R"({"c": 1})"})
        EXPECT_THROW(CostOf(json), ArgumentException) << json;
    EXPECT_THROW(CostOf(R"([["t", ["soon"]]])"), FormatException);
    // 3000000000 exceeds the 32-bit maximum of 2147483647 and is refused rather than wrapped.
    EXPECT_THROW(CostOf(R"([["c", ["p-gem", 3000000000]]])"), OverflowException);
}
