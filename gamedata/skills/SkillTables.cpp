/*
 * Finds skill records by id in the tables GdsManager holds. The required lookups share one helper
 * that reports an absent table just like a missing id, while FindEffect turns both cases into
 * null.
 */
#include "gamedata/skills/SkillTables.h"

#include "gamedata/readers/SkillRecordLayouts.h"
#include "gamedata/store/GdsManager.h"

namespace {

template <class Table>
auto* Lookup(const Table& table, std::string_view id) {
    if (!table) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return table->MutableItem(id);
}

}  // namespace

namespace SkillTables {

GdsSkillEffectItem* Effect(std::string_view id) { return Lookup(GdsManager::SkillEffects, id); }

GdsSkillEffectItem* FindEffect(std::string_view id) {
    const auto& table = GdsManager::SkillEffects;
    // The table pointer is tested first because ContainsKey is called through it.
    if (!table || !table->ContainsKey(id)) return nullptr;
    return table->MutableItem(id);
}

const GdsSkillVisualEffect* VisualEffect(std::string_view id) {
    return Lookup(GdsManager::IdSkillVisualEffectDictionary, id);
}

const GdsSkillTemplate* Template(std::string_view id) { return Lookup(GdsManager::IdSkillTemplateDictionary, id); }

}  // namespace SkillTables
