// The forced pop-up queue on the engine harness: entries open one at a time by rank and order, only in their
// scene, only while no screen covers the game, at most ten per pass; passes start after scene changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "net/NetworkManager.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/forcepopup/ForcePopupTypes.h"
#include "ui/forcepopup/ReconnectResultPopInfo.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using Trace = std::vector<std::string>;
using Type = GdsEnumForcedPopupType;

// Opens its screen through the UI manager like the real kinds, or shows nothing.
struct TestPop : AbstractPopInfo {
    TestPop(Trace& trace, std::string screen, Type type, int32_t order = 0, SceneEnum scene = SceneEnum::City)
        : trace(trace), screen(std::move(screen)), type(type), order(order), scene(scene) {}
    int32_t Order() const override { return order; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return type; }
    SceneEnum PopScene() const override { return scene; }
    void DoPop(PopCallback callback) override {
        // Recorded before the screen is requested, so the trace tells when the queue chose the
        // entry, even if no screen follows.
        trace.push_back("open " + screen);
        if (showNothing) {
            callback(nullptr);
            return;
        }
        // The callback is copied into the lambda because the screen may finish loading after DoPop
        // has returned. It passes on the view's node, or null if there is no view.
        UiManager::Instance()->ShowUi(screen, {}, true, false, nullptr,
                                      [callback](IView* view) { callback(view ? view->ViewObject() : nullptr); });
    }
    // An entry that shows nothing names no template, so the queue has nothing to preload for it.
    std::optional<std::string> GetPopupTemplatePath() const override {
        if (showNothing) return std::nullopt;
        return std::string(ScreenRegistry::Find(screen)->path);
    }
    // Refers to the trace of the test, so an entry must not be opened after that trace is gone.
    Trace& trace;
    std::string screen;
    Type type;
    int32_t order;
    SceneEnum scene;
    bool showNothing = false;
};

// A command of a given wire name, as the stash replays them during login.
struct NamedCommand : AbstractCommand {
    explicit NamedCommand(std::string name) : AbstractCommand(0, nullptr), name(std::move(name)) {}
    std::optional<std::string> Name() const override { return name; }
    // The reconnect handling is tested by name alone, so the command changes no data.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    std::string name;
};

constexpr const char* kScreens[] = {"BindingRemindPopup",        "SummonAdPopup",
                                    "ContentSignView",           "FuDaiMainView",
                                    "SevenDaysLoginRewardsView", "HeroBreakThroughPopView"};

