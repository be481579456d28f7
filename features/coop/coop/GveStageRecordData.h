#pragma once
// One fight on a co-op stage as "get_gve_stage_record" lists it, and the list of one reply. The fighter's team
// travels as a JSON text; it is parsed once, on first use, and each of its members once more when first read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/records/TeamData.h"
#include "player/records/RecordMaps.h"

class HeroData;
class TroopData;
class EquipmentData;

class GveStageRecordData {
public:
    std::string StageId;       // "stage_id"
    std::string PlayerId;      // "player_id"
    int64_t Time = 0;          // "time"
    bool IsWin = false;        // "is_win"
    int32_t Damage = 0;        // "damage"
    std::string ShowTeam;      // "show_team": a JSON object as text
    int32_t KillNumber = 0;    // "kill_num"
    std::string RecordId;      // "id"
    std::string PlayerAvatar;  // "avatar"
    std::string PlayerName;    // "nickname"
    int32_t PlayerLevel = 0;   // "level"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("stage_id", r.StageId);
        field("player_id", r.PlayerId);
        field("time", r.Time);
        field("is_win", r.IsWin);
        field("damage", r.Damage);
        field("show_team", r.ShowTeam);
        field("kill_num", r.KillNumber);
        field("id", r.RecordId);
        field("avatar", r.PlayerAvatar);
        field("nickname", r.PlayerName);
        field("level", r.PlayerLevel);
    }

    // The text of one member of the show team: a text member as itself, any other value as its JSON; empty
    // when the member is missing.
    std::string GetShowTeamStr(std::string_view key) const;

    // The members "teams", "heroes", "troops" and "equipments" of the show team, each read on first use and
    // kept. A show team that is not a JSON object, or a member that does not read, gives an empty value (logged).
    const ::TeamData& TeamData() const;
    const Dict<std::shared_ptr<::HeroData>>& HeroDict() const;
    const Dict<std::shared_ptr<::TroopData>>& TroopDict() const;
    const Dict<std::shared_ptr<::EquipmentData>>& EquipmentDict() const;

private:
    const nlohmann::ordered_json& ShowTeamObject() const;
    template <class T>
    const T& Read(std::optional<T>& cache, const char* key) const;

    mutable std::optional<nlohmann::ordered_json> showTeam_;
    mutable std::optional<::TeamData> team_;
    mutable std::optional<Dict<std::shared_ptr<::HeroData>>> heroes_;
    mutable std::optional<Dict<std::shared_ptr<::TroopData>>> troops_;
    mutable std::optional<Dict<std::shared_ptr<::EquipmentData>>> equipments_;
};

// The records of one "get_gve_stage_record" reply, in reply order, for the records pop-up.
class GetGveStageRecordCommandParam {
public:
    std::vector<std::shared_ptr<GveStageRecordData>> Records;
};
