#pragma once
// Splitting a text at a separator, as the design's composite ids ("1-2-3") are read.

#include <string_view>
#include <vector>

namespace base {

// The pieces between separators, empty ones included: "" gives one empty piece, "a-" gives "a" and "".
// The views point into text.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

}  // namespace base
