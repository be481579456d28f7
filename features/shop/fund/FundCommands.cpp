/*
 * Builds the requests of the fund commands, checks locally whether a reward can be collected, and
 * applies the server's replies to the player's data. For the two collect commands GetResultCode
 * answers from the user data alone, with 0 meaning allowed. Their ResponseProcess reads the whole
 * reward first, then marks the task or tier and adds the reward, and raises ExecuteSuccessEvent
 * last, so listeners see the updated player. RegisterFundCommands makes the commands known to the
 * catalogue, which can create them from typed arguments and, for three of them, from the JSON
 * parameters of a request.
 */
#include "features/shop/fund/FundCommands.h"

#include <limits>
#include <utility>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "net/CommandCatalogue.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// A request is a two-element array of name and parameters, such as ["collect_kingdom_fund_reward",
// {"id": "3", "fund_index": 2}] plus the common parameters.
Json RequestArray(std::string_view name, Json parameters) {
    return Json::array({std::string(name), std::move(parameters)});
}

// The reward of a reply read before anything changes; an empty reward when the reply names none.
CommonRewardsGain ReadRewards(const Json& reply) {
    try {
        CommonRewardsGain rewards(reply);
        // Callers pass this result on without a null check of their own, so it is filled here.
        if (!rewards.YieldResult) rewards.YieldResult = std::make_shared<YieldResult>();
        return rewards;
    } catch (const std::exception& e) {
        // Whatever exception type the parsing throws, callers see a FormatException with the same
        // message.
        throw FormatException(e.what());
    }
}

// Gives null when the parameters are not an object, the key is absent or its value is not a
// string. The pointer refers into the parameters, so it must not outlive them.
const Json* Text(const Json& parameters, const char* key) {
    auto it = parameters.is_object() ? parameters.find(key) : parameters.end();
    return it != parameters.end() && it->is_string() ? &*it : nullptr;
}

}  // namespace

// An id that does not parse as a 32-bit integer gives an empty optional, so callers must check
// before using the type.
std::optional<int32_t> ParseFundType(std::string_view fundId) { return base::TryParseInt32(fundId); }

// ---- check_fund_status

void CheckChargeFundCommand::ResponseProcess(const Json*) {
    // The reply's content is not used; listeners receive the fund id this command was created
    // with.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(FundId));
}

// ---- collect_fund

Json CollectFundTaskCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // These two keys are also what the catalogue reads to rebuild the command, so they must change
    // together with RegisterFundCommands.
    parameters["fund_id"] = FundId;
    parameters["fund_task_id"] = QuestId;
    return RequestArray(WireName, std::move(parameters));
}

// The fund must be present and open for collecting, and the quest must be known and not yet
// claimed. Each failure gives the same code, so a caller cannot tell them apart.
int32_t CollectFundTaskCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    const FundTaskData* fund = user && user->PlayerFunds ? user->PlayerFunds->get(FundId) : nullptr;
    if (!fund || !fund->IsCanCollect) return CannotCollect;
    const TaskState* state = fund->FundQuests ? fund->FundQuests->get(QuestId) : nullptr;
    if (!state || *state == TaskState::Claimed) return CannotCollect;
    return 0;
}

void CollectFundTaskCommand::ResponseProcess(const Json* reply) {
    // Reading the reward and checking its designs both come before the player is touched, so an
    // exception from either leaves the quest unmarked and nothing gained. A null reply is read as
    // an empty object and gives an empty reward.
    const CommonRewardsGain rewards = ReadRewards(reply ? *reply : Json::object());
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    if (std::shared_ptr<::UserData> user = UserData()) {
        user->GetFundTaskReward(FundId, QuestId);
        rewards.GainRewards(*user, ChannelType::Free);
    }
    // Raised even when there is no player, in which case nothing was marked or gained.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(rewards.YieldResult));
}

// ---- collect_kingdom_fund_reward

Json CollectKingdomFundRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // The fund id travels as "id" here, not as "fund_id" like in the task command; the rebuild in
    // RegisterFundCommands relies on the same keys.
    parameters["id"] = FundId;
    parameters["fund_index"] = FundIndex;
    return RequestArray(WireName, std::move(parameters));
}

// Distinguishes three refusals. With the tiers {0: 1, 1: 0}, index 0 gives TierCollected, index 1
// gives 0 and may be collected, and index 2 gives TierNotReached; a fund with no tiers at all
// gives NoKingdomTiers. Any non-zero state counts as collected here.
int32_t CollectKingdomFundRewardCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    const OrderedMap<int32_t, int32_t>* tiers =
        user && user->kingdomFundRewards ? user->kingdomFundRewards->get(FundId) : nullptr;
    if (!tiers) return NoKingdomTiers;
    const int32_t* state = tiers->get(FundIndex);
    if (!state) return TierNotReached;
    return *state != 0 ? TierCollected : 0;
}