// Sets up a manager in the City scene of an entered game with no guide running. A test pushes
// entries, triggers a pass, steps frames and compares the entries opened meanwhile.
class ForcePopUpManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // BindAccountReminder ranks 3, OneTimePackage 1, Summon 2; RewardShow and EventPreview share rank 4,
        // Feedback and SeasonOneClear rank 6.
        data.Setting.ForcedPopupSetting = {{1, 3}, {2, 1}, {3, 2}, {4, 5}, {5, 4}, {8, 4}, {6, 6}, {11, 6}};
        data.Load();
        // The kinds and the manager's entry points are static, so both are reset before the
        // manager is created as well as after the test.
        ForcePopupKinds::Clear();
        ForcePopUpManager::ResetStaticFields();
        SceneController::CurrentSceneState = SceneEnum::City;
        AnyDataChangeListener::EnterGameBefore = true;
        // The hook reads guiding at each call, so a test can switch the guide on and off midway.
        // It captures this and is therefore emptied in TearDown.
        TutorialGuideHook::IsGuiding = [this] { return guiding; };
        for (const char* screen : kScreens) ui.AddScreenTemplate(screen);
        ui.AddScreenTemplate("AllianceView");
        h.Step();
        manager = h.Engine().GetScene("UI")->CreateRoot("Game")->AddComponent<ForcePopUpManager>();
    }
    void TearDown() override {
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        SceneController::ResetStaticFields();
        TutorialGuideHook::IsGuiding = nullptr;
        AnyDataChangeListener::EnterGameBefore = false;
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    // Goes through the static action, as game code does, so the entry reaches the queue only while
    // a manager is enabled. The returned pointer lets a test follow the entry's preloaded
    // template.
    std::shared_ptr<TestPop> Push(std::string screen, Type type, int32_t order = 0, SceneEnum scene = SceneEnum::City) {
        auto pop = std::make_shared<TestPop>(trace, std::move(screen), type, order, scene);
        ForcePopUpManager::PushPopInfoAction.Invoke(pop);
        return pop;
    }
    // Steps a few frames and returns the entries opened meanwhile.
    Trace Opened(int frames = 5) {
        h.StepFrames(frames);
        // Empties the trace as it returns it, so the next call reports only later openings,
        // including one that happens in Close's own frame.
        return std::exchange(trace, {});
    }
    void Close(const std::string& screen) {
        ASSERT_NE(ui.Screen(screen), nullptr) << screen << " is not open";
        // Closes the screen through its close button, then steps one frame so that the manager can
        // notice.
        h.Tap(ui.ClosePath(screen));
        h.Step();
    }
    void ChangeScene(SceneEnum scene) {
        // The state is set before the event is raised, so a listener that reads the current scene
        // sees the new one.
        SceneController::CurrentSceneState = scene;
        SceneController::AfterSceneChangeEvent.Invoke();
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    ForcePopUpManager* manager = nullptr;
    Trace trace;
    bool guiding = false;
};

// The ranks come in as 3, 1, 2, 1 and the expected openings run 1, 1, 2, 3. Within rank 1 the
// entry of order 1 goes before the one of order 5, although it was pushed later.
TEST_F(ForcePopUpManagerTest, EntriesOpenByRankThenOrderEachOnlyAfterThePreviousScreenClosed) {
    Push("BindingRemindPopup", Type::BindAccountReminder);  // rank 3
    Push("SummonAdPopup", Type::OneTimePackage, 5);         // rank 1
    Push("ContentSignView", Type::Summon);                  // rank 2
    Push("FuDaiMainView", Type::OneTimePackage, 1);         // rank 1, lower order
    EXPECT_EQ(Opened(), Trace{}) << "pushing opens nothing";

    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open FuDaiMainView"});
    EXPECT_EQ(Opened(30), Trace{}) << "the next waits while the screen is open";
    for (const auto& [open, next] :
         std::vector<std::pair<std::string, std::string>>{{"FuDaiMainView", "SummonAdPopup"},
                                                          {"SummonAdPopup", "ContentSignView"},
                                                          {"ContentSignView", "BindingRemindPopup"}}) {
        Close(open);
        EXPECT_EQ(Opened(), Trace{"open " + next}) << "after " << open;
    }
    Close("BindingRemindPopup");
    h.StepFrames(2);
    EXPECT_FALSE(manager->CanStartPopUp()) << "an empty queue ends the opening";
}

// RewardShow and EventPreview both have rank 4, so only the order decides: 1 opens before 3,
// whatever the type and the time of the push.
TEST_F(ForcePopUpManagerTest, TypesOfOneRankShareAListOrderedByOrder) {
    Push("BindingRemindPopup", Type::EventPreview, 3);
    Push("SummonAdPopup", Type::RewardShow, 1);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"});
    Close("SummonAdPopup");
    EXPECT_EQ(Opened(), Trace{"open BindingRemindPopup"});
}

// Only one Feedback entry is kept. SeasonOneClear shares its rank 6 and thus its list, which shows
// that the replacement goes by type and not by rank.
TEST_F(ForcePopUpManagerTest, ASecondFeedbackReplacesTheQueuedOneAndReleasesItsPreload) {
    auto sameRank = Push("ContentSignView", Type::SeasonOneClear, 9);
    auto first = Push("BindingRemindPopup", Type::Feedback);
    // Pushing starts the preload; two frames let it finish, so there is a template to give back.
    h.StepFrames(2);
    ASSERT_NE(first->PopupTemplate, nullptr);
    EXPECT_TRUE(first->ResourceReady());
    auto second = Push("SummonAdPopup", Type::Feedback);
    EXPECT_EQ(first->PopupTemplate, nullptr) << "the replaced entry gives its template back";
    EXPECT_EQ(manager->Queued(Type::Feedback), (std::vector<ForcePopUpManager::PopInfoPtr>{second}));
    EXPECT_EQ(manager->Queued(Type::SeasonOneClear), (std::vector<ForcePopUpManager::PopInfoPtr>{sameRank}))
        << "an entry of another type in the same list stays";

    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"});
    Close("SummonAdPopup");
    // The replaced entry never opens: after the second feedback comes the entry of order 9, and
    // then nothing.
    EXPECT_EQ(Opened(), Trace{"open ContentSignView"});
    Close("ContentSignView");
    EXPECT_EQ(Opened(), Trace{});
}

TEST_F(ForcePopUpManagerTest, NoEntryOpensWhileAScreenIsOpenOrLoadingAndOpensTheFrameAfterItCloses) {
    struct Case {
        const char* name;
        const char* screen;
        bool loading;
    };
    // The cases differ in what blocks the queue: an open screen of either layer, or one that is
    // requested but not yet loaded.
    for (const Case& c : {Case{"normal screen", "AllianceView", false}, Case{"popup screen", "ContentSignView", false},
                          Case{"loading screen", "ContentSignView", true}}) {
        SCOPED_TRACE(c.name);
        const std::string address(ScreenRegistry::Find(c.screen)->path);
        if (c.loading) {
            // Holding the address keeps the template from arriving, so the screen stays in its
            // loading state until Unhold.
            h.Hold(address);
            ui.Manager().ShowUi(c.screen);
        } else {
            ui.Open(c.screen);
        }
        Push("BindingRemindPopup", Type::Summon);
        ForcePopUpManager::TriggerPopupAction.Invoke();
        EXPECT_EQ(Opened(20), Trace{});
        EXPECT_TRUE(manager->CanStartPopUp()) << "waiting keeps the opening on";
        if (c.loading) {
            h.Unhold(address);
            ASSERT_TRUE(h.RunUntil([&] { return ui.Screen(c.screen) != nullptr; }, 10));
            // The moment the loading screen appears must not let the entry through either.
            EXPECT_EQ(std::exchange(trace, {}), Trace{});
        }
        // The screen closes itself between two frames; the entry opens in the next one.
        ui.Screen(c.screen)->CloseMethod();
        // Closing alone opens nothing; the queue looks again in its next frame.
        EXPECT_EQ(trace, Trace{});
        EXPECT_EQ(Opened(1), Trace{"open BindingRemindPopup"});
        Close("BindingRemindPopup");
        // Lets the manager find its queue empty and end the pass before the next case triggers a
        // new one.
        h.StepFrames(2);
    }
}

// The Map entry of order 0 heads the rank 1 list, so the City entry of order 1 behind it is
// blocked too. The rank 2 list does not depend on it and opens its entry.
TEST_F(ForcePopUpManagerTest, AnEntryForAnotherSceneHoldsBackOnlyItsOwnList) {
    Push("BindingRemindPopup", Type::OneTimePackage, 0, SceneEnum::Map);
    Push("SummonAdPopup", Type::OneTimePackage, 1);
    Push("ContentSignView", Type::Summon);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open ContentSignView"}) << "the Map entry and the one behind it wait";
    Close("ContentSignView");
    EXPECT_EQ(Opened(), Trace{});
    // The pass ends when no list can offer an entry for this scene, even though two are still
    // queued.
    EXPECT_FALSE(manager->CanStartPopUp());
    EXPECT_EQ(manager->QueuedCount(), 2u);

    // Changes the scene without raising the event, so the opening below comes from the trigger
    // alone and needs no one-second wait.
    SceneController::CurrentSceneState = SceneEnum::Map;
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open BindingRemindPopup"});
}

TEST_F(ForcePopUpManagerTest, AnEntryThatShowsNothingEndsThePassUntilTheNextTrigger) {
    auto nothing = std::make_shared<TestPop>(trace, "purchase without items", Type::OneTimePackage);
    // Set before the push, because the manager may ask for the template as soon as the entry
    // arrives.
    nothing->showNothing = true;
    ForcePopUpManager::PushPopInfoAction.Invoke(nothing);
    Push("SummonAdPopup", Type::Summon);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(20), Trace{"open purchase without items"});
    // A null node ends the pass instead of moving on to the next entry. The entry itself is used
    // up: the second trigger opens SummonAdPopup and does not repeat it.
    EXPECT_FALSE(manager->CanStartPopUp());
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"});
}

