// The tutorial overlay "Guide" on the engine harness, against the loopback game server: the step executor
// opens it for each dispatched step, and a person taps and drags on the screen through the raycaster: in the
// hole (buttons, pawns), on the shade and on the skip button. The template is built here; the UI canvas covers
// a 1080 x 1920 screen, and the UI cameras map its world points to the same screen points.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "features/campaign/story/StoryLineModelView.h"
#include "features/tutorial/GestureUtil.h"
#include "features/tutorial/SaveTutorialCommand.h"
#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialLayoutFitters.h"
#include "features/tutorial/TutorialManager.h"
#include "features/tutorial/TutorialTypes.h"
#include "features/tutorial/TutorialView.h"
#include "features/tutorial/UiMaskHole.h"
#include "features/tutorial/tests/TutorialTestScripts.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/RoutineUtils.h"
#include "foundation/messenger/NewMessenger.h"
#include "foundation/ui/Clickable.h"
#include "net/CommandCatalogue.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Raycaster.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/IGuideHandlerTableView.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

using engine::Vector2;
using respond_test::Json;
using Names = std::vector<std::string>;

// Plays tutorial steps through the executor and the overlay, and checks the outcome of touches
// sent through the raycaster. A test writes its steps, calls Ready to load them and Start to raise
// the trigger event; after that, taps and drags complete the steps. Logs, clicks, steps and battle
// commands go into one shared trace, so the order among them is checked as well as their presence.
// Derived fixtures add a scrolling list, a pawn board and the skip dialogue, and two separate
// groups cover the touch reader and the layout fitters. Static state outlives a test, so fixtures
// reset it at both ends.
constexpr const char* kButtonPath = "UiCanvas/Normal/Panel/Go";

