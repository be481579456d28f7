#pragma once
// How the server describes another player: the profile, the alliance shown with it, and the whole profile
// reply with the player's team and units.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "net/records/TeamData.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/records/RecordMaps.h"

class PlayerInfoUserData {
public:
    std::string Name;                  // "nickname"
    int32_t Lv = 0;                    // "level"
    int32_t Laurel = 0;                // "laurel"
    int32_t Rank = 0;                  // "rank"
    std::string Avatar;                // "avatar": background, head portrait and ornament ids joined by "-"
    std::string AllianceId;            // "alliance_id"
    int32_t Trophy = 0;                // "trophy"
    int64_t LastLoginTime = 0;         // "last_login_time"
    int64_t LastLogoutTime = 0;        // "last_logout_time"
    int64_t JoinAllianceTime = 0;      // "join_alliance_time"
    int32_t ArenaLaurel = 0;           // "arena_laurel"
    std::string KingdomId;             // "kingdom_id"
    std::string SeasonOneProgress;     // "season_one_progress"
    int32_t StrongHoldLevel = 0;       // "stronghold_lvl"
    std::string HighestPowerHeroId;    // "most_hero_id"
    int32_t ComboHighest = 0;          // "combo_highest"
    bool EquipSlotsLock = false;       // "equip_slots_lock"
    std::string SeasonTwoProgress;     // "season_two_progress"
    int32_t TrainTowerLevel = 0;       // "train_tower_level"
    int32_t ChallengeBattleLevel = 0;  // "challenge_battle_level"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("nickname", r.Name);
        field("level", r.Lv);
        field("laurel", r.Laurel);
        field("rank", r.Rank);
        field("avatar", r.Avatar);
        field("alliance_id", r.AllianceId);
        field("trophy", r.Trophy);
        field("last_login_time", r.LastLoginTime);
        field("last_logout_time", r.LastLogoutTime);
        field("join_alliance_time", r.JoinAllianceTime);
        field("arena_laurel", r.ArenaLaurel);
        field("kingdom_id", r.KingdomId);
        field("season_one_progress", r.SeasonOneProgress);
        field("stronghold_lvl", r.StrongHoldLevel);
        field("most_hero_id", r.HighestPowerHeroId);
        field("combo_highest", r.ComboHighest);
        field("equip_slots_lock", r.EquipSlotsLock);
        field("season_two_progress", r.SeasonTwoProgress);
        field("train_tower_level", r.TrainTowerLevel);
        field("challenge_battle_level", r.ChallengeBattleLevel);
    }

    // The icon paths of the three parts of Avatar (a missing part gives the placeholder of an empty id).
    void ApplyAvatar();
    // (background, head portrait, ornament) paths; worked out first while one of them is empty.
    std::tuple<std::string, std::string, std::string> GetAvatar();

private:
    std::string _backgroundPath;
    std::string _headPortraitPath;
    std::string _ornamentPath;
};

struct AllianceInfoUserData {
    std::string AllianceName;  // "alliance_name"
    std::string AllianceDesc;  // "description"
    int32_t WarScore = 0;      // "war_score"
    int32_t CurMemberNum = 0;  // "cur_members_num"
    std::string JoinType;      // "join_type"
    std::string LeaderName;    // "leader_name"
    std::string Flag;          // "flag"
    std::string AllianceId;    // "alliance_id"
    int32_t TrophyScore = 0;   // "trophy_score"
    int32_t TitanScore = 0;    // "titan_score"
    std::string Icon;          // "icon"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("alliance_name", r.AllianceName);
        field("description", r.AllianceDesc);
        field("war_score", r.WarScore);
        field("cur_members_num", r.CurMemberNum);
        field("join_type", r.JoinType);
        field("leader_name", r.LeaderName);
        field("flag", r.Flag);
        field("alliance_id", r.AllianceId);
        field("trophy_score", r.TrophyScore);
        field("titan_score", r.TitanScore);
        field("icon", r.Icon);
    }
};

// The profile reply of another player; the profile command fills it key by key.
struct ShowPlayerInfoReturnDataUserData {
    std::shared_ptr<PlayerInfoUserData> PlayerInfo;                  // "player_info"
    std::shared_ptr<AllianceInfoUserData> AllianceInfo;              // "alliance_info"
    std::optional<Dict<std::shared_ptr<TroopData>>> Troops;          // "troops"
    std::shared_ptr<TeamData> Team;                                  // "team"
    std::optional<Dict<std::shared_ptr<HeroData>>> Heroes;           // "heroes"
    std::optional<Dict<std::shared_ptr<EquipmentData>>> Equipments;  // "equipments"
    std::string ClientVersion;                                       // "last_client_version"
    std::string ArenaRank;                                           // "arena_rank"
    int32_t Score = 0;                                               // "score"
    std::string PlayerPosId;                                         // "position"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("player_info", r.PlayerInfo);
        field("alliance_info", r.AllianceInfo);
        field("troops", r.Troops);
        field("team", r.Team);
        field("heroes", r.Heroes);
        field("equipments", r.Equipments);
        field("last_client_version", r.ClientVersion);
        field("arena_rank", r.ArenaRank);
        field("score", r.Score);
        field("position", r.PlayerPosId);
    }
};
