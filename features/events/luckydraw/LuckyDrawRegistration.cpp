/*
 * Connects the lucky draw's components to the event hub and to the shared forced pop-up. It
 * registers the component types, then installs callbacks under the EventDraw keys, through which
 * the hub and the pop-up reach the draw's views with only an id.
 */
#include "features/events/luckydraw/LuckyDrawRegistration.h"

#include <any>

#include "features/events/hub/EventView.h"
#include "features/events/luckydraw/EventDrawPopViews.h"
#include "features/events/luckydraw/EventDrawView.h"
#include "features/events/luckydraw/EventDrawWidgets.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Node.h"

void RegisterLuckyDrawScreens() {
    EventDrawView::RegisterType();
    EventDrawItemView::RegisterType();
    SmallRecordItemView::RegisterType();
    ContentAEventDrawPopView::RegisterType();
    EventDrawPopView::RegisterType();
    DetailRecordView::RegisterType();
    StaticResetRegistry::Add("EventDrawPopView", &EventDrawPopView::ResetStaticFields);
    // The id is wrapped as a std::string inside std::any, so the receiver must take out exactly
    // that type. A page without the component is left as it is.
    EventView::PageBinders[EventType::EventDraw] = [](engine::Node& page, const std::string& id, EventView&) {
        if (auto* draw = page.GetComponent<EventDrawView>()) draw->SetData(std::any(id));
    };
    // The row holds three callbacks in a fixed order: the template name for a draw, the filling of
    // the body, and the closing. A draw without a design row gives an empty template name.
    ContentAEventDrawPopView::Bodies[EventActivityType::EventDraw] = ContentAEventDrawPopView::BodyRow{
        [](const std::string& drawId) {
            const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, drawId);
            return design ? design->PopupTemplate : std::string();
        },
        [](engine::Node& body, const std::string& drawId) {
            if (auto* draw = body.GetComponent<EventDrawPopView>()) draw->SetData(drawId);
        },
        &EventDrawPopView::CloseItem};
}
