/*
 * Steers effects by answering a unit's apply event and by setting state on the unit. A taunt's
 * ApplyEffect hooks one handler on the taunter and one on each ally it protects, raising that
 * ally's ProtectedByTaunt; the handlers then turn Ok results of the other side's later effects
 * into taunt answers. protectedTarget remembers who was raised, so that RemoveEffect can lower and
 * unhook the same units, and it must run before Release drops the list. A ghost hooks no handler
 * and just sets a flag.
 */
#include "battle/model/skills/SkillItemTaunt.h"
#include "battle/model/BattlePool.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/NewAttackResult.h"
#include "foundation/CloneContext.h"

namespace {

// Add and Remove each build their handle here from the same method and instance, so a removal
// names the handler that was added.
template <auto Method>
BattleUnitEvent<ApplySkillEffectArgs>::BattleUnitEventHandle Handler(SkillItemTaunt* item) {
    return BattleUnitEvent<ApplySkillEffectArgs>::BattleUnitEventHandle::template Bind<Method>(item);
}

}  // namespace

SkillItemTaunt::SkillItemTaunt(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    protectedTarget.emplace();
}

void SkillItemTaunt::CloneMembers(Foundation::CloneContext& context) {
    if (!protectedTarget) return;
    // The copied list still points at the source's units; each entry is replaced by what the
    // context gives for it.
    for (auto& unit : *protectedTarget) unit = context.Share(unit.lock());
}

void SkillItemTaunt::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap&,
                                 const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) {
    // The flag is set only past this check, so a null target does not use up the instance.
    // RemoveEffect and Release leave it set.
    if (isPreformed || !target) return;
    const auto* buff = dynamic_cast<const BattleBuff*>(Skill);
    const int32_t order = buff ? buff->Order : 0;
    isPreformed = true;
    target->ProtectedByTaunt = 0;
    target->IsTaunt = true;
    target->ApplySkillEffectEvent.Add(Handler<&SkillItemTaunt::OnTargetTaunt>(this), order);
    if (!protectedTarget) protectedTarget.emplace();
    for (const auto& unit : target->Selves()) {
        if (!unit || unit == target || unit->Health() < 1 || unit->IsTaunt) continue;
        // An entry stands for one raise and one handler, so a unit listed twice would be counted
        // twice.
        const bool listed = std::any_of(protectedTarget->begin(), protectedTarget->end(),
                                        [&](const auto& known) { return known.lock() == unit; });
        if (listed) continue;
        // A count, not a flag: under two taunts it is 2, and the end of one leaves 1.
        unit->ProtectedByTaunt = base::WrapAdd(unit->ProtectedByTaunt, 1);
        unit->ApplySkillEffectEvent.Add(Handler<&SkillItemTaunt::OnProtectedTarget>(this), order);
        protectedTarget->push_back(unit);
    }
    AddActionResult(MakePooled<ActionResult>(target, std::monostate{}, ActionResultType::Taunt, true), effectResult,
                    args);
}

bool SkillItemTaunt::IsLaterEffect(const ApplySkillEffectArgs& args) const {
    if (!args.SkillItem || !args.SkillItem->Skill || !Skill) return false;
    // Equal ids pass too: for a taunt of id 7, effects of ids 7 and 8 qualify and 6 does not.
    return args.SkillItem->Skill->SequenceId >= Skill->SequenceId && args.Result == ApplySkillEffectResult::Ok;
}

void SkillItemTaunt::OnTargetTaunt(BaseModelObject* sender, ApplySkillEffectArgs& args) {
    auto* unit = dynamic_cast<BattleUnit*>(sender);
    // IsLaterEffect has to hold before the caster is read, since it proves that SkillItem and
    // Skill are set.
    if (!unit || !IsLaterEffect(args) || !unit->IsTaunt) return;
    const auto caster = args.SkillItem->Skill->Owner();
    if (!BattleUnit::IsSameSide(caster.get(), *unit)) args.Result = ApplySkillEffectResult::Taunt;
}

void SkillItemTaunt::OnProtectedTarget(BaseModelObject* sender, ApplySkillEffectArgs& args) {
    auto* unit = dynamic_cast<BattleUnit*>(sender);
    if (!unit || !IsLaterEffect(args)) return;
    const auto caster = args.SkillItem->Skill->Owner();
    if (!caster || !unit->IsInProtectedByTaunt()) return;
    if (!BattleUnit::IsSameSide(caster.get(), *unit)) args.Result = ApplySkillEffectResult::ProtectedByTaunt;
}

void SkillItemTaunt::RemoveEffect(const std::shared_ptr<BattleUnit>& target,
                                  const std::shared_ptr<NewAttackResult>& attackResult,
                                  const std::shared_ptr<SkillItem>& usingSkillItem) {
    if (!target) return;
    target->IsTaunt = false;
    // The result list of the instance causing the removal comes first, then the attack's buff
    // results. With neither, the state is still undone, just not reported.
    ActionResultList* results = nullptr;
    if (usingSkillItem && usingSkillItem->EffectResult) {
        results = &NewAttackResult::Ensure(usingSkillItem->EffectResult->ActionResults);
    } else if (attackResult) {
        results = &NewAttackResult::Ensure(attackResult->BuffResults);
    }
    target->ApplySkillEffectEvent.Remove(Handler<&SkillItemTaunt::OnTargetTaunt>(this));
    if (!protectedTarget) return;
    for (const auto& known : *protectedTarget) {
        const std::shared_ptr<BattleUnit> unit = known.lock();
        if (!unit) continue;
        unit->ProtectedByTaunt = base::WrapSub(unit->ProtectedByTaunt, 1);
        unit->ApplySkillEffectEvent.Remove(Handler<&SkillItemTaunt::OnProtectedTarget>(this));
        if (results)
            results->push_back(
                MakePooled<ActionResult>(unit, MakePooled<BuffChangeData>(unit), ActionResultType::Buff, true));
    }
    // Keeps a second removal from lowering the counts again.
    protectedTarget->clear();
}

void SkillItemTaunt::Release() {
    SkillItem::Release();
    protectedTarget.reset();
}

void SkillItemGhost::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap&,
                                 const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) {
    if (!target) return;
    target->IsGhost = true;
    AddActionResult(MakePooled<ActionResult>(target, std::shared_ptr<BuffChangeData>(), ActionResultType::Buff, true),
                    effectResult, args);
}

void SkillItemGhost::RemoveEffect(const std::shared_ptr<BattleUnit>& target, const std::shared_ptr<NewAttackResult>&,
                                  const std::shared_ptr<SkillItem>&) {
    // A flag, not a count: one removal ends it, however often it was set.
    if (target) target->IsGhost = false;
}
