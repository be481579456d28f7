/*
 * Keeps a fighter's stats, health, mana, turn counter, minions and buffs, and carries out its
 * normal attack. Component setters go through SetPosted, which recomputes the stat they feed once
 * Init has wired that stat's group, and then posts the change. Damage and healing enter through
 * ChangeHealth: handlers may rewrite the amount, the damage ratio scales it, minions absorb their
 * part, and a death is announced once until Revive. Hooks are tested for being idle before an
 * argument record is built for them. A copied unit needs CloneMembers for its own minions and
 * buffs, then ProcessAfterClone with the source.
 */
#include "battle/model/units/BattleUnit.h"
#include "battle/model/BattlePool.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "base/Wrapping.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleMath.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/Minion.h"
#include "battle/model/units/NewAttackResult.h"
#include "foundation/CloneContext.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

// base x (boost + 10000) in 64-bit integers, then in double divided by 10000.
double Scaled(int64_t base, int64_t boost) {
    // A boost is a share on top of the base, per ten thousand: base 200 with boost 1500 gives 200
    // x 11500 / 10000 = 230. A boost of -10000 gives 0, and a lower one a negative value.
    return static_cast<double>(base::WrapMul(base, base::WrapAdd(boost, int64_t{10000}))) / 10000.0;
}

// The ceiling of a stat formula as a long: the ceiling has made it integral.
using BattleMath::CeilToLong;

// max x limit / 10000 in 64-bit integers, truncating toward zero (a stat's cap over its base).
int64_t Cap(int32_t limit, int64_t base) { return base::WrapMul(static_cast<int64_t>(limit), base) / 10000; }

}  // namespace

// Derives no stats. Until Init wires a group, the setters store and post its components without
// recomputing anything, so components can be filled in first and evaluated together.
BattleUnit::BattleUnit(std::string id, bool isHero, const ::TroopInfo* troopInfo) {
    Id = std::move(id);
    IsHero = isHero;
    _resetTurnTimes = 0;
    DeadTimes = 0;
    if (troopInfo) InitTroopBoosts(*troopInfo);
}

BattleUnit::~BattleUnit() = default;

// ---- Recalculations --------------------------------------------------------------------------------------

namespace {

// The recalculation each group of components feeds, by the group's value.
constexpr std::array<void (BattleUnit::*)(), 8> kRecalculations{
    nullptr,
    &BattleUnit::RecalculateAttack,
    &BattleUnit::RecalculateDefence,
    &BattleUnit::RecalculateAccuracy,
    &BattleUnit::RecalculateDodge,
    &BattleUnit::RecalculateCritical,
    &BattleUnit::RecalculateMaxMana,
    &BattleUnit::RecalculateMaxHealth,
};

}  // namespace

void BattleUnit::Init() {
    // Each group is wired just before its first recalculation, in this order, so a component set by an earlier
    // group's recalculation reaches only the groups wired by then. The wiring is a bit the unit carries rather
    // than a listener per component name: a copy of the unit copies no listeners, and a change calls its
    // recalculation directly.
    for (unsigned feeds = 1; feeds < kRecalculations.size(); ++feeds) {
        // The bit is set before the call, so a component changed inside this recalculation already
        // finds its own group wired. Bit 0 is never set, because index 0 stands for components
        // that feed no stat and has no function to call.
        _wiredRecalculations = static_cast<uint8_t>(_wiredRecalculations | (1u << feeds));
        (this->*kRecalculations[feeds])();
    }
}

// Computes the attack first, since the normal, skill and pawn variants scale it and not the base.
// The two caps do measure against the base: with base 1000, boost 2000 and bonus 50 the attack is
// 1250; a normal attack boost of 1000 makes 1375, and a NormalAttackMax of 13000 cuts that to
// 1300.
void BattleUnit::RecalculateAttack() {
    const ::BattleSetting& settings = Attacker::BattleSetting();
    const int64_t old = _attack;
    _attack = base::SaturateToInt64(
        BattleMath::Max(1.0, std::ceil(Scaled(_baseAttack, _attackBoost) + static_cast<double>(_attackBonus))));
    // No lower bound: a boost of -10000 or less gives 0 or below.
    _normalAttack =
        base::SaturateToInt64(BattleMath::Min(std::ceil(Scaled(_attack, _normalAttackBoost)),
                                              static_cast<double>(Cap(settings.NormalAttackMax, _baseAttack))));
    // Bounded only from below: skill attack has no cap, unlike the normal and pawn variants.
    _attackForSkill = base::SaturateToInt64(BattleMath::Max(1.0, std::ceil(Scaled(_attack, _skillAttackBoost))));
    // The cap is applied inside and the minimum outside, so the minimum wins: with a base attack
    // of 0 the cap is 0 and the result is still 1.
    _attackForPawn = base::SaturateToInt64(
        BattleMath::Max(1.0, BattleMath::Min(std::ceil(Scaled(_attack, _pawnAttackBoost)),
                                             static_cast<double>(Cap(settings.PawnAttackMax, _baseAttack)))));
    // Posted after all four values are written, so a listener that reads one of the variants gets
    // the new value. The variants have no event of their own here.
    PostAttrEvent("Attack", old, _attack);
}

// Shared by defence, accuracy, dodge and critical. Base 300, boost 500 and bonus 7 give 315 + 7 =
// 322; a fraction would be raised to the next integer. The bonus is added after scaling, so a
// boost does not enlarge it.
void BattleUnit::RecalculateScaled(std::string_view name, int64_t& field, int64_t base, int64_t boost, int64_t bonus,
                                   int64_t (BattleUnit::*getter)() const, int64_t floor) {
    // Old and new value are read through the getter rather than the field, so the event reports
    // what callers of the getter see.
    const int64_t old = (this->*getter)();
    field = std::max(floor, CeilToLong(Scaled(base, boost) + static_cast<double>(bonus)));
    PostAttrEvent(name, old, (this->*getter)());
}

void BattleUnit::RecalculateDefence() {
    RecalculateScaled("Defence", _defence, _baseDefence, _defenceBoost, _defenceBonus, &BattleUnit::Defence);
}

void BattleUnit::RecalculateAccuracy() {
    // A hero's accuracy never falls below the settings' minimum.
    const int64_t floor = IsHero ? Attacker::BattleSetting().HeroAccuracyMinimum : std::numeric_limits<int64_t>::min();
    RecalculateScaled("Accuracy", _accuracy, _baseAccuracy, _accuracyBoost, _accuracyBonus, &BattleUnit::Accuracy,
                      floor);
}

void BattleUnit::RecalculateDodge() {
    RecalculateScaled("Dodge", _dodge, _baseDodge, _dodgeBoost, _dodgeBonus, &BattleUnit::Dodge);
}

void BattleUnit::RecalculateCritical() {
    RecalculateScaled("Critical", _critical, _baseCritical, _criticalBoost, _criticalBonus, &BattleUnit::Critical);
}

void BattleUnit::RecalculateMaxMana() {
    const int64_t old = MaxMana();
    // The bonus is flat and added to the 32-bit base after widening, so the sum is taken in 64
    // bits.
    SetMaxMana(base::WrapAdd(static_cast<int64_t>(BaseMana()), _maxManaBonus));
    PostAttrEvent("MaxMana", old, MaxMana());
}

// Leaves the current health alone: after the maximum drops, _health can stand above it until the
// next SetHealth with a different value clamps it.
void BattleUnit::RecalculateMaxHealth() {
    const int64_t old = _maxHealth;
    _maxHealth = base::WrapAdd(_baseHealth, _maxHealthBonus);
    PostAttrEvent("MaxHealth", old, _maxHealth);
}

// ---- Posting setters -------------------------------------------------------------------------------------

void BattleUnit::SetPosted(int64_t& field, std::string_view name, int64_t value, Feeds feeds) {
    const int64_t old = field;
    field = value;
    // Writing the value already held recomputes nothing and posts nothing.
    if (old == value) return;
    const auto group = static_cast<unsigned>(feeds);
    // The fed stat is recomputed before the component's own event goes out, so its listeners
    // already read the new stat. A changed attack boost, for example, posts Attack first and
    // AttackBoost second. Swapping the two would show them the old attack.
    if (group != 0 && ((_wiredRecalculations >> group) & 1u) != 0) (this->*kRecalculations[group])();
    PostAttrEvent(name, old, value);
}

