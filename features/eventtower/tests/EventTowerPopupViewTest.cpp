// The event tower's start pop-up on the engine harness: the screen fills itself with the tower's content
// template once it has loaded, and the content shows the title, the time left to fight and the realms the
// tower asks for; its close and go-to buttons close the pop-up, the go-to button then opens the PVE hub.

#include <memory>
#include <string>

#include "features/eventtower/EventTowerPopupView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "testsupport/LanguageLoader.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace event_tower_popup_test {

using namespace event_tower_test;

constexpr const char* kPopup = "EventTowerPopupView";
// Has to match the popup_style of the tower's design row, since that is where the screen takes the
// path of its content from.
constexpr const char* kContent = "EventTower/Prefabs/Popup_t1";
constexpr int64_t kStart = 1'800'000'000;  // the fixture's Now
constexpr int64_t kFightEnd = kStart + 1000;

// Three realm images, two close buttons.
std::string ContentTemplate() {
    // Each reference names a node of the tree below and the component on it, so renaming a node
    // there means changing it here too. There is one realm image more than the tower has realms,
    // which leaves one to be hidden.
    Json fields = {{"CloseButtons", {Ref("Close#engine::Button"), Ref("Shade#engine::Button")}},
                   {"GoToButton", Ref("Go#engine::Button")},
                   {"TitleText", Ref("Title#engine::Text")},
                   {"CountdownText", Ref("Time#ShowTimeText")},
                   {"RealmImages", {Ref("R0#engine::Image"), Ref("R1#engine::Image"), Ref("R2#engine::Image")}}};
    return Template(Sized(
        Node("Content", Json::array({Component("EventTowerPopupItem", fields)}),
             {ButtonNode("Close", 300, 400), ButtonNode("Shade", -300, 400), ButtonNode("Go", 0, -300),
              Node("Title", Json::array({Text()})), Node("Time", {Text(), Component("ShowTimeText", Json::object())}),
              Node("R0", Json::array({Image(false)})), Node("R1", Json::array({Image(false)})),
              Node("R2", Json::array({Image(false)}))}),
        300, 300));
}

// Sets up one tower whose fight span is already open at the fixture's Now and ends 1000 later, so
// the countdown has time left to show.
class EventTowerPopupViewTest : public EventTowerScreenFixture {
protected:
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        data.Add("EventTower", Json{{"id", "t1"},
                                    {"name", "t1"},
                                    {"popup_style", kContent},
                                    {"popup_title", "tower_title"},
                                    {"hero_constraint", Json::parse(R"([["hr", {"realm": [1, 2]}]])")},
                                    {"schedule",
                                     {{{"view_time_start", kStart - 1000},
                                       {"view_time_end", kFightEnd + 1000},
                                       {"fight_time_start", kStart},
                                       {"fight_time_end", kFightEnd}}}},
                                    {"progress_chest", Json::array()},
                                    {"rank_rewards", Json::array()}});
        Connect();
        testsupport::LoadLanguage({"tower_title=The tower rises"});
        // The screen's frame as the sample content holds it; the content comes from the tower's own template.
        PutSample(RegisteredViewPath(kPopup));
        // Stored under the path that the tower's row names, apart from the screen's own frame, so
        // a test can hold back the content while the screen itself opens.
        h.Content().Put(kContent, ContentTemplate());
        ui->AddScreenTemplate("PveListView");
    }
    // Without a record the player data has no event towers at all. The pop-up is opened with the
    // same tower id in both cases.
    void Hold(bool record) { Player(record ? R"("event_towers": {"t1": {"base_id": "t1"}})" : "", Now); }
    // The frames stepped here give the content time to load and be instantiated. A test that wants
    // to see the state before that has to open the screen itself.
    void Open() {
        auto ips = std::make_shared<EventTowerPopupViewIps>();
        ips->EventTowerId = "t1";
        ui->Manager().ShowUi(kPopup, ips);
        h.StepFrames(6);
    }
    // The instantiated content: the screen's one child.
    engine::Node* Content(const std::string& path = "") {
        engine::Node* root = Under(UiLayerEnum::Popup, kPopup);
        if (!root || root->Children().empty()) return nullptr;
        engine::Node* content = root->Children().front();
        return path.empty() ? content : content->Find(path.substr(1));
    }
    bool PopupOpen() { return Shown(Under(UiLayerEnum::Popup, kPopup)); }
    // A screen that was never created counts as closed, so a test can ask for the PVE hub without
    // opening it first.
    bool ScreenOpen(const std::string& name) {
        testsupport::TestScreen* screen = ui->Screen(name);
        return screen && screen->GetNode()->ActiveInHierarchy();
    }
};

TEST_F(EventTowerPopupViewTest, FillsItselfWithTheTowersContentAndShowsTitleTimeAndRealms) {
    Hold(true);
    // Held back before the screen is shown, otherwise the content could arrive within the first
    // frames and the empty state would never be seen.
    h.Hold(kContent);
    auto ips = std::make_shared<EventTowerPopupViewIps>();
    ips->EventTowerId = "t1";
    ui->Manager().ShowUi(kPopup, ips);
    h.StepFrames(4);
    ASSERT_NE(Under(UiLayerEnum::Popup, kPopup), nullptr);
    EXPECT_EQ(Content(), nullptr) << "nothing until the content has loaded";
    h.Unhold(kContent);
    h.StepFrames(6);
    ASSERT_TRUE(Shown(Content()));
    EXPECT_EQ(Under(UiLayerEnum::Popup, kPopup)->Children().size(), 1u);
    // The template is a fixed 300 by 300, so an anchor reaching 1 shows that the screen stretches
    // the content after instantiating it.
    EXPECT_EQ(Content()->Rect().anchorMax.x, 1.0f);
    EXPECT_EQ(TextOf(Content("/Title")), "The tower rises");
    EXPECT_TRUE(Shown(Content("/R0")));
    EXPECT_TRUE(Shown(Content("/R1")));
    EXPECT_FALSE(Shown(Content("/R2"))) << "two realms, two images";
    // Checks just that some time is shown and leaves its exact wording open.
    EXPECT_EQ(TextOf(Content("/Time")).empty(), false);
}

// The hub can open here because SetUp added a template for it. Both results are read after the
// same three frames, so this shows that the pop-up is closed and the hub open, not which came
// first.
TEST_F(EventTowerPopupViewTest, GoToClosesThePopupThenOpensThePveHub) {
    Hold(true);
    Open();
    ASSERT_TRUE(Shown(Content()));
    TapNode(Content("/Go"));
    h.StepFrames(3);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(ScreenOpen("PveListView"));
}

TEST_F(EventTowerPopupViewTest, EveryCloseButtonClosesAndTheModelForgetsTheTower) {
    Hold(false);  // a tower no longer held counts down nothing and stays open
    Open();
    ASSERT_TRUE(Shown(Content()));
    // The view is fetched while the pop-up is open and read again after closing, which relies on
    // closing hiding the screen and not destroying it.
    EventTowerPopupView* view = Under(UiLayerEnum::Popup, kPopup)->GetComponent<EventTowerPopupView>();
    EXPECT_EQ(view->ModelView().Id, "t1");
    // Shade is the second entry of CloseButtons, so this tap shows that the handler is not tied to
    // the first button alone.
    TapNode(Content("/Shade"));
    h.StepFrames(3);
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(ScreenOpen("PveListView"));
    // The id is emptied on closing, so the model does not keep the last tower while the pop-up is
    // closed.
    EXPECT_EQ(view->ModelView().Id, "");
}

}  // namespace event_tower_popup_test
