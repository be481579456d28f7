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
#include <type_traits>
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

// Lists up to this size order their keys on the stack.
inline constexpr size_t SmallKeyCount = 64;
// Below this size a plain insertion sort of the keys is cheapest; from it up to SmallKeyCount the keys are first
// dealt into buckets by their leading bits.
inline constexpr size_t BucketedKeyCount = 12;
inline constexpr int KeyBucketBits = 5;

// Each key in the high half, its element's index in the low half: ascending packed values are ascending keys
// with equal keys in element order, the stable order.
inline uint64_t PackedKey(int32_t key, size_t index) {
    const uint64_t ordered = static_cast<uint32_t>(key) ^ 0x8000'0000u;  // signed order as unsigned
    return (ordered << 32) | static_cast<uint32_t>(index);
}

inline void InsertionSortPacked(uint64_t* packed, size_t count) {
    for (size_t i = 1; i < count; ++i) {
        const uint64_t entry = packed[i];
        size_t j = i;
        for (; j > 0 && packed[j - 1] > entry; --j) packed[j] = packed[j - 1];
        packed[j] = entry;
    }
}

// Sorts count (at most SmallKeyCount) packed keys ascending into sorted. The packed values are distinct, so the
// result is the one order whatever the method: the keys are dealt into 2^KeyBucketBits buckets by their leading
// bits within the keys' range, in element order, and an insertion sort puts each bucket's few keys in order.
inline void SortSmallPacked(const uint64_t* packed, size_t count, uint64_t* sorted) {
    if (count < BucketedKeyCount) {
        std::copy(packed, packed + count, sorted);
        InsertionSortPacked(sorted, count);
        return;
    }
    uint32_t low = UINT32_MAX, high = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t key = static_cast<uint32_t>(packed[i] >> 32);
        low = std::min(low, key);
        high = std::max(high, key);
    }
    const int width = std::bit_width(high - low);
    const int shift = width > KeyBucketBits ? width - KeyBucketBits : 0;
    const auto bucket = [&](uint64_t entry) { return (static_cast<uint32_t>(entry >> 32) - low) >> shift; };
    // starts[b + 1] counts bucket b's keys, then starts[b] is where bucket b begins.
    uint8_t starts[(size_t{1} << KeyBucketBits) + 1] = {};
    for (size_t i = 0; i < count; ++i) ++starts[bucket(packed[i]) + 1];
    for (size_t b = 1; b < sizeof starts; ++b) starts[b] = static_cast<uint8_t>(starts[b] + starts[b - 1]);
    for (size_t i = 0; i < count; ++i) sorted[starts[bucket(packed[i])]++] = packed[i];
    InsertionSortPacked(sorted, count);
}

// Reorders items (a vector or a span) stably by their keys, packed[i] being PackedKey(key of items[i], i).
template <typename Items>
void OrderByPacked(Items& items, uint64_t* packed) {
    using Item = std::remove_reference_t<decltype(items[0])>;
    const size_t count = items.size();
    uint64_t small[SmallKeyCount];
    uint64_t* order = packed;
    if (count <= SmallKeyCount) {
        SortSmallPacked(packed, count, small);
        order = small;
    } else {
        std::sort(packed, packed + count);  // the packed values are distinct, so any sort is stable here
    }
    const auto source = [&](size_t i) { return static_cast<size_t>(order[i] & 0xFFFF'FFFFu); };
    // A short list of plain values is gathered from a copy of itself.
    if constexpr (std::is_trivially_copyable_v<Item> && sizeof(Item) <= sizeof(uint64_t)) {
        if (count <= SmallKeyCount) {
            Item copy[SmallKeyCount];
            std::copy(items.begin(), items.end(), copy);
            for (size_t i = 0; i < count; ++i) items[i] = copy[source(i)];
            return;
        }
    }
    // Position i takes the element at source(i); each cycle of the permutation is walked once, and a walked
    // position is marked as its own source.
    for (size_t start = 0; start < count; ++start) {
        if (source(start) == start) continue;
        auto held = std::move(items[start]);
        size_t at = start;
        for (size_t from = source(at); from != start; from = source(at)) {
            items[at] = std::move(items[from]);
            order[at] = at;
            at = from;
        }
        items[at] = std::move(held);
        order[at] = at;
    }
}

// Reorders items stably by keys[i], the key of items[i]; packed has room for one entry per item.
template <typename Items>
void OrderByKeys(Items& items, const int32_t* keys, uint64_t* packed) {
    for (size_t i = 0; i < items.size(); ++i) packed[i] = PackedKey(keys[i], i);
    OrderByPacked(items, packed);
}

}  // namespace detail

// Shuffles by keys: one Next() per element in element order, then a stable sort ascending by key. A list of n
// elements consumes exactly n draws.
template <typename T>
void SortByRandomKeys(std::span<T> items, BattleRandom& random) {
    const size_t count = items.size();
    // The keys are packed with their elements' indices as they are drawn.
    const auto draw = [&](uint64_t* packed) {
        for (size_t i = 0; i < count; ++i) packed[i] = detail::PackedKey(random.Next(), i);
        detail::OrderByPacked(items, packed);
    };
    if (count <= detail::SmallKeyCount) {
        uint64_t packed[detail::SmallKeyCount];
        draw(packed);
        return;
    }
    std::vector<uint64_t> packed(count);
    draw(packed.data());
}

template <typename T>
void SortByRandomKeys(std::vector<T>& items, BattleRandom& random) {
    SortByRandomKeys(std::span<T>(items), random);
}

}  // namespace BattleSort
