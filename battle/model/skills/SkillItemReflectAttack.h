#pragma once
// Reactions to damage a unit is about to take, listening to its health hook (before the damage is applied):
// the reflect cancels the damage and hits the attacker back, the counter lets it through and hits back, the
// share splits it evenly among the living units of the side that share attacks. The hits back and the shares
// are caused by the reacting instance, whose resisted kinds make every reaction ignore them, so a reaction
// never sets off another.

#include <cstdint>
#include <memory>

#include "battle/model/skills/SkillItem.h"

class SkillItemReflectAttack : public SkillItem {
public:
    // Reflect data cancels, counter data does not; both take their value formula.
    SkillItemReflectAttack(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemReflectAttack(const SkillItemReflectAttack&) = default;

    // Whether item reacts to the event: damage that is not pierced, not from a buff, a casterless skill or a
    // kind item resists, and (for item in a buff) not the buff's target's own.
    static bool IsReflect(BattleUnitEventArgs* args, const SkillItem& item);
    // One hit back or share of damage, dealt by reacting to victim (a minion's owner for a minion).
    static void ProcessBattleUnit(SkillItem& item, const std::shared_ptr<BattleUnit>& reacting,
                                  std::shared_ptr<BattleUnit> victim, int64_t damage, BattleUnitEventArgs* args);
    // The reflect marker on the reacting unit.
    void AddReflectAction(const std::shared_ptr<BattleUnit>& reacting, BattleUnitEventArgs* args);

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemReflectAttack>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    bool _isReflect = false;
};

class SkillItemCounterAttack final : public SkillItemReflectAttack {
public:
    using SkillItemReflectAttack::SkillItemReflectAttack;
    SkillItemCounterAttack(const SkillItemCounterAttack&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemCounterAttack>(*this); }
};

class SkillItemShareAttack final : public SkillItem {
public:
    SkillItemShareAttack(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemShareAttack(const SkillItemShareAttack&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemShareAttack>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    // Marks the unit as sharing attacks; unregistering any share instance clears the mark.
    void RegisterTriggerEvent(BattleUnit& target) override;
    void UnregisterTriggerEvent(BattleUnit& target) override;
};
