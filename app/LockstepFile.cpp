/*
 * Shares a clock and three message counts between two processes through a file mapped MAP_SHARED.
 * The constructor sizes and maps the file; from then on the accessors work directly on the mapped
 * slots. The clock is a single atomic, while the three counts have to agree with each other and so
 * go through the sequence number.
 */
#include "app/LockstepFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

// The mapped layout. The traffic is written under a sequence number, odd while a write is under way.
struct LockstepFile::Slots {
    std::atomic<int64_t> clientMilliseconds;
    std::atomic<uint64_t> sequence;
    std::atomic<uint64_t> fromClient;
    std::atomic<uint64_t> busy;
    std::atomic<uint64_t> toClient;
};

// An atomic that is not lock-free may rely on a lock in its own process's memory, which the other
// process would never see.
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<uint64_t>::is_always_lock_free,
              "the slots are shared between processes");

namespace {

[[noreturn]] void LockstepFailure(const std::filesystem::path& path, const char* what) {
    throw std::runtime_error("the lockstep file " + path.string() + " cannot be " + what + ": " + std::strerror(errno));
}

}  // namespace

LockstepFile::LockstepFile(const std::filesystem::path& path, bool reset) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) LockstepFailure(path, "opened");
    struct stat status {};
    const bool sized = ::fstat(fd, &status) == 0 && static_cast<size_t>(status.st_size) >= sizeof(Slots);
    // Cutting to zero first drops the old bytes, so growing again yields zeros only. A file
    // already large enough keeps its values unless `reset` is set.
    if ((reset || !sized) && (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, sizeof(Slots)) != 0)) {
        ::close(fd);
        LockstepFailure(path, "sized");
    }
    // The mapping stays valid after the descriptor is closed.
    void* mapped = ::mmap(nullptr, sizeof(Slots), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) LockstepFailure(path, "mapped");
    // Zeroed bytes are zero atomics.
    slots_ = static_cast<Slots*>(mapped);
}

LockstepFile::~LockstepFile() { ::munmap(slots_, sizeof(Slots)); }

void LockstepFile::SetClientMilliseconds(int64_t milliseconds) { slots_->clientMilliseconds.store(milliseconds); }

int64_t LockstepFile::ClientMilliseconds() const { return slots_->clientMilliseconds.load(); }

void LockstepFile::SetServerTraffic(const Traffic& traffic) {
    // Even to odd, say 4 to 5, and the last increment makes it 6. A second writer at the same time
    // would make it even in the middle of a write.
    slots_->sequence.fetch_add(1);
    slots_->fromClient.store(traffic.fromClient);
    slots_->busy.store(traffic.busy);
    slots_->toClient.store(traffic.toClient);
    slots_->sequence.fetch_add(1);
}

LockstepFile::Traffic LockstepFile::ServerTraffic() const {
    while (true) {
        const uint64_t before = slots_->sequence.load();
        Traffic traffic{slots_->fromClient.load(), slots_->busy.load(), slots_->toClient.load()};
        // If a write starts after `before` was read as 4, the sequence is 5 or more here and the
        // loop reads again.
        if (before % 2 == 0 && slots_->sequence.load() == before) return traffic;
    }
}

}  // namespace app
