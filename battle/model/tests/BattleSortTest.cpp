#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/BattleRandom.h"
#include "battle/model/BattleSort.h"

namespace {

// An entry with a sort key and its original position, to observe how equal keys end up.
using Entry = std::pair<int, int>;

int CompareKeys(const Entry& a, const Entry& b) { return a.first < b.first ? -1 : (a.first > b.first ? 1 : 0); }

std::vector<Entry> Entries(const std::vector<int>& keys) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < keys.size(); ++i) entries.emplace_back(keys[i], static_cast<int>(i));
    return entries;
}

std::vector<int> Positions(const std::vector<Entry>& entries) {
    std::vector<int> positions;
    for (const Entry& e : entries) positions.push_back(e.second);
    return positions;
}

}  // namespace

TEST(BattleSortTest, GrownListsStartAtFourAndDouble) {
    const std::pair<size_t, size_t> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {16, 16}, {17, 32}, {100, 128}};
    for (auto [count, capacity] : cases) EXPECT_EQ(BattleSort::GrownCapacity(count), capacity) << count;
}

TEST(BattleSortTest, SortsEverySizeWithAnyDepthBudget) {
    BattleRandom random(31);
    for (size_t size = 0; size <= 140; size += 7) {
        // Storage 1 gives the smallest budget, so long lists reach the heap sort; the grown size the usual one.
        for (size_t storage : {size_t{1}, BattleSort::GrownCapacity(size)}) {
            std::vector<int> keys;
            for (size_t i = 0; i < size; ++i) keys.push_back(random.Next(6));
            auto entries = Entries(keys);
            BattleSort::Sort(entries, CompareKeys, storage);
            std::sort(keys.begin(), keys.end());
            std::vector<int> sortedKeys;
            for (const Entry& e : entries) sortedKeys.push_back(e.first);
            ASSERT_EQ(sortedKeys, keys) << size << " " << storage;
        }
    }
}

TEST(BattleSortTest, EqualEntriesFollowTheSmallRangeRules) {
    // Up to 16 entries the sort is an insertion sort (or fixed swaps) and keeps equal entries in order.
    auto small = Entries({2, 1, 2, 1, 0, 2, 1, 0, 0, 2, 1, 2, 0, 1, 2, 1});
    BattleSort::Sort(small, CompareKeys, 16);
    EXPECT_EQ(Positions(small), (std::vector<int>{4, 7, 8, 12, 1, 3, 6, 10, 13, 15, 0, 2, 5, 9, 11, 14}));

    // Three entries: compare-and-swap (0, 1), (0, 2), (1, 2).
    auto three = Entries({1, 0, 0});
    BattleSort::Sort(three, CompareKeys, 4);
    EXPECT_EQ(Positions(three), (std::vector<int>{1, 2, 0}));
}

TEST(BattleSortTest, PartitionOrderOfEqualEntriesIsPinned) {
    // Seventeen equal keys take one partition step: the pivot (entry 8) moves to 15, both scans stop on every
    // equal entry and swap them pairwise, and the pivot comes back to where the scans met; both halves then
    // keep their order.
    auto entries = Entries(std::vector<int>(17, 5));
    BattleSort::Sort(entries, CompareKeys, 32);
    EXPECT_EQ(Positions(entries), (std::vector<int>{0, 14, 13, 12, 11, 10, 9, 15, 8, 6, 5, 4, 3, 2, 1, 7, 16}));
}

TEST(BattleSortTest, InconsistentComparisonsStayInsideTheList) {
    BattleRandom random(3);
    std::vector<int> values(300);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i);
    BattleSort::Sort(
        values, [&](int, int) { return random.Next(3) - 1; }, 512);
    std::sort(values.begin(), values.end());
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], static_cast<int>(i));
}

