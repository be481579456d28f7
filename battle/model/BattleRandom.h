#pragma once
// The battle's seeded generator: a subtractive generator (Knuth, TAOCP vol. 2, 3.2.2) whose exact sequence is
// part of the replay contract. Its state is a plain value, so copying it forks the sequence.

#include <array>
#include <cstdint>

class BattleRandom {
public:
    // Takes an unpredictable seed; never for anything a replay has to reproduce.
    BattleRandom();
    explicit BattleRandom(int32_t seed);

    // A sample in [0, 2147483647).
    int32_t Next();
    // [0, maxValue); one sample even for 0. A negative bound raises an out-of-range argument error.
    int32_t Next(int32_t maxValue);
    // [minValue, maxValue); one sample when the range fits 31 bits, two above that.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // [0, 1).
    double NextDouble();

    bool operator==(const BattleRandom&) const = default;

private:
    static constexpr int32_t kBig = 2147483647;
    static constexpr int32_t kSeed = 161803398;

    int32_t InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int32_t, 56> _seedArray{};
    int32_t _inext = 0;
    int32_t _inextp = 21;
};

// A double in [minDouble, maxDouble) from one draw; 0 without a generator.
double NextDouble(BattleRandom* random, double minDouble, double maxDouble);
