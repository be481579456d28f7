#pragma once
// The order of a shuffle by drawn keys: the element indexes sorted ascending by key, equal keys in index order
// (the stable key sort the battle's shuffles follow), for the board's few dozen cells.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace ShuffleOrder {

namespace detail {

// Any keys: an insertion sort of (key, index) pairs packed so that ascending values are the stable order.
template <size_t N>
std::array<uint8_t, N> ByInsertion(const std::array<int32_t, N>& keys) {
    std::array<uint64_t, N> packed;
    for (size_t i = 0; i < N; ++i) {
        packed[i] = (uint64_t{static_cast<uint32_t>(keys[i]) ^ 0x8000'0000u} << 32) | i;
        for (size_t j = i; j > 0 && packed[j - 1] > packed[j]; --j) std::swap(packed[j - 1], packed[j]);
    }
    std::array<uint8_t, N> order;
    for (size_t k = 0; k < N; ++k) order[k] = static_cast<uint8_t>(packed[k]);
    return order;
}

}  // namespace detail

// order[k] is the index of the k-th smallest key. Keys of the generator's draws, 0 or more, go into 64 buckets
// by their top bits, each bucket a list in index order, and the buckets are read out in ascending order: most
// hold one key, and only the keys that share one are sorted among themselves. A plain insertion sort would
// move some 300 keys for the board's 35. Negative keys take the plain sort.
template <size_t N>
std::array<uint8_t, N> Of(const std::array<int32_t, N>& keys) {
    static_assert(N < 255, "The order's entries are bytes, and 255 ends a bucket's list.");
    constexpr uint8_t kEnd = 255;
    constexpr int kBucketShift = 31 - 6;
    std::array<uint8_t, 64> head;
    head.fill(kEnd);
    std::array<uint8_t, N> next;
    uint64_t occupied = 0;
    int32_t negative = 0;
    // From the last index down, so that each list comes out in ascending index order.
    for (size_t i = N; i-- > 0;) {
        negative |= keys[i];
        const auto bucket = static_cast<uint32_t>(keys[i]) >> kBucketShift & 63;
        next[i] = head[bucket];
        head[bucket] = static_cast<uint8_t>(i);
        occupied |= uint64_t{1} << bucket;
    }
    if (negative < 0) return detail::ByInsertion(keys);
    std::array<uint8_t, N> order;
    size_t k = 0;
    for (; occupied != 0; occupied &= occupied - 1) {
        uint8_t i = head[static_cast<size_t>(std::countr_zero(occupied))];
        const size_t first = k;
        order[k++] = i;
        // A later key of the bucket goes after every smaller or equal one already placed.
        for (i = next[i]; i != kEnd; i = next[i]) {
            size_t j = k++;
            for (; j > first && keys[order[j - 1]] > keys[i]; --j) order[j] = order[j - 1];
            order[j] = i;
        }
    }
    return order;
}

}  // namespace ShuffleOrder
