/*
 * Copies the phase and window times from the player's record of the event into the view's fields;
 * an event not held gives NotBegin and zero times, so no earlier values remain.
 */
#include "features/events/seasonevent/SeasonEventEntryModelView.h"

#include "features/events/seasonevent/SeasonEventLookup.h"
#include "net/UserDataUpdateManager.h"

std::shared_ptr<UserData> SeasonEventEntryModelView::UserData() const {
    return UserDataUpdateManager::UserDataInstance;
}

void SeasonEventEntryModelView::UpdateInternalData() {
    const SeasonEvent event = season_event_lookup::HeldOrNotBegun(_id, _logged, "SeasonEventEntryModelView");
    Status = event.Status;
    FightTimeStart = event.Schedule.FightTimeStart;
    FightTimeEnd = event.Schedule.FightTimeEnd;
    ViewTimeEnd = event.Schedule.ViewTimeEnd;
}
