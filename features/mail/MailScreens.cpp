#include "features/mail/MailScreens.h"

#include "features/mail/inbox/InboxSocialItemView.h"
#include "features/mail/inbox/InboxView.h"

void RegisterMailScreens() {
    InboxView::RegisterType();
    InboxSocialItemView::RegisterType();
}
