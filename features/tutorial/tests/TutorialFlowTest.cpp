// The tutorial manager against the loopback game server: the forced sequence started on "loadingEnd", the
// step machine driven by step events (dispatch, jumps, chains and the end), "save_tutorial" on the wire and
// in the player state, the device's stored settings, the optional tutorials' choice and the skip of every
// forced tutorial. Scripts are stored enciphered in the asset catalogue and loaded by the manager's routine.

#include "features/tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFeatureHooks.h"
#include "features/campaign/story/StoryLineModelView.h"
#include "features/tutorial/SaveTutorialCommand.h"
#include "features/tutorial/TutorialInstruction.h"
#include "foundation/EncryptDecrypt.h"
#include "foundation/Messenger.h"
#include "foundation/RoutineUtils.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "net/CommandCatalogue.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace tutorial_flow_test {

namespace {

using namespace std::chrono_literals;
using respond_test::Json;
using Names = std::vector<std::string>;
using E = TutorialStepEventEnum;

// Everything the manager announces lands in one list, trace, so a test can assert the order across
// log uploads, executed steps and state changes. Tests usually register scripts with Script, call
// Ready once, then drive the manager with Trigger, StepEvent or Completed and compare trace and
// Saves.
class TutorialFlow : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        // The catalogue is emptied before the registration below, so the tests see just the
        // commands that RegisterTutorialCommands puts in.
        CommandCatalogue::Clear();
        InstallTutorialHooks();
        RegisterTutorialCommands();
        // The map is an optional and has to be engaged here, because Finished and several tests
        // dereference it without a check.
        user->Tutoirals.emplace();
        // Builds one text entry per upload. For example guide "10_s2_2", no talk, skip set and
        // steps s3 and s4 becomes "log 10_s2_2 skip steps s3 s4". The two unnamed arguments are
        // left out of the entry, so no test here depends on them.
        StartupHooks::DataLogUtilityUploadTutorialLog =
            [this](const std::string& guide, const std::string& talk, bool skip,
                   const std::optional<std::vector<std::string>>&, const std::optional<std::vector<std::string>>& steps,
                   double) {
                std::string entry = "log " + guide + (talk.empty() ? "" : " talk " + talk) + (skip ? " skip" : "");
                if (steps) {
                    entry += " steps";
                    for (const std::string& step : *steps) entry += " " + step;
                }
                trace.push_back(entry);
            };
        // The handle is kept in a member so that the subscription lasts for the whole test and
        // TearDown can drop it while the captured fixture still exists.
        executed = TutorialManager::ExecuteInstruction.Subscribe(
            [this](std::shared_ptr<TutorialInstruction> step) { trace.push_back("execute " + step->Id()); });
        events.push_back(TutorialManager::OnTutorialComplete.Subscribe([this] { trace.push_back("complete"); }));
        events.push_back(TutorialManager::OnTutorialSkip.Subscribe([this] { trace.push_back("skip"); }));
        // The event's flag is true when no tutorial holds the player any more. A start therefore
        // leaves "locked" in the trace and a finished tutorial leaves "free".
        stateEvents = TutorialManager::OnTutorialStateChanged.Subscribe(
            [this](bool free) { trace.push_back(free ? "free" : "locked"); });
        NewMessenger::AddListener(std::string(TriggerEventType::StartGuide),
                                  [this](const BaseTriggerEventItem&) { trace.push_back("start_guide"); });
    }
    // The callbacks registered by SetUp and Ready capture this fixture, while the messengers,
    // hooks and manager fields are static. They have to be cleared here, or a later test could
    // call into a destroyed fixture.
    void TearDown() override {
        // Tests that never call Ready, and a Ready that stopped at its assertion, have added no
        // listeners and hold empty callbacks, so there is nothing to remove.
        if (listening) {
            Messenger::RemoveListener<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent, guide);
            Messenger::RemoveListener<E>(TutorialEventString::StepEvent, step);
        }
        events.clear();
        executed.Reset();
        stateEvents.Reset();
        NewMessenger::ResetStaticFields();
        TutorialManager::ResetStaticFields();
        StoryLineModelView::ResetStaticFields();
        StartupHooks::Clear();
        AssetBundleManager::ResetStaticFields();
        CommandCatalogue::Clear();
        // These hooks are process-wide and were installed for this feature. Setting them to null
        // keeps the tutorial state from reaching tests of other features that run later in the
        // same binary.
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

    // A row of the "Tutorial" table and its script stored enciphered; an empty script text stays empty.
    void Script(const std::string& id, const std::string& script, Json row = Json::object()) {
        // The row is a by-value copy that gains its id and script name here, so a caller passes
        // just the columns its test is about. The script name must match the end of the content
        // path used below.
        row["id"] = id;
        row["script"] = "script_" + id;
        design.Add("Tutorial", row);
        h.Content().Put(std::string(TutorialManager::ScriptFolder) + "script_" + id,
                        script.empty() ? "" : EncryptDecrypt::Encrypt(script));
    }
    // Steps of the given ids and events ("" for none).
    static std::string Steps(const std::vector<std::pair<std::string, std::string>>& steps, bool forced = true) {
        // An empty event leaves the key out altogether instead of storing "". The steps {"s0", ""}
        // and {"s1", "playerTurn"} give a list whose first object has just an id, and such a step
        // needs no event to be dispatched.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [id, event] : steps) {
            nlohmann::json step{{"id", id}};
            if (!event.empty()) step["event"] = event;
            list.push_back(step);
        }
        return nlohmann::json{{"isForced", forced}, {"steps", list}}.dump();
    }
    // Writes the player state directly, without a command, so these ids never show up in Saves.
    // The value 1 is the same one that a finished tutorial has in the "tutorial_states" map.
    void Finished(std::initializer_list<const char*> ids) {
        for (const char* id : ids) user->Tutoirals->insert_or_assign(id, 1);
    }
    // Loads the design data and every script, then makes the manager and listens on the two message names as
    // the tutorial's listener does.
    void Ready() {
        // The table and the scripts are read from here on, so every Script call a test needs must
        // come before Ready.
        design.Load();
        // The flag is shared with the routine's callback. If the wait below gives up, this
        // function returns while the routine may still be pending, and a captured local would then
        // dangle.
        auto ended = std::make_shared<bool>(false);
        engine::Component* owner =
            h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<engine::Component>();
        // A routine that ends with an exception leaves the flag false, so the wait below runs out
        // and reports a failure instead of going on with scripts that were not loaded.
        RoutineUtils::StartThrowingRoutine(owner, TutorialManager::LoadTutorialResourcesRoutine(owner),
                                           [ended](std::exception_ptr e) { *ended = !e; });
        ASSERT_TRUE(h.RunUntil([&] { return *ended; }, 60));
        // The table is loaded, so the trigger map is built at once.
        manager = TutorialManager::CreateInstance();
        // Both callbacks are stored in members because TearDown has to hand the same ones to
        // RemoveListener.
        guide = [this](std::string trigger, TutorialGuideCondition condition) {
            manager->StartTutorial(trigger, condition);
        };
        step = [this](E event) { manager->UpdateState(event); };
        Messenger::AddListener<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent, guide);
        Messenger::AddListener<E>(TutorialEventString::StepEvent, step);
        // Set after both listeners are in place, and read by TearDown to decide whether they must
        // be removed.
        listening = true;
    }
    // The template arguments are spelled out so that the broadcast has the same signature as the
    // listener added in Ready. Left to deduction, the null condition would get a different type.
    static void Trigger(const std::string& name) {
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialEventString::GuideEvent, name, nullptr);
    }
    static void StepEvent(E event) { Messenger::Broadcast<E>(TutorialEventString::StepEvent, event); }
    // The overlay marks the step done and asks for the next one.
    void Completed() {
        // The flag must be set before the call. UpdateState with no event ends a tutorial on its
        // last step only if that step is already marked complete.
        TutorialManager::IsCurStepComplete = true;
        manager->UpdateState(E::None);
    }
    // The "save_tutorial" requests the server received, as "<id>/<state>" or "states <map>", after checking
    // the common parameters.
    Names Saves() {
        // Waits until no request is pending, so one still under way is not missed. The result
        // covers the whole test and not just the time since the last call, which is why later
        // expectations repeat the earlier entries.
        EXPECT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        Names saves;
        for (const auto& request : server.Requests()) {
            if (request.name != "save_tutorial") continue;
            const Json& p = request.parameters;
            // Every request is expected to carry time 1000, so a test that moves the clock
            // elsewhere cannot use this helper unchanged.
            EXPECT_EQ(p.at("time"), 1000);
            EXPECT_EQ(p.at("player_id"), "p1");
            // The two checks are independent: a request with both a single id and a map would add
            // two entries, the id first.
            if (p.contains("tutorial_id"))
                saves.push_back(p.at("tutorial_id").get<std::string>() + "/" +
                                p.at("tutorial_state").get<std::string>());
            if (p.contains("tutorial_states")) saves.push_back("states " + p.at("tutorial_states").dump());
        }
        return saves;
    }
    engine::Settings& Device() { return h.Engine().GetSettings(); }
    // What a fresh read of the stored settings file holds under key.
    std::string Stored(const std::string& key) {
        return engine::Settings(Device().FilePath()).GetString(key, "<none>");
    }
    int32_t StoredInt(const std::string& key) { return engine::Settings(Device().FilePath()).GetInt(key, -1); }

    testsupport::PlayerDesignData design;
    TutorialManager* manager = nullptr;
    Names trace;
    std::vector<Event<>::Subscription> events;
    Event<bool>::Subscription stateEvents;
    Event<std::shared_ptr<TutorialInstruction>>::Subscription executed;
    Messenger::Callback<std::string, TutorialGuideCondition> guide;
    Messenger::Callback<E> step;
    bool listening = false;
};

