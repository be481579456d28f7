/*
 * Ends the moving mode when its overlay closes.
 */
#include "features/buildings/city/MovingBuildingView.h"

#include "features/buildings/city/BuildingView.h"

std::string MovingBuildingView::ViewPath() const { return RegisteredViewPath(ViewName()); }

void MovingBuildingView::SetData(const std::any&) { ModelView().SetData(); }

void MovingBuildingView::CloseMethod() {
    // Listeners run first, while the moving building's position is still set.
    CancelMovingBuilding.Invoke();
    BuildingView::MovingModeSelectBuildingPos.reset();
    AbstractUiViewBase::CloseMethod();
}
