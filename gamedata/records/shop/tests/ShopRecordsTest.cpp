/*
 * Checks how shop and avatar records are read from JSON rows, which products their constructors
 * register with GdsManager, and whether the records survive the binary form. Building a record
 * from a row adds its product ids to a static dictionary, which Registered reads back; decoding a
 * binary record must leave that dictionary alone. Because the dictionary outlives a single test,
 * the ShopRecords fixture resets the statics around each one. Small helpers build the rows, and
 * tests then change or erase one key at a time to find what a constructor requires.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

class ShopRecords : public ::testing::Test {
protected:
    // Constructors write to GdsManager's statics, so the reset comes first to drop what earlier
    // tests left and again afterwards to leave nothing for later ones.
    void SetUp() override { GdsManager::ResetStaticFields(); }
    void TearDown() override { GdsManager::ResetStaticFields(); }

    // The kind and record ids registered for a product; an unregistered product gives UnKnow and none.
    static std::pair<ChargeItemType, std::vector<std::string>> Registered(const std::string& sku) {
        // Looks up with find, because operator[] would insert an entry for an unknown product and
        // so change the dictionary under test.
        auto it = GdsManager::SkuChargeItemTypeDict.find(sku);
        if (it == GdsManager::SkuChargeItemTypeDict.end()) return {ChargeItemType::UnKnow, {}};
        return it->second;
    }

    template <class T>
    static std::vector<uint8_t> Encode(const T& record) {
        // Writes a copy held by a shared_ptr, the same form that ThroughBinary decodes. The copy
        // is made by the copy constructor, so it doesn't go through the JSON constructor that
        // registers products.
        return TableWriter().Write(std::make_shared<T>(record)).Take();
    }
    // The record through its binary form; the bytes of the decoded record must be the same again.
    template <class T>
    static std::shared_ptr<T> ThroughBinary(const T& record) {
        // Comparing bytes covers every encoded field without naming it. A field left out of the
        // encoding would go unnoticed, which is why the tests also check chosen fields. The null
        // check is an EXPECT because ASSERT macros can't be used in a function that returns a
        // value; callers must assert the result before using it.
        auto bytes = Encode(record);
        auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
        EXPECT_TRUE(decoded);
        if (decoded) {
            EXPECT_EQ(Encode(*decoded), bytes);
        }
        return decoded;
    }
};

// Ids come back without their kind prefix: a reward written as "i-a" is listed as "a".
std::vector<std::string> RewardIds(const Yield& yield) {
    std::vector<std::string> ids;
    for (const auto& [id, number] : yield.GetYieldItems()) ids.push_back(id);
    return ids;
}

// One unit of one item. The id is pasted into the JSON text unescaped, so it must not contain
// quotes or backslashes.
Json Reward(const std::string& item) { return Json::parse(R"([0, 0, ["u", [")" + item + R"(", 1]]])"); }

// Holds each list the one-time package requires, some of them empty, so a test can erase a single
// key and know that this key caused the failure. It has no trigger and no alliance keys, which
// leaves those to their defaults.
Json PackageRow() {
    return Json::parse(R"({"id": "otp1", "name": "n", "discount_text": [], "not_in_group": ["g9"],
        "sku_sets": [{"sku": "p1", "stock": 2}], "gem_deal_sets": ["gd1"], "show_name": [], "promo_text": [],
        "scheduled_sku_sets": [], "duration": 30, "ui_setting": "ui1"})");
}

// A tab ends at countdown + duration. Its deal list is under "gemdeal_sets", spelled differently
// from the row's own "gem_deal_sets".
Json Tab(int duration, int countdown, const std::string& sku) {
    return {{"duration", duration},
            {"start_countdown", countdown},
            {"sku_sets", Json::array({{{"sku", sku}, {"stock", 1}}})},
            {"gemdeal_sets", Json::array()}};
}

}  // namespace

TEST_F(ShopRecords, SkuReadsItsFlagsOutputAndPrice) {
    Json row = Json::parse(R"({"id": "p1", "name": "n", "currency": "$", "price": 4.99, "first_buy_double": 2,
        "free_claim": 0, "free_key": "fk"})");
    // Output is a list of groups, each a list of rewards. The groups stay separate in Output and
    // are joined in OutputMerge: {a, b} and {c} become {a, b, c}.
    row["output"] = Json::array({Json::array({Reward("i-a"), Reward("i-b")}), Json::array({Reward("i-c")})});
    GdsSku sku(row);
    // The value 2 does not set the flag, while 1 does further down.
    EXPECT_FALSE(sku.IsFirst);
    EXPECT_FALSE(sku.FreeClaim);
    // The row does name a free_key, but it is dropped because free_claim is 0.
    EXPECT_FALSE(sku.FreeKey.has_value());
    ASSERT_EQ(sku.Output.size(), 2u);
    EXPECT_EQ(RewardIds(*sku.Output[0]), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RewardIds(*sku.Output[1]), (std::vector<std::string>{"c"}));
    EXPECT_EQ(RewardIds(*sku.OutputMerge), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(sku.GetPriceWithCurrency(), "$4.99");

    row["first_buy_double"] = 1;
    row["free_claim"] = 1;
    row["price"] = 10;
    row["output"] = Json::array();
    GdsSku free(row);
    EXPECT_TRUE(free.IsFirst);
    EXPECT_EQ(free.FreeKey, "fk");
    EXPECT_TRUE(free.Output.empty());
    // With no output groups the merged yield is still an object, only without items, so it can be
    // used without a null check.
    EXPECT_TRUE(free.OutputMerge->Items.empty());
    EXPECT_EQ(free.GetPriceWithCurrency(), "$10.00");

    // An empty list is valid, but a missing one is not, and neither is a list written as text.
    row.erase("output");
    EXPECT_ANY_THROW(GdsSku{row});
    row["output"] = "[]";
    EXPECT_ANY_THROW(GdsSku{row});
}

TEST_F(ShopRecords, JsonConstructorsRegisterTheirProducts) {
    // The records built here as temporaries are gone at once; what they registered stays, since
    // the dictionary keeps ids and not the records.
    GdsPass(Json::parse(R"({"id": "pass1", "name": "n", "sku": "p-pass"})"));
    Json tabbed = PackageRow();
    tabbed["scheduled_sku_sets"] = Json::array({Tab(100, 0, "p-tab")});
    GdsOneTimePackage package(tabbed);
    GdsChoicePackageUnit(Json::parse(R"({"id": "unit1", "name": "n", "sku": "p-unit",
        "interval_rewards": [{"interval": 60, "output": []}]})"));
    GdsCyclePackage(Json::parse(R"({"id": "cy1", "name": "n", "sku": "p-cy", "discount_sku": "p-cy-off"})"));
    // An empty discount_sku registers nothing, so no entry appears under the empty product id. The
    // lookup of "" below confirms it.
    GdsCyclePackage(Json::parse(R"({"id": "cy2", "name": "n", "sku": "p-cy2", "discount_sku": ""})"));
    GdsToad(Json::parse(R"({"id": "1", "name": "n", "toad_packs": [
        {"id": "lv1", "sku": "p-toad"}, {"id": "lv2", "sku": "p-toad"}]})"));

    using Ids = std::vector<std::string>;
    EXPECT_EQ(Registered("p-pass"), std::make_pair(ChargeItemType::Pass, Ids{"pass1"}));
    EXPECT_EQ(Registered("p1"), std::make_pair(ChargeItemType::OneTimePackage, Ids{"otp1"}));
    // Products sold in a tab are registered to the package that owns the tab, next to the products
    // of its plain sku_sets.
    EXPECT_EQ(Registered("p-tab"), std::make_pair(ChargeItemType::OneTimePackage, Ids{"otp1"}));
    EXPECT_EQ(Registered("p-unit"), std::make_pair(ChargeItemType::ChoicePackage, Ids{"unit1"}));
    EXPECT_EQ(Registered("p-cy"), std::make_pair(ChargeItemType::CyclePackage, Ids{"cy1"}));
    EXPECT_EQ(Registered("p-cy-off"), std::make_pair(ChargeItemType::CyclePackage, Ids{"cy1"}));
    EXPECT_EQ(Registered("p-cy2"), std::make_pair(ChargeItemType::CyclePackage, Ids{"cy2"}));
    EXPECT_EQ(Registered(""), std::make_pair(ChargeItemType::UnKnow, Ids{}));
    // Two packs share one product, so both ids are kept in order. They are the ids of the packs
    // and not the "1" of the row.
    EXPECT_EQ(Registered("p-toad"), std::make_pair(ChargeItemType::Toad, Ids{"lv1", "lv2"}));

    // A product id missing where it is registered fails the row.
    const std::vector<std::function<void()>> missingProduct = {
        [] { GdsPass(Json::parse(R"({"id": "pass2", "name": "n"})")); },
        [] { GdsChoicePackageUnit(Json::parse(R"({"id": "u2", "name": "n", "interval_rewards": []})")); },
        [] { GdsCyclePackage(Json::parse(R"({"id": "cy3", "name": "n"})")); },
        [] { GdsToad(Json::parse(R"({"id": "1", "name": "n", "toad_packs": [{"id": "lv3"}]})")); },
        [] {
            Json row = PackageRow();
            row["sku_sets"] = Json::parse(R"([{"stock": 1}])");
            GdsOneTimePackage{row};
        },
    };
    // The index is printed on failure, because the lambdas have no names to tell them apart.
    for (size_t i = 0; i < missingProduct.size(); ++i) EXPECT_THROW(missingProduct[i](), ArgumentException) << i;
}

TEST_F(ShopRecords, OneTimePackageKindDurationAndTriggers) {
    GdsOneTimePackage plain(PackageRow());
    EXPECT_EQ(plain.PackageType, PackageType::OneTimePackage);
    EXPECT_EQ(plain.Duration, 30);
    // Null and not an empty yield when the row gives no alliance gift, so test it before use.
    EXPECT_EQ(plain.ShareAward, nullptr);
    EXPECT_EQ(plain.NotInGroupKeys, (std::vector<std::string>{"g9"}));
    EXPECT_EQ(plain.GemDealSets, (std::vector<std::string>{"gd1"}));
    // The row names no trigger, yet both trigger events hold one item, and the open trigger
    // listens for "scene".
    ASSERT_EQ(plain.OpenTriggerEvent->Items.size(), 1u);
    EXPECT_EQ(plain.OpenTriggerEvent->EventTypes, (std::vector<std::string>{"scene"}));
    ASSERT_EQ(plain.PopupTriggerEvent->Items.size(), 1u);

    Json tabbed = PackageRow();
    tabbed["id"] = "otp2";
    // The package lasts until its last tab ends: the larger of 0 + 100 and 200 + 50 is 250. This
    // replaces the row's own duration of 30.
    tabbed["scheduled_sku_sets"] = Json::array({Tab(100, 0, "p2"), Tab(50, 200, "p3")});
    GdsOneTimePackage tabs(tabbed);
    EXPECT_EQ(tabs.PackageType, PackageType::TabPackage);
    EXPECT_EQ(tabs.Duration, 250);
    // 2147483647 + 1 becomes -2147483648, so the larger end is 10 + 5 = 15.
    tabbed["scheduled_sku_sets"] = Json::array({Tab(1, 2147483647, "p4"), Tab(5, 10, "p5")});
    EXPECT_EQ(GdsOneTimePackage(tabbed).Duration, 15) << "the last tab's end wraps as a 32-bit sum, below the other";

    tabbed["id"] = "otp3";
    // The tabs are still in the row, so this also shows that sharing outranks tabs: the kind is
    // SharePackage, and the duration is again the row's 30.
    tabbed["alliance_share"] = 1;
    tabbed["alliance_gift"] = Json::array({Reward("i-gift")});
    GdsOneTimePackage share(tabbed);
    EXPECT_EQ(share.PackageType, PackageType::SharePackage);
    EXPECT_TRUE(share.SharePack);
    EXPECT_EQ(share.Duration, 30);
    ASSERT_TRUE(share.ShareAward);
    EXPECT_EQ(RewardIds(*share.ShareAward), (std::vector<std::string>{"gift"}));

    // Each pass starts from a fresh row, so exactly one list is missing at a time. Empty lists
    // pass, as the plain package shows.
    for (const char* key : {"sku_sets", "gem_deal_sets", "scheduled_sku_sets", "discount_text", "not_in_group",
                            "show_name", "promo_text"}) {
        Json broken = PackageRow();
        broken.erase(key);
        EXPECT_ANY_THROW(GdsOneTimePackage{broken}) << key;
    }
    Json brokenTab = PackageRow();
    Json tab = Tab(1, 0, "p4");
    // A tab must carry its deal list too, even when it is empty.
    tab.erase("gemdeal_sets");
    brokenTab["scheduled_sku_sets"] = Json::array({tab});
    EXPECT_ANY_THROW(GdsOneTimePackage{brokenTab});
}

TEST_F(ShopRecords, PackageTextsByLanguage) {
    Json row = PackageRow();
    row["show_name"] = Json::parse(R"([{"content": "a", "language": "en"}, {"content": "b", "language": "fr"}])");
    // A list may also come as a text holding its JSON.
    row["promo_text"] = R"([{"content": "promo", "language": "fr"}])";
    // The language must match exactly, including case. Without a match the first entry is used, so
    // "de" and "FR" both give "a", and an empty list gives an empty text.
    GdsOneTimePackage package(row);
    EXPECT_EQ(package.GetDisplayName("fr"), "b");
    EXPECT_EQ(package.GetDisplayName("de"), "a");
    EXPECT_EQ(package.GetDisplayName("FR"), "a");
    EXPECT_EQ(package.GetPromoText("en"), "promo");
    EXPECT_EQ(package.GetDiscountText("en"), "");
}

TEST_F(ShopRecords, BinaryRecordsMatchTheirJsonRowsAndRegisterNothing) {
    Json passRow = Json::parse(R"({"id": "pass1", "name": "n", "sku": "p-pass", "rewards_interval": 86400,
        "city_pet_prefab": "pet", "order": 2, "activated_info": "ai",
        "bonus": [[0, ["p-max_food", [5, 10]]]]})");
    GdsPass pass(passRow);
    // The number 7 in op_area is read as the text "7", so the list holds only strings.
    GdsChoicePackage choice(Json::parse(R"({"id": "cp1", "name": "n", "display_name": "d", "duration": 600,
        "start_time": 1700000000, "end_altogether": 1, "units": ["u1", "u2"], "op_area": ["eu", 7],
        "player_requirements": [["b", ["p-level", 5, -1]]]})"));
    GdsChoicePackageUnit unit(Json::parse(R"({"id": "u1", "name": "n", "sku": "p-unit",
        "interval_rewards": [{"interval": 0, "output": []}, {"interval": 3600, "output": [[0, 0, ["u", ["i-a", 2]]]]}]})"));
    GdsToad toad(Json::parse(R"({"id": "1", "name": "n", "toad_view_all_group": "all", "toad_packs": [
        {"id": "lv1", "display_name": "l1", "toad_coin": 30, "sku": "p-toad", "countdown": 60, "view_next_amount": 2}]})"));
    // The duration is 2 to the power of 33, which needs a 64-bit field in the row reader and in
    // the binary form alike.
    GdsPlayerAvatar avatar(Json::parse(R"({"id": "av1", "name": "n", "path": "Avatars/a1", "type": 1,
        "duration": 8589934592, "prefab": "AvatarFx"})"));
    EXPECT_EQ(choice.OpAreaList, (std::vector<std::string>{"eu", "7"}));
    EXPECT_TRUE(choice.EndAltogether);
    EXPECT_EQ(avatar.Duration, 8589934592);
    EXPECT_EQ(pass.Bonus.size(), 1u);
    // The JSON constructors above have registered their products. Clearing the dictionary here
    // makes the final check cover only encoding and decoding.
    GdsManager::SkuChargeItemTypeDict.clear();

    auto passCopy = ThroughBinary(pass);
    ASSERT_TRUE(passCopy);
    EXPECT_EQ(passCopy->Sku, "p-pass");
    EXPECT_EQ(passCopy->RewardsInterval, 86400);
    EXPECT_EQ(passCopy->Bonus.size(), 1u);
    auto choiceCopy = ThroughBinary(choice);
    ASSERT_TRUE(choiceCopy);
    EXPECT_EQ(choiceCopy->Units, (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(choiceCopy->StartTime, 1700000000);
    auto unitCopy = ThroughBinary(unit);
    ASSERT_TRUE(unitCopy);
    // The size is asserted first because the next checks index into the list and would read past
    // its end if it were short.
    ASSERT_EQ(unitCopy->IntervalRewards.size(), 2u);
    EXPECT_EQ(unitCopy->IntervalRewards[1]->Interval, 3600);
    EXPECT_EQ(RewardIds(*unitCopy->IntervalRewards[1]->Yield), (std::vector<std::string>{"a"}));
    auto toadCopy = ThroughBinary(toad);
    ASSERT_TRUE(toadCopy);
    ASSERT_EQ(toadCopy->ToadPacks.size(), 1u);
    EXPECT_EQ(toadCopy->ToadPacks[0]->ToadCoin, 30);
    auto avatarCopy = ThroughBinary(avatar);
    ASSERT_TRUE(avatarCopy);
    EXPECT_EQ(avatarCopy->IconPath, "Avatars/a1");
    EXPECT_EQ(avatarCopy->Duration, 8589934592);
    EXPECT_TRUE(GdsManager::SkuChargeItemTypeDict.empty());
}

// A known id gives its own path whatever the position. Otherwise the position decides: 0 gives the
// unknown-player picture, 1 and 2 the transparent placeholder.
TEST_F(ShopRecords, AvatarPathFallsBackByPosition) {
    testsupport::TableFetchers fetchers;
    fetchers.SetJson("PlayerAvatar", R"({"av1": {"id": "av1", "name": "n", "path": "Avatars/a1"}})");
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Json);
    EXPECT_EQ(GdsManager::GetAvatarPath("av1", 2), "Avatars/a1");
    EXPECT_EQ(GdsManager::GetAvatarPath("missing", 0), "Common/Sprites/UnknownPlayer");
    EXPECT_EQ(GdsManager::GetAvatarPath("", 1), "Common/Sprites/CommonTransparentPlaceholder");
    EXPECT_EQ(GdsManager::GetAvatarPath("missing", 2), "Common/Sprites/CommonTransparentPlaceholder");
}

TEST_F(ShopRecords, FundStepsGemsAndTriggers) {
    Json row = Json::parse(R"({"id": "1", "name": "n", "sku": "p-fund", "quests": [
        {"id": "q1", "requirement": [["b", ["p-level", 10, -1]]], "can_trigger": true,
         "rewards": [[0, 0, ["u", ["p-gem", 100]]], [0, 0, ["u", ["p-gem", 50]]], [0, 0, ["u", ["i-coin", 7]]]]},
        {"id": "q2", "requirement": [["us", ["s-3"]]], "can_trigger": true, "rewards": [[0, 0, ["u", ["p-gem", 30]]]]},
        {"id": "q3", "requirement": [["b", ["p-level", 20, -1]]], "rewards": []}]})");
    GdsFund levelFund(row);
    ASSERT_EQ(levelFund.FundQuests.size(), 3u);
    // Gem rewards in a quest are not added up: of 100 and 50 the later one counts, and the coins
    // are ignored. The fund's total adds the quests: 50 + 30 + 0 = 80.
    EXPECT_EQ(levelFund.FundQuests.at("q1")->GemNumber, 50);
    EXPECT_EQ(levelFund.AllGemNumber, 80);
    EXPECT_EQ(levelFund.FundTrigger->FundTriggerType, FundTriggerType::PlayerLevelUp);
    // Only quests with can_trigger supply requirements. Level 20 of q3 is left out because that
    // quest lacks the key, and the stage of q2 goes to its own list.
    EXPECT_EQ(levelFund.FundTrigger->LevelRequirements, (std::vector<int32_t>{10}));
    EXPECT_EQ(levelFund.FundTrigger->StageRequirements, (std::vector<std::string>{"s-3"}));
    EXPECT_FALSE(levelFund.ShowInTab);
    EXPECT_FALSE(levelFund.GemRewardPercentage.has_value());
    EXPECT_EQ(Registered("p-fund"), std::make_pair(ChargeItemType::Fund, std::vector<std::string>{"1"}));

    // The trigger type follows the id as text: "1" gives the level trigger, while "01", the same
    // number, gives the stage trigger.
    row["id"] = "01";
    EXPECT_EQ(GdsFund(row).FundTrigger->FundTriggerType, FundTriggerType::PlayerStage);

    auto copy = ThroughBinary(levelFund);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->FundQuests.size(), 3u);
    EXPECT_EQ(copy->FundTrigger->LevelRequirements, (std::vector<int32_t>{10}));

    Json repeated = row;
    // Quests are keyed by id, and a repeated id fails the row instead of replacing the earlier
    // quest.
    repeated["quests"][1]["id"] = "q1";
    EXPECT_ANY_THROW(GdsFund{repeated});
    repeated.erase("quests");
    EXPECT_ANY_THROW(GdsFund{repeated});
}

TEST_F(ShopRecords, AchievementPackageReadsOptionalKeysAndRegisters) {
    Json row = Json::parse(R"({"id": "ap1", "name": "n", "sku": "p-ap", "show_name": [], "promo_text": [],
        "discount_text": [{"content": "-50%", "language": "en"}]})");
    // The row has neither a display name nor excluded groups, and both stay unset. The text lists
    // and the product id are required, as the loop below shows.
    GdsAchievementPackage package(row);
    EXPECT_FALSE(package.DisplayName.has_value());
    EXPECT_FALSE(package.NotInGroup.has_value());
    // The only entry is English, so a request for "de" falls back to it.
    EXPECT_EQ(package.GetDiscountText("de"), "-50%");
    EXPECT_EQ(package.GetPromoText("de"), "");
    EXPECT_EQ(Registered("p-ap"), std::make_pair(ChargeItemType::AchievementPackage, std::vector<std::string>{"ap1"}));
    for (const char* key : {"show_name", "promo_text", "discount_text", "sku"}) {
        Json broken = row;
        broken.erase(key);
        EXPECT_ANY_THROW(GdsAchievementPackage{broken}) << key;
    }
    // Unlike a one-time package's, these lists may not come as the text of an array.
    for (const char* key : {"show_name", "promo_text", "discount_text"}) {
        Json text = row;
        text[key] = R"([{"content": "x", "language": "en"}])";
        EXPECT_THROW(GdsAchievementPackage{text}, InvalidOperationException) << key;
    }
}
