#pragma once
// The game server's gem store and item shop, shared by the tests and the development server: the store products
// the sample's mall charge entries sell (content/sample/Charge.json) as rows of the product table, the gems a
// paid order of one of them is granted, and the item shop's purchase, which the server accepts as the client
// applied it.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct MallAnswers {
    // The base product and the two larger ones, with their gems and prices.
    static constexpr const char* BaseSku = "charge_i_gem_5";
    static constexpr const char* PouchSku = "charge_i_gem_25";
    static constexpr const char* ChestSku = "charge_i_gem_50";
    static constexpr int32_t BaseGems = 100;
    static constexpr int32_t PouchGems = 550;
    static constexpr int32_t ChestGems = 1200;

    // The gem products' rows of "sku_str" by id.
    static nlohmann::ordered_json SkuRows();
    // The gems of a gem product as a reply's "yield_result" text; empty for any other product.
    static std::string SkuYield(const std::string& sku);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
