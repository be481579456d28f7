/*
 * Changes or diverts health and mana amounts. The two rewrites and the two steals work through the
 * event arguments: they write Delta, which the code that raised the event can then apply. The
 * steals also credit the caster straight away, while the mana drain ignores the arguments and
 * changes both units directly. Formulas are split in the constructors and evaluated on each
 * application with the caller's variables. Amounts are combined with wrapping arithmetic.
 */
#include "battle/model/skills/SkillItemChangeHpDelta.h"
#include "battle/model/BattlePool.h"

#include <exception>
#include <string_view>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/skills/SkillItemValues.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

using skillvalues::AttackResultOf;
using skillvalues::Caster;
using skillvalues::DataOf;
using skillvalues::RequiredData;

// Names the per-unit item that counts the registered instances stopping mana generation.
constexpr std::string_view kStopManaGeneration = "stop_mana_generation";

// Call it after the change: the old mana is passed in, but the new value is read from the unit
// here.
std::shared_ptr<ActionResult> ManaResult(const std::shared_ptr<BattleUnit>& unit, int64_t before) {
    return MakePooled<ActionResult>(unit,
                                    ManaChange(static_cast<int32_t>(before), static_cast<int32_t>(unit->Mana()), false),
                                    ActionResultType::Mana, true);
}

// A steal's result goes to the effect result of the instance whose change it steals from (nothing when that
// instance has none), or to the steal's own effect result.
void FileSteal(const BattleUnitEventArgs& args, const std::shared_ptr<TargetEffectResult>& effectResult,
               std::shared_ptr<ActionResult> action) {
    if (args.SkillItem) {
        if (args.SkillItem->EffectResult)
            SkillItem::AppendActionResult(args.SkillItem->EffectResult, std::move(action));
        return;
    }
    SkillItem::AppendActionResult(effectResult, std::move(action));
}

// A count rather than a flag, so that instances can overlap. Two registered instances bring it to
// 2, and when one leaves it is still 1.
void AddStopManaGeneration(BattleUnit& unit, int64_t step) {
    unit.SetItem(kStopManaGeneration, base::WrapAdd(unit.Item(kStopManaGeneration), step));
}

}  // namespace

SkillItemChangeHpDelta::SkillItemChangeHpDelta(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    FormulaTokens = SplitFormula(RequiredData<GdsSkillItemDataChangeHpDelta>(effectItem, "health delta").ValueFormula);
}

void SkillItemChangeHpDelta::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap& variables,
                                         const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs* args) {
    // Null arguments, or arguments of another event, fail the cast and leave everything as it was.
    auto* attack = dynamic_cast<AttackEventArgs*>(args);
    if (!attack || !FormulaTokens) return;
    // Replaces the amount instead of adding to it: with Delta at -80 and a formula worth 50, the
    // change becomes +50. An exception from the formula leaves this method, unlike in the mana
    // rewrite.
    attack->Delta = skillvalues::Value(*this, *FormulaTokens, variables);
}

SkillItemChangeManaDelta::SkillItemChangeManaDelta(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // Missing data is tolerated here, whereas the health rewrite and the steals ask for theirs
    // through RequiredData.
    const auto* data = DataOf<GdsSkillItemDataChangeManaDelta>(effectItem);
    if (!data) return;
    _isStopManaGeneration = data->IsStopManaGeneration;
    if (!data->ValueFormula.empty()) FormulaTokens = SplitFormula(data->ValueFormula);
}

void SkillItemChangeManaDelta::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap& variables,
                                           const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs* args) {
    auto* mana = dynamic_cast<ChangeManaArgs*>(args);
    if (!mana) return;
    // A rewrite without a formula, or whose formula fails, leaves the change as it is.
    if (!FormulaTokens) return;
    // Delta is assigned only once the formula has returned a value, so a failure cannot leave it
    // half changed.
    try {
        mana->Delta = skillvalues::Value(*this, *FormulaTokens, variables);
    } catch (const std::exception&) {
    }
}

// Has to be paired with UnregisterTriggerEvent on the same unit, or the count never returns to its
// earlier value. The flag is set only in the constructor, so both calls agree on whether to count.
void SkillItemChangeManaDelta::RegisterTriggerEvent(BattleUnit& target) {
    SkillItem::RegisterTriggerEvent(target);
    if (_isStopManaGeneration) AddStopManaGeneration(target, 1);
}

void SkillItemChangeManaDelta::UnregisterTriggerEvent(BattleUnit& target) {
    SkillItem::UnregisterTriggerEvent(target);
    if (_isStopManaGeneration) AddStopManaGeneration(target, -1);
}

SkillItemAbsorbMana::SkillItemAbsorbMana(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    FormulaTokens = skillvalues::TokensOf(*this, &GdsSkillItemDataAbsorbMana::DamageFormula);
    _healFormulaTokens = skillvalues::TokensOf(*this, &GdsSkillItemDataAbsorbMana::HealFormula);
}

