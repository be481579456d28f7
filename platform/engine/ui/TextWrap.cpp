/*
 * Estimates the height of wrapped text by counting code points, without measuring glyphs. At
 * fontSize 20 and width 95, 9 code points fit a line (95 / 10, rounded down), so 20 visible ones
 * take 3 lines and the height is 3 * 20 * 1.2 = 72.
 */
#include "platform/engine/ui/TextWrap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

float WrappedTextHeight(const std::string& text, int fontSize, bool richText, float width) {
    const float advance = static_cast<float>(fontSize) * 0.5f;
    const size_t perLine =
        advance > 0 ? std::max<size_t>(1, static_cast<size_t>(std::floor(std::max(0.0f, width) / advance))) : 1;
    size_t lines = 0, visible = 0;
    bool inTag = false;
    const auto endLine = [&] {
        lines += std::max<size_t>(1, (visible + perLine - 1) / perLine);
        visible = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a code point
        if (c == '\n') {
            endLine();
            continue;
        }
        // A '<' with no '>' after it is ordinary text and takes width.
        if (richText && c == '<' && text.find('>', i) != std::string::npos) inTag = true;
        if (!inTag) ++visible;
        if (inTag && c == '>') inTag = false;
    }
    // The last line has no "\n" to end it; empty text therefore counts as one line.
    endLine();
    return static_cast<float>(lines) * static_cast<float>(fontSize) * 1.2f;
}

}  // namespace engine
