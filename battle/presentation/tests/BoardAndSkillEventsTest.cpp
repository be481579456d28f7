// The board and skill presentation events played by the presentation queue in the battle scene: what each one
// shows and how long it holds the queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/EventQueueFixture.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"

namespace board_and_skill_events_test {

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;

// Base for tests that hand one step to the queue, advance a few frames and look at the event, the
// board and the recorded view events. State the tests change on BattleSceneView is reset here,
// ahead of the base fixture's own teardown.
class BoardAndSkillEventsTest : public EventQueueFixture {
protected:
    void TearDown() override {
        BattleSceneView::ResetStaticFields();
        EventQueueFixture::TearDown();
    }
    // Announces a step to the queue as the model does.
    void Announce(const std::string& name, std::any payload = {}) { listener->BattleEvent(name, payload); }
    // A borrowed pointer, null when nothing is current. A test that reads a status after the queue
    // has moved on keeps a copy of the shared pointer instead.
    static AbstractBattleViewEvent* Current() { return BattleViewEventListener::CurrentProcessingEvent.get(); }
    static std::string CurrentKind() { return KindOf(Current()); }
    static float RowY(int32_t row) { return PawnView::GetLocalPositionY(row); }
    // Cells are numbered row by row with seven columns: (3, 1) is 3 + 7 * 1 = 10, and the last of
    // the 35 cells is (6, 4) = 34.
    PawnView* ViewAt(int32_t x, int32_t y) const { return gate->GetPawnViewFromIndex(x + 7 * y); }
    static std::shared_ptr<PawnElement> RedPawn() {
        return std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    }
    // The playback of the running skill; null when none runs.
    static std::shared_ptr<SkillPlayProgress> RunningPlayback() {
        // Takes the first entry of the map, which is the wanted one as long as a single skill is
        // listed; tests that cast more than once clear the map first.
        auto& playbacks = BattleViewEventListener::SkillPlayProgresses();
        return playbacks.empty() ? nullptr : playbacks.begin()->second;
    }
};

TEST_F(BoardAndSkillEventsTest, AFillStartsEachColumnsNewPawnsBelowTheBoardAndEndsWhenTheyRest) {
    GateInitBattleViewEvent::GeneratePawns();
    FillEventParams infos(std::make_shared<FallFillInfos>());
    // Two new pawns in column 3, row 1 listed before row 0.
    infos->CoordinateElementInfos = {{3, 1, RedPawn()}, {3, 0, RedPawn()}, {5, 0, RedPawn()}};
    // The event is built and begun by hand, without the queue, so its own fields can be read. The
    // status has to be set to Processing here, since no queue does it.
    PawnsFillBattleViewEvent fill(&infos);
    fill.Status = EventProcessStatus::Processing;
    fill.BeginProcess();

    // The views are found under their destination cells at once, although they are still drawn
    // below the board.
    PawnView* first = ViewAt(3, 1);
    PawnView* second = ViewAt(3, 0);
    PawnView* other = ViewAt(5, 0);
    ASSERT_TRUE(first && second && other);
    // Rows on the board run from 0 to 4, so 5 is the first one below it. Start rows follow the
    // order of the list: (3, 1) comes first in column 3 and starts at 5, (3, 0) comes second and
    // starts at 6, and column 5 begins again at 5.
    EXPECT_FLOAT_EQ(first->GetNode()->Rect().LocalPosition().y, RowY(5));
    EXPECT_FLOAT_EQ(second->GetNode()->Rect().LocalPosition().y, RowY(6));
    EXPECT_FLOAT_EQ(other->GetNode()->Rect().LocalPosition().y, RowY(5)) << "each column counts its own";
    // Holds how many new pawns each column received: two in column 3 and one in column 5.
    EXPECT_EQ(fill._deltaYs, (std::array<int32_t, 7>{0, 0, 0, 2, 0, 1, 0}));
    EXPECT_EQ(GateView::BusyPawnViews.size(), 3u);

    // After 0.2 s the second pawn has left its start but not arrived. Lower row numbers lie higher
    // up, so moving towards row 0 makes y grow.
    h.StepSeconds(0.2, 0.02);
    EXPECT_EQ(fill.Status, EventProcessStatus::Processing) << "the pawns are still moving";
    EXPECT_GT(second->GetNode()->Rect().LocalPosition().y, RowY(6));

    // At 0.3 s in total both pawns of the column rest, though one crossed four rows (5 to 1) and
    // the other six (6 to 0). The busy list has to be empty by the time the event finishes.
    h.StepSeconds(0.1, 0.02);
    EXPECT_FLOAT_EQ(first->GetNode()->Rect().LocalPosition().y, RowY(1));
    EXPECT_FLOAT_EQ(second->GetNode()->Rect().LocalPosition().y, RowY(0));
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
    EXPECT_EQ(fill.Status, EventProcessStatus::Finished);
}

TEST_F(BoardAndSkillEventsTest, SpecialPawnsAppearOnceTheLongestBlastAndTheBornDelayHavePassed) {
    GateInitBattleViewEvent::GeneratePawns();
    // One pawn cleared directly, one by a bomb's blast (0.4 s); the pass made a bomb and a gem, born 0.3 s later.
    PawnEliminateInfoList eliminated{
        std::make_shared<PawnEliminateInfo>(0, 4, RedPawn(), std::nullopt, std::nullopt, nullptr),
        std::make_shared<PawnEliminateInfo>(
            1, 4, RedPawn(), std::vector<PawnTriggerCause>{{GdsEnumPawnType::Bomb, false}}, std::nullopt, nullptr)};
    // Builds the elements the pass leaves behind; they carry the type of the special pawn, unlike
    // RedPawn's normal ones.
    auto special = [](GdsEnumPawnType type) {
        return std::make_shared<PawnElement>(type, ElementEnum::Blue, GdsEnumPawnStatus::Normal);
    };
    auto info = std::make_shared<EliminateInfo>(
        2, eliminated,
        PawnElementInfoList{{2, 0, special(GdsEnumPawnType::Bomb)}, {3, 0, special(GdsEnumPawnType::Gem)}});
    Announce("PawnsEliminate", EliminateEventParams(info));
    h.Step();
    ASSERT_EQ(CurrentKind(), "PawnsEliminate");
    // Shared ownership is needed because the status is checked seconds later, when the queue may
    // have let go of the event.
    const auto event = BattleViewEventListener::CurrentProcessingEvent;
    // Both sounds are played as the event begins, bomb before gem, well before either pawn can be
    // seen.
    EXPECT_EQ(sounds,
              (Lines{PawnsEliminateBattleViewEvent::BombAppearSound, PawnsEliminateBattleViewEvent::GemAppearSound}));
    PawnView* bomb = ViewAt(2, 0);
    PawnView* gem = ViewAt(3, 0);
    ASSERT_TRUE(bomb && gem);
    EXPECT_EQ(bomb->PawnElement()->GdsEnumPawnType, GdsEnumPawnType::Bomb);
    // The view already carries the new element but is scaled to nothing, so the board data is
    // right while the pawn stays hidden.
    EXPECT_EQ(bomb->GetNode()->Rect().localScale.x, 0);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::EliminateOrTrigger);

