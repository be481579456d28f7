// The hero cards of the battle HUD, laid out on a canvas built in code over the installed battle (Red hero in
// slot 1, Blue hero in slot 2, one wave of three monsters): tapped and pressed by path, driven by the view
// events the presentation plays, with the commands the battle model received and the actions the cards raised.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/skills/BattleSkill.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/skills/GdsMinion.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleBuffItemRenderer.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleTalentEffect.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MinionAnimator.h"
#include "battle/presentation/MinionView.h"
#include "battle/presentation/MinionViewManager.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "foundation/ui/ImageText.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/EventsPoster.h"
#include "foundation/ResourceUnit.h"
#include "foundation/ui/RepeatButton.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SkillRows.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"

namespace {

using presentationtest::PresentationFixture;
using Mirror = std::shared_ptr<BattleUnitModelViewObject>;

// Sets up a HUD canvas over the installed battle and turns what the cards cause into text:
// commands sent to the model, actions raised and sounds played. Tests compare these lists whole,
// so an extra or repeated entry fails as surely as a missing one.
class HeroViewTest : public PresentationFixture {
protected:
    // The data rows are added in the constructor so that they are in place before SetUp runs.
    // Tests refer to them by id.
    HeroViewTest() {
        Add("Color", battletest::Json::parse(R"({"id": "white", "name": "white", "color": "#FFFFFFFF",
                                                 "change_intensity": false})"));
        Add("Color", battletest::Json::parse(R"({"id": "red", "name": "red", "color": "#FF0000FF",
                                                 "change_intensity": true})"));
        // Two steps measured in frames: white to red in 6, then red back to white in 12. Red
        // changes the intensity and white does not, so the intensity follows the blend up and
        // down.
        Add("ColorChange", battletest::Json::parse(R"({"id": "hit", "name": "hit", "colors": [
            {"ColorA": "white", "ColorB": "red", "Duration": 6}, {"ColorA": "red", "ColorB": "white", "Duration": 12}]})"));
        // The first step names a colour that has no row, while the second is complete. This lets a
        // test see that only the faulty step is dropped.
        Add("ColorChange", battletest::Json::parse(R"({"id": "broken", "name": "broken", "colors": [
            {"ColorA": "white", "ColorB": "nope", "Duration": 6}, {"ColorA": "red", "ColorB": "white", "Duration": 6}]})"));
        // The fight's item heals a unit of the player's side.
        Add("SkillEffectItem",
            battletest::AttributeEffectRow("effect_item_own", "health", "100", SkillEffectObject::SelvesAll));
        Add("Skill", battletest::SkillRow("skill_item_heal", {"effect_item_own"}));
        Add("TalentPoint", battletest::Json{{"id", "tp_fury"},
                                            {"name", "tp_fury"},
                                            {"display_name", "talent_fury"},
                                            {"description", ""},
                                            {"icon", "fury"},
                                            {"extra_attr", battletest::Json::array()},
                                            {"extra_skill", ""},
                                            {"extra_power", 0},
                                            {"variable_tag", battletest::Json::array()}});
        // The mana-full flash and the normal-hit flash both use "hit", so one row serves both
        // effects.
        Settings.HeroManaFull = "hit";
        Settings.HitByNormalAttack = "hit";
    }
    void SetUp() override {
        PresentationFixture::SetUp();
        // Static state is cleared here as well as in TearDown, so the outcome does not depend on
        // which test class ran before.
        HeroView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        MonsterModelView::ResetStaticFields();
        BattleSceneView::InBattleReplay = false;
        // Cards are placed in canvas units and tapped through their position, so the screen size
        // has to be fixed before the layout.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        hud = scene->CreateRoot("Hud");
        hud->AddComponent<engine::Canvas>();
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
        keep.push_back(std::make_shared<decltype(GateView::UpdateStateEvent)::Subscription>(
            GateView::UpdateStateEvent.Subscribe([this](const AbstractBattleCommand& c, BattleEventResponseEnum r) {
                // A command becomes its name followed by its parameters, with " refused" added
                // unless it succeeded. "S 0 -1" is the skill command of slot 0 without a chosen
                // target, and "S 0 2" aims at monster 2.
                std::string line = c.CommandName();
                for (const std::string& p : c.CommandParams()) line += " " + p;
                commands.push_back(line + (r == BattleEventResponseEnum::Success ? "" : " refused"));
            })));
        keep.push_back(std::make_shared<decltype(HeroView::HeroCastSkillAction)::Subscription>(
            HeroView::HeroCastSkillAction.Subscribe(
                [this](const Mirror& m) { actions.push_back("Cast " + Name(m)); })));
        keep.push_back(std::make_shared<decltype(HeroView::HeroDieAction)::Subscription>(
            HeroView::HeroDieAction.Subscribe([this](const Mirror& m) { actions.push_back("Die " + Name(m)); })));
        keep.push_back(std::make_shared<decltype(BattleUiView::ShowBattleUnitInfoAction)::Subscription>(
            BattleUiView::ShowBattleUnitInfoAction.Subscribe(
                [this](const Mirror& m) { actions.push_back("Info " + Name(m)); })));
        // Both sound hooks write to the same list, so the order between a sound and a volume
        // change is kept too.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        StartupHooks::SoundManagerAdaptionBgmVolume = [this] { sounds.push_back("bgm volume"); };
        // The grey material is marked as loaded by hand, so a dying card can take it at once
        // without an asset load.
        grey = std::make_shared<ResourceUnit<engine::Material>>("Common/Materials/UiGray", nullptr,
                                                                AssetBundleManager::UnloadEnum::WithDelegator);
        grey->Resource = std::make_shared<engine::Material>();
        grey->Loaded = true;
        ViewHelper::UiGrayMaterialResource = grey;
    }
    // The subscriptions go first, because their callbacks write to this fixture. The static hooks
    // and handles follow, before the base removes the scene.
    void TearDown() override {
        keep.clear();
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        StartupHooks::SoundManagerAdaptionBgmVolume = nullptr;
        GateView::HeroManaFullEffect = nullptr;
        GateView::HeroBeAttackedByNormalAttack = nullptr;
        ViewHelper::UiGrayMaterialResource = nullptr;
        HeroView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        MonsterModelView::ResetStaticFields();
        BattleSceneView::InBattleReplay = false;
        TutorialGuideHook::IsGuiding = nullptr;
        PresentationFixture::TearDown();
    }

    // A hero card as its template lays it out, enabled and bound to the slot.
    HeroView* Card(int32_t slot) {
        engine::Node* node = hud->CreateChild("Hero" + std::to_string(slot));
        // Slots 0, 1 and 2 land at x = -300, 0 and 300. The cards are 200 wide, so they do not
        // overlap and a tap can only meet one of them.
        node->Rect().anchoredPosition = {-300.0f + 300.0f * static_cast<float>(slot), -600};
        node->Rect().sizeDelta = {200, 260};
        // The node stays inactive while its parts are wired, so the view is first enabled with its
        // references complete.
        node->SetActive(false);
        auto* view = node->AddComponent<HeroView>();
        engine::Node* root = node->CreateChild("Root");
        view->Root = root;
        engine::Node* card = root->CreateChild("Card");
        card->Rect().sizeDelta = {200, 200};
        card->AddComponent<engine::Image>();
        auto* press = card->AddComponent<RepeatButton>();
        // Holding the card raises the long press once, after half a second. Tests hold it for 0.6
        // s to get past that point.
        press->InvokeOnce = true;
        press->Interval = 0.5f;
        view->RepeatButton = press;
        view->CardPart = card;
        engine::Node* head = card->CreateChild("Head");
        head->Rect().sizeDelta = {160, 160};
        auto* headImage = head->AddComponent<engine::Image>();
        // The head lies over the card. It must not take touches, or the tap would never reach the
        // RepeatButton beneath it.
        headImage->raycastTarget = false;
        view->HeadImage = headImage;
        view->ColorChangeComponent = head->AddComponent<ColorSpriteImageSkeleton>();
        for (const char* name : {"ItemCircle", "Taunt"}) {
            engine::Node* marker = root->CreateChild(name);
            marker->AddComponent<engine::Image>()->raycastTarget = false;
            (name[0] == 'I' ? view->ItemSelectCircle : view->TauntEffect) = marker->AddComponent<engine::Animator>();
        }
        engine::Node* plain = root->CreateChild("HeroButton");
        // Placed 200 below the centre, clear of the 200 high card, so that a tap on one button
        // does not meet the other.
        plain->Rect().anchoredPosition = {0, -200};
        plain->Rect().sizeDelta = {200, 40};
        plain->AddComponent<engine::Image>();
        view->HeroButton = plain->AddComponent<engine::Button>();
        engine::Node* bar = root->CreateChild("Bar");
        // The resting height of the bar. The acting test expects the bar to come back to exactly
        // -95.
        bar->Rect().anchoredPosition = {0, -95};
        view->ManaHpProgress = bar->AddComponent<ManaHpProgress>();
        engine::Node* useItem = root->CreateChild("UseItem");
        useItem->Rect().anchoredPosition = {0, 120};
        useItem->Rect().sizeDelta = {80, 40};
        view->UseItemBtnImg = useItem->AddComponent<engine::Image>();
        view->UseItemBtn = useItem->AddComponent<engine::Button>();
        engine::Node* boost = root->CreateChild("Boost");
        boost->Rect().anchoredPosition = {80, 110};
        view->SpecialRuleBoostText = boost->AddComponent<engine::Text>();
        view->SpecialRuleBoostText.Get()->raycastTarget = false;
        engine::Node* loop = root->CreateChild("ManaFullLoop");
        // Starts hidden, so that a visible loop is the work of the view.
        loop->SetActive(false);
        view->ManaFullLoopEffect = loop;
        // Activation comes before SetData, and the step afterwards lets the refresh at the end of
        // the frame run. The card is returned fully shown.
        node->SetActive(true);
        view->SetData(slot);
        h.Step();
        return view;
    }
    // A template the battle scene has preloaded into the handle, as parsed from the JSON; the test keeps it alive.
    static std::unique_ptr<engine::Template> Preloaded(GateView::TemplateHandle& handle, const char* path,
                                                       const char* json) {
        auto source = engine::Template::Parse(json, path);
        handle = std::make_shared<GateView::TemplateUnit>(path, nullptr, AssetBundleManager::UnloadEnum::WithDelegator);
        // The handle gets a plain pointer while the returned unique_ptr keeps the ownership. A
        // caller must hold on to the result for as long as the handle may be used.
        handle->Resource = source.get();
        handle->Loaded = true;
        return source;
    }
    std::string CardPath(int32_t slot) { return "Hud/Hero" + std::to_string(slot) + "/Root/Card"; }

    // The hero of the slot with full mana, in the model and on its card's mirror.
    static void FillMana(int32_t slot, HeroView* view) {
        // The mirror is a separate object from the model's hero. The card looks at the mirror
        // before it sends a command, and the model spends its own mana, so a cast needs both to be
        // full.
        HeroAt(slot)->SetMana(HeroAt(slot)->MaxMana());
        view->GetBattleUnitMVO()->Mana = view->GetBattleUnitMVO()->MaxMana();
    }
    // Compares by Guid, since a mirror is not the unit itself. Only the two installed heroes get a
    // name; a different unit is "other" and null is "none".
    std::string Name(const Mirror& m) const {
        for (int32_t slot : {0, 1})
            if (m && m->Guid == HeroAt(slot)->Guid) return "hero" + std::to_string(slot);
        return m ? "other" : "none";
    }
    // Raises the health event of the slot's hero, as a hit or heal result of the presentation does.
    void Hp(int32_t slot, int32_t change, std::shared_ptr<ActionResult> result = nullptr) {
        // Only the event is raised; the model's health stays as it is, so a test that needs a
        // death in the model sets it separately.
        AbstractBattleViewEvent::WarriorHpChangeEvent.Invoke(HeroAt(slot)->Guid, change, result);
    }

    engine::Node* hud = nullptr;
    // Holds the subscriptions of different event types together; clearing the list ends them.
    std::vector<std::shared_ptr<void>> keep;
    std::vector<std::string> commands;
    std::vector<std::string> actions;
    std::vector<std::string> sounds;
    std::shared_ptr<ResourceUnit<engine::Material>> grey;
};

