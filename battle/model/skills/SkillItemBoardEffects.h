#pragma once
// The effect kinds that act on the pawn board: a new arrangement of the board, and chosen pawns put into
// another state.

#include <memory>

#include "battle/model/skills/SkillItem.h"

class GdsSkillItemChangePawnStatus;

class SkillItemResetBoard final : public SkillItem {
public:
    using SkillItem::SkillItem;
    SkillItemResetBoard(const SkillItemResetBoard&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemResetBoard>(*this); }
    // Asks the automatic steps to rearrange the board next.
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};

class SkillItemChangePawnStatus final : public SkillItem {
public:
    SkillItemChangePawnStatus(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    SkillItemChangePawnStatus(const SkillItemChangePawnStatus&) = default;

    const GdsSkillItemChangePawnStatus* gds = nullptr;

    std::shared_ptr<SkillItem> CloneObject() const override {
        return std::make_shared<SkillItemChangePawnStatus>(*this);
    }
    // Qualifying cells in cell order (one draw each with a probability count), shuffled, cut to the count.
    void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) override;
};
