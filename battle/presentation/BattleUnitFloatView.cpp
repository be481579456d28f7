/*
 * Shows the information float of one battle unit and hides it when the pointer is released.
 * SetData hands the unit to the model view and fills the talent box; Refresh rebuilds the panels
 * from the model's values. The float starts fully transparent, and DelayShowRoutine reveals it a
 * frame later, once the layout has been rebuilt. Status effect and minion icons come from
 * preloaded templates, and their lists are skipped while the template is not loaded. The
 * mana-speed tweens run without end, so they are killed before new ones start and when the float
 * is destroyed.
 */
#include "battle/presentation/BattleUnitFloatView.h"

#include <string_view>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/Minion.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/BattleUnitTalentInfoView.h"
#include "battle/presentation/EnemyPremierBuffItem.h"
#include "battle/presentation/MinionInfo.h"
#include "battle/presentation/StatusEffectItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "player/HeroData.h"
#include "ui/cards/SmallSkillRect.h"

using PlinthUtils::Utility;

namespace {

constexpr std::string_view kBuffCount = "buff_count";
// The wait before and after each fade of the mana-speed texts, and the fade itself.
constexpr double kManaSpeedHold = 1.0;
constexpr double kManaSpeedFade = 1.5;

// A substring match: the marker may stand anywhere within CoverType. RefreshBuffStatus uses the
// test twice, to admit stage effects and to let hidden records through its filter.
bool CountsBuffs(const GdsBattleBuff& record) { return record.CoverType.find(kBuffCount) != std::string::npos; }

void SetAlpha(const engine::Ref<engine::Text>& text, float alpha) {
    if (engine::Text* live = text.Get()) live->color.a = alpha;
}

}  // namespace

std::string BattleUnitFloatView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum BattleUnitFloatView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// The unit goes to the model first, even when it is null. The talent box is filled here and not in
// Refresh, which later decides only whether the box is visible.
void BattleUnitFloatView::SetData(const std::shared_ptr<BattleUnitModelViewObject>& unit) {
    ModelView().SetBattleUnit(unit);
    if (!unit) return;
    // The member has the same name as its class, so the type needs the leading colons. A unit
    // without a record is identified by its BaseId instead.
    if (::BattleUnitTalentInfoView* box = BattleUnitTalentInfoView.Get())
        box->SetData(unit->GdsAbstractFighter ? unit->GdsAbstractFighter->Id : unit->BaseId, unit->Talent,
                     unit->IsHero);
}

void BattleUnitFloatView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on a mismatch instead of throwing, so a parameter
    // of another type is ignored. The type must match exactly: a raw unit pointer would not be
    // accepted.
    if (const auto* unit = std::any_cast<std::shared_ptr<BattleUnitModelViewObject>>(&param)) SetData(*unit);
}

// None maps to a fully transparent colour, so a skill name without an element is not visible. A
// number outside the enum throws, so a new element needs its own case here.
std::string BattleUnitFloatView::SkillNameColor(ElementEnum element) {
    switch (element) {
        case ElementEnum::Yellow:
            return "#FFFE93";
        case ElementEnum::Purple:
            return "#EC93FF";
        case ElementEnum::Red:
            return "#FF9393";
        case ElementEnum::Blue:
            return "#93DBFF";
        case ElementEnum::Green:
            return "#ACFF93";
        case ElementEnum::None:
            return "#00000000";
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "elementEnum");
}

// No change gives an empty text, which clears what an earlier unit left. A change of 12 with
// percent reads "+12%" in HigherColor; -5 without it reads "-5" in LowerColor, where the minus
// comes from the number itself.
std::string BattleUnitFloatView::ChangeText(int32_t change, bool percent) {
    if (change == 0) return {};
    const char* sign = percent ? "%" : "";
    if (change < 0) return base::Format("<color={0}>{1}{2}</color>", LowerColor, change, sign);
    return base::Format("<color={0}>+{1}{2}</color>", HigherColor, change, sign);
}

// ---- Life.

void BattleUnitFloatView::OnCreate() {
    // Both components are looked up before the base class runs its create step, so they are
    // already set for anything that step calls.
    _verticalLayoutGroup = GetNode()->GetComponent<engine::VerticalLayoutGroup>();
    _canvasGroup = GetNode()->GetComponent<engine::CanvasGroup>();
    AbstractUiViewBase::OnCreate();
}

