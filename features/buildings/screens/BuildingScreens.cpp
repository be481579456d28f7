/*
 * Collects the start-up wiring of the building screens in one function. Screens register
 * themselves through their own static functions, while four plain widgets are registered here,
 * each with its component name and its bound fields. After that, the static reset functions of
 * several screens, widgets and one model are handed to a shared registry under a text name. The
 * three parts do not read each other's results, but a new screen or widget has to be added to the
 * part that suits it.
 */
#include "features/buildings/screens/BuildingScreens.h"

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/buildings/screens/BuildingBusyPopUpView.h"
#include "features/buildings/screens/BuildingDetailView.h"
#include "features/buildings/screens/BuildingListItem.h"
#include "features/buildings/screens/BuildingListPageView.h"
#include "features/buildings/screens/BuildingUpgradeView.h"
#include "features/buildings/screens/BuildingWatchTowerView.h"
#include "features/buildings/screens/InsufficientMaterialsPopUpView.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronItemView.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/buildings/screens/NotEnoughResourcesView.h"
#include "features/buildings/screens/ResearchListItemView.h"
#include "features/buildings/screens/ResearchListPageView.h"
#include "features/buildings/screens/ResearchOrCraftCostView.h"
#include "features/buildings/widgets/BuildingPropertyItem.h"
#include "features/buildings/widgets/BuildingSmallProperty.h"
#include "features/buildings/widgets/CostItemBox.h"
#include "features/buildings/widgets/CostResourceBox.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

// Has no guard against a second call: each run repeats the registrations and adds the reset
// entries again.
void RegisterBuildingScreens() {
    using engine::AddField;
    BuildingUpgradeView::RegisterType();
    BuildingBusyPopUpView::RegisterType();
    BuildingDetailView::RegisterType();
    InsufficientMaterialsPopUpView::RegisterType();
    BuildingListPageView::RegisterType();
    BuildingListItem::RegisterType();
    BuildingWatchTowerView::RegisterType();
    ResearchOrCraftCostView::RegisterType();
    ResearchOrCraftFinishView::RegisterType();
    WatchTowerCollectResPopView::RegisterType();
    NotEnoughResourcesView::RegisterType();
    // This screen's function is called Register, unlike its neighbours' RegisterType, but it sits
    // in the same sequence.
    NotEnoughResourcesForFoodOrIronView::Register();
    NotEnoughResourcesForFoodOrIronItemView::RegisterType();
    ResearchListPageView::RegisterType();
    ResearchListItemView::RegisterType();
    // These four widgets are registered from outside, so their fields must be accessible here.
    // PhaseNone asks for no per-frame or other lifecycle phase; a widget that later needs one must
    // change this argument. Each returned reference is used up before the next Register call, so
    // nothing here relies on an earlier reference staying valid.
    auto& registry = engine::ComponentRegistry::Instance();
    auto& group = registry.Register<BuildingPropertyItem>(BuildingPropertyItem::ComponentName, engine::PhaseNone);
    // The quoted name and the member pointer are separate: the compiler checks the pointer but not
    // the text, so a renamed member compiles even when its name string is left behind.
    AddField(group, "TitleText", &BuildingPropertyItem::TitleText);
    AddField(group, "PropertyParent", &BuildingPropertyItem::PropertyParent);
    auto& line = registry.Register<BuildingSmallProperty>(BuildingSmallProperty::ComponentName, engine::PhaseNone);
    AddField(line, "Icon", &BuildingSmallProperty::Icon);
    AddField(line, "ValueText", &BuildingSmallProperty::ValueText);
    AddField(line, "AddText", &BuildingSmallProperty::AddText);
    auto& costItem = registry.Register<CostItemBox>(CostItemBox::ComponentName, engine::PhaseNone);
    AddField(costItem, "ItemIcon", &CostItemBox::ItemIcon);
    AddField(costItem, "OwnText", &CostItemBox::OwnText);
    AddField(costItem, "ItemContent", &CostItemBox::ItemContent);
    AddField(costItem, "HeroContent", &CostItemBox::HeroContent);
    AddField(costItem, "HeroIcon", &CostItemBox::HeroIcon);
    AddField(costItem, "HeroBorder", &CostItemBox::HeroBorder);
    AddField(costItem, "Star", &CostItemBox::Star);
    AddField(costItem, "StarContent", &CostItemBox::StarContent);
    auto& costResource = registry.Register<CostResourceBox>(CostResourceBox::ComponentName, engine::PhaseNone);
    AddField(costResource, "ResourceIcon", &CostResourceBox::ResourceIcon);
    AddField(costResource, "NeedText", &CostResourceBox::NeedText);

    // Passes function addresses, so nothing is reset at this point. A class with static state
    // needs its own entry here; registering its component type above does not add one.
    StaticResetRegistry::Add("BuildingConfirmCostGemView", &BuildingConfirmCostGemView::ResetStaticFields);
    StaticResetRegistry::Add("BuildingListItem", &BuildingListItem::ResetStaticFields);
    StaticResetRegistry::Add("BuildingPropertyItem", &BuildingPropertyItem::ResetStaticFields);
    StaticResetRegistry::Add("BuildingSmallProperty", &BuildingSmallProperty::ResetStaticFields);
    StaticResetRegistry::Add("WatchTowerCollectResPopView", &WatchTowerCollectResPopView::ResetStaticFields);
    StaticResetRegistry::Add("CostItemBox", &CostItemBox::ResetStaticFields);
    StaticResetRegistry::Add("CostResourceBox", &CostResourceBox::ResetStaticFields);
    StaticResetRegistry::Add("NotEnoughResourcesView", &NotEnoughResourcesView::ResetStaticFields);
    StaticResetRegistry::Add("NotEnoughResourcesForFoodOrIronView",
                             &NotEnoughResourcesForFoodOrIronView::ResetStaticFields);
    StaticResetRegistry::Add("NotEnoughResourcesForFoodOrIronItemView",
                             &NotEnoughResourcesForFoodOrIronItemView::ResetStaticFields);
    // The entry is for the model class, not for the ResearchListPageView that is registered above.
    StaticResetRegistry::Add("ResearchListPageModelView", &ResearchListPageModelView::ResetStaticFields);
}
