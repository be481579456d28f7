// Friend invitations, avatar parts and the client-version rule for meeting other players.

#include <algorithm>
#include <cstdint>
#include <string>

#include "foundation/Utility.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

// Only the first item of the cost is read. A missing cost or item gives 0 as the required level.
int32_t UserData::GetInviteTaskRequiredLevel(const Cost* cost) {
    if (!cost || cost->Items.empty() || !cost->Items.front()) return 0;
    // The value is clamped before narrowing, so 3000000000 becomes 2147483647 rather than a
    // negative level that would let everyone qualify.
    return static_cast<int32_t>(
        std::clamp<int64_t>(cost->Items.front()->GetRequireValue(nullptr), INT32_MIN, INT32_MAX));
}

// Returns copies, so changing them leaves the stored invitation data untouched.
std::vector<FriendInfo> UserData::GetInviteFriendInfoList() const {
    std::vector<FriendInfo> friends;
    if (!FriendInvite || !FriendInvite->FriendInfoDict) return friends;
    for (const auto& [registered, info] : *FriendInvite->FriendInfoDict) {
        FriendInfo entry = info;
        // The registration time is the dictionary's key, and it is copied into the entry because
        // the sort and the callers see only the entry.
        entry.RegisterTimestamp = registered;
        friends.push_back(std::move(entry));
    }
    std::ranges::stable_sort(friends, [](const FriendInfo& a, const FriendInfo& b) {
        // Higher levels come first. Equal levels are ordered by the registration time narrowed to
        // 32 bits, the greater value first.
        if (a.Level != b.Level) return a.Level > b.Level;
        return static_cast<int32_t>(a.RegisterTimestamp) > static_cast<int32_t>(b.RegisterTimestamp);
    });
    return friends;
}

// Counts every friend who reaches the level, without stopping at the reward's FriendCount.
int32_t UserData::GetUpToStandardCount(const GdsInvitorReward& invitorReward) const {
    const int32_t level = GetInviteTaskRequiredLevel(invitorReward.FriendRequirement.get());
    const std::vector<FriendInfo> friends = GetInviteFriendInfoList();
    return static_cast<int32_t>(std::ranges::count_if(friends, [&](const FriendInfo& f) { return f.Level >= level; }));
}

bool UserData::CheckInviterRewardConditions(const GdsInvitorReward& inviteReward) const {
    const std::vector<FriendInfo> friends = GetInviteFriendInfoList();
    // Too few friends can never satisfy the reward, whatever their levels. The size is cast to a
    // signed type so that a negative FriendCount is not compared as a huge unsigned number.
    if (static_cast<int64_t>(friends.size()) < inviteReward.FriendCount) return false;
    const int32_t level = GetInviteTaskRequiredLevel(inviteReward.FriendRequirement.get());
    int32_t counted = 0;
    for (const FriendInfo& f : friends) {
        if (f.Level >= level) ++counted;
        // Stops as soon as enough friends qualify: with a FriendCount of 2, a required level of 10
        // and levels 30, 12 and 8, the second friend settles it.
        if (counted >= inviteReward.FriendCount) return true;
    }
    return false;
}

bool UserData::InviteTaskCollected(const GdsInvitorReward& invitorReward) { return HasInviterReward(invitorReward.Id); }

bool UserData::FriendTaskCollected(const GdsFriendReward& friendReward) { return HasFriendReward(friendReward.Id); }

std::vector<std::string> UserData::GetAvatars(int32_t type) {
    // The dictionary is emptied before each rebuild because AddAvatar appends without looking for
    // duplicates.
    _avatarDic = {};
    if (Avatars) {
        std::vector<std::string> owned;
        for (const auto& [id, count] : *Avatars) {
            if (count < 1) continue;
            const int64_t* expiry = LimitedTimeAvatars ? LimitedTimeAvatars->get(id) : nullptr;
            // A part without an expiry entry does not lapse. One whose expiry equals UpdateTime
            // still counts, since only an earlier time drops it.
            if (expiry && *expiry < UpdateTime) continue;
            owned.push_back(id);
        }
        // AddAvatar may add to Avatars, so the walk above takes the ids first.
        for (const std::string& id : owned) AddAvatar(id);
    }
    const std::vector<std::string>* parts = _avatarDic.get(type);
    return parts ? *parts : std::vector<std::string>{};
}

// An id without a record is ignored. Otherwise the part is entered in Avatars with a count of 1 if
// it is new there, an existing count being kept, and its id is appended to the list of its type.
void UserData::AddAvatar(std::string_view id) {
    const GdsPlayerAvatar* part = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, id);
    if (!part) return;
    if (!Avatars) Avatars.emplace();
    if (!Avatars->contains(id)) Avatars->insert_or_assign(std::string(id), 1);
    if (std::vector<std::string>* parts = _avatarDic.get(part->Type))
        parts->push_back(std::string(id));
    else
        _avatarDic.insert_or_assign(part->Type, std::vector<std::string>{std::string(id)});
}

bool UserData::CheckClientVersion(std::string_view myClientVersion, std::string_view targetClientVersion) const {
    // With the arena check switched off any two versions may meet. Otherwise the player's own
    // version must be equal to or newer than the target's, so swapping the arguments can change
    // the answer.
    if (!ArenaVersionCheck()) return true;
    return Foundation::Utility::VersionCompare(myClientVersion, targetClientVersion) !=
           Foundation::VersionCompareResult::LessThan;
}
