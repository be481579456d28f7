/*
 * Checks the settings record of a co-op mode: its fields from a JSON row, the same record after a
 * binary round trip, the defaults for absent keys, and the energy price list. ModeRow supplies a
 * complete row, and the failure cases each remove something from a fresh copy of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/alliance/GdsGveSetting.h"

using Json = nlohmann::ordered_json;

namespace {

// List keys in both forms: arrays, and texts holding an array.
Json ModeRow() {
    return Json::parse(R"({"id": "gve_1", "name": "co-op", "rewards_times": 2, "get_duration": 3600, "get_time": 5,
        "get_max": 3, "daily_fights_price_times": 4, "battle_life": 90, "countdown": 10, "challenge_times": 20,
        "exchange_shop": "shop_g", "active_type": "1", "op_area": ["eu", "na"],
        "unlock_cost": "[[[\"b\", [\"a-max_titan_star\", 3]]], [[\"b\", [\"a-historic_member_power\", 9000]]]]",
        "rewards_cost": [["c", ["p-gem", 15]]],
        "daily_fights_price": "[[[\"c\", [\"p-gem\", 10]]], [[\"c\", [\"p-gem\", 20]]]]",
        "chapter": [{"display_name": "ch_1", "picture": "pic_1", "gve_season_list": "[\"s1\", \"s2\"]"}]})");
}

}  // namespace

TEST(GdsGveSetting, JsonRowAndBinaryRecord) {
    const GdsGveSetting mode(ModeRow());
    EXPECT_EQ(mode.ProvinceRewardTimes, 3);  // the free first claim is added
    EXPECT_EQ(mode.ChallengeRecovery, 3600);
    EXPECT_EQ(mode.RecoveryValue, 5);
    EXPECT_EQ(mode.MaxRecoveryTimes, 3);
    EXPECT_EQ(mode.DailyFightsRecoveryTimes, 4);
    EXPECT_EQ(mode.BattleLife, 90);
    EXPECT_EQ(mode.CountDown, 10);
    // Each alternative of "unlock_cost" sets one threshold, 3 for the titan star and 9000 for the
    // power. Reading the second must leave the first in place.
    EXPECT_EQ(mode.AlliancePower, 9000);
    EXPECT_EQ(mode.AllianceTitanStar, 3);
    EXPECT_EQ(mode.InitEnergy, 20);
    EXPECT_EQ(mode.ExchangeShop, "shop_g");
    EXPECT_EQ(mode.ActiveType, GdsGveSetting::ActivityType);
    EXPECT_EQ(mode.OpArea, (std::vector<std::string>{"eu", "na"}));
    ASSERT_NE(mode.ProvincePrice, nullptr);
    EXPECT_EQ(mode.ProvincePrice->Items.size(), 1u);
    ASSERT_EQ(mode.DailyFightsPrice.size(), 2u);
    ASSERT_EQ(mode.GdsGveChapter.size(), 1u);
    EXPECT_EQ(mode.GdsGveChapter[0]->DisplayName, "ch_1");
    EXPECT_EQ(mode.GdsGveChapter[0]->IconPath, "pic_1");
    EXPECT_EQ(mode.GdsGveChapter[0]->GveSeasonIds, (std::vector<std::string>{"s1", "s2"}));

    // The list keys that came as texts are real lists by now, so the round trip compares parsed
    // values and not their JSON spelling.
    const auto bytes = TableWriter().Write(mode).Take();
    const auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<GdsGveSetting>>(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Id, "gve_1");
    EXPECT_EQ(decoded->ProvinceRewardTimes, 3);  // the binary element holds the total itself
    EXPECT_EQ(decoded->BattleLife, 90);
    EXPECT_EQ(decoded->AllianceTitanStar, 3);
    EXPECT_EQ(decoded->DailyFightsPrice.size(), 2u);
    EXPECT_EQ(decoded->GdsGveChapter[0]->GveSeasonIds, mode.GdsGveChapter[0]->GveSeasonIds);
    EXPECT_EQ(decoded->OpArea, mode.OpArea);
    EXPECT_EQ(decoded->ActiveType, "1");
}

TEST(GdsGveSetting, DefaultsAndRequiredLists) {
    // Holds the four required lists, all empty, and leaves out the optional keys.
    Json bare = Json::parse(
        R"({"id": "g", "name": "", "unlock_cost": [], "daily_fights_price": [], "chapter": [], "op_area": []})");
    const GdsGveSetting mode(bare);
    // The absent "rewards_times" counts as 0, and the added first claim makes it 1.
    EXPECT_EQ(mode.ProvinceRewardTimes, 1);
    EXPECT_EQ(mode.BattleLife, 0);
    // An absent price still gives a cost object, with no items, so its Items can be read without a
    // null check.
    ASSERT_NE(mode.ProvincePrice, nullptr);
    EXPECT_TRUE(mode.ProvincePrice->Items.empty());

    // These lists may be empty but not missing, and erasing one at a time ties a failure to its
    // key.
    for (const char* key : {"unlock_cost", "daily_fights_price", "chapter", "op_area"}) {
        Json row = ModeRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsGveSetting{row}) << key;
    }
    // The season list is required inside each chapter too, so one incomplete chapter fails the
    // whole mode.
    Json chapterWithoutSeasons = ModeRow();
    chapterWithoutSeasons["chapter"] = Json::parse(R"([{"display_name": "c"}])");
    EXPECT_ANY_THROW(GdsGveSetting{chapterWithoutSeasons});
}

// The count of purchases already made is the index into the price list: 0 gives the price of 10
// and 1 that of 20. The comparison is by pointer, so the list's own entry must come back. A count
// outside the list, negative included, gives null and does not throw.
TEST(GdsGveSetting, EnergyPriceByPurchasesMade) {
    const GdsGveSetting mode(ModeRow());
    EXPECT_EQ(mode.GetEnergyPrice(0), mode.DailyFightsPrice[0]);
    EXPECT_EQ(mode.GetEnergyPrice(1), mode.DailyFightsPrice[1]);
    EXPECT_EQ(mode.GetEnergyPrice(2), nullptr);  // past the list: free
    EXPECT_EQ(mode.GetEnergyPrice(-1), nullptr);
}
