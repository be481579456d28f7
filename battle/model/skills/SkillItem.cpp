/*
 * Ties one skill effect to its formulas and to the events of a unit. RegisterTriggerEvent puts
 * OnTriggerEvent on the unit's hooks. When a hook fires, the handler tests the event, fills the
 * condition variables from its arguments and passes the instance to ProcessSkillEffect of its
 * skill; AddActionResult then picks the record a result goes to. Evaluators and split formulas are
 * reused per thread, which keeps new instances cheap. Handlers are bound to a plain pointer, so
 * UnregisterTriggerEvent has to run before the instance dies. After Release an instance applies
 * nothing on later events.
 */
#include "battle/model/skills/SkillItem.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <cmath>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "base/StringHash.h"
#include "base/ThreadSpares.h"

namespace {

// The handler of item on a hook of argument type T: one identity (the item and OnTriggerEvent) on every hook.
template <typename T>
typename BattleUnitEvent<T>::BattleUnitEventHandle HandlerOf(SkillItem* item) {
    return BattleUnitEvent<T>::BattleUnitEventHandle::template Bind<&SkillItem::OnTriggerEvent>(item);
}

template <typename T>
void AddTo(BattleUnitEvent<T>& hook, SkillItem* item, int32_t order) {
    hook.Add(HandlerOf<T>(item), order);
}

// AddTo stores no handle: a handler built anew from the same item stands for the one that was
// added, so the item pointer is enough to take it off.
template <typename T>
void RemoveFrom(BattleUnitEvent<T>& hook, SkillItem* item) {
    hook.Remove(HandlerOf<T>(item));
}

// Helpful and harmful buffs of a unit's buff list that are not hidden.
std::pair<int32_t, int32_t> VisibleBuffCounts(const BattleUnit& unit) {
    int32_t helpful = 0;
    int32_t harmful = 0;
    for (const auto& buff : unit.BuffList) {
        // Empty entries and buffs without a record are passed over like hidden ones. Two visible
        // helpful buffs and one hidden harmful buff give {2, 0}; a dispel type other than these
        // two counts on neither side.
        if (!buff || !buff->GdsBattleBuff || buff->GdsBattleBuff->IsHide) continue;
        if (buff->GdsBattleBuff->DispelType == BuffDispelType::Helpful) ++helpful;
        if (buff->GdsBattleBuff->DispelType == BuffDispelType::Harmful) ++harmful;
    }
    return {helpful, harmful};
}

// The formulas of the thread's instances by text (SkillItem::SplitFormula). Design data holds a bounded number of
// texts, so the lists stay for the thread's life and an instance holds its lists by address.
using SplitFormulas = StringMap<std::unique_ptr<const platform::FormulaTokens>>;
// One map per thread needs no lock. The lists sit behind unique_ptr so that their addresses stay
// the same while the map grows; instances keep those addresses in FormulaTokens.
thread_local SplitFormulas splitFormulas;
// The list handed out last, by its text as kept in the map: the instances a cast makes ask, as a rule, for the
// formulas of the cast before, so a text equal to it is answered without hashing.
struct LastSplit {
    // A view of the map's own key, valid as long as that entry stays in the map.
    std::string_view text;
    const platform::FormulaTokens* tokens = nullptr;
};
thread_local LastSplit lastSplit;

// Evaluators that instances gave back with "repeatAttenuation" still registered, for the thread's next
// instances: an evaluator is large and registering the function goes to the heap.
using SpareEvaluators = base::ThreadSpares<std::unique_ptr<platform::FormulaEvaluator>, 32>;

// The deleter of an instance's evaluator: back to the spares as a new one would be (its own variables, empty),
// unless its functions were cleared.
struct GiveBackEvaluator {
    // Set by Release through std::get_deleter, before the last reference to the evaluator goes.
    bool functionsCleared = false;
    void operator()(platform::FormulaEvaluator* evaluator) const noexcept {
        // Takes ownership first, so the early return below destroys the evaluator instead of
        // leaking it.
        std::unique_ptr<platform::FormulaEvaluator> owned(evaluator);
        if (functionsCleared || SpareEvaluators::Full()) return;
        // Old variables must not travel with the evaluator: a left-over EffectTargetTimes of 2
        // would make "repeatAttenuation" weaken the first hit of the next instance.
        owned->ResetVariables();
        owned->Variables().clear();
        SpareEvaluators::Keep(std::move(owned));
    }
};

}  // namespace

