#pragma once
// The game server's answers to the mail commands, shared by the tests and the development server: each player
// starts with one welcome mail carrying 100 food, which read_mail marks read, claim_mail collects (granting the
// food once) and delete_mail removes; a pop-up mail claim grants nothing.

#include <cstdint>

namespace testsupport {

class GameServer;

struct MailAnswers {
    static constexpr const char* WelcomeMailId = "welcome";
    static void Serve(GameServer& server, int64_t serverTime);
};

}  // namespace testsupport
