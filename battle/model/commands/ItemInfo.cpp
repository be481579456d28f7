/*
 * Resolves an item id into the effect records that decide its targets, and later answers whether a
 * fight's slot may be used on a given unit. The constructor goes from item to skill to first
 * sub-skill and keeps pointers to that sub-skill's effects. CanUseItemToTarget walks those
 * pointers in order with no further table lookup, judging an effect by its condition filter and by
 * the side its target kind demands.
 */
#include "battle/model/commands/ItemInfo.h"

#include <optional>
#include <string_view>

#include "base/Exceptions.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsItem.h"

ItemInfo::ItemInfo(std::string id, int32_t count) {
    // The count is dropped as well: an empty slot keeps Count 0 and no item record.
    if (id.empty()) return;
    Id = std::move(id);
    Count = count;
    GdsItem = &RequiredRecord(GdsManager::IdItemDictionary, Id);
    const GdsSkill& skill = RequiredRecord(GdsManager::IdSkillDictionary, GdsItem->Skill);
    // Id, Count and the item record are already set here, so a skill without sub-skills or effects
    // leaves a filled slot with an empty effect list, which CanUseItemToTarget accepts for any
    // target.
    if (!skill.SubSkills || skill.SubSkills->empty()) return;
    const auto& first = skill.SubSkills->front();
    if (!first || !first->GdsSkillEffectItems) return;
    for (const GdsSkillEffectItem* effect : *first->GdsSkillEffectItems) GdsSkillEffects.push_back(effect);
}

void ItemInfo::ProcessAfterClone(const ItemInfo& source) {
    // Only pointers are taken over, so both slots refer to the same table records; Id and Count
    // are left untouched.
    GdsItem = source.GdsItem;
    GdsSkillEffects = source.GdsSkillEffects;
}

namespace {

// Names a target kind for the error text; an empty result makes the caller print the number
// instead.
std::string_view TargetCountName(SkillEffectObject kind) {
    switch (kind) {
        case SkillEffectObject::DerivedTargets:
            return "DerivedTargets";
        case SkillEffectObject::SelvesAllExceptSelf:
            return "SelvesAllExceptSelf";
        case SkillEffectObject::TargetAndLinks:
            return "TargetAndLinks";
        case SkillEffectObject::VelkorExtra:
            return "VelkorExtra";
        case SkillEffectObject::AllyRandomOne:
            return "AllyRandomOne";
        case SkillEffectObject::EdgeAttack:
            return "EdgeAttack";
        case SkillEffectObject::CurrentRoundNormalAttackTargets:
            return "CurrentRoundNormalAttackTargets";
        default:
            return {};
    }
}

// Whether the target passes the effect's target filter; only the filters 4 and 5 set no condition.
std::optional<bool> TargetConditionHolds(::TargetCondition condition, const ItemTarget& target) {
    switch (condition) {
        case ::TargetCondition::Alive:
            return target.Health > 0;
        case ::TargetCondition::Dead:
            return target.Health < 1;
        case ::TargetCondition::HpNotFull:
            // Strictly between dead and full: with BaseHealth 100, a Health of 30 passes while 0
            // and 100 fail.
            return target.Health < target.BaseHealth && target.Health > 0;
        case ::TargetCondition::ManaNotFull:
            return !target.IsManaFull && target.Health > 0;
        case ::TargetCondition::SameColorWithCaster:
        case ::TargetCondition::StrongColorAgainstCaster:
            // No answer is not a pass: the cases that need a condition test for a value first, so
            // they refuse the target.
            return std::nullopt;
    }
    throw NotImplementedException("not implement");
}

}  // namespace

bool ItemInfo::CanUseItemToTarget(int32_t itemPos, const ItemTarget& target) {
    const ItemInfo* item = Attacker::FightData().ItemInfoDic.get(itemPos);
    if (!item) return false;
    for (const GdsSkillEffectItem* effect : item->GdsSkillEffects) {
        if (!effect) continue;
        // Evaluated before the target kind is looked at, so an unknown condition throws even for
        // an effect the switch would skip.
        const std::optional<bool> condition = TargetConditionHolds(effect->TargetCondition, target);
        switch (effect->TargetCount) {
            case SkillEffectObject::None:
            case SkillEffectObject::Caster:
            case SkillEffectObject::GroupAttack:
            case SkillEffectObject::EnemyRandomOne:
            case SkillEffectObject::MinionOwner:
                continue;
            case SkillEffectObject::Target:
            case SkillEffectObject::TargetNearBy:
            case SkillEffectObject::OpponentAll:
                return condition && target.IsEnemy && *condition;
            case SkillEffectObject::CasterAndNearBy:
            case SkillEffectObject::SelvesAll:
            case SkillEffectObject::SelfTarget:
            case SkillEffectObject::SelfTargetAndNearby:
                return condition && !target.IsEnemy && *condition;
            case SkillEffectObject::All:
                return condition && *condition;
            case SkillEffectObject::Board:
                // Neither side nor condition counts here, so even a dead target is accepted.
                return true;
            default: {
                std::string name(TargetCountName(effect->TargetCount));
                if (name.empty()) name = std::to_string(static_cast<int32_t>(effect->TargetCount));
                throw NotImplementedException("not implements TargetCount:" + name);
            }
        }
    }
    return true;
}
