// The board and skill presentation events played by the presentation queue in the battle scene: what each one
// shows and how long it holds the queue.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/EventQueueFixture.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;

class BoardAndSkillEventsTest : public EventQueueFixture {
protected:
    void TearDown() override {
        BattleSceneView::ResetStaticFields();
        EventQueueFixture::TearDown();
    }
    // Announces a step to the queue as the model does.
    void Announce(const std::string& name, std::any payload = {}) { listener->BattleEvent(name, payload); }
    static AbstractBattleViewEvent* Current() { return BattleViewEventListener::CurrentProcessingEvent.get(); }
    static std::string CurrentKind() { return KindOf(Current()); }
    static float RowY(int32_t row) { return PawnView::GetLocalPositionY(row); }
    PawnView* ViewAt(int32_t x, int32_t y) const { return gate->GetPawnViewFromIndex(x + 7 * y); }
    static std::shared_ptr<PawnElement> RedPawn() {
        return std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);
    }
    // The playback of the running skill; null when none runs.
    static std::shared_ptr<SkillPlayProgress> RunningPlayback() {
        auto& playbacks = BattleViewEventListener::SkillPlayProgresses();
        return playbacks.empty() ? nullptr : playbacks.begin()->second;
    }
};

TEST_F(BoardAndSkillEventsTest, AFillStartsEachColumnsNewPawnsBelowTheBoardAndEndsWhenTheyRest) {
    GateInitBattleViewEvent::GeneratePawns();
    auto infos = std::make_shared<FallFillInfos>();
    // Two new pawns in column 3, row 1 listed before row 0.
    infos->CoordinateElementInfos = {{3, 1, RedPawn()}, {3, 0, RedPawn()}, {5, 0, RedPawn()}};
    PawnsFillBattleViewEvent fill(&infos);
    fill.Status = EventProcessStatus::Processing;
    fill.BeginProcess();

    PawnView* first = ViewAt(3, 1);
    PawnView* second = ViewAt(3, 0);
    PawnView* other = ViewAt(5, 0);
    ASSERT_TRUE(first && second && other);
    EXPECT_FLOAT_EQ(first->GetNode()->Rect().LocalPosition().y, RowY(5));
    EXPECT_FLOAT_EQ(second->GetNode()->Rect().LocalPosition().y, RowY(6));
    EXPECT_FLOAT_EQ(other->GetNode()->Rect().LocalPosition().y, RowY(5)) << "each column counts its own";
    EXPECT_EQ(fill._deltaYs, (std::array<int32_t, 7>{0, 0, 0, 2, 0, 1, 0}));
    EXPECT_EQ(GateView::BusyPawnViews.size(), 3u);

    h.StepSeconds(0.2, 0.02);
    EXPECT_EQ(fill.Status, EventProcessStatus::Processing) << "the pawns are still moving";
    EXPECT_GT(second->GetNode()->Rect().LocalPosition().y, RowY(6));

    h.StepSeconds(0.1, 0.02);
    EXPECT_FLOAT_EQ(first->GetNode()->Rect().LocalPosition().y, RowY(1));
    EXPECT_FLOAT_EQ(second->GetNode()->Rect().LocalPosition().y, RowY(0));
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
    EXPECT_EQ(fill.Status, EventProcessStatus::Finished);
}

TEST_F(BoardAndSkillEventsTest, ASwapPlaysTheFirstEnemysStunRefreshOnlyInTheWeakPointFights) {
    struct Case {
        FightType type;
        Lines shown;
    };
    const Case cases[] = {{FightType::Titan, {"Stunned enemy0 false"}},
                          {FightType::WorldBoss, {"Stunned enemy0 false"}},
                          {FightType::Pve, {}}};
    for (const Case& c : cases) {
        const auto param = Param(12345);
        Install(param);
        PlayQueue();
        AbstractBattleCommand::FightData().FightType = c.type;
        std::vector<std::vector<int32_t>> swaps;
        auto exchange = AbstractBattleViewEvent::PawnsExchangeEvent.Subscribe(
            [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { swaps.push_back({x1, y1, x2, y2}); });
        const auto cells = FirstLineSwap();
        ASSERT_TRUE(cells.has_value());
        ViewEventRecorder recorder(UnitNames());
        PawnsExchangeCommand swap(cells->first, cells->second);
        ASSERT_EQ(GateView::UpdateState(&swap), BattleEventResponseEnum::Success);

        h.Step();
        ASSERT_EQ(CurrentKind(), "E");
        EXPECT_EQ(recorder.Take(), c.shown) << static_cast<int32_t>(c.type);
        const Coordinate a = Coordinate::FromIndex(cells->first), b = Coordinate::FromIndex(cells->second);
        EXPECT_EQ(swaps, (std::vector<std::vector<int32_t>>{{a.X, a.Y, b.X, b.Y}}));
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
    for (int32_t i = 0; i < 35; ++i) infos[static_cast<size_t>(i)] = 34 - i;
    Lines moves;
    auto subscription = AbstractBattleViewEvent::PawnRearrangeEvent.Subscribe(
        [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            moves.push_back(std::to_string(x0) + "," + std::to_string(y0) + ">" + std::to_string(x1) + "," +
                            std::to_string(y1));
        });
    AbstractBattleViewEvent::PlayingSkillEffectCount = 1;
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    Announce("PawnsRearrange", RearrangeEventParams(infos));
    h.StepFrames(10);
    EXPECT_EQ(CurrentKind(), "PawnsRearrange");
    // The queue lets go of an event once it has finished.
    const auto event = BattleViewEventListener::CurrentProcessingEvent;
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);

    AbstractBattleViewEvent::PlayingSkillEffectCount = 0;
    h.Step();
    ASSERT_EQ(moves.size(), 35u);
    EXPECT_EQ(moves[0], "0,0>6,4");
    EXPECT_EQ(moves[1], "0,1>6,3") << "rows inside columns";
    EXPECT_EQ(moves[5], "1,0>5,4");
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Rearrange);
    EXPECT_EQ(event->Status, EventProcessStatus::Processing) << "the pawns are moving";
    h.StepSeconds(0.6, 0.05);
    EXPECT_EQ(event->Status, EventProcessStatus::Finished);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
    EXPECT_EQ(ViewAt(6, 4)->Y(), 4);
}

