// The tutorial manager's start-up share: the done mark's key, and the routine that loads every script and,
// while forced tutorials remain, the guide screens' templates.

#include "features/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/campaign/story/StoryLineModelView.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/RoutineUtils.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

// Drives the tutorial start-up routine and the progress log against content and player data that
// are built in memory. For the loading half, a test picks how many forced tutorials the player has
// passed with Player, holds or fails chosen addresses, starts the routine with Run and watches the
// returned flag while frames are stepped. The logging half replaces the upload hook with a
// recorder and sets the manager's counters by hand. Both halves work on static state of the
// manager and the hooks, so each fixture resets it before and after a test.
class TutorialResources : public ::testing::Test {
protected:
    // Ids "1" and "2" are the forced tutorials; the other six rows exist to give the loader empty,
    // malformed and failing scripts. The rows are added before design.Load(), and the contents are
    // in place before a test starts the routine.
    void SetUp() override {
        TutorialManager::ResetStaticFields();
        InstallTutorialHooks();
        design.Setting.TutorialIds = {"1", "2"};
        for (auto [id, script] : {std::pair{"1", "first"}, std::pair{"2", "second"}, std::pair{"3", "blank"},
                                  std::pair{"4", "broken"}, std::pair{"5", "missing"}, std::pair{"6", "plain"},
                                  std::pair{"7", "short"}, std::pair{"8", "badpadding"}})
            design.Add("Tutorial", {{"id", id}, {"script", script}});
        design.Load();
        h.Content().Put("Tables/TutorialScripts/first", EncryptDecrypt::Encrypt(R"({"instructions": [1]})"));
        h.Content().Put("Tables/TutorialScripts/second", EncryptDecrypt::Encrypt(R"({"instructions": [2]})"));
        h.Content().Put("Tables/TutorialScripts/blank", "");
        h.Content().Put("Tables/TutorialScripts/broken", EncryptDecrypt::Encrypt("[1, 2"));
        h.Fail("Tables/TutorialScripts/missing");
        // Not cipher text: not Base64 at all, Base64 of a part block, and a block of zeros (no valid padding).
        h.Content().Put("Tables/TutorialScripts/plain", R"({"instructions": [3]})");
        h.Content().Put("Tables/TutorialScripts/short", "QUJD");
        h.Content().Put("Tables/TutorialScripts/badpadding", "AAAAAAAAAAA=");
        for (const char* address :
             {"Tutorial/Templates/Guide", "StoryLine/Templates/Drama", "Tutorial/Templates/PlayerNameChoose"})
            h.Content().Put(address, R"({"format": "template/1", "root": {"name": "Screen"}})");
        // The routine needs a component to run on; a bare one on a root node is enough.
        owner = h.Engine().CreateScene("Ui")->CreateRoot("ViewHelper")->AddComponent<engine::Component>();
    }
    void TearDown() override {
        TutorialManager::ResetStaticFields();
        StartupHooks::Clear();
        AssetBundleManager::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }
    // Marks ids "1" up to the given count as passed. With two forced ids, Player(1) leaves "2"
    // ahead and Player(2) leaves none. Player(0) still creates the map, but empty.
    void Player(size_t passed) {
        auto user = std::make_shared<UserData>();
        user->Id = "p7";
        user->Tutoirals.emplace();
        for (size_t i = 0; i < passed; ++i) (*user->Tutoirals)[std::to_string(i + 1)] = 1;
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Starts the routine and returns a flag that turns true when it ends without an exception;
    // after an exception it stays false, so a wait on it runs out instead of passing. Call it
    // after Player and the holds, which decide what the routine waits for.
    bool* Run() {
        auto ended = std::make_shared<bool>(false);
        RoutineUtils::StartThrowingRoutine(owner, StartupHooks::LoadTutorialResourcesRoutine(owner),
                                           [ended](std::exception_ptr e) { *ended = !e; });
        // The caller gets a raw pointer, so the fixture keeps a share of the flag and it outlives
        // the routine's callback. A second Run in the same test would replace that share.
        ended_ = ended;
        return ended.get();
    }

    testsupport::EngineHarness h;
    testsupport::PlayerDesignData design;
    engine::Component* owner = nullptr;
    // Owner of the flag behind the pointer that Run returns.
    std::shared_ptr<bool> ended_;
};

// Without a loaded player the key is the bare prefix; once "p7" is set, the id follows it. The key
// is computed on each call, as the two answers differ without a new set-up.
TEST_F(TutorialResources, TheDoneMarkKeyCarriesThePlayersId) {
    EXPECT_EQ(StartupHooks::ForceGuideEndFlag(), std::optional<std::string>("ForceGuideEndFlag_"));
    Player(0);
    EXPECT_EQ(StartupHooks::ForceGuideEndFlag(), std::optional<std::string>("ForceGuideEndFlag_p7"));
}

TEST_F(TutorialResources, EveryScriptIsLoadedAndOnesThatAreEmptyBrokenOrMissingAreKeptAsNone) {
    Player(2);
    // The overlay's template can't arrive in this test. That the routine ends anyway shows it
    // isn't waiting for it.
    h.Hold("Tutorial/Templates/Guide");
    bool* ended = Run();
    ASSERT_TRUE(h.RunUntil([&] { return *ended; }, 20)) << "no guide screen is needed once the forced ones are done";
    ASSERT_TRUE(TutorialManager::_tutorialConfigDic);
    const auto& scripts = *TutorialManager::_tutorialConfigDic;
    // All eight rows have an entry, two with a script and six without. A failed script is thus a
    // present key with no value, and at() in the loop below would throw if the key were left out.
    ASSERT_EQ(scripts.size(), 8u);
    EXPECT_EQ(scripts.at("1"), nlohmann::json::parse(R"({"instructions": [1]})"));
    EXPECT_EQ(scripts.at("2"), nlohmann::json::parse(R"({"instructions": [2]})"));
    for (const char* none : {"3", "4", "5", "6", "7", "8"}) EXPECT_EQ(scripts.at(none), std::nullopt) << none;
}

TEST_F(TutorialResources, WithForcedTutorialsAheadTheOverlayAndDramaTemplatesAreAwaitedButNotTheNameChoice) {
    // Tutorial "2" is still ahead, which is what makes the routine wait for screens.
    Player(1);
    // The hold goes by address prefix, so it stops both the overlay and the name choice. The drama
    // template is left free here; the parameterised test below holds it.
    h.Hold("Tutorial/Templates/");
    bool* ended = Run();
    h.StepFrames(20);
    EXPECT_FALSE(*ended);
    h.Unhold("Tutorial/Templates/");
    // No frame is stepped between the release and this narrower hold. The end of the routine then
    // depends on the overlay's arrival while the name choice is still held.
    h.Hold("Tutorial/Templates/PlayerNameChoose");
    EXPECT_TRUE(h.RunUntil([&] { return *ended; }, 20));
}

// An awaited guide screen whose load fails, and the other awaited one, released once the failure is in.
struct GuideFailure {
    const char* failed;
    const char* held;
};

// Combines the fixture with a parameter, so each pair of addresses gets a fresh set-up and its own
// run.
class GuideScreenFailure : public TutorialResources, public ::testing::WithParamInterface<GuideFailure> {};

// A failed template must neither end the wait early nor block it for good. With one screen failed
// and the other held the flag stays false; after the release it turns true, which also shows that
// the failure did not leave the routine as an exception.
TEST_P(GuideScreenFailure, CountsAsArrivedAndIsLogged) {
    testsupport::LogCapture log;
    Player(1);
    h.Fail(GetParam().failed);
    h.Hold(GetParam().held);
    bool* ended = Run();
    h.StepFrames(10);
    EXPECT_FALSE(*ended) << "the other awaited screen is still loading";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("guide screen template ") + GetParam().failed));
    h.Unhold(GetParam().held);
    EXPECT_TRUE(h.RunUntil([&] { return *ended; }, 20));
}

