/*
 * Carries the lucky draw's commands from the cost check through the request to the reply. A draw's
 * check picks the price and discount, the local update pays exactly those, and the reply then
 * replaces the draw's state. A refresh takes its price earlier, in its constructor. Replies meet
 * in StoreReplyState, which writes CommonData::EventDrawData by draw id, and StoredState reads it
 * back for the checks. Reply handlers read and check their members before storing, and raise the
 * success event last, so listeners already find the new state.
 */
#include "features/events/luckydraw/LuckyDrawCommands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Conversions.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"

using Json = nlohmann::ordered_json;

namespace luckydraw_commands {

// The member of the reply read into T; none when absent or null. A member of the wrong shape is a
// record_json::JsonReadError, which the pipeline reports as an unreadable reply before anything changed.
template <class T>
std::optional<T> Member(const Json* reply, const char* key) {
    // A reply that is no object is treated like one lacking the member, so callers need no check
    // of their own.
    if (!reply || !reply->is_object()) return std::nullopt;
    auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return std::nullopt;
    T value{};
    // Throws on a wrong shape, so calling Member only to discard its result is still useful as a
    // check before anything is stored.
    record_json::ReadChecked(*it, value);
    return value;
}

// Compares the discounted amount, not the design amount, with the stock: 2 at 0.8 needs 1, so a
// stock of 1 is enough. Equality passes.
bool CanPay(int32_t amount, float factor, double stock) {
    return static_cast<double>(LuckyDraw::DiscountedAmount(amount, factor)) <= stock;
}

}  // namespace luckydraw_commands

// Hands out a shared pointer to the stored object, not a copy of the state. After a reply replaces
// the entry, a holder keeps the former state alive but no longer sees updates, so look it up again
// after each reply.
std::shared_ptr<EventDraw> LuckyDraw::StoredState(std::string_view drawId) {
    std::shared_ptr<EventDraw>* state = CommonData::EventDrawData.get(drawId);
    return state ? *state : nullptr;
}

int32_t LuckyDraw::DiscountedAmount(int32_t amount, float factor) {
    // The product stays in single precision before the floor; computing it in double could land on
    // the other side of a whole number and change the price.
    const float scaled = std::floor(static_cast<float>(amount) * factor);
    // 30 at 0.4 gives 12, and 3 at 0.5 gives 1. 1 at 0.1 floors to 0 and is lifted to 1, so a
    // discount never makes a positive amount free. An amount of 0 stays 0.
    return std::max(base::ToInt32(scaled), amount > 0 ? 1 : 0);
}

std::shared_ptr<EventDraw> LuckyDraw::StoreReplyState(const Json* reply) {
    auto state = luckydraw_commands::Member<EventDraw>(reply, "event_draw");
    if (!state) return nullptr;
    auto stored = std::make_shared<EventDraw>(std::move(*state));
    // Keyed by the id inside the reply, not by the id the command asked for. A new object replaces
    // the pointer, so members absent from the reply do not survive from the former state.
    CommonData::EventDrawData.insert_or_assign(stored->BaseId, stored);
    return stored;
}

// ---- draw ----

DrawCommand::DrawCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId, int32_t times,
                         int32_t costIndex)
    : AbstractUserCommand(time, std::move(data)), DrawId(std::move(drawId)), Times(times), CostIndex(costIndex) {}

Json DrawCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["draw_id"] = DrawId;
    parameters["times"] = Times;
    parameters["cost_index"] = CostIndex;
    return Json::array({std::string(WireName), std::move(parameters)});
}

