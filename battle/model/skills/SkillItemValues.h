#pragma once
// Small pieces the health and mana effect kinds share: the caster of an instance, the attack result behind an
// effect result, appending to an effect result, the magnitude of a formula value, the heal bonuses, and the
// chance of a talent strike. Every conversion here follows the battle's rules (base/Conversions.h).

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/BattlePool.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsSkillEffectItem.h"

namespace skillvalues {

// The effect data of effectItem when it is of kind Data; none otherwise.
template <typename Data>
const Data* DataOf(const GdsSkillEffectItem* effectItem) {
    return effectItem ? dynamic_cast<const Data*>(effectItem->EffectItemData.get()) : nullptr;
}

// The effect data of effectItem, which must be of kind Data.
template <typename Data>
const Data& RequiredData(const GdsSkillEffectItem* effectItem, std::string_view kind) {
    const Data* data = DataOf<Data>(effectItem);
    if (!data) throw InvalidOperationException("A " + std::string(kind) + " effect needs its effect data.");
    return *data;
}

// The tokens of a formula of the effect data, when that data is of kind Data.
template <typename Data>
const platform::FormulaTokens* TokensOf(const SkillItem& item, std::string Data::*formula) {
    const Data* data = DataOf<Data>(item.EffectItem);
    if (!data) return nullptr;
    return item.SplitFormula(data->*formula);
}

// The owner of the instance's skill; none for stage, lord, item and pawn skills and for a released instance.
inline std::shared_ptr<BattleUnit> Caster(const SkillItem& item) { return item.Skill ? item.Skill->Owner() : nullptr; }

// The attack result an effect result files into; none without an effect result.
inline std::shared_ptr<NewAttackResult> AttackResultOf(const std::shared_ptr<TargetEffectResult>& effectResult) {
    return effectResult ? effectResult->AttackResult.lock() : nullptr;
}

// A health result of unit: kind, health before, health now, change and the colour shown.
inline std::shared_ptr<ActionResult> HealthResult(const std::shared_ptr<BattleUnit>& unit, AttackResultEnum kind,
                                                  int64_t before, int64_t change, ElementEnum shown = ElementEnum::None,
                                                  bool isShowHpNumber = true) {
    return MakePooled<ActionResult>(
        unit,
        HealthChange(kind, static_cast<int32_t>(before), static_cast<int32_t>(unit->Health()),
                     static_cast<int32_t>(change), shown),
        ActionResultType::Health, isShowHpNumber);
}

// |v| in 64 bits (the smallest value stays itself, as the wrapping negation gives).
inline int64_t Abs(int64_t v) { return v < 0 ? base::WrapNeg(v) : v; }

// The value of tokens over variables, truncated to long.
inline int64_t Value(SkillItem& item, const platform::FormulaTokens& tokens, platform::FormulaVariableMap& variables) {
    item.FormulaParser->SetVariables(variables);
    return base::SaturateToInt64(item.FormulaParser->Evaluate(tokens));
}

// |value of tokens| truncated to long: the absolute value is taken in double, before the truncation.
inline int64_t Magnitude(SkillItem& item, const platform::FormulaTokens& tokens,
                         platform::FormulaVariableMap& variables) {
    item.FormulaParser->SetVariables(variables);
    return base::SaturateToInt64(std::fabs(item.FormulaParser->Evaluate(tokens)));
}

// amount x (the unit's four heal bonuses + 10000) / 10000, in 64-bit integers.
inline int64_t HealBoosted(int64_t amount, const BattleUnit& unit) {
    int64_t ratio = base::WrapAdd(unit.TroopHealBonus(), unit.HpHealedBoost);
    ratio = base::WrapAdd(ratio, unit.HpHealsBoost);
    ratio = base::WrapAdd(ratio, unit.TalentHealthChangeBonus);
    return base::WrapDiv(base::WrapMul(amount, base::WrapAdd(ratio, int64_t{10000})), int64_t{10000});
}

// The share of a strike's rate that one unit of a pawn attack gets: ceiling(A x rate / S) in single precision,
// A the unit's attack and S the summed attack of the list (living units only when aliveOnly).
template <typename List>
int32_t PawnShareRate(int32_t rate, const BattleUnit& unit, const List& sameColor, bool aliveOnly) {
    int64_t sum = 0;
    for (const auto& other : sameColor) {
        if (!other || (aliveOnly && other->Health() < 1)) continue;
        sum = base::WrapAdd(sum, other->Attack());
    }
    const float share = static_cast<float>(unit.Attack()) * static_cast<float>(rate) / static_cast<float>(sum);
    return base::SaturateToInt32(std::ceil(share));
}

// One draw: a strike of rate fires when rate >= Next(10000).
inline bool StrikeFires(int32_t rate) { return rate >= PawnsData::Random().Next(10000); }

}  // namespace skillvalues