// This test skips Ready, because it needs the manager to exist before the table does.
TEST_F(TutorialFlow, TheManagerWaitsForTheTableThenMapsEachTrimmedTriggerInTableOrderAndReadsThePassedIds) {
    Device().SetString(TutorialManager::PassedTutorialKeys, "7,8");
    manager = TutorialManager::CreateInstance();
    h.StepFrames(10);
    EXPECT_TRUE(manager->_guideMap.empty()) << "no table yet";
    // The trigger cells carry stray blanks on purpose. " openCityScene ,battleEnd" gives two
    // trimmed names, and the blank middle part of "battleEnd, ,gvgPageOpen" is dropped. Row 22 has
    // no trigger column, so the map ends up with three keys.
    Script("21", Steps({{"a", ""}}), Json{{"TriggerInterface", " openCityScene ,battleEnd"}});
    Script("20", Steps({{"b", ""}}), Json{{"TriggerInterface", "battleEnd, ,gvgPageOpen"}});
    Script("22", Steps({{"c", ""}}));
    design.Load();
    h.StepFrames(4, 0.05);
    ASSERT_EQ(manager->_guideMap.size(), 3u);
    EXPECT_EQ(manager->_guideMap.at("openCityScene"), (Names{"21"}));
    // Row 21 was added before row 20 and stays first, so the order within a trigger is that of the
    // table and not that of the ids.
    EXPECT_EQ(manager->_guideMap.at("battleEnd"), (Names{"21", "20"}));
    EXPECT_EQ(manager->_guideMap.at("gvgPageOpen"), (Names{"20"}));
    EXPECT_EQ(manager->_passedTutorialIdList, (Names{"7", "8"}));
}