// The overlay's template: the shade with its hole, the touch area, the three bars, the pointers, the skip
// button and the animator.
std::string GuideTemplate() {
    // Anchors at the parent's corners with no size of its own: the node fills its parent.
    const Json stretch = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    // An image that lets touches through, for parts that are just seen; without it a finger or
    // arrow lying over the target could take the tap meant for it.
    const Json noRaycast = {{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}};
    // Builds one inactive bar with a text whose height follows its content. The extra Button child
    // is added for the lower bar alone, where the view's WorldBarButtonObject points.
    const auto bar = [&](const char* name, bool button) {
        Json children = Json::array(
            {{{"name", "Text"},
              {"rect", {{"sizeDelta", {720, 120}}}},
              {"components", Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}},
                                          {{"type", "TutorialTextHeightFitter"}}})}}});
        if (button) children.push_back({{"name", "Button"}, {"active", false}, {"components", {noRaycast}}});
        return Json{{"name", name}, {"active", false}, {"rect", {{"sizeDelta", {1000, 160}}}}, {"children", children}};
    };
    // The references are resolved from the root, which carries the view: "BarUp/Text#engine::Text"
    // is a component on a descendant, "Skip" style paths name a node, and a bare
    // "#engine::Animator" is a component on the root itself. Renaming a child below means changing
    // its path here. WorldBarOffset is the 40 pixel gap that the auto-arranged bar's position is
    // computed from.
    const Json view = {{"type", "TutorialView"},
                       {"fields",
                        {{"UiMaskHole", {{"ref", "#UiMaskHole"}}},
                         {"TextUp", {{"ref", "BarUp/Text#engine::Text"}}},
                         {"TextDown", {{"ref", "BarDown/Text#engine::Text"}}},
                         {"AutoArrangeText", {{"ref", "AutoBar/Text#engine::Text"}}},
                         {"WorldBarUp", {{"ref", "BarUp"}}},
                         {"WorldBarDown", {{"ref", "BarDown"}}},
                         {"WorldBarButtonObject", {{"ref", "BarDown/Button"}}},
                         {"AutoArrangeObject", {{"ref", "AutoBar"}}},
                         {"ArrowObject", {{"ref", "Arrow"}}},
                         {"FingerObject", {{"ref", "Finger"}}},
                         {"RootAnimator", {{"ref", "#engine::Animator"}}},
                         {"BackgroundImage", {{"ref", "Background#engine::Image"}}},
                         {"WorldBarOffset", 40},
                         {"SkipButton", {{"ref", "Skip#engine::Button"}}}}}};
    // Connects the node that marks the hole, the shade that blocks around it and the area that
    // reads touches inside it.
    const Json mask = {{"type", "UiMaskHole"},
                       {"fields",
                        {{"MaskHoleRectTransform", {{"ref", "Hole"}}},
                         {"ShadowPageRectTransform", {{"ref", "Hole/Shade"}}},
                         {"FeatureImageRectTransform", {{"ref", "TouchArea"}}}}}};
    // One layer that loops in its idle state until the condition on FadeInBool lets it go to the
    // fade-in state. State starts at -1.
    const Json animator = {
        {"type", "engine::Animator"},
        {"fields",
         {{"controller",
           {{"parameters", Json::array({{{"name", "State"}, {"type", 3}, {"defaultInt", -1}},
                                        {{"name", "FadeInBool"}, {"type", 4}}})},
            {"layers",
             Json::array(
                 {{{"name", "WholeLayer"},
                   {"states", Json::array({{{"name", "WholeIdle"},
                                            {"loop", true},
                                            {"transitions",
                                             Json::array({{{"to", "WholeFadeIn"},
                                                           {"conditions", Json::array({{{"parameter", "FadeInBool"},
                                                                                        {"mode", 1}}})}}})}},
                                           {{"name", "WholeFadeIn"}, {"length", 0.3}}})}}})}}}}}};
    // The shade comes after the background, and a touch where both lie is expected to hit the
    // shade. Its button calls OnBackgroundClick on the view by name, which is how a shade tap
    // reaches the overlay. Hole and touch area start with no size, so before a step frames a
    // target the screen is blocked throughout. The finger, the arrow, the bars and the skip button
    // start inactive and are shown by the step.
    const Json children = Json::array(
        {{{"name", "Background"},
          {"rect", stretch},
          {"components", Json::array({{{"type", "engine::Image"}, {"fields", {{"color", {{"a", 0}}}}}}})}},
         {{"name", "Hole"},
          {"rect", {{"sizeDelta", {0, 0}}}},
          {"components", Json::array({noRaycast, {{"type", "engine::Mask"}}})},
          {"children",
           Json::array({{{"name", "Shade"},
                         {"components",
                          Json::array({{{"type", "HoleImage"}},
                                       {{"type", "engine::Button"},
                                        {"fields",
                                         {{"onClick", Json::array({{{"target", "#TutorialView"},
                                                                    {"method", "OnBackgroundClick"}}})}}}}})}}})}},
         {{"name", "TouchArea"},
          {"rect", {{"sizeDelta", {0, 0}}}},
          {"components", Json::array({noRaycast, {{"type", "GestureUtil"}}})}},
         bar("BarUp", false),
         bar("BarDown", true),
         bar("AutoBar", false),
         {{"name", "Finger"}, {"active", false}, {"components", {noRaycast}}},
         {{"name", "Arrow"}, {"active", false}, {"components", {noRaycast}}},
         {{"name", "Skip"},
          {"active", false},
          {"rect", {{"anchoredPosition", {400, 800}}, {"sizeDelta", {180, 72}}}},
          {"components", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}})}}});
    const Json root = {{"name", "Guide"},
                       {"rect", stretch},
                       {"components", Json::array({view, mask, animator})},
                       {"children", children}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

class GuideOverlay : public respond_test::RespondServerFixture {
protected:
    // Order matters: the statics are cleared before the hooks, commands and types are registered,
    // because ResetStatics also empties the command catalogue.
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The UI fixture clears the start-up hooks, so it comes before the tutorial's.
        ui = std::make_unique<testsupport::UiFixture>(h);
        ResetStatics();
        InstallTutorialHooks();
        RegisterTutorialCommands();
        RegisterTutorialTypes();
        // An empty map, not a missing one: the player has passed no tutorial, so the forced one is
        // still ahead.
        user->Tutoirals.emplace();
        // Keeps the guide id and the skip flag; talk, lists and duration are left out of the
        // trace.
        StartupHooks::DataLogUtilityUploadTutorialLog = [this](const std::string& guide, const std::string&, bool skip,
                                                               const std::optional<std::vector<std::string>>&,
                                                               const std::optional<std::vector<std::string>>&, double) {
            trace.push_back("log " + guide + (skip ? " skip" : ""));
        };
        h.Content().Put("Tutorial/Templates/Guide", GuideTemplate());
        // Screens that the flow may open besides the overlay get simple templates from the UI
        // fixture.
        for (const char* name : {"Drama", "PlayerNameChoose", "CommonDialogue", "NewGuideTaskMainView"})
            ui->AddScreenTemplate(name);
        engine::Scene* scene = h.Engine().ActiveScene();
        // An orthographic size is half the view's height, so 960 covers 1920 units. Centred on
        // (540, 960), a world point has the same numbers as its screen point.
        for (const char* name : {"UICamera", "UICamera2"}) Camera(scene, name, {540, 960}, 960);
        // A screen with the button the steps point at.
        engine::Node* panel = ui->Layer(UiLayerEnum::Normal)->CreateChild("Panel");
        engine::Node* go = panel->CreateChild("Go");
        // On the overlay the button is 200 x 100 around (-200, -300), which is (340, 660) on the
        // screen. The hole checks rely on these numbers.
        go->Rect().sizeDelta = {200, 100};
        go->Rect().anchoredPosition = {-200, -300};
        go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { trace.push_back("click"); });
        // Records a step when the executor dispatches it, not when it is completed.
        executed = TutorialManager::ExecuteInstruction.Subscribe(
            [this](std::shared_ptr<TutorialInstruction> step) { trace.push_back("step " + step->Id()); });
        // Records the battle commands that a pawn gesture sends, in their text form.
        commands =
            GateView::UpdateStateEvent.Subscribe([this](const AbstractBattleCommand& command, BattleEventResponseEnum) {
                trace.push_back("command " + command.ToString());
            });
        h.Step();
    }
    // The listener is switched off and the subscriptions, whose handlers capture this fixture, are
    // released before the events themselves are reset. The server fixture that was set up first is
    // torn down last.
    void TearDown() override {
        if (listenerNode) listenerNode->SetActive(false);
        executed.Reset();
        commands.Reset();
        ui.reset();
        ResetStatics();
        StartupHooks::Clear();
        TutorialGuideHook::IsGuiding = nullptr;
        TutorialGuideHook::CurrentTutorialId = nullptr;
        RespondServerFixture::TearDown();
    }
    // Runs before and after each test, since events, counters and the dictionary are process-wide.
    // The dictionary is emptied too, so a test that checks words must add them itself.
    static void ResetStatics() {
        NewMessenger::ResetStaticFields();
        Messenger::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        TutorialEventListener::ResetStaticFields();
        GestureUtil::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        GateView::ResetStaticFields();
        PawnView::ResetStaticFields();
        Clickable::ResetStaticFields();
        CommandCatalogue::Clear();
        I18N::Dictionary().clear();
    }
    // The camera stands at z -10, looking at things placed at 0. The size is half the visible
    // height: 10 shows 20 units, and 1920 / 20 gives 96 pixels a unit.
    static engine::Camera* Camera(engine::Scene* scene, const char* name, Vector2 at, float size) {
        engine::Node* node = scene->CreateRoot(name);
        node->Rect().SetLocalPosition({at.x, at.y, -10});
        auto* camera = node->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        return camera;
    }

    void Forced(const nlohmann::json& steps) { scripts.Forced(steps); }
    void Optional(const nlohmann::json& steps) { scripts.Optional(steps); }
    // Call it once the steps and design settings are complete, because it loads them. The trace is
    // cleared afterwards so that expectations begin with the tutorial itself. The assertion leaves
    // this method alone, not the calling test.
    void Ready() {
        listenerNode = scripts.Ready();
        ASSERT_NE(listenerNode, nullptr);
        trace.clear();
    }
    // Starts the tutorial and steps until the overlay shows the first step.
    void Start(const char* trigger = TutorialEvent::LoadingEnd) {
        // Forced tutorials answer to the default trigger; an optional one needs OpenCityScene
        // passed in.
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent, trigger, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return View() != nullptr; }, 30));
        // The view exists before it has laid out its step, hence two more frames.
        h.StepFrames(2);
    }

    // Null both when the overlay was never opened and when it is closed but its node remains, so a
    // null answer means that it can't be seen.
    TutorialView* View() {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find("Guide");
        return node && node->ActiveInHierarchy() ? node->GetComponent<TutorialView>() : nullptr;
    }
    // Finds a part even while the overlay or the part is inactive; null before the overlay's first
    // opening.
    engine::Node* Part(const std::string& name) {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find("Guide");
        return node ? node->Find(name) : nullptr;
    }
    // Looks at the part's own switch, not at its parents. After the overlay has closed this can
    // still be true, so use View to ask whether the overlay is open.
    bool Shown(const std::string& name) {
        engine::Node* node = Part(name);
        return node && node->ActiveSelf();
    }
    // The hole's rectangle in the overlay's space: centre x, centre y, width, height.
    std::vector<float> Hole() {
        // Needs the overlay to have been opened; there is no null check here.
        engine::Node* hole = Part("Hole");
        const engine::Vector3 at = hole->Rect().LocalPosition();
        return {at.x, at.y, hole->Rect().sizeDelta.x, hole->Rect().sizeDelta.y};
    }
    // What a touch at the screen point hits.
    std::string HitAt(Vector2 screen) {
        engine::Node* node = engine::UiRaycaster::Raycast(h.Engine(), screen).node;
        return node ? node->Path() : "nothing";
    }
    // One step after the tap lets the completion and the next dispatch reach the trace before it
    // is compared.
    void TapAt(Vector2 screen) {
        h.TapAt(screen);
        h.Step();
    }
    // The second argument is a distance, not an end point. The gesture is sent to the touch area,
    // so a step must have framed its target first.
    void DragFrom(Vector2 from, Vector2 by) {
        h.Drag("UiCanvas/Popup/Guide/TouchArea", from, {from.x + by.x, from.y + by.y});
        h.Step();
    }
    Vector2 ButtonCentre() { return h.ScreenCentre(kButtonPath); }
    // A point near the lower left corner, well away from the button, which spans x 240 to 440 and
    // y 610 to 710 on the screen.
    static constexpr Vector2 kShade{100, 100};

    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData design;
    // Holds references to the harness and the design data, so it is declared after design.
    tutorial_test::TutorialTestScripts scripts{h, design};
    // Null until Ready has succeeded; TearDown checks for that.
    engine::Node* listenerNode = nullptr;
    engine::Button* button = nullptr;
    // The common record of logs, clicks, steps and commands, in the order in which they happened.
    Names trace;
    Event<std::shared_ptr<TutorialInstruction>>::Subscription executed;
    Event<const AbstractBattleCommand&, BattleEventResponseEnum>::Subscription commands;
};

