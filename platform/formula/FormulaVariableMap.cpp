#include "platform/formula/FormulaVariableMap.h"

#include <atomic>

#include "base/ThreadSpares.h"

namespace platform {

namespace {

// The most entries a thread keeps: a few skill applications' worth of names.
using EntryStore = base::ThreadSpares<FormulaVariableMap::Map::node_type, 256>;

}  // namespace

uint64_t FormulaVariableMap::NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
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
            return;
        }
    }
    EntryStore::Keep(std::move(entry));
}

}  // namespace platform
