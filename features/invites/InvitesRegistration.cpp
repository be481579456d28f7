/*
 * Enters the commands and component types of the feature and hands its static resets to
 * StaticResetRegistry. InvitesPopupModelView gets a reset but no type registration here.
 */
#include "features/invites/InvitesRegistration.h"

#include "features/invites/InviteCommands.h"
#include "features/invites/InviteRedPointManager.h"
#include "features/invites/InvitesPopupModelView.h"
#include "features/invites/InvitesPopupView.h"
#include "foundation/StaticResetRegistry.h"

void RegisterInvites() {
    RegisterInviteCommands();
    InviteRedPointManager::RegisterType();
    StaticResetRegistry::Add("InviteRedPointManager", &InviteRedPointManager::ResetStaticFields);
    StaticResetRegistry::Add("InvitesPopupModelView", &InvitesPopupModelView::ResetStaticFields);
    InvitesPopupView::RegisterType();
    InviterRewardItemView::RegisterType();
    FriendRewardItemView::RegisterType();
    InviteCodeInputPanel::RegisterType();
    // Both row classes keep a static ItemClickEvent; the reset clears it, so subscriptions made
    // before a soft reload do not stay in it.
    StaticResetRegistry::Add("InviterRewardItemView", &InviterRewardItemView::ResetStaticFields);
    StaticResetRegistry::Add("FriendRewardItemView", &FriendRewardItemView::ResetStaticFields);
}
