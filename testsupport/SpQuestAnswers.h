#pragma once
// The game server's answer to "choose_sp_season", for the tests and the development server: a season of a
// running special quest set, chosen by a stored player, raises its count in the player's record of the set
// (made with no stages at the first choice) and is kept with the player, so the next login carries it; the
// reply carries that record. A special quest's fight opens by the set's own stage records, not the campaign's:
// any stage of a held set but one it records as cleared. A won fight on a stage of a set the player holds (the battle model does not replay
// a special quest's fight, so the log's own outcome stands) puts a new record of the stage into the set's stages.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;
class PlayerStore;

struct SpQuestAnswers {
    // The status of a choice of a set or season that is not designed, a season not in the set, a set outside
    // its window at serverTime, or a player that is not stored.
    static constexpr int32_t UnknownChoiceStatus = 1000;

    // The status of a fight begin on a stage the held set records as cleared.
    static constexpr int32_t StageClearedStatus = 306;

    static void Serve(GameServer& server, std::shared_ptr<PlayerStore> store, int64_t serverTime);
    // True for a fight begin or end that names a special quest set ("sp_quest_set_id").
    static bool IsSpQuestFight(const nlohmann::ordered_json& parameters);
    // The refusal of a special quest's fight begin on the stored player, 0 when it may start: the player must
    // hold the named set (else UnknownChoiceStatus), and the set must not record the stage as cleared.
    static int32_t BeginRefusal(const nlohmann::ordered_json& player, const nlohmann::ordered_json& parameters);
    // The fight end of a special quest's stage on the stored player: on a win, the stage's new record
    // {"id", "defaulted": 1, "stars": {mode: star}, "fight_times": {mode: 1}} replaces any in the set's stages.
    // The reply carries the set's record, or nothing but a refusal when the player holds no such set.
    static nlohmann::ordered_json EndFight(nlohmann::ordered_json& player, const std::string& setId,
                                           const std::string& stageId, const std::string& mode, bool isWin,
                                           int32_t star);
};

}  // namespace testsupport
