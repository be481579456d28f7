/*
 * Gathers the registration of the alliance war screens, panels and map types behind one call, so
 * that startup code needs no knowledge of the single classes.
 */
#include "features/alliancewar/screens/AllianceWarScreens.h"

#include "features/alliancewar/map/GvgMapRegistration.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarBattleView.h"
#include "features/alliancewar/screens/AllianceWarNoticePopups.h"
#include "features/alliancewar/screens/AllianceWarPopupViews.h"
#include "features/alliancewar/screens/AllianceWarSettlementView.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"
#include "features/alliancewar/screens/GvgCommonDialogue.h"
#include "features/alliancewar/screens/GvgFightEndView.h"
#include "features/alliancewar/screens/GvgFightStartInfoPopupView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/alliancewar/screens/GvgMessagePopupView.h"
#include "features/alliancewar/screens/GvgPlayerInfoPopupView.h"
#include "features/alliancewar/screens/GvgRankItem.h"

// A new screen or component of this feature needs its own call here; in the views whose
// RegisterType is at hand, that call registers both the screen name and its bound fields.
void RegisterAllianceWarScreens() {
    AllianceGvgView::RegisterType();
    GvgBattleInfo::RegisterType();
    GvgBattleMessagePanel::RegisterType();
    GvgHudView::RegisterType();
    GvgFightStartInfoPopupView::RegisterType();
    GvgFightEndView::RegisterType();
    AllianceWarBattleView::RegisterType();
    GvgSimpleMessageItemCard::RegisterType();
    // This view and the next share the header AllianceWarPopupViews.h, so includes and calls do
    // not pair up one to one.
    AllianceWarSignUpListPopupView::RegisterType();
    AllianceWarSuperMatchPopupView::RegisterType();
    AllianceWarSettlementView::RegisterType();
    GvgPlayerInfoPopupView::RegisterType();
    GvgMessagePopupView::RegisterType();
    GvgRankItem::RegisterType();
    GvgCommonDialogue::RegisterType();
    AllianceWarPopupView::RegisterType();
    AllianceWarUnlockView::RegisterType();
    GvgIntroducePopupView::RegisterType();
    SuperAllianceWarChestPopupView::RegisterType();
    // The map side keeps its own list of types behind this free function.
    RegisterGvgMapTypes();
}
