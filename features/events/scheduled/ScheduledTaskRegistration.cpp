/*
 * Registers the scheduled event's component types and binds its page into the hub: a page without
 * a ScheduledTaskItem is left as it is, and a close asked for by the page closes the hub.
 */
#include "features/events/scheduled/ScheduledTaskRegistration.h"

#include "features/events/hub/EventView.h"
#include "features/events/scheduled/ScheduledTaskItem.h"
#include "features/events/scheduled/ScheduledTaskPanels.h"
#include "features/events/scheduled/ScheduledTaskPopupView.h"
#include "platform/engine/Node.h"

void RegisterScheduledTaskScreens() {
    ScheduledTaskPrizeItem::RegisterType();
    ScheduledTaskFixedTopPanel::RegisterType();
    ScheduledTaskMultipleTopPanel::RegisterType();
    ScheduledTaskTabButton::RegisterType();
    ScheduledTaskColumnButton::RegisterType();
    ScheduledTaskItemCard::RegisterType();
    ScheduledTaskItem::RegisterType();
    ScheduledTaskPopupView::RegisterType();
    // The page is bound with the event and the hub's close.
    EventView::PageBinders[EventType::ScheduledTask] = [](engine::Node& page, const std::string& id, EventView& hub) {
        if (auto* item = page.GetComponent<ScheduledTaskItem>()) {
            // The close action may be called after the hub is gone, so it holds a Ref and does
            // nothing when Get gives null.
            const engine::Ref<EventView> owner(&hub);
            item->SetData(id, [owner] {
                if (EventView* view = owner.Get()) view->CloseMethod();
            });
        }
    };
}
