// The scheduled event's page in the hub and its points panels, driven by taps on the engine harness against
// the loopback game server: the bar values, the panels' claims, the waiting overlay, the countdowns, the day
// tabs across their unlocks, the card order and the card claim with its flight.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "features/events/hub/EventTabButton.h"
#include "features/events/hub/EventView.h"
#include "features/events/scheduled/ScheduledTaskItem.h"
#include "features/events/scheduled/ScheduledTaskPanels.h"
#include "features/events/scheduled/tests/ScheduledTaskPageFixture.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"

namespace scheduled_page_test {
namespace {

using namespace std::chrono_literals;

// Each test holds records on the loopback server, opens the hub on an event and then reads node
// state by path. Where the moment between a request and its reply matters, the reply is held
// first, the tap follows, and the state is checked before ReleaseAndAwait lets the client redraw.
class ScheduledTaskPageTest : public ScheduledTaskPageFixture {
protected:
    // The last test's jump handler captures that test's locals by reference, and JumpTargets is
    // static, so the handler must go before a later test could call it.
    void TearDown() override {
        JumpTargets::AllianceButtonClick = nullptr;
        ScheduledTaskPageFixture::TearDown();
    }
    // The page's part at `path` below its root.
    std::string At(const std::string& id, const std::string& path) { return PagePath(id) + "/" + path; }
    // A missing bar gives -1, which lies outside the slider's 0 to 1 range used here, so it cannot
    // match an expected value.
    float Bar(const std::string& id, const std::string& panel) {
        engine::Node* node = h.Engine().Find(At(id, panel + "/Bar"));
        return node ? node->GetComponent<engine::Slider>()->Value() : -1.0f;
    }
    // A missing node gives false just as a disabled button does, so check the path with a positive
    // expectation where the difference matters.
    bool Clickable(const std::string& path) {
        engine::Node* node = h.Engine().Find(path);
        return node && node->GetComponent<engine::Button>()->interactable;
    }
    // Reads the mask's own active flag, not its parents'.
    bool Masked() {
        engine::Component* mask = ui->Manager().CommonMaskTemplate.Get();
        return mask && mask->GetNode()->ActiveSelf();
    }
    // The shown cards of a page, top to bottom.
    Names Cards(const std::string& id) {
        // The page must be open, as it is used unchecked. The order is that of the page's own card
        // list; empty references and inactive nodes are passed over.
        Names names;
        for (const auto& card : Page(id)->Cards())
            if (card.Get() && card.Get()->GetNode()->ActiveSelf()) names.push_back(card.Get()->SubTaskId());
        return names;
    }
    // Card nodes are named by their mission id, so a card keeps its path when the list is sorted
    // again.
    std::string Card(const std::string& id, const std::string& mission, const std::string& part) {
        return At(id, "Cards/" + mission + "/" + part);
    }
};

// Plain TEST without the fixture: the bar values are pure functions of points and thresholds and
// need neither engine nor server.
TEST(ScheduledTaskBarTest, TheBarsFillByStepSegmentAndStayFinite) {
    struct Case {
        const char* what;
        int32_t points;
        std::vector<int32_t> needs;
        float bar;
    };
    // With n steps each one fills 1/n of the bar, however far apart the thresholds are. 200 points
    // of {100, 300, 600}: one full step plus (200 - 100) / (300 - 100) = 0.5 of the next, so 1.5 /
    // 3 = 0.5. For {0, 100} at 50 points the zero step counts as full, so 1.5 / 2 = 0.75.
    const Case cases[] = {
        {"half of the second step", 200, {100, 300, 600}, 0.5f},
        {"into the first step", 50, {100, 300, 600}, 50.0f / 100.0f / 3.0f},
        {"every step reached", 600, {100, 300, 600}, 1.0f},
        {"past every step", 700, {100, 300, 600}, 1.0f},
        {"nothing yet", 0, {100, 300, 600}, 0.0f},
        {"two steps on one threshold, both reached", 300, {100, 300, 300}, 1.0f},
        {"a first step of 0 points, reached", 0, {0}, 1.0f},
        {"a first step of 0 points, then the next", 50, {0, 100}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> bar = scheduled_task::MultipleBarValue(c.points, c.needs);
        ASSERT_TRUE(bar.has_value());
        // A segment of no width, such as 300 to 300 or a first step of 0, would divide by zero if
        // computed plainly; this check names that failure apart from a merely wrong value.
        EXPECT_TRUE(std::isfinite(*bar));
        EXPECT_FLOAT_EQ(*bar, c.bar);
    }
    EXPECT_FALSE(scheduled_task::MultipleBarValue(10, {}).has_value()) << "no steps: the bar keeps its value";

    struct Fixed {
        int32_t points, total;
        float bar;
    };
    // Points above the total are capped at 1. A total of 0 has no ratio, so 0 points give an empty
    // bar and 5 points a full one.
    for (const Fixed& c : {Fixed{35, 70, 0.5f}, Fixed{90, 70, 1.0f}, Fixed{0, 0, 0.0f}, Fixed{5, 0, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.points) + " of " + std::to_string(c.total));
        EXPECT_FLOAT_EQ(scheduled_task::FixedBarValue(c.points, c.total), c.bar);
    }
}

TEST_F(ScheduledTaskPageTest, TheFixedPanelShowsItsGrowingRewardAndClaimsOnceTheMissionsAreOver) {
    // Day 4 of a three-day event: the settlement period, with the final reward waiting.
    Json fix = Record("fix", kNow - 3 * kDay - 100, 35);
    // The final reward's state comes from the record; this one value is what opens the claim here,
    // together with the points.
    fix["final_yield_state"] = 1;
    HoldEvents(Json{{"fix", fix}, {"multi", Record("multi", kNow, 0)}});
    ASSERT_NE(OpenPage("fix"), nullptr);
    EXPECT_TRUE(Shown(At("fix", "Fixed")));
    EXPECT_FALSE(Shown(At("fix", "Multiple")));
    EXPECT_EQ(TextAt(At("fix", "Fixed/Number")), "35");
    EXPECT_TRUE(Shown(At("fix", "Fixed/Get")));
    // 35 points at 20 food each make 700.
    EXPECT_EQ(TextAt(At("fix", "Fixed/Get/Number")), "700") << "20 food a point";
    // 18 missions of 10 points: 35 of 180.
    EXPECT_FLOAT_EQ(Bar("fix", "Fixed"), 35.0f / 180.0f);
    // The claim is open before the tap, so the closed button after the reply is a real change.
    ASSERT_TRUE(Clickable(At("fix", "Fixed/Award")));

    // The hold must be set before the tap; otherwise the reply could arrive within the stepped
    // frames and the mask would be gone before it is checked.
    HoldReply("claim_schedule_final_reward", 1);
    h.Tap(At("fix", "Fixed/Award"));
    h.StepFrames(1);
    EXPECT_TRUE(Masked());
    AwaitHeld(1);
    // The first request comes from opening the page. Comparing the whole list also shows that one
    // tap sends one claim.
    EXPECT_EQ(Requests(), (Names{"refresh_schedule_progress fix", "claim_schedule_final_reward fix"}));
    ReleaseAndAwait();
    EXPECT_FALSE(Masked()) << "the reply takes the mask away";
    // The reply has changed the player's data itself, not only the look of the button.
    EXPECT_EQ(user->ScheduledTask->get("fix")->FinalYieldState, ScheduledTaskStatus::Collected);
    EXPECT_FALSE(Clickable(At("fix", "Fixed/Award"))) << "the page redrew on the claim's refresh";

    // The info press: the event's name and float text beside the panel's target.
    testsupport::PutFloatTipTemplates(h);
    // The tip templates and the helper's sprites are put into the content before the helper's node
    // is created.
    for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    h.StepFrames(1);
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(2);
    // The press goes to a screen position instead of a node path, so it depends on where the
    // panel's target is laid out.
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*h.Engine().Find(At("fix", "Fixed/Tip"))));
    h.StepFrames(3);
    engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
    // Stops the test here if no tip is up, since the next lines read its component.
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, "Harvest week");
    EXPECT_EQ(tip->GetComponent<FloatView>()->Desc->text, "Points bring food");
}

