/*
 * Serves the gem products and accepts item shop purchases. One product list feeds both the table
 * rows and the granted gems, so what a row offers and what an order pays cannot drift apart.
 */
#include "testsupport/MallAnswers.h"

#include <vector>

#include "testsupport/GameServer.h"

namespace testsupport {

namespace {

using Json = nlohmann::ordered_json;

struct GemProduct {
    const char* id;
    float price;
    int32_t gems;
};

// Built on the first call and kept; a product added here appears in both the rows and the yields.
const std::vector<GemProduct>& GemProducts() {
    static const std::vector<GemProduct> products = {{MallAnswers::BaseSku, 0.99f, MallAnswers::BaseGems},
                                                     {MallAnswers::PouchSku, 4.99f, MallAnswers::PouchGems},
                                                     {MallAnswers::ChestSku, 9.99f, MallAnswers::ChestGems}};
    return products;
}

Json Gems(int32_t gems) { return Json::array({"u", Json::array({"p-gem", gems})}); }

}  // namespace

// The gems entry is the third part of a [0, 0, entry] triple, which sits two arrays deep in
// "output".
Json MallAnswers::SkuRows() {
    Json rows = Json::object();
    for (const GemProduct& product : GemProducts())
        rows[product.id] = Json{{"id", product.id},
                                {"name", product.id},
                                {"currency", "$"},
                                {"price", product.price},
                                {"output", Json::array({Json::array({Json::array({0, 0, Gems(product.gems)})})})},
                                {"free_claim", 0}};
    return rows;
}

// The base product gives the text [["u",["p-gem",100]]], without the triple the rows use.
std::string MallAnswers::SkuYield(const std::string& sku) {
    for (const GemProduct& product : GemProducts())
        if (sku == product.id) return Json::array({Gems(product.gems)}).dump();
    return {};
}

void MallAnswers::Serve(GameServer& server) {
    // The client has paid and granted the purchase already; the reply carries nothing it reads.
    server.Reply("buy_shop_item", Json::object());
}

}  // namespace testsupport
