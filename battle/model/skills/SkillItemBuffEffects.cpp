/*
 * Carries out two effects on the buffs a unit holds: a dispel by dispel type, and a checkout that
 * runs matching buffs' items at once and then removes the buffs. Both first pick buffs from the
 * target's list and remove them in a later loop through RemoveBuff, passing this item as the
 * cause. The dispel reports through counters in the caller's variable map and through a flag on
 * the skill, which makes the order in which targets are handled matter. The checkout gives each
 * item a result of its own and merges its actions into the caller's effect result.
 */
#include "battle/model/skills/SkillItemBuffEffects.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

// The one cover type that can still be dispelled from a taunter's allies.
constexpr std::string_view kTauntCoverType = "taunt";

// Returns a reference into the map, not a copy, so increments made through it are seen by whoever
// reads the same map afterwards.
double& RequiredVariable(platform::FormulaVariableMap& variables, std::string_view name) {
    auto it = variables.find(name);
    if (it == variables.end()) throw KeyNotFoundException("The given key '" + std::string(name) + "' was not present.");
    return it->second;
}

}  // namespace

// ---- Dispel ----------------------------------------------------------------------------------------------

SkillItemClearBuff::SkillItemClearBuff(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // A null effect item or data of another kind gives null here, and the fields then keep their
    // defaults from the header.
    const auto* data =
        effectItem ? dynamic_cast<const GdsSkillItemDataClearBuff*>(effectItem->EffectItemData.get()) : nullptr;
    if (!data) return;
    _buffType = data->DispelType;
    isIgnoreDispelable = data->IsUnDispellable;
}

// Works in two passes: the first chooses buffs and files the protected ones, the second counts and
// removes. The closing buff result is appended even when nothing was chosen.
void SkillItemClearBuff::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                     const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    if (!target || !Skill) return;
    // The three counters are looked up before the target is touched, so a missing key throws while
    // its buffs are still intact.
    double& helpful = RequiredVariable(variables, "ClearHelpfulBuffs");
    double& harmful = RequiredVariable(variables, "ClearHarmfulBuffs");
    double& cleared = RequiredVariable(variables, "ClearBuffs");
    // Held here: a removed buff may be this instance's own skill.
    const std::shared_ptr<BattleSkill> skill = Skill->shared_from_this();
    const std::shared_ptr<BattleUnit> caster = skill->Owner();
    const bool opposing = !BattleUnit::IsSameSide(caster.get(), *target);

    const BattleUnit* taunter = nullptr;
    // The flag sits on the skill, so it outlasts this call and affects targets handled later in
    // the cast. Opposing units handled before the taunter are dispelled normally. The taunter
    // itself is remembered so that the flag it has just set does not protect its own buffs.
    if (target->IsTaunt && opposing) {
        skill->isDispelTaunt = true;
        taunter = target.get();
    }
    std::vector<std::shared_ptr<BattleBuff>> chosen;
    for (const auto& buff : target->BuffList) {
        if (!buff || buff->GdsBattleBuff->BuffType != BuffTypeEnum::NormalBuff) continue;
        const GdsBattleBuff& record = *buff->GdsBattleBuff;
        // Once an opposing taunter has been dispelled in this cast, its allies keep all but their taunts.
        if (target.get() != taunter && skill->isDispelTaunt && record.CoverType != kTauntCoverType && opposing) {
            // This comes before the dispel type test, so a protected unit with three normal
            // non-taunt buffs files three of these results, whatever type the effect dispels.
            AppendActionResult(effectResult, MakePooled<ActionResult>(target, std::monostate{},
                                                                      ActionResultType::ProtectedByTaunt, true));
            continue;
        }
        // The ignore flag overrides only IsPossibleToDispel. A matching buff with
        // IsPossibleToDispel false goes when the flag is set, but one marked IsTrueUnDispellable
        // stays either way.
        if (!record.IsTrueUnDispellable && record.DispelType == _buffType &&
            (record.IsPossibleToDispel || isIgnoreDispelable))
            chosen.push_back(buff);
    }
    const std::shared_ptr<NewAttackResult> attackResult = effectResult ? effectResult->AttackResult.lock() : nullptr;
    // Removal waits until the walk over BuffList has ended, because RemoveBuff changes that list.
    for (const auto& buff : chosen) {
        // Each chosen buff has the dispel type _buffType, so a single call raises either the
        // harmful or the helpful count, never both. Any type other than Harmful counts as helpful.
        // With ClearBuffs at 1 and two harmful buffs chosen, ClearHarmfulBuffs grows by 2 and
        // ClearBuffs ends at 3.
        if (buff->GdsBattleBuff->DispelType == BuffDispelType::Harmful) {
            harmful += 1;
        } else {
            helpful += 1;
        }
        cleared += 1;
        target->RemoveBuff(attackResult, buff, shared_from_this());
    }
    AppendActionResult(effectResult, MakePooled<ActionResult>(target, MakePooled<BuffChangeData>(target),
                                                              ActionResultType::Buff, true));
}

