/*
 * Gathers the feature's registrations into one call for start-up. The ranking row and the pop-up
 * kind check for an existing entry first, so for those two a repeated call adds nothing.
 */
#include "features/eventtower/EventTowerPopups.h"

#include "features/eventtower/EventTowerChestViews.h"
#include "features/eventtower/EventTowerPopInfo.h"
#include "features/eventtower/EventTowerRankViews.h"
#include "features/eventtower/EventTowerResultView.h"
#include "features/eventtower/EventTowerView.h"

void RegisterEventTowerPopups() {
    EventTowerChestPopupView::Register();
    EventTowerChestItem::RegisterType();
    FloorChestPopupView::Register();
    EventTowerRankPopupView::Register();
    EventTowerRankItem::RegisterType();
    EventTowerResultView::Register();
    RegisterEventTowerViewTypes();
    RegisterEventTowerPopupKind();
}
