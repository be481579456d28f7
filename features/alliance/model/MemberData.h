#pragma once
// One member of an alliance as the alliance server sends it. The position and the rank are the mirror's own:
// the position is copied from the alliance's positions map, the rank is given by the member order of a merge.

#include <cstdint>
#include <string>

class MemberData {
public:
    std::string PlayerId;        // "id"
    std::string AllianceId;      // "alliance_id"
    std::string PlayerName;      // "nickname"
    std::string PlayerAvatar;    // "avatar"
    int32_t PlayerLevel = 0;     // "level"
    int32_t PlayerLaurel = 0;    // "arena_laurel"
    int64_t LastLoginTime = 0;   // "last_login_time"
    int64_t LastLogoutTime = 0;  // "last_logout_time"
    int64_t JoinTime = 0;        // "join_alliance_time"
    // Position id (a number as text, "0" the leader); never read from JSON.
    std::string PlayerPosId;
    // 1-based place in the member order; 0 until a merge ranks the member.
    int32_t RankInAlliance = 0;
    // The record is the own player's; set by the member list.
    bool IsMyself = false;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.PlayerId);
        field("alliance_id", r.AllianceId);
        field("nickname", r.PlayerName);
        field("avatar", r.PlayerAvatar);
        field("level", r.PlayerLevel);
        field("arena_laurel", r.PlayerLaurel);
        field("last_login_time", r.LastLoginTime);
        field("last_logout_time", r.LastLogoutTime);
        field("join_alliance_time", r.JoinTime);
    }
};
