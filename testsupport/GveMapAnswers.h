#pragma once
// The game server's answers to the co-op map's commands, shared by the tests and the development server: the
// sample season's stage list (every stage free at full health, the gate and boss stages held by their monsters),
// the province rewards of the sample provinces, the victory reward and the cut-scene mark; and those of the stage
// detail: the lock (the asking player's, one wave at full health), the release, the stage records (none yet), the
// energy purchase and the fight begin; and those of the HUD and the fight's end: the score milestone claim and
// the fight end (a win kills the stage and earns score and gems).

namespace testsupport {

class GameServer;

struct GveMapAnswers {
    static void Serve(GameServer& server);
};

}  // namespace testsupport
