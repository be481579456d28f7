#pragma once
// The client setting that keys the text cipher. The default key text is the one the shipped language files,
// design data text files and tutorial scripts were enciphered with; start-up may replace it (a build or a
// configuration file that supplies another key) before the first text is deciphered.

#include <string>

struct CipherSettings {
    static constexpr const char* DefaultKeyText = "Kq4vNw7P";

    // Eight ASCII characters: the DES key, which is also the initialisation vector.
    std::string KeyText = DefaultKeyText;

    static const CipherSettings& Current();
    // Replaces the setting; a key text that is not eight ASCII characters is an ArgumentException
    // (parameter "settings") and leaves the current setting in place.
    static void Set(CipherSettings settings);
    static void ResetStaticFields();
};
