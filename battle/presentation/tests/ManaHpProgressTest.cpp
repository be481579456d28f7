// The unit bar blocks driven as the battle drives them: bound to a unit mirror, then fed the health changes of
// the owning view and the presentation's mana, turn, attack and resynchronisation events, on a bar laid out in
// code under the engine harness with its manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroManaHpProgress.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"

namespace {

using Mirror = std::shared_ptr<BattleUnitModelViewObject>;

// Makes one animator layer from a list of state names. The first name should be the resting state:
// the tests expect it on an animator that has not been told to play anything else. The states
// loop, so stepping the clock does not run them out.
engine::AnimatorLayerData Layer(std::vector<std::string> states) {
    engine::AnimatorLayerData layer;
    for (auto& name : states) {
        engine::AnimatorStateData state;
        state.name = name;
        state.loop = true;
        layer.states.push_back(state);
    }
    return layer;
}

// Puts bars built in code on unit mirrors and feeds them events. The mirror is shared between test
// and bar, so a check can read the outcome from either. The bars, the shared blink phase and the
// events keep static state, which is why resets run both before and after each test; a leftover
// would let one test's bar or phase show up in the next.
class ManaHpProgressTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        ManaHpProgress::ResetStaticFields();
        HeroManaHpProgress::ResetStaticFields();
        ShowChangingUiBase::ResetStaticFields();
        BattleUiView::ResetStaticFields();
    }
    void TearDown() override {
        ManaHpProgress::ResetStaticFields();
        HeroManaHpProgress::ResetStaticFields();
        ShowChangingUiBase::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        HeroView::ResetStaticFields();
        // The tutorial test registers a listener that captures a local vector by reference and
        // does not remove it itself, so the messenger has to be reset before another test can send
        // a step.
        Messenger::ResetStaticFields();
        I18N::Dictionary().clear();
        PresentationFixture::TearDown();
    }

    // A display on two sliders under parent, animated over interval seconds (the first value after enabling
    // jumps); its sliders keep their fill image at "Fill Area/Fill".
    static ShowChangingProgress* Progress(engine::Node* parent, const char* name, float interval) {
        // The node layout matters beyond this helper: the material test finds the fill images
        // again by the path "Slider0/Fill Area/Fill" and its Slider1 twin.
        engine::Node* node = parent->CreateChild(name);
        auto* progress = node->AddComponent<ShowChangingProgress>();
        for (const char* slider : {"Slider0", "Slider1"}) {
            engine::Node* s = node->CreateChild(slider);
            s->CreateChild("Fill Area")->CreateChild("Fill")->AddComponent<engine::Image>();
            (std::string(slider) == "Slider0" ? progress->Slider0 : progress->Slider1) =
                engine::Ref<engine::Slider>(s->AddComponent<engine::Slider>());
        }
        progress->ChangingInterval = interval;
        return progress;
    }

    // A bar of type T laid out as the templates lay it out: health and mana bars, numbers, segments, the fire
    // effect with its animator and the skill name banner.
    template <class T>
    T* MakeBar(const std::string& name, float manaInterval = 0, bool activate = true) {
        engine::Node* root = scene->CreateRoot(name);
        root->SetActive(false);  // enabled once its fields are set, as an instantiated template is
        auto* bar = root->AddComponent<T>();
        // With an interval of 0 the value can be read right after an event, without stepping the
        // clock. The mana bar's interval is a parameter because one test watches an animated fill.
        bar->HpProgress = engine::Ref<ShowChangingProgress>(Progress(root, "Hp", 0));
        bar->ManaProgress = engine::Ref<ShowChangingProgress>(Progress(root, "Mana", manaInterval));
        bar->HpText = engine::Ref<engine::Text>(root->CreateChild("HpText")->AddComponent<engine::Text>());
        bar->AttackInfoText = engine::Ref<engine::Text>(root->CreateChild("Turns")->AddComponent<engine::Text>());
        bar->ExtraHpBar = engine::NodeRef(root->CreateChild("Extra"));
        bar->MaxHpLimitBar = engine::NodeRef(root->CreateChild("Limit"));
        auto* fire = root->CreateChild("Fire")->AddComponent<engine::Animator>();
        // "Idle" comes first so that a fire that has not been lit reads as idle.
        fire->controller.layers.push_back(Layer({"Idle", ManaHpProgress::FireState}));
        bar->AttackFireAnimator = engine::Ref<engine::Animator>(fire);
        engine::Node* banner = root->CreateChild("SkillName");
        bar->SkillNameContent = engine::NodeRef(banner);
        bar->SkillNameContentBg = engine::Ref<engine::Image>(banner->AddComponent<engine::Image>());
        // The alpha starts at 0 so that the banner's fade-in is visible to a test, and the three
        // colour channels differ so that a name text which failed to copy this colour would be
        // noticed.
        bar->SkillNameContentBg.Get()->color = {0.5f, 0.25f, 1.0f, 0.0f};
        bar->SkillNameText = engine::Ref<engine::Text>(banner->CreateChild("Name")->AddComponent<engine::Text>());
        // MakeHeroBar passes false here because it still has fields to set before the bar may be
        // enabled.
        if (activate) root->SetActive(true);
        return bar;
    }

    // Extends the common bar with the hero's images, sprite addresses and blink animator while the
    // root is still inactive, then enables it. The sprite strings are plain markers that tests
    // compare with the address an image ends up with.
    HeroManaHpProgress* MakeHeroBar(const std::string& name) {
        auto* bar = MakeBar<HeroManaHpProgress>(name, 0, false);
        engine::Node* root = bar->GetNode();
        for (const char* image : {"HpImage", "HpBack", "ManaImage", "ManaBack", "Border"})
            root->CreateChild(image)->AddComponent<engine::Image>();
        bar->HpImage = engine::Ref<engine::Image>(root->Find("HpImage")->GetComponent<engine::Image>());
        bar->HpBackImage = engine::Ref<engine::Image>(root->Find("HpBack")->GetComponent<engine::Image>());
        bar->ManaImage = engine::Ref<engine::Image>(root->Find("ManaImage")->GetComponent<engine::Image>());
        bar->ManaBackImage = engine::Ref<engine::Image>(root->Find("ManaBack")->GetComponent<engine::Image>());
        bar->LowHpBorder = engine::Ref<engine::Image>(root->Find("Border")->GetComponent<engine::Image>());
        bar->HpNormalSpriteFg = {"hp_fg"};
        bar->HpNormalSpriteBg = {"hp_bg"};
        bar->HpDyingSpriteFg = {"hp_dying_fg"};
        bar->HpDyingSpriteBg = {"hp_dying_bg"};
        bar->ManaNormalSpriteFg = {"mana_fg"};
        bar->ManaNormalSpriteBg = {"mana_bg"};
        bar->ManaFullSpriteFg = {"mana_full_fg"};
        bar->ManaFullSpriteBg = {"mana_full_bg"};
        // With a base health of 100 the dying look starts below 30: 29 has it, 30 does not.
        bar->DyingRate = 0.3f;
        auto* animator = root->CreateChild("Blink")->AddComponent<engine::Animator>();
        // Health and mana blink on separate layers, 0 and 1, so that one can run while the other
        // rests. Tests pass these indexes to State, so the order of the two pushes must stay.
        animator->controller.layers.push_back(
            Layer({HeroManaHpProgress::NormalState, HeroManaHpProgress::HpBlinkState}));
        animator->controller.layers.push_back(
            Layer({HeroManaHpProgress::NormalState, HeroManaHpProgress::ManaBlinkState}));
        bar->ManaHpInfoAnimator = engine::Ref<engine::Animator>(animator);
        root->SetActive(true);
        return bar;
    }

    // Each call makes a separate mirror of the same unit. What a bar writes into its mirror does
    // not reach the model, and a second mirror still stands for the same unit because bars match
    // units by Guid.
    static Mirror HeroMirror(int32_t slot = 1) { return std::make_shared<BattleUnitModelViewObject>(*HeroAt(slot)); }
    static Mirror EnemyMirror(int32_t slot) { return std::make_shared<BattleUnitModelViewObject>(*EnemyAt(slot)); }
    // Writes the fields without raising an event, so it has to run before SetWarrior for a bar to
    // show the numbers.
    static void SetHealth(BattleUnitModelViewObject& unit, int64_t base, int64_t max, int64_t health) {
        unit.BaseHealth = base;
        unit.MaxHealth = max;
        unit.Health = health;
    }

    static float Value(const engine::Ref<ShowChangingProgress>& bar) { return bar.Get()->Value(); }
    // The extra and limit segments show their share of base health as a horizontal scale, so 0.2
    // means a fifth of the base.
    static float ScaleX(const engine::NodeRef& node) { return node.Get()->Rect().localScale.x; }
    static const std::string& Text(const engine::Ref<engine::Text>& text) { return text.Get()->text; }
    // The state info can only be asked whether it has a given name, so the known names are tried
    // in turn. "?" means that the layer is in none of them, which makes a comparison fail with a
    // readable value.
    static std::string State(engine::Animator& animator, int32_t layer) {
        engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(layer);
        for (const char* name : {"Idle", ManaHpProgress::FireState, HeroManaHpProgress::NormalState,
                                 HeroManaHpProgress::HpBlinkState, HeroManaHpProgress::ManaBlinkState})
            if (info.IsName(name)) return name;
        return "?";
    }
};

