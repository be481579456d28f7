/*
 * Turns a formula into a change of one attribute of a unit, reports it, and can take it back
 * later. ApplyEffect works out the amount, reads the old value and lets the operator decide the
 * step. ChangeAttrValue then sends health and mana through the unit's own change methods, and
 * other attributes through AddToAttr. Reads and writes go straight to the unit when _onUnit is
 * set, otherwise through a UnitContext. _accumulateDelta links the calls: it feeds the cap of the
 * next application and is the amount RemoveEffect reverses.
 */
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

// The context that names the unit of an attribute read or change, {key: unit}. Building one goes to the heap, so
// the thread's one context is refilled in place while no other read or change holds it; a nested one builds its
// own. The unit is dropped from the shared context as soon as the call ends.
struct SharedContext {
    RuleContext context;
    bool busy = false;
    ~SharedContext();
};
thread_local bool sharedContextGone = false;  // trivially destructible, so it can still be read then
thread_local SharedContext sharedContext;
// Thread-local objects are destroyed at thread exit; the flag makes a UnitContext built after that
// use its own map instead of the dead one.
SharedContext::~SharedContext() { sharedContextGone = true; }

// Holds the context for one call. own_ is filled only when the shared context can't be used, and
// that also tells the destructor what to release. Not copyable, because context_ may point into
// own_ and a copy would release the shared context twice.
class UnitContext {
public:
    UnitContext(const std::optional<std::string>& key, const std::shared_ptr<BattleUnit>& unit) {
        const std::string_view name = key ? std::string_view(*key) : std::string_view();
        // sharedContextGone has to be tested first: sharedContext may not be touched once it is
        // destroyed.
        if (sharedContextGone || sharedContext.busy) {
            context_ = &own_.emplace(RuleContext{{std::string(name), unit}});
            return;
        }
        RuleContext& context = sharedContext.context;
        // A key can't be changed inside the map, so the node is taken out, renamed and put back,
        // which reuses its memory. When the last call used the same name, only the unit is
        // replaced.
        if (context.size() != 1 || context.begin()->first != name) {
            auto entry = context.empty() ? RuleContext::node_type() : context.extract(context.begin());
            context.clear();
            if (entry.empty()) {
                context.emplace(std::string(name), unit);
            } else {
                entry.key().assign(name);
                entry.mapped() = unit;
                context.insert(std::move(entry));
            }
        } else {
            context.begin()->second = unit;
        }
        // Set only once the map is filled: if filling throws, the destructor never runs, and the
        // context must not stay marked as taken.
        sharedContext.busy = true;
        context_ = &context;
    }
    ~UnitContext() {
        if (own_) return;
        // The entry stays with its key for the next call; only the unit is let go, and before busy
        // is cleared, so code run by that release still finds the context taken.
        sharedContext.context.begin()->second = nullptr;
        sharedContext.busy = false;
    }
    UnitContext(const UnitContext&) = delete;
    UnitContext& operator=(const UnitContext&) = delete;

    const RuleContext* get() const { return context_; }

private:
    std::optional<RuleContext> own_;
    const RuleContext* context_ = nullptr;
};

constexpr std::string_view kHealth = "health";
constexpr std::string_view kMana = "mana";
constexpr std::string_view kTurns = "turns";

// delta x (ratio + 10000) / 10000 in 64-bit integers, truncating toward zero.
int64_t Boosted(int64_t delta, int64_t ratio) {
    // A delta of 200 with ratio 2500 gives 200 x 12500 / 10000 = 250; a delta of 3 with ratio 5000
    // gives 4, not 4.5. The ratio is in ten-thousandths, so 0 leaves delta as it is.
    return base::WrapDiv(base::WrapMul(delta, base::WrapAdd(ratio, int64_t{10000})), int64_t{10000});
}

}  // namespace