// Looks up the price list for one or ten draws, takes the tier from the player's earlier draws,
// then the alternative at CostIndex, and tests it against the player's stock. Only a pass fills
// price_ and discount_, which the payment reads.
int32_t DrawCommand::GetResultCode() {
    // A refused check must not leave the price of an earlier pass behind for
    // ServerClientCommonUpdateData to pay.
    price_.reset();
    const bool ten = Times == LuckyDraw::Ten;
    // The same code answers missing data, a bad tier and a bad cost index; it depends only on
    // whether ten draws were asked for.
    const int32_t outOfRange = ten ? LuckyDraw::EventDrawNotHaveTen : LuckyDraw::EventDrawNotEnough;
    std::shared_ptr<::UserData> user = UserData();
    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, DrawId);
    if (!user || !design || !LuckyDraw::StoredState(DrawId)) {
        engine::Log::Warning("DrawCommand: the draw \"" + DrawId + "\" has no design row or no stored state");
        return outOfRange;
    }
    const auto& tiers = ten ? design->PurchaseTenPrice : design->PurchasePrice;
    // A ten-draw without prices is an ordinary design choice, so it is refused without the warning
    // that a broken index gets.
    if (ten && tiers.empty()) return LuckyDraw::EventDrawNotHaveTen;
    const int32_t tier = user->GetCostTimesIndex(Times, DrawId);
    // Times other than 1 and 10 are refused here too, since they would otherwise be priced from
    // the single-draw list. The sign of the tier is tested before it is used as an unsigned index.
    if ((Times != LuckyDraw::Single && !ten) || tier < 0 || tier >= static_cast<int32_t>(tiers.size())) {
        engine::Log::Warning("DrawCommand: the draw \"" + DrawId + "\" has no price tier " + std::to_string(tier) +
                             " for " + std::to_string(Times));
        return outOfRange;
    }
    const GdsEventDraw::CostList& alternatives = tiers[static_cast<size_t>(tier)];
    // A tier that exists but lists no alternatives also means that no ten-draw is offered at this
    // point.
    if (ten && alternatives.empty()) return LuckyDraw::EventDrawNotHaveTen;
    const int32_t count = static_cast<int32_t>(alternatives.size());
    if (CostIndex < 0 || CostIndex >= count || !alternatives[static_cast<size_t>(CostIndex)]) {
        engine::Log::Warning("DrawCommand: the draw \"" + DrawId + "\" has no alternative " +
                             std::to_string(CostIndex) + " at tier " + std::to_string(tier));
        return outOfRange;
    }
    const std::shared_ptr<Cost>& cost = alternatives[static_cast<size_t>(CostIndex)];
    // Read once and kept with the price, so the check and the payment work from one factor.
    const float discount = user->GetDiscount(Times, DrawId);
    // Only the last alternative may be paid with a resource, and only when it has a resource list.
    // With two alternatives, index 0 is tested by its items, and index 1 by its resource if it has
    // one, otherwise by its items.
    const bool resource = CostIndex >= count - 1 && cost->CostResourceList && !cost->CostResourceList->empty();
    if (resource) {
        const ResourceNumberGroup& entry = cost->CostResourceList->front();
        const double stock = static_cast<double>(user->GetResourceCountByResourceType(entry.ResourceType));
        if (!luckydraw_commands::CanPay(entry.ResourceNumber, discount, stock)) return LuckyDraw::EventDrawNotEnough;
    } else if (cost->CostItemList) {
        // Every item entry must be covered by its own stock; the first shortage refuses the draw.
        for (const ItemNumberGroup& entry : *cost->CostItemList)
            if (!luckydraw_commands::CanPay(entry.ItemNumber, discount, user->GetItemCountByItemId(entry.ItemId)))
                return LuckyDraw::EventDrawNotEnough;
    }
    price_ = cost;
    discount_ = discount;
    return 0;
}

void DrawCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    // Without a passed check there is no price, so nothing is taken.
    if (!user || !price_) return;
    // Paid at the factor the check used (and the page showed), so a price that passed never takes more than the
    // player holds.
    ResAndItemCostF(user.get(), *price_, static_cast<double>(discount_));
}

// Works in two stages: everything that can throw is read first, then the state, the exhausted mark
// and the rewards are applied, and the result is announced at the end.
void DrawCommand::ResponseProcess(const Json* reply) {
    // The rewards reader needs an object, so a missing or odd reply is read as an empty one.
    const Json members = reply && reply->is_object() ? *reply : Json::object();
    // Read and checked whole first, so a malformed member or an unknown unit leaves everything as it was.
    const CommonRewardsGain rewards(members);
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    auto indexes = luckydraw_commands::Member<std::vector<int32_t>>(reply, "indexes");
    // The value is dropped on purpose: this read only raises the error for a malformed state
    // before StoreReplyState reads it again and stores it.
    luckydraw_commands::Member<EventDraw>(reply, "event_draw");

    std::shared_ptr<EventDraw> state = LuckyDraw::StoreReplyState(reply);
    std::shared_ptr<::UserData> user = UserData();
    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, DrawId);
    // Only a design with DrawOff set is marked exhausted, and only when this reply carried a
    // state; the stored state of an earlier reply is not consulted.
    if (user && design && design->DrawOff && state) {
        const GdsJackPot* pot = OptionalRecord(GdsManager::IdJackPotDictionary, state->BotId);
        if (!pot)
            engine::Log::Warning("DrawCommand: the draw \"" + DrawId + "\" names no jackpot \"" + state->BotId + "\"");
        else if (state->GainItems.size() >= pot->JackpotItem.size()) {
            // The dictionary is optional on the player and is created by the first draw to run
            // out. The test above compares entry counts: three GainItems entries against a plate
            // of three cells mark the draw.
            if (!user->ExpireDrawDictionary) user->ExpireDrawDictionary.emplace();
            user->ExpireDrawDictionary->insert_or_assign(DrawId, true);
        }
    }
    // The units are added under their reply ids and shown after the rewards; the rewards are gained once on
    // the free channel.
    if (user) rewards.GainRewards(*user, ChannelType::Free);
    auto result = std::make_shared<DrawResult>();
    result->YieldResult = rewards.GetFullYield();
    // Without "indexes" in the reply, Index keeps its default, and the result is still handed on.
    if (indexes) result->Index = std::move(*indexes);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}

