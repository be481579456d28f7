#include "foundation/EncryptDecrypt.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

#include "base/Exceptions.h"
#include "foundation/CipherSettings.h"

namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;

des_ctx MakeKey(const std::array<uint8_t, 8>& key) {
    des_ctx ctx;
    // Weak keys are still usable keys; parity bits are ignored.
    des_set_key(&ctx, key.data());
    return ctx;
}

std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

bool IsBase64Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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
    if (pads > 2 || compact.find('=') < compact.size() - pads) throw FormatException(invalid);
    std::vector<uint8_t> out(BASE64_DECODE_LENGTH(compact.size()));
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t produced = out.size();
    if (!base64_decode_update(&ctx, &produced, out.data(), compact.size(), compact.data()) ||
        !base64_decode_final(&ctx))
        throw FormatException(invalid);
    out.resize(produced);
    return out;
}

}  // namespace

std::array<uint8_t, 8> EncryptDecrypt::Bytes() {
    std::array<uint8_t, 8> key{};
    const std::string& text = CipherSettings::Current().KeyText;
    for (size_t i = 0; i < key.size() && i < text.size(); ++i) key[i] = static_cast<uint8_t>(text[i]);
    return key;
}

std::string EncryptDecrypt::Encrypt(std::string_view originalString) {
    const auto key = Bytes();
    des_ctx ctx = MakeKey(key);
    const size_t padding = kBlock - originalString.size() % kBlock;
    std::vector<uint8_t> plain(originalString.begin(), originalString.end());
    plain.insert(plain.end(), padding, static_cast<uint8_t>(padding));
    std::vector<uint8_t> cipher(plain.size());
    uint8_t iv[kBlock];
    std::copy(key.begin(), key.end(), iv);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, iv, plain.size(), cipher.data(),
                plain.data());
    return ToBase64(cipher);
}

std::string EncryptDecrypt::Decrypt(std::string_view cryptString) {
    std::vector<uint8_t> cipher = FromBase64(cryptString);
    if (cipher.empty()) return {};
    if (cipher.size() % kBlock != 0) throw CryptographicException("Length of the data to decrypt is invalid.");
    const auto key = Bytes();
    des_ctx ctx = MakeKey(key);
    std::vector<uint8_t> plain(cipher.size());
    uint8_t iv[kBlock];
    std::copy(key.begin(), key.end(), iv);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlock, iv, cipher.size(), plain.data(),
                cipher.data());
    const uint8_t padding = plain.back();
    bool valid = padding >= 1 && padding <= kBlock;
    for (size_t i = 0; valid && i < padding; ++i) valid = plain[plain.size() - 1 - i] == padding;
    if (!valid) throw CryptographicException("Padding is invalid and cannot be removed.");
    size_t begin = 0;
    const size_t end = plain.size() - padding;
    if (end >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF) begin = 3;
    return std::string(plain.begin() + static_cast<std::ptrdiff_t>(begin),
                       plain.begin() + static_cast<std::ptrdiff_t>(end));
}