TEST_F(TutorialFlow, ANewPlayerStartsTheFirstForcedTutorialOnLoadingEndAndReportsTheFirstStartOnce) {
    design.Setting.TutorialIds = {"10", "11"};
    design.Setting.TutorialBattleIds = {"10"};
    Script("10", Steps({{"s0", ""}, {"s1", "playerTurn"}}));
    Script("11", Steps({{"t0", ""}}));
    Ready();
    // An optional tells a step that was never executed (empty) from one executed with no request
    // pending (zero).
    std::optional<size_t> unsent;
    // Reads the pending count at the moment the step is dispatched. The handle is held in a local
    // so that the subscription lasts until the end of the test.
    auto first = TutorialManager::ExecuteInstruction.Subscribe(
        [&](std::shared_ptr<TutorialInstruction>) { unsent = network->Manager->PendingRequestCount(); });
    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_EQ(unsent, std::optional<size_t>(0)) << "the first step goes before the begin is sent";
    EXPECT_EQ(network->Manager->PendingRequestCount(), 1u) << "the begin, sent as the start returns";
    // "start_guide" appears because the device has no register key yet and the player has finished
    // no tutorial. The following test sets the key and the entry is gone.
    EXPECT_EQ(trace, (Names{"log 10", "start_guide", "locked", "execute s0"}));
    EXPECT_EQ(StoredInt("p1_appsflyer_register_key"), 1);
    // The id joins the passed list when the tutorial starts, not when it ends: at this point just
    // the first step has been executed.
    EXPECT_EQ(Stored(TutorialManager::PassedTutorialKeys), "10");
    EXPECT_EQ(Saves(), (Names{"10/0"}));
    EXPECT_TRUE(TutorialManager::IsGuiding);
    EXPECT_TRUE(TutorialManager::ForcedGuiding());
    EXPECT_FALSE(TutorialManager::IsCurStepComplete);
    // What the battle and the transport read of the running tutorial.
    EXPECT_TRUE(TutorialGuideHook::Guiding());
    EXPECT_EQ(TutorialGuideHook::CurrentTutorialId(), "10");
    EXPECT_EQ(BattleFeatureHooks::TutorialId(), "10");
    EXPECT_TRUE(BattleFeatureHooks::TutorialBattle());
    EXPECT_TRUE(BattleFeatureHooks::ForcedTutorialRunning());
    // Changing the manager's field after the start shows that the hook reads the current value and
    // not a copy taken when the tutorial began. The setter hook below is checked in the other
    // direction.
    manager->TutorialStageId = "st_1";
    EXPECT_EQ(BattleFeatureHooks::TutorialStage(), "st_1");
    BattleFeatureHooks::TutorialBattle(false);
    EXPECT_FALSE(TutorialManager::IsTutorialBattle);

    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_EQ(trace.size(), 4u) << "nothing starts while a tutorial guides";
}

TEST_F(TutorialFlow, WithTheFirstStartAlreadyReportedTheStartPostsNothing) {
    design.Setting.TutorialIds = {"10"};
    Script("10", Steps({{"s0", ""}}));
    Ready();
    // The key has to be stored before the trigger, since the start is where it is looked up.
    Device().SetInt("p1_appsflyer_register_key", 1);
    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_EQ(trace, (Names{"log 10", "locked", "execute s0"}));
}

