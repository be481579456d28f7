// The event hub on the engine harness: opened by name with an event or with the flag, tabs tapped by path,
// the pages it places, hides, keeps and loads again, the remembered tab across a soft reload, the tab looks and
// red dots, the placeholder's toast and the sign-in page's close and first-day report.

#include "features/events/hub/EventView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/hub/EventTabButton.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignView.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Settings.h"
#include "testsupport/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

namespace eventhub_test {
namespace {

// Gives every test the same four tabs, with order keys -5 (sneg), 0 (draw 7), 10 (s10) and 1501
// (sign 1), and a player for whom all four are open.
class EventViewTest : public EventHubFixture {
protected:
    void SetUp() override {
        EventHubFixture::SetUp();
        PutHubTemplate();
        data.Add("ScheduledTask", ScheduledRow("s10", 10));
        data.Add("ScheduledTask", ScheduledRow("sneg", -5));
        data.Add("EventDraw", DrawRow("7"));
        data.Add("Sign", SignRow("1"));
        // One page per event, and a recording row for three kinds. Exchange shops get no recording
        // row here, so a test that opens one goes through the row the program registers itself.
        for (const char* page : {"Pages/s10", "Pages/sneg", "Pages/draw7", "Pages/sign1"}) PutPage(page);
        for (EventType type : {EventType::ScheduledTask, EventType::EventDraw, EventType::Sign}) RecordPages(type);
        // Has to come after the Add calls above, whose rows it loads. Mission s10_m0 has status 1,
        // claimable, which is what later gives the s10 tab its red dot.
        Hold(Json{{"schedule_tasks",
                   {{"s10", HeldEvent("s10", kNow - 50, {{"s10_m0", 1}})}, {"sneg", HeldEvent("sneg", kNow - 50)}}},
                  {"daily_bonus", {{"1", HeldSign("1", 1)}}}});
    }