TEST_F(ManaHpProgressTest, HealthShowsTheExtraAndLimitSegmentsAndTheNumberByUnitKind) {
    // The fixture's enemy record is copied before its type is changed, so the shared record keeps
    // its own. The mirrors hold pointers to these locals, which therefore have to live through the
    // whole loop.
    GdsAbstractFighter titan = *EnemyMirror(0)->GdsAbstractFighter;
    titan.Type = GdsEnumMonsterType::Titan;
    GdsAbstractFighter rareTitan = titan;
    rareTitan.Type = GdsEnumMonsterType::RareTitan;
    struct Case {
        const char* name;
        bool hero;
        const GdsAbstractFighter* fighter;  // null: the fixture's record
        int64_t base, max, health;
        float value, extra, limit;
        std::string text;
    };
    // Base health is the divisor throughout. At base 100 and health 120 the bar is capped at 1 and
    // the 20 above base give an extra segment of 0.2; with the maximum cut to 80 the bar stands at
    // 0.8 and the missing 20 give a limit segment of 0.2. The text is the health for heroes,
    // "health/maximum" for both titan kinds and empty for a normal enemy.
    const std::vector<Case> cases = {
        {"hero above base", true, nullptr, 100, 120, 120, 1.0f, 0.2f, 0, "120"},
        {"maximum cut", true, nullptr, 100, 80, 80, 0.8f, 0, 0.2f, "80"},
        {"hero hurt", true, nullptr, 100, 100, 25, 0.25f, 0, 0, "25"},
        {"titan", false, &titan, 12000, 12000, 3500, 3500.0f / 12000, 0, 0, "3500/12000"},
        {"rare titan", false, &rareTitan, 12000, 12000, 3500, 3500.0f / 12000, 0, 0, "3500/12000"},
        {"normal enemy", false, nullptr, 200, 200, 50, 0.25f, 0, 0, ""},
        // A record without base health: an empty bar, no division by zero.
        {"no base health", true, nullptr, 0, 0, 10, 0, 0, 0, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mirror unit = c.hero ? HeroMirror() : EnemyMirror(0);
        // The record has to be swapped before SetWarrior, which picks the text form from the
        // unit's type.
        if (c.fighter) unit->GdsAbstractFighter = c.fighter;
        SetHealth(*unit, c.base, c.max, c.health);
        auto* bar = MakeBar<ManaHpProgress>(std::string("Bar ") + c.name);
        bar->SetWarrior(unit);
        EXPECT_FLOAT_EQ(Value(bar->HpProgress), c.value);
        EXPECT_FLOAT_EQ(ScaleX(bar->ExtraHpBar), c.extra);
        EXPECT_FLOAT_EQ(ScaleX(bar->MaxHpLimitBar), c.limit);
        EXPECT_EQ(Text(bar->HpText), c.text);
        EXPECT_EQ(bar->MaxHp, c.max);
    }
}

TEST_F(ManaHpProgressTest, HealthChangesOfItsOwnUnitClampBetweenZeroAndMaxHealth) {
    Mirror unit = HeroMirror();
    SetHealth(*unit, 100, 110, 90);
    auto* bar = MakeBar<ManaHpProgress>("Bar");
    bar->SetWarrior(unit);
    // 90 + 50 would be 140 and is cut to the maximum of 110, not to the base of 100. The 10 above
    // base give the extra segment of 0.1.
    bar->OnWarriorHpChange(unit->Guid, 50);
    EXPECT_EQ(bar->Hp(), 110);
    EXPECT_FLOAT_EQ(ScaleX(bar->ExtraHpBar), 0.1f);
    bar->OnWarriorHpChange(HeroAt(0)->Guid, -30);
    EXPECT_EQ(bar->Hp(), 110) << "another unit's change";
    // 110 - 500 stops at 0, and the bar and the number follow the clamped value.
    bar->OnWarriorHpChange(unit->Guid, -500);
    EXPECT_EQ(bar->Hp(), 0);
    EXPECT_FLOAT_EQ(Value(bar->HpProgress), 0);
    EXPECT_EQ(Text(bar->HpText), "0");
}

TEST_F(ManaHpProgressTest, FullManaShowsSAndTheRememberedTurnComesBackWhenTheCastDropsIt) {
    Mirror unit = HeroMirror();
    unit->Mana = 0;
    unit->Turns = 2;
    auto* bar = MakeBar<ManaHpProgress>("Bar");
    bar->SetWarrior(unit);
    // The count shown is one more than the stored turns: 2 reads "3".
    EXPECT_EQ(Text(bar->AttackInfoText), "3");

    PawnView::WarriorManaChangeEvent.Invoke(HeroAt(0)->Guid, 100);
    EXPECT_EQ(bar->Mana(), 0) << "another unit's mana";
    // Mana changes are differences that add up: 60 leaves the bar short, and 40 more reaches the
    // unit's maximum of 100 and switches the text to "S".
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, 60);
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, 40);
    EXPECT_EQ(unit->Mana, 100);
    EXPECT_FLOAT_EQ(Value(bar->ManaProgress), 1);
    EXPECT_EQ(Text(bar->AttackInfoText), ManaHpProgress::ManaFullString);
    // Turn changes and the round's end keep "S" while mana is full.
    AbstractBattleViewEvent::BattleUnitTurnChangeEvent.Invoke(unit->Guid, 1);
    GateView::RoundSettlementCompleteEvent.Invoke();
    EXPECT_EQ(Text(bar->AttackInfoText), ManaHpProgress::ManaFullString);

    // Spending the mana brings back the text from before the bar was full, "3" from 2 turns. It is
    // not worked out again from the turn event received meanwhile, which stored 1 in the mirror
    // and would read "2".
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, -100);
    EXPECT_EQ(unit->Mana, 0);
    EXPECT_EQ(Text(bar->AttackInfoText), "3");
    EXPECT_EQ(unit->Turns, 1) << "the turn event is stored in the mirror";
}

