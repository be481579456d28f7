/*
 * Answers a unit's death by breaking the buffs it owns on its living allies, then draining mana
 * from and damaging each ally that lost one. ApplyEffect checks that the death qualifies, walks
 * the dead unit's side and calls performAttack for the damage. For each ally the results are filed
 * in a fixed order: buffs, mana, health. A flag on the instance ends its work after one full pass.
 */
#include "battle/model/skills/SkillItemChange.h"
#include "battle/model/BattlePool.h"

#include <cmath>
#include <vector>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillItemNormalAttack.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

SkillItemChange::SkillItemChange(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // Without data of this kind the pointer stays null and no formula is split, and ApplyEffect
    // then returns at once.
    if (effectItem) _gdsData = dynamic_cast<const GdsSkillItemChange*>(effectItem->EffectItemData.get());
    if (_gdsData) FormulaTokens = SplitFormula(_gdsData->AttackFormula);
}

void SkillItemChange::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemChange*>(&source)) _gdsData = same->_gdsData;
}

// Needs FormulaTokens to be set, which ApplyEffect ensures by requiring _gdsData first. The
// variables are loaded into the parser before each evaluation.
std::shared_ptr<ActionResult> SkillItemChange::performAttack(const std::shared_ptr<BattleUnit>& unit,
                                                             platform::FormulaVariableMap& variables,
                                                             const std::shared_ptr<NewAttackResult>& attackResult) {
    FormulaParser->SetVariables(variables);
    // The sign of the formula is dropped, so -120 and 120 both mean an attack of 120. The loss
    // gets its sign from the negation passed to ChangeHealth.
    const double attack = std::fabs(FormulaParser->Evaluate(*FormulaTokens));
    // Read before ChangeHealth, since the result reports health on both sides of the change.
    const auto before = static_cast<int32_t>(unit->Health());
    ElementEnum shown = ElementEnum::None;
    const int64_t damage = SkillItemNormalAttack::getSkillDamage(shared_from_this(), *unit,
                                                                 base::SaturateToInt64(attack), false, false, shown);
    const std::shared_ptr<BattleUnit> caster = Skill ? Skill->Owner() : nullptr;
    const auto change = static_cast<int32_t>(
        unit->ChangeHealth(base::WrapNeg(damage), attackResult, caster, shared_from_this(), false, false));
    // Reports the change that ChangeHealth returned rather than the damage asked for, and no
    // element, whatever shown holds by then.
    return MakePooled<ActionResult>(unit,
                                    HealthChange(AttackResultEnum::HealthChange, before,
                                                 static_cast<int32_t>(unit->Health()), change, ElementEnum::None),
                                    ActionResultType::Health, true);
}

void SkillItemChange::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                  const std::shared_ptr<::TargetEffectResult>& effectResult,
                                  BattleUnitEventArgs* args) {
    if (!target || target->Health() > 0 || _isPerformed || !_gdsData) return;
    // Damage dealt by performAttack names this item as its cause, so a death it brings about
    // arrives here with the Change type and stops the chain.
    if (args && args->SkillItem && args->SkillItem->Type() == SkillEffectItemType::Change) return;
    // Event arguments take precedence: when they are present their result is used, even if it is
    // null.
    const std::shared_ptr<NewAttackResult> attackResult =
        args ? args->Result : (effectResult ? effectResult->AttackResult.lock() : nullptr);
    const std::shared_ptr<SkillItem> self = shared_from_this();

    for (const auto& unit : target->Selves()) {
        if (!unit || unit->Health() <= 0 || unit->BuffList.empty() || unit == target) continue;
        std::vector<std::shared_ptr<BattleBuff>> found;
        // Collected first because RemoveBuff changes the list being walked. Holding the buffs here
        // also keeps them alive for the write to Turns after removal.
        for (const auto& buff : unit->BuffList)
            if (buff && buff->Owner() == target) found.push_back(buff);
        // An ally with no buff from the dead unit loses neither mana nor health.
        if (found.empty()) continue;
        for (const auto& buff : found) {
            unit->RemoveBuff(attackResult, buff, self);
            buff->Turns = 0;
        }
        AddActionResult(MakePooled<ActionResult>(unit, MakePooled<BuffChangeData>(unit), ActionResultType::Buff, true),
                        effectResult, args);
        const auto manaBefore = static_cast<int32_t>(unit->Mana());
        // The rate is in ten-thousandths and the negative divisor makes the result a loss: 500
        // mana at a rate of 3000 gives 1500000 / -10000 = -150. Multiplying first matters, because
        // dividing 500 by 10000 in integers would give 0.
        const int64_t loss =
            base::WrapDiv(base::WrapMul(unit->Mana(), static_cast<int64_t>(_gdsData->manaReduceRate)), int64_t{-10000});
        unit->ChangeMana(loss, attackResult, self);
        AddActionResult(
            MakePooled<ActionResult>(unit, ManaChange(manaBefore, static_cast<int32_t>(unit->Mana()), false),
                                     ActionResultType::Mana, true),
            effectResult, args);
        AddActionResult(performAttack(unit, variables, attackResult), effectResult, args);
    }
    // Set even if no ally held a matching buff, while the early returns above leave it clear. The
    // copy constructor carries it over, so a clone of a spent instance is spent too.
    _isPerformed = true;
}
