#pragma once
// The height of a text wrapped at a width under the fixed text metrics (TextMetrics): each "\n" line breaks
// into as many lines as its visible code points need at fontSize * 0.5 each (at least one per line); rich-text
// tags take no width when richText is on.

#include <string>

namespace engine {

float WrappedTextHeight(const std::string& text, int fontSize, bool richText, float width);

}  // namespace engine
