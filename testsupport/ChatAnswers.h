#pragma once
// The game server's answers to the chat commands, for the tests and the development server. Each channel's
// messages are kept in memory while the server runs. "send_chat" accepts a player's message and pushes it as
// "push_chat" to every open connection right after its reply, as a chat server does; "read_chat" answers the
// channel's page: the newest messages for the first page ("init"), else those before the message "chat_id",
// without the messages of players the reader blocked. "change_block_player" keeps each player's block list,
// "change_chat_room" the player's room, "report_player" takes reports of held messages, and "show_player"
// answers the profile of a player who wrote a held message or is on a block list, or of the arenas' training
// bot (refused for anyone else). "manage_application" decides a held application, "release_invitation_card"
// pushes the recruitment text as an alliance card, and "share_team_info" the player's team as a team card (its
// heroes, troops and positions, from where the player's teams are kept); "share_battle_log" pushes a log the
// player keeps as a battle log card (refused for a log not kept or a channel not "0", "1" or "2"). On the development
// server the Global channel starts with two messages of a sample player, who plays a newer client than the sample's,
// and one of each of four other players, so that a new player finds someone to report, block or look up, and others
// still after blocking one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

namespace chat_answers {
struct Channels;
}

class GameServer;

struct ChatAnswers {
    // The status of a message without text, or for a channel that is not "0", "1" or "2".
    static constexpr int32_t RefusedStatus = 1000;
    // The status of a decision on an application the server does not hold.
    static constexpr int32_t ApplicationGoneStatus = 30013;
    // The page size when the request asks for none.
    static constexpr int32_t DefaultPageSize = 20;

    // A share naming a team the player does not hold, or a channel other than the kingdom's or the alliance's.
    static constexpr int32_t NoSuchTeamStatus = 211;

    // The card's team of a share request: {"heroes", "troops", "equipments", "teams": {"heroes", "troops"}};
    // none when the player holds no such team.
    using TeamLookup = std::function<std::optional<nlohmann::ordered_json>(const std::string& player,
                                                                           const nlohmann::ordered_json& request)>;

    // The sample player of the Global channel and the client version the profile reports.
    static constexpr const char* SampleSenderId = "p-wren";
    static constexpr const char* SampleSenderName = "Wren";
    static constexpr const char* SampleSenderClientVersion = "9.0.0";
    // The Global channel's number.
    static constexpr const char* GlobalChannel = "0";

    // The battle log a share names, as the player keeps it; none when the player keeps no such log.
    using LogLookup =
        std::function<std::optional<nlohmann::ordered_json>(const std::string& player, const std::string& logId)>;

    // The answers over empty channels; without a lookup every share of its kind is refused.
    static void Serve(GameServer& server, TeamLookup teams = {}, LogLookup logs = {});
    // The same over the development server's channels: the Global channel starts with the sample player's
    // messages and the other senders', posted in the ten minutes before serverTime (seconds).
    static void Serve(GameServer& server, int64_t serverTime, TeamLookup teams = {}, LogLookup logs = {});

private:
    static void ServeChannels(GameServer& server, std::shared_ptr<chat_answers::Channels> channels, TeamLookup teams,
                              LogLookup logs);
};

}  // namespace testsupport
