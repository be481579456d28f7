#pragma once
// Small rules the player state's offers share.

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/store/GdsManager.h"

namespace offer_rules {

// A settings record read by its fixed id (GdsManager::GdsToad and the like), or null while its table or record
// is missing, so that an offer without its settings is simply not offered.
template <class Record>
const Record* OptionalSetting(const Record* (*setting)()) {
    try {
        return setting();
    } catch (const KeyNotFoundException&) {
        return nullptr;
    } catch (const InvalidOperationException&) {
        return nullptr;
    }
}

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

// A held offer may pop up inside its window, once the design's cool-down has passed since its last pop-up and
// while it is under the design's limit (0: none).
template <class Held, class Design>
bool PopupAllowed(const Held& held, const Design& design, int64_t time) {
    if (held.EndTime - time < 1) return false;
    if (time < base::WrapAdd(held.PopupTime, int64_t{design.PopupCd})) return false;
    return design.PopupTimes == 0 || held.PopupTimes < design.PopupTimes;
}

// A pop-up shown: its time, one more, and no longer pending.
template <class Held>
void CountPopup(Held& held, int64_t time) {
    held.PopupTime = time;
    held.IsPopupRre = false;
    held.PopupTimes = base::WrapAdd(held.PopupTimes, int32_t{1});
}

}  // namespace offer_rules
