#pragma once
// The battle HUD's hero views. So far what the board and the replay read of them: whether a mana bar is still
// animating.

#include <unordered_set>

class HeroView {
public:
    // The mana bars whose animation is running; a bar adds itself when its mana changes and removes itself when
    // the animation ends.
    static inline std::unordered_set<const void*> ChangingManaBars;

    // True while any hero's mana bar is animating.
    static bool ManaIsChanging() { return !ChangingManaBars.empty(); }

    static void ResetStaticFields() { ChangingManaBars.clear(); }
};
