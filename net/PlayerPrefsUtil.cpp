/*
 * Reads and writes the running engine's settings under keys that carry the loaded player's id.
 * Each keyed access goes through GetRealKey, so it needs both a running engine and a loaded
 * player, and throws without them; a getter's default covers a missing value, not a missing
 * player. DeleteAll works on the whole store and needs no player.
 */
#include "net/PlayerPrefsUtil.h"

#include "base/Exceptions.h"
#include "net/LoginManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/native/CredentialStore.h"
#include "player/UserData.h"

namespace {

engine::Settings& Store() {
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!settings) throw InvalidOperationException("The stored settings need a running engine.");
    return *settings;
}

}  // namespace

std::optional<std::string> PlayerPrefsUtil::UserId() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return std::nullopt;
    return user->Id;
}

std::string PlayerPrefsUtil::GetRealKey(std::string_view key) {
    if (key.empty()) throw ArgumentException("Key cannot be null!", "key");
    const std::optional<std::string> id = UserId();
    // An empty id is refused like a missing one, because its keys would start with a bare "_" and
    // be shared by all such players.
    if (!id || id->empty()) throw InvalidOperationException("PlayerPrefsUtil UserDataId is null!");
    // Id "1001" and key "sound" give "1001_sound".
    std::string real = *id;
    real += '_';
    real += key;
    return real;
}

void PlayerPrefsUtil::SetString(std::string_view key, std::string_view value) {
    // Built first, so a bad key or missing player throws before the store is touched.
    const std::string real = GetRealKey(key);
    Store().SetString(real, value);
    Save();
}

void PlayerPrefsUtil::SetInt(std::string_view key, int32_t value) {
    const std::string real = GetRealKey(key);
    Store().SetInt(real, value);
    Save();
}

void PlayerPrefsUtil::SetFloat(std::string_view key, float value) {
    const std::string real = GetRealKey(key);
    Store().SetFloat(real, value);
    Save();
}

std::string PlayerPrefsUtil::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(GetRealKey(key), defaultValue);
}

int32_t PlayerPrefsUtil::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(GetRealKey(key), defaultValue);
}

float PlayerPrefsUtil::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(GetRealKey(key), defaultValue);
}

bool PlayerPrefsUtil::HasKey(std::string_view key) { return Store().HasKey(GetRealKey(key)); }

void PlayerPrefsUtil::DeleteKey(std::string_view key) { Store().DeleteKey(GetRealKey(key)); }

void PlayerPrefsUtil::DeleteAll() {
    engine::Settings& settings = Store();
    settings.DeleteAll();
    settings.Save();
    // The login token lives in the credential store, which clearing the settings does not reach,
    // so it is deleted separately; without a data folder this step is skipped.
    if (const std::optional<std::filesystem::path> folder = LoginManager::DataFolder())
        platform::CredentialStore(*folder).Delete(LoginManager::LoginToken);
}

void PlayerPrefsUtil::Save() { Store().Save(); }
