// The rules against tables loaded through the game data manager, with no lookup installed by hand: the load
// installs the design lookups, and the soft reload's reset takes them away again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/rules/Constraint.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/tests/FakePlayer.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/StoreResets.h"
#include "testsupport/FighterRows.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

namespace {

using Json = nlohmann::ordered_json;
using rules_test::Attributes;
using rules_test::FakePlayer;

// Hero "h": star 3, element 3, realm 2. Troop "t": star 3, element 4. Item "x": star 4, type Story (3), at
// most 9 held, named "ui_item_x"; item "y": star 2, type 0. Invitation campaigns, in table order: "f1" for
// "pkg.a" and "pkg.b" with friend steps 0 and 1 and inviter steps 0 and 2 (the null step 1 is skipped), "f2"
// for "pkg.b" again and "pkg.c" with one friend step, "f3" for "pkg.d" without friend steps (and so without
// packages).
class GdsRuleLookupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json hero = testsupport::FighterRow("h", "attr_hero");
        // update adds the hero fields and overwrites those the row already has. Star and realm are
        // given as text and are read as the numbers 3 and 2.
        hero.update(Json::parse(R"({"ui_skeleton": "", "star": "3", "realm": "2", "hero_type": "0",
            "break_through": false, "break_self_cost": [], "break_consume_cost": [], "break_after": "",
            "ascent_attr_prefer": 0, "ascension_levelup_cost": [], "op_area": [], "passive_skill": [],
            "is_after_sp": 0, "sp_trainhero_item": ""})"));
        fetchers.SetJson("Hero", Json{{"h", hero}}.dump());
        fetchers.SetJson("Troop", R"({"t": {"id": "t", "name": "", "attributes": "ta", "avatar": "",
            "display_name": "", "element": "4", "portrait": "", "star": "3", "in_bag": 1, "description": ""}})");
        Json x = testsupport::ItemRow("x");
        x["display_name"] = "ui_item_x";
        x["star"] = 4;
        x["type"] = "3";
        Json y = testsupport::ItemRow("y");
        y["star"] = 2;
        fetchers.SetJson("Item", Json{{"x", x}, {"y", y}}.dump());
        // A null step keeps its place in the numbering, so the third inviter entry of "f1" is step
        // 2, not step 1. An empty object does count as a step, which is why "f1" has a friend step
        // 1 to claim.
        fetchers.SetJson("FriendInvite", R"({
            "f1": {"id": "f1", "package_name": ["pkg.a", "pkg.b"],
                   "friend_rewards": [{"friend_rewards": [[0, 0, ["u", ["i-x", 1]]]]}, {}],
                   "invitor_rewards": [{"friend_count": 1}, null, {"friend_count": 3}]},
            "f2": {"id": "f2", "package_name": ["pkg.b", "pkg.c"], "friend_rewards": [{}]},
            "f3": {"id": "f3", "package_name": ["pkg.d"], "invitor_rewards": [{}]}})");
        loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
        loader->Load(testsupport::GameDataMode::Json);
        ASSERT_TRUE(loader->Completed());
        // The error list cannot be required to be empty: no buildings are supplied, and the finish
        // step reports that. Just the two tables whose rows these tests depend on must have loaded
        // without failure.
        for (const auto& failure : GdsManager::LoadFailures())
            ASSERT_TRUE(failure.TableName != "Item" && failure.TableName != "FriendInvite") << failure.Message;
        player.Items["x"] = std::make_shared<Attributes>();
    }
    void TearDown() override {
        loader.reset();
        // The reset registry is static as well, so registrations made by a test would otherwise
        // still be there for the next one.
        StaticResetRegistry::Clear();
    }

    // Check also hands back a reason and a value through its arguments. They are dropped here,
    // because the cases compare the return code alone.
    static int32_t CheckConstraint(const char* json, const ConstraintTarget& target) {
        ConstraintReasonEnum reason = ConstraintReasonEnum::None;
        ConstraintValue value;
        return Constraint(Json::parse(json)).Check(target, reason, value);
    }

    testsupport::TableFetchers fetchers;
    std::unique_ptr<testsupport::GameDataLoader> loader;
    FakePlayer player;
};

