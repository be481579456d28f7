/*
 * Runs the question tower's quiz on a record kept under "question_tower" in each player. The
 * record holds the id of the current question, the time from which it may be answered, the answers
 * given and the progress of the box; all three commands fetch it through QuizOf, which makes it on
 * first use. Answering moves the record to the next question and fills the box, and claiming
 * empties the box again. Rewards go both into the reply and into the grants handed back to the
 * access function.
 */
#include "testsupport/QuestionTowerAnswers.h"

#include <algorithm>
#include <string>

#include "gamedata/settings/BuildingEnum.h"
#include "testsupport/GameServer.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace question_tower_answers {

using Q = QuestionTowerAnswers;

int64_t CountAt(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The held question's place in the list; the first for an id the list lacks.
size_t IndexOf(const std::string& id) {
    // Asking and answering share this fallback, so a player whose stored id is unknown is shown
    // the first question and can also answer it.
    for (size_t i = 0; i < std::size(Q::Questions); ++i)
        if (id == Q::Questions[i].id) return i;
    return 0;
}

// Gives entries such as ["u", ["p-food", 50]]. The arrays are spelled out, here and in the lists
// of entries, because a braced list of pairs that begin with text would become a JSON object.
Json Entry(const char* key, int32_t amount) { return Json::array({"u", Json::array({key, amount})}); }

// The player's quiz record, made when missing.
Json& QuizOf(Json& player) {
    // The type is tested first because value() throws on anything but an object. A record without
    // an id is replaced as a whole, its counts included.
    Json& quiz = player["question_tower"];
    if (!quiz.is_object() || quiz.value("id", std::string()).empty())
        quiz = Json{{"id", Q::Questions[0].id},
                    {"next_answer_time", 0},
                    {"answer_times", 0},
                    {"day_total_times", Q::DayTotalTimes},
                    {"max_box_times", Q::MaxBoxTimes},
                    {"current_box_times", 0}};
    return quiz;
}

}  // namespace question_tower_answers

void QuestionTowerAnswers::AddAdTower(Json& player) {
    using namespace question_tower_answers;
    Json& buildings = player["buildings"];
    if (!buildings.is_object()) buildings = Json::object();
    // An existing building under this id is left alone, so its level and state survive a repeated
    // call.
    if (!buildings.contains(AdTowerId)) {
        Json tower = BuildingJson(AdTowerId, BuildingEnum::AdsTower, 1);
        tower["pos"] = AdTowerTile;
        buildings[AdTowerId] = std::move(tower);
    }
    QuizOf(player);
}

// Makes the "function_started" object when the reply has none yet and leaves other switches in it
// as they are.
void QuestionTowerAnswers::OpenQuiz(Json& loginReply) { loginReply["function_started"][QuizSwitch] = true; }

void QuestionTowerAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace question_tower_answers;
    const Json refused{{"status", RefusedStatus}};
    server.Reply("get_question_info", [access](const GameServer::Request& r) {
        return access(RequestText(r, "player_id"), [](Json& player, Json&) {
            const Json& quiz = QuizOf(player);
            const Question& question = Questions[IndexOf(quiz.value("id", std::string()))];
            return Json{{"title", question.title},
                        {"question_id", question.id},
                        {"choices", Json::array({question.choices[0], question.choices[1], question.choices[2]})},
                        {"yield_result", Json::array({Entry("p-food", AnswerFood)})},
                        {"correct_yield_result", Json::array({Entry("p-gem", RightGems)})},
                        {"answer_times", CountAt(quiz, "answer_times")}};
        });
    });
    server.Reply("answer_question", [access, refused](const GameServer::Request& r) {
        return access(RequestText(r, "player_id"), [&](Json& player, Json& grants) {
            Json& quiz = QuizOf(player);
            const int64_t time = RequestNumber(r, "time");
            const size_t held = IndexOf(quiz.value("id", std::string()));
            const Question& question = Questions[held];
            // The checks come before any change, so a refused answer costs neither the question
            // nor a try. After an answer at 1000 the next is refused at 1599 and accepted at 1600;
            // with ten answers counted, a further one is refused.
            if (RequestText(r, "question_id") != question.id || time < CountAt(quiz, "next_answer_time") ||
                CountAt(quiz, "answer_times") >= DayTotalTimes)
                return refused;
            const std::string choice = RequestText(r, "choice_id");
            Json paid = Json::array({Entry("p-food", AnswerFood)});
            // A wrong choice, even one that is not among the three offered, still earns the food
            // and uses up the question.
            if (choice == question.correct) paid.push_back(Entry("p-gem", RightGems));
            // Copied before the reply below moves the list out; the other way round the player
            // would be granted nothing.
            grants = paid;
            // The questions go round: with two of them, index 1 is followed by (1 + 1) % 2 = 0.
            quiz["id"] = Questions[(held + 1) % std::size(Questions)].id;
            quiz["next_answer_time"] = time + WaitSeconds;
            quiz["answer_times"] = CountAt(quiz, "answer_times") + 1;
            // Stops at the box's size, so answers given while the box is full add nothing: 4
            // becomes 5, and 5 stays 5.
            quiz["current_box_times"] = std::min<int64_t>(CountAt(quiz, "current_box_times") + 1, MaxBoxTimes);
            return Json{{"self_choice", choice},
                        {"correct_choice", question.correct},
                        {"yield_result", std::move(paid)},
                        {"next_answer_time", quiz["next_answer_time"]},
                        {"current_box_times", quiz["current_box_times"]},
                        {"answer_times", quiz["answer_times"]}};
        });
    });
    server.Reply("claim_question_box", [access, refused](const GameServer::Request& r) {
        return access(RequestText(r, "player_id"), [&](Json& player, Json& grants) {
            Json& quiz = QuizOf(player);
            // A box at 4 of 5 is refused and keeps its progress; at 5 it opens and starts again
            // from 0.
            if (CountAt(quiz, "current_box_times") < CountAt(quiz, "max_box_times")) return refused;
            quiz["current_box_times"] = 0;
            grants = Json::array({Entry("p-gem", BoxGems)});
            return Json{{"yield_result", grants},
                        {"heroes", nullptr},
                        {"troops", nullptr},
                        {"equipments", nullptr},
                        {"num", 0}};
        });
    });
}

}  // namespace testsupport
