#pragma once
// The kind of a plot on the campaign map; it changes only the plot's look.

#include <cstdint>

enum class PlotEnum : int32_t { Normal = 0, Elite = 1 };