    // The pawns appear at 0.4 + 0.3 = 0.7 s: at 0.6 s both are still at scale 0, and at 0.8 s both
    // have reached 1.
    h.StepSeconds(0.6, 0.02);
    EXPECT_EQ(bomb->GetNode()->Rect().localScale.x, 0);
    EXPECT_EQ(gem->GetNode()->Rect().localScale.x, 0);
    h.StepSeconds(0.2, 0.02);
    EXPECT_EQ(bomb->GetNode()->Rect().localScale.x, 1);
    EXPECT_EQ(gem->GetNode()->Rect().localScale.y, 1);
    h.StepSeconds(2, 0.05);
    EXPECT_EQ(event->Status, EventProcessStatus::Finished);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Fill) << "the model's refill follows";
}

TEST_F(BoardAndSkillEventsTest, ATriggerPlaysItsStunRefreshThenItsEliminationsAndLeavesTheBoardToTheRefill) {
    GateInitBattleViewEvent::GeneratePawns();
    auto info = std::make_shared<EliminateInfo>(
        1,
        PawnEliminateInfoList{std::make_shared<PawnEliminateInfo>(
            2, 4, std::make_shared<PawnElement>(GdsEnumPawnType::Bomb, ElementEnum::Red, GdsEnumPawnStatus::Normal),
            std::nullopt, std::vector<Coordinate>{{2, 4}}, nullptr)},
        std::nullopt);
    // A result for the first enemy's stun, which the trigger has to show before it clears any
    // pawn.
    auto stun = std::make_shared<ActionResult>(EnemyAt(0), false, ActionResultType::StunnedRefresh, true);
    // A hit count left from an earlier move. The trigger must empty the dictionary, yet keep it
    // present, before its own hits are counted.
    AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.emplace();
    (*AbstractBattleViewEvent::BeAttackedBattleUnitDictionary)[EnemyAt(0)->Guid] = 3;
    // Created before the step is announced, so that it hears the very first view event of the
    // trigger.
    ViewEventRecorder recorder(UnitNames());
    Announce("T", TriggerEventParams(info, stun));
    h.Step();
    ASSERT_EQ(CurrentKind(), "T");
    const auto trigger = BattleViewEventListener::CurrentProcessingEvent;
    const Lines shown = recorder.Take();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Stunned enemy0 false");
    // rfind with position 0 tests for a prefix: the line must start with the cell (2, 4), and what
    // follows it is left open.
    EXPECT_EQ(shown[1].rfind("Eliminate 2,4 ", 0), 0u) << shown[1];
    EXPECT_TRUE(AbstractBattleViewEvent::BeAttackedBattleUnitDictionary->empty()) << "a new move's hits";
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::EliminateOrTrigger);
    h.StepSeconds(3, 0.05);
    EXPECT_EQ(trigger->Status, EventProcessStatus::Finished);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Fill);
}

