// A pool entry on nodes built here over the pool page's fixture: its pool countdown by size, the free-pull
// countdown's colon, and the last text kept once the time has run out.

#include <gtest/gtest.h>

#include <string>

#include "features/summon/SummonItemView.h"
#include "features/summon/SummonShowView.h"
#include "features/summon/SummonView.h"
#include "features/summon/tests/SummonShowViewFixture.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"

namespace {

using namespace summon_test;

class SummonItemViewTest : public SummonShowViewFixture {
protected:
    void SetUp() override {
        SummonShowViewFixture::SetUp();
        SummonItemView::Register();
        testsupport::LoadLanguage({"unit_day=d\nunit_hour=h\nunit_min=m\nunit_sec=s\nui_next_free=Next"});
        engine::Node* root = h.Engine().ActiveScene()->CreateRoot("Entry");
        root->SetActive(false);
        entry = root->AddComponent<SummonItemView>();
        entry->SummonTimeText = engine::Ref<engine::Text>(root->CreateChild("Time")->AddComponent<engine::Text>());
        engine::Node* freeTime = root->CreateChild("FreeTime");
        entry->FreeTimePanel = engine::NodeRef(freeTime);
        entry->SummonFreeTimeText =
            engine::Ref<engine::Text>(freeTime->CreateChild("Text")->AddComponent<engine::Text>());
        root->SetActive(true);
    }
    void TearDown() override {
        UserDataUpdateManager::Time = kNow;
        SummonShowViewFixture::TearDown();
    }
    void Compute(const char* pool) {
        entry->ModelView().SetId(pool);
        entry->ModelView().UpdateInternalData();
    }
    SummonItemView* entry = nullptr;
};

TEST_F(SummonItemViewTest, ThePoolCountdownShowsTwoUnitsBySize) {
    Player();
    Compute("p30");
    const int64_t end = entry->ModelView().EndTime;
    ASSERT_GT(end, kNow);
    struct Case {
        int64_t left;
        const char* text;
    };
    for (const Case& c : {Case{86400, "1d0h"}, Case{86399, "23h59m"}, Case{3599, "59m59s"}, Case{0, "59m59s"}}) {
        UserDataUpdateManager::Time = end - c.left;
        entry->SummonTimeDown();
        EXPECT_EQ(entry->SummonTimeText->text, c.text) << c.left;
    }
}

TEST_F(SummonItemViewTest, TheFreePullCountdownHasAColonOnlyFromAnHourOn) {
    Player(R"("free_summon_time": )" + std::to_string(kNow));
    Compute("p3");
    struct Case {
        int64_t elapsed;
        const char* text;
    };
    // The timed free pull comes kFreeSummonDur (an hour) after the last one.
    for (const Case& c : {Case{0, "Next:1h0m"}, Case{1, "Next59m59s"}}) {
        UserDataUpdateManager::Time = kNow + c.elapsed;
        entry->SummonFreeTimeDown();
        EXPECT_EQ(entry->SummonFreeTimeText->text, c.text) << c.elapsed;
    }
}

// The engine of a test goes without disabling what is still shown, so the fixture itself must drop the
// screens' subscriptions to the static events; a later test in the same process would call a freed entry.
TEST(SummonItemViewFixtureTest, AnEntryStillEnabledWhenTheTestEndsLeavesNoSubscriptionBehind) {
    struct Run : SummonItemViewTest {
        void TestBody() override {}
        void Once() {
            SetUp();
            TearDown();
        }
    };
    { Run().Once(); }
    EXPECT_EQ(SummonView::CloseSummonView.Count(), 0u);
    EXPECT_EQ(SummonShowView::RefreshSummonItem.Count(), 0u);
}

}  // namespace