// The usual first step. In these tests posNodeType 1 stands for a button target, barState 1 shows
// the upper bar and animType 1 shows the finger. The word is a dictionary key, not the text
// itself.
const Json kButtonStep = {{"id", "s0"},    {"posNodePath", kButtonPath}, {"posNodeType", 1},
                          {"barState", 1}, {"word", "tap_here"},         {"animType", 1}};

// Follows one step from its delay through refused taps to its completion. The log entry comes
// before the button's own click handler and the next step after it, so a click handler runs while
// the tutorial is still at this step.
TEST_F(GuideOverlay, AForcedButtonStepFramesTheButtonAndATapInTheHoleCompletesItClicksAndEmptiesTheOverlay) {
    Json first = kButtonStep;
    first["isDelayed"] = true;
    first["delayTime"] = 1.0;
    // The second step opens a notification and stays pending. It keeps the tutorial alive, so the
    // emptied overlay can be examined.
    Forced({first, {{"id", "s1"}, {"openNotification", true}}});
    I18N::Dictionary()["tap_here"] = "Tap here";
    Ready();
    Start();
    // While the step waits the overlay only blocks: no hole, no bar, no finger.
    EXPECT_EQ(HitAt(ButtonCentre()), "UiCanvas/Popup/Guide/Hole/Shade");
    EXPECT_FALSE(Shown("BarUp"));
    EXPECT_FALSE(Shown("Finger"));
    // Eleven steps of 0.1 seconds pass the delay of one second.
    h.StepSeconds(1.1, 0.1);
    ASSERT_TRUE(View()->Target());
    EXPECT_EQ(View()->Target()->Path(), kButtonPath);
    // The hole is the button's rectangle at its place on the overlay.
    EXPECT_EQ(Hole(), (std::vector<float>{-200, -300, 200, 100}));
    EXPECT_TRUE(Shown("BarUp"));
    EXPECT_EQ(Part("BarUp/Text")->GetComponent<engine::Text>()->text, "Tap here");
    EXPECT_TRUE(Shown("Finger"));
    EXPECT_EQ(Part("Finger")->Rect().LocalPosition().x, -200);
    EXPECT_EQ(HitAt(ButtonCentre()), "UiCanvas/Popup/Guide/TouchArea") << "the hole's touch area takes the touch";
    EXPECT_EQ(HitAt(kShade), "UiCanvas/Popup/Guide/Hole/Shade");
    EXPECT_EQ(trace, (Names{"log 10", "step s0"}));

    TapAt(kShade);
    EXPECT_FALSE(TutorialManager::IsCurStepComplete) << "a touchable step ignores the shade";
    // The tap lands in the hole but the target refuses it. The step must stay open and nothing may
    // be logged, or the tutorial would move on without the button having acted.
    button->interactable = false;
    TapAt(ButtonCentre());
    EXPECT_FALSE(TutorialManager::IsCurStepComplete) << "a button that is not interactable ignores the tap";
    EXPECT_EQ(trace, (Names{"log 10", "step s0"}));

    button->interactable = true;
    TapAt(ButtonCentre());
    EXPECT_EQ(trace, (Names{"log 10", "step s0", "log 10_s0_0", "click", "step s1"}));
    ASSERT_NE(View(), nullptr) << "a forced tutorial keeps the overlay";
    EXPECT_EQ(View()->Target(), nullptr);
    EXPECT_FALSE(Shown("BarUp"));
    EXPECT_FALSE(Shown("Finger"));
    // A hole without size gives the touch area nothing to cover, so the next check finds the shade
    // over the button again.
    EXPECT_EQ(Hole(), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(HitAt(ButtonCentre()), "UiCanvas/Popup/Guide/Hole/Shade") << "emptied, it blocks again";
}

// The first step opens a drama, and until that has loaded the opaque background hides the screen.
// The second step is delayed by a second as well but has no drama, so its background stays clear.
TEST_F(GuideOverlay, WhileAStepWaitsTheBackgroundIsOpaqueOnlyForADrama) {
    Forced({{{"id", "d0"}, {"drama", "story_1"}},
            {{"id", "d1"}, {"event", "storyLineClose"}, {"isDelayed", true}, {"delayTime", 1.0}, {"barState", 1}}});
    Ready();
    Start();
    const auto backgroundAlpha = [&] { return Part("Background")->GetComponent<engine::Image>()->color.a; };
    EXPECT_EQ(backgroundAlpha(), 1.0f);
    ASSERT_TRUE(h.RunUntil([&] { return ui->Screen("Drama") != nullptr; }, 30));
    // Reports the end of the story by hand; this raises the storyLineClose event that the second
    // step waits for.
    TutorialEventListener::OnStoryLineComplete();
    h.StepFrames(2);
    EXPECT_EQ(trace.back(), "step d1");
    EXPECT_EQ(backgroundAlpha(), 0.0f) << "the next step waits on a clear background";
    EXPECT_FALSE(Shown("BarUp"));
    h.StepSeconds(1.1, 0.1);
    EXPECT_TRUE(Shown("BarUp"));
}

// The same node is used as the target of two kinds. Under type 2 a tap does nothing; under type 3
// it switches the toggle on and completes the step.
TEST_F(GuideOverlay, AToggleStepSwitchesTheToggleOnAndAStepOfAKindWithoutActionKeepsWaiting) {
    engine::Node* node = ui->Layer(UiLayerEnum::Normal)->Find("Panel")->CreateChild("Switch");
    node->Rect().sizeDelta = {120, 60};
    node->Rect().anchoredPosition = {300, 0};
    node->AddComponent<engine::Image>();
    auto* toggle = node->AddComponent<FixedNativeBugToggle>();
    toggle->onValueChanged.AddListener([this](bool on) { trace.push_back(on ? "on" : "off"); });
    Forced({{{"id", "i0"}, {"posNodePath", "UiCanvas/Normal/Panel/Switch"}, {"posNodeType", 2}},
            {{"id", "i1"}, {"posNodePath", "UiCanvas/Normal/Panel/Switch"}, {"posNodeType", 3}},
            {{"id", "i2"}, {"openNotification", true}}});
    Ready();
    Start();
    const Vector2 centre = h.ScreenCentre("UiCanvas/Normal/Panel/Switch");
    TapAt(centre);
    EXPECT_EQ(trace, (Names{"log 10", "step i0"})) << "an input field target takes no action";
    EXPECT_FALSE(toggle->isOn());
    // Move on to the toggle step by hand.
    TutorialManager::IsCurStepComplete = true;
    TutorialManager::Instance()->UpdateState(TutorialStepEventEnum::None);
    h.StepFrames(2);
    // Drops what the manual advance recorded, so the comparison below holds just the toggle's tap.
    trace.clear();
    TapAt(centre);
    EXPECT_TRUE(toggle->isOn());
    // The order in the id is the instruction index less one. After the second dispatch that index
    // is 2, which gives "10_i1_1".
    EXPECT_EQ(trace, (Names{"log 10_i1_1", "on", "step i2"}));
}

// Unlike a forced tutorial, an optional one writes no log entry at its start, so the trace begins
// with the step. Its second step has nothing to show or touch and is logged as "20_s1_1" without a
// tap.
TEST_F(GuideOverlay, AnOptionalTutorialsOverlayClosesAfterEachStepAndAStepWithoutBarOrTargetCompletesAtOnce) {
    Json first = kButtonStep;
    Optional({first, {{"id", "s1"}}, {{"id", "s2"}, {"openNotification", true}}});
    Ready();
    Start(TutorialEvent::OpenCityScene);
    EXPECT_NE(View(), nullptr);
    TapAt(ButtonCentre());
    // s1 has neither bar nor target: its overlay completes it at once and asks for s2.
    ASSERT_TRUE(h.RunUntil([&] { return View() == nullptr && trace.back() == "step s2"; }, 30));
    EXPECT_EQ(trace, (Names{"step s0", "log 20_s0_0", "click", "step s1", "log 20_s1_1", "step s2"}));
}

// These steps have a bar but no target, so a tap on the shade is what completes them. The delay
// counts from the step's own showing: 1.5 seconds are too few for m1, another 0.5 reach its 2.
TEST_F(GuideOverlay, AShadeTapCountsOnlyOnceTheTouchDelayHasPassedInScaledGameTime) {
    Forced({{{"id", "m0"}, {"barState", 1}},
            {{"id", "m1"}, {"barState", 1}, {"touchDelayTime", 2}},
            {{"id", "m2"}, {"barState", 1}, {"touchDelayTime", 2}},
            {{"id", "m3"}, {"openNotification", true}}});
    Ready();
    Start();
    TapAt(kShade);
    EXPECT_EQ(trace.back(), "step m1") << "no delay: the first tap counts";
    h.StepSeconds(1.5, 0.1);
    TapAt(kShade);
    EXPECT_EQ(trace.back(), "step m1") << "1.5 seconds is too early";
    h.StepSeconds(0.5, 0.1);
    TapAt(kShade);
    EXPECT_EQ(trace.back(), "step m2");

    // At double speed ten frames of 0.1 real seconds add up to two game seconds, enough for the
    // same delay. A clock that ignored the time scale would stop at one.
    h.SetTimeScale(2);
    h.StepSeconds(1.0, 0.1);
    TapAt(kShade);
    EXPECT_EQ(trace.back(), "step m3") << "two game seconds in one real second";
}

// A list screen and a grid screen that hand the overlay their entries.
class GuideList : public engine::Component, public IGuideHandler, public IGuideHandlerTableView {
public:
    // Answers with the item's node and notes the request, so a test can check the key and index
    // that the overlay passed.
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override {
        asked.push_back(listKey + " " + std::to_string(index));
        return GetNode()->Find("Viewport/Content/Item" + std::to_string(index));
    }
    // Reads the ten items as a grid of three columns: row 0, column 2 is item 2, and row 1, column
    // 0 would be item 3.
    engine::Node* GetNodeByRowAndCol(int32_t row, int32_t col, const std::string& listKey) override {
        asked.push_back(listKey + " " + std::to_string(row) + "," + std::to_string(col));
        return GetNode()->Find("Viewport/Content/Item" + std::to_string(row * 3 + col));
    }
    // The requests in order, as "key index" or "key row,column".
    Names asked;
};

// A 600 x 400 list at the screen's centre whose content starts at the viewport's top; ten 100 pixel items,
// each with a button and an "Icon" inside.
class GuideLists : public GuideOverlay {
protected:
    // With its pivot at the top and y at 200, half the viewport's 400, the content begins at the
    // viewport's upper edge. Item i has its centre 50 + 100 * i below that edge, so items 0 to 3
    // are visible at first.
    void SetUp() override {
        GuideOverlay::SetUp();
        engine::Node* root = ui->Layer(UiLayerEnum::Normal)->CreateChild("List");
        root->Rect().sizeDelta = {600, 400};
        list = root->AddComponent<GuideList>();
        engine::Node* viewport = root->CreateChild("Viewport");
        viewport->Rect().sizeDelta = {600, 400};
        content = viewport->CreateChild("Content");
        content->Rect().pivot = {0.5f, 1.0f};
        content->Rect().anchoredPosition = {0, 200};
        content->Rect().sizeDelta = {600, 1000};
        for (int i = 0; i < 10; ++i) {
            engine::Node* item = content->CreateChild("Item" + std::to_string(i));
            item->Rect().anchorMin = {0.5f, 1.0f};
            item->Rect().anchorMax = {0.5f, 1.0f};
            item->Rect().sizeDelta = {600, 100};
            item->Rect().anchoredPosition = {0, -50.0f - 100.0f * static_cast<float>(i)};
            item->AddComponent<engine::Image>();
            item->AddComponent<engine::Button>()->onClick.AddListener(
                [this, i] { trace.push_back("item " + std::to_string(i)); });
            // The icon lies inside the item and has a button of its own. The trace can thus tell a
            // tap on the icon from one on the item around it.
            engine::Node* icon = item->CreateChild("Icon");
            icon->Rect().sizeDelta = {80, 80};
            icon->AddComponent<engine::Image>();
            icon->AddComponent<engine::Button>()->onClick.AddListener(
                [this, i] { trace.push_back("icon " + std::to_string(i)); });
        }
    }
    GuideList* list = nullptr;
    engine::Node* content = nullptr;
};

// Item 5 has its centre 550 below the content's top. With the content at 200 its lower edge is at
// -400, and the viewport ends at -200, so the content rises by 200 to 400. The centre is then at
// 400 - 550 = -150, where the hole is expected and the tap is sent.
TEST_F(GuideLists, AListItemIsScrolledIntoViewFramedAndTappedAndAGridCellsIconIsFoundByName) {
    Forced({{{"id", "l0"}, {"posNodePath", "UiCanvas/Normal/List"}, {"posNodeType", 5}, {"scrollItemIndex", 5}},
            {{"id", "l1"},
             {"posNodePath", "UiCanvas/Normal/List"},
             {"posNodeType", 6},
             {"tableGridViewItemRow", 0},
             {"tableGridViewItemCol", 2},
             {"listKey", "heroes"},
             {"subNodeName", "Icon"}},
            {{"id", "l2"}, {"openNotification", true}}});
    Ready();
    Start();
    EXPECT_EQ(list->asked, (Names{"default 5"})) << "an empty list key asks for the default list";
    // Item 5 stood 200 pixels below the viewport's bottom: the content moved up by as much.
    EXPECT_EQ(content->Rect().anchoredPosition.y, 400);
    EXPECT_EQ(Hole(), (std::vector<float>{0, -150, 600, 100}));
    TapAt({540, 960 - 150});
    EXPECT_EQ(trace, (Names{"log 10", "step l0", "log 10_l0_0", "item 5", "step l1"}));

    // The grid step looks for its cell when it is shown, so two frames pass before the request is
    // checked.
    h.StepFrames(2);
    EXPECT_EQ(list->asked, (Names{"default 5", "heroes 0,2"}));
    ASSERT_NE(View()->Target(), nullptr);
    EXPECT_EQ(View()->Target()->Path(), "UiCanvas/Normal/List/Viewport/Content/Item2/Icon");
    // Item 2 lies between 100 and 200 after the first scroll, already inside the viewport, so the
    // content stays at 400. The hole has the icon's 80 x 80, not the cell's size, because
    // subNodeName narrows the target.
    EXPECT_EQ(Hole(), (std::vector<float>{0, 400 - 250, 80, 80}));
    trace.clear();
    TapAt({540, 960 + 150});
    EXPECT_EQ(trace, (Names{"log 10_l1_1", "icon 2", "step l2"}));
}

// The hole's upper edge is at -300 + 50 = -250. Adding the 40 pixel offset and the bar's height of
// 160 gives the expected position of -50. A bar state of 4 uses the third bar, and the two fixed
// ones must stay hidden.
TEST_F(GuideOverlay, TheAutoArrangedBarSitsBesideTheHoleOnTheSideOfTheScreensCentre) {
    Json step = kButtonStep;
    step["barState"] = 4;
    Forced({step, {{"id", "s1"}, {"openNotification", true}}});
    Ready();
    Start();
    ASSERT_TRUE(Shown("AutoBar"));
    // The hole's centre is 300 pixels below the middle: the bar goes above it, its top 40 pixels over the hole.
    EXPECT_EQ(Part("AutoBar")->Rect().LocalPosition().y, -300 + 50 + 40 + 160);
    EXPECT_FALSE(Shown("BarUp"));
    EXPECT_FALSE(Shown("BarDown"));
}

// A board of pawn views in the Battle scene, each a unit square with a box collider: cell (x, y) at world
// (x - 3, 2 - y), row 0 on top, seen by the battle camera at 96 pixels a unit around the screen's centre.
class GuidePawns : public GuideOverlay {
protected:
    // The pawns hold no data; position and collider are what the overlay and the raycast work
    // with. SetData gets column and row from the index, counted along the rows.
    void SetUp() override {
        GuideOverlay::SetUp();
        engine::ComponentRegistry::Instance().Register<PawnView>("PawnView");
        engine::Scene* battle = h.Engine().CreateScene("Battle");
        Camera(battle, "BattleCamera", {0, 0}, 10);
        engine::Node* board = battle->CreateRoot("GateView");
        gate = board->AddComponent<GateView>();
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
            engine::Node* node = board->CreateChild("Pawn" + std::to_string(i));
            auto* pawn = node->AddComponent<PawnView>();
            node->AddComponent<engine::BoxCollider2D>();
            pawn->SetData(i % PawnsData::Width, i / PawnsData::Width, nullptr, true);
        }
        Place();
    }
    // Puts the views back on their cells. It is repeated after frames have run, so the coordinates
    // from Screen and the expected holes hold at the time of the gesture.
    void Place() {
        for (int32_t i = 0; i < PawnsData::ElementCount; ++i)
            gate->GetPawnViewFromIndex(i)->GetNode()->Rect().SetPosition(
                {static_cast<float>(i % PawnsData::Width - 3), static_cast<float>(2 - i / PawnsData::Width), 0});
    }
    // Same mapping as Place, in screen pixels. With seven pawns to a row, index 10 is column 3,
    // row 1: world (0, 1), screen (540, 1056).
    static Vector2 Screen(int32_t index) {
        return {540.0f + 96.0f * static_cast<float>(index % PawnsData::Width - 3),
                960.0f + 96.0f * static_cast<float>(2 - index / PawnsData::Width)};
    }
    // Steps on pawns, then one that waits; Start shows the first.
    void PawnScript(const nlohmann::json& steps) {
        nlohmann::json all = steps;
        all.push_back({{"id", "end"}, {"openNotification", true}});
        Forced(all);
        Ready();
        Start();
        Place();
        trace.clear();
    }
    // The path of a pawn step is the board index as text. Direction 0 is a trigger by tap, 1 a
    // swap with the pawn to the right, and 2 a swap with the pawn one row nearer the top, whose
    // index is seven lower.
    static nlohmann::json PawnStep(const std::string& id, int32_t index, int32_t dir) {
        return {{"id", id}, {"posNodePath", std::to_string(index)}, {"posNodeType", 4}, {"pawnDir", dir}};
    }
    // A zero distance means a tap. Two frames follow, so that the next step has framed its pawns
    // before another gesture is sent.
    void Touch(Vector2 from, Vector2 by) {
        if (by.x == 0 && by.y == 0)
            TapAt(from);
        else
            DragFrom(from, by);
        h.StepFrames(2);
    }
    GateView* gate = nullptr;
};

