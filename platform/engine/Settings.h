#pragma once
// The device's stored settings: 32-bit integers, 32-bit reals and texts by key. Changes live in memory until
// Save writes the whole store atomically to its file in the data folder. A file that cannot be read as
// settings is logged as an error and the store starts empty; the next Save replaces it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    // The store's file name inside the data folder.
    static constexpr const char* FileName = "settings.json";

    // Loads the store from the file; a missing file gives an empty store.
    explicit Settings(std::filesystem::path file);

    const std::filesystem::path& FilePath() const { return file_; }

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The stored value, or the default when the key is absent or holds a value of another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t Count() const { return values_.size(); }

    // Writes the store; false (and a logged error) when the file cannot be written.
    bool Save() const;

private:
    using Value = std::variant<int32_t, float, std::string>;
    void Load();
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
