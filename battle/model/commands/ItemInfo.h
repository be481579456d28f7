#pragma once
// One battle item slot of a fight: the item, how many the player brings, and the effects of the item's skill
// (those of its first alternative), which decide on whom the item may be used.

#include <cstdint>
#include <string>
#include <vector>

class GdsItem;
class GdsSkillEffectItem;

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

    // A copy of the battle state takes the source slot's records.
    void ProcessAfterClone(const ItemInfo& source);
};
