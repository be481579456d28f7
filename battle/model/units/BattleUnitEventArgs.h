/*
 * Defines a base record holding an amount, an event kind, an attack result and a skill item, and
 * one derived record per kind of hook that adds its own units, buff and flags. A derived
 * constructor forwards the shared values to the base and then sets EventType in its body, so the
 * kind is settled before a handler sees the record. Pointers are taken by value and moved in, so a
 * record shares ownership of what it names for as long as it lives. Fields without a constructor
 * argument start at neutral defaults and are filled in afterwards.
 */
#pragma once
// The argument records of the unit hooks. They carry values from the raising code to the handlers, and some
// fields are written by the handlers and read back by the raising code, so hooks pass them by reference.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamedata/skills/SkillEnums.h"

// Forward declarations are enough here, because the records hold these classes through shared_ptr
// and never look inside them.
class Attacker;
class BattleBuff;
class BattleUnit;
class NewAttackResult;
class SkillItem;

// The answer of the apply hooks to a skill effect or buff about to reach a unit.
enum class ApplySkillEffectResult : int32_t {
    // ApplySkillEffectArgs starts with this value, so a raising in which no handler writes an
    // answer reads as Ok.
    Ok = 0,
    Reflect = 1,
    Resist = 2,
    Taunt = 3,
    ProtectedByTaunt = 4,
    Ghost = 5
};

using BattleUnitList = std::vector<std::shared_ptr<BattleUnit>>;

// Polymorphic: a handler shared by several hooks tells the records apart by their class.
class BattleUnitEventArgs {
public:
    BattleUnitEventArgs() = default;
    // Declaring the copies leaves this class without move operations, so moving a record still
    // copies the base's shared pointers. Copying through the base type drops the fields of the
    // derived record.
    BattleUnitEventArgs(const BattleUnitEventArgs&) = default;
    BattleUnitEventArgs& operator=(const BattleUnitEventArgs&) = default;
    // The virtual destructor gives the records a runtime type, which dynamic_cast needs to tell
    // them apart.
    virtual ~BattleUnitEventArgs() = default;
    BattleUnitEventArgs(int64_t delta, std::shared_ptr<NewAttackResult> result, std::shared_ptr<::SkillItem> item)
        : Delta(delta), Result(std::move(result)), SkillItem(std::move(item)) {}

    int64_t Delta = 0;
    // Value-initialised to zero; the derived constructors overwrite it, a plain base record keeps
    // it.
    TriggerSkillEvent EventType{};
    std::shared_ptr<NewAttackResult> Result;
    // The member has the name of its class, so the type must be written ::SkillItem within these
    // records.
    std::shared_ptr<::SkillItem> SkillItem;
};

class AttackEventArgs : public BattleUnitEventArgs {
public:
    AttackEventArgs(std::shared_ptr<::Attacker> attacker, int64_t delta, std::shared_ptr<NewAttackResult> result,
                    std::shared_ptr<::SkillItem> item)
        : BattleUnitEventArgs(delta, std::move(result), std::move(item)),
          Attacker(std::move(attacker)),
          RealDelta(delta) {
        // Zero counts as a loss: a delta of -30 or 0 gives HpMinus, 1 gives HpPlus. The kind is
        // chosen once, so changing Delta later does not change it.
        EventType = delta < 1 ? TriggerSkillEvent::HpMinus : TriggerSkillEvent::HpPlus;
    }

    std::shared_ptr<::Attacker> Attacker;
    // Starts equal to Delta; from then on the two are separate and a write to one leaves the other
    // as it was.
    int64_t RealDelta = 0;
    bool TriggerPierce = false;
    bool IsPawnAttack = false;
    // Empty optional means no list was supplied, which is distinct from a list with no units.
    std::optional<BattleUnitList> SameColorHeroes;
    std::shared_ptr<BattleUnit> Target;
};

class ChangeManaArgs : public BattleUnitEventArgs {
public:
    ChangeManaArgs(int64_t delta, std::shared_ptr<NewAttackResult> result, std::shared_ptr<::SkillItem> item)
        : BattleUnitEventArgs(delta, std::move(result), std::move(item)) {
        // Same threshold as for health: a change of 0 is reported as ManaMinus.
        EventType = delta < 1 ? TriggerSkillEvent::ManaMinus : TriggerSkillEvent::ManaPlus;
    }
};

