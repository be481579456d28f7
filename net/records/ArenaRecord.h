#pragma once
// One fight of the player's arena history.

#include <cstdint>
#include <string>

#include "net/records/RecordJson.h"

struct ArenaRecord {
    std::string TargetId;      // "target": the other player
    std::string Name;          // "name"
    std::string Avatar;        // "avatar"
    int32_t Level = 0;         // "level"
    int64_t Time = 0;          // "time"
    bool Win = false;          // "win": the record's owner won
    int32_t Flag = 0;          // "flag": CommonData::NewFlag until seen
    std::string Id;            // "id"
    std::string ArenaId;       // "arena_id"
    int32_t LaurelChange = 0;  // "laurel_change"
    std::string AttackerId;    // "attacker_id"
    bool IsRevenge = false;    // "is_revenge"
    int32_t RevengeTimes = 0;  // "revenge_times"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("target", r.TargetId);
        field("name", r.Name);
        field("avatar", r.Avatar);
        field("level", r.Level);
        field("time", r.Time);
        field("win", r.Win);
        field("flag", r.Flag);
        field("id", r.Id);
        field("arena_id", r.ArenaId);
        field("laurel_change", r.LaurelChange);
        field("attacker_id", r.AttackerId);
        field("is_revenge", r.IsRevenge);
        field("revenge_times", r.RevengeTimes);
    }
};
