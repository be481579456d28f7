#pragma once
// The battle's seeded generator: a subtractive generator (Knuth, TAOCP vol. 2, 3.2.2) whose exact sequence is
// part of the replay contract. Its state is a plain value, so copying it forks the sequence.

#include <array>
#include <cstdint>

#include "base/Wrapping.h"

class BattleRandom {
public:
    // Takes an unpredictable seed; never for anything a replay has to reproduce.
    BattleRandom();
    explicit BattleRandom(int32_t seed);

    // A sample in [0, 2147483647).
    int32_t Next() { return InternalSample(); }
    // [0, maxValue); one sample even for 0. A negative bound raises an out-of-range argument error.
    int32_t Next(int32_t maxValue) {
        if (maxValue < 0) ThrowNegativeMax();
        return Scaled(maxValue);
    }
    // [minValue, maxValue); one sample when the range fits 31 bits, two above that.
    int32_t Next(int32_t minValue, int32_t maxValue) {
        if (minValue > maxValue) ThrowMinAboveMax();
        const int64_t range = static_cast<int64_t>(maxValue) - minValue;
        if (range > kBig) return NextLargeRange(minValue, range);
        return base::WrapAdd(Scaled(static_cast<int32_t>(range)), minValue);
    }
    // [0, 1).
    double NextDouble() { return Sample(); }

    bool operator==(const BattleRandom&) const = default;

private:
    static constexpr int32_t kBig = 2147483647;
    static constexpr int32_t kSeed = 161803398;

    int32_t InternalSample() {
        int32_t locINext = _inext + 1;
        if (locINext >= 56) locINext = 1;
        int32_t locINextp = _inextp + 1;
        if (locINextp >= 56) locINextp = 1;
        int32_t retVal = base::WrapSub(_seedArray[locINext], _seedArray[locINextp]);
        if (retVal == kBig) --retVal;
        // A negative difference is lifted by kBig through a mask, not a branch: its sign is a coin toss.
        retVal = base::WrapAdd(retVal, kBig & -static_cast<int32_t>(static_cast<uint32_t>(retVal) >> 31));
        _seedArray[locINext] = retVal;
        _inext = locINext;
        _inextp = locINextp;
        return retVal;
    }
    double Sample() { return InternalSample() * (1.0 / kBig); }
    // A sample times a bound in [0, 2147483647], truncated: the product stays below 2^31 and is never NaN, so
    // the plain conversion gives what the saturating one would.
    int32_t Scaled(int32_t bound) { return static_cast<int32_t>(Sample() * static_cast<double>(bound)); }
    double SampleForLargeRange();
    int32_t NextLargeRange(int32_t minValue, int64_t range);
    [[noreturn]] static void ThrowNegativeMax();
    [[noreturn]] static void ThrowMinAboveMax();

    std::array<int32_t, 56> _seedArray{};
    int32_t _inext = 0;
    int32_t _inextp = 21;
};

// A double in [minDouble, maxDouble) from one draw; 0 without a generator.
double NextDouble(BattleRandom* random, double minDouble, double maxDouble);
