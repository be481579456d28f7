// The tutorial's step executor against the loopback game server: the listener on a scene node brings up the
// manager and hears the two tutorial messages, and each step the manager dispatches is carried out on the
// manual clock (the wait-mode overlay, delays, closed layers, dramas, scene switches, the name choice, the city
// centred on a building, the tutorial battle's missing records) with the screens opened and closed on the UI
// built in code. Also the camera lock and the step-event poster of screen templates.

#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/tests/TutorialTestScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "features/buildings/city/BuildingView.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/campaign/story/StoryLineModelView.h"
#include "features/sound/SoundManager.h"
#include "features/tutorial/SaveTutorialCommand.h"
#include "features/tutorial/TutorialEventComponent.h"
#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialManager.h"
#include "features/tutorial/TutorialTypes.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/Messenger.h"
#include "foundation/RoutineUtils.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "net/CommandCatalogue.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/Audio.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/StoryParams.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using Names = std::vector<std::string>;
using E = TutorialStepEventEnum;

// One screen is closed with the Normal layer and the other with the Popup layer, so the order of
// their closings tells which layer went first.
constexpr const char* kNormalScreen = "AllianceCreateView";
constexpr const char* kPopupScreen = "AdsTowerPopupView";

// Runs the tutorial's real listener and manager on code-built screens and two scenes. A test
// passes its steps to Forced or Optional, calls Ready, triggers a guide event and then advances
// the clock. Tutorial logs, scene switches and scene notices land in one trace, so their relative
// order can be compared.
class TutorialSteps : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The UI fixture clears the start-up hooks, so it comes before the tutorial's.
        ui = std::make_unique<testsupport::UiFixture>(h);
        // Comes before the registrations and subscriptions below, because it clears the command
        // catalogue and the message tables; run later, it would throw away what they added.
        ResetStatics();
        InstallTutorialHooks();
        RegisterTutorialCommands();
        RegisterTutorialTypes();
        // Makes the player's tutorial record present but empty, as opposed to absent.
        user->Tutoirals.emplace();
        // Of the upload's arguments just the guide text is kept, which gives trace entries such as
        // "log 10_c0_0".
        StartupHooks::DataLogUtilityUploadTutorialLog =
            [this](const std::string& guide, const std::string&, bool, const std::optional<std::vector<std::string>>&,
                   const std::optional<std::vector<std::string>>&, double) { trace.push_back("log " + guide); };
        for (const char* name : {"Guide", "Drama", "PlayerNameChoose", kNormalScreen, kPopupScreen})
            ui->AddScreenTemplate(name);
        engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        // The manager's mask template is a component on the layer's CommonMask node;
        // CommonMaskShown reads that node's active state.
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Component>();
        h.Engine().CreateScene("Loading")->CreateRoot("Controllers")->AddComponent<SceneController>();
        // The order matters to the camera test, which takes roots[0] as the city's root and
        // roots[1] as the map's.
        for (::SceneEnum scene : {::SceneEnum::City, ::SceneEnum::Map}) {
            engine::Scene* s = h.Engine().CreateScene(SceneController::SceneName(scene));
            auto* root = s->CreateRoot(std::string("Root") + SceneController::SceneName(scene))
                             ->AddComponent<SceneRootObj>();
            root->SceneEnum = scene;
            roots.push_back(root);
        }
        // Tests create their nodes through ActiveScene(), so the UI scene is made the active one
        // once all the scenes exist.
        h.Engine().SetActiveScene("UI");
        // The listener does nothing; it is there so that a scene change finds one registered for
        // its message.
        NewMessenger::AddListener(std::string(TriggerEventType::SceneChange), [](const BaseTriggerEventItem&) {});
        switches = SceneController::BeforeSceneChangeEvent.Subscribe([this](::SceneEnum scene) {
            trace.push_back(std::string("switch ") + SceneController::SceneName(scene));
        });
        changeScene = TutorialEventListener::ChangeSceneEvent.Subscribe([this] { trace.push_back("change scene"); });
        h.Step();
    }
    void TearDown() override {
        // Deactivating the node makes the listener take its handlers off the message table, so
        // this happens while the table and the manager are still in place.
        if (listenerNode) listenerNode->SetActive(false);
        // Both subscriptions capture this fixture and write to its trace, so they end before the
        // rest is taken down.
        switches.Reset();
        changeScene.Reset();
        // The UI fixture was built on the engine harness of the base class, so it has to go before
        // the base TearDown.
        ui.reset();
        ResetStatics();
        StartupHooks::Clear();
        // These hooks are static and outlive the fixture; left set, they would carry this test's
        // tutorial state into whichever test runs next.
        TutorialGuideHook::IsGuiding = nullptr;
        TutorialGuideHook::CurrentTutorialId = nullptr;
        BattleFeatureHooks::IsTutorialBattle = nullptr;
        BattleFeatureHooks::SetIsTutorialBattle = nullptr;
        BattleFeatureHooks::TutorialDefaultBoard = nullptr;
        BattleFeatureHooks::SetTutorialDefaultBoard = nullptr;
        BattleFeatureHooks::CurrentTutorialId = nullptr;
        BattleFeatureHooks::TutorialStageId = nullptr;
        BattleFeatureHooks::CurTutorialIsForced = nullptr;
        RespondServerFixture::TearDown();
    }
    // Called at both ends of a test, so a test neither inherits static state from an earlier one
    // nor leaves its own behind.
    static void ResetStatics() {
        NewMessenger::ResetStaticFields();
        Messenger::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        TutorialEventListener::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        SceneController::ResetStaticFields();
        ProvinceModelView::ResetStaticFields();
        BuildingView::ResetStaticFields();
        SoundManager::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
        // Left true by the battle test, this flag would make a later tutorial battle count as
        // begun before it was.
        BattleViewEventListener::BattleHasStart = false;
    }

    void Forced(const nlohmann::json& steps) { scripts.Forced(steps); }
    void Optional(const nlohmann::json& steps) { scripts.Optional(steps); }
    // Loads the design data and the scripts, then activates the listener on its scene node.
    void Ready() {
        // The steps must have been handed to Forced or Optional by now, and extra design rows
        // added, since this call loads both.
        listenerNode = scripts.Ready();
        ASSERT_NE(listenerNode, nullptr);
        listener = listenerNode->GetComponent<TutorialEventListener>();
        // Discards the screen calls recorded during start-up, so that a test's first take starts
        // empty.
        LifecycleTake();
    }
    static void Trigger(const std::string& name) {
        // The types are spelled out so that the arguments go out as a string and a
        // TutorialGuideCondition, the signature the message is sent with; null means that no
        // condition is passed.
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent, name, nullptr);
    }
    static void StepEvent(E event) { Messenger::Broadcast<E>(TutorialEventString::StepEvent, event); }
    // "<screen> open" and "<screen> close" from the screens' lifecycle since the last call.
    static Names LifecycleTake() {
        Names out;
        for (const std::string& call : testsupport::LifecycleRecorder::Take()) {
            // A recorded call has the form screen, colon, method: a Guide entry ending in
            // AfterBaseOnEnable becomes "Guide open". Calls with other endings are dropped, so the
            // result holds just the finished openings and closings.
            const size_t colon = call.find(':');
            const std::string screen = call.substr(0, colon);
            if (call.ends_with("AfterBaseOnEnable")) out.push_back(screen + " open");
            if (call.ends_with("AfterBaseOnDisable")) out.push_back(screen + " close");
        }
        return out;
    }
    bool Open(const std::string& name) { return ui->Manager().CheckUiExistInStack(name); }
    // Whether the open "Guide" screen was last given its step in execute mode; none when it holds no step.
    std::optional<bool> GuideExecute() {
        testsupport::TestScreen* screen = ui->Screen("Guide");
        if (!screen) return std::nullopt;
        auto param = UiViewParam::ParamAs<TutorialViewParam>(screen->LastParam);
        // A parameter of another type also counts as no step. Comparing the result with an
        // optional holding false therefore proves both that the overlay has a step and that it is
        // in wait mode.
        if (!param) return std::nullopt;
        return param->IsExecute;
    }
    bool CommonMaskShown() { return ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf(); }

    // Held by pointer so that it can be created after the base SetUp and destroyed before the base
    // TearDown.
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData design;
    // Built from design, which for that reason has to be declared above it.
    tutorial_test::TutorialTestScripts scripts{h, design};
    std::vector<SceneRootObj*> roots;
    engine::Node* listenerNode = nullptr;
    TutorialEventListener* listener = nullptr;
    Names trace;
    Event<::SceneEnum>::Subscription switches;
    Event<>::Subscription changeScene;
};