// The same time in the settlement period as the test above, but with 0 points and no final reward
// state set, so the shut claim is not caused by the date.
TEST_F(ScheduledTaskPageTest, AFixedEventWithoutPointsHidesItsRewardAndKeepsTheClaimShut) {
    HoldEvents(Json{{"fix", Record("fix", kNow - 3 * kDay - 100, 0)}, {"multi", Record("multi", kNow, 0)}});
    ASSERT_NE(OpenPage("fix"), nullptr);
    EXPECT_FALSE(Shown(At("fix", "Fixed/Get")));
    EXPECT_FALSE(Clickable(At("fix", "Fixed/Award")));
    EXPECT_FLOAT_EQ(Bar("fix", "Fixed"), 0.0f);
}

TEST_F(ScheduledTaskPageTest, TheStepsOfAMultipleEventShowTheirStateAndAReachedOneClaimsByItsIndex) {
    // The last object maps step index to state: step 0 is collected, step 1 claimable and step 2
    // not yet reached, as the looks below confirm.
    HoldEvents(Json{
        {"fix", Record("fix", kNow, 0)},
        {"multi", Record("multi", kNow, 200, Json::object(), Json::object(), Json{{"0", 3}, {"1", 1}, {"2", 0}})}});
    // The hub opens on the other event first, so its page sends a refresh too; the request list
    // further down counts on that.
    OpenHub(std::make_shared<EventViewIps>(EventType::ScheduledTask, "fix"));
    // Reached through the hub's tab.
    h.Tap(Hub()->GetNode()->Path() + "/Top/Tab-ScheduledTask-multi");
    h.StepFrames(4);
    ASSERT_NE(Page("multi"), nullptr);
    EXPECT_FALSE(Shown(At("multi", "Fixed")));
    EXPECT_TRUE(Shown(At("multi", "Multiple")));
    // The same sum as in the bar test: 1.5 of 3 steps.
    EXPECT_FLOAT_EQ(Bar("multi", "Multiple"), 0.5f);
    EXPECT_EQ(TextAt(At("multi", "Multiple/Number")), "200");
    struct Look {
        const char* step;
        const char* need;
        bool button, can, mask, tip;
    };
    // Step1 needs 300 points and the player has 200, yet it is claimable: a step's look follows
    // the state in the record, not a comparison of points with its threshold.
    const Look looks[] = {{"Step0", "100", false, false, true, true},
                          {"Step1", "300", true, true, false, false},
                          {"Step2", "600", false, false, false, true}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.step);
        const std::string step = At("multi", std::string("Multiple/Content/") + look.step);
        EXPECT_EQ(TextAt(step + "/Need"), look.need);
        EXPECT_EQ(Shown(step + "/Claim"), look.button);
        EXPECT_EQ(Shown(step + "/Can"), look.can);
        EXPECT_EQ(Shown(step + "/Mask"), look.mask);
        EXPECT_EQ(h.Engine().Find(step + "/Reward")->GetComponent<FloatTarget>()->Enabled(), look.tip)
            << "a claimable step's reward claims instead of showing its tip";
    }

    HoldReply("claim_schedule_active_reward", 1);
    h.Tap(At("multi", "Multiple/Content/Step1/Claim"));
    h.StepFrames(1);
    EXPECT_TRUE(Masked());
    AwaitHeld(1);
    // Both pages have asked for their refresh, in the order they were opened. The claim carries
    // the step's index counted from 0, so the 300-point step is 1.
    EXPECT_EQ(Requests(), (Names{"refresh_schedule_progress fix", "refresh_schedule_progress multi",
                                 "claim_schedule_active_reward multi 1"}));
    ReleaseAndAwait();
    EXPECT_FALSE(Masked());
    // Checks the stored state first, then the drawn one, to tell a lost update from a missing
    // redraw.
    EXPECT_EQ(user->GetMultiYield("multi", 1), ScheduledTaskStatus::Collected);
    EXPECT_TRUE(Shown(At("multi", "Multiple/Content/Step1/Mask"))) << "redrawn on the claim's refresh";
}

