/*
 * Rebuilds the list from copies of the player's events; without a player it is left empty.
 */
#include "features/events/seasonevent/SeasonEventHudModelView.h"

#include "player/UserData.h"

void SeasonEventHudModelView::UpdateInternalDataIfUserDataReady() {
    SeasonEventList.clear();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    for (const auto& [id, event] : user->SeasonEvents) SeasonEventList.push_back(event);
}