TEST_F(TutorialSteps, TheActiveListenerBringsUpTheManagerAndHearsBothMessagesUntilItIsDisabled) {
    // A step with openNotification does not complete by itself, which leaves the test in control
    // of when the tutorial moves on. The second step also names the event it waits for.
    Forced({{{"id", "s0"}, {"openNotification", true}}, {{"id", "s1"}, {"event", "playerTurn"}, {"openNotification", true}}});
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    Ready();
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    EXPECT_EQ(Messenger::ListenerCount(TutorialEventString::GuideEvent), 1u);
    EXPECT_EQ(Messenger::ListenerCount(TutorialEventString::StepEvent), 1u);
    const Names& permanent = Messenger::PermanentMessages();
    for (const char* name : {TutorialEventString::GuideEvent, TutorialEventString::StepEvent})
        EXPECT_NE(std::find(permanent.begin(), permanent.end(), name), permanent.end()) << name;

    Names steps;
    auto executed = TutorialManager::ExecuteInstruction.Subscribe(
        [&steps](std::shared_ptr<TutorialInstruction> step) { steps.push_back(step->Id()); });
    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_TRUE(TutorialManager::IsGuiding);
    // Nothing completes a notification step here, so the test marks it complete by hand; the
    // playerTurn event that s1 waits for then dispatches it.
    TutorialManager::IsCurStepComplete = true;
    StepEvent(E::PlayerTurn);
    EXPECT_EQ(steps, (Names{"s0", "s1"}));

    listenerNode->SetActive(false);
    EXPECT_EQ(Messenger::ListenerCount(TutorialEventString::GuideEvent), 0u);
    EXPECT_EQ(Messenger::ListenerCount(TutorialEventString::StepEvent), 0u);
    EXPECT_NE(std::find(permanent.begin(), permanent.end(), TutorialEventString::StepEvent), permanent.end())
        << "the names stay permanent";
    // Remembered across the second activation to show that enabling again reuses the manager. The
    // listener count must return to 1, since 2 would mean a second registration.
    TutorialManager* manager = TutorialManager::Instance();
    listenerNode->SetActive(true);
    EXPECT_EQ(TutorialManager::Instance(), manager) << "the persistent manager is kept";
    EXPECT_EQ(Messenger::ListenerCount(TutorialEventString::StepEvent), 1u);
}

