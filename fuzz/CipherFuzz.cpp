// Arbitrary text deciphered as a cipher text, and arbitrary bytes enciphered and deciphered again. Deciphering
// gives UTF-8 text or one of its two documented errors; a round trip gives back the text (as UTF-8, without a
// leading byte-order mark).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "base/Utf8.h"
#include "foundation/EncryptDecrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string plain = EncryptDecrypt::Decrypt(text);
        if (base::ReplaceInvalidUtf8(plain) != plain) std::abort();
    } catch (const FormatException&) {
    } catch (const CryptographicException&) {
    }

    std::string_view original = text;
    if (original.starts_with("\xEF\xBB\xBF")) original.remove_prefix(3);
    if (EncryptDecrypt::Decrypt(EncryptDecrypt::Encrypt(text)) != base::ReplaceInvalidUtf8(original)) std::abort();
    return 0;
}
