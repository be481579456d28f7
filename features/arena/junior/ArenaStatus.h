#pragma once
// The phase of an arena as its screens show it, shared by the arena model views.

#include <cstdint>

enum class ArenaStatus : int32_t {
    FunctionNotReady = 1,
    Locked = 2,
    NotBegin = 3,
    InProgress = 4,
    InResult = 5,
    End = 6,
};