TEST_F(TutorialSteps, AForcedStepHoldsTheGuideInWaitModeThenWaitsClosesPopupThenNormalAndShowsTheStep) {
    Forced({{{"id", "s0"}, {"isDelayed", true}, {"delayTime", 1.5}, {"closeLayerViews", "popup,normal"},
             {"barState", 1}, {"word", "w"}}});
    Ready();
    ui->Open(kNormalScreen);
    ui->Open(kPopupScreen);
    // Drops the openings of the two screens, so the next take shows what the tutorial itself did.
    LifecycleTake();
    Trigger(TutorialEvent::LoadingEnd);
    // The fine clock step keeps the time spent before this point small, so the 1.3 seconds that
    // follow still end before the step's delay of 1.5 seconds.
    ASSERT_TRUE(h.RunUntil([&] { return Open("Guide"); }, 20, 0.01));
    EXPECT_EQ(GuideExecute(), std::optional<bool>(false)) << "wait mode first";
    EXPECT_EQ(LifecycleTake(), (Names{"Guide open"}));
    h.StepSeconds(1.3, 0.1);
    EXPECT_EQ(LifecycleTake(), Names{}) << "nothing closes before the delay";
    ASSERT_TRUE(h.RunUntil([&] { return GuideExecute() == std::optional<bool>(true); }, 20, 0.1));
    const Names closed = LifecycleTake();
    // Gives the entry's position in the list, or the list's size when the entry is absent.
    auto at = [&](const std::string& entry) { return std::find(closed.begin(), closed.end(), entry) - closed.begin(); };
    const auto normal = at(std::string(kNormalScreen) + " close");
    // Proves that the Normal screen did close, because an absent entry would give the list's size.
    // The two checks below then need no such guard: a position smaller than this one is a real
    // entry.
    ASSERT_LT(normal, static_cast<std::ptrdiff_t>(closed.size()));
    // The Popup layer (the pop-up and the overlay over it) goes first, then the Normal screen.
    EXPECT_LT(at(std::string(kPopupScreen) + " close"), normal);
    // The overlay is closed together with the popup layer, so by the time execute mode is seen it
    // has been opened a second time.
    EXPECT_LT(at("Guide close"), normal);
    EXPECT_FALSE(Open(kPopupScreen));
    EXPECT_FALSE(Open(kNormalScreen));
}

