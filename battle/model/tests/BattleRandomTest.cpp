/*
 * Checks the battle's seeded number generator: its known sequences, its copies, its bounded and
 * floating draws and its argument checks. The scaling tests run two generators from the same seed,
 * draw from one through the method under test and compute the expected value from plain samples of
 * the other. Comparing the two states afterwards shows how many samples a draw used up. That count
 * matters because one sample more or fewer would shift everything the seed yields later.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/BattleRandom.h"

namespace {

// A sample is at most 2147483646, so multiplied by this it stays below 1.
constexpr double kInverseBig = 1.0 / 2147483647;

std::vector<int32_t> Samples(BattleRandom& random, int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Next());
    return values;
}

}  // namespace

TEST(BattleRandomTest, SeedZeroGivesTheKnownSequence) {
    BattleRandom random(0);
    EXPECT_EQ(Samples(random, 3), (std::vector<int32_t>{1559595546, 1755192844, 1649316166}));
}

TEST(BattleRandomTest, SeedsGiveTheirKnownSequencesOnceEveryEntryIsRenewed) {
    // After 56 samples every entry of the state has been drawn once, so the samples that follow depend on the
    // whole seeding; the seeds cover both signs of its first difference and its wrapping ends.
    struct Case {
        int32_t seed;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {1, {2039758977, 182621155, 2090911250}},        {42, {109080762, 902729453, 1517373991}},
        {161803398, {501168601, 866667600, 1808960344}}, {161803399, {768344788, 1617518316, 2056859880}},
        {2000000000, {631529685, 81652819, 170147269}},  {INT32_MAX, {1772582790, 1579254100, 1843011714}},
    };
    for (const Case& c : cases) {
        BattleRandom random(c.seed);
        Samples(random, 56);
        EXPECT_EQ(Samples(random, 3), c.expected) << c.seed;
    }
}

TEST(BattleRandomTest, SmallestSeedIsTheLargestAndEqualSeedsAgree) {
    // INT32_MIN has no positive counterpart in 32 bits, so it shares the sequence of INT32_MAX.
    BattleRandom smallest(INT32_MIN), largest(INT32_MAX);
    EXPECT_EQ(Samples(smallest, 200), Samples(largest, 200));

    BattleRandom a(123456), b(123456), other(-123456);
    // The sign of a seed does not matter, only its magnitude.
    EXPECT_EQ(Samples(a, 100), Samples(other, 100));
    BattleRandom c(123457);
    EXPECT_NE(Samples(b, 100), Samples(c, 100));
}

TEST(BattleRandomTest, ExtremeSeedsStayInRange) {
    // Seeding these wraps in 32 bits; the sanitizer build proves it is done without undefined behaviour.
    for (int32_t seed : {INT32_MAX, INT32_MAX - 1, 2000000000, -2000000000, 161803398, 161803399, INT32_MIN + 1}) {
        BattleRandom random(seed);
        for (int i = 0; i < 500; ++i) {
            const int32_t value = random.Next();
            ASSERT_GE(value, 0) << seed;
            ASSERT_LT(value, INT32_MAX) << seed;
        }
    }
}

TEST(BattleRandomTest, CopyContinuesTheSameSequence) {
    BattleRandom source(77);
    Samples(source, 40);
    // The copy is made 40 samples in, so it must carry the position in the sequence and not just
    // the seed.
    BattleRandom copy = source;
    EXPECT_EQ(copy, source);
    EXPECT_EQ(Samples(copy, 100), Samples(source, 100));
}

TEST(BattleRandomTest, BoundedDrawsConsumeOneSampleAndScaleIt) {
    struct Case {
        const char* name;
        int32_t (*draw)(BattleRandom&);
        int32_t (*expected)(int32_t sample);
    };
    // The scaled sample is cut to a whole number before the lower bound is added. For Next(-10,
    // 10) a sample of 1073741824 scales to just over 10 and gives 0; the smallest gives -10 and
    // the largest 19 - 10 = 9. Adding the bound first would cut negative values towards zero. The
    // last row spans 2147483647 values, which still takes one sample.
    const Case cases[] = {
        {"Next(5)", [](BattleRandom& r) { return r.Next(5); },
         [](int32_t s) { return static_cast<int32_t>(s * kInverseBig * 5); }},
        {"Next(0)", [](BattleRandom& r) { return r.Next(0); }, [](int32_t) { return 0; }},
        {"Next(5, 5)", [](BattleRandom& r) { return r.Next(5, 5); }, [](int32_t) { return 5; }},
        {"Next(-10, 10)", [](BattleRandom& r) { return r.Next(-10, 10); },
         [](int32_t s) { return static_cast<int32_t>(s * kInverseBig * 20) - 10; }},
        {"Next(-1, INT32_MAX - 1)", [](BattleRandom& r) { return r.Next(-1, INT32_MAX - 1); },
         [](int32_t s) { return static_cast<int32_t>(s * kInverseBig * 2147483647.0) - 1; }},
    };
    for (const Case& c : cases) {
        BattleRandom drawn(2024), reference(2024);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(c.draw(drawn), c.expected(reference.Next())) << c.name << " draw " << i;
        }
        // Equal states prove that one sample went per draw, also for Next(0) and Next(5, 5), whose
        // results are fixed.
        EXPECT_EQ(drawn, reference) << c.name;
    }
}

TEST(BattleRandomTest, RangesBeyondThirtyOneBitsTakeTwoSamples) {
    BattleRandom drawn(99), reference(99);
    for (int i = 0; i < 50; ++i) {
        int32_t r = reference.Next();
        // The second sample only picks the sign, negative when it is even. So r runs from
        // -2147483646 to 2147483646, which the next line maps to 0 up to just below 1.
        if (reference.Next() % 2 == 0) r = -r;
        const double d = (r + 2147483646.0) / 4294967293.0;
        // The span is 4294967295, too large for int32_t, so it is formed in 64 bits.
        const int64_t range = int64_t{INT32_MAX} - INT32_MIN;
        const auto expected = static_cast<int32_t>(static_cast<int64_t>(d * static_cast<double>(range)) + INT32_MIN);
        ASSERT_EQ(drawn.Next(INT32_MIN, INT32_MAX), expected) << i;
    }
    EXPECT_EQ(drawn, reference);
}

TEST(BattleRandomTest, NextDoubleScalesOneSample) {
    BattleRandom drawn(5), reference(5);
    for (int i = 0; i < 50; ++i) {
        const double value = drawn.NextDouble();
        ASSERT_EQ(value, reference.Next() * kInverseBig);
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
    BattleRandom scaled(5), plain(5);
    // The free function scales by the width, (4 - 2) * x + 2. Without a generator it gives 0.0,
    // even where that lies outside the range asked for.
    EXPECT_EQ(NextDouble(&scaled, 2.0, 4.0), 2.0 * plain.NextDouble() + 2.0);
    EXPECT_EQ(NextDouble(nullptr, 2.0, 4.0), 0.0);
}

TEST(BattleRandomTest, InvalidBoundsRaiseAndDrawNothing) {
    BattleRandom random(1), untouched(1);
    EXPECT_THROW(random.Next(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(random.Next(3, 2), ArgumentOutOfRangeException);
    // Bounds are checked before a sample is taken, so a rejected call leaves the sequence where it
    // was.
    EXPECT_EQ(random, untouched);
}