// ---- Tap to cast.

TEST_F(HeroViewTest, ATapAtFullManaOnAnIdleBoardCastsOnceThroughTheModel) {
    HeroView* view = Card(0);
    // A second card is present so that a tap answered by the wrong card, or by both, would show
    // up.
    Card(1);
    FillMana(0, view);

    // The tap presses and releases in one go, which stays below the long press interval.
    h.Tap(CardPath(0));
    h.Step();

    // The whole list is compared, so this also proves that the tap sent no second command.
    EXPECT_EQ(commands, (std::vector<std::string>{"S 0 -1"}));
    EXPECT_EQ(actions, (std::vector<std::string>{"Cast hero0"}));
    EXPECT_EQ(HeroAt(0)->Mana(), 0) << "the model cast the skill";
    EXPECT_EQ(view->RaisedCanvas(), nullptr) << "the release lowers the card again";
}

TEST_F(HeroViewTest, ATapThatMayNotCastSendsNothing) {
    struct Case {
        const char* what;
        std::function<void(HeroView*)> arrange;
    };
    // Each case starts from a card that is ready to cast and breaks a single condition. The mana
    // case lowers only the mirror by one, so the card itself must hold the command back.
    const std::vector<Case> cases = {
        {"board not idle", [](HeroView*) { GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange; }},
        {"board mask up", [](HeroView*) { GateView::SetActivePawnBoardMask(true); }},
        {"replay", [](HeroView*) { BattleSceneView::InBattleReplay = true; }},
        {"battle ended", [](HeroView*) { AbstractBattleCommand::FightData().BattleHasEnd = true; }},
        {"silenced", [](HeroView* v) { v->GetBattleUnitMVO()->SetIsSilence(true); }},
        {"mana one short", [](HeroView* v) { v->GetBattleUnitMVO()->Mana -= 1; }},
        {"dead",
         [this](HeroView*) {
             // The model dies first and the event then empties the bar. The wait of 0.2 s covers
             // the 0.1 s after which the card confirms a death.
             HeroAt(0)->SetHealth(0);
             Hp(0, -static_cast<int32_t>(HeroAt(0)->MaxHealth()));
             h.StepSeconds(0.2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may end the battle, kill the hero or raise the mask, so the battle and the board
        // state are rebuilt each time.
        Install(Param(12345));
        GateView::ResetStaticFields();
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
        BattleSceneView::InBattleReplay = false;
        HeroView* view = Card(0);
        FillMana(0, view);
        c.arrange(view);
        // Cleared after the arrangement, because the dead case has already raised a death action
        // of its own.
        commands.clear();
        actions.clear();

        h.Tap(CardPath(0));
        h.Step();

        // The message is only evaluated when the check fails, and then the list has a first entry
        // to show.
        EXPECT_TRUE(commands.empty()) << commands.front();
        EXPECT_EQ(actions, std::vector<std::string>{}) << "no cast";
        // The card must be gone before the next case makes another one under the same path.
        h.Engine().Destroy(view->GetNode());
        h.Step();
    }
}

TEST_F(HeroViewTest, ALongPressAsksForTheUnitFloatAndItsReleaseCastsNothingButTheNextTapCasts) {
    HeroView* view = Card(1);
    FillMana(1, view);

    // Press and release are sent separately here, with the long press falling due in between.
    h.Press(CardPath(1));
    h.Step();
    EXPECT_NE(view->RaisedCanvas(), nullptr) << "the pressed card draws above its neighbours";
    EXPECT_TRUE(view->RaisedCanvas()->overrideSorting);
    EXPECT_EQ(view->RaisedCanvas()->sortingOrder, 1);
    h.StepSeconds(0.6);
    // The long press has already been answered, so this release must not count as a tap although
    // mana is full.
    h.Release(CardPath(1));
    h.Step();

    EXPECT_EQ(actions, (std::vector<std::string>{"Info hero1"}));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(view->RaisedCanvas(), nullptr);

    // A second tap shows that the swallowed release left no mark behind that would block later
    // casts.
    actions.clear();
    h.Tap(CardPath(1));
    h.Step();
    EXPECT_EQ(commands, (std::vector<std::string>{"S 1 -1"}));
    EXPECT_EQ(actions, (std::vector<std::string>{"Cast hero1"}));
}

TEST_F(HeroViewTest, TheSkillTargetsTheSelectedMonsterUnlessItHasDiedInTheModel) {
    struct Case {
        const char* what;
        bool killed;
        const char* command;
    };
    // The selected monster's mirror looks alive in both cases. Only the model knows of the death,
    // and then the target falls back to -1.
    for (const Case& c : {Case{"alive", false, "S 0 2"}, Case{"died in the model", true, "S 0 -1"}}) {
        SCOPED_TRACE(c.what);
        Install(Param(12345));
        HeroView* view = Card(0);
        FillMana(0, view);
        auto selected = std::make_shared<MonsterModelView>();
        // The mirror is copied before the kill below, so it keeps its full health.
        selected->BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(2));
        MonsterModelView::SetSelectMonsterModelView(selected);
        if (c.killed) EnemyAt(2)->SetHealth(0);
        commands.clear();

        h.Tap(CardPath(0));
        h.Step();

        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0], c.command);
        // The selection is static and would otherwise carry over to the next case.
        MonsterModelView::SetSelectMonsterModelView(nullptr);
        h.Engine().Destroy(view->GetNode());
        h.Step();
    }
}

// ---- Health.

TEST_F(HeroViewTest, HealthEventsClampHealsAndShrinkARaisedMaximumOnAHit) {
    struct Case {
        const char* what;
        int64_t health, maxHealth;
        int32_t change;
        int64_t wantHealth, wantMax;
    };
    // With a base of 100, a hit of 50 on 120 of 120 leaves 70 health, and the maximum falls only
    // as far as 100. A hit of 1 leaves 119 for both. A heal of 30 on 90 stops at 100 and does not
    // reach 120.
    const Case cases[] = {
        {"heal stops at the maximum", 90, 100, 30, 100, 100},
        {"hit of 1 on a raised maximum", 120, 120, -1, 119, 119},
        {"a deep hit on a raised maximum stops at the base", 120, 120, -50, 70, 100},
        {"a hit on a plain maximum keeps it", 100, 100, -30, 70, 100},
        {"a heal on a raised maximum keeps it", 100, 120, 10, 110, 120},
        {"a loss never goes below 0", 20, 100, -50, 0, 100},
    };
    HeroView* view = Card(0);
    // The test writes to the mirror and raises the event; the model's hero takes no part in the
    // arithmetic.
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three values are set anew, so a case does not depend on the one before.
        mirror->BaseHealth = 100;
        mirror->Health = c.health;
        mirror->MaxHealth = c.maxHealth;
        // The result carries no value of its own, so the amount can only come from the event's
        // change.
        Hp(0, c.change, std::make_shared<ActionResult>(nullptr, std::monostate{}, ActionResultType::Health, true));
        EXPECT_EQ(mirror->Health, c.wantHealth);
        EXPECT_EQ(mirror->MaxHealth, c.wantMax);
    }
}

