/*
 * Keeps one process-wide cipher setting, replaced as a whole under a mutex.
 */
#include "foundation/CipherSettings.h"

#include <mutex>

#include "base/Exceptions.h"

namespace {

// Built on the first call, so static initialisers elsewhere can already lock it.
std::mutex& SettingsMutex() {
    static std::mutex m;
    return m;
}

CipherSettings& Stored() {
    static CipherSettings settings;
    return settings;
}

}  // namespace

const CipherSettings& CipherSettings::Current() {
    std::lock_guard lock(SettingsMutex());
    return Stored();
}

void CipherSettings::Set(CipherSettings settings) {
    bool ascii = settings.KeyText.size() == 8;
    // The unsigned type matters: as a signed char, byte 0xC3 would be negative and pass the test.
    for (unsigned char c : settings.KeyText) ascii = ascii && c < 0x80;
    if (!ascii) throw ArgumentException("The cipher key text must be eight ASCII characters.", "settings");
    std::lock_guard lock(SettingsMutex());
    Stored() = std::move(settings);
}

void CipherSettings::ResetStaticFields() {
    std::lock_guard lock(SettingsMutex());
    Stored() = CipherSettings{};
}
