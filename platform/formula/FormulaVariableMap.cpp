#include "platform/formula/FormulaVariableMap.h"

#include <atomic>
#include <vector>

namespace platform {

namespace {

// The most entries a thread keeps: a few skill applications' worth of names.
constexpr size_t kSpareLimit = 256;

// One thread's spare entries; they go back to the heap when the thread ends.
struct SpareList {
    std::vector<FormulaVariableMap::Map::node_type> entries;
    ~SpareList();
};

// Set once this thread's entries are gone (a map destroyed by a static at exit frees its entries itself).
// Trivially destructible, so it can still be read then.
thread_local bool sparesGone = false;
thread_local SpareList spares;

SpareList::~SpareList() { sparesGone = true; }

}  // namespace

uint64_t FormulaVariableMap::NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

size_t FormulaVariableMap::SpareEntries() noexcept { return sparesGone ? 0 : spares.entries.size(); }

FormulaVariableMap::Map::node_type FormulaVariableMap::TakeSpare() noexcept {
    if (sparesGone || spares.entries.empty()) return {};
    Map::node_type entry = std::move(spares.entries.back());
    spares.entries.pop_back();
    return entry;
}

void FormulaVariableMap::KeepSpare(Map::node_type&& entry) noexcept {
    if (sparesGone || entry.empty()) return;
    auto& entries = spares.entries;
    if (entries.size() >= kSpareLimit) return;  // the entry is freed as it goes
    try {
        if (entries.capacity() == 0) entries.reserve(kSpareLimit);
        // Room for any ordinary name, as a new entry has (an entry made by a copy may have less).
        if (entry.key().capacity() < kNameCapacity) entry.key().reserve(kNameCapacity);
    } catch (...) {
        return;
    }
    entries.push_back(std::move(entry));
}

}  // namespace platform
