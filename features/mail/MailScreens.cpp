/*
 * Calls RegisterType on each mail view and dialog, and hands the pop-up mail view's static reset
 * to the reset registry.
 */
#include "features/mail/MailScreens.h"

#include "features/mail/inbox/InboxPopUpViews.h"
#include "features/mail/inbox/InboxSocialItemView.h"
#include "features/mail/inbox/InboxView.h"
#include "features/mail/popup/PopupMailView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterMailScreens() {
    InboxView::RegisterType();
    InboxSocialItemView::RegisterType();
    InboxGainPopUpView::RegisterType();
    InboxRemindUpdateDialog::RegisterType();
    ClientNotMatchDialog::RegisterType();
    ContentPopupMailView::RegisterType();
    PopupMailView::RegisterType();
    // Of the views here, only this one has its static fields reset through the registry.
    StaticResetRegistry::Add("PopupMailView", &PopupMailView::ResetStaticFields);
}
