/*
 * Keeps a troop's instance id and rebuilds the troop's display model from it, with Init telling
 * whether that read found the troop.
 */
#include "features/hero_growth/troop/TroopLevelUpPageModelView.h"

#include "net/CommandChangeInfo.h"
#include "ui/params/HeroGrowthParams.h"

void TroopLevelUpPageModelView::TroopLevelUpEvent(const CommandChangeInfo& data) {
    if (auto record = data.As<TroopLevelUpParam>()) _id = record->LevelUpTroopId;
    InvokeDataChangeEvent();
}

void TroopLevelUpPageModelView::UpdateInternalData() {
    if (_id.empty()) return;
    if (!TroopMVO) TroopMVO = std::make_shared<TroopMVOBase>();
    TroopMVO->UpdateFrom(_id);
    Init = !TroopMVO->TroopData.Id.empty() && TroopMVO->GdsTroop;
}

void TroopLevelUpPageModelView::Deactivate() {
    Init = false;
    ModelViewBase::Deactivate();
}

// Dropping the id makes UpdateInternalData do nothing until another id is set.
void TroopLevelUpPageModelView::ClearData() {
    Init = false;
    _id.clear();
}
