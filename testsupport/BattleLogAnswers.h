#pragma once
// The game server's saved battle logs, for the tests and the development server: every fight the answers end is
// kept with the player's record (the newest first, at most MaxKept), unread, under the id "log_<n>"; the player
// may collect a kept log into the collection and drop it again (refused with the client's codes when the log is
// collected already, the collection full or a dropped log not collected). The junior arena's answers keep their fights'
// logs themselves; the ranked and the tournament fights' logs are kept as their ends are accepted, against the
// opponent the log names. A fetch hands out the logs of the list asked for after the paging log (from the
// newest without one). A share posts the kept log into a chat channel (ChatAnswers, through KeptLog).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct BattleLogAnswers {
    static constexpr int32_t RefusedStatus = 1;
    static constexpr size_t MaxKept = 20;
    // The fight ends whose accepted logs these answers keep; Serve follows them, so it comes after their answers.
    static constexpr const char* FightEnds[] = {"rank_arena_fight_end", "tournament_fight_end"};
    // How many logs the player may collect, as the login tells it.
    static constexpr int32_t MaxCollected = 10;

    using Change = std::function<nlohmann::ordered_json(nlohmann::ordered_json& player)>;
    using PlayerAccess = std::function<nlohmann::ordered_json(const std::string& player, const Change& change)>;

    // Keeps the log of a fight the player `owner` has ended against `enemy` at `time`.
    static void Keep(nlohmann::ordered_json& player, const std::string& owner, const std::string& enemy,
                     nlohmann::ordered_json log, int64_t time);
    static void Serve(GameServer& server, PlayerAccess access);
    // The kept log of that id; none when the player keeps no such log.
    static std::optional<nlohmann::ordered_json> KeptLog(const nlohmann::ordered_json& player, const std::string& id);
    // The collection's size among the login reply's members.
    static void AddLoginMembers(nlohmann::ordered_json& loginReply);
    // Takes the answers' own members out of a player the login hands out.
    static void EraseServerMembers(nlohmann::ordered_json& player);
};

}  // namespace testsupport