TEST_F(BoardAndSkillEventsTest, ASwapPlaysTheFirstEnemysStunRefreshOnlyInTheWeakPointFights) {
    struct Case {
        FightType type;
        Lines shown;
    };
    // The stun refresh is expected for Titan and WorldBoss; Pve stands for the fights that show
    // nothing at this point.
    const Case cases[] = {{FightType::Titan, {"Stunned enemy0 false"}},
                          {FightType::WorldBoss, {"Stunned enemy0 false"}},
                          {FightType::Pve, {}}};
    for (const Case& c : cases) {
        const auto param = Param(12345);
        Install(param);
        // Plays out what the installation queued, so that the swap's own step is the next one to
        // start.
        PlayQueue();
        // Set after the installation and before the swap, because the swap is handled under the
        // fight type found at that time.
        AbstractBattleCommand::FightData().FightType = c.type;
        std::vector<std::vector<int32_t>> swaps;
        auto exchange =
            AbstractBattleViewEvent::PawnsExchangeEvent.Subscribe([&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                swaps.push_back({x1, y1, x2, y2});
            });
        // Looks for a swap that makes a line, given as two cell indexes. Without one the model
        // would have nothing to clear and the steps checked below would not follow.
        const auto cells = FirstLineSwap();
        ASSERT_TRUE(cells.has_value());
        ViewEventRecorder recorder(UnitNames());
        PawnsExchangeCommand swap(cells->first, cells->second);
        // Runs the swap through the gate view as a player's move would, so the queue is filled by
        // the model and not by Announce.
        ASSERT_EQ(GateView::UpdateState(&swap), BattleEventResponseEnum::Success);

        h.Step();
        ASSERT_EQ(CurrentKind(), "E");
        EXPECT_EQ(recorder.Take(), c.shown) << static_cast<int32_t>(c.type);
        const Coordinate a = Coordinate::FromIndex(cells->first), b = Coordinate::FromIndex(cells->second);
        // The command takes cell indexes while the view event reports coordinates, so the indexes
        // are converted before comparing. Exactly one entry also shows that the exchange is
        // announced once.
        EXPECT_EQ(swaps, (std::vector<std::vector<int32_t>>{{a.X, a.Y, b.X, b.Y}}));
        // The exchange is already current, so the list starts with the step after it.
        const std::vector<std::string> rest = PlayQueue();
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.front(), "PawnsEliminate");
        if (c.type == FightType::Pve) ExpectLogReplays();
    }
}