// The two pairs swap roles, so each awaited screen is once the one that fails and once the one
// that comes late.
INSTANTIATE_TEST_SUITE_P(EitherScreen, GuideScreenFailure,
                         ::testing::Values(GuideFailure{"Tutorial/Templates/Guide", "StoryLine/Templates/Drama"},
                                           GuideFailure{"StoryLine/Templates/Drama", "Tutorial/Templates/Guide"}));

// The flags, the story counter and the progress log that the story screens use.
class TutorialProgress : public ::testing::Test {
protected:
    // The recorder turns an upload into one string: guide id, talk id, an optional " skip", the
    // sizes of the lists that were given, and the duration with the six decimals of
    // std::to_string. An empty talk leaves two spaces in a row, as in "__0  0.000000".
    void SetUp() override {
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        StartupHooks::DataLogUtilityUploadTutorialLog =
            [this](const std::string& guide, const std::string& talk, bool skip,
                   const std::optional<std::vector<std::string>>& talks,
                   const std::optional<std::vector<std::string>>& steps, double duration) {
                std::string entry = guide + " " + talk + (skip ? " skip" : "");
                if (talks) entry += " talks:" + std::to_string(talks->size());
                if (steps) entry += " steps:" + std::to_string(steps->size());
                entries.push_back(entry + " " + std::to_string(duration));
            };
    }
    // The hook captures this fixture, so it is cleared before the fixture goes away. The guiding
    // query is reset separately.
    void TearDown() override {
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        StartupHooks::Clear();
        TutorialGuideHook::IsGuiding = nullptr;
    }
    std::vector<std::string> entries;
};

