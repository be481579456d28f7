#pragma once
// The attribute change: changes one attribute of the target (health, mana, turns or any other attribute the
// unit exposes by name) by a formula, optionally stacking with the owning buff's count and capped over the
// instance's applications. A buff's change is undone when the buff goes; a bleed's instance applies its
// stacked value instead of its formulas.

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/model/skills/SkillItem.h"

class GdsSkillItemDataChangeUnifiedAttr;

class SkillItemChangeUnifiedAttr final : public SkillItem {
public:
    SkillItemChangeUnifiedAttr(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemChangeUnifiedAttr(const SkillItemChangeUnifiedAttr&) = default;

    // The applied value of a bleed; merged bleeds add theirs up.
    int64_t StackableValue = 0;
    bool CanStackWithSameTypeSkillItem = false;
    const platform::FormulaTokens* StackTokens = nullptr;

    // 0 for a target below 1 health, else the ceiling of the value formula's magnitude.
    int64_t GetValue(const BattleUnit& target, platform::FormulaVariableMap& variables);
    // Applies one change of delta and returns the change made.
    int64_t ChangeAttrValue(int64_t delta, const std::shared_ptr<BattleUnit>& target,
                            const std::shared_ptr<::TargetEffectResult>& effectResult,
                            const std::shared_ptr<BattleUnit>& caster);
    // The total change made so far (what RemoveEffect gives back).
    int64_t AccumulateDelta() const { return _accumulateDelta; }

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemChangeUnifiedAttr>(*this);
    }
    void ProcessAfterClone(const SkillItem& source) override;
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
    void RemoveEffect(const std::shared_ptr<BattleUnit>& target, const std::shared_ptr<NewAttackResult>& attackResult,
                      const std::shared_ptr<SkillItem>& usingSkillItem) override;

private:
    // |value of the tokens| as a long, truncated toward zero.
    int64_t Magnitude(const platform::FormulaTokens& tokens);
    void AddToAttr(const std::shared_ptr<BattleUnit>& unit, int64_t value) const;
    int64_t ReadAttr(const std::shared_ptr<BattleUnit>& unit) const;

    const GdsSkillItemDataChangeUnifiedAttr* _itemData = nullptr;
    // The address is a battle unit's attribute: read and changed on the unit itself, without a context.
    bool _onUnit = false;
    int64_t _accumulateDelta = 0;
    const platform::FormulaTokens* _maxTokens = nullptr;
};