TEST_F(HeroViewTest, AHeroThatDiesWithAReviveChargeTurnsHalfTransparentAndRaisesNoDeath) {
    struct Case {
        const char* what;
        bool revive;
        std::vector<std::string> actions, sounds;
        float alpha;
        bool grey;
    };
    const Case cases[] = {
        {"revive charge", true, {}, {}, 0.5f, false},
        {"no revive charge", false, {"Die hero0"}, {"HeroDeath"}, 1.0f, true},
    };
    // Both cases play the same fatal loss, and only the revive charge differs. With it the card
    // fades to half and stays coloured, silent and without a death action; without it the card
    // turns grey.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Install(Param(12345));
        HeroView* view = Card(0);
        BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
        auto* tint = view->HeadImage.Get()->GetNode()->GetComponent<ColorSpriteImageSkeleton>();
        // Set before the loss, because the card chooses between fading and turning grey when the
        // death is confirmed.
        mirror->SetIsWillRevive(c.revive);
        HeroAt(0)->SetHealth(0);
        actions.clear();
        sounds.clear();

        // The loss equals the mirror's whole health, so the bar ends at exactly 0.
        Hp(0, -static_cast<int32_t>(mirror->Health));
        // The two waits straddle the delay: 0.05 s is too early, and 0.05 + 0.1 = 0.15 s is past
        // it.
        h.StepSeconds(0.05);
        EXPECT_TRUE(actions.empty()) << "the death is confirmed after 0.1 s";
        h.StepSeconds(0.1);

        EXPECT_TRUE(view->HasDead());
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_FLOAT_EQ(view->HeadImage.Get()->color.a, c.alpha);
        EXPECT_FLOAT_EQ(tint->Alpha(), c.alpha);
        EXPECT_FALSE(tint->Enabled()) << "the tint stops with the death";
        EXPECT_EQ(view->UseGrayMaterial(), c.grey);
        EXPECT_EQ(view->HeadImage.Get()->material != nullptr, c.grey) << "a revive keeps the colours";
        h.Engine().Destroy(view->GetNode());
        h.Step();
    }
}

// Turning into a ghost and the revive charge both lead to an alpha of 0.5. The test therefore goes
// back to 1 in between, so that each change can be told from the last.
TEST_F(HeroViewTest, AttributeEventsOfADeadHeroAreIgnoredExceptTheReviveCharge) {
    HeroView* view = Card(0);
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    auto* tint = view->HeadImage.Get()->GetNode()->GetComponent<ColorSpriteImageSkeleton>();

    mirror->SetIsGhost(true);
    EXPECT_FLOAT_EQ(tint->Alpha(), 0.5f) << "a living ghost is half transparent";
    mirror->SetIsGhost(false);
    EXPECT_FLOAT_EQ(tint->Alpha(), 1.0f);

    // Written straight into the mirror without an event, so no death is played and nothing but the
    // health of 0 can hold back the ghost look.
    mirror->Health = 0;
    mirror->SetIsGhost(true);
    EXPECT_FLOAT_EQ(tint->Alpha(), 1.0f) << "ignored for a dead hero";
    mirror->SetIsWillRevive(true);
    EXPECT_FLOAT_EQ(tint->Alpha(), 0.5f) << "the revive charge still shows";
}

// ---- Refresh.

TEST_F(HeroViewTest, TheSpecialRuleMultiplierShowsFromTwo) {
    HeroView* view = Card(0);
    // A multiplier of 0 or 1 changes nothing and shows an empty text. From 2 on the text is the
    // number followed by an x.
    for (auto [value, text] : {std::pair{0, ""}, std::pair{1, ""}, std::pair{2, "2x"}, std::pair{3, "3x"}}) {
        view->GetBattleUnitMVO()->SpecialRuleBoostValue = value;
        // The event only asks for a refresh, which happens at the end of the frame; the text is
        // still the old one before the step.
        view->ModelView().InvokeDataChangeEvent();
        h.Step();
        EXPECT_EQ(view->SpecialRuleBoostText.Get()->text, text) << value;
    }
}

TEST_F(HeroViewTest, AnEmptySlotShowsNoCardAndRegistersNothing) {
    // The installed heroes sit at indices 0 and 1, so slot 2 is empty. The card object exists, but
    // its root is hidden and it has no mirror.
    HeroView* view = Card(2);
    EXPECT_FALSE(view->Root.Get()->ActiveSelf());
    EXPECT_EQ(view->GetBattleUnitMVO(), nullptr);
    HeroView* bound = Card(0);
    EXPECT_EQ(HeroView::GetHeroView(HeroAt(0)->Guid), bound);
    // Hero 1 is in the battle but has no card here. The lookups answer with null or nullopt and do
    // not fail.
    EXPECT_EQ(HeroView::GetHeroView(HeroAt(1)->Guid), nullptr);
    EXPECT_EQ(HeroView::GetScenePosition(HeroAt(1)->Guid), std::nullopt);
    ASSERT_TRUE(HeroView::GetScenePosition(HeroAt(0)->Guid).has_value());
    EXPECT_EQ(HeroView::GetScenePosition(HeroAt(0)->Guid)->z, 0);

    bound->ModelView().InvokeDataChangeEvent();  // a refresh is due at the end of this frame
    // The mirror is taken away while a refresh is still waiting, so that refresh has to cope with
    // a card that has nothing to show.
    HeroView::ClearAllHeroes();
    EXPECT_EQ(HeroView::GetHeroView(HeroAt(0)->Guid), nullptr);
    EXPECT_EQ(bound->GetBattleUnitMVO(), nullptr);
    h.Step();
    EXPECT_FALSE(bound->GetNode()->ActiveSelf()) << "a card without a mirror hides at its next refresh";
}

TEST_F(HeroViewTest, TheManaFullLoopShowsOnlyForAFullUnsilencedLivingHero) {
    HeroView* view = Card(0);
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    engine::Node* loop = view->ManaFullLoopEffect.Get();
    const std::string guid = mirror->Guid;
    // Raises the refresh and reads the loop at once. Writing Mana or Health directly announces
    // nothing, whereas SetIsSilence refreshes by itself and is checked without this helper.
    auto shown = [&] {
        AbstractBattleViewEvent::RefreshManaFullLoopEffectAction.Invoke(guid);
        return loop->ActiveSelf();
    };
    EXPECT_FALSE(shown()) << "empty mana";
    mirror->Mana = mirror->MaxMana();
    EXPECT_TRUE(shown());
    mirror->SetIsSilence(true);
    EXPECT_FALSE(loop->ActiveSelf()) << "silence refreshes the loop at once";
    mirror->SetIsSilence(false);
    EXPECT_TRUE(loop->ActiveSelf());
    // Mana is still full and silence is off, so the missing health alone hides the loop.
    mirror->Health = 0;
    EXPECT_FALSE(shown());
}

TEST_F(HeroViewTest, AHitShakesTheCardForASecondAndPutsItBack) {
    HeroView* view = Card(0);
    engine::Node* root = view->Root.Get();
    // A resting place away from the origin shows that the shake returns the card to where it was
    // and not to zero.
    root->Rect().SetLocalPosition({5, 7, 0});
    AbstractBattleViewEvent::AttackedEvent.Invoke(HeroAt(0)->Guid, true, ElementEnum::Red);
    // Half a second falls in the middle of the shake; 0.5 + 0.6 = 1.1 s is just past its end.
    h.StepSeconds(0.5);
    const engine::Vector3 during = root->Rect().LocalPosition();
    EXPECT_TRUE(during.x != 5 || during.y != 7) << "shaking";
    h.StepSeconds(0.6);
    EXPECT_EQ(root->Rect().LocalPosition().x, 5);
    EXPECT_EQ(root->Rect().LocalPosition().y, 7);

    // The event reaches the card of hero 0 too, which has to compare the Guid and stay still.
    AbstractBattleViewEvent::AttackedEvent.Invoke(HeroAt(1)->Guid, true, ElementEnum::Red);
    h.StepSeconds(0.5);
    EXPECT_EQ(root->Rect().LocalPosition().x, 5) << "another hero's hit";
}

// ---- Items and circles.

TEST_F(HeroViewTest, TheUseItemButtonUsesOnlyAnAllowedItemAndAlwaysClearsTheSelection) {
    // The item has to be part of the battle before the card is made, so the battle is installed
    // again with one item in slot 0 and three empty slots.
    auto param = Param(12345);
    param.ItemInfoList = {std::make_shared<ItemInfo>(battletest::kItem, 1), nullptr, nullptr, nullptr};
    Install(std::move(param));
    HeroView* view = Card(0);
    struct Case {
        const char* what;
        int32_t slot;
        bool allowed;
    };
    // Slot 7 lies beyond the four item slots. The item is refused, yet the button still takes the
    // tap, so that the player can get out of the selection.
    for (const Case& c : {Case{"a heal of the own side", 0, true}, Case{"a slot the fight has not", 7, false}}) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        GateView::SetSelectItemIndex(c.slot);
        h.Step();
        // Selecting an item makes the card work out whether its hero may be the target; the
        // circle's last trigger follows that answer.
        EXPECT_EQ(view->ModelView().CanUseItem, c.allowed);
        EXPECT_TRUE(view->UseItemBtnImg.Get()->raycastTarget) << "the button takes touches while an item is selected";
        EXPECT_EQ(view->ItemSelectCircle.Get()->TriggerHistory().back(), c.allowed ? "Select" : "Normal");

        h.Tap("Hud/Hero0/Root/UseItem");
        h.Step();

        // The volume call stands for an item that was really used. With the refused slot the list
        // stays empty, while the selection is cleared all the same.
        EXPECT_EQ(sounds, c.allowed ? std::vector<std::string>{"bgm volume"} : std::vector<std::string>{});
        EXPECT_EQ(GateView::SelectItemIndex(), -1);
        EXPECT_FALSE(view->UseItemBtnImg.Get()->raycastTarget);
        EXPECT_EQ(view->ItemSelectCircle.Get()->TriggerHistory().back(), "Normal");
    }
}

