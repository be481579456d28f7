// The cost choice among a pool's alternative costs: the guide rule, then the layout of one, two or three
// alternatives; a pure check of the player.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/summon/SummonResultCodes.h"
#include "features/summon/tests/SummonFixture.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"

namespace {

using namespace summon_test;

class SummonCostChoiceTest : public ::testing::Test {
protected:
    // AddRows only fills in the rows; Load has to follow it before Of can look a pool up through
    // GdsManager.
    void SetUp() override {
        UserData::ResetStaticFields();
        design.AddRows();
        design.data.Load();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        UserData::ResetStaticFields();
    }
    // Gives the pool's own list and not a copy, so the case table can hold its address and compare
    // costs by pointer. There is no null check: ask only for a pull size the pool has.
    static const std::vector<std::shared_ptr<Cost>>& Of(const char* pool, int32_t times = 0) {
        return *UserSummonCommand::Alternatives(*GdsManager::IdSummonDictionary->Item(pool), times);
    }

    SummonDesign design;
};

}  // namespace

TEST_F(SummonCostChoiceTest, TheChoiceFollowsTheGuideRuleThenTheLayoutOfTheAlternatives) {
    // An empty list fits none of the layouts, so its case expects code 1000 and no cost, whatever
    // the player holds.
    const std::vector<std::shared_ptr<Cost>> none;
    const std::vector<std::shared_ptr<Cost>> gemsOnly = {Of("p30")[0]};
    // Puts the last free pull 10 before kNow, so the wait is still running. The first case leaves
    // it out and finds the free pull ready.
    const std::string timer = R"("free_summon_time": )" + std::to_string(kNow - 10);
    struct Case {
        const char* what;
        const std::vector<std::shared_ptr<Cost>>* alternatives;
        const char* pool;
        std::string members;
        // HasFreeAlternative, HasAlternatives, FreeReady, UseItem, GuideFree
        std::vector<bool> flags;
        int32_t code;
        // Not the same as the index of the chosen cost below. With three alternatives and 250
        // gems, CostIndex is 1 while Cost is alternative 2, the gems; with two and nothing
        // affordable they are 0 and 1. A ready free pull has CostIndex 0 and no Cost at all.
        int32_t costIndex;
        int32_t cost;  // index of the chosen alternative, -1 none
    };
    const Case cases[] = {
        {"three, timer passed", &Of("p3"), "p3", "", {true, true, true, false, false}, 0, 0, -1},
        {"three, timer running, a scroll",
         &Of("p3"),
         "p3",
         timer + R"(, "items": {"scroll": {"id": "scroll", "num": 1}})",
         {true, true, false, true, false},
         0,
         1,
         1},
        {"three, timer running, 250 gems",
         &Of("p3"),
         "p3",
         timer + R"(, "channel_gem": {"free": 250})",
         {true, true, false, false, false},
         103,
         1,
         2},
        {"two, a ticket",
         &Of("2"),
         "2",
         R"("items": {"ticket": {"id": "ticket", "num": 1}})",
         {false, true, false, true, false},
         0,
         0,
         0},
        {"two, nothing affordable",
         &Of("2"),
         "2",
         R"("channel_gem": {"free": 100})",
         {false, true, false, false, false},
         103,
         0,
         1},
        {"one, affordable",
         &gemsOnly,
         "p30",
         R"("channel_gem": {"free": 300})",
         {false, false, false, false, false},
         0,
         0,
         0},
        {"one, short", &gemsOnly, "p30", "", {false, false, false, false, false}, 103, 0, 0},
        {"no known layout", &none, "p3", "", {false, false, false, false, false}, 1000, 0, -1},
        {"guide pool before its mark", &Of("guide"), "guide", "", {false, false, false, false, true}, 103, 1, 1},
        {"guide pool with its mark, a scroll",
         &Of("guide"),
         "guide",
         R"("summons": {"guide": {"pool_first": {"1": true}}}, "items": {"scroll": {"id": "scroll", "num": 1}})",
         {false, true, false, true, false},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new player, so items or marks from one row cannot affect the next; the
        // mirror taken below is compared again after the call.
        auto user = NorthPlayer(c.members);
        const Json before = Mirror(*user);
        const SummonCostChoice choice = UserSummonCommand::CostResponse(*c.alternatives, kNow, *user, c.pool, 0);
        EXPECT_EQ((std::vector<bool>{choice.HasFreeAlternative, choice.HasAlternatives, choice.FreeReady,
                                     choice.UseItem, choice.GuideFree}),
                  c.flags);
        EXPECT_EQ(choice.ResultCode, c.code);
        EXPECT_EQ(choice.CostIndex, c.costIndex);
        // This compares pointers: the choice must hand back the very cost object from the list, so
        // one with equal contents would not do.
        EXPECT_EQ(choice.Cost, c.cost < 0 ? nullptr : (*c.alternatives)[static_cast<size_t>(c.cost)]);
        EXPECT_EQ(Mirror(*user), before) << "a pure check";
    }

    // The guide rule holds for the single pull only; the pool's own lookup passes its id and pull size.
    auto user = NorthPlayer(R"("channel_gem": {"free": 5000})");
    const GdsSummon& guide = *GdsManager::IdSummonDictionary->Item("guide");
    EXPECT_TRUE(UserSummonCommand::GetSummonCanUsedItem(guide, 0, kNow, *user).GuideFree);
    // Ten pulls are outside the guide rule, and this player holds gems but no scroll, so the
    // choice falls to the gem alternative at index 1 of the ten-pull list.
    const SummonCostChoice ten = UserSummonCommand::GetSummonCanUsedItem(guide, 1, kNow, *user);
    EXPECT_FALSE(ten.GuideFree);
    EXPECT_EQ(ten.Cost, Of("guide", 1)[1]);
    EXPECT_EQ(UserSummonCommand::GetSummonCanUsedItem(guide, 2, kNow, *user).ResultCode,
              SummonResultCodes::PoolOrCostUnknown)
        << "a pull size the pool lacks";
}
