// The steps between the configuration and the city: the audio objects, the version check, the terms, the
// manager initialisations around login and the scene step.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/audio/Audio.h"
#include "player/VersionInfo.h"
#include "registration/ModuleRegistrations.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/Startup.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AudioGroupCreateLoadingItem.h"
#include "startup/loading/AudioManagerLoadingItem.h"
#include "startup/loading/ChinaSurveyLoadingItem.h"
#include "startup/loading/IdentityVerifyLoadingItem.h"
#include "startup/loading/ManagerInitLoadingItem.h"
#include "startup/loading/SceneLoadingItem.h"
#include "startup/loading/TosLoadingItem.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Trace = std::vector<std::string>;

// Builds template text with a single root node. The components argument is pasted as it is between
// the array brackets, so it must be empty or valid JSON objects parted by commas, and a name must
// not need escaping.
std::string NodeTemplate(const std::string& name, const std::string& components = "") {
    return R"({"format": "template/1", "root": {"name": ")" + name + R"(", "components": [)" + components + "]}}";
}

// Start-on-awake and looping are both on here, so finding them off later shows that the step
// changed them.
constexpr const char* kController =
    R"({"type": "engine::PlaylistController", "fields": {"startPlaylistOnAwake": true, "loopPlaylist": true,
        "startPlaylistName": "Title", "playlists": [{"name": "Title", "songs": [{"name": "Theme", "length": 30}]}]}})";

// Each test gets its own engine harness, a scene named Loading and an empty trace. The hooks that
// tests install write to the trace, so that the order of calls can be compared as a list of
// strings.
class GameEntrySteps : public ::testing::Test {
protected:
    // Reset comes last, so a test starts with cleared hooks and flags even where the two calls
    // before it have set some.
    void SetUp() override {
        InstallModuleRegistrations();
        Startup::Initialize();
        Reset();
    }
    // Many hooks capture locals of the test body by reference, and those are gone once the body
    // returns. Clearing the hooks here keeps them from reaching a later test.
    void TearDown() override { Reset(); }
    // These fields are static and would otherwise carry over from one test to the next in the same
    // process. A test that touches static state not reset here has to restore it itself.
    static void Reset() {
        StartupHooks::Clear();
        LoadingItemBase::ResetStaticFields();
        VersionCheckLoadingItem::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        SceneController::ResetStaticFields();
        GameController::ResetStaticFields();
        Messenger::ResetStaticFields();
        UserDataUpdateManager::VersionInfoInstance = nullptr;
        TosLoadingItem::AgreeTos = false;
        I18N::ResetStaticFields();
    }

    // The step on its own node in the loading scene, started as the sequencer would.
    template <class T>
    T* Start(const std::function<void(T&)>& configure = {}) {
        return loadingtest::StartStep<T>(*loading, configure);
    }
    // An error ends the wait early but still gives false, so a failing step does not use up its
    // frames. True means that the step completed within the given number of frames.
    bool Finish(LoadingItemBase* step, int frames = 30) {
        return h.RunUntil([&] { return step->Complete || step->ErrorHappen; }, frames) && step->Complete;
    }
    // Hands over the recorded entries and leaves the trace empty, so the next expectation sees
    // just what was added since.
    Trace Take() { return std::exchange(trace, {}); }

    // Must stay declared before the loading scene, whose initializer uses it; members are
    // initialized in the order of declaration.
    testsupport::EngineHarness h;
    engine::Scene* loading = h.Engine().CreateScene("Loading");
    Trace trace;
};