    // The tab keys in row order (without the template and the placeholder).
    Names Tabs() {
        Names tabs;
        // The "Tab-" prefix tells tabs from the other children, and substr(4) cuts it off:
        // "Tab-Sign-1" becomes "Sign-1".
        for (engine::Node* child : Hub()->TopButtonContent.Get()->Children())
            if (child->ActiveSelf() && child->Name().starts_with("Tab-")) tabs.push_back(child->Name().substr(4));
        return tabs;
    }
    // The placed pages under the content, "<name> on|off".
    Names Pages() {
        Names pages;
        // Hidden pages are listed too, in child order. That is the order in which they were
        // placed, not the order of the tabs, so a rebuilt page shows up at the end.
        for (engine::Node* child : Hub()->ViewContent.Get()->Children())
            pages.push_back(child->Name() + (child->ActiveSelf() ? " on" : " off"));
        return pages;
    }
    std::string TabPath(const std::string& key) { return Hub()->GetNode()->Path() + "/Top/Tab-" + key; }
    // Steps three frames so that what the tap starts has run before the caller looks at calls or
    // pages.
    void TapTab(const std::string& key) {
        h.Tap(TabPath(key));
        h.StepFrames(3);
    }
    // Hands over the recorded calls and leaves the list empty, so the next expectation sees just
    // what happened since this one.
    Names Take() { return std::exchange(calls, {}); }
};

TEST_F(EventViewTest, TabsFollowTheOrderKeysAndThePlaceholderStaysLast) {
    OpenHub(std::make_shared<EventViewIps>(EventType::EventDraw, "7"));
    ASSERT_TRUE(Hub());
    EXPECT_EQ(Tabs(), (Names{"ScheduledTask-sneg", "EventDraw-7", "ScheduledTask-s10", "Sign-1"}));
    std::vector<engine::Node*> row = Hub()->TopButtonContent.Get()->Children();
    EXPECT_EQ(row.back()->Name(), "Placeholder");
    h.Tap(Hub()->GetNode()->Path() + "/Top/Placeholder");
    h.StepFrames(1);
    // The one bind comes from opening the hub. Tapping the placeholder adds the tip but neither a
    // click nor another bind, so the selected page stays as it was.
    EXPECT_EQ(Take(), (Names{"bind EventDraw-7", "tip Coming soon"}));
}

TEST_F(EventViewTest, PagesAreLoadedOnceHiddenWhileAnotherTabShowsAndBuiltAgainWhenDestroyed) {
    OpenHub(std::make_shared<EventViewIps>(EventType::EventDraw, "7"));
    EXPECT_EQ(Take(), (Names{"bind EventDraw-7"}));
    EXPECT_EQ(Pages(), (Names{"EventDraw-7 on"}));

    TapTab("ScheduledTask-s10");
    // A tap records its click before the bind; opening by parameter, as above, records the bind
    // alone.
    EXPECT_EQ(Take(), (Names{"click", "bind ScheduledTask-s10"}));
    EXPECT_EQ(Pages(), (Names{"EventDraw-7 off", "ScheduledTask-s10 on"}));
    // The node is remembered so that its address can show below that the same page came back, not
    // a fresh copy.
    engine::Node* drawPage = Hub()->CachedPage("EventDraw-7");
    ASSERT_TRUE(drawPage);

    TapTab("EventDraw-7");
    // Showing a cached page again still binds it, so its content is renewed even though its node
    // is reused.
    EXPECT_EQ(Take(), (Names{"click", "bind EventDraw-7"}));
    EXPECT_EQ(Pages(), (Names{"EventDraw-7 on", "ScheduledTask-s10 off"})) << "shown again from the cache, nothing loaded";
    EXPECT_EQ(Hub()->CachedPage("EventDraw-7"), drawPage);

    // Closed and opened on the cached lucky draw: the other page stays hidden and nothing loads.
    TapTab("ScheduledTask-s10");
    Take();
    // Closing keeps the hub's pages: both are still under the content after the reopening below.
    Hub()->CloseMethod();
    h.StepFrames(2);
    OpenHub(std::make_shared<EventViewIps>(EventType::EventDraw, "7"));
    EXPECT_EQ(Take(), (Names{"bind EventDraw-7"}));
    EXPECT_EQ(Pages(), (Names{"EventDraw-7 on", "ScheduledTask-s10 off"}));

    // A page whose node is gone is built again.
    h.Engine().Destroy(drawPage);
    h.StepFrames(1);
    TapTab("ScheduledTask-s10");
    TapTab("EventDraw-7");
    EXPECT_EQ(Take(), (Names{"click", "bind ScheduledTask-s10", "click", "bind EventDraw-7"}));
    // The draw's page now stands behind s10's, which shows it was placed anew and not taken from
    // the cache.
    EXPECT_EQ(Pages(), (Names{"ScheduledTask-s10 off", "EventDraw-7 on"}));
    // Checked for presence only, because drawPage points to a destroyed node and its address could
    // be used again by the new one.
    EXPECT_NE(Hub()->CachedPage("EventDraw-7"), nullptr);
}

// The unknown event is selected without binding or placing anything, while the hub stays open with
// its four regular tabs.
TEST_F(EventViewTest, AScheduledEventWithoutADesignRecordShowsNoPage) {
    OpenHub(std::make_shared<EventViewIps>(EventType::ScheduledTask, "gone"));
    ASSERT_TRUE(Hub());
    EXPECT_EQ(Take(), Names{});
    EXPECT_EQ(Pages(), Names{});
    EXPECT_EQ(Tabs().size(), 4u);
}

TEST_F(EventViewTest, TheFlagReopensTheRememberedTabAlsoAfterASoftReload) {
    OpenHub(std::make_shared<EventViewIps>(EventType::ScheduledTask, "sneg"));
    // The tap moves the selection away from the event the hub was opened with, so the reopening
    // below proves that the last selected tab is remembered, not the last parameter.
    TapTab("ScheduledTask-s10");
    ASSERT_EQ(Tabs()[2], "ScheduledTask-s10");
    Hub()->CloseMethod();
    h.StepFrames(2);
    // Drops the binds and the click made so far, so the next Take shows what the reopening alone
    // does.
    Take();

    OpenHub(true);
    EXPECT_TRUE(Hub()->GetIsCurrentSelectView("s10", EventType::ScheduledTask));
    EXPECT_EQ(Take(), (Names{"bind ScheduledTask-s10"}));
    Hub()->CloseMethod();
    h.StepFrames(2);

    // The soft reload: statics reset, the screens destroyed.
    EventView* before = Hub();
    // After this and the purge neither the statics nor the old hub can supply the tab, so s10
    // being selected again shows that the memory is kept elsewhere.
    EventView::ResetStaticFields();
    ui->Manager().PurgeCache();
    h.StepFrames(2);
    OpenHub(true);
    EXPECT_NE(Hub(), before);
    ASSERT_TRUE(Hub());
    EXPECT_TRUE(Hub()->GetIsCurrentSelectView("s10", EventType::ScheduledTask));
    EXPECT_EQ(Take(), (Names{"bind ScheduledTask-s10"}));
    // The new hub starts with an empty page cache: sneg's page, placed in the earlier hub, is not
    // there.
    EXPECT_EQ(Pages(), (Names{"ScheduledTask-s10 on"}));
}

TEST_F(EventViewTest, TheFlagWithNothingListedToRememberOpensTheFirstTabOrCloses) {
    // The rest depends on starting without a remembered tab; one left over from elsewhere would
    // decide which tab opens first.
    ASSERT_FALSE(EventView::History());
    OpenHub(true);
    ASSERT_TRUE(Hub());
    // With nothing to go by, the flag selects the first tab in sort order, which is sneg with -5.
    EXPECT_TRUE(Hub()->GetIsCurrentSelectView("sneg", EventType::ScheduledTask)) << "nothing remembered";
    Hub()->CloseMethod();
    h.StepFrames(2);

    // The remembered event has gone from the player; then every event has.
    user->ScheduledTask->erase("sneg");
    OpenHub(true);
    EXPECT_TRUE(Hub()->GetIsCurrentSelectView("7", EventType::EventDraw));
    Hub()->CloseMethod();
    h.StepFrames(2);
    user->ScheduledTask->clear();
    user->SignDictionary->clear();
    // The draw is open without a record of the player, so emptying the player's data would not
    // remove its tab; its design rows have to go as well.
    GdsManager::IdEventDrawDictionary.reset();
    OpenHub(true);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(EventView::Name));
    // A parameter that is neither an event nor the flag leaves no hub in the stack either.
    OpenHub(std::string("anything else"));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(EventView::Name));
}

