// The HUD's looks and its scene switching on the engine harness: the City and Map scenes side by side under
// the scene controller, the HUD opened by name on a template built in code (mode buttons, a mode animator
// whose City and Map states switch the scene, the province title parent and the star panel), and its buttons
// tapped by path.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "features/alliance/model/AllianceData.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/model/BuildingModelView.h"
#include "features/buildings/screens/NotEnoughResourcesView.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/challengebattle/ChallengeBattleEntryView.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/seasonevent/SeasonEventHudViews.h"
#include "features/hud/HudView.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/hud/StarChestRewardItem.h"
#include "features/shop/exchange/ExchangeShopHudView.h"
#include "features/tasks/NewGuideTaskMainView.h"
#include "features/shop/package/ChoicePackageHudView.h"
#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/TutorialManager.h"
#include "features/shop/fund/FundHudButtons.h"
#include "features/welfare/hub/OnlineBoxHudView.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/anim/Animator.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/JumpTargets.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using campaign_test::Json;
using Trace = std::vector<std::string>;

// Both the value of p2's stage_list_title_prefab and the key its template is stored under, so a
// province focus finds the title by this one string.
constexpr const char* kTitleTemplate = "Map/Titles/MarshTitle";
constexpr const char* kTitanIcon = "Hud/Sprites/TitanIcon";
// Opened over the HUD beside the popup below, to check which switches close covering screens and
// which leave them open.
constexpr const char* kNormalScreen = "AllianceCreateView";
constexpr const char* kPopupScreen = "AdsTowerPopupView";

// Builds one template node in the JSON shape the engine harness loads. The two arrays are taken by
// value and moved in; callers that need another rect overwrite it on the returned object.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return Json{{"name", name},
                {"rect", {{"sizeDelta", {100, 100}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// A tappable node, made of an image and a button. x has to keep neighbours apart: with the 100
// wide rect from Node, buttons at -300 and -150 cover -350 to -250 and -200 to -100, leaving a gap
// of 50.
Json ButtonNode(const std::string& name, float x) {
    Json node = Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}));
    node["rect"]["anchoredPosition"] = {x, 300};
    return node;
}

// City and Map run SwitchToScene half-way through; Province and the building-move look do not.
Json Controller() {
    // A transition taken when the State parameter meets the given threshold.
    auto to = [](const char* state, int32_t value) {
        return Json{{"to", state},
                    {"conditions", Json::array({{{"parameter", "State"}, {"mode", 6}, {"threshold", value}}})}};
    };
    // The numbers are the values of State that select each look, so they have to agree with the
    // integers HudView writes into the animator. A mismatch would lead the animator into another
    // look, and the scene switch would follow the wrong one or not come at all.
    const std::vector<std::pair<const char*, int32_t>> looks = {
        {"City", 0}, {"Map", 1}, {"Province", 2}, {"Moving", 3}};
    // Links a state to all looks but itself, so that a change of State leads straight from any
    // look to any other. City, for example, gets transitions for 1, 2 and 3, and none for 0.
    auto state = [&](const char* name, bool switches) {
        Json transitions = Json::array();
        for (const auto& [look, value] : looks)
            if (std::string(look) != name) transitions.push_back(to(look, value));
        Json s = {{"name", name}, {"length", 0.2}, {"transitions", transitions}};
        // The event names its method as text, so renaming SwitchToScene in the HUD must be
        // followed here by hand; the compiler does not notice. With a length of 0.2, half-way
        // means 0.1 into the state.
        s["events"] = switches ? Json::array({{{"time", 0.5}, {"method", "SwitchToScene"}}}) : Json::array();
        return s;
    };
    return Json{
        {"parameters", Json::array({{{"name", "State"}, {"type", 3}}})},
        {"layers", Json::array({{{"name", "Base"},
                                 {"states", Json::array({state("City", true), state("Map", true),
                                                         state("Province", false), state("Moving", false)})}}})}};
}