// ---- refresh ----

RefreshEventDrawCommand::RefreshEventDrawCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId,
                                                 bool isSelf, bool useItem)
    : AbstractUserCommand(time, std::move(data)), DrawId(std::move(drawId)), IsSelf(isSelf), UseItem(useItem) {
    // System and coupon refreshes need no price, so price_ stays null for them and the design is
    // not looked up.
    if (!IsSelf || UseItem) return;
    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, DrawId);
    std::shared_ptr<EventDraw> state = LuckyDraw::StoredState(DrawId);
    if (!design || !state || !design->DailyRefreshPrices || design->DailyRefreshPrices->empty()) {
        engine::Log::Warning("RefreshEventDrawCommand: the draw \"" + DrawId + "\" has no refresh price");
        return;
    }
    const auto& prices = *design->DailyRefreshPrices;
    // A negative count from the server counts as none.
    const int32_t done = std::max(state->UseGemSelfRefreshTimes, 0);
    // The last price repeats once the list is used up: with two prices, 0 refreshes done takes the
    // first, and 1 or 5 take the second. The price is fixed at construction, so a command kept
    // across a refresh still carries the older price.
    price_ = prices[static_cast<size_t>(std::min(done, static_cast<int32_t>(prices.size()) - 1))];
}

Json RefreshEventDrawCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["draw_id"] = DrawId;
    parameters["is_self"] = IsSelf;
    parameters["use_item"] = UseItem;
    return Json::array({std::string(WireName), std::move(parameters)});
}

int32_t RefreshEventDrawCommand::GetResultCode() {
    // A refresh by the system costs the player nothing, so it passes even without a user.
    if (!IsSelf) return 0;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return LuckyDraw::CostCheckFailed;
    if (UseItem) {
        const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, DrawId);
        // The three conditions run in this order because the item count needs the design's coupon
        // id, and an empty id names no coupon.
        if (!design || design->RefreshItem.empty() || user->GetItemCountByItemId(design->RefreshItem) < 1)
            return LuckyDraw::CostCheckFailed;
        return 0;
    }
    // Null here means that the constructor found no design row, stored state or price list, and
    // has already logged it.
    if (!price_) return LuckyDraw::CostCheckFailed;
    return GetCostResponseEnum(user.get(), *price_, GdsEnumTaskType::None, true, 0);
}

// Mirrors the branches of GetResultCode, so what is taken is what was checked: one coupon, the
// price once, or nothing.
void RefreshEventDrawCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    if (!IsSelf) return;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (UseItem) {
        if (const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, DrawId))
            user->CostItem(design->RefreshItem, 1);
    } else if (price_) {
        ResAndItemCost(user.get(), *price_, 1);
    }
}

void RefreshEventDrawCommand::ResponseProcess(const Json* reply) {
    CommandChangeInfo info;
    // Without "event_draw" the information stays empty, but the event below is still raised, so
    // listeners must accept a success without a state.
    if (std::shared_ptr<EventDraw> state = LuckyDraw::StoreReplyState(reply)) info = state;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, info);
}

// ---- show ----

ShowEventDrawCommand::ShowEventDrawCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId)
    : AbstractUserCommand(time, std::move(data)), DrawId(std::move(drawId)) {}

Json ShowEventDrawCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // The draw's id travels as "id" here, while the draw, refresh and record requests send it as
    // "draw_id".
    parameters["id"] = DrawId;
    return Json::array({std::string(WireName), std::move(parameters)});
}

