/*
 * Reads a friend-invitation campaign and the steps of its two reward ladders from a JSON row. The
 * campaign's constructor reads its own fields and passes each ladder to Steps, which builds one
 * record per element and numbers it. Reading order matters, since a row without friend steps
 * returns early and leaves the later fields at their defaults.
 */
#include "gamedata/records/social/GdsFriendInvite.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

namespace {

// The steps of a ladder: a null element is skipped, and every step keeps its array position as its id.
template <class Step>
std::vector<std::shared_ptr<Step>> Steps(const Json* array, std::string_view key) {
    std::vector<std::shared_ptr<Step>> steps;
    if (!array || array->is_null()) return steps;
    // The returned value is not needed; the call is there to check the kind before the loop
    // indexes the array.
    json_rows::ArrayOf(*array, key);
    for (size_t i = 0; i < array->size(); ++i) {
        const Json& element = (*array)[i];
        if (element.is_null()) continue;
        auto step = std::make_shared<Step>(json_rows::ObjectOf(element, key));
        // Ids can have holes: [x, null, y] gives two steps with ids 0 and 2, so an id is not an
        // index into the returned vector.
        step->Id = static_cast<int32_t>(i);
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace

GdsInvitorReward::GdsInvitorReward(const Json& object) {
    FriendCount = Int32(object, "friend_count");
    FriendRequirement = json_rows::RecordIfPresent<Cost>(object, "friend_requirment");
    InvitorRewards = json_rows::RecordIfPresent<Yield>(object, "invitor_rewards");
}

GdsFriendReward::GdsFriendReward(const Json& object) {
    FriendRequirement = json_rows::RecordIfPresent<Cost>(object, "friend_requirment");
    FriendReward = json_rows::RecordIfPresent<Yield>(object, "friend_rewards");
}

GdsFriendInvite::GdsFriendInvite(const Json& row) : GdsAbstractBase(row) {
    // A missing time gives -1 here, while a default-constructed record holds 0.
    StartTime = Int32(row, "start_time", -1);
    EndTime = Int32(row, "end_time", -1);
    InvitorRequirements = std::make_shared<Cost>(GdsRow::Value(row, "invitor_requirments"));
    AbGroup = GdsRow::OptionalText(row, "ab_group");
    InvitorRewardList = Steps<GdsInvitorReward>(GdsRow::Find(row, "invitor_rewards"), "invitor_rewards");
    // A row without friend steps ends here, even when it names a domain or packages.
    if (!row.contains("friend_rewards")) return;
    FriendRewardList = Steps<GdsFriendReward>(GdsRow::Find(row, "friend_rewards"), "friend_rewards");
    GameDomain = GdsRow::OptionalText(row, "game_domain");
    InvitedCost = json_rows::RecordIfPresent<Cost>(row, "invited_cost");
    InviteCodePattern = GdsRow::OptionalText(row, "invite_code_pattern");
    OpenArea = json_rows::TextEntriesOrEmpty(row, "op_area");
    PackageName = json_rows::TextEntries(row, "package_name");
}
