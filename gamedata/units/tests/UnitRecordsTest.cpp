/*
 * Builds kingdom, hero training and item records straight from JSON rows, without the table store,
 * and checks their lookups, defaults and required keys. Each record is also encoded, decoded and
 * encoded again, and the two byte sequences must be equal, which compares whole records without
 * needing an equality operator on them.
 */
#include <gtest/gtest.h>

#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsKingdom.h"
#include "gamedata/units/GdsTrainHero.h"

using Json = nlohmann::ordered_json;

// IsInPeriod takes the current time first and the creation time second. The end is exclusive:
// created at 1000 with a period of 3600, the kingdom is in its period at 4599 and out of it at
// 4600.
TEST(GdsKingdomTest, NewPeriodEndsAtCreationPlusPeriodAndBinaryMatchesJson) {
    GdsKingdom kingdom(Json::parse(R"({"id": "k1", "name": "north", "province_open": ["p1", "p2"],
        "display_name": "ui_north", "kingdom_fund_prize": {"f1": "prize_a"}, "total_protection": 1,
        "new_period": 3600, "op_area": "eu", "arena_union_id": "u1"})"));
    EXPECT_TRUE(kingdom.IsInPeriod(1000 + 3599, 1000));
    EXPECT_FALSE(kingdom.IsInPeriod(1000 + 3600, 1000));
    // The sum INT64_MAX - 10 + 3600 wraps to a large negative end, so the current time already
    // lies past it.
    EXPECT_FALSE(kingdom.IsInPeriod(INT64_MAX, INT64_MAX - 10)) << "a period past the end of time wraps, not traps";

    auto bytes = record_codec::Encode(std::make_shared<GdsKingdom>(kingdom));
    auto decoded = record_codec::Decode<std::shared_ptr<GdsKingdom>>(bytes);
    EXPECT_EQ(record_codec::Encode(decoded), bytes);
    // Looks at a decoded value itself, since equal bytes alone would not show that the entry can
    // be found by its key.
    EXPECT_EQ(*decoded->KingdomFundPrizeDictionary.get("f1"), "prize_a");

    // Missing trailing elements keep the empty collections.
    auto shortRow = TableWriter().ArrayHeader(3).Str("k2").Str("n").Nil().Take();
    // The row stops after three elements, the last of them nil, so the period is never read and
    // stays 0.
    auto partial = record_codec::Decode<std::shared_ptr<GdsKingdom>>(shortRow);
    EXPECT_TRUE(partial->KingdomFundPrizeDictionary.empty());
    EXPECT_EQ(partial->NewPeriod, 0);
}

// Both ends of a range belong to it: 2500 still falls in the first range, 2501 is the first number
// of the second. A number beyond the last range, such as 10001, gives a null pointer.
TEST(GdsTrainHeroTest, DrawnNumbersPickTheFirstMatchingRange) {
    GdsTrainHero plan(Json::parse(R"({"id": "t1", "name": "camp",
        "heroes": [[1, 2500, [0, ["H1", 1]]], [2501, 10000, [0, ["H2", 1]]]],
        "icon_path": "icon", "display_name": "ui_camp", "description": "ui_desc",
        "train_cost": [["c", ["p-food", 100]], ["t", [60]]]})"));
    EXPECT_TRUE(plan.Heroes[0]->IsMatch(1));
    EXPECT_TRUE(plan.Heroes[0]->IsMatch(2500));
    EXPECT_FALSE(plan.Heroes[0]->IsMatch(2501));
    EXPECT_EQ(plan.GetGainHero(2501)->HeroId, "H2");
    EXPECT_EQ(plan.GetGainHero(10001), nullptr);
    EXPECT_TRUE(plan.SkipTrainCost->Items.empty()) << "an absent cost is empty";
    EXPECT_EQ(plan.TrainCost->Items.size(), 2u);

    auto bytes = record_codec::Encode(std::make_shared<GdsTrainHero>(plan));
    EXPECT_EQ(record_codec::Encode(record_codec::Decode<std::shared_ptr<GdsTrainHero>>(bytes)), bytes);

    EXPECT_ANY_THROW(GdsTrainHero(Json::parse(R"({"id": "t2", "name": "n", "heroes": [[1, 2]],
        "icon_path": "", "display_name": "", "description": ""})")))
        << "a range element without its reward fails the row";
}

// The same row object is used three times: first without the optional keys, then with three of
// them added, and last with a required key removed. The steps therefore depend on their order.
TEST(GdsItemTest, OptionalKeysAndTheBinaryForm) {
    Json row = Json::parse(R"({"id": "i1", "name": "potion", "battle_num": 3, "description": "d",
        "display_name": "n", "icon_path": "icon", "max_num": 999, "skill": "sk_heal", "use": "u", "loot_info": "l",
        "star": 2, "subtype": "1", "tap_to_use": 1, "red_point": 0, "type": "4",
        "use_yield": [[0, 0, ["u", ["p-gem", 5]]]], "lucky_cost_num": 2, "show_owned_number": 1, "order": 7,
        "display_type": "2"})");
    GdsItem item(row);
    EXPECT_EQ(item.IsAutoPopup, 0);
    EXPECT_FALSE(item.AnimationOpenedPath || item.AnimationStandbyPath || item.AnimationOpeningPath);
    EXPECT_EQ(item.YieldItemTemplate, nullptr);
    EXPECT_TRUE(item.UseCost->Items.empty()) << "an absent cost is empty";
    // The enums arrive as numeric strings, "4" for the type and "2" for the display type, while
    // show_owned_number arrives as the number 1 and reads as true.
    EXPECT_EQ(item.Type, GdsEnumItemType::LuckyLoot);
    EXPECT_EQ(item.ItemDisplayType, ItemDisplayType::Fragment);
    EXPECT_TRUE(item.ShowOwnedNumber);

    row["auto_popup"] = 1;
    row["animation_opened"] = "anim/open";
    row["conditional_reward_display"] = Json::array({Json::array({0, 0, Json::array({"u", Json::array({"i-A", 1})})})});
    GdsItem full(row);
    EXPECT_EQ(full.IsAutoPopup, 1);
    EXPECT_EQ(full.AnimationOpenedPath, "anim/open");
    // This key fills YieldItemTemplate, which was null for the first item, so the round trip below
    // also covers the optional parts.
    ASSERT_TRUE(full.YieldItemTemplate);
    auto bytes = record_codec::Encode(std::make_shared<GdsItem>(full));
    EXPECT_EQ(record_codec::Encode(record_codec::Decode<std::shared_ptr<GdsItem>>(bytes)), bytes);

    // The row loaded just before with this key in place, so its absence alone makes the
    // constructor throw.
    row.erase("max_num");
    EXPECT_ANY_THROW(GdsItem{row});
}