// Feeds no group, so _maxHealth takes up a new base at its next recalculation, for instance the
// one Init runs.
void BattleUnit::SetBaseHealth(int64_t value) { SetPosted(_baseHealth, "BaseHealth", value); }
void BattleUnit::SetMaxHealthBonus(int64_t value) {
    SetPosted(_maxHealthBonus, "MaxHealthBonus", value, Feeds::MaxHealth);
}
void BattleUnit::SetMaxHealthBoost(int64_t value) {
    SetPosted(_maxHealthBoost, "MaxHealthBoost", value, Feeds::MaxHealth);
}
void BattleUnit::SetTroopHealBonus(int64_t value) { SetPosted(_troopHealBonus, "TroopHealBonus", value); }
void BattleUnit::SetTroopManaBonus(int64_t value) { SetPosted(_troopManaBonus, "TroopManaBonus", value); }
void BattleUnit::SetBaseDefence(int64_t value) { SetPosted(_baseDefence, "BaseDefence", value, Feeds::Defence); }
void BattleUnit::SetBaseAttack(int64_t value) { SetPosted(_baseAttack, "BaseAttack", value, Feeds::Attack); }
void BattleUnit::SetAttackBoost(int64_t value) { SetPosted(_attackBoost, "AttackBoost", value, Feeds::Attack); }
void BattleUnit::SetNormalAttackBoost(int64_t value) {
    SetPosted(_normalAttackBoost, "NormalAttackBoost", value, Feeds::Attack);
}
void BattleUnit::SetPawnAttackBoost(int64_t value) {
    SetPosted(_pawnAttackBoost, "PawnAttackBoost", value, Feeds::Attack);
}
void BattleUnit::SetSkillAttackBoost(int64_t value) {
    SetPosted(_skillAttackBoost, "SkillAttackBoost", value, Feeds::Attack);
}
void BattleUnit::SetSkillDmgFinal(int64_t value) { SetPosted(_skillDmgFinal, "SkillDmgFinal", value); }
void BattleUnit::SetManaBoost(int64_t value) { SetPosted(_manaBoost, "ManaBoost", value); }
void BattleUnit::SetAttackBonus(int64_t value) { SetPosted(_attackBonus, "AttackBonus", value, Feeds::Attack); }
void BattleUnit::SetBaseDodge(int64_t value) { SetPosted(_baseDodge, "BaseDodge", value, Feeds::Dodge); }
void BattleUnit::SetBaseAccuracy(int64_t value) { SetPosted(_baseAccuracy, "BaseAccuracy", value, Feeds::Accuracy); }
void BattleUnit::SetAccuracyBoost(int64_t value) { SetPosted(_accuracyBoost, "AccuracyBoost", value, Feeds::Accuracy); }
void BattleUnit::SetAccuracyBonus(int64_t value) { SetPosted(_accuracyBonus, "AccuracyBonus", value, Feeds::Accuracy); }
void BattleUnit::SetDodgeBoost(int64_t value) { SetPosted(_dodgeBoost, "DodgeBoost", value, Feeds::Dodge); }
void BattleUnit::SetDodgeBonus(int64_t value) { SetPosted(_dodgeBonus, "DodgeBonus", value, Feeds::Dodge); }
void BattleUnit::SetDefenceBoost(int64_t value) { SetPosted(_defenceBoost, "DefenceBoost", value, Feeds::Defence); }
void BattleUnit::SetDefenceBonus(int64_t value) { SetPosted(_defenceBonus, "DefenceBonus", value, Feeds::Defence); }
void BattleUnit::SetCriticalBoost(int64_t value) { SetPosted(_criticalBoost, "CriticalBoost", value, Feeds::Critical); }
void BattleUnit::SetCriticalBonus(int64_t value) { SetPosted(_criticalBonus, "CriticalBonus", value, Feeds::Critical); }
void BattleUnit::SetBaseCritical(int64_t value) { SetPosted(_baseCritical, "BaseCritical", value, Feeds::Critical); }
void BattleUnit::SetMaxManaBonus(int64_t value) { SetPosted(_maxManaBonus, "MaxManaBonus", value, Feeds::MaxMana); }
// Written by RecalculateMaxMana, so it names no group: naming MaxMana here would enter that
// recalculation again from inside its own write.
void BattleUnit::SetMaxMana(int64_t value) { SetPosted(_maxMana, "MaxMana", value); }

// ---- Records ---------------------------------------------------------------------------------------------

namespace {

// The record of the id as the table holds it; fails as RequiredRecord does.
template <class T>
const std::shared_ptr<T>& HeldRecord(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    // Called for its failure on a missing record; the lookup after it then finds one and gives the
    // shared pointer, which the callers need for their weak references.
    RequiredRecord(table, id);
    return table->DataLoader().Lookup(id);
}

// Whether n bytes, from sizeof(Word) to twice that, match: two overlapping word loads from each.
template <typename Word>
bool SameByWords(const char* x, const char* y, size_t n) {
    // For 10 bytes and 8-byte words the loads cover bytes 0 to 7 and 2 to 9; reading the overlap
    // twice does no harm. The copies go through memcpy because the second load is generally not
    // aligned.
    Word x0, x1, y0, y1;
    std::memcpy(&x0, x, sizeof(Word));
    std::memcpy(&y0, y, sizeof(Word));
    std::memcpy(&x1, x + n - sizeof(Word), sizeof(Word));
    std::memcpy(&y1, y + n - sizeof(Word), sizeof(Word));
    // Each XOR is 0 only for equal words, and the OR joins both results so that a single test
    // decides.
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
}

// Whether the ids match: by length, then bytes in place, the 4 to 16 bytes of a record id without a library
// call.
bool SameId(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    // The range follows from the word size: under 8 bytes a load would run past the end, and over
    // 16 a gap in the middle would go uncompared. The 4-byte case below is bounded in the same
    // way.
    if (n >= 8 && n <= 16) return SameByWords<uint64_t>(a.data(), b.data(), n);
    if (n >= 4 && n < 8) return SameByWords<uint32_t>(a.data(), b.data(), n);
    // Reached for lengths 0 to 3 and above 16. Two empty ids compare as equal.
    return std::memcmp(a.data(), b.data(), n) == 0;
}

}  // namespace

// The kept record is used only when the dictionary's address, the id and the record's lifetime all
// still hold. The address alone would not do, since a new dictionary can be allocated where the
// old one stood; the weak pointer then shows that the old record is gone.
const ::GdsAbstractFighter* BattleUnit::GdsAbstractFighter() const {
    const void* table = IsHero ? static_cast<const void*>(GdsManager::IdHeroDictionary.get())
                               : static_cast<const void*>(GdsManager::IdMonsterDictionary.get());
    // This runs for every element and record lookup of a pawn attack: the check alone, the lookup out of line.
    if (_records.fighter && _records.fighterTable == table && SameId(_records.fighterId, Id) &&
        !_records.fighterAlive.expired())
        return _records.fighter;
    return LookUpFighter(table);
}

const ::GdsAbstractFighter* BattleUnit::LookUpFighter(const void* table) const {
    std::shared_ptr<const ::GdsAbstractFighter> fighter;
    if (IsHero)
        fighter = HeldRecord(GdsManager::IdHeroDictionary, Id);
    else
        fighter = HeldRecord(GdsManager::IdMonsterDictionary, Id);
    _records.fighter = fighter.get();
    // Only a weak reference is kept, so the unit does not hold a record alive after its table has
    // dropped it; the raw pointer beside it may be used only after the expiry test.
    _records.fighterAlive = fighter;
    _records.fighterTable = table;
    _records.fighterId = Id;
    // The kept skill is checked by table and lifetime but not by skill id, so a new fighter record
    // has to clear it. Otherwise GdsSkill would go on returning the previous fighter's skill.
    _records.skill = nullptr;
    return _records.fighter;
}

// After this call Element and SetTurn use the copied values and no longer consult the record, so a
// later change of Id or of the tables reaches them only through another bind.
const ::GdsAbstractFighter& BattleUnit::BindFighterRecord() {
    const ::GdsAbstractFighter& fighter = *GdsAbstractFighter();
    // Has to come after GdsAbstractFighter above, because a lookup there clears the kept skill.
    KeepSkillRecord(fighter);
    _fighterElement = fighter.Element;
    _fighterMaxMana = fighter.MaxMana;
    _fighterWaitingTurn = fighter.WaitingTurn;
    _fighterBound = true;
    return fighter;
}

ElementEnum BattleUnit::Element() const { return _fighterBound ? _fighterElement : GdsAbstractFighter()->Element; }

int32_t BattleUnit::LookedUpBaseMana() const { return GdsAbstractFighter()->MaxMana; }

const ::GdsSkill* BattleUnit::GdsSkill() const {
    // Asked first even when a skill is kept: if the id or table has changed, this call looks the
    // fighter up again and clears the kept skill, so the test below cannot return an outdated one.
    const ::GdsAbstractFighter* fighter = GdsAbstractFighter();
    const void* table = GdsManager::IdSkillDictionary.get();
    if (_records.skill && _records.skillTable == table && !_records.skillAlive.expired()) return _records.skill;
    const std::shared_ptr<::GdsSkill>& skill = HeldRecord(GdsManager::IdSkillDictionary, fighter->ActiveSkill);
    _records.skill = skill.get();
    _records.skillAlive = skill;
    _records.skillTable = table;
    return _records.skill;
}

