// The unit's side of buffs: the lists it keeps them in, the cover-type merge, removal, the per-round count-down
// and the count of helpful buffs.

#include <algorithm>

#include "base/Wrapping.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/NewAttackResult.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

// The first instance of a buff, when it is an attribute change.
SkillItemChangeUnifiedAttr* FirstAttributeChange(const BattleBuff& buff) {
    // Null means either that the buff has no instances or that its first one is of another kind;
    // later instances are not considered.
    if (!buff.Items || buff.Items->empty()) return nullptr;
    return dynamic_cast<SkillItemChangeUnifiedAttr*>(buff.Items->front().get());
}

// A bleed merged into newer adds its stack value when both first instances change the same attribute the
// same way.
void AddStackValues(const BattleBuff& newer, const BattleBuff& older) {
    SkillItemChangeUnifiedAttr* n = FirstAttributeChange(newer);
    SkillItemChangeUnifiedAttr* o = FirstAttributeChange(older);
    if (!n || !o || !n->EffectItem || !o->EffectItem) return;
    const auto& nData = n->EffectItem->EffectItemData;
    const auto& oData = o->EffectItem->EffectItemData;
    if (!nData || !oData || nData->UniqueKey != oData->UniqueKey) return;
    // Only the newer buff changes: with 30 on the newer and 20 on the older, the newer ends at 50
    // and the older keeps its 20.
    n->StackableValue = base::WrapAdd(n->StackableValue, o->StackableValue);
}

}  // namespace

// The record's type is tested first and the buff's own Type second, so the order of the branches
// matters. A NormalBuff record whose buff is not of Type Normal falls through to the premier or
// stage branch. A unit with less than 1 health takes no buff.
void BattleUnit::AddBuff(const std::shared_ptr<NewAttackResult>& result, const std::shared_ptr<BattleBuff>& buff) {
    if (Health() < 1) return;
    const GdsBattleBuff& record = *buff->GdsBattleBuff;
    if (record.BuffType == BuffTypeEnum::EquipmentBuff) {
        EquipmentBuffList.push_back(buff);
    } else if (record.BuffType == BuffTypeEnum::TalentBuff) {
        TalentBuffList.push_back(buff);
    } else if (record.BuffType == BuffTypeEnum::NormalBuff && buff->Type == BattleSkillType::Normal) {
        // False means that the buff was either refused or already listed and applied inside the
        // merge, so going on would apply it twice.
        if (!MergeCoverType(result, buff)) return;
        BuffList.push_back(buff);
    } else if (buff->Type == BattleSkillType::Premier) {
        // A premier buff with the same Id is overwritten in its slot, so the list keeps its order
        // and its length.
        auto same = std::find_if(PremierBuffs.begin(), PremierBuffs.end(),
                                 [&](const auto& premier) { return premier && premier->Id == buff->Id; });
        if (same != PremierBuffs.end()) {
            *same = buff;
        } else {
            PremierBuffs.push_back(buff);
        }
    } else {
        // Stage buffs work the other way round from premier ones: the one already present stays
        // and the newcomer is dropped without an effect or an event.
        const bool present = std::any_of(StageBuffList.begin(), StageBuffList.end(), [&](const auto& stage) {
            return stage && stage->GdsBattleBuff->Id == record.Id;
        });
        if (present) return;
        StageBuffList.push_back(buff);
    }
    ApplyAddedBuff(result, buff);
}

void BattleUnit::ApplyAddedBuff(const std::shared_ptr<NewAttackResult>& result,
                                const std::shared_ptr<BattleBuff>& buff) {
    // The effect goes on before the event, so handlers see the unit with the buff in force. The
    // unit must be held by a shared_ptr, or shared_from_this throws.
    buff->ApplyEffect(result, std::static_pointer_cast<BattleUnit>(shared_from_this()));
    BuffChangeArgs args(buff->Owner(), buff, result);
    BuffChangeEvent.Invoke(this, args);
}

