#pragma once
// The price of the n-th repetition from a list whose last price repeats, shared by the records' refresh queries.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The entry at times (a count of repetitions already made, 0 or more), the last one past the end; null for an
// empty list.
template <class T>
std::shared_ptr<T> LastRepeating(const std::vector<std::shared_ptr<T>>& entries, int32_t times) {
    if (entries.empty()) return nullptr;
    return entries[std::min(static_cast<size_t>(std::max(times, 0)), entries.size() - 1)];
}
