#pragma once
// The friend invitation's red points: whether a step of the inviter ladder or of the friend ladder can be
// claimed. A scene component whose state is static; it evaluates when it starts and on every success event of
// the invitation commands while enabled, and raises RedPointStateEvent after each evaluation that found a
// campaign row.

#include <cstdint>
#include <string_view>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"

class GdsFriendInvite;

class InviteRedPointManager : public engine::Component {
public:
    static inline bool CanShowInviteRewardRedPoint = false;
    static inline bool CanShowFriendRewardRedPoint = false;
    // The level an invited friend needs, from the first inviter step of the last evaluated row.
    static inline int64_t InviteFriendsRequiredLevel = 0;
    static inline Event<> RedPointStateEvent;

    static bool CanShowRedPoint() { return CanShowInviteRewardRedPoint || CanShowFriendRewardRedPoint; }
    // The number of the player's invited friends.
    static int32_t TotalInviteFriendCount();
    // Friends at or above InviteFriendsRequiredLevel, counted down the sorted friend list until the first below.
    static int32_t Reach10LevelFriendCount();
    // The campaign row of the last evaluation; null before one found a row.
    static const GdsFriendInvite* FriendInviteData() { return _friendInviteData; }
    // The first campaign row whose A/B group is empty or one of the player's; the package is not consulted.
    static const GdsFriendInvite* GetInviteDataByPlayerGroup();
    // Without a row nothing changes and no event is raised. A row with an empty inviter ladder sets no inviter
    // flag and a required level of 0.
    static void UpdateRedPointState();
    static void ResetStaticFields();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    static bool IsInviteCommand(std::string_view name);

    static inline int32_t _reach10LevelFriendCount = 0;
    static inline const GdsFriendInvite* _friendInviteData = nullptr;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
