#pragma once
// Design records for the board tests, served through the board's record lookups: pawn change rules built
// from their JSON parts, scripted boards and a board strategy.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "gamedata/board/GdsBoardStrategy.h"
#include "gamedata/board/GdsPawnBoard.h"
#include "gamedata/board/GdsPawnChangeRule.h"

namespace boardtest {

using Json = nlohmann::ordered_json;

// Conditions of every kind the board checks: moments, states, kinds and colours as lists of numbers.
inline Json Conditions(const Json& actionTime, const Json& pawnStatus, const Json& pawnType, const Json& pawnColor) {
    return Json::array({Json::array({"action_time", {{"action_time", actionTime}}}),
                        Json::array({"pawn_status", {{"pawn_status", pawnStatus}}}),
                        Json::array({"pawn_type", {{"pawn_type", pawnType}}}),
                        Json::array({"pawn_color", {{"pawn_color", pawnColor}}})});
}

// Blurs the pawns it changes.
inline Json BlurAction() { return Json::array({Json::array({"change_status", {{"change_status", 1}}})}); }

inline GdsPawnChangeRule MakeRule(const Json& conditions, const Json& actions, ValueOrPercentType useType,
                                  int32_t param) {
    GdsPawnChangeRule rule;
    rule.PawnConditions = std::make_shared<PawnConditions>(conditions);
    rule.PawnChangeActions = std::make_shared<PawnChangeActions>(actions);
    rule.ValueOrPercent = std::make_shared<ValueOrPercent>();
    rule.ValueOrPercent->UseType = useType;
    rule.ValueOrPercent->Param = param;
    return rule;
}

// Installs its records as the board's lookups for its lifetime.
class TestRecords {
public:
    TestRecords() {
        PawnBoardRecords::SetPawnChangeRuleLookup([this](const std::string& id) -> const GdsPawnChangeRule& {
            auto it = rules.find(id);
            if (it == rules.end()) throw KeyNotFoundException("not found data with Id:" + id);
            return it->second;
        });
        PawnBoardRecords::SetPawnBoardLookup([this](const std::string& id) -> const GdsPawnBoard& {
            auto it = boards.find(id);
            if (it == boards.end()) throw KeyNotFoundException("not found data with Id:" + id);
            return it->second;
        });
        PawnBoardRecords::SetBoardStrategyLookup([this]() { return strategy.get(); });
    }
    ~TestRecords() { PawnBoardRecords::ResetStaticFields(); }
    TestRecords(const TestRecords&) = delete;
    TestRecords& operator=(const TestRecords&) = delete;

    std::map<std::string, GdsPawnChangeRule> rules;
    std::map<std::string, GdsPawnBoard> boards;
    std::shared_ptr<GdsBoardStrategy> strategy;
};

}  // namespace boardtest