// True tells the caller that no buff of this cover type is left and that it must list and apply
// the new one itself. Each pass deals with one older buff and then searches afresh, because the
// removal changes the list. The loop relies on RemoveBuff erasing the match; otherwise it would
// find the same buff forever.
bool BattleUnit::MergeCoverType(const std::shared_ptr<NewAttackResult>& result,
                                const std::shared_ptr<BattleBuff>& buff) {
    const GdsBattleBuff& record = *buff->GdsBattleBuff;
    const bool bleed = record.CoverType == BattleBuff::BleedCoverType;
    for (;;) {
        auto it = std::find_if(BuffList.begin(), BuffList.end(), [&](const auto& older) {
            return older && older->GdsBattleBuff->CoverType == record.CoverType;
        });
        if (it == BuffList.end()) return true;
        // This copy keeps the older buff alive, and it is needed because the push and the removal
        // below can invalidate the iterator.
        const std::shared_ptr<BattleBuff> older = *it;
        const bool same = older->GdsBattleBuff->Id == record.Id;
        if (!older->GdsBattleBuff->IsPossibleToDispel) {
            // An undispellable buff blocks every other record of its cover type; the same record or a bleed
            // replaces it, one stack higher.
            if (!bleed && !same) return false;
            if (bleed) AddStackValues(*buff, *older);
            // Only the older count matters here: an older Multiply of 3 makes the new one 4,
            // whatever it held before.
            buff->Multiply = base::WrapAdd(older->Multiply, 1);
            BuffList.push_back(buff);
            // Passing null results keeps the removal silent, so the one change event of this
            // replacement comes from ApplyAddedBuff.
            RemoveBuff(nullptr, older, nullptr);
            ApplyAddedBuff(result, buff);
            return false;
        }
        if (bleed || same) {
            // Here the new buff's own count is kept and the counts of several older ones build up.
            // Starting at 0 with two older buffs at 0, it becomes 1 and then 2.
            buff->Multiply = base::WrapAdd(buff->Multiply, base::WrapAdd(older->Multiply, 1));
            if (bleed) AddStackValues(*buff, *older);
        }
        // A dispellable buff of another record goes too, but unless the cover type is bleed it
        // passes nothing on to the newcomer.
        RemoveBuff(nullptr, older, nullptr);
    }
}

void BattleUnit::RemoveBuff(const std::shared_ptr<NewAttackResult>& results, const std::shared_ptr<BattleBuff>& buff,
                            const std::shared_ptr<::SkillItem>& usingSkillItem) {
    // The argument may be an entry of a list emptied below.
    const std::shared_ptr<BattleBuff> removed = buff;
    if (results) NewAttackResult::Ensure(results->BuffResults);
    // The effect is taken off while the buff is still listed, the event follows once it is out of
    // the lists, and Release comes last so that handlers receive the buff before it is released.
    removed->RemoveEffect(std::static_pointer_cast<BattleUnit>(shared_from_this()), results, usingSkillItem);
    for (BuffList_t* list : {&PremierBuffs, &BuffList, &StageBuffList}) {
        // The match is by pointer, so another buff made from the same record stays.
        auto it = std::find(list->begin(), list->end(), removed);
        if (it != list->end()) list->erase(it);
    }
    if (results) {
        BuffChangeArgs args(removed->Owner(), removed, results);
        BuffChangeEvent.Invoke(this, args);
    }
    removed->Release();
}

