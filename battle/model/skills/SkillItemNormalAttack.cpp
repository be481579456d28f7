/*
 * Deals skill damage and runs the life steals around it. A hit evaluates its formula into an
 * attack value, raises the caster's hook, which may increase that value or make the hit pierce,
 * turns it into damage against the target's defence, applies it through ChangeHealth and appends
 * the outcome. The draining hit then evaluates a second formula to heal its caster. The two steals
 * start from an attack event instead and heal the target they are given. They share the colour
 * counts in BattleData, which are written at registration and read at each heal.
 */
#include "battle/model/skills/SkillItemNormalAttack.h"
#include "battle/model/BattlePool.h"

#include <cmath>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/skills/SkillItemValues.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/Enemy.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"
#include "gamedata/store/GdsAbstractFighter.h"

namespace {

using skillvalues::AttackResultOf;
using skillvalues::Caster;
using skillvalues::DataOf;
using skillvalues::HealthResult;
using skillvalues::TokensOf;

// The coefficients, power ratio and defence of a skill hit of item's skill on target.
struct SkillHit {
    // SkillHitOn fills these by position, with 0 standing in for the defence until it is known, so
    // a new order of members would put values in the wrong place.
    double k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    float ratio = 1.0f;
    int64_t defence = 0;
};

// Chooses coefficients by the target's side first: an enemy target takes the attacker's set and
// SelfPowerRatio, any other target takes EnemyPowerRatio with a set that depends on who is
// casting.
SkillHit SkillHitOn(const std::shared_ptr<SkillItem>& item, const BattleUnit& target, bool pierce) {
    const std::shared_ptr<BattleUnit> caster = Caster(*item);
    const FightData& fight = Attacker::FightData();
    SkillHit hit;
    if (target.IsEnemy()) {
        hit = {Attacker::SkillK1(), Attacker::SkillK2(),  Attacker::SkillK3(),
               Attacker::SkillK4(), fight.SelfPowerRatio, 0};
    } else {
        // The null test has to come first, since the later ones read the caster. A caster that is
        // not a hero must have fighter data, because its type decides between the defender and the
        // monster set.
        const bool defender =
            !caster || caster->IsHero || caster->GdsAbstractFighter()->Type == GdsEnumMonsterType::BattleHero;
        if (defender)
            hit = {Attacker::DefenderSkillK1(), Attacker::DefenderSkillK2(), Attacker::DefenderSkillK3(),
                   Attacker::DefenderSkillK4(), fight.EnemyPowerRatio,       0};
        else
            hit = {Attacker::MonsterSkillK1(), Attacker::MonsterSkillK2(), Attacker::MonsterSkillK3(),
                   Attacker::MonsterSkillK4(), fight.EnemyPowerRatio,      0};
    }
    const ElementEnum element = caster ? caster->Element() : ElementEnum::None;
    // The defence is read last, once the caster's colour is known, and overwrites the 0 set above.
    // Both variants are given the item, so the skill can be taken into account.
    hit.defence = pierce ? target.GetDefenceWithOnlyHarmfulBuff(element, item) : target.GetDefence(element, item);
    return hit;
}

// ceiling(ratio x damage) in single precision.
int64_t PowerScaled(float ratio, int64_t damage) {
    // Rounds up after scaling: 3 damage at ratio 1.5 is 4.5 and becomes 5. A float holds whole
    // numbers exactly only up to 16777216, so 16777217 at ratio 1 gives 16777216; computing in
    // double would change such results.
    return base::SaturateToInt64(std::ceil(static_cast<float>(damage) * ratio));
}

// The caster's before-calculation hook (talent strikes run there) and the jinx it may raise; returns whether
// the hit pierces. A skill without caster has no hook to raise.
bool BeforeCalculate(const std::shared_ptr<BattleUnit>& caster, const std::shared_ptr<BattleUnit>& target,
                     const std::shared_ptr<NewAttackResult>& attackResult, int64_t& attack) {
    if (!caster) return false;
    BeforeCalculateAtkArgs before(caster, target, false, std::nullopt, attackResult);
    // The listeners write their answer into before, so the two flags below mean something only
    // after this call. attack is changed in place, which is why callers run this before they
    // compute damage.
    caster->BeforeCalculateAttackEvent.Invoke(caster.get(), before);
    if (before.TriggerJinx) attack = Attacker::JinxAttack(attack, before.AdditionRate);
    return before.TriggerPierce;
}

// A name that is not in the map counts as 0, which lets the first hit of a cast start the running
// total without any setup.
double VariableOr0(const platform::FormulaVariableMap& variables, std::string_view name) {
    const auto found = variables.find(name);
    return found == variables.end() ? 0.0 : found->second;
}

// "DmgGet", the running "AllDmgGet" of the cast, and "DmgDealt".
void SetDamageVariables(platform::FormulaVariableMap& variables, int64_t delta, int64_t dealt) {
    // Both callers pass the damage negated, so the total runs downwards: -50 so far and a hit of
    // -30 give -80. DmgDealt instead holds what ChangeHealth returned.
    const double all = VariableOr0(variables, "AllDmgGet") + static_cast<double>(delta);
    variables["DmgGet"] = static_cast<double>(delta);
    variables["AllDmgGet"] = all;
    variables["DmgDealt"] = static_cast<double>(dealt);
}

// The health the steal results show: the caster's, or the healed unit's for a skill without caster.
int64_t ShownHealth(const SkillItem& item, const BattleUnit& target) {
    const auto caster = Caster(item);
    return caster ? caster->Health() : target.Health();
}

// Must be called after the heal, because it reads the health again for the second number. The
// caller takes before from ShownHealth ahead of the heal, so both numbers belong to the same unit.
std::shared_ptr<ActionResult> StealResult(const SkillItem& item, const std::shared_ptr<BattleUnit>& target,
                                          int64_t before, int64_t got) {
    return MakePooled<ActionResult>(
        target,
        HealthChange(AttackResultEnum::HealthChange, static_cast<int32_t>(before),
                     static_cast<int32_t>(ShownHealth(item, *target)), static_cast<int32_t>(got), ElementEnum::None),
        ActionResultType::Health, true);
}

// The count maps are written and read through this one key, so registration and heal agree on the
// colour.
int32_t ElementKey(ElementEnum element) { return static_cast<int32_t>(element); }

// The attack event a life steal acts on: an attack event reaching a living target; none otherwise.
AttackEventArgs* StealEvent(SkillItem& item, const std::shared_ptr<BattleUnit>& target,
                            platform::FormulaVariableMap& variables, const platform::FormulaTokens* healTokens,
                            BattleUnitEventArgs* args) {
    // The parser receives the variables even when the checks below turn the event down.
    item.FormulaParser->SetVariables(variables);
    auto* attack = dynamic_cast<AttackEventArgs*>(args);
    // Null args fail the cast and end here as well. A target with less than 1 health is refused,
    // so a steal does not bring a fallen unit back.
    if (!attack || !target || target->Health() < 1 || !healTokens) return nullptr;
    return attack;
}

}  // namespace