TEST_F(ScheduledTaskPageTest, ThePagesWaitingOverlayStaysUntilItsOwnRefreshArrives) {
    HoldEvents(Json{{"fix", Record("fix", kNow, 0)}, {"multi", Record("multi", kNow, 0)}});
    // Holding the first refresh keeps the page in its waiting state for as long as the checks
    // need.
    HoldReply("refresh_schedule_progress", 1);
    ASSERT_NE(OpenPage("fix"), nullptr);
    AwaitHeld(1);
    h.StepFrames(2);
    EXPECT_EQ(Requests(), (Names{"refresh_schedule_progress fix"}));
    EXPECT_TRUE(Shown(At("fix", "Wait")));
    // Raised by hand: the page hears the refresh of every event and must compare the id with its
    // own.
    ViewRespondListener::RefreshScheduledTaskView.Invoke("multi");
    EXPECT_TRUE(Shown(At("fix", "Wait"))) << "another event's refresh";
    ReleaseAndAwait();
    EXPECT_FALSE(Shown(At("fix", "Wait")));

    // A refused refresh leaves the overlay until the next refresh of the event.
    server.Reply("refresh_schedule_progress",
                 [](const testsupport::GameServer::Request&) -> Json { throw std::runtime_error("refused"); });
    // Setting the same event again sends a second refresh, this time to the handler that throws.
    Page("fix")->SetData("fix", [] {});
    // The count covers the whole test: the released first refresh and the refused second one.
    ASSERT_TRUE(network->UntilAnswered(server, 2));
    EXPECT_TRUE(Shown(At("fix", "Wait")));
    // No request is answered here, so it is the refresh event, not the reply, that takes the
    // overlay away.
    ViewRespondListener::RefreshScheduledTaskView.Invoke("fix");
    EXPECT_FALSE(Shown(At("fix", "Wait")));
}

