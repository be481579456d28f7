#pragma once
// A source of pawns for the board: the initial layout or the refills.

#include <memory>
#include <optional>
#include <vector>

#include "battle/model/board/PawnElementInfo.h"

class PawnsData;

class IPawnGenerator {
public:
    virtual ~IPawnGenerator() = default;

    // Fills the board's empty cells; the new pawns in creation order, or nothing (initial generators).
    virtual std::optional<std::vector<PawnElementInfo>> GeneratedPawns(PawnsData& board) = 0;
    // A copy with its own state, for a copied board.
    virtual std::shared_ptr<IPawnGenerator> Clone() const = 0;
};
