/*
 * Lets a unit react to damage it is about to take: reflect cancels the hit and strikes back,
 * counter only strikes back, and share spreads the hit over several units. IsReflect is the common
 * gate for all of them, and ProcessBattleUnit deals the resulting damage and records it. The
 * reactions work by rewriting Delta in the attack event, so whoever raised the event reads the
 * reduced hit from it afterwards. Every item ignores hits made by other reactions, which keeps two
 * reacting units from answering each other without end.
 */
#include "battle/model/skills/SkillItemReflectAttack.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleMath.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/Troop.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

// Whether the skill is a buff or has no caster: its damage is never reacted to.
bool IsBuffOrCasterless(const BattleSkill* skill) {
    return !skill || dynamic_cast<const BattleBuff*>(skill) || !skill->Owner();
}

// The kinds every reaction ignores, in the order they are added.
void AddReactionResistKinds(SkillItem& item) {
    // ProcessBattleUnit passes the reacting item along with its damage, so an event raised by that
    // damage carries one of these kinds and IsReflect turns it down. Dropping a reaction kind from
    // the list would let reactions feed on each other.
    for (SkillEffectItemType kind :
         {SkillEffectItemType::CounterAttack, SkillEffectItemType::ReflectAttack, SkillEffectItemType::ShareAttack,
          SkillEffectItemType::ReflectSkillEffectItem, SkillEffectItemType::ChangeMaxHealthLimit})
        item.AddResistSkillType(static_cast<int32_t>(kind));
}

}  // namespace

// ---- Reflect and counter ---------------------------------------------------------------------------------

SkillItemReflectAttack::SkillItemReflectAttack(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    const GdsSkillItemData* data = effectItem ? effectItem->EffectItemData.get() : nullptr;
    std::string formula;
    if (const auto* reflect = dynamic_cast<const GdsSkillItemDataReflectAttack*>(data)) {
        // Only reflect data sets this. Everything else that separates reflect from counter later
        // follows from this flag.
        _isReflect = true;
        formula = reflect->ValueFormula;
    } else if (const auto* counter = dynamic_cast<const GdsSkillItemDataCounterAttack*>(data)) {
        formula = counter->ValueFormula;
    }
    AddReactionResistKinds(*this);
    // Without a formula the tokens stay unset, and ApplyEffect then falls back to a damage of 1.
    if (!formula.empty()) FormulaTokens = SplitFormula(formula);
}

bool SkillItemReflectAttack::IsReflect(BattleUnitEventArgs* args, const SkillItem& item) {
    const auto* attack = dynamic_cast<const AttackEventArgs*>(args);
    // Heals and hits already reduced to 0 have a Delta of 0 or more and are ignored; a piercing
    // hit is not reacted to either.
    if (!attack || attack->Delta >= 0 || attack->TriggerPierce) return false;
    // An attack without a skill item skips both tests and can be answered.
    if (attack->SkillItem) {
        if (item.IsResistSkillType(static_cast<int32_t>(attack->SkillItem->Type()))) return false;
        if (IsBuffOrCasterless(attack->SkillItem->Skill)) return false;
    }
    // A unit's own damage to itself is not reacted to by its buffs.
    if (const auto* buff = dynamic_cast<const BattleBuff*>(item.Skill))
        return static_cast<const Attacker*>(buff->Target().get()) != attack->Attacker.get();
    // Reached only when the item's skill is not a buff, in which case the attacker is not compared
    // with the holder.
    return true;
}

void SkillItemReflectAttack::ProcessBattleUnit(SkillItem& item, const std::shared_ptr<BattleUnit>& reacting,
                                               std::shared_ptr<BattleUnit> victim, int64_t damage,
                                               BattleUnitEventArgs* args) {
    // victim is taken by value because it may be replaced just below without touching the caller's
    // pointer. damage is expected as a negative change; the callers pass -1 or less.
    if (!victim) return;
    // A minion does not take the blow itself: its owner does, and the health figures below are
    // then the owner's.
    if (const auto* minion = dynamic_cast<const Minion*>(victim.get()); minion && minion->Owner)
        victim = minion->Owner->shared_from_this();
    const auto before = static_cast<int32_t>(victim->Health());
    const std::shared_ptr<NewAttackResult> result = args ? args->Result : nullptr;
    const auto change =
        static_cast<int32_t>(victim->ChangeHealth(damage, result, reacting, item.shared_from_this(), false, false));
    // The entry goes with the results of the skill that caused the reaction, so both appear
    // together; an attack without a skill item uses the reacting item's own result.
    const std::shared_ptr<::TargetEffectResult>& effectResult =
        args && args->SkillItem ? args->SkillItem->EffectResult : item.EffectResult;
    AppendActionResult(effectResult, MakePooled<ActionResult>(victim,
                                                              HealthChange(AttackResultEnum::HealthChange, before,
                                                                           static_cast<int32_t>(victim->Health()),
                                                                           change, ElementEnum::None),
                                                              ActionResultType::Health, true));
}

