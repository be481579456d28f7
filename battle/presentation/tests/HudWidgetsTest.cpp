// The small HUD widgets of a battle driven on the engine harness's manual clock: the wave banner with the
// pace settings, the talent banner's show routine, and the special-rule line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/presentation/BattleRuleLineItem.h"
#include "battle/presentation/BattleTalentEffect.h"
#include "battle/presentation/WaveBossInfoView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/I18N.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

// Builds three small battle widgets in code, drives them on the harness's manual clock and reads
// back node state, text, alpha, sprite addresses and trigger history. SetUp adds the talent record
// before the base fixture's SetUp, then sets short pace times and fills the text dictionary and
// the asset content that the widgets look up. Each test makes its widget, starts it with Show,
// StartShow or SetData, and steps time between checks. The dictionary and the asset manager's
// fields are static and outlive a test, so TearDown clears them before the base TearDown.
class HudWidgetsTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        Add("TalentPoint", battletest::Json{{"id", "tp_fury"},
                                            {"name", "tp_fury"},
                                            {"display_name", "talent_fury"},
                                            {"description", ""},
                                            {"icon", "fury"},
                                            {"extra_attr", battletest::Json::array()},
                                            {"extra_skill", ""},
                                            {"extra_power", 0},
                                            {"variable_tag", battletest::Json::array()}});
        PresentationFixture::SetUp();
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        // These three times fix the checkpoints of the wave banner test: the wait ends at 0.5 s,
        // the fade-in at 0.7 s and the stay at 1.7 s. Change one and the steps in that test have
        // to move with it.
        pace.WaveSignShowDelay = 0.5f;
        pace.WaveSignShowDuration = 0.2f;
        pace.WaveSignStay = 1.0f;
        I18N::Dictionary()["boss_wave"] = "Boss wave";
        // The one placeholder takes the wave and the count together: wave 2 of 5 fills it with
        // "2/5" and gives "Wave 2/5".
        I18N::Dictionary()["wave_n"] = "Wave {0}";
        I18N::Dictionary()["talent_fury"] = "Fury";
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Talent/Sprites/Icons/fury", "sprite");
        h.Content().Put("Common/Sprites/CommonElementIconRed", "sprite");
    }
    void TearDown() override {
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    WaveBossInfoView* MakeBanner() {
        engine::Node* root = scene->CreateRoot("WaveBanner");
        // The banner starts hidden, so Show is called on an inactive node and has to activate it
        // itself once the delay is over.
        root->SetActive(false);
        auto* banner = root->AddComponent<WaveBossInfoView>();
        banner->NormalBackground = engine::NodeRef(root->CreateChild("Normal"));
        banner->BossBackground = engine::NodeRef(root->CreateChild("Boss"));
        banner->Text = engine::Ref<engine::Text>(root->CreateChild("Text")->AddComponent<engine::Text>());
        banner->CanvasGroup = engine::Ref<engine::CanvasGroup>(root->AddComponent<engine::CanvasGroup>());
        return banner;
    }

    // Both output pairs, UI and world, are wired whichever side is asked for, and UseForHero alone
    // differs. That lets a test check that the other pair stays empty.
    BattleTalentEffect* MakeTalent(bool forHero) {
        engine::Node* root = scene->CreateRoot(forHero ? "HeroTalent" : "MonsterTalent");
        auto* talent = root->AddComponent<BattleTalentEffect>();
        talent->UseForHero = forHero;
        talent->TalentIconImg = engine::Ref<engine::Image>(root->CreateChild("Img")->AddComponent<engine::Image>());
        talent->TalentNameUI =
            engine::Ref<engine::AdvancedTextUi>(root->CreateChild("NameUi")->AddComponent<engine::AdvancedTextUi>());
        talent->TalentIconSprite =
            engine::Ref<engine::SpriteRenderer>(root->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>());
        talent->TalentName =
            engine::Ref<engine::AdvancedText>(root->CreateChild("Name")->AddComponent<engine::AdvancedText>());
        auto* animator = root->AddComponent<engine::Animator>();
        // The controller declares the two triggers whose firing order the tests read back through
        // TriggerHistory.
        for (const char* trigger : {"Default", "Show"})
            animator->controller.parameters.push_back(
                {.name = trigger, .type = engine::AnimatorParameterType::Trigger});
        talent->Animator = engine::Ref<engine::Animator>(animator);
        return talent;
    }
};

