#pragma once
// The phase of a timed feature as its entries show it; shared by the PVE hub and the event screens.

#include <cstdint>

enum class TimeRelatedFunctionStatus : int32_t {
    Locked = 1,
    NotBegin = 2,
    InPreview = 3,
    InProgress = 4,
    InResult = 5,
    End = 6,
};
