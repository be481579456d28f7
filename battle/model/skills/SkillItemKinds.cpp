// The kind table: which instance class SkillItem::Create makes for each effect kind of the effect data.

#include "base/EnumNames.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillItemAddBuff.h"
#include "battle/model/skills/SkillItemBoardEffects.h"
#include "battle/model/skills/SkillItemBuffEffects.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/SkillItemReflectAttack.h"
#include "battle/model/skills/SkillItemResist.h"
#include "battle/model/skills/SkillItemSummon.h"
#include "battle/model/skills/SkillItemTaunt.h"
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
        case SkillEffectItemType::AddBuff:
            return std::make_shared<SkillItemAddBuff>(skill, effectItem);
        case SkillEffectItemType::ClearBuff:
            return std::make_shared<SkillItemClearBuff>(skill, effectItem);
        case SkillEffectItemType::CheckoutBuff:
            return std::make_shared<SkillItemCheckoutBuff>(skill, effectItem);
        case SkillEffectItemType::Taunt:
            return std::make_shared<SkillItemTaunt>(skill, effectItem);
        case SkillEffectItemType::Ghost:
            return std::make_shared<SkillItemGhost>(skill, effectItem);
        case SkillEffectItemType::ResistSkillEffectItem:
            return std::make_shared<SkillItemResist>(skill, effectItem);
        case SkillEffectItemType::ReflectSkillEffectItem:
            return std::make_shared<SkillItemReflectSkill>(skill, effectItem);
        case SkillEffectItemType::ResetBoard:
            return std::make_shared<SkillItemResetBoard>(skill, effectItem);
        case SkillEffectItemType::ChangePawnStatus:
            return std::make_shared<SkillItemChangePawnStatus>(skill, effectItem);
        case SkillEffectItemType::Summon:
            return std::make_shared<SkillItemSummon>(skill, effectItem);
        case SkillEffectItemType::ClearMinions:
            return std::make_shared<SkillItemClearMinions>(skill, effectItem);
        case SkillEffectItemType::ReflectAttack:
            return std::make_shared<SkillItemReflectAttack>(skill, effectItem);
        case SkillEffectItemType::CounterAttack:
            return std::make_shared<SkillItemCounterAttack>(skill, effectItem);
        case SkillEffectItemType::ShareAttack:
            return std::make_shared<SkillItemShareAttack>(skill, effectItem);
        // The effect kinds add a case here as their classes are built; until then they make no change.
        default:
            return std::make_shared<SkillItemNone>(skill, effectItem);
    }
}