SkillItemNormalAttack::SkillItemNormalAttack(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    _itemData = DataOf<GdsSkillItemDataNormalAttack>(effectItem);
    // Data and tokens are set together, which is why ApplyEffect checks only _itemData before it
    // dereferences FormulaTokens.
    if (_itemData) FormulaTokens = SplitFormula(_itemData->ValueFormula);
}

void SkillItemNormalAttack::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    // A source of another class leaves the present pointer alone. The data is only pointed to, not
    // owned, so clones share it.
    if (const auto* same = dynamic_cast<const SkillItemNormalAttack*>(&source)) _itemData = same->_itemData;
}

int64_t SkillItemNormalAttack::getSkillDamage(const std::shared_ptr<SkillItem>& item, const BattleUnit& target,
                                              int64_t attack, bool restrain, bool pierce, ElementEnum& shown) {
    const SkillHit hit = SkillHitOn(item, target, pierce);
    // The steps run in a fixed order: defence, then colour, then power ratio with rounding. For 7
    // damage against a weak colour at ratio 1.5, doubling first gives 14 and then 21; rounding
    // first would give 11 and then 22.
    int64_t damage = Attacker::GetDamage(hit.defence, attack, hit.k1, hit.k2, hit.k3, hit.k4, false);
    shown = ElementEnum::None;
    const std::shared_ptr<BattleUnit> caster = Caster(*item);
    if (restrain && caster) {
        shown = caster->Element();
        switch (Attacker::GetRestraint(caster->Element(), target.Element())) {
            case AttackRestraintEnum::Strong:
                damage = base::WrapMul(damage, int64_t{2});
                break;
            // Weak and Null both leave the damage as it is here and differ only in the colour
            // shown: none for Weak, the caster's for Null.
            case AttackRestraintEnum::Weak:
                shown = ElementEnum::None;
                break;
            case AttackRestraintEnum::Null:
                break;
        }
    }
    return PowerScaled(hit.ratio, damage);
}

