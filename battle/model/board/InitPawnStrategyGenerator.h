#pragma once
// A first board whose colour counts come from the board strategy's ranges: one range for the hero team's
// main colour, one for every other colour.

#include "battle/model/board/AbstractInitPawnGenerator.h"
#include "battle/model/board/PawnsData.h"

class GdsBoardStrategy;

class InitPawnStrategyGenerator : public AbstractInitPawnGenerator {
public:
    // Counting rounds before ranges that cannot reach 35 pawns are reported.
    static constexpr int kMaxCountingRounds = 10000;

    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;
    std::shared_ptr<IPawnGenerator> Clone() const override {
        return std::make_shared<InitPawnStrategyGenerator>(*this);
    }
    bool AssignFrom(const IPawnGenerator& other) override { return AssignSameKind(*this, other); }
    const std::array<int32_t, 5>& ElementNumberArray() const { return _elementNumberArray; }

    // The count ranges of a strategy: [main colour, other colours], each [min, max].
    static const std::vector<std::vector<int32_t>>& CountTable(const GdsBoardStrategy& strategy, PawnStrategyType type);

protected:
    std::string DescribeSettings(const PawnsData& board) const override;

private:
    void CountColors(const PawnsData& board, const std::vector<std::vector<int32_t>>& table);
};
