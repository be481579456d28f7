// The pool entry model over the pool page's fixture: its free panel from held tickets and the guide pool's
// free first pull, its looks and countdown end, and a pool the tables lack.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/summon/SummonItemModelView.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace summon_test;

// Gives each check a model filled from the player and design tables as they stand at that moment.
// A test starts the player with Player, and Compute then names the pool before it fills the model,
// since the fill reads the id. Later changes to the player need another Compute.
class SummonItemModelViewTest : public SummonShowViewFixture {
protected:
    std::unique_ptr<SummonItemModelView> Compute(const std::string& pool) {
        auto model = std::make_unique<SummonItemModelView>();
        model->SetId(pool);
        model->UpdateInternalData();
        return model;
    }
};

TEST_F(SummonItemModelViewTest, TheFreePanelComesFromTicketsOrTheGuidePoolsFirstPull) {
    struct Case {
        const char* name;
        std::string members;
        const char* pool;
        bool free;
    };
    // The members are spliced into the player's JSON. The taken flag alone closes the guide pool's
    // free pull, but with a recorded count of 0 the same flag is disregarded and the pull stays
    // free.
    const Case cases[] = {
        {"guide pool, first pull not taken", "", "guide", true},
        {"guide pool, first pull taken", R"("summons": {"guide": {"pool_first": {"1": true}}})", "guide", false},
        {"guide pool, first pull flagged but no pull counted",
         R"("summons": {"guide": {"pool_first": {"1": true}}}, "summon_times": {"guide": 0})", "guide", true},
        {"one ticket pays the single pull", R"("items": {"ticket": {"id": "ticket", "num": 1}})", "2", true},
        {"no timed free pull and no tickets", "", "p30", false},
    };
    for (const Case& c : cases) {
        Player(c.members);
        const auto model = Compute(c.pool);
        // Checked first because an expected false could otherwise pass on a model that was never
        // filled.
        ASSERT_TRUE(model->Computed()) << c.name;
        EXPECT_EQ(model->ShowFreePanl, c.free) << c.name;
    }
}

TEST_F(SummonItemModelViewTest, LooksAndCountdownEndComeFromTheWindowInForce) {
    Player();
    const auto p30 = Compute("p30");
    EXPECT_TRUE(p30->SummonCountDown);
    // The end is an absolute time on the same clock as kNow, in seconds, not the time left: here 1
    // day, 3 hours and some minutes ahead.
    EXPECT_EQ(p30->EndTime, kNow + 100000);
    EXPECT_FALSE(p30->SummonShowFree);
    const auto p3 = Compute("p3");
    EXPECT_TRUE(p3->SummonShowFree);
    EXPECT_FALSE(p3->SummonCountDown);
    EXPECT_EQ(p3->EndTime, 0);
}

TEST_F(SummonItemModelViewTest, APoolTheTablesLackIsLeftOutWithALoggedError) {
    Player();
    testsupport::LogCapture log;
    SummonItemModelView model;
    model.SetId("nope");
    // Having an id is enough to be ready, even one without a row; only Computed tells whether the
    // fill succeeded.
    EXPECT_TRUE(model.DataReady());
    model.UpdateInternalData();
    EXPECT_FALSE(model.Computed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"nope\""));
    model.ResetRefresh();
    EXPECT_FALSE(model.DataReady());
}

}  // namespace