// Stores the state and the two page-wide values, then passes the records on without keeping them.
// A value missing from the reply leaves its stored one as it was.
void ShowEventDrawCommand::ResponseProcess(const Json* reply) {
    // Every member is read before any is stored.
    luckydraw_commands::Member<EventDraw>(reply, "event_draw");
    auto next = luckydraw_commands::Member<int64_t>(reply, "next_refresh_time");
    auto remain = luckydraw_commands::Member<int32_t>(reply, "remain_charge_times");
    auto records = luckydraw_commands::Member<std::vector<std::shared_ptr<EventDrawRecordsData>>>(reply, "records");
    LuckyDraw::StoreReplyState(reply);
    if (next) CommonData::EventDrawNextRefreshTime = *next;
    if (remain) CommonData::EventDrawRemainChargeTimes = *remain;
    // A reply without "records" hands on an empty list instead of a null pointer, so listeners can
    // loop over it directly.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               std::make_shared<std::vector<std::shared_ptr<EventDrawRecordsData>>>(
                                   records.value_or(std::vector<std::shared_ptr<EventDrawRecordsData>>{})));
}

// ---- record read ----

ReadEventDrawRecordsCommand::ReadEventDrawRecordsCommand(int64_t time, std::shared_ptr<::Data> data, std::string drawId,
                                                         int32_t minScore, int32_t maxScore)
    : AbstractUserCommand(time, std::move(data)), DrawId(std::move(drawId)), MinScore(minScore), MaxScore(maxScore) {}

Json ReadEventDrawRecordsCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["draw_id"] = DrawId;
    parameters["min_score"] = MinScore;
    parameters["max_score"] = MaxScore;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ReadEventDrawRecordsCommand::ResponseProcess(const Json* reply) {
    auto records = std::make_shared<ReadEventDrawRecordData>();
    // The whole reply is read as one record object, so there is no member lookup. Without an
    // object reply the listeners get a default-built one.
    if (reply && reply->is_object()) record_json::ReadChecked(*reply, *records);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, records);
}

// ---- push ----

PushEventDrawRecordCommand::PushEventDrawRecordCommand(int64_t time, std::shared_ptr<::Data> data, Json pushObject)
    : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

// The record comes from the pushed object given at construction, not from a reply. It therefore
// has to be read, published through changeInfo and announced here, as ResponseProcess does nothing
// for this command.
void PushEventDrawRecordCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::optional<EventDrawRecordsData> record;
    // An unreadable push is logged and dropped here and does not reach the caller as an exception;
    // record then stays empty and the method returns below.
    try {
        record = luckydraw_commands::Member<EventDrawRecordsData>(&PushObject, "event_draw_record");
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Warning(std::string("PushEventDrawRecordCommand: an unreadable record: ") + e.what());
    }
    if (!record) return;
    auto shared = std::make_shared<EventDrawRecordsData>(std::move(*record));
    // The caller's changeInfo and the event share one record object.
    changeInfo = shared;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, changeInfo);
}

// ---- catalogue ----

void RegisterLuckyDrawCommands() {
    // Sent by the lucky draw page; never stashed.
    CommandCatalogue::AddIssued<DrawCommand, std::string, int32_t, int32_t>(DrawCommand::WireName, false);
    // The template arguments after the command repeat its constructor's parameters behind time and
    // data: draw id, isSelf, useItem. Changing that constructor means changing this row as well.
    CommandCatalogue::AddIssued<RefreshEventDrawCommand, std::string, bool, bool>(RefreshEventDrawCommand::WireName,
                                                                                  false);
    CommandCatalogue::AddIssued<ShowEventDrawCommand, std::string>(ShowEventDrawCommand::WireName, false);
    // The server's prize push, built from any pushed object.
    CommandRow push;
    push.Name = std::string(PushEventDrawRecordCommand::WireName);
    push.Automatic = true;
    push.Pushable = true;
    push.Clock = true;
    // The pushed object is passed on whole; the command itself looks for "event_draw_record" in
    // it.
    push.Build = [](int64_t time, std::shared_ptr<Data> data,
                    const Json& parameters) -> std::shared_ptr<AbstractCommand> {
        return std::make_shared<PushEventDrawRecordCommand>(time, std::move(data), parameters);
    };
    CommandCatalogue::Add(std::move(push));
}
