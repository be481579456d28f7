/*
 * Converts bytes to and from padded Base64 with nettle, checking length and padding itself before
 * decoding.
 */
#include "foundation/Base64.h"

#include <nettle/base64.h>

#include "base/Exceptions.h"

namespace {

bool IsBase64Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string ToBase64(const std::vector<uint8_t>& bytes) {
    // Every started group of three bytes takes four characters, so 4 bytes give 8; the raw encoder
    // writes no terminator.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::vector<uint8_t> FromBase64(std::string_view text) {
    // Blanks between groups are allowed; the rest must be whole padded groups of four.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsBase64Blank(c)) compact += c;
    const char* invalid =
        "The input is not a valid Base-64 string as it contains a non-base 64 character, more than "
        "two padding characters, or an illegal character among the padding characters.";
    if (compact.size() % 4 != 0) throw FormatException(invalid);
    size_t pads = 0;
    while (pads < compact.size() && compact[compact.size() - 1 - pads] == '=') ++pads;
    // A '=' ahead of the trailing run is stray: QQ== has its first at 2, not below 4 - 2, and
    // passes; AB=C has one at 2, below 4 - 0, and throws.
    if (pads > 2 || compact.find('=') < compact.size() - pads) throw FormatException(invalid);
    std::vector<uint8_t> out(BASE64_DECODE_LENGTH(compact.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t produced = out.size();
    if (!base64_decode_update(&ctx, &produced, out.data(), compact.size(), compact.data()) ||
        !base64_decode_final(&ctx))
        throw FormatException(invalid);
    // The buffer was sized for the unpadded case: QQ== reserves 3 bytes and keeps 1.
    out.resize(produced);
    return out;
}