// A ref reads as node path, then # and the component type. Nothing before the # means the root
// itself, and a ref without # means the node. Paths start at the template root even for a
// component deep inside, which is why the icon's loader names its own node in full.
std::string HudTemplate() {
    Json fields = {{"MapButton", {{"ref", "MapButton#engine::Button"}}},
                   {"CityButton", {{"ref", "CityButton#engine::Button"}}},
                   {"ReturnToMapButton", {{"ref", "ReturnToMapButton#engine::Button"}}},
                   {"TitanAppearButton", {{"ref", "TitanAppearButton#engine::Button"}}},
                   {"TitanSpriteComponent", {{"ref", "TitanAppearButton/Icon#AsynchronousLoadSpriteComponent"}}},
                   {"Animator", {{"ref", "#engine::Animator"}}},
                   {"ProvinceContent", {{"ref", "ProvinceContent"}}},
                   {"MapStarProgressPanel", {{"ref", "StarPanel#MapStarProgressPanel"}}}};
    // Built apart from the other buttons because it carries a child: the icon image and the loader
    // that fills it.
    Json titan = ButtonNode("TitanAppearButton", 150);
    titan["children"].push_back(
        Node("Icon", Json::array({{{"type", "engine::Image"}},
                                  {{"type", "AsynchronousLoadSpriteComponent"},
                                   {"fields", {{"Image", {{"ref", "TitanAppearButton/Icon#engine::Image"}}}}}}})));
    Json root = Node("Hud",
                     Json::array({{{"type", "HudView"}, {"fields", fields}},
                                  {{"type", "engine::Animator"}, {"fields", {{"controller", Controller()}}}}}),
                     Json::array({ButtonNode("MapButton", -300), ButtonNode("CityButton", -150),
                                  ButtonNode("ReturnToMapButton", 0), titan, Node("ProvinceContent"),
                                  Node("StarPanel", Json::array({{{"type", "MapStarProgressPanel"}}}))}));
    // Replaces the fixed rect from Node with one that stretches over the whole parent, so the HUD
    // fills its layer.
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// Season 1 of the campaign fixture; its second province p2 carries a title template.
class HudModesTest : public campaign_test::CampaignFixture {
protected:
    // The order matters. Statics are cleared before the trace handlers are added, because
    // resetting HudView empties its events. Province data is added before Load, and types and
    // templates are in place before OpenHud asks for the screen.
    void SetUp() override {
        CampaignFixture::SetUp();
        ResetStatics();
        Json p2 = Province("p2", {"s4", "s5"}, Json::parse(R"({"2": [{"star_count": 3}]})"));
        p2["stage_list_title_prefab"] = kTitleTemplate;
        data.Add("Province", p2);
        data.Load();
        ui = std::make_unique<testsupport::UiFixture>(h);
        RegisterUiWidgetTypes();
        RegisterHudTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The HUD's path comes from the screen registry, so showing it by name loads this
        // template. The sample template test stores another template under the same path before it
        // opens the HUD.
        h.Content().Put(std::string(ScreenRegistry::Find(HudView::Name)->path), HudTemplate());
        h.Content().Put(kTitleTemplate, Json{{"format", "template/1"}, {"root", Node("MarshTitle")}}.dump());
        ui->AddScreenTemplate(kNormalScreen);
        ui->AddScreenTemplate(kPopupScreen);
        // The controller gets a scene of its own, apart from the City and Map scenes it switches
        // between.
        h.Engine().CreateScene("Loading")->CreateRoot("Controllers")->AddComponent<SceneController>();
        for (SceneEnum scene : {SceneEnum::City, SceneEnum::Map}) {
            engine::Scene* s = h.Engine().CreateScene(SceneController::SceneName(scene));
            // One root per scene, named RootCity and RootMap, whose SceneEnum tells which scene it
            // stands for.
            auto* root =
                s->CreateRoot(std::string("Root") + SceneController::SceneName(scene))->AddComponent<SceneRootObj>();
            root->SceneEnum = scene;
        }
        h.Step();
        // Tests start in the city, so a scene check that expects Map proves that a switch really
        // took place.
        SceneController::SwitchToScene(SceneEnum::City);
        // These handlers write into one list, so a test can check the order between a click and
        // the events it raises as well as their presence. They capture the fixture, which is why
        // TearDown has to drop them before it is destroyed.
        StartupHooks::SoundManagerNormalButtonClick = [this] { trace.push_back("click"); };
        HudView::HudModeChangeEvent.Add([this](bool province) { trace.push_back(province ? "mode on" : "mode off"); });
        HudView::CloseMapGlow.Add([this] { trace.push_back("glow off"); });
        HudView::TitanFocusEvent.Add([this] { trace.push_back("titan"); });
    }
    // The UI goes first, while the engine it was built on and the statics are still there. Then
    // the slots that other features call are emptied, since they would otherwise still hold
    // functions from this test's HUD.
    void TearDown() override {
        ui.reset();
        ResetStatics();
        StartupHooks::Clear();
        JumpTargets::Clear();
        RespondFeatureHooks::HudChangeSceneEvent = nullptr;
        BattleFeatureHooks::HudSwitchToCityOrMap = nullptr;
        // Drops the alliance that the titan tests install, so the next test does not start with an
        // available titan.
        UserDataUpdateManager::AllianceInstance = nullptr;
        CampaignFixture::TearDown();
    }
    // Static events and flags outlive a test within one process. Running this both before and
    // after a test keeps leftovers from other tests out and this fixture's handlers from leaking
    // on. A class whose static state a new test changes belongs in this list.
    static void ResetStatics() {
        AssetBundleManager::ResetStaticFields();
        SceneController::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        TutorialEventListener::ResetStaticFields();
        HudView::ResetStaticFields();
        ProvinceView::ResetStaticFields();
        StageWinPageView::ResetStaticFields();
        BuildingView::ResetStaticFields();
        MovingBuildingView::ResetStaticFields();
        NotEnoughResourcesView::ResetStaticFields();
        TitanPositionOnMapView::ResetStaticFields();
        BuildingModelView::ResetStaticFields();
    }

    // Shows the HUD by name, waits until it is on the screen stack and gives it two more frames.
    // Returns null when no HUD node is found on the base layer, so tests assert on the result
    // before they use hud. The trace is emptied, so whatever opening raised does not count.
    HudView* OpenHud() {
        ui->Manager().ShowUi(HudView::Name);
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(HudView::Name); }, 10);
        h.StepFrames(2);
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->Find(HudView::Name);
        hud = node ? node->GetComponent<HudView>() : nullptr;
        trace.clear();
        return hud;
    }
    // Sends a real tap through the canvas, so the button has to be visible and not covered by
    // another screen. The argument may be a nested path below the HUD, such as a button inside the
    // star panel.
    void Tap(const std::string& button) {
        h.Tap("UiCanvas/Base/Hud/" + button);
        h.Step();
    }
    // Reads the parameter that was asked for, not the state the animator has reached. It therefore
    // changes at once on a button press, while the scene follows some frames later.
    int32_t State() const { return hud->GetNode()->GetComponent<engine::Animator>()->GetInteger("State"); }
    // Looks at the node's own active flag and not at its parents. The path has to exist in the
    // loaded template, as the found node is used directly.
    bool Shown(const char* path) const { return hud->GetNode()->Find(path)->ActiveSelf(); }
    // Hands over the recorded events and leaves the list empty, so each check covers just what
    // happened since the one before.
    Trace Take() { return std::exchange(trace, {}); }
    // Frames enough for the animator to reach its switching event.
    void Settle() { h.StepFrames(20); }
    // Into the map with the animator settled there.
    void ToMap() {
        // Uses the button rather than a direct call, so the HUD has to be uncovered. The final
        // Take throws away the click and the mode change this causes.
        Tap("MapButton");
        Settle();
        Take();
    }

    // Declared before ui because members are destroyed in reverse order: the UI fixture, built on
    // this harness, must go first.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    HudView* hud = nullptr;
    Trace trace;
};