TEST_F(HeroViewTest, AnItemTargetHidesTheTauntMarking) {
    auto param = Param(12345);
    param.ItemInfoList = {std::make_shared<ItemInfo>(battletest::kItem, 1), nullptr, nullptr, nullptr};
    Install(std::move(param));
    HeroView* view = Card(0);
    engine::Animator* taunt = view->TauntEffect.Get();
    auto* tauntImage = taunt->GetNode()->GetComponent<engine::Image>();

    // The taunt comes first, so that there is a red marking for the item selection to hide.
    view->GetBattleUnitMVO()->SetIsTaunt(true);
    EXPECT_EQ(taunt->TriggerHistory().back(), "Select");
    EXPECT_FLOAT_EQ(tauntImage->color.g, 0) << "a taunting hero's circle is red";
    EXPECT_FLOAT_EQ(tauntImage->color.a, 0.5f);

    GateView::SetSelectItemIndex(0);
    h.Step();
    EXPECT_EQ(view->ItemSelectCircle.Get()->TriggerHistory().back(), "Select");
    // While the hero is a possible item target, the taunt circle goes back to Normal and its alpha
    // returns from 0.5 to 1, although the taunt flag is still set.
    EXPECT_EQ(taunt->TriggerHistory().back(), "Normal");
    EXPECT_FLOAT_EQ(tauntImage->color.a, 1);
}

// ---- Colour flashes and the mana-full effect.

TEST_F(HeroViewTest, AColourFlashBlendsItsStepsInGameTimeAndEndsUntinted) {
    HeroView* view = Card(0);
    ColorSpriteImageSkeleton* tint = view->ColorChangeComponent.Get();
    const std::string guid = HeroAt(0)->Guid;
    // The steps run on the engine's default ease.
    auto eased = [](float x) { return 1 - (1 - x) * (1 - x); };

    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(guid, "hit");
    h.StepFrames(3);  // half of the first step (white to red, 6 frames)
    // Half of the 6 frames gives eased(0.5) = 1 - 0.25 = 0.75. Green has then fallen to 0.25 on
    // the way to red, and the intensity has risen to 0.75.
    EXPECT_NEAR(tint->Color().g, 1 - eased(0.5f), 1e-4f);
    EXPECT_NEAR(tint->Intensity, eased(0.5f), 1e-4f);
    EXPECT_FALSE(tint->Normal);
    // Three of these nine frames finish the first step and six reach the middle of the second.
    // Green is then back at 0.75 and the intensity down to 0.25.
    h.StepFrames(9);  // half of the second step (red to white, 12 frames)
    EXPECT_NEAR(tint->Color().g, eased(0.5f), 1e-4f);
    EXPECT_NEAR(tint->Intensity, 1 - eased(0.5f), 1e-4f);
    // Six frames of the flash remain, so ten run safely past its end.
    h.StepFrames(10);
    EXPECT_NEAR(tint->Color().g, 1.0f, 1e-4f);
    EXPECT_EQ(tint->Intensity, 0);
    EXPECT_TRUE(tint->Normal) << "untinted again at the end";

    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(guid, "hit");
    h.StepFrames(3);
    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(guid, "hit");
    h.StepFrames(1);
    // One frame into a new flash gives eased(1 / 6), about 0.31. Had the first flash gone on, it
    // would stand at eased(4 / 6), about 0.89.
    EXPECT_NEAR(tint->Intensity, eased(1.0f / 6), 1e-3f) << "a new flash replaces the running one from its start";
    // Three calls that must leave the running flash alone. One frame later it stands at eased(2 /
    // 6), about 0.56, just as it would without them.
    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(HeroAt(1)->Guid, "hit");
    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(guid, "");
    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(guid, "no such flash");
    h.StepFrames(1);
    EXPECT_NEAR(tint->Intensity, eased(2.0f / 6), 1e-3f)
        << "another hero's, an empty and an unknown flash change nothing";

    // The capture has to exist before the flash is asked for, or the error about the missing
    // colour would be lost.
    testsupport::LogCapture log;
    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(guid, "broken");
    // With its first step left out, the flash begins at red to white. Three of those 6 frames
    // bring the intensity from 1 down to 0.25.
    h.StepFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nope"));
    EXPECT_NEAR(tint->Intensity, 1 - eased(0.5f), 1e-4f) << "the step with a missing colour is left out";
}

TEST_F(HeroViewTest, AFullManaBarSpawnsThePooledCastEffectUntilItPostsItsEnd) {
    // The registry is shared by the whole process, so the type is registered only if no earlier
    // test has done it. The template below needs it by name.
    if (!engine::ComponentRegistry::Instance().Find("EventsPoster"))
        engine::ComponentRegistry::Instance().Register<EventsPoster>("EventsPoster");
    // The template must outlive the effect made from it, and the pool count at the end is asked
    // for by this same object.
    auto source = Preloaded(
        GateView::HeroManaFullEffect, HeroView::ManaCastEffectPath,
        R"({"format": "template/1", "root": {"name": "UiManaFullCast", "components": [{"type": "EventsPoster"}]}})");
    HeroView* view = Card(0);
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    const std::string guid = mirror->Guid;

    // The mirror's mana is still below the maximum, so the card must ignore the bar's request,
    // sound included.
    ManaHpProgress::PlayManaFullEffectAction.Invoke(guid);
    EXPECT_EQ(view->ManaCastEffect(), nullptr) << "nothing below full mana";
    EXPECT_TRUE(sounds.empty());

    mirror->Mana = mirror->MaxMana();
    // One request does four things: it spawns the cast effect, shows the loop, plays the sound and
    // starts the flash.
    ManaHpProgress::PlayManaFullEffectAction.Invoke(guid);
    engine::Node* effect = view->ManaCastEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Rect().Position().z, -1);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_TRUE(view->ManaFullLoopEffect.Get()->ActiveSelf());
    EXPECT_EQ(sounds, (std::vector<std::string>{"ManaFull"}));
    h.StepFrames(2);
    EXPECT_FALSE(view->ColorChangeComponent.Get()->Normal) << "the mana-full flash plays";

    // The effect reports through its EventsPoster. An End event leaves it in place, and DeleteSelf
    // makes the card release it.
    effect->GetComponent<EventsPoster>()->AnimationEventTrigger(EventEnum::End, "");
    EXPECT_EQ(view->ManaCastEffect(), effect) << "only DeleteSelf ends it";
    effect->GetComponent<EventsPoster>()->AnimationEventTrigger(EventEnum::DeleteSelf, "");
    EXPECT_EQ(view->ManaCastEffect(), nullptr);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*source), 1u) << "back in the pool";
}

// ---- Lifecycle.

TEST_F(HeroViewTest, ADisabledCardHearsNothing) {
    HeroView* view = Card(0);
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    // Remembered before the card is disabled, so that the lost health event can be noticed.
    const int64_t health = mirror->Health;
    FillMana(0, view);
    // From here on the card must have let go of its subscriptions. The calls below try health,
    // attribute, colour and button events one after the other.
    view->GetNode()->SetActive(false);

    Hp(0, -10);
    mirror->SetIsGhost(true);
    AbstractBattleViewEvent::PlayColorChangeEvent.Invoke(mirror->Guid, "hit");
    // Raised directly on the button, since a tap by path needs an active node. Mana is full, so a
    // card that still listened would cast.
    view->RepeatButton.Get()->Release.Invoke();
    h.StepSeconds(0.5);

    EXPECT_EQ(mirror->Health, health);
    EXPECT_FLOAT_EQ(view->HeadImage.Get()->GetNode()->GetComponent<ColorSpriteImageSkeleton>()->Alpha(), 1);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(actions.empty());
}

