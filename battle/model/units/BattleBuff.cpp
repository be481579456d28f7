/*
 * Builds a lasting effect from its buff record, applies its instances to a unit and takes them off
 * again. The constructor creates the instances; ApplyEffect runs each one and registers it on the
 * target's hooks, and RemoveEffect undoes both. Instances may remove their own buff while they
 * run, so both walks go over a copy of the list. A copied buff goes through CloneMembers and
 * ProcessAfterClone before it stands on its own.
 */
#include "battle/model/units/BattleBuff.h"
#include "battle/model/BattlePool.h"

#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillItemChangeUnifiedAttr.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "foundation/CloneContext.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

// Caster level, attack and maximum health are taken once here, so later changes to the caster's
// stats do not reach these fields. Without an owner they keep their defaults.
BattleBuff::BattleBuff(BattleSkillType type, std::string id, int32_t turns, const std::shared_ptr<BattleUnit>& owner)
    : BattleSkill(type, owner, nullptr, -1), Id(std::move(id)) {
    if (owner) {
        Level = owner->SkillLevel();
        // Kept as 32-bit values: the upper bits of larger stats are dropped.
        CasterBaseAtk = static_cast<int32_t>(owner->BaseAttack());
        CasterMaxHP = static_cast<int32_t>(owner->MaxHealth());
    }
    GdsBattleBuff = &RequiredRecord(GdsManager::IdBattleBuffDictionary, Id);
    TotalTurns = turns;
    Turns = turns;
    Items.emplace();
    if (const int32_t* order = Attacker::BattleSetting().BuffCoverTypeOrders.get(GdsBattleBuff->CoverType))
        Order = *order;
    if (GdsBattleBuff->SkillEffectItems()) CreateSkillItems(*GdsBattleBuff->SkillEffectItems());
    // Has to follow CreateSkillItems, since it marks the instances that call has put into Items.
    if (GdsBattleBuff->CoverType == BleedCoverType) InitStackableSkillItem();
}

void BattleBuff::ApplyEffect(const std::shared_ptr<NewAttackResult>& attackResult,
                             const std::shared_ptr<BattleUnit>& target) {
    // An instance may remove this buff while it applies: keep it alive until the walk ends.
    const std::shared_ptr<BattleSkill> keep = shared_from_this();
    _target = target;
    target->IsSelfExplosion = GdsBattleBuff->CoverType == ChaosExplosionCoverType;
    CalculatePawnCount();
    const auto variables = NewApplicationVariables();
    // The list as it stands now: removing the buff releases the list.
    const auto items = Items.value_or(std::vector<std::shared_ptr<SkillItem>>{});
    for (const auto& item : items) {
        if (!item->EffectItem) continue;  // released when an earlier instance removed this buff
        // Set before the effect is processed, so the instance sees the current number of merged
        // buffs while it applies.
        item->Multiply = Multiply;
        auto targets = MakePooled<SkillTargets>();
        targets->AllTargets.push_back(target);
        ProcessSkillEffect(attackResult, item, targets, variables.get(), nullptr);
        // Registered only after its effect has run, so the instance's own triggers are not yet on
        // the target while it applies.
        item->RegisterTriggerEvent(*target);
    }
}

void BattleBuff::RemoveEffect(const std::shared_ptr<BattleUnit>& target,
                              const std::shared_ptr<NewAttackResult>& attackResult,
                              const std::shared_ptr<SkillItem>& usingSkillItem) {
    if (GdsBattleBuff->CoverType == ChaosExplosionCoverType) target->IsSelfExplosion = false;
    // A copy holds the instances, so a change to Items during the walk cannot invalidate the loop.
    const auto items = Items.value_or(std::vector<std::shared_ptr<SkillItem>>{});
    for (const auto& item : items) {
        // Unhooked first, so that taking the effect off does not set off this instance's own
        // triggers.
        item->UnregisterTriggerEvent(*target);
        item->RemoveEffect(target, attackResult, usingSkillItem);
    }
}

// The plain copy still refers to the source's target; CloneMembers replaces that reference
// afterwards.
std::shared_ptr<BattleSkill> BattleBuff::CloneObject() const { return std::make_shared<BattleBuff>(*this); }

void BattleBuff::CloneMembers(Foundation::CloneContext& context) {
    BattleSkill::CloneMembers(context);
    _target = context.Share(_target.lock());
}

void BattleBuff::ProcessAfterClone(const BattleSkill& source) {
    BattleSkill::ProcessAfterClone(source);
    // For a source that is not a buff the cast gives null and the record pointer stays as it is.
    if (const auto* buff = dynamic_cast<const BattleBuff*>(&source)) GdsBattleBuff = buff->GdsBattleBuff;
}

void BattleBuff::InitStackableSkillItem() {
    if (!Items) return;
    for (const auto& item : *Items)
        if (auto* change = dynamic_cast<SkillItemChangeUnifiedAttr*>(item.get()))
            change->CanStackWithSameTypeSkillItem = true;
}

// The search stops at the first marked instance, so values of further ones are not added. A buff
// without a record or without a list counts as 0.
int64_t BattleBuff::GetStackableValue() const {
    if (!GdsBattleBuff || GdsBattleBuff->CoverType != BleedCoverType || !Items) return 0;
    for (const auto& item : *Items)
        if (const auto* change = dynamic_cast<const SkillItemChangeUnifiedAttr*>(item.get()))
            if (change->CanStackWithSameTypeSkillItem) return change->StackableValue;
    return 0;
}
