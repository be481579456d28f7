#pragma once
// The game server's answers to the gem deal commands, shared by the tests and the development server: the hold
// and hint flags are taken as sent, and a purchase of the sample deal grants its five potions (any other deal
// grants nothing; the client pays the price itself on the reply).

namespace testsupport {

class GameServer;

struct GemDealAnswers {
    static void Serve(GameServer& server);
};

}  // namespace testsupport