TEST_F(GuidePawns, ARightSwapIsADragRightFromThePawnOrLeftFromItsPartnerAndNothingElse) {
    // Two equal steps, since each accepted gesture uses one up: the first for the drag from the
    // pawn, the second for the drag from its partner.
    PawnScript({PawnStep("a", 10, 1), PawnStep("b", 10, 1)});
    // The hole covers both pawns: twice the pawn's width, moved half a width to the right.
    EXPECT_EQ(Hole(), (std::vector<float>{50, 96, 200, 100}));
    struct Case {
        const char* name;
        int32_t from;
        Vector2 by;
    };
    // Pawns 10 and 11 both lie within the hole, so these gestures do reach the overlay and are
    // refused for their direction or for being a tap. The drags are 100 pixels long, past the 77
    // at which a drag is reported on this screen.
    const Case ignored[] = {
        {"a tap", 10, {0, 0}},
        {"a drag up", 10, {0, 100}},
        {"a drag down", 11, {0, -100}},
        {"a drag right from the partner", 11, {100, 0}},
        {"a drag left from the pawn", 10, {-100, 0}},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.name);
        Touch(Screen(c.from), c.by);
        EXPECT_EQ(trace, Names{});
    }
    // Either way of dragging yields the same command with the step's pawn first, E@10@11. The
    // command precedes the log entry here.
    Touch(Screen(10), {100, 0});
    EXPECT_EQ(trace, (Names{"command E@10@11", "log 10_a_0", "step b"}));
    trace.clear();
    Touch(Screen(11), {-100, 0});
    EXPECT_EQ(trace, (Names{"command E@10@11", "log 10_b_1", "step end"}));
}

