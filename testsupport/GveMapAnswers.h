#pragma once
// The game server's answers to the co-op map's commands, shared by the tests and the development server: the
// sample season's stage list (every stage free at full health, the gate and boss stages held by their monsters),
// the province rewards of the sample provinces, the victory reward and the cut-scene mark; and those of the stage
// detail: the lock (the asking player's, one wave at full health), the release, the stage records (none yet), the
// energy purchase and the fight begin; and those of the HUD and the fight's end: the score milestone claim and
// the fight end (a win kills the stage and earns score and gems).

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct GveMapAnswers {
    static void Serve(GameServer& server);
    // A new player's normal co-op team ("special_teams" kind "4", team "0"): the heroes and troops of the
    // player's team "0", so that a co-op stage can be fought without editing a team first.
    static void AddCoopTeam(nlohmann::ordered_json& player);
};

}  // namespace testsupport
