/*
 * Carries out the exchange shops' requests on the player's data in steps: a result code check, a
 * local change that pays, and a reply handler that applies what the server granted. The exchange
 * command pays its price locally but lowers the slot and gains the rewards in ResponseProcess,
 * while a refresh replaces the shop's whole record from the reply. SlotEntry is the shared way
 * into the player's record, used both to read the exchanges left and to lower them. Registration
 * tells the catalogue how to build the commands, including rebuilding a stashed exchange from its
 * JSON parameters.
 */
#include "features/shop/exchange/ExchangeShopCommands.h"

#include <cstdint>
#include <utility>

#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"

namespace exchange_commands {

using Json = nlohmann::ordered_json;

// The slot's entry in the player's record of the shop; null when the shop or the slot is unknown.
int32_t* SlotEntry(UserData& user, std::string_view shopId, int32_t index) {
    // The dictionaries are optional at both levels, so each is tested before its lookup. The
    // pointer returned leads into the player's own record: ResponseProcess lowers the slot by
    // writing through it.
    if (!user.ExchangeShopDictionary) return nullptr;
    ExchangeShopData* shop = user.ExchangeShopDictionary->get(shopId);
    if (!shop || !shop->ShopItemsDictionary) return nullptr;
    return shop->ShopItemsDictionary->get(index);
}

// The integer under key of a stashed request; none when it is missing or no integer within int32.
std::optional<int32_t> IntMember(const Json& parameters, const char* key) {
    // A fraction such as 1.5 or a number in quotes is refused here, not converted.
    auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_number_integer()) return std::nullopt;
    // Read as 64 bits first so the range can be tested before narrowing: 3000000000 gives none
    // instead of wrapping to a negative count.
    const int64_t value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Gives none when the key is missing or holds something other than a string; an empty string still
// counts as present.
std::optional<std::string> TextMember(const Json& parameters, const char* key) {
    auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace exchange_commands

int32_t ExchangeShop::ExchangesLeft(const UserData& user, std::string_view shopId, int32_t index) {
    // The cast lets reading share the lookup that ResponseProcess writes through; nothing is
    // changed here.
    const int32_t* left = exchange_commands::SlotEntry(const_cast<UserData&>(user), shopId, index);
    return left ? *left : 0;
}

// ---- exchange ----

ExchangeShopCommand::ExchangeShopCommand(int64_t time, std::shared_ptr<::Data> data, std::string shopId,
                                         std::string itemId, int32_t index, int32_t num)
    : AbstractUserCommand(time, std::move(data)),
      ShopId(std::move(shopId)),
      ItemId(std::move(itemId)),
      Index(index),
      Num(num) {
    // Looked up once from the item id, so the check and the payment work from the same price. It
    // stays null when the item is unknown or has no InputData, and both later uses test for that.
    if (const GdsShopItem* item = OptionalRecord(GdsManager::IdShopItemDictionary, ItemId)) price_ = item->InputData;
}

nlohmann::ordered_json ExchangeShopCommand::RequestData() const {
    exchange_commands::Json parameters = GetCommonRequestParam();
    parameters["shop_id"] = ShopId;
    parameters["index"] = Index;
    parameters["item_id"] = ItemId;
    parameters["num"] = Num;
    return exchange_commands::Json::array({std::string(WireName), std::move(parameters)});
}

int32_t ExchangeShopCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return ExchangeShop::SoldOut;
    // With 3 exchanges left, a count of 3 goes on to the price check, while 0 or 4 ends with
    // SoldOut. An unknown shop or slot reads as 0 left and ends the same way.
    const int32_t left = ExchangeShop::ExchangesLeft(*user, ShopId, Index);
    // A count outside 1..left would pay a negative price or drive the slot below 0 at the reply.
    if (left < 1 || Num < 1 || Num > left) return ExchangeShop::SoldOut;
    if (!price_) return 0;
    // The check needs the total, so the unit price is multiplied first; the payment below instead
    // passes the unit price and the count separately.
    return price_->Multiply(Num)->Check(user.get(), nullptr);
}

void ExchangeShopCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    const std::shared_ptr<::UserData> user = UserData();
    // Only the payment is made here. The slot's count stays as it is until ResponseProcess, so the
    // exchanges left still include this exchange while the reply is awaited.
    if (user && price_) ResAndItemCost(user.get(), *price_, Num);
}

void ExchangeShopCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A missing reply, or one that is not an object, goes through the same steps as a reply
    // without members.
    const exchange_commands::Json members = reply && reply->is_object() ? *reply : exchange_commands::Json::object();
    // Read and checked whole first, so a malformed member or an unknown unit leaves the player as it was.
    const CommonRewardsGain rewards(members);
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Lowers the slot by the count but stops at 0: 5 left and a count of 2 gives 3, while 2
        // left and a count of 3 gives 0. An unknown slot is skipped and the rewards are still
        // gained.
        if (int32_t* left = exchange_commands::SlotEntry(*user, ShopId, Index); left && *left >= 1)
            *left = *left > Num ? *left - Num : 0;
        // Equipment is not part of an exchange; the reward items, heroes and troops are.
        const CommonRewardsGain granted(rewards.YieldResult, rewards.Heroes, rewards.Troops, std::nullopt);
        granted.GainRewards(*user, ChannelType::Free);
    }
    // The entries to show are made from the reply's members, not from the narrowed rewards granted
    // above.
    auto handed = std::make_shared<exchange_commands::Json>(
        exchange_commands::Json{{"yield", rewards.DisplayEntries(members)}, {"shop_id", ShopId}, {"item_id", Index}});
    // Raised after the player's data has changed, so a listener that reads the slot or the rewards
    // finds the new state.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(handed)));
}

