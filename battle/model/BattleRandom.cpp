#include "battle/model/BattleRandom.h"

#include <cstdlib>
#include <random>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"

using base::WrapAdd;
using base::WrapSub;

namespace {

int32_t UnpredictableSeed() {
    std::random_device device;
    return static_cast<int32_t>(device());
}

}  // namespace

BattleRandom::BattleRandom() : BattleRandom(UnpredictableSeed()) {}

BattleRandom::BattleRandom(int32_t seed) {
    // The sequence is defined in wrapping 32-bit arithmetic; for large seeds the differences below leave the
    // int32 range, and only wrapping reproduces its sequence.
    const int32_t subtraction = seed == INT32_MIN ? kBig : std::abs(seed);
    int32_t mj = WrapSub(kSeed, subtraction);
    _seedArray[55] = mj;
    int32_t mk = 1;
    // ii steps through (21 * i) % 55 for i = 1 to 54.
    for (int32_t i = 1, ii = 21; i < 55; ++i, ii = ii + 21 >= 55 ? ii + 21 - 55 : ii + 21) {
        _seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kBig);
        mj = _seedArray[ii];
    }
    // Entry i takes away entry 1 + (i + 30) % 55: i + 31 up to entry 24, i - 24 from entry 25 on.
    const auto mix = [this](int32_t i, int32_t other) {
        int32_t& entry = _seedArray[i];
        entry = WrapSub(entry, _seedArray[other]);
        if (entry < 0) entry = WrapAdd(entry, kBig);
    };
    for (int k = 1; k < 5; ++k) {
        for (int32_t i = 1; i < 25; ++i) mix(i, i + 31);
        for (int32_t i = 25; i < 56; ++i) mix(i, i - 24);
    }
}

double BattleRandom::SampleForLargeRange() {
    int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = base::WrapNeg(result);
    double d = result;
    d += kBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kBig) - 1;
    return d;
}

int32_t BattleRandom::NextLargeRange(int32_t minValue, int64_t range) {
    // Narrowing to int32 keeps the low 32 bits, as the replays' sequence requires.
    return static_cast<int32_t>(WrapAdd(base::SaturateToInt64(SampleForLargeRange() * static_cast<double>(range)),
                                        static_cast<int64_t>(minValue)));
}

void BattleRandom::ThrowNegativeMax() {
    throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.", "maxValue");
}

void BattleRandom::ThrowMinAboveMax() {
    throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.", "minValue");
}

double NextDouble(BattleRandom* random, double minDouble, double maxDouble) {
    if (random == nullptr) return 0;
    return (maxDouble - minDouble) * random->NextDouble() + minDouble;
}
