/*
 * Serves the board's design records from an installed lookup when there is one and from the game
 * data otherwise. The three lookups share one static holder, which the setters fill and the reset
 * empties, so a change affects every later call.
 */
#include "battle/model/board/PawnBoardRecords.h"

#include "base/Exceptions.h"
#include "gamedata/board/GdsPawnBoard.h"
#include "gamedata/board/GdsPawnChangeRule.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

namespace {

struct Lookups {
    PawnBoardRecords::PawnChangeRuleLookup pawnChangeRule;
    PawnBoardRecords::PawnBoardLookup pawnBoard;
    PawnBoardRecords::BoardStrategyLookup boardStrategy;
};

// The holder is built on first use, so a setter may run even during static initialisation.
Lookups& Installed() {
    static Lookups lookups;
    return lookups;
}

}  // namespace

const GdsPawnChangeRule& PawnBoardRecords::PawnChangeRule(const std::string& id) {
    if (!Installed().pawnChangeRule) return RequiredRecord(GdsManager::IdPawnChangeRuleDictionary, id);
    // The lookup returns a reference, so its record must outlive the caller's use of it.
    return Installed().pawnChangeRule(id);
}

const GdsPawnBoard& PawnBoardRecords::PawnBoard(const std::string& id) {
    if (!Installed().pawnBoard) return RequiredRecord(GdsManager::IdPawnBoardDictionary, id);
    return Installed().pawnBoard(id);
}

const GdsBoardStrategy& PawnBoardRecords::BoardStrategy() {
    const GdsBoardStrategy* strategy = nullptr;
    // An installed lookup that returns null ends in the error below and does not fall back to the
    // battle settings.
    if (Installed().boardStrategy) {
        strategy = Installed().boardStrategy();
    } else if (const GdsSetting* setting = GdsManager::GdsSetting(); setting && setting->BattleSetting) {
        strategy = setting->BattleSetting->BoardStrategy.get();
    }
    if (strategy == nullptr) {
        throw InvalidOperationException("A board strategy was chosen but the battle settings hold none.");
    }
    return *strategy;
}

// Passing an empty function restores the game data table as the source.
void PawnBoardRecords::SetPawnChangeRuleLookup(PawnChangeRuleLookup lookup) {
    Installed().pawnChangeRule = std::move(lookup);
}

void PawnBoardRecords::SetPawnBoardLookup(PawnBoardLookup lookup) { Installed().pawnBoard = std::move(lookup); }

void PawnBoardRecords::SetBoardStrategyLookup(BoardStrategyLookup lookup) {
    Installed().boardStrategy = std::move(lookup);
}

void PawnBoardRecords::ResetStaticFields() { Installed() = Lookups{}; }