TEST_F(HeroViewTest, AHitOnAHeroShowsItsWordAtTheHeadAndItsNumberAtTheBodyAsAMonsterAttack) {
    // The hit texts: a word and a number template, shown under the top world-interface root.
    if (!engine::ComponentRegistry::Instance().Find(typeid(ImageText))) RegisterFoundationComponentTypes();
    // The harm texts keep static state, so it is cleared before the component is made and again at
    // the end of the test.
    RestraintHarmEffect::ResetStaticFields();
    scene->CreateRoot("HarmEffect")->AddComponent<RestraintHarmEffect>();
    // Keeps both text templates alive until the test ends; their handles are set to null before
    // this list goes away.
    std::vector<std::unique_ptr<engine::Template>> sources;
    sources.push_back(Preloaded(GateView::CriticalTextResource, "Harm/CriticalText",
                                R"({"format": "template/1", "root": {"name": "CriticalText"}})"));
    sources.push_back(Preloaded(GateView::HarmNumberTextResource, "Harm/NumberText",
                                R"({"format": "template/1", "root": {"name": "NumberText"}})"));
    // The component is added to the template itself, so each number made from it has one.
    sources.back()->Root()->AddComponent<ImageText>();
    engine::Node* uiRoot = scene->CreateRoot("TopWorldUiRoot");
    // Shifted by 5 so that a text placed without regard to the root's own position would miss its
    // anchor.
    uiRoot->Rect().SetLocalPosition({5, 0, 0});
    std::vector<HeroView*> views;
    for (int32_t slot : {0, 1}) {
        HeroView* view = Card(slot);
        engine::Node* root = view->Root.Get();
        engine::Node* head = root->CreateChild("HeadPoint");
        // Head and body lie 80 apart, so a text at the wrong anchor is caught by the position
        // check.
        head->Rect().anchoredPosition = {0, 100};
        engine::Node* body = root->CreateChild("BodyPoint");
        body->Rect().anchoredPosition = {0, 20};
        view->HeadPoint = head;
        view->BodyPoint = body;
        views.push_back(view);
    }
    // Finds the active texts by the name of their template's root. Hidden nodes do not count.
    auto shown = [&](const std::string& name) {
        std::vector<engine::Node*> nodes;
        for (engine::Node* node : uiRoot->Children())
            if (node->Name() == name && node->ActiveSelf()) nodes.push_back(node);
        return nodes;
    };
    // The texts hang under the interface root and the anchors under the card, so the expected
    // place is the difference of the two positions plus the rise dy.
    auto expectAt = [&](engine::Node* text, engine::Node* anchor, float dy) {
        const engine::Vector3 want = anchor->Rect().Position() - uiRoot->Rect().Position();
        EXPECT_NEAR(text->Rect().LocalPosition().x, want.x, 1e-3f);
        EXPECT_NEAR(text->Rect().LocalPosition().y, want.y + dy, 1e-3f);
    };

    AbstractBattleViewEvent::ShowHarmEffectEvent.Invoke(HeroAt(0)->Guid, -30, ElementEnum::Blue,
                                                        AttackResultEnum::Critical, std::nullopt);
    h.StepSeconds(0.1);
    // One card answers: one word and one number, the sound of a monster's critical attack.
    EXPECT_EQ(sounds, (std::vector<std::string>{"EnemyAttackGrunt"}));
    ASSERT_EQ(shown("CriticalText").size(), 1u);
    ASSERT_EQ(shown("NumberText").size(), 1u);
    expectAt(shown("CriticalText")[0], views[0]->HeadPoint.Get(), 0);
    // A hero's numbers rise 0.2 each, the first one included.
    expectAt(shown("NumberText")[0], views[0]->BodyPoint.Get(), 0.2f);
    // The loss of 30 is written without its sign, one sprite name per digit: NumCritical3 and then
    // NumCritical0.
    EXPECT_EQ(shown("NumberText")[0]->GetComponent<ImageText>()->Content(),
              std::optional<std::string>("NumCritical3NumCritical0"));

    // An ordinary hit brings a number and the other sound but no word. The single word still
    // counted below is the one from the first hit.
    AbstractBattleViewEvent::ShowHarmEffectEvent.Invoke(HeroAt(1)->Guid, -7, ElementEnum::None, AttackResultEnum::Hit,
                                                        std::nullopt);
    h.StepSeconds(0.1);
    EXPECT_EQ(sounds, (std::vector<std::string>{"EnemyAttackGrunt", "EnemyAttackNormal"}));
    EXPECT_EQ(shown("CriticalText").size(), 1u);
    const std::vector<engine::Node*> numbers = shown("NumberText");
    ASSERT_EQ(numbers.size(), 2u) << "the other card shows its own hero's hit only";
    // The newer number is the later child, so index 1 belongs to the second card. It rises 0.2
    // again, so the first hero's hit did not add to its height.
    expectAt(numbers[1], views[1]->BodyPoint.Get(), 0.2f);

    // The handles point into the templates held above and must be emptied before those are
    // destroyed.
    GateView::CriticalTextResource = nullptr;
    GateView::HarmNumberTextResource = nullptr;
    RestraintHarmEffect::ResetStaticFields();
}

TEST_F(HeroViewTest, ActingLiftsTheCardAndTheBarForAFifthOfASecondWithoutInput) {
    HeroView* view = Card(0);
    engine::Node* card = view->CardPart.Get();
    engine::Node* bar = view->ManaHpProgress.Get()->GetNode();
    const std::string guid = HeroAt(0)->Guid;

    AbstractBattleViewEvent::PlayTargetMoveEvent.Invoke(guid, false);
    EXPECT_TRUE(view->RepeatButton.Get()->Interactive) << "only a move forward acts";
    AbstractBattleViewEvent::PlayTargetMoveEvent.Invoke(guid, true);
    // While the hero acts the button takes no input and the card is raised, both from the moment
    // of the event.
    EXPECT_FALSE(view->RepeatButton.Get()->Interactive);
    EXPECT_NE(view->RaisedCanvas(), nullptr);
    // At the sixth frame the card stands 70 higher at 1.175 times its size, while the bar has gone
    // the other way, from -95 to -120.
    h.StepFrames(6);
    EXPECT_NEAR(card->Rect().LocalPosition().y, 70, 1);
    EXPECT_NEAR(card->Rect().localScale.x, 1.175f, 0.01f);
    EXPECT_NEAR(bar->Rect().LocalPosition().y, -120, 1);
    // After thirteen frames the move is over. The exact comparisons below make sure that no
    // remainder of the movement stays on the card or the bar.
    h.StepFrames(7);
    EXPECT_FLOAT_EQ(card->Rect().LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(card->Rect().localScale.x, 1);
    EXPECT_FLOAT_EQ(bar->Rect().LocalPosition().y, -95);
    EXPECT_FLOAT_EQ(bar->Rect().localScale.x, 1);
    EXPECT_TRUE(view->RepeatButton.Get()->Interactive);
    EXPECT_EQ(view->RaisedCanvas(), nullptr);
}

TEST_F(HeroViewTest, TheManaBarTurnsGreyWhileTheHeroGainsNoManaOrIsSilencedAtFullMana) {
    HeroView* view = Card(0);
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    const ManaHpProgress* bar = view->ManaHpProgress.Get();
    EXPECT_FALSE(bar->IsStopManaGeneration());
    // The flag greys the bar by itself, here with mana below the maximum.
    mirror->SetIsStopManaGeneration(true);
    EXPECT_TRUE(bar->IsStopManaGeneration());
    mirror->SetIsStopManaGeneration(false);
    EXPECT_FALSE(bar->IsStopManaGeneration());
    mirror->SetIsSilence(true);
    EXPECT_FALSE(bar->IsStopManaGeneration()) << "silence below full mana";
    mirror->SetIsSilence(false);
    // Mana is filled while silence is off, so the silence that follows meets a full bar and now
    // counts as a stop.
    mirror->Mana = mirror->MaxMana();
    mirror->SetIsSilence(true);
    EXPECT_TRUE(bar->IsStopManaGeneration()) << "silence at full mana";
}

TEST_F(HeroViewTest, ManaIsChangingWhileTheBarOfAnyLiveCardAnimates) {
    HeroView* first = Card(0);
    Card(1);
    EXPECT_FALSE(HeroView::ManaIsChanging());
    // Set by hand in place of a running bar animation. The answer covers all live cards, so one
    // moving bar is enough.
    first->ManaHpProgress.Get()->ManaIsChanging = true;
    EXPECT_TRUE(HeroView::ManaIsChanging());
    // The flag is still true when the card goes. Only its removal can turn the answer back to
    // false, otherwise a lost card would block whoever waits for the bars.
    h.Engine().Destroy(first->GetNode());
    h.Step();
    EXPECT_FALSE(HeroView::ManaIsChanging()) << "a destroyed card no longer counts";
}

// Adds what the buff row needs: one visible buff, one hidden buff and an icon template that is
// loaded through the content store.
class HeroBuffRowTest : public HeroViewTest {
protected:
    // The two buffs share one effect and differ in the hidden flag, so a difference on screen
    // comes from that flag.
    HeroBuffRowTest() {
        Add("SkillEffectItem", battletest::AttributeEffectRow("fx_mark", "defence", "1", SkillEffectObject::Caster));
        Add("BattleBuff", testsupport::skillrows::BuffRow({.id = "buff_a", .effects = {"fx_mark"}, .cover = "a"}));
        Add("BattleBuff", testsupport::skillrows::BuffRow(
                              {.id = "buff_hidden", .effects = {"fx_mark"}, .cover = "h", .hidden = true}));
    }
    void SetUp() override {
        HeroViewTest::SetUp();
        // The icon template names its component type as text, so the type must be registered
        // before the template is instantiated.
        RegisterBattleHudWidgetTypes();
        BattleBuffItemRenderer::ResetStaticFields();
        // An empty atlas is stored so that the icons' sprite request finds an asset. No test here
        // looks at the picture.
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        battletest::Json root = battletest::Json::parse(R"({
            "name": "BattleBuffItemRenderer",
            "components": [{"type": "BattleBuffItemRenderer", "fields": {"BuffIcon": {"ref": "Icon#engine::Image"}}}],
            "children": [{"name": "Icon", "components": [{"type": "engine::Image"}]}]})");
        // Stored under the path the renderer itself loads from, wrapped in the same template
        // format as the other content.
        h.Content().Put(BattleBuffItemRenderer::Path,
                        battletest::Json{{"format", "template/1"}, {"root", root}}.dump());
    }
    // Undone in the reverse order of SetUp: the renderer and the bundle manager first, then the
    // base.
    void TearDown() override {
        BattleBuffItemRenderer::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        HeroViewTest::TearDown();
    }
};