// Tells an absent music field from an empty one: s1 has no field and keeps the song, s2 has an
// empty id and stops it.
TEST_F(TutorialSteps, AStepsMusicPlaysAStepWithoutOneKeepsItAndAnEmptyMusicIdStopsIt) {
    Forced({{{"id", "s0"}, {"openNotification", true}, {"music", "3"}},
            {{"id", "s1"}, {"event", "playerTurn"}, {"openNotification", true}},
            {{"id", "s2"}, {"event", "playerTurn"}, {"openNotification", true}, {"music", ""}}});
    Ready();
    engine::Scene* scene = h.Engine().ActiveScene();
    SoundManager* sound = scene->CreateRoot("SoundManager")->AddComponent<SoundManager>();
    auto* bgm = scene->CreateRoot("Bgm")->AddComponent<engine::PlaylistController>();
    // Keeps the controller silent until PlayBgm starts the city's song.
    bgm->startPlaylistOnAwake = false;
    bgm->playlists = {{"City", {{"CitySong", 300}}}, {"Map", {{"MapSong", 300}}}};
    SoundManager::BgmPlaylistController = engine::Ref<engine::PlaylistController>(bgm);
    sound->SetSoundManager(true, true, false);
    sound->PlayBgm("1");
    // Starting from another song than the step's makes the later change to MapSong attributable to
    // the step.
    ASSERT_EQ(bgm->CurrentSong(), "CitySong");

    Names steps;
    auto executed = TutorialManager::ExecuteInstruction.Subscribe(
        [&steps](std::shared_ptr<TutorialInstruction> step) { steps.push_back(step->Id()); });
    Trigger(TutorialEvent::LoadingEnd);
    ASSERT_TRUE(h.RunUntil([&] { return bgm->CurrentSong() == "MapSong"; }, 20)) << "the step's music";
    TutorialManager::IsCurStepComplete = true;
    StepEvent(E::PlayerTurn);
    h.StepFrames(5);
    EXPECT_EQ(bgm->CurrentSong(), "MapSong") << "a step without music keeps what plays";
    TutorialManager::IsCurStepComplete = true;
    StepEvent(E::PlayerTurn);
    ASSERT_TRUE(h.RunUntil([&] { return bgm->CurrentSong().empty(); }, 20)) << "the empty id stops the music";
    // Confirms that s1 really ran; without this, the unchanged song in the middle could come from
    // a step that was not dispatched.
    EXPECT_EQ(steps, (Names{"s0", "s1", "s2"}));
}

TEST_F(TutorialSteps, TheLayerListNamesLayersInOrderAndSkipsUnknownNames) {
    // An empty text gives no list at all, which differs from an empty list.
    EXPECT_EQ(TutorialEventListener::GetLayers(""), std::nullopt);
    EXPECT_EQ(TutorialEventListener::GetLayers("popup,normal"),
              (std::vector<UiLayerEnum>{UiLayerEnum::Popup, UiLayerEnum::Normal}));
    // Five names yield three layers: "top" is skipped, and so is "Normal", because the match is
    // case-sensitive and the known name is "normal".
    EXPECT_EQ(TutorialEventListener::GetLayers("base,dialog,top,error,Normal"),
              (std::vector<UiLayerEnum>{UiLayerEnum::Base, UiLayerEnum::Dialog, UiLayerEnum::Error}));
}

TEST_F(TutorialSteps, AnOptionalTutorialsDramaWaitsForTheGuideAndItsEndCompletesTheStep) {
    Optional({{{"id", "d0"}, {"drama", "story_1"}}, {{"id", "d1"}, {"event", "storyLineClose"}, {"openNotification", true}}});
    Ready();
    Names steps;
    auto executed = TutorialManager::ExecuteInstruction.Subscribe(
        [&steps](std::shared_ptr<TutorialInstruction> step) { steps.push_back(step->Id()); });
    Trigger(TutorialEvent::OpenCityScene);
    // Ten frames give the drama ample chance to open, so its absence shows that it is held back
    // and not merely slow.
    h.StepFrames(10);
    EXPECT_FALSE(Open("Guide")) << "an optional tutorial holds no overlay";
    EXPECT_FALSE(Open("Drama")) << "the drama waits for the overlay";
    // An optional tutorial does not bring up the overlay itself, so the test opens it and thereby
    // releases the waiting drama.
    ViewHelper::ShowTutorialView(TutorialManager::GetInstruction(0), true);
    ASSERT_TRUE(h.RunUntil([&] { return Open("Drama"); }, 30));
    EXPECT_TRUE(TutorialManager::IsDramaShowing);
    auto param = UiViewParam::ParamAs<StoryLineViewParam>(ui->Screen("Drama")->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->StoryLineId, "story_1");
    ASSERT_TRUE(param->OnCompleteCallback);
    // Stands in for the player reaching the end of the story. The callback clears the drama flag,
    // completes d0 and posts the event that d1 names, so d1 is dispatched within this call.
    param->OnCompleteCallback();
    EXPECT_FALSE(TutorialManager::IsDramaShowing);
    EXPECT_EQ(steps, (Names{"d0", "d1"})) << "the drama's end is the step event StoryLineClose";
}

