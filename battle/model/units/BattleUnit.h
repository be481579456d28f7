#pragma once
// Every fighter that stands in a slot of the battle: the player's heroes, the enemies and the minions they
// summon. Each stat is kept as a base value, a boost per ten thousand and a flat bonus; the effective stats are
// recalculated whenever a component changes (by the component's setter, which then posts the change as an
// attribute change event of the model object), and every stat is read and written by snake_case name through the
// attribute indexer.
//
// Health, mana and turns change only through their setters and ChangeHealth/ChangeMana, which raise the
// unit's hooks; every draw those make is part of the replay contract.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Wrapping.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnitEvent.h"
#include "battle/model/units/BattleUnitEventArgs.h"
#include "battle/model/units/FreshOnCopy.h"
#include "battle/model/units/KeptShared.h"
#include "gamedata/store/GdsSharedEnums.h"

namespace Foundation {
class CloneContext;
}
class ActionResult;
class BattleBuff;
class BattleUnit;
enum class CasterType : int32_t;
class EquipmentInfo;
class GdsAbstractFighter;
class GdsManaSetting;
class GdsMinion;
class GdsSkill;
class Minion;
class NewAttackResult;
class SkillItem;
class TargetEffectResult;
class TroopInfo;
enum class GdsEnumTroopAttr : int32_t;

// Who reads a normal attack's record: the observers, its results too (Listed); only its caller, the results
// left out, each still taking its index (Kept); or nobody but the hooks it raises (Unread).
enum class NormalAttackRecord : uint8_t { Listed, Kept, Unread };

// The lists and texts of a battle unit. A trial copy of the battle assigns each unit from the same running unit
// again and again, and most of these are empty then, or unchanged since the set-up: an assignment of an empty
// list to an empty one, or of a text or name list to an equal one, leaves the target untouched.
struct BattleUnitLists {
    using BuffList_t = std::vector<std::shared_ptr<BattleBuff>>;

    BattleUnitLists() = default;
    BattleUnitLists(const BattleUnitLists&) = default;
    // The common trial copy, with the names kept and every other list empty on both sides, is settled here.
    BattleUnitLists& operator=(const BattleUnitLists& other) {
        if (this == &other) return *this;
        const bool keepNames = std::exchange(_namesSource.keep, false) && _namesSource.from == &other;
        if (keepNames && ListsEmpty() && other.ListsEmpty()) return *this;
        return Assign(other, keepNames);
    }
    ~BattleUnitLists();

    // Lets the next assignment leave the skill-id lists, the Guid and the talent code as they are when it is
    // from the lists this one was last assigned from: the caller's word that since then neither has been set up
    // anew (the set-up alone writes them).
    void KeepNamesOnNextAssignment() { _namesSource.keep = true; }

    // Skill ids granted by equipment and (at most one) by talents.
    std::vector<std::string> EquipmentSkillList;
    std::vector<std::string> TalentSkillList;
    // Identity of the unit for the presentation; takes no part in battle results.
    std::string Guid;
    // Talent code: one digit per level of the talent tree.
    std::string Talent;
    // Newest first, at most three.
    std::vector<std::shared_ptr<::Minion>> Minions;
    // Minions that gave way, were cleared or died. Kept for the unit's lifetime so that buffs they cast keep
    // their caster (skills hold their owner weakly) however long the presentation keeps its results.
    std::vector<std::shared_ptr<::Minion>> RemovedMinions;
    BuffList_t BuffList;
    BuffList_t EquipmentBuffList;
    BuffList_t PremierBuffs;
    // The buffs that go to none of the other lists, one per buff record.
    BuffList_t StageBuffList;
    // Units hit by this unit's normal attacks (and a hero's pawn attacks) this round, in hit order, duplicates
    // kept. Weak: the units belong to the fight.
    std::vector<std::weak_ptr<BattleUnit>> CurrentRoundNormalAttackTargets;

private:
    // Whether the minion, buff and target lists are all empty.
    bool ListsEmpty() const {
        return Minions.empty() && RemovedMinions.empty() && BuffList.empty() && EquipmentBuffList.empty() &&
               PremierBuffs.empty() && StageBuffList.empty() && CurrentRoundNormalAttackTargets.empty();
    }
    // The assignment from another unit's lists; keepNames: the names are other's already.
    BattleUnitLists& Assign(const BattleUnitLists& other, bool keepNames);

    // The lists this one was last assigned from, and whether the next assignment may keep the names; a new or
    // copied unit has neither.
    struct NamesSource {
        const BattleUnitLists* from = nullptr;
        bool keep = false;
    };
    FreshOnCopy<NamesSource> _namesSource;
};

