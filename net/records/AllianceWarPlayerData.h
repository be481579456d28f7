#pragma once
// A player's state in the alliance war (teams, health, revive and scores), and a war participant's entry.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/RecordJson.h"

class AllianceWarPlayerData {
public:
    std::string Id;                                  // "id"
    OrderedMap<std::string, ArenaPlayerTeam> Teams;  // "teams"
    std::string HeroHp;                              // "hero_hps": JSON text, health per team and position
    std::string MaxHeroHp;                           // "origin_hero_hps": the same at full health
    int64_t ReviveTime = 0;                          // "reburn_time"
    std::string TargetId;                            // "target_id"
    int32_t Status = 0;                              // "status"
    int64_t ActionTimeOut = 0;                       // "action_time_out"
    int64_t JoinAllianceTime = 0;                    // "join_alliance_time"
    std::string Position;                            // "position"
    int32_t Score = 0;                               // "score"
    int32_t RemainBloodScore = 0;                    // "remain_blood_score"
    int32_t RemainKilledScore = 0;                   // "remain_killed_score"
    int32_t RemainBloodMaxScore = 0;                 // "origin_blood_score"
    int32_t RemainKilledMaxScore = 0;                // "origin_killed_score"
    int32_t TeamPower = 0;                           // "power"
    std::string ClientVersion;                       // "client_version"
    bool SignUpFlag = false;                         // "sign_up_flag"
};

struct AllianceWarPlayerInfo {
    std::string PlayerId;        // "id"
    std::string PlayerName;      // "nickname"
    std::string PlayerAvatar;    // "avatar"
    int32_t PlayerLevel = 0;     // "level"
    std::string KingdomId;       // "kingdom_id"
    int64_t LastLoginTime = 0;   // "last_login_time"
    int64_t LastLogoutTime = 0;  // "last_logout_time"
    int32_t Energy = 0;          // "alliance_war_ticket"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.PlayerId);
        field("nickname", r.PlayerName);
        field("avatar", r.PlayerAvatar);
        field("level", r.PlayerLevel);
        field("kingdom_id", r.KingdomId);
        field("last_login_time", r.LastLoginTime);
        field("last_logout_time", r.LastLogoutTime);
        field("alliance_war_ticket", r.Energy);
    }
};

void to_json(nlohmann::ordered_json& json, const AllianceWarPlayerData& data);
void from_json(const nlohmann::ordered_json& json, AllianceWarPlayerData& data);
