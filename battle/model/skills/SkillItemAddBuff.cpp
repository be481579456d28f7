/*
 * Gives a target the buffs listed in the effect data. ApplyEffect calls AddBuff once per id, and
 * AddBuff builds the buff, asks the target and then attaches it, refuses it or turns it back on
 * the caster. What happened is appended to the effect result, which may be absent; the buffs are
 * then still added.
 */
#include "battle/model/skills/SkillItemAddBuff.h"
#include "battle/model/BattlePool.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

namespace {

void AppendBuffChange(const std::shared_ptr<::TargetEffectResult>& effectResult,
                      const std::shared_ptr<BattleUnit>& unit) {
    SkillItem::AppendActionResult(
        effectResult, MakePooled<ActionResult>(unit, MakePooled<BuffChangeData>(unit), ActionResultType::Buff, true));
}

}  // namespace

SkillItemAddBuff::SkillItemAddBuff(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // Effect data of another kind leaves the pointer null, and ApplyEffect then does nothing.
    if (effectItem) _gdsAddBuff = dynamic_cast<const GdsSkillItemDataAddBuff*>(effectItem->EffectItemData.get());
}

void SkillItemAddBuff::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemAddBuff*>(&source)) _gdsAddBuff = same->_gdsAddBuff;
}

void SkillItemAddBuff::AddBuff(std::string_view buffId, const std::shared_ptr<BattleUnit>& target,
                               platform::FormulaVariableMap& variables, BattleSkill* skill,
                               const std::shared_ptr<::TargetEffectResult>& effectResult) {
    const GdsBattleBuff& record = RequiredRecord(GdsManager::IdBattleBuffDictionary, buffId);
    const std::shared_ptr<BattleUnit> caster = skill ? skill->Owner() : nullptr;
    // The buff is built before anyone is asked, because the receiver's check takes the finished
    // buff.
    auto buff = std::make_shared<BattleBuff>(BattleSkillType::Normal, record.Id, record.Turns, caster);

    std::shared_ptr<BattleUnit> receiver = target;
    const ApplySkillEffectResult answer = receiver->CheckApplyBuffEffect(effectResult, buff);
    // Health is read after the check, so a unit below 1 at this point gets neither the buff nor a
    // resist record.
    if (receiver->Health() < 1) return;
    if (answer == ApplySkillEffectResult::Reflect) {
        // Without a caster the buff stays with the target.
        if (caster) {
            AppendBuffChange(effectResult, receiver);
            receiver = caster;
            // The caster has to answer Ok. Any other answer ends here, so a reflected buff cannot
            // bounce back to the target.
            if (receiver->CheckApplyBuffEffect(effectResult, buff) != ApplySkillEffectResult::Ok) return;
        }
    } else if (answer == ApplySkillEffectResult::Resist) {
        AppendActionResult(
            effectResult, MakePooled<ActionResult>(receiver, AttackResultEnum::Resist, ActionResultType::Resist, true));
        return;
    }

    // The stack value depends on the unit that really gets the buff, so it is worked out after
    // reflection is settled and before the buff is attached. It is at least 1: a computed 0
    // becomes 1, while 250 stays 250.
    if (record.CoverType == BattleBuff::BleedCoverType && buff->Items) {
        for (const auto& item : *buff->Items) {
            auto* change = dynamic_cast<SkillItemChangeUnifiedAttr*>(item.get());
            if (change && change->CanStackWithSameTypeSkillItem)
                change->StackableValue = std::max(change->GetValue(*receiver, variables), int64_t{1});
        }
    }
    receiver->AddBuff(effectResult ? effectResult->AttackResult.lock() : nullptr, buff);
}

void SkillItemAddBuff::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                   const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs*) {
    if (!target || !_gdsAddBuff) return;
    // A refused buff ends only its own AddBuff call; the remaining ids are still tried.
    for (const std::string& id : _gdsAddBuff->BuffIds) AddBuff(id, target, variables, Skill, effectResult);
    // One closing buff record for the target, appended even when every buff was refused or
    // reflected.
    AppendBuffChange(effectResult, target);
}
