#pragma once
// The static events of the team editor and the hero level-up page that cards listen to.

#include <string>

#include "base/Event.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"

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