TEST_F(TutorialFlow, WhileTheForcedSequenceRunsOnlyLoadingEndStartsTheNextForcedTutorial) {
    design.Setting.TutorialIds = {"10", "11", "12", "13", "14"};
    for (const char* id : {"10", "11", "12", "13", "14"}) Script(id, Steps({{std::string("s") + id, ""}}));
    // Row 20 answers to five triggers and its empty default condition suits any player, so the
    // unfinished forced sequence is the one thing that holds it back.
    Script("20", Steps({{"o0", ""}}, false),
           Json{{"TriggerInterface", "openCityScene,battleEnd,openMapScene,battle1,gvgPageOpen"},
                {"conditions", {{"default", Json::object()}}}});
    // With the first three finished, "13" is the first open forced tutorial, and that is the one
    // loadingEnd must pick.
    Finished({"10", "11", "12"});
    Ready();
    for (const char* trigger : {TutorialEvent::OpenCityScene, TutorialEvent::BattleEnd, TutorialEvent::OpenMapScene,
                                TutorialEvent::gvgPageOpen, "battle1"})
        Trigger(trigger);
    EXPECT_TRUE(trace.empty()) << "the optional tutorial waits for the forced sequence to end";
    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_EQ(trace, (Names{"log 13", "locked", "execute s13"})) << "no start report: tutorials were finished";
    EXPECT_EQ(Saves(), (Names{"13/0"}));
}

TEST_F(TutorialFlow, OnceTheForcedSequenceIsMarkedDoneLoadingEndOnlyChoosesOptionalTutorials) {
    design.Setting.TutorialIds = {"10", "11"};
    Script("10", Steps({{"s0", ""}}));
    Script("11", Steps({{"t0", ""}}));
    Script("20", Steps({{"o0", ""}}, false),
           Json{{"TriggerInterface", " battleEnd , loadingEnd "}, {"conditions", {{"default", Json::object()}}}});
    Ready();
    // The flag alone closes the sequence. "10" and "11" are not finished here, yet loadingEnd
    // passes over them and goes to the optional list.
    Device().SetInt("ForceGuideEndFlag_p1", 1);
    Trigger(TutorialEvent::LoadingEnd);
    // An unforced tutorial is announced as "locked" like a forced one and also sends its begin,
    // but uploads no log when it starts.
    EXPECT_EQ(trace, (Names{"locked", "execute o0"}));
    EXPECT_FALSE(TutorialManager::ForcedGuiding());
    EXPECT_EQ(Saves(), (Names{"20/0"}));
}

// Whether the overlay completed step 0 before the player turn.
class TutorialSteps : public TutorialFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialSteps, EachStepIsDispatchedByItsEventAndTheTutorialEndsAfterTheLastStepIsComplete) {
    const bool firstCompleted = GetParam();
    design.Setting.TutorialIds = {"10", "11"};
    Script("10", Steps({{"s0", ""}, {"s1", "playerTurn"}, {"s2", ""}}));
    Script("11", Steps({{"t0", ""}}));
    // The end time stored on the device comes from this clock, which is why "p1_guide_10" is
    // expected to read "1000" further down.
    UserDataUpdateManager::Time = 1000;
    Ready();
    Device().SetInt("p1_appsflyer_register_key", 1);
    Trigger(TutorialEvent::LoadingEnd);
    EXPECT_EQ(trace, (Names{"log 10", "locked", "execute s0"})) << "the first step goes before the begin";
    EXPECT_EQ(Saves(), (Names{"10/0"}));
    trace.clear();

    // Step 1 waits for playerTurn, so manaFull must leave it alone. Completing step 0 does not
    // dispatch it either, because a step that names an event waits for that event.
    StepEvent(E::ManaFull);
    if (firstCompleted) Completed();
    EXPECT_TRUE(trace.empty()) << "neither another event nor a call without one dispatches step 1";
    StepEvent(E::PlayerTurn);
    // Log names are tutorial id, step id and step index. If step 0 was not completed before the
    // event moved the tutorial on, it is uploaded first as "10_s0_0" with the skip flag.
    EXPECT_EQ(trace, (firstCompleted ? Names{"execute s1"} : Names{"log 10_s0_0 skip", "execute s1"}));
    trace.clear();

    Completed();
    EXPECT_EQ(trace, Names{"execute s2"}) << "the overlay's call after step 1 is completed";
    // Step 2 has been dispatched but not marked complete, so asking for the next step changes
    // nothing. The same call ends the tutorial once Completed has set the flag.
    manager->UpdateState(E::None);
    EXPECT_TRUE(TutorialManager::IsGuiding) << "the last step is not complete yet";
    Completed();
    // Completion is announced before the state goes back to free, and the log of the last step
    // follows both.
    EXPECT_EQ(trace, (Names{"execute s2", "complete", "free", "log 10_s2_2"}));
    EXPECT_FALSE(TutorialManager::IsGuiding);
    EXPECT_EQ(TutorialManager::CurTutorial, nullptr);
    EXPECT_EQ(Saves(), (Names{"10/0", "10/1"}));
    EXPECT_EQ(Stored("p1_guide_10"), "1000");
    EXPECT_TRUE(user->Tutoirals->contains("10"));
    EXPECT_EQ(StoredInt("ForceGuideEndFlag_p1"), -1) << "one of two forced tutorials is finished";
}

