// The rules the world boss screens share: the phase at the window's boundaries, the free-grant countdown, the
// purchase offer and price, and the damage ladder.

#include "features/coop/worldboss/WorldBossRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "gamedata/rules/Cost.h"
#include "player/records/EventRecords.h"

namespace {

using Json = nlohmann::ordered_json;
using world_boss::RewardStatus;

// View 100..1000, fight 200..800, settling 60 seconds.
const WorldBossStateData kWindow{100, 1000, 200, 800};

// The window is sampled on both sides of each bound, since an off-by-one there would show players
// the wrong phase. A bound belongs to the phase it opens: 199 is still Preview and 200 already
// Fighting. Settling ends at 800 + 60 = 860, a time that is not in the window data but comes from
// the third argument. The view end itself, 1000, gives None, which differs from the empty optional
// returned outside the window at 99 and 1001.
TEST(WorldBossRulesTest, ThePhaseFollowsTheWindowsBoundaries) {
    struct Case {
        int64_t t;
        std::optional<WorldBossState> phase;
    };
    for (const Case& c :
         {Case{99, std::nullopt}, Case{100, WorldBossState::Preview}, Case{199, WorldBossState::Preview},
          Case{200, WorldBossState::Fighting}, Case{799, WorldBossState::Fighting},
          Case{800, WorldBossState::InProgress}, Case{859, WorldBossState::InProgress},
          Case{860, WorldBossState::WaitingNext}, Case{999, WorldBossState::WaitingNext},
          Case{1000, WorldBossState::None}, Case{1001, std::nullopt}})
        EXPECT_EQ(world_boss::PhaseAt(kWindow, c.t, 60), c.phase) << c.t;
}

TEST(WorldBossRulesTest, TheNextFreeGrantCountsToTheNextIntervalWhileItComesBeforeTheFightEnd) {
    // Grants fall at whole intervals after the fight start, 1000. At 1010 the fight is 10 s old,
    // so 3600 - 10 = 3590 remain; 3610 s into it the remainder is again 10 and the answer the
    // same. Exactly on a grant the count is a full interval, not 0. An interval of zero or less
    // yields no countdown.
    const WorldBossStateData day{0, 100000, 1000, 1000 + 86400};
    struct Case {
        int64_t t;
        int64_t interval;
        std::optional<int64_t> left;
    };
    for (const Case& c : {Case{1010, 3600, 3590}, Case{1000 + 3610, 3600, 3590}, Case{1000 + 3600, 3600, 3600},
                          Case{1000 + 86400 - 3600, 3600, std::nullopt},  // the grant would fall on the end
                          Case{1010, 0, std::nullopt}, Case{1010, -5, std::nullopt}})
        EXPECT_EQ(world_boss::NextGrantIn(day, c.t, c.interval), c.left) << c.t << " every " << c.interval;
}

TEST(WorldBossRulesTest, PurchasesAreOfferedWhileTheyRemainAndTheLastPriceRepeats) {
    // The language table is static and so shared with other tests in the process; it is reset
    // before the text is added and again at the end, so nothing leaks in or out.
    I18N::ResetStaticFields();
    I18N::AddPlainSource("ui_world_boss_buy_chances=Buy challenge {0} for {1}\n", I18N::Dictionary());
    std::vector<std::shared_ptr<Cost>> prices;
    for (int gems : {10, 20, 30})
        prices.push_back(std::make_shared<Cost>(Json::array({Json::array({"c", Json::array({"p-gem", gems})})})));
    struct Case {
        // The purchases already made, which also serve as the index of the next price.
        int32_t buyTimes;
        bool offered;
        const Cost* price;
        std::optional<std::string> text;
        const char* remaining;
    };
    // After 5 purchases the index is past the three prices, so the last one, 30, applies, and the
    // text names purchase 5 + 1 = 6. Price and text stay available at 6 and 8 although nothing is
    // offered any more. The remaining count stops at 0 for 8 purchases, while -1 is not capped and
    // reads 7/6, with neither offer, price nor text.
    for (const Case& c : {Case{0, true, prices[0].get(), "Buy challenge 1 for 10", "6/6"},
                          Case{1, true, prices[1].get(), "Buy challenge 2 for 20", "5/6"},
                          Case{5, true, prices[2].get(), "Buy challenge 6 for 30", "1/6"},
                          Case{6, false, prices[2].get(), "Buy challenge 7 for 30", "0/6"},
                          Case{8, false, prices[2].get(), "Buy challenge 9 for 30", "0/6"},
                          Case{-1, false, nullptr, std::nullopt, "7/6"}}) {
        EXPECT_EQ(world_boss::PurchaseOffered(c.buyTimes, 6), c.offered) << c.buyTimes;
        // Compares addresses, so the result must be the very Cost held in the list; the list has
        // to outlive the returned pointer.
        EXPECT_EQ(world_boss::PurchasePrice(prices, c.buyTimes), c.price) << c.buyTimes;
        EXPECT_EQ(world_boss::PurchaseText(prices, c.buyTimes), c.text) << c.buyTimes;
        EXPECT_EQ(world_boss::RemainingPurchasesText(c.buyTimes, 6), c.remaining) << c.buyTimes;
    }
    EXPECT_EQ(world_boss::PurchasePrice({}, 0), nullptr) << "no price list, no price";
    EXPECT_EQ(world_boss::PurchaseText({}, 0), std::nullopt);
    I18N::ResetStaticFields();
}

TEST(WorldBossRulesTest, TheLadderClimbsTheThresholdsAndCountsTheUnclaimedRewards) {
    const std::vector<int32_t> thresholds{100, 500, 1000};
    struct Case {
        int64_t total;
        size_t claimed;
        int32_t level;
        int64_t target;
        float progress;
        bool full;
        int32_t unclaimed;
    };
    // The level is the number of thresholds reached, and a total equal to a threshold counts as
    // reached. Progress runs between neighbouring thresholds: 700 gives (700 - 500) / (1000 - 500)
    // = 0.4. On a full ladder the target stays at the last threshold. Unclaimed is the level less
    // the claimed count, held at 0 when more are claimed than reached, as with 700 and 3.
    for (const Case& c :
         {Case{0, 0, 0, 100, 0.0f, false, 0}, Case{50, 0, 0, 100, 0.5f, false, 0}, Case{100, 0, 1, 500, 0.0f, false, 1},
          Case{700, 1, 2, 1000, 0.4f, false, 1}, Case{1000, 0, 3, 1000, 1.0f, true, 3},
          Case{5000, 3, 3, 1000, 1.0f, true, 0}, Case{700, 3, 2, 1000, 0.4f, false, 0}}) {
        const world_boss::DamageLadder ladder = world_boss::LadderOf(thresholds, c.total, c.claimed);
        EXPECT_EQ(ladder.Level, c.level) << c.total;
        EXPECT_EQ(ladder.Target, c.target) << c.total;
        EXPECT_FLOAT_EQ(ladder.Progress, c.progress) << c.total;
        EXPECT_EQ(ladder.Full, c.full) << c.total;
        EXPECT_EQ(ladder.Unclaimed, c.unclaimed) << c.total << " with " << c.claimed << " claimed";
    }
    // No thresholds: nothing to climb and nothing waiting.
    const world_boss::DamageLadder empty = world_boss::LadderOf({}, 700, 0);
    EXPECT_EQ(empty.Level, 0);
    EXPECT_EQ(empty.Target, 0);
    EXPECT_EQ(empty.Progress, 0.0f);
    EXPECT_FALSE(empty.Full);
    EXPECT_EQ(empty.Unclaimed, 0);

    // The claimed list holds threshold values, not positions in the ladder. A null list is
    // accepted as well, here for a threshold that is not reached.
    const std::vector<int32_t> claimed{100};
    EXPECT_EQ(world_boss::ThresholdState(100, 700, &claimed), RewardStatus::HaveCollect);
    EXPECT_EQ(world_boss::ThresholdState(500, 700, &claimed), RewardStatus::CanCollect);
    EXPECT_EQ(world_boss::ThresholdState(1000, 700, &claimed), RewardStatus::UnCollect);
    EXPECT_EQ(world_boss::ThresholdState(100, 50, nullptr), RewardStatus::UnCollect);
}

}  // namespace