TEST_F(ManaHpProgressTest, ACastPlayedFromTheModelsResultShowsItsNameAndBringsTheCountBack) {
    I18N::Dictionary()[HeroAt(0)->GdsSkill()->DisplayName] = "Spark";
    Mirror unit = HeroMirror(0);
    unit->Mana = 0;
    unit->Turns = 4;
    auto* bar = MakeBar<ManaHpProgress>("Bar");
    bar->SetWarrior(unit);
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, unit->MaxMana());
    ASSERT_EQ(Text(bar->AttackInfoText), ManaHpProgress::ManaFullString);

    std::shared_ptr<NewAttackResult> result = Cast(0);
    ASSERT_TRUE(result);
    // A cast reaches the bar by two ways. The attack event brings up the name banner, and the
    // skill routine on the queue applies the mana result, so both have to be run for the checks
    // below.
    AbstractBattleViewEvent::AttackEvent.Invoke(result);
    queue->StartRoutine(AbstractBattleViewEvent::ProcessSkillRoutine(result, nullptr));
    h.StepFrames(2);
    EXPECT_TRUE(bar->SkillNameContent.Get()->ActiveSelf());
    EXPECT_EQ(Text(bar->SkillNameText), "Spark");
    EXPECT_EQ(unit->Mana, 0) << "the cast's mana result spent the bar";
    EXPECT_EQ(bar->Mana(), 0);
    // The 4 turns held since before the bar was full, plus one.
    EXPECT_EQ(Text(bar->AttackInfoText), "5");
}