TEST_F(GameEntrySteps, TheVersionCheckPassesAClientNotBelowTheMinimumAndTellsWhetherItIsTheLatest) {
    // An absent pair means that no version information object exists at all, while a pair of empty
    // strings means that the object exists with blank versions. Both let the client pass as the
    // latest.
    struct Case {
        const char* what;
        std::optional<std::pair<const char*, const char*>> minAndLatest;
        bool isLatest;
    };
    // The client is 1.2.0 throughout. Against a minimum of 1.2.0 and a latest of 1.3.0 it passes
    // but is not the latest; against a latest of 1.1.9 it is. The minimum "1.0" also covers
    // versions with different numbers of parts.
    const Case cases[] = {
        {"no version information", std::nullopt, true},
        {"equal to the minimum, older than the latest", std::pair{"1.2.0", "1.3.0"}, false},
        {"equal to the latest", std::pair{"1.0", "1.2.0"}, true},
        {"newer than the latest", std::pair{"1.0", "1.1.9"}, true},
        {"no versions configured", std::pair{"", ""}, true},
    };
    // Accepts whatever arguments the hook is given, because the mere call matters: an empty trace
    // afterwards proves that no dialogue was shown.
    StartupHooks::ViewHelperShowPreloadCommonDialogue = [this](auto&&...) {
        trace.push_back("dialogue");
        return true;
    };
    h.Engine().GetApplication().SetVersion("1.2.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataUpdateManager::VersionInfoInstance = nullptr;
        if (c.minAndLatest) {
            auto info = std::make_shared<VersionInfo>();
            info->MinVersion = c.minAndLatest->first;
            info->LatestVersion = c.minAndLatest->second;
            UserDataUpdateManager::VersionInfoInstance = info;
        }
        // Seeded with the opposite of the expected value, so the check below passes only if the
        // step itself writes the flag.
        VersionCheckLoadingItem::IsLatest = !c.isLatest;
        EXPECT_TRUE(Finish(Start<VersionCheckLoadingItem>()));
        EXPECT_EQ(VersionCheckLoadingItem::IsLatest, c.isLatest);
        EXPECT_EQ(Take(), Trace{});
    }
}

TEST_F(GameEntrySteps, AMalformedConfiguredVersionFailsTheStepWithAnErrorAndShowsNothing) {
    StartupHooks::ViewHelperShowPreloadCommonDialogue = [this](auto&&...) {
        trace.push_back("dialogue");
        return true;
    };
    std::vector<std::string> errors;
    LoadingItemBase::LoadingItemErrorAction.Add(
        [&](const std::string& step, const std::string& error) { errors.push_back(step + ": " + error); });
    h.Engine().GetApplication().SetVersion("1.2.0");
    auto info = std::make_shared<VersionInfo>();
    // The second part is not a number, so comparing 1.2.0 with it has to fail rather than give an
    // order.
    info->MinVersion = "1.x";
    UserDataUpdateManager::VersionInfoInstance = info;
    auto* step = Start<VersionCheckLoadingItem>();
    // A fixed number of frames is stepped instead of calling Finish, so that the error and the
    // missing completion can be checked separately.
    h.StepFrames(5);
    EXPECT_TRUE(step->ErrorHappen);
    EXPECT_FALSE(step->Complete);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix: the error must be reported under the name "Step".
    EXPECT_EQ(errors[0].rfind("Step: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("\"1.2.0\" and \"1.x\" cannot be compared"), std::string::npos) << errors[0];
    EXPECT_EQ(Take(), Trace{});
}

