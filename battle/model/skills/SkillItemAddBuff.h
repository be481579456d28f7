#pragma once
// Adds battle buffs to the target, asking the target first: a resisted buff is refused, a reflected one goes to
// the caster, who is asked in turn. The single-buff step is shared with the strikes that add buffs on a hit.

#include <memory>
#include <string_view>

#include "battle/model/skills/SkillItem.h"

class GdsSkillItemDataAddBuff;

class SkillItemAddBuff final : public SkillItem {
public:
    SkillItemAddBuff(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemAddBuff(const SkillItemAddBuff&) = default;

    // Adds the buff with record id, cast by skill's owner, to target; the id must name a buff record.
    static void AddBuff(std::string_view buffId, const std::shared_ptr<BattleUnit>& target,
                        platform::FormulaVariableMap& variables, BattleSkill* skill,
                        const std::shared_ptr<::TargetEffectResult>& effectResult);

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemAddBuff>(*this); }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemDataAddBuff* _gdsAddBuff = nullptr;
};