INSTANTIATE_TEST_SUITE_P(FirstStep, TutorialSteps, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Completed" : "NotCompleted"; });

// Step s2 waits for heroAttackOver but also names waveBegin as its jump event. The jump counts
// from the waiting step: index 2 plus jumpDelta 3 is index 5, so s5 runs and s3 and s4 are
// reported as skipped.
TEST_F(TutorialFlow, AJumpEventSkipsStepsAndDispatchesItsTargetAtOnceCarryingItsBoardAndForcing) {
    design.Setting.TutorialIds = {"10"};
    Script("10", R"({"isForced": true, "steps": [{"id": "s0"}, {"id": "s1"},
        {"id": "s2", "event": "heroAttackOver", "jumpEvent": "waveBegin", "jumpDelta": 3},
        {"id": "s3"}, {"id": "s4"}, {"id": "s5", "event": "battleEnd", "defaultBoard": "board_7", "isForced": false},
        {"id": "s6"}]})");
    Ready();
    Device().SetInt("p1_appsflyer_register_key", 1);
    Trigger(TutorialEvent::LoadingEnd);
    Completed();
    // The first call moves on to s1. This one completes s1 but cannot dispatch s2, which needs an
    // event, so the tutorial now waits at index 2.
    Completed();
    TutorialManager::IsCurStepComplete = true;
    trace.clear();
    StepEvent(E::WaveBegin);
    // s5 has an event of its own, battleEnd, yet it is executed right away: a jump does not wait
    // for its target's event.
    EXPECT_EQ(trace, (Names{"log 10_s2_2 skip steps s3 s4", "execute s5"}));
    // The index points at the step to be dispatched next, so after s5 at index 5 it stands at 6.
    EXPECT_EQ(TutorialManager::_instructionIndex, 6);
    EXPECT_EQ(TutorialManager::DefaultBoard, std::optional<std::string>("board_7"));
    EXPECT_EQ(BattleFeatureHooks::DefaultBoard(), "board_7");
    // The step's own isForced replaces the value the whole script started with, and the battle
    // hook follows it.
    EXPECT_FALSE(TutorialManager::CurTutorial->IsForced());
    EXPECT_FALSE(BattleFeatureHooks::ForcedTutorialRunning());
}

TEST_F(TutorialFlow, AChainStepEndsTheTutorialOnTheServerAndStartsTheNamedOneWithoutBeingExecuted) {
    design.Setting.TutorialIds = {"10", "11"};
    Script("10", R"({"isForced": true, "steps": [{"id": "s0"}, {"id": "s1", "nextGuide": "11"}]})");
    Script("11", Steps({{"t0", ""}}));
    UserDataUpdateManager::Time = 1000;
    Ready();
    Device().SetInt("p1_appsflyer_register_key", 1);
    Trigger(TutorialEvent::LoadingEnd);
    Completed();
    // Step s1 is logged but has no execute entry. There is also no "complete" or "free" between
    // the two tutorials, so listeners see one unbroken guide that is locked a second time.
    EXPECT_EQ(trace, (Names{"log 10", "locked", "execute s0", "log 10_s1_1", "locked", "execute t0"}));
    EXPECT_EQ(TutorialManager::CurTutorial->Id(), "11");
    // The end of the first tutorial must reach the server before the begin of the second.
    EXPECT_EQ(Saves(), (Names{"10/0", "10/1", "11/0"}));
    EXPECT_EQ(Stored("p1_guide_10"), "<none>") << "a chained tutorial stores no end time";
    EXPECT_EQ(Stored(TutorialManager::PassedTutorialKeys), "10,11");
    Completed();
    EXPECT_EQ(Saves(), (Names{"10/0", "10/1", "11/0", "11/1"}));
    EXPECT_EQ(Stored("p1_guide_11"), "1000");
    // "10" was ended by the chain and "11" by its last step. Both count as finished, so the end of
    // "11" closes the forced sequence.
    EXPECT_EQ(StoredInt("ForceGuideEndFlag_p1"), 1) << "both forced tutorials are finished";
}

