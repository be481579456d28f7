/*
 * Checks the condition kinds of CostItem by building them from short JSON entries and running them
 * against a fake player. Entries here are [tag, arguments], without the two leading elements that
 * reward entries have. Each test gets a fresh fixture and so a fresh player, then changes its
 * fields step by step, so later expectations rely on earlier assignments.
 * RuleDesignLookup::FriendInvites is global instead, and the test that sets it must clear it
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/RuleDesignLookup.h"
#include "gamedata/rules/tests/FakePlayer.h"

using namespace rules_test;
using Json = nlohmann::ordered_json;

namespace {

std::shared_ptr<CostItem> ItemOf(const char* json) { return CostItem::Create(Json::parse(json)); }

class CostItemKindsTest : public ::testing::Test {
protected:
    // Builds a new item on each call and checks it with a null context, so the kinds tried this
    // way must decide without one.
    bool Passes(const char* json) { return ItemOf(json)->Check(&player, nullptr); }
    FakePlayer player;
};

}  // namespace

TEST_F(CostItemKindsTest, TimeWindowIsOpenOnBothEnds) {
    auto window = ItemOf(R"(["be", [100, 200]])");
    // The tag "be" gives Type "b", and only the id still shows the tag.
    EXPECT_EQ(window->Type, "b");
    EXPECT_EQ(window->Id, "b-be-time");
    EXPECT_EQ(window->GetValue(&player, nullptr), 100);
    // The bounds themselves fail: 100 and 200 are outside, 101 and 199 inside.
    for (auto [time, passes] : {std::pair{100, false}, {101, true}, {150, true}, {199, true}, {200, false}}) {
        player.UpdateTime = time;
        EXPECT_EQ(window->Check(&player, nullptr), passes) << time;
    }
    // UpdateTime is still 200 from the loop, so the window is failing here. A whole Cost answers
    // with a number, where a single item answers with a bool.
    EXPECT_EQ(Cost(Json::parse(R"([["be", [100, 200]]])")).Check(&player, nullptr), 100);
}

TEST_F(CostItemKindsTest, RangesAndLabelsLeaveMinusOneSidesOpen) {
    auto atLeast = ItemOf(R"(["b", ["p-level", 10, -1]])");
    auto atMost = ItemOf(R"(["b", ["p-level", -1, 5]])");
    // The required value is whichever bound is set, not the -1.
    EXPECT_EQ(atLeast->GetRequireValue(nullptr), 10);
    EXPECT_EQ(atMost->GetRequireValue(nullptr), 5);
    // The levels sit on and beside both bounds. Unlike the time window these are inclusive: 10
    // passes the first and 5 the second, while 6 fails both.
    for (int level : {0, 5, 6, 10, 11}) {
        player.Values["level"] = level;
        EXPECT_EQ(atLeast->Check(&player, nullptr), level >= 10) << level;
        EXPECT_EQ(atMost->Check(&player, nullptr), level <= 5) << level;
    }

    auto anyLabel = ItemOf(R"(["l", ["vip", -1, -1]])");
    auto band = ItemOf(R"(["l", ["vip", 2, 3]])");
    EXPECT_EQ(anyLabel->Id, "l-vip");
    EXPECT_FALSE(anyLabel->Check(&player, nullptr)) << "no label map";
    EXPECT_EQ(anyLabel->GetValue(&player, nullptr), 0);
    // An empty map differs from no map: the fully open label now passes, while the band from 2 to
    // 3 reads 0 and fails.
    player.Labels.emplace();
    EXPECT_TRUE(anyLabel->Check(&player, nullptr));
    EXPECT_FALSE(band->Check(&player, nullptr)) << "an absent label reads 0";
    (*player.Labels)["vip"] = 3;
    EXPECT_TRUE(band->Check(&player, nullptr));
    (*player.Labels)["vip"] = 4;
    EXPECT_FALSE(band->Check(&player, nullptr));
    EXPECT_EQ(band->GetValue(&player, nullptr), 4);
}

TEST_F(CostItemKindsTest, StageFinishedThroughAnyOfItsSources) {
    const char* easy = R"(["us", ["101"]])";
    const char* hard = R"(["sc", ["101", "Hard"]])";
    auto item = ItemOf(hard);
    // The tags "sc" and "us" share one Type, and the mode does not appear in the id.
    EXPECT_EQ(item->Type, "us");
    EXPECT_EQ(item->Id, "us-101");
    EXPECT_EQ(item->RequireValue, 101);
    // A stage id that is not a number gives 0 instead of an error.
    EXPECT_EQ(ItemOf(R"(["us", ["s-a"]])")->RequireValue, 0);

    EXPECT_FALSE(Passes(easy));
    player.HistoryStages = FakeStageMap{{"101", FakeStage({{"hard", 3}})}};
    EXPECT_TRUE(Passes(hard)) << "history stars in the mode, lower-cased";
    // Stars in hard alone do not satisfy the entry that names no mode.
    EXPECT_FALSE(Passes(easy));

    // Each source is emptied before the next is filled, so a pass can come only from the source
    // under test.
    player.HistoryStages.reset();
    player.Stages = FakeStageMap{{"101", FakeStage({{"easy", 1}}, {}, 0)}};
    EXPECT_FALSE(Passes(easy)) << "a current stage in state None is not finished";
    (*player.Stages)["101"].State = 1;
    EXPECT_TRUE(Passes(easy));

    player.Stages.reset();
    // The first quest set is empty, so the search has to go on to the second. The stage has no
    // stars there, and being held is enough.
    player.QuestSets = {FakeQuestSet{}, FakeQuestSet{.Hard = FakeStageMap{{"101", FakeStage{}}}}};
    EXPECT_TRUE(Passes(easy)) << "a quest set's hard map, while it lacks the other two";
    player.QuestSets = {FakeQuestSet{.Easy = FakeStageMap{{"102", FakeStage{}}}}};
    EXPECT_FALSE(Passes(easy));
}

TEST_F(CostItemKindsTest, FirstFinishAsksOnlyTheFirstSourceHoldingTheStage) {
    const char* first = R"(["fs", ["101", "Normal"]])";
    EXPECT_EQ(ItemOf(first)->Id, "fs-101");
    // The first map holds stars and the second finish counts; the condition wants a count of
    // exactly 1, so once passes and twice fails.
    FakeStage once({{"normal", 1}}, {{"normal", 1}});
    FakeStage twice({{"normal", 1}}, {{"normal", 2}});

    player.Stages = FakeStageMap{{"101", once}};
    EXPECT_TRUE(Passes(first));
    player.HistoryStages = FakeStageMap{{"101", twice}};
    EXPECT_FALSE(Passes(first)) << "the history count of 2 decides although the current map says 1";

    player.HistoryStages.reset();
    player.Stages.reset();
    // Built so that a wrong search order would pass: the hard map of the first set and the normal
    // map of the second both hold a count of 1, but the easy map with 2 must decide.
    player.QuestSets = {FakeQuestSet{.Hard = FakeStageMap{{"101", once}}},
                        FakeQuestSet{.Easy = FakeStageMap{{"101", twice}}, .Normal = FakeStageMap{{"101", once}}}};
    EXPECT_FALSE(Passes(first)) << "hard maps are not looked at; the easy map wins within a set";
    FakeStage noStars({}, {{"normal", 1}});
    player.QuestSets = {FakeQuestSet{.Normal = FakeStageMap{{"101", noStars}}}};
    EXPECT_FALSE(Passes(first)) << "a count without stars is 0";
}

TEST_F(CostItemKindsTest, PlayerRecordConditions) {
    player.TaskStates = {{"t1", 2}};
    // The purchase map exists but is empty, so "nrp" passes and "bp" fails until a purchase is
    // recorded below.
    player.OneTimePackageBuyCount.emplace();
    player.SkuBuyTimes = {{"sku.b", 1}};
    player.SummonTimes = {{"p1", 2}, {"p2", 3}};
    struct Case {
        const char* json;
        bool passes;
    };
    // Missing records read as 0: the unknown task meets "0", and sku.a fits the range 0 to 0. For
    // "st" the counts are added up, 2 + 3 + 0 = 5, which meets 5 but not 6.
    const Case cases[] = {
        {R"(["m", ["t1", "2"]])", true},
        {R"(["m", ["t1", "3"]])", false},
        {R"(["m", ["unknown", "0"]])", true},
        {R"(["dm", ["m1", 0]])", true},
        {R"(["dm", ["m1", 1]])", false},
        {R"(["nrp", ["otp1"]])", true},
        {R"(["bp", ["otp1"]])", false},
        {R"(["sbt", ["sku.a", 0, 0]])", true},
        {R"(["sbt", ["sku.b", 0, 0]])", false},
        {R"(["sbt", ["sku.b", 1, 2]])", true},
        {R"(["st", [["p1", "p2", "p3"], 5]])", true},
        {R"(["st", [["p1", "p2"], 6]])", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Passes(c.json), c.passes) << c.json;

    (*player.OneTimePackageBuyCount)["otp1"] = 1;
    EXPECT_FALSE(Passes(R"(["nrp", ["otp1"]])"));
    EXPECT_TRUE(Passes(R"(["bp", ["otp1"]])"));
    EXPECT_EQ(ItemOf(R"(["bp", ["otp1"]])")->GetValue(&player, nullptr), 1);
    EXPECT_EQ(ItemOf(R"(["st", [["p1", "p2"], 6]])")->GetValue(&player, nullptr), 5);
    // The required state is text that must hold a number.
    EXPECT_THROW(Passes(R"(["m", ["t1", "done"]])"), FormatException);

    // An id is the tag and the first argument, except that "fis" has an empty id and "st" a fixed
    // name, since its first argument is a list.
    std::pair<const char*, const char*> ids[] = {
        {R"(["m", ["t1", "2"]])", "m-t1"}, {R"(["dm", ["m1", 3]])", "dm-m1"},   {R"(["bp", ["o"]])", "bp-o"},
        {R"(["nrp", ["o"]])", "nrp-o"},    {R"(["oe", ["E"]])", "oe-E"},        {R"(["sbt", ["s", 0, 1]])", "sbt-s"},
        {R"(["fis", [1, 2]])", ""},        {R"(["st", [[], 1]])", "st-summon_times"}, {R"(["t", [60]])", "t-60"},
    };
    for (auto [json, id] : ids) EXPECT_EQ(ItemOf(json)->Id, id) << json;
}

TEST_F(CostItemKindsTest, OwnEquipmentNeedsAnUnwornPiece) {
    const char* own = R"(["oe", ["E1"]])";
    EXPECT_FALSE(Passes(own));
    // The flag marks a worn piece. E2 is unworn but has another base, so it does not help.
    player.Equipments = {{"E1", true}, {"E2", false}};
    EXPECT_FALSE(Passes(own)) << "the only piece of that base is worn";
    player.Equipments.push_back({"E1", false});
    EXPECT_TRUE(Passes(own));
}

TEST_F(CostItemKindsTest, FriendInviteLooksForUnclaimedRewardsOfThePlayersPackage) {
    RuleDesignLookup::FriendInvites = [] {
        // The second campaign covers two packages, with friend rewards 1 and 2 and inviter reward
        // 5. The first must be passed over because its package differs.
        return std::vector<RuleFriendInvite>{{{"other"}, {9}, {}}, {{"pkg.a", "pkg.b"}, {1, 2}, {5}}};
    };
    const char* invite = R"(["fis", []])";
    player.PackageName = "pkg.c";
    EXPECT_FALSE(Passes(invite)) << "no campaign for the package";
    player.PackageName = "pkg.b";
    EXPECT_TRUE(Passes(invite)) << "no invitation record yet";
    // From here a record exists, so the claimed lists decide; both must be complete before the
    // condition fails.
    player.FriendInvite = true;
    player.FriendRewards = {1, 2};
    EXPECT_TRUE(Passes(invite)) << "the inviter reward 5 is unclaimed";
    player.InviterRewards = {5};
    EXPECT_FALSE(Passes(invite));
    // Clears the global for later tests, and shows that the condition fails quietly when no source
    // is set.
    RuleDesignLookup::FriendInvites = nullptr;
    EXPECT_FALSE(Passes(invite));
}

TEST_F(CostItemKindsTest, IncludeIsEvaluatedByItsFeature) {
    auto include = ItemOf(R"(["i", ["ha-grow_star", [3, "4"]]])");
    auto* kind = dynamic_cast<CostItemInclude*>(include.get());
    // Stops the test here, since the next lines dereference kind.
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Id, "ha-grow_star");
    EXPECT_EQ(kind->GetListValue(), (std::vector<std::string>{"3", "4"}));
    EXPECT_FALSE(include->IsConsumable());
    // Compares the message as well, which EXPECT_THROW would not do. ADD_FAILURE records a failure
    // without throwing, so it does not end up in the catch.
    auto expectText = [&](auto&& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    expectText([&] { include->Check(&player, nullptr); }, "need to do it by self");
    expectText([&] { ItemOf(R"(["i", ["p-level", []]])")->Check(&player, nullptr); }, "not implements CostItem:p");
    expectText([&] { include->GetValue(&player, nullptr); }, "value is not type long");
}

TEST_F(CostItemKindsTest, ConditionsAreCopiedNotScaled) {
    Cost cost(Json::parse(R"([["c", ["i-A", 2]], ["l", ["x", 1, 4]], ["be", [10, 20]], ["st", [["p"], 3]]])"));
    auto tripled = cost.Multiply(3);
    auto halved = cost.MultiplyF(0.5);
    for (const Cost* scaled : {tripled.get(), halved.get()}) {
        // An ASSERT, because the loop below indexes up to 3.
        ASSERT_EQ(scaled->Items.size(), 4u);
        // Starts at 1 because item 0 is the consumable one, whose amount does change: 2 * 3 = 6.
        // The conditions must be new objects with the same id and range.
        for (size_t i = 1; i < 4; ++i) {
            EXPECT_NE(scaled->Items[i], cost.Items[i]);
            EXPECT_EQ(scaled->Items[i]->Id, cost.Items[i]->Id);
            EXPECT_EQ(scaled->Items[i]->BetweenRequireValue, cost.Items[i]->BetweenRequireValue);
        }
    }
    EXPECT_EQ(tripled->Items[0]->RequireValue, 6);
    // The summon count stays 3 instead of becoming 9. The cast to a reference throws if the copy
    // lost its kind.
    EXPECT_EQ(dynamic_cast<CostSummonTimes&>(*tripled->Items[3]).Times, 3);
}
