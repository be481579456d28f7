/*
 * Checks that SortByComparison is stable, that it loses no element when the comparison contradicts
 * itself, and that it leaves the list as it was when the comparison throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ListSort.h"

namespace {

TEST(ListSortTest, OrdersStablyByTheSignOfTheComparison) {
    // Pairs (key, tag): equal keys keep their order.
    std::vector<std::pair<int, char>> list = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}, {0, 'g'}};
    base::SortByComparison(list, [](const auto& x, const auto& y) { return x.first - y.first; });
    std::string tags;
    for (const auto& [key, tag] : list) tags += tag;
    // By key this is g for 0, b and e for 1, d for 2, then a, c and f for 3, each group in its
    // original order.
    EXPECT_EQ(tags, "gbedacf");
}

TEST(ListSortTest, AnInconsistentComparisonKeepsEveryElementAndAThrowingOneKeepsTheList) {
    // The fixed seed makes the random answers the same on every run.
    std::mt19937 random(7);
    for (int size : {2, 3, 17, 64, 257}) {
        std::vector<int> list(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) list[static_cast<size_t>(i)] = i;
        // Answers at random, so no ordering holds; the sort may only permute.
        base::SortByComparison(list, [&](int, int) { return static_cast<int>(random() % 3) - 1; });
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // The list held 0 to size - 1, so a lost or doubled element shows up as a mismatch at some
        // index.
        for (int i = 0; i < size; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i) << "size " << size;
    }
    std::vector<std::string> names = {"c", "b", "a"};
    int calls = 0;
    EXPECT_THROW(base::SortByComparison(names,
                                        [&](const std::string& x, const std::string& y) {
                                            // Sorting three elements takes at least two
                                            // comparisons, so the throw is certain to happen.
                                            if (++calls == 2) throw std::runtime_error("bad");
                                            return x.compare(y);
                                        }),
                 std::runtime_error);
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
