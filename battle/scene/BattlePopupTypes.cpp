/*
 * Calls the three screens' own registration functions; the field lists stay with the screens.
 */
#include "battle/scene/BattlePopupTypes.h"

#include "battle/scene/RaidPopupView.h"
#include "battle/scene/RemindTipPopupView.h"
#include "battle/scene/UseEnergyGoods.h"

void RegisterBattlePopupTypes() {
    UseEnergyGoods::RegisterType();
    RaidPopupView::RegisterType();
    RemindTipPopupView::RegisterType();
}
