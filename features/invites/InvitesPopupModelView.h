#pragma once
// The invitations pop-up's model: the campaign row that applies to the player (by A/B group and package), its two
// ladders, the player's code, whether an inviter is recorded or a code may be entered, and whether the friend
// list of this opening has arrived. The friend list is asked for on every recomputation until it arrives.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"

class GdsFriendInvite;
class GdsFriendReward;
class GdsInvitorReward;
class Yield;

class InvitesPopupModelView : public ModelViewBase {
public:
    using InvitorRewards = std::vector<std::shared_ptr<GdsInvitorReward>>;
    using FriendRewards = std::vector<std::shared_ptr<GdsFriendReward>>;

    // The ladders of the row last loaded, read by the ladder rows.
    static inline std::optional<InvitorRewards> CurInvitorRewardList;
    static inline std::optional<FriendRewards> CurFriendRewardList;
    // The level shown by the code input panel: the first InvitedCost item's value plus 1.
    static inline int64_t InviteFriendsRequiredLevel = 0;
    static inline std::string InviteCodePattern;
    static void ResetStaticFields();

    std::optional<InvitorRewards> InvitorRewardList;
    std::optional<FriendRewards> FriendRewardList;
    bool IsShowInvitedReward = false;
    bool IsInvitedConditionCheckOk = false;
    std::string PlayerInviteCode;
    std::string GameDomain;
    bool IsLoadingFinish = false;
    Event<const std::shared_ptr<Yield>&> RewardDistributeEvent;

    // The friend-invite row of the id when its A/B group is empty or one of the current player's groups; null
    // otherwise, for an unknown id, and before there is a player.
    static const GdsFriendInvite* GetPlayerGroupData(std::string_view id);
    // The first row that passes its group and lists the player's package; else the last row when its group
    // passes; else null.
    static const GdsFriendInvite* ChooseRow();

    void RefreshInviteFriendData();
    void UpdateInternalData() override;
    void OnExecuteEventSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& data);
    void Activate() override;
    void Deactivate() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