TEST_F(GameEntrySteps, AClientBelowTheMinimumStopsAtTheForcedUpdateWhoseButtonOpensTheStoreAndQuits) {
    std::function<void()> button;
    // Records the dialogue as one line, with "-" for an absent second button. The two callbacks
    // come last in the parameters; the first belongs to the update button and the second is
    // ignored.
    StartupHooks::ViewHelperShowPreloadCommonDialogue = [&](const std::string& title, const std::string& contents,
                                                            const std::string& button0,
                                                            const std::optional<std::string>& button1, bool showClose,
                                                            std::function<void()> action, std::function<void()>) {
        trace.push_back(title + "|" + contents + "|" + button0 + "|" + (button1 ? *button1 : "-") + "|" +
                        (showClose ? "close" : "no close"));
        // Kept rather than run, so the test can first check that the step waits and then press the
        // button itself.
        button = std::move(action);
        return true;
    };
    // 1.1.9 is below the minimum of 1.2.0, although its last part is the larger one: the parts
    // count from the left.
    h.Engine().GetApplication().SetVersion("1.1.9");
    auto info = std::make_shared<VersionInfo>();
    info->MinVersion = "1.2.0";
    info->LatestVersion = "1.3.0";
    UserDataUpdateManager::VersionInfoInstance = info;
    VersionCheckLoadingItem::IsLatest = true;

    // The template names text keys; the dialogue shows their texts.
    I18N::Dictionary()["force_title"] = "Update required";
    I18N::Dictionary()["force_info"] = "Please update.";
    I18N::Dictionary()["force_button"] = "Update";
    auto* step = Start<VersionCheckLoadingItem>([](VersionCheckLoadingItem& s) {
        s.ForceUpdateTitle = "force_title";
        s.ForceUpdateContents = "force_info";
        s.ForceButton0Contents = "force_button";
    });
    // Far more frames than a passing step gets in Finish. The single trace entry below also shows
    // that the dialogue is opened once and not again in later frames.
    h.StepFrames(600);
    EXPECT_FALSE(step->Complete);
    EXPECT_FALSE(VersionCheckLoadingItem::IsLatest);
    EXPECT_EQ(Take(), Trace{"Update required|Please update.|Update|-|no close"});

    // Calling an empty std::function throws, so the test stops here if the dialogue was never
    // given an action.
    ASSERT_TRUE(button);
    button();
    EXPECT_EQ(h.Engine().GetApplication().OpenedAddresses(), std::vector<std::string>{GameConfig::UpdateAddress});
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
    h.StepFrames(5);
    EXPECT_FALSE(step->Complete) << "nothing loads on behind the update";
}

