// The ways into a dice board event: its entry on the HUD's event strip (countdown, removal at the end of the
// fight window, red dot, enter button) through the strip's entry row, and its forced pop-up content inside the
// event pop-up (seen mark, close, enter after closing, the static reset).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/events/hub/EventEntryHudView.h"
#include "features/hopscotch/HopscotchEntryViews.h"
#include "features/hopscotch/tests/HopscotchPageFixture.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Template.h"
#include "player/ItemData.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/ShowTimeText.h"

namespace hopscotch_page_test {
namespace {

// Adds to the page fixture the templates that a strip entry and a pop-up are built from, then
// reaches the event both ways. SetUp runs the base first, since it needs its harness and
// registrations, and puts the entry, the pop-up's content and the pop-up's container under the
// paths the design row and the screen registry name. The strip tests go through Strip and EntryOf
// and move the clock with Pass; the pop-up test goes through OpenPopup and taps the content's
// buttons. The seen mark outlives a pop-up, so it is deleted on both sides of each test.
class HopscotchEntryPointsTest : public HopscotchPageFixture {
protected:
    void SetUp() override {
        HopscotchPageFixture::SetUp();
        ContentAEventDrawPopView::RegisterType();
        // The design row's entry_prefab is kEntry, so this is the template behind p10's entry.
        // Each reference is a path from the entry's own root, with the component after "#"; a
        // renamed child needs its reference changed too.
        Json entry = Node("Entry",
                          Json::array({Type("HopscotchEntryView", {{"EnterButton", Ref("Enter#engine::Button")},
                                                                   {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                   {"RedDot", Ref("Red")}})}),
                          Json::array({Button("Enter", {0, 0}),
                                       Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")}),
                                            Json::array(), {0, -80}),
                                       Node("Red", Json::array(), Json::array(), {60, 60})}));
        h.Content().Put(kEntry, TemplateOf(entry));
        Json pop = Node("Pop",
                        Json::array({Type("HopscotchPopView", {{"EnterButton", Ref("Enter#engine::Button")},
                                                               {"CloseButton", Ref("Close#engine::Button")}})}),
                        Json::array({Button("Enter", {0, -300}), Button("Close", {300, 300})}));
        h.Content().Put(kPop, TemplateOf(pop));
        // Written out by hand because the container needs anchors from 0 to 1 with no size of its
        // own, which makes it fill its parent. Its Content child is the node its one field refers
        // to.
        Json container = {
            {"name", ContentAEventDrawPopView::Name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components", Json::array({Type(ContentAEventDrawPopView::Name, {{"Content", Ref("Content")}})})},
            {"children", Json::array({Node("Content")})}};
        // The path is read straight off the registry's entry, so the screen has to be registered
        // by this line.
        h.Content().Put(std::string(ScreenRegistry::Find(ContentAEventDrawPopView::Name)->path), TemplateOf(container));
        // A mark left from before would let the check for 1 pass without this pop-up having
        // written it.
        ForcePopupMarks::Delete(kPop);
    }
    void TearDown() override {
        ForcePopupMarks::Delete(kPop);
        HopscotchPageFixture::TearDown();
    }
    // Null both when the strip holds nothing under that id and when the entry there is of another
    // class.
    static HopscotchEntryView* EntryOf(EventEntryHudView& panel, const std::string& id) {
        return dynamic_cast<HopscotchEntryView*>(panel.Entry(EventView::GetId(EventType::Hopscotch, id)));
    }
    // The hub has to exist, be visible and have this very event selected; a hub open on another
    // event does not count.
    bool HubOpenOn(const std::string& id) {
        EventView* hub = Hub();
        return hub && hub->GetNode()->ActiveInHierarchy() && hub->GetIsCurrentSelectView(id, EventType::Hopscotch);
    }
};

TEST_F(HopscotchEntryPointsTest, TheStripsEntryCountsDownToTheEndOfTheFightAndThenGoes) {
    Hold();
    EventEntryHudView* panel = Strip();
    HopscotchEntryView* entry = EntryOf(*panel, "p10");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Type, EventType::Hopscotch);
    EXPECT_EQ(entry->EventId, "p10");
    // The row ends p10's fight at kNow + 1000 and the test has not called Pass yet, so all 1000
    // seconds are left.
    EXPECT_EQ(entry->ShowTimeText->Seconds(), 1000);

