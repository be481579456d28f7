#pragma once
// The application's folders and the file helpers the game uses on them. The data folder is writable and
// survives restarts; the built-in content folder is read-only. Helpers report failures (a logged error and a
// false or empty result) instead of throwing, so a missing or unreadable file never takes the client down.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The data folder is created when missing. Both paths are made absolute.
    Files(std::filesystem::path dataFolder, std::filesystem::path contentFolder);

    const std::filesystem::path& DataPath() const { return dataPath_; }
    const std::filesystem::path& ContentPath() const { return contentPath_; }
    void SetDataPath(std::filesystem::path path);
    void SetContentPath(std::filesystem::path path);

    // A path below the data or content folder for a relative name such as "Bundles/a.bin". Throws
    // ArgumentException for an absolute name or one that climbs out of the folder ("../x").
    std::filesystem::path InData(std::string_view relative) const;
    std::filesystem::path InContent(std::string_view relative) const;

    // Built-in content, read by a relative path; none when absent or outside the content folder.
    std::optional<std::vector<uint8_t>> ReadContentBytes(std::string_view relative) const;
    std::optional<std::string> ReadContentText(std::string_view relative) const;

    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    // Lines without their "\n" or "\r\n"; a final line without a break counts, a final break adds none.
    static std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
    // Writes (or appends) the text, creating missing parent folders.
    static bool WriteText(const std::filesystem::path& path, std::string_view text, bool append = false);
    // Who may read a file that WriteAtomic writes.
    enum Access { Shared, OwnerOnly };
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target, so a
    // reader sees either the old content or the new one, never a part. OwnerOnly gives the file (and its
    // temporary) the permissions 0600, for files that hold secrets.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view content, Access access = Shared);
    // Called with the complete temporary just before it replaces the target; empty outside tests. A test that
    // throws from it stops the writer there, as a crash would: the temporary stays and the target is untouched.
    static inline std::function<void(const std::filesystem::path& temporary)> BeforeReplace;
    // Each line followed by "\n", written as WriteAtomic writes: ReadLines gives the lines back.
    static bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                           Access access = Shared);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& path);
    // Deletes the regular files directly in the folder whose names end with the suffix; returns how many.
    static int32_t DeleteBySuffix(const std::filesystem::path& folder, std::string_view suffix);
    static bool CreateFolder(const std::filesystem::path& path);

private:
    std::filesystem::path dataPath_;
    std::filesystem::path contentPath_;
};

}  // namespace engine
