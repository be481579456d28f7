#pragma once
// The game server's answers to the world boss commands, for the tests and the development server. Every player
// sees the sample boss "wb_golem" in a window that opened an hour before the server started and fights for a
// week; the boss is unlocked and the function open. The server keeps each player's challenges, purchases and
// claimed damage rewards in memory while it runs: the standings put the player at StartDamage in place
// StartRank with three recent attacks, a purchase adds one challenge (at most MaxPurchases), a damage reward
// claim pays the sample threshold's gems once, and a fight takes a challenge and ends with the log's damage (any
// damage lifting the player one place). The boss's damage missions (content/sample/WorldBoss.json) are
// collected in order: a collection names the count collected so far and how many more, all within the missions
// the player's damage has reached, and pays MissionGems for each.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct WorldBossAnswers {
    static constexpr const char* BossStage = "wb_golem";
    static constexpr int32_t StartChallenges = 3;
    static constexpr int32_t MaxPurchases = 2;
    static constexpr int64_t StartDamage = 6000;
    static constexpr int64_t StartRank = 4;  // 0-based: fifth place
    static constexpr int32_t FightSeed = 7;
    static constexpr int32_t MissionGems = 5;
    // A mission collection out of order or beyond the missions reached.
    static constexpr int32_t MissionRefusedStatus = 1;
    // The player's function switch of the world boss.
    static constexpr const char* WorldBossSwitch = "19";

    static void Serve(GameServer& server);
    // The summary of a player the boss's damage ranking lists, or none.
    static std::optional<nlohmann::ordered_json> RankedPlayer(const std::string& id);
    // The login reply's world boss summary with the current window around serverTime, the function switch, the
    // player's challenges when the stored player has none, and his first team as the titan team (with which the
    // boss is fought) when he names none.
    static void AddLoginMembers(nlohmann::ordered_json& loginReply, int64_t serverTime);
    // The boss's announcement is queued once a window for each player: true when the stored player has not had
    // the window around serverTime announced yet, which marks it announced.
    static bool Announce(nlohmann::ordered_json& storedPlayer, int64_t serverTime);
    // The announcement in a login reply's player: the forced pop-up of kind 5 with the boss and its fight end.
    static void AddAnnouncement(nlohmann::ordered_json& loginReply, int64_t serverTime);
};

}  // namespace testsupport