TEST_F(GuidePawns, ATriggerStepTakesATapOnlyAndADownSwapReachesTheTopRowFromEitherPawn) {
    // Steps d and e are equal, so that the swap can be tried once from each pawn.
    PawnScript({PawnStep("t", 12, 0), PawnStep("d", 7, 2), PawnStep("e", 7, 2)});
    Touch(Screen(12), {100, 0});
    Touch(Screen(12), {0, 100});
    EXPECT_EQ(trace, Names{}) << "no drag triggers";
    Touch(Screen(12), {0, 0});
    // For a trigger the log entry comes before the command, the reverse of a swap.
    EXPECT_EQ(trace, (Names{"log 10_t_0", "command T@12", "step d"}));

    // Board index 0 is a partner like any other: from 7 the swap goes up to 0.
    Place();
    // Pawn 7 is centred on (-288, 96). The hole is twice as high as one pawn and moved up by half
    // a pawn, 50 pixels, so that it takes in the row above.
    EXPECT_EQ(Hole(), (std::vector<float>{-288, 146, 100, 200}));
    trace.clear();
    Touch(Screen(7), {100, 0});
    EXPECT_EQ(trace, Names{}) << "a Down swap takes no horizontal drag";
    Touch(Screen(7), {0, 100});
    EXPECT_EQ(trace, (Names{"command E@7@0", "log 10_d_1", "step e"}));
    trace.clear();
    Touch(Screen(0), {0, -100});
    EXPECT_EQ(trace, (Names{"command E@7@0", "log 10_e_2", "step end"})) << "or by dragging the partner down";
}

