#pragma once
// The game server's answers to the challenge battle's fight commands, for the tests and the development server:
// a begin hands out a seed; an end pays a won fight its food, experience and challenge-battle coins and a lost
// one nothing. The ladder itself is the player's record; the server keeps nothing. The development server's
// login hands every player the sample season; once its view has ended, a refresh hands out the season after
// it, the same ladder starting at the old one's view end, and so on.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct ChallengeBattleAnswers {
    static constexpr int32_t Seed = 7;
    // What a won fight pays.
    static constexpr int32_t WinFood = 100;
    static constexpr int32_t WinExp = 20;
    static constexpr int32_t WinCoins = 5;

    // The sample season "cb_season" as a login at serverTime (seconds) hands it out: fighting from an hour before
    // to a week after, its results shown a day longer, a ladder of three stages on the meadow's view (one wave of
    // its boss formation, the monsters at the stage's level) with the first in progress, the favoured element and
    // realm of its first choices; the player at challenge level 1. A season the player holds already is kept while
    // its results are shown (until its view end).
    static constexpr const char* SeasonId = "cb_season";
    static void AddLoginSeason(nlohmann::ordered_json& player, int64_t serverTime);
    // From a season's start to its view end.
    static constexpr int64_t SeasonViewSeconds = 8 * 86400;
    // The start of the season running at `time` (seconds) on a server started at serverTime.
    static int64_t SeasonStartAt(int64_t serverTime, int64_t time);
    // The mode's function switch, opened among the login reply's members, so the city announces a fighting
    // season once.
    static constexpr const char* FunctionSwitch = "10";
    static void OpenChallengeBattle(nlohmann::ordered_json& loginReply);
    // A player ready for the ladder's first fight: the five sample heroes with their troops as the challenge
    // battle's team "0" and StartEnergy of its energy (a fight takes 5 or 6).
    static constexpr int32_t StartEnergy = 30;
    static void AddFighter(nlohmann::ordered_json& player);

    static void Serve(GameServer& server, int64_t serverTime);
};

}  // namespace testsupport