TEST_F(ManaHpProgressTest, AnAnimatedFillIsChangingUntilItEndsAndThenAnnouncesTheFullBar) {
    Mirror unit = HeroMirror();
    unit->Mana = 0;
    auto* bar = MakeBar<ManaHpProgress>("Bar", 0.5f);
    std::vector<std::string> full;
    auto listen = ManaHpProgress::PlayManaFullEffectAction.Subscribe([&](const std::string& g) { full.push_back(g); });
    bar->SetWarrior(unit);  // the first value after enabling jumps
    EXPECT_FALSE(bar->ManaIsChanging);
    EXPECT_TRUE(full.empty());

    // The flag has to be up as soon as the event returns, before a frame has run, so that a caller
    // asking at once sees a fill in progress.
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, 100);
    EXPECT_TRUE(bar->ManaIsChanging);
    // The fill takes 0.5 s: at 0.3 s it is still running and nothing is announced, at 0.7 s it has
    // ended and the unit's Guid is announced once.
    h.StepSeconds(0.3);
    EXPECT_TRUE(bar->ManaIsChanging);
    EXPECT_TRUE(full.empty());
    h.StepSeconds(0.4);
    EXPECT_FALSE(bar->ManaIsChanging);
    EXPECT_EQ(full, std::vector<std::string>{unit->Guid});

    // A drop that ends below full announces nothing.
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, -30);
    // The bar goes from 100 to 70. The animation ends as before, but the value it ends on is not
    // full, so the list keeps its single entry.
    h.StepSeconds(0.7);
    EXPECT_FALSE(bar->ManaIsChanging);
    EXPECT_EQ(full.size(), 1u);
}