// ---- Checkout --------------------------------------------------------------------------------------------

SkillItemCheckoutBuff::SkillItemCheckoutBuff(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // A non-owning pointer into the effect item's data, which therefore has to outlive this
    // instance. It is null for data of another kind, and isCheckout then matches nothing.
    if (effectItem) _gdsData = dynamic_cast<const GdsSkillItemCheckoutBuff*>(effectItem->EffectItemData.get());
}

void SkillItemCheckoutBuff::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemCheckoutBuff*>(&source)) _gdsData = same->_gdsData;
}

// Both lists act as filters, and an empty list filters nothing. A buff that gets past the dispel
// types must still have its cover type listed when CoverTypes is not empty.
bool SkillItemCheckoutBuff::isCheckout(const BattleBuff& buff) const {
    if (!_gdsData) return false;
    const GdsBattleBuff& record = *buff.GdsBattleBuff;
    if (!_gdsData->DispelTypes.empty()) {
        // The dispel types only reject a buff through a negative listed value equal to its own.
        const auto dispelType = static_cast<int32_t>(record.DispelType);
        const auto it = std::find(_gdsData->DispelTypes.begin(), _gdsData->DispelTypes.end(), dispelType);
        if ((it != _gdsData->DispelTypes.end() ? *it : 0) < 0) return false;
    }
    if (!_gdsData->CoverTypes.empty())
        return std::find(_gdsData->CoverTypes.begin(), _gdsData->CoverTypes.end(), record.CoverType) !=
               _gdsData->CoverTypes.end();
    return true;
}

void SkillItemCheckoutBuff::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap&,
                                        const std::shared_ptr<::TargetEffectResult>& effectResult,
                                        BattleUnitEventArgs*) {
    if (!target || !effectResult) return;
    const std::shared_ptr<NewAttackResult> attackResult = effectResult->AttackResult.lock();
    // The effect result holds its attack result weakly. Once that has expired there is nothing to
    // settle into, and the buffs stay untouched.
    if (!attackResult) return;
    // One target list holding just this unit is shared by all the items settled below.
    auto targets = MakePooled<SkillTargets>();
    targets->AllTargets.push_back(target);
    std::vector<std::shared_ptr<BattleBuff>> settled;

    // The variables are borrowed through the lease, so it has to stay in scope for as long as the
    // reference is used.
    const SkillConditionVariables::Lease lease;
    SkillConditionVariables& variables = *lease;
    variables.SetTarget(target, true);
    // Items settled here see the round over variable at 1, as though the round had ended, although
    // the checkout can run at another moment. HitTimes comes from this effect, not from the buff
    // being settled.
    variables.Set(SkillConditionVariables::EventVariableName(TriggerSkillEvent::RoundOver), 1);
    variables.Set("HitTimes", HitTimes());

    // The list as it stands: settling may remove buffs (their own effects or the hooks they raise).
    const BattleUnit::BuffList_t buffs = target->BuffList;
    for (const auto& buff : buffs) {
        if (!buff || buff->Turns < 1 || !isCheckout(*buff) || !buff->Items) continue;
        // A copy, so the loop keeps its items alive even if processing one of them alters the
        // buff's own list.
        const auto items = *buff->Items;
        for (const auto& item : items) {
            if (!item || !item->EffectItem) continue;
            item->Multiply = buff->Turns - 1;
            // For attribute changes the stack formula is replaced by the item's plain formula
            // before the effect runs. Nothing here restores it afterwards.
            if (auto* change = dynamic_cast<SkillItemChangeUnifiedAttr*>(item.get()))
                change->StackTokens = change->FormulaTokens;
            // A fresh result for each item keeps its actions apart while it runs. It carries the
            // id of the buff's item rather than this effect's, and its action list is created up
            // front so that actions have somewhere to go.
            auto settling = std::make_shared<::TargetEffectResult>(attackResult);
            settling->TargetEffectItemId = item->EffectItem->Id;
            settling->Targets = targets;
            settling->ActionResults.emplace();
            item->EffectResult = settling;
            buff->ProcessSkillEffect(attackResult, item, targets, &variables, nullptr);
            buff->Turns = 0;
            // Ensure creates the caller's action list if it is absent, and the item's actions are
            // then added behind those already there, in settling order.
            ActionResultList& actions = NewAttackResult::Ensure(effectResult->ActionResults);
            if (settling->ActionResults)
                actions.insert(actions.end(), settling->ActionResults->begin(), settling->ActionResults->end());
            // Recording the buff only at its first item keeps a buff with several items from being
            // removed several times.
            if (item == items.front()) settled.push_back(buff);
        }
    }
    // Removal comes after all the settling, so one buff's removal cannot disturb the items of
    // another that is still waiting.
    for (const auto& buff : settled) target->RemoveBuff(attackResult, buff, shared_from_this());
}