TEST_F(EventViewTest, TheSelectedTabIsNotClickableAndOthersCountTheirClaimableMissions) {
    OpenHub(std::make_shared<EventViewIps>(EventType::EventDraw, "7"));
    engine::Node* hub = Hub()->GetNode();
    const auto tab = [&](const std::string& key) {
        return hub->Find("Top/Tab-" + key)->GetComponent<EventTabButton>();
    };
    const auto active = [&](const std::string& path) { return hub->Find("Top/Tab-" + path)->ActiveSelf(); };
    EventTabButton* draw = tab("EventDraw-7");
    // The selected tab cannot be tapped again, so its page is not bound a second time by a
    // repeated tap.
    EXPECT_FALSE(draw->Button.Get()->interactable);
    EXPECT_TRUE(active("EventDraw-7/Check"));
    EXPECT_TRUE(active("EventDraw-7/On"));
    EXPECT_FALSE(active("EventDraw-7/Off"));
    EXPECT_FALSE(active("EventDraw-7/Red/Dot"));
    EXPECT_EQ(draw->CheckMarkShowContentText.Get()->text, "Lucky seven");

    EventTabButton* s10 = tab("ScheduledTask-s10");
    EXPECT_TRUE(s10->Button.Get()->interactable);
    EXPECT_FALSE(active("ScheduledTask-s10/Check"));
    EXPECT_TRUE(active("ScheduledTask-s10/Off"));
    EXPECT_EQ(s10->NormalShowContentText.Get()->text, "Ten");
    EXPECT_TRUE(active("ScheduledTask-s10/Red/Dot"));
    // The number counts claimable missions: s10_m0 is the one. sneg has no missions in its record
    // and therefore no dot.
    EXPECT_EQ(s10->RedPointButton.Get()->Number, 1);
    EXPECT_FALSE(active("ScheduledTask-sneg/Red/Dot"));

    // The mission is claimed: another event's refresh leaves the dot, its own redraws it.
    (*user->ScheduledTask->get("s10")->Tasks)["s10_m0"] = ScheduledTaskStatus::Collected;
    ViewRespondListener::RefreshScheduledTaskView.Invoke("sneg");
    EXPECT_TRUE(active("ScheduledTask-s10/Red/Dot"));
    ViewRespondListener::RefreshScheduledTaskView.Invoke("s10");
    EXPECT_FALSE(active("ScheduledTask-s10/Red/Dot"));

    TapTab("ScheduledTask-s10");
    EXPECT_FALSE(tab("ScheduledTask-s10")->Button.Get()->interactable);
    EXPECT_TRUE(tab("EventDraw-7")->Button.Get()->interactable);
    EXPECT_EQ(tab("EventDraw-7")->NormalShowContentText.Get()->text, "Lucky seven");
}