// The radius of 0.2 makes a width of 0.4, and 0.4 * 250 = 100 pixels. At 96 pixels a unit, the
// building at (2, 3) is seen at (192, 288) from the centre. The tap must both raise the click
// event and leave the clickable as the selected one.
TEST_F(GuideOverlay, ACircleClickableGetsAHoleOfItsWidthTimesTwoHundredAndFiftyAndATapSelectsIt) {
    engine::Scene* city = h.Engine().CreateScene("City");
    Camera(city, "CityCamera", {0, 0}, 10);
    engine::Node* building = city->CreateRoot("Plain")->CreateChild("Barracks");
    building->Rect().SetPosition({2, 3, 0});
    building->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    auto* clickable = building->AddComponent<Clickable>();
    std::vector<Clickable*> clicked;
    // The subscription is held in a variable for the length of the test. It is declared after the
    // list that its handler writes to, so it is released first.
    auto heard = Clickable::ClickEvent.Subscribe([&](Clickable* c) { clicked.push_back(c); });
    Forced({{{"id", "c0"}, {"posNodePath", "Plain/Barr"}, {"posNodeType", 0}, {"animType", 2}},
            {{"id", "c1"}, {"openNotification", true}}});
    Ready();
    Start();
    // "Plain/Barr" finds the first node under Plain whose name holds "Barr".
    ASSERT_EQ(View()->Target(), building);
    EXPECT_EQ(Hole(), (std::vector<float>{192, 288, 100, 100}));
    EXPECT_TRUE(Shown("Arrow"));
    EXPECT_EQ(Part("Arrow")->Rect().LocalPosition().y, 288);
    TapAt({540 + 192, 960 + 288});
    EXPECT_EQ(clicked, (std::vector<Clickable*>{clickable}));
    EXPECT_EQ(TutorialManager::CurClickable.Get(), clickable);
    EXPECT_EQ(trace, (Names{"log 10", "step c0", "log 10_c0_0", "step c1"}));
}