void BattleUnitFloatView::BeforeBaseOnEnable() {
    // The float is enabled transparent, so a layout that still has the previous unit's sizes is
    // not seen. DelayShowRoutine sets the alpha back to 1.
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 0;
}

// Stopping the pending reveal keeps it from touching a float that has been closed within the
// one-frame wait.
void BattleUnitFloatView::BeforeBaseOnDisable() { _delayShowRoutine.Stop(); }

void BattleUnitFloatView::OnUpdate() {
    // The float lives only while the finger holds the unit: any release of the primary pointer closes it.
    if (engine::Engine* engine = GetEngine(); engine && engine->GetInput().PointerUp()) GetNode()->SetActive(false);
}

void BattleUnitFloatView::OnDestroy() {
    // The sequences loop forever and would not end by themselves, so they are killed before the
    // base class tears the view down.
    KillManaSpeedTweens();
    AbstractUiViewBase::OnDestroy();
}

void BattleUnitFloatView::PreparePreLoadResources() {
    AddPreloadTemplate(MinionIconTemplatePath);
    // The last unit in the list is taken as the one just added, so each back() has to follow its
    // own AddPreloadTemplate directly.
    _minionIconTemplateResource = PreloadResourceUnits.back();
    AddPreloadTemplate(StatusEffectTemplatePath);
    _statusEffectResource = PreloadResourceUnits.back();
}

// Gives null for a missing unit as well as for one still loading; both list refreshes take null as
// a reason to skip their items.
const engine::Template* BattleUnitFloatView::LoadedTemplate(const std::shared_ptr<TemplateUnit>& unit) const {
    return unit && unit->Loaded ? unit->Resource : nullptr;
}

// ---- Refresh.

void BattleUnitFloatView::Refresh() {
    // The panel methods below dereference the unit without a test of their own, so this check has
    // to stay ahead of them.
    if (!ModelView().BattleUnit()) return;
    RefreshInfoPanel();
    RefreshHeroActiveSkillPanel();
    RefreshHeroPassiveSkillPanel();
    RefreshMonsterSkillPanel();
    RefreshBuffStatus();
    RefreshMinions();
    RefreshTalent();
    // A second refresh within the same frame replaces the waiting reveal, so at most one is
    // pending and it follows the newest content.
    _delayShowRoutine.Stop();
    _delayShowRoutine = StartRoutine(DelayShowRoutine());
}

void BattleUnitFloatView::RefreshInfoPanel() {
    BattleUnitFloatModelView& model = ModelView();
    const BattleUnitModelViewObject& unit = *model.BattleUnit();
    const auto* premier = unit.PremierBuffs();
    // The turn count follows the unit's IsHero flag, while attack and defence follow the record's
    // type; the two tests are independent.
    Utility::SetActive(LastTurns, model.IsMonster());
    Utility::SetActive(Attack, model.ShowAttackDefenceHealth());
    Utility::SetActive(Defence, model.ShowAttackDefenceHealth());
    Utility::SetActive(PremierBuffContent, premier && !premier->empty());
    Utility::SetActive(Health, BattleUiModelView::FightType() != FightType::WorldBoss);
    Utility::SetTextContent(TargetName, model.TargetName);

    // A maximum below the base marks the unit as weakened, and both texts take LowerColor. With
    // 450 of 900 left and a base of 1000 they read "450/" and "900"; the slash belongs to the
    // first text.
    if (model.MaxHp < model.BaseHp) {
        Utility::SetTextContent(CurrentHealthText,
                                base::Format("<color={0}>{1}/</color>", LowerColor, model.CurrentHp));
        Utility::SetTextContent(TotalHealthText, base::Format("<color={0}>{1}</color>", LowerColor, model.MaxHp));
    } else {
        const bool raised = model.BaseHp < model.MaxHp;
        Utility::SetTextContent(CurrentHealthText, base::Format("<color={0}>{1}/</color>",
                                                                raised ? HigherColor : FullColor, model.CurrentHp));
        Utility::SetTextContent(
            TotalHealthText, base::Format("<color={0}>{1}</color>", raised ? HigherColor : TotalColor, model.BaseHp));
    }

    // The sprite arrives later, when the float may be gone. The callback therefore holds a Ref to
    // the image and checks both it and the owner before assigning.
    engine::Ref<engine::Image> element = ElementImg;
    GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
        model.Element,
        [element](const engine::AssetRef& sprite, engine::Object* owner) {
            if (engine::Image* live = element.Get(); owner && live) live->sprite = sprite;
        },
        this);

    Utility::SetTextContent(BaseAccuracyText, base::Format("{0}%", model.BaseAccuracy));
    Utility::SetTextContent(ExtraAccuracyText, ChangeText(model.ExtraAccuracy, true));
    Utility::SetTextContent(BaseDodgeText, base::Format("{0}%", model.BaseDodge));
    Utility::SetTextContent(ExtraDodgeText, ChangeText(model.ExtraDodge, true));

    int32_t starsShown = 0;
    if (!model.ShowAttackDefenceHealth()) {
        Utility::SetTextContent(LastTurnText, model.LastTurns);
    } else {
        Utility::SetTextContent(CurrentAttackText, model.BaseAttack);
        Utility::SetTextContent(CurrentDefenceText, model.BaseDefence);
        Utility::SetTextContent(ExtraAttackText, ChangeText(model.ExtraAttack, false));
        Utility::SetTextContent(ExtraDefenceText, ChangeText(model.ExtraDefence, false));
        starsShown = model.Star;
    }
    // Each star is set either way, so a count of 0 hides the whole row.
    for (size_t i = 0; i < Stars.size(); ++i) Utility::SetActive(Stars[i], static_cast<int32_t>(i) < starsShown);
}