TEST_F(TutorialSteps, ASceneStepCompletesWithoutSwitchingInTheCityAndFromTheMapLeavesTheProvinceAndSwitches) {
    // The value 1 asks for the city and 2 for the map. The steps thus cover a switch to the scene
    // already shown, one from the map to the city and one back.
    Forced({{{"id", "c0"}, {"loadScene", 1}}, {{"id", "c1"}, {"event", "playerTurn"}, {"loadScene", 1}},
            {{"id", "c2"}, {"event", "playerTurn"}, {"loadScene", 2}}});
    Ready();
    SceneController::SwitchToScene(::SceneEnum::City);
    // The switch made by the test is traced as well, so it is removed before the tutorial starts.
    trace.clear();
    Trigger(TutorialEvent::LoadingEnd);
    h.StepFrames(3);
    // The first entry is the tutorial's own log; the second joins the tutorial id, the step id and
    // the step's index, as in 10, c0 and 0.
    EXPECT_EQ(trace, (Names{"log 10", "log 10_c0_0"})) << "the city is shown already";
    EXPECT_TRUE(TutorialManager::IsCurStepComplete);

    SceneController::SwitchToScene(::SceneEnum::Map);
    trace.clear();
    // No completion by hand is needed, as c0 completed itself although no switch took place.
    StepEvent(E::PlayerTurn);
    h.StepFrames(3);
    // The order is part of the check: the change notice has to be raised before the switch to the
    // city begins.
    EXPECT_EQ(trace, (Names{"log 10_c1_1", "change scene", "switch City"}));
    EXPECT_EQ(SceneController::CurrentSceneState, ::SceneEnum::City);

    trace.clear();
    StepEvent(E::PlayerTurn);
    h.StepFrames(3);
    // The full trace is compared, so a "change scene" entry on the way to the map would fail the
    // test.
    EXPECT_EQ(trace, (Names{"log 10_c2_2", "switch Map"})) << "the map switch raises no city notice";
}

TEST_F(TutorialSteps, ANotificationStepWaitsAndANameStepCompletesAndOpensTheNameChoice) {
    Forced({{{"id", "n0"}, {"openNotification", true}}, {{"id", "n1"}, {"event", "playerTurn"}, {"enterName", true}}});
    Ready();
    Trigger(TutorialEvent::LoadingEnd);
    h.StepFrames(5);
    EXPECT_EQ(GuideExecute(), std::optional<bool>(false)) << "the overlay only holds the screen";
    // The step would stay incomplete however long the clock ran, which is why the test sets the
    // flag itself below.
    EXPECT_FALSE(TutorialManager::IsCurStepComplete) << "the step waits for its successor's event";
    EXPECT_FALSE(Open("PlayerNameChoose"));

    TutorialManager::IsCurStepComplete = true;
    StepEvent(E::PlayerTurn);
    ASSERT_TRUE(h.RunUntil([&] { return Open("PlayerNameChoose"); }, 30));
    // Unlike the notification step, the name step completes on its own, without waiting for the
    // player to confirm.
    EXPECT_TRUE(TutorialManager::IsCurStepComplete);
    EXPECT_EQ(GuideExecute(), std::optional<bool>(false)) << "no step is drawn";
}

TEST_F(TutorialSteps, ConfirmingTheNameChoiceDispatchesTheNextStep) {
    Forced(
        {{{"id", "n1"}, {"enterName", true}}, {{"id", "n2"}, {"event", "enterNameClose"}, {"openNotification", true}}});
    const std::string address(ScreenRegistry::Find("PlayerNameChoose")->path);
    // The tap below needs the ConfirmButton of the sample template, so its content is put in place
    // before the tutorial opens the screen.
    h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    Ready();
    Names steps;
    auto executed = TutorialManager::ExecuteInstruction.Subscribe(
        [&steps](std::shared_ptr<TutorialInstruction> step) { steps.push_back(step->Id()); });
    Trigger(TutorialEvent::LoadingEnd);
    ASSERT_TRUE(h.RunUntil([&] { return Open("PlayerNameChoose"); }, 30));
    h.StepFrames(3);
    // Opening the name choice must not move the tutorial on by itself; n2 may follow only after
    // the tap.
    EXPECT_EQ(steps, Names{"n1"});
    h.Tap("UiCanvas/Popup/PlayerNameChoose/ConfirmButton");
    h.Step();
    // The screen's own step event matches the enterNameClose that n2 waits for, which ties the
    // button to the tutorial without the test posting anything.
    EXPECT_EQ(steps, (Names{"n1", "n2"}));
}

