#pragma once
// The welfare hub. So far only its notice that it is closing, which the battle pass pages hear to forget their
// season; the hub raises it when it closes.

#include "base/Event.h"

class WharfView {
public:
    static inline Event<> CloseBattlePassView;

    static void ResetStaticFields() { CloseBattlePassView.Clear(); }
};