TEST_F(HudModesTest, TheMapAndCityButtonsFlipTheLookAndTheAnimatorSwitchesTheScene) {
    ASSERT_NE(OpenHud(), nullptr);
    Settle();
    ui->Open(kNormalScreen);
    ui->Open(kPopupScreen);
    Take();

    // The screens cover the HUD: the deep links' toggle presses the button.
    ASSERT_TRUE(JumpTargets::CityMapButtonClick);
    // The target toggles: from the city it leads to the map, and further down, from the map, back
    // to the city.
    JumpTargets::CityMapButtonClick(hud->GetNode());
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::Map);
    EXPECT_EQ(State(), HudView::Map);
    EXPECT_EQ(hud->LastState(), HudView::Map);
    EXPECT_EQ(Take(), (Trace{"click", "mode on"}));
    // Outside a tutorial the toggle closes both the normal screen and the popup, which also frees
    // the HUD's buttons for the taps below.
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(kNormalScreen));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(kPopupScreen));
    // The scene follows only once the animator's transition has run its event.
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    Settle();
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");

    Tap("CityButton");
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::City);
    EXPECT_EQ(State(), HudView::City);
    // The event carries true on the way to the city as well, so "mode on" does not mean the map.
    EXPECT_EQ(Take(), (Trace{"click", "mode on"}));
    Settle();
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    Tap("MapButton");
    EXPECT_EQ(State(), HudView::Map);

    // While a tutorial guides, the open screens stay.
    ui->Open(kNormalScreen);
    TutorialManager::IsGuiding = true;
    // Pressed through the jump target because the screen opened above covers the HUD. The look
    // must still change to the city while that screen stays open.
    JumpTargets::CityMapButtonClick(hud->GetNode());
    EXPECT_EQ(State(), HudView::City);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(kNormalScreen));
}

