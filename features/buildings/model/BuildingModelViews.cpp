#include "features/buildings/model/BuildingModelViews.h"

#include "features/buildings/model/BuildingModelView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterBuildingModelViews() {
    // The city's selection and its change event.
    StaticResetRegistry::Add("BuildingModelView", &BuildingModelView::ResetStaticFields);
}
