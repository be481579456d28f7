#pragma once
// Counts the heap allocations of the benchmark executable: CountingAllocator.cpp replaces the global operator
// new, so a benchmark reads the count before and after the work it measures. Benchmarks only; no library or
// test links it.

#include <cstdint>

namespace bench {

// Allocations made by this process so far.
int64_t AllocationCount();

}  // namespace bench
