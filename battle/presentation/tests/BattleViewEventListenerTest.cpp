/*
 * Drives the presentation queue end to end: model steps are posted by name, a registered builder
 * turns each into an event, and the listener component starts at most one event a frame. The
 * fixture registers TimedEvent for the announced names; it writes its begin and end with frame
 * numbers to a shared Journal, from which the tests read order and timing. Two probe kinds keep
 * the payload they were built with, to show how typed payloads arrive. The later tests follow the
 * battle report stashed as events start: its file, an interrupted write, and the cases that write
 * nothing. Queue, current event, builders and hooks are static, so SetUp resets state before
 * building the scene and TearDown clears it again.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace battle_view_event_listener_test {

namespace {

using Json = nlohmann::ordered_json;

// What the test kinds did, and at which frame.
struct Journal {
    struct Entry {
        std::string name;
        std::string what;  // "begin", "end"
        int64_t frame;
    };
    std::vector<Entry> entries;
    // The frame comes from the current engine, so a note can only be taken while the harness is
    // alive.
    void Note(const std::string& name, const std::string& what) {
        entries.push_back({name, what, engine::Engine::Current()->FrameCount()});
    }
    // Keeps the order of recording, so the result can be compared directly with the order in which
    // steps were announced.
    std::vector<std::string> Names(const std::string& what) const {
        std::vector<std::string> names;
        for (const Entry& e : entries)
            if (e.what == what) names.push_back(e.name);
        return names;
    }
};

// A presentation kind for the queue's tests: it plays for a number of frames on the queue's component, then runs
// the common ending. frames < 0 plays until stopped.
class TimedEvent : public AbstractBattleViewEvent {
public:
    TimedEvent(std::string name, int32_t frames, Journal& journal)
        : name_(std::move(name)), frames_(frames), journal_(journal) {}
    // The begin is noted before the routine starts, because with zero frames the routine runs to
    // its end inside StartRoutine and would otherwise note its end first.
    void BeginProcess() override {
        journal_.Note(name_, "begin");
        Instance()->StartRoutine(Play());
    }
    const std::string& Name() const { return name_; }

private:
    // With frames_ = 2 the loop waits for i = 0 and i = 1 and then finishes; with 0 it goes
    // straight to FinishProcess; a negative value keeps the first half of the condition true, so
    // only stopping the routine ends it.
    engine::Routine Play() {
        for (int32_t i = 0; frames_ < 0 || i < frames_; ++i) co_await engine::NextFrame();
        co_await FinishProcess();
        // Noted after FinishProcess has completed, so an "end" entry means the event's status has
        // already been through the common ending.
        journal_.Note(name_, "end");
    }
    std::string name_;
    int32_t frames_;
    // Held by reference: the journal must outlive any event that can still run its routine.
    Journal& journal_;
};

// A kind that keeps what the queue handed it as the exchange payload.
class ExchangeProbe : public AbstractBattleViewEvent {
public:
    // Copies the payload out of the pointer, so a test can inspect it later without relying on the
    // queue's own object; nullopt records that the queue passed null.
    explicit ExchangeProbe(const ExchangeEventParams* payload)
        : Payload(payload ? std::optional(*payload) : std::nullopt) {}
    void BeginProcess() override {}
    std::optional<ExchangeEventParams> Payload;
};
class FillProbe : public AbstractBattleViewEvent {
public:
    // Records only whether a pointer came; the payload itself is not read.
    explicit FillProbe(const FillEventParams* payload) : HasPayload(payload != nullptr) {}
    void BeginProcess() override {}
    bool HasPayload;
};

class BattleViewEventListenerTest : public battletest::BattleSetupFixture {
protected:
    // The order matters: statics are cleared first so nothing from an earlier test leaks in, the
    // table row is added before Load reads the tables, and the battle is installed before the
    // listener component exists.
    void SetUp() override {
        ResetStatics();
        Add("EquipmentSetting", testsupport::EquipmentSettingRow(0));
        Load();
        // A best combo no battle here beats: the common ending sends no record.
        UserDataUpdateManager::UserDataInstance =
            UserData::GetUserDataFromJson(R"({"id": "p1", "nickname": "Ana", "level": 5, "combo": 1000})");
        // Points the stash at the harness's data folder, the same folder StashFile looks in.
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        Install(Param(12345));
        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        listener = scene->CreateRoot("Presentation")->AddComponent<BattleViewEventListener>();
        // Gives each name the queue knows a two-frame event, so that a swap can be played through
        // without real views. Single tests register a name again to change its length.
        for (std::string_view name : BattleViewEventListener::EventNames) Register(std::string(name), 2);
    }
    // The hooks, builders and user data are static and would carry over into the next test in the
    // same process. The builders also capture this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override {
        ResetStatics();
        BattleViewEventListener::ClearEventBuilders();
        AbstractBattleViewEvent::Queue = {};
        NetworkConnectWebSocketSingleton::PersistentPath.reset();
        UserDataUpdateManager::UserDataInstance = nullptr;
        TutorialGuideHook::IsGuiding = nullptr;
        engine::Files::BeforeReplace = nullptr;
        Reset();
    }
    static void ResetStatics() {
        BattleViewEventListener::ResetStaticFields();
        AbstractBattleViewEvent::ResetStaticFields();
        BattleSceneView::ResetStaticFields();
        BattleUiModelView::ResetStaticFields();
    }
    // Every announced name becomes a TimedEvent playing for frames.
    void Register(const std::string& name, int32_t frames) {
        // The name and length are captured by value and the payload is ignored. A later
        // registration under the same name takes the place of the earlier one, which the tests use
        // to switch TimeEnd between lengths.
        BattleViewEventListener::RegisterEventBuilder(name, [this, name, frames](const std::any&) {
            return std::make_shared<TimedEvent>(name, frames, journal);
        });
    }
    // The file name starts with the signed-in player's id, here "p1" from the JSON in SetUp.
    std::filesystem::path StashFile() const { return h.DataFolder() / "p1BattleLogStashFile.txt"; }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    BattleViewEventListener* listener = nullptr;
    Journal journal;
};

TEST_F(BattleViewEventListenerTest, AnnouncedStepsPlayOneAtATimeInArrivalOrder) {
    AbstractBattleCommand::PostEvent("BattleOver", std::any());
    EXPECT_TRUE(BattleViewEventListener::BattleViewEventQueue().empty()) << "BattleOver queues nothing";

    // One swap announces its steps in one frame.
    battletest::EventRecorder announced;
    // The recorder is created after the BattleOver post and before the swap, so its names are
    // exactly the swap's steps and can be matched with the queue one to one.
    PlayLineSwaps(1);
    ASSERT_GE(announced.names.size(), 3u);
    // No frame has run since the swap, so nothing has been taken off the queue yet.
    EXPECT_EQ(BattleViewEventListener::BattleViewEventQueue().size(), announced.names.size());

    ASSERT_TRUE(h.RunUntil([&] { return journal.Names("end").size() == announced.names.size(); }));
    EXPECT_EQ(journal.Names("begin"), announced.names);
    // Each step begins no earlier than the frame after the one before it has finished.
    for (size_t i = 1; i < journal.entries.size(); i += 2) {
        // With one event at a time the entries alternate begin, end, begin, end, so odd indexes
        // are ends. For three steps the loop visits 1, 3 and 5, compares 1 with 2 and 3 with 4,
        // and finds no successor for 5.
        ASSERT_EQ(journal.entries[i].what, "end");
        if (i + 1 < journal.entries.size()) {
            EXPECT_EQ(journal.entries[i + 1].what, "begin");
            EXPECT_GT(journal.entries[i + 1].frame, journal.entries[i].frame) << journal.entries[i + 1].name;
        }
    }
    EXPECT_FALSE(BattleViewEventListener::IsProcessing());
}

TEST_F(BattleViewEventListenerTest, AnEventThatHasFinishedIsNoLongerProcessing) {
    EXPECT_FALSE(BattleViewEventListener::IsProcessing()) << "nothing started";
    // Zero frames makes the event finish before BeginProcess returns, the one case where an event
    // is current but already over.
    Register("TimeEnd", 0);
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    h.Step();
    // The event finished inside its BeginProcess and stays current, Finished; the next waits for the next frame.
    ASSERT_NE(BattleViewEventListener::CurrentProcessingEvent, nullptr);
    EXPECT_EQ(BattleViewEventListener::CurrentProcessingEvent->Status, EventProcessStatus::Finished);
    EXPECT_FALSE(BattleViewEventListener::IsProcessing());
    EXPECT_EQ(journal.Names("begin").size(), 1u) << "one start a frame, even after an event that ended at once";
    EXPECT_EQ(BattleViewEventListener::BattleViewEventQueue().size(), 1u);
    h.Step();
    EXPECT_EQ(journal.Names("begin").size(), 2u);

    // The same name now plays for three frames, so after one step the event is still running and
    // the second one has to wait for it rather than just for the next frame.
    Register("TimeEnd", 3);
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    h.Step();
    EXPECT_TRUE(BattleViewEventListener::IsProcessing());
    EXPECT_EQ(BattleViewEventListener::BattleViewEventQueue().size(), 1u) << "one start a frame";
}

TEST_F(BattleViewEventListenerTest, AResetDropsThePlayingEventAndTheNextBattleStartsEmpty) {
    // An endless event: nothing but the reset can stop it, so a missing "end" entry proves the
    // routine was cut off.
    Register("TimeEnd", -1);
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    // Set by hand so that the reset has a true value to clear.
    BattleViewEventListener::BattleHasStart = true;
    h.StepFrames(2);
    // A shared copy keeps the event alive once the reset lets go of it; its status is read after
    // that.
    const std::shared_ptr<AbstractBattleViewEvent> playing = BattleViewEventListener::CurrentProcessingEvent;
    ASSERT_NE(playing, nullptr);

    listener->Reset();
    EXPECT_EQ(BattleViewEventListener::CurrentProcessingEvent, nullptr);
    EXPECT_TRUE(BattleViewEventListener::BattleViewEventQueue().empty());
    EXPECT_FALSE(BattleViewEventListener::BattleHasStart);
    EXPECT_EQ(playing->Status, EventProcessStatus::Processing) << "dropped, not finished";
    h.StepFrames(3);
    // Two events were posted, so a count still at one shows that the waiting one was dropped as
    // well.
    EXPECT_EQ(journal.Names("begin").size(), 1u);
    EXPECT_TRUE(journal.Names("end").empty()) << "its routine stopped";

    // The next battle's first event starts on an empty queue.
    Register("TimeEnd", 1);
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    // The endless event never noted an end, so the first end in the journal belongs to the new
    // battle's event.
    ASSERT_TRUE(h.RunUntil([&] { return journal.Names("end").size() == 1; }, 10));
}

TEST_F(BattleViewEventListenerTest, PayloadsOfAnotherTypeAreNullOrRefused) {
    struct Case {
        std::string name;
        std::any payload;
        bool refused;
        std::optional<int32_t> second;  // the payload's second member as the event received it; none for null
    };
    // A payload of the wrong type is refused for E, T and RoundSettlement but becomes null for
    // PawnsFill, while an empty payload becomes null for each of the first three. The matching
    // payload is (3, 4, nullptr), so its second member arrives as 4.
    const std::vector<Case> cases = {
        {"E", ExchangeEventParams(3, 4, nullptr), false, 4},
        {"E", std::any(5), true, std::nullopt},
        {"E", std::any(), false, std::nullopt},
        {"T", std::any(5), true, std::nullopt},
        {"T", std::any(), false, std::nullopt},
        {"RoundSettlement", std::any(5), true, std::nullopt},
        {"RoundSettlement", std::any(), false, std::nullopt},
        {"PawnsFill", std::any(5), false, std::nullopt},
    };
    for (const Case& c : cases) {
        // The same probe and payload type are registered under each name, so any difference in the
        // outcome comes from the name alone.
        BattleViewEventListener::RegisterEventKind<ExchangeProbe, ExchangeEventParams>(c.name);
        auto& queue = BattleViewEventListener::BattleViewEventQueue();
        queue.clear();
        if (c.refused) {
            // BattleEvent is called directly, so the exception reaches the test. The empty queue
            // afterwards shows that the refusal comes before anything is queued.
            EXPECT_THROW(listener->BattleEvent(c.name, c.payload), InvalidCastException) << c.name;
            EXPECT_TRUE(queue.empty()) << c.name;
            continue;
        }
        listener->BattleEvent(c.name, c.payload);
        ASSERT_EQ(queue.size(), 1u) << c.name;
        EXPECT_EQ(queue[0]->Status, EventProcessStatus::Waiting);
        // The downcast is valid because ExchangeProbe was just registered for this name. The
        // reference lives as long as the queue holds the event, so the queue must not be cleared
        // before the checks below.
        const std::optional<ExchangeEventParams>& received = std::static_pointer_cast<ExchangeProbe>(queue[0])->Payload;
        ASSERT_EQ(received.has_value(), c.second.has_value()) << c.name << " " << c.payload.has_value();
        if (received) {
            EXPECT_EQ(std::get<1>(*received), *c.second) << c.name;
        }
    }
    BattleViewEventListener::BattleViewEventQueue().clear();
    // Repeats the PawnsFill case with its own payload type: an int is still not a FillEventParams,
    // so the event is queued with a null payload.
    BattleViewEventListener::RegisterEventKind<FillProbe, FillEventParams>("PawnsFill");
    listener->BattleEvent("PawnsFill", std::any(5));
    ASSERT_EQ(BattleViewEventListener::BattleViewEventQueue().size(), 1u);
    EXPECT_FALSE(std::static_pointer_cast<FillProbe>(BattleViewEventListener::BattleViewEventQueue()[0])->HasPayload);
    EXPECT_THROW(BattleViewEventListener::RegisterEventBuilder("BattleOver", nullptr), ArgumentException);

    // A step without a registered presentation queues nothing and is logged once, until the soft reload.
    BattleViewEventListener::ClearEventBuilders();
    // The old events are removed so that the empty queue below can only mean that the two S steps
    // added nothing.
    BattleViewEventListener::BattleViewEventQueue().clear();
    testsupport::LogCapture logs;
    listener->BattleEvent("S", std::any());
    listener->BattleEvent("S", std::any());
    EXPECT_TRUE(BattleViewEventListener::BattleViewEventQueue().empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
    BattleViewEventListener::ResetStaticFields();
    listener->BattleEvent("S", std::any());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2u) << "the reload forgets which names were logged";
}

TEST_F(BattleViewEventListenerTest, ADisabledQueueHearsNothingAndResumesWhenEnabled) {
    // A step posted while the listener is disabled is lost, not held back: only the two steps
    // posted later ever reach the journal.
    listener->SetEnabled(false);
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    EXPECT_TRUE(BattleViewEventListener::BattleViewEventQueue().empty());
    listener->SetEnabled(true);
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    AbstractBattleCommand::PostEvent("TimeEnd", std::any());
    // Starts the first event and leaves the second waiting, the state in which the queue is then
    // disabled.
    h.Step();
    listener->SetEnabled(false);
    h.StepFrames(5);
    EXPECT_EQ(journal.Names("begin").size(), 1u);
    EXPECT_EQ(BattleViewEventListener::BattleViewEventQueue().size(), 1u) << "kept while disabled";
    listener->SetEnabled(true);
    // Both events reach their end, the one that was current when the listener was disabled and the
    // one that waited.
    ASSERT_TRUE(h.RunUntil([&] { return journal.Names("end").size() == 2; }, 20));
}

TEST_F(BattleViewEventListenerTest, TheLiveBattleIsStashedBeforeEveryEvent) {
    PlayLineSwaps(2);
    // One step starts the first event, and the stash is written by then although the rest of the
    // queue has yet to play.
    h.Step();
    ASSERT_NE(BattleViewEventListener::StashBattleLog, nullptr);
    const std::optional<std::vector<std::string>> lines = engine::Files::ReadLines(StashFile());
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 1u);
    const Json written = Json::parse(lines->front());
    // The file is read into a BattleLog and serialized again, so both sides pass through the same
    // conversion and key order or formatting cannot cause a difference.
    EXPECT_EQ(Json(written.get<BattleLog>()), Json(*BattleViewEventListener::StashBattleLog));
    // The stash holds the model's complete command log at that moment, which runs ahead of what
    // the presentation has shown.
    EXPECT_EQ(written["Log"], Battle().CommandsRecorder->ToString());
    EXPECT_EQ(engine::Files::ReadAllText(StashFile())->back(), '\n');

    // A writer stopped between its temporary and the rename leaves the previous stash whole.
    const std::string before = *engine::Files::ReadAllText(StashFile());
    engine::Files::BeforeReplace = [](const std::filesystem::path&) { throw std::runtime_error("stopped"); };
    // Changes the report, so the interrupted write would have produced different text. Without
    // this an unchanged file would prove nothing.
    BattleUiModelView::IsAutoFight = true;
    EXPECT_THROW(BattleViewEventListener::StashRunningBattle(), std::runtime_error);
    engine::Files::BeforeReplace = nullptr;
    EXPECT_EQ(*engine::Files::ReadAllText(StashFile()), before);
    // The flag in the file is still false, the value from before the interrupted write.
    EXPECT_FALSE(Json::parse(*engine::Files::ReadLines(StashFile()).value().begin())["IsAutoFight"].get<bool>());
}

TEST_F(BattleViewEventListenerTest, AReportThatCannotBeStashedLeavesNoneAndTheEventsStillPlay) {
    struct Case {
        const char* what;
        FightType type;
        bool signedIn;
        bool built;
        const char* logged;
    };
    // A loot fight yields no report at all, so the old one is replaced by null. Without a player
    // the report is built and kept in memory, but there is no one to name the file after.
    const std::vector<Case> cases = {
        {"a loot fight has no report", FightType::Loot, true, false, "not stashed"},
        {"no player to stash for", FightType::Pve, false, true, "no player is signed in"},
    };
    // Held here because the second case sets the static pointer to null, and the player has to be
    // put back afterwards.
    const std::shared_ptr<UserData> player = UserDataUpdateManager::UserDataInstance;
    for (const Case& c : cases) {
        engine::Files::Delete(StashFile());
        // The name the stash would get with no id in front; checking it too catches a report
        // written for nobody.
        engine::Files::Delete(h.DataFolder() / "BattleLogStashFile.txt");
        // A report from before, which a failed stash must not leave behind.
        BattleViewEventListener::StashBattleLog = std::make_shared<BattleLog>();
        Battle().FightData.FightType = c.type;
        UserDataUpdateManager::UserDataInstance = c.signedIn ? player : nullptr;
        testsupport::LogCapture logs;
        // The journal grows over the cases, so each case waits for one end more than before it
        // began.
        const size_t ended = journal.Names("end").size();
        AbstractBattleCommand::PostEvent("TimeEnd", std::any());
        ASSERT_TRUE(h.RunUntil([&] { return journal.Names("end").size() == ended + 1; }, 20)) << c.what;
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.logged)) << c.what;
        EXPECT_EQ(BattleViewEventListener::StashBattleLog != nullptr, c.built) << c.what;
        if (c.built) {
            // The type was changed on the live battle after its installation, so the report must
            // read it when the event starts.
            EXPECT_EQ(BattleViewEventListener::StashBattleLog->FightType, static_cast<int32_t>(c.type)) << c.what;
        }
        EXPECT_FALSE(engine::Files::Exists(StashFile())) << c.what;
        EXPECT_FALSE(engine::Files::Exists(h.DataFolder() / "BattleLogStashFile.txt")) << c.what;
    }
    UserDataUpdateManager::UserDataInstance = player;
}

TEST_F(BattleViewEventListenerTest, GuidedAndReplayedBattlesStashNothing) {
    struct Case {
        const char* what;
        bool guiding, inReplay;
        std::string replayLog;
        bool built, written;
    };
    // A tutorial or a replay in progress builds no report. A replay log that is set while no
    // replay runs still lets the report be built but keeps it off the disk; only the last case has
    // both.
    const std::vector<Case> cases = {
        {"tutorial", true, false, "", false, false},
        {"replay", false, true, R"({"Log": "G@1"})", false, false},
        {"a replay log outside the replay", false, false, R"({"Log": "G@1"})", true, false},
        {"live", false, false, "", true, true},
    };
    for (const Case& c : cases) {
        // Clears what an earlier case left, so a report or file found below was made by this case.
        BattleViewEventListener::StashBattleLog = nullptr;
        engine::Files::Delete(StashFile());
        // The flag is copied into the hook because the hook stays installed until TearDown, after
        // the case list is gone.
        TutorialGuideHook::IsGuiding = [guiding = c.guiding] { return guiding; };
        BattleSceneView::InBattleReplay = c.inReplay;
        BattleSceneView::ReplayBattleLog = c.replayLog;
        const size_t begun = journal.Names("begin").size();
        AbstractBattleCommand::PostEvent("TimeEnd", std::any());
        ASSERT_TRUE(h.RunUntil(
            [&] {
                // Waits for an idle queue as well as the end entry, so that no event of this case
                // is still current when the next one changes the replay flags.
                return !BattleViewEventListener::IsProcessing() &&
                       BattleViewEventListener::BattleViewEventQueue().empty() &&
                       journal.Names("end").size() == begun + 1;
            },
            20))
            << c.what;
        EXPECT_EQ(BattleViewEventListener::StashBattleLog != nullptr, c.built) << c.what;
        EXPECT_EQ(engine::Files::Exists(StashFile()), c.written) << c.what;
    }
}

}  // namespace

}  // namespace battle_view_event_listener_test
