#include "foundation/CloneContext.h"

namespace Foundation {

namespace {

// The fewest slots a table starts with: room for a small battle's units and buffs without growing.
constexpr size_t kInitialSlots = 64;

}  // namespace

void CloneContext::Clear() {
    for (size_t i : filled_) {
        slots_[i].key = nullptr;
        slots_[i].copy.reset();
        slots_[i].holder = nullptr;
    }
    filled_.clear();
}

size_t CloneContext::SlotOf(const void* key) const {
    // Fibonacci hashing of the address without its alignment bits; slots_.size() is a power of two.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 32) & (slots_.size() - 1);
}

const CloneContext::Slot* CloneContext::Find(const void* key) const {
    if (filled_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.key == key) return &slot;
        if (!slot.key) return nullptr;
    }
}

void CloneContext::Insert(const void* key, std::shared_ptr<void> copy, const void* holder,
                          std::shared_ptr<void> (*share)(const void*)) {
    if ((filled_.size() + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? kInitialSlots : old.size() * 2);
        filled_.clear();
        filled_.reserve(slots_.size() / 2);
        for (Slot& slot : old)
            if (slot.key) Insert(slot.key, std::move(slot.copy), slot.holder, slot.share);
    }
    size_t i = SlotOf(key);
    while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
    slots_[i].key = key;
    slots_[i].copy = std::move(copy);
    slots_[i].holder = holder;
    slots_[i].share = share;
    filled_.push_back(i);
}

}  // namespace Foundation
