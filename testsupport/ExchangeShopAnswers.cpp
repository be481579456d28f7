/*
 * Keeps a stock of goods per shop id in memory and answers the exchange shop commands from it.
 * Both shop commands reach their shop through Shops::Of, which fills it on first use, so an
 * exchange needs no refresh before it. Roll sets the counts, an exchange lowers them and Record
 * turns them into the reply.
 */
#include "testsupport/ExchangeShopAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

namespace exchange_answers {

using Json = nlohmann::ordered_json;

// The goods of the sample bazaar by slot: the shop item and what one exchange gives.
struct Goods {
    const char* shopItem;
    // JSON text of one reward, parsed anew for each exchange.
    const char* yield;
    int32_t exchanges;
};
// A slot's number is its place here plus 1, so reordering the rows changes which goods a slot
// gives.
const Goods kGoods[] = {{"xg_potion_pack", R"(["u", ["i-item_potion", 3]])", ExchangeShopAnswers::PotionPackExchanges},
                        {"xg_lucky_bag", R"(["u", ["i-item_lucky_bag", 1]])", ExchangeShopAnswers::LuckyBagExchanges}};

// What the server keeps per shop; the server's thread is the only one that touches it, the lock guards it anyway.
struct Shops {
    struct Shop {
        // Exchanges left, keyed by the 1-based slot.
        std::map<int32_t, int32_t> left;
        int32_t refreshTimes = 0;
    };
    std::mutex mutex;
    std::map<std::string, Shop> shops;

    Shop& Of(const std::string& id) {
        // try_emplace leaves a known shop as it is, so only a new one is rolled and spent counts
        // survive later calls.
        auto [it, made] = shops.try_emplace(id);
        if (made) Roll(it->second);
        return it->second;
    }
    static void Roll(Shop& shop) {
        // Overwrites each slot with its full count and leaves refreshTimes to the caller.
        for (size_t i = 0; i < std::size(kGoods); ++i) shop.left[static_cast<int32_t>(i + 1)] = kGoods[i].exchanges;
    }
    static Json Record(const std::string& id, const Shop& shop) {
        // Both objects use the slot number as their text key. After 2 exchanges from slot 1,
        // shop_items holds 3 under "1" while order_ids still names its shop item.
        Json items = Json::object(), order = Json::object();
        for (const auto& [slot, left] : shop.left) {
            items[std::to_string(slot)] = left;
            order[std::to_string(slot)] = kGoods[static_cast<size_t>(slot - 1)].shopItem;
        }
        return Json{
            {"id", id},           {"cycle_refresh_time", 0},           {"shop_items", items}, {"is_refresh", false},
            {"order_ids", order}, {"refresh_times", shop.refreshTimes}};
    }
};

std::string Text(const Json& parameters, const char* key) {
    const auto it = parameters.find(key);
    return it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or non-integer value gives 0, which an exchange refuses both as a slot, since they
// start at 1, and as a count.
int64_t Int(const Json& parameters, const char* key) {
    const auto it = parameters.find(key);
    return it != parameters.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace exchange_answers

void ExchangeShopAnswers::Serve(GameServer& server) {
    auto state = std::make_shared<exchange_answers::Shops>();
    server.Reply("refresh_exchange_shop", [state](const GameServer::Request& r) {
        std::lock_guard lock(state->mutex);
        const std::string id = exchange_answers::Text(r.parameters, "shop_id");
        exchange_answers::Shops::Shop& shop = state->Of(id);
        const auto bySelf = r.parameters.find("by_self");
        // Only a true boolean rolls and counts; any other request just reads the present stock.
        if (bySelf != r.parameters.end() && bySelf->is_boolean() && bySelf->get<bool>()) {
            exchange_answers::Shops::Roll(shop);
            ++shop.refreshTimes;
        }
        return nlohmann::ordered_json{{"shop_data", exchange_answers::Shops::Record(id, shop)}};
    });
    server.Reply("exchange_item", [state](const GameServer::Request& r) {
        std::lock_guard lock(state->mutex);
        exchange_answers::Shops::Shop& shop = state->Of(exchange_answers::Text(r.parameters, "shop_id"));
        const int64_t slot = exchange_answers::Int(r.parameters, "index");
        const int64_t num = exchange_answers::Int(r.parameters, "num");
        const auto left = shop.left.find(static_cast<int32_t>(slot));
        // The client checks the count first; a count the slot cannot take is refused all the same.
        if (left == shop.left.end() || num < 1 || num > left->second) return nlohmann::ordered_json{{"status", 120}};
        // The count was checked against what is left, so it fits the narrower type and the slot
        // can't fall below 0.
        left->second -= static_cast<int32_t>(num);
        nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
        // Rewards are repeated, not merged: a count of 2 on slot 1 gives two entries of 3 potions
        // each. The list is then sent as JSON text.
        for (int64_t i = 0; i < num; ++i)
            rewards.push_back(
                nlohmann::ordered_json::parse(exchange_answers::kGoods[static_cast<size_t>(slot - 1)].yield));
        return nlohmann::ordered_json{{"yield_result", rewards.dump()}};
    });
    server.Reply("jade_to_gem", nlohmann::ordered_json::object());
}

}  // namespace testsupport