SkillItem::SkillItem(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : EffectItem(effectItem), Skill(skill), FormulaParser(NewFormulaParser()) {}

// The copy starts with its own shared_from_this state and with neither an evaluator nor an
// EffectResult. ProcessAfterClone has to run before the copy evaluates a formula. FormulaTokens
// can be shared because it points to the thread's list, not into the source.
SkillItem::SkillItem(const SkillItem& other)
    : std::enable_shared_from_this<SkillItem>(),
      IsTriggered(other.IsTriggered),
      IsMustShowEffect(other.IsMustShowEffect),
      EffectItem(other.EffectItem),
      Multiply(other.Multiply),
      ResistSkillType(other.ResistSkillType),
      Skill(other.Skill),
      FormulaTokens(other.FormulaTokens),
      _eventType(other._eventType),
      _eventTypeList(other._eventTypeList),
      _hitTimes(other._hitTimes) {}

std::shared_ptr<platform::FormulaEvaluator> SkillItem::NewFormulaParser() {
    std::unique_ptr<platform::FormulaEvaluator> parser;
    // A spare still has its function registered. The pointer captured as self stays right, because
    // the evaluator object itself never moves on the heap; only its ownership changes.
    if (!SpareEvaluators::Take(parser)) {
        parser = std::make_unique<platform::FormulaEvaluator>();
        platform::FormulaEvaluator* self = parser.get();
        parser->RegisterFunction(RepeatAttenuation, [self](std::span<const double> arguments) {
            if (arguments.empty()) throw IndexOutOfRangeException();
            const auto times = self->GetVariable("EffectTargetTimes");
            // From the second hit on the value is multiplied by the rate, rounded down and kept at
            // 1 or more: (101, 0.5) gives 101 on the first hit and 50 on a repeat, and (1, 0.5)
            // gives 1 on both. The second argument is demanded only on a repeat; an unset
            // EffectTargetTimes counts as a first hit.
            if (times && *times > 1) {
                if (arguments.size() < 2) throw IndexOutOfRangeException();
                return std::max(1.0, std::floor(arguments[0] * arguments[1]));
            }
            return arguments[0];
        });
    }
    // The pool allocator serves the shared_ptr's control block only; the evaluator comes from the
    // spares or from make_unique. Should the control block fail to allocate, shared_ptr runs the
    // deleter on the released pointer, so nothing leaks.
    return std::shared_ptr<platform::FormulaEvaluator>(parser.release(), GiveBackEvaluator{},
                                                       BattlePool::Allocator<platform::FormulaEvaluator>{});
}

// Looks at the last list, then at the thread's map, and splits only a text new to both. Only that
// last step uses FormulaParser, so an instance without an evaluator must not ask for a new text.
const platform::FormulaTokens* SkillItem::SplitFormula(std::string_view text) const {
    if (lastSplit.tokens && lastSplit.text == text) return lastSplit.tokens;
    auto it = splitFormulas.find(text);
    if (it == splitFormulas.end()) {
        auto tokens = std::make_unique<const platform::FormulaTokens>(FormulaParser->Split(text));
        it = splitFormulas.emplace(std::string(text), std::move(tokens)).first;
    }
    // The view has to be taken from the map's key, not from the text argument, whose characters
    // may be gone after the call.
    lastSplit = {it->first, it->second.get()};
    return lastSplit.tokens;
}

SkillEffectItemType SkillItem::Type() const {
    if (!EffectItem || !EffectItem->EffectItemData) return SkillEffectItemType::None;
    return EffectItem->EffectItemData->Type;
}

// Completes a copy made by the copy constructor. FormulaTokens needs no step here, since the
// constructor already carried it over.
void SkillItem::ProcessAfterClone(const SkillItem& source) {
    EffectItem = source.EffectItem;
    Skill = source.Skill;
    FormulaParser = NewFormulaParser();
}

void SkillItem::RemoveEffect(const std::shared_ptr<BattleUnit>&, const std::shared_ptr<NewAttackResult>&,
                             const std::shared_ptr<SkillItem>&) {}

// Cuts the instance off from its skill and record, which is what OnTriggerEvent tests to ignore
// late events. The deleter must be marked before FormulaParser is reset, because the reset may run
// it at once and would otherwise put an evaluator without functions among the spares.
void SkillItem::Release() {
    Skill = nullptr;
    EffectItem = nullptr;
    if (FormulaParser) {
        // Without its function the evaluator is no longer one a new instance could take.
        if (auto* giveBack = std::get_deleter<GiveBackEvaluator>(FormulaParser)) giveBack->functionsCleared = true;
        FormulaParser->ClearFunctions();
    }
    EffectResult = nullptr;
    FormulaParser = nullptr;
    FormulaTokens = nullptr;
}

void SkillItem::RegisterTriggerEvent(BattleUnit& target) {
    if (!EffectItem || !EffectItem->Conditions) return;
    // A buff's instance listens with the buff's own order; one owned by a plain skill uses 0.
    const auto* buff = dynamic_cast<const BattleBuff*>(Skill);
    const int32_t order = buff ? buff->Order : 0;
    for (const auto& condition : *EffectItem->Conditions) {
        if (!condition) continue;
        if (const auto* single = dynamic_cast<const GdsSkillConditionTriggerEvent*>(condition.get())) {
            _eventType = single->EventType;
            RegisterTriggerEventToTarget(_eventType, target, order);
        } else if (const auto* multiple = dynamic_cast<const GdsSkillConditionMultipleTriggerEvent*>(condition.get())) {
            // Once this list exists, OnTriggerEvent tests events against it and no longer against
            // _eventType. Calling emplace again starts an empty list, so registering a second time
            // does not pile up old entries.
            _eventTypeList.emplace();
            for (TriggerSkillEvent eventType : multiple->EventTypeList) {
                RegisterTriggerEventToTarget(eventType, target, order);
                _eventTypeList->push_back(eventType);
            }
        }
    }
}

// Gains and losses of mana share one hook, and so do those of health. The hook alone does not tell
// them apart, so an instance waiting for HpMinus depends on the event test in OnTriggerEvent.
void SkillItem::RegisterTriggerEventToTarget(TriggerSkillEvent triggerEvent, BattleUnit& target, int32_t order) {
    switch (triggerEvent) {
        case TriggerSkillEvent::ManaPlus:
        case TriggerSkillEvent::ManaMinus:
            return AddTo(target.ChangeManaEvent, this, order);
        case TriggerSkillEvent::ManaFull:
            return AddTo(target.ManaFullEvent, this, order);
        case TriggerSkillEvent::HpPlus:
        case TriggerSkillEvent::HpMinus:
            return AddTo(target.ChangeHealthEvent, this, order);
        case TriggerSkillEvent::RoundOver:
            return AddTo(target.RoundOverEvent, this, order);
        case TriggerSkillEvent::RoundStart:
            return;  // no hook raises it
        case TriggerSkillEvent::ApplySkillEffect:
            return AddTo(target.ApplySkillEffectEvent, this, order);
        case TriggerSkillEvent::StartNormalAttack:
            return AddTo(target.StartNormalAttackEvent, this, order);
        case TriggerSkillEvent::StartSkillAttack:
            return AddTo(target.StartSkillAttackEvent, this, order);
        case TriggerSkillEvent::BeforeRoundOver:
            return AddTo(target.BeforeRoundOverEvent, this, order);
        case TriggerSkillEvent::Dead:
            return AddTo(target.DeadEvent, this, order);
        case TriggerSkillEvent::BuffChange:
            return AddTo(target.BuffChangeEvent, this, order);
        case TriggerSkillEvent::BeforeCalculateAtk:
            return AddTo(target.BeforeCalculateAttackEvent, this, order);
        case TriggerSkillEvent::TalentTriggerAfterMove:
            return AddTo(target.TalentTriggerAfterMoveEvent, this, order);
        case TriggerSkillEvent::TalentTriggerBeforeMove:
            return AddTo(target.TalentTriggerBeforeMoveEvent, this, order);
        case TriggerSkillEvent::DealtDamageToTarget:
            return AddTo(target.DealtDamageToTargetEvent, this, order);
        case TriggerSkillEvent::ActiveAttackMiss:
            return AddTo(target.ActiveAttackMissEvent, this, order);
    }
    // Reached only by a value that matches no case above; every handled case returns.
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "triggerEvent");
}

