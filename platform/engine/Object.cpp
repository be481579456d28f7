#include "platform/engine/Object.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The registry is touched by the main thread only, except that objects may be made on worker threads in
// tests; a mutex keeps it sound and costs little.
struct Registry {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::atomic<uint64_t> nextId{1};

}  // namespace

Object::Object() : id_(nextId.fetch_add(1)) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (!r.free.empty()) {
        slot_ = r.free.back();
        r.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
}

Object::~Object() {
    MarkDestroyed();
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.free.push_back(slot_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.slots[slot_].object = nullptr;
    ++r.slots[slot_].generation;
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
