/*
 * Works out whether either invitation ladder has a step to claim and publishes the answer as
 * static flags and an event. An evaluation picks the campaign row for the player's A/B group,
 * takes the required friend level from it, counts the friends who reach it and compares both
 * ladders with the claim marks in the player's record. The level must be set before the friends
 * are counted, because the count reads that static. Evaluations run on start and, while enabled,
 * after a success event of an invitation command.
 */
#include "features/invites/InviteRedPointManager.h"

#include <memory>
#include <string>
#include <vector>

#include "features/invites/InviteCommands.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "player/records/SocialRecords.h"

namespace {

// A row without a group is open to everybody. A grouped row needs the player's group set to exist
// and to contain it.
bool InviteRowInGroup(const GdsFriendInvite& row, const UserData& user) {
    if (!row.AbGroup || row.AbGroup->empty()) return true;
    return user.PlayerGroup && user.PlayerGroup->contains(*row.AbGroup);
}

// The record or its map may be absent, and both cases count as unclaimed. Only the key matters,
// since a claim mark is stored empty.
bool HasInviteMark(const OptMap<int32_t, InvitorReward>* marks, int32_t id) {
    return marks && *marks && (*marks)->contains(id);
}

}  // namespace

int32_t InviteRedPointManager::TotalInviteFriendCount() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    return user ? static_cast<int32_t>(user->GetInviteFriendInfoList().size()) : 0;
}

int32_t InviteRedPointManager::Reach10LevelFriendCount() {
    int32_t reached = 0;
    if (const auto& user = UserDataUpdateManager::UserDataInstance) {
        for (const FriendInfo& f : user->GetInviteFriendInfoList()) {
            // Stopping here relies on the list running from the highest level down: with 10
            // required, levels 14, 11, 10, 7 give 3.
            if (f.Level < InviteFriendsRequiredLevel) break;
            ++reached;
        }
    }
    _reach10LevelFriendCount = reached;
    return reached;
}

const GdsFriendInvite* InviteRedPointManager::GetInviteDataByPlayerGroup() {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    const auto& table = GdsManager::IdFriendInviteDict;
    if (!user || !table) return nullptr;
    for (const std::string& id : table->Keys()) {
        const GdsFriendInvite* row = nullptr;
        if (table->TryGetValue(id, row) && row && InviteRowInGroup(*row, *user)) return row;
    }
    return nullptr;
}

void InviteRedPointManager::UpdateRedPointState() {
    const GdsFriendInvite* row = GetInviteDataByPlayerGroup();
    // The stored row is replaced even by null, while the flags and the level keep their values
    // when no row is found.
    _friendInviteData = row;
    if (!row) return;
    // A row is found only when a player exists, so the pointer needs no test below.
    const auto& user = UserDataUpdateManager::UserDataInstance;
    const GdsInvitorReward* first = row->InvitorRewardList.empty() ? nullptr : row->InvitorRewardList.front().get();
    InviteFriendsRequiredLevel = first ? UserData::GetInviteTaskRequiredLevel(first->FriendRequirement.get()) : 0;
    // The loops below only ever set the flags, so both start from false.
    CanShowInviteRewardRedPoint = false;
    CanShowFriendRewardRedPoint = false;

    const ::FriendInvite* record = user->FriendInvite.get();
    const int32_t reached = Reach10LevelFriendCount();
    for (const auto& step : row->InvitorRewardList) {
        // With steps for 1, 3 and 5 friends and 3 reached, the first two qualify; if the first is
        // marked, the second raises the flag.
        if (!step || reached < step->FriendCount) continue;
        if (HasInviteMark(record ? &record->InviterRewardDict : nullptr, step->Id)) continue;
        CanShowInviteRewardRedPoint = true;
        break;
    }
    // The friend ladder counts only for a player with a recorded inviter, and it compares the
    // player's own level.
    if (user->InviterInfo && !user->InviterInfo->Id.empty()) {
        for (const auto& step : row->FriendRewardList) {
            if (!step || user->Level < UserData::GetInviteTaskRequiredLevel(step->FriendRequirement.get())) continue;
            if (HasInviteMark(record ? &record->FriendRewardDict : nullptr, step->Id)) continue;
            CanShowFriendRewardRedPoint = true;
            break;
        }
    }
    RedPointStateEvent.Invoke();
}

bool InviteRedPointManager::IsInviteCommand(std::string_view name) {
    return name == GetInviterRewardCommand::WireName || name == GetFriendRewardCommand::WireName ||
           name == GetInviteFriendCommand::WireName || name == CommitInviterCodeCommand::WireName;
}

void InviteRedPointManager::OnEnable() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // A command without a name becomes an empty string, which equals none of the four wire
            // names.
            if (IsInviteCommand(command.Name().value_or(""))) UpdateRedPointState();
        });
}

void InviteRedPointManager::OnStart() { UpdateRedPointState(); }

void InviteRedPointManager::OnDisable() { _success.Reset(); }

void InviteRedPointManager::ResetStaticFields() {
    CanShowInviteRewardRedPoint = false;
    CanShowFriendRewardRedPoint = false;
    InviteFriendsRequiredLevel = 0;
    _reach10LevelFriendCount = 0;
    _friendInviteData = nullptr;
    RedPointStateEvent.Clear();
}

void InviteRedPointManager::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("InviteRedPointManager")) return;
    engine::ComponentRegistry::Instance().Register<InviteRedPointManager>("InviteRedPointManager", engine::PhaseNone);
}
