/*
 * Finds campaign records in the static tables of GdsManager. The Find functions share TryGet and
 * answer null for a table that does not exist yet, whereas BattleViewItem throws.
 */
#include "gamedata/records/campaign/CampaignTables.h"

#include <memory>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"

namespace campaign_tables {

namespace {
// The record of an id the table's index holds, or null (also before the table exists).
template <class T>
const T* TryGet(const std::unique_ptr<GdsDataDictionary<T>>& table, std::string_view id) {
    const T* record = nullptr;
    if (table) table->TryGetValue(id, record);
    return record;
}
}  // namespace

const GdsSeason* FindSeason(std::string_view id) { return TryGet(GdsManager::IdSeasonDictionary, id); }

const GdsProvince* FindProvince(std::string_view id) { return TryGet(GdsManager::IdProvinceDictionary, id); }

const GdsStage* FindStage(std::string_view id) { return TryGet(GdsManager::IdStageDictionary, id); }

const GdsBattleBuff* FindBattleBuff(std::string_view id) { return TryGet(GdsManager::IdBattleBuffDictionary, id); }

// Callers must be ready for an exception: a table that is not there is reported like an unknown
// id, not as null.
const GdsBattleView* BattleViewItem(std::string_view id) {
    const auto& table = GdsManager::IdBattleViewDictionary;
    if (!table) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return table->Item(id);
}

// Without a table, visit is not called at all. A false from visit ends the walk at once, while a
// null record is skipped and the walk goes on.
void ForEachProvince(const std::function<bool(const GdsProvince&)>& visit) {
    const auto& table = GdsManager::IdProvinceDictionary;
    if (!table) return;
    for (const auto& [id, province] : *table) {
        // A province stored as nil has no stages to look through.
        if (province && !visit(*province)) return;
    }
}

}  // namespace campaign_tables
