// The soft reload over a start scene built in the test, the idle watch that triggers it on the manual clock,
// and the prompt step that follows an idle reload, shown through the UI manager's built-in dialogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/TweenRunner.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/GameController.h"
#include "startup/boot/Startup.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingTypes.h"
#include "startup/reload/ReloadForLongTimeNotOperate.h"
#include "startup/reload/ReloadForLongTimeNotOperatePromptLoadingItem.h"
#include "startup/reload/ReloadManager.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using Prompt = ReloadForLongTimeNotOperatePromptLoadingItem;
using Trace = std::vector<std::string>;

// The start scene: the controller opening a one-node loading template under Game/Content, the reload manager
// naming this scene and the idle watch of ten seconds.
constexpr const char* kStartScene = R"({"format": "template/1", "roots": [
  {"name": "Game",
   "components": [
     {"type": "GameController", "fields": {"GameTransform": {"ref": "Content"}, "LoadingViewPath": "Test/LoadingView"}},
     {"type": "ReloadManager", "fields": {"LoadSceneName": "Loading"}},
     {"type": "ReloadForLongTimeNotOperate", "fields": {"NotOperateInterval": 10}}],
   "children": [{"name": "Content"}]}]})";
// The template is one root without children, so opening it once under Content adds exactly one
// child there, and LoadingViews() can tell a single opening from a repeated one by the child
// count.
constexpr const char* kLoadingView = R"({"format": "template/1", "root": {"name": "LoadingView"}})";

// Runs both before and after a test. The first call drops statics that an earlier test in the same
// process left behind; the second drops registered resets and slots whose lambdas capture the
// fixture, before the fixture is destroyed.
void ResetReloadStatics() {
    StaticResetRegistry::Clear();
    I18N::ResetStaticFields();
    GameController::ResetStaticFields();
    LoadingItemBase::ResetStaticFields();
    Prompt::ResetStaticFields();
    ReloadForLongTimeNotOperate::ResetStaticFields();
    StartupHooks::Clear();
}

struct ReloadTest : ::testing::Test {
    testsupport::EngineHarness h;
    Trace resets;

    // The types are registered before the scene loads because the scene text names its components
    // by type, and both templates are stored before anything asks for them. The controller is
    // polled for, as LoadScene is not relied on to have finished when it returns.
    void SetUp() override {
        ResetReloadStatics();
        RegisterBootTypes();
        h.Content().Put("Scenes/Loading", kStartScene);
        h.Resources().Put("Test/LoadingView", kLoadingView);
        // Each reload is heard through a reset of the list.
        StaticResetRegistry::Add("ViewHelper", [this] { resets.push_back("ViewHelper"); });
        h.Engine().LoadScene("Loading");
        ASSERT_TRUE(h.RunUntil([] { return GameController::Instance() != nullptr; }, 10));
    }
    void TearDown() override { ResetReloadStatics(); }

    // Counts the "ViewHelper" entries alone, so a test may push other names into the same trace
    // without changing the count: ViewHelper, GdsManager, I18N, ModelViewBase is still one reload.
    int Reloads() const { return static_cast<int>(std::count(resets.begin(), resets.end(), "ViewHelper")); }
    // Gives 0 when Game/Content cannot be found, so a missing scene and an unopened loading view
    // read the same.
    size_t LoadingViews() {
        engine::Node* content = h.Engine().Find("Game/Content");
        return content ? content->ChildCount() : 0;
    }
    // Raises the static action that starts the idle watch. A reload ends the watching, so a test
    // that wants a second idle reload has to call this again.
    void EnterGame() { GameController::EnterGameAction.Invoke(); }
};