TEST_F(BoardAndSkillEventsTest, AHeroSkillHoldsTheQueueForItsEffectsOnlyUnderAutoFight) {
    std::vector<TutorialStepEventEnum> steps;
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName,
                                                  [&](TutorialStepEventEnum step) { steps.push_back(step); });
    for (const bool autoFight : {false, true}) {
        Install(Param(12345));
        PlayQueue();
        steps.clear();
        // A force-ended playback stays listed until the queue's reset.
        BattleViewEventListener::SkillPlayProgresses().clear();
        BattleUiView::IsAutoFighting = autoFight;
        // A skill whose one effect is paced by its copies, then a revival, which ends at once.
        ASSERT_TRUE(Cast(1));
        Announce("R", ActionResultList{});
        GateView::SetActivePawnBoardMask(false);

        h.Step();
        ASSERT_EQ(CurrentKind(), "S");
        const auto skill = BattleViewEventListener::CurrentProcessingEvent;
        EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);
        const std::shared_ptr<SkillPlayProgress> playback = RunningPlayback();
        ASSERT_TRUE(playback);
        if (!autoFight) {
            EXPECT_EQ(skill->Status, EventProcessStatus::Finished) << "ended while its effects play";
            EXPECT_FALSE(GateView::ActivePawnBoardMask()) << "its ending lowered the mask again";
            h.Step();
            EXPECT_EQ(CurrentKind(), "R");
            playback->ForceEnd();
        } else {
            EXPECT_TRUE(GateView::ActivePawnBoardMask());
            // Another playback still counted holds the event as well.
            ++AbstractBattleViewEvent::PlayingSkillEffectCount;
            playback->ForceEnd();
            h.StepFrames(5);
            EXPECT_EQ(CurrentKind(), "S");
            EXPECT_EQ(skill->Status, EventProcessStatus::Processing);
            EXPECT_EQ(steps, (std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::HeroAttackOver}));
            --AbstractBattleViewEvent::PlayingSkillEffectCount;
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
            if (command == 1) HeroAt(1)->SetMana(HeroAt(1)->MaxMana());
        });
    }
}

TEST_F(BoardAndSkillEventsTest, ALordSkillAlwaysWaitsForTheSkillEffectsAndThenShowsItsTurns) {
    LordSkillCommandPostData data;
    data.LordSkillChangeResult = std::make_shared<ActionResult>(nullptr, std::vector<int32_t>{3, 0},
                                                                ActionResultType::LordSkillRefresh, false);
    ViewEventRecorder recorder(UnitNames());
    BattleUiView::IsAutoFighting = false;
    AbstractBattleViewEvent::PlayingSkillEffectCount = 1;
    Announce("LordSkill", data);
    h.StepFrames(5);
    EXPECT_EQ(CurrentKind(), "LordSkill");
    const auto lord = BattleViewEventListener::CurrentProcessingEvent;
    EXPECT_EQ(lord->Status, EventProcessStatus::Processing);
    EXPECT_TRUE(GateView::ActivePawnBoardMask());
    EXPECT_TRUE(recorder.Take().empty());

    AbstractBattleViewEvent::PlayingSkillEffectCount = 0;
    h.Step();
    EXPECT_EQ(recorder.Take(), (Lines{"LordSkill 3 0"}));
    EXPECT_EQ(lord->Status, EventProcessStatus::Finished);
}

TEST_F(BoardAndSkillEventsTest, TheTimeEndShowsALossInTheGroupAndArenaFightsAndATimeOutElsewhere) {
    const std::pair<FightType, BattleEndType> cases[] = {
        {FightType::Titan, BattleEndType::TimeOut},       {FightType::WorldBoss, BattleEndType::TimeOut},
        {FightType::Pve, BattleEndType::TimeOut},         {FightType::ChallengeEvent, BattleEndType::TimeOut},
        {FightType::Arena, BattleEndType::Lose},          {FightType::TrainTower, BattleEndType::Lose},
        {FightType::RankingArena, BattleEndType::Lose},   {FightType::Gve, BattleEndType::Lose},
        {FightType::Tournament, BattleEndType::Lose},     {FightType::Gvg, BattleEndType::Lose}};
    for (const auto& [type, end] : cases)
        EXPECT_EQ(BattleTimeEndViewEvent::EndTypeOf(type), end) << static_cast<int32_t>(type);

    // Through the queue: the countdown stops, the mask goes up and the gate view's result routine starts.
    int finished = 0;
    auto subscription = BattleUiView::BattleFinishEvent.Subscribe([&] { ++finished; });
    BattleSceneView::InBattleReplay = true;
    AbstractBattleViewEvent::LeftTime = 30;
    AbstractBattleViewEvent::StartCountDown();
    ASSERT_TRUE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    Announce("TimeEnd");
    h.Step();
    EXPECT_EQ(CurrentKind(), "TimeEnd");
    EXPECT_FALSE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    EXPECT_EQ(finished, 1);
}

}  // namespace
