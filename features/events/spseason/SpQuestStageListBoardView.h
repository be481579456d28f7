#pragma once
// The special quest board's static notice to its stage items: raised with the board's current unlock index
// after the board refreshed itself, so that every enabled item recomputes its state. Items hear it only while
// enabled (scoped subscriptions), so the soft reload, which destroys them, leaves no handler behind.

#include <cstdint>

#include "base/Event.h"

class SpQuestStageListBoardView {
public:
    static inline Event<int32_t> RefreshSpQuestItemStatus;
    static void ResetStaticFields() { RefreshSpQuestItemStatus.Clear(); }
};
