#pragma once
// The kinds that act on a health or mana change under way (from the unit's health or mana hook, before the
// change is applied): the rewrites of the change's amount and the steals that take part of it for the caster;
// and the mana drain that moves mana from the target to the caster.

#include <memory>
#include <optional>

#include "battle/model/skills/SkillItem.h"

class GdsSkillItemStealHpChange;
class GdsSkillItemStealManaChange;

class SkillItemChangeHpDelta final : public SkillItem {
public:
    // The effect data must be a health delta rewrite's.
    SkillItemChangeHpDelta(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemChangeHpDelta(const SkillItemChangeHpDelta&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemChangeHpDelta>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};

// Rewrites a mana change; an instance that stops mana generation keeps the unit from gaining mana while it is
// registered.
class SkillItemChangeManaDelta final : public SkillItem {
public:
    SkillItemChangeManaDelta(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemChangeManaDelta(const SkillItemChangeManaDelta&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemChangeManaDelta>(*this);
    }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    void RegisterTriggerEvent(BattleUnit& target) override;
    void UnregisterTriggerEvent(BattleUnit& target) override;

private:
    bool _isStopManaGeneration = false;
};

class SkillItemAbsorbMana final : public SkillItem {
public:
    SkillItemAbsorbMana(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemAbsorbMana(const SkillItemAbsorbMana&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemAbsorbMana>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const platform::FormulaTokens* _healFormulaTokens = nullptr;
};

// Takes part of every health change the target receives (a heal, on an HpPlus trigger) for the caster.
class SkillItemStealHpChange final : public SkillItem {
public:
    // The effect data must be a health steal's.
    SkillItemStealHpChange(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemStealHpChange(const SkillItemStealHpChange&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemStealHpChange>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemStealHpChange* _gdsData = nullptr;
};

class SkillItemStealManaChange final : public SkillItem {
public:
    // The effect data must be a mana steal's.
    SkillItemStealManaChange(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemStealManaChange(const SkillItemStealManaChange&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemStealManaChange>(*this);
    }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemStealManaChange* _gdsData = nullptr;
};