TEST_F(GameEntrySteps, TheTermsStepOpensThePopUpUnlessConsentIsStoredAndWaitsForTheAgreement) {
    StartupHooks::DataLogUtilityTosPpLog = [this](const std::string& step, bool agree) {
        trace.push_back("log " + step + (agree ? " true" : " false"));
    };
    // Outlives the hook call so that the parameter can be examined after the frames have run.
    std::any shownParam;
    StartupHooks::UiManagerShowUi = [&](const std::string& name, std::any param) {
        trace.push_back("show " + name);
        shownParam = std::move(param);
    };
    struct Case {
        std::optional<int32_t> stored;
        bool asks;
    };
    // Just the stored value 1 counts as consent. A missing key, 0 and 2 all lead to the pop-up, so
    // the step must compare with 1 and not merely test for a key or a non-zero value.
    for (const Case c : {Case{1, false}, Case{std::nullopt, true}, Case{0, true}, Case{2, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        engine::Settings& settings = h.Engine().GetSettings();
        // The settings are shared by the rounds of this loop; without the deletion the round with
        // nothing stored would still find the 1 of the round before.
        settings.DeleteKey("AgreeTos");
        if (c.stored) settings.SetInt("AgreeTos", *c.stored);
        // Stands for an agreement left over from an earlier run. If the step did not clear it, the
        // wait below would end without the player being asked.
        TosLoadingItem::AgreeTos = true;

        auto* step = Start<TosLoadingItem>();
        if (!c.asks) {
            EXPECT_TRUE(Finish(step));
            EXPECT_EQ(Take(), Trace{}) << "a stored consent records nothing";
            continue;
        }
        h.StepFrames(30);
        EXPECT_FALSE(step->Complete);
        EXPECT_FALSE(TosLoadingItem::AgreeTos) << "cleared when the step starts";
        EXPECT_EQ(Take(), (Trace{"log open false", "show NewTosPopupView"}));
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
        // match exactly: a parameter stored as TosLoadingItem* would fail here, even though it
        // derives from LoadingItemBase.
        ASSERT_NE(std::any_cast<LoadingItemBase*>(&shownParam), nullptr);
        EXPECT_EQ(std::any_cast<LoadingItemBase*>(shownParam), step);
        // The test sets the flag in place of the pop-up; the waiting step has to notice it within
        // three frames.
        TosLoadingItem::AgreeTos = true;
        EXPECT_TRUE(Finish(step, 3));
    }
}

TEST_F(GameEntrySteps, TheManagerStepBeforeLoginEndsInItsFirstFrameAndAfterLoginRunsItsRoutinesInOrder) {
    testsupport::PlayerDesignData design;
    design.Add("TrackEvent", {{"id", "t1"}, {"name", "t1"}});
    design.Load();
    // Emptied first, so that finding "t1" below proves that this step set up the handlers.
    NewMessengerManager::ResetStaticFields();
    auto* before = Start<ManagerInitLoadingItem>([](ManagerInitLoadingItem& s) { s.IsPre = true; });
    // A yardstick: a step whose routine takes no frames, started after the one under test. Once it
    // has completed, a step that ends in its first frame must be complete as well.
    auto* noWork = Start<loadingtest::ScriptedStep>(
        [](loadingtest::ScriptedStep& s) { s.work = [] { return loadingtest::Frames(0); }; });
    ASSERT_TRUE(Finish(noWork, 5));
    EXPECT_TRUE(before->Complete) << "its work ends in its first frame";
    EXPECT_TRUE(NewMessengerManager::TrackEventListenerInfos.contains("t1")) << "the tracking handlers are set up";
    EXPECT_TRUE(NewMessengerManager::OneTimePackageListenerInfos.empty()) << "the package handlers wait for login";
    // Clears the handlers of the first half, so the step after login starts from an empty manager
    // again.
    NewMessengerManager::ResetStaticFields();

    // The view helper sits in another scene than the step, which lets the hook below tell whether
    // the step passed on this component or one of its own. Its type does not matter, since just
    // the pointer is compared.
    engine::Node* helper = h.Engine().CreateScene("Ui")->CreateRoot("ViewHelper");
    auto* owner = helper->AddComponent<loadingtest::ScriptedStep>();
    StartupHooks::ViewHelperInstance = [owner]() -> engine::Component* { return owner; };
    StartupHooks::TutorialManagerLoadTutorialResourcesRoutine = [this, owner](engine::Component* given) {
        trace.push_back(given == owner ? "tutorial on the view helper" : "tutorial elsewhere");
        return loadingtest::Frames(3);
    };
    StartupHooks::ViewHelperLoadNoneDestroyedRoutine = [this] {
        trace.push_back("kept views");
        return loadingtest::Frames(2);
    };
    // The fixture's Reset does not cover the hooks of this manager, so the old one is saved and
    // put back by hand. The replacement captures the fixture and must not outlive the test.
    const auto savedHeld = NewMessengerManager::Hooks::HeldPackageIds;
    NewMessengerManager::Hooks::HeldPackageIds = [this] {
        trace.push_back("package handlers");
        return std::vector<std::string>{};
    };
    auto* after = Start<ManagerInitLoadingItem>();
    // After three frames the package handlers have not been reached yet; they join the trace only
    // by the time the step has finished, behind both routines.
    h.StepFrames(3);
    EXPECT_EQ(trace, (Trace{"tutorial on the view helper", "kept views"}));
    // An EXPECT rather than an ASSERT, because a failed ASSERT would leave the test before the
    // hook is restored.
    EXPECT_TRUE(Finish(after, 5));
    NewMessengerManager::Hooks::HeldPackageIds = savedHeld;
    EXPECT_EQ(Take(), (Trace{"tutorial on the view helper", "kept views", "package handlers"}));
}

TEST_F(GameEntrySteps, TheIdentityAndSurveyStepsHoldTheirPlaceForOneFrame) {
    // Set to true so that the last check shows the step clearing it.
    IdentityVerifyLoadingItem::IdentityVerifyFinish = true;
    LoadingItemBase* steps[] = {Start<IdentityVerifyLoadingItem>(), Start<ChinaSurveyLoadingItem>()};
    // Two yardsticks enclose the steps: they must still be running when the zero-frame step has
    // ended and be complete when the one-frame step has. Finishing at once or taking longer would
    // break one of the two loops below.
    auto* noWork = Start<loadingtest::ScriptedStep>(
        [](loadingtest::ScriptedStep& s) { s.work = [] { return loadingtest::Frames(0); }; });
    auto* oneFrame = Start<loadingtest::ScriptedStep>(
        [](loadingtest::ScriptedStep& s) { s.work = [] { return loadingtest::Frames(1); }; });
    ASSERT_TRUE(Finish(noWork, 5));
    for (LoadingItemBase* step : steps) EXPECT_FALSE(step->Complete);
    ASSERT_TRUE(Finish(oneFrame, 5));
    for (LoadingItemBase* step : steps) EXPECT_TRUE(step->Complete);
    EXPECT_FALSE(IdentityVerifyLoadingItem::IdentityVerifyFinish);
}

TEST_F(GameEntrySteps, TheAudioManagerStepInstantiatesItsTemplatesOneAfterTheOtherAndHandsOverTheControllers) {
    // The template names differ on purpose from the final node names, except for the audio
    // manager: "SoundManagerTemplate", "Music" and "Split" must come out renamed.
    h.Content().Put(AudioManagerLoadingItem::SoundManagerAddress, NodeTemplate("SoundManagerTemplate"));
    h.Content().Put(AudioManagerLoadingItem::AudioManagerAddress, NodeTemplate("AudioManager"));
    h.Content().Put(AudioManagerLoadingItem::PlaylistControllerAddress, NodeTemplate("Music", kController));
    h.Content().Put(AudioManagerLoadingItem::SplitPlaylistControllerAddress, NodeTemplate("Split", kController));
    engine::PlaylistController* handedBgm = nullptr;
    engine::PlaylistController* handedSplit = nullptr;
    StartupHooks::SoundManagerSetPlaylistControllers = [&](engine::PlaylistController* bgm,
                                                           engine::PlaylistController* split) {
        handedBgm = bgm;
        handedSplit = split;
    };
    StartupHooks::SoundManagerSplitEnd = [this](const std::string& song) { trace.push_back("split end " + song); };
    auto persistentNames = [this] {
        Trace names;
        for (engine::Node* n : h.Engine().PersistentScene().RootNodes()) names.push_back(n->Name());
        return names;
    };

    const char* addresses[] = {
        AudioManagerLoadingItem::SoundManagerAddress, AudioManagerLoadingItem::AudioManagerAddress,
        AudioManagerLoadingItem::PlaylistControllerAddress, AudioManagerLoadingItem::SplitPlaylistControllerAddress};
    // Everything is held back at first, so the test decides in which order the templates can
    // arrive.
    for (const char* address : addresses) h.Hold(address);
    auto* step = Start<AudioManagerLoadingItem>();
    // A later template is not asked for before the one ahead of it has arrived.
    h.Unhold(AudioManagerLoadingItem::SplitPlaylistControllerAddress);
    // The last template is available by now, yet no root may appear, since the first one is still
    // held.
    h.StepFrames(5);
    EXPECT_EQ(persistentNames(), Trace{});
    h.Unhold(AudioManagerLoadingItem::SoundManagerAddress);
    // With the first template released, its instance appears alone: the second is still held, and
    // the fourth may not overtake it.
    h.StepFrames(5);
    EXPECT_EQ(persistentNames(), Trace{"SoundManager"});
    // Releases the remaining ones; for the two already released the call is merely repeated.
    for (const char* address : addresses) h.Unhold(address);
    ASSERT_TRUE(Finish(step));
    // The audio manager's root keeps the engine's name for an instance.
    EXPECT_EQ(persistentNames(),
              (Trace{"SoundManager", "AudioManager (Copy)", "BgmPlaylistController", "SplitPlaylistController"}));

    ASSERT_NE(handedBgm, nullptr);
    ASSERT_NE(handedSplit, nullptr);
    EXPECT_EQ(handedBgm->GetNode()->Name(), "BgmPlaylistController");
    EXPECT_EQ(handedSplit->GetNode()->Name(), "SplitPlaylistController");
    // Gives both controllers further frames in which a start-on-awake would show itself as a
    // playing state or a current playlist.
    h.StepFrames(2);
    for (engine::PlaylistController* c : {handedBgm, handedSplit}) {
        EXPECT_FALSE(c->startPlaylistOnAwake);
        EXPECT_FALSE(c->loopPlaylist);
        // Switched on only after start-on-awake was off, so its first frame started nothing.
        EXPECT_EQ(c->State(), engine::PlaylistState::Stopped) << c->GetNode()->Name();
        EXPECT_EQ(c->CurrentPlaylist(), "") << c->GetNode()->Name();
    }
    // The event is raised by hand instead of playing a song to its end. The trace shows that the
    // step linked it to the split-end hook and passed the song's name on.
    handedSplit->SongEnded.Invoke("song");
    EXPECT_EQ(Take(), Trace{"split end song"});
}

TEST_F(GameEntrySteps, TheSoundGroupStepAsksForAllSixAtOnceAndEndsWithTheLastToArrive) {
    // One latency in frames for each of the six addresses, with the slowest first. Asked for
    // together, five groups are there after 5 frames and the last after 6; asked for one after the
    // other they would need 6+1+5+2+4+3 = 21.
    const int latencies[] = {6, 1, 5, 2, 4, 3};
    for (size_t i = 0; i < AudioGroupCreateLoadingItem::GroupAddresses.size(); ++i) {
        const std::string address = AudioGroupCreateLoadingItem::GroupAddresses[i];
        // Names the node after the part behind the first slash. For an address without a slash,
        // npos + 1 wraps to 0 and the whole address is used.
        h.Content().Put(address, NodeTemplate(address.substr(address.find('/') + 1)));
        h.SetLatency(address, latencies[i]);
    }
    StartupHooks::SoundManagerInit = [this] { trace.push_back("init"); };
    StartupHooks::SoundManagerLoadCvResource = [this] { trace.push_back("voice bank"); };
    auto* step = Start<AudioGroupCreateLoadingItem>();
    // Both sound manager calls are already in the trace when Start returns, before the test steps
    // any frame.
    EXPECT_EQ(Take(), (Trace{"init", "voice bank"}));
    h.StepFrames(5);
    EXPECT_FALSE(step->Complete);
    // The step's own node lives in the loading scene, so this counts groups alone: the one with
    // latency 6 is missing.
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 5u);
    ASSERT_TRUE(Finish(step, 3));
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 6u);
}

