#include "battle/model/board/PawnBoardRecords.h"

#include "base/Exceptions.h"
#include "gamedata/board/GdsPawnBoard.h"
#include "gamedata/board/GdsPawnChangeRule.h"
#include "gamedata/store/GdsManager.h"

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

// The loaded design table; a table that is not loaded holds nothing.
template <typename T>
const T& FromTable(const std::unique_ptr<GdsDataDictionary<T>>& table, const std::string& id) {
    if (!table) NotFound(id);
    const T* record = table->Item(id);
    if (record == nullptr) NotFound(id);
    return *record;
}

}  // namespace

const GdsPawnChangeRule& PawnBoardRecords::PawnChangeRule(const std::string& id) {
    if (!Installed().pawnChangeRule) return FromTable(GdsManager::IdPawnChangeRuleDictionary, id);
    return Installed().pawnChangeRule(id);
}

const GdsPawnBoard& PawnBoardRecords::PawnBoard(const std::string& id) {
    if (!Installed().pawnBoard) return FromTable(GdsManager::IdPawnBoardDictionary, id);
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