// Queues eleven entries with orders 0 to 10 and closes each screen as it appears. Ten use up the
// pass, and a trigger does not renew the limit; a scene change does.
TEST_F(ForcePopUpManagerTest, TheEleventhEntryOfAPassWaitsForTheNextSceneChange) {
    for (int i = 0; i < 11; ++i) Push("ContentSignView", Type::Summon, i);
    ChangeScene(SceneEnum::City);
    // Goes just past the second that a pass waits after a scene change.
    h.StepSeconds(1.1);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(h.RunUntil([&] { return ui.Screen("ContentSignView") != nullptr; }, 10)) << "entry " << i;
        Close("ContentSignView");
    }
    // Drops the ten openings, so the check below sees only what the extra trigger causes.
    trace.clear();
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(20), Trace{});
    EXPECT_EQ(manager->PopUpTimes(), 10);

    ChangeScene(SceneEnum::City);
    EXPECT_EQ(Opened(30), Trace{}) << "opening starts one second after the change";
    // The first 30 frames fall short of the second; with these 40 the total of 70 goes past it.
    EXPECT_EQ(Opened(40), Trace{"open ContentSignView"});
}

TEST_F(ForcePopUpManagerTest, AfterCancelTheEntriesStayAndOpenAfterTheNextTrigger) {
    Push("SummonAdPopup", Type::Summon);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    // Cancels before a frame is stepped, so the pass has been triggered but has opened nothing
    // yet.
    ForcePopUpManager::CancelPopupAction.Invoke();
    EXPECT_EQ(Opened(20), Trace{});
    EXPECT_EQ(manager->QueuedCount(), 1u);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"});
}

