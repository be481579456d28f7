#pragma once
// A scripted board: the first board and the refills take each column's colours and kinds from a board
// record's first grids, in order, before falling back on random colours with the board's chances.

#include <deque>
#include <string>
#include <vector>

#include "battle/model/board/IPawnGenerator.h"
#include "battle/model/board/PawnEnums.h"

class CheatPawnGenerator : public IPawnGenerator {
public:
    // The record of table "PawnBoard" with that key; its first colour grid is required.
    explicit CheatPawnGenerator(const std::string& boardKey);

    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;
    std::shared_ptr<IPawnGenerator> Clone() const override { return std::make_shared<CheatPawnGenerator>(*this); }
    bool AssignFrom(const IPawnGenerator& other) override { return AssignSameKind(*this, other); }

private:
    // Per column, what is still to come.
    std::vector<std::deque<ElementEnum>> _elementEnumListList;
    std::vector<std::deque<GdsEnumPawnType>> _pawnTypeEnumListList;
};
