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
    for (int32_t i = 1; i < 55; ++i) {
        const int32_t ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kBig);
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int32_t i = 1; i < 56; ++i) {
            int32_t& entry = _seedArray[i];
            entry = WrapSub(entry, _seedArray[1 + (i + 30) % 55]);
            if (entry < 0) entry = WrapAdd(entry, kBig);
        }
    }
}

int32_t BattleRandom::InternalSample() {
    int32_t locINext = _inext + 1;
    if (locINext >= 56) locINext = 1;
    int32_t locINextp = _inextp + 1;
    if (locINextp >= 56) locINextp = 1;
    int32_t retVal = WrapSub(_seedArray[locINext], _seedArray[locINextp]);
    if (retVal == kBig) --retVal;
    if (retVal < 0) retVal = WrapAdd(retVal, kBig);
    _seedArray[locINext] = retVal;
    _inext = locINext;
    _inextp = locINextp;
    return retVal;
}

double BattleRandom::Sample() { return InternalSample() * (1.0 / kBig); }

double BattleRandom::SampleForLargeRange() {
    int32_t result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = base::WrapNeg(result);
    double d = result;
    d += kBig - 1;
    d /= 2.0 * static_cast<uint32_t>(kBig) - 1;
    return d;
}

int32_t BattleRandom::Next() { return InternalSample(); }

int32_t BattleRandom::Next(int32_t maxValue) {
    if (maxValue < 0) {
        throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.", "maxValue");
    }
    return base::SaturateToInt32(Sample() * maxValue);
}

int32_t BattleRandom::Next(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.", "minValue");
    }
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    if (range <= kBig) {
        return WrapAdd(base::SaturateToInt32(Sample() * static_cast<double>(range)), minValue);
    }
    // Narrowing to int32 keeps the low 32 bits, as the replays' sequence requires.
    return static_cast<int32_t>(
        WrapAdd(base::SaturateToInt64(SampleForLargeRange() * static_cast<double>(range)), static_cast<int64_t>(minValue)));
}

double BattleRandom::NextDouble() { return Sample(); }

double NextDouble(BattleRandom* random, double minDouble, double maxDouble) {
    if (random == nullptr) return 0;
    return (maxDouble - minDouble) * random->NextDouble() + minDouble;
}