// The fifteen hooks of a battle unit. A copy starts without handlers, and an assignment leaves the hooks as a
// copy has them. The search's trial units are assigned anew for every trial, and their hooks mostly stay fresh
// from one assignment to the next: while no handler has been registered on any hook since they were last made
// fresh, their lists are still empty, so the assignment only switches them on again (a death switches its
// hook off).
struct BattleUnitHooks {
    template <typename T>
    using Hook = FreshOnCopy<BattleUnitEvent<T>>;

    BattleUnitHooks() = default;
    BattleUnitHooks(const BattleUnitHooks&) : BattleUnitHooks() {}
    // Inline while the hooks are still fresh, the search's common case.
    BattleUnitHooks& operator=(const BattleUnitHooks& other) {
        if (this == &other) return *this;
        const uint64_t registrations = BattleUnitEventRegistrations.load(std::memory_order_relaxed);
        if (registrations != _freshAtRegistrations) return MakeHooksFresh(registrations);
        ForEachHook([](auto& hook) { hook.IsEnable = true; });
        return *this;
    }
    ~BattleUnitHooks();

    // No handler has been registered on any hook anywhere since these were made fresh, so none of them has one
    // and a raise of any runs nothing (false says nothing: ask the hooks).
    bool NoneRegistered() const {
        return _freshAtRegistrations == BattleUnitEventRegistrations.load(std::memory_order_relaxed);
    }

    Hook<AttackEventArgs> StartNormalAttackEvent;
    Hook<AttackEventArgs> StartSkillAttackEvent;
    Hook<AttackEventArgs> ChangeHealthEvent;
    Hook<AttackEventArgs> DeadEvent;
    Hook<AttackEventArgs> DealtDamageToTargetEvent;
    Hook<ChangeManaArgs> ChangeManaEvent;
    Hook<ChangeManaArgs> ManaFullEvent;
    Hook<BattleUnitEventArgs> RoundOverEvent;
    Hook<ApplySkillEffectArgs> ApplySkillEffectEvent;
    Hook<BuffChangeArgs> BuffChangeEvent;
    Hook<BattleUnitEventArgs> BeforeRoundOverEvent;
    Hook<BeforeCalculateAtkArgs> BeforeCalculateAttackEvent;
    Hook<BattleUnitEventArgs> TalentTriggerAfterMoveEvent;
    Hook<BattleUnitEventArgs> TalentTriggerBeforeMoveEvent;
    Hook<ActiveAttackMiss> ActiveAttackMissEvent;

private:
    // Calls f on every hook.
    template <typename F>
    void ForEachHook(F&& f) {
        f(StartNormalAttackEvent), f(StartSkillAttackEvent), f(ChangeHealthEvent), f(DeadEvent);
        f(DealtDamageToTargetEvent), f(ChangeManaEvent), f(ManaFullEvent), f(RoundOverEvent);
        f(ApplySkillEffectEvent), f(BuffChangeEvent), f(BeforeRoundOverEvent), f(BeforeCalculateAttackEvent);
        f(TalentTriggerAfterMoveEvent), f(TalentTriggerBeforeMoveEvent), f(ActiveAttackMissEvent);
    }
    // Makes every hook fresh, as of registrations.
    BattleUnitHooks& MakeHooksFresh(uint64_t registrations);

    // The count of registrations at which every hook here was last made fresh.
    uint64_t _freshAtRegistrations = BattleUnitEventRegistrations.load(std::memory_order_relaxed);
};

// The plain values of a battle unit, every one trivially copyable, so that an assignment of a unit copies them
// as one block. BattleUnit and its kinds reach them by name as their own members.
struct BattleUnitValues {
    BattleUnitValues() = default;
    BattleUnitValues(const BattleUnitValues&) = default;
    // The block moves through the library's copy: the compiler's own expansion of a copy this size is a string
    // move, slower to start than the library's vector loads and stores. The size is hidden from the compiler so
    // that it keeps the call.
    BattleUnitValues& operator=(const BattleUnitValues& other) {
        if (this != &other) {
            size_t size = sizeof(BattleUnitValues);
            asm("" : "+r"(size));
            std::memcpy(static_cast<void*>(this), &other, size);
        }
        return *this;
    }
    ~BattleUnitValues() = default;