TEST_F(EventViewTest, TheSignInPageClosesTheHubAndItsFirstDayIsReportedOnceOnClosing) {
    int reported = 0;
    auto report = EventView::CollectNewbieFirstDayReward.Subscribe([&reported] { ++reported; });
    OpenHub(std::make_shared<EventViewIps>(EventType::Sign, "1"));
    // The first-day reward only sets a flag in the hub; the report goes out when the hub closes,
    // hence the count of 0 here.
    SignItemView::IsFirstDayReward.Invoke(true);
    EXPECT_EQ(reported, 0);
    SignView::CloseEventView.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(EventView::Name));
    EXPECT_EQ(reported, 1);
    // A closed hub is kept for reuse, so it has to drop this subscription on closing or it would
    // go on reacting while hidden.
    EXPECT_TRUE(SignView::CloseEventView.Empty()) << "a closed hub listens no more";

    // Opens and closes once more without a new first-day reward, so a flag left standing would
    // raise the count to 2.
    OpenHub(true);
    Hub()->CloseMethod();
    h.StepFrames(2);
    EXPECT_EQ(reported, 1) << "the flag was cleared";
}

TEST_F(EventViewTest, AnExchangeShopTabPlacesItsPageThroughItsRowAndShowsADotOnceItsRefreshTimeHasPassed) {
    data.Add("ExchangeShop", ExchangeShopRow("2", ""));
    PutPage("Pages/shop2");
    // The base set-up has already loaded its rows, so the shop's row needs a second Hold. It also
    // replaces the player, this time without scheduled events.
    Hold(Json{{"daily_bonus", {{"1", HeldSign("1", 1)}}}});
    // The device saw the shop last with its next refresh still to come.
    engine::Engine::CurrentSettings()->SetString(std::string(EventTabButton::ExchangeShopRedKey) + "p1" + "2",
                                                 std::to_string(kNow + 60));
    // Starts before the hub opens, so a warning given at any point of opening or tapping is
    // caught.
    testsupport::LogCapture log;
    OpenHub(std::make_shared<EventViewIps>(EventType::Sign, "1"));
    engine::Node* dot = Hub()->GetNode()->Find("Top/Tab-ExchangeShop-2/Red/Dot");
    ASSERT_TRUE(dot);
    EXPECT_FALSE(dot->ActiveSelf());
    // 61 s carries the clock one second past the stored time of kNow + 60. The dot is then redrawn
    // by an explicit RefreshView, so the test does not depend on when a tab refreshes itself.
    Pass(61);
    Hub()->GetNode()->Find("Top/Tab-ExchangeShop-2")->GetComponent<EventTabButton>()->RefreshView();
    EXPECT_TRUE(dot->ActiveSelf());

    TapTab("ExchangeShop-2");
    // No bind is recorded for the shop since its kind has no recording row. That its own row took
    // the page is seen from the missing warning below.
    EXPECT_EQ(Take(), (Names{"bind Sign-1", "click"}));
    EXPECT_EQ(Pages(), (Names{"Sign-1 off", "ExchangeShop-2 on"}));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no page row for ExchangeShop-2"))
        << "the exchange shops' row binds the page";
}

}  // namespace
}  // namespace eventhub_test