TEST_F(TutorialFlow, SkippingAllForcedTutorialsMarksTheRemainingOnesDoneAndEndsTheSequence) {
    design.Setting.TutorialIds = {"10", "11", "12", "13", "14"};
    for (const char* id : {"10", "11", "12", "13", "14"}) Script(id, Steps({{std::string("s") + id, ""}}));
    Finished({"10", "11"});
    Ready();
    Trigger(TutorialEvent::LoadingEnd);
    // Drops the entries from the start of "12", the first unfinished tutorial, so that the trace
    // holds just what the skip causes.
    trace.clear();
    TutorialManager::SkipAllForcedTutorial();
    EXPECT_EQ(trace, (Names{"skip", "complete", "free"}));
    EXPECT_FALSE(TutorialManager::IsGuiding);
    EXPECT_EQ(TutorialManager::CurTutorial, nullptr);
    EXPECT_EQ(StoredInt("ForceGuideEndFlag_p1"), 1);
    // The running tutorial gets no separate end request; it travels in the map together with the
    // ones that were never started.
    EXPECT_EQ(Saves(), (Names{"12/0", R"(states {"12":1,"13":1,"14":1})"}));
    const auto requests = server.Requests();
    // The whole body is compared, which also shows that a skip sends neither "tutorial_id" nor
    // "tutorial_state".
    EXPECT_EQ(requests.back().parameters,
              (Json{{"time", 1000}, {"player_id", "p1"}, {"tutorial_states", {{"12", 1}, {"13", 1}, {"14", 1}}}}));
    EXPECT_EQ(user->Tutoirals->size(), 5u);

    // A running tutorial outside the forced list marks nothing more.
    TutorialManager::CurTutorial = std::make_shared<Tutorial>("30", false);
    TutorialManager::SkipAllForcedTutorial();
    // The request is still sent when there is nothing left to mark, with an empty map.
    EXPECT_EQ(Saves().back(), "states {}");
}

TEST_F(TutorialFlow, AStashedBeginOrEndIsRebuiltFromItsRequestWithTheSkippedMap) {
    design.Load();
    EXPECT_TRUE(CommandCatalogue::Find("save_tutorial")->Stashed);
    for (const char* state : {"0", "1"}) {
        const Json parameters{{"time", 900}, {"player_id", "p1"}, {"tutorial_id", "12"}, {"tutorial_state", state}};
        // The rebuilt command must give back exactly the parameters it was made from, including
        // the old time 900, so a stashed request is repeated as it was and not stamped anew.
        const auto rebuilt = CommandCatalogue::Build("save_tutorial", 900, user, parameters);
        ASSERT_TRUE(rebuilt) << state;
        EXPECT_EQ(rebuilt->RequestData(), (Json::array({"save_tutorial", parameters}))) << state;
    }
    // A skip, with or without its current tutorial, keeps the tutorials it marks done.
    for (const char* skip : {R"({"time": 900, "player_id": "p1", "tutorial_id": "12", "tutorial_state": "1",
                                 "tutorial_states": {"13": 1, "14": 1}})",
                             R"({"time": 900, "player_id": "p1", "tutorial_states": {"13": 1}})"}) {
        const Json parameters = Json::parse(skip);
        const auto rebuilt = CommandCatalogue::Build("save_tutorial", 900, user, parameters);
        ASSERT_TRUE(rebuilt) << skip;
        EXPECT_EQ(rebuilt->RequestData(), (Json::array({"save_tutorial", parameters}))) << skip;
    }
    // An id with no state, a number outside the two known states and a text that is no number are
    // all refused with a null command, so callers of Build have to check the result.
    for (const char* broken : {R"({"tutorial_id": "12"})", R"({"tutorial_id": "12", "tutorial_state": "2"})",
                               R"({"tutorial_id": "12", "tutorial_state": "x"})"})
        EXPECT_EQ(CommandCatalogue::Build("save_tutorial", 900, user, Json::parse(broken)), nullptr) << broken;

    // The local change: an end marks its tutorial, a begin does not, the map marks every id.
    std::make_shared<SaveTutorialCommand>(1000, user, "12", TutorialStateEnum::Begin)->Execute();
    EXPECT_FALSE(user->Tutoirals->contains("12"));
    std::make_shared<SaveTutorialCommand>(1000, user, "12", TutorialStateEnum::End)->Execute();
    // With no id given, the End state is not written to the request; just the map goes out, as the
    // last expected save shows.
    std::make_shared<SaveTutorialCommand>(1000, user, std::nullopt, TutorialStateEnum::End, Names{"13", "14"})
        ->Execute();
    EXPECT_EQ(user->Tutoirals->size(), 3u);
    // The begin is sent even though it left no mark in the player state.
    EXPECT_EQ(Saves(), (Names{"12/0", "12/1", R"(states {"13":1,"14":1})"}));
}

TEST_F(TutorialFlow, ATutorialWithoutAReadableScriptStartsNothing) {
    design.Setting.TutorialIds = {"10", "11", "12"};
    // Three kinds of unusable script: an empty asset, an object with no step list, and a list
    // whose entry is a number instead of an object.
    Script("10", "");
    Script("11", R"({"isForced": true})");
    Script("12", R"({"steps": [1]})");
    Ready();
    Device().SetInt("p1_appsflyer_register_key", 1);
    // The capture begins after Ready, so errors logged while loading cannot satisfy the checks
    // below.
    testsupport::LogCapture log;
    for (const char* id : {"10", "11", "12"}) {
        manager->StartGuide(id);
        EXPECT_FALSE(TutorialManager::IsGuiding) << id;
        EXPECT_EQ(TutorialManager::CurTutorial, nullptr) << id;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("tutorial ") + id)) << id;
    }
    // "99" has no row in the table at all, unlike the three above, whose rows exist but whose
    // scripts cannot be used.
    manager->StartGuide("99");
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Saves().empty());
    // A start that fails must not enter its id in the passed list, which is otherwise written as a
    // tutorial begins.
    EXPECT_EQ(Stored(TutorialManager::PassedTutorialKeys), "<none>");
}