class GuideSkip : public GuideOverlay {
protected:
    // Opens the skip dialogue of a forced step that may be skipped and checks it; returns its parameter.
    std::shared_ptr<CommonDialogueViewParam> OpenSkipDialogue() {
        // Makes tutorial 10 skippable. It must be set before Ready, which loads the design data.
        design.Setting.CanSkipTutorial.insert_or_assign("default", std::vector<int32_t>{10});
        // Each text contains its own key, so a title or button with the wrong key shows up in the
        // comparison.
        for (const char* key :
             {"common_dialogue_title", "confirm_skip_tutorial", "confirm_btn_skip_all", "cancle_btn_continu_tutorial"})
            I18N::Dictionary()[key] = std::string("text of ") + key;
        Forced({kButtonStep, {{"id", "s1"}, {"openNotification", true}}});
        Ready();
        Start();
        // A method that returns a value can't use the ASSERT macros, so failures are noted and the
        // method goes on. It returns null if the dialogue didn't open, and callers check for that.
        EXPECT_TRUE(Shown("Skip"));
        EXPECT_TRUE(Shown("Finger"));
        h.Tap("UiCanvas/Popup/Guide/Skip");
        EXPECT_TRUE(h.RunUntil([&] { return ui->Screen("CommonDialogue") != nullptr; }, 30));
        testsupport::TestScreen* screen = ui->Screen("CommonDialogue");
        return screen ? UiViewParam::ParamAs<CommonDialogueViewParam>(screen->LastParam) : nullptr;
    }
    // Skips every forced tutorial through the dialogue; the end is saved on the server.
    void SkipAll(CommonDialogueViewParam& dialogue) {
        using namespace std::chrono_literals;
        // The count is taken before the callback, because set-up may already have sent requests
        // and the save must be a new one.
        const size_t sent = server.Requests().size();
        dialogue.Button0CallBack();
        h.Step();
        EXPECT_FALSE(TutorialManager::IsGuiding);
        EXPECT_EQ(View(), nullptr) << "the end of the tutorial closes the overlay";
        // The request travels to the loopback server, so the wait is bounded by ten seconds of
        // real time, not by a number of frames.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() > sent; }, 10s));
        EXPECT_EQ(server.Requests().back().name, "save_tutorial");
    }
    // A screen that was never opened and one that is hidden both count as closed.
    bool GuideLineOpen() {
        testsupport::TestScreen* line = ui->Screen("NewGuideTaskMainView");
        return line && line->GetNode()->ActiveInHierarchy();
    }
};

// Goes through both answers on one dialogue parameter: continue first, which brings back the
// finger and not the arrow that this step never showed, then skip all. The guide line id is set
// before the dialogue opens and must arrive as the screen's parameter.
TEST_F(GuideSkip, TheDialogueHidesThePointersContinueShowsThemAgainAndSkipAllOpensThePlayersGuideLine) {
    user->GuideTaskDic->GuideTaskId = "g7";
    const std::shared_ptr<CommonDialogueViewParam> dialogue = OpenSkipDialogue();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_FALSE(Shown("Finger"));
    EXPECT_EQ(dialogue->Title, "text of common_dialogue_title");
    EXPECT_EQ(dialogue->Contents, "text of confirm_skip_tutorial");
    EXPECT_EQ(dialogue->Button0Contents, "text of confirm_btn_skip_all");
    EXPECT_EQ(dialogue->Button1Contents, std::optional<std::string>("text of cancle_btn_continu_tutorial"));
    EXPECT_FALSE(dialogue->ShowCloseBtn);

    dialogue->Button1CallBack();
    EXPECT_TRUE(Shown("Finger")) << "continue shows the finger as it was";
    EXPECT_FALSE(Shown("Arrow"));

    SkipAll(*dialogue);
    EXPECT_EQ(h.Engine().GetSettings().GetString("FinishNewbieShowGuideTaskp1"), "1");
    ASSERT_TRUE(GuideLineOpen());
    // The parameter has to be exactly a std::string; the cast throws for another type.
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("NewGuideTaskMainView")->LastParam), "g7");
}