// The unranked entry is pushed first and still opens second. Its type number, 14, is part of the
// logged text that the test counts, so a second report of the same type would fail the check.
TEST_F(ForcePopUpManagerTest, ATypeWithoutARankSortsLastWithOneLoggedError) {
    testsupport::LogCapture log;
    Push("BindingRemindPopup", Type::PopupMail);  // no rank
    Push("SummonAdPopup", Type::BindAccountReminder);
    int errors = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error && entry.text.find("14 has no rank") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"});
    Close("SummonAdPopup");
    EXPECT_EQ(Opened(), Trace{"open BindingRemindPopup"});
}

TEST_F(ForcePopUpManagerTest, AnEntryWhoseTemplateFailsToLoadIsDroppedWithALoggedError) {
    testsupport::LogCapture log;
    // Has to come before the push, since pushing starts the load that is meant to fail.
    h.Fail(std::string(ScreenRegistry::Find("BindingRemindPopup")->path));
    Push("BindingRemindPopup", Type::Summon, 0);
    Push("SummonAdPopup", Type::Summon, 1);
    // Lets the failed load be noticed before the pass starts.
    h.StepFrames(3);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"}) << "the list moves on";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BindingRemindPopup\" of a forced pop-up failed to load"));
    // Neither entry is left: the failed one was dropped and the other one opened.
    EXPECT_EQ(manager->QueuedCount(), 0u);
}