void BattleUnitFloatView::RefreshHeroActiveSkillPanel() {
    BattleUnitFloatModelView& model = ModelView();
    const BattleUnitModelViewObject& unit = *model.BattleUnit();
    const bool hero = model.IsHero();
    Utility::SetActive(HeroActiveSkillPanel, hero);
    if (engine::Text* text = BaseManaSpeedText.Get()) text->GetNode()->SetActive(hero);
    // The actual speed starts hidden for every unit and is switched on below only if it differs
    // from the base speed.
    if (engine::Text* text = ActualManaSpeedText.Get()) text->GetNode()->SetActive(false);
    if (!hero) return;

    const engine::Color nameColor = ColorUtil::ParseHexToColor(SkillNameColor(model.Element));
    if (engine::Text* name = SkillName.Get()) name->color = nameColor;
    if (::SmallSkillRect* rect = SkillRect.Get(); rect && model.GdsSkill())
        rect->SetData(*model.GdsSkill(), model.Element, model.SkillLevel);
    Utility::SetTextContent(SkillName, model.SkillName);
    Utility::SetTextContent(SkillDesc, model.SkillDesc);
    Utility::SetTextContent(BaseManaSpeedText, I18N::GetString(model.BaseSkillSpeed));

    // The old tweens go first, since they would keep writing the alpha of the same two texts that
    // are set below.
    KillManaSpeedTweens();
    engine::Text* base = BaseManaSpeedText.Get();
    engine::Text* actual = ActualManaSpeedText.Get();
    // Both conditions are needed. The table lookup can place a unit in another speed class
    // although its full mana is unchanged, and then there is no change worth showing.
    if (model.BaseManaSpeed() != model.ActualManaSpeed && unit.BaseMana != unit.MaxMana()) {
        if (actual) actual->GetNode()->SetActive(true);
        Utility::SetTextContent(ActualManaSpeedText, I18N::GetString(model.ActualSkillSpeed));
        SetAlpha(ActualManaSpeedText, 1);
        SetAlpha(BaseManaSpeedText, 0);
        // The base speed fades in while the actual one fades out, and back, without end.
        auto fade = [](engine::Text* text, float end) {
            auto sequence = engine::Tweens::NewSequence();
            sequence->AppendInterval(kManaSpeedHold);
            if (text) sequence->Append(engine::TweenFade(*text, end, kManaSpeedFade));
            sequence->AppendInterval(kManaSpeedHold);
            sequence->SetLoops(-1, engine::LoopType::Yoyo);
            return sequence;
        };
        manaSpeedTween = fade(base, 1);
        manaSpeedTween1 = fade(actual, 0);
    } else {
        // An earlier crossfade may have been killed at any alpha, so the base text is made fully
        // visible again.
        SetAlpha(BaseManaSpeedText, 1);
    }
}

// The passive panel is kept hidden for every unit.
void BattleUnitFloatView::RefreshHeroPassiveSkillPanel() { Utility::SetActive(HeropassiveSkillPanel, false); }

