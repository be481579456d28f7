#pragma once
// The game server's answers to the alliance titan's commands, for the tests and the development server. The
// sample alliance's titan is the Storm Golem of the golem lair at level 12 (6000 health), at StartHp, escaping
// a day after the server started; a former member has hit it for FormerMemberDamage. A fight begins on Seed at
// the titan's health; its end deals the log's titan damage and ranks the player FightRank (0-based) from
// unranked. The damage list ranks the former member first, then the asking player with what the titan record
// holds for him.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct TitanAnswers {
    static constexpr const char* StageId = "stage_titan";
    static constexpr const char* ModesDataId = "mode_ridge";
    static constexpr int32_t Level = 12;
    static constexpr float StartHp = 4200.0f;
    static constexpr int32_t Seed = 7;
    static constexpr int32_t FightRank = 1;
    static constexpr const char* FormerMemberId = "p_rook";
    static constexpr int32_t FormerMemberDamage = 1800;

    // The sample titan as the alliance snapshot's "titan" holds it, on the server's clock.
    static nlohmann::ordered_json SampleTitan(int64_t serverTime);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