TEST_F(ManaHpProgressTest, EnemiesWithNoTurnsLeftBurnAndAllBurningBarsPlayFromTheSharedPhase) {
    Mirror first = EnemyMirror(0), second = EnemyMirror(1), waiting = EnemyMirror(2);
    // One enemy starts with turns left and gets to 0 later, one starts at 0, and one does not get
    // there at all.
    first->Turns = 3;
    second->Turns = 0;
    waiting->Turns = 2;
    auto* a = MakeBar<ManaHpProgress>("A");
    auto* b = MakeBar<ManaHpProgress>("B");
    auto* c = MakeBar<ManaHpProgress>("C");
    // The phase has to be set before binding, because a unit with no turns left starts its fire
    // during SetWarrior.
    BattleUiView::ManaHpNormalizedTime = 0.25f;
    a->SetWarrior(first);
    c->SetWarrior(waiting);
    b->SetWarrior(second);  // burns at once, with empty mana
    EXPECT_FALSE(a->AttackFireAnimator.Get()->GetNode()->ActiveSelf());
    EXPECT_TRUE(b->AttackFireAnimator.Get()->GetNode()->ActiveSelf());
    EXPECT_FALSE(c->AttackFireAnimator.Get()->GetNode()->ActiveSelf());
    // Stored 0 turns read "1", by the same rule of one more than the stored count.
    EXPECT_EQ(Text(b->AttackInfoText), "1");
    // The second bar's fire runs on by itself for 0.3 s, so the two fires would be out of step if
    // only the newly lit one took the shared phase.
    h.StepSeconds(0.3);

    // The page's phase has moved on when the first enemy's count reaches 0: both burning bars restart there.
    BattleUiView::ManaHpNormalizedTime = 0.6f;
    // The event names only the first enemy, yet the second bar must restart too. Reaching 0
    // therefore has to be passed on from one bar to the others that burn.
    AbstractBattleViewEvent::BattleUnitTurnChangeEvent.Invoke(first->Guid, 0);
    for (ManaHpProgress* bar : {a, b}) {
        engine::Animator& fire = *bar->AttackFireAnimator.Get();
        EXPECT_TRUE(fire.GetNode()->ActiveSelf());
        EXPECT_EQ(State(fire, 0), ManaHpProgress::FireState);
        EXPECT_FLOAT_EQ(fire.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f);
    }
    // The waiting enemy must not be pulled in by that shared restart.
    EXPECT_EQ(State(*c->AttackFireAnimator.Get(), 0), "Idle");

    // After its attack the count starts again and the fire goes out.
    AbstractBattleViewEvent::BattleUnitTurnChangeEvent.Invoke(first->Guid, 2);
    EXPECT_FALSE(a->AttackFireAnimator.Get()->GetNode()->ActiveSelf());
    EXPECT_EQ(Text(a->AttackInfoText), "3");
}

