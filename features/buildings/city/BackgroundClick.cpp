/*
 * Puts off the unselecting by one frame, so that the interface and tutorial checks read the state
 * after the press and not during it.
 */
#include "features/buildings/city/BackgroundClick.h"

#include "features/buildings/model/BuildingModelView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/ui/Clickable.h"

void BackgroundClick::OnPointerDown(const engine::PointerEvent&) { StartRoutine(UnselectNextFrame()); }

engine::Routine BackgroundClick::UnselectNextFrame() {
    co_await engine::NextFrame();
    if (Clickable::NotPointerOverUi() && !TutorialManager::IsGuiding) BuildingModelView::UnSelectAll();
}