TEST_F(ForcePopUpManagerTest, WhileGuidingNoPassStartsAndTheTriggerIsIgnored) {
    Push("SummonAdPopup", Type::Summon);
    guiding = true;
    // Taken before the scene change, so an equal count afterwards shows that no waiting routine
    // was started.
    const size_t routines = h.Engine().RoutineCount();
    ChangeScene(SceneEnum::City);
    EXPECT_EQ(h.Engine().RoutineCount(), routines);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_FALSE(manager->CanStartPopUp());
    // 90 frames are longer than the one-second wait, so a pass that had merely been delayed would
    // show up here.
    EXPECT_EQ(Opened(90), Trace{});
    guiding = false;
    // The ignored trigger is not remembered; the entry stays queued and needs a new one after the
    // guide ends.
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open SummonAdPopup"});
}

// Changes the scene three times before the game is entered and then enters it. The kinds are built
// once, by a single routine, and the opening follows a second later.
TEST_F(ForcePopUpManagerTest, BeforeTheGameIsEnteredOneWaitingRoutineRunsThePassOnEntry) {
    Trace built;
    // The builder records its call, which separates the moment the rules run from the moment the
    // screen opens.
    ForcePopupKinds::Add<>("BindingRemindPopInfo", [&]() -> ForcePopUpManager::PopInfoPtr {
        built.push_back("binding reminder");
        return std::make_shared<TestPop>(trace, "BindingRemindPopup", Type::BindAccountReminder);
    });
    UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 4})");
    AnyDataChangeListener::EnterGameBefore = false;
    const size_t routines = h.Engine().RoutineCount();
    for (SceneEnum scene : {SceneEnum::City, SceneEnum::Map, SceneEnum::City}) ChangeScene(scene);
    EXPECT_EQ(h.Engine().RoutineCount(), routines + 1) << "one waiting routine for all three changes";
    // 60 frames without entry show that the routine waits for the game, not for a fixed time.
    EXPECT_EQ(Opened(60), Trace{});
    EXPECT_EQ(built, Trace{});

    AnyDataChangeListener::EnterGameBefore = true;
    h.Step();
    EXPECT_EQ(built, Trace{"binding reminder"}) << "the rules run as soon as the game is entered";
    // 50 frames stay within the second, and the 20 that follow go past it.
    EXPECT_EQ(Opened(50), Trace{}) << "opening waits one second of game time";
    EXPECT_EQ(Opened(20), Trace{"open BindingRemindPopup"});
    // The waiting routine has ended, so the count is back where it started.
    EXPECT_EQ(h.Engine().RoutineCount(), routines);
}

// Sends three replies through the reconnect event and expects one entry. The replies carry no
// data, so the name alone decides what is queued; the data matters only when the entry opens.
TEST_F(ForcePopUpManagerTest, AReplayedHeroLevelUpReplyQueuesOneResultPopUp) {
    // Connects the reconnect event to the queue, so it has to run before the event is raised.
    RegisterForcePopupTypes();
    for (const char* name : {"building_upgrade", "hero_level_up", "summon"}) {
        NamedCommand command(name);
        NetworkManager::ShowReconnectViewEvent.Invoke(command, CommandChangeInfo());
    }
    const auto queued = manager->Queued(Type::ReconnectResult);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(dynamic_cast<ReconnectResultPopInfo*>(queued.front().get()), nullptr);
    EXPECT_EQ(manager->QueuedCount(), 1u);
}

