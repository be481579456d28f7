#pragma once
// The game server's answers to the chat commands, for the tests and the development server. Each channel's
// messages are kept in memory while the server runs. "send_chat" accepts a player's message and pushes it as
// "push_chat" to every open connection right after its reply, as a chat server does; "read_chat" answers the
// channel's page: the newest messages for the first page ("init"), else those before the message "chat_id".

#include <cstdint>

namespace testsupport {

class GameServer;

struct ChatAnswers {
    // The status of a message without text, or for a channel that is not "0", "1" or "2".
    static constexpr int32_t RefusedStatus = 1000;
    // The page size when the request asks for none.
    static constexpr int32_t DefaultPageSize = 20;

    static void Serve(GameServer& server);
};

}  // namespace testsupport
