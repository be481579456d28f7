/*
 * Builds the requests of store purchases and free claims and turns each reply into player state
 * changes and a result event. Paid orders and free claims share one path: the reply is reduced to
 * an object, a result map is built, SettleChargeInfo works on the player state, and its ChargeInfo
 * joins the map before the success event. The transaction id request settles nothing and reshapes
 * its reply. Each command keeps its product id until the reply, because the settlement needs it.
 */
#include "features/shop/billing/ChargeCommands.h"

#include <any>
#include <exception>
#include <utility>

#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/CallerDataBuilders.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Log.h"
#include "player/ChargeItemRouting.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"

namespace {

using Json = nlohmann::ordered_json;

// Gives callers an object to search in any case: a null pointer, an array or a text all become the
// empty object. The fallback is static because a reference is returned, and a local would be gone
// before the caller reads it.
const Json& ReplyObject(const Json* reply) {
    static const Json empty = Json::object();
    return reply && reply->is_object() ? *reply : empty;
}

// The result map of a grant, settled on the player state when there is one.
Json GrantResult(std::string originalJson, std::string signature, const Json& reply) {
    return Json{{"originalJson", std::move(originalJson)}, {"signature", std::move(signature)}, {"yield", reply}};
}

// A reply member as text: a text as it is, a missing member or null as the empty text, anything else as JSON.
std::string MemberText(const Json& reply, std::string_view key) {
    const auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Without a player state nothing is settled.
ChargeInfo Unsettled(const std::string& skuId) {
    ChargeInfo info;
    info.SkuId = skuId;
    return info;
}

}  // namespace

// The order matters: rewards are granted first, then the purchase is counted, and
// ChargeItemRouting::Settle runs last, on a player state that already holds both.
ChargeInfo SettleChargeInfo(int64_t time, UserData& userData, const Json& reply, const std::string& skuId) {
    ChargeInfo info;
    info.SkuId = skuId;
    // Every grant is granted and counted, registered product or not.
    try {
        CommonRewardsGain(reply).GainRewardsByCharge(userData);
    } catch (const std::exception& error) {
        engine::Log::Error("The rewards of the purchase of " + skuId + " cannot be read and are not granted (" +
                           error.what() + "): " + reply.dump());
    }
    // The counter map is optional and is created on first use, since the next line dereferences
    // it. A product bought twice before goes from 2 to 3.
    if (!userData.SkuBuyTimes) userData.SkuBuyTimes.emplace();
    userData.SkuBuyTimes->insert_or_assign(skuId, base::WrapAdd(userData.GetSkuBuyTimes(skuId), int32_t{1}));
    const ChargeSettlement settlement = ChargeItemRouting::Settle(userData, time, skuId);
    info.ChargeItemType = settlement.Type;
    info.ChargeItemId = settlement.ChargeItemId;
    return info;
}

GoogleChargeCommand::GoogleChargeCommand(int64_t time, std::shared_ptr<::Data> data, std::string originalJson,
                                         std::string signature, int32_t status, std::string logInfo, std::string skuId)
    : AbstractUserCommand(time, std::move(data)),
      originalJson(std::move(originalJson)),
      signature(std::move(signature)),
      status(status),
      logInfo(std::move(logInfo)),
      skuId(std::move(skuId)) {}

// The request is a two-element array, the wire name and then the parameters. skuId is not added to
// them: it stays in the command for the settlement in ResponseProcess. Without player data the uid
// is sent as empty text.
Json GoogleChargeCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["original_json"] = originalJson;
    parameters["signature"] = signature;
    parameters["status"] = status;
    parameters["uid"] = Data ? Data->Id : std::string();
    parameters["log_info"] = logInfo;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void GoogleChargeCommand::ResponseProcess(const Json* reply) {
    const Json& object = ReplyObject(reply);
    const std::shared_ptr<::UserData> user = UserData();
    // A purchase of the coupon's discounted product uses the coupon up by one.
    if (user && user->CyclePackageDiscount && !user->CyclePackageDiscount->CypId.empty()) {
        const std::shared_ptr<GdsCyclePackage>* package =
            GdsManager::IdCyclePackageDictionary.get(user->CyclePackageDiscount->CypId);
        if (package && *package && (*package)->DiscountSku == skuId)
            user->CyclePackageDiscount->Count = base::WrapSub(user->CyclePackageDiscount->Count, int32_t{1});
    }
    // ConsumeEvent gets the map while it holds three members; "charge_info" is added afterwards,
    // so a handler must not look for it. The handler is tested first because calling an empty
    // std::function throws. The success event comes last and carries the complete map.
    auto result = std::make_shared<Json>(GrantResult(originalJson, signature, object));
    if (ConsumeEvent) ConsumeEvent(*result);
    (*result)["charge_info"] = user ? SettleChargeInfo(Time, *user, object, skuId) : Unsettled(skuId);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

ClaimFreeSkuCommand::ClaimFreeSkuCommand(int64_t time, std::shared_ptr<::Data> data, std::string skuId)
    : AbstractUserCommand(time, std::move(data)), skuId(std::move(skuId)) {
    // Read from the member, because the parameter of the same name was moved from in the
    // initialiser list and its content is no longer certain.
    _skuId = this->skuId;
}

Json ClaimFreeSkuCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["sku_id"] = skuId;
    return Json::array({std::string(WireName), std::move(parameters)});
}

// Gives 0 only when the table has a row with FreeClaim set. A missing row, a null row pointer and
// a cleared flag all give the same code, 100, so a caller cannot tell them apart.
int32_t ClaimFreeSkuCommand::GetResultCode() {
    const std::shared_ptr<GdsSku>* row = GdsManager::IdSkuDictionary.get(skuId);
    return row && *row && (*row)->FreeClaim ? 0 : NotFreeCode;
}

void ClaimFreeSkuCommand::ResponseProcess(const Json* reply) {
    const Json& object = ReplyObject(reply);
    auto result = std::make_shared<Json>(GrantResult("", "", object));
    const std::shared_ptr<::UserData> user = UserData();
    (*result)["charge_info"] = user ? SettleChargeInfo(Time, *user, object, skuId) : Unsettled(skuId);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

ChargeBeforeCommand::ChargeBeforeCommand(int64_t time, std::shared_ptr<::Data> data, std::string sku)
    : AbstractUserCommand(time, std::move(data)), sku(std::move(sku)) {}

Json ChargeBeforeCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["sku"] = sku;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void ChargeBeforeCommand::ResponseProcess(const Json* reply) {
    AbstractCommand::ResponseProcess(reply);
    const Json& object = ReplyObject(reply);
    // A null or non-object reply has become the empty object and so fails here too. The test is
    // for presence alone: a "transaction_id" of null passes and gives an empty orderId through
    // MemberText.
    if (!object.contains("transaction_id")) {
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, 0);
        return;
    }
    // Unlike the other members, the arguments stay JSON text: a text member comes out with its
    // quotes, and a missing member gives the word null, just as a JSON null does.
    const auto alertArgs = object.find("alter_args");
    auto result = std::make_shared<Json>(Json{{"sku", sku},
                                              {"orderId", MemberText(object, "transaction_id")},
                                              {"alertType", MemberText(object, "alter_type")},
                                              {"alertArgs", alertArgs == object.end() ? "null" : alertArgs->dump()}});
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

void RegisterChargeCommands() {
    CommandCatalogue::AddIssued<GoogleChargeCommand, std::string, std::string, int32_t, std::string, std::string>(
        GoogleChargeCommand::WireName, false);
    CommandCatalogue::AddIssued<ClaimFreeSkuCommand, std::string>(ClaimFreeSkuCommand::WireName, false);
    // Never rebuilt from a stash line or a push: the product id comes only as the caller's text datum. Built at
    // the player's clock.
    CommandCatalogue::Add(
        {std::string(ChargeBeforeCommand::WireName), CommandFamily::Player, false, false, false,
         [](int64_t, std::shared_ptr<Data>, const Json&) { return std::shared_ptr<AbstractCommand>(); }, true, true});
    CallerDataBuilders::Add(std::string(ChargeBeforeCommand::WireName),
                            [](int64_t time, std::shared_ptr<Data> data, const Json&,
                               const std::any& datum) -> std::shared_ptr<AbstractCommand> {
                                // The pointer form of any_cast gives null on another type instead
                                // of throwing. The match is exact, so a datum holding a const
                                // char* builds no command.
                                const std::string* sku = std::any_cast<std::string>(&datum);
                                if (!sku) return nullptr;
                                return std::make_shared<ChargeBeforeCommand>(time, std::move(data), *sku);
                            });
}
