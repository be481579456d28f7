#include "features/alliancewar/map/GvgTeamMenuView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

void GvgTeamMenuView::SetPosition(engine::Vector3 worldPosition) {
    if (GvgTeamMenuView* menu = Instance()) menu->GetNode()->Rect().SetPosition(worldPosition);
}

void GvgTeamMenuView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("GvgTeamMenuView")) registry.Register<GvgTeamMenuView>("GvgTeamMenuView", engine::PhaseNone);
}
