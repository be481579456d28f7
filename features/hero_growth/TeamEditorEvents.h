#pragma once
// The static events of the team editor and the hero level-up page that cards listen to.

#include <functional>
#include <string>

#include "base/Event.h"

class EditTeamPageView {
public:
    // Raised when the hero of the selected slot is removed.
    static inline std::function<void()> SelectedHeroRemovedAction;
    static void ResetStaticFields() { SelectedHeroRemovedAction = nullptr; }
};

class LevelUpPageView {
public:
    // Raised with the hero id when the page selects or deselects a hero to consume.
    static inline Event<const std::string&> SelectHeroCardEvent;
    static inline Event<const std::string&> CancelSelectHeroCardEvent;
    static void ResetStaticFields() {
        SelectHeroCardEvent.Clear();
        CancelSelectHeroCardEvent.Clear();
    }
};
