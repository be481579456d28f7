/*
 * Keeps a table of named doubles about the caster and target of one application and tests skill
 * conditions against it. A Lease hands out a set with its roll drawn and its presets in place.
 * Setting the skill items and then the target fills the table, and Check reads it along with the
 * roll, the attacking element and the held objects. Values are written in runs, so the order of
 * names in SlotNames, in the runs and in the value arrays must agree. Expression conditions share
 * one evaluator and its split texts until ResetStaticFields drops them.
 */
#include "battle/model/skills/SkillConditionVariables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>

#include "base/Conversions.h"
#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "base/ThreadSpares.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillCondition.h"
#include "gamedata/skills/GdsSkillEffectItem.h"

namespace {

// The evaluator of expression conditions: predefined functions, no local ones, bound to the checked variables
// for each check. Shared because making one per check would seed a generator each time; the expressions are
// split once and kept by their text.
struct ExpressionCache {
    platform::FormulaEvaluator evaluator;
    StringMap<platform::FormulaTokens> tokens;
};
// The holder outlives its content: ResetStaticFields empties it, and the next expression evaluated
// builds a fresh cache.
std::unique_ptr<ExpressionCache>& Expressions() {
    static std::unique_ptr<ExpressionCache> cache;
    return cache;
}

double EvaluateExpression(const std::string& expression, platform::FormulaVariableMap& variables) {
    auto& cache = Expressions();
    if (!cache) cache = std::make_unique<ExpressionCache>();
    auto it = cache->tokens.find(expression);
    // The text is the key, so conditions with the same expression share one split result.
    if (it == cache->tokens.end()) it = cache->tokens.emplace(expression, cache->evaluator.Tokenize(expression)).first;
    cache->evaluator.SetVariables(variables);
    const double value = cache->evaluator.Evaluate(it->second);
    // The binding lasts for one evaluation, as the next check may come from another set.
    cache->evaluator.ResetVariables();
    return value;
}

template <typename T, typename V>
bool ListedOrUnset(const std::optional<std::vector<T>>& list, const V& value) {
    // An unset or empty list is no restriction and accepts any value.
    return !list || list->empty() || std::find(list->begin(), list->end(), value) != list->end();
}

template <typename T, typename V>
bool Holds(const std::optional<std::vector<T>>& list, const V& value) {
    // The opposite default to ListedOrUnset: an unset or empty list contains nothing.
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// The dispel test: the first listed dispel type equal to the buff's, or 0 without one, is not negative.
bool DispelTestHolds(const std::vector<int32_t>& dispelTypes, BuffDispelType dispelType) {
    // With the list {-1, 2}, a buff of type 2 yields 2 and one of type 1, being unlisted, yields
    // 0, so both hold; a buff of type -1 yields -1 and fails.
    const auto it = std::find(dispelTypes.begin(), dispelTypes.end(), static_cast<int32_t>(dispelType));
    return (it == dispelTypes.end() ? 0 : *it) >= 0;
}

bool HasDispelTypes(const GdsSkillConditionBuffFilter& filter) {
    return filter.DispelTypes && !filter.DispelTypes->empty();
}

// Looks for one buff that satisfies the filter, so a target without buffs fails. With BuffIds
// unset the first buff is enough, whatever the other lists say. Otherwise a listed id passes at
// once, and a buff with another id goes on to the dispel and cover tests.
bool CheckTargetBuff(const GdsSkillConditionBuffFilter& filter, const BattleUnit& target) {
    for (const auto& buff : target.BuffList) {
        if (!filter.BuffIds || Holds(filter.BuffIds, buff->Id)) return true;
        const GdsBattleBuff& record = *buff->GdsBattleBuff;
        if (HasDispelTypes(filter) && !DispelTestHolds(*filter.DispelTypes, record.DispelType)) continue;
        if (ListedOrUnset(filter.CoverTypes, record.CoverType)) return true;
    }
    return false;
}

// Not the negation of CheckTargetBuff, because here a missing dispel or cover list rules nothing
// out. With BuffIds {5}, no other lists and a target carrying just buff 7, both functions return
// true. With BuffIds unset, the target must have no buffs at all.
bool CheckNoTargetBuff(const GdsSkillConditionBuffFilter& filter, const BattleUnit& target) {
    for (const auto& buff : target.BuffList) {
        if (!filter.BuffIds || Holds(filter.BuffIds, buff->Id)) return false;
        const GdsBattleBuff& record = *buff->GdsBattleBuff;
        if (HasDispelTypes(filter) && DispelTestHolds(*filter.DispelTypes, record.DispelType)) return false;
        if (filter.CoverTypes && !filter.CoverTypes->empty() && Holds(filter.CoverTypes, record.CoverType))
            return false;
    }
    return true;
}

// The names set on every application, kept in slots of the table: one at a time, or in runs of names that follow
// one another in the table, assigned at once.
const platform::FormulaName& kSkillLevel = SkillConditionVariables::SlotNames().Name("SkillLevel");
// CasterAtk and TargetDefence are also part of the runs below; these single names serve the places
// where one value changes alone.
const platform::FormulaName& kCasterAtk = SkillConditionVariables::SlotNames().Name("CasterAtk");
const platform::FormulaName& kTargetDefence = SkillConditionVariables::SlotNames().Name("TargetDefence");
// The array of presets in Start follows this order.
const platform::FormulaName& kPresetRun = SkillConditionVariables::SlotNames().Run(
    {"ClearHelpfulBuffs", "ClearHarmfulBuffs", "ClearBuffs", "ClearMinions", "SkillLevel", "AllDmgGet"});
// CasterBaseAtk ends this run and begins the next one, so the two overlap in the table.
const platform::FormulaName& kCasterRun =
    SkillConditionVariables::SlotNames().Run({"CasterCurrentHP", "CasterAtk", "CasterMaxHP", "CasterBaseAtk"});
const platform::FormulaName& kSecondaryRun =
    SkillConditionVariables::SlotNames().Run({"CasterBaseAtk", "CasterMaxMana", "TargetDefence"});
// RefreshTargetFormulaVariables lists its values in this order; a name added here needs its value
// at the same position there.
const platform::FormulaName& kTargetRun = SkillConditionVariables::SlotNames().Run(
    {"TargetCurrentHP", "TargetMaxHP", "TargetBaseDefence", "TargetCurrentMana", "TargetMaxMana", "TargetAtk",
     "TargetBaseAtk", "TargetBoostAtk", "TargetBonusAtk", "TargetBaseMana", "TargetElement", "AlliesDead",
     "TroopHealBonus", "TroopManaBonus"});

// This thread's spare sets: as many as the applications under way at once have needed, up to the bound.
using SpareSets = base::ThreadSpares<std::unique_ptr<SkillConditionVariables>, 16>;

// The unit a condition needs; a missing one is a fault of the data or the caller.
const BattleUnit& Required(const BattleUnit* unit, const char* what) {
    if (!unit) throw InvalidOperationException(std::string("The condition needs ") + what + ".");
    return *unit;
}

}  // namespace

SkillConditionVariables::SkillConditionVariables() { Start(); }

// Runs once per set handed out, whether new or spare. The draw moves the battle's generator on, so
// adding or dropping a lease shifts the later draws from it.
void SkillConditionVariables::Start() {
    RandomValue = PawnsData::Random().Next(10000);
    // ClearHelpfulBuffs, ClearHarmfulBuffs, ClearBuffs, ClearMinions, SkillLevel, AllDmgGet.
    static constexpr std::array<double, 6> kPresets{0, 0, 0, 0, 1, 0};
    // SkillLevel stays 1 until a refresh finds a caster.
    FormulaVariables.AssignSlots(kPresetRun, kPresets);
}

const platform::FormulaSlotNames& SkillConditionVariables::SlotNames() {
    // Built on first use, because the name constants at the top of the file already call this
    // during static initialisation. Names of a run must stay adjacent: CasterBaseAtk,
    // CasterMaxMana and TargetDefence are written by one assignment, so a name put between them
    // would break it.
    static const platform::FormulaSlotNames names{
        "ClearHelpfulBuffs",
        "ClearHarmfulBuffs",
        "ClearBuffs",
        "ClearMinions",
        "SkillLevel",
        "AllDmgGet",
        "CasterCurrentHP",
        "CasterAtk",
        "CasterMaxHP",
        "CasterBaseAtk",
        "CasterMaxMana",
        "TargetDefence",
        "TargetCurrentHP",
        "TargetMaxHP",
        "TargetBaseDefence",
        "TargetCurrentMana",
        "TargetMaxMana",
        "TargetAtk",
        "TargetBaseAtk",
        "TargetBoostAtk",
        "TargetBonusAtk",
        "TargetBaseMana",
        "TargetElement",
        "AlliesDead",
        "TroopHealBonus",
        "TroopManaBonus",
        "YellowPawnNum",
        "PurplePawnNum",
        "RedPawnNum",
        "BluePawnNum",
        "GreenPawnNum",
        "HitTimes",
        "EffectTargetTimes",
        "BuffTurn",
        "DmgGet",
        "DmgDealt",
        "TargetHpDelta",
        "TargetManaDelta",
        "HelpfulBuffCount",
        "HarmfulBuffCount",
        "TriggerTalentProtect",
        "TriggerTalentCompanion",
        "TriggerResist",
    };
    return names;
}

void SkillConditionVariables::Finish() {
    FormulaVariables.clear();
    RandomValue = 0;
    AttackElement = ElementEnum::None;
    // Letting go of the shared pointers keeps a waiting spare set from holding units and effect
    // instances alive.
    _attackSkillItem.reset();
    _ownerSkillItem.reset();
    _target.reset();
}

SkillConditionVariables::Lease::Lease() {
    if (!SpareSets::Take(set_)) {
        set_ = std::make_unique<SkillConditionVariables>();
        // The constructor has already run Start; running it again would draw a second number.
        return;
    }
    set_->Start();
}

SkillConditionVariables::Lease::~Lease() {
    // A lease that has been moved from holds no set and has nothing to give back.
    if (!set_) return;
    // Emptied before it is kept, so that the next lease finds no values of this application.
    set_->Finish();
    SpareSets::Keep(std::move(set_));
}

// The caster comes from the owner instance, not from this one, so without an owner instance the
// refresh writes nothing.
void SkillConditionVariables::SetAttackSkillItem(std::shared_ptr<SkillItem> item) {
    _attackSkillItem = std::move(item);
    RefreshCasterFormulaVariables();
}

void SkillConditionVariables::SetOwnerSkillItem(std::shared_ptr<SkillItem> item) {
    _ownerSkillItem = std::move(item);
    RefreshCasterFormulaVariables();
}

// Null when there is no owner instance, when it has no skill or when the skill has no owner;
// callers must test for it.
BattleUnit* SkillConditionVariables::Caster() const {
    if (!_ownerSkillItem || !_ownerSkillItem->Skill) return nullptr;
    return _ownerSkillItem->Skill->Owner().get();
}

// Writes the full attack values, even when the current target is a secondary one. Set the skill
// items before the target, or the halved values from SetTarget are overwritten.
void SkillConditionVariables::RefreshCasterFormulaVariables() {
    const BattleUnit* caster = Caster();
    if (!caster) return;
    const std::array<double, 4> values{
        static_cast<double>(caster->Health()), static_cast<double>(caster->AttackForSkill()),
        static_cast<double>(caster->MaxHealth()), static_cast<double>(caster->BaseAttack())};
    FormulaVariables.AssignSlots(kCasterRun, values);
    Set(kSkillLevel, static_cast<double>(caster->SkillLevel()));
    // The defence depends on the caster's element as well as on the target, so it is worked out
    // both here and in SetTarget, whichever of the two comes later.
    if (_target) Set(kTargetDefence, static_cast<double>(_target->GetDefence(caster->Element(), nullptr)));
}

void SkillConditionVariables::RefreshTargetFormulaVariables() {
    if (!_target) return;
    const BattleUnit& t = *_target;
    // Matched to kTargetRun by position alone. The element is stored as the number of its enum
    // member.
    const std::array<double, 14> values{static_cast<double>(t.Health()),
                                        static_cast<double>(t.MaxHealth()),
                                        static_cast<double>(t.BaseDefence()),
                                        static_cast<double>(t.Mana()),
                                        static_cast<double>(t.MaxMana()),
                                        static_cast<double>(t.Attack()),
                                        static_cast<double>(t.BaseAttack()),
                                        static_cast<double>(t.AttackBoost()),
                                        static_cast<double>(t.AttackBonus()),
                                        static_cast<double>(t.BaseMana()),
                                        static_cast<double>(static_cast<int32_t>(t.Element())),
                                        static_cast<double>(t.AlliesDeadCount()),
                                        static_cast<double>(t.TroopHealBonus()),
                                        static_cast<double>(t.TroopManaBonus())};
    FormulaVariables.AssignSlots(kTargetRun, values);
}

void SkillConditionVariables::SetTarget(const std::shared_ptr<BattleUnit>& unit, bool isMainTarget) {
    // The same unit again changes nothing, even with another isMainTarget: after a call with true,
    // a call with false keeps the full attack values. To re-read a unit whose health or mana has
    // changed, call RefreshTargetFormulaVariables.
    if (unit == _target) return;
    _target = unit;
    // Done before the caster is looked up, so the target's values are set even without a caster.
    RefreshTargetFormulaVariables();
    const BattleUnit* caster = Caster();
    if (!caster) return;
    const auto attack = static_cast<double>(caster->AttackForSkill());
    const auto baseAttack = static_cast<double>(caster->BaseAttack());
    // Halved as a double without rounding: an attack of 301 gives a secondary target 150.5.
    Set(kCasterAtk, isMainTarget ? attack : attack * 50.0 / 100.0);
    // CasterBaseAtk, CasterMaxMana and, with a target, TargetDefence.
    std::array<double, 3> values{isMainTarget ? baseAttack : baseAttack * 50.0 / 100.0,
                                 static_cast<double>(caster->MaxMana()), 0};
    if (_target) values[2] = static_cast<double>(_target->GetDefence(caster->Element(), nullptr));
    // Without a target the run is cut to two values, so the placeholder 0 is not written as
    // TargetDefence.
    FormulaVariables.AssignSlots(kSecondaryRun, std::span(values).first(_target ? 3 : 2));
}

// Random conditions checked between two draws share one roll: a roll of 2500 passes both a
// RequireValue of 3000 and one of 5000.
void SkillConditionVariables::Redraw() { RandomValue = PawnsData::Random().Next(10000); }

void SkillConditionVariables::Set(const platform::FormulaName& name, double value) {
    FormulaVariables.Assign(name, value);
}

void SkillConditionVariables::Set(std::string_view name, double value) { FormulaVariables.Assign(name, value); }

// Null tells a name that is not set from one set to 0, which PassesTriggerValue and the multiple
// event condition rely on.
const double* SkillConditionVariables::Find(std::string_view name) const {
    auto it = FormulaVariables.find(name);
    return it == FormulaVariables.end() ? nullptr : &it->second;
}

std::string SkillConditionVariables::EventVariableName(TriggerSkillEvent eventType) {
    return "eventType-" + base::EnumToString(eventType);
}

void SkillConditionVariables::ResetStaticFields() { Expressions().reset(); }

// Being present is not enough: a value of 0 passes, -1 fails, and positive infinity is refused by
// a test of its own.
bool SkillConditionVariables::PassesTriggerValue(TriggerSkillEvent eventType) const {
    const double* value = Find(EventVariableName(eventType));
    return value && base::SaturateToInt32(*value) >= 0 && *value != std::numeric_limits<double>::infinity();
}

// Tries the condition kinds one after another by dynamic_cast. A new kind needs its own branch,
// placed before that of any kind it derives from, or it ends up in the wrong branch or at the
// final throw.
bool SkillConditionVariables::Check(const GdsSkillCondition* condition) {
    if (!condition) throw InvalidOperationException("A skill condition of an unknown type was tested.");
    if (auto* c = dynamic_cast<const GdsSkillConditionElement*>(condition))
        return ListedOrUnset(c->Elements, Required(_target.get(), "a target").Element());
    // Compares the AttackElement field, not the element of the unit returned by Caster.
    if (auto* c = dynamic_cast<const GdsSkillConditionCasterElement*>(condition))
        return ListedOrUnset(c->Elements, AttackElement);
    if (auto* c = dynamic_cast<const GdsSkillConditionExpression*>(condition)) {
        const double value = EvaluateExpression(c->Expression, FormulaVariables);
        // The result counts as true when its whole number is not zero, so 1 and -1 pass and 0
        // fails. Positive infinity passes here, unlike in PassesTriggerValue.
        return value == std::numeric_limits<double>::infinity() || base::SaturateToInt64(value) != 0;
    }
    // The bound is inclusive: a RequireValue of 2999 passes the rolls 0 to 2999, which is 3000 of
    // 10000 or 30 percent.
    if (auto* c = dynamic_cast<const GdsSkillConditionRandom*>(condition)) return RandomValue <= c->RequireValue;
    if (auto* c = dynamic_cast<const GdsSkillConditionAlliesCount*>(condition)) {
        const int64_t n = Required(Caster(), "a caster").AlliesCount();
        // Both ends belong to the range.
        return c->MinRequireValue <= n && n <= c->MaxRequireValue;
    }
    if (auto* c = dynamic_cast<const GdsSkillConditionHeroCheck*>(condition)) {
        const BattleUnit& target = Required(_target.get(), "a target");
        // A target that is not a hero passes whatever the list holds; a hero must be listed, so an
        // unset list refuses every hero.
        return !target.IsHero || Holds(c->HeroIds, target.Id);
    }
    if (auto* c = dynamic_cast<const GdsSkillConditionTriggerEvent*>(condition))
        return PassesTriggerValue(c->EventType);
    if (auto* c = dynamic_cast<const GdsSkillConditionMultipleTriggerEvent*>(condition)) {
        // The first listed event that is present decides alone. If it holds -1 the condition
        // fails, even when a later one holds 5.
        for (TriggerSkillEvent eventType : c->EventTypeList)
            if (Find(EventVariableName(eventType))) return PassesTriggerValue(eventType);
        return false;
    }
    if (auto* c = dynamic_cast<const GdsSkillConditionSpecificSkill*>(condition)) {
        // Tested before the attacking effect is asked for, so a condition without ids also passes
        // when there is none.
        if (!c->SkillItemIds || c->SkillItemIds->empty()) return true;
        if (!_attackSkillItem || !_attackSkillItem->EffectItem)
            throw InvalidOperationException("The condition needs an attacking skill effect.");
        return Holds(c->SkillItemIds, _attackSkillItem->EffectItem->Id);
    }
    if (auto* c = dynamic_cast<const GdsSkillConditionAttackType*>(condition)) {
        switch (c->HitType) {
            case HitType::NormalAttack:
                // No attacking effect instance means a normal attack.
                return _attackSkillItem == nullptr;
            case HitType::SkillAttack:
                return _attackSkillItem != nullptr;
            case HitType::All:
                return true;
        }
        // Reached when HitType holds a value outside the three cases.
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "HitType");
    }
    if (auto* c = dynamic_cast<const GdsSkillConditionCheckTargetBuff*>(condition))
        return CheckTargetBuff(*c, Required(_target.get(), "a target"));
    if (auto* c = dynamic_cast<const GdsSkillConditionCheckNoTargetBuff*>(condition))
        return CheckNoTargetBuff(*c, Required(_target.get(), "a target"));
    throw NotImplementedException("not implement");
}
