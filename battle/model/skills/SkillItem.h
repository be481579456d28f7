#pragma once
// One skill effect record in use within a battle: the instance a cast applies to each of its targets, or that
// a buff applies once and that then keeps listening to the hooks of the unit it sits on. The base holds what
// every kind shares: the evaluator of its formulas, the condition check, the trigger registration and handler,
// the routing of the kinds' action results and the bits of the effect kinds it resists. Each kind adds its
// ApplyEffect (and RemoveEffect) in a class of its own; Create picks the class by the data's kind.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/model/units/BattleUnitEventArgs.h"
#include "gamedata/skills/SkillEnums.h"
#include "platform/formula/FormulaEvaluator.h"

namespace Foundation {
class CloneContext;
}
class ActionResult;
class BaseModelObject;
class BattleSkill;
class BattleUnit;
class GdsSkillEffectItem;
class NewAttackResult;
class SkillConditionVariables;
class TargetEffectResult;

class SkillItem : public std::enable_shared_from_this<SkillItem> {
public:
    // The name of the local function that attenuates repeated hits of one target within a cast.
    static constexpr std::string_view RepeatAttenuation = "repeatAttenuation";

    SkillItem(BattleSkill* skill, const GdsSkillEffectItem* effectItem);
    virtual ~SkillItem() = default;

    // The instance of the class the effect data's kind selects (SkillItemNone for kinds without behaviour, for
    // a record without effect data and for unknown kinds).
    static std::shared_ptr<SkillItem> Create(BattleSkill* skill, const GdsSkillEffectItem* effectItem);

    // Set on every call of the trigger handler, before the event is tested.
    bool IsTriggered = false;
    // A target failing the conditions of a cast still gets a shown result.
    bool IsMustShowEffect = false;
    const GdsSkillEffectItem* EffectItem = nullptr;
    // The result record of the application under way; not carried by a copy.
    std::shared_ptr<::TargetEffectResult> EffectResult;
    // The stack count the owning buff hands over before each application.
    int32_t Multiply = 0;
    // The effect kinds this instance resists, one bit per kind modulo 32.
    int64_t ResistSkillType = 0;
    // The skill or buff that owns the instance; it owns the instance, so this is a plain back reference.
    BattleSkill* Skill = nullptr;
    // This instance's own evaluator (with "repeatAttenuation" registered); none after Release.
    std::shared_ptr<platform::FormulaEvaluator> FormulaParser;
    // The kind's main formula (SplitFormula); none after Release.
    const platform::FormulaTokens* FormulaTokens = nullptr;

    // The effect kind of the record's effect data; None without data.
    SkillEffectItemType Type() const;
    int32_t HitTimes() const { return _hitTimes; }
    void SetHitTimes(int32_t value) { _hitTimes = value; }
    TriggerSkillEvent EventType() const { return _eventType; }
    const std::optional<std::vector<TriggerSkillEvent>>& EventTypeList() const { return _eventTypeList; }

    // A copy carrying the members a copy of the battle state carries; ProcessAfterClone completes it.
    virtual std::shared_ptr<SkillItem> CloneObject() const = 0;
    // Takes the record and the skill from the instance copied from; the copy gets an evaluator of its own, so
    // that releasing or re-binding one of the two never reaches the other's formulas.
    virtual void ProcessAfterClone(const SkillItem& source);
    // Points the shared members of a fresh copy at their copies; kinds that hold units override it.
    virtual void CloneMembers(Foundation::CloneContext&) {}
    // Applies the effect to target (none for board effects) with the application's formula variables.
    virtual void ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                             const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) = 0;
    // Takes a buff's effect off target; the base does nothing.
    virtual void RemoveEffect(const std::shared_ptr<BattleUnit>& target,
                              const std::shared_ptr<NewAttackResult>& attackResult,
                              const std::shared_ptr<SkillItem>& usingSkillItem);
    virtual void Release();
    // Registers the handler on the hooks of target for the events of the trigger conditions.
    virtual void RegisterTriggerEvent(BattleUnit& target);
    // Takes the handler off all fifteen hooks of target.
    virtual void UnregisterTriggerEvent(BattleUnit& target);

    // Registers the handler for one event on the hook of target that raises it, with order; RoundStart has no
    // hook. An event above 17 fails with an argument-out-of-range error.
    void RegisterTriggerEventToTarget(TriggerSkillEvent triggerEvent, BattleUnit& target, int32_t order);
    // The handler of every hook the instance listens to.
    void OnTriggerEvent(BaseModelObject* sender, BattleUnitEventArgs& args);

    // True without conditions; otherwise every condition passes (random ones only when includeRandom).
    bool CheckConditions(SkillConditionVariables& variables, bool includeRandom) const;

    // Files an action result of a kind: to the attacking instance's effect result, this instance's, or the
    // event's attack result by the action's type.
    void AddActionResult(const std::shared_ptr<ActionResult>& actionResult,
                         const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args);

    // Appends an action result straight to the effect result's action list (none: dropped).
    static void AppendActionResult(const std::shared_ptr<::TargetEffectResult>& effectResult,
                                   std::shared_ptr<ActionResult> actionResult);

    // The split form of a formula of the effect data, kept by its text for the thread's life: every instance of
    // a record (a cast makes new ones) shares one list, so a cast splits none of its formulas again. Instances'
    // evaluators all have every feature, so one split serves them all; a malformed formula raises the split's
    // error each time and is not kept.
    const platform::FormulaTokens* SplitFormula(std::string_view text) const;

    void AddResistSkillType(int32_t kind);
    bool IsResistSkillType(int32_t kind) const;

protected:
    SkillItem(const SkillItem& other);
    SkillItem& operator=(const SkillItem&) = delete;

private:
    // A new evaluator with every predefined function and "repeatAttenuation".
    static std::shared_ptr<platform::FormulaEvaluator> NewFormulaParser();
    // The widened bit of a kind: 1 shifted by (kind mod 32) as a signed 32-bit value, sign-extended.
    static int64_t KindBit(int32_t kind);

    TriggerSkillEvent _eventType{};
    std::optional<std::vector<TriggerSkillEvent>> _eventTypeList;
    int32_t _hitTimes = 0;
};

// The kind of every effect without behaviour of its own: applying it changes nothing.
class SkillItemNone final : public SkillItem {
public:
    using SkillItem::SkillItem;
    SkillItemNone(const SkillItemNone&) = default;

    std::shared_ptr<SkillItem> CloneObject() const override { return std::make_shared<SkillItemNone>(*this); }
    void ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap&,
                     const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs*) override {}
};