TEST_F(BoardAndSkillEventsTest, ARearrangementWaitsForThePlayingSkillEffectsBeforeAnyPawnMoves) {
    GateInitBattleViewEvent::GeneratePawns();
    // Every pawn moves to the mirrored cell.
    RearrangeEventParams infos{};
    // Cell 0 goes to 34, which is (0, 0) to (6, 4). Cell 7 goes to 27, which is (0, 1) to (6, 3),
    // and cell 1 goes to 33, which is (1, 0) to (5, 4).
    for (int32_t i = 0; i < 35; ++i) infos[static_cast<size_t>(i)] = 34 - i;
    Lines moves;
    auto subscription =
        AbstractBattleViewEvent::PawnRearrangeEvent.Subscribe([&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            moves.push_back(std::to_string(x0) + "," + std::to_string(y0) + ">" + std::to_string(x1) + "," +
                            std::to_string(y1));
        });
    // The counter alone plays the part of a running effect; no skill is cast in this test.
    AbstractBattleViewEvent::PlayingSkillEffectCount = 1;
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    Announce("PawnsRearrange", RearrangeEventParams(infos));
    h.StepFrames(10);
    EXPECT_EQ(CurrentKind(), "PawnsRearrange");
    // The queue lets go of an event once it has finished.
    const auto event = BattleViewEventListener::CurrentProcessingEvent;
    EXPECT_TRUE(moves.empty());
    // The board state changes only when the pawns start, so during the wait it still reads Idle.
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);

    AbstractBattleViewEvent::PlayingSkillEffectCount = 0;
    h.Step();
    // The moves are all reported in the one frame after the counter reaches zero, one for each of
    // the 35 cells.
    ASSERT_EQ(moves.size(), 35u);
    EXPECT_EQ(moves[0], "0,0>6,4");
    EXPECT_EQ(moves[1], "0,1>6,3") << "rows inside columns";
    // Moves are listed column by column, five rows each, so index 5 is the first cell of column 1.
    EXPECT_EQ(moves[5], "1,0>5,4");
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Rearrange);
    EXPECT_EQ(event->Status, EventProcessStatus::Processing) << "the pawns are moving";
    h.StepSeconds(0.6, 0.05);
    EXPECT_EQ(event->Status, EventProcessStatus::Finished);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
    // The view found at the target cell also knows its new row, so lookup and view agree after the
    // move.
    EXPECT_EQ(ViewAt(6, 4)->Y(), 4);
}

TEST_F(BoardAndSkillEventsTest, AHeroSkillHoldsTheQueueForItsEffectsOnlyUnderAutoFight) {
    std::vector<TutorialStepEventEnum> steps;
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName,
                                                  [&](TutorialStepEventEnum step) { steps.push_back(step); });
    // Runs the same cast twice: without auto-fight the skill lets go of the queue at once, with it
    // the queue is held until no effect is counted.
    for (const bool autoFight : {false, true}) {
        Install(Param(12345));
        PlayQueue();
        steps.clear();
        // A force-ended playback stays listed until the queue's reset.
        BattleViewEventListener::SkillPlayProgresses().clear();
        BattleUiView::IsAutoFighting = autoFight;
        // A skill whose one effect is paced by its copies, then a revival, which ends at once.
        ASSERT_TRUE(Cast(1));
        // Queued right behind the skill, so the moment it becomes current shows when the skill
        // released the queue.
        Announce("R", ActionResultList{});
        // Starts from a lowered mask, so that a raised one below is the skill's doing.
        GateView::SetActivePawnBoardMask(false);

        h.Step();
        ASSERT_EQ(CurrentKind(), "S");
        const auto skill = BattleViewEventListener::CurrentProcessingEvent;
        EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);
        // Kept so that the test can end the effects itself instead of waiting for them to play
        // out.
        const std::shared_ptr<SkillPlayProgress> playback = RunningPlayback();
        ASSERT_TRUE(playback);
        if (!autoFight) {
            EXPECT_EQ(skill->Status, EventProcessStatus::Finished) << "ended while its effects play";
            EXPECT_FALSE(GateView::ActivePawnBoardMask()) << "its ending lowered the mask again";
            h.Step();
            EXPECT_EQ(CurrentKind(), "R");
            // The effects outlive their event here; ending them is what leads to the
            // HeroAttackOver step expected at the end of the loop.
            playback->ForceEnd();
        } else {
            EXPECT_TRUE(GateView::ActivePawnBoardMask());
            // Another playback still counted holds the event as well.
            ++AbstractBattleViewEvent::PlayingSkillEffectCount;
            // The counter stood at 2, the skill's own effect and the extra one. Ending the
            // playback leaves 1, which is still enough to hold the event.
            playback->ForceEnd();
            h.StepFrames(5);
            EXPECT_EQ(CurrentKind(), "S");
            EXPECT_EQ(skill->Status, EventProcessStatus::Processing);
            // The tutorial step follows the skill's own playback, not the event: it has been sent
            // although the event is still being held.
            EXPECT_EQ(steps, (std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::HeroAttackOver}));
            --AbstractBattleViewEvent::PlayingSkillEffectCount;
            // The skill finishes in this frame and the revival starts in the next, because the
            // queue starts nothing in the frame in which a waiting event ends.
            h.Step();
            EXPECT_EQ(skill->Status, EventProcessStatus::Finished);
            h.Step();
            EXPECT_EQ(CurrentKind(), "R");
        }
        PlayQueue();
        EXPECT_EQ(steps, (std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::HeroAttackOver}))
            << "told once the skill has played";
        // The cast found the hero's mana full by hand.
        ExpectLogReplays([](int command) {
            // The replay begins from a newly installed battle, so the same mana change has to be
            // made again for command 1 to cast as it did.
            if (command == 1) HeroAt(1)->SetMana(HeroAt(1)->MaxMana());
        });
    }
}

