// The challenge event's quest-map entry, preview pop-up and top banner on the engine harness against the
// loopback game server: the entry's phases and its scene tap with the opening story, the preview content's
// phases with the device keys it stores and its go and close buttons, and the banner's countdown at the start
// of the fight window.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/challengeevent/ChallengeEventEntryView.h"
#include "features/challengeevent/ChallengeEventPopups.h"
#include "features/challengeevent/ChallengeEventView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "foundation/ui/Clickable.h"
#include "net/PlayerPrefsUtil.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using namespace event_tower_test;

constexpr int64_t kNow = 1'800'000'000;
// The four bounds lie 500 or 1000 seconds either side of kNow, so a test that never moves the
// clock runs in the middle of the fight window, with 500 seconds of it left.
constexpr int64_t V0 = kNow - 1000, F0 = kNow - 500, F1 = kNow + 500, V1 = kNow + 1000;

Json CountDown(const std::string& name) { return Node(name, {Text(), Component("ShowTimeText", Json::object())}); }

// Reference paths start at the Entry node, and the part after "#" picks a component on the node
// found. The button sits beside Content, not inside it, so hiding Content does not take the tap
// target away.
std::string EntryTemplate() {
    Json fields = {{"Content", Ref("Content")},
                   {"NameText", Ref("Content/Name#engine::Text")},
                   {"BackGroundImage", Ref("Content/Bg#engine::Image")},
                   {"EndBanner", Ref("Content/End")},
                   {"CountDownContent", Ref("Content/CountDown")},
                   {"CountDownTime", Ref("Content/CountDown/Time#ShowTimeText")},
                   {"OpenSoonMark", Ref("Content/Soon")},
                   {"OpeningMark", Ref("Content/Opening")},
                   {"EntryButton", Ref("Button#Clickable")}};
    return Template(
        Node("Entry", Json::array({Component("ChallengeEventEntryView", fields)}),
             {Node("Content", Json::array(),
                   {Node("Name", Json::array({Text()})), Node("Bg", Json::array({Image(false)})), Node("End"),
                    Node("CountDown", Json::array(), Json::array({CountDown("Time")})), Node("Soon"), Node("Opening")}),
              Node("Button", Json::array({Component("Clickable", Json::object())}))}));
}

// The two buttons stand 400 units apart so that a tap on one cannot land on the other. Once the
// pop-up has loaded this tree, the tests reach it under the name "Content", not "Preview".
std::string PreviewContentTemplate() {
    Json fields = {{"ContentText", Ref("Content#engine::Text")},
                   {"StatusText", Ref("Status#engine::Text")},
                   {"CountDownTime", Ref("Time#ShowTimeText")},
                   {"GoButton", Ref("Go#engine::Button")},
                   {"CloseButton", Ref("Shut#engine::Button")}};
    return Template(Sized(Node("Preview", Json::array({Component("ChallengeEventPreviewPopupTemplate", fields)}),
                               {Node("Content", Json::array({Text()})), Node("Status", Json::array({Text()})),
                                CountDown("Time"), ButtonNode("Go", -200, 0), ButtonNode("Shut", 200, 0)}),
                          800, 600));
}

// Has the same 1000 by 200 size as the banner area in EventViewTemplate, where the screen places
// it.
std::string BannerTemplate() {
    Json fields = {{"TitleText", Ref("Title#engine::Text")},
                   {"CountDownGroup", Ref("CountDown")},
                   {"CountDownLabel", Ref("CountDown/Label#engine::Text")},
                   {"CountDownTime", Ref("CountDown/Time#ShowTimeText")},
                   {"RuleButton", Ref("Rule#engine::Button")}};
    return Template(
        Sized(Node("Banner", Json::array({Component("ChallengeEventTopBannerView", fields)}),
                   {Node("Title", Json::array({Text()})),
                    Node("CountDown", Json::array(), {Node("Label", Json::array({Text()})), CountDown("Time")}),
                    ButtonNode("Rule", 300, 0)}),
              1000, 200));
}

