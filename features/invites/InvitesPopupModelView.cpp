/*
 * Supplies the invitations pop-up with its data and turns command results into events for the
 * view. Loading takes two passes: while the friend list is outstanding a recomputation only sends
 * the request, and once the reply has set IsLoadingFinish a recomputation copies the chosen
 * campaign row and the player's state. The ladders, the code pattern and the required level are
 * also kept in statics, which row widgets and the code panel read without a model instance.
 */
#include "features/invites/InvitesPopupModelView.h"

#include <algorithm>

#include "features/invites/InviteCommands.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/SocialRecords.h"

const GdsFriendInvite* InvitesPopupModelView::GetPlayerGroupData(std::string_view id) {
    const GdsFriendInvite* row = OptionalRecord(GdsManager::IdFriendInviteDict, id);
    if (!row) return nullptr;
    // An ungrouped row is accepted before the player is looked at; ChooseRow makes its own test
    // for a player.
    if (!row->AbGroup || row->AbGroup->empty()) return row;
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->PlayerGroup) return nullptr;
    return user->PlayerGroup->contains(*row->AbGroup) ? row : nullptr;
}

const GdsFriendInvite* InvitesPopupModelView::ChooseRow() {
    const auto& table = GdsManager::IdFriendInviteDict;
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!table || !user) return nullptr;
    const GdsFriendInvite* last = nullptr;
    for (const std::string& id : table->Keys()) {
        last = GetPlayerGroupData(id);
        // A row without a package list cannot end the search; it is returned only if it is the
        // last one.
        if (last && last->PackageName &&
            std::ranges::find(*last->PackageName, user->PackageName) != last->PackageName->end())
            return last;
    }
    return last;
}

void InvitesPopupModelView::RefreshInviteFriendData() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    std::make_shared<GetInviteFriendCommand>(user->UpdateTime, user)->Execute();
}

void InvitesPopupModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    if (!IsLoadingFinish) {
        RefreshInviteFriendData();
        return;
    }
    const GdsFriendInvite* row = ChooseRow();
    const auto& user = UserDataUpdateManager::UserDataInstance;
    if (!row || !user) return;
    InviteCodePattern = row->InviteCodePattern.value_or("");
    PlayerInviteCode = user->InviteCode;
    // An inviter with an empty id counts as none.
    IsShowInvitedReward = user->InviterInfo && !user->InviterInfo->Id.empty();
    // A row without InvitedCost counts as met, as an empty cost is.
    IsInvitedConditionCheckOk = !row->InvitedCost || row->InvitedCost->Check(user.get(), nullptr) == 0;
    InvitorRewardList = row->InvitorRewardList;
    FriendRewardList = row->FriendRewardList;
    // The static copies must come from the same row as the members above, because the view finds
    // an index in the members and the row widgets use it on these.
    CurInvitorRewardList = row->InvitorRewardList;
    CurFriendRewardList = row->FriendRewardList;
    // An item value of 9 gives level 10. Without a first item the previous level stays.
    if (row->InvitedCost && !row->InvitedCost->Items.empty() && row->InvitedCost->Items.front())
        InviteFriendsRequiredLevel = row->InvitedCost->Items.front()->GetRequireValue(nullptr) + 1;
    GameDomain = row->GameDomain.value_or("");
}

void InvitesPopupModelView::OnExecuteEventSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                                  const CommandChangeInfo& data) {
    const std::string name = command.Name().value_or("");
    if (name == GetFriendRewardCommand::WireName || name == GetInviterRewardCommand::WireName) {
        // The base reply event of a claim carries no Yield and passes unnoticed; the second event
        // brings the reward.
        if (std::shared_ptr<Yield> reward = data.As<Yield>()) RewardDistributeEvent.Invoke(reward);
    } else if (name == GetInviteFriendCommand::WireName) {
        if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
        // Set before the event, since a recomputation that still found it false would send the
        // request again.
        IsLoadingFinish = true;
        InvokeDataChangeEvent();
    } else if (name == CommitInviterCodeCommand::WireName) {
        // The payload is present only when the reply stored an inviter.
        if (data.As<InviterInfo>()) InvokeDataChangeEvent();
    }
}

void InvitesPopupModelView::Activate() {
    ModelViewBase::Activate();
    // The handler captures this, so Deactivate has to drop the subscription.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
            OnExecuteEventSuccess(command, kind, data);
        });
}

void InvitesPopupModelView::Deactivate() {
    _success.Reset();
    // Makes the next opening fetch the friend list anew.
    IsLoadingFinish = false;
    ModelViewBase::Deactivate();
}

void InvitesPopupModelView::ResetStaticFields() {
    CurInvitorRewardList.reset();
    CurFriendRewardList.reset();
    InviteFriendsRequiredLevel = 0;
    InviteCodePattern.clear();
}