void BattleUnit::KeepSkillRecord(const ::GdsAbstractFighter& fighter) const {
    // Only a record already decoded: an id the table lacks, a nil record or one that fails to decode is left to
    // the first cast's lookup, which fails there as before.
    const auto& skills = GdsManager::IdSkillDictionary;
    if (!skills) return;
    const std::shared_ptr<::GdsSkill>* held = skills->DataLoader().Cached(fighter.ActiveSkill);
    if (!held || !*held) return;
    _records.skill = held->get();
    _records.skillAlive = *held;
    _records.skillTable = skills.get();
}

// ---- Health, mana and turns ------------------------------------------------------------------------------

void BattleUnit::SetHealth(int64_t value) {
    // Setting the same health again ends here, so a second SetHealth(0) on a dead unit does not
    // add to DeadTimes.
    if (value == _health) return;
    // A maximum of 0 or less counts as not set and does not cap, which lets health be filled in
    // before the maximum has been calculated.
    if (_maxHealth > 0) value = std::min(value, _maxHealth);
    if (value < 0) value = 0;
    _health = value;
    // Counted at the point where health reaches 0, so deaths are numbered whether or not a death
    // hook is registered.
    if (_health == 0) DeadTimes = base::WrapAdd(DeadTimes, 1);
}

void BattleUnit::SetMana(int64_t value) {
    if (value == _mana) return;
    // Low bound first: a negative maximum wins over 0.
    const int64_t max = MaxMana();
    if (value < 0)
        value = 0;
    else if (value > max)
        value = max;
    _mana = value;
}

// A negative value asks for a reset rather than setting the counter. Arena fights take the next
// entry of a fixed sequence; other fights use the waiting turn of the fighter's record.
void BattleUnit::SetTurn(int32_t value) {
    if (value >= 0) {
        _turn = value;
        return;
    }
    if (IsArenaTypeFight(Attacker::FightData().FightType)) {
        constexpr auto& sequence = BattleData::ArenaResetTurnArray;
        int32_t index = _resetTurnTimes;
        // _resetTurnTimes holds the index of the next reset. After the last entry it equals the
        // sequence's size, and this test starts over at entry 0, as it does for a negative index.
        if (index < 0 || static_cast<size_t>(index) >= sequence.size()) index = 0;
        _resetTurnTimes = index + 1;
        _turn = sequence[static_cast<size_t>(index)];
    } else {
        // The bound copy spares the record lookup; a unit that was never bound still gets its
        // value from the record.
        _turn = _fighterBound ? _fighterWaitingTurn : GdsAbstractFighter()->WaitingTurn;
    }
}

// Negative values are damage, positive ones healing. The return value is the change after handlers
// and ratio but before minions absorb any of it: a hit of -100 on a unit with a 30-health minion
// returns -100 although the unit itself loses 70.
int64_t BattleUnit::ChangeHealth(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                 const std::shared_ptr<::Attacker>& attacker,
                                 const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce,
                                 bool isIgnoreMinion) {
    // A change made by a cast's effect (not a buff's) is first announced as a skill attack of the attacker.
    if (skillItem && attacker) {
        if (auto* unit = dynamic_cast<BattleUnit*>(attacker.get());
            unit && !unit->StartSkillAttackEvent.Idle() && !dynamic_cast<const BattleBuff*>(skillItem->Skill)) {
            AttackEventArgs start(attacker, deltaValue, result, skillItem);
            start.EventType = TriggerSkillEvent::StartSkillAttack;
            // An announcement only: start is dropped afterwards and deltaValue goes on as it was
            // passed in, so a handler that wants another amount has to use ChangeHealthEvent.
            unit->StartSkillAttackEvent.Invoke(unit, start);
        }
    }
    // The record is made only for a hook that would run, out of line: most changes (every pawn attack's,
    // usually) have none.
    if (!ChangeHealthEvent.Idle())
        return ChangeHealthRaised(deltaValue, result, attacker, skillItem, triggerPierce, isIgnoreMinion);
    return ChangeHealthUnhooked(deltaValue, result, attacker, skillItem, triggerPierce, isIgnoreMinion);
}

int64_t BattleUnit::ChangeHealthUnhooked(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                         const std::shared_ptr<::Attacker>& attacker,
                                         const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce,
                                         bool isIgnoreMinion) {
    int64_t delta = 0;
    const int64_t returned = ApplyHealthChange(deltaValue, isIgnoreMinion, delta);
    // No argument record exists on this path, so null is passed and AnnounceDeath builds one if a
    // death hook would run.
    if (_health < 1) AnnounceDeath(nullptr, delta, deltaValue, result, attacker, skillItem, triggerPierce);
    return returned;
}

int64_t BattleUnit::ChangeHealthRaised(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                       const std::shared_ptr<::Attacker>& attacker,
                                       const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce,
                                       bool isIgnoreMinion) {
    AttackEventArgs args(attacker, deltaValue, result, skillItem);
    args.TriggerPierce = triggerPierce;
    ChangeHealthEvent.Invoke(this, args);
    // Handlers may rewrite the change; the record's Delta then follows it through the ratio and the minions.
    int64_t delta = 0;
    const int64_t returned = ApplyHealthChange(args.Delta, isIgnoreMinion, delta);
    // Written back before the death is announced, because AnnounceDeath reuses this record and its
    // handlers then read the amount left after the minions.
    args.Delta = delta;
    if (_health < 1) AnnounceDeath(&args, delta, deltaValue, result, attacker, skillItem, triggerPierce);
    return returned;
}

// Scales damage, lets minions absorb it, and moves the health by the rest, which it reports
// through delta. Healing skips both the ratio and the minions. A FinalTakeDamageRatio of -1500
// turns -101 into -858500 / 10000 = -85.85, which the ceiling makes -85: fractions of damage are
// dropped.
int64_t BattleUnit::ApplyHealthChange(int64_t d, bool isIgnoreMinion, int64_t& delta) {
    delta = d;
    int64_t returned = d;
    bool damaging = false;
    if (d < 0) {
        // The ratio in single precision, as the replays hold it: long product, float, divided by 10000, ceiling.
        // A product of at most 2^24 below zero is exact as a float, and its quotient (under 2048 from zero, a
        // ten-thousandth or more from any integer it is not) rounds to a float on the same side of every
        // integer: its ceiling is the integer quotient's, which is the truncated one.
        const int64_t product = base::WrapMul(d, base::WrapAdd(FinalTakeDamageRatio, int64_t{10000}));
        if (product <= 0 && product >= -(int64_t{1} << 24))
            d = product / 10000;
        else
            d = base::SaturateToInt64(std::ceil(static_cast<float>(product) / 10000.0f));
        delta = d;
        returned = d;
        // Tested again after scaling: a ratio of -10000 brings the hit to 0, and one below that
        // turns it into healing. Neither touches the minions nor counts towards the world boss
        // total.
        damaging = d < 0;
        // Only delta shrinks by what the minions take; returned keeps the full hit for the caller.
        if (damaging && !isIgnoreMinion && !Minions.empty()) delta = ChangeMinionsHealth(d);
    }

    if (delta != 0) {
        // The sum is raised to 0 before SetHealth sees it, so more damage on a dead unit is an
        // unchanged value there and does not count as another death.
        SetHealth(std::max<int64_t>(0, base::WrapAdd(_health, delta)));
        if (delta > 0) SetHealth(std::min(_maxHealth, _health));
        // Comes after the health update because it compares the new _health with the maximum.
        ReduceMaxHealth(delta);
    }

    ::FightData& fight = Attacker::FightData();
    // returned is negative here, so the subtraction adds: a hit of -250 raises TotalDamage by 250,
    // including the part the minions absorbed.
    if (fight.FightType == FightType::WorldBoss && IsEnemy() && damaging) {
        // The boss never dies; what it takes is counted.
        fight.TotalDamage = base::WrapSub(fight.TotalDamage, returned);
        // Lifts a health of 0 back to 1 before the callers test for _health < 1, so no death is
        // announced for the boss.
        SetHealth(std::max<int64_t>(1, _health));
    }
    return returned;
}