void BattleUnitFloatView::RefreshMonsterSkillPanel() {
    BattleUnitFloatModelView& model = ModelView();
    const BattleUnitModelViewObject& unit = *model.BattleUnit();
    const bool monsterSkill = model.IsMonster() && model.HaveActiveSkill();
    Utility::SetActive(EnemySkillPanel, monsterSkill);
    // This stands before the return below, so premier buffs are refreshed for heroes and for
    // monsters without a skill too. An empty list is let through even without an item to copy; a
    // filled one needs it.
    if (const auto* premier = unit.PremierBuffs(); premier && (PremierBuffItem.Get() || premier->empty()))
        RefreshItemList<EnemyPremierBuffItem, std::shared_ptr<BattleBuff>>(
            _enemyPremierBuffItems, premier, PremierBuffItem.Get(),
            [](EnemyPremierBuffItem* item, const std::shared_ptr<BattleBuff>& buff) { item->SetData(buff); },
            PremierBuffContent.Get());
    if (!monsterSkill) return;
    Utility::SetTextContent(MonsterSkillName, model.SkillName);
    Utility::SetTextContent(MonsterSkillDesc, model.SkillDesc);
}

void BattleUnitFloatView::RefreshBuffStatus() {
    BattleUnitFloatModelView& model = ModelView();
    const BattleUnitModelViewObject& unit = *model.BattleUnit();
    Utility::SetActive(StatusEffects, model.HaveBuff());
    // Stage effects are looked at only past this point, so a unit without buffs of its own does
    // not list them.
    if (!model.HaveBuff()) return;
    using Buff = std::shared_ptr<BattleBuffModelViewObject>;
    // The unit's own buffs come first and the counting stage effects after them. With two helpful
    // buffs, one other and one such stage effect, four rows go to the filter; without the helpful
    // ones the stage effect is left out.
    std::vector<Buff> rows;
    int32_t helpful = 0;
    for (const Buff& buff : unit.BuffList) {
        rows.push_back(buff);
        if (buff && buff->GdsBattleBuff && buff->GdsBattleBuff->DispelType == BuffDispelType::Helpful) ++helpful;
    }
    // A stage effect that counts buffs is listed only while it has some to count.
    for (const Buff& stage : unit.StageBuffs)
        if (stage && stage->GdsBattleBuff && CountsBuffs(*stage->GdsBattleBuff) && helpful > 0) rows.push_back(stage);

    const engine::Template* source = LoadedTemplate(_statusEffectResource);
    engine::Node* parent = BuffStatusContent.Get();
    if (!source || !parent) return;
    // Items are copied from the loaded template by the factory, so the prototype argument is null.
    // The last function is the filter on the rows.
    RefreshItemList<StatusEffectItem, Buff>(
        _statusEffectItems, &rows, nullptr, [](StatusEffectItem* item, const Buff& buff) { item->SetData(buff); },
        parent,
        [this, source, parent]() -> StatusEffectItem* {
            engine::Node* copy = GetEngine()->Instantiate(*source, parent);
            return copy ? copy->GetComponent<StatusEffectItem>() : nullptr;
        },
        [](StatusEffectItem*, const Buff& buff) {
            // Rows without a record are dropped. A hidden record is dropped too, unless it counts
            // buffs.
            const GdsBattleBuff* record = buff ? buff->GdsBattleBuff : nullptr;
            return record && (!record->IsHide || CountsBuffs(*record));
        });
}

void BattleUnitFloatView::RefreshMinions() {
    engine::Node* panel = MinionListPanel.Get();
    if (!panel) return;
    const auto* minions = ModelView().Minions;
    // The panel's parent is switched, so whatever else sits under it hides along with the list.
    // This happens before the template check and is thus right even while the icons are still
    // loading.
    if (engine::Node* holder = panel->Parent()) holder->SetActive(minions && !minions->empty());
    const engine::Template* source = LoadedTemplate(_minionIconTemplateResource);
    if (!source) return;
    using Row = std::shared_ptr<::Minion>;
    RefreshItemList<MinionInfo, Row>(
        _minionNodes, minions, nullptr, [](MinionInfo* item, const Row& minion) { item->Init(minion); }, panel,
        [this, source, panel]() -> MinionInfo* {
            engine::Node* copy = GetEngine()->Instantiate(*source, panel);
            return copy ? copy->GetComponent<MinionInfo>() : nullptr;
        });
}

