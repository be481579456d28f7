/*
 * Registers the component types of the event hub and its HUD panel, then fills static tables that
 * are looked up later by event kind or HUD slot. The entry rows and the page binder get a base
 * type or a page and find the concrete class themselves, so a mismatch does nothing.
 */
#include "features/events/hub/EventHubRegistration.h"

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventHudEntries.h"
#include "features/events/hub/EventView.h"
#include "features/hud/HudView.h"
#include "features/shop/exchange/ExchangeShopView.h"
#include "features/welfare/sign/SignItemView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Node.h"

void RegisterEventHub() {
    EventView::RegisterType();
    EventEntryHudView::RegisterType();
    // EventView's and SignView's resets are registered with the HUD, which listens to them.
    StaticResetRegistry::Add("SignItemView", &SignItemView::ResetStaticFields);
    using Row = EventEntryHudView::EntryRow;
    // Assigning by key replaces a row set before, so a repeated call leaves one row per kind.
    EventEntryHudView::EntryRows[EventType::ScheduledTask] = Row{
        [](EventEntryButton& entry, const std::string& id, EventEntryHudView& hud) {
            if (auto* own = dynamic_cast<ScheduledTaskHudEntry*>(&entry)) own->SetData(id, hud);
        },
        [](EventEntryButton& entry, const std::string&) {
            if (auto* own = dynamic_cast<ScheduledTaskHudEntry*>(&entry)) own->RefreshRed();
        }};
    // A draw's entry has no red dot. The empty function must be tested before use, since calling
    // it throws std::bad_function_call.
    EventEntryHudView::EntryRows[EventType::EventDraw] =
        Row{[](EventEntryButton& entry, const std::string& id, EventEntryHudView& hud) {
                if (auto* own = dynamic_cast<EventDrawHudEnter*>(&entry)) own->SetData(id, hud);
            },
            nullptr};
    EventView::PageBinders[EventType::ExchangeShop] = [](engine::Node& page, const std::string& id, EventView&) {
        if (auto* shop = page.GetComponent<ExchangeShopView>()) shop->SetData(std::any(id));
    };
    // The panel is looked up on each call, so a HUD without one is passed over.
    HudView::Slots.EventEntryHudView = [](HudView& hud) {
        if (auto* panel = hud.GetNode()->GetComponentInChildren<EventEntryHudView>()) panel->RefreshView();
    };
}
