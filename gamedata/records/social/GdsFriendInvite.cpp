#include "gamedata/records/social/GdsFriendInvite.h"

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Find;
using GdsRow::Int32;
using GdsRow::OptionalText;

namespace {

template <class T>
std::shared_ptr<T> PresentOrNull(const Json& object, std::string_view key) {
    const Json* value = Find(object, key);
    return value ? std::make_shared<T>(*value) : nullptr;
}

// The steps of a ladder: a null element is skipped, and every step keeps its array position as its id.
template <class Step>
std::vector<std::shared_ptr<Step>> Steps(const Json* array, std::string_view key) {
    std::vector<std::shared_ptr<Step>> steps;
    if (!array || array->is_null()) return steps;
    if (!array->is_array()) throw InvalidOperationException("Expected a JSON array under " + std::string(key) + ".");
    for (size_t i = 0; i < array->size(); ++i) {
        const Json& element = (*array)[i];
        if (element.is_null()) continue;
        if (!element.is_object())
            throw InvalidOperationException("Expected a JSON object in " + std::string(key) + ".");
        auto step = std::make_shared<Step>(element);
        step->Id = static_cast<int32_t>(i);
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace

GdsInvitorReward::GdsInvitorReward(const Json& object) {
    FriendCount = Int32(object, "friend_count");
    FriendRequirement = PresentOrNull<Cost>(object, "friend_requirment");
    InvitorRewards = PresentOrNull<Yield>(object, "invitor_rewards");
}

GdsFriendReward::GdsFriendReward(const Json& object) {
    FriendRequirement = PresentOrNull<Cost>(object, "friend_requirment");
    FriendReward = PresentOrNull<Yield>(object, "friend_rewards");
}

GdsFriendInvite::GdsFriendInvite(const Json& row) : GdsAbstractBase(row) {
    StartTime = Int32(row, "start_time", -1);
    EndTime = Int32(row, "end_time", -1);
    InvitorRequirements = std::make_shared<Cost>(GdsRow::Value(row, "invitor_requirments"));
    AbGroup = OptionalText(row, "ab_group");
    InvitorRewardList = Steps<GdsInvitorReward>(Find(row, "invitor_rewards"), "invitor_rewards");
    // A row without friend steps ends here, even when it names a domain or packages.
    if (!row.contains("friend_rewards")) return;
    FriendRewardList = Steps<GdsFriendReward>(Find(row, "friend_rewards"), "friend_rewards");
    GameDomain = OptionalText(row, "game_domain");
    InvitedCost = PresentOrNull<Cost>(row, "invited_cost");
    InviteCodePattern = OptionalText(row, "invite_code_pattern");
    const Json* areas = Find(row, "op_area");
    OpenArea = areas && !areas->is_null() ? json_rows::TextEntries(row, "op_area") : std::vector<std::string>{};
    PackageName = json_rows::TextEntries(row, "package_name");
}
