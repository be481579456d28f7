#include "features/welfare/hub/WelfareHubRegistration.h"

#include "features/hud/HudView.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Node.h"

void RegisterWelfareHubScreens() {
    WharfView::RegisterType();
    WelfareHudView::RegisterType();
    StaticResetRegistry::Add("WharfView", &WharfView::ResetStaticFields);
    HudView::Slots.WelfareHudView = [](HudView& hud) {
        if (auto* welfare = hud.GetNode()->GetComponentInChildren<WelfareHudView>()) welfare->RefreshView();
    };
}