TEST_F(TutorialSteps, ACentredStepWaitsForABuildingViewUnderTheNodeAndSelectsIt) {
    Forced({{{"id", "b0"}, {"cameraCenteredPlain", "Plain"}}});
    Ready();
    // The node exists from the start but holds no building, so the first ten frames show that the
    // step waits for the view and not just for the node.
    engine::Node* plain = h.Engine().ActiveScene()->CreateRoot("Plain");
    std::vector<std::pair<BuildingView*, bool>> clicks;
    auto clicked = BuildingView::ClickEvent.Subscribe([&](BuildingView* view, bool move) { clicks.push_back({view, move}); });
    Trigger(TutorialEvent::LoadingEnd);
    h.StepFrames(10);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(TutorialManager::IsCurStepComplete);
    engine::Node* tile = plain->CreateChild("Tile");
    // The tile is inactive when the building is added, so the search under the node has to include
    // inactive children.
    tile->SetActive(false);
    auto* building = tile->AddComponent<BuildingView>();
    h.StepFrames(2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, building);
    // The click is raised with its second argument, the move flag, false.
    EXPECT_FALSE(clicks[0].second);
    EXPECT_TRUE(TutorialManager::IsCurStepComplete);
    EXPECT_EQ(trace, (Names{"log 10", "log 10_b0_0"}));
    EXPECT_EQ(GuideExecute(), std::optional<bool>(false)) << "the overlay is not drawn for it";
}

TEST_F(TutorialSteps, ATutorialBattleWithoutItsStageRecordEndsWithAnErrorAndHidesTheMask) {
    Forced({{{"id", "t0"}, {"loadBattle", "no_such_stage"}}});
    Ready();
    testsupport::LogCapture log;
    Trigger(TutorialEvent::LoadingEnd);
    h.StepFrames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not found data with Id:no_such_stage"));
    // The mask must come off on the failing path too, or the player would be left behind it with
    // no battle to remove it.
    EXPECT_FALSE(CommonMaskShown()) << "the screen is not left masked";
    EXPECT_TRUE(TutorialManager::IsCurStepComplete);
    EXPECT_EQ(TutorialManager::Instance()->TutorialStageId, "no_such_stage");
    // No "switch Battle" entry appears, so the failure is found before the scene changes. The step
    // still counts as complete, which lets the tutorial go on.
    EXPECT_EQ(trace, (Names{"log 10", "log 10_t0_0"}));
}

TEST_F(TutorialSteps, ATutorialBattleOpensTheBattlePageSwitchesToBattleAndHidesTheMaskOnceTheBattleHasBegun) {
    ui->AddScreenTemplate(BattleUiView::Name);
    // The shared set-up creates just the city and map scenes, so the battle's scene is added here.
    h.Engine().CreateScene("Battle");
    // The stage row st1 refers to the layout row bv1. Both are added before Ready, which loads the
    // design data.
    design.Add("Stage", testsupport::StageRow("st1", "bv1"));
    design.Add("BattleView", testsupport::BattleLayoutRow("bv1", {}));
    Forced({{{"id", "t0"}, {"loadBattle", "st1"}}, {{"id", "t1"}, {"event", "playerTurn"}, {"openNotification", true}}});
    Ready();
    trace.clear();
    Trigger(TutorialEvent::LoadingEnd);
    // Checked without advancing the clock: the mask has to be up by the time the trigger returns,
    // before the page starts to load.
    EXPECT_TRUE(CommonMaskShown());
    ASSERT_TRUE(h.RunUntil([&] { return SceneController::CurrentSceneState == ::SceneEnum::Battle; }, 60));
    EXPECT_TRUE(Open(BattleUiView::Name));
    EXPECT_EQ(TutorialManager::Instance()->TutorialStageId, "st1");
    EXPECT_EQ(trace, (Names{"log 10", "log 10_t0_0", "switch Battle"}));
    // Reaching the battle scene is not enough to lift the mask, so a few frames pass with the flag
    // still false.
    h.StepFrames(5);
    EXPECT_TRUE(CommonMaskShown()) << "the mask stays until the battle has begun";
    // Set by hand in place of a running battle; the tutorial polls this flag, and the mask is gone
    // within two frames.
    BattleViewEventListener::BattleHasStart = true;
    h.StepFrames(2);
    EXPECT_FALSE(CommonMaskShown());
}

