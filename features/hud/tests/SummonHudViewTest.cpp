// The HUD's summon button on the engine harness: the pulls available now from guide pools, summon items and
// free pulls, and the countdown to the next free pull, redrawn once per server second.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/SummonHudView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "testsupport/LanguageLoader.h"

namespace summon_hud_view_test {

namespace {

using namespace campaign_test;

// The server second all the tests count from. Pool windows and free pull times are written as
// distances from it, so no test depends on the real clock.
constexpr int64_t Now = 100000;

// Start and end are server seconds and go into the pool's time limit. The other lists are present
// but empty, so a pool differs from the next only in its window, costs and areas.
Json Pool(const std::string& id, int64_t start, int64_t end, Json costs = Json::array(), Json areas = Json::array()) {
    return Json{{"id", id},
                {"name", id},
                {"op_area", std::move(areas)},
                {"costs", std::move(costs)},
                {"scheduled_desc", Json::array()},
                {"schedule_rate_display", Json::array()},
                {"scheduled_summon_display_setting", Json::array()},
                {"popup_name", Json::array()},
                {"schedule_get_month_hero", Json::array()},
                {"schedule_pool_guarantee", Json::array()},
                {"pool_display", Json::array()},
                {"time_limits", Json::array({Json::array({Json::array({"be", {start, end}})})})}};
}

// Single and ten pulls of the item: 10 and 100 of it, the second option 300 gems.
Json ItemCosts(const std::string& item) {
    return Json::parse(R"([{"cost_order": [[["c", ["i-)" + item + R"(", 10]]], [["c", ["p-gem", 300]]]]},
                           {"cost_order": [[["c", ["i-)" +
                       item + R"(", 100]]]]}])");
}

// The view is wired by hand on its own canvas and stays inactive. A test calls Load for the pools,
// Play for the player and the time, and Enable last, because the view reads all of these when it
// refreshes.
class SummonHudViewTest : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        TutorialManager::ResetStaticFields();
        // The countdown's unit letters come from these entries, so the texts "59s" and "3h4m"
        // expected below rest on them.
        testsupport::LoadLanguage({"unit_sec=s\nunit_hour=h\nunit_min=m\n"});
        canvas = h.Engine().CreateScene("Hud")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* node = canvas->CreateChild("Summon");
        node->SetActive(false);
        view = node->AddComponent<SummonHudView>();
        view->RedNum = node->CreateChild("Red")->AddComponent<engine::Text>();
        view->FreePanel = node->CreateChild("Free");
        view->FreeTimePanel = node->CreateChild("FreeTime");
        view->SummonFreeTimeText = node->CreateChild("Time")->AddComponent<engine::Text>();
    }
    void TearDown() override {
        TutorialManager::ResetStaticFields();
        I18N::ResetStaticFields();
        CampaignFixture::TearDown();
    }
    // Each pool covers one rule: a guide pool that is open and one that is not, two open pools
    // sharing the scroll, which must count once, a closed pool, a pool for another area than the
    // player's kingdom, and one whose cost is 0, where held divided by cost has no answer and must
    // add nothing.
    void Load(int32_t freeSummonDur) {
        data.PlayerSection().FreeSummonDur = freeSummonDur;
        data.Setting.ServerGuideSummon = {"guide", "guideClosed"};
        data.Add("Summon", Pool("guide", Now - 10, Now + 100000, ItemCosts("scroll")));
        data.Add("Summon", Pool("guideClosed", Now + 10, Now + 20));                    // counts only during a tutorial
        data.Add("Summon", Pool("same", Now - 10, Now + 100000, ItemCosts("scroll")));  // the scroll again
        data.Add("Summon", Pool("closed", Now + 10, Now + 20, ItemCosts("ticket")));
        data.Add("Summon", Pool("south", Now - 10, Now + 100000, ItemCosts("ticket"), Json::array({"south"})));
        data.Add("Summon",
                 Pool("zero", Now - 10, Now + 100000, Json::parse(R"([{"cost_order": [[["c", ["i-free", 0]]]]}])")));
        Json kingdom = testsupport::PlayerDesignData::KingdomRow("kN", 0, 1);
        kingdom["op_area"] = "north";
        data.Add("Kingdom", kingdom);
        data.Load();
    }
    void Play(int64_t lastFree, const std::string& more = "") {
        Player(R"("kingdom_id": "kN", "free_summon_time": )" + std::to_string(lastFree) +
               R"(, "items": {"scroll": {"id": "scroll", "num": 25}, "ticket": {"id": "ticket", "num": 9},
                   "free": {"id": "free", "num": 3}})" +
               more);
        UserDataUpdateManager::Time = Now;
        // Set after Player, which puts the record in place that this line changes. These two extra
        // pulls count only together with a due free pull.
        user->ExtraFreeDailySummonTimes = 2;
    }
    void Enable() {
        view->GetNode()->SetActive(true);
        view->RefreshView();
        h.Step();
    }

    testsupport::EngineHarness h;
    engine::Node* canvas = nullptr;
    SummonHudView* view = nullptr;
};

