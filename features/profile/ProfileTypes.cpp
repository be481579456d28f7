/*
 * Enters the component types of the profile, settings and account screens into the engine through
 * one function. Where a class names its function Register it is a screen or pop-up, and where it
 * says RegisterType it is a card or button placed inside one.
 */
#include "features/profile/ProfileTypes.h"

#include "features/profile/BindingAccountPopupView.h"
#include "features/profile/ChoiceHeadPortraitPanelView.h"
#include "features/profile/EditNameView.h"
#include "features/profile/FeedbackPopupView.h"
#include "features/profile/LanguageButton.h"
#include "features/profile/LogoutPopupViews.h"
#include "features/profile/NewTosPopupView.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "features/profile/PlayerInfoView.h"
#include "features/profile/RecentActivityItemView.h"
#include "features/profile/RecentActivityView.h"
#include "features/profile/SettingLanguageView.h"
#include "features/profile/SwitchServerPopupView.h"

void RegisterProfileTypes() {
    NewTosPopupView::Register();
    FeedbackPopupView::Register();
    LikeUsPopupView::Register();
    PlayerAchievementItemCard::RegisterType();
    BindingAccountPopupView::Register();
    BindingRemindPopupView::Register();
    LogoutLicensePopupView::Register();
    LogoutLastNoticePopupView::Register();
    // Also registers the title row and server row types, so they have no line of their own here.
    SwitchServerPopupView::Register();
    EditNameView::Register();
    ChoiceHeadPortraitPanelView::Register();
    PlayerInfoView::Register();
    AchievementPopupView::Register();
    SettingLanguageView::Register();
    LanguageButton::RegisterType();
    RecentActivityView::Register();
    // RecentActivityView::Register enters the screen alone, so its card type needs this separate
    // line.
    RecentActivityItemView::RegisterType();
}