TEST_F(GdsRuleLookupsTest, EveryRuleReadsTheLoadedTables) {
    // Reaching the limit already counts as full: 4 + 5 = 9 gives code 704, while 3 + 5 = 8 gives
    // 0.
    Yield five(Json::parse(R"([[0, 0, ["u", ["i-x", 5]]]])"));
    player.Items["x"]->Values["num"] = 4;
    EXPECT_EQ(five.Check(&player, nullptr), 704) << "4 held and 5 more reach the limit of 9";
    player.Items["x"]->Values["num"] = 3;
    EXPECT_EQ(five.Check(&player, nullptr), 0);
    try {
        // "i-" marks an item and the rest is its id, so the error names "zz" without the prefix.
        // The item must be known before its limit can be compared, hence an exception and not a
        // result code.
        Yield(Json::parse(R"([[0, 0, ["u", ["i-zz", 1]]]])")).Check(&player, nullptr);
        ADD_FAILURE() << "an unknown item passed";
    } catch (const KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "not found data with Id:zz");
    }

    struct Case {
        const char* constraint;
        ConstraintTarget target;
        int32_t expected;
    };
    // A result of 0 means no objection. "he" and "hr" list the accepted values: the hero's element
    // 3 is in [3] and gives 0, but is not in [1, 4] and gives 3. "te" and "it" work the other way
    // round and name the value to refuse: troop element 4 against 4 gives 3. The star number in
    // "is" is an upper bound: against 3, item "x" with 4 stars gives 3 and "y" with 2 gives 0.
    const Case cases[] = {
        {R"([["hs", {"star": 3}]])", ConstraintHero{"h"}, 0},
        {R"([["hs", {"star": 2}]])", ConstraintHero{"h"}, 3},
        {R"([["he", {"element": [3]}]])", ConstraintHero{"h"}, 0},
        {R"([["he", {"element": [1, 4]}]])", ConstraintHero{"h"}, 3},
        {R"([["hr", {"realm": [2]}]])", ConstraintHero{"h"}, 0},
        {R"([["hr", {"realm": [1]}]])", ConstraintHero{"h"}, 3},
        {R"([["ts", {"star": 2}]])", ConstraintTroop{"t"}, 3},
        {R"([["te", {"element": 4}]])", ConstraintTroop{"t"}, 3},
        {R"([["te", {"element": 3}]])", ConstraintTroop{"t"}, 0},
        {R"([["is", {"star": 3}]])", ConstraintItemId{"x"}, 3},
        {R"([["is", {"star": 3}]])", ConstraintItemId{"y"}, 0},
        {R"([["it", {"type": 3}]])", ConstraintItemId{"x"}, 3},
        {R"([["it", {"type": 3}]])", ConstraintItemId{"y"}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckConstraint(c.constraint, c.target), c.expected) << c.constraint;

    EXPECT_EQ(UnifiedAttr::Create("i-x")->GetLabel(), "~ui_item_x") << "the item's name key, looked up";

    TournamentRewardDisplay tokens(Json::parse(R"([{"type_key": "yield_type_token",
        "yield_item": [[["u", ["i-x", 100]], 30], [["u", ["i-y", 100]], 10]]}])"));
    const std::string tokenText = tokens.GetDescription();
    EXPECT_NE(tokenText.find("~ui_item_x"), std::string::npos) << tokenText;
    // Without the token type key the description goes by item star, 4 for "x" and 2 for "y", so it
    // depends on the loaded Item table. The resulting text is not compared.
    TournamentRewardDisplay byStar(
        Json::parse(R"([{"type_key": "k", "yield_item": [[["u", ["i-x", 1]], 30], [["u", ["i-y", 1]], 10]]}])"));
    EXPECT_NO_THROW(byStar.GetDescription()) << "the item stars come from the table";
}

// The "fis" condition takes the first campaign of the player's package from the loaded table and passes while
// one of its rewards is unclaimed.
TEST_F(GdsRuleLookupsTest, TheFriendInviteConditionReadsTheLoadedCampaigns) {
    // One condition object serves all the cases, since Check reads the player anew each time and
    // keeps nothing from the case before.
    auto invite = CostItem::Create(Json::parse(R"(["fis", []])"));
    struct Case {
        const char* what;
        const char* package;
        bool invited;
        // The indexes of the steps already claimed, not counts: {0, 2} means that steps 0 and 2
        // are done.
        std::vector<int32_t> friendRewards, inviterRewards;
        bool passes;
    };
    // "pkg.b" is listed by "f1" and "f2", and the first one decides. Its friend steps are 0 and 1,
    // its inviter steps 0 and 2. Claims of {0, 1} and {0} leave inviter step 2 open, so the
    // condition passes; {0, 1} and {0, 2} leave nothing, so it does not. Nobody has to claim the
    // null inviter step 1.
    const Case cases[] = {
        {"no campaign for the package", "pkg.z", false, {}, {}, false},
        {"a campaign without friend steps names no package", "pkg.d", false, {}, {}, false},
        {"no invitation record yet", "pkg.a", false, {}, {}, true},
        {"inviter step 2 unclaimed", "pkg.b", true, {0, 1}, {0}, true},
        {"friend step 1 unclaimed", "pkg.b", true, {0}, {0, 2}, true},
        {"all of f1 claimed: the later f2 is not asked", "pkg.b", true, {0, 1}, {0, 2}, false},
        {"f2's one friend step unclaimed", "pkg.c", true, {}, {}, true},
        {"f2's one friend step claimed", "pkg.c", true, {0}, {}, false},
    };
    for (const Case& c : cases) {
        // All four fields are set in every round because the player is shared, and a value left
        // over from the previous case would decide the next one.
        player.PackageName = c.package;
        player.FriendInvite = c.invited;
        player.FriendRewards = c.friendRewards;
        player.InviterRewards = c.inviterRewards;
        EXPECT_EQ(invite->Check(&player, nullptr), c.passes) << c.what;
    }
}

