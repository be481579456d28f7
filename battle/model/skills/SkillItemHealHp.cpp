/*
 * Gives units health, brings them back and moves their maximum health. Each kind splits its
 * formula in the constructor and evaluates it in ApplyEffect with the variables of that
 * application. The heal and the revive act at once, while the will-revive only stores a charge and
 * a health value on the dead unit. The maximum health change runs in fixed steps, each using what
 * the former left: restore, heal, move the limit, fit the health. AccumulateValue keeps the part
 * that RemoveEffect reverses.
 */
#include "battle/model/skills/SkillItemHealHp.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/skills/SkillItemValues.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BuffChangeData.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

using skillvalues::AttackResultOf;
using skillvalues::Caster;
using skillvalues::DataOf;
using skillvalues::HealthResult;
using skillvalues::TokensOf;

}  // namespace

SkillItemHealHp::SkillItemHealHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    FormulaTokens = TokensOf(*this, &GdsSkillItemDataHealHp::ValueFormula);
}

void SkillItemHealHp::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                  const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    // A unit below 1 health is not healed; bringing it back is the work of the revive kinds. Null
    // tokens leave the item without effect.
    if (!target || target->Health() < 1 || !FormulaTokens) return;
    const int64_t amount = skillvalues::Magnitude(*this, *FormulaTokens, variables);
    // Read before ChangeHealth, since the report needs the old value. The reported gain is what
    // ChangeHealth returned, not the amount asked for.
    const auto before = static_cast<int32_t>(target->Health());
    const int64_t got =
        target->ChangeHealth(amount, AttackResultOf(effectResult), Caster(*this), shared_from_this(), false, false);
    SkillItem::AppendActionResult(effectResult, HealthResult(target, AttackResultEnum::Heal, before, got));
}

SkillItemRevive::SkillItemRevive(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    FormulaTokens = TokensOf(*this, &GdsSkillItemDataRevive::HpFormula);
    IsMustShowEffect = true;
}

void SkillItemRevive::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                  const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    // There is no health test, so a living target passes. A forbidden revive, or one already
    // pending on the unit, stops it.
    if (!target || !FormulaTokens || target->ForbiddenRevive > 0 || target->IsWillRevive()) return;
    const int64_t before = target->Health();
    // The reported change is the difference of two readings, not the formula's value: from 0 to
    // 300 it is 300, and a living unit set from 500 to 300 shows -200.
    target->Revive(skillvalues::Magnitude(*this, *FormulaTokens, variables));
    const int64_t now = target->Health();
    auto action = MakePooled<ActionResult>(
        target,
        HealthChange(AttackResultEnum::HealthChange, static_cast<int32_t>(before), static_cast<int32_t>(now),
                     static_cast<int32_t>(base::WrapSub(now, before)), ElementEnum::None),
        ActionResultType::Revive, true);
    action->checkIfDead = true;
    SkillItem::AppendActionResult(effectResult, std::move(action));
}

SkillItemWillRevive::SkillItemWillRevive(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // RequiredData gives a reference, so the tokens are split in every case and ApplyEffect uses
    // them without a null test.
    FormulaTokens =
        SplitFormula(skillvalues::RequiredData<GdsSkillItemWillRevive>(effectItem, "will-revive").HpFormula);
}

void SkillItemWillRevive::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                      platform::FormulaVariableMap& variables,
                                      const std::shared_ptr<::TargetEffectResult>& effectResult,
                                      BattleUnitEventArgs* args) {
    // Only a dead unit that may be revived takes a charge.
    if (!target || target->Health() >= 1 || target->ForbiddenRevive >= 1) return;
    // Charges add up but the health is overwritten: applying 200 and then 300 raises WillRevive by
    // 2 and leaves WillReviveHp at 300.
    target->WillRevive = base::WrapAdd(target->WillRevive, 1);
    FormulaParser->SetVariables(variables);
    target->WillReviveHp = base::SaturateToInt32(FormulaParser->Evaluate(*FormulaTokens));
    AddActionResult(MakePooled<ActionResult>(target, MakePooled<BuffChangeData>(target), ActionResultType::Buff, true),
                    effectResult, args);
}

SkillItemChangeMaxHealthLimit::SkillItemChangeMaxHealthLimit(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem), _itemData(DataOf<GdsChangeMaxHealthLimit>(effectItem)) {
    if (_itemData) FormulaTokens = SplitFormula(_itemData->ValueFormula);
}

// Callers read MaxHealth before and after this call to learn how far the limit really moved.
void SkillItemChangeMaxHealthLimit::AddToAttr(const std::shared_ptr<BattleUnit>& unit, int64_t value) const {
    if (!_itemData->Attr) return;
    const RuleContext context{{_itemData->Attr->TargetKey.value_or(""), unit}};
    _itemData->Attr->Add(nullptr, value, &context, 0);
}