TEST_F(HeroBuffRowTest, TheCardShowsAnIconPerVisibleBuffAndClearsThemWhenDisabled) {
    HeroView* view = Card(0);
    engine::Node* content = view->GetNode()->CreateChild("Buffs");
    view->BuffContent = content;
    auto hero = HeroAt(0);
    for (const char* id : {"buff_a", "buff_hidden"}) {
        // Both buffs are added to the model alone; the card learns of them through the single
        // event below.
        auto buff = std::make_shared<BattleBuff>(BattleSkillType::Normal, id, 3, nullptr);
        buff->TotalTurns = 3;
        hero->AddBuff(std::make_shared<NewAttackResult>(), buff);
    }
    // The change data is built after both buffs are on the hero, so one event carries the two of
    // them.
    AbstractBattleViewEvent::BuffedEvent.Invoke(hero->Guid, std::make_shared<BuffChangeData>(hero));
    // The icon template arrives some frames later, so the test runs on until both children exist
    // and gives up at the limit.
    ASSERT_TRUE(h.RunUntil([&] { return content->ChildCount() == 2; }, 10));
    EXPECT_EQ(view->GetBattleUnitMVO()->BuffList.size(), 2u) << "the change reached the mirror";
    // Both buffs have a child node, but the hidden one's is inactive, so two children make one
    // visible icon.
    size_t shown = 0;
    for (engine::Node* icon : content->Children()) shown += icon->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1u) << "a hidden buff has no visible icon";

    // Disabling the card must remove the icon nodes themselves and not merely hide them with it.
    view->GetNode()->SetActive(false);
    h.Step();
    EXPECT_EQ(content->ChildCount(), 0u);
}

TEST_F(HeroViewTest, ATalentTriggerShowsTheCardsTalentBannerAndAnUnknownTalentOnlyLogs) {
    HeroView* view = Card(0);
    engine::Node* node = view->GetNode()->CreateChild("Talent");
    auto* talent = node->AddComponent<BattleTalentEffect>();
    // Marks the banner as one that belongs to a hero card. It is wired to the view further down,
    // after the card is already enabled.
    talent->UseForHero = true;
    talent->TalentIconImg = node->CreateChild("Icon")->AddComponent<engine::Image>();
    talent->TalentNameUI = node->CreateChild("Name")->AddComponent<engine::AdvancedTextUi>();
    auto* animator = node->AddComponent<engine::Animator>();
    // The banner is driven through these two triggers, and their order in the history tells what
    // it did.
    for (const char* trigger : {"Default", "Show"})
        animator->controller.parameters.push_back({.name = trigger, .type = engine::AnimatorParameterType::Trigger});
    talent->Animator = animator;
    view->BattleTalentEffect = talent;
    const std::string guid = HeroAt(0)->Guid;

    // The banner must compare the Guid as well; without that a talent would light up on each card.
    AbstractBattleViewEvent::TriggerTalentSkillEvent.Invoke(HeroAt(1)->Guid, "tp_fury");
    h.Step();
    EXPECT_TRUE(animator->TriggerHistory().empty()) << "another hero's talent";
    AbstractBattleViewEvent::TriggerTalentSkillEvent.Invoke(guid, "tp_fury");
    h.StepFrames(2);
    EXPECT_EQ(animator->TriggerHistory(), (std::vector<std::string>{"Default", "Show"}));

    // Cleared so that the unknown talent starts from an empty history. It then resets the banner
    // with Default but never reaches Show.
    animator->ClearTriggerHistory();
    testsupport::LogCapture log;
    EXPECT_NO_THROW(AbstractBattleViewEvent::TriggerTalentSkillEvent.Invoke(guid, "tp_none"));
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tp_none"));
    EXPECT_EQ(animator->TriggerHistory(), std::vector<std::string>{"Default"}) << "no banner shows";
}

TEST_F(HeroViewTest, ThePlainCardButtonCastsOnlyWhileATutorialGuides) {
    HeroView* view = Card(0);
    // Mana is full, so only the missing tutorial keeps the first tap from casting.
    FillMana(0, view);
    h.Tap("Hud/Hero0/Root/HeroButton");
    h.Step();
    EXPECT_TRUE(commands.empty());

    // TearDown empties this static hook again, otherwise the plain button would also cast in later
    // tests.
    TutorialGuideHook::IsGuiding = [] { return true; };
    h.Tap("Hud/Hero0/Root/HeroButton");
    h.Step();
    EXPECT_EQ(commands, (std::vector<std::string>{"S 0 -1"}));
    EXPECT_EQ(actions, (std::vector<std::string>{"Cast hero0"}));
}

TEST_F(HeroViewTest, ASelfExplodingHeroPulsesItsAvatarUntilTheFlagClears) {
    HeroView* view = Card(0);
    engine::Image* head = view->HeadImage.Get();
    view->GetBattleUnitMVO()->SetIsSelfExplosion(true);
    // The pulse starts by going to white, which is the colour the head already has, so nothing is
    // seen yet at 0.3 s.
    h.StepSeconds(0.3);
    EXPECT_EQ(head->color.g, 1.0f) << "first to white";
    h.StepSeconds(0.4);
    EXPECT_NE(head->color.g, 1.0f) << "on its way to the purple";
    // The pointer is used right below, so a missing tween has to end the test here.
    ASSERT_NE(view->SelfExplosionTween, nullptr);
    h.StepSeconds(5);
    EXPECT_TRUE(view->SelfExplosionTween->IsActive()) << "the loop never ends by itself";

    // Clearing the flag drops the endless tween at once, while the colour still takes a moment to
    // get back to white.
    view->GetBattleUnitMVO()->SetIsSelfExplosion(false);
    EXPECT_EQ(view->SelfExplosionTween, nullptr);
    h.StepSeconds(0.5);
    EXPECT_EQ(head->color.g, 1.0f) << "white again";
    EXPECT_EQ(head->color.b, 1.0f);
}

TEST_F(HeroViewTest, AFatalHitPlayedByThePresentationKillsTheCardAndItCastsNoMore) {
    HeroView* view = Card(0);
    FillMana(0, view);
    auto hero = HeroAt(0);
    // Taken from the mirror before the hit, so the loss is exactly what the card shows.
    const auto health = static_cast<int32_t>(view->GetBattleUnitMVO()->Health);
    hero->SetHealth(0);  // the model has computed the death
    // Describes a normal hit that takes the hero from its full health to 0, with the change equal
    // to the whole of it.
    auto result = std::make_shared<ActionResult>(
        hero, HealthChange{AttackResultEnum::Hit, health, 0, -health, ElementEnum::Green}, ActionResultType::Health,
        true);
    result->checkIfDead = true;

    // Goes through the presentation's own handling of a result and does not raise the health event
    // directly as the Hp helper does.
    AbstractBattleViewEvent::ProcessActionResult(result);
    h.StepSeconds(0.2);

    EXPECT_EQ(view->GetBattleUnitMVO()->Health, 0);
    EXPECT_TRUE(view->HasDead());
    EXPECT_EQ(actions, (std::vector<std::string>{"Die hero0"}));
    EXPECT_FALSE(view->ManaFullLoopEffect.Get()->ActiveSelf());
    // The mirror's mana was filled at the start and only the death has come since, so the death is
    // what stops the cast.
    h.Tap(CardPath(0));
    h.Step();
    EXPECT_TRUE(commands.empty());
}

TEST_F(HeroViewTest, ACardMadeFromItsTemplateFindsItsPartsAndCasts) {
    // Both sets of types have to be known before the template is instantiated, since it names its
    // components and their links as text.
    RegisterFoundationComponentTypes();
    RegisterBattleHudWidgetTypes();
    auto source = engine::Template::Parse(R"({"format": "template/1", "root": {
        "name": "HeroCard", "rect": {"sizeDelta": [200, 260]},
        "components": [{"type": "HeroView", "fields": {
            "Root": {"ref": "Root"}, "CardPart": {"ref": "Root/Card"},
            "RepeatButton": {"ref": "Root/Card#RepeatButton"}, "HeadImage": {"ref": "Root/Card/Head#engine::Image"},
            "ManaHpProgress": {"ref": "Root/Bar#ManaHpProgress"},
            "SpecialRuleBoostText": {"ref": "Root/Boost#engine::Text"},
            "ManaFullLoopEffect": {"ref": "Root/Loop"}}}],
        "children": [{"name": "Root", "children": [
            {"name": "Card", "rect": {"sizeDelta": [200, 200]},
             "components": [{"type": "engine::Image"}, {"type": "RepeatButton", "fields": {"Interval": 0.5}}],
             "children": [{"name": "Head",
                           "components": [{"type": "engine::Image", "fields": {"raycastTarget": false}}]}]},
            {"name": "Bar", "components": [{"type": "ManaHpProgress"}]},
            {"name": "Boost", "rect": {"anchoredPosition": [80, 110]},
             "components": [{"type": "engine::Text", "fields": {"raycastTarget": false}}]},
            {"name": "Loop", "active": false}]}]}})",
                                          "BattleCommon/Prefabs/HeroCard");
    // The node takes its name from the template's root, hence the path Hud/HeroCard in the tap
    // below.
    engine::Node* node = ViewHelper::InstantiateTemplate(*source, hud);
    auto* view = node->GetComponent<HeroView>();
    ASSERT_NE(view, nullptr);
    view->SetData(0);
    h.Step();
    ASSERT_NE(view->GetBattleUnitMVO(), nullptr);
    // Compares addresses: bar and card must share one mirror, or a change made by the card would
    // not reach the bar.
    EXPECT_EQ(view->ManaHpProgress.Get()->BattleUnitMVO.get(), view->GetBattleUnitMVO())
        << "the bar shows the card's mirror";
    view->GetBattleUnitMVO()->SpecialRuleBoostValue = 2;
    FillMana(0, view);
    view->ModelView().InvokeDataChangeEvent();
    h.Step();
    EXPECT_EQ(view->SpecialRuleBoostText.Get()->text, "2x");

    h.Tap("Hud/HeroCard/Root/Card");
    h.Step();
    EXPECT_EQ(commands, (std::vector<std::string>{"S 0 -1"}));
}