TEST_F(HudModesTest, AProvinceFocusShowsItsTitleAndReturnToMapLeavesIt) {
    ASSERT_NE(OpenHud(), nullptr);
    ToMap();
    // The first two arguments are the season and the province's number within it, counted from 1,
    // so 2 selects p2.
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 2, {4, 5});
    EXPECT_EQ(State(), HudView::Province);
    EXPECT_FALSE(Shown("TitanAppearButton"));
    EXPECT_EQ(Take(), (Trace{"mode on"}));
    EXPECT_EQ(hud->ProvinceInfoViewPath(), kTitleTemplate);
    // The title does not have to be there when the focus call returns, so the test lets frames run
    // until it appears.
    ASSERT_TRUE(h.RunUntil([&] { return hud->ProvinceInfoView() != nullptr; }, 10));
    EXPECT_EQ(hud->ProvinceInfoView()->Parent(), hud->GetNode()->Find("ProvinceContent"));
    // A result of 0 from rfind with position 0 means the name starts with MarshTitle; the instance
    // may add a suffix of its own.
    EXPECT_EQ(hud->ProvinceInfoView()->Name().rfind("MarshTitle", 0), 0u);
    EXPECT_EQ(hud->GetNode()->Find("StarPanel")->GetComponent<MapStarProgressPanel>()->Province()->Id, "p2");

    // A second focus replaces the title; a province without a title template leaves none.
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 2, {4, 5});
    h.StepFrames(3);
    // A count of 1 shows that the first title was removed and not merely covered by the second.
    EXPECT_EQ(hud->GetNode()->Find("ProvinceContent")->ChildCount(), 1u);
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {0, 0});
    h.StepFrames(3);
    EXPECT_EQ(hud->ProvinceInfoView(), nullptr);
    EXPECT_EQ(hud->GetNode()->Find("ProvinceContent")->ChildCount(), 0u);
    Take();

    // Switched on by hand, so that the check after the tap shows the return hiding the panel,
    // whatever state the focus calls left it in.
    hud->GetNode()->Find("StarPanel")->SetActive(true);
    Tap("ReturnToMapButton");
    EXPECT_EQ(State(), HudView::Map);
    // Leaving a province turns the map glow off before the click sounds, and reports the mode
    // change last, with false.
    EXPECT_EQ(Take(), (Trace{"glow off", "click", "mode off"}));
    EXPECT_FALSE(Shown("StarPanel"));
    // The province look never switches the scene.
    Settle();
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
}