void SkillItemChangeMaxHealthLimit::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                                platform::FormulaVariableMap& variables,
                                                const std::shared_ptr<::TargetEffectResult>& effectResult,
                                                BattleUnitEventArgs*) {
    if (!target || !_itemData) return;
    BattleUnit& unit = *target;
    const std::shared_ptr<NewAttackResult> attackResult = AttackResultOf(effectResult);
    const std::shared_ptr<BattleUnit> caster = Caster(*this);
    const auto start = static_cast<int32_t>(unit.Health());
    FormulaParser->SetVariables(variables);
    // The sign is kept and chooses between raising and lowering. Rounding is upward: 12.1 becomes
    // 13 and -12.9 becomes -12.
    int64_t a = base::SaturateToInt64(std::ceil(FormulaParser->Evaluate(*FormulaTokens)));

    if (a > 0) {
        // Give back maximum health lost to damage first, up to the health the raise reaches.
        if (unit.MaxHealth() < unit.BaseHealth()) {
            // With base 1000, maximum 800, health 700 and a = 200, the raise reaches 900, so 100
            // of the maximum is restored. At health 500 it reaches only 700, below the maximum,
            // and nothing is restored. The restore does not use up a.
            const int64_t v = std::min(unit.BaseHealth(), std::max(unit.MaxHealth(), base::WrapAdd(unit.Health(), a)));
            const int64_t e = std::max<int64_t>(0, base::WrapSub(v, unit.MaxHealth()));
            if (e >= 1) {
                const int64_t f = unit.MaxHealth();
                AddToAttr(target, e);
                SkillItem::AppendActionResult(effectResult,
                                              MakePooled<ActionResult>(target, base::WrapSub(unit.MaxHealth(), f),
                                                                       ActionResultType::ChangeMaxHpLimit, false));
            }
        }
        // A raise of the extra maximum heals a wounded unit first; only what is left raises the limit.
        const bool bonus = _itemData->Attr && _itemData->Attr->AttrName.value_or("") == "max_health_bonus";
        if (unit.Health() < unit.BaseHealth() && bonus) {
            // Heals no further than the base health: at health 700 of 1000, a = 400 asks for 300.
            const int64_t delta = std::min(base::WrapSub(unit.BaseHealth(), unit.Health()), a);
            const auto got =
                static_cast<int32_t>(unit.ChangeHealth(delta, attackResult, caster, shared_from_this(), false, false));
            // Only health really gained is paid for. If all 300 arrive, 100 is left for the limit;
            // whatever ChangeHealth did not give stays in a.
            a = std::max<int64_t>(0, base::WrapSub(a, int64_t{got}));
            SkillItem::AppendActionResult(effectResult,
                                          HealthResult(target, AttackResultEnum::HealthChange, start, got));
        }
    }

    if (a != 0) {
        const BattleSetting& settings = Attacker::BattleSetting();
        const int64_t base = unit.BaseHealth();
        if (a >= 1) {
            // HealthExtraMaximum is a share of the base in ten-thousandths: base 1000 and 2000
            // give a cap of 1200. From a maximum of 1150, a = 100 shrinks to 50. A maximum already
            // above the cap gives 0, so a raise never turns into a cut.
            const int64_t cap = base::WrapAdd(
                base, base::WrapDiv(base::WrapMul(base, int64_t{settings.HealthExtraMaximum}), int64_t{10000}));
            a = std::max<int64_t>(0, std::min(a, base::WrapSub(cap, unit.MaxHealth())));
        } else {
            // The mirror case: base 1000 and HealthMinimum 1000 give a floor of 100, so a maximum
            // of 300 with a = -500 moves by -200. A maximum already below the floor stays where it
            // is.
            const int64_t floor = base::WrapDiv(base::WrapMul(base, int64_t{settings.HealthMinimum}), int64_t{10000});
            a = std::min<int64_t>(0, std::max(a, base::WrapSub(floor, unit.MaxHealth())));
        }
        const int64_t f = unit.MaxHealth();
        AddToAttr(target, a);
        const int64_t changed = base::WrapSub(unit.MaxHealth(), f);
        SkillItem::AppendActionResult(
            effectResult, MakePooled<ActionResult>(target, changed, ActionResultType::ChangeMaxHpLimit, true));
        // Adds the measured move, not the amount asked for, so that RemoveEffect takes back no
        // more than was given.
        AccumulateValue = base::WrapAdd(AccumulateValue, changed);
    }

    // Health may not stay above the new maximum: 900 against 700 loses 200.
    if (unit.Health() > unit.MaxHealth()) {
        const int64_t got = unit.ChangeHealth(base::WrapSub(unit.MaxHealth(), unit.Health()), attackResult, caster,
                                              shared_from_this(), false, true);
        auto action = HealthResult(target, AttackResultEnum::HealthChange, start, got, ElementEnum::None, false);
        action->isIgnoreMinion = true;
        SkillItem::AppendActionResult(effectResult, std::move(action));
    } else if (a >= 1 && unit.Health() < unit.MaxHealth()) {
        // Here a is what remained after healing and the cap. If any of it raised the limit, health
        // is filled up to the new maximum, so 800 of 1200 gains 400.
        const int64_t got = unit.ChangeHealth(base::WrapSub(unit.MaxHealth(), unit.Health()), attackResult, caster,
                                              shared_from_this(), false, false);
        SkillItem::AppendActionResult(effectResult, HealthResult(target, AttackResultEnum::HealthExceedBaseHealth,
                                                                 start, got, ElementEnum::None, false));
    }
}

void SkillItemChangeMaxHealthLimit::RemoveEffect(const std::shared_ptr<BattleUnit>& target,
                                                 const std::shared_ptr<NewAttackResult>&,
                                                 const std::shared_ptr<SkillItem>&) {
    // Healing and restored maximum are not in AccumulateValue and therefore stay. With a total of
    // 0 there is nothing to reverse.
    if (!target || !_itemData || AccumulateValue == 0) return;
    AddToAttr(target, base::WrapNeg(AccumulateValue));
}