TEST_F(TutorialFlow, AJumpPastTheLastStepDispatchesNothingAndTheNextCallEndsTheTutorial) {
    design.Setting.TutorialIds = {"10"};
    Script("10", R"({"steps": [{"id": "s0"}, {"id": "s1", "event": "battleEnd", "jumpEvent": "waveBegin",
        "jumpDelta": 5}, {"id": "s2"}]})");
    Ready();
    Device().SetInt("p1_appsflyer_register_key", 1);
    testsupport::LogCapture log;
    Trigger(TutorialEvent::LoadingEnd);
    trace.clear();
    StepEvent(E::WaveBegin);
    EXPECT_EQ(trace, (Names{"log 10_s1_1 skip steps s2"}));
    // The waiting step is s1 at index 1, and a delta of 5 leads to 6 in a script of three steps.
    // The error is logged, s2 is still reported as skipped, and the tutorial stays active until
    // the next call ends it normally.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "leads to step 6 of 3"));
    EXPECT_TRUE(TutorialManager::IsGuiding);
    Completed();
    EXPECT_FALSE(TutorialManager::IsGuiding);
    EXPECT_EQ(Saves(), (Names{"10/0", "10/1"}));
}

TEST_F(TutorialFlow, TheSkipButtonFollowsThePlayersFirstGroupWithAListElseTheDefault) {
    design.Setting.TutorialIds = {"10"};
    design.Setting.CanSkipTutorial.insert_or_assign("default", std::vector<int32_t>{10, 11});
    design.Setting.CanSkipTutorial.insert_or_assign("gB", std::vector<int32_t>{12});
    Script("10", Steps({{"s0", ""}}));
    Script("x1", Steps({{"s0", ""}}));
    Ready();
    user->PlayerGroup = Dict<std::string>{};
    // "gA" has no list in the setting, so the lookup goes on and falls back to the default.
    user->PlayerGroup->insert_or_assign("gA", "1");
    EXPECT_EQ(TutorialManager::GetTutorialAbSetting(), (std::vector<int32_t>{10, 11}));
    // The answer is cached in a static field. Without this reset, the change of group below would
    // have no effect, as the check after the erase shows.
    TutorialManager::_tutorialSkipAbSettingList.reset();
    user->PlayerGroup->insert_or_assign("gB", "1");
    EXPECT_EQ(TutorialManager::GetTutorialAbSetting(), (std::vector<int32_t>{12}));
    user->PlayerGroup->erase("gB");
    EXPECT_EQ(TutorialManager::GetTutorialAbSetting(), (std::vector<int32_t>{12})) << "cached";

    // Puts a list straight into the cache, so the rest of the test does not depend on the groups
    // above.
    TutorialManager::_tutorialSkipAbSettingList = std::vector<int32_t>{10};
    manager->StartGuide("10");
    EXPECT_TRUE(TutorialManager::CanTutorialSkip);
    TutorialManager::IsCurStepComplete = true;
    // Ends "10", so that "x1" starts with no tutorial running. The skip flag was true for "10" and
    // has to be worked out again for the new one.
    TutorialManager::SkipAllForcedTutorial();
    manager->StartGuide("x1");
    EXPECT_TRUE(TutorialManager::IsGuiding);
    EXPECT_FALSE(TutorialManager::CanTutorialSkip) << "an id that is no number is never skippable";
}

// The optional tutorials' choice.
struct OptionalCase {
    const char* name;
    // The extra columns of the table row; Script adds the id and the script name.
    Json row;
    // The order matters: the groups are inserted in this order, and the first one the row has
    // conditions for decides.
    std::vector<std::string> groups;
    bool finished;
    const char* endedAt;  // the stored end time; none when null
    int64_t now;
    // Null means that the trigger came without a game condition.
    std::shared_ptr<const TutorialGameCondition> game;
    bool chosen;
};

std::shared_ptr<const TutorialGameCondition> Game(const char* object) {
    return std::make_shared<TutorialGameCondition>(nlohmann::ordered_json::parse(object));
}

// A default entry with no requirements, which any player meets. It lets a case test one other rule
// by itself.
const Json kAnyone{{"default", Json::object()}};

