#pragma once
// One page indicator of the battle rule pop-up: the dark dot, and the lit one shown only for the current
// page. Set in scene data.

#include "platform/engine/Object.h"

struct PageShow {
    engine::NodeRef PageDark;
    engine::NodeRef PageGrow;
    template <typename D>
    static void Describe(D& d) {
        d.Field("PageDark", &PageShow::PageDark).Field("PageGrow", &PageShow::PageGrow);
    }
};