TEST_F(ScheduledTaskPageTest, TheSettlementCountdownClosesTheHubAtExpiryAndAClearClosesItAtOnce) {
    // Three days of missions over; 5 seconds of the day's settlement left.
    HoldEvents(Json{{"fix", Record("fix", kNow - 4 * kDay + 5, 0)}, {"multi", Record("multi", kNow, 0)}});
    // The event ends four days after its start, three of missions and one of settlement. Started 4
    // days less 5 seconds ago, it has 5 seconds left.
    ASSERT_NE(OpenPage("fix"), nullptr);
    EXPECT_FALSE(Shown(At("fix", "End")));
    EXPECT_TRUE(Shown(At("fix", "Stop")));
    EXPECT_EQ(Page("fix")->ShowTimeText.Get()->Seconds(), 5);
    // One second remains after this step; the next one goes a second past the end.
    Pass(4);
    EXPECT_NE(Hub(), nullptr);
    EXPECT_TRUE(Hub()->GetNode()->ActiveInHierarchy());
    Pass(2);
    // A closed hub may be either gone or just inactive, so both are accepted.
    EXPECT_TRUE(!Hub() || !Hub()->GetNode()->ActiveInHierarchy()) << "the hub closed at expiry";

    // While the missions run the mission countdown shows; the event's clear closes the hub.
    ASSERT_NE(OpenPage("multi"), nullptr);
    EXPECT_TRUE(Shown(At("multi", "End")));
    EXPECT_FALSE(Shown(At("multi", "Stop")));
    // This event started at kNow and 6 seconds have passed since, so three mission days less 6
    // seconds remain.
    EXPECT_EQ(Page("multi")->ShowTimeText.Get()->Seconds(), 3 * kDay - 6);
    // The clear reaches the open page with another id and must leave the hub alone.
    ViewRespondListener::ClearScheduledTask.Invoke("fix");
    h.StepFrames(1);
    EXPECT_TRUE(Hub()->GetNode()->ActiveInHierarchy()) << "another event's clear";
    ViewRespondListener::ClearScheduledTask.Invoke("multi");
    h.StepFrames(2);
    EXPECT_TRUE(!Hub() || !Hub()->GetNode()->ActiveInHierarchy());
}

