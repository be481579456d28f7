#include "features/invites/InvitesRegistration.h"

#include "features/invites/InviteCommands.h"
#include "features/invites/InviteRedPointManager.h"
#include "features/invites/InvitesPopupModelView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterInvites() {
    RegisterInviteCommands();
    InviteRedPointManager::RegisterType();
    StaticResetRegistry::Add("InviteRedPointManager", &InviteRedPointManager::ResetStaticFields);
    StaticResetRegistry::Add("InvitesPopupModelView", &InvitesPopupModelView::ResetStaticFields);
}
