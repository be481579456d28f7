#pragma once
// The game server's answers to the war page's requests, shared by the tests and the development server: the
// war info of the sample alliance (its war power, nobody signed up, no opponent), the super-match ranking with
// the sample alliance alone, and the reward of the war chest. Sign-up, the war map, the push registration and
// the pop-up marks take the plain accepted reply.

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct AllianceWarAnswers {
    static nlohmann::ordered_json WarInfo();
    static void Serve(GameServer& server);
};

}  // namespace testsupport
