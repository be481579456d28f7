#pragma once
// The answers of a unit's apply hook before an effect or a buff lands: resist it, or send it back to its
// caster. Both listen to the hook through a trigger condition on ApplySkillEffect and compare unique keys:
// an effect's data key, or for a buff "22-" with its dispel type (and cover type).

#include <memory>

#include "battle/model/skills/SkillItem.h"

class GdsSkillItemDataReflectSkill;
class GdsSkillItemDataResistSkill;

class SkillItemResist final : public SkillItem {
public:
    SkillItemResist(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemResist(const SkillItemResist&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemResist>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    // Resists only effects and buffs of skills created after its own; sets "TriggerResist".
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemDataResistSkill* _gdsResistData = nullptr;
};

class SkillItemReflectSkill final : public SkillItem {
public:
    SkillItemReflectSkill(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemReflectSkill(const SkillItemReflectSkill&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemReflectSkill>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    // Answers Reflect for a matching key, whatever an earlier handler answered.
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemDataReflectSkill* _gdsReflectData = nullptr;
};
