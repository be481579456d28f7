#pragma once
// A temporary folder made for one test and removed with everything in it when the helper goes.
//
// A process that ends without running its destructors (killed at a time limit, aborted by a crash) cannot remove
// its folders, so each folder is also held under a lock while its helper lives; the kernel drops the lock when the
// process ends, however it ends. The first helper of each process removes the folders of ended processes.

#include <cstddef>
#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Removes the helpers' folders under `parent` whose lock nobody holds: those of processes that have ended
    // without removing them. Folders of running processes, and anything else, stay. Returns how many went.
    static size_t RemoveAbandoned(const std::filesystem::path& parent);

    // The start of every helper's folder name.
    static constexpr const char* kPrefix = "pawnline-test-locked-";

private:
    std::filesystem::path path_;
    int lock_ = -1;  // the folder opened and locked while the helper lives
};

}  // namespace testsupport