TEST_F(TutorialSteps, ARunningTutorialLocksTheSceneCamerasAndItsEndFreesThemTheMapsOnlyWithoutAFocusedProvince) {
    // Builds a camera with its touch controller under a scene root and lists it in SceneCameras.
    // The controller is returned because locking a camera shows as its controller being disabled.
    auto camera = [](SceneRootObj* root, const std::string& name) {
        engine::Node* node = root->GetNode()->CreateChild(name);
        auto* cam = node->AddComponent<engine::Camera>();
        node->AddComponent<engine::TouchInputController>();
        root->SceneCameras.push_back(cam);
        return node->GetComponent<engine::TouchInputController>();
    };
    engine::TouchInputController* city = camera(roots[0], "CityCamera");
    // Stands in the same list as CityCamera and differs in its node name, so it shows that the
    // lock does not take in every listed camera.
    engine::TouchInputController* other = camera(roots[0], "EffectCamera");
    engine::TouchInputController* map = camera(roots[1], "MapCamera");
    SceneController::SwitchToScene(::SceneEnum::City);
    TutorialEventListener::SwitchCameraState(false);
    EXPECT_FALSE(city->Enabled());
    EXPECT_TRUE(other->Enabled()) << "not a scene camera";
    TutorialEventListener::SwitchCameraState(true);
    EXPECT_TRUE(city->Enabled());

    SceneController::SwitchToScene(::SceneEnum::Map);
    // Season 0 with province 1 counts as a focused province, while -1 further down means that none
    // is focused.
    ProvinceModelView::FocusedSeasonIndex = 0;
    ProvinceModelView::FocusedProvinceIndex = 1;
    TutorialEventListener::SwitchCameraState(true);
    EXPECT_FALSE(map->Enabled()) << "a focused province keeps the map still";
    ProvinceModelView::FocusedProvinceIndex = -1;
    // The argument is the opposite of the expected result, as it was in the call before, so the
    // map's camera can be following nothing but the focus.
    TutorialEventListener::SwitchCameraState(false);
    EXPECT_TRUE(map->Enabled()) << "the map's follows the focus alone";

    // Through the manager: a tutorial start locks the city camera, its end frees it.
    Forced({{{"id", "s0"}, {"openNotification", true}}});
    Ready();
    SceneController::SwitchToScene(::SceneEnum::City);
    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_FALSE(city->Enabled());
    TutorialManager::IsCurStepComplete = true;
    // With the one step complete and no successor, this event ends the tutorial, and the end is
    // what frees the city camera.
    StepEvent(E::None);
    EXPECT_FALSE(TutorialManager::IsGuiding);
    EXPECT_TRUE(city->Enabled());
}

// The step-event poster on nodes of the active scene, with the posted events heard on the message table.
class TutorialEvents : public TutorialSteps {
protected:
    void SetUp() override {
        TutorialSteps::SetUp();
        // Kept as a member so that TearDown can hand the same callback to RemoveListener.
        heard = [this](E event) { posted.push_back(event); };
        Messenger::AddListener<E>(TutorialEventString::StepEvent, heard);
    }
    void TearDown() override {
        // Removes the callback only while the message still has a listener, and before the base
        // TearDown resets the message table.
        if (Messenger::ListenerCount(TutorialEventString::StepEvent) > 0)
            Messenger::RemoveListener<E>(TutorialEventString::StepEvent, heard);
        TutorialSteps::TearDown();
    }
    TutorialEventComponent* Poster(TutorialEventType type, E event, float delay) {
        node = h.Engine().ActiveScene()->CreateRoot("Screen");
        // The node is inactive while the poster is set up, so its fields are filled in before the
        // activation that the test performs. A second call points node at a new root and leaves
        // the earlier one in the scene.
        node->SetActive(false);
        auto* poster = node->AddComponent<TutorialEventComponent>();
        poster->EventType = type;
        poster->EventEnum = event;
        poster->DelayTime = delay;
        return poster;
    }
    engine::Node* node = nullptr;
    std::vector<E> posted;
    Messenger::Callback<E> heard;
};

