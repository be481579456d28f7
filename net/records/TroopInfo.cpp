/*
 * Builds a troop snapshot with its design record, and has JSON reading use the same constructor so
 * that id and record always match.
 */
#include "net/records/TroopInfo.h"

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/RecordJson.h"

TroopInfo::TroopInfo(const std::string& baseId, int32_t level) {
    // The level is dropped too: an empty id with level 5 leaves Level at 0.
    if (baseId.empty()) return;
    GdsTroop = &RequiredRecord(GdsManager::IdTroopDictionary, baseId);
    BaseId = baseId;
    Level = level;
}

void to_json(nlohmann::ordered_json& json, const TroopInfo& info) {
    json = nlohmann::ordered_json{{"base_id", info.BaseId}, {"level", info.Level}};
}

void from_json(const nlohmann::ordered_json& json, TroopInfo& info) {
    std::string baseId;
    int32_t level = 0;
    record_json::Read(json, "base_id", baseId);
    record_json::Read(json, "level", level);
    info = TroopInfo(baseId, level);
}