TEST_F(ScheduledTaskPageTest, DayTabsPreviewOneDayAheadAndOpenAsTheDaysPass) {
    // One claimable mission on the first tab and one on the second. The second must not count
    // towards a red point until its day opens.
    HoldEvents(Json{{"fix", Record("fix", kNow, 0, Json{{"fix_t0c", 1}, {"fix_t1a", 1}})},
                    {"multi", Record("multi", kNow, 0)}});
    ASSERT_NE(OpenPage("fix"), nullptr);
    // Waits for the opening refresh, so that its redraw and its request are both over before the
    // looks and the request count are taken.
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    struct Look {
        bool locked, far, clickable, check;
        int32_t red;
    };
    const auto look = [&](int tab) {
        const std::string p = At("fix", "Tabs/Tab" + std::to_string(tab));
        return Look{Shown(p + "/Locked"), Shown(p + "/Far"), Clickable(p), Shown(p + "/Check"),
                    h.Engine().Find(p + "/Red")->GetComponent<RedPointButton>()->Number};
    };
    // The fields are compared one by one so that a failure names the flag and, through the trace,
    // the tab.
    const auto expect = [&](int tab, Look want) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        const Look got = look(tab);
        EXPECT_EQ(got.locked, want.locked);
        EXPECT_EQ(got.far, want.far);
        EXPECT_EQ(got.clickable, want.clickable);
        EXPECT_EQ(got.check, want.check);
        EXPECT_EQ(got.red, want.red);
    };
    // Day 0: the open, selected first tab; the second previewed; the third far.
    expect(0, {false, false, false, true, 1});
    // A previewed tab is locked but can be tapped; fix_t1a is claimable in the record, yet the red
    // point stays 0.
    expect(1, {true, false, true, false, 0});
    expect(2, {true, true, false, false, 0});
    EXPECT_EQ(TextAt(At("fix", "Tabs/Tab1/Name")), "Day two");

    // A column, then the previewed tab: its first column, its cards locked.
    h.Tap(At("fix", "Columns/Column1"));
    h.StepFrames(1);
    // The column is moved off 0 first, so that the return to column 0 after the tab change can be
    // seen.
    EXPECT_EQ(Page("fix")->ColumnIndex(), 1);
    EXPECT_EQ(Cards("fix"), (Names{"fix_t0c"}));
    h.Tap(At("fix", "Tabs/Tab1"));
    h.StepFrames(1);
    EXPECT_EQ(Page("fix")->TabIndex(), 1);
    EXPECT_EQ(Page("fix")->ColumnIndex(), 0);
    // Selected now, the tab loses its click and gains the check, but viewing it does not unlock
    // it.
    expect(1, {true, false, false, true, 0});
    for (const std::string& mission : Cards("fix")) {
        SCOPED_TRACE(mission);
        // The lock wins over the mission's state: fix_t1a has a claimable status and still shows
        // no claim button.
        EXPECT_TRUE(Shown(Card("fix", mission, "Lock")));
        EXPECT_FALSE(Shown(Card("fix", mission, "Claim")));
        EXPECT_FALSE(Shown(Card("fix", mission, "Go")));
    }

    // A day later, with nothing new from the server: the second tab opens, the third is previewed.
    const size_t sent = server.Requests().size();
    // Only the clock moves. The page works out the open day from the event's start, so tab 1
    // unlocks, its red point turns to 1 and the preview passes to tab 2.
    SetNow(kNow + kDay);
    h.StepFrames(1);
    expect(1, {false, false, false, true, 1});
    expect(2, {true, false, true, false, 0});
    EXPECT_EQ(server.Requests().size(), sent);
}