TEST_F(GdsRuleLookupsTest, TheSoftReloadTakesTheLookupsAway) {
    // The load in SetUp has installed the lookups. Emptying the registry first makes ResetAll run
    // just what RegisterStoreResets adds, so the results below come from the store's own resets.
    StaticResetRegistry::Clear();
    RegisterStoreResets();
    StaticResetRegistry::ResetAll();
    EXPECT_FALSE(RuleDesignLookup::ItemMaxNum);
    EXPECT_FALSE(RuleDesignLookup::ItemDisplayName);
    EXPECT_FALSE(RuleDesignLookup::ItemDesign);
    EXPECT_FALSE(RuleDesignLookup::HeroDesign);
    EXPECT_FALSE(RuleDesignLookup::TroopDesign);
    EXPECT_FALSE(RuleDesignLookup::FriendInvites);
    // Without its lookup the stack limit check throws, as passing the yield would ignore the
    // limit. A label is treated more mildly and just comes back empty.
    EXPECT_THROW(Yield(Json::parse(R"([[0, 0, ["u", ["i-x", 5]]]])")).Check(&player, nullptr),
                 InvalidOperationException);
    EXPECT_EQ(UnifiedAttr::Create("i-x")->GetLabel(), "");
}

// Lookups of records stored as nil (a binary table may hold one) give the store's not-found error.
TEST(GdsNilRecordTest, LookupsOfANilRecordAreNotFound) {
    // The whole body of the record is this one nil byte. The id is still in the table's index, so
    // the key exists although there is no object behind it.
    const std::vector<uint8_t> nil{0xc0};
    testsupport::TableFetchers fetchers;
    // Two ids are needed: the lookups with an argument ask for "n", while the settings record is
    // fetched under the fixed id "1".
    for (const char* table : {"Item", "Kingdom", "ArenaSetting", "ScheduledSubTask"})
        fetchers.SetRecords(table, {{"n", nil}, {"1", nil}});
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(testsupport::GameDataMode::Binary);
    ASSERT_TRUE(loader.Completed());

    GdsScheduledTask task;
    task.FixedFinalRewards = std::make_shared<Yield>();
    auto column = std::make_shared<ScheduledTaskColumn>();
    // The smallest tree that makes GetAllPoint look up a sub task: one tab with one column holding
    // the id "n".
    column->Tasks = {"n"};
    task.ScheduledTaskTabs = {std::make_shared<ScheduledTaskTab>()};
    task.ScheduledTaskTabs[0]->ScheduledTaskColumns = {column};

    // Each lookup is wrapped in a function so that it runs inside its own try block, and a failure
    // in one does not keep the others from being checked.
    const std::vector<std::pair<const char*, std::function<void()>>> lookups = {
        {"a forge entry's cost", [] { GdsManager::GetGdsBuildingResearchCost(BuildingEnum::Forge, "n"); }},
        {"a settings record", [] { GdsManager::GdsArenaSetting(); }},
        {"the kingdom of the alliance war", [] { GdsAllianceWarSetting::SelectForKingdom("n"); }},
        {"a mission's points", [&task] { task.GetAllPoint(); }},
        {"an item's stack limit", [] { RuleDesignLookup::GetItemMaxNum("n"); }},
    };
    for (const auto& [what, lookup] : lookups) {
        try {
            lookup();
            // ADD_FAILURE records the problem and lets the loop go on, where FAIL would leave the
            // test at the first lookup that returns.
            ADD_FAILURE() << what << ": no error";
        } catch (const KeyNotFoundException& error) {
            EXPECT_TRUE(std::string(error.what()) == "not found data with Id:n" ||
                        std::string(error.what()) == "not found data with Id:1")
                << what << ": " << error.what();
        }
    }
    EXPECT_EQ(GdsManager::_gdsArenaSetting, nullptr) << "nothing is cached";
    // The same nil item makes GetItemMaxNum throw in the list above, but a missing name can be
    // shown as nothing, so this lookup returns no value instead.
    EXPECT_EQ(RuleDesignLookup::GetItemDisplayName("n"), std::nullopt) << "a label of a nil item is empty";
}

}  // namespace