void BattleUnitFloatView::RefreshTalent() {
    ::BattleUnitTalentInfoView* box = BattleUnitTalentInfoView.Get();
    if (!box) return;
    // A talent that amounts to level 0 hides the box, although SetData has filled it.
    box->GetNode()->SetActive(HeroData::GetTalentLevel(ModelView().BattleUnit()->Talent) > 0);
}

// The wait of one frame comes before the rebuild, and the alpha is raised last, so the float is
// first seen with its final size.
engine::Routine BattleUnitFloatView::DelayShowRoutine() {
    co_await engine::NextFrame();
    RebuildLayout();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*GetNode());
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 1;
}

// The pointers are cleared after the kill, so the method can be called repeatedly and before any
// tween exists.
void BattleUnitFloatView::KillManaSpeedTweens() {
    if (manaSpeedTween) manaSpeedTween->Kill();
    if (manaSpeedTween1) manaSpeedTween1->Kill();
    manaSpeedTween = nullptr;
    manaSpeedTween1 = nullptr;
}

void BattleUnitFloatView::RegisterType() {
    auto& type = RegisterScreenType<BattleUnitFloatView>(Name);
    // The float also reads the pointer every frame.
    type.phases |= engine::PhaseUpdate;
    using V = BattleUnitFloatView;
    // Each string repeats the spelling of its member, including the lower-case p in
    // "HeropassiveSkillPanel". Renaming a member leaves the registered name as it is, so the two
    // have to be considered separately.
    engine::AddField(type, "HeroActiveSkillPanel", &V::HeroActiveSkillPanel);
    engine::AddField(type, "HeropassiveSkillPanel", &V::HeropassiveSkillPanel);
    engine::AddField(type, "EnemySkillPanel", &V::EnemySkillPanel);
    engine::AddField(type, "StatusEffects", &V::StatusEffects);
    engine::AddField(type, "LastTurns", &V::LastTurns);
    engine::AddField(type, "Health", &V::Health);
    engine::AddField(type, "Attack", &V::Attack);
    engine::AddField(type, "Defence", &V::Defence);
    engine::AddField(type, "MinionListPanel", &V::MinionListPanel);
    engine::AddField(type, "LastTurnText", &V::LastTurnText);
    engine::AddField(type, "TargetName", &V::TargetName);
    engine::AddField(type, "CurrentAttackText", &V::CurrentAttackText);
    engine::AddField(type, "ExtraAttackText", &V::ExtraAttackText);
    engine::AddField(type, "CurrentDefenceText", &V::CurrentDefenceText);
    engine::AddField(type, "ExtraDefenceText", &V::ExtraDefenceText);
    engine::AddField(type, "CurrentHealthText", &V::CurrentHealthText);
    engine::AddField(type, "TotalHealthText", &V::TotalHealthText);
    engine::AddField(type, "BaseAccuracyText", &V::BaseAccuracyText);
    engine::AddField(type, "ExtraAccuracyText", &V::ExtraAccuracyText);
    engine::AddField(type, "BaseDodgeText", &V::BaseDodgeText);
    engine::AddField(type, "ExtraDodgeText", &V::ExtraDodgeText);
    engine::AddField(type, "SkillName", &V::SkillName);
    engine::AddField(type, "SkillDesc", &V::SkillDesc);
    engine::AddField(type, "MonsterSkillName", &V::MonsterSkillName);
    engine::AddField(type, "MonsterSkillDesc", &V::MonsterSkillDesc);
    engine::AddField(type, "BaseManaSpeedText", &V::BaseManaSpeedText);
    engine::AddField(type, "ActualManaSpeedText", &V::ActualManaSpeedText);
    engine::AddField(type, "Stars", &V::Stars);
    engine::AddField(type, "SkillRect", &V::SkillRect);
    engine::AddField(type, "ElementImg", &V::ElementImg);
    engine::AddField(type, "BuffStatusContent", &V::BuffStatusContent);
    engine::AddField(type, "PremierBuffContent", &V::PremierBuffContent);
    engine::AddField(type, "PremierBuffItem", &V::PremierBuffItem);
    engine::AddField(type, "BattleUnitTalentInfoView", &V::BattleUnitTalentInfoView);
}
