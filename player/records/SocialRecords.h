#pragma once
// Invitation records: who invited the player, and the friends the player invited with the rewards taken.

#include <cstdint>
#include <string>

#include "player/records/RecordMaps.h"

struct InviterInfo {
    std::string Id;         // "id"
    std::string NickName;   // "nickname"
    std::string KingdomId;  // "kingdom_id"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("nickname", r.NickName);
        field("kingdom_id", r.KingdomId);
    }
};

struct FriendInfo {
    std::string Id;        // "id"
    int32_t Level = 0;     // "level"
    std::string NickName;  // "nickname"
    std::string Avatar;    // "avatar"
    // Not serialised: the registration time the friend is listed under, copied when the list is built.
    int64_t RegisterTimestamp = 0;

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.Id);
        field("level", r.Level);
        field("nickname", r.NickName);
        field("avatar", r.Avatar);
    }
};

struct InvitorReward {
    OptMap<int32_t, FriendInfo> FriendInfoList;  // "friends": registration time -> friend
    int64_t Timestamp = 0;                       // "timestamp"

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("friends", r.FriendInfoList);
        field("timestamp", r.Timestamp);
    }
};

struct FriendInvite {
    std::string InviteId;                              // "id"
    OptMap<int32_t, InvitorReward> InviterRewardDict;  // "invitor_rewards": taken by the inviter
    OptMap<int32_t, FriendInfo> FriendInfoDict;        // "friends": registration time -> friend
    OptMap<int32_t, InvitorReward> FriendRewardDict;   // "friend_rewards": taken by the invited player

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("id", r.InviteId);
        field("invitor_rewards", r.InviterRewardDict);
        field("friends", r.FriendInfoDict);
        field("friend_rewards", r.FriendRewardDict);
    }
};
