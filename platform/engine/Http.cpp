/*
 * Turns form fields into a urlencoded body and back, and builds the error text for failing
 * statuses. The form functions handle the "&" and "=" separators on the encoded text and leave
 * single names and values to a helper, so an escaped separator inside a value does not split a
 * field. No state is kept between calls.
 */
#include "platform/engine/Http.h"

#include <algorithm>

namespace engine {

namespace {

// Works byte by byte, so a two-byte UTF-8 character becomes two escapes, and a space becomes
// "%20", not "+". The loop variable is unsigned because a negative char would shift to an index
// outside kHex.
void AppendEncoded(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%41" has i + 2 = 2 below its size of 3 and
            // gives 4 * 16 + 1 = 65, an "A", while "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string EncodeForm(const HttpForm& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

std::optional<HttpForm> DecodeForm(std::string_view body) {
    HttpForm form;
    if (body.empty()) return form;
    size_t pos = 0;
    for (;;) {
        const size_t end = std::min(body.find('&', pos), body.size());
        const std::string_view pair = body.substr(pos, end - pos);
        // Only the first "=" splits, so "a=b=c" gives the value "b=c".
        const size_t eq = std::min(pair.find('='), pair.size());
        std::optional<std::string> name = Decoded(pair.substr(0, eq));
        std::optional<std::string> value = Decoded(eq < pair.size() ? pair.substr(eq + 1) : std::string_view{});
        if (!name || !value) return std::nullopt;
        form.emplace_back(std::move(*name), std::move(*value));
        if (end == body.size()) return form;
        // After a closing "&" this equals body.size(), and substr then gives an empty view: "a=1&"
        // yields a second field with an empty name and value.
        pos = end + 1;
    }
}

std::string HttpStatusError(int32_t status, const std::string& reason) {
    if (status < 400) return {};
    return "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
}

}  // namespace engine
