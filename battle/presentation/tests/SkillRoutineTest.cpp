#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    const Lines lines = recorder.Take();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Mana hero0 " + std::to_string(-HeroAt(0)->MaxMana())) << "the caster's mana is spent first";
    EXPECT_EQ(lines[2], "Hp enemy0 -40");
}

TEST_F(SkillRoutineTest, TheRoutineCountsItsPlaybackUntilThePlaybackHasFinished) {
    auto shown = Cast(1);  // paced by its effect's copies
    ASSERT_TRUE(shown);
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

    // The queue's reset stops the routine with its playback unfinished: the count stays for the gate view's
    // own reset to clear.
    queue->StopAllRoutines();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 1);
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
