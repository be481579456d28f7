#pragma once
// The kinds that give health and bring units back: the heal, the revive of a unit, the will-revive charge a
// dead unit uses at the round settlement, and the change of a unit's maximum health (undone with its buff).

#include <cstdint>
#include <memory>

#include "battle/model/skills/SkillItem.h"

class GdsChangeMaxHealthLimit;

class SkillItemHealHp final : public SkillItem {
public:
    SkillItemHealHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemHealHp(const SkillItemHealHp&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemHealHp>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};

// Sets the target's health (a living target's too), removes its buffs and re-arms its death hook.
class SkillItemRevive final : public SkillItem {
public:
    SkillItemRevive(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemRevive(const SkillItemRevive&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemRevive>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};

class SkillItemWillRevive final : public SkillItem {
public:
    // The effect data must be a will-revive's.
    SkillItemWillRevive(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemWillRevive(const SkillItemWillRevive&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemWillRevive>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};

// Raises or lowers the maximum health within the battle settings' bounds, restoring lost maximum health and
// healing first when raising; the health follows the new maximum.
class SkillItemChangeMaxHealthLimit final : public SkillItem {
public:
    SkillItemChangeMaxHealthLimit(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemChangeMaxHealthLimit(const SkillItemChangeMaxHealthLimit&) = default;

    // The change of the limit made so far (what RemoveEffect takes back); the restore is not part of it.
    int64_t AccumulateValue = 0;

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemChangeMaxHealthLimit>(*this);
    }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    void RemoveEffect(const std::shared_ptr<BattleUnit>& target, const std::shared_ptr<NewAttackResult>& attackResult,
                      const std::shared_ptr<SkillItem>& usingSkillItem) override;

private:
    // Adds value to the attribute of the data for unit (nothing for an attribute the data does not name).
    void AddToAttr(const std::shared_ptr<BattleUnit>& unit, int64_t value) const;

    const GdsChangeMaxHealthLimit* _itemData = nullptr;
};