// Goes through every hook that RegisterTriggerEventToTarget can use, whatever the conditions say,
// so it works after Release has dropped EffectItem. A hook added there needs its line here too, or
// it would keep a handler bound to a dead instance.
void SkillItem::UnregisterTriggerEvent(BattleUnit& target) {
    RemoveFrom(target.ChangeHealthEvent, this);
    RemoveFrom(target.ChangeManaEvent, this);
    RemoveFrom(target.RoundOverEvent, this);
    RemoveFrom(target.ApplySkillEffectEvent, this);
    RemoveFrom(target.StartNormalAttackEvent, this);
    RemoveFrom(target.BeforeRoundOverEvent, this);
    RemoveFrom(target.StartSkillAttackEvent, this);
    RemoveFrom(target.DeadEvent, this);
    RemoveFrom(target.BuffChangeEvent, this);
    RemoveFrom(target.ManaFullEvent, this);
    RemoveFrom(target.TalentTriggerAfterMoveEvent, this);
    RemoveFrom(target.BeforeCalculateAttackEvent, this);
    RemoveFrom(target.ActiveAttackMissEvent, this);
    RemoveFrom(target.TalentTriggerBeforeMoveEvent, this);
    RemoveFrom(target.DealtDamageToTargetEvent, this);
}

// Filters the event, gathers what conditions and formulas may read, then runs the effect through
// the owning skill. An event outside the registered ones changes nothing but IsTriggered.
void SkillItem::OnTriggerEvent(BaseModelObject* sender, BattleUnitEventArgs& args) {
    IsTriggered = true;
    if (_eventTypeList) {
        if (std::find(_eventTypeList->begin(), _eventTypeList->end(), args.EventType) == _eventTypeList->end()) return;
    } else if (args.EventType != _eventType) {
        return;
    }
    // A released instance has nothing left to apply.
    if (!Skill || !EffectItem) return;
    // The handler may remove this instance's buff (by its own effect): keep both alive for the call.
    const std::shared_ptr<SkillItem> self = shared_from_this();
    const std::shared_ptr<BattleSkill> owningSkill = Skill->shared_from_this();
    auto* senderUnit = dynamic_cast<BattleUnit*>(sender);
    const std::shared_ptr<BattleUnit> target = senderUnit ? senderUnit->shared_from_this() : nullptr;

    // The lease is held until the call ends, since ProcessSkillEffect receives a pointer to its
    // variables.
    const SkillConditionVariables::Lease lease;
    SkillConditionVariables& variables = *lease;
    variables.SetTarget(target, true);
    variables.SetAttackSkillItem(args.SkillItem);
    variables.SetOwnerSkillItem(self);
    // Counts health losses that no skill item caused. The step comes before HitTimes is set, so
    // the current hit is included: the third such loss gives HitTimes 3.
    if (args.EventType == TriggerSkillEvent::HpMinus && !args.SkillItem) _hitTimes = base::WrapAdd(_hitTimes, 1);

    variables.Set(SkillConditionVariables::EventVariableName(args.EventType), 1);
    variables.Set("HitTimes", _hitTimes);
    // The turn is counted from 1: with TotalTurns 3, a buff whose Turns is 3 gives BuffTurn 1, and
    // one whose Turns is 1 gives 3.
    if (const auto* buff = dynamic_cast<const BattleBuff*>(Skill))
        variables.Set("BuffTurn", base::WrapAdd(base::WrapSub(buff->TotalTurns, buff->Turns), 1));

    auto targets = MakePooled<SkillTargets>();
    targets->AllTargets.push_back(target);

    if (auto* attack = dynamic_cast<AttackEventArgs*>(&args)) {
        // A health gain fills TargetHpDelta and zeroes the damage variables; a loss does the
        // reverse. A delta of 0 takes the loss branch.
        if (attack->Delta > 0) {
            variables.Set("DmgGet", 0);
            variables.Set("DmgDealt", 0);
            variables.Set("TargetHpDelta", static_cast<double>(attack->Delta));
        } else {
            variables.Set("DmgGet", static_cast<double>(attack->Delta));
            variables.Set("DmgDealt", static_cast<double>(attack->RealDelta));
            variables.Set("TargetHpDelta", 0);
            if (attack->Attacker) variables.AttackElement = attack->Attacker->Element();
            // The unit that raised this event is the one that dealt the damage. The struck unit
            // replaces it both in the target list and as the target the conditions look at.
            if (_eventType == TriggerSkillEvent::DealtDamageToTarget) {
                targets->AllTargets = {attack->Target};
                variables.SetTarget(attack->Target, true);
            }
        }
    } else if (auto* apply = dynamic_cast<ApplySkillEffectArgs*>(&args)) {
        if (apply->Attacker) variables.AttackElement = apply->Attacker->Element();
    } else if (dynamic_cast<ChangeManaArgs*>(&args)) {
        variables.Set("TargetManaDelta", static_cast<double>(args.Delta));
    } else if (dynamic_cast<BuffChangeArgs*>(&args)) {
        // The counts are read from the sender's buff list, so a sender that is not a unit cannot
        // be served.
        if (!senderUnit) throw InvalidOperationException("A buff change was raised by no unit.");
        const auto [helpful, harmful] = VisibleBuffCounts(*senderUnit);
        variables.Set("HelpfulBuffCount", helpful);
        variables.Set("HarmfulBuffCount", harmful);
    } else if (auto* before = dynamic_cast<BeforeCalculateAtkArgs*>(&args)) {
        // The counts describe the defender here, not the unit that raised the event.
        const auto [helpful, harmful] = VisibleBuffCounts(*before->Defender);
        variables.Set("HelpfulBuffCount", helpful);
        variables.Set("HarmfulBuffCount", harmful);
    } else {
        // For this target choice the sender must not stand in as the target, so no prepared list
        // is passed on.
        if (EffectItem->TargetCount == SkillEffectObject::CurrentRoundNormalAttackTargets) targets = nullptr;
        if (!senderUnit) throw InvalidOperationException("A unit event was raised by no unit.");
        variables.Set("TriggerTalentProtect", senderUnit->TriggerTalentProtect);
        variables.Set("TriggerTalentCompanion", senderUnit->TriggerTalentCompanion);
    }

    if (!args.Result) throw InvalidOperationException("A triggered skill effect needs an event with a result.");
    NewAttackResult& result = *args.Result;
    // Gives the attack result a target record before the skill runs, and keeps one that is already
    // there.
    if (!result.TargetEffectResult) result.TargetEffectResult.emplace();
    // On Dead no target list is passed, so the unit that died is not handed over as a prepared
    // target.
    owningSkill->ProcessSkillEffect(args.Result, self, args.EventType == TriggerSkillEvent::Dead ? nullptr : targets,
                                    &variables, &args);
}

