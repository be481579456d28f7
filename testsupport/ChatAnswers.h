#pragma once
// The game server's answers to the chat commands, for the tests and the development server. Each channel's
// messages are kept in memory while the server runs. "send_chat" accepts a player's message and pushes it as
// "push_chat" to every open connection right after its reply, as a chat server does; "read_chat" answers the
// channel's page: the newest messages for the first page ("init"), else those before the message "chat_id",
// without the messages of players the reader blocked. "change_block_player" keeps each player's block list,
// "change_chat_room" the player's room, "report_player" takes reports of held messages, and "show_player"
// answers the profile of a player who wrote a held message or is on a block list, or of the arenas' training
// bot (refused for anyone else). "manage_application" decides a held application, and "release_invitation_card"
// pushes the recruitment text as an alliance card.

#include <cstdint>

namespace testsupport {

class GameServer;

struct ChatAnswers {
    // The status of a message without text, or for a channel that is not "0", "1" or "2".
    static constexpr int32_t RefusedStatus = 1000;
    // The status of a decision on an application the server does not hold.
    static constexpr int32_t ApplicationGoneStatus = 30013;
    // The page size when the request asks for none.
    static constexpr int32_t DefaultPageSize = 20;

    static void Serve(GameServer& server);
};

}  // namespace testsupport
