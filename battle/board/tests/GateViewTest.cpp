/*
 * Exercises GateView's static interface: pacing values that come from the gate view in the scene
 * or from defaults, the pawn colour tween, and the reset that clears board state. That state is
 * static and outlives a single test, so the fixture resets it before and after each one and points
 * the global settings at an object it owns. The tests change statics or add a gate view to the
 * active scene, advance the harness clock where time matters, and read the result back through the
 * statics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"

namespace {

class GateViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        GateView::ResetStaticFields();
        pace = std::make_shared<BattlePaceSetting>();
        // The dark colour is white less this share, so 0.4 gives channels of 1 - 0.4 = 0.6, the
        // value the tween test expects.
        pace->BoardDarkenPercent = 0.4f;
        pace->BoardDarkenDuration = 0.5f;
        setting.BattlePaceSetting = pace;
        // This is a plain pointer to a fixture member, so TearDown has to null it before the
        // member is destroyed.
        GdsManager::_gdsSetting = &setting;
        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
    }
    void TearDown() override {
        GateView::ResetStaticFields();
        GdsManager::_gdsSetting = nullptr;
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    GdsSetting setting;
    std::shared_ptr<BattlePaceSetting> pace;
};

TEST_F(GateViewTest, ThePacingValuesAreTheScenesGateViewsOrTheDefaults) {
    EXPECT_EQ(GateView::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GateView::BeAttackedEffectShowDelay(), 0.165f);
    EXPECT_FLOAT_EQ(GateView::SoldierMoveUpMaxY(), 7);
    EXPECT_FLOAT_EQ(GateView::GemTriggerInterval(), 1);

    auto* gate = scene->CreateRoot("GateView")->AddComponent<GateView>();
    gate->BeAttackedEffectShowDelayField = 0.2f;
    gate->SoldierMoveUpMaxYField = 4;
    gate->GemTriggerIntervalField = 0.5f;
    EXPECT_EQ(GateView::Instance(), gate);
    EXPECT_FLOAT_EQ(GateView::BeAttackedEffectShowDelay(), 0.2f);
    EXPECT_FLOAT_EQ(GateView::SoldierMoveUpMaxY(), 4);
    EXPECT_FLOAT_EQ(GateView::GemTriggerInterval(), 0.5f);

    h.Engine().Destroy(gate->GetNode());
    h.Step();
    EXPECT_EQ(GateView::Instance(), nullptr) << "a destroyed gate view is none";
}

TEST_F(GateViewTest, ThePawnsTweenToTheDarkColourWhichIsKeptForTheProcess) {
    std::vector<engine::Color> steps;
    auto subscription = GateView::PawnChangeColorEvent.Subscribe([&](const engine::Color& c) { steps.push_back(c); });
    const engine::Color dark{0.6f, 0.6f, 0.6f, 1};
    EXPECT_EQ(GateView::PawnDarkColor(), dark);

    GateView::TweenPawnsColor(GateView::PawnDarkColor());
    // Half of the 0.5 s tween has passed, so red must lie strictly between 0.6 and 1. The test
    // does not fix the easing curve. The further 0.3 s below brings the total to 0.55 s, past the
    // end.
    h.StepSeconds(0.25);
    ASSERT_FALSE(steps.empty());
    EXPECT_GT(GateView::PawnColor().r, 0.6f);
    EXPECT_LT(GateView::PawnColor().r, 1);
    EXPECT_EQ(steps.back(), GateView::PawnColor());
    h.StepSeconds(0.3);
    EXPECT_EQ(GateView::PawnColor(), dark);

    // The soft reload whitens the pawns; the dark colour stays what it was even after the design changes.
    pace->BoardDarkenPercent = 0.9f;
    GateView::ResetStaticFields();
    EXPECT_EQ(GateView::PawnColor(), (engine::Color{1, 1, 1, 1}));
    // Computed afresh from 0.9, the colour would have channels of about 0.1. Still reading 0.6
    // shows that the first value was kept across the reset.
    EXPECT_EQ(GateView::PawnDarkColor(), dark);
}

TEST_F(GateViewTest, TheStaticResetClearsTheBoardStateButKeepsTheResultPage) {
    auto* pawn = scene->CreateRoot("Pawn")->AddComponent<PawnView>();
    // Everything set here differs from the value expected after the reset, so a field that the
    // reset skipped would fail its check.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    GateView::IsWinOrLose = true;
    GateView::InRoundSettlementProcessing = true;
    GateView::GotoNextWave = true;
    GateView::SetActivePawnBoardMask(true);
    GateView::SetSelectItemIndex(2);
    GateView::StageWinPageEnum = StageWinPageEnum::QuestStage;
    GateView::BusyPawnViews.insert(pawn);
    std::vector<Event<>*> events{&GateView::DespawnPawnsOrMonsterEvent, &GateView::RoundSettlementCompleteEvent,
                                 &GateView::EnterNextWaveCompleteEvent, &GateView::ShowCurrentWaveEvent,
                                 &GateView::SelectItemChangeAction,     &GateView::BattleResetEvent};
    for (Event<>* event : events) event->Add([] {});
    GateView::PawnChangeColorEvent.Add([](const engine::Color&) {});
    GateView::ShowWaveInfoEvent.Add([](int32_t, int32_t) {});
    scene->CreateRoot("GateView")->AddComponent<GateView>();

    GateView::ResetStaticFields();
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Null);
    EXPECT_FALSE(GateView::IsWinOrLose);
    EXPECT_FALSE(GateView::InRoundSettlementProcessing);
    EXPECT_FALSE(GateView::GotoNextWave);
    EXPECT_FALSE(GateView::ActivePawnBoardMask());
    EXPECT_EQ(GateView::SelectItemIndex(), -1);
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
    for (Event<>* event : events) EXPECT_TRUE(event->Empty());
    EXPECT_TRUE(GateView::PawnChangeColorEvent.Empty());
    EXPECT_TRUE(GateView::ShowWaveInfoEvent.Empty());
    // The gate view's node was not destroyed here, so the null comes from the reset alone.
    EXPECT_EQ(GateView::Instance(), nullptr);
    EXPECT_EQ(GateView::StageWinPageEnum, StageWinPageEnum::QuestStage) << "set by the screen that starts a fight";
    // The reset leaves this value alone, so the test moves it off QuestStage itself to keep that
    // from carrying over into later tests.
    GateView::StageWinPageEnum = StageWinPageEnum::AutoWin;
}

}  // namespace
