#pragma once
// Minions: the summon adds minions of one record to the target (a unit keeps at most three, the oldest gives
// way); the clearing removes all of the target's minions.

#include <cstdint>
#include <memory>

#include "battle/model/skills/SkillItem.h"

class GdsMinion;

class SkillItemSummon final : public SkillItem {
public:
    // The minion record is looked up once; a missing one summons nothing.
    SkillItemSummon(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemSummon(const SkillItemSummon&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemSummon>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsMinion* _gds = nullptr;
    int32_t _count = 0;
};

class SkillItemClearMinions final : public SkillItem {
public:
    using SkillItem::SkillItem;
    SkillItemClearMinions(const SkillItemClearMinions&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemClearMinions>(*this); }
    // Counts the removed minions into "ClearMinions".
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};