// Binds only BannerArea. The view's other references stay unset, so a test on this template can
// look at the banner, the requests and the mask, but not at the stages, rank or rewards.
std::string EventViewTemplate() {
    return Template(Sized(
        Node("ChallengeEventView", Json::array({Component("ChallengeEventView", {{"BannerArea", Ref("Banner")}})}),
             Json::array({Sized(Node("Banner"), 1000, 200, 0, 700)})),
        1080, 1920));
}

// Event "ce1" with its entry, preview content, banner and opening story "begin1".
class ChallengeEventEntryAndPopupsTest : public EventTowerScreenFixture {
protected:
    // Tests that call Hold without SetNow count on the fixture's Now lying inside the fight
    // window. If the two constants drifted apart, those tests would run in another phase.
    static_assert(kNow == Now);

    // The base fixture comes first because the harness, the data tables and the screens used here
    // belong to it. The registration precedes the RegisteredViewPath lookup, and Connect comes
    // last, when the event row and the templates are in place.
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterChallengeEventScreens();
        // Each key translates to itself, so an expected text in the tests is simply the key the
        // view looked up.
        for (const char* key : {"ce_name", "ce_in_preview", "ce_popup_preview", "ce_ongoing", "ce_popup_open",
                                "ui_event_preview_cd", "ui_event_ended_cd"})
            I18N::Dictionary()[key] = key;
        // The prefab names must match the paths put into the content below. The entry's own prefab
        // is not put there, because PlaceEntry parses its template directly.
        data.Add("ChallengeEvent", Json{{"id", "ce1"},
                                        {"name", "ce1"},
                                        {"display_name", "ce_name"},
                                        {"entry_prefab", "Event/Entry"},
                                        {"popup_prefab", "Event/Preview"},
                                        {"main_banner_prefab", "Event/Banner"},
                                        {"begin_drama", "begin1"},
                                        {"op_area", Json::array()},
                                        {"challenge_modes", Json::array()}});
        h.Content().Put("Event/Preview", PreviewContentTemplate());
        h.Content().Put("Event/Banner", BannerTemplate());
        h.Content().Put(RegisteredViewPath("ChallengeEventPreviewPopup"),
                        Template(Sized(Node("ChallengeEventPreviewPopup",
                                            Json::array({Component("ChallengeEventPreviewPopupView", Json::object())})),
                                       1080, 1920)));
        for (const char* screen : {"Drama", "ChallengeEventRulePopupView", "ChallengeEventView", "PveListView"})
            ui->AddScreenTemplate(screen);
        // Counted, not just flagged, so that a second raise by one tap would show up.
        cancels_ = ForcePopUpManager::CancelPopupAction.Subscribe([this] { ++cancels; });
        Connect();
    }
    void TearDown() override {
        // The subscription's callback writes to this fixture, so it is dropped before anything
        // else is torn down. The static resets follow while the harness still exists; the event
        // screen's banner map, for one, is static and would otherwise carry its references into
        // the next test.
        cancels_.Reset();
        Clickable::ResetStaticFields();
        ChallengeEventTopBannerView::ResetStaticFields();
        ChallengeEventView::ResetStaticFields();
        EventTowerScreenFixture::TearDown();
    }
    // The player holding "ce1", loaded at the current time.
    void Hold(const std::string& members = "") {
        // The extra members are raw JSON spliced in after view_end_time, so the caller passes them
        // without a leading comma. The load uses the clock's time, so SetNow has to come before
        // Hold.
        Player(R"("challenge_events": {"ce1": {"view_start_time": )" + std::to_string(V0) +
                   R"(, "fight_start_time": )" + std::to_string(F0) + R"(, "fight_end_time": )" + std::to_string(F1) +
                   R"(, "view_end_time": )" + std::to_string(V1) + (members.empty() ? "" : ", " + members) + "}}",
               UserDataUpdateManager::Time);
        // Forgets that the opening story was played on this device. Every Hold therefore starts
        // with the story still due, as far as the device mark is concerned.
        PlayerPrefsUtil::DeleteKey("challenge_event_ce1");
    }
    // The entry on a scene root, given the event id.
    ChallengeEventEntryView* PlaceEntry() {
        // EntryAt searches for a root with exactly this name and takes the first one, so only one
        // Map should exist at a time.
        engine::Node* map = h.Engine().ActiveScene()->CreateRoot("Map");
        const auto parsed = engine::Template::Parse(EntryTemplate(), "Entry");
        engine::Node* node = h.Engine().Instantiate(*parsed, map, "Entry");
        auto* entry = node->GetComponent<ChallengeEventEntryView>();
        entry->SetData("ce1");
        h.StepFrames(2);
        return entry;
    }
    engine::Node* EntryAt(const std::string& path) {
        for (engine::Node* root : h.Engine().ActiveScene()->RootNodes())
            if (root->Name() == "Map") return root->Find("Entry/" + path);
        return nullptr;
    }
    // The names come in the order of the list here, not in stack order, and other screens are not
    // reported. An empty result means only that neither of these two is open.
    std::vector<std::string> Opened() {
        std::vector<std::string> names;
        for (const char* screen : {"Drama", "ChallengeEventView"})
            if (ui->Manager().CheckUiExistInStack(screen)) names.emplace_back(screen);
        return names;
    }
    engine::Node* Preview(const std::string& path = "") {
        return Under(UiLayerEnum::Popup, "ChallengeEventPreviewPopup", path);
    }
    ShowTimeText* TimeOf(engine::Node* node) { return node ? node->GetComponent<ShowTimeText>() : nullptr; }

    int cancels = 0;
    Event<>::Subscription cancels_;
};

}  // namespace

