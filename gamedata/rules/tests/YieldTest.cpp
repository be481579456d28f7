/*
 * Builds reward lists from tagged JSON arrays and checks how they are merged, multiplied, tested
 * against storage limits and granted to a FakePlayer. Small helpers wrap the arrays into full
 * entries and reduce the resulting items to id and value, so whole lists compare in one step.
 * Several expectations compare pointers instead, because whether an item is shared or copied
 * decides if changing one list alters another. The item limit comes from a process-wide hook,
 * which the fixture installs and clears around each of its tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/tests/FakePlayer.h"

namespace yield_test {

using namespace rules_test;
using Json = nlohmann::ordered_json;

namespace {

// A full entry has three slots with the tagged array in the last one; the tests vary only that
// slot.
Json Entry(const Json& tagged) { return Json::array({0, 0, tagged}); }

// A reward list from tagged arrays.
Yield Rewards(std::initializer_list<Json> tagged) {
    // Starting from an explicit array keeps an empty list an empty array; a default Json would
    // stay null.
    Json entries = Json::array();
    for (const auto& t : tagged) entries.push_back(Entry(t));
    return Yield(entries);
}

// The comparable part of an item. The defaulted equality lets gtest compare whole vectors of
// these.
struct Shown {
    std::string id;
    int32_t value;
    bool operator==(const Shown&) const = default;
};
std::vector<Shown> Show(const Yield::ItemList& items) {
    std::vector<Shown> shown;
    for (const auto& item : items) shown.push_back({item->Id.value_or("<none>"), item->Value});
    return shown;
}

// Installs an item limit hook that knows only "A", with a limit of 10. Any other id throws like a
// missing data row, and TearDown removes the hook so that other tests don't see it.
class YieldCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        RuleDesignLookup::ItemMaxNum = [](std::string_view id) -> int32_t {
            if (id == "A") return 10;
            throw KeyNotFoundException("not found data with Id:" + std::string(id));
        };
    }
    void TearDown() override { RuleDesignLookup::ItemMaxNum = nullptr; }
    FakePlayer player;
};

}  // namespace

// The tag in front picks the item class, and the array behind it holds that class's arguments.
// Kinds without an amount report a Value of 0.
TEST(YieldTest, EntriesBuildEveryKind) {
    Yield rewards = Rewards({
        {"u", {"p-gem", 50}},
        {"h", {"H1", 2}},
        {"t", {"T1", 3}},
        {"e", {"E1", 1}},
        {"pa", {"avatar_3"}},
        {"ap", {"world_energy", "max_world_energy", 5000}},
        {"a", {"rename"}},
        {"p", {"pool_1", 10}},
        {"ps", {77, 3600}},
        {"bpp", {"bp_1", 40}},
        {"cpd", {"cp_1", 2}},
        {"sepl", {12}},
        {"amp", {30}},
    });
    EXPECT_EQ(Show(rewards.Items), (std::vector<Shown>{{"u-p-gem", 50},
                                                       {"h-H1", 2},
                                                       {"t-T1", 3},
                                                       {"e-E1", 1},
                                                       {"pa-avatar_3", 0},
                                                       {"ap-world_energy-max_world_energy", 5000},
                                                       {"a-rename", 0},
                                                       {"p-pool_1", 10},
                                                       {"<none>", 0},
                                                       {"<none>", 0},
                                                       {"<none>", 0},
                                                       {"<none>", 0},
                                                       {"<none>", 0}}));
    // Items keep the order of the entries, so index 8 is the "ps" entry, and 12 and 11 below are
    // "amp" and "sepl".
    auto* pass = dynamic_cast<YieldItemPass*>(rewards.Items[8].get());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->PassId, "77") << "a JSON number gives its digits";
    EXPECT_EQ(pass->Duration, 3600);
    auto* points = dynamic_cast<YieldItemAllianceMissionPoint*>(rewards.Items[12].get());
    ASSERT_NE(points, nullptr);
    // The single number of this kind serves twice, as the id text "30" and as the points 30.
    EXPECT_EQ(points->AllianceMissionPointId, "30");
    EXPECT_EQ(points->Point, 30);
    // A cast to a reference throws on the wrong class, so no null check is needed.
    EXPECT_EQ(dynamic_cast<YieldItemSeasonEventSpecialLoot&>(*rewards.Items[11]).SeasonEventId, "12");

    // EXPECT_THROW checks only the exception type; the catch block also compares the message,
    // which must name the tag.
    try {
        Rewards({{"zz", {1}}});
        FAIL() << "an unknown tag must fail";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "not implements YieldItem: zz");
    }
    // UnifiedAttr::Create gives null for this address, and the reward turns that into an exception
    // instead of keeping an item without an address.
    EXPECT_THROW(Rewards({{"u", {"x-1", 5}}}), ArgumentException) << "no address for an unknown address kind";
    EXPECT_THROW(Rewards({{"u", {"p-gem"}}}), ArgumentException) << "missing amount";
    EXPECT_TRUE(Yield(Json()).IsEmpty());
}

// Amounts of equal rewards are summed at the place of their first appearance: gems 50 + 20 = 70,
// item A 3 + 2 = 5, "e" entries 1 + 2 = 3. The two "h" entries stay separate even though their ids
// match.
TEST(YieldTest, MergeSumsByKeyAndLeavesTheInputsAlone) {
    Yield rewards = Rewards({{"u", {"p-gem", 50}},
                             {"u", {"p-gem", 20}},
                             {"u", {"i-A", 3}},
                             {"u", {"i-A", 2}},
                             {"u", {"i-B", 4}},
                             {"h", {"H", 1}},
                             {"h", {"H", 1}},
                             {"e", {"E", 1}},
                             {"e", {"E", 2}}});
    auto merged = Yield::GetYieldMerge(rewards.Items);
    EXPECT_EQ(Show(merged), (std::vector<Shown>{
                                {"u-p-gem", 70}, {"u-i-num", 5}, {"u-i-num", 4}, {"h-H", 1}, {"h-H", 1}, {"e-E", 3}}));
    // Both item rows show the key "u-i-num", so the real item id has to be read separately.
    EXPECT_EQ(Yield::GetYieldItemId(*merged[1]), "A");
    EXPECT_EQ(Yield::GetYieldItemId(*merged[2]), "B") << "different items never merge";
    EXPECT_EQ(rewards.Items[0]->Value, 50) << "the first gem item keeps its own amount";
    EXPECT_EQ(rewards.Items[2]->Value, 3);
    EXPECT_NE(merged[0], rewards.Items[0]) << "a total lives in a new object";
    // Because such items are shared with the input, writing to a merged list can change the source
    // list.
    EXPECT_EQ(merged[2], rewards.Items[4]) << "an item that absorbed nothing is the caller's own";
    EXPECT_EQ(merged[3], rewards.Items[5]);

    // Again: the same result from untouched inputs.
    EXPECT_EQ(Show(Yield::GetYieldMerge(rewards.Items)), Show(merged));
    // An attribute reward with a hero address cannot be merged and throws; null entries are
    // skipped.
    EXPECT_THROW(Yield::GetYieldMerge(Rewards({{"u", {"h-H", 1}}}).Items), InvalidOperationException);
    EXPECT_TRUE(Yield::GetYieldMerge({nullptr}).empty());
}

// Scaling depends on the kind: gems, item counts and the energy share triple, while both forms of
// hero reward and the food share keep their amount.
TEST(YieldTest, MultiplyCopiesEveryItem) {
    Yield rewards = Rewards({{"u", {"p-gem", 50}},
                             {"h", {"H", 1}},
                             {"u", {"i-A", 2}},
                             {"u", {"h-H", 2}},
                             {"ap", {"world_energy", "max_world_energy", 100}},
                             {"ap", {"food", "max_food", 100}}});
    auto tripled = rewards.Multiply(3);
    EXPECT_EQ(Show(tripled->Items), (std::vector<Shown>{{"u-p-gem", 150},
                                                        {"h-H", 1},
                                                        {"u-i-num", 6},
                                                        {"u-h-num", 2},
                                                        {"ap-world_energy-max_world_energy", 300},
                                                        {"ap-food-max_food", 100}}));
    // Even the items that were not scaled are new objects, so the result can be changed without
    // touching the source.
    for (size_t i = 0; i < rewards.Items.size(); ++i) EXPECT_NE(tripled->Items[i], rewards.Items[i]) << i;
    auto& copied = dynamic_cast<YieldItemUnifiedAttr&>(*tripled->Items[0]);
    EXPECT_EQ(copied.UnifiedAttr, dynamic_cast<YieldItemUnifiedAttr&>(*rewards.Items[0]).UnifiedAttr)
        << "copies share the address";
    EXPECT_EQ(rewards.Items[0]->Value, 50);

    Yield big = Rewards({{"u", {"p-gem", 2000000000}}});
    // 2000000000 * 2 = 4000000000 does not fit; less 2^32 = 4294967296 it becomes -294967296.
    EXPECT_EQ(big.Multiply(2)->Items[0]->Value, -294967296) << "a 32-bit product";

    // Unlike Multiply, CopyYield hands on the same item pointers, so a change to an item shows in
    // both lists.
    auto shared = rewards.CopyYield();
    EXPECT_EQ(shared->Items, rewards.Items);
}

// Check returns 0 when there is room for everything, or else the code of the first item in list
// order that has none.
TEST_F(YieldCheckTest, ChecksStopAtTheFirstFullStorage) {
    player.Items["A"] = std::make_shared<Attributes>();
    // The amount to be granted counts too: 5 + 5 = 10 meets the limit of 10, while 4 + 5 = 9
    // passes.
    player.Items["A"]->Values["num"] = 5;
    Yield five = Rewards({{"u", {"i-A", 5}}});
    EXPECT_EQ(five.Check(&player, nullptr), 704) << "reaching the limit exactly is full";
    player.Items["A"]->Values["num"] = 4;
    EXPECT_EQ(five.Check(&player, nullptr), 0);
    // An item without a limit row is an error and not unlimited room; the hook's exception passes
    // through Check.
    EXPECT_THROW(Rewards({{"u", {"i-Z", 1}}}).Check(&player, nullptr), KeyNotFoundException);

    // Iron and food are both full. Iron comes first in the list, so its 702 is returned and not
    // food's 701.
    player.Values = {{"food", 100}, {"max_food", 100}, {"iron", 1}, {"max_iron", 1}};
    Yield resources = Rewards({{"u", {"p-gem", 1}}, {"u", {"p-iron", 1}}, {"u", {"p-food", 1}}});
    EXPECT_EQ(resources.Check(&player, nullptr), 702);
    EXPECT_EQ(Rewards({{"ap", {"food", "max_food", 100}}}).Check(&player, nullptr), 701);
    EXPECT_EQ(Yield(Json::array()).Check(&player, nullptr), 0);

    // Gain does not depend on Check: it runs on a full storage, and the attribute's own bound cuts
    // 110 to 100.
    Rewards({{"u", {"p-food", 10}}}).Gain(&player, ChannelType::Android, nullptr, 0);
    EXPECT_EQ(player.Item("food"), 100) << "granting anyway leaves food at the maximum";
}

TEST(YieldTest, GainAppliesItemsInOrder) {
    FakePlayer player;
    Yield rewards = Rewards({{"u", {"p-gem", 10}},
                             {"u", {"i-A", 2}},
                             {"h", {"H", 1}},
                             {"pa", {"av"}},
                             {"ps", {"pass_1", 60}},
                             {"u", {"p-food", 3}},
                             {"u", {"p-food", 4}}});
    // A null among the items must be skipped without stopping the ones behind it.
    rewards.Items.insert(rewards.Items.begin() + 1, nullptr);
    rewards.Gain(&player, ChannelType::Android, nullptr, 0);
    EXPECT_EQ(player.Gems.Free, 10) << "attribute gems are free gems whatever the channel";
    EXPECT_EQ(player.Items["A"]->Values["num"], 2);
    // Both food entries are applied, 3 + 4 = 7, with no maximum set to bound them.
    EXPECT_EQ(player.Item("food"), 7);
    // Only the avatar and the pass reach the log; the "h" entry leaves nothing there.
    EXPECT_EQ(player.Log, (std::vector<std::string>{"avatar av", "pass pass_1 60"}));
}

// The share is given in ten-thousandths of the gap between value and maximum: (100 - 30) * 5000 /
// 10000 = 35.
TEST(YieldTest, AttributeShareOfTheGap) {
    FakePlayer player;
    player.Values = {{"world_energy", 30}, {"max_world_energy", 100}};
    Yield share = Rewards({{"ap", {"world_energy", "max_world_energy", 5000}}});
    EXPECT_EQ(share.Items[0]->GetValue(&player), 35);
    // -1 says there is no player to measure, which differs from a gap of 0.
    EXPECT_EQ(share.Items[0]->GetValue(nullptr), -1);
    Attributes notAPlayer;
    EXPECT_EQ(share.Items[0]->GetValue(&notAPlayer), -1);
    // Gain adds the computed share, 30 + 35 = 65, and passes its last argument on to the energy
    // setter.
    share.Gain(&player, ChannelType::Free, nullptr, 5);
    EXPECT_EQ(player.Item("world_energy"), 65);
    EXPECT_EQ(player.Log.back(), "world_energy at 5");
    player.Values["world_energy"] = 120;
    EXPECT_EQ(share.Items[0]->GetValue(&player), 0) << "above the maximum there is no gap";

    // Single precision: 16777217 is not a float, the gap rounds to 16777216.
    player.Values = {{"max_x", 16777217}};
    EXPECT_EQ(Rewards({{"ap", {"x", "max_x", 10000}}}).Items[0]->GetValue(&player), 16777216);

    // Half of the gap of 40 is 20. It lands in the paid part for this channel, while a plain
    // "p-gem" reward goes to the free part.
    player.Values = {{"gem", 0}, {"max_gem", 40}};
    Rewards({{"ap", {"gem", "max_gem", 5000}}}).Gain(&player, ChannelType::Android, nullptr, 0);
    EXPECT_EQ(player.Gems.Paid, 20) << "the share honours the channel";
    // The full share closes the gap exactly: 10 + (20 - 10) = 20.
    player.Values = {{"toad_coin", 10}, {"max_toad_coin", 20}};
    Rewards({{"ap", {"toad_coin", "max_toad_coin", 10000}}}).Gain(&player, ChannelType::Free, nullptr, 0);
    EXPECT_EQ(player.Item("toad_coin"), 20);
}

TEST(YieldTest, ResultTextAndLookups) {
    // The text form lists the tagged arrays directly, without the three-slot entries used above.
    YieldResult result(R"([["u", ["p-gem", 50]], ["u", ["i-A", 3]], ["h", ["H", 1]], ["u", ["p-age", 9]]])");
    ASSERT_EQ(result.Items.size(), 4u);
    EXPECT_EQ(result.GetYieldItems(), (std::vector<std::pair<std::string, int32_t>>{{"A", 3}}));
    std::shared_ptr<YieldItem> found;
    EXPECT_EQ(result.GetYieldValueWithAttrEnum(PlayerResourceEnum::Gem, found), 50);
    EXPECT_EQ(found, result.Items[0]);
    EXPECT_EQ(result.GetYieldValueWithAttrEnum(PlayerResourceEnum::None), 3) << "item counts map to no resource";
    // A lookup without a match also clears the out parameter, so the gem item found before does
    // not linger in it.
    EXPECT_EQ(result.GetYieldValueWithAttrEnum(PlayerResourceEnum::Food, found), 0);
    EXPECT_EQ(found, nullptr);

    // Copying a result shares its item pointers, which is why an item taken from the first result
    // can be removed from the copy.
    YieldResult view(result);
    EXPECT_EQ(view.Items, result.Items);
    view.RemoveYieldItem(result.Items[2]);
    EXPECT_EQ(view.Items.size(), 3u);
    // Removing an item that isn't in the list, or null, changes nothing and does not throw.
    view.RemoveYieldItem(std::make_shared<YieldItemHero>());
    view.RemoveYieldItem(nullptr);
    EXPECT_EQ(view.Items.size(), 3u);

    EXPECT_TRUE(YieldResult("").IsEmpty());
    EXPECT_TRUE(YieldResult("[]").IsEmpty());
    // Text that isn't valid JSON and valid JSON of the wrong shape fail with different exceptions.
    EXPECT_THROW(YieldResult("[1,"), FormatException);
    EXPECT_THROW(YieldResult("{}"), ArgumentException);

    // Shorthand for a single item reward: id and amount become the address "i-1001" with the value
    // 7.
    Yield one("1001", 7);
    EXPECT_EQ(Show(one.Items), (std::vector<Shown>{{"u-i-num", 7}}));
    EXPECT_EQ(Yield::GetYieldItemId(*one.Items[0]), "1001");
    // With the flag set, the argument is one entry and not a list of entries.
    EXPECT_EQ(Show(Yield(Entry({"h", {"H", 2}}), true).Items), (std::vector<Shown>{{"h-H", 2}}));

    // "normal_gve_energy" is an alias that shares a resource with "gve_energy"; a maximum such as
    // "max_food" maps to None.
    EXPECT_EQ(YieldItem::GetResourceTypeByUnifiedAttrName("normal_gve_energy"), PlayerResourceEnum::GveEnergy);
    EXPECT_EQ(YieldItem::GetResourceTypeByUnifiedAttrName("max_food"), PlayerResourceEnum::None);
}

}  // namespace yield_test
