// What the battle pass screens compute from a season row and the player's record: the list's scroll target, the
// points a level card still needs, the level the high tier's points reach, and the gem price of one level.

#include <gtest/gtest.h>

#include <vector>

#include "features/welfare/battlepass/BattlePassRules.h"
#include "features/welfare/battlepass/tests/BattlePassFixture.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/store/GdsManager.h"
#include "player/records/TaskRecords.h"

namespace {

using namespace battle_pass_test;
using Status = BattlePassRewardStatus;
namespace rules = battle_pass_rules;

// Each number is the experience of one level in order; gems and importance keep the defaults of
// Level.
GdsBattlePass Season(const std::vector<int32_t>& experience) {
    std::vector<Level> levels;
    for (int32_t e : experience) levels.push_back({e});
    return GdsBattlePass(SeasonRow(levels));
}

// The states are taken by value and moved in, so a caller's table entry is copied and can still be
// used afterwards.
BattlePassData Record(int32_t level, int32_t points, Dict<Status> free = {}, Dict<Status> paid = {}) {
    BattlePassData d;
    d.BattlePassLevel = level;
    d.BattlePassPoint = points;
    d.BattlePassFreeTaskStatus = std::move(free);
    d.BattlePassHighTaskStatus = std::move(paid);
    return d;
}

// Keys are reward indices written as text. They are not checked, which lets a test pass in a key
// such as "x".
Dict<Status> States(std::vector<std::pair<const char*, Status>> entries) {
    Dict<Status> out;
    for (auto& [key, state] : entries) out.insert_or_assign(key, state);
    return out;
}

// The season rows register their products with the store's lookups; the fixture forgets them.
class BattlePassRulesTest : public ::testing::Test {
protected:
    void TearDown() override { GdsManager::ResetStaticFields(); }
};

}  // namespace

// The target is the lowest index not collected, minus one: with 0 collected and 2 open it is 1.
// Paid states count only once the track is bought. With nothing left to collect it is the last
// index, 4 of five levels.
TEST_F(BattlePassRulesTest, TheListScrollsToOneBeforeTheFirstRewardNotCollected) {
    const GdsBattlePass season = Season({100, 100, 100, 100, 100});
    const auto c = Status::Collected, a = Status::Accepted, u = Status::Unaccepted;
    struct Case {
        const char* what;
        Dict<Status> free, paid;
        bool bought;
        int32_t index;
        bool claimable;
    };
    const Case cases[] = {
        {"everything collected", States({{"0", c}, {"1", c}}), States({{"0", c}, {"1", c}}), true, 4, false},
        {"no states at all", {}, {}, false, 4, false},
        {"a free reward open", States({{"0", c}, {"2", a}, {"3", u}}), States({{"0", c}}), false, 1, true},
        {"an earlier paid reward counts once bought", States({{"0", c}, {"2", u}}), States({{"1", a}}), true, 0, true},
        {"but not before", States({{"0", c}, {"2", u}}), States({{"1", a}}), false, 1, true},
        {"keys that are not numbers are skipped", States({{"x", u}, {"3", u}}), {}, false, 2, false},
    };
    for (const Case& k : cases) {
        const BattlePassData d = Record(2, 0, k.free, k.paid);
        // The level is 2 in every case, so the differing results come from the states and the
        // bought flag alone.
        EXPECT_EQ(rules::CurrentCanCollectIndex(season, d, k.bought), k.index) << k.what;
        // This rule takes no bought flag: one accepted state on either track makes it true, while
        // unaccepted ones alone do not.
        EXPECT_EQ(rules::HaveRewardCanCollect(d), k.claimable) << k.what;
    }
}

// The sum starts at the entry indexed by the player's level and includes the target's own entry.
// For level 2 the entries from index 2 on are 100, 80 and 60, so target 2 needs 100 - 30 = 70 and
// target 9 stops at 240 - 30 = 210.
TEST_F(BattlePassRulesTest, CardsCountThePointsStillNeededAndTheHighTierReachesTheLevelItsPointsFill) {
    const GdsBattlePass season = Season({50, 50, 100, 80, 60});
    const BattlePassData d = Record(2, 30);
    EXPECT_EQ(rules::PointsToReach(season, d, 3), 150) << "100 + 80 - 30";
    EXPECT_EQ(rules::PointsToReach(season, d, 2), 70);
    EXPECT_EQ(rules::PointsToReach(season, d, 1), 0) << "already reached";
    EXPECT_EQ(rules::PointsToReach(season, d, 9), 210) << "counted up to the last level";

    const GdsBattlePass hundreds = Season({100, 100, 100, 100, 100, 100, 100});
    EXPECT_EQ(rules::LevelReached(hundreds, 3, 40 + 250), 5) << "two levels, 90 left over";
    EXPECT_EQ(rules::LevelReached(hundreds, 7, 1000), 7) << "the last level stays the last";
    EXPECT_EQ(rules::LevelReached(hundreds, 0, 99), 0);
}

// 65 points at 10 per gem give 6.5 and so 7 gems, while 60 divide evenly and cost 6. A bpValue of
// 0 does not divide at all: the price is then the number of points.
TEST_F(BattlePassRulesTest, OneLevelCostsTheMissingPointsOverThePointsPerGemRoundedUp) {
    struct Case {
        int32_t experience, points, bpValue;
        int32_t needPoint, price;
    };
    for (const Case& c :
         {Case{100, 35, 10, 65, 7}, Case{100, 35, 0, 65, 65}, Case{100, 40, 10, 60, 6}, Case{100, 0, 1, 100, 100},
          // A record ahead of the design needs nothing and costs nothing.
          Case{100, 130, 10, 0, 0}}) {
        // The season has a single level, so the record stands at level 0, whose entry is the one
        // at index 0.
        const GdsBattlePass season = GdsBattlePass(SeasonRow({{c.experience}}, c.bpValue));
        const int32_t need = rules::NeedPoint(season, Record(0, c.points));
        EXPECT_EQ(need, c.needPoint) << c.points << " of " << c.experience;
        EXPECT_EQ(rules::LevelGemPrice(need, season.BpValue), c.price) << c.points << " at " << c.bpValue;
    }
}
