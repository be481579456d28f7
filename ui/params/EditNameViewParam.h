#pragma once
// The rename pop-up's parameter: which screen redraws after an accepted rename.

#include <cstdint>

#include "ui/params/ParamRecord.h"

enum class ReFreshWhichView : int32_t { PlayInfoView = 0, ChatView = 1 };

struct EditNameViewParam : ParamRecord {
    ReFreshWhichView ReFreshView = ReFreshWhichView::PlayInfoView;

    EditNameViewParam() = default;
    explicit EditNameViewParam(ReFreshWhichView reFreshView) : ReFreshView(reFreshView) {}
};
