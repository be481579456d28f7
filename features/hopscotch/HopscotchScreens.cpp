#include "features/hopscotch/HopscotchScreens.h"

#include "features/hopscotch/HopscotchGetNormalDiceView.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchTrioPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"

void RegisterHopscotchScreens() {
    HopscotchViewLuckyDice::Register();
    HopscotchTileInfoPopupView::Register();
    HopscotchRulePopupView::Register();
    HopscotchTrioPopupView::Register();
    HopscotchGetNormalDiceView::Register();
}
