/*
 * Steers refill colours by a running score weighted by the team's heroes of each colour. Reset
 * installs the team and clears the score and the last board count. Each refill then scores the
 * pawns gone since that count, scales the score by the rounds played, and turns it into a power
 * per colour and cumulative chances for the base generator. The board is counted again after the
 * fill, as the baseline for the next refill.
 */
#include "battle/model/board/InterventionStrategyPawnGenerator.h"

#include "base/Wrapping.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/units/BattleMath.h"
#include "foundation/Utility.h"

using Foundation::Utility;

int32_t ElementInitPowerInterventionPower::GetPower(int32_t heroNumber, int32_t interventionValue) const {
    // With value 2 and intervention power 10, three heroes add 2 * 2 * 10 = 40 and no heroes add 2
    // * -1 * 10 = -20. A single hero leaves the initial power unchanged whatever the value.
    const int32_t scaled =
        base::WrapMul(base::WrapMul(interventionValue, base::WrapSub(heroNumber, 1)), _interventionPower);
    return base::WrapAdd(_initPower, scaled);
}

InterventionStrategyPawnGenerator::InterventionStrategyPawnGenerator() {
    for (int32_t color = 1; color <= 5; ++color) {
        _elementInitPowerInterventionPowers.emplace_back(static_cast<ElementEnum>(color), 100,
                                                         _controlParams.InterventionPower);
    }
}

void InterventionStrategyPawnGenerator::Reset(OrderedMap<ElementEnum, int32_t> heroNumbers,
                                              RoundsNumberFunc getRoundsNumber, float powerRate) {
    _heroNumbersDictionary = std::move(heroNumbers);
    _getRoundsNumberFunc = std::move(getRoundsNumber);
    _fortuneTotalPoints = 0;
    _interventionOffset = Utility::GetIntervalValue(powerRate, _controlParams.InterventionOffsets);
    // The empty dictionary tells the next GeneratedPawns call to take a baseline instead of
    // scoring eliminations.
    _lastElementEnumNumberDictionary.clear();
}

int32_t InterventionStrategyPawnGenerator::Heroes(ElementEnum element) const {
    const int32_t* number = _heroNumbersDictionary.get(element);
    return number ? *number : 0;
}

void InterventionStrategyPawnGenerator::CountBoard(const PawnsData& board) {
    for (const auto& power : _elementInitPowerInterventionPowers) {
        _lastElementEnumNumberDictionary[power.ElementEnum] = board.GetElementNumber(power.ElementEnum);
    }
}

std::optional<PawnElementInfoList> InterventionStrategyPawnGenerator::GeneratedPawns(PawnsData& board) {
    const int32_t rounds = _getRoundsNumberFunc ? _getRoundsNumberFunc() : 0;
    if (_lastElementEnumNumberDictionary.size() == 0) {
        CountBoard(board);
        _fortuneTotalPoints = 0;
        // The opening score is heroes times pawns present, so two heroes of a colour with 6 pawns
        // add 12.
        for (const auto& [element, count] : _lastElementEnumNumberDictionary) {
            _fortuneTotalPoints = base::WrapAdd(_fortuneTotalPoints, base::WrapMul(Heroes(element), count));
        }
    } else {
        const int32_t roundFactor = Utility::GetIntervalValue(rounds, _controlParams.RoundNumberParams);
        int32_t score = 0;
        for (const auto& [element, last] : _lastElementEnumNumberDictionary) {
            // This must run before the fill, while the eliminated pawns are still missing from the
            // board's count.
            const int32_t eliminated = base::WrapSub(last, board.GetElementNumber(element));
            score = base::WrapAdd(score, base::WrapMul(base::WrapMul(Heroes(element), eliminated), roundFactor));
        }
        _fortuneTotalPoints = base::WrapAdd(_fortuneTotalPoints, score);
    }

    // Single precision throughout, as the thresholds are.
    const float fortune = static_cast<float>(_fortuneTotalPoints) /
                          (_controlParams.FortuneParameterA + static_cast<float>(base::WrapSub(rounds, 1)));
    const int32_t value = Utility::GetIntervalValue(fortune, _controlParams.InterventionPowers);
    std::array<int32_t, 5> powers{};
    int32_t sum = 0;
    for (int32_t i = 0; i < _elementNumber; ++i) {
        const auto& power = _elementInitPowerInterventionPowers[i];
        powers[i] = power.GetPower(Heroes(power.ElementEnum), base::WrapAdd(value, _interventionOffset));
        sum = base::WrapAdd(sum, powers[i]);
    }
    // The chances are running totals of truncated percentages. Powers 140, 80, 80, 80, 80 sum to
    // 460 and give shares 30, 17, 17, 17, 17, stored as 30, 47, 64, 81, 98.
    int32_t total = 0;
    for (int32_t i = 0; i < _elementNumber; ++i) {
        // A zero sum divides to 0, as every integer division of the battle does.
        const int32_t share = BattleMath::Div(base::WrapMul(powers[i], 100), sum);
        total = base::WrapAdd(total, share);
        _colorChanceArray[i] = total;
    }

    auto newPawns = ProbabilityPawnGenerator::GeneratedPawns(board);
    // Counting before the fill would leave the new pawns out of the baseline and distort the next
    // refill's eliminations.
    CountBoard(board);
    return newPawns;
}