    // A stunned unit neither attacks nor casts.
    bool Stunned = false;
    int32_t WeakPointIndex = 0;
    // Built from the hero table (true) or the monster table.
    bool IsHero = false;
    // Takes a share of the attacks aimed at its side.
    bool IsShareAttack = false;
    int32_t Level = 1;
    int32_t AscensionLevel = 0;

protected:
    int64_t _health = 0;
    int64_t _mana = 0;
    int32_t _turn = 0;
    int64_t _baseAccuracy = 10000;
    int64_t _baseDodge = 0;
    int64_t _silence = 0;
    int64_t _stopGenerationMana = 0;
    int64_t _redDefenceBonus = 10000;
    int64_t _yellowDefenceBonus = 10000;
    int64_t _purpleDefenceBonus = 10000;
    int64_t _blueDefenceBonus = 10000;
    int64_t _greenDefenceBonus = 10000;
    int64_t _baseHealth = 0;
    int64_t _troopHealBonus = 0;
    int64_t _troopManaBonus = 0;
    int64_t _baseDefence = 0;
    int64_t _baseAttack = 0;
    int64_t _accuracyBoost = 0;
    int64_t _accuracyBonus = 0;
    int64_t _dodgeBoost = 0;
    int64_t _dodgeBonus = 0;
    int64_t _defenceBoost = 0;
    int64_t _defenceBonus = 0;
    int64_t _attackBoost = 0;
    int64_t _normalAttackBoost = 0;
    int64_t _attackBonus = 0;
    int64_t _criticalBoost = 0;
    int64_t _criticalBonus = 0;
    int64_t _baseCritical = 0;
    int32_t _resetTurnTimes = 0;
    int64_t _pawnAttackBoost = 0;
    int64_t _skillAttackBoost = 0;
    int64_t _manaBoost = 0;

    int64_t _maxMana = 0;
    int64_t _maxManaBonus = 0;

public:
    // Count of taunting allies protecting this unit.
    int32_t ProtectedByTaunt = 0;
    // Opponents' skill effects do not reach a ghost; normal attacks pass through it.
    bool IsGhost = false;
    bool IsTaunt = false;
    // Revives when dead and above 0, with WillReviveHp.
    int32_t WillRevive = 0;
    int32_t WillReviveHp = 0;
    bool IsSelfExplosion = false;

protected:
    // The derived values behind the virtual getters Accuracy, Dodge, Defence and Critical.
    int64_t _accuracy = 0;
    int64_t _dodge = 0;
    int64_t _defence = 0;

    // Derived by the attack recalculation.
    int64_t _attack = 0;
    int64_t _normalAttack = 0;
    int64_t _attackForPawn = 0;
    int64_t _attackForSkill = 0;
    int64_t _critical = 0;
    int64_t _maxHealthBonus = 0;
    // Kept and addressable; not part of MaxHealth.
    int64_t _maxHealthBoost = 0;
    int64_t _maxHealth = 0;

public:
    // Extra damage taken, per ten thousand.
    int64_t FinalTakeDamageRatio = 0;
    // Times the stored health became 0.
    int32_t DeadTimes = 0;
    int32_t TriggerTalentProtect = 0;
    int32_t TriggerTalentCompanion = 0;
    // Above 0: revival effects do not act on the unit.
    int64_t ForbiddenRevive = 0;

protected:
    int64_t _skillDmgFinal = 0;

public:
    // The unit's mana gain record; restored from the source after a copy.
    const GdsManaSetting* ManaSetting = nullptr;
    int32_t SpecialRuleBoostValue = 0;
    int64_t EquipmentAttackBonus = 0;
    int64_t EquipmentAttackBoost = 0;
    int64_t EquipmentDefenceBonus = 0;
    int64_t EquipmentDefenceBoost = 0;
    int64_t EquipmentHealthBonus = 0;
    int64_t EquipmentHealthBoost = 0;
    int64_t EquipmentAccuracyBonus = 0;
    int64_t EquipmentDodgeBonus = 0;
    int64_t EquipmentCriticalBonus = 0;
    // Extra base defence and attack for a unit of that element.
    int64_t YellowHeroDefenceBonus = 0;
    int64_t PurpleHeroDefenceBonus = 0;
    int64_t RedHeroDefenceBonus = 0;
    int64_t BlueHeroDefenceBonus = 0;
    int64_t GreenHeroDefenceBonus = 0;
    int64_t YellowHeroAttackBonus = 0;
    int64_t PurpleHeroAttackBonus = 0;
    int64_t RedHeroAttackBonus = 0;
    int64_t BlueHeroAttackBonus = 0;
    int64_t GreenHeroAttackBonus = 0;
    int64_t EquipmentManaBonus = 0;
    // Boosts of the heals this unit receives and gives.
    int64_t HpHealedBoost = 0;
    int64_t HpHealsBoost = 0;
    int64_t HpAbsorb = 0;
    int64_t HpRecover = 0;
    int64_t TalentHealthBonus = 0;
    int64_t TalentAttackBonus = 0;
    int64_t TalentDefenceBonus = 0;
    // Raises heals received.
    int64_t TalentHealthChangeBonus = 0;
    int64_t TalentDodgeBonus = 0;
    // Raises mana gained.
    int64_t TalentManaChangeBonus = 0;
    int64_t TalentCriticalBonus = 0;
    // Defence multiplier against skill hits.
    int64_t SkillDefence = 10000;

protected:
    // The fighter record's fixed values, set by BindFighterRecord: once bound, the element, the record's mana and
    // the waiting turn are read here rather than through the record's lookup.
    bool _fighterBound = false;
    ElementEnum _fighterElement{};
    int32_t _fighterMaxMana = 0;
    int32_t _fighterWaitingTurn = 0;
};
// Every value is plain, so the assignment may move the bytes.
static_assert(std::is_trivially_copy_constructible_v<BattleUnitValues> &&
              std::is_trivially_destructible_v<BattleUnitValues>);