TEST_F(BoardAndSkillEventsTest, AnItemRefreshesTheItemsAndPlaysItsSkillWithoutTheMask) {
    std::vector<size_t> refreshed;
    // Keeps only the number of keys; one entry per refresh shows both how often it was sent and
    // how many items it covered.
    auto items = AbstractBattleViewEvent::RefreshItemEvent.Subscribe(
        [&](const std::vector<int32_t>& keys) { refreshed.push_back(keys.size()); });
    // A real cast supplies a genuine attack result. Its own skill step is then thrown away and the
    // result is announced again as an item's.
    std::shared_ptr<NewAttackResult> result = Cast(0);
    ASSERT_TRUE(result);
    BattleViewEventListener::BattleViewEventQueue().clear();
    ViewEventRecorder recorder(UnitNames());
    // Under auto-fight the item waits for the skill effects: another one still counted holds it.
    BattleUiView::IsAutoFighting = true;
    ++AbstractBattleViewEvent::PlayingSkillEffectCount;
    // Lowered beforehand, so that the check further down shows whether the item raised it.
    GateView::SetActivePawnBoardMask(false);
    Announce("I", result);
    h.Step();
    ASSERT_EQ(CurrentKind(), "I");
    const auto item = BattleViewEventListener::CurrentProcessingEvent;
    EXPECT_EQ(refreshed, (std::vector<size_t>{AbstractBattleCommand::FightData().ItemInfoDic.size()}));
    const Lines shown = recorder.Take();
    // The line may stand anywhere, since the skill shows other things around it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Hp enemy0 -40"), shown.end()) << "the item's skill played";
    h.StepFrames(3);
    // The counter is still above zero because of the increment before the item, so the item cannot
    // finish yet.
    EXPECT_EQ(item->Status, EventProcessStatus::Processing);
    EXPECT_FALSE(GateView::ActivePawnBoardMask()) << "an item leaves the board open";
    // Takes back the test's own increment, after which one more frame is enough for the item to
    // finish.
    --AbstractBattleViewEvent::PlayingSkillEffectCount;
    h.Step();
    EXPECT_EQ(item->Status, EventProcessStatus::Finished);
}

