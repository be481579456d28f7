#pragma once
// The game server's answers to the tournament's standing, sign-up and standings, for the tests and the
// development server (the sample season of content/sample/TournamentSetting.json is in its sign-up days). The
// server keeps who signed up while it runs; nobody is ranked or scored before the fights, so the standing is
// unranked with no score and no defence grade, and the standings list nobody.

#include <cstdint>

namespace testsupport {

class GameServer;

struct TournamentAnswers {
    // The sample's tournament setting.
    static constexpr const char* SettingId = "tournament_sample";
    static void Serve(GameServer& server);
};

}  // namespace testsupport
