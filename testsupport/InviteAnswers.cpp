/*
 * Answers the invitation commands from one in-memory table of invitations by player, which the
 * handlers share under a mutex. Claims are checked against the campaign row from the game data,
 * and a step's index is marked as claimed just before its reward is paid. The friend ladder
 * depends on a code committed earlier, while the inviter ladder depends on the sample friends'
 * levels and needs no code.
 */
#include "testsupport/InviteAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace invite_answers {

using Json = nlohmann::ordered_json;

Json Refused() { return Json{{"status", InviteAnswers::RefusedStatus}}; }

// The campaign the server pays: the first row of the table.
const GdsFriendInvite* Campaign() {
    const auto& table = GdsManager::IdFriendInviteDict;
    if (!table) return nullptr;
    // Keys without a record are passed over, so this is the first row that can be read; null means
    // no table or no such row, and both ladders then refuse.
    for (const std::string& id : table->Keys())
        if (const GdsFriendInvite* row = OptionalRecord(table, id)) return row;
    return nullptr;
}

// How many of the friends stand at `level` or above.
int32_t FriendsAt(int64_t level) {
    int32_t count = 0;
    // Kept in a local because items() refers to the object while the loop runs. With friends at
    // levels 12 and 3, level 10 counts 1 and level 3 counts 2.
    const Json friends = InviteAnswers::Friends();
    for (const auto& [registered, friendInfo] : friends.items())
        count += friendInfo.value("level", 0) >= level;
    return count;
}

struct Invitation {
    Json inviter;  // null until a code is taken
    // Indexes of the steps already paid, one set per ladder, so claiming step 0 of one leaves step
    // 0 of the other open.
    std::set<int64_t> inviterSteps, friendSteps;
};

// The mutex guards byPlayer, and a handler holds it for as long as it uses an Invitation from the
// map.
class Held {
public:
    std::mutex mutex;
    std::map<std::string, Invitation> byPlayer;
};

Json PaidReward(const Yield* reward) { return Paid(ResourceEntries(reward)); }

}  // namespace invite_answers

nlohmann::ordered_json InviteAnswers::Friends() {
    using Json = nlohmann::ordered_json;
    return Json{{"1699990000", {{"id", "friend_lark"}, {"level", 12}, {"nickname", "Lark"}, {"avatar", ""}}},
                {"1699995000", {{"id", "friend_wren"}, {"level", 3}, {"nickname", "Wren"}, {"avatar", ""}}}};
}

void InviteAnswers::AddInvitation(nlohmann::ordered_json& player) {
    // The player's id must be set before this call; without it the code would be just "PL".
    const std::string id = player.value("id", "");
    player["inviter_code"] = InviteCode(id);
    player["friend_invite"] = {{"id", id},
                               {"invitor_rewards", nlohmann::ordered_json::object()},
                               {"friends", Friends()},
                               {"friend_rewards", nlohmann::ordered_json::object()}};
}

void InviteAnswers::Serve(GameServer& server) {
    using namespace invite_answers;
    // Shared by the handlers, whose copies of the pointer keep the table alive after this function
    // returns.
    auto held = std::make_shared<Held>();

    server.Reply("get_invite_friend_task", Json{{"friends", Friends()}});

    server.Reply("commit_inviter_code", [held](const GameServer::Request& r) {
        const std::string player = RequestText(r, "player_id"), code = RequestText(r, "inviter_code");
        std::lock_guard lock(held->mutex);
        Invitation& invitation = held->byPlayer[player];
        // For player "7" this refuses "PL7", an empty code and any code after the first. Other
        // text is accepted, and the inviter is made up from it: "PL8" gives the id "inviter_PL8".
        if (code.empty() || code == InviteCode(player) || !invitation.inviter.is_null()) return Refused();
        invitation.inviter = Json{{"id", "inviter_" + code}, {"nickname", "Inviter " + code}, {"kingdom_id", "1"}};
        return Json{{"inviter_info", invitation.inviter}};
    });

    server.Reply("invitor_rewards", [held](const GameServer::Request& r) {
        const GdsFriendInvite* campaign = Campaign();
        const int64_t index = RequestNumber(r, "index");
        // The negative test must come before the cast, which would turn -1 into a huge index.
        if (!campaign || index < 0 || static_cast<size_t>(index) >= campaign->InvitorRewardList.size())
            return Refused();
        const GdsInvitorReward& step = *campaign->InvitorRewardList[static_cast<size_t>(index)];
        // A step asking for 2 friends at level 10 is refused here, as one sample friend reaches
        // it. This runs before the step is marked, so a refused claim doesn't use it up.
        if (FriendsAt(UserData::GetInviteTaskRequiredLevel(step.FriendRequirement.get())) < step.FriendCount)
            return Refused();
        std::lock_guard lock(held->mutex);
        // The insert both tests and marks: it reports false when the index is already in the set,
        // which refuses a second claim.
        if (!held->byPlayer[RequestText(r, "player_id")].inviterSteps.insert(index).second) return Refused();
        return PaidReward(step.InvitorRewards.get());
    });

    server.Reply("friend_rewards", [held](const GameServer::Request& r) {
        const GdsFriendInvite* campaign = Campaign();
        const int64_t index = RequestNumber(r, "index");
        if (!campaign || index < 0 || static_cast<size_t>(index) >= campaign->FriendRewardList.size())
            return Refused();
        std::lock_guard lock(held->mutex);
        Invitation& invitation = held->byPlayer[RequestText(r, "player_id")];
        // The inviter is tested first, and the short circuit then skips the insert; in the other
        // order a claim made too early would use up the step unpaid.
        if (invitation.inviter.is_null() || !invitation.friendSteps.insert(index).second) return Refused();
        return PaidReward(campaign->FriendRewardList[static_cast<size_t>(index)]->FriendReward.get());
    });
}

}  // namespace testsupport