TEST_F(ManaHpProgressTest, ASkillAttackShowsTheSkillNameBannerAndFadesItOut) {
    I18N::Dictionary()[HeroAt(1)->GdsSkill()->DisplayName] = "Flame Wave";
    Mirror unit = HeroMirror();
    auto* bar = MakeBar<ManaHpProgress>("Bar");
    bar->SetWarrior(unit);
    // MakeBar leaves the banner node active, so its being hidden here is the bar's own doing.
    EXPECT_FALSE(bar->SkillNameContent.Get()->ActiveSelf());

    // Time since the attack at the checks below: at 0.55 s the banner is fully opaque, at 1.75 s
    // it is partly faded, and at 2.15 s it is hidden with alpha 0. The text is compared with the
    // background at each stage because its alpha has to follow the fade.
    AbstractBattleViewEvent::AttackEvent.Invoke(Cast(1));
    EXPECT_TRUE(bar->SkillNameContent.Get()->ActiveSelf());
    EXPECT_EQ(Text(bar->SkillNameText), "Flame Wave");
    h.StepSeconds(0.55);
    engine::Image& bg = *bar->SkillNameContentBg.Get();
    EXPECT_FLOAT_EQ(bg.color.a, 1);
    EXPECT_EQ(bar->SkillNameText.Get()->color, bg.color) << "the name takes the background's colour";
    h.StepSeconds(1.2);  // held, then fading
    EXPECT_LT(bg.color.a, 1);
    EXPECT_GT(bg.color.a, 0);
    EXPECT_FLOAT_EQ(bar->SkillNameText.Get()->color.a, bg.color.a);
    EXPECT_FLOAT_EQ(bar->SkillNameText.Get()->color.r, 0.5f);
    h.StepSeconds(0.4);
    EXPECT_FALSE(bar->SkillNameContent.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(bg.color.a, 0);

    // Another hero's attack shows nothing on this bar.
    AbstractBattleViewEvent::AttackEvent.Invoke(Cast(0));
    // The bar is bound to the hero in slot 1, so a cast from slot 0 must not reopen the banner
    // that has just closed.
    EXPECT_FALSE(bar->SkillNameContent.Get()->ActiveSelf());
}

TEST_F(ManaHpProgressTest, TheModelsResynchronisationOverwritesTheMirrorAndTheBars) {
    Mirror unit = HeroMirror();
    SetHealth(*unit, 100, 100, 100);
    unit->Mana = 0;
    auto* bar = MakeBar<ManaHpProgress>("Bar");
    bar->SetWarrior(unit);
    // The model is a different object from the mirror. The changes below stay unseen by the bar
    // until the event carries the model to it, and then replace the old values outright, health
    // 100 by 40, with no difference added.
    std::shared_ptr<BattleUnit> model = HeroAt(1);
    model->SetHealth(40);
    model->SetMana(model->MaxMana());
    AbstractBattleViewEvent::AdjustBattleUnitHPManaEvent.Invoke(model);
    EXPECT_EQ(unit->Health, 40);
    EXPECT_EQ(unit->Mana, model->MaxMana());
    EXPECT_EQ(bar->Hp(), 40);
    EXPECT_EQ(bar->Mana(), model->MaxMana());
    EXPECT_EQ(Text(bar->AttackInfoText), ManaHpProgress::ManaFullString);

    // A disabled bar has left the events.
    bar->GetNode()->SetActive(false);
    // The new health of 10 and the loss of 50 mana are both sent while the bar is disabled. The 40
    // and the full mana from the last event have to remain, in the bar and, for health, in the
    // mirror.
    model->SetHealth(10);
    AbstractBattleViewEvent::AdjustBattleUnitHPManaEvent.Invoke(model);
    PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, -50);
    EXPECT_EQ(bar->Hp(), 40);
    EXPECT_EQ(unit->Health, 40);
    EXPECT_EQ(bar->Mana(), model->MaxMana());
}