void BattleUnit::RemoveAllBuff(const std::shared_ptr<NewAttackResult>& attackResult) {
    // A dead unit is checked again and again once its buffs are gone: no owner to take up then.
    if (BuffList.empty()) return;
    const auto self = std::static_pointer_cast<BattleUnit>(shared_from_this());
    for (size_t i = BuffList.size(); i-- > 0;) {
        // The index is checked again on each pass because taking off an effect may have shortened
        // the list.
        if (i >= BuffList.size() || !BuffList[i]) continue;
        const std::shared_ptr<BattleBuff> buff = BuffList[i];
        buff->RemoveEffect(self, attackResult, nullptr);
        buff->Release();
        // The buff is looked up again for the same reason: its position may have shifted while its
        // effect was being removed.
        auto it = std::find(BuffList.begin(), BuffList.end(), buff);
        if (it != BuffList.end()) BuffList.erase(it);
    }
}

void BattleUnit::BuffRoundChange(const std::shared_ptr<NewAttackResult>& results, CasterType casterType) {
    // Walking from the back lets an expired buff be erased without skipping the entry before it.
    for (size_t i = BuffList.size(); i-- > 0;) {
        if (i >= BuffList.size() || !BuffList[i]) continue;
        // Read in place: nothing before the removal changes the list, and the removal takes its own hold.
        BattleBuff& buff = *BuffList[i];
        if (buff.GdsBattleBuff->BuffType != BuffTypeEnum::NormalBuff) continue;
        const auto owner = buff.Owner();
        // A buff counts down on the turn of its caster's side, not that of the unit wearing it.
        // One without an owner counts as cast by the heroes.
        const bool counts = (casterType == CasterType::Hero && (!owner || !owner->IsEnemy())) ||
                            (casterType == CasterType::Enemy && owner && owner->IsEnemy());
        if (!counts) continue;
        buff.Turns = base::WrapSub(buff.Turns, 1);
        // A buff at 2 turns drops to 1 and stays, while one at 1 drops to 0 and is removed in this
        // same call.
        if (buff.Turns <= 0) RemoveBuff(results, BuffList[i], nullptr);
    }
}

// Entries are counted and not stacks, so a buff with Multiply 3 adds one.
int32_t BattleUnit::HelpfulBuffCount() const {
    return static_cast<int32_t>(std::count_if(BuffList.begin(), BuffList.end(), [](const auto& buff) {
        return buff && !buff->GdsBattleBuff->IsHide && buff->GdsBattleBuff->DispelType == BuffDispelType::Helpful;
    }));
}

ApplySkillEffectResult BattleUnit::CheckApplySkillEffect(
    const std::shared_ptr<::TargetEffectResult>& targetEffectResult,
    const std::shared_ptr<::SkillItem>& usingSkillItem) {
    // Neither a ghost nor a handler to answer: the answer is Ok, without the caster or the event's record.
    if (!IsGhost && ApplySkillEffectEvent.Idle()) return ApplySkillEffectResult::Ok;
    const std::shared_ptr<BattleUnit> caster =
        usingSkillItem && usingSkillItem->Skill ? usingSkillItem->Skill->Owner() : nullptr;
    // A ghost turns away the other side before any handler is asked, so no handler can overrule
    // this answer.
    if (IsGhost && !IsSameSide(caster.get(), *this)) return ApplySkillEffectResult::Ghost;
    ApplySkillEffectArgs args(caster, 0, targetEffectResult ? targetEffectResult->AttackResult.lock() : nullptr,
                              usingSkillItem);
    ApplySkillEffectEvent.Invoke(this, args);
    // Handlers give their verdict through the Result of the args.
    return args.Result;
}

// Unlike the skill check, this one has no ghost test and raises the event every time. The buff's
// owner stands as the caster, or null when there is no buff.
ApplySkillEffectResult BattleUnit::CheckApplyBuffEffect(const std::shared_ptr<::TargetEffectResult>& targetEffectResult,
                                                        const std::shared_ptr<BattleBuff>& buff) {
    ApplySkillEffectArgs args(buff ? buff->Owner() : nullptr, 0,
                              targetEffectResult ? targetEffectResult->AttackResult.lock() : nullptr, buff);
    ApplySkillEffectEvent.Invoke(this, args);
    return args.Result;
}
