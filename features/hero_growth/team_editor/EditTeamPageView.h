#pragma once
// The team editor page's statics that its parts use: the action raised when the selected slot's hero is removed
// and the templates the page preloads for its team groups (one team item per position, one item slot per
// battle-item slot).

#include <functional>
#include <memory>

#include "foundation/ResourceUnit.h"
#include "platform/engine/Template.h"

class EditTeamPageView {
public:
    using TemplateUnit = ResourceUnit<engine::Template>;

    // Raised when the hero of the selected slot is removed.
    static inline std::function<void()> SelectedHeroRemovedAction;
    // Null until the page has loaded them; a team group makes no team items or slots without them.
    static inline std::shared_ptr<TemplateUnit> TeamItemViewResource;
    static inline std::shared_ptr<TemplateUnit> TeamGroupItemSlotResource;

    static void ResetStaticFields() {
        SelectedHeroRemovedAction = nullptr;
        TeamItemViewResource = nullptr;
        TeamGroupItemSlotResource = nullptr;
    }
};
