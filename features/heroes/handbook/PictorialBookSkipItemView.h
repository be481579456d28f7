#pragma once
// The statics of a handbook way-to-get entry that the hero detail page joins.

#include "base/Event.h"

class PictorialBookSkipItemView {
public:
    // Raised when an entry leads away from the handbook: an open hero detail page closes.
    static inline Event<> CloseHeroDetailEvent;
    static void ResetStaticFields() { CloseHeroDetailEvent.Clear(); }
};
