#pragma once
// Stored settings that belong to one player: every key is kept in the device's settings under the loaded
// player's id, "_" and the key, so several accounts on one device do not share them. Writes are saved at once
// (DeleteKey waits for the next save). Keys of the device itself are stored without a prefix by their owners.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class PlayerPrefsUtil {
public:
    // The id of the player state the update manager holds; none when no player is loaded.
    static std::optional<std::string> UserId();
    // Player id + "_" + key. An empty key is an ArgumentException "Key cannot be null!"; no loaded player an
    // InvalidOperationException "PlayerPrefsUtil UserDataId is null!".
    static std::string GetRealKey(std::string_view key);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every stored setting of the device, with and without a player prefix, and the stored login token;
    // written at once.
    static void DeleteAll();
    static void Save();
};
