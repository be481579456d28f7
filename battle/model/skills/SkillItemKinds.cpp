// The kind table: which instance class SkillItem::Create makes for each effect kind of the effect data.

#include "base/EnumNames.h"
#include "battle/model/BattlePool.h"
#include "battle/model/commands/BattleState.h"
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

// Turns an effect's kind into the instance that will carry it out. The kind is read once from the
// effect data, and one switch picks the class; each branch ends by returning a new instance built
// from the same skill and effectItem. Kinds that have no behaviour, and kinds without a case, both
// come out as SkillItemNone, so a caller gets an item rather than an error. Only the board reset
// does more than build its instance: it also leaves a note in BattleState.
std::shared_ptr<SkillItem> SkillItem::Create(BattleSkill* skill, const GdsSkillEffectItem* effectItem) {
    // A missing effect item and an item without data both read as None, so the switch never has to
    // look at a null pointer and such an effect still gets an instance.
    const SkillEffectItemType kind =
        effectItem && effectItem->EffectItemData ? effectItem->EffectItemData->Type : SkillEffectItemType::None;
    switch (kind) {
        // Kinds without behaviour of their own.
        case SkillEffectItemType::None:
        // Listing these by name gives the same result as the default branch; it marks them as
        // kinds settled on SkillItemNone, unlike those that merely have no case yet.
        case SkillEffectItemType::SkillAttack:
        case SkillEffectItemType::DodgeSkillEffectItem:
        case SkillEffectItemType::StealBuff:
        case SkillEffectItemType::ChangeBattleUnit:
        case SkillEffectItemType::ResetBuffCountDown:
        case SkillEffectItemType::ChangeBuffCountdownMax:
            return MakePooled<SkillItemNone>(skill, effectItem);
        case SkillEffectItemType::ChangeUnifiedAttr:
            return MakePooled<SkillItemChangeUnifiedAttr>(skill, effectItem);
        // Damage, life steal and talent strikes.
        case SkillEffectItemType::NormalAttack:
            return MakePooled<SkillItemNormalAttack>(skill, effectItem);
        // AbsorbHp deals its own damage and then heals the caster. The two steal kinds after it
        // deal none: their ApplyEffect returns at once unless it is handed an attack event.
        case SkillEffectItemType::AbsorbHp:
            return MakePooled<SkillItemAbsorbHp>(skill, effectItem);
        case SkillEffectItemType::NormalAttackAbsorbHp:
            return MakePooled<SkillItemNormalAttackAbsorbHp>(skill, effectItem);
        // Differs from the steal above in two ways: its heal is not divided among heroes of a
        // colour, and its result is recorded on the attacking skill's item instead of the effect
        // result passed in.
        case SkillEffectItemType::SkillAttackAbsorbHp:
            return MakePooled<SkillItemSkillAttackAbsorbHp>(skill, effectItem);
        // Jinx and pierce show up in the skill hits as TriggerJinx and TriggerPierce, which
        // BeforeCalculate reads after raising the caster's hook.
        case SkillEffectItemType::Jinx:
            return MakePooled<SkillItemJinx>(skill, effectItem);
        case SkillEffectItemType::Pierce:
            return MakePooled<SkillItemPierce>(skill, effectItem);
        case SkillEffectItemType::Wound:
            return MakePooled<SkillItemWound>(skill, effectItem);
        case SkillEffectItemType::TriggerTalent:
            return MakePooled<SkillItemTriggerTalent>(skill, effectItem);
        // Healing, revival and value changes.
        case SkillEffectItemType::HealHp:
            return MakePooled<SkillItemHealHp>(skill, effectItem);
        case SkillEffectItemType::Revive:
            return MakePooled<SkillItemRevive>(skill, effectItem);
        case SkillEffectItemType::WillRevive:
            return MakePooled<SkillItemWillRevive>(skill, effectItem);
        case SkillEffectItemType::ChangeHpDelta:
            return MakePooled<SkillItemChangeHpDelta>(skill, effectItem);
        case SkillEffectItemType::ChangeManaDelta:
            return MakePooled<SkillItemChangeManaDelta>(skill, effectItem);
        case SkillEffectItemType::AbsorbMana:
            return MakePooled<SkillItemAbsorbMana>(skill, effectItem);
        case SkillEffectItemType::StealHpChange:
            return MakePooled<SkillItemStealHpChange>(skill, effectItem);
        case SkillEffectItemType::StealManaChange:
            return MakePooled<SkillItemStealManaChange>(skill, effectItem);
        case SkillEffectItemType::ChangeMaxHealthLimit:
            return MakePooled<SkillItemChangeMaxHealthLimit>(skill, effectItem);
        // Buffs and attributes, control, board, summons and damage reactions.
        case SkillEffectItemType::AddBuff:
            return MakePooled<SkillItemAddBuff>(skill, effectItem);
        case SkillEffectItemType::ClearBuff:
            return MakePooled<SkillItemClearBuff>(skill, effectItem);
        case SkillEffectItemType::CheckoutBuff:
            return MakePooled<SkillItemCheckoutBuff>(skill, effectItem);
        case SkillEffectItemType::Change:
            return MakePooled<SkillItemChange>(skill, effectItem);
        case SkillEffectItemType::Taunt:
            return MakePooled<SkillItemTaunt>(skill, effectItem);
        case SkillEffectItemType::Ghost:
            return MakePooled<SkillItemGhost>(skill, effectItem);
        case SkillEffectItemType::ResistSkillEffectItem:
            return MakePooled<SkillItemResist>(skill, effectItem);
        // Not to be confused with ReflectAttack below: this kind has its own class, and the
        // reactions to damage list it among the kinds they ignore.
        case SkillEffectItemType::ReflectSkillEffectItem:
            return MakePooled<SkillItemReflectSkill>(skill, effectItem);
        case SkillEffectItemType::ResetBoard:
            // The note is made when the item is created, not when the effect is applied, so it is
            // there even if the effect never runs.
            BattleState::NoteResetBoardEffect();
            return MakePooled<SkillItemResetBoard>(skill, effectItem);
        case SkillEffectItemType::ChangePawnStatus:
            return MakePooled<SkillItemChangePawnStatus>(skill, effectItem);
        case SkillEffectItemType::Summon:
            return MakePooled<SkillItemSummon>(skill, effectItem);
        case SkillEffectItemType::ClearMinions:
            return MakePooled<SkillItemClearMinions>(skill, effectItem);
        // The SkillItemReflectAttack constructor understands both reflect and counter data; the
        // type of the data decides whether the incoming hit is cancelled or only answered.
        case SkillEffectItemType::ReflectAttack:
            return MakePooled<SkillItemReflectAttack>(skill, effectItem);
        case SkillEffectItemType::CounterAttack:
            return MakePooled<SkillItemCounterAttack>(skill, effectItem);
        case SkillEffectItemType::ShareAttack:
            return MakePooled<SkillItemShareAttack>(skill, effectItem);
        // The effect kinds add a case here as their classes are built; until then they make no change.
        default:
            // A new kind without a case lands here without any message, and because of the default
            // label the usual compiler warning about unhandled enumerators stays quiet too.
            return MakePooled<SkillItemNone>(skill, effectItem);
    }
}
