/*
 * Builds slot-name tables and holds the slower paths of the variable map: assigning a name that is
 * not one of the map's own slot names, giving out map ids, and trading entries with the thread's
 * spare store. AssignOther tries a slot first, then an existing entry, and only then inserts.
 */
#include "platform/formula/FormulaVariableMap.h"

#include <atomic>

#include "base/ThreadSpares.h"

namespace platform {

namespace {

// The most entries a thread keeps: a few skill applications' worth of names.
using EntryStore = base::ThreadSpares<FormulaVariableMap::Map::node_type, 256>;

}  // namespace

FormulaSlotNames::FormulaSlotNames(std::initializer_list<std::string_view> names) {
    if (names.size() > kMaxNames) throw std::invalid_argument("A slot table holds at most 64 names.");
    // -1 marks a free bucket. It must be set before the first Find, which runs on the half-built
    // table to catch repeats.
    buckets_.fill(-1);
    names_.reserve(names.size());
    for (std::string_view text : names) {
        FormulaName name(text);
        if (Find(text, name.hash_) >= 0)
            throw std::invalid_argument("The slot name " + std::string(text) + " is listed twice.");
        name.table_ = this;
        name.slot_ = static_cast<uint32_t>(names_.size());
        // Linear probing that wraps from bucket 127 to 0. With at most 64 names in 128 buckets a
        // free one always remains, so this search and Find both end.
        size_t at = name.hash_ & kBucketMask;
        while (buckets_[at] >= 0) at = (at + 1) & kBucketMask;
        buckets_[at] = static_cast<int8_t>(names_.size());
        names_.push_back(name);
    }
}

const FormulaName& FormulaSlotNames::Name(std::string_view text) const {
    const int32_t slot = Find(text, StringHash{}(text));
    if (slot < 0) throw std::invalid_argument("The slot table has no name " + std::string(text) + ".");
    return names_[static_cast<size_t>(slot)];
}

FormulaVariableMap::FormulaVariableMap(const FormulaSlotNames& slots) : slots_(&slots), id_(NextId()) {
    slotValues_.reserve(slots.size());
    for (size_t slot = 0; slot < slots.size(); ++slot) slotValues_.emplace_back(slots[slot].Text(), 0.0);
}

const FormulaName& FormulaSlotNames::Run(std::initializer_list<std::string_view> texts) const {
    if (texts.size() == 0) throw std::invalid_argument("A run of slots names at least one slot.");
    const FormulaName& first = Name(*texts.begin());
    // Each text must sit one slot after the last: slots 4, 5, 6 pass, while 4, 6 raises at the
    // second text.
    uint32_t slot = first.slot_;
    for (std::string_view text : texts) {
        if (Name(text).slot_ != slot++)
            throw std::invalid_argument("The slot name " + std::string(text) + " does not follow in the table.");
    }
    return first;
}

uint64_t FormulaVariableMap::NextId() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough, since the ids only have to differ.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void FormulaVariableMap::AssignOther(const FormulaName& name, double value) {
    if (const int32_t slot = SlotOf(name); slot >= 0) {
        // Mark stores the value only in a slot that was unset, so the assignment is needed for one
        // already set.
        Mark(static_cast<uint32_t>(slot), value).second = value;
        return;
    }
    auto it = values_.find(name);
    if (it != values_.end()) {
        // Overwriting keeps the version, so bindings to this address stay valid.
        it->second = value;
        return;
    }
    Insert(name, value);
    Changed();
}

size_t FormulaVariableMap::SpareEntries() noexcept { return EntryStore::Count(); }

FormulaVariableMap::Map::node_type FormulaVariableMap::TakeSpare() noexcept {
    Map::node_type entry;
    EntryStore::Take(entry);
    return entry;
}

void FormulaVariableMap::KeepSpare(Map::node_type&& entry) noexcept {
    if (entry.empty() || EntryStore::Full()) return;  // the entry is freed as it goes
    // Room for any ordinary name, as a new entry has (an entry made by a copy may have less).
    if (entry.key().capacity() < kNameCapacity) {
        try {
            entry.key().reserve(kNameCapacity);
        } catch (...) {
            // Without room for an ordinary name the entry is freed instead of kept.
            return;
        }
    }
    EntryStore::Keep(std::move(entry));
}

}  // namespace platform
