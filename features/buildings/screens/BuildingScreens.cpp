#include "features/buildings/screens/BuildingScreens.h"

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/buildings/screens/BuildingBusyPopUpView.h"
#include "features/buildings/screens/BuildingDetailView.h"
#include "features/buildings/screens/BuildingUpgradeView.h"
#include "features/buildings/widgets/BuildingPropertyItem.h"
#include "features/buildings/widgets/BuildingSmallProperty.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterBuildingScreens() {
    using engine::AddField;
    BuildingUpgradeView::RegisterType();
    BuildingBusyPopUpView::RegisterType();
    BuildingDetailView::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    auto& group = registry.Register<BuildingPropertyItem>(BuildingPropertyItem::ComponentName, engine::PhaseNone);
    AddField(group, "TitleText", &BuildingPropertyItem::TitleText);
    AddField(group, "PropertyParent", &BuildingPropertyItem::PropertyParent);
    auto& line = registry.Register<BuildingSmallProperty>(BuildingSmallProperty::ComponentName, engine::PhaseNone);
    AddField(line, "Icon", &BuildingSmallProperty::Icon);
    AddField(line, "ValueText", &BuildingSmallProperty::ValueText);
    AddField(line, "AddText", &BuildingSmallProperty::AddText);

    StaticResetRegistry::Add("BuildingConfirmCostGemView", &BuildingConfirmCostGemView::ResetStaticFields);
    StaticResetRegistry::Add("BuildingPropertyItem", &BuildingPropertyItem::ResetStaticFields);
    StaticResetRegistry::Add("BuildingSmallProperty", &BuildingSmallProperty::ResetStaticFields);
}
