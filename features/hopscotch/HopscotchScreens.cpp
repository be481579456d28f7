#include "features/hopscotch/HopscotchScreens.h"

#include "features/hopscotch/HopscotchGetNormalDiceView.h"
#include "features/hopscotch/HopscotchTileInfoPopupView.h"
#include "features/hopscotch/HopscotchTrioPopupView.h"
#include "features/hopscotch/HopscotchViewLuckyDice.h"
#include "features/hopscotch/ThrowDiceReceivePopup.h"

void RegisterHopscotchScreens() {
    HopscotchViewLuckyDice::Register();
    HopscotchTileInfoPopupView::Register();
    HopscotchRulePopupView::Register();
    HopscotchTrioPopupView::Register();
    HopscotchGetNormalDiceView::Register();
    ThrowDiceReceivePopup::Register();
}