SkillItemChangeUnifiedAttr::SkillItemChangeUnifiedAttr(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    if (!effectItem) return;
    // The record's data is, as a rule, of this kind exactly: then the type test answers without the cast's walk.
    const GdsSkillItemData* data = effectItem->EffectItemData.get();
    // A derived record fails the exact test and is still accepted by the dynamic_cast. Any other
    // kind leaves _itemData null, and ApplyEffect and RemoveEffect then do nothing.
    _itemData = data && typeid(*data) == typeid(GdsSkillItemDataChangeUnifiedAttr)
                    ? static_cast<const GdsSkillItemDataChangeUnifiedAttr*>(data)
                    : dynamic_cast<const GdsSkillItemDataChangeUnifiedAttr*>(data);
    if (!_itemData) return;
    const UnifiedAttr* attr = _itemData->Attr.get();
    // The exact type is required: an address class derived from UnifiedAttrBattleUnit, or one
    // without a key, goes through the context path instead.
    _onUnit = attr && typeid(*attr) == typeid(UnifiedAttrBattleUnit) && attr->TargetKey;
    FormulaTokens = SplitFormula(_itemData->ValueFormula);
    // An empty formula leaves its pointer null, which ApplyEffect takes as no stacking or no cap.
    if (!_itemData->StackFormula.empty()) StackTokens = SplitFormula(_itemData->StackFormula);
    if (!_itemData->MaxValueFormula.empty()) _maxTokens = SplitFormula(_itemData->MaxValueFormula);
}

// _onUnit was worked out from the address in _itemData, so the two must be copied together.
// _accumulateDelta is left alone, so an item made by CloneObject goes on from the source's running
// total.
void SkillItemChangeUnifiedAttr::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemChangeUnifiedAttr*>(&source)) {
        _itemData = same->_itemData;
        _onUnit = same->_onUnit;
    }
}

// Drops the sign, since the operator gives the direction: both 12.7 and -12.7 become 12. The
// caller must have set the parser's variables.
int64_t SkillItemChangeUnifiedAttr::Magnitude(const platform::FormulaTokens& tokens) {
    return base::SaturateToInt64(std::fabs(FormulaParser->Evaluate(tokens)));
}

// Sets the variables itself and rounds up where Magnitude cuts off: -12.2 gives 13 here and 12
// there.
int64_t SkillItemChangeUnifiedAttr::GetValue(const BattleUnit& target, platform::FormulaVariableMap& variables) {
    if (target.Health() < 1) return 0;
    FormulaParser->SetVariables(variables);
    return base::SaturateToInt64(std::ceil(std::fabs(FormulaParser->Evaluate(*FormulaTokens))));
}

// The plain step, without healing or mana bonuses. RemoveEffect uses it too, so what it gives back
// is not scaled again.
void SkillItemChangeUnifiedAttr::AddToAttr(const std::shared_ptr<BattleUnit>& unit, int64_t value) const {
    if (_onUnit) {
        // The address's own step on the unit, which a context naming only the unit would find.
        if (unit) _itemData->Attr->AddTo(*unit, value);
        return;
    }
    // Must live until Add returns. If Add leads to another attribute change on this thread, that
    // one finds the shared context busy and builds its own.
    const UnitContext context(_itemData->Attr->TargetKey, unit);
    _itemData->Attr->Add(nullptr, value, context.get(), 0);
}

int64_t SkillItemChangeUnifiedAttr::ReadAttr(const std::shared_ptr<BattleUnit>& unit) const {
    if (_onUnit) return unit ? _itemData->Attr->ValueOf(*unit) : 0;
    const UnitContext context(_itemData->Attr->TargetKey, unit);
    return _itemData->Attr->GetValue(nullptr, context.get());
}

