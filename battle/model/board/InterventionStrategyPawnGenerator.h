#pragma once
// A refill whose chances favour or disfavour the hero team's colours by a running score of how many pawns
// of those colours were on the board and eliminated. Complete, though ordinary battles leave it off.

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/model/board/PawnEnums.h"
#include "battle/model/board/ProbabilityPawnGenerator.h"

// Tuning constants of the intervention.
struct ControlParams {
    std::vector<std::pair<float, int32_t>> InterventionPowers{
        {0.0f, 2}, {10.0f, 1}, {12.0f, 0}, {14.0f, -1}, {20.0f, -2}};
    std::vector<std::pair<float, int32_t>> InterventionOffsets{
        {0.0f, -2}, {0.8f, -1}, {0.95f, 0}, {1.05f, 1}, {1.2f, 2}};
    std::vector<std::pair<int32_t, int32_t>> RoundNumberParams{{0, 5}, {2, 4}, {5, 3}};
    int32_t InterventionPower = 10;
    float FortuneParameterA = 3.0f;
};

class ElementInitPowerInterventionPower {
public:
    ElementInitPowerInterventionPower(::ElementEnum element, int32_t initPower, int32_t interventionPower)
        : ElementEnum(element), _initPower(initPower), _interventionPower(interventionPower) {}

    // initial power + v * (h - 1) * intervention power, for h heroes of the colour and intervention value v.
    int32_t GetPower(int32_t heroNumber, int32_t interventionValue) const;

    ::ElementEnum ElementEnum;

private:
    int32_t _initPower;
    int32_t _interventionPower;
};

class InterventionStrategyPawnGenerator : public ProbabilityPawnGenerator {
public:
    using RoundsNumberFunc = std::function<int32_t()>;

    InterventionStrategyPawnGenerator();

    // Heroes of each colour in the team, the count of valid player operations, and the power rate.
    void Reset(OrderedMap<ElementEnum, int32_t> heroNumbers, RoundsNumberFunc getRoundsNumber, float powerRate);

    std::optional<std::span<const int32_t>> ColorChanceArray() const override { return _colorChanceArray; }
    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData& board) override;
    std::shared_ptr<IPawnGenerator> Clone() const override {
        return std::make_shared<InterventionStrategyPawnGenerator>(*this);
    }
    bool AssignFrom(const IPawnGenerator& other) override { return AssignSameKind(*this, other); }

    int32_t FortuneTotalPoints() const { return _fortuneTotalPoints; }

private:
    int32_t Heroes(ElementEnum element) const;
    void CountBoard(const PawnsData& board);

    ControlParams _controlParams;
    std::vector<ElementInitPowerInterventionPower> _elementInitPowerInterventionPowers;
    OrderedMap<ElementEnum, int32_t> _heroNumbersDictionary;
    RoundsNumberFunc _getRoundsNumberFunc;
    int32_t _fortuneTotalPoints = 0;
    int32_t _elementNumber = 5;
    std::array<int32_t, 5> _colorChanceArray{};
    OrderedMap<ElementEnum, int32_t> _lastElementEnumNumberDictionary;
    int32_t _interventionOffset = 0;
};
