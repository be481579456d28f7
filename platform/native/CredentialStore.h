#pragma once
// The device's protected credential storage: secrets by key (the login token), kept apart from the plain
// stored settings in a file of the data folder that only its owner may read. Every change rewrites the file
// atomically, so a crash leaves the old content or the new one. A file that cannot be read as a credential
// store is logged (without its content) and reads as empty; the next change replaces it. Values are never
// logged.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CredentialStore {
public:
    // The store's file name inside the data folder.
    static constexpr const char* FileName = "credentials.json";

    explicit CredentialStore(std::filesystem::path dataFolder);

    const std::filesystem::path& FilePath() const { return file_; }

    // The stored secret; none when absent.
    std::optional<std::string> Get(std::string_view key) const;
    // Stores and writes at once; false (and a logged error) when the file cannot be written, with the store
    // left as it was on disk.
    bool Set(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> Load() const;
    bool Write(const std::map<std::string, std::string, std::less<>>& values) const;

    std::filesystem::path file_;
};

}  // namespace platform