// ---- refresh ----

ExchangeShopRefreshCommand::ExchangeShopRefreshCommand(int64_t time, std::shared_ptr<::Data> data, std::string shopId,
                                                       bool bySelf, std::shared_ptr<Cost> cost)
    : AbstractUserCommand(time, std::move(data)), ShopId(std::move(shopId)), BySelf(bySelf), Price(std::move(cost)) {}

nlohmann::ordered_json ExchangeShopRefreshCommand::RequestData() const {
    exchange_commands::Json parameters = GetCommonRequestParam();
    parameters["shop_id"] = ShopId;
    parameters["by_self"] = BySelf;
    return exchange_commands::Json::array({std::string(WireName), std::move(parameters)});
}

void ExchangeShopRefreshCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    // A fetch leaves here without touching the player; paying takes both the by-self flag and a
    // price.
    if (!BySelf || !Price) return;
    if (const std::shared_ptr<::UserData> user = UserData()) ResAndItemCost(user.get(), *Price, 1);
}

void ExchangeShopRefreshCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto record = std::make_shared<ExchangeShopData>();
    // When the reply is no object, the iterator is a default one. The next condition tests the
    // reply again before comparing it, so that iterator is never compared or read.
    const auto it = reply && reply->is_object() ? reply->find("shop_data") : exchange_commands::Json::const_iterator{};
    if (!reply || !reply->is_object() || it == reply->end() || !it->is_object())
        throw record_json::JsonReadError("the refresh reply has no \"shop_data\" object");
    // The record is filled apart from the player's data, so an exception up to this point leaves
    // the stored shop as it was.
    record_json::AtPath("shop_data", [&] { record_json::ReadChecked(*it, *record); });
    if (std::shared_ptr<::UserData> user = UserData()) {
        // The player may have no exchange shop dictionary yet, so the first refresh creates it.
        if (!user->ExchangeShopDictionary) user->ExchangeShopDictionary.emplace();
        // The whole record is replaced, not merged, so slots of the earlier roll that are missing
        // from the new one disappear.
        user->ExchangeShopDictionary->insert_or_assign(ShopId, *record);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(record)));
}

// ---- jade ----

ExchangeJadeToGemCommand::ExchangeJadeToGemCommand(int64_t time, std::shared_ptr<::Data> data, int32_t jade)
    : AbstractUserCommand(time, std::move(data)), Jade(jade) {}

nlohmann::ordered_json ExchangeJadeToGemCommand::RequestData() const {
    exchange_commands::Json parameters = GetCommonRequestParam();
    parameters["jade"] = Jade;
    parameters["channel"] = "google";
    return exchange_commands::Json::array({std::string(WireName), std::move(parameters)});
}

int32_t ExchangeJadeToGemCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // Spending more than is held would throw in the local change.
    if (!user || Jade < 1 || Jade > user->GetJade()) return ExchangeShop::BadJadeAmount;
    return 0;
}

void ExchangeJadeToGemCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // Jade is spent before gems are added, so if the spending throws, no gems have been given.
    user->ConsumeJade(Jade, PlatformType::Android);
    user->AddGem(Jade, ChannelType::Android);
}

// ---- registration ----

void RegisterExchangeShopCommands() {
    // Stashed until answered: rebuilt from its "shop_id", "item_id", "index" and "num"; null for any other
    // shape. A count outside the slot's exchanges is refused by the check when the rebuilt command runs.
    CommandCatalogue::Add({std::string(ExchangeShopCommand::WireName), CommandFamily::Player, true, false, false,
                           [](int64_t time, std::shared_ptr<Data> data,
                              const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                               if (!parameters.is_object()) return nullptr;
                               auto shop = exchange_commands::TextMember(parameters, "shop_id");
                               auto item = exchange_commands::TextMember(parameters, "item_id");
                               auto index = exchange_commands::IntMember(parameters, "index");
                               auto num = exchange_commands::IntMember(parameters, "num");
                               // All four members are required; a missing or mistyped one gives no
                               // command instead of one with default values.
                               if (!shop || !item || !index || !num) return nullptr;
                               return std::make_shared<ExchangeShopCommand>(time, std::move(data), std::move(*shop),
                                                                            std::move(*item), *index, *num);
                           }});
    // Shop and item are both strings, and index and count are both int32_t, so swapping either
    // pair here or at a caller would still compile. The order has to match the constructor's.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, std::string, int32_t, int32_t>(
        std::string(ExchangeShopCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string shop, std::string item, int32_t index,
           int32_t num) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<ExchangeShopCommand>(time, std::move(data), std::move(shop), std::move(item), index,
                                                         num);
        });
    // These two commands answer false to NeedStash, so no factory that rebuilds them from JSON is
    // supplied here, unlike for the exchange.
    CommandCatalogue::AddIssued<ExchangeShopRefreshCommand, std::string, bool, std::shared_ptr<Cost>>(
        ExchangeShopRefreshCommand::WireName, false);
    CommandCatalogue::AddIssued<ExchangeJadeToGemCommand, int32_t>(ExchangeJadeToGemCommand::WireName, false);
}
