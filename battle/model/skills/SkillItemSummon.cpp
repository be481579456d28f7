/*
 * Adds minions to a unit or strips them from it. The constructor turns the effect data into a
 * minion record and a count, which ApplyEffect then uses without another lookup; clearing needs no
 * data and reports each minion before the unit drops them.
 */
#include "battle/model/skills/SkillItemSummon.h"
#include "battle/model/BattlePool.h"

#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Minion.h"
#include "gamedata/skills/GdsMinion.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"
#include "gamedata/store/GdsManager.h"

SkillItemSummon::SkillItemSummon(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    const auto* data =
        effectItem ? dynamic_cast<const GdsSkillItemDataSummon*>(effectItem->EffectItemData.get()) : nullptr;
    if (!data) return;
    const auto& table = GdsManager::IdMinionDict;
    // Without the table or the id, _gds stays null and ApplyEffect returns at once.
    if (table && table->ContainsKey(data->MinionId)) _gds = table->Item(data->MinionId);
    _count = data->Count;
}

void SkillItemSummon::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    // Only the record is taken over here; the copy constructor behind CloneObject has already
    // copied _count.
    if (const auto* same = dynamic_cast<const SkillItemSummon*>(&source)) _gds = same->_gds;
}

void SkillItemSummon::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap&,
                                  const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs*) {
    if (!_gds || _count <= 0 || !target) return;
    const std::shared_ptr<BattleUnit> caster = Skill ? Skill->Owner() : nullptr;
    for (int32_t i = 0; i < _count; ++i) target->AddMinion(*_gds, caster, *this);
}

void SkillItemClearMinions::ApplyEffect(const std::shared_ptr<BattleUnit>& target,
                                        platform::FormulaVariableMap& variables,
                                        const std::shared_ptr<::TargetEffectResult>& effectResult,
                                        BattleUnitEventArgs* args) {
    if (!target) return;
    for (const auto& minion : target->Minions) {
        AddActionResult(MakePooled<ActionResult>(target, minion, ActionResultType::RemoveMinion, true), effectResult,
                        args);
        // Adds to what is there: an entry of 1 and two minions give 3.
        variables["ClearMinions"] += 1;  // a missing entry starts at 0
    }
    // Comes after the loop, which walks the list that this call empties.
    target->RemoveAllMinions();
}
