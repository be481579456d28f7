#pragma once
// Control of which effects reach a unit. A taunter draws the other side's effects cast after the taunt away
// from its allies (they answer ProtectedByTaunt, the taunter Taunt and takes the effect); a ghost is out of
// reach of the other side's effects (CheckApplySkillEffect answers Ghost).

#include <memory>
#include <optional>
#include <vector>

#include "battle/model/skills/SkillItem.h"

class SkillItemTaunt final : public SkillItem {
public:
    SkillItemTaunt(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemTaunt(const SkillItemTaunt&) = default;

    // Set by the first application: an instance taunts once.
    bool isPreformed = false;
    // The allies counting on this taunt; none after Release. Weak: the units belong to the fight.
    std::optional<std::vector<std::weak_ptr<BattleUnit>>> protectedTarget;

    // The apply-hook handlers of the taunter and of each protected ally.
    void OnTargetTaunt(BaseModelObject* sender, ApplySkillEffectArgs& args);
    void OnProtectedTarget(BaseModelObject* sender, ApplySkillEffectArgs& args);

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemTaunt>(*this); }
    void CloneMembers(Foundation::CloneContext& context) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    void RemoveEffect(const std::shared_ptr<BattleUnit>& target, const std::shared_ptr<NewAttackResult>& attackResult,
                      const std::shared_ptr<SkillItem>& usingSkillItem) override;
    void Release() override;

private:
    // Whether args comes from an effect of a skill created no earlier than this taunt's, still unanswered.
    bool IsLaterEffect(const ApplySkillEffectArgs& args) const;
};

class SkillItemGhost final : public SkillItem {
public:
    using SkillItem::SkillItem;
    SkillItemGhost(const SkillItemGhost&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemGhost>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    void RemoveEffect(const std::shared_ptr<BattleUnit>& target, const std::shared_ptr<NewAttackResult>& attackResult,
                      const std::shared_ptr<SkillItem>& usingSkillItem) override;
};