TEST_F(ManaHpProgressTest, AMaterialOnTheManaFillMeansTheUnitGainsNoMana) {
    auto grey = std::make_shared<engine::Material>();
    auto* bar = MakeBar<ManaHpProgress>("Bar");
    auto* hero = MakeHeroBar("Hero");
    // Looks up a slider's fill image below the mana display by the path that Progress lays out.
    auto fill = [](ManaHpProgress* b, const char* slider) {
        return b->ManaProgress.Get()
            ->GetNode()
            ->Find(std::string(slider) + "/Fill Area/Fill")
            ->GetComponent<engine::Image>();
    };
    bar->SetManaImageMaterial(grey);
    hero->SetManaImageMaterial(grey);
    // The stop flag goes with the material: setting one raises it, and setting null further down
    // lowers it again and clears the fill.
    EXPECT_TRUE(bar->IsStopManaGeneration());
    EXPECT_EQ(fill(bar, "Slider0")->material, grey);
    EXPECT_EQ(fill(bar, "Slider1")->material, grey);
    EXPECT_EQ(hero->ManaImage.Get()->material, grey);
    // The hero bar takes the same call but applies it to its own mana image, leaving the slider
    // fills untouched.
    EXPECT_EQ(fill(hero, "Slider0")->material, nullptr) << "the hero bar greys only its mana image";
    bar->SetManaImageMaterial(nullptr);
    EXPECT_FALSE(bar->IsStopManaGeneration());
    EXPECT_EQ(fill(bar, "Slider0")->material, nullptr);
}

TEST_F(ManaHpProgressTest, AHeroBelowItsDyingRateTakesTheDyingLookAndBlinksUntilItIsDead) {
    struct Case {
        int64_t health;
        bool low;
        std::string blink;
    };
    // The look and the blink are decided separately. 29 of 100 is under the rate of 0.3 and gets
    // both; 0 keeps the dying look but does not blink; 30 of 100 equals the rate and stays normal,
    // so the comparison is strict.
    for (const Case& c :
         {Case{29, true, HeroManaHpProgress::HpBlinkState}, Case{0, true, HeroManaHpProgress::NormalState},
          Case{30, false, HeroManaHpProgress::NormalState}, Case{100, false, HeroManaHpProgress::NormalState}}) {
        SCOPED_TRACE(c.health);
        Mirror unit = HeroMirror();
        SetHealth(*unit, 100, 100, c.health);
        auto* bar = MakeHeroBar("Hero" + std::to_string(c.health));
        // Set before SetWarrior, because the blink starts there and takes its phase from this
        // value.
        BattleUiView::ManaHpNormalizedTime = 0.4f;
        bar->SetWarrior(unit);
        EXPECT_EQ(bar->HpImage.Get()->sprite.address, c.low ? "hp_dying_fg" : "hp_fg");
        EXPECT_EQ(bar->HpBackImage.Get()->sprite.address, c.low ? "hp_dying_bg" : "hp_bg");
        EXPECT_EQ(bar->LowHpBorder.Get()->GetNode()->ActiveSelf(), c.low);
        engine::Animator& blink = *bar->ManaHpInfoAnimator.Get();
        EXPECT_EQ(State(blink, 0), c.blink);
        // A blinking layer starts at the shared phase of 0.4, while a resting one is at 0 since
        // the clock has not moved. The literal must equal HpBlinkState, or the wrong phase is
        // expected.
        EXPECT_FLOAT_EQ(blink.GetCurrentAnimatorStateInfo(0).normalizedTime, c.blink == "HPBlink" ? 0.4f : 0.0f);
    }
}