TEST_F(BoardAndSkillEventsTest, ARevivalShowsEveryHerosHealthAndPlaysTheBuffClearing) {
    ActionResultList cleared;
    // One buff result for each of the two heroes, each with change data built for that same hero.
    for (int32_t slot : {0, 1})
        cleared.push_back(std::make_shared<ActionResult>(HeroAt(slot), std::make_shared<BuffChangeData>(HeroAt(slot)),
                                                         ActionResultType::Buff, false));
    ViewEventRecorder recorder(UnitNames());
    // Set to true so that the revival has something to undo: the fight is no longer decided once
    // the heroes are back.
    GateView::IsWinOrLose = true;
    Announce("R", cleared);
    h.Step();
    ASSERT_EQ(CurrentKind(), "R");
    EXPECT_FALSE(GateView::IsWinOrLose);
    // The health of both heroes is shown before the first buff line, and the value is the hero's
    // current health, not one taken from the payload.
    EXPECT_EQ(recorder.Take(), (Lines{"Hp hero0 " + std::to_string(HeroAt(0)->Health()) + " no result",
                                      "Hp hero1 " + std::to_string(HeroAt(1)->Health()) + " no result", "Buffed hero0",
                                      "Buffed hero1"}));
    // The revival ends within the frame in which it starts, so it never holds back the next step
    // for longer than that.
    EXPECT_EQ(BattleViewEventListener::CurrentProcessingEvent->Status, EventProcessStatus::Finished);
}

TEST_F(BoardAndSkillEventsTest, ALordSkillAlwaysWaitsForTheSkillEffectsAndThenShowsItsTurns) {
    LordSkillCommandPostData data;
    data.LordSkillChangeResult =
        std::make_shared<ActionResult>(nullptr, std::vector<int32_t>{3, 0}, ActionResultType::LordSkillRefresh, false);
    ViewEventRecorder recorder(UnitNames());
    // With auto-fight off a hero's skill would not wait, so the wait seen below is the lord
    // skill's own rule.
    BattleUiView::IsAutoFighting = false;
    AbstractBattleViewEvent::PlayingSkillEffectCount = 1;
    Announce("LordSkill", data);
    h.StepFrames(5);
    EXPECT_EQ(CurrentKind(), "LordSkill");
    const auto lord = BattleViewEventListener::CurrentProcessingEvent;
    EXPECT_EQ(lord->Status, EventProcessStatus::Processing);
    // The mask is up from the start of the wait, so the board stays covered while other effects
    // finish.
    EXPECT_TRUE(GateView::ActivePawnBoardMask());
    EXPECT_TRUE(recorder.Take().empty());

    AbstractBattleViewEvent::PlayingSkillEffectCount = 0;
    h.Step();
    // The turns {3, 0} are shown only after the wait, in the same frame in which the event ends.
    EXPECT_EQ(recorder.Take(), (Lines{"LordSkill 3 0"}));
    EXPECT_EQ(lord->Status, EventProcessStatus::Finished);
}

TEST_F(BoardAndSkillEventsTest, TheTimeEndShowsALossInTheGroupAndArenaFightsAndATimeOutElsewhere) {
    const std::pair<FightType, BattleEndType> cases[] = {
        {FightType::Titan, BattleEndType::TimeOut},     {FightType::WorldBoss, BattleEndType::TimeOut},
        {FightType::Pve, BattleEndType::TimeOut},       {FightType::ChallengeEvent, BattleEndType::TimeOut},
        {FightType::Arena, BattleEndType::Lose},        {FightType::TrainTower, BattleEndType::Lose},
        {FightType::RankingArena, BattleEndType::Lose}, {FightType::Gve, BattleEndType::Lose},
        {FightType::Tournament, BattleEndType::Lose},   {FightType::Gvg, BattleEndType::Lose}};
    // Checks the mapping on its own first; it depends on the fight type alone and needs no event
    // to be played.
    for (const auto& [type, end] : cases)
        EXPECT_EQ(BattleTimeEndViewEvent::EndTypeOf(type), end) << static_cast<int32_t>(type);

    // Through the queue: the countdown stops, the mask goes up and the gate view's result routine starts.
    int finished = 0;
    auto subscription = BattleUiView::BattleFinishEvent.Subscribe([&] { ++finished; });
    BattleSceneView::InBattleReplay = true;
    // Thirty seconds left keep the countdown from running out by itself before the event arrives.
    AbstractBattleViewEvent::LeftTime = 30;
    AbstractBattleViewEvent::StartCountDown();
    // Makes sure the countdown really runs, since otherwise the check after the event would pass
    // without the event stopping anything.
    ASSERT_TRUE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    Announce("TimeEnd");
    h.Step();
    EXPECT_EQ(CurrentKind(), "TimeEnd");
    EXPECT_FALSE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    // The finish event comes once, within the single frame that started the step.
    EXPECT_EQ(finished, 1);
}

}  // namespace

}  // namespace board_and_skill_events_test
