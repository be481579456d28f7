#pragma once
// The talent strikes. Jinx and pierce listen to the attacker's hook before every damage computation and raise
// the attack or let it pierce the defender's helpful defence changes; wound adds buffs to a unit that was
// hit; the announcement only shows a talent. A strike fires on one draw against its rate, which the heroes of
// one colour share in proportion to their attack in a pawn attack.

#include <memory>

#include "battle/model/skills/SkillItem.h"
#include "gamedata/skills/SkillEnums.h"

class GdsSkillItemJinx;
class GdsSkillItemPierce;
class GdsSkillItemWound;

class SkillItemJinx final : public SkillItem {
public:
    // The effect data must be a jinx's.
    SkillItemJinx(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemJinx(const SkillItemJinx&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemJinx>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemJinx* _gds = nullptr;
};

class SkillItemPierce final : public SkillItem {
public:
    SkillItemPierce(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemPierce(const SkillItemPierce&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemPierce>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemPierce* _gds = nullptr;
};

class SkillItemWound final : public SkillItem {
public:
    SkillItemWound(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemWound(const SkillItemWound&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemWound>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    const GdsSkillItemWound* _gds = nullptr;
};

class SkillItemTriggerTalent final : public SkillItem {
public:
    SkillItemTriggerTalent(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemTriggerTalent(const SkillItemTriggerTalent&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemTriggerTalent>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;

private:
    GdsTalentSkillType _talentSkillType{};
};
