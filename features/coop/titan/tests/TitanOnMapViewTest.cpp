// The titan on the campaign map on the engine harness: the slot view on a map root built in code, the titan
// template placed from the content store, the titan record pushed by the loopback game server over the
// websocket transport, taps by path on the placed titan, and the countdowns on the manual clock.

#include <memory>
#include <string>

#include "features/alliance/commands/UserAllianceCommands.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/titan/TitanOnMapView.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/coop/titan/TitanRegistration.h"
#include "features/coop/titan/TitanWidgets.h"
#include "features/coop/titan/tests/TitanRows.h"
#include "foundation/ui/Clickable.h"
#include "net/CommonData.h"
#include "net/PlayerPrefsUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace {

// The engine names the titan placed in a slot after its template's root.
constexpr const char* kPlaced = "TitanOnMap (Copy)";

// Builds the placed titan's template. The node paths in the field references run from the
// template's root, so they must match the node names built below: renaming "Escape", for example,
// also means changing "Titan/Escape" here and in the tests.
Json MapTitanTemplate() {
    Json fields = {{"WaitingIcon", Ref("Waiting")},
                   {"TitanNode", Ref("Titan")},
                   {"EscapeCountDown", Ref("Titan/Escape", "ShowTimeText")},
                   {"StarsPanel", Ref("Titan/Stars", "TitanStarsPanel")},
                   {"StarCountText", Ref("Titan/StarCount", "engine::TextMesh")},
                   {"HpSlider", Ref("Titan/Hp", "TitanHpSlider")},
                   {"Clickable", Ref("Titan", "Clickable")},
                   {"NextTitanCountDown", Ref("Waiting/CountDown", "ShowTimeText")},
                   {"ProcessingText", Ref("Titan/Processing")}};
    Json bar = Node("Bar", 0, 0, Json::array({{{"type", "engine::SpriteRenderer"}}}));
    // The bar's full width. The tests measure health against it, so half health reads as 100.
    bar["rect"]["sizeDelta"] = {200, 20};
    Json hp = Node("Hp", 0, 0,
                   Json::array({{{"type", "TitanHpSlider"},
                                 {"fields", {{"SpriteRenderer", Ref("Titan/Hp/Bar", "engine::SpriteRenderer")}}}}}),
                   Json::array({bar}));
    // Four star nodes, one more than the three stars of the test titan, so a test can see both the
    // last lit star and an unlit one.
    Json stars = Json::array({Node("S0"), Node("S1"), Node("S2"), Node("S3")});
    // The Clickable sits on this node and not on the root, so taps must name a path ending in
    // "/Titan". Hiding this node also hides the countdown, stars, health bar and processing mark
    // beneath it.
    Json titan = Node(
        "Titan", 0, 0, Json::array({{{"type", "Clickable"}}}),
        Json::array({TimerNode("Escape"), Node("Stars", 0, 0, Json::array({{{"type", "TitanStarsPanel"}}}), stars),
                     Node("StarCount", 0, 0, Json::array({{{"type", "engine::TextMesh"}}})), hp, Node("Processing")}));
    // "Waiting" is a sibling of "Titan", so one look can be shown while the other is hidden.
    return Template(
        Node("TitanOnMap", 0, 0, Json::array({{{"type", "TitanOnMapView"}, {"fields", fields}}}),
             Json::array({Node("Waiting", 0, 0, Json::array(), Json::array({TimerNode("CountDown")})), titan})));
}

// Builds the map root with slots at x 0, 5 and 10. Nodes and references are added in the same
// loop, so index i in PositionTransforms is the node "Slot<i>", and a pushed pos of 1 means Slot1.
Json MapTemplate() {
    Json slots = Json::array();
    Json refs = Json::array();
    for (int i = 0; i < 3; ++i) {
        slots.push_back(Node("Slot" + std::to_string(i), 5.0f * static_cast<float>(i), 0));
        refs.push_back(Ref("Slot" + std::to_string(i)));
    }
    return Template(
        Node("TitanMap", 0, 0,
             Json::array({{{"type", "TitanPositionOnMapView"}, {"fields", {{"PositionTransforms", refs}}}}}), slots));
}

class TitanOnMapViewTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterTitanViews();
        titan_rows::Add(data);
        // Both screens a tap can lead to need a template here, the story screen and the alliance
        // page.
        ui->AddScreenTemplate("AllianceView");
        ui->AddScreenTemplate("Drama");
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    }
    void TearDown() override {
        // These statics outlive a test. They are cleared before the base fixture is torn down, so
        // the next test does not start with a reference to this test's nodes.
        TitanPositionOnMapView::ResetStaticFields();
        Clickable::ResetStaticFields();
        AllianceView::TitanPageSlot = nullptr;
        ScreensFixture::TearDown();
    }
    // The player "p1" in "a7", then the map root with its three slots.
    void OpenMap(bool withTemplate = true) {
        // With false the content store stays without the titan template, which lets a test push a
        // titan that cannot be placed.
        if (withTemplate) h.Content().Put(TitanPositionOnMapView::TemplatePath, MapTitanTemplate().dump());
        Start(Json{{"alliance_id", "a7"}});
        Fetch(ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}}));
        Listen();
        // The map is created after the player's alliance has been fetched, so the view starts with
        // the alliance known but with no titan pushed yet.
        auto parsed = engine::Template::Parse(MapTemplate().dump(), "TitanMap");
        map = h.Engine().Instantiate(*parsed, nullptr, "TitanMap");
        h.StepFrames(3);
    }
    // Also takes a null JSON value, which sends "titan": null and stands for a titan that is gone.
    void PushTitan(const Json& titan) {
        PushAndSettle("push_titan", Json{{"titan", titan}});
        h.StepFrames(2);  // the template's load and the placed view's first refresh
    }
    // Builds a titan for a zero-based slot and a state. The end time is counted from the clock at
    // the call, so a fresh push reads 600 seconds even after a test has advanced the clock.
    Json TitanAt(int32_t pos, int32_t state, float hp = 250) {
        Json titan = titan_rows::TitanJson("now_stage", "old_stage", hp, 0, 5, 9, state);
        titan["pos"] = pos;
        titan["end_time"] = Now() + 600;
        return titan;
    }
    // The slot that holds a titan, or -1.
    int32_t Placed() {
        for (int i = 0; i < 3; ++i)
            if (map->Find("Slot" + std::to_string(i) + "/" + std::string(kPlaced))) return i;
        return -1;
    }
    engine::Node* Titan() {
        for (int i = 0; i < 3; ++i)
            if (engine::Node* node = map->Find("Slot" + std::to_string(i) + "/" + std::string(kPlaced))) return node;
        return nullptr;
    }
    bool Shown(const std::string& path) {
        engine::Node* node = Titan() ? Titan()->Find(path) : nullptr;
        // Looks at the whole parent chain, so a node under a hidden parent counts as hidden. It is
        // also false when no titan is placed, so a negative check means something only after the
        // titan is known to be there.
        return node && node->ActiveInHierarchy();
    }
    // The seconds a countdown of the placed titan shows, or -1 without one.
    int64_t Seconds(const std::string& path) {
        engine::Node* node = Titan() ? Titan()->Find(path) : nullptr;
        ShowTimeText* timer = node ? node->GetComponent<ShowTimeText>() : nullptr;
        return timer ? timer->Seconds() : -1;
    }
    // The health bar's width, or -1 without one.
    float BarWidth() {
        engine::Node* node = Titan() ? Titan()->Find("Titan/Hp/Bar") : nullptr;
        return node ? node->Rect().sizeDelta.x : -1.0f;
    }
    // The tap path from the map root. It needs a placed titan: without one Placed() gives -1 and
    // the path names a slot that does not exist.
    std::string TitanPath() {
        return "TitanMap/Slot" + std::to_string(Placed()) + "/" + std::string(kPlaced) + "/Titan";
    }

    // Set by OpenMap(). The helpers above dereference it, so a test must open the map before it
    // calls them.
    engine::Node* map = nullptr;
};

}  // namespace

