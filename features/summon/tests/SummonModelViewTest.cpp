// The summon screen's model over the pool page's fixture: which panel the month-hero entry in force gives, the
// guarantee count and season rate, the guide list while guiding, and a month hero the tables lack.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/summon/SummonModelView.h"
#include "features/summon/UserSummonCommand.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;

// Fills a summon model from shared state alone: unlike a pool entry it takes no id, so a test sets
// the player, the tables or the guiding flag and then calls Compute. A model is not refreshed by
// later changes, hence a new one for each case.
class SummonModelViewTest : public SummonShowViewFixture {
protected:
    void TearDown() override {
        // The fill writes this static flag, which outlives the model and would carry over into the
        // next test of the process.
        UserSummonCommand::IsGuideSummonPoolList = false;
        SummonShowViewFixture::TearDown();
    }
    std::unique_ptr<SummonModelView> Compute() {
        auto model = std::make_unique<SummonModelView>();
        model->UpdateInternalData();
        return model;
    }
};

TEST_F(SummonModelViewTest, TheEntryInForceChoosesThePanel) {
    Player();
    user->MonthHeroSummonTimes = 90;
    auto month = Compute();
    EXPECT_TRUE(month->HaveMonthHero);
    EXPECT_FALSE(month->HaveSeasonHero);
    EXPECT_EQ(month->HeroBaseId, "mh");
    // With 90 pulls made, -10 puts the guarantee at 80: a player past it gets a negative
    // remainder.
    EXPECT_EQ(month->SummonMonthHeroTimesCanGain - month->HaveSummonMonthHeroTimes, -10) << "not clamped";
    EXPECT_FALSE(month->SummonList.empty());

    design.MonthHero(true);
    // The second number is in hundredths of a percent, so 275 reads 2.75%. The entry serves 80
    // pulls and does not carry on to 81, where 1.50% comes from elsewhere.
    design.data.Setting.MonthHeroRateForDisplay = {{80, 275}};
    struct Case {
        int32_t pulls;
        const char* rate;
    };
    for (const Case& c : {Case{80, "2.75%"}, Case{81, "1.50%"}}) {
        user->MonthHeroSummonTimes = c.pulls;
        auto season = Compute();
        EXPECT_TRUE(season->HaveSeasonHero);
        EXPECT_FALSE(season->HaveMonthHero);
        EXPECT_EQ(season->SeasonHeroRate, c.rate) << c.pulls;
    }

    // The entry applies by kingdom: in one it does not cover, neither panel shows although its
    // hero exists.
    user->KingdomId = "elsewhere";
    testsupport::LogCapture log;
    auto none = Compute();
    EXPECT_FALSE(none->HaveMonthHero);
    EXPECT_FALSE(none->HaveSeasonHero);
}

TEST_F(SummonModelViewTest, AMonthHeroTheTablesLackLeavesOutThePanelsAndLogs) {
    design.MonthHero(false).HeroId = "ghost";
    Player();
    testsupport::LogCapture log;
    auto model = Compute();
    EXPECT_FALSE(model->HaveMonthHero);
    EXPECT_FALSE(model->HaveSeasonHero);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ghost\""));
    EXPECT_FALSE(model->SummonList.empty()) << "the list still shows";
}

TEST_F(SummonModelViewTest, WhileGuidingTheListIsTheGuidePoolsAndTheCommandIsTold) {
    Player();
    TutorialManager::IsGuiding = true;
    auto model = Compute();
    EXPECT_TRUE(UserSummonCommand::IsGuideSummonPoolList);
    EXPECT_EQ(model->SummonList, (std::vector<std::string>{"guide"}));
    // The second fill shows that the flag is written both ways, so leaving the guide also clears
    // it.
    TutorialManager::IsGuiding = false;
    model = Compute();
    EXPECT_FALSE(UserSummonCommand::IsGuideSummonPoolList);
}

}  // namespace
