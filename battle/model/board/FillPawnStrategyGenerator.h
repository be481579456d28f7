#pragma once
// A refill whose colour chances fall as pawns of a colour are eliminated, down to the strategy's minimum
// weight; the starting weights favour or disfavour the hero team's main colour by strategy.

#include <array>
#include <optional>

#include "battle/model/board/ProbabilityPawnGenerator.h"

class FillPawnStrategyGenerator : public ProbabilityPawnGenerator {
public:
    std::optional<std::span<const int32_t>> ColorChanceArray() const override { return dynamicColorChanceArray; }
    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;
    void Refill(PawnsData& board) override;
    std::shared_ptr<IPawnGenerator> Clone() const override {
        return std::make_shared<FillPawnStrategyGenerator>(*this);
    }
    bool AssignFrom(const IPawnGenerator& other) override { return AssignSameKind(*this, other); }

    // Weight of each colour before eliminations; set on the first refill.
    std::optional<std::array<int32_t, 5>> initColorChanceArray;
    // Cumulative chances of the current refill.
    std::array<int32_t, 5> dynamicColorChanceArray{};

private:
    // Sets the current refill's chances from the eliminations so far.
    void UpdateChances(const PawnsData& board);
};
