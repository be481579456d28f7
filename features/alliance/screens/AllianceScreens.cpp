/*
 * Registers the component types of the alliance screens and adds their static resets, all from one
 * function that the program calls to make these screens known. Each class describes its own name
 * and fields in its RegisterType, so the function here holds only the list of classes. The second
 * half hands function pointers to StaticResetRegistry; nothing is reset while this runs.
 */
#include "features/alliance/screens/AllianceScreens.h"

#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/screens/AllianceChangeJurisdictionConfirmPopupView.h"
#include "features/alliance/screens/AllianceCreateView.h"
#include "features/alliance/screens/AllianceErrorPopupView.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceMembersItem.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AlliancePopups.h"
#include "features/alliance/screens/AlliancePositionFloatView.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceSettingFlagPopupView.h"
#include "features/alliance/screens/AllianceSettingView.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/alliance/screens/PlayerInfoPopupView.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/hud/SmallChatItemCard.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "foundation/StaticResetRegistry.h"

void RegisterAllianceScreens() {
    AllianceView::RegisterType();
    AllianceMissionMainView::RegisterType();
    AllianceMembersView::RegisterType();
    AllianceMembersItem::RegisterType();
    AllianceInfoView::RegisterType();
    AlliancePositionFloatView::RegisterType();
    AllianceChangeJurisdictionConfirmPopupView::RegisterType();
    AllianceErrorPopupView::RegisterType();
    PlayerInfoPopupView::RegisterType();
    PlayerInfoHeroAndTroopItemCard::RegisterType();
    // This card and the achievement card after it come from the HUD and profile folders, yet they
    // are registered here along with the alliance types.
    SmallChatItemCard::RegisterType();
    PlayerAchievementItemCard::RegisterType();
    AllianceCreateView::RegisterType();
    AllianceSettingView::RegisterType();
    AllianceSettingFlagPopupView::RegisterType();
    AllianceFlagItemCard::RegisterType();
    AllianceIconItemCard::RegisterType();
    AllianceSearchView::RegisterType();
    AllianceSearchItem::RegisterType();
    AllianceSearchPopupView::RegisterType();
    AllianceRequestPopView::RegisterType();
    AllianceAnnouncementPopupView::RegisterType();
    AllianceUnlockPopup::RegisterType();
    AllianceTreasureChestOpenPopView::RegisterType();
    // These classes keep state in static members, such as a cached card template, which outlives
    // any single screen. Only the address of each reset function is passed, so the reset happens
    // when the registry calls it.
    StaticResetRegistry::Add("AllianceMembersItem", &AllianceMembersItem::ResetStaticFields);
    // This reset also empties the flag pop-up's two static click events, which is why
    // AllianceSettingFlagPopupView has no entry of its own in this list.
    StaticResetRegistry::Add("AllianceFlagItemCard", &AllianceFlagItemCard::ResetStaticFields);
    StaticResetRegistry::Add("AllianceIconItemCard", &AllianceIconItemCard::ResetStaticFields);
    // AllianceGvgView gets only its reset from this function; its RegisterType is not among the
    // calls above.
    StaticResetRegistry::Add("AllianceGvgView", &AllianceGvgView::ResetStaticFields);
    StaticResetRegistry::Add("PlayerInfoHeroAndTroopItemCard", &PlayerInfoHeroAndTroopItemCard::ResetStaticFields);
}
