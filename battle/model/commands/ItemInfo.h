#pragma once
// One battle item slot of a fight: the item, how many the player brings, and the effects of the item's skill
// (those of its first alternative), which decide on whom the item may be used.

#include <cstdint>
#include <string>
#include <vector>

class GdsItem;
class GdsSkillEffectItem;

// The values of a unit that decide whether a battle item may be used on it: the live unit's or its
// presentation mirror's.
struct ItemTarget {
    int64_t Health = 0;
    int64_t BaseHealth = 0;
    bool IsManaFull = false;
    bool IsEnemy = false;
};

class ItemInfo {
public:
    // An empty slot.
    ItemInfo() = default;
    // With an empty id the slot stays empty; otherwise looks up the item and its skill's effects in the design
    // tables (a missing record fails with the store's not-found error).
    ItemInfo(std::string id, int32_t count);

    std::string Id;
    int32_t Count = 0;
    const ::GdsItem* GdsItem = nullptr;
    // The records belong to the skill effect table.
    std::vector<const GdsSkillEffectItem*> GdsSkillEffects;

    // Whether the item in slot itemPos of the running fight may be used on the target: false for a slot the fight
    // lacks; otherwise the first effect whose target kind is not None, Caster, GroupAttack, EnemyRandomOne or
    // MinionOwner decides by its target condition and side; true when none decides. A target condition above 5
    // fails with "not implement", an unhandled target kind with "not implements TargetCount:" and its name.
    static bool CanUseItemToTarget(int32_t itemPos, const ItemTarget& target);

    // A copy of the battle state takes the source slot's records.
    void ProcessAfterClone(const ItemInfo& source);
};
