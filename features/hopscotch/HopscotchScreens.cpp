/*
 * Makes the dice board known to the rest of the game in one call. RegisterHopscotchScreens first
 * registers the dialogue and component types, then adds the board's rows to three tables keyed by
 * event type: the hub's pages, the HUD strip's entries and the event pop-up's bodies. Each row
 * holds callbacks that find the board's own component on the object they are handed and pass it
 * the event id, so those tables need no knowledge of the board's classes.
 */
#include "features/hopscotch/HopscotchScreens.h"

#include <string>

#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/events/luckydraw/EventDrawPopViews.h"
#include "features/hopscotch/HopscotchEntryViews.h"
#include "features/hopscotch/HopscotchGetNormalDiceView.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchTrioPopupView.h"
#include "features/hopscotch/HopscotchView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/ThrowDiceReceivePopup.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Node.h"

void RegisterHopscotchScreens() {
    HopscotchViewLuckyDice::Register();
    HopscotchTileInfoPopupView::Register();
    HopscotchRulePopupView::Register();
    HopscotchTrioPopupView::Register();
    HopscotchGetNormalDiceView::Register();
    ThrowDiceReceivePopup::Register();
    HopscotchView::RegisterType();
    HopscotchEntryView::RegisterType();
    HopscotchPopView::RegisterType();
    StaticResetRegistry::Add("HopscotchPopView", &HopscotchPopView::ResetStaticFields);

    // The hub's dice board page, the HUD strip's entry and the event pop-up's body.
    EventView::PageBinders[EventType::Hopscotch] = [](engine::Node& page, const std::string& id, EventView&) {
        // A page without a HopscotchView is left as it is.
        if (auto* view = page.GetComponentInChildren<HopscotchView>(true)) view->SetData(id);
    };
    // The first callback binds the entry to its event and strip, the second only renews its red
    // mark. Both cast first, so an entry button of another class is passed over.
    EventEntryHudView::EntryRows[EventType::Hopscotch] =
        EventEntryHudView::EntryRow{[](EventEntryButton& entry, const std::string& id, EventEntryHudView& hud) {
                                        if (auto* own = dynamic_cast<HopscotchEntryView*>(&entry))
                                            own->SetData(id, hud);
                                    },
                                    [](EventEntryButton& entry, const std::string&) {
                                        if (auto* own = dynamic_cast<HopscotchEntryView*>(&entry)) own->RefreshRed();
                                    }};
    ContentAEventDrawPopView::Bodies[EventActivityType::Hopscotch] = ContentAEventDrawPopView::BodyRow{
        [](const std::string& id) {
            // An id the design table lacks gives an empty path instead of reading through null.
            const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, id);
            return design ? design->PopupTemplatePath : std::string();
        },
        [](engine::Node& body, const std::string& id) {
            if (auto* pop = body.GetComponent<HopscotchPopView>()) pop->SetData(id);
        },
        &HopscotchPopView::CloseItem};
}
