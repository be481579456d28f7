#pragma once
// A buff at run time: a lasting effect on one battle unit, built from a buff record. Its effect instances are
// applied once when the buff is added and then stay registered on the unit's hooks until it is removed.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/model/skills/BattleSkill.h"

class GdsBattleBuff;
class NewAttackResult;

// Which side's buffs a round's count-down counts: those cast by the player's units (or by nobody), or the
// enemies'.
enum class CasterType : int32_t { Hero = 0, Enemy = 1 };

class BattleBuff : public BattleSkill {
public:
    // Bleeds: stack values add up when merged.
    static constexpr std::string_view BleedCoverType = "dot_bleed";
    // While applied, the target explodes on its own.
    static constexpr std::string_view ChaosExplosionCoverType = "chaos_explosion";

    // A buff of record id lasting turns, cast by owner (none for the set-up's buffs); an id without a record
    // fails with the store's not-found error.
    BattleBuff(BattleSkillType type, std::string id, int32_t turns, const std::shared_ptr<BattleUnit>& owner);

    // Earlier buffs of the same cover type merged into this one; handed to each instance before it applies.
    int32_t Multiply = 0;
    std::string Id;
    int32_t Level = 1;
    int32_t TotalTurns = 0;
    int32_t Turns = 0;
    int32_t CasterBaseAtk = 0;
    int32_t CasterMaxHP = 0;
    // The handler order of the instances: the battle settings' order of the record's cover type, else 0.
    int32_t Order = 0;
    int32_t AccumulateValue = 0;
    // The record; a copy takes it from the buff copied from.
    const ::GdsBattleBuff* GdsBattleBuff = nullptr;

    // The unit the buff was last applied to. Held weakly: the unit keeps the buff.
    std::shared_ptr<BattleUnit> Target() const { return _target.lock(); }

    // Marks the attribute-change instances of a bleed as stacking.
    void InitStackableSkillItem();
    // The stack value of a bleed's first stacking attribute change; 0 otherwise.
    int64_t GetStackableValue() const;
    // Applies every instance to target and registers its trigger events there.
    void ApplyEffect(const std::shared_ptr<NewAttackResult>& attackResult, const std::shared_ptr<BattleUnit>& target);
    // Unregisters every instance from target and takes its effect off.
    void RemoveEffect(const std::shared_ptr<BattleUnit>& target, const std::shared_ptr<NewAttackResult>& attackResult,
                      const std::shared_ptr<SkillItem>& usingSkillItem);

    // Copies for the auto-fight search: every field but the record; ProcessAfterClone restores it.
    BattleBuff(const BattleBuff& other) = default;
    std::shared_ptr<BattleSkill> CloneObject() const override;
    void CloneMembers(Foundation::CloneContext& context);
    void ProcessAfterClone(const BattleSkill& source) override;

private:
    std::weak_ptr<BattleUnit> _target;
};
