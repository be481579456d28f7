#include "features/alliancewar/screens/AllianceWarScreens.h"

#include "features/alliancewar/map/GvgMapRegistration.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarPopupViews.h"
#include "features/alliancewar/screens/AllianceWarSettlementView.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"

void RegisterAllianceWarScreens() {
    AllianceGvgView::RegisterType();
    GvgBattleInfo::RegisterType();
    GvgBattleMessagePanel::RegisterType();
    GvgSimpleMessageItemCard::RegisterType();
    AllianceWarSignUpListPopupView::RegisterType();
    AllianceWarSuperMatchPopupView::RegisterType();
    AllianceWarSettlementView::RegisterType();
    RegisterGvgMapTypes();
}
