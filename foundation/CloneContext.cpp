#include "foundation/CloneContext.h"

namespace Foundation {

namespace {

// The fewest slots a table starts with: room for a small battle's units and buffs without growing.
constexpr size_t kInitialSlots = 64;

}  // namespace

void CloneContext::ClearFilled() {
    for (size_t i : filled_) {
        slots_[i].key = nullptr;
        slots_[i].copy.reset();
        slots_[i].holder = nullptr;
    }
    filled_.clear();
    filter_ = 0;
}

size_t CloneContext::SlotOf(const void* key) const {
    // Fibonacci hashing of the address without its alignment bits; slots_.size() is a power of two.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 32) & (slots_.size() - 1);
}

const CloneContext::Slot* CloneContext::FindSlot(const void* key) const {
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.key == key) return &slot;
        if (!slot.key) return nullptr;
    }
}

CloneContext::Slot& CloneContext::FindOrClaim(const void* key, bool& claimed) {
    if ((filled_.size() + 1) * 2 > slots_.size()) {
        // Grown before the probe, so the slot handed out stays where it is found.
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? kInitialSlots : old.size() * 2);
        filled_.clear();
        filled_.reserve(slots_.size() / 2);
        for (Slot& slot : old) {
            if (!slot.key) continue;
            size_t i = SlotOf(slot.key);
            while (slots_[i].key) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = std::move(slot);
            filled_.push_back(i);
        }
    }
    size_t i = SlotOf(key);
    for (; slots_[i].key; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].key == key) {
            claimed = false;
            return slots_[i];
        }
    }
    claimed = true;
    filter_ |= FilterBit(key);
    slots_[i].key = key;
    filled_.push_back(i);
    return slots_[i];
}

}  // namespace Foundation
