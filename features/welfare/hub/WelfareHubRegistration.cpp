/*
 * Registers the hub's component types and static reset, then fills the HUD's slots with callbacks.
 * Each callback looks for its view among the HUD node's children when it is called, so a HUD
 * without that view is left alone, and no pointer to a view is held between calls.
 */
#include "features/welfare/hub/WelfareHubRegistration.h"

#include "features/hud/HudView.h"
#include "features/welfare/hub/OnlineBoxHudView.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Node.h"

void RegisterWelfareHubScreens() {
    WharfView::RegisterType();
    WelfareHudView::RegisterType();
    OnlineBoxHudView::RegisterType();
    StaticResetRegistry::Add("WharfView", &WharfView::ResetStaticFields);
    HudView::Slots.WelfareHudView = [](HudView& hud) {
        if (auto* welfare = hud.GetNode()->GetComponentInChildren<WelfareHudView>()) welfare->RefreshView();
    };
    HudView::Slots.OnlineBoxStartCollect = [](HudView& hud) {
        if (auto* boxes = hud.GetNode()->GetComponentInChildren<OnlineBoxHudView>()) boxes->StartCollect();
    };
    HudView::Slots.OnlineBoxHudEntries = [](HudView& hud, const engine::Template& entry) {
        if (auto* boxes = hud.GetNode()->GetComponentInChildren<OnlineBoxHudView>()) boxes->RefreshView(entry);
    };
}
