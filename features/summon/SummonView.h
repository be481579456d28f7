#pragma once
// The summon screen "SummonView": the list of open pools with the month-hero or season-hero panel above it.
// Its entries (SummonItemView) forget their pool when the screen closes (CloseSummonView).

#include "base/Event.h"
#include "ui/framework/UiLayerEnum.h"

class SummonView {
public:
    static constexpr const char* Name = "SummonView";
    static constexpr const char* Path = "Summon/SummonView/Templates/SummonView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    // Raised when the screen closes.
    static inline Event<> CloseSummonView;

    static void ResetStaticFields() { CloseSummonView.Clear(); }
};