void SkillItemNormalAttack::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                        platform::FormulaVariableMap& variables,
                                        const std::shared_ptr<::TargetEffectResult>& effectResult,
                                        BattleUnitEventArgs*) {
    if (!target || !_itemData) return;
    int64_t attack = skillvalues::Magnitude(*this, *FormulaTokens, variables);
    const std::shared_ptr<BattleUnit> caster = Caster(*this);
    // SkillDmgFinal counts in ten-thousandths on top of the full value: attack 200 with 1500 gives
    // 200 x 11500 / 10000 = 230. Multiplying first keeps the fraction from being lost, and doing
    // it before the hook lets a jinx act on the boosted attack.
    if (caster)
        attack = base::WrapDiv(base::WrapMul(attack, base::WrapAdd(caster->SkillDmgFinal(), int64_t{10000})),
                               int64_t{10000});
    const std::shared_ptr<NewAttackResult> attackResult = AttackResultOf(effectResult);
    // Has to precede getSkillDamage, as it may change attack and decides which defence is used.
    // The same answer is passed to ChangeHealth and selects the kind of result shown.
    const bool pierce = BeforeCalculate(caster, target, attackResult, attack);
    // Taken before ChangeHealth, since the result needs the health the target had before the hit.
    const int64_t before = target->Health();

    ElementEnum shown = ElementEnum::None;
    const int64_t damage =
        getSkillDamage(shared_from_this(), *target, attack, _itemData->IsElementRestrain, pierce, shown);
    // A loss is a negative change, hence the negation. shared_from_this requires that the item is
    // already held by a shared_ptr.
    const int64_t change =
        target->ChangeHealth(base::WrapNeg(damage), attackResult, caster, shared_from_this(), pierce, false);

    // Written into the caller's map, so formulas evaluated later with the same variables can refer
    // to this hit.
    SetDamageVariables(variables, base::WrapNeg(damage), change);
    SkillItem::AppendActionResult(
        effectResult, HealthResult(target, pierce ? AttackResultEnum::Pierce : AttackResultEnum::HealthChange, before,
                                   change, shown));
}

SkillItemAbsorbHp::SkillItemAbsorbHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // The two formulas are evaluated at different times: damage before the hit, heal after it,
    // when the damage variables are known.
    FormulaTokens = TokensOf(*this, &GdsSkillItemDataAbsorbHp::DamageFormula);
    _healFormulaTokens = TokensOf(*this, &GdsSkillItemDataAbsorbHp::HealFormula);
}

void SkillItemAbsorbHp::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                    const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    if (!target || !FormulaTokens) return;
    int64_t attack = skillvalues::Magnitude(*this, *FormulaTokens, variables);
    const std::shared_ptr<BattleUnit> caster = Caster(*this);
    const std::shared_ptr<NewAttackResult> attackResult = AttackResultOf(effectResult);
    const bool pierce = BeforeCalculate(caster, target, attackResult, attack);
    const int64_t before = target->Health();

    const SkillHit hit = SkillHitOn(shared_from_this(), *target, pierce);
    // The drain does not go through getSkillDamage: it applies no colour restraint, and it passes
    // true as the last argument where that method passes false.
    const int64_t damage = Attacker::GetDamage(hit.defence, attack, hit.k1, hit.k2, hit.k3, hit.k4, true);
    const int64_t delta = base::WrapNeg(PowerScaled(hit.ratio, damage));
    const int64_t change = target->ChangeHealth(delta, attackResult, caster, shared_from_this(), pierce, false);

    // Kept in a variable because the caster's heal is attached to this same result further down.
    const auto action = HealthResult(target, pierce ? AttackResultEnum::Pierce : AttackResultEnum::HealthChange, before,
                                     change, ElementEnum::None);
    SkillItem::AppendActionResult(effectResult, action);

    // A caster exactly at BaseHealth still goes on; one above it does not. With a BaseHealth of
    // 500, health 500 passes and 501 stops. Stopping here also leaves the damage variables
    // untouched.
    if (!caster || caster->Health() < 1 || caster->Health() > caster->BaseHealth()) return;
    // Must come before the heal formula, which may be written in terms of this hit's damage.
    SetDamageVariables(variables, delta, change);
    // DmgGet is negative, so a formula taking 30 percent of a hit of -100 yields -30; the absolute
    // value turns that into a heal of 30.
    const int64_t heal = skillvalues::Abs(skillvalues::Value(*this, *_healFormulaTokens, variables));
    const int64_t amount = skillvalues::HealBoosted(heal, *caster);
    // Read only now, because the hit on the target may already have changed the caster's health.
    const int64_t casterBefore = caster->Health();
    const int64_t got = caster->ChangeHealth(amount, attackResult, caster, shared_from_this(), false, false);
    if (got >= 1)
        action->ExtraAction =
            HealthResult(caster, AttackResultEnum::HealthChange, casterBefore, got, ElementEnum::None);
}

SkillItemNormalAttackAbsorbHp::SkillItemNormalAttackAbsorbHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    _healFormulaTokens = TokensOf(*this, &GdsSkillItemDataNormalAttackAbsorbHp::HealFormula);
}

