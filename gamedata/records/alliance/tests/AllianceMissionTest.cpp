/*
 * Tests the alliance mission setting, chest and chest group records. Each test builds a record
 * from a JSON row, checks the parsed fields, sends it through ThroughBinary and checks selected
 * fields again, so both the JSON reading and the binary layout are covered. The row helpers return
 * a fresh valid row on each call, which lets a test break one key without affecting the next case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/shop/tests/BinaryRoundTrip.h"
#include "gamedata/rules/YieldItem.h"

using Json = nlohmann::ordered_json;
using binary_round_trip::ThroughBinary;

namespace {

Json SettingRow() {
    return Json::parse(
        R"({"id": "1", "name": "n", "display_name": "ui_mission", "unlock_cost": [["b", ["p-level", 5, 99]]],
        "package_name": ["alpha", 2], "popup_prefab": "Pop", "popup_cd": 600, "getkey_cost": 1000,
        "newreward_display": [{"min": 1, "max": 3, "rewards": [[0, 0, ["u", ["p-gem", 5]]]]}], "ranking_positions": 50,
        "ranking_rewards": [{"min": 4, "max": 10, "rewards": []}], "bounty_refresh": true,
        "refresh_cost": "[[[\"c\", [\"p-gem\", 10]]], [[\"c\", [\"p-gem\", 20]]], [[\"c\", [\"p-gem\", 30]]]]"})");
}

Json ChestRow() {
    return Json::parse(R"({"id": "c1", "name": "n", "display_name": "ui_chest", "point_requirement": 300,
        "icon_path": "Chest", "use_yield": [[7, 1, ["u", ["p-gem", 20]]]],
        "new_yield": [[1, 1, ["u", ["p-gem", 5]]], [2, 2, ["h", ["hero_a", 1]]]]})");
}

}  // namespace

TEST(GdsAllianceMissionSetting, JsonRowBinaryRecordAndRefreshPrices) {
    const GdsAllianceMissionSetting setting(SettingRow());
    EXPECT_EQ(setting.GdsAllianceMissionSettingId, "1");
    // The row mixes a string and the number 2; both must come out as text.
    EXPECT_EQ(setting.PackageName, (std::vector<std::string>{"alpha", "2"}));
    EXPECT_EQ(setting.PopupCd, 600);
    EXPECT_EQ(setting.GetKeyCost, 1000);
    EXPECT_TRUE(setting.BountyRefresh);
    ASSERT_EQ(setting.NewRewardDisplay.size(), 1u);
    // The range is 1 to 3, so this pins the upper bound as inclusive.
    EXPECT_TRUE(setting.NewRewardDisplay[0]->InRange(3));
    const auto decoded = ThroughBinary(setting);
    // "refresh_cost" is a text holding an array in the row, so three entries here show that it was
    // parsed before being encoded.
    EXPECT_EQ(decoded->RefreshCost.size(), 3u);
    EXPECT_EQ(decoded->RankingRewards[0]->_max, 10);

    // These compare pointers, so the getter must return the stored price itself and not an equal
    // copy.
    EXPECT_EQ(setting.GetRefreshCost(0), setting.RefreshCost[0]);
    EXPECT_EQ(setting.GetRefreshCost(1), setting.RefreshCost[1]);
    EXPECT_EQ(setting.GetRefreshCost(2), setting.RefreshCost[2]);
    EXPECT_EQ(setting.GetRefreshCost(3), setting.RefreshCost[2]) << "the last price repeats";
    EXPECT_EQ(setting.GetRefreshCost(40), setting.RefreshCost[2]);
    Json free = SettingRow();
    free["refresh_cost"] = Json::array();
    // With no prices there is no last one to repeat, so even the first refresh gives null.
    EXPECT_EQ(GdsAllianceMissionSetting(free).GetRefreshCost(0), nullptr);

    // Each pass erases one key from a new row, so the exception can only come from that key; the
    // streamed key names the failing case.
    for (const char* key : {"package_name", "newreward_display", "ranking_rewards", "refresh_cost"}) {
        Json row = SettingRow();
        row.erase(key);
        EXPECT_THROW(GdsAllianceMissionSetting{row}, KeyNotFoundException) << key;
    }
}

TEST(GdsAllianceChest, RewardsKeepOnlyEachEntrysItem) {
    const GdsAllianceChest chest(ChestRow());
    EXPECT_EQ(chest.GdsAllianceChestId, "c1");
    EXPECT_EQ(chest.PointRequirement, 300);
    ASSERT_EQ(chest.UseYield->Items.size(), 1u);
    // The entry is [7, 1, item]: a value of 20 shows that the amount comes from the item and not
    // from the two leading numbers.
    EXPECT_EQ(chest.UseYield->Items[0]->Value, 20);
    ASSERT_EQ(chest.NewYield->Items.size(), 2u);
    // The hero entry is second in the row, so finding its type at index 1 checks both the item
    // kind and the kept order.
    EXPECT_NE(dynamic_cast<const YieldItemHero*>(chest.NewYield->Items[1].get()), nullptr);
    const auto decoded = ThroughBinary(chest);
    EXPECT_EQ(decoded->NewYield->Items.size(), 2u);
    EXPECT_EQ(decoded->IconPath, "Chest");

    for (const char* key : {"use_yield", "new_yield"}) {
        Json row = ChestRow();
        row.erase(key);
        EXPECT_THROW(GdsAllianceChest{row}, KeyNotFoundException) << key;
    }
    Json shortEntry = ChestRow();
    // Two elements are one short of the item at index 2. The key is present, so the error differs
    // from the missing-key one above.
    shortEntry["use_yield"] = Json::parse(R"([[7, 1]])");
    EXPECT_THROW(GdsAllianceChest{shortEntry}, InvalidOperationException);
}

TEST(GdsAllianceChestGroup, ChestIdsAsText) {
    // The first chest id is a number and the second a string, and both must be read as text.
    const GdsAllianceChestGroup group(Json::parse(R"({"id": "g", "name": "n", "chest_list": [101, "102"]})"));
    EXPECT_EQ(group.GdsAllianceChestGroupId, "g");
    EXPECT_EQ(group.ChestList, (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(ThroughBinary(group)->ChestList, group.ChestList);
    EXPECT_THROW(GdsAllianceChestGroup(Json::parse(R"({"id": "g", "name": "n"})")), KeyNotFoundException);
}
