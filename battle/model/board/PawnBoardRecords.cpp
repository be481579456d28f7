#include "battle/model/board/PawnBoardRecords.h"

#include "base/Exceptions.h"

namespace {

struct Lookups {
    PawnBoardRecords::PawnChangeRuleLookup pawnChangeRule;
    PawnBoardRecords::PawnBoardLookup pawnBoard;
    PawnBoardRecords::BoardStrategyLookup boardStrategy;
};

Lookups& Installed() {
    static Lookups lookups;
    return lookups;
}

[[noreturn]] void NotFound(const std::string& id) { throw KeyNotFoundException("not found data with Id:" + id); }

}  // namespace

const GdsPawnChangeRule& PawnBoardRecords::PawnChangeRule(const std::string& id) {
    if (!Installed().pawnChangeRule) NotFound(id);
    return Installed().pawnChangeRule(id);
}

const GdsPawnBoard& PawnBoardRecords::PawnBoard(const std::string& id) {
    if (!Installed().pawnBoard) NotFound(id);
    return Installed().pawnBoard(id);
}

const GdsBoardStrategy& PawnBoardRecords::BoardStrategy() {
    const GdsBoardStrategy* strategy = Installed().boardStrategy ? Installed().boardStrategy() : nullptr;
    if (strategy == nullptr) {
        throw InvalidOperationException("A board strategy was chosen but the battle settings hold none.");
    }
    return *strategy;
}

void PawnBoardRecords::SetPawnChangeRuleLookup(PawnChangeRuleLookup lookup) {
    Installed().pawnChangeRule = std::move(lookup);
}

void PawnBoardRecords::SetPawnBoardLookup(PawnBoardLookup lookup) { Installed().pawnBoard = std::move(lookup); }

void PawnBoardRecords::SetBoardStrategyLookup(BoardStrategyLookup lookup) {
    Installed().boardStrategy = std::move(lookup);
}

void PawnBoardRecords::ResetStaticFields() { Installed() = Lookups{}; }
