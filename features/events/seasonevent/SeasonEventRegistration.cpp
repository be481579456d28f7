/*
 * Makes the season event known to the engine and the hub: it registers the component types, hands
 * over the resets of their static state, and fills the season event's slot in two tables, the page
 * binders and the HUD entry rows. The callbacks stored there receive an event id and pass it to
 * the component that draws it.
 */
#include "features/events/seasonevent/SeasonEventRegistration.h"

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/events/seasonevent/SeasonEventHudViews.h"
#include "features/events/seasonevent/SeasonEventPopupView.h"
#include "features/events/seasonevent/SeasonEventStyleViews.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Node.h"

void RegisterSeasonEventScreens() {
    SeasonEventDropItemInfo::RegisterType();
    SeasonEventPopupItem::RegisterType();
    SeasonEventPopupView::RegisterType();
    SeasonEventStyleView::RegisterType();
    SeasonEventSpHeroStyleView::RegisterType();
    SeasonEventEntryView::RegisterType();
    SeasonEventHudView::RegisterType();
    SeasonEventHudEntry::RegisterType();
    SeasonEventEquipExchangeRedPoint::RegisterType();
    // One entry resets both body and row, as the row's log memory belongs to the same pop-up.
    StaticResetRegistry::Add("SeasonEventPopupItem", [] {
        SeasonEventPopupItem::ResetStaticFields();
        SeasonEventDropItemInfo::ResetStaticFields();
    });
    StaticResetRegistry::Add("SeasonEventStyleView", &SeasonEventStyleView::ResetStaticFields);
    // The SP-hero page for an event with SP heroes, else the standard page.
    EventView::PageBinders[EventType::SeasonEvent] = [](engine::Node& page, const std::string& id, EventView&) {
        const GdsSeasonEvent* design = OptionalRecord(GdsManager::IdSeasonEventDictionary, id);
        // An id without a design takes the standard branch. An SP event whose page lacks the SP
        // component is not filled at all, as the else belongs to this test.
        if (design && !design->SpList.empty()) {
            if (auto* sp = page.GetComponent<SeasonEventSpHeroStyleView>()) sp->SetData(id);
        } else if (auto* standard = page.GetComponent<SeasonEventStyleView>()) {
            standard->SetData(id);
        }
    };
    EventEntryHudView::EntryRows[EventType::SeasonEvent] = EventEntryHudView::EntryRow{
        [](EventEntryButton& entry, const std::string& id, EventEntryHudView& hud) {
            // An entry button of another type is left as it is.
            if (auto* own = dynamic_cast<SeasonEventHudEntry*>(&entry)) own->SetData(id, hud);
        },
        nullptr};
}