TEST_F(GameEntrySteps, ASoundGroupThatArrivesWithoutAnInstanceFailsTheStepNamingItsAddress) {
    for (const char* address : AudioGroupCreateLoadingItem::GroupAddresses)
        h.Content().Put(address, NodeTemplate("Group"));
    const std::string late = AudioGroupCreateLoadingItem::GroupAddresses[3];
    // Just this one group is held, so the other five can be placed while a scene still exists and
    // the failure belongs to this address alone.
    h.Hold(late);
    std::vector<std::string> errors;
    LoadingItemBase::LoadingItemErrorAction.Add(
        [&](const std::string& step, const std::string& error) { errors.push_back(step + ": " + error); });
    // The step lives on beyond the scenes, so with none left the late template can make no instance.
    auto* step = loadingtest::StartStep<AudioGroupCreateLoadingItem>(h.Engine().PersistentScene());
    h.StepFrames(5);
    // If the step's node were in an ordinary scene, unloading the scenes below would remove the
    // step before the late template arrives.
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 6u) << "the step's node and five groups";
    while (engine::Scene* scene = h.Engine().ActiveScene()) h.Engine().UnloadScene(scene->Name());
    h.Unhold(late);
    h.StepFrames(5);
    EXPECT_TRUE(step->ErrorHappen);
    EXPECT_FALSE(step->Complete);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + late + "\" gave no instance"), std::string::npos) << errors[0];
}