TEST_F(ChallengeEventEntryAndPopupsTest, TheEntryShowsEachPhaseWithItsMarksAndItsCountdownMovesItOn) {
    struct Case {
        const char* what;
        int64_t now;
        bool content, soon, opening, end;
        float scale;
        int64_t seconds;
    };
    // Each row sits on a bound or one second before it: a phase includes its first second and
    // excludes its last bound, so F0 is already the fight window and F1 already the end. The
    // countdowns come to 500, 1000 and 500 seconds. In the two rows without content only the
    // hidden content is checked; their other values are not compared.
    const std::vector<Case> cases{
        {"before the view window", V0 - 1, false, false, false, false, 1, 0},
        {"the preview", V0, true, true, false, false, 1, F0 - V0},
        {"the fight window", F0, true, false, true, false, 1, F1 - F0},
        {"after the fights", F1, true, false, false, true, 0, V1 - F1},
        {"after the view window", V1, false, false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetNow(c.now);
        Hold();
        PlaceEntry();
        EXPECT_EQ(Shown(EntryAt("Content")), c.content);
        if (c.content) {
            EXPECT_EQ(TextOf(EntryAt("Content/Name")), "ce_name");
            EXPECT_EQ(Shown(EntryAt("Content/Soon")), c.soon);
            EXPECT_EQ(Shown(EntryAt("Content/Opening")), c.opening);
            EXPECT_EQ(EntryAt("Content/End")->ActiveSelf(), c.end);
            // After the fights the countdown is scaled to 0, yet its time still runs the 500
            // seconds to V1, as the next check shows.
            EXPECT_EQ(EntryAt("Content/CountDown")->Rect().localScale.x, c.scale);
            EXPECT_EQ(TimeOf(EntryAt("Content/CountDown/Time"))->Seconds(), c.seconds);
        }
        // Destroys the Map root, the entry's parent. Left in place, it would be the first Map that
        // EntryAt finds in the next case.
        h.Engine().Destroy(EntryAt("")->Parent());
        h.StepFrames(1);
    }

    // One second before the fight window the countdown's end moves the entry into it.
    SetNow(F0 - 1);
    Hold();
    PlaceEntry();
    EXPECT_TRUE(Shown(EntryAt("Content/Soon")));
    // The entry is not given its data again here, so the change of marks can only come from its
    // own update. The new countdown is the full 1000 seconds of the fight window.
    SetNow(F0);
    h.StepFrames(3);
    EXPECT_FALSE(Shown(EntryAt("Content/Soon")));
    EXPECT_TRUE(Shown(EntryAt("Content/Opening")));
    EXPECT_EQ(TimeOf(EntryAt("Content/CountDown/Time"))->Seconds(), F1 - F0);
}

TEST_F(ChallengeEventEntryAndPopupsTest, TheFirstSceneTapInTheFightWindowPlaysTheOpeningStoryThenOpensTheEvent) {
    Hold();
    PlaceEntry();
    h.Tap("Map/Entry/Button");
    h.StepFrames(2);
    // Only the story is open at this point; the event has to wait for the story's callback.
    ASSERT_EQ(Opened(), std::vector<std::string>{"Drama"});
    const auto story = UiViewParam::ParamAs<StoryLineViewParam>(ui->Screen("Drama")->LastParam);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->StoryLineId, "begin1");
    // The mark is already stored while the story is still open, so it does not depend on the story
    // being finished. Key and value are the same text.
    EXPECT_EQ(PlayerPrefsUtil::GetString("challenge_event_ce1"), "challenge_event_ce1");
    // The test ends the story itself by calling the callback it was handed, and that call is what
    // opens the event.
    story->OnCompleteCallback();
    h.StepFrames(2);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("ChallengeEventView"));
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("ChallengeEventView")->LastParam), "ce1");
    // Both screens are closed so that the next Opened reports only what the second tap brings up.
    ui->Manager().CloseUi("ChallengeEventView");
    ui->Manager().CloseUi("Drama");
    h.StepFrames(2);

    h.Tap("Map/Entry/Button");
    h.StepFrames(2);
    EXPECT_EQ(Opened(), std::vector<std::string>{"ChallengeEventView"}) << "the second tap opens the event at once";
}

