#pragma once
// The question tower's replies as their commands hand them over: the question the server asks, and the result
// of an answer. Plain values; the screens keep copies, the player state keeps neither.

#include <memory>
#include <string>
#include <vector>

#include "gamedata/rules/Yield.h"

// The reply of "get_question_info".
struct QuestionTowerInfo {
    std::string Title;                                  // "title": text key of the question
    std::string QuestionId;                             // "question_id": sent back with the answer
    std::vector<std::string> Choices;                   // "choices": text keys, also the choice ids sent back
    std::shared_ptr<::YieldResult> YieldResult;         // "yield_result": paid for every answer
    std::shared_ptr<::YieldResult> CorrectYieldResult;  // "correct_yield_result": paid for a right answer
};

// The reply of "answer_question": the player's choice, the right one, and the rewards already granted.
struct QuestionTowerAnswerData {
    std::string SelfChoice;                      // "self_choice"
    std::string CorrectChoice;                   // "correct_choice"
    std::shared_ptr<::YieldResult> YieldResult;  // "yield_result"
};