TEST_F(SummonHudViewTest, ThePullsAvailableAddGuidePoolsSummonItemsOnceAndTheFreePulls) {
    Load(3600);
    struct Case {
        const char* what;
        int64_t lastFree;
        std::string more;
        bool guiding;
        int32_t count;
    };
    // The 25 scrolls at 10 each give 2 pulls in all three cases. The first adds 1 for the guide
    // pool, 2 extra and 1 due free pull, in all 6. In the others the last free pull was 10 seconds
    // ago, so neither it nor the extra ones count: 2 remain once the guide pool is used, and 4
    // when a tutorial adds both guide pools.
    const Case cases[] = {
        {"guide pool, 25 scrolls, free pull due", Now - 3600, "", false, 1 + 2 + 2 + 1},
        {"the guide pool pulled, no free pull", Now - 10, R"(, "summon_times": {"guide": 1})", false, 2},
        {"a tutorial counts the closed guide pool too", Now - 10, "", true, 1 + 1 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.lastFree, c.more);
        TutorialManager::IsGuiding = c.guiding;
        Enable();
        EXPECT_EQ(view->Count(), c.count);
        EXPECT_EQ(view->RedNum->text, std::to_string(c.count));
        EXPECT_TRUE(view->FreePanel->ActiveSelf());
        EXPECT_FALSE(view->FreeTimePanel->ActiveSelf());
        view->GetNode()->SetActive(false);
    }
    // Player is called directly because Play would hand out items. The last free pull was at
    // 99990, 10 seconds before Now, so with 3600 seconds between pulls the next is still 3590
    // seconds away and the countdown panel takes the free panel's place.
    Player(R"("kingdom_id": "kN", "free_summon_time": 99990, "summon_times": {"guide": 1})");
    UserDataUpdateManager::Time = Now;
    TutorialManager::IsGuiding = false;
    Enable();
    EXPECT_EQ(view->Count(), 0) << "nothing held, nothing due";
    EXPECT_FALSE(view->FreePanel->ActiveSelf());
    EXPECT_TRUE(view->FreeTimePanel->ActiveSelf());
}

TEST_F(SummonHudViewTest, TheCountdownShowsSecondsUnderAMinuteElseHoursAndMinutesOncePerServerSecond) {
    Load(86400);
    // The wait is a full day and all but 59 seconds of it have passed.
    Play(Now - (86400 - 59));
    Enable();
    EXPECT_EQ(view->SummonFreeTimeText->text, "59s");
    UserDataUpdateManager::Time = Now + 1;
    h.Step();
    EXPECT_EQ(view->SummonFreeTimeText->text, "58s");
    // A marker the view would never write itself: if it survives the frames, the text was not
    // redrawn.
    view->SummonFreeTimeText->text = "kept";
    h.StepFrames(3);
    EXPECT_EQ(view->SummonFreeTimeText->text, "kept") << "redrawn only with a new server second";

    // Leaves 3 hours and 5 minutes, 11100 seconds. Two seconds later 11098 are left, and the rest
    // of 58 seconds is dropped, not rounded up, which gives "3h4m". Setting the time back to Now
    // then shows that a different second is enough for a redraw, even an earlier one.
    Play(Now - (86400 - (3 * 3600 + 5 * 60)));
    view->RefreshView();
    UserDataUpdateManager::Time = Now + 2;  // 3 h 4 min 58 s
    h.Step();
    EXPECT_EQ(view->SummonFreeTimeText->text, "3h4m");
    UserDataUpdateManager::Time = Now;
    h.Step();
    EXPECT_EQ(view->SummonFreeTimeText->text, "3h5m");

    // Due: the view refreshes once and counts the free pulls.
    const int32_t before = view->Count();
    // Far beyond the due time, yet still inside the open pools' window of 100000 seconds, so the
    // pools count as before and the growth is just the due pull and the 2 extra ones.
    UserDataUpdateManager::Time = Now + 86400;
    h.Step();
    EXPECT_EQ(view->Count(), before + 3);
}

}  // namespace

}  // namespace summon_hud_view_test