void CollectKingdomFundRewardCommand::ResponseProcess(const Json* reply) {
    // Copies just "yield_result", so other keys of the reply that the reward reader might
    // understand are not granted.
    Json only = Json::object();
    if (reply && reply->is_object())
        if (auto it = reply->find("yield_result"); it != reply->end()) only["yield_result"] = *it;
    const CommonRewardsGain rewards = ReadRewards(only);
    if (std::shared_ptr<::UserData> user = UserData()) {
        // The reward map is optional and may not exist yet. Writing 1 for the tier makes a further
        // GetResultCode return TierCollected and the screen show the tier as collected.
        if (!user->kingdomFundRewards) user->kingdomFundRewards.emplace();
        (*user->kingdomFundRewards)[FundId][FundIndex] = 1;
        rewards.GainRewards(*user, ChannelType::Free);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(rewards.YieldResult));
}

// ---- get_fund_purchase_count

void GetFundPurchaseCountCommand::ResponseProcess(const Json* reply) {
    auto it = reply && reply->is_object() ? reply->find("count") : Json::const_iterator();
    // The order of the tests matters: for a null or non-object reply the iterator belongs to no
    // container, and the first two tests stop before it is used. A count of 1.5 or "12" fails as
    // not an integer, and 3000000000 fails as larger than an int32_t can hold.
    if (!reply || !reply->is_object() || it == reply->end() || !it->is_number_integer() ||
        it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max())
        throw FormatException("get_fund_purchase_count: the reply has no integer \"count\"");
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               std::make_shared<int32_t>(static_cast<int32_t>(it->get<int64_t>())));
}

// ---- Registration

void RegisterFundCommands() {
    using Data = ::Data;
    // Rebuilt from the request's "id".
    CommandCatalogue::Add(
        {std::string(CheckChargeFundCommand::WireName), CommandFamily::Player, false, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // A request without a string "id" gives no command.
             const Json* id = Text(parameters, "id");
             if (!id) return nullptr;
             return std::make_shared<CheckChargeFundCommand>(time, std::move(data), id->get<std::string>());
         }});
    // Stashed until answered, so rebuilt from its own "fund_id" and "fund_task_id".
    CommandCatalogue::Add(
        {std::string(CollectFundTaskCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // Both ids are required, since the pair identifies the task; with one missing no
             // command is built.
             const Json* fund = Text(parameters, "fund_id");
             const Json* quest = Text(parameters, "fund_task_id");
             if (!fund || !quest) return nullptr;
             return std::make_shared<CollectFundTaskCommand>(time, std::move(data), fund->get<std::string>(),
                                                             quest->get<std::string>());
         }});
    // Stashed until answered: rebuilt from "id" and the integer "fund_index".
    CommandCatalogue::Add(
        {std::string(CollectKingdomFundRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // The index must be a JSON integer within int32_t, so "2" in quotes or 2.5 yields no
             // command. The range is tested on the 64-bit value, before the cast could cut it down
             // to a different tier.
             const Json* id = Text(parameters, "id");
             auto index = parameters.is_object() ? parameters.find("fund_index") : parameters.end();
             if (!id || index == parameters.end() || !index->is_number_integer() ||
                 index->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                 index->get<int64_t>() > std::numeric_limits<int32_t>::max())
                 return nullptr;
             return std::make_shared<CollectKingdomFundRewardCommand>(time, std::move(data), id->get<std::string>(),
                                                                      static_cast<int32_t>(index->get<int64_t>()));
         }});
    // Has no function to rebuild it from JSON parameters; the typed entry at the end is how it is
    // created through the catalogue.
    CommandCatalogue::Add(
        {std::string(GetFundPurchaseCountCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CheckChargeFundCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string id) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CheckChargeFundCommand>(time, std::move(data), std::move(id));
        });
    // The fund and the quest are both strings, so swapping them would still compile; the order is
    // fund first, as in the constructor.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, std::string>(
        std::string(CollectFundTaskCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string fund,
           std::string quest) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CollectFundTaskCommand>(time, std::move(data), std::move(fund), std::move(quest));
        });
    // The tier index is an int32_t in the type list, the lambda and the command alike; the type
    // list and the lambda's parameters have to stay in step.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, int32_t>(
        std::string(CollectKingdomFundRewardCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string fund,
           int32_t index) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CollectKingdomFundRewardCommand>(time, std::move(data), std::move(fund), index);
        });
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(GetFundPurchaseCountCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string fund) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<GetFundPurchaseCountCommand>(time, std::move(data), std::move(fund));
        });
}