std::vector<OptionalCase> OptionalCases() {
    const Json itemsOnly{{"default", {{"game", {{"itemIds", {"i1"}}}}}}};
    // Naming two kinds asks for either of them, not both: the HeroMatched case supplies just the
    // hero and is chosen.
    const Json itemsOrHeroes{{"default", {{"game", {{"itemIds", {"i1"}}, {"heroIds", {"h1"}}}}}}};
    // The two groups differ so that the order shows. With gB first the tutorial is free to start;
    // with gA first its item is missing, and the choice fails without going on to gB.
    const Json byGroup{{"gA", {{"game", {{"itemIds", {"i1"}}}}}}, {"gB", Json::object()}};
    // The repeat cases sit on both sides of the limit. Ended at 5000 with an interval of 86400,
    // the tutorial is refused at 91399 and chosen at 91400, so the limit itself counts as due. An
    // end time that is no number does not block a repeat. A row without conditions is never chosen
    // here, nor is one whose groups leave out the player's and that has no default.
    return {
        {"OnceAndFinished", {{"conditions", kAnyone}}, {}, true, nullptr, 1000, nullptr, false},
        {"OnceNotFinished", {{"conditions", kAnyone}}, {}, false, nullptr, 1000, nullptr, true},
        {"RepeatTooSoon",
         {{"conditions", kAnyone}, {"cycle_interval", 86400}},
         {},
         true,
         "5000",
         5000 + 86399,
         nullptr,
         false},
        {"RepeatDue",
         {{"conditions", kAnyone}, {"cycle_interval", 86400}},
         {},
         true,
         "5000",
         5000 + 86400,
         nullptr,
         true},
        {"RepeatCorruptTime",
         {{"conditions", kAnyone}, {"cycle_interval", 86400}},
         {},
         true,
         "later",
         5000,
         nullptr,
         true},
        {"NoConditions", Json::object(), {}, false, nullptr, 1000, nullptr, false},
        {"NoDefaultNoGroup", {{"conditions", {{"gA", Json::object()}}}}, {"gC"}, false, nullptr, 1000, nullptr, false},
        {"PlayerCostUnmet",
         {{"conditions", {{"default", {{"cost", Json::parse(R"([["b", ["p-level", 30, -1]]])")}}}}}},
         {},
         false,
         nullptr,
         1000,
         nullptr,
         false},
        {"ItemsWithoutGameCondition", {{"conditions", itemsOnly}}, {}, false, nullptr, 1000, nullptr, false},
        {"ItemsMatched", {{"conditions", itemsOnly}}, {}, false, nullptr, 1000, Game(R"({"itemIds": ["i1"]})"), true},
        {"ItemsNotMatched",
         {{"conditions", itemsOnly}},
         {},
         false,
         nullptr,
         1000,
         Game(R"({"itemIds": ["i2"]})"),
         false},
        {"HeroMatched",
         {{"conditions", itemsOrHeroes}},
         {},
         false,
         nullptr,
         1000,
         Game(R"({"heroIds": ["h1"]})"),
         true},
        {"GroupsInMapOrderFirstB", {{"conditions", byGroup}}, {"gB", "gA"}, false, nullptr, 1000, nullptr, true},
        {"GroupsInMapOrderFirstA", {{"conditions", byGroup}}, {"gA", "gB"}, false, nullptr, 1000, nullptr, false},
    };
}

TEST_F(TutorialFlow, OptionalTutorialsAreChosenByFinishRepeatIntervalGroupAndGameCondition) {
    const std::vector<OptionalCase> cases = OptionalCases();
    // Case i gets id 30 + i. As each case has its own id, finished marks and stored end times from
    // one case cannot affect another.
    for (size_t i = 0; i < cases.size(); ++i) Script(std::to_string(30 + i), Steps({{"o", ""}}), cases[i].row);
    Ready();
    for (size_t i = 0; i < cases.size(); ++i) {
        const OptionalCase& c = cases[i];
        const std::string id = std::to_string(30 + i);
        // The groups belong to the player and not to a tutorial, so they must be emptied for each
        // case or they would pile up.
        user->PlayerGroup = Dict<std::string>{};
        for (const std::string& group : c.groups) user->PlayerGroup->insert_or_assign(group, "");
        if (c.finished) user->Tutoirals->insert_or_assign(id, 1);
        if (c.endedAt) Device().SetString("p1_guide_" + id, c.endedAt);
        UserDataUpdateManager::Time = c.now;
        EXPECT_EQ(TutorialManager::GetFirstOptionalTutorial({id}, c.game.get()),
                  c.chosen ? std::optional<std::string>(id) : std::nullopt)
            << c.name;
    }
    UserDataUpdateManager::Time = 1000;
    user->PlayerGroup = Dict<std::string>{};
    // "30" is finished and does not repeat, and "99" has no row, so "31" is the first to qualify.
    // "34" would qualify too, through its unreadable end time, but comes later in the list.
    EXPECT_EQ(TutorialManager::GetFirstOptionalTutorial({"30", "99", "31", "34"}, nullptr),
              std::optional<std::string>("31"))
        << "the first that qualifies, past a finished one and an id the table lacks";
}

}  // namespace

}  // namespace tutorial_flow_test
