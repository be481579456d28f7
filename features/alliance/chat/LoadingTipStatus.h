#pragma once
// The state of a list's pull-to-load row: hidden, asking to let go, loading, and the "loaded" tip. WaitDrag is
// never entered.

#include <cstdint>

enum class LoadingTipStatus : int32_t { None = 0, WaitDrag = 1, WaitRelease = 2, WaitLoad = 3, Loaded = 4 };
