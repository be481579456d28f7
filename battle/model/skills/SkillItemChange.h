#pragma once
// The death link: when the unit it listens to dies, the buffs that unit had cast on its living allies break,
// and each such ally loses a share of its mana and takes the link's attack damage. It acts once per instance,
// and a death caused by a death link sets off no other.

#include <memory>

#include "battle/model/skills/SkillItem.h"

class GdsSkillItemChange;

class SkillItemChange final : public SkillItem {
public:
    SkillItemChange(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemChange(const SkillItemChange&) = default;

    // Deals the link's attack damage to unit and returns its health result.
    std::shared_ptr<ActionResult> performAttack(const std::shared_ptr<BattleUnit>& unit,
                                                platform::FormulaVariableMap& variables,
                                                const std::shared_ptr<NewAttackResult>& attackResult);

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemChange>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    // Acts on a dead target only; applied without event arguments it works into the effect's attack result.
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    bool _isPerformed = false;
    const GdsSkillItemChange* _gdsData = nullptr;
};
