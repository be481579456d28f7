#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "platform/engine/Routine.h"

using namespace presentationtest;

namespace {

using Lines = std::vector<std::string>;

class SkillRoutineTest : public PresentationFixture {
protected:
    void SetUp() override {
        AddHeroSkillEffects();
        PresentationFixture::SetUp();
    }
    engine::RoutineHandle Play(std::shared_ptr<NewAttackResult> result) {
        return queue->StartRoutine(
            AbstractBattleViewEvent::ProcessSkillRoutine(std::move(result), [this] { ++callbacks; }));
    }

    int callbacks = 0;
};

TEST_F(SkillRoutineTest, ASkillWithoutVisualEffectsPlaysWholeAndCallsBackAtOnce) {
    auto result = Cast(0);
    ASSERT_TRUE(result);
    ViewEventRecorder recorder(UnitNames());
    engine::RoutineHandle routine = Play(result);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 0);
    // The caster's mana is spent first, then each target's hit is played once.
    EXPECT_EQ(recorder.Take(),
              (Lines{"Mana hero0 " + std::to_string(-HeroAt(0)->MaxMana()), "ManaFull hero0", "Hp enemy0 -40",
                     "Harm enemy0 -40 None HealthChange", "Hp enemy1 -40", "Harm enemy1 -40 None HealthChange",
                     "Hp enemy2 -40", "Harm enemy2 -40 None HealthChange"}));
}

TEST_F(SkillRoutineTest, TheRoutineCountsItsPlaybackUntilThePlaybackHasFinished) {
    auto shown = Cast(1);  // paced by its effect's copies, whose template stays loading
    ASSERT_TRUE(shown);
    h.Hold("BattleEffect/");
    engine::RoutineHandle routine = Play(shown);
    h.StepFrames(10);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);
    EXPECT_EQ(callbacks, 0);

    // A null result ends at once without counting or calling back.
    engine::RoutineHandle none = Play(nullptr);
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);
    EXPECT_EQ(callbacks, 0);

    // Forcing the playback to end lets the routine go on at the next frame: uncounted, one callback.
    auto& playbacks = BattleViewEventListener::SkillPlayProgresses();
    ASSERT_EQ(playbacks.size(), 1u);
    playbacks.begin()->second->ForceEnd();
    h.Step();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 0);
    EXPECT_EQ(callbacks, 1);
    h.StepFrames(3);
    EXPECT_EQ(callbacks, 1) << "called back once";

    callbacks = 0;
    routine = Play(shown);
    h.Step();
    ASSERT_TRUE(routine.IsRunning());
    ASSERT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);

    // The queue's reset stops the routine with its playback unfinished: the count stays for the gate view's
    // own reset to clear.
    queue->StopAllRoutines();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