class SceneStep : public GameEntrySteps {
protected:
    void SetUp() override {
        GameEntrySteps::SetUp();
        for (const char* name : kScenes) {
            // Looks up the enum value whose scene name matches. The result is dereferenced
            // unchecked, so a name added to kScenes must also belong to GameScenes.
            const int scene = static_cast<int>(
                *std::find_if(SceneLoadingItem::GameScenes.begin(), SceneLoadingItem::GameScenes.end(),
                              [&](SceneEnum s) { return std::string(SceneController::SceneName(s)) == name; }));
            // The first raw string ends right after Root, so City gets a root node named
            // "RootCity". Its SceneRootObj carries the enum value as a number, which ties the root
            // to its scene.
            h.Content().Put(std::string("Scenes/") + name,
                            R"({"format": "template/1", "roots": [{"name": "Root)" + std::string(name) +
                                R"(", "components": [{"type": "SceneRootObj", "fields": {"SceneEnum": )" +
                                std::to_string(scene) + "}}]}]}");
        }
        loading->CreateRoot("Controllers")->AddComponent<SceneController>();
        SceneController::CurrentSceneState = SceneEnum::Loading;
        // Reads the active scene at the moment of the event, so the trace tells which scene was
        // active when the change was announced.
        SceneController::AfterSceneChangeEvent.Add(
            [this] { trace.push_back("switched to " + h.Engine().ActiveSceneName()); });
        // Marks a passed parameter in the text, so the plain "show Hud" expected below also states
        // that none was given.
        StartupHooks::UiManagerShowUi = [this](const std::string& name, const std::any& param) {
            trace.push_back("show " + name + (param.has_value() ? " with parameter" : ""));
        };
    }
    static constexpr const char* kScenes[] = {"City", "Map", "Battle", "Gve", "GVG"};
};

TEST_F(SceneStep, TheGameScenesLoadInOrderThenTheGameIsEnteredInTheCityWithTheHud) {
    // Notes a condition only if one is set; the expected "guide loadingEnd" therefore also says
    // that the broadcast carries an empty condition.
    auto listener = [this](std::string trigger, TutorialGuideCondition condition) {
        trace.push_back("guide " + trigger + (condition ? " with condition" : ""));
    };
    Messenger::AddListener<std::string, TutorialGuideCondition>(TutorialGuideEvent, listener);
    GameController::EnterGameAction.Add([this] { trace.push_back("enter game"); });

    // The common prefix holds back all the scenes. Map alone is then released while City, which
    // comes before it, stays held, so a Map that loads early would betray parallel loading.
    h.Hold("Scenes/");
    auto* step = Start<SceneLoadingItem>();
    h.Unhold("Scenes/Map");
    h.StepFrames(5);
    EXPECT_EQ(h.Engine().GetScene("Map"), nullptr) << "Map waits for City";
    h.Unhold("Scenes/");
    ASSERT_TRUE(Finish(step));
    // The order is the point: the guide hears of the loading end first, then the game is entered,
    // and the HUD opens only once City is the active scene.
    EXPECT_EQ(Take(), (Trace{"guide loadingEnd", "enter game", "switched to City", "show Hud"}));
    for (const char* name : kScenes) {
        ASSERT_NE(h.Engine().GetScene(name), nullptr) << name;
        // Every scene stays loaded, but only the root of City is switched on; the others wait
        // inactive.
        EXPECT_EQ(h.Engine().GetScene(name)->RootNodes().front()->ActiveSelf(), std::string(name) == "City") << name;
    }
}

TEST_F(SceneStep, BeforeTheTutorialListensTheLoadingEndIsNotBroadcast) {
    // The message table raises an error for a broadcast nobody hears; the step leaves it out instead.
    ASSERT_TRUE(Finish(Start<SceneLoadingItem>()));
    // No listener is registered for the guide event or the enter-game action here, so just the
    // scene switch and the HUD remain, and the step still completes.
    EXPECT_EQ(Take(), (Trace{"switched to City", "show Hud"}));
}

}  // namespace