void SkillItemNormalAttackAbsorbHp::RegisterTriggerEvent(BattleUnit& target) {
    SkillItem::RegisterTriggerEvent(target);
    BattleData& battle = AbstractBattleCommand::BattleData();
    const int32_t key = ElementKey(target.Element());
    if (target.IsEnemy()) {
        // The enemy side is always entered as 1, so an enemy's steal is never divided.
        if (!battle.MonsterAbsorbHpBuffCount.get(key)) battle.MonsterAbsorbHpBuffCount.insert_or_assign(key, 1);
        return;
    }
    // The test is for the presence of the key, not for its value: the first steal of a colour
    // fixes the count and later registrations leave it alone.
    if (battle.HeroAbsorbHpBuffCount.get(key)) return;
    // Counts the heroes of the colour whatever their health and whether or not they carry a steal.
    // With three such heroes each later heal is a third.
    int32_t count = 0;
    for (const auto& hero : battle.FightData.Heroes)
        if (hero && hero->Element() == target.Element()) ++count;
    battle.HeroAbsorbHpBuffCount.insert_or_assign(key, count);
}

void SkillItemNormalAttackAbsorbHp::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                                platform::FormulaVariableMap& variables,
                                                const std::shared_ptr<::TargetEffectResult>& effectResult,
                                                BattleUnitEventArgs* args) {
    AttackEventArgs* attack = StealEvent(*this, target, variables, _healFormulaTokens, args);
    if (!attack) return;

    const std::shared_ptr<Attacker>& attacker = attack->Attacker;
    // An attacker that is not a BattleUnit is the pawn attack, so a failed cast carries meaning
    // here. A hero attacker matches neither branch below and heals in full without a colour test.
    const auto* unit = dynamic_cast<const BattleUnit*>(attacker.get());
    // The sharers of a colour were counted when the first life steal of that colour and side registered; an
    // attack of a colour no steal of that side registered for (a steal listening to the hits it takes) counts
    // as unshared.
    int32_t sharers = 0;
    const BattleData& battle = AbstractBattleCommand::BattleData();
    if (attacker && !unit) {
        // The pawn attacker.
        if (target->Element() != attacker->Element()) return;
        if (const int32_t* n = battle.HeroAbsorbHpBuffCount.get(ElementKey(attacker->Element()))) sharers = *n;
    } else if (dynamic_cast<const Enemy*>(unit)) {
        if (target->Element() != attacker->Element()) return;
        if (const int32_t* n = battle.MonsterAbsorbHpBuffCount.get(ElementKey(attacker->Element()))) sharers = *n;
    }

    int64_t heal = skillvalues::Magnitude(*this, *_healFormulaTokens, variables);
    // With three sharers a heal of 100 becomes 33, and a heal of 2 becomes 1 rather than 0. Counts
    // of 0 and 1 skip the division, which also avoids dividing by zero.
    if (sharers >= 2) heal = std::max<int64_t>(1, heal / sharers);
    // The boost follows the split, so it depends on the healed unit alone.
    const int64_t amount = skillvalues::HealBoosted(heal, *target);

    // Runs before AttackResultOf looks at the same effect result below.
    if (effectResult) NewAttackResult::Ensure(effectResult->ActionResults);
    const int64_t before = ShownHealth(*this, *target);
    const int64_t got =
        target->ChangeHealth(amount, AttackResultOf(effectResult), attacker, shared_from_this(), false, false);
    // A heal that gained nothing, for instance at full health, adds no entry.
    if (got >= 1) SkillItem::AppendActionResult(effectResult, StealResult(*this, target, before, got));
}

SkillItemSkillAttackAbsorbHp::SkillItemSkillAttackAbsorbHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    _healFormulaTokens = TokensOf(*this, &GdsSkillItemDataSkillAttackAbsorbHp::HealFormula);
}

void SkillItemSkillAttackAbsorbHp::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                               platform::FormulaVariableMap& variables,
                                               const std::shared_ptr<::TargetEffectResult>& effectResult,
                                               BattleUnitEventArgs* args) {
    AttackEventArgs* attack = StealEvent(*this, target, variables, _healFormulaTokens, args);
    if (!attack) return;

    const int64_t amount =
        skillvalues::HealBoosted(skillvalues::Magnitude(*this, *_healFormulaTokens, variables), *target);
    if (effectResult) NewAttackResult::Ensure(effectResult->ActionResults);
    const int64_t before = ShownHealth(*this, *target);
    const int64_t got =
        target->ChangeHealth(amount, AttackResultOf(effectResult), attack->Attacker, shared_from_this(), false, false);
    // The unit has been healed by this point; these checks only decide whether the heal is shown.
    // It is listed with the attacking skill's results, so an attack without a skill item leaves no
    // entry.
    if (got < 1 || !attack->SkillItem || !attack->SkillItem->EffectResult) return;
    SkillItem::AppendActionResult(attack->SkillItem->EffectResult, StealResult(*this, target, before, got));
}