TEST_F(TitanOnMapViewTest, TheTitanStandsInItsSlotAndLeavesWithTheAlliance) {
    OpenMap();
    // An open map alone places nothing; the marker comes with the first push.
    EXPECT_EQ(Placed(), -1);
    EXPECT_EQ(TitanPositionOnMapView::CurTitanTransform.Get(), nullptr);
    PushTitan(TitanAt(1, 0));
    ASSERT_EQ(Placed(), 1);
    EXPECT_EQ(TitanPositionOnMapView::CurTitanTransform.Get(), map->Find("Slot1"));
    const engine::RectTransform& rect = Titan()->Rect();
    // The slot itself stands at x 5, so an anchored x of 0 shows that the titan is positioned
    // relative to its slot.
    EXPECT_EQ(rect.localScale.x, 1.0f);
    EXPECT_EQ(rect.anchoredZ, -1.0f);
    EXPECT_EQ(rect.anchoredPosition.x, 0.0f);

    PushTitan(TitanAt(2, 0));
    EXPECT_EQ(Placed(), 2) << "moved";
    // The old slot must be empty after the move; otherwise two markers would stand on the map, and
    // Placed() would report the lower slot.
    EXPECT_EQ(map->Find("Slot1")->ChildCount(), 0u);

    // Out of range: logged, the map as it was.
    for (int32_t pos : {3, -2}) {
        PushTitan(TitanAt(pos, 0));
        EXPECT_TRUE(
            log.Contains("Titan Position Out Of Range! Pos:" + std::to_string(pos) + "   PositionTransformLength:3"));
        EXPECT_EQ(Placed(), 2);
        EXPECT_EQ(TitanPositionOnMapView::CurTitanTransform.Get(), map->Find("Slot2"));
    }

    // Leaving the alliance must clear the marker by itself; no null titan is pushed here.
    server->Reply("leave_alliance", Json::object());
    std::make_shared<UserAllianceLeaveCommand>(Now(), user)->Execute();
    SettleAll();
    h.StepFrames(2);
    EXPECT_EQ(Placed(), -1);
    EXPECT_EQ(TitanPositionOnMapView::CurTitanTransform.Get(), nullptr);
}

TEST_F(TitanOnMapViewTest, ANullTitanRemovesTheMarkerAndAMissingTemplateIsLogged) {
    OpenMap(false);
    PushTitan(TitanAt(0, 0));
    EXPECT_TRUE(log.Contains("TitanOnMap Prefab is Null!"));
    EXPECT_EQ(Placed(), -1);
    // The template arrives after the failed attempt. Pushing the same titan again must then place
    // it, so a missing template may not block later pushes.
    h.Content().Put(TitanPositionOnMapView::TemplatePath, MapTitanTemplate().dump());
    PushTitan(TitanAt(0, 0));
    ASSERT_EQ(Placed(), 0);
    PushTitan(nullptr);
    EXPECT_EQ(Placed(), -1);
    EXPECT_EQ(TitanPositionOnMapView::CurTitanTransform.Get(), nullptr);
}

TEST_F(TitanOnMapViewTest, EachStateShowsItsLook) {
    OpenMap();
    CommonData::PushSetting = nullptr;
    // State 0 is the attackable look: the countdown and health bar show, while the waiting and
    // processing nodes are hidden.
    PushTitan(TitanAt(0, 0, 250));
    ASSERT_NE(Titan(), nullptr);
    EXPECT_TRUE(Shown("Titan"));
    EXPECT_FALSE(Shown("Waiting"));
    EXPECT_TRUE(Shown("Titan/Escape"));
    EXPECT_TRUE(Shown("Titan/Hp"));
    EXPECT_FALSE(Shown("Titan/Processing"));
    EXPECT_EQ(Seconds("Titan/Escape"), 600);
    EXPECT_EQ(Titan()->Find("Titan/StarCount")->GetComponent<engine::TextMesh>()->text, "3");
    // Three stars light S0 to S2, so S2 is the last one shown and S3 the first one hidden.
    EXPECT_TRUE(Shown("Titan/Stars/S2"));
    EXPECT_FALSE(Shown("Titan/Stars/S3"));
    // Health 500 at level 5: half the bar.
    EXPECT_FLOAT_EQ(BarWidth(), 100.0f);
    // The countdown steps once a frame in which the clock moved on: two seconds, one at a time.
    Advance(1);
    Advance(1);
    EXPECT_EQ(Seconds("Titan/Escape"), 598);

    // State 1 keeps the titan node visible but swaps the countdown and health bar for the
    // processing mark.
    PushTitan(TitanAt(0, 1));
    EXPECT_TRUE(Shown("Titan/Processing"));
    EXPECT_FALSE(Shown("Titan/Escape")) << "no countdown";
    EXPECT_FALSE(Shown("Titan/Hp")) << "no health bar";

    // State 2 hides the whole titan node and shows the waiting one. The same end_time now feeds
    // the waiting countdown, which starts at 600 again because TitanAt() counted from the advanced
    // clock.
    PushTitan(TitanAt(0, 2));
    EXPECT_FALSE(Shown("Titan"));
    EXPECT_TRUE(Shown("Waiting"));
    EXPECT_EQ(Seconds("Waiting/CountDown"), 600);
    Advance(1);
    EXPECT_EQ(Seconds("Waiting/CountDown"), 599);

    // A monster without health at its level shows an empty bar.
    Json empty = TitanAt(0, 0, 40);
    // The titan still has 40 health, so the empty bar comes from the level alone.
    empty["level"] = 0;
    PushTitan(empty);
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
}

