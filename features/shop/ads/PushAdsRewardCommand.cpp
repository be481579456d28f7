#include "features/shop/ads/PushAdsRewardCommand.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "base/Wrapping.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// An integer member, 0 when absent or of another kind.
int64_t IntegerOr0(const Json& push, std::string_view key) {
    auto it = push.find(key);
    return it != push.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// A text member, empty when absent or of another kind.
std::string PushTextOf(const Json& push, std::string_view key) {
    auto it = push.find(key);
    return it != push.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PushAdsRewardCommand::PushAdsRewardCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json push)
    : AbstractUserCommand(time, std::move(data)), Push(std::move(push)) {}

void PushAdsRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    // The push listener hands a push without data on as an empty object.
    if (!user || !Push.is_object() || Push.empty()) return;
    // The reward is read whole before anything changes, so a malformed push leaves the player as it was.
    std::optional<CommonRewardsGain> reward;
    try {
        reward.emplace(Push);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("push_ad_prize: the reward cannot be read (") + error.what() +
                           "): " + Push.dump());
        return;
    }
    reward->GainRewardsByCharge(*user);

    if (const std::string buildingId = PushTextOf(Push, "building_id"); !buildingId.empty() && user->Buildings)
        if (const std::shared_ptr<BuildingData>* building = user->Buildings->get(buildingId); building && *building) {
            (*building)->ResourceCollectTime = Time;
            (*building)->LastCollectWatchTowerTime = Time;
            (*building)->AccumulateFood = IntegerOr0(Push, "accumulate_food");
            (*building)->AccumulateIron = IntegerOr0(Push, "accumulate_iron");
        }

    if (AdView* view = user->AdViewDic ? user->AdViewDic->get(PushTextOf(Push, "ad_view_type")) : nullptr) {
        view->AdRemainTimes = std::max<int32_t>(0, base::WrapSub(view->AdRemainTimes, 1));
        view->CurrentBoxTimes = base::WrapAdd(view->CurrentBoxTimes, 1);
        view->LastWatchTime = Time;
    }
    changeInfo.Set(reward->GetFullYield());
}