// Stops at the first condition that fails, leaving later ones unchecked. Without includeRandom a
// random condition is skipped and so cannot fail the check.
bool SkillItem::CheckConditions(SkillConditionVariables& variables, bool includeRandom) const {
    if (!EffectItem || !EffectItem->Conditions) return true;
    for (const auto& condition : *EffectItem->Conditions) {
        if (condition && condition->Type == SkillCheckCondition::Random && !includeRandom) continue;
        if (!variables.Check(condition.get())) return false;
    }
    return true;
}

// The first matching place wins: the effect result of the event's skill item, then this instance's
// own at RoundOver, then the event's attack result. A mana result at RoundOver thus goes to
// EffectResult, if there is one, and not to ManaActionResults. With args present effectResult is
// never used, and a result without a place is dropped.
void SkillItem::AddActionResult(const std::shared_ptr<ActionResult>& actionResult,
                                const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) {
    if (args) {
        if (args->SkillItem && args->SkillItem->EffectResult) {
            NewAttackResult::Ensure(args->SkillItem->EffectResult->ActionResults).push_back(actionResult);
            return;
        }
        if (args->EventType == TriggerSkillEvent::RoundOver && EffectResult) {
            NewAttackResult::Ensure(EffectResult->ActionResults).push_back(actionResult);
            return;
        }
        if (!args->Result) return;
        NewAttackResult& result = *args->Result;
        switch (actionResult->ActionResultType) {
            case ActionResultType::Mana:
                NewAttackResult::Ensure(result.ManaActionResults).push_back(actionResult);
                return;
            case ActionResultType::Health:
            case ActionResultType::BuffChangeHealth:
                NewAttackResult::Ensure(result.NormalAttackResults).push_back(actionResult);
                return;
            case ActionResultType::Buff:
                NewAttackResult::Ensure(result.BuffResults).push_back(actionResult);
                return;
            case ActionResultType::AddMinion:
            case ActionResultType::RemoveMinion:
                NewAttackResult::Ensure(result.MinionResults).push_back(actionResult);
                return;
            case ActionResultType::TriggerTalent:
                NewAttackResult::Ensure(result.TriggerTalentResult).push_back(actionResult);
                return;
            default:
                return;  // the event's result has no list for it
        }
    }
    if (!effectResult) return;
    // Talent triggers belong to the whole attack, not to one target. If the attack result is
    // already gone, the action result is dropped.
    if (actionResult->ActionResultType == ActionResultType::TriggerTalent) {
        // The owning attack result is kept alive by the cast that files into it.
        if (const auto attackResult = effectResult->AttackResult.lock())
            NewAttackResult::Ensure(attackResult->TriggerTalentResult).push_back(actionResult);
        return;
    }
    NewAttackResult::Ensure(effectResult->ActionResults).push_back(actionResult);
}

void SkillItem::AppendActionResult(const std::shared_ptr<::TargetEffectResult>& effectResult,
                                   std::shared_ptr<ActionResult> actionResult) {
    if (effectResult) NewAttackResult::Ensure(effectResult->ActionResults).push_back(std::move(actionResult));
}

// Kinds that differ by 32 share a bit: 1 and 33 both give 2.
int64_t SkillItem::KindBit(int32_t kind) {
    // The shift of a 32-bit one by the kind modulo 32, read as a signed 32-bit value and widened with its sign.
    const auto bit = static_cast<uint32_t>(1) << static_cast<uint32_t>(kind & 31);
    return static_cast<int64_t>(static_cast<int32_t>(bit));
}

void SkillItem::AddResistSkillType(int32_t kind) { ResistSkillType |= KindBit(kind); }

bool SkillItem::IsResistSkillType(int32_t kind) const { return (ResistSkillType & KindBit(kind)) > 0; }