void SkillItemReflectAttack::AddReflectAction(const std::shared_ptr<BattleUnit>& reacting, BattleUnitEventArgs* args) {
    const std::shared_ptr<::TargetEffectResult>& effectResult =
        args && args->SkillItem ? args->SkillItem->EffectResult : EffectResult;
    // Carries no numbers: it only marks that the reacting unit reflected. The damage has its own
    // entry from ProcessBattleUnit.
    AppendActionResult(effectResult, MakePooled<ActionResult>(
                                         reacting, HealthChange(AttackResultEnum::Reflect, 0, 0, 0, ElementEnum::None),
                                         ActionResultType::Health, true));
}

void SkillItemReflectAttack::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                         platform::FormulaVariableMap& variables,
                                         const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs* args) {
    if (!IsReflect(args, *this)) return;
    // The unchecked cast is valid only because IsReflect has confirmed that args is an attack
    // event.
    auto& attack = static_cast<AttackEventArgs&>(*args);
    const std::shared_ptr<BattleUnit> unit = std::dynamic_pointer_cast<BattleUnit>(attack.Attacker);

    double value = 0;
    if (FormulaTokens) {
        FormulaParser->SetVariables(variables);
        value = std::fabs(FormulaParser->Evaluate(*FormulaTokens));
    }
    // The sign of the formula does not matter and the answer is at least 1: -25 and 25 both give
    // -25, while 0.4 gives -1.
    const int64_t damage = base::WrapNeg(base::SaturateToInt64(std::max(1.0, value)));

    // A pawn attack is answered by every living hero of the pawn's colour, each taking an equal part.
    if (const auto troop = std::dynamic_pointer_cast<Fight::Troop>(attack.Attacker); troop && troop->SameColorHeroes) {
        // A reflected hit is cancelled in the event before anyone is struck back; a counter leaves
        // Delta alone and the hit goes through.
        if (_isReflect) attack.Delta = 0;
        attack.RealDelta = attack.Delta;
        const auto& heroes = *troop->SameColorHeroes;
        // The divisor is the whole list, fallen heroes included. With -90 and three heroes each
        // part is -30; if one has fallen, the other two still take 30 each and the rest is not
        // dealt. Small damage is held at -1 per hero.
        const int64_t each = std::min(int64_t{-1}, BattleMath::Div(damage, static_cast<int64_t>(heroes.size())));
        for (const auto& hero : heroes)
            if (hero && hero->Health() >= 1) ProcessBattleUnit(*this, target, hero, each, args);
        if (_isReflect) AddReflectAction(target, args);
    }
    if (unit) {
        // RealDelta is left as it was.
        if (_isReflect) attack.Delta = 0;
        // A single attacker takes the full amount, undivided.
        ProcessBattleUnit(*this, target, unit, damage, args);
        if (_isReflect) AddReflectAction(target, args);
    }
}

// ---- Share -----------------------------------------------------------------------------------------------

SkillItemShareAttack::SkillItemShareAttack(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // Includes ShareAttack itself, so a part passed on to a sharer is not split again.
    AddReactionResistKinds(*this);
}

void SkillItemShareAttack::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap&,
                                       const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs* args) {
    // The hits a reflect would answer are the hits shared.
    if (!target || !SkillItemReflectAttack::IsReflect(args, *this)) return;
    const auto sharers = target->ShareAttackSelves();
    // Has to stand before the division, which would otherwise divide by zero.
    if (sharers.empty()) return;
    // A hit of -100 on four sharers becomes -25 each. Every share is at least 1 damage, so -2 on
    // three sharers costs 1 each, 3 in total.
    const int64_t share = std::min(int64_t{-1}, base::WrapDiv(args->Delta, static_cast<int64_t>(sharers.size())));
    auto& attack = static_cast<AttackEventArgs&>(*args);
    // The target itself takes one share through the event.
    attack.Delta = share;
    // Both fields are set before the others are hit, so the event already holds the target's own
    // share while their damage is processed.
    attack.RealDelta = share;
    for (const auto& sharer : sharers)
        if (sharer != target) SkillItemReflectAttack::ProcessBattleUnit(*this, target, sharer, attack.Delta, args);
}

void SkillItemShareAttack::RegisterTriggerEvent(BattleUnit& target) {
    SkillItem::RegisterTriggerEvent(target);
    // The flag follows the registration: it is raised here and lowered in UnregisterTriggerEvent,
    // so the two calls belong in pairs on the same unit.
    target.IsShareAttack = true;
}

void SkillItemShareAttack::UnregisterTriggerEvent(BattleUnit& target) {
    SkillItem::UnregisterTriggerEvent(target);
    target.IsShareAttack = false;
}
