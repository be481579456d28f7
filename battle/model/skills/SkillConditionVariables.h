#pragma once
// The named numbers that skill conditions and effect formulas read during one application (a cast, a buff's
// application or removal, a trigger handler call, a random target pick): caster and target values, a random
// roll from the battle's generator, the attacking element and the effect instances involved. Also the test of
// each condition kind against them.
//
// Lives with the battle rather than with the condition records because it reads battle units and effect
// instances; the records stay free of battle code.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/formula/FormulaEvaluator.h"

class BattleUnit;
class GdsSkillCondition;
class SkillItem;

class SkillConditionVariables {
public:
    // Draws RandomValue = Next(10000) from the battle's generator and adds the construction presets.
    SkillConditionVariables();

    // A set for one application: one of this thread's spare sets when there is one, else a new set, given back
    // emptied when the lease ends. A spare set starts as a new one does (the draw, then the presets) and keeps its
    // table's buckets and entries, so an application fills its variables without going to the heap.
    class Lease {
    public:
        Lease();
        ~Lease();
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;

        SkillConditionVariables* get() const { return set_.get(); }
        SkillConditionVariables& operator*() const { return *set_; }
        SkillConditionVariables* operator->() const { return set_.get(); }

    private:
        std::unique_ptr<SkillConditionVariables> set_;
    };

    platform::FormulaVariableMap FormulaVariables{SlotNames()};
    // The current roll, 0 to 9999.
    int32_t RandomValue = 0;
    ElementEnum AttackElement = ElementEnum::None;

    // The effect instance that caused the event being handled; setting it runs the caster refresh.
    const std::shared_ptr<SkillItem>& AttackSkillItem() const { return _attackSkillItem; }
    void SetAttackSkillItem(std::shared_ptr<SkillItem> item);
    // The effect instance being applied; setting it runs the caster refresh.
    const std::shared_ptr<SkillItem>& OwnerSkillItem() const { return _ownerSkillItem; }
    void SetOwnerSkillItem(std::shared_ptr<SkillItem> item);
    const std::shared_ptr<BattleUnit>& Target() const { return _target; }

    // Makes unit the current target (nothing when it already is); a secondary target gets half the caster's
    // attack values.
    void SetTarget(const std::shared_ptr<BattleUnit>& unit, bool isMainTarget);
    void RefreshCasterFormulaVariables();
    void RefreshTargetFormulaVariables();

    // Whether the condition passes; a null condition fails with a null-access error.
    bool Check(const GdsSkillCondition* condition);

    // Draws the next roll (a cast does so after each processed target).
    void Redraw();
    void Set(std::string_view name, double value);
    void Set(const platform::FormulaName& name, double value);
    // The variable's value, or none.
    const double* Find(std::string_view name) const;

    // The variable name under which a trigger event is present: "eventType-" followed by its member name.
    static std::string EventVariableName(TriggerSkillEvent eventType);
    // The names that applications set, kept in slots of every set's table: setting one costs a store, and one
    // not set is absent as any other name.
    static const platform::FormulaSlotNames& SlotNames();
    // Drops the shared evaluator of the expression conditions (soft reload).
    static void ResetStaticFields();

private:
    // What construction does after the members' defaults: the draw, then the presets.
    void Start();
    // Back to the members' defaults, the table emptied in place.
    void Finish();
    // The caster of the owner instance's skill, or null.
    BattleUnit* Caster() const;
    bool PassesTriggerValue(TriggerSkillEvent eventType) const;

    std::shared_ptr<SkillItem> _attackSkillItem;
    std::shared_ptr<SkillItem> _ownerSkillItem;
    std::shared_ptr<BattleUnit> _target;
};
