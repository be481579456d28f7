#pragma once
// The snapshot of one troop: its design id and level, with the design record looked up once.
// JSON keys: "base_id", "level"; reading goes through the constructor.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class GdsTroop;

class TroopInfo {
public:
    TroopInfo() = default;
    // An empty base id gives the empty snapshot; otherwise the troop table must hold the id.
    TroopInfo(const std::string& baseId, int32_t level);

    std::string BaseId;                    // "base_id"
    int32_t Level = 0;                     // "level"
    const ::GdsTroop* GdsTroop = nullptr;  // not serialised

    // After a deep copy the copy refers to the source's design record.
    void ProcessAfterClone(const TroopInfo& source) { GdsTroop = source.GdsTroop; }
};

void to_json(nlohmann::ordered_json& json, const TroopInfo& info);
void from_json(const nlohmann::ordered_json& json, TroopInfo& info);
