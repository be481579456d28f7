#pragma once
// The exploration's lockstep with the development server, through a small file both processes map: the client
// writes its clock (the milliseconds its frames have moved it since its start) between frames; the server
// writes, after each websocket event it has handled, how many messages it has received, is still handling and
// has sent. The exploration steps its next frame only once the server has handled every message the client
// sent and every message the server sent has reached the client, and the server takes its time from the
// client's clock: the two then move together, frame by frame, however loaded the machine is.

#include <cstdint>
#include <filesystem>

namespace app {

class LockstepFile {
public:
    struct Traffic {
        uint64_t fromClient = 0;  // messages received from the client
        uint64_t busy = 0;        // messages being handled
        uint64_t toClient = 0;    // messages sent to the client
        bool operator==(const Traffic&) const = default;
    };

    // Maps the file, created when missing; `reset` zeroes it (the server, which starts first). A file that
    // cannot be opened or mapped is a std::runtime_error naming it.
    LockstepFile(const std::filesystem::path& path, bool reset);
    ~LockstepFile();
    LockstepFile(const LockstepFile&) = delete;
    LockstepFile& operator=(const LockstepFile&) = delete;

    void SetClientMilliseconds(int64_t milliseconds);
    int64_t ClientMilliseconds() const;
    // One writer at a time; a reader never sees half of a write.
    void SetServerTraffic(const Traffic& traffic);
    Traffic ServerTraffic() const;

private:
    struct Slots;
    Slots* slots_ = nullptr;
};

}  // namespace app
