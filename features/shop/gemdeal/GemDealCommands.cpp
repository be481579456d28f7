/*
 * Carries out a gem deal purchase and the two flag updates. A purchase checks its price before it
 * goes out and leaves the player data alone until the reply, which records the purchase, takes the
 * price, grants the rewards and raises the success event in that order. The flag commands share
 * one request shape, a map of set id to deal id, and change the player data in their common update
 * step.
 */
#include "features/shop/gemdeal/GemDealCommands.h"

#include <algorithm>
#include <utility>

#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/RewardReply.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

BuyGemDealCommand::BuyGemDealCommand(int64_t time, std::shared_ptr<::Data> data, std::string gemDealSetId,
                                     std::string gemDealId)
    : AbstractUserCommand(time, std::move(data)),
      GemDealSetId(std::move(gemDealSetId)),
      GemDealId(std::move(gemDealId)) {
    // Taken once from the deal's record, so the local check and the later payment use the same
    // cost object. It can be null, and both users test for that.
    _price = RequiredRecord(GdsManager::IdGemDealDictionary, GemDealId).Price;
}

Json BuyGemDealCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["gem_deal_set_id"] = GemDealSetId;
    parameters["gem_deal_id"] = GemDealId;
    return Json::array({std::string(WireName), std::move(parameters)});
}

int32_t BuyGemDealCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !_price) return 0;
    return GetCostResponseEnum(user.get(), *_price, GdsEnumTaskType::None, true, 0);
}

// With 100 gems asked and 60 held, the check fails, the copied item is lowered to 60 and those 60
// are consumed. When the check passes, the whole price is taken the normal way.
void BuyGemDealCommand::PayTakenPrice(::UserData& user, const Cost& price, std::string_view what) {
    if (price.Check(&user, nullptr) == 0) {
        ResAndItemCost(&user, price, 1);
        return;
    }
    // Spent elsewhere while the request was out: take what is held of each short item.
    Cost held;
    for (const auto& item : price.Items) {
        if (!item) continue;
        // The price object belongs to the deal's table record, so the lowered amount goes into a
        // copy and the record keeps its full price.
        std::shared_ptr<CostItem> copy = item->Copy();
        if (item->IsConsumable()) {
            const int64_t have = std::max<int64_t>(0, item->GetValue(&user, nullptr));
            if (have < item->RequireValue) {
                engine::Log::Warning(std::string(what) + ": the price of " + std::to_string(item->RequireValue) + " " +
                                     item->Id + " exceeds the " + std::to_string(have) +
                                     " held; the held amount is spent");
                copy->RequireValue = have;
            }
        }
        held.Items.push_back(std::move(copy));
    }
    held.RefreshData();
    held.Consume(&user, nullptr, 0);
}

// The price is paid before the reply's rewards are granted, so gems from the deal itself never
// count toward its price: with 60 held, 100 asked and 50 granted, the player ends with 50.
void BuyGemDealCommand::ResponseProcess(const Json* reply) {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->GemDealBuySuccess(GemDealSetId, GemDealId);
    if (_price) PayTakenPrice(*user, *_price, "buy_gem_deal " + GemDealSetId + "-" + GemDealId);
    RewardReply granted = RewardReply::Gain(*user, reply, RewardReply::Order::B, false);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(granted.Result));
}

Json GemDealFlagCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    Json ids = Json::object();
    for (const auto& [setId, dealId] : GemDealIds) ids[setId] = dealId;
    parameters["gem_deal_ids"] = std::move(ids);
    return Json::array({*Name(), std::move(parameters)});
}

// A single value that is not text rejects the whole map, while an empty object is accepted and
// gives an empty map.
std::optional<Dict<std::string>> GemDealFlagCommand::ReadIds(const Json& parameters) {
    const auto ids = parameters.find("gem_deal_ids");
    if (ids == parameters.end() || !ids->is_object()) return std::nullopt;
    Dict<std::string> map;
    for (const auto& [setId, dealId] : ids->items()) {
        if (!dealId.is_string()) return std::nullopt;
        map.insert_or_assign(setId, dealId.get<std::string>());
    }
    return map;
}

void SetGemDealHoldCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (const std::shared_ptr<::UserData> user = UserData()) user->PushGemDeal(GemDealIds);
}

void GemDealRedPointCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (const std::shared_ptr<::UserData> user = UserData()) user->GemDealRedPoint(GemDealIds);
}