TEST_F(TutorialEvents, AnEnableEventPostsAfterItsDelayOnEveryActivationAndADisableEventAtOnce) {
    Poster(TutorialEventType::EnableEvent, E::PlayerTurn, 0.5f);
    node->SetActive(true);
    // The clock stops at 0.4 seconds, under the delay of 0.5, and then goes on to 0.6, so the
    // event must come between the two checks.
    h.StepSeconds(0.4, 0.1);
    EXPECT_TRUE(posted.empty());
    h.StepSeconds(0.2, 0.1);
    EXPECT_EQ(posted, (std::vector<E>{E::PlayerTurn}));
    node->SetActive(false);
    node->SetActive(true);
    // Only 0.6 seconds pass after the second activation, so the delay has to start afresh and be
    // served in full once more.
    h.StepSeconds(0.6, 0.1);
    EXPECT_EQ(posted, (std::vector<E>{E::PlayerTurn, E::PlayerTurn}));

    posted.clear();
    // The first poster stays active in the scene, but it has already posted for its current
    // activation, so it adds nothing to the cleared list.
    TutorialEventComponent* closing = Poster(TutorialEventType::DisableEvent, E::StoryLineClose, 5.0f);
    node->SetActive(true);
    h.StepFrames(2);
    EXPECT_TRUE(posted.empty());
    node->SetActive(false);
    EXPECT_EQ(posted, (std::vector<E>{E::StoryLineClose})) << "at once, whatever the delay";
    // Posting on disable leaves the fired mark unset, so the component is ready for its next
    // activation.
    EXPECT_FALSE(closing->Fired());
}

TEST_F(TutorialEvents, AnAnimEventPostsOncePerActivationWhenItsStatePassesTheMarkOfALoop) {
    TutorialEventComponent* poster = Poster(TutorialEventType::AnimEvent, E::PlayerTurn, 0.0f);
    auto* animator = node->AddComponent<engine::Animator>();
    engine::AnimatorStateData idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorStateData loop;
    loop.name = "Loop";
    loop.loop = true;
    engine::AnimatorLayerData layer;
    layer.name = "Base";
    // Idle stands first and is the state that plays on activation; Loop has to be started
    // explicitly.
    layer.states = {idle, loop};
    animator->controller.layers = {layer};
    poster->Animator = animator;
    poster->StateName = "Loop";
    node->SetActive(true);
    // Idle loops too and runs for two seconds, so passing the mark in a state other than StateName
    // must not count.
    h.StepSeconds(2.0, 0.05);
    EXPECT_TRUE(posted.empty()) << "another state plays";
    animator->Play("Loop");
    // At 0.8 seconds Loop is still short of the 90 per cent mark, and at 1.0 it is past it, so the
    // event falls in the second stretch.
    h.StepSeconds(0.8, 0.05);
    EXPECT_TRUE(posted.empty()) << "not yet 90 per cent of the loop";
    h.StepSeconds(0.2, 0.05);
    EXPECT_EQ(posted.size(), 1u);
    // Three more seconds take the loop past its mark again, yet the count stays at 1, because it
    // is the activation that is counted and not the loop.
    h.StepSeconds(3.0, 0.05);
    EXPECT_EQ(posted.size(), 1u) << "once until it has been inactive";
    node->SetActive(false);
    node->SetActive(true);
    animator->Play("Loop");
    h.StepSeconds(1.0, 0.05);
    EXPECT_EQ(posted.size(), 2u);
}

// A screen that reports its own tutorial moments.
class ReportingScreen : public engine::Component, public IGuideEventHandler {
public:
    void AddGuideEventListener(std::function<void()> action) override { listeners.push_back(std::move(action)); }
    // Two std::function objects cannot be compared, so the argument is ignored and the whole list
    // is cleared. That suffices here because a single poster registers.
    void RemoveGuideEventListener(const std::function<void()>&) override { listeners.clear(); }
    void Report() {
        // Walks over a copy, so a listener may add or remove entries during the call without
        // upsetting the loop.
        for (const auto& listener : std::vector<std::function<void()>>(listeners)) listener();
    }
    std::vector<std::function<void()>> listeners;
};

TEST_F(TutorialEvents, AListenerEventPostsOnEveryReportOfItsHandlerWhileActive) {
    TutorialEventComponent* poster = Poster(TutorialEventType::ListenerEvent, E::PlayerTurn, 0.0f);
    auto* screen = h.Engine().ActiveScene()->CreateRoot("Reporter")->AddComponent<ReportingScreen>();
    // The poster is given the reporting screen's node, not the component, and finds the handler on
    // it.
    poster->EventHandler = screen->GetNode();
    node->SetActive(true);
    ASSERT_EQ(screen->listeners.size(), 1u);
    screen->Report();
    // A frame passes after each report, so every one has been posted before the next is made. Two
    // reports give two events, with no limit of one per activation.
    h.Step();
    screen->Report();
    h.Step();
    EXPECT_EQ(posted, (std::vector<E>{E::PlayerTurn, E::PlayerTurn}));
    node->SetActive(false);
    // Deactivation has to unregister from the screen, since the screen lives on and could still
    // report to an inactive poster.
    EXPECT_TRUE(screen->listeners.empty());
}

}  // namespace