TEST_F(HeroViewTest, ANormalHitFlashesTheCardAndReplaysOnePooledHitEffect) {
    // The effect's template is in place before the card exists, and the pool is asked about this
    // same object at the end.
    auto source = Preloaded(GateView::HeroBeAttackedByNormalAttack, HeroView::BeAttackedByNormalAttackPath,
                            R"({"format": "template/1", "root": {"name": "EnemyBattleHit"}})");
    HeroView* view = Card(0);
    engine::Node* body = view->Root.Get()->CreateChild("Body");
    // The effect is placed under this node, so the child count below also tells whether a second
    // one was spawned.
    view->BodyPoint = body;
    const std::string guid = HeroAt(0)->Guid;

    // The flag tells a skill hit from a normal attack. Only the normal attack, sent next with
    // false, brings the effect.
    AbstractBattleViewEvent::AttackedEvent.Invoke(guid, true, ElementEnum::Red);
    EXPECT_EQ(view->BeAttackedByNormalAttackEffect(), nullptr) << "a skill hit has no normal-hit effect";
    AbstractBattleViewEvent::AttackedEvent.Invoke(guid, false, ElementEnum::Red);
    engine::Node* effect = view->BeAttackedByNormalAttackEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Parent(), body);
    h.StepFrames(2);
    EXPECT_FALSE(view->ColorChangeComponent.Get()->Normal) << "the normal-hit flash plays";
    // The first effect is still there, so the second hit must reuse it. The same pointer and a
    // single child prove it.
    AbstractBattleViewEvent::AttackedEvent.Invoke(guid, false, ElementEnum::Red);
    EXPECT_EQ(view->BeAttackedByNormalAttackEffect(), effect) << "replayed, not spawned again";
    EXPECT_EQ(body->ChildCount(), 1u);

    view->GetNode()->SetActive(false);
    EXPECT_EQ(h.Engine().Pool().PooledCount(*source), 1u) << "a disabled card gives its effect back";
}

// ---- Minion cards.

class HeroMinionTest : public HeroViewTest {
protected:
    // Stores the content a minion card asks for: atlas, icon, enemy fill sprite, tint shader and
    // the card template. Most of it is a stub, enough for the load to succeed.
    void SetUp() override {
        HeroViewTest::SetUp();
        RegisterBattleHudWidgetTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Icons/imp", "sprite");
        h.Content().Put(MinionView::EnemyHpFillPath, "sprite");
        h.Content().Put(MinionAnimator::ShaderPath, R"({"name": "MinionColorize", "properties": ["_Colorize"]})");
        // The animator's state names must match the list in State below. These states have no
        // length or event, so a death animation here does not end by itself.
        battletest::Json root = battletest::Json::parse(R"({
            "name": "MinionItem",
            "components": [{"type": "MinionView", "fields": {
                "HpSlider": {"ref": "Hp#engine::Slider"}, "HpBar": {"ref": "Hp/Fill#engine::Image"},
                "Icon": {"ref": "Icon#engine::Image"}, "Animator": {"ref": "Anim#MinionAnimator"}}}],
            "children": [
                {"name": "Hp", "components": [{"type": "engine::Slider"}],
                 "children": [{"name": "Fill", "components": [{"type": "engine::Image"}]}]},
                {"name": "Icon", "components": [{"type": "engine::Image"}]},
                {"name": "Anim", "components": [
                    {"type": "engine::Animator", "fields": {"controller": {"layers": [{"name": "Base", "states": [
                        {"name": "Idle"}, {"name": "HeroMinionAttack"}, {"name": "EnemyMinionAttack"},
                        {"name": "MinionHurt"}, {"name": "MinionDead"}]}]}}},
                    {"type": "MinionAnimator", "fields": {"MinionIcon": {"ref": "Icon#engine::Image"},
                                                          "Animator": {"ref": "Anim#engine::Animator"}}}]}]})");
        h.Content().Put(ViewHelper::MinionItemPath, battletest::Json{{"format", "template/1"}, {"root", root}}.dump());
        record.Id = "imp";
        record.Icon = "Icons/imp";
    }
    void TearDown() override {
        AssetBundleManager::ResetStaticFields();
        HeroViewTest::TearDown();
    }
    // A hero card whose bar has a minion panel.
    HeroView* CardWithPanel(int32_t slot) {
        HeroView* view = Card(slot);
        // The plain card has no panel, and this is where the minion cards are placed, so a test
        // has to use this helper before it summons.
        view->ManaHpProgress.Get()->MinionPanel = view->ManaHpProgress.Get()->GetNode()->CreateChild("Minions");
        return view;
    }
    // A minion of the owner with the given maximum health, announced to the views.
    std::shared_ptr<Minion> Summon(BattleUnit& owner, int64_t maxHealth) {
        auto minion = std::make_shared<Minion>(owner, record, nullptr);
        // The maximum is worked out from the base value first and the health is set to it
        // afterwards, so the minion starts with a full bar.
        minion->SetBaseHealth(maxHealth);
        minion->RecalculateMaxHealth();
        minion->SetHealth(maxHealth);
        // The views learn of the minion only through this event. The two frames give its card time
        // to appear.
        AbstractBattleViewEvent::AddMinionEvent.Invoke(minion);
        h.StepFrames(2);
        return minion;
    }
    // Names the current state of the animator's first layer, or gives "?" when it is none of the
    // known ones.
    static std::string State(const MinionView& card) {
        const engine::Animator* animator = card.Animator.Get()->Animator.Get();
        for (const char* name : {"Idle", "HeroMinionAttack", "EnemyMinionAttack", "MinionHurt", "MinionDead"})
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
        return "?";
    }
    // Turns the manager's references into plain pointers, so that the list can be compared as a
    // whole.
    std::vector<MinionView*> Cards(const MinionViewManager& manager) {
        std::vector<MinionView*> cards;
        for (const auto& ref : manager.MinionViews) cards.push_back(ref.Get());
        return cards;
    }

    GdsMinion record;
};

TEST_F(HeroMinionTest, MinionsAbsorbTheOwnersLossOldestFirstAndHealsPassThem) {
    HeroView* view = CardWithPanel(0);
    BattleUnitModelViewObject* mirror = view->GetBattleUnitMVO();
    MinionViewManager* manager = view->MinionViewManager.Get();
    ASSERT_NE(manager, nullptr);
    auto a = Summon(*HeroAt(0), 300);
    auto b = Summon(*HeroAt(0), 300);
    ASSERT_EQ(manager->MinionViews.size(), 2u);
    // New cards are put in front, so the older minion a sits at index 1 and b at index 0.
    MinionView* cardA = manager->MinionViews[1].Get();
    MinionView* cardB = manager->MinionViews[0].Get();
    ASSERT_TRUE(cardA && cardB);
    EXPECT_EQ(cardB->Minion, b) << "the newest card comes first";
    EXPECT_EQ(cardB->GetNode()->Parent(), view->ManaHpProgress.Get()->MinionPanel.Get());
    EXPECT_EQ(view->ManaHpProgress.Get()->MinionPanel.Get()->Children().front(), cardB->GetNode());
    EXPECT_EQ(cardA->HpSlider.Get()->Value(), 1.0f);
    EXPECT_EQ(cardA->Icon.Get()->sprite.address, "Icons/imp");
    EXPECT_NE(cardA->HpBar.Get()->sprite.address, MinionView::EnemyHpFillPath) << "a hero's card keeps its fill";
    // The owner's health before the hits; the checks below measure against it.
    const int64_t full = mirror->Health;
    auto hit = [](int64_t change) {
        return std::make_shared<ActionResult>(nullptr, change, ActionResultType::Health, true);
    };

    // The oldest minion takes the loss first: a absorbs 300 and dies, b absorbs the other 200 and
    // keeps 100 of its 300, which is a third of its bar.
    Hp(0, -500, hit(-500));
    EXPECT_EQ(cardA->CurrentHp, 0);
    EXPECT_EQ(State(*cardA), "MinionDead");
    EXPECT_EQ(cardB->CurrentHp, 100);
    EXPECT_FLOAT_EQ(cardB->HpSlider.Get()->Value(), 1.0f / 3.0f);
    EXPECT_EQ(State(*cardB), "MinionHurt");
    EXPECT_EQ(Cards(*manager), (std::vector<MinionView*>{cardB})) << "a dying card leaves the list at once";
    EXPECT_EQ(mirror->Health, full) << "the owner's bar gets nothing";
    EXPECT_EQ(view->ManaHpProgress.Get()->Hp(), full);

    // Called by hand, because this template's death state does not call it. Only now does the node
    // of the dead card leave the panel.
    cardA->OnDeadAniFinish();
    h.Step();
    EXPECT_EQ(view->ManaHpProgress.Get()->MinionPanel.Get()->Children().size(), 1u);

    // The remaining minion has 100 left, so of the 150 the last 50 reach the owner.
    Hp(0, -150, hit(-150));
    EXPECT_EQ(cardB->CurrentHp, 0);
    EXPECT_TRUE(manager->MinionViews.empty());
    EXPECT_EQ(mirror->Health, full - 50) << "what the minions cannot take reaches the owner";

    // A heal passes by; so do a loss without a result and one marked to ignore minions.
    auto c = Summon(*HeroAt(0), 300);
    MinionView* cardC = manager->MinionViews.at(0).Get();
    // The owner stood at full - 50. The heal of 40 brings it to full - 10, the marked loss of 20
    // to full - 30 and the loss without a result to full - 35, while the minion keeps its 300.
    Hp(0, 40, hit(40));
    EXPECT_EQ(mirror->Health, full - 10);
    auto ignoring = hit(-20);
    ignoring->isIgnoreMinion = true;
    Hp(0, -20, ignoring);
    EXPECT_EQ(mirror->Health, full - 30);
    Hp(0, -5);
    EXPECT_EQ(mirror->Health, full - 35);
    EXPECT_EQ(cardC->CurrentHp, 300);
}

