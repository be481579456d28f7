/*
 * Rebuilds the display model from the held troop record and derives from it whether the level cap
 * is reached.
 */
#include "features/heroes/detail/TroopDetailPageModelView.h"

#include "player/TroopData.h"

void TroopDetailPageModelView::UpdateInternalData() {
    if (!_troopData) return;
    TroopMVO = std::make_unique<TroopMVOBase>();
    TroopMVO->UpdateFrom(_troopData->Id);
    CanNotLevelUp = TroopMVO->CurrentLevel >= TroopMVO->MaxLevel;
}

void TroopDetailPageModelView::Deactivate() {
    _troopData = nullptr;
    ModelViewBase::Deactivate();
}