// One request to the HUD, with the starting place and the outcome expected for it.
struct SceneRequest {
    const char* name;
    bool fromProvince;  // on the map with a province focused, else in the city
    SceneEnum asked;
    int32_t state;    // "State" afterwards
    SceneEnum scene;  // the model's scene afterwards
    // The events recorded during the request, in order. An empty list means the request was heard
    // but changed nothing.
    Trace heard;
};

// All cases run on one open HUD, so the loop first takes it back to the city. Requests for the
// scene already shown, and for Battle and Loading, leave the look alone. Asking for the map inside
// a province does too, since the model's scene is already Map.
TEST_F(HudModesTest, SceneRequestsFollowTheLastLook) {
    const std::vector<SceneRequest> cases = {
        {"city in the city", false, SceneEnum::City, HudView::City, SceneEnum::City, {}},
        {"map from the city", false, SceneEnum::Map, HudView::Map, SceneEnum::Map, {"click", "mode on"}},
        {"battle", false, SceneEnum::Battle, HudView::City, SceneEnum::City, {}},
        {"loading", true, SceneEnum::Loading, HudView::Province, SceneEnum::Map, {}},
        {"map in a province", true, SceneEnum::Map, HudView::Province, SceneEnum::Map, {}},
        {"city from a province",
         true,
         SceneEnum::City,
         HudView::City,
         SceneEnum::City,
         {"glow off", "click", "mode off", "click", "mode on"}},
    };
    ASSERT_NE(OpenHud(), nullptr);
    for (const SceneRequest& c : cases) {
        SCOPED_TRACE(c.name);
        hud->SwitchToCityOrMap(SceneEnum::City);
        if (c.fromProvince) {
            hud->SwitchToCityOrMap(SceneEnum::Map);
            ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {0, 0});
        }
        // Removes what the preparation itself raised, so heard covers the request alone.
        Take();
        // Raised the way the error handling raises it.
        RespondFeatureHooks::HudChangeSceneEvent(c.asked);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(hud->ModelView().SceneEnum(), c.scene);
        // Going from a province to the city takes two steps, as the last case shows: the province
        // is left first, giving glow off, click and mode off, and then the city switch adds its
        // own click and mode on.
        EXPECT_EQ(Take(), c.heard);
    }
    // Unlike Battle and Loading, which are ignored, these scenes must be refused with an exception
    // that names the parameter. ADD_FAILURE catches the case where the call simply returns.
    for (SceneEnum other : {SceneEnum::Quest, SceneEnum::Gve, SceneEnum::GVG}) {
        try {
            hud->HudChangeScene(other);
            ADD_FAILURE() << SceneController::SceneName(other) << " was accepted";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName, "sceneEnum");
            EXPECT_NE(std::string(e.what()).find("sceneEnum"), std::string::npos);
        }
    }
}

TEST_F(HudModesTest, TheBackKeyOnTheMapLeavesTheProvinceThenGoesBackToTheCity) {
    AnyDataChangeListener::EnterGameBefore = true;
    ASSERT_NE(OpenHud(), nullptr);
    ToMap();
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {0, 0});
    Take();
    // The first back press must leave the same trace as a tap on the return button, and must not
    // go on to the city.
    h.BackKey();
    h.StepFrames(2);
    EXPECT_EQ(State(), HudView::Map);
    EXPECT_EQ(Take(), (Trace{"glow off", "click", "mode off"}));
    // With no province in focus any more, the same key now leads from the map to the city.
    h.BackKey();
    h.StepFrames(2);
    EXPECT_EQ(State(), HudView::City);
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::City);
    Settle();
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
}

