// The resource bar on the engine harness with a fixed step of one frame: the start delay, the counting speed by
// kind, the bar from the stock before the gain to the stock after it, the full state and the plain amount.

#include <gtest/gtest.h>

#include <string>

#include "features/campaign/preview/tests/PreviewFixture.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"

namespace {

using namespace preview_test;

class DropItemViewTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        DropItemView::FixedTimeStep = static_cast<float>(testsupport::EngineHarness::kFrame);
        Player();
        user->Food = 500;
        user->MaxFood = 1000;
        user->Recruits = 30;
        user->MaxRecruits = 100;
        data.PlayerSection().PlayerMaxLevel = 10;
        data.PlayerSection().ExpPerLevel = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    }
    void TearDown() override {
        DropItemView::FixedTimeStep = 0.02f;
        PreviewFixture::TearDown();
    }

    DropItemView* MakeBar() {
        engine::Node* root = h.Engine().ActiveScene()->CreateRoot("Bar");
        engine::Node* slider = root->CreateChild("Slider");
        engine::Node* fill = slider->CreateChild("Fill");
        auto* view = root->AddComponent<DropItemView>();
        view->IconImage = root->CreateChild("Icon")->AddComponent<engine::Image>();
        view->NumberText = root->CreateChild("Number")->AddComponent<engine::Text>();
        view->ProgressSlider = slider->AddComponent<engine::Slider>();
        view->FillImage = fill->AddComponent<engine::Image>();
        view->FullTextNode = root->CreateChild("Full");
        view->BlackCoverNode = root->CreateChild("Cover");
        view->FullSprite.address = "Bars/Full";
        view->NotFullSprite.address = "Bars/NotFull";
        return view;
    }
    static std::string Number(DropItemView* view) { return view->NumberText->text; }
    static float Bar(DropItemView* view) { return view->ProgressSlider->Value(); }
    static bool FullShown(DropItemView* view) {
        return view->FullTextNode->ActiveSelf() && view->BlackCoverNode->ActiveSelf() &&
               view->FillImage->sprite.address == "Bars/Full";
    }
};

TEST_F(DropItemViewTest, AGainCountsUpAfterTheStartDelayWhileTheBarFillsFromTheStockBeforeIt) {
    DropItemView* bar = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(bar, {DropItemEnum::Food, 100, false});
    EXPECT_FLOAT_EQ(Bar(bar), 0.4f);
    EXPECT_EQ(Number(bar), "x0");
    EXPECT_FALSE(FullShown(bar));
    EXPECT_EQ(bar->FillImage->sprite.address, "Bars/NotFull");
    h.StepFrames(25);  // less than the start delay
    EXPECT_EQ(Number(bar), "x0");
    EXPECT_FLOAT_EQ(Bar(bar), 0.4f);
    h.StepFrames(60);  // about one second of counting: half way
    EXPECT_NEAR(std::stoi(Number(bar).substr(1)), 50, 2);
    EXPECT_NEAR(Bar(bar), 0.45f, 0.002f);
    h.StepFrames(40);
    EXPECT_NE(Number(bar), "x100");  // two seconds are not over yet
    h.StepFrames(25);
    EXPECT_EQ(Number(bar), "x100");
    EXPECT_FLOAT_EQ(Bar(bar), 0.5f);
    EXPECT_FALSE(bar->_showProgress);
}

TEST_F(DropItemViewTest, RecruitsCountInTwoThirdsOfASecond) {
    DropItemView* bar = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(bar, {DropItemEnum::Recruits, 20, false});
    EXPECT_FLOAT_EQ(Bar(bar), 0.1f);
    h.StepFrames(25 + 35);
    EXPECT_NE(Number(bar), "x20");
    h.StepFrames(7);
    EXPECT_EQ(Number(bar), "x20");
    EXPECT_FLOAT_EQ(Bar(bar), 0.3f);
}

TEST_F(DropItemViewTest, AFullStorageShowsTheCoverAndTheMarkAndStillCounts) {
    user->Food = 1200;
    DropItemView* bar = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(bar, {DropItemEnum::Food, 100, false});
    EXPECT_TRUE(FullShown(bar));
    EXPECT_FLOAT_EQ(bar->_sliderShowNumber, 1200);  // the bar starts at 1.2, drawn full
    EXPECT_FLOAT_EQ(Bar(bar), 1);
    h.StepFrames(25 + 125);
    EXPECT_EQ(Number(bar), "x100");
    EXPECT_FLOAT_EQ(Bar(bar), 1);
    EXPECT_TRUE(FullShown(bar));
}

TEST_F(DropItemViewTest, ExpAtTheHighestLevelIsFullAndBelowItMeasuresTheLevelsExp) {
    user->Exp = 40;
    DropItemView* below = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(below, {DropItemEnum::Exp, 10, false});
    EXPECT_FLOAT_EQ(Bar(below), 0.6f);  // (40 - 10) of the 50 of level 5
    EXPECT_FALSE(FullShown(below));

    user->Level = 10;
    DropItemView* top = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(top, {DropItemEnum::Exp, 10, false});
    EXPECT_TRUE(FullShown(top));
    EXPECT_FLOAT_EQ(Bar(top), 1);
    h.StepFrames(25 + 125);
    EXPECT_EQ(Number(top), "x10");
}

TEST_F(DropItemViewTest, WithoutAnimationOrWithoutABarTheAmountShowsAtOnce) {
    DropItemView* quick = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(quick, {DropItemEnum::Food, 100, true});
    EXPECT_EQ(Number(quick), "x100");
    EXPECT_FLOAT_EQ(Bar(quick), 0.5f);
    h.StepFrames(40);
    EXPECT_EQ(Number(quick), "x100");
    EXPECT_FLOAT_EQ(Bar(quick), 0.5f);

    DropItemView* gems = MakeBar();
    gems->SetData(DropItemEnum::Gem, 7, false, 0, StageWinPageView::IntMax, false);
    EXPECT_EQ(Number(gems), "x7");
    EXPECT_FALSE(gems->ProgressSlider->GetNode()->ActiveSelf());
    h.StepFrames(40);
    EXPECT_EQ(Number(gems), "x7");
}

TEST_F(DropItemViewTest, AStorageWithoutCapacityDrawsAFullBarWithoutDividing) {
    user->MaxFood = 0;
    user->Food = 0;
    DropItemView* bar = MakeBar();
    StageWinPageView::ProcessExpFoodIronRecruits(bar, {DropItemEnum::Food, 0, false});
    EXPECT_FLOAT_EQ(Bar(bar), 1);
    EXPECT_TRUE(FullShown(bar));
    h.StepFrames(30);
    EXPECT_FLOAT_EQ(Bar(bar), 1);
    EXPECT_THROW(StageWinPageView::ProcessExpFoodIronRecruits(bar, {static_cast<DropItemEnum>(10), 1, false}),
                 std::out_of_range);
}

}  // namespace
