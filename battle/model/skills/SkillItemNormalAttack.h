#pragma once
// The damage kinds of skills and the life steals around them: the skill's damage hit (SkillItemNormalAttack,
// not the unit's normal attack), the draining hit that returns part of its damage to the caster, and the two
// life steals that heal a unit from the attack hooks it listens to.

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/model/skills/SkillItem.h"
#include "gamedata/store/GdsSharedEnums.h"

class GdsSkillItemDataNormalAttack;

class SkillItemNormalAttack final : public SkillItem {
public:
    SkillItemNormalAttack(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemNormalAttack(const SkillItemNormalAttack&) = default;

    // The damage item's skill deals target with attack (0 or more), with the caster's colour restraint when
    // restrain is set and the defence of only harmful changes when pierce is set; shown receives the colour
    // shown with the number. A skill without caster uses the defender's coefficients and no colour.
    static int64_t getSkillDamage(const std::shared_ptr<SkillItem>& item, const BattleUnit& target, int64_t attack,
                                  bool restrain, bool pierce, ElementEnum& shown);

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemNormalAttack>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemDataNormalAttack* _itemData = nullptr;
};

class SkillItemAbsorbHp final : public SkillItem {
public:
    SkillItemAbsorbHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemAbsorbHp(const SkillItemAbsorbHp&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemAbsorbHp>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const platform::FormulaTokens* _healFormulaTokens = nullptr;
};

// Heals the unit it sits on from the normal and pawn attacks of its colour; a pawn attack's heal is shared by
// the heroes of that colour.
class SkillItemNormalAttackAbsorbHp final : public SkillItem {
public:
    SkillItemNormalAttackAbsorbHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemNormalAttackAbsorbHp(const SkillItemNormalAttackAbsorbHp&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemNormalAttackAbsorbHp>(*this);
    }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    // Also records, once per colour and side, how many units share the heals of that colour.
    void RegisterTriggerEvent(BattleUnit& target) override;

private:
    const platform::FormulaTokens* _healFormulaTokens = nullptr;
};

class SkillItemSkillAttackAbsorbHp final : public SkillItem {
public:
    SkillItemSkillAttackAbsorbHp(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemSkillAttackAbsorbHp(const SkillItemSkillAttackAbsorbHp&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemSkillAttackAbsorbHp>(*this);
    }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const platform::FormulaTokens* _healFormulaTokens = nullptr;
};
