#pragma once
// The default refill: the board's colour chances, then the refill's pawn change rules.

#include "battle/model/board/ProbabilityPawnGenerator.h"

class FillPawnGenerator final : public ProbabilityPawnGenerator {
public:
    std::optional<std::span<const int32_t>> ColorChanceArray() const override { return std::nullopt; }
    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;
    // Draws from the board's own chances, read at once rather than asked of the generator.
    void Refill(PawnsData& board) override;
    std::shared_ptr<IPawnGenerator> Clone() const override { return std::make_shared<FillPawnGenerator>(*this); }
    bool AssignFrom(const IPawnGenerator& other) override { return AssignSameKind(*this, other); }
};