// Continues with the record from ChangeHealthRaised when there is one, so death handlers see what
// the health handlers left in it. Otherwise it builds one from the arguments, with Delta set to
// the amount that reached the unit.
void BattleUnit::AnnounceDeath(AttackEventArgs* args, int64_t delta, int64_t deltaValue,
                               const std::shared_ptr<NewAttackResult>& result,
                               const std::shared_ptr<::Attacker>& attacker,
                               const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce) {
    if (!DeadEvent.Idle()) {
        std::optional<AttackEventArgs> made;
        if (!args) {
            // The record lives in made, which is declared outside this block so that args stays
            // valid for the Invoke below.
            args = &made.emplace(attacker, deltaValue, result, skillItem);
            args->TriggerPierce = triggerPierce;
            args->Delta = delta;
        }
        args->EventType = TriggerSkillEvent::Dead;
        DeadEvent.Invoke(this, *args);
    }
    // Announced once per death; Revive switches it on again.
    DeadEvent.IsEnable = false;
}

// Returns the damage left for the unit. With a back minion of 30 health, one of 50 in front of it
// and a hit of -60, the first dies and passes on -30, the second drops to 20, and 0 is returned.
int64_t BattleUnit::ChangeMinionsHealth(int64_t deltaValue) {
    // Oldest first: new minions go to the front.
    for (size_t i = Minions.size(); i-- > 0 && deltaValue < 0;) {
        const std::shared_ptr<::Minion> minion = Minions[i];
        if (!minion) continue;
        deltaValue = ReduceMinionHealth(*minion, deltaValue);
        if (minion->Health() < 1) {
            RemovedMinions.push_back(minion);
            // Since the walk goes from the back, erasing shifts only entries already visited, and
            // the next index is still right. The dead minion is kept in RemovedMinions.
            Minions.erase(Minions.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    return deltaValue;
}

// Works directly on the minion's health, so neither its hooks nor its damage ratio take part. A
// hit equal to its health kills it and leaves 0; a hit of -50 on 30 health passes on -20.
int64_t BattleUnit::ReduceMinionHealth(BattleUnit& minion, int64_t delta) {
    const int64_t health = minion.Health();
    if (delta >= 0 || health < 1) return delta;
    const int64_t rest = base::WrapAdd(health, delta);
    if (rest < 0) {
        minion.SetHealth(0);
        return rest;
    }
    minion.SetHealth(rest);
    return 0;
}

// Damage uses up bonus health for good. With base 1000 and maximum 1200, a drop to 1100 health
// cuts the bonus to 100 and the maximum to 1100; a drop to 900 removes the bonus and leaves 1000.
// The setter's recalculation moves the maximum.
void BattleUnit::ReduceMaxHealth(int64_t hpDelta) {
    if (hpDelta < 0 && _baseHealth < _maxHealth && _health < _maxHealth)
        SetMaxHealthBonus(std::max<int64_t>(0, base::WrapSub(_health, _baseHealth)));
}

int64_t BattleUnit::ChangeMana(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                               const std::shared_ptr<::SkillItem>& skillItem) {
    // With no hook to run (most changes) no record is set up; the raising path is out of line.
    if (!ChangeManaEvent.Idle() || !ManaFullEvent.Idle()) return ChangeManaRaised(deltaValue, result, skillItem);
    return ChangeManaUnhooked(deltaValue);
}

int64_t BattleUnit::ChangeManaRaised(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                     const std::shared_ptr<::SkillItem>& skillItem) {
    // Taken before the handlers run, which may change the mana themselves; the full-mana test
    // below compares against this starting value.
    const int64_t before = Mana();
    // As in ChangeHealth: a record only for a hook that would run, delta its Delta while there is one.
    std::optional<ChangeManaArgs> args;
    int64_t delta = deltaValue;
    // The record as a raising would find it: made once, carrying the change as it stands.
    const auto argsNow = [&]() -> ChangeManaArgs& {
        if (!args) {
            args.emplace(deltaValue, result, skillItem);
            args->Delta = delta;
        }
        return *args;
    };
    // With generation stopped, a gain becomes 0 and ChangeManaEvent is not raised for it. A loss
    // still takes the normal way through the handlers.
    if (IsStopManaGeneration() && delta >= 0) {
        delta = 0;
    } else if (!ChangeManaEvent.Idle()) {
        ChangeManaEvent.Invoke(this, argsNow());
        delta = args->Delta;
    }

    // Raised only when this change crosses the maximum: 80 of 100 plus 30 raises it, while a unit
    // already at 100 does not raise it again. Mana is read afresh here because a handler above may
    // have changed it.
    if (before < MaxMana() && base::WrapAdd(Mana(), delta) >= MaxMana() && !ManaFullEvent.Idle()) {
        // Builds the record if the first hook did not; an existing one is kept with its handlers'
        // changes. The call has to precede the uses of args below.
        argsNow();
        args->EventType = TriggerSkillEvent::ManaFull;
        ManaFullEvent.Invoke(this, *args);
        // Taken again because the full-mana handlers may rewrite the change too.
        delta = args->Delta;
    }
    return ApplyManaChange(delta);
}

std::shared_ptr<NewAttackResult> BattleUnit::SkillAttack() {
    // Emptied before the cast, so mana that the skill's own effects give to the caster is kept.
    SetMana(0);
    return CastOwnSkill();
}

std::shared_ptr<NewAttackResult> BattleUnit::CastOwnSkill() {
    const int32_t index = IsEnemy() ? -1 : Attacker::FightData().SelectedEnemyIndex;
    return MakePooled<BattleSkill>(BattleSkillType::Normal, shared_from_this(), GdsSkill(), index)->Fire();
}

void BattleUnit::CalculateBaseStatsAfterHealth() {
    CalculateBaseAttack();
    CalculateBaseDefence();
    CalculateBaseCritical();
    CalculateBaseDodge();
    CalculateBaseAccuracy();
}

// A unit that can cast may act whatever its turn counter says; otherwise it has to wait until the
// counter is 0. Silence blocks only the cast, so a silenced unit still attacks at turn 0.
bool BattleUnit::CanAttack() const {
    if (_health < 1 || Stunned) return false;
    return CanCastSkill() || Turn() == 0;
}

bool BattleUnit::CanCastSkill() const {
    if (_health < 1 || Stunned || !IsManaFull()) return false;
    return !IsSilence();
}

// ---- Attacks ---------------------------------------------------------------------------------------------

bool BattleUnit::IsCriticalAttack() const { return Attacker::IsCriticalAttack(Critical()); }

bool BattleUnit::IsHit(const BattleUnit& target, int32_t accuracyAdjust) const {
    return Attacker::IsHit(Accuracy(), accuracyAdjust, target.Dodge());
}

// A copy of the present values, so the formulas in Attacker work on plain numbers. Defence carries
// boosts and bonuses already; the base and the separate parts go along for the piercing formula,
// which builds the defence anew.
DefenceStats BattleUnit::GetDefenceStats() const {
    DefenceStats stats;
    stats.Defence = Defence();
    stats.BaseDefence = _baseDefence;
    stats.DefenceBoost = _defenceBoost;
    stats.DefenceBonus = _defenceBonus;
    stats.SkillDefence = SkillDefence;
    stats.YellowDefenceBonus = _yellowDefenceBonus;
    stats.PurpleDefenceBonus = _purpleDefenceBonus;
    stats.RedDefenceBonus = _redDefenceBonus;
    stats.BlueDefenceBonus = _blueDefenceBonus;
    stats.GreenDefenceBonus = _greenDefenceBonus;
    return stats;
}

// The item serves only as a flag: a non-null one marks the hit as coming from a skill, which
// brings SkillDefence into the result.
int64_t BattleUnit::GetDefence(ElementEnum attackElement, const std::shared_ptr<::SkillItem>& attackItem) const {
    return Attacker::GetDefence(GetDefenceStats(), attackElement, attackItem != nullptr);
}

int64_t BattleUnit::GetDefenceWithOnlyHarmfulBuff(ElementEnum attackElement,
                                                  const std::shared_ptr<::SkillItem>& attackItem) const {
    return Attacker::GetDefenceWithOnlyHarmfulBuff(GetDefenceStats(), attackElement, attackItem != nullptr);
}

namespace {

// The normal attack's hook raisings, kept out of line: most units have no attack talent, and then the attack
// makes no argument record.
[[gnu::noinline]] bool RaiseBeforeCalculateAttack(BattleUnit& unit, const std::shared_ptr<BattleUnit>& target,
                                                  const std::shared_ptr<NewAttackResult>& result, int64_t& atk) {
    BeforeCalculateAtkArgs args(unit.shared_from_this(), target, false, std::nullopt, result);
    unit.BeforeCalculateAttackEvent.Invoke(&unit, args);
    // atk is the caller's variable, so a jinx raises the attack used for the damage that follows.
    if (args.TriggerJinx) atk = Attacker::JinxAttack(atk, args.AdditionRate);
    return args.TriggerPierce;
}

[[gnu::noinline]] void RaiseNormalAttackDealt(BattleUnit& unit, BattleUnit::Hook<AttackEventArgs>& hook,
                                              TriggerSkillEvent eventType, const std::shared_ptr<Attacker>& self,
                                              const std::shared_ptr<BattleUnit>* target, int64_t delta, int64_t real,
                                              const std::shared_ptr<NewAttackResult>& result) {
    AttackEventArgs args(self, delta, result, nullptr);
    if (target) args.Target = *target;
    args.EventType = eventType;
    // RealDelta is what ChangeHealth returned after the target's handlers and ratio, while the
    // delta passed to the constructor is the amount the attack asked for.
    args.RealDelta = real;
    hook.Invoke(&unit, args);
}

}  // namespace

// Rolls critical and hit, lets the attack hook change the attack or make it pierce, computes the
// damage, applies it, then raises the two hooks that follow a hit. Returns null without a target,
// and also when the record is unread and no hook could use it, so callers that pass Unread have to
// expect null.
std::shared_ptr<NewAttackResult> BattleUnit::ProcessNormalAttack(const std::shared_ptr<BattleUnit>& target, int64_t atk,
                                                                 NormalAttackRecord record) {
    if (!target) return nullptr;
    // Unread, the record would go only to the hooks the attack may raise (this unit's three attack hooks, the
    // target's health and death hooks): when none of them can run, it is not made.
    const bool made = record != NormalAttackRecord::Unread ||
                      !((NoneRegistered() || (BeforeCalculateAttackEvent.Idle() && DealtDamageToTargetEvent.Idle() &&
                                              StartNormalAttackEvent.Idle())) &&
                        (target->NoneRegistered() || (target->ChangeHealthEvent.Idle() && target->DeadEvent.Idle())));
    std::shared_ptr<NewAttackResult> result;
    if (made) {
        result = MakePooled<NewAttackResult>();
        result->Attacker = shared_from_this();
        // Made empty at the start, as the observers find it.
        NewAttackResult::Ensure(result->NormalAttackResults);
    }
    // Held by the result as the attacker type the hooks and the health change take, so no call converts it anew;
    // without a record no hook runs, and the health change is given no attacker.
    const std::shared_ptr<::Attacker> none;
    const std::shared_ptr<::Attacker>& self = made ? result->Attacker : none;
    // The attack's one health, miss or ghost result is made only when it is read; unread, it takes just its index.
    const bool recorded = record == NormalAttackRecord::Listed;

    // Read before the hit, since the reported health change needs the value from before it.
    const int32_t before = static_cast<int32_t>(target->Health());
    // Both draws happen on every attack: the critical roll first, then the hit roll.
    const bool critical = IsCriticalAttack();
    const bool hit = IsHit(*target, 0);
    // A miss, like the ghost case below, leaves before GetDamage and therefore takes no
    // fluctuation draw.
    if (!hit) {
        if (!recorded) {
            ActionResult::SkipIndex();
            return result;
        }
        result->NormalAttackResults->push_back(MakePooled<ActionResult>(
            target,
            HealthChange(AttackResultEnum::Miss, before, static_cast<int32_t>(target->Health()), 0, ElementEnum::None),
            ActionResultType::Health, true));
        return result;
    }
    // Tested after the rolls, so a ghost costs the same two draws as a missed target and later
    // draws are not shifted.
    if (target->IsGhost) {
        if (recorded)
            result->NormalAttackResults->push_back(
                MakePooled<ActionResult>(target, std::monostate{}, ActionResultType::Ghost, true));
        else
            ActionResult::SkipIndex();
        return result;
    }

    // Reached only by hits on targets that are not ghosts. Added before the hook runs, so its
    // handlers already find this target in the list.
    CurrentRoundNormalAttackTargets.push_back(target);
    // Has to run before defence and damage are computed, because it decides which defence applies
    // and may raise atk.
    const bool pierced = !BeforeCalculateAttackEvent.Idle() && RaiseBeforeCalculateAttack(*this, target, result, atk);
    // The null item marks a normal attack, so SkillDefence has no part in either defence.
    const int64_t def =
        pierced ? target->GetDefenceWithOnlyHarmfulBuff(Element(), nullptr) : target->GetDefence(Element(), nullptr);
    const int64_t damage = Attacker::GetDamage(def, atk, Attacker::NormalAttackK1(), Attacker::NormalAttackK2(),
                                               Attacker::NormalAttackK3(), Attacker::NormalAttackK4(), true);
    // Names the hit for the report only. Piercing hides the critical in the name, but a piercing
    // critical is still doubled below.
    const AttackResultEnum kind =
        pierced ? AttackResultEnum::Pierce : (critical ? AttackResultEnum::Critical : AttackResultEnum::Hit);
    // Doubled as an integer before the ratio applies: damage 120 on a critical with a ratio of 1.5
    // is 240 x 1.5 = 360, a delta of -360.
    const double dealt = static_cast<double>(critical ? base::WrapMul(damage, int64_t{2}) : damage) *
                         static_cast<double>(Attacker::FightData().EnemyPowerRatio);
    // Rounded up before the sign is turned, so a fraction costs a full point: 100.2 becomes -101.
    // Negating first would give -100.
    const int64_t delta = base::WrapNeg(base::SaturateToInt64(std::ceil(dealt)));

    const int64_t real = target->ChangeHealth(delta, result, self, nullptr, pierced, false);

    // This hook and the next run after the health change, so handlers read the target as the hit
    // left it. They run even when the real change is 0.
    if (!DealtDamageToTargetEvent.Idle())
        RaiseNormalAttackDealt(*this, DealtDamageToTargetEvent, TriggerSkillEvent::DealtDamageToTarget, self, &target,
                               delta, real, result);
    if (!StartNormalAttackEvent.Idle())
        RaiseNormalAttackDealt(*this, StartNormalAttackEvent, TriggerSkillEvent::StartNormalAttack, self, nullptr,
                               delta, real, result);

    // A hit brought down to 0 lists nothing and takes no index, whether the results are read or
    // not, so both ways number later results alike.
    if (real == 0) return result;
    if (!recorded) {
        ActionResult::SkipIndex();
        return result;
    }
    result->NormalAttackResults->push_back(
        MakePooled<ActionResult>(target,
                                 HealthChange(kind, before, static_cast<int32_t>(target->Health()),
                                              static_cast<int32_t>(real), ElementEnum::None),
                                 ActionResultType::Health, true));
    return result;
}

// ---- Minions, revival and round end ----------------------------------------------------------------------

void BattleUnit::AddMinion(const GdsMinion& gds, const std::shared_ptr<BattleUnit>& summoner,
                           ::TargetEffectResult& effectResult) {
    // Shared by every result below, which each need an owning pointer to this unit; the unit
    // therefore has to be held by a shared_ptr already.
    const std::shared_ptr<BattleUnit> self = shared_from_this();
    auto minion = std::make_shared<::Minion>(*this, gds, summoner.get());
    ActionResultList& results = NewAttackResult::Ensure(effectResult.ActionResults);
    // Tested before the insertion, so a unit has at most three minions through this method: a
    // fourth pushes out the one at the back, which is the oldest. Its removal is reported ahead of
    // the new arrival.
    if (Minions.size() > 2) {
        results.push_back(MakePooled<ActionResult>(self, Minions.back(), ActionResultType::RemoveMinion, true));
        RemovedMinions.push_back(Minions.back());
        Minions.pop_back();
    }
    // New minions go to the front. Both the removal above and the back-to-front walk of
    // ChangeMinionsHealth rely on this order to find the oldest one.
    Minions.insert(Minions.begin(), minion);
    // Counts only summons with a summoner that is not an enemy; a null summoner is not counted.
    if (summoner && !summoner->IsEnemy()) {
        ::FightData& fight = Attacker::FightData();
        fight.SummonMinionNums = base::WrapAdd(fight.SummonMinionNums, 1);
    }
    results.push_back(MakePooled<ActionResult>(self, minion, ActionResultType::AddMinion, true));
}

void BattleUnit::AddMinion(const GdsMinion& gds, const std::shared_ptr<BattleUnit>& summoner,
                           const ::SkillItem& skillItem) {
    // Without an effect result there is nowhere to report to, and no minion is summoned.
    if (skillItem.EffectResult) AddMinion(gds, summoner, *skillItem.EffectResult);
}

void BattleUnit::RemoveAllMinions() {
    // Appended before the list is cleared, so minions already waiting in RemovedMinions stay
    // there.
    RemovedMinions.insert(RemovedMinions.end(), Minions.begin(), Minions.end());
    Minions.clear();
}

// Makes the unit live again, drops the buffs in BuffList and clears the pending revival.
// StageBuffList is left alone here, unlike in OnRoundOver for a dead unit.
void BattleUnit::Revive(int64_t currentHealth) {
    SetHealth(currentHealth);
    RemoveBuffsWithoutResult(BuffList);
    // AnnounceDeath switches this hook off after each death, so without this line a second death
    // would go unannounced.
    DeadEvent.IsEnable = true;
    WillRevive = 0;
    WillReviveHp = 0;
}

void BattleUnit::ProcessWillRevive(const std::shared_ptr<NewAttackResult>& results) {
    if (!IsWillRevive()) return;
    const std::shared_ptr<BattleUnit> self = shared_from_this();
    // Without a result to report into, the unit still revives.
    ActionResultList* list = results ? &NewAttackResult::Ensure(results->NormalAttackResults) : nullptr;
    // Reported before Revive runs, because the entry needs the health from before the revival and
    // WillReviveHp, which Revive sets to 0.
    if (list)
        list->push_back(
            MakePooled<ActionResult>(self,
                                     HealthChange(AttackResultEnum::HealthChange, 0, static_cast<int32_t>(_health),
                                                  WillReviveHp, ElementEnum::None),
                                     ActionResultType::Health, true));
    Revive(WillReviveHp);
    // Made after Revive, so the buff report is built when BuffList has already been emptied.
    if (list)
        list->push_back(MakePooled<ActionResult>(self, MakePooled<BuffChangeData>(self), ActionResultType::Buff, true));
}

void BattleUnit::BeforeRoundOver(const std::shared_ptr<NewAttackResult>& results) {
    // An idle hook runs nothing: no argument record is made for it.
    if (_health == 0 || BeforeRoundOverEvent.Idle()) return;
    BattleUnitEventArgs args(0, results, nullptr);
    args.EventType = TriggerSkillEvent::BeforeRoundOver;
    BeforeRoundOverEvent.Invoke(this, args);
}

// A living unit raises its round hook and keeps its buffs; a dead one raises nothing and loses
// both its normal and its stage buffs.
void BattleUnit::OnRoundOver(const std::shared_ptr<NewAttackResult>& results) {
    if (_health != 0) {
        if (RoundOverEvent.Idle()) return;
        BattleUnitEventArgs args(0, results, nullptr);
        args.EventType = TriggerSkillEvent::RoundOver;
        RoundOverEvent.Invoke(this, args);
        return;
    }
    RemoveBuffsWithoutResult(BuffList);
    RemoveBuffsWithoutResult(StageBuffList);
}

bool BattleUnit::IsSameSide(const BattleUnit* caster, const BattleUnit& target) {
    // No caster counts as the player's side: a null caster and a hero target are on the same side,
    // a null caster and an enemy are not.
    const bool casterIsEnemy = caster != nullptr && caster->IsEnemy();
    return casterIsEnemy == target.IsEnemy();
}

// ---- Sides -----------------------------------------------------------------------------------------------

namespace {

// Keeps the order of the side and leaves out empty places, so callers can use each unit without a
// null test. The returned list holds its own pointers and is not affected when the fight's list
// changes.
std::vector<std::shared_ptr<BattleUnit>> Present(const std::vector<std::shared_ptr<BattleUnit>>& side) {
    std::vector<std::shared_ptr<BattleUnit>> present;
    for (const auto& unit : side)
        if (unit) present.push_back(unit);
    return present;
}

}  // namespace

// A reference to the fight's own list, which may hold null entries; code that walks it has to test
// for them. For enemies it is the current wave, so it differs after a wave change.
const std::vector<std::shared_ptr<BattleUnit>>& BattleUnit::OwnSide() const {
    const ::FightData& fight = Attacker::FightData();
    return IsEnemy() ? fight.WaveEnemies() : fight.Heroes;
}

const std::vector<std::shared_ptr<BattleUnit>>& BattleUnit::AllOpponets() const {
    const ::FightData& fight = Attacker::FightData();
    return IsEnemy() ? fight.Heroes : fight.WaveEnemies();
}

std::vector<std::shared_ptr<BattleUnit>> BattleUnit::Opponents() const { return Present(AllOpponets()); }

std::vector<std::shared_ptr<BattleUnit>> BattleUnit::Selves() const { return Present(OwnSide()); }

std::vector<std::shared_ptr<BattleUnit>> BattleUnit::ShareAttackSelves() const {
    std::vector<std::shared_ptr<BattleUnit>> sharing;
    for (const auto& unit : OwnSide())
        if (unit && unit->Health() > 0 && unit->IsShareAttack) sharing.push_back(unit);
    return sharing;
}

int64_t BattleUnit::AlliesCount() const {
    int64_t count = 0;
    for (const auto& unit : OwnSide())
        if (Attacker::IsExistedAndAlive(unit)) ++count;
    return count;
}

// Counts whatever is not a living unit, so a null entry on the side counts as dead: five places
// with three living units give 2.
int64_t BattleUnit::AlliesDeadCount() const { return static_cast<int64_t>(OwnSide().size()) - AlliesCount(); }

// ---- Battle items ----------------------------------------------------------------------------------------

bool BattleUnit::CanUseItemToTarget(int32_t itemPos, const BattleUnit* battleUnit) {
    if (!battleUnit) return false;
    return ItemInfo::CanUseItemToTarget(itemPos, ItemTarget{battleUnit->Health(), battleUnit->BaseHealth(),
                                                            battleUnit->IsManaFull(), battleUnit->IsEnemy()});
}

// ---- Attribute indexer -----------------------------------------------------------------------------------

struct BattleUnit::AttrAccess {
    // Plain function pointers are enough because the table's lambdas capture nothing.
    int64_t (*Read)(const BattleUnit&);
    // Null for a name that reads but cannot be written.
    void (*Write)(BattleUnit&, int64_t);
};

// The table is built on the first call and not changed afterwards, so pointers to its entries stay
// valid and can be kept between calls. Entries that write through a setter recompute and post as
// usual, while those that assign a field directly do neither. Derived stats such as attack have no
// writer, since their next recalculation would overwrite the value.
const BattleUnit::AttrAccess* BattleUnit::FindAttr(std::string_view attrName) {
    using U = BattleUnit;
    using V = int64_t;
    // Values written to int members are truncated to 32 bits.
    static const std::unordered_map<std::string_view, AttrAccess> table{
        {"health", {[](const U& u) -> V { return u.Health(); }, [](U& u, V v) { u.SetHealth(v); }}},
        {"mana", {[](const U& u) -> V { return u.Mana(); }, [](U& u, V v) { u.SetMana(v); }}},
        {"turns", {[](const U& u) -> V { return u.Turn(); }, [](U& u, V v) { u.SetTurn(static_cast<int32_t>(v)); }}},
        {"attack", {[](const U& u) -> V { return u.Attack(); }, nullptr}},
        {"defence", {[](const U& u) -> V { return u.Defence(); }, nullptr}},
        {"accuracy", {[](const U& u) -> V { return u.Accuracy(); }, nullptr}},
        {"dodge", {[](const U& u) -> V { return u.Dodge(); }, nullptr}},
        {"critical", {[](const U& u) -> V { return u.Critical(); }, nullptr}},
        {"base_attack", {[](const U& u) -> V { return u.BaseAttack(); }, nullptr}},
        {"base_defence", {[](const U& u) -> V { return u.BaseDefence(); }, nullptr}},
        {"base_critical", {[](const U& u) -> V { return u.BaseCritical(); }, nullptr}},
        {"base_dodge", {[](const U& u) -> V { return u.BaseDodge(); }, [](U& u, V v) { u.SetBaseDodge(v); }}},
        {"base_accuracy", {[](const U& u) -> V { return u.BaseAccuracy(); }, [](U& u, V v) { u.SetBaseAccuracy(v); }}},
        {"attack_boost", {[](const U& u) -> V { return u.AttackBoost(); }, [](U& u, V v) { u.SetAttackBoost(v); }}},
        {"attack_bonus", {[](const U& u) -> V { return u.AttackBonus(); }, [](U& u, V v) { u.SetAttackBonus(v); }}},
        {"normal_attack_boost",
         {[](const U& u) -> V { return u.NormalAttackBoost(); }, [](U& u, V v) { u.SetNormalAttackBoost(v); }}},
        {"pawn_atk_boost",
         {[](const U& u) -> V { return u.PawnAttackBoost(); }, [](U& u, V v) { u.SetPawnAttackBoost(v); }}},
        {"skill_atk_boost",
         {[](const U& u) -> V { return u.SkillAttackBoost(); }, [](U& u, V v) { u.SetSkillAttackBoost(v); }}},
        {"skill_dmg_final",
         {[](const U& u) -> V { return u.SkillDmgFinal(); }, [](U& u, V v) { u.SetSkillDmgFinal(v); }}},
        {"mana_boost", {[](const U& u) -> V { return u.ManaBoost(); }, [](U& u, V v) { u.SetManaBoost(v); }}},
        {"defence_boost", {[](const U& u) -> V { return u.DefenceBoost(); }, [](U& u, V v) { u.SetDefenceBoost(v); }}},
        {"defence_bonus", {[](const U& u) -> V { return u.DefenceBonus(); }, [](U& u, V v) { u.SetDefenceBonus(v); }}},
        {"accuracy_boost",
         {[](const U& u) -> V { return u.AccuracyBoost(); }, [](U& u, V v) { u.SetAccuracyBoost(v); }}},
        {"accuracy_bonus",
         {[](const U& u) -> V { return u.AccuracyBonus(); }, [](U& u, V v) { u.SetAccuracyBonus(v); }}},
        {"dodge_boost", {[](const U& u) -> V { return u.DodgeBoost(); }, [](U& u, V v) { u.SetDodgeBoost(v); }}},
        {"dodge_bonus", {[](const U& u) -> V { return u.DodgeBonus(); }, [](U& u, V v) { u.SetDodgeBonus(v); }}},
        {"critical_boost",
         {[](const U& u) -> V { return u.CriticalBoost(); }, [](U& u, V v) { u.SetCriticalBoost(v); }}},
        {"critical_bonus",
         {[](const U& u) -> V { return u.CriticalBonus(); }, [](U& u, V v) { u.SetCriticalBonus(v); }}},
        {"max_health_bonus",
         {[](const U& u) -> V { return u.MaxHealthBonus(); }, [](U& u, V v) { u.SetMaxHealthBonus(v); }}},
        {"max_health_boost",
         {[](const U& u) -> V { return u.MaxHealthBoost(); }, [](U& u, V v) { u.SetMaxHealthBoost(v); }}},
        {"max_mana_limit_bonus",
         {[](const U& u) -> V { return u.MaxManaBonus(); }, [](U& u, V v) { u.SetMaxManaBonus(v); }}},
        {"red_defence_bonus",
         {[](const U& u) -> V { return u._redDefenceBonus; }, [](U& u, V v) { u._redDefenceBonus = v; }}},
        {"yellow_defence_bonus",
         {[](const U& u) -> V { return u._yellowDefenceBonus; }, [](U& u, V v) { u._yellowDefenceBonus = v; }}},
        {"purple_defence_bonus",
         {[](const U& u) -> V { return u._purpleDefenceBonus; }, [](U& u, V v) { u._purpleDefenceBonus = v; }}},
        {"blue_defence_bonus",
         {[](const U& u) -> V { return u._blueDefenceBonus; }, [](U& u, V v) { u._blueDefenceBonus = v; }}},
        {"green_defence_bonus",
         {[](const U& u) -> V { return u._greenDefenceBonus; }, [](U& u, V v) { u._greenDefenceBonus = v; }}},
        {"skill_defence_bonus",
         {[](const U& u) -> V { return u.SkillDefence; }, [](U& u, V v) { u.SkillDefence = v; }}},
        {"silence", {[](const U& u) -> V { return u._silence; }, [](U& u, V v) { u._silence = v; }}},
        {"stop_mana_generation",
         {[](const U& u) -> V { return u._stopGenerationMana; }, [](U& u, V v) { u._stopGenerationMana = v; }}},
        {"will_revive",
         {[](const U& u) -> V { return u.WillRevive; }, [](U& u, V v) { u.WillRevive = static_cast<int32_t>(v); }}},
        {"forbidden_revive",
         {[](const U& u) -> V { return u.ForbiddenRevive; }, [](U& u, V v) { u.ForbiddenRevive = v; }}},
        {"final_take_damage_ratio",
         {[](const U& u) -> V { return u.FinalTakeDamageRatio; }, [](U& u, V v) { u.FinalTakeDamageRatio = v; }}},
        {"trigger_talent_protect",
         {[](const U& u) -> V { return u.TriggerTalentProtect; },
          [](U& u, V v) { u.TriggerTalentProtect = static_cast<int32_t>(v); }}},
        {"trigger_talent_companion",
         {[](const U& u) -> V { return u.TriggerTalentCompanion; },
          [](U& u, V v) { u.TriggerTalentCompanion = static_cast<int32_t>(v); }}},
        {"eq_attack_bonus",
         {[](const U& u) -> V { return u.EquipmentAttackBonus; }, [](U& u, V v) { u.EquipmentAttackBonus = v; }}},
        {"eq_attack_boost",
         {[](const U& u) -> V { return u.EquipmentAttackBoost; }, [](U& u, V v) { u.EquipmentAttackBoost = v; }}},
        {"eq_defence_bonus",
         {[](const U& u) -> V { return u.EquipmentDefenceBonus; }, [](U& u, V v) { u.EquipmentDefenceBonus = v; }}},
        {"eq_defence_boost",
         {[](const U& u) -> V { return u.EquipmentDefenceBoost; }, [](U& u, V v) { u.EquipmentDefenceBoost = v; }}},
        {"eq_health_bonus",
         {[](const U& u) -> V { return u.EquipmentHealthBonus; }, [](U& u, V v) { u.EquipmentHealthBonus = v; }}},
        {"eq_health_boost",
         {[](const U& u) -> V { return u.EquipmentHealthBoost; }, [](U& u, V v) { u.EquipmentHealthBoost = v; }}},
        {"eq_accuracy_bonus",
         {[](const U& u) -> V { return u.EquipmentAccuracyBonus; }, [](U& u, V v) { u.EquipmentAccuracyBonus = v; }}},
        {"eq_dodge_bonus",
         {[](const U& u) -> V { return u.EquipmentDodgeBonus; }, [](U& u, V v) { u.EquipmentDodgeBonus = v; }}},
        {"eq_critical_bonus",
         {[](const U& u) -> V { return u.EquipmentCriticalBonus; }, [](U& u, V v) { u.EquipmentCriticalBonus = v; }}},
        {"eq_mana_bonus",
         {[](const U& u) -> V { return u.EquipmentManaBonus; }, [](U& u, V v) { u.EquipmentManaBonus = v; }}},
        {"yellow_hero_attack_bonus",
         {[](const U& u) -> V { return u.YellowHeroAttackBonus; }, [](U& u, V v) { u.YellowHeroAttackBonus = v; }}},
        {"purple_hero_attack_bonus",
         {[](const U& u) -> V { return u.PurpleHeroAttackBonus; }, [](U& u, V v) { u.PurpleHeroAttackBonus = v; }}},
        {"red_hero_attack_bonus",
         {[](const U& u) -> V { return u.RedHeroAttackBonus; }, [](U& u, V v) { u.RedHeroAttackBonus = v; }}},
        {"blue_hero_attack_bonus",
         {[](const U& u) -> V { return u.BlueHeroAttackBonus; }, [](U& u, V v) { u.BlueHeroAttackBonus = v; }}},
        {"green_hero_attack_bonus",
         {[](const U& u) -> V { return u.GreenHeroAttackBonus; }, [](U& u, V v) { u.GreenHeroAttackBonus = v; }}},
        {"yellow_hero_defence_bonus",
         {[](const U& u) -> V { return u.YellowHeroDefenceBonus; }, [](U& u, V v) { u.YellowHeroDefenceBonus = v; }}},
        {"purple_hero_defence_bonus",
         {[](const U& u) -> V { return u.PurpleHeroDefenceBonus; }, [](U& u, V v) { u.PurpleHeroDefenceBonus = v; }}},
        {"red_hero_defence_bonus",
         {[](const U& u) -> V { return u.RedHeroDefenceBonus; }, [](U& u, V v) { u.RedHeroDefenceBonus = v; }}},
        {"blue_hero_defence_bonus",
         {[](const U& u) -> V { return u.BlueHeroDefenceBonus; }, [](U& u, V v) { u.BlueHeroDefenceBonus = v; }}},
        {"green_hero_defence_bonus",
         {[](const U& u) -> V { return u.GreenHeroDefenceBonus; }, [](U& u, V v) { u.GreenHeroDefenceBonus = v; }}},
        {"hp_healed_boost", {[](const U& u) -> V { return u.HpHealedBoost; }, [](U& u, V v) { u.HpHealedBoost = v; }}},
        {"hp_heals_boost", {[](const U& u) -> V { return u.HpHealsBoost; }, [](U& u, V v) { u.HpHealsBoost = v; }}},
        {"hp_absorb", {[](const U& u) -> V { return u.HpAbsorb; }, [](U& u, V v) { u.HpAbsorb = v; }}},
        {"hp_recover", {[](const U& u) -> V { return u.HpRecover; }, [](U& u, V v) { u.HpRecover = v; }}},
        {"talent_health_bonus",
         {[](const U& u) -> V { return u.TalentHealthBonus; }, [](U& u, V v) { u.TalentHealthBonus = v; }}},
        {"talent_attack_bonus",
         {[](const U& u) -> V { return u.TalentAttackBonus; }, [](U& u, V v) { u.TalentAttackBonus = v; }}},
        {"talent_defence_bonus",
         {[](const U& u) -> V { return u.TalentDefenceBonus; }, [](U& u, V v) { u.TalentDefenceBonus = v; }}},
        {"talent_dodge_bonus",
         {[](const U& u) -> V { return u.TalentDodgeBonus; }, [](U& u, V v) { u.TalentDodgeBonus = v; }}},
        {"talent_mana_change_bonus",
         {[](const U& u) -> V { return u.TalentManaChangeBonus; }, [](U& u, V v) { u.TalentManaChangeBonus = v; }}},
        {"talent_critical_bonus",
         {[](const U& u) -> V { return u.TalentCriticalBonus; }, [](U& u, V v) { u.TalentCriticalBonus = v; }}},
        // Reads the health bonus but writes the heal bonus: an add through the indexer stores
        // TalentHealthBonus + amount. Kept: talent adds rely on it and battle logs replay with it.
        {"talent_health_change_bonus",
         {[](const U& u) -> V { return u.TalentHealthBonus; }, [](U& u, V v) { u.TalentHealthChangeBonus = v; }}},
    };
    // The name asked last on this thread and its entry (or none): an effect reads and then writes one name, and
    // comparing the name with the last one costs less than hashing it again.
    struct LastName {
        // Holds the characters themselves, because attrName is only a view and its text may be
        // gone by the next call.
        std::array<char, 47> text;
        uint8_t size = 0;
        // Tells a filled entry from a fresh one; without it an empty name would match the initial
        // size of 0.
        bool set = false;
        const AttrAccess* access = nullptr;
    };
    // One per thread, so threads that ask at the same time do not overwrite each other's name and
    // need no lock.
    thread_local LastName last;
    if (last.set && std::string_view(last.text.data(), last.size) == attrName) return last.access;
    auto it = table.find(attrName);
    const AttrAccess* access = it == table.end() ? nullptr : &it->second;
    // A name longer than the buffer is not kept. The previous name and its entry then stay as they
    // are and still belong together.
    if (attrName.size() <= last.text.size()) {
        std::copy(attrName.begin(), attrName.end(), last.text.begin());
        last.size = static_cast<uint8_t>(attrName.size());
        last.access = access;
        last.set = true;
    }
    return access;
}

int64_t BattleUnit::Item(std::string_view attrName) const {
    const AttrAccess* access = FindAttr(attrName);
    // An unknown name reads as 0, the same as an attribute that is 0, so a misspelt name causes no
    // error.
    return access ? access->Read(*this) : 0;
}

void BattleUnit::SetItem(std::string_view attrName, int64_t value) {
    const AttrAccess* access = FindAttr(attrName);
    // A write to an unknown or read-only name is dropped without notice.
    if (access && access->Write) access->Write(*this, value);
}

void BattleUnit::AddAttribute(std::string_view attrName, int64_t value) {
    // Reads and writes through the table, so it follows the setters' rules: for turns, 1 plus -2
    // reaches SetTurn as -1 and starts a reset. Adding to health goes to SetHealth and bypasses
    // the hooks, the ratio and the minions of ChangeHealth.
    SetItem(attrName, base::WrapAdd(Item(attrName), value));
}

// ---- Buffs -----------------------------------------------------------------------------------------------

void BattleUnit::RemoveBuffsWithoutResult(BuffList_t& buffs) {
    // Runs from the back so that a removal does not shift the entries still to come. The index is
    // tested again in the body because removing one buff may take others out of the list as well.
    for (size_t i = buffs.size(); i-- > 0;)
        if (i < buffs.size()) RemoveBuff(nullptr, buffs[i], nullptr);
}

// ---- Copies ----------------------------------------------------------------------------------------------

namespace {

// to = from, skipped when both are empty.
template <typename List>
void AssignUnlessEmpty(List& to, const List& from) {
    if (!to.empty() || !from.empty()) to = from;
}

// to = from, skipped when both are equal.
template <typename Value>
void AssignUnlessEqual(Value& to, const Value& from) {
    if (to != from) to = from;
}

}  // namespace

BattleUnitLists& BattleUnitLists::Assign(const BattleUnitLists& other, bool keepNames) {
    // Names that came from other at the last assignment are still other's.
    if (!keepNames) {
        // The comparison avoids rewriting strings that are already equal, which is common when a
        // copy is assigned again from a related unit.
        AssignUnlessEqual(EquipmentSkillList, other.EquipmentSkillList);
        AssignUnlessEqual(TalentSkillList, other.TalentSkillList);
        AssignUnlessEqual(Guid, other.Guid);
        AssignUnlessEqual(Talent, other.Talent);
    }
    // Remembers where the names came from, which is what a later assignment with keepNames set
    // depends on.
    _namesSource.from = &other;
    // Minions and buffs are still shared with other after these assignments;
    // BattleUnit::CloneMembers then replaces them with copies of its own. Skipping two empty lists
    // changes nothing in the outcome.
    AssignUnlessEmpty(Minions, other.Minions);
    AssignUnlessEmpty(RemovedMinions, other.RemovedMinions);
    AssignUnlessEmpty(BuffList, other.BuffList);
    AssignUnlessEmpty(EquipmentBuffList, other.EquipmentBuffList);
    AssignUnlessEmpty(PremierBuffs, other.PremierBuffs);
    AssignUnlessEmpty(StageBuffList, other.StageBuffList);
    AssignUnlessEmpty(CurrentRoundNormalAttackTargets, other.CurrentRoundNormalAttackTargets);
    return *this;
}

BattleUnitLists::~BattleUnitLists() = default;

BattleUnitHooks& BattleUnitHooks::MakeHooksFresh(uint64_t registrations) {
    ForEachHook([](auto& hook) { hook.MakeFresh(); });
    _freshAtRegistrations = registrations;
    return *this;
}

BattleUnitHooks::~BattleUnitHooks() = default;

// Every hook is reset through ForEachHook: one added to the struct must be added there too.
static_assert(sizeof(BattleUnitHooks) == 15 * sizeof(BattleUnitHooks::Hook<AttackEventArgs>) + sizeof(uint64_t));

void BattleUnit::CloneMembers(Foundation::CloneContext& context) {
    context.Deep(Minions);
    context.Deep(RemovedMinions);
    // The copied minions still name the source unit as their owner. This has to come after the
    // Deep calls, or it would redirect the source's own minions to the copy.
    for (auto* list : {&Minions, &RemovedMinions})
        for (const auto& minion : *list)
            if (minion) minion->Owner = this;
    context.Deep(BuffList);
    context.Deep(EquipmentBuffList);
    context.Deep(PremierBuffs);
    context.Deep(StageBuffList);
    // These are weak references to units that this one does not own, so they go through Share and
    // not through Deep like the lists above.
    for (auto& target : CurrentRoundNormalAttackTargets) target = context.Share(target.lock());
}

// Restores what copying leaves out, taking it from the source. Pairing is by index, so this has to
// run before either side adds, removes or reorders minions or buffs.
void BattleUnit::ProcessAfterClone(const BattleUnit& source) {
    ManaSetting = source.ManaSetting;
    // A minion is a unit itself, so the call repairs its mana setting and buffs in the same way.
    for (size_t i = 0; i < Minions.size() && i < source.Minions.size(); ++i)
        if (Minions[i] && source.Minions[i]) Minions[i]->ProcessAfterClone(*source.Minions[i]);
    // Buffs pair with the source's buff at the same index of the same list.
    const auto repair = [](BuffList_t& copies, const BuffList_t& sources) {
        // Both lengths limit the walk, so lists of different size leave the extra entries
        // untouched instead of reading past an end.
        for (size_t i = 0; i < copies.size() && i < sources.size(); ++i)
            if (copies[i] && sources[i]) copies[i]->ProcessAfterClone(*sources[i]);
    };
    repair(BuffList, source.BuffList);
    repair(EquipmentBuffList, source.EquipmentBuffList);
    repair(PremierBuffs, source.PremierBuffs);
    repair(StageBuffList, source.StageBuffList);
}

std::string BattleUnit::NewGuid() {
    // A running engine supplies the id; only without one does the thread's own generator step in.
    if (engine::Engine* engine = engine::Engine::Current()) return engine->NewGuid();
    return engine::NewThreadGuid();
}
