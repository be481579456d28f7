// The kind table: which instance class SkillItem::Create makes for each effect kind of the effect data.

#include "base/EnumNames.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillItemAddBuff.h"
#include "battle/model/skills/SkillItemBoardEffects.h"
#include "battle/model/skills/SkillItemBuffEffects.h"
#include "battle/model/skills/SkillItemChange.h"
#include "battle/model/skills/SkillItemChangeHpDelta.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/SkillItemHealHp.h"
#include "battle/model/skills/SkillItemJinx.h"
#include "battle/model/skills/SkillItemNormalAttack.h"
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
        // Damage, life steal and talent strikes.
        case SkillEffectItemType::NormalAttack:
            return std::make_shared<SkillItemNormalAttack>(skill, effectItem);
        case SkillEffectItemType::AbsorbHp:
            return std::make_shared<SkillItemAbsorbHp>(skill, effectItem);
        case SkillEffectItemType::NormalAttackAbsorbHp:
            return std::make_shared<SkillItemNormalAttackAbsorbHp>(skill, effectItem);
        case SkillEffectItemType::SkillAttackAbsorbHp:
            return std::make_shared<SkillItemSkillAttackAbsorbHp>(skill, effectItem);
        case SkillEffectItemType::Jinx:
            return std::make_shared<SkillItemJinx>(skill, effectItem);
        case SkillEffectItemType::Pierce:
            return std::make_shared<SkillItemPierce>(skill, effectItem);
        case SkillEffectItemType::Wound:
            return std::make_shared<SkillItemWound>(skill, effectItem);
        case SkillEffectItemType::TriggerTalent:
            return std::make_shared<SkillItemTriggerTalent>(skill, effectItem);
        // Healing, revival and value changes.
        case SkillEffectItemType::HealHp:
            return std::make_shared<SkillItemHealHp>(skill, effectItem);
        case SkillEffectItemType::Revive:
            return std::make_shared<SkillItemRevive>(skill, effectItem);
        case SkillEffectItemType::WillRevive:
            return std::make_shared<SkillItemWillRevive>(skill, effectItem);
        case SkillEffectItemType::ChangeHpDelta:
            return std::make_shared<SkillItemChangeHpDelta>(skill, effectItem);
        case SkillEffectItemType::ChangeManaDelta:
            return std::make_shared<SkillItemChangeManaDelta>(skill, effectItem);
        case SkillEffectItemType::AbsorbMana:
            return std::make_shared<SkillItemAbsorbMana>(skill, effectItem);
        case SkillEffectItemType::StealHpChange:
            return std::make_shared<SkillItemStealHpChange>(skill, effectItem);
        case SkillEffectItemType::StealManaChange:
            return std::make_shared<SkillItemStealManaChange>(skill, effectItem);
        case SkillEffectItemType::ChangeMaxHealthLimit:
            return std::make_shared<SkillItemChangeMaxHealthLimit>(skill, effectItem);
        // Buffs and attributes, control, board, summons and damage reactions.
        case SkillEffectItemType::AddBuff:
            return std::make_shared<SkillItemAddBuff>(skill, effectItem);
        case SkillEffectItemType::ClearBuff:
            return std::make_shared<SkillItemClearBuff>(skill, effectItem);
        case SkillEffectItemType::CheckoutBuff:
            return std::make_shared<SkillItemCheckoutBuff>(skill, effectItem);
        case SkillEffectItemType::Change:
            return std::make_shared<SkillItemChange>(skill, effectItem);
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
