// The kind table: which instance class SkillItem::Create makes for each effect kind of the effect data.

#include "base/EnumNames.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "gamedata/skills/GdsSkillEffectItem.h"

std::shared_ptr<SkillItem> SkillItem::Create(BattleSkill* skill, const GdsSkillEffectItem* effectItem) {
    const SkillEffectItemType kind =
        effectItem && effectItem->EffectItemData ? effectItem->EffectItemData->Type : SkillEffectItemType::None;
    switch (kind) {
        // Kinds without behaviour of their own.
        case SkillEffectItemType::None:
        case SkillEffectItemType::SkillAttack:
        case SkillEffectItemType::DodgeSkillEffectItem:
        case SkillEffectItemType::StealBuff:
        case SkillEffectItemType::ChangeBattleUnit:
        case SkillEffectItemType::ResetBuffCountDown:
        case SkillEffectItemType::ChangeBuffCountdownMax:
            return std::make_shared<SkillItemNone>(skill, effectItem);
        case SkillEffectItemType::ChangeUnifiedAttr:
            return std::make_shared<SkillItemChangeUnifiedAttr>(skill, effectItem);
        // The effect kinds add a case here as their classes are built; until then they make no change.
        default:
            return std::make_shared<SkillItemNone>(skill, effectItem);
    }
}
