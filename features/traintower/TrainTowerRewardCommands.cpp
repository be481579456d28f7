/*
 * Builds the requests of the tower's reward commands, makes their local changes and turns the
 * replies into typed results. RequestData is common to them, with AddRequestKeys as the hook for a
 * command's own keys. Prices come from lists indexed by the purchases already made, and the ticket
 * check and the ticket payment look up the same entry. Each reply handler ends by raising
 * ExecuteSuccessEvent, which carries the result to the listeners.
 */
#include "features/traintower/TrainTowerRewardCommands.h"

#include "base/Wrapping.h"
#include "features/events/ReplyMember.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "net/records/TrainTower.h"
#include "player/CommonRewardsGain.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The entry of a daily price list for the purchases already made; null past its end.
const Cost* PriceAt(const std::vector<std::shared_ptr<Cost>>& prices, int32_t used) {
    // The count of past purchases is also the index of the next price: after two purchases,
    // prices[2] is the third one's price.
    if (used < 0 || static_cast<size_t>(used) >= prices.size()) return nullptr;
    return prices[static_cast<size_t>(used)].get();
}

// An int member of the reply, -1 when it is missing or null.
int32_t IntOrMinusOne(const Json* reply, const char* key) {
    // Null is caught here together with a missing key, while a real 0 is passed on as 0 and stays
    // distinct from -1.
    if (!reply || !reply->is_object() || !reply->contains(key) || (*reply)[key].is_null()) return -1;
    return ReadReplyMember<int32_t>(reply, key);
}

}  // namespace

nlohmann::ordered_json TrainTowerRequestCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    AddRequestKeys(parameters);
    // The request is a two-element array of name and parameters. Name is dereferenced unchecked,
    // so a command built on this class must return one.
    return Json::array({*Name(), std::move(parameters)});
}

CollectTrainTowerRewardCommand::CollectTrainTowerRewardCommand(int64_t time, std::shared_ptr<::Data> data, bool isQuick)
    : TrainTowerRequestCommand(time, std::move(data)), IsQuick(isQuick) {}

void CollectTrainTowerRewardCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["is_quick"] = IsQuick;
}

void CollectTrainTowerRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    // An ordinary collect changes nothing locally; its effects come with the reply.
    if (!IsQuick || !user || !user->TrainTower) return;
    const GdsTrainTowerSetting* setting = TrainTowerSettingOf(*user);
    if (!setting) return;
    if (const Cost* price = PriceAt(setting->QuickRewardPrice, user->TrainTower->QuickCollectTimes))
        price->Consume(user.get(), nullptr, Time);
}

void CollectTrainTowerRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Stands in for a missing reply, so the reader below gets an object in either case.
    static const Json empty = Json::object();
    // Everything is read before anything changes.
    const CommonRewardsGain read(reply ? *reply : empty);
    std::shared_ptr<TrainTower> tower;
    // When the reply has no tower record the pointer stays null, and the player's present record
    // is kept.
    if (reply && reply->is_object() && reply->contains("train_tower") && !(*reply)["train_tower"].is_null())
        tower = std::make_shared<TrainTower>(ReadReplyMember<TrainTower>(reply, "train_tower"));
    // Only the items and the equipment are granted.
    const CommonRewardsGain rewards(read.YieldResult ? read.YieldResult : std::make_shared<YieldResult>(), std::nullopt,
                                    std::nullopt, read.Equipments);
    // Without a player nothing is granted or replaced, yet the event below is still raised.
    if (const std::shared_ptr<::UserData> user = UserData()) {
        rewards.GainRewards(*user, ChannelType::Free);
        if (tower) user->TrainTower = tower;
    }
    // For display only, after the grant: the items and one piece of each new equipment.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, rewards.GetFullYield());
}

void GetTrainTowerPreRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    static const Json empty = Json::object();
    // The reward is only read and passed on; nothing is granted to the player.
    const CommonRewardsGain read(reply ? *reply : empty);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, read.YieldResult);
}

void GetTrainTowerRankCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto rank = std::make_shared<TrainTowerRankData>();
    rank->MyRank = IntOrMinusOne(reply, "rank");
    rank->Total = IntOrMinusOne(reply, "total");
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, rank);
}

int32_t BuyTrainTowerTicketsCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    const GdsTrainTowerSetting* setting = user ? TrainTowerSettingOf(*user) : nullptr;
    // Without settings there is no purchase to make today.
    if (!setting) return TrainTowerTicketBuyTimesOverMaxTime;
    const int32_t used = user->TrainTowerTicketBuyTimes;
    // The length of the price list is the daily limit: with three prices, 0 to 2 past purchases go
    // on to the price check and 3 gives the code. A null entry within the list has nothing to
    // check and passes with 0.
    if (used >= 0 && static_cast<size_t>(used) >= setting->DailyFightsPrice.size())
        return TrainTowerTicketBuyTimesOverMaxTime;
    const Cost* price = PriceAt(setting->DailyFightsPrice, used);
    return price ? price->Check(user.get(), nullptr) : 0;
}

void BuyTrainTowerTicketsCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const GdsTrainTowerSetting* setting = TrainTowerSettingOf(*user);
    if (!setting) return;
    // The price is looked up before the counter goes up; the other way round, this purchase would
    // be charged the next one's price.
    if (const Cost* price = PriceAt(setting->DailyFightsPrice, user->TrainTowerTicketBuyTimes))
        price->Consume(user.get(), nullptr, Time);
    // The tickets and the count are added even when there is no price entry to pay.
    user->SetTrainTowerTicket(base::WrapAdd(user->TrainTowerTicket, setting->DailyFightsPriceTimes));
    user->TrainTowerTicketBuyTimes = base::WrapAdd(user->TrainTowerTicketBuyTimes, 1);
}