// For health and mana the result is what the unit's method returned, which can differ from delta;
// for other attributes it is delta itself. Add and Minus put this result into _accumulateDelta.
int64_t SkillItemChangeUnifiedAttr::ChangeAttrValue(int64_t delta, const std::shared_ptr<BattleUnit>& target,
                                                    const std::shared_ptr<::TargetEffectResult>& effectResult,
                                                    const std::shared_ptr<BattleUnit>& caster) {
    const std::string_view name = _itemData->Attr->NameView();
    const std::shared_ptr<NewAttackResult> attackResult = effectResult ? effectResult->AttackResult.lock() : nullptr;
    if (name == kHealth) {
        if (delta > 0) {
            // Bonuses are summed before they are applied, not multiplied in turn: 500 + 1000 + 500
            // + 0 gives ratio 2000, so 100 becomes 120. Without a caster its part counts as 0, and
            // losses are not scaled.
            int64_t ratio = base::WrapAdd(target->TroopHealBonus(), target->HpHealedBoost);
            ratio = base::WrapAdd(ratio, caster ? caster->HpHealsBoost : int64_t{0});
            ratio = base::WrapAdd(ratio, target->TalentHealthChangeBonus);
            delta = Boosted(delta, ratio);
        }
        return target->ChangeHealth(delta, attackResult, caster, shared_from_this(), false, false);
    }
    if (name == kMana) {
        if (delta > 0) {
            const int64_t speed = base::WrapAdd(base::WrapAdd(target->TroopManaBonus(), target->EquipmentManaBonus),
                                                target->TalentManaChangeBonus);
            // The maximum limits only the speed sum; ManaBoost comes on top of it. With a maximum
            // of 3000, speed 4000 and boost 1000, the ratio is 4000 and a delta of 50 becomes 70.
            const int64_t limited = std::min(static_cast<int64_t>(Attacker::BattleSetting().ManaSpeedMaximum), speed);
            delta = Boosted(delta, base::WrapAdd(target->ManaBoost(), limited));
        }
        return target->ChangeMana(delta, attackResult, shared_from_this());
    }
    AddToAttr(target, delta);
    return delta;
}

