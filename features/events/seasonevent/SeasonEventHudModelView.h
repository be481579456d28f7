#pragma once
// The season events of the HUD: the player's events in the order the player state keeps them.

#include <vector>

#include "player/records/QuestRecords.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/params/ForcePopupParams.h"

class SeasonEventHudModelView : public UserDataModelView {
public:
    // The entry kinds of an event; one definition, shared with the forced announcements.
    using EventEntryEnum = ::EventEntryEnum;

    std::vector<SeasonEvent> SeasonEventList;

    // Recomputed on the data-change kinds the bound view listens to.
    void UpdateInternalDataIfUserDataReady() override;
};
