/*
 * Starts skill playbacks that stay unfinished while their effect templates are awaited, then
 * empties the listener's static registry in two ways. The finish flag tells the two apart: the
 * instance reset ends what it removes, the static one leaves it untouched.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/SkillPlayProgress.h"
#include "battle/presentation/tests/PresentationTestSupport.h"

namespace {

// The presentation queue in the battle scene, with skill playbacks that wait on their effect templates.
class QueueResetPlaybackTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        // Runs ahead of the base set-up, so the effects are already in place when that runs.
        AddHeroSkillEffects();
        PresentationFixture::SetUp();
        listener = scene->CreateRoot("Presentation")->AddComponent<BattleViewEventListener>();
    }
    void TearDown() override {
        // Both registries are static and outlive the test; entries left here would be counted by
        // the next one.
        BattleViewEventListener::ResetStaticFields();
        SkillPlayProgress::ResetStaticFields();
        PresentationFixture::TearDown();
    }
    // A started playback of the slot's skill, which waits for its effect's template.
    static std::shared_ptr<SkillPlayProgress> Playing(int32_t slot) {
        auto playback = std::make_shared<SkillPlayProgress>(Cast(slot), nullptr);
        playback->Start(true);
        EXPECT_FALSE(playback->IsFinish);
        return playback;
    }

    BattleViewEventListener* listener = nullptr;
};

TEST_F(QueueResetPlaybackTest, AResetForceEndsEveryPlaybackWhileTheStaticResetOnlyForgetsThem) {
    const auto first = Playing(1);
    const auto second = Playing(1);
    // A reference, so the later size checks read the live map and its address can be compared at
    // the end.
    auto& registry = BattleViewEventListener::SkillPlayProgresses();
    ASSERT_EQ(registry.size(), 2u);
    listener->Reset();
    EXPECT_TRUE(first->IsFinish);
    EXPECT_TRUE(second->IsFinish);
    EXPECT_EQ(registry.size(), 0u);

    const auto third = Playing(1);
    BattleViewEventListener::ResetStaticFields();
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_FALSE(third->IsFinish);
    EXPECT_EQ(&registry, &BattleViewEventListener::SkillPlayProgresses()) << "the map is emptied, not replaced";
}

}  // namespace
