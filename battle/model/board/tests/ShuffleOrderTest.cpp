#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "battle/model/board/ShuffleOrder.h"

namespace {

constexpr size_t kCells = 35;
using Keys = std::array<int32_t, kCells>;

// The indexes sorted stably by key: what the bucketed sort must give.
std::array<uint8_t, kCells> StableOrder(const Keys& keys) {
    std::array<uint8_t, kCells> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](uint8_t a, uint8_t b) { return keys[a] < keys[b]; });
    return order;
}

template <typename Draw>
Keys KeysOf(Draw&& draw) {
    Keys keys;
    for (size_t i = 0; i < kCells; ++i) keys[i] = draw(i);
    return keys;
}

TEST(ShuffleOrderTest, OrdersKeysAsTheStableSortDoes) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    std::mt19937 engine(20270104);
    // The generator's draws lie in [0, kMax); any keys take the other road.
    std::uniform_int_distribution<int32_t> draws(0, kMax - 1), any(kMin, kMax), few(0, 6);
    struct Case {
        std::string name;
        Keys keys;
    };
    std::vector<Case> cases{
        {"all equal", KeysOf([](size_t) { return 7; })},
        {"ascending", KeysOf([](size_t i) { return static_cast<int32_t>(i); })},
        {"descending", KeysOf([](size_t i) { return static_cast<int32_t>(kCells - i); })},
        // Every key in one bucket, out of order: the finishing sort does all the work.
        {"one bucket", KeysOf([](size_t i) { return static_cast<int32_t>((i * 7) % kCells); })},
        {"the extremes and their neighbours", KeysOf([](size_t i) {
             const std::array<int32_t, 6> ends{kMax, kMin, 0, -1, kMax - 1, kMin + 1};
             return ends[i % ends.size()];
         })},
        // Ties between cells far apart, in buckets far apart.
        {"ties spread over the range", KeysOf([](size_t i) { return static_cast<int32_t>((i % 5) * 400'000'000); })},
    };
    for (int round = 0; round < 200; ++round) {
        cases.push_back({"draws " + std::to_string(round), KeysOf([&](size_t) { return draws(engine); })});
        cases.push_back({"any " + std::to_string(round), KeysOf([&](size_t) { return any(engine); })});
        cases.push_back({"few values " + std::to_string(round), KeysOf([&](size_t) { return few(engine); })});
    }
    for (const Case& c : cases) EXPECT_EQ(ShuffleOrder::Of(c.keys), StableOrder(c.keys)) << c.name;
}

}  // namespace
