#pragma once
// The battle's two list sorts. The order they leave equal entries in is part of the replay contract, so both
// follow the server's simulation exactly: the comparison sort is an introspective sort (not
// stable; its depth budget depends on the list's storage size), the key sort draws one key per element and
// sorts stably by it.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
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

// Sorts the whole list with a comparison; storageSize is the size of the list's storage in the server's
// simulation (see GrownCapacity), which sets the depth budget before the sort falls back on a heap sort.
template <typename T, typename Compare>
void Sort(std::vector<T>& items, Compare compare, size_t storageSize) {
    if (items.size() < 2) return;
    // 2 * (floor(log2 s) + 1); the storage is never smaller than the list.
    const int depthLimit = 2 * static_cast<int>(std::bit_width(std::max(storageSize, items.size())));
    detail::IntroSorter<T, Compare>(items, compare).Sort(0, static_cast<ptrdiff_t>(items.size()) - 1, depthLimit);
}

namespace detail {

// Lists up to this size order their keys on the stack with an insertion sort.
inline constexpr size_t SmallKeyCount = 64;

// Each key in the high half, its element's index in the low half: ascending packed values are ascending keys
// with equal keys in element order, the stable order.
inline uint64_t PackedKey(int32_t key, size_t index) {
    const uint64_t ordered = static_cast<uint32_t>(key) ^ 0x8000'0000u;  // signed order as unsigned
    return (ordered << 32) | static_cast<uint32_t>(index);
}

// Reorders items (a vector or a span) stably by keys[i], the key of items[i]; packed has room for one entry per
// item.
template <typename Items>
void OrderByKeys(Items& items, const int32_t* keys, uint64_t* packed) {
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) packed[i] = PackedKey(keys[i], i);
    if (count <= SmallKeyCount) {
        for (size_t i = 1; i < count; ++i) {
            const uint64_t entry = packed[i];
            size_t j = i;
            for (; j > 0 && packed[j - 1] > entry; --j) packed[j] = packed[j - 1];
            packed[j] = entry;
        }
    } else {
        std::sort(packed, packed + count);  // the packed values are distinct, so any sort is stable here
    }
    // Position i takes the element at source(i); each cycle of the permutation is walked once, and a walked
    // position is marked as its own source.
    const auto source = [&](size_t i) { return static_cast<size_t>(packed[i] & 0xFFFF'FFFFu); };
    for (size_t start = 0; start < count; ++start) {
        if (source(start) == start) continue;
        auto held = std::move(items[start]);
        size_t at = start;
        for (size_t from = source(at); from != start; from = source(at)) {
            items[at] = std::move(items[from]);
            packed[at] = at;
            at = from;
        }
        items[at] = std::move(held);
        packed[at] = at;
    }
}

}  // namespace detail

// Shuffles by keys: one Next() per element in element order, then a stable sort ascending by key. A list of n
// elements consumes exactly n draws.
template <typename T>
void SortByRandomKeys(std::span<T> items, BattleRandom& random) {
    const size_t count = items.size();
    if (count <= detail::SmallKeyCount) {
        int32_t keys[detail::SmallKeyCount];
        uint64_t packed[detail::SmallKeyCount];
        for (size_t i = 0; i < count; ++i) keys[i] = random.Next();
        detail::OrderByKeys(items, keys, packed);
        return;
    }
    std::vector<int32_t> keys(count);
    for (size_t i = 0; i < count; ++i) keys[i] = random.Next();
    std::vector<uint64_t> packed(count);
    detail::OrderByKeys(items, keys.data(), packed.data());
}

template <typename T>
void SortByRandomKeys(std::vector<T>& items, BattleRandom& random) {
    SortByRandomKeys(std::span<T>(items), random);
}

}  // namespace BattleSort