// Registers a recording builder for each kind and runs every check twice, with the manager enabled
// and then disabled. The trace shows which arguments reach the builders and in which order.
TEST_F(ForcePopUpManagerTest, TheStaticChecksQueueTheirKindsOnlyWhileAManagerIsEnabled) {
    Trace built;
    ForcePopupKinds::Add<>("AllianceUnlockPopupInfo", [&]() -> ForcePopUpManager::PopInfoPtr {
        built.push_back("alliance unlock");
        return std::make_shared<TestPop>(trace, "SummonAdPopup", Type::EventPreview);
    });
    ForcePopupKinds::Add<std::string>("AlliancePopupInfo", [&](std::string name) -> ForcePopUpManager::PopInfoPtr {
        built.push_back("joined " + name);
        return std::make_shared<TestPop>(trace, "SummonAdPopup", Type::BindAccountReminder);
    });
    ForcePopupKinds::Add<std::string, bool>(
        "PassPopupInfo", [&](std::string id, bool renew) -> ForcePopUpManager::PopInfoPtr {
            built.push_back("pass " + id + (renew ? " renew" : ""));
            return std::make_shared<TestPop>(trace, "SummonAdPopup", Type::BindAccountReminder);
        });
    ForcePopupKinds::Add<std::string, bool>(
        "OneTimePackagePopInfo", [&](std::string id, bool forced) -> ForcePopUpManager::PopInfoPtr {
            built.push_back("package " + id + (forced ? " forced" : ""));
            return std::make_shared<TestPop>(trace, "SummonAdPopup", Type::OneTimePackage);
        });
    ForcePopupKinds::Add<std::string, FeedbackParam>(
        "FeedbackPopupInfo", [&](std::string view, FeedbackParam feedback) -> ForcePopUpManager::PopInfoPtr {
            built.push_back("feedback " + view + " " + feedback.FeedbackId + " " + feedback.Where);
            return std::make_shared<TestPop>(trace, "SummonAdPopup", Type::Feedback);
        });
    // Called before the package entry is built, as the expected trace shows.
    ForcePopUpManager::ClearOneTimePackageFormClick = [&] { built.push_back("form click cleared"); };
    auto runChecks = [] {
        ForcePopUpManager::AllianceUnlock();
        ForcePopUpManager::AllianceNoticePopup("Wolves");
        ForcePopUpManager::PassNoticePopup("month", true);
        ForcePopUpManager::CheckOneTimePackageRequirements("otp1");
        // "where" is a number here, so it reads as an empty text and the recorded line ends with a
        // space after f7.
        ForcePopUpManager::FeedBackPopup(
            nlohmann::json::parse(R"({"open_view": "PassAdPopupView", "feedback_id": "f7", "where": 3})"));
        // An empty purchase is queued all the same; whether it shows anything is decided when it
        // opens.
        ForcePopUpManager::ChargePopup(YieldResult());
    };
    runChecks();
    EXPECT_EQ(built, (Trace{"alliance unlock", "joined Wolves", "pass month renew", "form click cleared",
                            "package otp1 forced", "feedback PassAdPopupView f7 "}))
        << "a value that is not a text reads as empty";
    // Five entries come from the registered builders and the sixth is the charge pop-up, which the
    // trace does not record.
    EXPECT_EQ(manager->QueuedCount(), 6u) << "the charge pop-up too";

    built.clear();
    // With the manager disabled the checks do not even call the builders, so the trace stays
    // empty.
    manager->GetNode()->SetActive(false);
    runChecks();
    EXPECT_EQ(built, Trace{});
    // The static hook refers to the local trace and must be emptied before the test ends.
    ForcePopUpManager::ClearOneTimePackageFormClick = nullptr;
}

TEST_F(ForcePopUpManagerTest, DisablingEmptiesTheEntryPointsAndEnablingStartsAnEmptyQueue) {
    Push("SummonAdPopup", Type::Summon);
    // Set to 1 so that the 0 read after enabling can only come from a reset.
    ForcePopupMarks::SetInt("LuckyBagPopup", 1);
    manager->GetNode()->SetActive(false);
    EXPECT_TRUE(ForcePopUpManager::PushPopInfoAction.Empty());
    EXPECT_TRUE(ForcePopUpManager::TriggerPopupAction.Empty());
    EXPECT_TRUE(ForcePopUpManager::CancelPopupAction.Empty());
    Push("ContentSignView", Type::Summon);  // lost

    manager->GetNode()->SetActive(true);
    // Neither the entry queued before the manager was disabled nor the one pushed meanwhile comes
    // back.
    EXPECT_EQ(manager->QueuedCount(), 0u);
    // The default of -1 tells a mark that was reset to 0 from one that was removed.
    EXPECT_EQ(ForcePopupMarks::GetInt("LuckyBagPopup", -1), 0);
    Push("BindingRemindPopup", Type::Summon);
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_EQ(Opened(), Trace{"open BindingRemindPopup"});
}

}  // namespace
