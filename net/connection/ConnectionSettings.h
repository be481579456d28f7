#pragma once
// The client's configuration of the game-server connection. Start-up sets it before the first connect; the
// scrambling key has no built-in value and must equal the server's. The key is never logged.

#include <string>

struct ConnectionSettings {
    static constexpr size_t KeyLength = 34;

    // The scrambling key: 34 ASCII letters and digits; empty until configured.
    std::string Key;
    // wss:// (TLS with certificate and host checks) instead of the plain ws:// the game server speaks.
    bool UseTls = false;

    static const ConnectionSettings& Current();
    // Replaces the settings; a key that is not 34 ASCII letters and digits is an ArgumentException (parameter
    // "settings") and leaves the current settings in place.
    static void Set(ConnectionSettings settings);
    static void ResetStaticFields();
};
