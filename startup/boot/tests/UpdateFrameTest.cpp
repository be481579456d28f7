#include "startup/boot/UpdateFrame.h"

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"

namespace {

class UpdateFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node* hud = h.Engine().CreateScene("Loading")->CreateRoot("Hud");
        engine::Node* labelNode = hud->CreateChild("Fps");
        labelNode->SetActive(false);
        label = labelNode->AddComponent<engine::Text>();
        fps = labelNode->AddComponent<UpdateFrame>();
        fps->MText = label;
        labelNode->SetActive(true);
    }
    testsupport::EngineHarness h;
    engine::Text* label = nullptr;
    UpdateFrame* fps = nullptr;
};

TEST_F(UpdateFrameTest, ThirtyFramesInHalfASecondShowSixty) {
    // 29 frames end before the period does; the 30th passes its end.
    h.StepFrames(29, 0.017);
    EXPECT_EQ(label->text, "");
    h.Step(0.017);
    EXPECT_EQ(label->text, "60 FPS");
    EXPECT_EQ(fps->CurrentFps(), 60);
}

TEST_F(UpdateFrameTest, TheNextPeriodGrowsFromTheOldEndSoALongFrameIsCaughtUp) {
    h.Step(1.2);  // one frame past the end at 0.5 s; the next end is 1.0 s, not 1.7 s
    EXPECT_EQ(label->text, "2 FPS");
    h.Step(0.01);  // 1.21 s closes the period ending at 1.0 s with its one frame
    EXPECT_EQ(label->text, "2 FPS");
    label->text.clear();
    h.Step(0.01);  // 1.22 s: the period runs to 1.5 s
    EXPECT_EQ(label->text, "");
    h.Step(0.5);  // 1.72 s: two frames in that period
    EXPECT_EQ(label->text, "4 FPS");
}

TEST_F(UpdateFrameTest, TheLabelsTopNodeSurvivesSceneLoads) {
    EXPECT_EQ(label->GetNode()->Parent()->GetScene(), &h.Engine().PersistentScene());
}

}  // namespace
