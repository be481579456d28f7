#pragma once
// A friend-invitation campaign (table "FriendInvite") with its two ladders of reward steps: the inviter's and
// the invited friend's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// One inviter step: claimable once FriendCount invited friends reach the level of FriendRequirement.
class GdsInvitorReward {
public:
    GdsInvitorReward() = default;
    // "friend_count", "friend_requirment", "invitor_rewards"; a missing list leaves its field null.
    explicit GdsInvitorReward(const nlohmann::ordered_json& object);

    int32_t FriendCount = 0;                  // 0
    std::shared_ptr<Cost> FriendRequirement;  // 1: its first item's required value is the friend level
    std::shared_ptr<Yield> InvitorRewards;    // 2
    int32_t Id = -1;                          // 3: position in the list, the claim key
};

// One friend step: claimable by an invited player who reaches the level of FriendRequirement.
class GdsFriendReward {
public:
    GdsFriendReward() = default;
    // "friend_requirment", "friend_rewards"; a missing list leaves its field null.
    explicit GdsFriendReward(const nlohmann::ordered_json& object);

    std::shared_ptr<Cost> FriendRequirement;  // 0
    std::shared_ptr<Yield> FriendReward;      // 1
    int32_t Id = -1;                          // 2: position in the list, the claim key
};

class GdsFriendInvite : public GdsAbstractBase {
public:
    GdsFriendInvite() = default;
    // Every key may be missing (times give -1). Without "friend_rewards" the row ends after the inviter steps;
    // with it, "package_name" is required.
    explicit GdsFriendInvite(const nlohmann::ordered_json& row);

    int32_t StartTime = 0;                                             // 3
    int32_t EndTime = 0;                                               // 4
    std::shared_ptr<Cost> InvitorRequirements;                         // 5: to show the invite button
    std::vector<std::shared_ptr<GdsInvitorReward>> InvitorRewardList;  // 6
    std::vector<std::shared_ptr<GdsFriendReward>> FriendRewardList;    // 7
    std::optional<std::string> AbGroup;                                // 8: empty: every player
    std::optional<std::string> GameDomain;                             // 9: prefix of the shared link
    std::shared_ptr<Cost> InvitedCost;                                 // 10: to enter an inviter's code
    std::optional<std::string> InviteCodePattern;                      // 11
    std::optional<std::vector<std::string>> OpenArea;                  // 12
    std::optional<std::vector<std::string>> PackageName;               // 13: builds that show the campaign
};

template <>
struct RecordLayout<GdsInvitorReward> {
    using R = GdsInvitorReward;
    using Fields = FieldList<Field<0, &R::FriendCount>, Field<1, &R::FriendRequirement>, Field<2, &R::InvitorRewards>,
                             Field<3, &R::Id>>;
};

template <>
struct RecordLayout<GdsFriendReward> {
    using R = GdsFriendReward;
    using Fields = FieldList<Field<0, &R::FriendRequirement>, Field<1, &R::FriendReward>, Field<2, &R::Id>>;
};

template <>
struct RecordLayout<GdsFriendInvite> {
    using R = GdsFriendInvite;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::StartTime>, Field<4, &R::EndTime>, Field<5, &R::InvitorRequirements>,
                             Field<6, &R::InvitorRewardList>, Field<7, &R::FriendRewardList>, Field<8, &R::AbGroup>,
                             Field<9, &R::GameDomain>, Field<10, &R::InvitedCost>, Field<11, &R::InviteCodePattern>,
                             Field<12, &R::OpenArea>, Field<13, &R::PackageName>>;
};
