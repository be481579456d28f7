/*
 * Keeps a unit's bars, turn counter, skill banner and fire in step with its mirror, BattleUnitMVO.
 * SetWarrior binds the mirror and draws everything once; after that, handlers joined in OnEnable
 * filter the static events by guid, update the mirror where needed and redraw through SetHp,
 * SetMana or UpdateTurnText. The mirror has to be written before those calls, because they read
 * maximum health, full mana and turns back from it. The fire is shared state between bars: one
 * that lights up invokes _showFireAction, and the burning bars restart together.
 */
#include "battle/presentation/ManaHpProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Conversions.h"
#include "base/NumberParse.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/PremierBuffIcon.h"
#include "foundation/I18N.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/tween/Tweens.h"

namespace {

// Narrows the model's 64-bit values by clamping, so 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative number.
int32_t ToInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Sets y and z back to 1 as well, which brings back a segment that ScaleZero had collapsed.
void ScaleX(engine::Node* node, float x) {
    if (node) node->Rect().localScale = {x, 1, 1};
}

void ScaleZero(engine::Node* node) {
    if (node) node->Rect().localScale = {0, 0, 0};
}

// The fill image of a slider: the image of its node "Fill Area/Fill" (the slider template's layout), or null.
engine::Image* FillImage(engine::Slider* slider) {
    if (!slider) return nullptr;
    engine::Node* fill = slider->GetNode()->Find(ManaHpProgress::SliderFillPath);
    return fill ? fill->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// The order matters: MaxHp and _baseHp are set before SetHp divides by them, and _isManaWarrior
// before SetMana, which returns at once without it. UpdateTurnText comes last, so the counter ends
// on the mirror's own turns. A null unit unbinds the bar and leaves the widgets as they were.
void ManaHpProgress::SetWarrior(UnitPtr unit) {
    BattleUnitMVO = std::move(unit);
    if (!BattleUnitMVO) return;
    _gdsAbstractFighter = BattleUnitMVO->GdsAbstractFighter;
    _baseHp = ToInt(BattleUnitMVO->BaseHealth);
    MaxHp = ToInt(BattleUnitMVO->MaxHealth);
    _isManaWarrior = _gdsAbstractFighter && _gdsAbstractFighter->GdsEnumManaObtainSpeed != GdsEnumManaObtainSpeed::Null;
    SetHp(ToInt(BattleUnitMVO->Health));
    if (ShowChangingProgress* mana = ManaProgress.Get()) mana->GetNode()->SetActive(_isManaWarrior);
    SetMana(ToInt(BattleUnitMVO->Mana));
    UpdateTurnText(BattleUnitMVO->Turns);
}

void ManaHpProgress::SetHp(int32_t hp) {
    _hp = hp;
    // A base health of 0 would divide by zero: the bar then stands empty with no segments.
    float value = 0;
    // The bar is measured against base health, not the maximum. With a base of 200, 150 health
    // fills 0.75 of it, while 250 fills it completely and scales the extra segment to 50 / 200 =
    // 0.25.
    if (_baseHp > 0 && hp > _baseHp) {
        ScaleX(ExtraHpBar.Get(), static_cast<float>(hp - _baseHp) / static_cast<float>(_baseHp));
        value = 1;
    } else {
        ScaleZero(ExtraHpBar.Get());
        value = _baseHp > 0 && MaxHp != 0 ? static_cast<float>(hp) / static_cast<float>(_baseHp) : 0;
    }
    if (ShowChangingProgress* bar = HpProgress.Get()) bar->SetValue(value);
    if (BattleUnitMVO) MaxHp = ToInt(BattleUnitMVO->MaxHealth);
    // A maximum of 150 on a base of 200 scales the limit segment to 50 / 200 = 0.25, the share of
    // the bar that can't be filled.
    if (_baseHp > 0 && MaxHp < _baseHp)
        ScaleX(MaxHpLimitBar.Get(), static_cast<float>(_baseHp - MaxHp) / static_cast<float>(_baseHp));
    else
        ScaleZero(MaxHpLimitBar.Get());
    engine::Text* text = HpText.Get();
    if (!text || !BattleUnitMVO) return;
    if (BattleUnitMVO->IsHero) {
        text->text = std::to_string(hp);
    } else if (_gdsAbstractFighter && (_gdsAbstractFighter->Type == GdsEnumMonsterType::Titan ||
                                       _gdsAbstractFighter->Type == GdsEnumMonsterType::RareTitan)) {
        text->text = std::to_string(hp) + "/" + std::to_string(MaxHp);
    } else {
        // Units that are neither heroes nor titans show no number, so text left by an earlier unit
        // is removed.
        text->text.clear();
    }
}

void ManaHpProgress::SetMana(int32_t mana) {
    if (!_isManaWarrior || !BattleUnitMVO) return;
    const int32_t maxMana = BattleUnitMVO->MaxMana();
    // The old value is kept to notice below that mana has just left its maximum.
    const int32_t previous = _mana;
    ManaIsChanging = true;
    _mana = mana;
    // The widget reports the end of the change (at once when it jumps), which clears ManaIsChanging.
    if (ShowChangingProgress* bar = ManaProgress.Get())
        bar->SetValue(maxMana != 0 ? static_cast<float>(mana) / static_cast<float>(maxMana) : 0);
    engine::Text* text = AttackInfoText.Get();
    if (!text) return;
    if (mana == maxMana) {
        // Remembers the turn that "S" is about to cover. The counter shows turn + 1, so a text of
        // "3" is stored as 2. If "S" already stands there, the turn remembered earlier is kept.
        if (text->text != ManaFullString) {
            if (auto shown = base::TryParseInt32(text->text)) _lastTurn = *shown - 1;
        }
        text->text = ManaFullString;
        RefreshFireEffect();
    } else if (previous == maxMana && _lastTurn) {
        // Brings the covered count back: a stored 2 shows as "3" again. UpdateTurnText asks the
        // mirror whether mana is full, so OnAdjust writes the mirror's mana before it calls
        // SetMana.
        UpdateTurnText(*_lastTurn);
    }
}

void ManaHpProgress::SetManaImageMaterial(std::shared_ptr<engine::Material> material) {
    // The flag is set even when there is no mana bar to colour, so IsStopManaGeneration does not
    // depend on the template.
    isStopManaGeneration = material != nullptr;
    ShowChangingProgress* bar = ManaProgress.Get();
    if (!bar) return;
    for (engine::Slider* slider : {bar->Slider0.Get(), bar->Slider1.Get()})
        if (engine::Image* fill = FillImage(slider)) fill->material = material;
}

void ManaHpProgress::OnWarriorHpChange(const std::string& guid, int32_t damage) {
    if (!IsOwnUnit(guid)) return;
    // Starts from the health shown, not the mirror's Health, which this leaves unchanged. The sum
    // is made in 64 bits so that a large change can't overflow; 80 health with a damage of -100
    // ends at 0.
    const int64_t next = std::max<int64_t>(0, std::min<int64_t>(int64_t{_hp} + damage, BattleUnitMVO->MaxHealth));
    SetHp(ToInt(next));
}

void ManaHpProgress::OnWarriorManaChangeEvent(const std::string& guid, int32_t delta) {
    if (!IsOwnUnit(guid)) return;
    BattleUnitModelViewObject& unit = *BattleUnitMVO;
    unit.Mana = std::max<int64_t>(0, std::min<int64_t>(unit.MaxMana(), unit.Mana + delta));
    SetMana(_mana + delta);
}

// Turn 0 shows as "1". The argument only feeds the text, while the fire is decided by the mirror's
// Turns, so a caller with a new turn has to store it there first, as OnTurnChange does.
void ManaHpProgress::UpdateTurnText(int32_t turn) {
    if (!BattleUnitMVO) return;
    if (engine::Text* text = AttackInfoText.Get())
        text->text = BattleUnitMVO->IsManaFull() ? std::string(ManaFullString) : std::to_string(turn + 1);
    if (BattleUnitMVO->IsEnemy) RefreshFireEffect();
}

bool ManaHpProgress::ShouldBurn() const {
    return BattleUnitMVO && BattleUnitMVO->IsEnemy && (BattleUnitMVO->Turns == 0 || BattleUnitMVO->IsManaFull());
}

void ManaHpProgress::RefreshFireEffect() {
    // Looks the node up again if OnCreate has not run yet or found no animator.
    if (!_attackFireEffect.Get())
        if (engine::Animator* animator = AttackFireAnimator.Get())
            _attackFireEffect = engine::NodeRef(animator->GetNode());
    engine::Node* fire = _attackFireEffect.Get();
    if (!fire || !BattleUnitMVO || !BattleUnitMVO->IsEnemy) return;
    const bool burn = ShouldBurn();
    fire->SetActive(burn);
    // Reaches the other bars too: those that burn jump to the same phase, so a newly lit fire runs
    // in step with the rest.
    if (burn) _showFireAction.Invoke();
}

void ManaHpProgress::PlayFireFromSharedPhase() {
    if (!ShouldBurn()) return;
    // The start time comes from a value common to all bars rather than from 0, which is what lines
    // the flames up.
    if (engine::Animator* animator = AttackFireAnimator.Get())
        animator->Play(FireState, 0, BattleUiView::ManaHpNormalizedTime);
}

bool ManaHpProgress::IsOwnUnit(const std::string& guid) const { return BattleUnitMVO && BattleUnitMVO->Guid == guid; }

void ManaHpProgress::OnAttack(const std::shared_ptr<NewAttackResult>& result) {
    if (!result || !BattleUnitMVO) return;
    auto attacker = std::dynamic_pointer_cast<BattleUnit>(result->Attacker);
    // The event reports attacks of every unit, so those of other units, or of attackers that are
    // not a BattleUnit, end here.
    if (!attacker || attacker->Guid != BattleUnitMVO->Guid) return;
    // An attack without a skill only refreshes the counter; one with a skill shows the banner,
    // with an empty name if the skill has no data.
    if (!result->Skill) {
        UpdateTurnText(BattleUnitMVO->Turns);
        return;
    }
    const GdsSkill* skill = result->Skill->SkillData;
    ShowSkillName(skill ? I18N::GetString(skill->DisplayName) : std::string());
}

void ManaHpProgress::ShowSkillName(const std::string& name) {
    if (engine::Text* text = SkillNameText.Get()) text->text = name;
    if (engine::Node* content = SkillNameContent.Get()) content->SetActive(true);
    // Ends the banner still running. Otherwise two sequences would write the same alpha, and the
    // older one's last callback would hide the new name early.
    if (_skillNameSequence) _skillNameSequence->Kill();
    _skillNameSequence = nullptr;
    engine::Image* bg = SkillNameContentBg.Get();
    if (!bg) return;
    engine::Ref<engine::Image> bgRef(bg);
    engine::Ref<engine::Text> textRef = SkillNameText;
    // The tween functions hold Refs instead of this, so they do nothing harmful once the widgets
    // are gone. Reading the current alpha lets a banner that was cut off while fading continue
    // from there without a jump.
    auto getter = [bgRef]() -> float {
        engine::Image* image = bgRef.Get();
        return image ? image->color.a : 0.0f;
    };
    // The name takes the background's colour at the background's alpha.
    auto setter = [bgRef, textRef](const float& alpha) {
        engine::Image* image = bgRef.Get();
        if (!image) return;
        image->color.a = alpha;
        if (engine::Text* label = textRef.Get()) label->color = image->color;
    };
    engine::NodeRef content = SkillNameContent;
    auto sequence = engine::Tweens::NewSequence();
    // Fades in for 0.5 seconds, holds for 1 and fades out for 0.5, so the node is switched off
    // after 2 seconds.
    sequence->Append(engine::Tweens::To<float>(getter, setter, 1.0f, 0.5));
    sequence->AppendInterval(1.0);
    sequence->Append(engine::Tweens::To<float>(getter, setter, 0.0f, 0.5));
    sequence->AppendCallback([content] {
        if (engine::Node* node = content.Get()) node->SetActive(false);
    });
    _skillNameSequence = sequence;
}

// The event is static and comes from every changing widget, the health bar included, so only this
// bar's own mana widget passes.
void ManaHpProgress::OnProgressChangeFinish(ShowChangingUiBase* widget) {
    ShowChangingProgress* bar = ManaProgress.Get();
    if (!bar || widget != bar) return;
    ManaIsChanging = false;
    engine::Slider* first = bar->Slider0.Get();
    // The effect is for a bar that came to rest full; a change ending at a lower value only clears
    // the flag. The comparison allows for float rounding just beside 1.
    if (first && BattleUnitMVO && std::fabs(first->Value() - 1.0f) < std::numeric_limits<float>::epsilon())
        PlayManaFullEffectAction.Invoke(BattleUnitMVO->Guid);
}

void ManaHpProgress::OnTurnChange(const std::string& guid, int32_t turn) {
    if (!IsOwnUnit(guid)) return;
    BattleUnitMVO->Turns = turn;
    UpdateTurnText(turn);
}

void ManaHpProgress::OnRoundSettled() {
    if (!BattleUnitMVO) return;
    engine::Text* text = AttackInfoText.Get();
    // A counter showing "S" is left alone. Without a text widget the call below still runs, since
    // it also refreshes an enemy's fire.
    if (text && text->text == ManaFullString) return;
    UpdateTurnText(BattleUnitMVO->Turns);
}

void ManaHpProgress::OnAdjust(const std::shared_ptr<BattleUnit>& unit) {
    if (!unit || !IsOwnUnit(unit->Guid)) return;
    BattleUnitModelViewObject& mirror = *BattleUnitMVO;
    // The whole mirror is updated before any redraw, because SetHp reads MaxHealth from it and
    // SetMana may ask it for full mana. Values that already match those shown are not drawn again.
    mirror.MaxHealth = unit->MaxHealth();
    mirror.Health = unit->Health();
    mirror.Mana = unit->Mana();
    if (_hp != mirror.Health) SetHp(ToInt(mirror.Health));
    if (_mana != mirror.Mana) SetMana(ToInt(mirror.Mana));
}

void ManaHpProgress::OnCreate() {
    if (engine::Animator* animator = AttackFireAnimator.Get()) _attackFireEffect = engine::NodeRef(animator->GetNode());
}

// The events have different signatures and so different subscription types. A shared_ptr<void>
// hides the type but still runs the right destructor, so one vector can hold them all and clearing
// it ends them.
template <class S>
static std::shared_ptr<void> Keep(S subscription) {
    return std::make_shared<S>(std::move(subscription));
}

void ManaHpProgress::OnEnable() {
    if (engine::Node* content = SkillNameContent.Get()) content->SetActive(false);
    ManaIsChanging = false;
    // Drops subscriptions left from before, so that no event is handled twice. The handlers
    // capture a plain this, which is why both OnDisable and OnDestroy clear the list.
    Unsubscribe();
    using E = AbstractBattleViewEvent;
    _subscriptions.push_back(Keep(PawnView::WarriorManaChangeEvent.Subscribe(
        [this](const std::string& guid, int32_t delta) { OnWarriorManaChangeEvent(guid, delta); })));
    _subscriptions.push_back(Keep(GateView::RoundSettlementCompleteEvent.Subscribe([this] { OnRoundSettled(); })));
    _subscriptions.push_back(Keep(E::AttackEvent.Subscribe([this](const auto& result) { OnAttack(result); })));
    _subscriptions.push_back(Keep(ShowChangingUiBase::ProgressChangeFinishAction.Subscribe(
        [this](ShowChangingUiBase* widget) { OnProgressChangeFinish(widget); })));
    _subscriptions.push_back(Keep(E::BattleUnitTurnChangeEvent.Subscribe(
        [this](const std::string& guid, int32_t turn) { OnTurnChange(guid, turn); })));
    _subscriptions.push_back(
        Keep(E::AdjustBattleUnitHPManaEvent.Subscribe([this](const auto& unit) { OnAdjust(unit); })));
    _subscriptions.push_back(Keep(_showFireAction.Subscribe([this] { PlayFireFromSharedPhase(); })));
}

void ManaHpProgress::OnDisable() {
    // A turn remembered under "S" is not carried into the next use of the bar, where it could
    // belong to another unit.
    _lastTurn.reset();
    Unsubscribe();
}

void ManaHpProgress::OnDestroy() {
    Unsubscribe();
    // Stops the banner's sequence, which would otherwise run on after the bar is destroyed.
    if (_skillNameSequence) _skillNameSequence->Kill();
    _skillNameSequence = nullptr;
}

void ManaHpProgress::Unsubscribe() { _subscriptions.clear(); }

// Clears just the two events this class owns; those of other classes that OnEnable joins are not
// touched here.
void ManaHpProgress::ResetStaticFields() {
    PlayManaFullEffectAction.Clear();
    _showFireAction.Clear();
}

void ManaHpProgress::AddFields(engine::ComponentType& type) {
    // A derived bar answers to the base name, by which the gate's bar templates are looked up.
    if (type.name != "ManaHpProgress") engine::AddInterface<ManaHpProgress>(type, "ManaHpProgress");
    engine::AddField(type, "HpProgress", &ManaHpProgress::HpProgress);
    engine::AddField(type, "ManaProgress", &ManaHpProgress::ManaProgress);
    engine::AddField(type, "HpText", &ManaHpProgress::HpText);
    engine::AddField(type, "AttackInfoText", &ManaHpProgress::AttackInfoText);
    engine::AddField(type, "SkillNameContent", &ManaHpProgress::SkillNameContent);
    engine::AddField(type, "SkillNameContentBg", &ManaHpProgress::SkillNameContentBg);
    engine::AddField(type, "SkillNameText", &ManaHpProgress::SkillNameText);
    engine::AddField(type, "AttackFireAnimator", &ManaHpProgress::AttackFireAnimator);
    engine::AddField(type, "MinionPanel", &ManaHpProgress::MinionPanel);
    engine::AddField(type, "ExtraHpBar", &ManaHpProgress::ExtraHpBar);
    engine::AddField(type, "MaxHpLimitBar", &ManaHpProgress::MaxHpLimitBar);
    engine::AddField(type, "PremierBuffIcons", &ManaHpProgress::PremierBuffIcons);
}

void ManaHpProgress::RegisterType() {
    // Registered for no update phase: the bar changes only through calls and events.
    auto& type = engine::ComponentRegistry::Instance().Register<ManaHpProgress>("ManaHpProgress", engine::PhaseNone);
    AddFields(type);
}