class BattleUnit : public Attacker,
                   public std::enable_shared_from_this<BattleUnit>,
                   public BattleUnitLists,
                   public BattleUnitHooks,
                   public BattleUnitValues {
public:
    using BuffList_t = BattleUnitLists::BuffList_t;

    // troopInfo may be null; with a troop the troop attribute boosts are filled.
    BattleUnit(std::string id, bool isHero, const ::TroopInfo* troopInfo);
    BattleUnit(const BattleUnit&) = default;
    ~BattleUnit() override;

    // Not carried by a copy.
    FreshOnCopy<BuffList_t> TalentBuffList;

protected:
    // Whole-unit assignment, for AssignCopyOf alone: the hooks and talent buffs come out fresh, as in a copy.
    BattleUnit& operator=(const BattleUnit&) = default;
    template <typename Kind>
    bool AssignCopyOfKind(const BattleUnit& source, bool laterTrialCopy) {
        // Each kind of unit is final, so the exact type test finds exactly the same kind.
        static_assert(std::is_final_v<Kind>);
        if (typeid(source) != typeid(Kind)) return false;
        if (laterTrialCopy) {
            KeepIdOnNextAssignment();
            KeepNamesOnNextAssignment();
        }
        static_cast<Kind&>(*this) = static_cast<const Kind&>(source);
        return true;
    }

    // Filled once by the constructor and never changed, so copies of the unit share it.
    KeptShared<const OrderedMap<GdsEnumTroopAttr, double>> _troopBoostDic;

    // Looks the fighter record up and keeps its fixed values in the unit, for a unit whose id, kind and tables
    // stay as they are for its battle: the heroes and enemies a battle builds from their records.
    const ::GdsAbstractFighter& BindFighterRecord();

public:
    // Registers the recalculations and computes the derived stats once; the subclasses call it after their
    // base stats are set.
    void Init();

    // The attribute indexer: an unknown name reads 0 and writing it does nothing.
    int64_t Item(std::string_view attrName) const override;
    void SetItem(std::string_view attrName, int64_t value) override;

    // Posting setters: store, then post the change event under the property's name.
    int64_t BaseHealth() const { return _baseHealth; }
    void SetBaseHealth(int64_t value);
    int64_t MaxHealthBonus() const { return _maxHealthBonus; }
    void SetMaxHealthBonus(int64_t value);
    int64_t MaxHealthBoost() const { return _maxHealthBoost; }
    void SetMaxHealthBoost(int64_t value);
    int64_t TroopHealBonus() const { return _troopHealBonus; }
    void SetTroopHealBonus(int64_t value);
    int64_t TroopManaBonus() const { return _troopManaBonus; }
    void SetTroopManaBonus(int64_t value);
    int64_t BaseDefence() const { return _baseDefence; }
    void SetBaseDefence(int64_t value);
    int64_t BaseAttack() const { return _baseAttack; }
    void SetBaseAttack(int64_t value);
    int64_t AttackBoost() const { return _attackBoost; }
    void SetAttackBoost(int64_t value);
    int64_t NormalAttackBoost() const { return _normalAttackBoost; }
    void SetNormalAttackBoost(int64_t value);
    int64_t PawnAttackBoost() const { return _pawnAttackBoost; }
    void SetPawnAttackBoost(int64_t value);
    int64_t SkillAttackBoost() const { return _skillAttackBoost; }
    void SetSkillAttackBoost(int64_t value);
    int64_t SkillDmgFinal() const { return _skillDmgFinal; }
    void SetSkillDmgFinal(int64_t value);
    int64_t ManaBoost() const { return _manaBoost; }
    void SetManaBoost(int64_t value);
    int64_t AttackBonus() const { return _attackBonus; }
    void SetAttackBonus(int64_t value);
    int64_t BaseDodge() const { return _baseDodge; }
    void SetBaseDodge(int64_t value);
    int64_t BaseAccuracy() const { return _baseAccuracy; }
    void SetBaseAccuracy(int64_t value);
    int64_t AccuracyBoost() const { return _accuracyBoost; }
    void SetAccuracyBoost(int64_t value);
    int64_t AccuracyBonus() const { return _accuracyBonus; }
    void SetAccuracyBonus(int64_t value);
    int64_t DodgeBoost() const { return _dodgeBoost; }
    void SetDodgeBoost(int64_t value);
    int64_t DodgeBonus() const { return _dodgeBonus; }
    void SetDodgeBonus(int64_t value);
    int64_t DefenceBoost() const { return _defenceBoost; }
    void SetDefenceBoost(int64_t value);
    int64_t DefenceBonus() const { return _defenceBonus; }
    void SetDefenceBonus(int64_t value);
    int64_t CriticalBoost() const { return _criticalBoost; }
    void SetCriticalBoost(int64_t value);
    int64_t CriticalBonus() const { return _criticalBonus; }
    void SetCriticalBonus(int64_t value);
    int64_t BaseCritical() const { return _baseCritical; }
    void SetBaseCritical(int64_t value);
    int64_t MaxManaBonus() const { return _maxManaBonus; }
    void SetMaxManaBonus(int64_t value);
    virtual int64_t MaxMana() const { return _maxMana; }
    // Posts "MaxMana".
    virtual void SetMaxMana(int64_t value);

    // Derived stats, written only by the recalculations: the attack, the attack of the unit's normal attack,
    // the attack it adds to pawn attacks and the attack its skill formulas use.
    int64_t Attack() const { return _attack; }
    void SetAttack(int64_t value) { _attack = value; }
    int64_t NormalAttack() const { return _normalAttack; }
    void SetNormalAttack(int64_t value) { _normalAttack = value; }
    int64_t AttackForPawn() const { return _attackForPawn; }
    void SetAttackForPawn(int64_t value) { _attackForPawn = value; }
    int64_t AttackForSkill() const { return _attackForSkill; }
    void SetAttackForSkill(int64_t value) { _attackForSkill = value; }

    int64_t MaxHealth() const { return _maxHealth; }
    // The hero record with id Id when IsHero, else the monster record; looked up once and kept while the table
    // and the id stay the same.
    const ::GdsAbstractFighter* GdsAbstractFighter() const;
    // The fighter record's element; a bound unit's (BindFighterRecord) as kept in the unit, as are BaseMana and
    // the waiting turn SetTurn restarts with.
    ElementEnum Element() const override;
    // The fighter record's MaxMana.
    int32_t BaseMana() const { return _fighterBound ? _fighterMaxMana : LookedUpBaseMana(); }
    virtual int32_t SkillLevel() const = 0;
    virtual int64_t Accuracy() const { return _accuracy; }
    virtual int64_t Dodge() const { return _dodge; }
    virtual int64_t Defence() const { return _defence; }
    // Per ten thousand.
    virtual int64_t Critical() const { return _critical; }
    virtual bool IsEnemy() const = 0;
    // The skill named by the fighter record's ActiveSkill.
    virtual const ::GdsSkill* GdsSkill() const;
    bool IsManaFull() const { return BaseMana() != 0 && _mana == MaxMana(); }
    bool IsSilence() const { return _silence > 0; }
    bool IsStopManaGeneration() const { return _stopGenerationMana > 0; }
    bool IsInProtectedByTaunt() const { return ProtectedByTaunt > 0; }

    // Health, kept within 0 ... MaxHealth; setting 0 counts a death.
    int64_t Health() const { return _health; }
    void SetHealth(int64_t value);
    // Mana, kept within 0 ... MaxMana.
    int64_t Mana() const { return _mana; }
    void SetMana(int64_t value);
    // Turns left before an enemy's next normal attack; a negative value restarts the count.
    int32_t Turn() const { return _turn; }
    void SetTurn(int32_t value);
    // Times the arena-style fights have restarted the turn count, which picks the next value it restarts with.
    int32_t ResetTurnTimes() const { return _resetTurnTimes; }
    bool IsWillRevive() const { return WillRevive >= 1 && _health < 1; }

    // The present units of the other side (dead ones included), as a new list.
    std::vector<std::shared_ptr<BattleUnit>> Opponents() const;
    // The other side's list itself, empty slots included.
    const std::vector<std::shared_ptr<BattleUnit>>& AllOpponets() const;
    // The present units of the own side, as a new list.
    std::vector<std::shared_ptr<BattleUnit>> Selves() const;
    // The own side's present, living units that take a share of attacks.
    std::vector<std::shared_ptr<BattleUnit>> ShareAttackSelves() const;
    // Own-side units that are present and alive, and the rest of the own side's list.
    int64_t AlliesCount() const;
    int64_t AlliesDeadCount() const;

    // Whether the battle item in slot itemPos may be used on the unit.
    static bool CanUseItemToTarget(int32_t itemPos, const BattleUnit* battleUnit);

    // Applies a health change: hooks, the damage-taken ratio, minion absorption, death. Returns the change
    // after the hooks and the ratio, before minion absorption.
    virtual int64_t ChangeHealth(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                 const std::shared_ptr<::Attacker>& attacker,
                                 const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce,
                                 bool isIgnoreMinion);
    // ChangeHealth's and ChangeMana's changes alone, for a caller that has found the unit's change and death
    // hooks idle and changes it from no cast: no hook is asked again. Not for a minion, which hands its changes
    // to its owner.
    int64_t ChangeHealthUnhooked(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                 const std::shared_ptr<::Attacker>& attacker,
                                 const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce,
                                 bool isIgnoreMinion);
    int64_t ChangeManaUnhooked(int64_t deltaValue) {
        return ApplyManaChange(IsStopManaGeneration() && deltaValue >= 0 ? 0 : deltaValue);
    }
    // Lets the minions absorb damage, oldest first; returns what remains.
    int64_t ChangeMinionsHealth(int64_t deltaValue);
    static int64_t ReduceMinionHealth(BattleUnit& minion, int64_t delta);
    // Damage consumes extra maximum health down to the current health.
    void ReduceMaxHealth(int64_t hpDelta);
    // Applies a mana change; returns the change the hooks left (before clamping), 0 when that is 0.
    virtual int64_t ChangeMana(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                               const std::shared_ptr<::SkillItem>& skillItem);
    // The rolls and defences of the damage formula over this unit's values.
    bool IsCriticalAttack() const;
    bool IsHit(const BattleUnit& target, int32_t accuracyAdjust) const;
    DefenceStats GetDefenceStats() const;
    virtual int64_t GetDefence(ElementEnum attackElement, const std::shared_ptr<::SkillItem>& attackItem) const;
    virtual int64_t GetDefenceWithOnlyHarmfulBuff(ElementEnum attackElement,
                                                  const std::shared_ptr<::SkillItem>& attackItem) const;

    bool CanAttack() const;
    bool CanCastSkill() const;
    // The normal attack on target with the attack value atk; null for an absent target, and for an unread
    // attack that no hook of the two units could be handed its record.
    std::shared_ptr<NewAttackResult> ProcessNormalAttack(const std::shared_ptr<BattleUnit>& target, int64_t atk,
                                                         NormalAttackRecord record = NormalAttackRecord::Listed);
    // Summons a minion of this unit (the oldest of three goes), reporting into the effect result of the skill
    // item that summons it; summoner may be null.
    void AddMinion(const GdsMinion& gds, const std::shared_ptr<BattleUnit>& summoner,
                   ::TargetEffectResult& effectResult);
    // The same for a skill item, into the item's effect result; nothing when the item has none.
    void AddMinion(const GdsMinion& gds, const std::shared_ptr<BattleUnit>& summoner, const ::SkillItem& skillItem);
    // Dropped minions move to RemovedMinions.
    void RemoveAllMinions();
    void Revive(int64_t currentHealth);
    // Uses the will-revive charge of a dead unit.
    void ProcessWillRevive(const std::shared_ptr<NewAttackResult>& results);
    void OnRoundOver(const std::shared_ptr<NewAttackResult>& results);
    void BeforeRoundOver(const std::shared_ptr<NewAttackResult>& results);
    // Both sides are the player's, or both the enemies'; a missing caster counts as the player's side.
    static bool IsSameSide(const BattleUnit* caster, const BattleUnit& target);

    // Troop, element, equipment and talent contributions.
    double GetTroopAttributeBoost(GdsEnumTroopAttr attr) const;
    int64_t GetElementExtraBaseAttackBonus() const;
    int64_t GetElementExtraBaseDefenceBonus() const;
    // Adds each piece's attributes and enchants, then the effects of every suit threshold reached; nothing for
    // no list.
    void InitEquipmentData(const std::vector<::EquipmentInfo>* equipmentInfos);
    // Stores the talent code and adds the talent points it chooses, level by level.
    void InitTalentData(const std::string& talent);

    // Deep copies for the auto-fight search: a plain copy of the most derived type, then the shared members
    // (minions, buffs, targets) are copied through the context, then ProcessAfterClone repairs the copy.
    virtual std::shared_ptr<BattleUnit> CloneObject() const = 0;
    // Makes this unit, in its own storage, what CloneObject would return for source (its lists keep their
    // capacity); false, and nothing changed, when source is of another kind or the kind does not offer it. The
    // search reuses its trial units so. laterTrialCopy: the caller's word that source and this unit are a search
    // step's running unit and its trial copy, between two trials of the step.
    virtual bool AssignCopyOf(const BattleUnit&, bool /*laterTrialCopy*/ = false) { return false; }
    void CloneMembers(Foundation::CloneContext& context);
    // Restores what a copy does not carry, pairing minions and buffs by index with the source.
    virtual void ProcessAfterClone(const BattleUnit& source);
    // Whether ProcessAfterClone has anything to restore: the unit's own records (its mana setting, formation
    // position, minion record) come along with a copy or an assignment; its minions' and buffs' are made anew.
    bool HoldsClonedMembers() const {
        return !Minions.empty() || !BuffList.empty() || !EquipmentBuffList.empty() || !PremierBuffs.empty() ||
               !StageBuffList.empty();
    }

    // Buffs (BattleUnitBuffs.cpp). Places a buff in its list, merging it with a buff of the same cover type,
    // then applies it and raises BuffChangeEvent; nothing on a dead unit.
    void AddBuff(const std::shared_ptr<NewAttackResult>& result, const std::shared_ptr<BattleBuff>& buff);
    // Takes one buff off and out of the lists that hold it; with results, makes sure their buff list exists and
    // raises BuffChangeEvent. Then releases the buff's instances.
    void RemoveBuff(const std::shared_ptr<NewAttackResult>& results, const std::shared_ptr<BattleBuff>& buff,
                    const std::shared_ptr<::SkillItem>& usingSkillItem);
    // Removes every buff of BuffList, last first, without hooks (a unit whose health fell below 1).
    void RemoveAllBuff(const std::shared_ptr<NewAttackResult>& attackResult);
    // Counts down the normal buffs cast by one side; a buff without turns left goes.
    void BuffRoundChange(const std::shared_ptr<NewAttackResult>& results, CasterType casterType);
    // The buffs of BuffList that are neither hidden nor harmful.
    int32_t HelpfulBuffCount() const;
    // Asks the unit whether a skill effect of a cast may reach it: a ghost refuses the other side at once,
    // otherwise ApplySkillEffectEvent's handlers answer.
    ApplySkillEffectResult CheckApplySkillEffect(const std::shared_ptr<::TargetEffectResult>& targetEffectResult,
                                                 const std::shared_ptr<::SkillItem>& usingSkillItem);
    // Asks the unit whether a buff may land on it: ApplySkillEffectEvent's handlers answer (no ghost test).
    ApplySkillEffectResult CheckApplyBuffEffect(const std::shared_ptr<::TargetEffectResult>& targetEffectResult,
                                                const std::shared_ptr<BattleBuff>& buff);

    virtual void CalculateBaseHealth() {}
    virtual void CalculateBaseAttack() {}
    virtual void CalculateBaseDefence() {}
    virtual void CalculateBaseCritical() {}
    virtual void CalculateBaseDodge() {}
    virtual void CalculateBaseAccuracy() {}
    // Empties the mana and casts the unit's skill at the player's chosen enemy (a player-side unit) or with no
    // chosen target (an enemy); the cast's result.
    virtual std::shared_ptr<NewAttackResult> SkillAttack();
    // The skill attack when the mana is full and the unit is not silenced, else nothing.
    std::shared_ptr<NewAttackResult> SkillAttackWhenReady() {
        return IsManaFull() && !IsSilence() ? SkillAttack() : nullptr;
    }
    // The base stat formulas that follow health, in their order: attack, defence, critical, dodge, accuracy.
    void CalculateBaseStatsAfterHealth();

    // The recalculations of the derived stats; Init wires them to the changes of their components.
    void RecalculateAttack();
    void RecalculateDefence();
    void RecalculateAccuracy();
    void RecalculateDodge();
    void RecalculateCritical();
    void RecalculateMaxMana();
    void RecalculateMaxHealth();

public:
    // A fresh identifier text for the presentation: from the running engine's source, or a fresh one without an
    // engine.
    static std::string NewGuid();

protected:
    // Casts the unit's skill once as a Normal cast, at the player's chosen enemy for a player-side unit.
    std::shared_ptr<NewAttackResult> CastOwnSkill();

private:
    // The cover-type merge of a new normal buff: true when the caller appends and applies it.
    bool MergeCoverType(const std::shared_ptr<NewAttackResult>& result, const std::shared_ptr<BattleBuff>& buff);
    // Applies a placed buff and raises BuffChangeEvent.
    void ApplyAddedBuff(const std::shared_ptr<NewAttackResult>& result, const std::shared_ptr<BattleBuff>& buff);
    struct AttrAccess;
    // The indexer's entry for a name; null for an unknown name.
    static const AttrAccess* FindAttr(std::string_view attrName);
    // Fills the troop attribute boosts from the troop's attribute record.
    void InitTroopBoosts(const ::TroopInfo& troopInfo);
    // Adds an enchant's value (at a roll percentage) to its attribute and takes its skill, if any.
    void AddEquipmentBuff(std::string_view buffId, int32_t percentage);
    // The derived stats a component feeds; Init wires each group once, in the order of its recalculations.
    enum class Feeds : uint8_t { None = 0, Attack, Defence, Accuracy, Dodge, Critical, MaxMana, MaxHealth };
    // Stores the component; when it changed, runs the recalculation it feeds (once Init has wired that group),
    // then posts the change under its name to any other listener.
    void SetPosted(int64_t& field, std::string_view name, int64_t value, Feeds feeds = Feeds::None);
    // Bit n: the group of Feeds value n is wired. A copy carries it, as it carried the wired listeners.
    uint8_t _wiredRecalculations = 0;
    // field = ceiling(scaled(base, boost) + bonus), at least floor; posts name with the getter's values.
    void RecalculateScaled(std::string_view name, int64_t& field, int64_t base, int64_t boost, int64_t bonus,
                           int64_t (BattleUnit::*getter)() const, int64_t floor = std::numeric_limits<int64_t>::min());
    // Adds v to the attribute named n through the indexer (read, add, write).
    void AddAttribute(std::string_view attrName, int64_t value);
    const std::vector<std::shared_ptr<BattleUnit>>& OwnSide() const;
    // Removes every buff of the list, last first, without results.
    void RemoveBuffsWithoutResult(BuffList_t& buffs);

    // The fighter record and its active skill as last looked up, with the tables and id they came from (a new
    // fighter record drops the skill). Each is watched through a weak pointer: a table dropped and loaded anew,
    // even at the same address, has freed the records it held, so the next call looks them up again.
    // A unit assigned from another keeps its own lookups: each is checked against its table and id before use,
    // so they stay as good as the other unit's, and the search's trial units keep theirs from trial to trial.
    struct RecordCache {
        RecordCache() = default;
        RecordCache(const RecordCache&) = default;
        RecordCache& operator=(const RecordCache&) { return *this; }
        const void* fighterTable = nullptr;
        std::string fighterId;
        const ::GdsAbstractFighter* fighter = nullptr;
        std::weak_ptr<const ::GdsAbstractFighter> fighterAlive;
        const void* skillTable = nullptr;
        const ::GdsSkill* skill = nullptr;
        std::weak_ptr<const ::GdsSkill> skillAlive;
    };
    mutable RecordCache _records;
    // GdsAbstractFighter's lookup, which fills the cache (a table of the unit's kind given).
    [[gnu::noinline]] const ::GdsAbstractFighter* LookUpFighter(const void* table) const;
    // Keeps the fighter's skill record for GdsSkill when its table holds it decoded already.
    void KeepSkillRecord(const ::GdsAbstractFighter& fighter) const;
    // BaseMana of a unit whose record is not bound.
    int32_t LookedUpBaseMana() const;
    // ChangeHealth's steps. With a change hook to run: the change with its record (out of line, so the common
    // change without one sets up no record). The change after the hooks: the damage-taken ratio, the
    // minions, the boss's floor; returns ChangeHealth's result and sets delta to what reached the unit. The
    // death's announcement, with the change's record when one was made (else made for a death hook).
    [[gnu::noinline]] int64_t ChangeHealthRaised(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                                 const std::shared_ptr<::Attacker>& attacker,
                                                 const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce,
                                                 bool isIgnoreMinion);
    int64_t ApplyHealthChange(int64_t d, bool isIgnoreMinion, int64_t& delta);
    // ChangeMana with a hook to run, and the change the hooks left applied within 0 ... MaxMana.
    [[gnu::noinline]] int64_t ChangeManaRaised(int64_t deltaValue, const std::shared_ptr<NewAttackResult>& result,
                                               const std::shared_ptr<::SkillItem>& skillItem);
    // Inline: attacks apply several mana changes each, and inlined into one on a unit of a kind that keeps its
    // own maximum the maximum is a load.
    int64_t ApplyManaChange(int64_t delta) {
        if (delta == 0) return 0;
        // With a maximum of 0 or more the two bounded sets below come to one clamp.
        if (const int64_t max = MaxMana(); max >= 0) {
            _mana = std::min(std::max<int64_t>(0, base::WrapAdd(_mana, delta)), max);
            return delta;
        }
        SetMana(std::max<int64_t>(0, base::WrapAdd(Mana(), delta)));
        SetMana(std::min(MaxMana(), Mana()));
        return delta;
    }
    [[gnu::noinline]] void AnnounceDeath(AttackEventArgs* args, int64_t delta, int64_t deltaValue,
                                         const std::shared_ptr<NewAttackResult>& result,
                                         const std::shared_ptr<::Attacker>& attacker,
                                         const std::shared_ptr<::SkillItem>& skillItem, bool triggerPierce);
};
