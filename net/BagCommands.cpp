/*
 * Spends bag items for the player and brings back what the server grants for them. Both commands
 * work the same way: GetResultCode answers 0 or a shortage code, ServerClientCommonUpdateData
 * takes the price out of the shared user data, RequestData builds the message, and ResponseProcess
 * turns the reply into rewards and raises the success event. The removal and the rewards are
 * separate steps, so nothing is gained until a reply is processed. Each step fetches the user
 * again and copes with there being none.
 */
#include "net/BagCommands.h"

#include "base/Wrapping.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/RewardReply.h"
#include "player/UserData.h"

namespace {

// The result code of a shortage of any kind.
constexpr int32_t GenericShortage = 100;

// Null for an id without a design record, so callers must test the result before reading it.
const GdsItem* ItemRecord(const std::string& itemId) { return OptionalRecord(GdsManager::IdItemDictionary, itemId); }

// The explicit array call keeps the message a two-element list, [name, parameters].
nlohmann::ordered_json WireRequest(std::string_view name, nlohmann::ordered_json parameters) {
    return nlohmann::ordered_json::array({std::string(name), std::move(parameters)});
}

}  // namespace

BagUseItemCommand::BagUseItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId,
                                     const OrderedMap<int32_t, int32_t>* yieldIndexes, int32_t count)
    : AbstractUserCommand(time, std::move(data)), _itemId(std::move(itemId)), _count(count) {
    if (yieldIndexes) _yieldIndexes = *yieldIndexes;
    // The lookup uses the member because the itemId parameter has already been moved from.
    if (const GdsItem* item = ItemRecord(_itemId)) {
        _known = true;
        _useCost = item->UseCost;
        _useYield = item->UseYield;
    }
}

nlohmann::ordered_json BagUseItemCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["item_id"] = _itemId;
    parameters["item_num"] = _count;
    nlohmann::ordered_json indexes = nlohmann::ordered_json::object();
    // JSON object keys must be text, so a choice of index 2 taken once goes out as {"2": 1}.
    // Without choices the key is still sent, with an empty object.
    for (const auto& [index, count] : _yieldIndexes) indexes[std::to_string(index)] = count;
    parameters["yield_indexes"] = std::move(indexes);
    return WireRequest(WireName, std::move(parameters));
}

int32_t BagUseItemCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !_known) return GenericShortage;
    // An item without a use cost skips this check. A cost failure returns its own code before the
    // reward is looked at.
    if (_useCost)
        if (int32_t code = GetCostResponseEnum(user.get(), *_useCost, GdsEnumTaskType::None, true, Time); code != 0)
            return code;
    return _useYield ? GetAddResponseEnum(user.get(), *_useYield) : 0;
}

void BagUseItemCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (_useCost) ResAndItemCost(user.get(), *_useCost, _count);
    user->CostItem(_itemId, _count);
}

void BagUseItemCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<YieldResult> result;
    // Without a user the reply is not read, but the event is still raised, carrying a null result.
    if (std::shared_ptr<::UserData> user = UserData())
        result = RewardReply::Gain(*user, reply, RewardReply::Order::A, true).Result;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

OpenConditionalLootCommand::OpenConditionalLootCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId,
                                                       int32_t count)
    : AbstractUserCommand(time, std::move(data)), _itemId(std::move(itemId)), _count(count) {}

nlohmann::ordered_json OpenConditionalLootCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["item_id"] = _itemId;
    parameters["item_num"] = _count;
    return WireRequest(WireName, std::move(parameters));
}

// The price in pieces, shared by the check and the removal so that the two cannot differ. With
// LuckyCostNum 5 and a count of 3 it is 15: holding 14 gives code 100, holding 15 gives 0.
int32_t OpenConditionalLootCommand::Pieces() const {
    const GdsItem* item = ItemRecord(_itemId);
    return item ? base::WrapMul(item->LuckyCostNum, _count) : 0;
}

int32_t OpenConditionalLootCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // The record is tested first because Pieces answers 0 for an unknown item, which the
    // comparison below would let pass.
    if (!user || !ItemRecord(_itemId)) return GenericShortage;
    return user->GetItemCountByItemId(_itemId) < Pieces() ? GenericShortage : 0;
}

void OpenConditionalLootCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    if (std::shared_ptr<::UserData> user = UserData()) user->CostItem(_itemId, Pieces());
}

void OpenConditionalLootCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Created before the user is looked up, so listeners get a LuckyLootReturn in either case,
    // with empty lists when there is no user.
    auto loot = std::make_shared<LuckyLootReturn>();
    if (std::shared_ptr<::UserData> user = UserData()) {
        RewardReply read = RewardReply::Gain(*user, reply, RewardReply::Order::B, true);
        loot->YieldResult = std::move(read.Result);
        loot->HeroList = std::move(read.HeroIds);
        loot->TroopList = std::move(read.TroopIds);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(loot));
}