TEST_F(HudModesTest, ABuildingMoveKeepsTheLastLookSoTheTitanButtonStillSeesTheMap) {
    ASSERT_NE(OpenHud(), nullptr);
    // A titan fight's result page sends the player back to the map.
    ASSERT_TRUE(BattleFeatureHooks::HudSwitchToCityOrMap);
    // In the city the titan button must be hidden after a refresh; this is the state the later
    // checks start from.
    hud->RefreshTitanView();
    EXPECT_FALSE(Shown("TitanAppearButton"));
    BattleFeatureHooks::HudSwitchToCityOrMap(SceneEnum::Map);
    EXPECT_EQ(State(), HudView::Map);

    BuildingView::IntoMovingBuildingEvent.Invoke("b1");
    EXPECT_EQ(State(), HudView::MovingBuilding);
    MovingBuildingView::CancelMovingBuilding.Invoke();
    EXPECT_EQ(State(), HudView::City);
    // Cancelling the move sets State to City but leaves the last look at Map. The titan button
    // below depends on this: judged by State alone, the player would seem to be in the city and
    // the button would stay hidden.
    EXPECT_EQ(hud->LastState(), HudView::Map);

    auto alliance = std::make_shared<AllianceData>("a1", 1000, "p1");
    alliance->Titan = std::make_shared<Titan>();
    // The button needs three things together: the map as last look, a titan that is available and
    // a marker on the map. This supplies the second.
    alliance->Titan->State = TitanState::Available;
    UserDataUpdateManager::AllianceInstance = alliance;
    hud->RefreshTitanView();
    h.StepFrames(150);  // the marker is not there yet: the button waits hidden
    EXPECT_FALSE(Shown("TitanAppearButton"));
    engine::Node* marker = h.Engine().GetScene("Map")->CreateRoot("TitanMarker");
    TitanPositionOnMapView::CurTitanTransform = marker;
    // RefreshTitanView is not called again: the wait begun by the earlier call has to find the
    // marker by itself within these frames.
    h.StepFrames(130);
    EXPECT_TRUE(Shown("TitanAppearButton"));
    Tap("TitanAppearButton");
    // Nothing was taken from the trace since OpenHud. The exact match therefore also shows that
    // the switch through the battle slot, the building move and its cancelling raised no click and
    // no mode change.
    EXPECT_EQ(Take(), (Trace{"titan"}));

    // Back in the city the button goes at once.
    hud->SwitchToCityOrMap(SceneEnum::City);
    hud->RefreshTitanView();
    EXPECT_FALSE(Shown("TitanAppearButton"));
}

TEST_F(HudModesTest, TheTitanButtonTakesTheTitansIconOnlyWhileItShows) {
    h.Content().Put(kTitanIcon, "sprite");
    Player();
    ASSERT_NE(OpenHud(), nullptr);
    auto* icon = hud->GetNode()->Find("TitanAppearButton/Icon")->GetComponent<engine::Image>();
    // Sets the model's icon path, refreshes the HUD and waits three frames for the sprite to load.
    // Returns the address of the sprite the image then holds.
    auto refresh = [&](const char* path) {
        hud->ModelView().TitanHudIconPath = path;
        hud->Refresh();
        h.StepFrames(3);
        return icon->sprite.address;
    };
    // In the city the button is hidden: no icon, whatever the model knows.
    EXPECT_EQ(refresh(kTitanIcon), "");

    auto alliance = std::make_shared<AllianceData>("a1", 1000, "p1");
    alliance->Titan = std::make_shared<Titan>();
    alliance->Titan->State = TitanState::Available;
    UserDataUpdateManager::AllianceInstance = alliance;
    // With the marker in place before the refresh, the button shows after a single frame, without
    // the long wait of the building move test.
    TitanPositionOnMapView::CurTitanTransform = h.Engine().GetScene("Map")->CreateRoot("TitanMarker");
    hud->SwitchToCityOrMap(SceneEnum::Map);
    hud->RefreshTitanView();
    h.Step();
    ASSERT_TRUE(Shown("TitanAppearButton"));
    EXPECT_EQ(refresh(""), "") << "no icon known yet";
    EXPECT_EQ(refresh(kTitanIcon), kTitanIcon);
    EXPECT_TRUE(Shown("TitanAppearButton/Icon"));
    // Another refresh keeps the icon shown instead of clearing it for a reload.
    hud->Refresh();
    // Checked with no frame in between. If the refresh cleared the image and loaded it again, the
    // sprite would be missing at this very moment.
    EXPECT_EQ(icon->sprite.address, kTitanIcon);
}

