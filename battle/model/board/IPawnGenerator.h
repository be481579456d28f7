#pragma once
// A source of pawns for the board: the initial layout or the refills.

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "battle/model/board/PawnElementInfo.h"

class PawnsData;

class IPawnGenerator {
public:
    virtual ~IPawnGenerator() = default;

    // Fills the board's empty cells; the new pawns in creation order, or nothing (initial generators).
    virtual std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) = 0;
    // Fills as GeneratedPawns does, for a refill whose new pawns nobody reads: a generator may skip listing them.
    virtual void Refill(PawnsData& board) { (void)GeneratedPawns(board); }
    // A copy with its own state, for a copied board.
    virtual std::shared_ptr<IPawnGenerator> Clone() const = 0;
    // Takes the state of a generator of the same kind in place (a board copied into again and again keeps its
    // generator objects); false, and nothing changed, for another kind.
    virtual bool AssignFrom(const IPawnGenerator&) { return false; }

protected:
    template <typename T>
    static bool AssignSameKind(T& self, const IPawnGenerator& other) {
        if (typeid(other) != typeid(T)) return false;
        self = static_cast<const T&>(other);
        return true;
    }
};