// The order is step index plus story count plus instruction index, less one, and at least 0. With
// 2, 4 and 3 it is 8; with three zeros the sum would be -1 and gives 0. The guide id joins
// tutorial id, step id and order with underscores, and the step is the one at the instruction
// index less one: index 3 names "c", index 0 is raised to the first step, and index 9 finds none.
TEST_F(TutorialProgress, TheLogOrderSumsTheStepsAndNeverFallsBelowZero) {
    EXPECT_EQ(TutorialManager::GetCurrentLogOrder(), 0) << "nothing read yet";
    StoryLineModelView::StepIndex = 2;
    TutorialManager::StoryLineCount = 4;
    TutorialManager::_instructionIndex = 3;
    EXPECT_EQ(TutorialManager::GetCurrentLogOrder(), 8);
    EXPECT_EQ(TutorialManager::GetLogGuideId(), "__8") << "no tutorial and no step give empty parts";
    TutorialManager::CurTutorial = std::make_shared<Tutorial>(
        nlohmann::json::parse(R"({"steps": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})"), "10");
    EXPECT_EQ(TutorialManager::GetLogGuideId(), "10_c_8") << "the step before the next one";
    TutorialManager::_instructionIndex = 0;
    EXPECT_EQ(TutorialManager::GetLogGuideId(), "10_a_5") << "before the first dispatch, the first step";
    TutorialManager::_instructionIndex = 9;
    EXPECT_EQ(TutorialManager::GetLogGuideId(), "10__14") << "past the steps";
}

// Five uploads give four entries. The second repeats "__0" without a talk and is dropped, although
// its skip flag differs; the next two repeat the id too but carry a talk. Raising the step index
// to 1 changes the id to "__1", so the last one is recorded without a talk.
TEST_F(TutorialProgress, AnEntryWithoutTalkIsRecordedOnlyWhenTheGuideIdChanged) {
    TutorialManager::_instructionIndex = 1;
    TutorialManager::UploadTutorialLog("", false, std::nullopt, std::nullopt);
    TutorialManager::UploadTutorialLog("", true, std::nullopt, std::nullopt);
    TutorialManager::UploadTutorialLog("11", false, std::nullopt, std::nullopt);
    TutorialManager::UploadTutorialLog("12", true, std::vector<std::string>{"13", "14"}, std::nullopt);
    StoryLineModelView::StepIndex = 1;
    TutorialManager::UploadTutorialLog("", false, std::nullopt, std::vector<std::string>{"s"});
    EXPECT_EQ(entries, (std::vector<std::string>{"__0  0.000000", "__0 11 0.000000", "__0 12 skip talks:2 0.000000",
                                                 "__1  steps:1 0.000000"}));
}

TEST_F(TutorialProgress, TheGuideQueryOfTheLowerLayersReadsTheOneFlagAndTheResetClearsEverything) {
    InstallTutorialHooks();
    EXPECT_FALSE(TutorialGuideHook::Guiding());
    TutorialManager::IsGuiding = true;
    // The flag was set after the hooks were installed, so the query reads it at the time of the
    // call.
    EXPECT_TRUE(TutorialGuideHook::Guiding());
    TutorialManager::IsTutorialBattle = true;
    TutorialManager::StoryLineCount = 5;
    TutorialManager::_instructionIndex = 2;
    // Gives the manager a last log id, so that the reset has one to clear.
    TutorialManager::UploadTutorialLog("", false, std::nullopt, std::nullopt);
    // This flag's reset value is true, unlike the others, so it is set to false to make the reset
    // visible.
    TutorialManager::IsCurStepComplete = false;
    TutorialManager::CanTutorialSkip = true;
    TutorialManager::IsDramaShowing = true;
    TutorialManager::DefaultBoard = "board";
    TutorialManager::_tutorialSkipAbSettingList = std::vector<int32_t>{1};
    TutorialManager::_tutorialConfigDic.emplace();
    TutorialManager::CurTutorial = std::make_shared<Tutorial>("1", true);
    int raised = 0;
    TutorialManager::OnTutorialComplete.Add([&] { ++raised; });
    TutorialManager::ResetStaticFields();
    // Raised after the reset on purpose: a handler that survived would count up.
    TutorialManager::OnTutorialComplete.Invoke();
    EXPECT_EQ(raised, 0) << "the handlers are dropped";
    EXPECT_TRUE(TutorialManager::IsCurStepComplete);
    EXPECT_FALSE(TutorialManager::CanTutorialSkip);
    EXPECT_FALSE(TutorialManager::IsDramaShowing);
    EXPECT_FALSE(TutorialManager::DefaultBoard.has_value());
    EXPECT_FALSE(TutorialManager::_tutorialSkipAbSettingList.has_value());
    EXPECT_FALSE(TutorialManager::_tutorialConfigDic.has_value()) << "the scripts load again";
    EXPECT_EQ(TutorialManager::CurTutorial, nullptr);
    EXPECT_FALSE(TutorialGuideHook::Guiding());
    EXPECT_FALSE(TutorialManager::IsTutorialBattle);
    EXPECT_EQ(TutorialManager::StoryLineCount, 0);
    EXPECT_EQ(TutorialManager::_instructionIndex, 0);
    EXPECT_FALSE(TutorialManager::_lastTutorialLogId.has_value());
}

}  // namespace