void SkillItemChangeUnifiedAttr::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                             platform::FormulaVariableMap& variables,
                                             const std::shared_ptr<::TargetEffectResult>& effectResult,
                                             BattleUnitEventArgs* args) {
    if (!target || target->Health() < 1 || !_itemData) return;
    int64_t b = 0;
    int64_t cap = 0;
    // A stackable item brings its finished value, so the formulas are not evaluated and cap stays
    // 0, which means no cap.
    if (CanStackWithSameTypeSkillItem) {
        b = StackableValue;
    } else {
        FormulaParser->SetVariables(variables);
        const int64_t v = Magnitude(*FormulaTokens);
        // Each formula is truncated before they are combined: 10.9 with a stack value of 4.9 and
        // Multiply 3 gives 10 + 3 x 4 = 22.
        b = (StackTokens && Multiply >= 1) ? base::WrapAdd(v, base::WrapMul(int64_t{Multiply}, Magnitude(*StackTokens)))
                                           : v;
        if (_maxTokens) cap = Magnitude(*_maxTokens);
    }
    // Has to come before the old value is read, so that the new change starts from the attribute
    // without the last one. RemoveEffect needs the total, so it is zeroed only afterwards. For
    // health, mana and turns RemoveEffect returns early, and only the cap's count starts again.
    if (_itemData->IsResetLastEffect) {
        RemoveEffect(target, nullptr, nullptr);
        _accumulateDelta = 0;
    }
    const int64_t old = ReadAttr(target);
    const std::string_view name = _itemData->Attr->NameView();
    const std::shared_ptr<BattleUnit> caster = Skill ? Skill->Owner() : nullptr;

    int64_t change = 0;
    AttackResultEnum kind = AttackResultEnum::HealthChange;
    switch (_itemData->Operator) {
        case SkillEffectOperator::Add: {
            // Cuts off what would pass the cap: with 80 already made, b = 30 and a cap of 100, the
            // excess is 10 and b becomes 20.
            if (cap > 0)
                b = base::WrapSub(b, std::max(base::WrapSub(base::WrapAdd(b, _accumulateDelta), cap), int64_t{0}));
            const int64_t done = ChangeAttrValue(b, target, effectResult, caster);
            _accumulateDelta = base::WrapAdd(_accumulateDelta, done);
            change = done;
            if (name == kHealth && b > 0) kind = AttackResultEnum::Heal;
            break;
        }
        case SkillEffectOperator::Minus: {
            // Minus makes the total negative, so its size is compared: a total of -80, b = 30 and
            // a cap of 100 leave a step of -20.
            if (cap > 0) {
                const int64_t spent = _accumulateDelta < 0 ? base::WrapNeg(_accumulateDelta) : _accumulateDelta;
                b = base::WrapSub(b, std::max(base::WrapSub(base::WrapAdd(b, spent), cap), int64_t{0}));
            }
            const int64_t done = ChangeAttrValue(base::WrapNeg(b), target, effectResult, caster);
            _accumulateDelta = base::WrapAdd(_accumulateDelta, done);
            change = done;
            break;
        }
        // The wanted value becomes a step: old 80 and b = 50 give -30. The cap plays no part, and
        // the total and the report take this difference, not the returned one.
        case SkillEffectOperator::ChangeTo:
            ChangeAttrValue(base::WrapSub(b, old), target, effectResult, caster);
            _accumulateDelta = base::WrapAdd(_accumulateDelta, base::WrapSub(b, old));
            change = base::WrapSub(b, old);
            break;
        case SkillEffectOperator::Steal:
            change = b;
            if (old >= 1) {
                AddToAttr(target, base::WrapNeg(old));
                if (caster) AddToAttr(caster, old);
            }
            break;
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "Operator");
    }

    // Only health, mana and turns produce a result; other attributes change without one. Current
    // values are read from the unit after the change.
    if (name == kHealth) {
        // Skill may be a buff or a plain skill; a buff's result also carries its record.
        if (const auto* buff = dynamic_cast<const BattleBuff*>(Skill)) {
            auto param = MakePooled<ActionResultParam>();
            param->AttackResultEnum = kind;
            param->OldValue = static_cast<int32_t>(old);
            param->CurrentValue = static_cast<int32_t>(target->Health());
            param->ChangeValue = static_cast<int32_t>(change);
            param->ElementEnum = ElementEnum::None;
            param->GdsBattleBuff = buff->GdsBattleBuff;
            AddActionResult(MakePooled<ActionResult>(target, param, ActionResultType::BuffChangeHealth, true),
                            effectResult, args);
        } else {
            AddActionResult(MakePooled<ActionResult>(
                                target,
                                HealthChange(kind, static_cast<int32_t>(old), static_cast<int32_t>(target->Health()),
                                             static_cast<int32_t>(change), ElementEnum::None),
                                ActionResultType::Health, true),
                            effectResult, args);
        }
    } else if (name == kMana) {
        AddActionResult(MakePooled<ActionResult>(
                            target, ManaChange(static_cast<int32_t>(old), static_cast<int32_t>(target->Mana()), false),
                            ActionResultType::Mana, true),
                        effectResult, args);
    } else if (name == kTurns) {
        AddActionResult(MakePooled<ActionResult>(target, target->Turn(), ActionResultType::Turns, true), effectResult,
                        args);
    }
}

void SkillItemChangeUnifiedAttr::RemoveEffect(const std::shared_ptr<BattleUnit>& target,
                                              const std::shared_ptr<NewAttackResult>&,
                                              const std::shared_ptr<SkillItem>&) {
    if (!_itemData || !target) return;
    const std::string_view name = _itemData->Attr->NameView();
    // Changes to these three are kept when the effect ends.
    if (name == kHealth || name == kMana || name == kTurns) return;
    const int64_t old = ReadAttr(target);
    switch (_itemData->Operator) {
        case SkillEffectOperator::Add:
        case SkillEffectOperator::Minus:
        case SkillEffectOperator::ChangeTo:
            // Negating the signed total undoes both directions: 30 added is taken off, and a total
            // of -20 gives 20 back.
            AddToAttr(target, base::WrapNeg(_accumulateDelta));
            break;
        case SkillEffectOperator::Steal:
            if (old >= 1) {
                AddToAttr(target, _accumulateDelta);
                if (const auto caster = Skill ? Skill->Owner() : nullptr)
                    AddToAttr(caster, base::WrapNeg(_accumulateDelta));
            }
            break;
        default:
            break;
    }
}
