#pragma once
// One way to obtain a hero in the handbook's way list. After its jump it raises CloseHeroDetailEvent, which the
// way list and the hero detail page join with their close operation while enabled.

#include "base/Event.h"

class PictorialBookSkipItemView {
public:
    static inline Event<> CloseHeroDetailEvent;

    static void ResetStaticFields() { CloseHeroDetailEvent.Clear(); }
};
