#pragma once
// Sorting by a three-way comparison that may not be a consistent ordering (values read from server data, or
// differences that wrap). A plain std::sort may run past either end of the range under such a comparison;
// this merge sort only ever indexes inside the list. It is stable: a is placed after b only when
// compare(b, a) < 0. The list is sorted in a copy and replaced at the end, so a comparison that throws
// leaves it as it was.

#include <cstddef>
#include <utility>
#include <vector>

namespace base {

template <class T, class Compare>
void SortByComparison(std::vector<T>& list, Compare&& compare) {
    const size_t n = list.size();
    if (n < 2) return;
    std::vector<T> from(list);
    std::vector<T> to(from);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = lo + width < n ? lo + width : n;
            const size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) to[k++] = compare(from[j], from[i]) < 0 ? from[j++] : from[i++];
            while (i < mid) to[k++] = from[i++];
            while (j < hi) to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    list = std::move(from);
}

}  // namespace base
