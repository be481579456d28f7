#include "foundation/CloneContext.h"

namespace Foundation {

namespace {

// The fewest slots a table starts with: room for a small battle's units and buffs without growing.
constexpr size_t kInitialSlots = 64;

}  // namespace

void CloneContext::Clear() {
    if (count_ == 0) return;
    for (Slot& slot : slots_) {
        if (!slot.key) continue;
        slot.key = nullptr;
        slot.copy.reset();
    }
    count_ = 0;
}

size_t CloneContext::SlotOf(const void* key) const {
    // Fibonacci hashing of the address without its alignment bits; slots_.size() is a power of two.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 32) & (slots_.size() - 1);
}

const std::shared_ptr<void>* CloneContext::Find(const void* key) const {
    if (count_ == 0) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.key == key) return &slot.copy;
        if (!slot.key) return nullptr;
    }
}

void CloneContext::Insert(const void* key, std::shared_ptr<void> copy) {
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? kInitialSlots : old.size() * 2);
        count_ = 0;
        for (Slot& slot : old)
            if (slot.key) Insert(slot.key, std::move(slot.copy));
    }
    size_t i = SlotOf(key);
    while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
    slots_[i].key = key;
    slots_[i].copy = std::move(copy);
    ++count_;
}

}  // namespace Foundation