TEST(BattleSortTest, KeySortDrawsOneKeyPerElementAndIsStable) {
    BattleRandom random(8), reference(8);
    std::vector<std::string> items{"a", "b", "c", "d", "e", "f"};
    BattleSort::SortByRandomKeys(items, random);
    std::vector<std::pair<int32_t, std::string>> keyed;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) keyed.emplace_back(reference.Next(), name);
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<std::string> expected;
    for (auto& [key, name] : keyed) expected.push_back(name);
    EXPECT_EQ(items, expected);
    EXPECT_EQ(random, reference);

    std::vector<int> empty;
    BattleSort::SortByRandomKeys(empty, random);
    EXPECT_EQ(random, reference);
}

namespace {

// The key sort as first written: keys drawn, then a stable sort of the indices by key, then the moves.
template <typename T>
std::vector<T> StableByKeys(const std::vector<T>& items, const std::vector<int32_t>& keys) {
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    for (size_t index : order) sorted.push_back(items[index]);
    return sorted;
}

}  // namespace

TEST(BattleSortTest, KeyOrderMatchesAStableSortOnEitherSideOfTheStackSize) {
    // Few distinct keys make many ties; the extremes check that negative keys sort below positive ones; keys over
    // the whole range and keys bunched in a narrow one fall into the buckets of short lists differently. Texts
    // are moved along the permutation's cycles, plain numbers gathered from a copy: both orders are checked.
    enum class Keys { OneValue, ThreeValues, Extremes, WholeRange, Bunched };
    BattleRandom random(77);
    const int32_t extremes[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
    const auto draw = [&](Keys kind) {
        switch (kind) {
            case Keys::OneValue: return 0;
            case Keys::ThreeValues: return random.Next(3);
            case Keys::Extremes: return extremes[random.Next(5)];
            case Keys::WholeRange: return random.Next() - random.Next();
            case Keys::Bunched: return 1'000'000 + random.Next(40);
        }
        return 0;
    };
    for (size_t size : {0, 1, 2, 3, 11, 12, 17, 35, 63, 64, 65, 130, 300}) {
        for (Keys kind : {Keys::OneValue, Keys::ThreeValues, Keys::Extremes, Keys::WholeRange, Keys::Bunched}) {
            std::vector<std::string> texts;
            std::vector<int> numbers;
            std::vector<int32_t> keys;
            for (size_t i = 0; i < size; ++i) {
                texts.push_back("item " + std::to_string(i) + " with a text too long for in-place storage");
                numbers.push_back(static_cast<int>(i) * 7 - 100);
                keys.push_back(draw(kind));
            }
            const auto expectedTexts = StableByKeys(texts, keys);
            const auto expectedNumbers = StableByKeys(numbers, keys);
            std::vector<uint64_t> packed(size);
            BattleSort::detail::OrderByKeys(texts, keys.data(), packed.data());
            ASSERT_EQ(texts, expectedTexts) << "size " << size << ", keys " << static_cast<int>(kind);
            BattleSort::detail::OrderByKeys(numbers, keys.data(), packed.data());
            ASSERT_EQ(numbers, expectedNumbers) << "size " << size << ", keys " << static_cast<int>(kind);
        }
    }
}

TEST(BattleSortTest, KeySortOfLongListsDrawsAndOrdersAsTheStableSort) {
    for (size_t size : {5, 35, 64, 65, 200}) {
        BattleRandom random(static_cast<int32_t>(size)), reference(static_cast<int32_t>(size));
        std::vector<int> items(size);
        for (size_t i = 0; i < size; ++i) items[i] = static_cast<int>(i);
        std::vector<int32_t> keys;
        for (size_t i = 0; i < size; ++i) keys.push_back(reference.Next());
        const auto expected = StableByKeys(items, keys);
        BattleSort::SortByRandomKeys(items, random);
        EXPECT_EQ(items, expected) << size;
        EXPECT_EQ(random, reference) << size;
    }
}

namespace {

// The battle's comparison sort written out step by step from its description, to check the sort against:
// the same comparisons must leave the same permutation, equal keys included.
class ReferenceIntroSort {
public:
    explicit ReferenceIntroSort(std::vector<Entry>& items) : a(items) {}

    void Run(size_t storage) {
        int budget = 0;
        for (size_t s = storage; s >= 1; s /= 2) ++budget;  // floor(log2 s) + 1
        Range(0, static_cast<int>(a.size()) - 1, 2 * budget);
    }

private:
    bool Greater(int i, int j) const { return a[i].first > a[j].first; }
    void CompareSwap(int i, int j) {
        if (i != j && Greater(i, j)) std::swap(a[i], a[j]);
    }

    void Range(int lo, int hi, int budget) {
        while (hi > lo) {
            const int n = hi - lo + 1;
            if (n == 2) return CompareSwap(lo, hi);
            if (n == 3) {
                CompareSwap(lo, lo + 1);
                CompareSwap(lo, hi);
                CompareSwap(lo + 1, hi);
                return;
            }
            if (n <= 16) return Insertion(lo, hi);
            if (budget == 0) return Heap(lo, hi);
            --budget;
            const int p = Partition(lo, hi);
            Range(p + 1, hi, budget);
            hi = p - 1;
        }
    }

    void Insertion(int lo, int hi) {
        for (int i = lo + 1; i <= hi; ++i) {
            Entry moving = a[i];
            int j = i - 1;
            for (; j >= lo && moving.first < a[j].first; --j) a[j + 1] = a[j];
            a[j + 1] = moving;
        }
    }

    int Partition(int lo, int hi) {
        const int mid = lo + (hi - lo) / 2;
        CompareSwap(lo, mid);
        CompareSwap(lo, hi);
        CompareSwap(mid, hi);
        const Entry pivot = a[mid];
        std::swap(a[mid], a[hi - 1]);
        int left = lo, right = hi - 1;
        while (left < right) {
            while (a[++left].first < pivot.first) {
            }
            while (pivot.first < a[--right].first) {
            }
            if (left >= right) break;
            std::swap(a[left], a[right]);
        }
        std::swap(a[left], a[hi - 1]);
        return left;
    }

    // Heap positions 1..n over a[lo..hi].
    Entry& At(int lo, int k) { return a[lo + k - 1]; }
    void Sift(int lo, int k, int n) {
        const Entry top = At(lo, k);
        while (2 * k <= n) {
            int child = 2 * k;
            if (child < n && At(lo, child).first < At(lo, child + 1).first) ++child;
            if (!(top.first < At(lo, child).first)) break;
            At(lo, k) = At(lo, child);
            k = child;
        }
        At(lo, k) = top;
    }
    void Heap(int lo, int hi) {
        const int n = hi - lo + 1;
        for (int k = n / 2; k >= 1; --k) Sift(lo, k, n);
        for (int k = n; k > 1; --k) {
            std::swap(At(lo, 1), At(lo, k));
            Sift(lo, 1, k - 1);
        }
    }

    std::vector<Entry>& a;
};

}  // namespace

TEST(BattleSortTest, SamePermutationAsTheReferenceOverRandomListsWithManyEqualKeys) {
    BattleRandom random(2024);
    for (int round = 0; round < 400; ++round) {
        const size_t size = 2 + static_cast<size_t>(random.Next(199));  // 2 to 200 entries
        const int distinct = 1 + random.Next(4);                        // 1 to 4 distinct keys
        std::vector<int> keys;
        for (size_t i = 0; i < size; ++i) keys.push_back(random.Next(distinct));
        // The storage of a list built by appends.
        const size_t storage = BattleSort::GrownCapacity(size);
        auto sorted = Entries(keys);
        auto expected = Entries(keys);
        BattleSort::Sort(sorted, CompareKeys, storage);
        ReferenceIntroSort(expected).Run(storage);
        ASSERT_EQ(Positions(sorted), Positions(expected)) << "size " << size;
    }
}