TEST_F(ScheduledTaskPageTest, CardsListClaimableFirstAndLapsedLastAndAClaimFliesThenRedraws) {
    // fix_t0f is missing from the record: unfinished, progress 0.
    HoldEvents(Json{{"fix", Record("fix", kNow, 0, Json{{"fix_t0a", 3}, {"fix_t0b", 0}, {"fix_t0d", 1}, {"fix_t0e", 2}},
                                   Json{{"fix_t0a", 3}, {"fix_t0b", 1}, {"fix_t0d", 5}, {"fix_t0e", 2}})},
                    {"multi", Record("multi", kNow, 0)}},
               {Json{{"id", "fix_t0a"}, {"order", 5}}, Json{{"id", "fix_t0b"}, {"order", 2}},
                Json{{"id", "fix_t0f"},
                     {"order", 1},
                     {"view", Json::parse(R"(["View", {"other_view": "AllianceView", "view_data": ""}])")}}});
    ASSERT_NE(OpenPage("fix"), nullptr);
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    // The claimable fix_t0d leads. The unfinished follow by their order, fix_t0f (1) before
    // fix_t0b (2), then the collected fix_t0a and the lapsed fix_t0e.
    EXPECT_EQ(Cards("fix"), (Names{"fix_t0d", "fix_t0f", "fix_t0b", "fix_t0a", "fix_t0e"}));
    struct Look {
        const char* mission;
        const char* progress;
        bool claim, go, collected, expired;
    };
    // fix_t0d has a count of 5 in the record but shows 3, capped at the actions needed. Of the two
    // unfinished missions only fix_t0f, whose row names a view, offers the go button.
    const Look looks[] = {{"fix_t0d", "3", true, false, false, false},
                          {"fix_t0f", "0", false, true, false, false},
                          {"fix_t0b", "1", false, false, false, false},
                          {"fix_t0a", "3", false, false, true, false},
                          {"fix_t0e", "2", false, false, false, true}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.mission);
        EXPECT_EQ(TextAt(Card("fix", look.mission, "Progress")), look.progress);
        EXPECT_EQ(TextAt(Card("fix", look.mission, "Times")), "3");
        EXPECT_EQ(TextAt(Card("fix", look.mission, "Point")), "10");
        EXPECT_EQ(Shown(Card("fix", look.mission, "Claim")), look.claim);
        EXPECT_EQ(Shown(Card("fix", look.mission, "Go")), look.go);
        EXPECT_EQ(Shown(Card("fix", look.mission, "Collected")), look.collected);
        EXPECT_EQ(Shown(Card("fix", look.mission, "Expired")), look.expired);
        EXPECT_FALSE(Shown(Card("fix", look.mission, "Lock")));
    }
    // The column's tip leads the cards.
    EXPECT_TRUE(Shown(At("fix", "Cards/Tip")));
    EXPECT_EQ(h.Engine().Find(At("fix", "Cards/Tip"))->SiblingIndex(), 0);
    EXPECT_EQ(TextAt(At("fix", "Cards/Tip/Text")), "Start here");
    const std::string hubTab = Hub()->GetNode()->Path() + "/Top/Tab-ScheduledTask-fix/Red";
    // One of the five missions is claimable, and the hub's tab counts just that one.
    EXPECT_EQ(h.Engine().Find(hubTab)->GetComponent<RedPointButton>()->Number, 1);

    HoldReply("claim_schedule_mission_reward", 1);
    h.Tap(Card("fix", "fix_t0d", "Claim"));
    h.StepFrames(1);
    // The button goes at the tap, before any reply, so the same mission cannot be claimed by a
    // second tap.
    EXPECT_FALSE(Shown(Card("fix", "fix_t0d", "Claim")));
    EXPECT_TRUE(Masked());
    AwaitHeld(1);
    EXPECT_EQ(Requests(), (Names{"refresh_schedule_progress fix", "claim_schedule_mission_reward fix fix_t0d"}));
    ReleaseAndAwait();
    EXPECT_FALSE(Masked());
    // The points are already in the player's data (0 + 10) while the page still shows the old
    // order: data and drawing part ways during the flight.
    EXPECT_EQ(user->ScheduledTask->get("fix")->TaskPoint, 10);
    EXPECT_EQ(Cards("fix").front(), "fix_t0d") << "the page waits for the coin's flight";
    h.StepSeconds(1.0);
    EXPECT_EQ(Cards("fix").front(), "fix_t0d") << "still flying";
    // The redraw falls between 1.0 and 1.3 seconds after the reply; a change to the flight's
    // length must be matched here.
    h.StepSeconds(0.3);
    // Now collected, fix_t0d drops behind the unfinished ones to stand with fix_t0a, still ahead
    // of the lapsed one.
    EXPECT_EQ(Cards("fix"), (Names{"fix_t0f", "fix_t0b", "fix_t0d", "fix_t0a", "fix_t0e"}));
    EXPECT_EQ(TextAt(At("fix", "Fixed/Number")), "10");
    EXPECT_EQ(h.Engine().Find(hubTab)->GetComponent<RedPointButton>()->Number, 0) << "the hub's tab too";

    // Go now: the hub closes before the jump runs.
    GoNow* goNow = h.Engine().ActiveScene()->CreateRoot("GoNow")->AddComponent<GoNow>();
    ASSERT_NE(goNow, nullptr);
    // A list instead of a flag, so that the final comparison proves both that the jump ran exactly
    // once and that the hub was closed by then.
    std::vector<bool> hubOpenAtJump;
    JumpTargets::AllianceButtonClick = [&] { hubOpenAtJump.push_back(Hub() && Hub()->GetNode()->ActiveInHierarchy()); };
    h.Tap(Card("fix", "fix_t0f", "Go"));
    h.StepFrames(3);
    EXPECT_EQ(hubOpenAtJump, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace scheduled_page_test
