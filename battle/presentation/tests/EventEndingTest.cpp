/*
 * Checks how a battle view event ends and how the battle's time runs out. The ending tests skip
 * the queue: they mark an event as processing, start its ending as a routine and step frames by
 * hand, reading the result from the event's status, the pawn board, the combo banner and two queue
 * hooks that the fixture replaces. The combo tests add a loopback server, so that a new best combo
 * can be followed from the ending to the request it sends. Nearly all of this state is static and
 * outlives a test, so set-up and tear-down order matters, and a value left by one phase must be
 * reset before the next is measured.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleFlowCommands.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/ComboAttackNumberEffect.h"
#include "foundation/ui/ImageText.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "ui/framework/UiLayer.h"

namespace event_ending_test {

using namespace presentationtest;

namespace {

// A kind that has nothing of its own to play: it ends with the common ending.
class EndingOnlyEvent : public AbstractBattleViewEvent {
public:
    // The ending runs as a routine, so the event moves on only as the test steps frames; that lets
    // a test look at it half way.
    void BeginProcess() override { Instance()->StartRoutine(FinishProcess()); }
};

// Stands in for the queue's side of the ending: a test counts how often the current event is
// cleared and chooses what the ending hears when it asks whether more events wait.
class EventEndingTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // Installed after the base set-up, so these are the hooks in force when the test body
        // runs. Both hold a pointer to this fixture and are good only while it lives.
        AbstractBattleViewEvent::Queue.ClearCurrentProcessingEvent = [this] { ++cleared; };
        AbstractBattleViewEvent::Queue.IsQueueEmpty = [this] { return queueEmpty; };
    }
    void TearDown() override {
        PresentationFixture::TearDown();
        ComboAttackNumberEffect::ResetStaticFields();
        UiLayer::ResetStaticFields();
    }
    // Starts the event as the queue does.
    static void Start(AbstractBattleViewEvent& event) {
        // BeginProcess of EndingOnlyEvent does not touch the status, so it is set here first; a
        // later check for Processing means that the ending has not yet replaced this value.
        event.Status = EventProcessStatus::Processing;
        event.BeginProcess();
    }

    int cleared = 0;
    // True by default, as after the last event of a run; the banner test sets it to false to act
    // out a follow-up event.
    bool queueEmpty = true;
};

TEST_F(EventEndingTest, TheEndingWaitsForThePawnsToRestAndThenSettlesTheBoard) {
    struct Case {
        PawnBoardStateEnum before;
        PawnBoardStateEnum after;
    };
    // An ending after EliminateOrTrigger leads on to Fill, since the board has gaps to close;
    // Exchange and Rearrange go straight back to Idle.
    const Case cases[] = {{PawnBoardStateEnum::EliminateOrTrigger, PawnBoardStateEnum::Fill},
                          {PawnBoardStateEnum::Exchange, PawnBoardStateEnum::Idle},
                          {PawnBoardStateEnum::Rearrange, PawnBoardStateEnum::Idle}};
    PawnView pawn;
    for (const Case& c : cases) {
        cleared = 0;
        GateView::PawnBoardStateEnum = c.before;
        GateView::SetActivePawnBoardMask(true);
        // One entry in the busy set is enough to hold the ending. The pawn itself does nothing
        // here; only its address is used.
        GateView::BusyPawnViews.insert(&pawn);
        // The routine works on this local event, so each case must step it to its finish before
        // the event goes out of scope.
        EndingOnlyEvent event;
        Start(event);
        // Several frames rather than one, to show that the wait lasts as long as a pawn is busy
        // and that neither the board state, the mask nor the queue is touched meanwhile.
        h.StepFrames(5);
        EXPECT_EQ(event.Status, EventProcessStatus::Processing);
        EXPECT_EQ(GateView::PawnBoardStateEnum, c.before);
        EXPECT_EQ(cleared, 0);
        EXPECT_TRUE(GateView::ActivePawnBoardMask());

        // With no pawn busy, a single frame must do the whole rest of the ending: new board state,
        // mask off, one clear, status Finished.
        GateView::BusyPawnViews.clear();
        h.Step();
        EXPECT_EQ(event.Status, EventProcessStatus::Finished);
        EXPECT_EQ(GateView::PawnBoardStateEnum, c.after);
        EXPECT_EQ(cleared, 1);
        EXPECT_FALSE(GateView::ActivePawnBoardMask());
    }
}

TEST_F(EventEndingTest, TheEventIsNotFinishedWhileTheDefeatPageIsShown) {
    auto* layer = scene->CreateRoot("Popup");
    // The layer stays inactive until its kind is set, so the component already counts as the Popup
    // layer when it becomes active.
    layer->SetActive(false);
    layer->AddComponent<UiLayer>()->uiLayerEnum = UiLayerEnum::Popup;
    layer->SetActive(true);
    auto* win = scene->CreateRoot("StageWinPage");
    UiLayer::AddToLayer(*win, UiLayerEnum::Popup);
    h.Step();

    EndingOnlyEvent pastWin;
    Start(pastWin);
    h.Step();
    EXPECT_EQ(pastWin.Status, EventProcessStatus::Finished) << "the win page holds no event";
    // The first event has already cleared once; without this reset the final count would be 2.
    cleared = 0;

    // Both pages are bare nodes added to the same layer in the same way, and the win page is still
    // there. What differs is the node's name, so that must match the name the ending looks for.
    auto* defeat = scene->CreateRoot("StageDefeatPageView");
    UiLayer::AddToLayer(*defeat, UiLayerEnum::Popup);
    h.Step();

    EndingOnlyEvent event;
    Start(event);
    h.StepFrames(5);
    EXPECT_EQ(event.Status, EventProcessStatus::Processing);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle) << "the board settles before the wait";
    // Hiding the page is enough to release the event; it need not be destroyed.
    defeat->SetActive(false);
    h.Step();
    EXPECT_EQ(event.Status, EventProcessStatus::Finished);
    EXPECT_EQ(cleared, 1);
}

TEST_F(EventEndingTest, ThePawnsTurnWhiteAgainAndTheComboBannerHidesOnlyWhenNothingIsQueued) {
    // The banner: a root with the two numbers, each on a canvas group.
    auto* bannerNode = scene->CreateRoot("ComboAttackEffect");
    auto* banner = bannerNode->AddComponent<ComboAttackNumberEffect>();
    auto* root = bannerNode->CreateChild("Root");
    auto number = [&](const char* name) {
        auto* node = root->CreateChild(name);
        auto* group = node->AddComponent<engine::CanvasGroup>();
        return std::pair{node->AddComponent<ImageText>(), group};
    };
    auto [combo, comboGroup] = number("Combo");
    auto [attack, attackGroup] = number("Attack");
    banner->Root = root;
    banner->ComboNumberTextField = combo;
    banner->AttackNumberTextField = attack;
    // Where the attack number must stand once the banner has hidden; the last phase checks for
    // this x.
    banner->AttackNumberTextEndX = 300;
    h.Step();

    // A banner that is not shown is left as it is.
    root->SetActive(false);
    ComboAttackNumberEffect::ResetStaticFields();
    // Recorded before the call, so that the later comparison shows no move towards 300.
    const float attackX = attack->GetNode()->Rect().LocalPosition().x;
    ComboAttackNumberEffect::Hide();
    h.StepSeconds(0.5);
    EXPECT_FALSE(ComboAttackNumberEffect::NeedAppear());
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(comboGroup->alpha, 1);
    EXPECT_EQ(attackGroup->alpha, 1);
    EXPECT_FLOAT_EQ(attack->GetNode()->Rect().LocalPosition().x, attackX);
    // Shown again, because the two endings below need a visible banner for their alpha checks to
    // mean anything.
    root->SetActive(true);

    std::vector<engine::Color> colours;
    auto colourSubscription =
        GateView::PawnChangeColorEvent.Subscribe([&](const engine::Color& c) { colours.push_back(c); });
    GateView::TweenPawnsColor(GateView::PawnDarkColor());
    h.StepSeconds(0.3);
    EXPECT_EQ(GateView::PawnColor(), (engine::Color{0.6f, 0.6f, 0.6f, 1}));

    queueEmpty = false;
    EndingOnlyEvent queued;
    Start(queued);
    // Drops the colours sent while the pawns darkened, so the list below holds only what the
    // ending sends as frames pass.
    colours.clear();
    h.StepSeconds(0.5);
    EXPECT_EQ(queued.Status, EventProcessStatus::Finished);
    EXPECT_EQ(GateView::PawnColor(), (engine::Color{1, 1, 1, 1}));
    ASSERT_FALSE(colours.empty());
    // The last colour announced must be exactly white, or listeners would keep a shade from the
    // middle of the tween.
    EXPECT_EQ(colours.back(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(comboGroup->alpha, 1) << "another event follows";

    // The pawns are white already, so the empty queue is the one thing that changes: now the
    // banner fades, its attack number goes to 300 and NeedAppear turns true.
    queueEmpty = true;
    EndingOnlyEvent last;
    Start(last);
    h.StepSeconds(0.5);
    EXPECT_EQ(comboGroup->alpha, 0);
    EXPECT_EQ(attackGroup->alpha, 0);
    EXPECT_FLOAT_EQ(attack->GetNode()->Rect().LocalPosition().x, 300);
    EXPECT_TRUE(ComboAttackNumberEffect::NeedAppear());
}

// The player connected to the loopback game server for the best-combo report.
class ComboRecordTest : public EventEndingTest {
protected:
    ComboRecordTest() : server(testsupport::GameServer::WakingHarness(h)) {}
    void SetUp() override {
        EventEndingTest::SetUp();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        RegisterBattleFlowCommands();
        // Held in an optional so that it is built only after the statics are reset and the
        // settings are in place, and can be destroyed at a chosen point in TearDown.
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        player = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000, "combo_highest": 3})");
        // Shares the object with player, so a test sees a newly stored best through player->Combo.
        UserDataUpdateManager::UserDataInstance = player;
        UserDataUpdateManager::Time = 1000;
        server.Reply("record_highest_combo", nlohmann::ordered_json::object());
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the connection goes first, while the settings and user
        // data it was built on still stand.
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        EventEndingTest::TearDown();
    }
    // Plays one ending with the battle's best combo, then waits for the server.
    void EndWithBattleCombo(int32_t combo) {
        AbstractBattleCommand::BattleData().ComboCount = combo;
        EndingOnlyEvent event;
        Start(event);
        h.StepFrames(2);
        ASSERT_EQ(event.Status, EventProcessStatus::Finished);
        // Waits for the answer, so one ending's report cannot overlap the next. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(
            h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, std::chrono::seconds(10)));
    }
    std::vector<int32_t> ReportedCombos() const {
        std::vector<int32_t> combos;
        for (const auto& request : server.Requests())
            if (request.name == "record_highest_combo") combos.push_back(request.parameters["highest_num"]);
        return combos;
    }

    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> player;
};

// Starting from a best of 3, the combos 3, 5, 5, 4 give one report. Only the first 5 is above the
// stored best; storing it makes the second 5 an equal one, which sends nothing.
TEST_F(ComboRecordTest, ABattleComboAboveThePlayersBestIsStoredAndReportedOnce) {
    EndWithBattleCombo(3);  // equal: nothing
    EXPECT_EQ(player->Combo, 3);
    EndWithBattleCombo(5);
    EXPECT_EQ(player->Combo, 5);
    EndWithBattleCombo(5);
    EndWithBattleCombo(4);
    EXPECT_EQ(player->Combo, 5);
    ASSERT_TRUE(h.RunUntilExternal([&] { return !server.Requests().empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(ReportedCombos(), (std::vector<int32_t>{5}));
}

class CountDownTest : public PresentationFixture {};

TEST_F(CountDownTest, OnlyTimedFightsRunOutOfTime) {
    struct Case {
        FightType type;
        float left;
        bool end;
    };
    // Time runs out only if the fight type is timed and LeftTime is zero or less: Arena ends at 0
    // but not at 0.5, while DailyQuest goes on even at -3.
    const Case cases[] = {
        {FightType::Pve, -1, false},
        {FightType::None, 0, false},
        {FightType::Quest, 0, false},
        {FightType::ChallengeEvent, 0, false},
        {FightType::ChallengeBattle, 0, false},
        {FightType::Romance, 0, false},
        {FightType::EventTower, 0, false},
        {FightType::SpQuest, 0, false},
        {FightType::DailyQuest, -3, false},
        {FightType::Arena, -1, true},
        {FightType::Arena, 0, true},
        {FightType::Arena, 0.5f, false},
        {FightType::WorldBoss, 0, true},
        {FightType::TrainTower, 0, true},
    };
    for (const Case& c : cases) {
        AbstractBattleCommand::FightData().FightType = c.type;
        AbstractBattleViewEvent::LeftTime = c.left;
        EXPECT_EQ(AbstractBattleViewEvent::LeftTimeCountDownEnd(), c.end)
            << static_cast<int32_t>(c.type) << " " << c.left;
    }
}

TEST_F(CountDownTest, TheCountdownRunsInRealTimeAndAStartReplacesTheRunningOne) {
    // In 1.5 real seconds one tick takes 10 to 9; if the countdown followed the scale, 4.5 seconds
    // would pass and it would read 6.
    h.SetTimeScale(3);  // the speed-up does not shorten it
    AbstractBattleViewEvent::LeftTime = 10;
    AbstractBattleViewEvent::StartCountDown();
    // A copy of the handle, since the second start overwrites the static one and the first routine
    // must still be asked whether it runs.
    engine::RoutineHandle first = AbstractBattleViewEvent::CountDownTimeCor;
    h.StepSeconds(1.5);
    EXPECT_NEAR(AbstractBattleViewEvent::LeftTime, 9, 0.05);

    // The second reads 9 at 1.5 s and ticks at 2.5 s and 3.5 s; the first would have ticked at 2 s and 3 s.
    AbstractBattleViewEvent::StartCountDown();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    // Ends at 3.1 s, after the tick at 2.5 s only. A first countdown still alive would have
    // brought the value below 8.
    h.StepSeconds(1.6);
    EXPECT_NEAR(AbstractBattleViewEvent::LeftTime, 8, 0.05);

    AbstractBattleViewEvent::StopCountDown();
    EXPECT_FALSE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    // Long enough to pass the ticks due at 3.5 s and 4.5 s, so an unchanged 8 proves the stop.
    h.StepSeconds(2);
    EXPECT_NEAR(AbstractBattleViewEvent::LeftTime, 8, 0.05);
}

TEST_F(CountDownTest, TheCountdownEndsWhenNoTimeIsLeft) {
    AbstractBattleViewEvent::LeftTime = 2;
    AbstractBattleViewEvent::StartCountDown();
    // Just past the second tick, which uses up the 2 seconds. The value may land slightly under
    // zero, hence the check for at most 0.
    h.StepSeconds(2.05);
    EXPECT_LE(AbstractBattleViewEvent::LeftTime, 0);
    EXPECT_FALSE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    const float left = AbstractBattleViewEvent::LeftTime;
    h.StepSeconds(2);
    EXPECT_EQ(AbstractBattleViewEvent::LeftTime, left);
}

// One view event: a handler to add and whether it has any.
struct ViewEventRow {
    const char* name;
    // The events take different arguments and so have different types; wrapping both operations in
    // plain functions lets one table hold them all.
    std::function<void()> add;
    std::function<bool()> empty;
};
template <class... A>
ViewEventRow Row(const char* name, Event<A...>& event) {
    // The argument list is deduced from the event, and the handler does nothing because only its
    // presence counts. Both functions refer to the event itself, so a row must not outlive it.
    return {name, [&event] { event.Add([](A...) {}); }, [&event] { return event.Empty(); }};
}

TEST_F(CountDownTest, TheStaticResetEmptiesTheViewEventsAndForgetsTheBattlesState) {
    using E = AbstractBattleViewEvent;
    const std::vector<ViewEventRow> events = {
        Row("PawnGenerateEvent", E::PawnGenerateEvent),
        Row("RefreshItemEvent", E::RefreshItemEvent),
        Row("InitHeroEvent", E::InitHeroEvent),
        Row("PawnsEnterEvent", E::PawnsEnterEvent),
        Row("PawnsExchangeEvent", E::PawnsExchangeEvent),
        Row("WarriorHpChangeEvent", E::WarriorHpChangeEvent),
        Row("RefreshPawnEvent", E::RefreshPawnEvent),
        Row("WarriorMaxHpChangeEvent", E::WarriorMaxHpChangeEvent),
        Row("ShowHarmEffectEvent", E::ShowHarmEffectEvent),
        Row("BattleUnitTurnChangeEvent", E::BattleUnitTurnChangeEvent),
        Row("AdjustBattleUnitHPManaEvent", E::AdjustBattleUnitHPManaEvent),
        Row("PlayColorChangeEvent", E::PlayColorChangeEvent),
        Row("BuffedEvent", E::BuffedEvent),
        Row("AttackEvent", E::AttackEvent),
        Row("AttackedEvent", E::AttackedEvent),
        Row("PawnEliminateEvent", E::PawnEliminateEvent),
        Row("PawnsTrailEvent", E::PawnsTrailEvent),
        Row("PawnFallEvent", E::PawnFallEvent),
        Row("PawnRearrangeEvent", E::PawnRearrangeEvent),
        Row("RefreshManaFullLoopEffectAction", E::RefreshManaFullLoopEffectAction),
        Row("PlayTargetMoveEvent", E::PlayTargetMoveEvent),
        Row("RefreshWeakPointEvent", E::RefreshWeakPointEvent),
        Row("RefreshStunnedStateEvent", E::RefreshStunnedStateEvent),
        Row("AddMinionEvent", E::AddMinionEvent),
        Row("RemoveMinionEvent", E::RemoveMinionEvent),
        Row("RefreshBattleUiEvent", E::RefreshBattleUiEvent),
        Row("GenerateArenaEnemyDeadCircleEvent", E::GenerateArenaEnemyDeadCircleEvent),
        Row("RefreshLordSkillEvent", E::RefreshLordSkillEvent),
        Row("RefreshStageSkillEvent", E::RefreshStageSkillEvent),
        Row("TriggerTalentSkillEvent", E::TriggerTalentSkillEvent),
    };
    // Ties the table to a fixed size: adding or dropping a row means changing this number too.
    ASSERT_EQ(events.size(), 30u);
    for (const ViewEventRow& row : events) {
        row.add();
        // Without this check, an event that never took the handler would pass as emptied by the
        // reset.
        ASSERT_FALSE(row.empty()) << row.name;
    }
    // Each value differs from the one expected after the reset, so a field the reset skipped would
    // show.
    E::PlayingSkillEffectCount = 2;
    E::CurrentWave = 1;
    E::LeftTime = 30;
    E::BeAttackedBattleUnitDictionary.emplace();
    E::StartCountDown();
    // Kept apart from the static handle, which the reset clears; it is the only way left to see
    // and stop the routine.
    engine::RoutineHandle countdown = E::CountDownTimeCor;
    ASSERT_TRUE(countdown.IsRunning());

    E::ResetStaticFields();
    for (const ViewEventRow& row : events) EXPECT_TRUE(row.empty()) << row.name;
    EXPECT_EQ(E::PlayingSkillEffectCount, 0);
    EXPECT_EQ(E::CurrentWave, 0);
    EXPECT_EQ(E::LeftTime, 0);
    EXPECT_FALSE(E::BeAttackedBattleUnitDictionary.has_value());
    // The handle is forgotten, not stopped: the routine dies with the queue's component.
    EXPECT_FALSE(E::CountDownTimeCor.IsRunning());
    EXPECT_TRUE(countdown.IsRunning());
    // StopCountDown works through the static handle, which is now empty. To really end a
    // countdown, stop it before the reset.
    E::StopCountDown();
    EXPECT_TRUE(countdown.IsRunning()) << "a stop after the reset no longer reaches the forgotten countdown";
    countdown.Stop();
}

}  // namespace

}  // namespace event_ending_test
