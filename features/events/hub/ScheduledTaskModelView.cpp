/*
 * Rebuilds the hub's tab list from the events open for the current player at the game clock's
 * time; without a player the list stays empty. Both methods share one set of logged ids.
 */
#include "features/events/hub/ScheduledTaskModelView.h"

#include "features/events/hub/EventOpenRules.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void ScheduledTaskModelView::UpdateInternalData() {
    ViewInfos.clear();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    std::vector<EventOpenRules::OpenEvent> events = EventOpenRules::Collect(*user, UserDataUpdateManager::Time);
    EventOpenRules::SortByOrder(events, &_loggedOrders);
    // Each id is moved out, so the collected events are spent after this loop.
    for (EventOpenRules::OpenEvent& event : events) ViewInfos.emplace_back(event.Type, std::move(event.Id));
}

int32_t ScheduledTaskModelView::GetOrder(const TabButtonData& tab) {
    return EventOpenRules::GetOrder(tab.EventType, tab.Id, &_loggedOrders);
}
