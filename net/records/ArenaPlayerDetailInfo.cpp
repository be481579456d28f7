/*
 * Maps arena opponents, their list entries and their teams to and from JSON, with one field list
 * per type serving both directions. The types nest: an opponent holds teams, so a change to the
 * team list also changes the opponent's JSON. It also picks out the equipment that one hero of a
 * team wears.
 */
#include "net/records/ArenaPlayerDetailInfo.h"

#include "net/records/RecordJson.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr auto kArenaPlayerBriefInfoFields = [](auto& r, auto&& field) {
    field("player_id", r.PlayerId);
    field("name", r.Name);
    field("level", r.Level);
    field("avatar", r.Avatar);
    field("power", r.Power);
    field("laurel", r.Laurel);
    field("rank", r.Rank);
    field("equip_slots_lock", r.EquipSlotLock);
    field("score", r.Score);
    field("arena_rank", r.ArenaRank);
    field("tournament_score", r.TournamentScore);
    field("tournament_rank", r.TournamentRank);
};

constexpr auto kArenaPlayerTeamFields = [](auto& r, auto&& field) {
    field("id", r.Id);
    field("heroes", r.Heroes);
    field("troops", r.Troops);
    field("equipments", r.Equipments);
    field("formation", r.formation);
};

constexpr auto kArenaPlayerDetailInfoFields = [](auto& r, auto&& field) {
    field("brief_info", r.PlayerBriefInfo);
    field("alliance_name", r.AllianceName);
    field("teams", r.Teams);
    field("left_hp", r.LeftHp);
};

}  // namespace

std::vector<EquipmentInfo> ArenaPlayerTeam::EquipmentFor(const std::string& heroId) const {
    std::vector<EquipmentInfo> worn;
    for (const auto& [id, piece] : Equipments) {
        // The null test must come first, since the other two read through the pointer.
        if (!piece || !piece->IsWear() || piece->HeroId != heroId) continue;
        EquipmentInfo info = EquipmentInfo::Of(*piece);
        // The map key decides the Id, whatever the snapshot took from the piece. With worn pieces
        // "7" of hero "a" and "9" of hero "b", asking for "a" gives one snapshot with Id "7".
        info.Id = id;
        worn.push_back(std::move(info));
    }
    return worn;
}

// nlohmann::json finds these converters by argument-dependent lookup, so they must stay in the
// namespace of their types, outside the anonymous one above.
void to_json(nlohmann::ordered_json& json, const ArenaPlayerBriefInfo& info) {
    record_json::WriteFields(json, info, kArenaPlayerBriefInfoFields);
}

void from_json(const nlohmann::ordered_json& json, ArenaPlayerBriefInfo& info) {
    record_json::ReadFields(json, info, kArenaPlayerBriefInfoFields);
}

void to_json(nlohmann::ordered_json& json, const ArenaPlayerTeam& team) {
    record_json::WriteFields(json, team, kArenaPlayerTeamFields);
}

void from_json(const nlohmann::ordered_json& json, ArenaPlayerTeam& team) {
    record_json::ReadFields(json, team, kArenaPlayerTeamFields);
}

void to_json(nlohmann::ordered_json& json, const ArenaPlayerDetailInfo& info) {
    record_json::WriteFields(json, info, kArenaPlayerDetailInfoFields);
}

void from_json(const nlohmann::ordered_json& json, ArenaPlayerDetailInfo& info) {
    record_json::ReadFields(json, info, kArenaPlayerDetailInfoFields);
}
