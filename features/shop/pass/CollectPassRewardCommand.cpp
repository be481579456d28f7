/*
 * Collects a pass reward in two stages: a local guess at the next collect time, then the values
 * from the reply. Each step looks the pass up again instead of holding the record, so it works on
 * what the user's table contains at that moment. The reply is parsed and checked before the user
 * is touched, which is why the order inside ResponseProcess matters.
 */
#include "features/shop/pass/CollectPassRewardCommand.h"

#include <optional>
#include <utility>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

CollectPassRewardCommand::CollectPassRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string passId)
    : AbstractUserCommand(time, std::move(data)), PassId(std::move(passId)) {}

// The returned pointer is borrowed from the user's table and owns nothing, so use it at once and
// don't store it.
PassData* CollectPassRewardCommand::Pass() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->Passes) return nullptr;
    const std::shared_ptr<PassData>* pass = user->Passes->get(PassId);
    return pass ? pass->get() : nullptr;
}

nlohmann::ordered_json CollectPassRewardCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["pass_id"] = PassId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t CollectPassRewardCommand::GetResultCode() {
    const PassData* pass = Pass();
    return pass && pass->CheckDailyReward(Time) ? 0 : NothingToCollect;
}

void CollectPassRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // At Time 1000 with an interval of 86400 the collect time becomes 87400. The interval is
    // widened first so that the sum is made in 64 bits.
    if (PassData* pass = Pass())
        pass->SetCollectTime(base::WrapAdd(Time, static_cast<int64_t>(pass->RewardsInterval())));
}

void CollectPassRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A null reply becomes an empty object, so the lookups below simply find nothing. The copy is
    // shared because the success event receives it too.
    auto whole = std::make_shared<nlohmann::ordered_json>(reply ? *reply : nlohmann::ordered_json::object());
    const CommonRewardsGain rewards(*whole);
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());

    // "changed_pass": the pass record as the server holds it; its id and collect time are read.
    std::optional<std::pair<std::string, int64_t>> changed;
    if (auto member = whole->find("changed_pass"); member != whole->end() && !member->is_null()) {
        // For a value that is not an object both iterators become its end, so the check below
        // throws before either is dereferenced. A missing or null "changed_pass" is accepted and
        // leaves the local collect time standing.
        const auto id = member->is_object() ? member->find("id") : member->end();
        const auto collect = member->is_object() ? member->find("collect_time") : member->end();
        if (id == member->end() || !id->is_string() || collect == member->end() || !collect->is_number_integer())
            throw FormatException(
                "\"changed_pass\": no pass record with a text \"id\" and an integer \"collect_time\"");
        changed.emplace(id->get<std::string>(), collect->get<int64_t>());
    }

    if (std::shared_ptr<::UserData> user = UserData()) {
        rewards.GainRewards(*user, ChannelType::Free);
        // The record is found by the id in the reply, not by PassId; an id the user doesn't hold
        // is passed over.
        if (changed && user->Passes)
            if (const std::shared_ptr<PassData>* pass = user->Passes->get(changed->first))
                (*pass)->SetCollectTime(changed->second);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(whole));
}