TEST_F(HudModesTest, TheWaysBackToTheCity) {
    ASSERT_NE(OpenHud(), nullptr);
    // The resource-shortage view's return does nothing in the city.
    NotEnoughResourcesView::IsToCity.Invoke();
    EXPECT_TRUE(Take().empty());

    ToMap();
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {0, 0});
    Settle();
    Take();
    // Raised while a province has focus, the case where both the province and the map have to be
    // left.
    NotEnoughResourcesView::IsToCity.Invoke();
    EXPECT_EQ(State(), HudView::City);
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::City);
    // No frame has run since the event, so this way back switches the scene directly and does not
    // wait for the animator's event.
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    // There is no click and no glow event, so this path does not go through the return button's
    // handler.
    EXPECT_EQ(Take(), (Trace{"mode off"}));

    // The tutorial switches the scene itself: the HUD only takes the city look.
    ToMap();
    // Also checked before any frame runs: look and model are in the city while the scene
    // controller still says Map, which shows that the HUD's handler did not switch the scene
    // itself.
    TutorialEventListener::ChangeSceneEvent.Invoke();
    EXPECT_EQ(State(), HudView::City);
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::City);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);

    // The stage win page's camera event is the HUD's province switch, assigned rather than added.
    ASSERT_TRUE(StageWinPageView::CameraAnimationEvent);
    // The argument true asks for the province look. No province was focused beforehand, so the
    // slot changes the look by itself.
    StageWinPageView::CameraAnimationEvent(true);
    EXPECT_EQ(State(), HudView::Province);
}

