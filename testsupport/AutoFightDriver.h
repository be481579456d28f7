#pragma once
// Whole battles fought by the auto-fight, for tests and benchmarks: the driver loop the battle screen runs while
// auto-fight is on (one auto-fight step at a time until the fight is decided; the board's automatic steps and the
// round settlements run inside each step).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

// What one step saw before it ran and what it answered; commandsBefore counts the log's commands before it.
struct AutoFightStep {
    int32_t call = 0;  // 1 for the first step
    bool cast = false;
    int32_t commandsBefore = 0;
    std::optional<std::vector<int32_t>> gems;
    std::optional<std::vector<int32_t>> bombs;
};

// Steps the auto-fight (search mode when search is set) on the running battle until the fight is decided, at
// most maxCalls times; onStep, when given, hears each step after it ran and stops the loop by answering false.
// Returns the number of steps made.
int32_t AutoFightToEnd(bool search, int32_t maxCalls,
                       const std::function<bool(const AutoFightStep&)>& onStep = nullptr);

}  // namespace testsupport
