#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/EngineHarness.h"
#include "ui/cards/HeroTalentLevelView.h"

namespace {

struct HeroTalentLevelViewTest : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = h.Engine().CreateScene("Main");
    HeroTalentLevelView* badge = nullptr;

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(HeroTalentLevelView::TalentBackAddress, "sprite");
        engine::Node* root = scene->CreateRoot("Talent");
        badge = root->AddComponent<HeroTalentLevelView>();
        badge->TalentBack = root->CreateChild("Back")->AddComponent<engine::Image>();
        badge->TalentLevelText = root->CreateChild("Level")->AddComponent<engine::Text>();
    }
    void TearDown() override { AssetBundleManager::ResetStaticFields(); }

    bool Shown() const {
        const bool back = badge->TalentBack->GetNode()->ActiveSelf();
        EXPECT_EQ(back, badge->TalentLevelText->GetNode()->ActiveSelf());
        return back;
    }
};

TEST_F(HeroTalentLevelViewTest, ALevelAboveZeroShowsTheNumberAndZeroOrBelowHidesTheBadge) {
    struct Case {
        int32_t level;
        bool shown;
        const char* text;  // what the label holds afterwards
    };
    const Case cases[] = {{3, true, "3"}, {0, false, "3"}, {-1, false, "3"}, {12, true, "12"}};
    for (const Case& c : cases) {
        badge->SetData(c.level);
        EXPECT_EQ(Shown(), c.shown) << c.level;
        EXPECT_EQ(badge->TalentLevelText->text, c.text) << c.level;
    }
}

TEST_F(HeroTalentLevelViewTest, TheBackgroundIsLoadedOnceAndOnlyForAShownBadge) {
    badge->SetData(0);
    h.StepFrames(3);
    EXPECT_EQ(badge->TalentBack->sprite.address, "");
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 0u);

    badge->SetData(2);
    h.StepFrames(3);
    EXPECT_EQ(badge->TalentBack->sprite.address, HeroTalentLevelView::TalentBackAddress);
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 1u);
    badge->SetData(5);
    h.StepFrames(3);
    EXPECT_EQ(AssetBundleManager::DelegatedHandleCount(), 1u);
    EXPECT_EQ(badge->TalentLevelText->text, "5");
}

}  // namespace
