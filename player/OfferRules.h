#pragma once
// Small rules the player state's offers share.

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Wrapping.h"
#include "gamedata/store/GdsManager.h"

namespace offer_rules {

// The record of a server-sent table, or null.
template <class T>
const T* ServerRecord(const GdsManager::ServerTable<T>& table, std::string_view id) {
    const std::shared_ptr<T>* found = table.get(id);
    return found ? found->get() : nullptr;
}

// A design opens from its start on; one that ends for everyone at once only until start + duration.
template <class Design>
bool InOpenWindow(const Design& design, int64_t time) {
    if (time < design.StartTime) return false;
    return !design.EndAltogether || time < base::WrapAdd(design.StartTime, int64_t{design.Duration});
}

}  // namespace offer_rules