TEST_F(ManaHpProgressTest, AHerosDeathReEvaluatesItsBlinkFromTheBarsTarget) {
    Mirror unit = HeroMirror();
    SetHealth(*unit, 100, 100, 20);
    auto* bar = MakeHeroBar("Hero");
    bar->SetWarrior(unit);
    engine::Animator& blink = *bar->ManaHpInfoAnimator.Get();
    // 20 of 100 is below the rate of 0.3, so the hero blinks before its death.
    ASSERT_EQ(State(blink, 0), HeroManaHpProgress::HpBlinkState);
    // The bar has been emptied without a health change reaching it (a death confirmed by the model).
    bar->HpProgress.Get()->SetValueDirectly(0);
    // The bar already stands at 0, so a re-evaluation now would stop the blink. That it goes on
    // shows that the other hero's Guid was turned away.
    HeroView::HeroDieAction.Invoke(HeroMirror(0));
    EXPECT_EQ(State(blink, 0), HeroManaHpProgress::HpBlinkState) << "another hero's death";
    HeroView::HeroDieAction.Invoke(unit);
    // Death is read from the bar's value of 0. No health change was sent, so the event alone makes
    // the bar look again and stop blinking.
    EXPECT_TRUE(bar->IsDead());
    EXPECT_EQ(State(blink, 0), HeroManaHpProgress::NormalState);
    EXPECT_EQ(bar->HpImage.Get()->sprite.address, "hp_dying_fg") << "the dying look stays";
}

TEST_F(ManaHpProgressTest, OnlyAnUnsilencedHeroAtFullManaBlinksAndTellsTheTutorial) {
    std::vector<TutorialStepEventEnum> steps;
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName,
                                                  [&](TutorialStepEventEnum step) { steps.push_back(step); });
    for (bool silenced : {true, false}) {
        SCOPED_TRACE(silenced ? "silenced" : "free");
        // The list is shared by both rounds through the listener, so it is emptied to count the
        // steps of this round alone.
        steps.clear();
        Mirror unit = HeroMirror();
        unit->Mana = 0;
        // The silence has to be in the mirror before the mana fills, since the full look, the
        // blink and the tutorial step are all decided at that moment.
        unit->SetIsSilence(silenced);
        auto* bar = MakeHeroBar(silenced ? "Silenced" : "Free");
        bar->SetWarrior(unit);
        PawnView::WarriorManaChangeEvent.Invoke(unit->Guid, unit->MaxMana());
        engine::Animator& blink = *bar->ManaHpInfoAnimator.Get();
        // A silenced hero at full mana keeps the normal sprites, rests on the mana layer and sends
        // no step.
        if (silenced) {
            EXPECT_EQ(bar->ManaImage.Get()->sprite.address, "mana_fg");
            EXPECT_EQ(bar->ManaBackImage.Get()->sprite.address, "mana_bg");
            EXPECT_EQ(State(blink, 1), HeroManaHpProgress::NormalState);
            EXPECT_TRUE(steps.empty());
        } else {
            EXPECT_EQ(bar->ManaImage.Get()->sprite.address, "mana_full_fg");
            EXPECT_EQ(bar->ManaBackImage.Get()->sprite.address, "mana_full_bg");
            EXPECT_EQ(State(blink, 1), HeroManaHpProgress::ManaBlinkState);
            EXPECT_EQ(steps, std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::ManaFull});
            // Pins the number behind the enum value as well as its name, so reordering the enum
            // fails here.
            EXPECT_EQ(static_cast<int32_t>(steps.front()), 2);
        }
        // Both rounds bind a bar to the same hero's Guid. Disabling this one takes it off the
        // events, so the next round's mana change reaches the new bar alone.
        bar->GetNode()->SetActive(false);
    }
}

}  // namespace
