#pragma once
// The game server's answers to the junior arena, for the tests and the development server. The player's laurels
// are kept with the player's record (from 0): the season's table ranks the player and the training bot by
// laurels; a search always offers the training bot (at BotLaurel), whose junior defence team holds the five
// sample heroes, with WinLaurel to gain and LoseLaurel to lose; a fight with it takes one arena energy and begins
// on the player's next seed, and its end takes the log of the fight begun (its seed) that replays, against the bot
// as this server knows it, to the outcome it claims, adding WinLaurel for a win and taking LoseLaurel for a loss
// (never below 0). There was a last season, whose table ranks the training bot first.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct JuniorArenaAnswers {
    static constexpr int32_t RefusedStatus = 1;
    static constexpr int32_t BotLaurel = 100;
    static constexpr int32_t WinLaurel = 20;
    static constexpr int32_t LoseLaurel = 10;
    // The seed of a player's first fight, where the record holds no next one.
    static constexpr int32_t FirstSeed = 21;
    // A new player's arena energy; each fight begun takes one (the sample's fight cost).
    static constexpr int32_t StartEnergy = 5;
    // The player's function switch of the junior arena's battle logs (the inbox's report rows).
    static constexpr const char* BattleLogSwitch = "26";
    // The player's record key of the laurels.
    static constexpr const char* LaurelKey = "laurel";

    // Runs a change on a player's record and returns its answer.
    using Change = std::function<nlohmann::ordered_json(nlohmann::ordered_json& player)>;
    using PlayerAccess = std::function<nlohmann::ordered_json(const std::string& player, const Change& change)>;

    // Runs the fight end, which replays on the battle engine's shared state (SessionAnswers::BattleRunner).
    using BattleRunner = std::function<nlohmann::ordered_json(const std::function<nlohmann::ordered_json()>&)>;

    // The records kept where the access keeps them.
    static void Serve(GameServer& server, PlayerAccess access, BattleRunner battles);
    // Gives a new player the arena energy of StartEnergy fights.
    static void AddEnergy(nlohmann::ordered_json& player);
    // Opens the junior arena's battle logs to the player: the function switch among the login reply's members.
    static void OpenBattleLogs(nlohmann::ordered_json& loginReply);
    // Takes the answers' own members out of a player the login hands out.
    static void EraseServerMembers(nlohmann::ordered_json& player);
};

}  // namespace testsupport