TEST_F(HeroMinionTest, ACardWhoseDeathAnimationEndsIsRemovedFromThePanel) {
    // The card as the content builds it: the animator on the card's own node, its death state calling the card.
    h.Content().Put(ViewHelper::MinionItemPath, R"({"format": "template/1", "root": {
        "name": "MinionItem",
        "components": [
            {"type": "MinionView", "fields": {"HpSlider": {"ref": "Hp#engine::Slider"},
                                              "Icon": {"ref": "Icon#engine::Image"},
                                              "Animator": {"ref": "#MinionAnimator"}}},
            {"type": "engine::Animator", "fields": {"controller": {"layers": [{"name": "Base", "states": [
                {"name": "Idle"}, {"name": "MinionHurt", "length": 0.2},
                {"name": "MinionDead", "length": 0.5, "events": [{"time": 1, "method": "OnDeadAniFinish"}]}]}]}}},
            {"type": "MinionAnimator", "fields": {"MinionIcon": {"ref": "Icon#engine::Image"},
                                                  "Animator": {"ref": "#engine::Animator"}}}],
        "children": [{"name": "Hp", "components": [{"type": "engine::Slider"}]},
                     {"name": "Icon", "components": [{"type": "engine::Image"}]}]}})");
    HeroView* view = CardWithPanel(0);
    Summon(*HeroAt(0), 100);
    engine::Node* panel = view->ManaHpProgress.Get()->MinionPanel.Get();
    ASSERT_EQ(panel->Children().size(), 1u);
    // Exactly the minion's health, so it dies and nothing is left over for the owner.
    Hp(0, -100, std::make_shared<ActionResult>(nullptr, -100, ActionResultType::Health, true));
    // Halfway through the 0.5 s death state. The card has already left the manager's list, but its
    // node must still be on the panel.
    h.Step(0.25);
    EXPECT_EQ(panel->Children().size(), 1u) << "the card stays while it dies";
    // Now 0.75 s in, past the end of the state, where the event calls OnDeadAniFinish. The further
    // step lets the removal take effect.
    h.Step(0.5);
    h.Step();
    EXPECT_TRUE(panel->Children().empty()) << "the end of the death animation removes the card";
}

TEST_F(HeroMinionTest, CardsBelongToTheirOwnerAndGoWithItsView) {
    // Both cards hear each summon, so each manager has to pick out the minions of its own hero.
    HeroView* first = CardWithPanel(0);
    HeroView* second = CardWithPanel(1);
    auto mine = Summon(*HeroAt(0), 300);
    EXPECT_EQ(first->MinionViewManager.Get()->MinionViews.size(), 1u);
    EXPECT_TRUE(second->MinionViewManager.Get()->MinionViews.empty()) << "another owner's minion makes no card";
    auto other = Summon(*HeroAt(1), 200);
    // A second minion for the first hero, so that the removal below can show that it takes the
    // right card and spares the other.
    auto third = Summon(*HeroAt(0), 100);
    ASSERT_EQ(first->MinionViewManager.Get()->MinionViews.size(), 2u);

    // Removing a minion takes exactly its card.
    AbstractBattleViewEvent::RemoveMinionEvent.Invoke(mine);
    h.Step();
    ASSERT_EQ(first->MinionViewManager.Get()->MinionViews.size(), 1u);
    EXPECT_EQ(first->MinionViewManager.Get()->MinionViews[0].Get()->Minion, third);
    EXPECT_EQ(first->ManaHpProgress.Get()->MinionPanel.Get()->Children().size(), 1u);

    // Disabling the owner's view removes its cards; the other owner's stay.
    first->GetNode()->SetActive(false);
    // The second manager still has its card after this step, so the clean-up goes by owner and not
    // over all cards.
    h.Step();
    EXPECT_TRUE(first->MinionViewManager.Get()->MinionViews.empty());
    EXPECT_TRUE(first->ManaHpProgress.Get()->MinionPanel.Get()->Children().empty());
    EXPECT_EQ(second->MinionViewManager.Get()->MinionViews.size(), 1u);
}

TEST_F(HeroMinionTest, OnlyTheMinionsOwnNormalAttackPlaysItsAttack) {
    HeroView* view = CardWithPanel(0);
    auto minion = Summon(*HeroAt(0), 300);
    MinionView* card = view->MinionViewManager.Get()->MinionViews.at(0).Get();
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* state;
    };
    // The attack plays for two reasons: a result whose attacker is the minion and which has no
    // skill, or a move event with the minion's own Guid. For the move the direction does not
    // matter.
    const std::vector<Case> cases = {
        {"another unit's attack", [&] {
             auto r = std::make_shared<NewAttackResult>();
             r->Attacker = HeroAt(0);
             AbstractBattleViewEvent::AttackEvent.Invoke(r);
         }, "Idle"},
        {"the minion's skill", [&] {
             auto r = std::make_shared<NewAttackResult>();
             r->Attacker = minion;
             // The skill alone makes the difference from the next case, which has the same
             // attacker and leaves it unset.
             r->Skill = std::make_shared<BattleSkill>(BattleSkillType::Normal, minion, nullptr, -1);
             AbstractBattleViewEvent::AttackEvent.Invoke(r);
         }, "Idle"},
        {"the minion's normal attack", [&] {
             auto r = std::make_shared<NewAttackResult>();
             r->Attacker = minion;
             AbstractBattleViewEvent::AttackEvent.Invoke(r);
         }, "HeroMinionAttack"},
        {"a move of the owner", [&] { AbstractBattleViewEvent::PlayTargetMoveEvent.Invoke(HeroAt(0)->Guid, true); },
         "Idle"},
        {"a move of the minion, backward", [&] { AbstractBattleViewEvent::PlayTargetMoveEvent.Invoke(minion->Guid, false); },
         "HeroMinionAttack"},
    };
    for (const Case& c : cases) {
        // Put back to Idle, so that an attack played by the case before cannot be taken for this
        // one's.
        card->Animator.Get()->Animator.Get()->Play("Idle");
        c.raise();
        EXPECT_EQ(State(*card), c.state) << c.what;
    }
}

TEST_F(HeroMinionTest, AnEnemysCardTakesTheEnemyFillAndTheEnemyAttack) {
    engine::Node* node = scene->CreateRoot("Monster");
    auto* view = node->AddComponent<MonsterView>();
    // The mirror is set before Init, because the manager is handed this model view and goes by its
    // owner.
    view->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*EnemyAt(0));
    auto* bar = node->CreateChild("Bar")->AddComponent<ManaHpProgress>();
    bar->MinionPanel = bar->GetNode()->CreateChild("Minions");
    auto* manager = node->AddComponent<MinionViewManager>();
    // Connected by hand here with the monster's view, its model view and the bar that carries the
    // panel.
    manager->Init(*view, view->ModelView(), bar);
    auto minion = Summon(*EnemyAt(0), 300);
    ASSERT_EQ(manager->MinionViews.size(), 1u);
    MinionView* card = manager->MinionViews[0].Get();
    h.StepFrames(2);  // the fill sprite arrives
    EXPECT_EQ(card->GetNode()->Parent(), bar->MinionPanel.Get());
    EXPECT_EQ(card->HpBar.Get()->sprite.address, MinionView::EnemyHpFillPath);
    // The same event as for a hero's minion; the owner's side turns it into the enemy's attack
    // state.
    AbstractBattleViewEvent::PlayTargetMoveEvent.Invoke(minion->Guid, true);
    EXPECT_EQ(State(*card), "EnemyMinionAttack");
}

TEST_F(HeroMinionTest, TheIconTintIsWrittenOnlyWhenTheAnimationsMoveIt) {
    HeroView* view = CardWithPanel(0);
    Summon(*HeroAt(0), 300);
    MinionView* card = view->MinionViewManager.Get()->MinionViews.at(0).Get();
    MinionAnimator* animator = card->Animator.Get();
    engine::Image* icon = animator->MinionIcon.Get();
    ASSERT_TRUE(icon->material) << "the icon gets a material of the tint shader";
    EXPECT_EQ(icon->material->shaderName, "MinionColorize");
    EXPECT_EQ(icon->material->GetFloat(MinionAnimator::ColorizeProperty), 0.0f);
    // Stands in for an animation that moves the tint; the next step copies it to the material.
    animator->Colorize = 0.75f;
    h.Step();
    EXPECT_EQ(icon->material->GetFloat(MinionAnimator::ColorizeProperty), 0.75f);
    // A value written by hand stays while the animations leave the tint where it was.
    icon->material->SetFloat(MinionAnimator::ColorizeProperty, 0.1f);
    // Colorize is still 0.75. If the animator wrote it each frame, the 0.1 would be overwritten
    // here.
    h.Step();
    EXPECT_EQ(icon->material->GetFloat(MinionAnimator::ColorizeProperty), 0.1f);
}

}  // namespace
