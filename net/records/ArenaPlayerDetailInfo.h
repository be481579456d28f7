#pragma once
// An arena opponent as the server describes it: its list entry, alliance and teams, and the health its heroes
// carry over (alliance war).

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"
#include "player/EquipmentData.h"

// One arena player in a list or a leaderboard.
class ArenaPlayerBriefInfo {
public:
    std::string PlayerId;         // "player_id"
    std::string Name;             // "name"
    int32_t Level = 0;            // "level"
    std::string Avatar;           // "avatar"
    int32_t Power = 0;            // "power": team power
    int32_t Laurel = 0;           // "laurel": arena points
    int32_t Rank = 0;             // "rank"
    bool EquipSlotLock = false;   // "equip_slots_lock": the equipment system is unlocked
    int32_t Score = 0;            // "score": ranked arena score
    std::string ArenaRank;        // "arena_rank": ranked arena grade record id
    int32_t TournamentScore = 0;  // "tournament_score"
    int32_t TournamentRank = 0;   // "tournament_rank"
};

// One team of an opponent. Heroes and troops under the same position key ("0" to "4") fight together; a piece
// of equipment belongs to the hero whose Id equals its "hero_id".
class ArenaPlayerTeam {
public:
    std::string Id;                                              // "id"
    OrderedMap<std::string, std::shared_ptr<HeroInfo>> Heroes;   // "heroes"
    OrderedMap<std::string, std::shared_ptr<TroopInfo>> Troops;  // "troops"
    // "equipments": equipment id -> the piece, in the player's equipment record form.
    OrderedMap<std::string, std::shared_ptr<EquipmentData>> Equipments;
    std::string formation;  // "formation": formation record id

    // The snapshots of the pieces the hero wears, in map order, each with the map key as its Id. A piece
    // without a wearer belongs to no hero.
    std::vector<EquipmentInfo> EquipmentFor(const std::string& heroId) const;
};

class ArenaPlayerDetailInfo {
public:
    std::shared_ptr<ArenaPlayerBriefInfo> PlayerBriefInfo;  // "brief_info"
    std::string AllianceName;                               // "alliance_name"
    OrderedMap<std::string, ArenaPlayerTeam> Teams;         // "teams": team key -> team
    OrderedMap<std::string, int32_t> LeftHp;                // "left_hp": position key -> health
};

void to_json(nlohmann::ordered_json& json, const ArenaPlayerBriefInfo& info);
void from_json(const nlohmann::ordered_json& json, ArenaPlayerBriefInfo& info);
void to_json(nlohmann::ordered_json& json, const ArenaPlayerTeam& team);
void from_json(const nlohmann::ordered_json& json, ArenaPlayerTeam& team);
void to_json(nlohmann::ordered_json& json, const ArenaPlayerDetailInfo& info);
void from_json(const nlohmann::ordered_json& json, ArenaPlayerDetailInfo& info);
