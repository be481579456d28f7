/*
 * Checks and repairs UTF-8 with one decoding step, MaximalPrefix, which tells how many bytes to
 * consume and whether they form a whole sequence. Validation stops at the first broken sequence,
 * while replacement writes one U+FFFD for it and goes on. Each step consumes at least one byte, so
 * the loops end.
 */
#include "base/Utf8.h"

namespace base {

namespace {

// Length of the longest prefix of a sequence at pos that could still become well-formed (at least 1), and
// whether the whole sequence is well-formed.
size_t MaximalPrefix(std::string_view s, size_t pos, bool& complete) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const unsigned char lead = byte(0);
    complete = false;
    if (lead < 0x80) {
        complete = true;
        return 1;
    }
    size_t need;
    // Narrowing this range rejects overlong forms: E0 80 80 would spell U+0000 in three bytes, so
    // after E0 the second byte starts at A0.
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        // 80 to C1 and F5 to FF cannot start a sequence, so the byte is consumed alone.
        return 1;
    }
    for (size_t i = 1; i <= need; ++i) {
        // The i bytes before this one were acceptable. E4 BD at the end of the text returns 2 and
        // becomes a single replacement character.
        if (pos + i >= s.size()) return i;
        const unsigned char c = byte(i);
        if (i == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return i;
    }
    complete = true;
    return need + 1;
}

}  // namespace

size_t Utf8CodePointCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char ch : text) count += (ch & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

size_t Utf8SequenceLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    bool complete;
    const size_t n = MaximalPrefix(text, pos, complete);
    return complete ? n : 0;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t n = Utf8SequenceLength(text, pos);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t pos = 0; pos < text.size();) {
        bool complete;
        const size_t n = MaximalPrefix(text, pos, complete);
        if (complete)
            out.append(text.substr(pos, n));
        else
            out += "\xEF\xBF\xBD";
        pos += n;
    }
    return out;
}

}  // namespace base
