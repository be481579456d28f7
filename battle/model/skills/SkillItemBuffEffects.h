#pragma once
// The effect kinds that work on the buffs a unit carries: the dispel of one dispel type and the checkout that
// settles matching damage-over-time buffs at once and removes them.

#include <memory>

#include "battle/model/skills/SkillItem.h"
#include "gamedata/store/GdsSharedEnums.h"

class BattleBuff;
class GdsSkillItemCheckoutBuff;

class SkillItemClearBuff final : public SkillItem {
public:
    SkillItemClearBuff(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemClearBuff(const SkillItemClearBuff&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemClearBuff>(*this); }
    // Removes the target's normal buffs of the dispel type and counts them into "ClearHelpfulBuffs",
    // "ClearHarmfulBuffs" and "ClearBuffs", which must be present.
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    BuffDispelType _buffType{};
    // Also removes buffs that are not dispellable (never the truly undispellable ones).
    bool isIgnoreDispelable = false;
};

class SkillItemCheckoutBuff final : public SkillItem {
public:
    SkillItemCheckoutBuff(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemCheckoutBuff(const SkillItemCheckoutBuff&) = default;

    // Whether the buff is one the data settles.
    bool isCheckout(const BattleBuff& buff) const;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemCheckoutBuff>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemCheckoutBuff* _gdsData = nullptr;
};