TEST_F(TitanOnMapViewTest, TheFirstTapPlaysTheDramaThenOpensThePageAndLaterTapsOpenItAtOnce) {
    OpenMap();
    // In state 1 a tap must neither open a screen nor store the first-show key; otherwise the
    // story would be used up before the titan is available.
    PushTitan(TitanAt(0, 1));
    ASSERT_NE(Titan(), nullptr);
    h.Tap(TitanPath());
    h.Step();
    h.StepFrames(3);
    EXPECT_FALSE(Open("Drama")) << "not available: nothing";
    EXPECT_FALSE(Open("AllianceView"));
    EXPECT_FALSE(PlayerPrefsUtil::HasKey(TitanOnMapModelView::FirstShowKey));

    PushTitan(TitanAt(0, 0));
    h.Tap(TitanPath());
    h.Step();
    h.StepFrames(3);
    ASSERT_TRUE(Open("Drama"));
    EXPECT_FALSE(Open("AllianceView"));
    // The stored value is 0, so the default of -1 tells a stored key from a missing one. The key
    // is written when the story opens, not when it completes.
    EXPECT_EQ(PlayerPrefsUtil::GetInt(TitanOnMapModelView::FirstShowKey, -1), 0) << "stored at once";
    // The real key carries the player's id, so another player on the same device still gets the
    // story.
    EXPECT_EQ(PlayerPrefsUtil::GetRealKey(TitanOnMapModelView::FirstShowKey), "p1_titan_first_show");
    auto story = UiViewParam::ParamAs<StoryLineViewParam>(ui->Screen("Drama")->LastParam);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->StoryLineId, "drama_titan");
    ASSERT_TRUE(story->OnCompleteCallback);
    // Calling the callback by hand stands for the story's end. The alliance page must wait for it,
    // which is why it was still closed above.
    story->OnCompleteCallback();
    h.StepFrames(3);
    ASSERT_TRUE(Open("AllianceView"));
    auto page = UiViewParam::ParamAs<AllianceViewIps>(ui->Screen("AllianceView")->LastParam);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageType, AllianceViewPageType::TiTansPanel);

    // Both screens are closed, each on its own layer, so the checks after the next tap see what
    // that tap opened and nothing left from the first one.
    ui->Manager().PopUi("AllianceView", UiLayerEnum::Normal);
    ui->Manager().PopUi("Drama", UiLayerEnum::Popup);
    h.StepFrames(3);
    ASSERT_FALSE(Open("AllianceView"));
    testsupport::LifecycleRecorder::Take();
    h.Tap(TitanPath());
    h.Step();
    h.StepFrames(3);
    EXPECT_TRUE(Open("AllianceView")) << "later taps open the page at once";
    EXPECT_FALSE(Open("Drama"));
}

TEST(TitanHpSliderTest, TheValueIsClampedAndAValueBeforeTheFirstWakeWaitsForIt) {
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Map")->CreateRoot("Bar");
    root->Rect().sizeDelta = {200, 10};
    auto* renderer = root->AddComponent<engine::SpriteRenderer>();
    // The node is switched off before the slider is added, which delays the slider's wake until
    // the node is activated below.
    root->SetActive(false);
    auto* slider = root->AddComponent<TitanHpSlider>();
    slider->SpriteRenderer = renderer;
    // The value is kept until the wake and then applied to the full width: 0.25 of 200 is 50.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(root->Rect().sizeDelta.x, 200.0f) << "not applied before the wake";
    root->SetActive(true);
    h.Step();
    EXPECT_FLOAT_EQ(root->Rect().sizeDelta.x, 50.0f) << "applied when it wakes";
    // 1.5 is clamped to 1 and gives 200. Since the bar was 50 wide just before, this also shows
    // that the slider scales from the remembered full width and not from the current one.
    slider->SetValue(1.5f);
    EXPECT_FLOAT_EQ(root->Rect().sizeDelta.x, 200.0f);
    slider->SetValue(-0.2f);
    EXPECT_FLOAT_EQ(root->Rect().sizeDelta.x, 0.0f);
    // The slider changes the width alone; the height stays at 10 through all the values.
    EXPECT_FLOAT_EQ(root->Rect().sizeDelta.y, 10.0f);
    // Writing Progress directly needs a Refresh() to reach the bar: 0.5 of 200 is 100.
    slider->Progress = 0.5f;
    slider->Refresh();
    EXPECT_FLOAT_EQ(root->Rect().sizeDelta.x, 100.0f);
}

}  // namespace alliance_screens_test