TEST_F(HudModesTest, TheJumpToABuildingWaitsForTheCityViewsAndClicksTheOneAsked) {
    ASSERT_NE(OpenHud(), nullptr);
    ToMap();
    ui->Open(kPopupScreen);
    std::vector<BuildingView*> clicked;
    // The lambda writes to clicked by reference. The subscription is declared after that list and
    // so leaves scope before it.
    auto clicks = BuildingView::ClickEvent.Subscribe([&](BuildingView* view, bool) { clicked.push_back(view); });
    testsupport::LogCapture log;

    // The jump closes the popup and switches look and scene within the call. Selecting the
    // building is the part that waits, as the dictionary of building views is still empty.
    StageWinPageView::ProvinceToCityJumpEvent.Invoke("b7");
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(kPopupScreen));
    EXPECT_EQ(State(), HudView::City);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    h.StepFrames(5);
    EXPECT_TRUE(clicked.empty());

    // The city's views land: a building view held inactive, registered as the city would.
    engine::Node* holder = h.Engine().GetScene("City")->CreateRoot("Buildings");
    holder->SetActive(false);
    auto* view = holder->CreateChild("b7")->AddComponent<BuildingView>();
    // The jump finds its target through this dictionary, by building id. Once the entry exists,
    // the pending jump for b7 completes without being raised again.
    BuildingView::BuildingViewDictionary()["b7"] = view;
    h.StepFrames(3);
    EXPECT_EQ(clicked, std::vector<BuildingView*>{view});

    // An id without a view selects nothing and says so once.
    StageWinPageView::ProvinceToCityJumpEvent.Invoke("b9");
    h.StepFrames(3);
    EXPECT_EQ(clicked.size(), 1u);
    // The search text includes the id, so neither the b7 jump nor unrelated log lines are counted.
    size_t warnings = 0;
    for (const auto& entry : log.Entries())
        if (entry.text.find("no building view for the building id 'b9'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

// The sample's HUD template: a province focus binds its star panel to the province's chests of the season's
// chosen mode, the panel's open button unfolds it, and leaving the province hides and folds it.
TEST_F(HudModesTest, TheSampleTemplatesStarPanelBindsTheFocusedProvincesChests) {
    // The component registry is shared by the whole process, so another test may have registered a
    // type already. That is why these registrations look it up first.
    if (!engine::ComponentRegistry::Instance().Find("RedPointButton")) RegisterFoundationComponentTypes();
    // The sample HUD carries the event entry panel.
    if (!engine::ComponentRegistry::Instance().Find("EventEntryHudView")) EventEntryHudView::RegisterType();
    if (!engine::ComponentRegistry::Instance().Find("ExchangeShopHudView")) ExchangeShopHudView::RegisterType();
    // ...the season event strip and the welfare entries of the drop list.
    if (!engine::ComponentRegistry::Instance().Find("SeasonEventHudView")) SeasonEventHudView::RegisterType();
    if (!engine::ComponentRegistry::Instance().Find("WelfareHudView")) WelfareHudView::RegisterType();
    if (!engine::ComponentRegistry::Instance().Find("TraceHudButton")) TraceHudButton::RegisterType();
    // ...the online chests' entries...
    if (!engine::ComponentRegistry::Instance().Find("OnlineBoxHudView")) OnlineBoxHudView::RegisterType();
    // ...and the guide line's entry.
    if (!engine::ComponentRegistry::Instance().Find(NewGuideTaskHudMissionView::TypeName))
        NewGuideTaskHudMissionView::RegisterType();
    ChoicePackageHudView::RegisterType();
    // ...and the challenge battle's entry.
    if (!engine::ComponentRegistry::Instance().Find(ChallengeBattleEntryView::Name))
        ChallengeBattleEntryView::RegisterType();
    // Takes the place of the template SetUp stored under this path, so it has to happen before
    // OpenHud.
    h.Content().Put(std::string(ScreenRegistry::Find(HudView::Name)->path),
                    testsupport::ReadTestFile("content/sample/catalogue/Hud/Templates/Hud.json"));
    // Sets Hard as the chosen mode for season 1. The slider's maximum is compared with the star
    // count for Hard below, so a panel that ignored the choice would be caught wherever the modes
    // differ in stars.
    Player(R"("selected_season_difficulty": {"1": "Hard"})");
    ASSERT_NE(OpenHud(), nullptr);
    MapStarProgressPanel* panel = hud->MapStarProgressPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf()) << "hidden until a province has focus";
    ToMap();
    ProvinceView::SeasonProvinceFocusEvent.Invoke(1, 1, {0, 0});
    h.StepFrames(2);
    EXPECT_EQ(State(), HudView::Province);
    ASSERT_TRUE(panel->GetNode()->ActiveSelf());
    ASSERT_NE(panel->Province(), nullptr);
    EXPECT_EQ(panel->Province()->Id, "p1");
    std::vector<std::string> chests;
    for (const auto& chest : panel->ChestRewardItems) chests.push_back(chest->NumberText->text);
    // The chests must come in rising order of the numbers they show, one item for each chest of p1
    // in the chosen mode.
    EXPECT_EQ(chests, (std::vector<std::string>{"5", "10", "15"}));
    EXPECT_EQ(panel->StarProgressSlider->maxValue,
              static_cast<float>(ProvinceModelView::GetStarCount("p1", GdsEnumStageMode::Hard)));

    Tap("MapStarProgressPanel/OpenButton");
    // On the panel's own animator 1 is the unfolded state and 2 the folded one, which is checked
    // after the province is left.
    EXPECT_EQ(panel->PanelAnimator->GetInteger("state"), 1);
    // The sample's mode animator drives no node visibility, so its return-to-map button stays hidden and
    // cannot be tapped: its handler is called as the button would.
    hud->ReturnToMapButtonClick();
    h.StepFrames(2);
    EXPECT_EQ(State(), HudView::Map);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    // The panel is folded as well as hidden, so the next province focus does not start with it
    // open.
    EXPECT_EQ(panel->PanelAnimator->GetInteger("state"), 2);
}

TEST_F(HudModesTest, ASoftReloadLeavesTheStaticEventsWithoutHandlers) {
    ASSERT_NE(OpenHud(), nullptr);
    // The reset happens while the HUD is still open, so handlers the HUD added itself must go
    // along with those added in SetUp.
    HudView::ResetStaticFields();
    EXPECT_TRUE(HudView::HudModeChangeEvent.Empty());
    EXPECT_TRUE(HudView::TitanFocusEvent.Empty());
    EXPECT_TRUE(HudView::CloseMapGlow.Empty());
    EXPECT_TRUE(HudView::HudChangeSceneEvent.Empty());
    // The error handling's slot then raises nothing.
    RespondFeatureHooks::HudChangeSceneEvent(SceneEnum::Map);
    EXPECT_EQ(State(), HudView::City);
}

}  // namespace