TEST_F(HudWidgetsTest, TheWaveBannerFadesInAfterItsDelayStaysAndHidesWithTheWaveText) {
    struct Case {
        int32_t wave, count;
        bool boss;
        std::string text;
    };
    // The last wave counts as the boss wave, so 5 of 5 takes the boss text and background while 2
    // of 5 takes the numbered text. A battle of a single wave, 1 of 1, is a boss wave at once.
    for (const Case& c :
         {Case{5, 5, true, "Boss wave"}, Case{2, 5, false, "Wave 2/5"}, Case{1, 1, true, "Boss wave"}}) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.wave));
        WaveBossInfoView* banner = MakeBanner();
        engine::Node* node = banner->GetNode();
        banner->Show(c.wave, c.count);
        // Time since Show at the checks below: 0.45 s is still inside the 0.5 s delay; 0.55 s is
        // 0.05 s into the 0.2 s fade, hence an alpha under one half; 0.85 s is past the fade; 1.55
        // s is still within the stay that ends at 1.7 s; at 1.95 s the banner has faded out and
        // its node is off.
        h.StepSeconds(0.45);
        EXPECT_FALSE(node->ActiveSelf()) << "waits WaveSignShowDelay";
        h.StepSeconds(0.1);
        ASSERT_TRUE(node->ActiveSelf());
        EXPECT_LT(banner->CanvasGroup.Get()->alpha, 0.5f);
        EXPECT_EQ(banner->ModelView().IsBoss, c.boss);
        EXPECT_EQ(banner->Text.Get()->text, c.text);
        EXPECT_EQ(banner->BossBackground.Get()->ActiveSelf(), c.boss);
        EXPECT_EQ(banner->NormalBackground.Get()->ActiveSelf(), !c.boss);
        h.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(banner->CanvasGroup.Get()->alpha, 1) << "faded in over WaveSignShowDuration";
        h.StepSeconds(0.7);
        EXPECT_FLOAT_EQ(banner->CanvasGroup.Get()->alpha, 1) << "stays WaveSignStay";
        h.StepSeconds(0.4);
        EXPECT_FALSE(node->ActiveSelf());
        EXPECT_FLOAT_EQ(banner->CanvasGroup.Get()->alpha, 0);
    }
}

TEST_F(HudWidgetsTest, ATalentBannerStartedAgainRestartsItsTimingInsteadOfRunningTwice) {
    BattleTalentEffect* talent = MakeTalent(true);
    engine::Animator& animator = *talent->Animator.Get();
    talent->StartShow();
    // Two starts before a frame has run must leave a single "Show" in the history, so the second
    // call replaces the pending run and does not add one.
    talent->StartShow();
    h.StepFrames(2);
    EXPECT_EQ(animator.TriggerHistory(), std::vector<std::string>{"Show"});

    // Started again a second in: the first run's "Default" never comes; the new one's comes 2 s after it.
    h.StepSeconds(1.0);
    talent->StartShow();
    h.StepFrames(2);
    EXPECT_EQ(animator.TriggerHistory(), (std::vector<std::string>{"Show", "Show"}));
    // About 2.5 s have now passed since the first start but only about 1.5 s since the restart. A
    // first run left alive would have fired its "Default" at 2 s and made the history three
    // entries long.
    h.StepSeconds(1.5);
    EXPECT_EQ(animator.TriggerHistory().size(), 2u) << "the first run was stopped";
    // This takes the restarted run to about 2.1 s, just past its 2 s mark.
    h.StepSeconds(0.6);
    EXPECT_EQ(animator.TriggerHistory(), (std::vector<std::string>{"Show", "Show", "Default"}));
    // A further 3 s shows that no late trigger follows from either run.
    h.StepSeconds(3);
    EXPECT_EQ(animator.TriggerHistory().size(), 3u);
}

TEST_F(HudWidgetsTest, ATalentBannerShowsTheTalentOnTheUiPairForHeroesAndTheWorldPairForMonsters) {
    for (bool forHero : {true, false}) {
        SCOPED_TRACE(forHero ? "hero" : "monster");
        BattleTalentEffect* talent = MakeTalent(forHero);
        // SetData alone fires "Default" and never "Show"; the show routine needs its own StartShow
        // call. The name comes from the record's display_name through the dictionary,
        // "talent_fury" to "Fury", and the record's icon ends the sprite address.
        talent->SetData("tp_fury");
        h.StepFrames(3);
        EXPECT_EQ(talent->Animator.Get()->TriggerHistory(), std::vector<std::string>{"Default"});
        EXPECT_EQ(talent->TalentNameUI.Get()->text, forHero ? "Fury" : "");
        EXPECT_EQ(talent->TalentName.Get()->text, forHero ? "" : "Fury");
        EXPECT_EQ(talent->TalentIconImg.Get()->sprite.address, forHero ? "Talent/Sprites/Icons/fury" : "");
        EXPECT_EQ(talent->TalentIconSprite.Get()->sprite.address, forHero ? "" : "Talent/Sprites/Icons/fury");
    }
}

TEST_F(HudWidgetsTest, TheSpecialRuleLineShowsTheElementIconAndTheMultiplier) {
    engine::Node* root = scene->CreateRoot("Rule");
    auto* item = root->AddComponent<BattleSpecialRuleItem>();
    item->RuleImg = engine::Ref<engine::Image>(root->CreateChild("Img")->AddComponent<engine::Image>());
    item->BuffedValue = engine::Ref<engine::Text>(root->CreateChild("Value")->AddComponent<engine::Text>());
    // The multiplier 3 is written in front of the "x", and Red picks the sprite address that SetUp
    // registered.
    item->SetData(ElementEnum::Red, 3);
    h.StepFrames(3);
    EXPECT_EQ(item->BuffedValue.Get()->text, "3x");
    EXPECT_EQ(item->RuleImg.Get()->sprite.address, "Common/Sprites/CommonElementIconRed");
}

}  // namespace