TEST_F(ReloadTest, WithNoSceneToLoadAgainNothingIsDestroyed) {
    testsupport::LogCapture log;
    // A reload manager whose scene name was left blank replaces the name of the start scene's.
    h.Engine().ActiveScene()->CreateRoot("Blank")->AddComponent<ReloadManager>();
    // Guards the precondition: with "Loading" still in place the call below would really reload,
    // and the test would fail for a reason unrelated to the blank name.
    ASSERT_EQ(ReloadManager::SceneToLoad(), "");
    // Held through a NodeRef because it is read after the step, by which time a reload would have
    // destroyed the node; a ref then compares equal to null, where a raw pointer would dangle.
    engine::NodeRef kept = h.Engine().PersistentScene().CreateRoot("Kept");
    ReloadManager::Reload();
    h.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no scene to reload into"));
    EXPECT_NE(kept.Get(), nullptr);
    // No reset ran either, so the missing scene name is noticed before the first reset and the
    // running game keeps its statics and its controller.
    EXPECT_EQ(Reloads(), 0);
    EXPECT_NE(GameController::Instance(), nullptr);
}

TEST_F(ReloadTest, TheReloadRunsTheResetsInTheListsOrderAndLoadsTheStartSceneAgain) {
    testsupport::LogCapture log;
    // Registered against the list's order, one of them failing.
    StaticResetRegistry::Add("ModelViewBase", [this] { resets.push_back("ModelViewBase"); });
    // This reset throws before recording anything, so its name is absent from the expected trace.
    // ModelViewBase closes the reset list, and its entry shows that the resets go on after the
    // failure.
    StaticResetRegistry::Add("UiManager", [] { throw std::runtime_error("broken"); });
    StaticResetRegistry::Add("GdsManager", [this] { resets.push_back("GdsManager"); });
    StaticResetRegistry::Add("I18N", [this] { resets.push_back("I18N"); });

    // Kept for comparing addresses with the new controller; it is not dereferenced after the
    // reload.
    GameController* first = GameController::Instance();
    EXPECT_EQ(ReloadManager::SceneToLoad(), "Loading");
    EXPECT_EQ(LoadingViews(), 1u);
    engine::TweenRunner& runner = engine::TweenRunner::Of(h.Engine());
    // The runner is fetched before the reload so that its node already exists when the objects
    // kept across scenes are destroyed; the ref then tells whether that node was spared.
    engine::NodeRef runnerNode = runner.GetNode();
    engine::Node* kept = h.Engine().PersistentScene().CreateRoot("Kept");
    engine::NodeRef keptRef = kept;
    // Any scale other than 1 would do: it makes the return to 1.0 visible, which a scale left at
    // its normal value could not show.
    h.SetTimeScale(0.25);

    ReloadManager::Reload();
    // No step has been taken yet, so the time scale, the resets and the scene name are all checked
    // as effects of the call itself. The destruction and the new scene are looked for after the
    // engine has stepped.
    EXPECT_EQ(h.Engine().TimeScale(), 1.0);
    EXPECT_EQ(resets, (Trace{"ViewHelper", "GdsManager", "I18N", "ModelViewBase"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UiManager")) << "the failing reset is named";
    EXPECT_EQ(ReloadManager::SceneToLoad(), "Loading") << "kept across the resets";

    h.Step();
    EXPECT_EQ(keptRef.Get(), nullptr) << "objects kept across scene loads go too";
    EXPECT_NE(runnerNode.Get(), nullptr) << "the tween runner's node lives";
    ASSERT_TRUE(h.RunUntil([&] { return GameController::Instance() != nullptr; }, 5));
    EXPECT_NE(GameController::Instance(), first);
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Loading");
    // One and not two: the view opened by the first controller went with the old scene, and a
    // count of 0 would mean that the new controller opened nothing.
    EXPECT_EQ(LoadingViews(), 1u) << "the new controller opened the loading template again";
}

TEST_F(ReloadTest, TheIdleWatchReloadsOnceTheGameIsEnteredAndNoFingerIsDown) {
    // Before the game is entered time passes freely.
    h.StepSeconds(30, 0.5);
    EXPECT_EQ(Reloads(), 0);

    EnterGame();
    // 9.5 s in steps of 0.5 s is 19 steps, one short of the 10 s interval. The 30 s that passed
    // before entering must not count, or the reload would come here.
    h.StepSeconds(9.5, 0.5);
    EXPECT_EQ(Reloads(), 0);
    // A finger held down keeps resetting the idle time.
    h.Engine().GetInput().InjectTouchDown({5, 5});
    h.StepSeconds(15, 0.5);
    EXPECT_EQ(Reloads(), 0);
    h.Engine().GetInput().InjectTouchUp({5, 5});
    // The 15 s under the finger are longer than the interval, yet 9 s after the release there is
    // still no reload: the idle time starts over and does not resume from the earlier 9.5 s.
    h.StepSeconds(9, 0.5);
    EXPECT_EQ(Reloads(), 0);
    // 9 s and 2 s make 11 s without a touch, past the interval of 10. The count stops at 1 because
    // the reload also ends the watching.
    h.StepSeconds(2, 0.5);
    EXPECT_EQ(Reloads(), 1);
    // NeedLoading is how the idle reload tells the prompt step of the next start to act, and
    // HasFocus how it tells that step whether the player was in front of the game. Here the focus
    // was never lost.
    EXPECT_TRUE(Prompt::NeedLoading);
    EXPECT_TRUE(Prompt::HasFocus);

    // The reloaded client watches again only once it enters the game again; the scale does not matter.
    h.SetTimeScale(0.0);
    h.StepSeconds(30, 0.5);
    EXPECT_EQ(Reloads(), 1);
    EnterGame();
    // The time scale is still 0, so scaled time stands still; the second reload after 11 s shows
    // that the idle time is counted in real time.
    h.StepSeconds(11, 0.5);
    EXPECT_EQ(Reloads(), 2);

    // Without NeedCheck nothing is watched.
    ReloadForLongTimeNotOperate::NeedCheck = false;
    EnterGame();
    // Three times the interval, with the game entered again just before, so that the cleared
    // NeedCheck is what holds the reload back.
    h.StepSeconds(30, 0.5);
    EXPECT_EQ(Reloads(), 2);
}

TEST_F(ReloadTest, AFocusChangeCountsAsActivityAndABackgroundReloadKeepsTheLostFocus) {
    EnterGame();
    h.StepSeconds(8, 0.5);
    h.Focus(false);
    // 16 s have passed since entering, more than the interval, but only 8 s since the focus
    // changed. The 3 s that follow bring that to 11 s and the reload comes, so a game in the
    // background is watched too.
    h.StepSeconds(8, 0.5);
    EXPECT_EQ(Reloads(), 0) << "the focus change reset the idle time";
    EXPECT_FALSE(Prompt::HasFocus);
    h.StepSeconds(3, 0.5);
    EXPECT_EQ(Reloads(), 1);
    EXPECT_FALSE(Prompt::HasFocus) << "put back after the reset";
    EXPECT_TRUE(Prompt::NeedLoading);
}

TEST_F(ReloadTest, AnAutoFightBlocksTheIdleReloadUntilTheBattleIsWon) {
    testsupport::BattleFixture battle;
    battle.Load();
    testsupport::BattleFixture::Install(testsupport::BattleFixture::Param(12345));
    // GetUserWin has three answers: no value while the battle is undecided, false when lost and
    // true when won. The test takes them in that order, and the third alone lets the idle reload
    // through during an auto fight.
    ASSERT_FALSE(AbstractBattleCommand::FightData().GetUserWin().has_value());
    bool autoFighting = true;
    StartupHooks::BattleUiViewIsAutoFighting = [&] { return autoFighting; };
    EnterGame();
    // Twice the interval, so a watch that ignored the auto fight would have reloaded by now.
    h.StepSeconds(20, 0.5);
    EXPECT_EQ(Reloads(), 0) << "undecided";

    AbstractBattleCommand::FightData().WaveCount = 99;
    // The loop variable is a reference so that the slots in the fight data themselves are emptied;
    // a copy would leave the heroes in place. With the wave count raised as well, the battle reads
    // as lost, which the assertion below confirms.
    for (auto& hero : AbstractBattleCommand::FightData().Heroes) hero = nullptr;
    ASSERT_EQ(AbstractBattleCommand::FightData().GetUserWin(), false);
    h.StepSeconds(20, 0.5);
    EXPECT_EQ(Reloads(), 0) << "lost";

    testsupport::BattleFixture::Reset();
    ASSERT_EQ(AbstractBattleCommand::FightData().GetUserWin(), true);
    // 10.5 s covers a full interval, so the reload is due whether or not the time spent blocked
    // counted as idle. Either way it is a single one, as the game is not entered again.
    h.StepSeconds(10.5, 0.5);
    EXPECT_EQ(Reloads(), 1) << "won";
    testsupport::BattleFixture::Reset();
}

// The prompt step on its own node beside the idle watch (which hears the focus), with the UI's slots installed
// over a UI built in code.
struct PromptStepTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Built from the harness and therefore declared after it: members are constructed in this
    // order and destroyed in reverse, so the UI goes while the engine still exists.
    testsupport::UiFixture ui{h};
    Prompt* step = nullptr;
    engine::Node* game = nullptr;
    // One call of the dialogue slot as the prompt step made it. An empty button1 stands for a
    // dialogue with one button, and confirm keeps the first button's action.
    struct Shown {
        std::string title, contents, button0;
        std::optional<std::string> button1;
        bool closeButton = true;
        std::function<void()> confirm;
    };
    std::vector<Shown> shown;

    // InstallUiStartupHooks has to follow ResetReloadStatics, which clears the slots. The built-in
    // template is added before a test starts the step, because the dialogue is opened from it
    // within the slot call.
    void SetUp() override {
        ResetReloadStatics();
        RegisterBootTypes();
        RegisterLoadingTypes();
        InstallUiStartupHooks();
        ui.AddBuiltinScreenTemplate("PreloadCommonDialogue");
        // What reaches the slot is recorded, then the UI's own slot opens the dialogue.
        auto open = StartupHooks::ViewHelperShowPreloadCommonDialogue;
        // The UI's own slot was copied first and is captured by value. Calling through the
        // StartupHooks member inside the lambda would call this lambda again without end.
        StartupHooks::ViewHelperShowPreloadCommonDialogue =
            [this, open](const std::string& title, const std::string& contents, const std::string& button0,
                         const std::optional<std::string>& button1, bool closeButton, std::function<void()> action0,
                         std::function<void()> action1) {
                shown.push_back({title, contents, button0, button1, closeButton, action0});
                // The result of the real slot is passed back, so the step sees the same outcome as
                // it would without the recording.
                return open(title, contents, button0, button1, closeButton, action0, action1);
            };
        h.Step();
        game = h.Engine().CreateScene("Loading")->CreateRoot("Game");
        // This watch is here to hear focus changes. The tests on this fixture do not enter the
        // game, so it causes no reload even when one of them steps 30 s past an interval of 10.
        game->AddComponent<ReloadForLongTimeNotOperate>()->NotOperateInterval = 10;
    }
    void TearDown() override { ResetReloadStatics(); }

    // Flags and texts the step depends on have to be set before this call, as the routine is
    // started here. The step runs on its own component, without a loading sequence around it.
    void Start() {
        engine::Node* node = game->CreateChild("IdleReloadPrompt");
        step = node->AddComponent<Prompt>();
        step->Weight = 1;
        step->StartRoutine(step->LoadingRoutine());
    }
    bool DialogueOpen() { return ui.Manager().CheckUiExistInStack(Prompt::DialogueName); }
    // The state the step must leave behind however it ended. A NeedLoading left true would bring
    // the prompt up again at the next ordinary start, and a HasFocus left false would make a later
    // foreground reload look like a background one.
    void ExpectFlagsReset() {
        EXPECT_FALSE(Prompt::NeedLoading);
        EXPECT_TRUE(Prompt::HasFocus);
        EXPECT_FALSE(Prompt::ConfirmPopupOpened);
        EXPECT_FALSE(Prompt::FocusStateChanged);
    }
};

// SetUp's reset leaves NeedLoading false, which is what makes this an ordinary start; the step
// then completes without touching the dialogue slot.
TEST_F(PromptStepTest, AnOrdinaryStartPassesAtOnce) {
    Start();
    h.StepFrames(2);
    EXPECT_TRUE(step->Complete);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(DialogueOpen());
}

TEST_F(PromptStepTest, AfterAForegroundIdleReloadTheDialogueHoldsTheStepUntilConfirmed) {
    // The preloaded texts, as the preloading language step leaves them before this step runs.
    I18N::Dictionary()["disconnected_popup_title"] = "Disconnected";
    I18N::Dictionary()["disconnected_timeout_info"] = "The server did not answer in time.";
    I18N::Dictionary()["error_popup"] = "OK";
    Prompt::NeedLoading = true;
    Start();
    h.StepFrames(2);
    // Asserted rather than expected, since the checks that follow make sense only for a dialogue
    // that was opened once.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(DialogueOpen()) << "opened from the built-in resources within the call";
    EXPECT_EQ(ui.Manager().GetActiveViewName(UiLayerEnum::Popup), "PreloadCommonDialogue");
    testsupport::TestScreen* dialogue = ui.Screen("PreloadCommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    // LastParam holds the parameter the screen was opened with. Reading it from there, and not
    // from the recorded call, checks that the texts survived the way through the UI manager.
    const std::shared_ptr<CommonDialogueViewParam> param =
        UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Title, "Disconnected");
    EXPECT_EQ(param->Contents, "The server did not answer in time.");
    EXPECT_EQ(param->Button0Contents, "OK");
    EXPECT_FALSE(param->Button1Contents.has_value()) << "one button";
    EXPECT_FALSE(param->ShowCloseBtn);
    EXPECT_TRUE(Prompt::ConfirmPopupOpened);

    // No time limit releases the step: 30 s pass and it still holds.
    h.StepSeconds(30, 0.5);
    EXPECT_FALSE(step->Complete) << "held until the player confirms";
    // Calling an empty std::function throws, so its presence is asserted before the test invokes
    // it in place of a tap on the button.
    ASSERT_TRUE(param->Button0CallBack);
    param->Button0CallBack();
    EXPECT_TRUE(h.RunUntil([&] { return step->Complete; }, 4));
    ExpectFlagsReset();
}

TEST_F(PromptStepTest, AFocusChangeWhileTheDialogueIsOpenClosesItAndGoesOn) {
    Prompt::NeedLoading = true;
    Start();
    h.StepFrames(2);
    ASSERT_TRUE(DialogueOpen());
    // The idle watch beside the step hears this change and passes it on through the prompt's
    // static flags. HasFocus ends up true although the engine is still without focus, because the
    // step resets its flags when it completes.
    h.Focus(false);
    h.StepFrames(3);
    EXPECT_FALSE(DialogueOpen()) << "closed by itself";
    EXPECT_TRUE(step->Complete);
    ExpectFlagsReset();
}

TEST_F(PromptStepTest, AfterABackgroundIdleReloadTheStepWaitsForFocusAndShowsNothing) {
    Prompt::NeedLoading = true;
    // The flag is set as a background reload leaves it, and the engine is put out of focus as
    // well, so neither source can release the step during the 5 s below.
    Prompt::HasFocus = false;
    h.Focus(false);
    Start();
    h.StepSeconds(5, 0.5);
    EXPECT_FALSE(step->Complete);
    // The focus comes back; the flag may stay unset (no watch heard it), the engine's state counts.
    h.Focus(true);
    Prompt::HasFocus = false;
    h.StepFrames(3);
    EXPECT_TRUE(step->Complete);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(DialogueOpen());
    ExpectFlagsReset();
}

TEST_F(PromptStepTest, WithNoDialogueToShowTheStepGoesOnInsteadOfHoldingForEver) {
    testsupport::LogCapture log;
    // Set after SetUp has installed the recording slot, so the step finds no slot at all. It has
    // to warn and complete, since no button could ever confirm it.
    StartupHooks::ViewHelperShowPreloadCommonDialogue = nullptr;
    Prompt::NeedLoading = true;
    Start();
    EXPECT_TRUE(h.RunUntil([&] { return step->Complete; }, 4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no dialogue"));
    ExpectFlagsReset();
}

// Classes on the reload's list that keep no static state in this client, so nothing registers a reset for them.
const std::map<std::string_view, std::string_view> kNoStaticState = {
    {"DropItemCardView", "the drop card reads its item from its model each time"},
    {"DropTroopCardView", "the drop card reads its troop from its model each time"},
    {"ItemView", "the battle item view keeps its state on its node"},
    {"ItemPropView", "the battle item prop view keeps its state on its node"},
    {"AllianceSearchItem", "the search rows are recycled by their table view, which owns them"},
    {"QuestSetItemView", "the quest set row keeps its state on its node"},
    {"TutorialView", "the overlay's step state lives in the tutorial manager, which has its own reset"},
};

// An empty list gives an empty text, so comparing with "" passes exactly when no name was
// collected, and a failure prints the names: "A" and "B" become "A, B".
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The reload's list and the resets that the production registration list installs name the same classes:
// a name on the list with no reset, or a reset the list does not name, would leave a static behind.
TEST(ResetList, TheListAndTheRegisteredResetsNameTheSameClasses) {
    const auto& list = ReloadManager::ResetList();
    const std::set<std::string_view> names(list.begin(), list.end());
    // The set drops duplicates, so it is smaller than the list as soon as one name appears twice.
    EXPECT_EQ(names.size(), list.size()) << "no name twice";
    EXPECT_EQ(list.front(), "ViewHelper");
    // Pins one position well inside the list, counted from 0: a name inserted or removed before it
    // shifts this entry even when both ends stay the same. The order matters because the reload
    // runs the resets in it.
    EXPECT_EQ(list[295], "SpQuestStageItemModelView");
    EXPECT_EQ(list.back(), "ModelViewBase");

    StaticResetRegistry::Clear();
    CommandCatalogue::Clear();  // a command registered twice is refused
    ForcePopupKinds::Clear();   // and so is a kind
    RespondRoutes::Clear();     // and a second routing row for a name
    for (const Startup::Registration& r : ModuleRegistrations()) r.run();
    // The names are copied out before the registry is cleared. The set of views built from them
    // below points into these strings, so this vector has to outlive it.
    const std::vector<std::string> registered = StaticResetRegistry::Names();
    StaticResetRegistry::Clear();
    CommandCatalogue::Clear();
    RespondRoutes::Clear();
    StartupHooks::Clear();
    const std::set<std::string_view> resets(registered.begin(), registered.end());

    // Three differences are collected so that a failure names the classes. ItemView, for example,
    // is on the list without a reset and passes through kNoStaticState; once it registered a
    // reset, its exemption would be reported as stale.
    std::vector<std::string> withoutReset, notOnList, staleExemptions;
    for (std::string_view name : list)
        if (!resets.contains(name) && !kNoStaticState.contains(name)) withoutReset.emplace_back(name);
    for (const std::string& name : registered)
        if (!names.contains(name)) notOnList.push_back(name);
    for (const auto& [name, reason] : kNoStaticState)
        if (resets.contains(name) || !names.contains(name)) staleExemptions.emplace_back(name);
    EXPECT_EQ(Joined(withoutReset), "") << "on the list without a registered reset";
    EXPECT_EQ(Joined(notOnList), "") << "registered resets the list does not name";
    EXPECT_EQ(Joined(staleExemptions), "") << "named as keeping no static state, but registered or off the list";
}

}  // namespace

namespace {

TEST(UiStartupHooksTest, TheCommonMasksReloadButtonReachesTheSoftReload) {
    InstallUiStartupHooks();
    // target() gives null unless the slot holds exactly a plain function pointer of this type, so
    // wrapping the reload in a lambda would fail here. Comparing the pointer checks the wiring
    // without running a reload.
    auto* const* target = StartupHooks::ReloadManagerReload.target<void (*)()>();
    ASSERT_NE(target, nullptr) << "the reload slot is installed with the soft reload";
    EXPECT_EQ(*target, &ReloadManager::Reload);
    // There is no fixture around this test to clear the installed slots for the tests that follow.
    StartupHooks::Clear();
}

}  // namespace
