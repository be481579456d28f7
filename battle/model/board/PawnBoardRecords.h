#pragma once
// Where the board finds its design records: the pawn change rules (table "PawnChangeRule"), the scripted
// boards (table "PawnBoard") and the board strategy of the battle settings. Each comes from the game data
// manager (the tables, the global settings record's battle settings) unless a lookup is installed (tests
// install their own).

#include <functional>
#include <string>

class GdsBoardStrategy;
class GdsPawnBoard;
class GdsPawnChangeRule;

class PawnBoardRecords {
public:
    using PawnChangeRuleLookup = std::function<const GdsPawnChangeRule&(const std::string& id)>;
    using PawnBoardLookup = std::function<const GdsPawnBoard&(const std::string& id)>;
    // The battle settings' board strategy, or null when the settings hold none.
    using BoardStrategyLookup = std::function<const GdsBoardStrategy*()>;

    // The record with that id; the table's missing-record error for an id it lacks.
    static const GdsPawnChangeRule& PawnChangeRule(const std::string& id);
    static const GdsPawnBoard& PawnBoard(const std::string& id);
    // The board strategy; an error naming the need when the settings hold none.
    static const GdsBoardStrategy& BoardStrategy();

    static void SetPawnChangeRuleLookup(PawnChangeRuleLookup lookup);
    static void SetPawnBoardLookup(PawnBoardLookup lookup);
    static void SetBoardStrategyLookup(BoardStrategyLookup lookup);
    // Drops every installed lookup (soft reload).
    static void ResetStaticFields();
};