class ApplySkillEffectArgs : public BattleUnitEventArgs {
public:
    ApplySkillEffectArgs(std::shared_ptr<BattleUnit> attacker, int64_t delta, std::shared_ptr<NewAttackResult> result,
                         std::shared_ptr<::SkillItem> item)
        : BattleUnitEventArgs(delta, std::move(result), std::move(item)), Attacker(std::move(attacker)) {
        EventType = TriggerSkillEvent::ApplySkillEffect;
    }
    // The type of the last argument selects the overload: a buff leaves SkillItem null, a skill
    // item leaves Buff null. A bare nullptr there matches both and does not compile.
    ApplySkillEffectArgs(std::shared_ptr<BattleUnit> attacker, int64_t delta, std::shared_ptr<NewAttackResult> result,
                         std::shared_ptr<BattleBuff> buff)
        : BattleUnitEventArgs(delta, std::move(result), nullptr), Attacker(std::move(attacker)), Buff(std::move(buff)) {
        EventType = TriggerSkillEvent::ApplySkillEffect;
    }

    std::shared_ptr<BattleUnit> Attacker;
    std::shared_ptr<BattleBuff> Buff;
    // The handlers' answer; it hides the base's attack result, which stays reachable as
    // BattleUnitEventArgs::Result.
    ApplySkillEffectResult Result = ApplySkillEffectResult::Ok;
};

class BuffChangeArgs : public BattleUnitEventArgs {
public:
    // A buff change has no amount and no skill item, so Delta stays 0 and SkillItem null.
    BuffChangeArgs(std::shared_ptr<BattleUnit> attacker, std::shared_ptr<BattleBuff> buff,
                   std::shared_ptr<NewAttackResult> result)
        : BattleUnitEventArgs(0, std::move(result), nullptr), Attacker(std::move(attacker)), Buff(std::move(buff)) {
        EventType = TriggerSkillEvent::BuffChange;
    }

    std::shared_ptr<BattleUnit> Attacker;
    std::shared_ptr<BattleBuff> Buff;
};

class BeforeCalculateAtkArgs : public BattleUnitEventArgs {
public:
    BeforeCalculateAtkArgs(std::shared_ptr<BattleUnit> attacker, std::shared_ptr<BattleUnit> defender,
                           bool isPawnAttack, std::optional<BattleUnitList> sameColorAttacker,
                           std::shared_ptr<NewAttackResult> result)
        : BattleUnitEventArgs(0, std::move(result), nullptr),
          Attacker(std::move(attacker)),
          Defender(std::move(defender)),
          IsPawnAttack(isPawnAttack),
          SameColorAttacker(std::move(sameColorAttacker)) {
        EventType = TriggerSkillEvent::BeforeCalculateAtk;
    }

    std::shared_ptr<BattleUnit> Attacker;
    std::shared_ptr<BattleUnit> Defender;
    bool IsPawnAttack = false;
    std::optional<BattleUnitList> SameColorAttacker;
    // Set by talent handlers: the attack jinxes, or pierces the defender's helpful defence changes.
    bool TriggerJinx = false;
    bool TriggerPierce = false;
    // Not a constructor argument: it stays 0 unless written after construction.
    int32_t AdditionRate = 0;
};

// Unlike BeforeCalculateAtkArgs, this record also takes the skill item, and it has no fields meant
// as answers beyond the base's.
class ActiveAttackMiss : public BattleUnitEventArgs {
public:
    ActiveAttackMiss(std::shared_ptr<BattleUnit> attacker, std::shared_ptr<BattleUnit> defender, bool isPawnAttack,
                     std::optional<BattleUnitList> sameColorAttacker, std::shared_ptr<NewAttackResult> result,
                     std::shared_ptr<::SkillItem> item)
        : BattleUnitEventArgs(0, std::move(result), std::move(item)),
          Attacker(std::move(attacker)),
          Defender(std::move(defender)),
          IsPawnAttack(isPawnAttack),
          SameColorAttacker(std::move(sameColorAttacker)) {
        EventType = TriggerSkillEvent::ActiveAttackMiss;
    }

    std::shared_ptr<BattleUnit> Attacker;
    std::shared_ptr<BattleUnit> Defender;
    bool IsPawnAttack = false;
    std::optional<BattleUnitList> SameColorAttacker;
};