TEST_F(ChallengeEventEntryAndPopupsTest, OutsideTheFightWindowTheStoryNeverPlaysAndAfterTheViewWindowATapDoesNothing) {
    // One second before F0 the preview still holds. The tap must also leave the device mark unset,
    // or the story would be lost for the fight window.
    SetNow(F0 - 1);
    Hold();
    PlaceEntry();
    h.Tap("Map/Entry/Button");
    h.StepFrames(2);
    EXPECT_EQ(Opened(), std::vector<std::string>{"ChallengeEventView"}) << "the preview opens the event at once";
    EXPECT_FALSE(PlayerPrefsUtil::HasKey("challenge_event_ce1"));
    ui->Manager().CloseUi("ChallengeEventView");
    h.StepFrames(2);

    // The entry placed earlier is tapped again with only the clock changed, so the tap must
    // respect the view window's end without fresh data.
    SetNow(V1);
    h.Tap("Map/Entry/Button");
    h.StepFrames(2);
    EXPECT_TRUE(Opened().empty());

    // A player who has fought a stage of the event skips the story.
    SetNow(F0);
    // Hold also deletes the device mark, so it is the stage record, and not an earlier story, that
    // makes this tap skip the story. SetData then hands the reloaded record's event to the entry
    // placed before.
    Hold(R"("stages": {"s1": {"id": "s1", "defaulted": 0}})");
    EntryAt("")->GetComponent<ChallengeEventEntryView>()->SetData("ce1");
    h.StepFrames(2);
    h.Tap("Map/Entry/Button");
    h.StepFrames(2);
    EXPECT_EQ(Opened(), std::vector<std::string>{"ChallengeEventView"});
}

TEST_F(ChallengeEventEntryAndPopupsTest, ThePreviewContentShowsItsPhaseAndStoresTheEventUnderThePhasesDeviceKey) {
    struct Case {
        const char* what;
        int64_t now;
        const char* content;
        const char* status;
        const char* key;  // the device key holding the event id; null for none
        int64_t seconds;
    };
    // At F1 the content is already blank, with a countdown of 0 and no mark, and it stays so 5
    // seconds later. F0 belongs to the fight window, which gives 1000 seconds.
    const std::vector<Case> cases{
        {"the preview", F0 - 10, "ce_in_preview", "ce_popup_preview", "ChallengeEventPreviewp1", 10},
        {"the fight window", F0, "ce_ongoing", "ce_popup_open", "ChallengeEventOngoingp1", F1 - F0},
        {"the end of the fights", F1, "", "", nullptr, 0},
        {"after the fights", F1 + 5, "", "", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetNow(c.now);
        Hold();
        // Both marks are cleared for every case, since one stored by an earlier case would
        // otherwise pass for this one.
        for (const char* key : {"ChallengeEventPreviewp1", "ChallengeEventOngoingp1"}) ForcePopupMarks::Delete(key);
        ui->Manager().ShowUi("ChallengeEventPreviewPopup", std::string("ce1"));
        h.StepFrames(3);
        ASSERT_NE(Preview("Content"), nullptr);
        // The first Content is the loaded tree inside the pop-up, the second its text node.
        EXPECT_EQ(TextOf(Preview("Content/Content")), c.content);
        EXPECT_EQ(TextOf(Preview("Content/Status")), c.status);
        EXPECT_EQ(TimeOf(Preview("Content/Time"))->Seconds(), c.seconds);
        // Checks both keys, so storing the event under the other phase's key fails too. The null
        // test comes first because a std::string must not be built from a null pointer.
        for (const char* key : {"ChallengeEventPreviewp1", "ChallengeEventOngoingp1"})
            EXPECT_EQ(ForcePopupMarks::GetText(key), c.key && std::string(c.key) == key ? "ce1" : "") << key;
        TapNode(Preview("Content/Shut"));
        h.StepFrames(2);
        EXPECT_FALSE(Shown(Preview())) << "close only closes";
        EXPECT_EQ(Preview("Content"), nullptr) << "the content goes with the pop-up";
    }
    // Four closes in a row have neither ended the queue's pass nor opened the event; both are left
    // to the go button.
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("ChallengeEventView"));
}

