#pragma once
// The game server's answers to the quest commands and the quest and daily quest fights, for the development
// server and the whole-client tests, on the players it stores. A new player takes part in the sample's quest
// set `qs_grove` (its first quest, new) and in the daily set `daily_sample`, refreshed at the next midnight.
// "set_player_quest_flag" marks the named sets the player holds as seen; "get_daily_quest_set_info" hands the
// player's daily set back, its refresh moved past the request's time (a new week clears the week's stages).
// A quest or daily fight begins only on the stage in progress of its level (the refusal codes are the
// client's own); its won end records the stage in the level's records, a daily one also counts it among the
// completed stages. "fight_failed" ends the open fight without a record and gives no energy back.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct QuestAnswers {
    static constexpr const char* QuestSetId = "qs_grove";
    static constexpr const char* DailySetId = "daily_sample";
    // A player the server does not hold, or a daily set that is not the player's.
    static constexpr int32_t RefusedStatus = 1;
    // The fight begin's refusals: the quest set is not the player's or not designed; the quest's province of
    // the level does not list the stage; the stage is cleared; the daily set is not the player's, or the
    // stage is not the one in progress (locked by the level before it, or by the player's level).
    static constexpr int32_t UnknownQuestSetStatus = 304;
    static constexpr int32_t StageNotInQuestStatus = 305;
    static constexpr int32_t StageClearedStatus = 306;
    static constexpr int32_t StageNotInProgressStatus = 307;

    // Gives a player without them the sample's quest set and daily set at serverTime (seconds), the starting
    // team as the quest team, and the weekly refresh time the weekday of the daily quests counts from.
    static void AddQuestSets(nlohmann::ordered_json& player, int64_t serverTime);

    // Whether a fight begin's parameters name a quest or daily quest stage.
    static bool IsQuestFight(const nlohmann::ordered_json& parameters);
    // The status a quest or daily fight begin is refused with, or 0.
    static int32_t BeginRefusal(const nlohmann::ordered_json& player, const nlohmann::ordered_json& parameters);
    // Keeps the quest of a begin's parameters with the open fight, so its end records the stage there.
    static void KeepQuest(nlohmann::ordered_json& fight, const nlohmann::ordered_json& parameters);
    // Records a won fight on the quest or daily set the open fight keeps; false for a campaign fight.
    static bool RecordWin(nlohmann::ordered_json& player, const nlohmann::ordered_json& fight,
                          const std::string& modeKey);

    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