// The skip itself works as before, with the overlay closed and the end saved. An empty guide line
// id just leaves out what would follow, so the setting still reads as empty.
TEST_F(GuideSkip, APlayerWithoutAGuideLineGetsNeitherTheMarkNorTheScreen) {
    user->GuideTaskDic->GuideTaskId.clear();
    const std::shared_ptr<CommonDialogueViewParam> dialogue = OpenSkipDialogue();
    ASSERT_NE(dialogue, nullptr);
    SkipAll(*dialogue);
    EXPECT_EQ(h.Engine().GetSettings().GetString("FinishNewbieShowGuideTaskp1"), "");
    EXPECT_FALSE(GuideLineOpen());
}

// The touch reader alone on a screen-wide touch area, a 1080 pixel wide screen: a fourteenth is 77 pixels.
class Gestures : public ::testing::Test {
protected:
    // The screen size is set before the touch reader is created, as the drag threshold comes from
    // the width: 1080 / 14 = 77.1, used as 77.
    void SetUp() override {
        GestureUtil::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        RegisterTutorialTypes();
        engine::Node* canvas = h.Engine().CreateScene("UI")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* area = canvas->CreateChild("Area");
        area->Rect().sizeDelta = {1080, 1920};
        area->AddComponent<engine::Image>();
        gesture = area->AddComponent<GestureUtil>();
        clicks = GestureUtil::OnClick.Subscribe([this] { heard.push_back("click"); });
        // Writes the direction as its number: 0 up, 1 left, 2 right, 3 down. The position is where
        // the press began, not where the threshold was crossed.
        drags = GestureUtil::OnDragged.Subscribe([this](DragDirection direction, Vector2 start) {
            heard.push_back("drag " + std::to_string(static_cast<int>(direction)) + " from " +
                            std::to_string(static_cast<int>(start.x)) + "," +
                            std::to_string(static_cast<int>(start.y)));
        });
        h.Step();
    }
    void TearDown() override { GestureUtil::ResetStaticFields(); }
    // Forgets earlier reports, then drags from (500, 900) by the given distance. The number of
    // steps sets how far a single move goes, which matters when both axes could pass the
    // threshold.
    Names Drag(Vector2 by, int steps = 4) {
        heard.clear();
        h.Drag("Canvas/Area", {500, 900}, {500 + by.x, 900 + by.y}, steps);
        h.Step();
        return heard;
    }
    testsupport::EngineHarness h;
    GestureUtil* gesture = nullptr;
    Names heard;
    Event<>::Subscription clicks;
    Event<DragDirection, Vector2>::Subscription drags;
};

TEST_F(Gestures, ADragReportsOneDirectionOncePastAFourteenthOfTheScreenAndOtherwiseNothing) {
    EXPECT_EQ(gesture->MoveDelta(), 77);
    struct Case {
        const char* name;
        Vector2 by;
        Names heard;
        int steps = 4;
    };
    // Exactly 77 pixels is enough, as the left case shows. For (-80, -200) one step is used so
    // that both axes pass together and the horizontal one wins; in four steps the second move
    // would stand at (-40, -100), where just the vertical one has passed. The distance of (60, 60)
    // is about 85, yet nothing is reported, so each axis is measured by itself.
    const Case cases[] = {
        {"right", {80, 0}, {"drag 2 from 500,900"}},
        {"left", {-77, 10}, {"drag 1 from 500,900"}},
        {"up", {10, 90}, {"drag 0 from 500,900"}},
        {"down", {0, -90}, {"drag 3 from 500,900"}},
        {"horizontal beats vertical", {-80, -200}, {"drag 1 from 500,900"}, 1},
        {"a move past 10 pixels but short on both axes: no report and no tap", {60, 60}, {}},
        {"a move shorter than 10 pixels stays a tap", {6, 6}, {"click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drag(c.by, c.steps), c.heard);
    }
    SCOPED_TRACE("one report per press, however far it goes");
    // Ten moves of 40 pixels: the second reaches 80 and reports, and the eight after it must stay
    // silent.
    EXPECT_EQ(Drag({400, 0}, 10), (Names{"drag 2 from 500,900"}));
}

// For the text, 2 * 24 * 1.2 = 57.6 is rounded up to 58, so the last line isn't cut off by a
// fraction, while the width stays as set.
TEST(TutorialLayout, TheTextFitterTakesTheCeilingOfThePreferredHeightAndTheFilterKeepsAMinimumPreferredSize) {
    testsupport::EngineHarness h;
    RegisterTutorialTypes();
    engine::Node* canvas = h.Engine().CreateScene("UI")->CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* label = canvas->CreateChild("Label");
    label->Rect().sizeDelta = {300, 10};
    auto* text = label->AddComponent<engine::Text>();
    text->text = "one\ntwo";
    label->AddComponent<TutorialTextHeightFitter>();
    h.Step();
    // Two lines of 24 * 1.2 pixels.
    EXPECT_EQ(label->Rect().sizeDelta.y, 58);
    EXPECT_EQ(label->Rect().sizeDelta.x, 300);

    engine::Node* bar = canvas->CreateChild("Bar");
    bar->Rect().sizeDelta = {500, 10};
    // Gives the filter a minimum of 30 and a preferred height of 50, two different numbers, so the
    // result shows which one it took.
    auto* element = bar->AddComponent<engine::LayoutElement>();
    element->minHeight = 30;
    element->preferredHeight = 50;
    auto* filter = bar->AddComponent<MinContentSizeFilter>();
    struct Case {
        MinContentSizeFilter::FitMode mode;
        float minHeight;
        float height;
    };
    using Mode = MinContentSizeFilter::FitMode;
    // In preferred mode the larger of 50 and the filter's own minimum counts: 80 gives 80, and 20
    // gives 50. In minimum mode that floor has no effect, so 80 still gives the element's 30.
    const Case cases[] = {{Mode::PreferredSize, 80, 80}, {Mode::PreferredSize, 20, 50}, {Mode::MinSize, 80, 30}};
    for (const Case& c : cases) {
        // One filter serves the three cases. The changed fields take effect at the next step,
        // without a call to rebuild the layout.
        filter->verticalFit = c.mode;
        filter->m_MinHeight = c.minHeight;
        h.Step();
        EXPECT_EQ(bar->Rect().sizeDelta.y, c.height) << static_cast<int>(c.mode) << " " << c.minHeight;
        EXPECT_EQ(bar->Rect().sizeDelta.x, 500) << "an unconstrained axis is left alone";
    }
}

}  // namespace
