/*
 * Resolves relative names below two root folders and reads, writes and deletes files, using POSIX
 * descriptors where a write must replace its target in one step. Relative names go through Below,
 * which throws; the content readers turn that into an empty result, while InData and InContent
 * pass it on. Text, byte and line reads all end in ReadWhole, and WriteLines ends in WriteAtomic.
 * Apart from the BeforeReplace hook, the two folder paths are the only state, and the static
 * helpers take a path as given without confining it to those folders.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/Exceptions.h"
#include "platform/engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view what, const fs::path& path, std::string_view reason) {
    Log::Error(std::string(what) + " " + path.string() + " failed: " + std::string(reason));
}

// Fixes the folder at the time of the call, so a later change of working directory does not move
// it. If the lookup fails, the path is used as given, only normalised.
fs::path Absolute(fs::path path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

// Joins a relative name to a folder and refuses names that leave it.
fs::path Below(const fs::path& root, std::string_view relative) {
    fs::path rel(relative);
    // Joining an absolute path with "/" would drop the root altogether, so such names are refused
    // before the join.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        throw ArgumentException("Path must be relative: " + std::string(relative), "relative");
    // Normalising moves any surplus ".." to the front, where one test finds it: "a/../b" becomes
    // "b" and passes, "a/../../x" becomes "../x" and is refused. This works on the text alone, so
    // the file need not exist.
    fs::path normal = rel.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..")
        throw ArgumentException("Path leaves its folder: " + std::string(relative), "relative");
    return (root / normal).lexically_normal();
}

template <typename Container>
std::optional<Container> ReadWhole(const fs::path& path) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on POSIX systems and fail only on reading, so it is
    // ruled out first.
    if (fs::is_directory(path, ec)) {
        LogFailure("Reading", path, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty result without a log entry, so callers can probe
    // for optional files.
    if (!in) return std::nullopt;
    // Growing the container may throw, for instance when memory runs out; caught here, it becomes
    // a failed read.
    try {
        Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad()) return data;
        LogFailure("Reading", path, "read error");
    } catch (const std::exception& e) {
        LogFailure("Reading", path, e.what());
    }
    return std::nullopt;
}

// A single write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
// other 6. An interrupted call is repeated. On failure errno still holds the cause, which
// WriteAtomic logs.
bool WriteAllFd(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Files::Files(fs::path dataFolder, fs::path contentFolder) {
    SetDataPath(std::move(dataFolder));
    SetContentPath(std::move(contentFolder));
}

void Files::SetDataPath(fs::path path) {
    dataPath_ = Absolute(std::move(path));
    CreateFolder(dataPath_);
}

// Unlike the data folder, this one is not created when missing.
void Files::SetContentPath(fs::path path) { contentPath_ = Absolute(std::move(path)); }

fs::path Files::InData(std::string_view relative) const { return Below(dataPath_, relative); }
fs::path Files::InContent(std::string_view relative) const { return Below(contentPath_, relative); }

std::optional<std::vector<uint8_t>> Files::ReadContentBytes(std::string_view relative) const {
    try {
        return ReadAllBytes(InContent(relative));
    } catch (const ArgumentException& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Files::ReadContentText(std::string_view relative) const {
    try {
        return ReadAllText(InContent(relative));
    } catch (const ArgumentException& e) {
        Log::Error(e.what());
        return std::nullopt;
    }
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadAllText(const fs::path& path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const fs::path& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

std::optional<std::vector<std::string>> Files::ReadLines(const fs::path& path) {
    auto text = ReadAllText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb\n" gives "a" from 0 to 1, then "b" from 3 to 4, and ends with start at 5, the size.
    // An empty file gives an empty list, which differs from the empty optional of a failed read.
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        size_t stop = end;
        // The bound keeps an empty line from looking at the character before its own start.
        if (stop > start && (*text)[stop - 1] == '\r') --stop;
        lines.emplace_back(*text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

bool Files::WriteText(const fs::path& path, std::string_view text, bool append) {
    if (path.has_parent_path() && !CreateFolder(path.parent_path())) return false;
    // Without append the old content is cut at opening, so a write that fails later leaves a
    // partial file; WriteAtomic avoids this.
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) {
        LogFailure("Opening", path, std::strerror(errno));
        return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Text may still sit in the stream's buffer, and a failure in the destructor would go unseen,
    // so it is forced out before the check.
    out.flush();
    if (!out) {
        LogFailure("Writing", path, "write error");
        return false;
    }
    return true;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view content, Access access) {
    if (path.has_parent_path() && !CreateFolder(path.parent_path())) return false;
    // Staying in the target's folder keeps both names on one file system, which an atomic rename
    // needs. The name is fixed ("a.txt" uses "a.txt.tmp"), so writes to one target must not
    // overlap.
    fs::path temp = path;
    temp += ".tmp";
    const mode_t mode = access == OwnerOnly ? 0600 : 0644;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        LogFailure("Opening", temp, std::strerror(errno));
        return false;
    }
    // A temporary left behind by a crash keeps its old permissions through O_CREAT; set them again.
    bool ok = (access == Shared || ::fchmod(fd, mode) == 0) && WriteAllFd(fd, content) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    int err = errno;
    // The close stands first in the condition so that the descriptor is closed even when an
    // earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        LogFailure("Writing", temp, std::strerror(err));
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    if (BeforeReplace) BeforeReplace(temp);
    std::error_code ec;
    // Comes after the sync and close; renaming earlier could leave the target name on incomplete
    // content after a power loss.
    fs::rename(temp, path, ec);
    if (ec) {
        // Logged before the clean-up, which reuses ec.
        LogFailure("Replacing", path, ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// A line must not contain "\n" or end in "\r", or ReadLines returns it changed.
bool Files::WriteLines(const fs::path& path, const std::vector<std::string>& lines, Access access) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return WriteAtomic(path, text, access);
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    // Removing a missing file sets no error, so ec alone decides the result.
    fs::remove(path, ec);
    if (ec) {
        LogFailure("Deleting", path, ec.message());
        return false;
    }
    return true;
}

int32_t Files::DeleteBySuffix(const fs::path& folder, std::string_view suffix) {
    int32_t count = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;  // a missing folder holds nothing to delete
    // Collect first: removing entries while the folder is being read may skip or repeat names.
    std::vector<fs::path> matches;
    for (const auto& entry : it) {
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        std::string name = entry.path().filename().string();
        // The length test keeps the unsigned subtraction from wrapping for names shorter than the
        // suffix. For "a.bin.tmp" and ".tmp" the comparison starts at 9 - 4 = 5. An empty suffix
        // matches every regular file.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            matches.push_back(entry.path());
    }
    for (const auto& path : matches)
        if (Delete(path)) ++count;
    return count;
}

bool Files::CreateFolder(const fs::path& path) {
    std::error_code ec;
    // The return value is false for a folder that already exists, so success is judged by ec and
    // the folder test below.
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        LogFailure("Creating folder", path, ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace engine