// Drains the target first and then decides whether the caster gains anything. The two amounts come
// from separate formulas, so the caster's gain need not equal what the target lost.
void SkillItemAbsorbMana::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                      platform::FormulaVariableMap& variables,
                                      const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    if (!target || !FormulaTokens) return;
    const std::shared_ptr<NewAttackResult> attackResult = AttackResultOf(effectResult);
    const int64_t before = target->Mana();
    // The drain is a magnitude, so the negation below makes it a loss whatever sign the formula
    // gives.
    const int64_t drain = skillvalues::Magnitude(*this, *FormulaTokens, variables);
    target->ChangeMana(base::WrapNeg(drain), attackResult, shared_from_this());
    const auto action = ManaResult(target, before);
    SkillItem::AppendActionResult(effectResult, action);

    const std::shared_ptr<BattleUnit> caster = Caster(*this);
    // Compares the target's actual mana, not the drain asked for. A target going from 100 to 70
    // lost 30 and the caster may gain; one still at 100 lost 0 and the caster gets nothing. The
    // caster must also be alive and not above its maximum mana.
    if (!caster || caster->Mana() > caster->MaxMana() || caster->Health() < 1 ||
        base::WrapSub(before, target->Mana()) < 1)
        return;
    const int64_t gain = skillvalues::Abs(skillvalues::Value(*this, *_healFormulaTokens, variables));
    const int64_t casterBefore = caster->Mana();
    const int64_t got = caster->ChangeMana(gain, attackResult, shared_from_this());
    // The caster's gain is attached to the target's action instead of being filed as a separate
    // one, and is left out when less than 1 mana arrived.
    if (got >= 1) action->ExtraAction = ManaResult(caster, casterBefore);
}

SkillItemStealHpChange::SkillItemStealHpChange(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem), _gdsData(&RequiredData<GdsSkillItemStealHpChange>(effectItem, "health steal")) {
    FormulaTokens = SplitFormula(_gdsData->formulaValue);
}

void SkillItemStealHpChange::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemStealHpChange*>(&source)) _gdsData = same->_gdsData;
}

void SkillItemStealHpChange::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                         platform::FormulaVariableMap& variables,
                                         const std::shared_ptr<::TargetEffectResult>& effectResult,
                                         BattleUnitEventArgs* args) {
    // A steal takes from a change under way; applied outside one (by a cast) it has nothing to take.
    if (!args || !FormulaTokens) return;
    const std::shared_ptr<BattleUnit> caster = Caster(*this);
    // With no living caster the change goes through whole, since Delta has not been touched yet.
    if (!caster || caster->Health() <= 0) return;
    // A steal never feeds another steal.
    if (dynamic_cast<const SkillItemStealHpChange*>(args->SkillItem.get())) return;

    const int64_t v = skillvalues::Value(*this, *FormulaTokens, variables);
    // With Delta at 100 and a formula worth 30, the target's change drops to 70 and the caster is
    // given 30. Delta falls by the full 30 even if the caster takes in less; got only feeds the
    // result.
    args->Delta = base::WrapSub(args->Delta, v);
    const int64_t before = caster->Health();
    // The target is passed where a damaging effect passes its caster, so the change names it as
    // the source.
    const auto got = static_cast<int32_t>(
        caster->ChangeHealth(v, AttackResultOf(effectResult), target, shared_from_this(), false, false));
    FileSteal(*args, effectResult, skillvalues::HealthResult(caster, AttackResultEnum::HealthChange, before, got));
}

SkillItemStealManaChange::SkillItemStealManaChange(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem), _gdsData(&RequiredData<GdsSkillItemStealManaChange>(effectItem, "mana steal")) {
    FormulaTokens = SplitFormula(_gdsData->formulaValue);
}

void SkillItemStealManaChange::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemStealManaChange*>(&source)) _gdsData = same->_gdsData;
}

void SkillItemStealManaChange::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                           platform::FormulaVariableMap& variables,
                                           const std::shared_ptr<::TargetEffectResult>& effectResult,
                                           BattleUnitEventArgs* args) {
    if (!args || !FormulaTokens || !target) return;
    const std::shared_ptr<BattleUnit> caster = Caster(*this);
    // A target without a mana pool is skipped as well, a condition the health steal has no
    // counterpart for.
    if (!caster || caster->Health() <= 0 || target->MaxMana() <= 0) return;
    if (dynamic_cast<const SkillItemStealManaChange*>(args->SkillItem.get())) return;

    const int64_t v = skillvalues::Value(*this, *FormulaTokens, variables);
    // Same split as in the health steal: a Delta of 40 and a formula worth 15 leave 25 for the
    // target and offer 15 to the caster.
    args->Delta = base::WrapSub(args->Delta, v);
    const int64_t before = caster->Mana();
    // The returned amount is not used, so a result is filed even when the caster's mana did not
    // move. The absorb above files the caster's part only for a gain of at least 1.
    caster->ChangeMana(v, AttackResultOf(effectResult), shared_from_this());
    FileSteal(*args, effectResult, ManaResult(caster, before));
}