TEST_F(ChallengeEventEntryAndPopupsTest, GoEndsTheQueuesPassOpensTheEventAndClosesThePreview) {
    Hold();
    ui->Manager().ShowUi("ChallengeEventPreviewPopup", std::string("ce1"));
    h.StepFrames(3);
    TapNode(Preview("Content/Go"));
    h.StepFrames(2);
    // Exactly one raise for one tap, and the event screen receives the same id the pop-up was
    // opened with.
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("ChallengeEventView")->LastParam), "ce1");
    EXPECT_FALSE(Shown(Preview()));
}

TEST_F(ChallengeEventEntryAndPopupsTest,
       ABannerSetUpAtTheStartOfTheFightWindowAsksForTheScoreOnceAndGoesBackWithTheScreen) {
    // Has to come before ShowUi, so that the screen opens with the real view component and its
    // banner area in place of the plain screen from SetUp.
    h.Content().Put(RegisteredViewPath("ChallengeEventView"), EventViewTemplate());  // the real screen
    // At exactly F0 the banner's countdown is F0 - F0 = 0, so it ends as soon as it is set up, and
    // its end asks for the score again.
    SetNow(F0);
    Hold();
    server.Reply("get_challenge_event_self_info", Json{{"rank", 0}, {"score", 10}});
    ui->Manager().ShowUi("ChallengeEventView", std::string("ce1"));
    // The first request comes from opening the screen with the event id, the second from the
    // banner's countdown, so they are awaited one after the other.
    UntilAnswered(1);
    ASSERT_TRUE(h.RunUntilExternal([&] { return RequestCount("get_challenge_event_self_info") == 2; },
                                   std::chrono::seconds(5)));
    UntilAnswered(2);
    h.StepFrames(3);
    // The extra frames give a third request time to appear. A countdown that restarted at 0 after
    // every reply would keep asking.
    EXPECT_EQ(RequestCount("get_challenge_event_self_info"), 2u) << "the countdown of 0 asks exactly once more";
    engine::Node* banner = Under(UiLayerEnum::Normal, "ChallengeEventView", "Banner/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(TextOf(banner->Find("Title")), "ce_name");
    // In this second the banner still carries the preview label with 0 left, whereas the entry and
    // the preview content already count F0 as the fight window.
    EXPECT_EQ(TextOf(banner->Find("CountDown/Label")), "ui_event_preview_cd");
    EXPECT_EQ(TimeOf(banner->Find("CountDown/Time"))->Seconds(), 0);
    EXPECT_FALSE(MaskShown());

    TapNode(banner->Find("Rule"));
    h.StepFrames(2);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("ChallengeEventRulePopupView"));
    ui->Manager().CloseUi("ChallengeEventRulePopupView");

    ui->Manager().CloseUi("ChallengeEventView");
    h.StepFrames(2);
    // The node is still read after its screen has closed, which works only because the banner is
    // handed back and hidden, not destroyed.
    EXPECT_FALSE(Shown(banner)) << "the banner is back in the pool";
}
