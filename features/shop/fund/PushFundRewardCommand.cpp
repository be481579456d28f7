/*
 * Turns a pushed message into a change of the player's own data. The constructor stores the
 * message, and the update step reads it, checks it and writes the tier into the user's nested map.
 */
#include "features/shop/fund/PushFundRewardCommand.h"

#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using TierMaps = Dict<OrderedMap<int32_t, int32_t>>;

}  // namespace

PushFundRewardCommand::PushFundRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                             nlohmann::ordered_json pushObject)
    : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

void PushFundRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->kingdomFundRewards) user->kingdomFundRewards.emplace();
    // The pointer shares ownership of the user while pointing at the map inside it, so its holder
    // keeps the user alive. It is set before the checks, so a rejected push still reports the map.
    changeInfo = std::shared_ptr<TierMaps>(user, &*user->kingdomFundRewards);
    auto fund = PushObject.is_object() ? PushObject.find("fund_id") : PushObject.end();
    auto count = PushObject.is_object() ? PushObject.find("count") : PushObject.end();
    // The range is tested on 64 bits before the narrowing below; otherwise 4294967296 would be
    // taken for tier 0.
    if (fund == PushObject.end() || !fund->is_string() || count == PushObject.end() || !count->is_number_integer() ||
        count->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        count->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("The fund reward push has no text \"fund_id\" or no integer \"count\": " +
                             PushObject.dump());
        return;
    }
    OrderedMap<int32_t, int32_t>& tiers = (*user->kingdomFundRewards)[fund->get<std::string>()];
    int32_t& tier = tiers[static_cast<int32_t>(count->get<int64_t>())];
    // A collected tier stays collected.
    if (tier != 1) tier = 0;
}
