#include "features/invites/InvitesPopupModelView.h"

#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

const GdsFriendInvite* InvitesPopupModelView::GetPlayerGroupData(std::string_view id) {
    const GdsFriendInvite* row = OptionalRecord(GdsManager::IdFriendInviteDict, id);
    if (!row) return nullptr;
    if (!row->AbGroup || row->AbGroup->empty()) return row;
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->PlayerGroup) return nullptr;
    return user->PlayerGroup->contains(*row->AbGroup) ? row : nullptr;
}
