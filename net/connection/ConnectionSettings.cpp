/*
 * Keeps one connection configuration for the whole process, behind a mutex. Set checks the key
 * before it locks, so a rejected key touches neither the lock nor the stored value.
 */
#include "net/connection/ConnectionSettings.h"

#include <mutex>

#include "base/Exceptions.h"

namespace {

// A function-local static is built on first use, so other static initialisers may already call in
// here.
std::mutex& SettingsMutex() {
    static std::mutex m;
    return m;
}

ConnectionSettings& Stored() {
    static ConnectionSettings settings;
    return settings;
}

bool IsAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

const ConnectionSettings& ConnectionSettings::Current() {
    std::lock_guard lock(SettingsMutex());
    return Stored();
}

void ConnectionSettings::Set(ConnectionSettings settings) {
    bool valid = settings.Key.size() == KeyLength;
    for (char c : settings.Key) valid = valid && IsAsciiLetterOrDigit(c);
    // The message names the rule only: the key itself never reaches a log.
    if (!valid) throw ArgumentException("The scrambling key must be 34 ASCII letters and digits.", "settings");
    std::lock_guard lock(SettingsMutex());
    Stored() = std::move(settings);
}

void ConnectionSettings::ResetStaticFields() {
    std::lock_guard lock(SettingsMutex());
    // Defaults carry an empty key, which Set rejects, so this is the only way back to the
    // unconfigured state.
    Stored() = ConnectionSettings{};
}
