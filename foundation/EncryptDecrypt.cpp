/*
 * Turns text into Base64 DES-CBC cipher text and back, both ways starting from the eight bytes
 * that Bytes() reads from the current CipherSettings. Encrypt pads, enciphers and encodes; Decrypt
 * undoes these steps in reverse and checks the padding before cutting it off. Nothing is kept
 * between calls, so reading a text back needs a setting that gives the key bytes it was written
 * with.
 */
#include "foundation/EncryptDecrypt.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

#include "base/Exceptions.h"
#include "base/Utf8.h"
#include "foundation/Base64.h"
#include "foundation/CipherSettings.h"

namespace {

constexpr size_t kBlock = DES_BLOCK_SIZE;

des_ctx MakeKey(const std::array<uint8_t, 8>& key) {
    des_ctx ctx;
    // Weak keys are still usable keys; parity bits are ignored.
    des_set_key(&ctx, key.data());
    return ctx;
}

}  // namespace

std::array<uint8_t, 8> EncryptDecrypt::Bytes() {
    // Starts as zeros, so a short text leaves zero bytes at the end ("abc" fills three bytes, five
    // stay 0) and a long one is cut after eight.
    std::array<uint8_t, 8> key{};
    const std::string& text = CipherSettings::Current().KeyText;
    for (size_t i = 0; i < key.size() && i < text.size(); ++i) key[i] = static_cast<uint8_t>(text[i]);
    return key;
}

std::string EncryptDecrypt::Encrypt(std::string_view originalString) {
    const auto key = Bytes();
    des_ctx ctx = MakeKey(key);
    // Ranges from 1 to 8, never 0: five bytes of text gain three bytes of value 3, and eight gain
    // a whole block of 8s, so the last byte always tells Decrypt how much to remove.
    const size_t padding = kBlock - originalString.size() % kBlock;
    std::vector<uint8_t> plain(originalString.begin(), originalString.end());
    plain.insert(plain.end(), padding, static_cast<uint8_t>(padding));
    std::vector<uint8_t> cipher(plain.size());
    uint8_t iv[kBlock];
    // A working copy, because the CBC call overwrites the vector as it moves through the blocks.
    std::copy(key.begin(), key.end(), iv);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, iv, plain.size(), cipher.data(),
                plain.data());
    return ToBase64(cipher);
}

std::string EncryptDecrypt::Decrypt(std::string_view cryptString) {
    std::vector<uint8_t> cipher = FromBase64(cryptString);
    // Must come before plain.back() below, which needs at least one byte.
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
    // Walks back from the last byte; the index cannot wrap, as padding is at most 8 and plain
    // holds at least one block.
    for (size_t i = 0; valid && i < padding; ++i) valid = plain[plain.size() - 1 - i] == padding;
    if (!valid) throw CryptographicException("Padding is invalid and cannot be removed.");
    size_t begin = 0;
    const size_t end = plain.size() - padding;
    if (end >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF) begin = 3;
    // Decoded as text: bytes that are not UTF-8 become replacement characters, never invalid sequences.
    return base::ReplaceInvalidUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()) + begin, end - begin));
}
