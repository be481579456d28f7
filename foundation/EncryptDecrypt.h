#pragma once
// The symmetric cipher of the client's text files: UTF-8 text, DES in CBC mode with PKCS7 padding (the key is
// also the initialisation vector, taken from CipherSettings), written as standard Base64 with padding.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A deciphering failure other than bad Base64: a truncated block or padding that does not check.
struct CryptographicException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class EncryptDecrypt {
public:
    // The eight key bytes of the current setting.
    static std::array<uint8_t, 8> Bytes();

    static std::string Encrypt(std::string_view originalString);
    // Text that is not Base64 is a FormatException; a cipher text whose length is not a whole number of
    // blocks, or whose padding does not check, is a CryptographicException. A leading byte-order mark in
    // the deciphered text is dropped.
    static std::string Decrypt(std::string_view cryptString);
};