    // 999 of the 1000 seconds leave the entry its last one. Two more make 1001, just past the end.
    Pass(999);
    EXPECT_NE(EntryOf(*panel, "p10"), nullptr);
    Pass(2);
    EXPECT_EQ(EntryOf(*panel, "p10"), nullptr) << "removed at the end of its fight window";
}

TEST_F(HopscotchEntryPointsTest, TheRedDotFollowsHeldDiceElseAPrizeReadyToCollect) {
    Json held = Record("p10", 0);
    held["multi_rewards"] = Json{{"0", 1}};
    // Both items are held with a count of 0 rather than left out, because the loop looks them up
    // and writes to what it finds.
    Hold(Json{{"items", {{"dice", {{"id", "dice"}, {"num", 0}}}, {"lucky", {{"id", "lucky"}, {"num", 0}}}}},
              {"hopscotches", {{"p10", held}}}});
    EventEntryHudView* panel = Strip();
    HopscotchEntryView* entry = EntryOf(*panel, "p10");
    ASSERT_NE(entry, nullptr);
    struct Case {
        int32_t dice, lucky, prize;
        bool red;
    };
    // With no dice, prize state 1 gives no dot. One normal or one lucky die lights it in the same
    // state, and without dice state 2 lights it alone. The last case, state 3, follows a lit one,
    // so it also shows that the dot goes out again.
    for (const Case& c :
         {Case{0, 0, 1, false}, Case{1, 0, 1, true}, Case{0, 1, 1, true}, Case{0, 0, 2, true}, Case{0, 0, 3, false}}) {
        (*user->ItemDictionary->get("dice"))->itemNum = c.dice;
        (*user->ItemDictionary->get("lucky"))->itemNum = c.lucky;
        Dict<int32_t> states;
        states.insert_or_assign("0", c.prize);
        user->HopscotchDictionary->get("p10")->MultiRewardDictionary = states;
        // Two seconds are more than the strip's check interval of 1.
        Pass(2);
        panel->RefreshView();  // the strip's check finds the entry again and redraws its dot
        h.StepFrames(2);
        // Asserted, not just expected, because the next line still reads through the pointer taken
        // before the loop.
        ASSERT_EQ(EntryOf(*panel, "p10"), entry) << "the entry is made once";
        EXPECT_EQ(entry->RedDot.Get()->ActiveSelf(), c.red) << c.dice << c.lucky << c.prize;
    }
}

TEST_F(HopscotchEntryPointsTest, TheEntrysButtonOpensTheHubOnItsEvent) {
    Hold();
    EventEntryHudView* panel = Strip();
    HopscotchEntryView* shown = nullptr;
    // A hidden entry counts as none, since the tap below needs one the player could press.
    if (HopscotchEntryView* entry = EntryOf(*panel, "p10"); entry && entry->GetNode()->ActiveInHierarchy())
        shown = entry;
    ASSERT_NE(shown, nullptr);
    const std::string id = shown->EventId;
    h.Tap(shown->GetNode()->Path() + "/Enter");
    h.StepFrames(4);
    EXPECT_TRUE(HubOpenOn(id));
    // Searched for rather than compared with the whole list, so other recorded calls do not
    // matter.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "click"), calls.end()) << "with the normal button sound";
}

TEST_F(HopscotchEntryPointsTest, ThePopupContentMarksItselfSeenAndEntersTheHubOnlyAfterClosing) {
    Hold();
    ContentAEventDrawPopView* popup = OpenPopup("p10");
    ASSERT_NE(popup, nullptr);
    engine::Node* body = popup->Body(EventActivityType::Hopscotch);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<HopscotchPopView>()->EventId(), "p10");
    // The mark's key is the row's popup_prefab, not the event's id.
    EXPECT_EQ(ForcePopupMarks::GetInt(kPop), 1) << "seen on this device, under the pop-up's template";

    h.Tap(body->Path() + "/Close");
    h.StepFrames(3);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Hub(), nullptr);

    // Opened a second time although it is already marked seen: OpenPopup shows the screen
    // directly. The body is fetched anew for this opening.
    popup = OpenPopup("p10");
    ASSERT_NE(popup, nullptr);
    body = popup->Body(EventActivityType::Hopscotch);
    ASSERT_NE(body, nullptr);
    std::vector<std::string> order;
    // The listener notes whether the hub exists at the moment of the close: "close" if not, "close
    // with the hub" if so. Comparing the whole list also catches a second call or another kind.
    const EventToken heard = HopscotchPopView::CloseItem.Add([&](EventActivityType kind) {
        order.push_back(std::string(kind == EventActivityType::Hopscotch ? "close" : "other") +
                        (Hub() ? " with the hub" : ""));
    });
    h.Tap(body->Path() + "/Enter");
    h.StepFrames(4);
    // CloseItem is static while the listener writes to a local of this test, so it must not stay
    // subscribed.
    HopscotchPopView::CloseItem.Remove(heard);
    EXPECT_EQ(order, (std::vector<std::string>{"close"})) << "the pop-up closes before the hub opens";
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(HubOpenOn("p10"));

    // The soft reload empties the close callback: a close then reaches nobody.
    ASSERT_TRUE(StaticResetRegistry::Find("HopscotchPopView"));
    StaticResetRegistry::Find("HopscotchPopView")();
    EXPECT_EQ(HopscotchPopView::CloseItem.Count(), 0u);
    body->GetComponent<HopscotchPopView>()->CloseButtonClick();
}

}  // namespace
}  // namespace hopscotch_page_test
