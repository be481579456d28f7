/*
 * Cuts the text in one pass. The piece after the last separator ends the loop, so n separators
 * give n + 1 views.
 */
#include "base/TextSplit.h"

namespace base {

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t begin = 0;;) {
        const size_t end = text.find(separator, begin);
        pieces.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos) return pieces;
        begin = end + 1;
    }
}

}  // namespace base
