#include "testsupport/TempDir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <system_error>

namespace testsupport {

namespace {

// Opens the folder and takes its lock without waiting; -1 when it cannot be opened or another holds the lock.
int LockFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TempDir::TempDir() {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    static std::once_flag swept;
    std::call_once(swept, [&] { RemoveAbandoned(parent); });
    // Another process's sweep may take a folder between its making and its locking: then it is made again.
    for (int attempt = 0; attempt < 100 && lock_ < 0; ++attempt) {
        std::string pattern = (parent / (std::string(kPrefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        const int fd = LockFolder(pattern);
        struct stat held {};
        if (fd >= 0 && ::fstat(fd, &held) == 0 && held.st_nlink > 0) {
            path_ = pattern;
            lock_ = fd;
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    if (lock_ < 0) throw std::runtime_error("cannot create and lock a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    ::close(lock_);  // after the removal, so no sweep takes the folder while it is emptied
}

size_t TempDir::RemoveAbandoned(const std::filesystem::path& parent) {
    size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path folder = it->path();
        if (!folder.filename().string().starts_with(kPrefix)) continue;
        std::error_code kind;
        if (!it->is_directory(kind) || it->is_symlink(kind)) continue;
        const int fd = LockFolder(folder);
        if (fd < 0) continue;  // its helper still lives, or it went meanwhile
        std::error_code ignored;
        if (std::filesystem::remove_all(folder, ignored) > 0) ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace testsupport
