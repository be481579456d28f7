#pragma once
// The battle's two list sorts. The order they leave equal entries in is part of the replay contract, so both
// follow the original exactly: the comparison sort is the introspective sort of the original runtime (not
// stable; its depth budget depends on the list's storage size), the key sort draws one key per element and
// sorts stably by it.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "battle/model/BattleRandom.h"

namespace BattleSort {

// The storage size of a list that was grown from empty by count appends: 0, then 4, then doubled as needed.
inline size_t GrownCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

namespace detail {

// compare(a, b) < 0, == 0 or > 0, as a comparison delegate.
template <typename T, typename Compare>
class IntroSorter {
public:
    IntroSorter(std::vector<T>& items, Compare& compare) : _items(items), _compare(compare) {}

    void Sort(ptrdiff_t lo, ptrdiff_t hi, int depthLimit) {
        while (hi > lo) {
            const ptrdiff_t size = hi - lo + 1;
            if (size <= 16) {
                if (size == 2) {
                    SwapIfGreater(lo, hi);
                } else if (size == 3) {
                    SwapIfGreater(lo, hi - 1);
                    SwapIfGreater(lo, hi);
                    SwapIfGreater(hi - 1, hi);
                } else if (size > 3) {
                    InsertionSort(lo, hi);
                }
                return;
            }
            if (depthLimit == 0) {
                HeapSort(lo, hi);
                return;
            }
            --depthLimit;
            const ptrdiff_t pivot = PickPivotAndPartition(lo, hi);
            Sort(pivot + 1, hi, depthLimit);
            hi = pivot - 1;
        }
    }

private:
    bool Less(const T& a, const T& b) { return _compare(a, b) < 0; }

    void SwapIfGreater(ptrdiff_t a, ptrdiff_t b) {
        if (a != b && _compare(_items[a], _items[b]) > 0) std::swap(_items[a], _items[b]);
    }

    void InsertionSort(ptrdiff_t lo, ptrdiff_t hi) {
        for (ptrdiff_t i = lo; i < hi; ++i) {
            ptrdiff_t j = i;
            T entry = std::move(_items[i + 1]);
            while (j >= lo && Less(entry, _items[j])) {
                _items[j + 1] = std::move(_items[j]);
                --j;
            }
            _items[j + 1] = std::move(entry);
        }
    }

    ptrdiff_t PickPivotAndPartition(ptrdiff_t lo, ptrdiff_t hi) {
        const ptrdiff_t mid = lo + (hi - lo) / 2;
        SwapIfGreater(lo, mid);
        SwapIfGreater(lo, hi);
        SwapIfGreater(mid, hi);
        T pivot = _items[mid];
        std::swap(_items[mid], _items[hi - 1]);
        ptrdiff_t left = lo, right = hi - 1;
        // The median of three keeps both scans inside the range for a consistent comparison; the bounds keep
        // an inconsistent one from running past it.
        while (left < right) {
            while (Less(_items[++left], pivot) && left < hi - 1) {
            }
            while (Less(pivot, _items[--right]) && right > lo) {
            }
            if (left >= right) break;
            std::swap(_items[left], _items[right]);
        }
        if (left != hi - 1) std::swap(_items[left], _items[hi - 1]);
        return left;
    }

    // A 1-based heap over lo..hi.
    void HeapSort(ptrdiff_t lo, ptrdiff_t hi) {
        const ptrdiff_t n = hi - lo + 1;
        for (ptrdiff_t i = n / 2; i >= 1; --i) DownHeap(i, n, lo);
        for (ptrdiff_t i = n; i > 1; --i) {
            std::swap(_items[lo], _items[lo + i - 1]);
            DownHeap(1, i - 1, lo);
        }
    }

    void DownHeap(ptrdiff_t i, ptrdiff_t n, ptrdiff_t lo) {
        T entry = std::move(_items[lo + i - 1]);
        while (i <= n / 2) {
            ptrdiff_t child = 2 * i;
            if (child < n && Less(_items[lo + child - 1], _items[lo + child])) ++child;
            if (!Less(entry, _items[lo + child - 1])) break;
            _items[lo + i - 1] = std::move(_items[lo + child - 1]);
            i = child;
        }
        _items[lo + i - 1] = std::move(entry);
    }

    std::vector<T>& _items;
    Compare& _compare;
};

}  // namespace detail

// Sorts the whole list with a comparison; storageSize is the size of the list's storage in the original (see
// GrownCapacity), which sets the depth budget before the sort falls back on a heap sort.
template <typename T, typename Compare>
void Sort(std::vector<T>& items, Compare compare, size_t storageSize) {
    if (items.size() < 2) return;
    // 2 * (floor(log2 s) + 1); the storage is never smaller than the list.
    const int depthLimit = 2 * static_cast<int>(std::bit_width(std::max(storageSize, items.size())));
    detail::IntroSorter<T, Compare>(items, compare).Sort(0, static_cast<ptrdiff_t>(items.size()) - 1, depthLimit);
}

// Shuffles by keys: one Next() per element in element order, then a stable sort ascending by key. A list of n
// elements consumes exactly n draws.
template <typename T>
void SortByRandomKeys(std::vector<T>& items, BattleRandom& random) {
    std::vector<int32_t> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.push_back(random.Next());
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t index : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

}  // namespace BattleSort
