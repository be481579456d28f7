// The arms race's shared queries: the score bar over the level thresholds, the ranking reward lookup, the
// window the screens read and the level states, as tables.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "features/armsrace/ArmsRaceRules.h"
#include "features/armsrace/tests/ArmsRaceFixture.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/ScheduleTime.h"
#include "net/records/RecordJson.h"

using arms_race_test::Json;

// Checks the arms race's shared queries as plain functions over design rows and a player record,
// without engine or server. Most tests walk a table of cases, with a trace that names the failing
// one. Scores, rankings and times go in as numbers; a share of the bar, a row, a window or a level
// state comes out. Empty tables and a missing record are part of the contract and are checked
// beside the ordinary cases.
TEST(ArmsRaceRules, TheBarFillsAnEqualShareOfEachLevel) {
    struct Case {
        float score;
        std::vector<int32_t> thresholds;
        // Matters only when the last threshold is reached: 150 gives 0.5 with either setting,
        // while 600 gives 1 without it and 4/3 with it.
        bool lastLevelWhenFull;
        std::optional<float> value;
    };
    // With thresholds 100, 200 and 400, a score of 300 has two full levels and 100 of the 200
    // points of the third: (2 + 0.5) / 3. With 0 and 10, a score of 5 has the zero level full and
    // half of the next: 1.5 / 2 = 0.75.
    const std::vector<Case> cases{
        {150, {100, 200, 400}, false, 0.5f},
        {50, {100, 200, 400}, false, 50.0f / 100 / 3},
        {0, {100, 200, 400}, false, 0.0f},
        {100, {100, 200, 400}, false, 1.0f / 3},
        {300, {100, 200, 400}, false, 2.5f / 3},
        {400, {100, 200, 400}, false, 1.0f},
        {900, {100, 200, 400}, false, 1.0f},
        {0, {}, false, std::nullopt},
        // Measured within the last level once every threshold is reached: 600 is one more level past 400.
        {400, {100, 200, 400}, true, 1.0f},
        {600, {100, 200, 400}, true, 4.0f / 3},
        {150, {100, 200, 400}, true, 0.5f},
        {5, {0, 10}, false, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " last=" << c.lastLevelWhenFull);
        const std::optional<float> value = arms_race::ProgressValue(c.score, c.thresholds, c.lastLevelWhenFull);
        // Stops before the values are read when only one side has one.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_NEAR(*value, *c.value, 1e-5);
        }
    }
}

TEST(ArmsRaceRules, TheRankingRewardIsTheRowHoldingTheOneBasedRank) {
    const GdsArmsRace race(arms_race_test::RaceRow("a1"));
    ASSERT_EQ(race.RankRewardsDisplay.size(), 3u);
    struct Case {
        int32_t ranking;  // 0-based, as the server sends it
        int32_t row;
    };
    const std::vector<Case> cases{
        {0, 0},   // rank 1
        {1, 1},   // rank 2: a rank equal to RankingBegin belongs to the row before
        {4, 1},   // rank 5
        {5, 2},   // rank 6
        {19, 2},  // rank 20
        {20, 2},  // rank 21: no row, the last
        {-1, 2},  // not ranked: the last
        {-50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranking);
        // Compares addresses: the lookup returns the race's own row, which lives only as long as
        // the race.
        EXPECT_EQ(arms_race::RankingRewardRow(race.RankRewardsDisplay, c.ranking),
                  race.RankRewardsDisplay[static_cast<size_t>(c.row)].get());
    }
    EXPECT_EQ(arms_race::RankingRewardRow({}, 0), nullptr) << "no rows, no reward";
}

TEST(ArmsRaceRules, TheScreensReadTheWindowInForceOrElseTheFirst) {
    const GdsArmsRace race(arms_race_test::RaceRow("a1"));
    struct Case {
        int64_t now;
        int64_t viewEnd;
    };
    // A window's end is outside it: at 9000 the second window is over and the first, ending at
    // 6000, is read, just as at 6500 between the two and at 100 before both.
    for (const Case& c : std::vector<Case>{{1000, 6000}, {7500, 9000}, {6500, 6000}, {9000, 6000}, {100, 6000}}) {
        SCOPED_TRACE(c.now);
        const ScheduleTime* window = arms_race::ShownWindow(race, c.now);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ViewEndTime, c.viewEnd);
    }
    Json bare = arms_race_test::RaceRow("bare");
    bare["time_schedule"] = Json::array();
    EXPECT_EQ(arms_race::ShownWindow(GdsArmsRace(bare), 1000), nullptr) << "no window to read";
}

TEST(ArmsRaceRules, ALevelWithoutAnEntryIsBelowItsThreshold) {
    ArmsRaceData record;
    // The level states are keyed by the index as text; 3 reads as collected, 1 as accepted and 2
    // as ended.
    record_json::ReadChecked(arms_race_test::Record("a1", {{"0", 3}, {"1", 1}, {"2", 2}}), record);
    EXPECT_EQ(arms_race::LevelState(&record, 0), ScheduledTaskStatus::Collected);
    EXPECT_EQ(arms_race::LevelState(&record, 1), ScheduledTaskStatus::Accepted);
    EXPECT_EQ(arms_race::LevelState(&record, 2), ScheduledTaskStatus::Ended);
    EXPECT_EQ(arms_race::LevelState(&record, 3), ScheduledTaskStatus::Unaccepted);
    EXPECT_EQ(arms_race::LevelState(nullptr, 0), ScheduledTaskStatus::Unaccepted);
    // The second argument is the number of levels looked at, so 1 covers only level 0.
    EXPECT_TRUE(arms_race::AllCollected(&record, 1));
    EXPECT_FALSE(arms_race::AllCollected(&record, 2));
    EXPECT_FALSE(arms_race::AllCollected(&record, 3)) << "ended is not collected";
    EXPECT_TRUE(arms_race::AllCollected(nullptr, 0)) << "no levels: all collected";
}
