#pragma once
// The default first board: random colour counts drawn with the board's chances, every colour present.

#include "battle/model/board/AbstractInitPawnGenerator.h"

class InitPawnGenerator : public AbstractInitPawnGenerator {
public:
    // Counting rounds before chances that leave a colour out are reported.
    static constexpr int kMaxCountingRounds = 1000;

    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;
    std::shared_ptr<IPawnGenerator> Clone() const override { return std::make_shared<InitPawnGenerator>(*this); }
    bool AssignFrom(const IPawnGenerator& other) override { return AssignSameKind(*this, other); }
    const std::array<int32_t, 5>& ElementNumberArray() const { return _elementNumberArray; }
};
