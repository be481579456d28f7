#pragma once
// The game server's answers to the question tower's quiz, shared by the tests and the development server. The
// server asks the sample's questions in turn: "get_question_info" hands out the held one with its rewards (food
// for any answer, gems more for a right one); "answer_question" for the held question pays them, counts the
// answer and one step of the progress box, moves on to the next question and makes the player wait WaitSeconds;
// "claim_question_box" opens a full box for gems and empties it. An answer to another question than the held
// one, or a box that is not full, is refused. The quiz lives with each stored player, beside the ad tower
// building that carries its bubble in the city.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct QuestionTowerAnswers {
    struct Question {
        const char* id;
        const char* title;       // text key
        const char* choices[3];  // text keys, also the choice ids
        const char* correct;     // one of the choices
    };
    static constexpr Question Questions[2] = {
        {"qt_river",
         "qt_question_river",
         {"qt_choice_river_amber", "qt_choice_river_slate", "qt_choice_river_willow"},
         "qt_choice_river_slate"},
        {"qt_banner",
         "qt_question_banner",
         {"qt_choice_banner_green", "qt_choice_banner_gold", "qt_choice_banner_blue"},
         "qt_choice_banner_gold"},
    };
    static constexpr int32_t RefusedStatus = 1;
    static constexpr int64_t WaitSeconds = 600;
    static constexpr int32_t DayTotalTimes = 10;
    static constexpr int32_t MaxBoxTimes = 5;
    static constexpr int32_t AnswerFood = 50;
    static constexpr int32_t RightGems = 5;
    static constexpr int32_t BoxGems = 10;
    // The ad tower building, standing on the city's tile "1".
    static constexpr const char* AdTowerId = "1";
    static constexpr const char* AdTowerTile = "1";
    // The player's function switch of the quiz over the ad tower.
    static constexpr const char* QuizSwitch = "33";

    // Gives the player the ad tower building and the quiz at its first question, answerable now, when it has
    // them not yet.
    static void AddAdTower(nlohmann::ordered_json& player);
    // Opens the quiz to the player: the feature switch among the login reply's started functions.
    static void OpenQuiz(nlohmann::ordered_json& loginReply);

    // Runs a change on a player (the whole record) and returns its answer; the change also lists the reward
    // entries it grants (["u", [attribute, amount]]).
    using Change = PlayerChange;
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
