// The store stand-in of the development run on the native helper: what it reports for a product query, the
// orders it pays and the consumption it confirms, read from the messages it queues for the client.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/shop/billing/StoreStandIn.h"
#include "foundation/Base64.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/PlatformAsync.h"
#include "platform/native/AndroidHelper.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::AndroidHelper;

class StoreStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidHelper::Reset();
        PlatformAsync::packageName = "pawnline.test";
        for (const auto& [id, price] : {std::pair{"gem_a", 1.5f}, std::pair{"gem_b", 19.99f}})
            GdsManager::IdSkuDictionary.insert_or_assign(
                id, std::make_shared<GdsSku>(Json{
                        {"id", id}, {"name", id}, {"currency", "$"}, {"price", price}, {"output", Json::array()}}));
        StoreStandIn::Install();
    }
    void TearDown() override {
        GdsManager::IdSkuDictionary.clear();
        PlatformAsync::packageName.clear();
        AndroidHelper::Reset();
    }
    // The one message a native call queued: its method and its data as JSON.
    static std::pair<std::string, Json> Answer(const char* method, const Json& argument) {
        PlatformAsync::CallNative(method, argument.dump());
        const std::vector<std::string> messages = AndroidHelper::TakeMessages();
        if (messages.size() != 1) return {"messages: " + std::to_string(messages.size()), Json()};
        const Json message = Json::parse(messages[0]);
        return {message.at("method").get<std::string>(), Json::parse(message.at("data").get<std::string>())};
    }
    static Json Decoded(const Json& order) {
        const std::vector<uint8_t> bytes = FromBase64(order.at("originalJson").get<std::string>());
        return Json::parse(std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(StoreStandInTest, ItReportsTheTableProductsAndPaysEachPurchaseWithAnOrderOfItsOwn) {
    EXPECT_EQ(Answer("androidInitPurchase", Json{{"publicKey", ""}, {"userId", "p1"}}),
              (std::pair<std::string, Json>{"androidInitCallback", Json{{"status", 1}}}));

    // A queried product the table lacks is not reported; the others carry their price with two decimals.
    const auto [detailsMethod, details] =
        Answer("androidQueryProducts", Json{{"skuList", {"pawnline.test.gem_a", "pawnline.test.gem_x", "gem_b"}}});
    EXPECT_EQ(detailsMethod, "androidProductDetails");
    EXPECT_EQ(details.at("status"), 15);
    EXPECT_EQ(details.at("ownedSkus"), Json::object());
    EXPECT_EQ(details.at("details"),
              (Json{{"pawnline.test.gem_a", {{"price", "$1.50"}, {"title", "gem_a"}, {"description", ""}}},
                    {"gem_b", {{"price", "$19.99"}, {"title", "gem_b"}, {"description", ""}}}}));

    std::vector<Json> orders;
    for (int i = 0; i < 2; ++i) {
        const auto [method, paid] =
            Answer("androidPurchase", Json{{"sku", "pawnline.test.gem_a"}, {"number", "1"}, {"extraData", ""}});
        ASSERT_EQ(method, "androidProductPurchased");
        EXPECT_EQ(paid.at("status"), 5);
        ASSERT_EQ(paid.at("purchaseOrders").size(), 1u);
        orders.push_back(paid.at("purchaseOrders").at("order0"));
    }
    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string id = "standin-" + std::to_string(i + 1);
        EXPECT_EQ(orders[i].at("orderId"), id);
        EXPECT_EQ(orders[i].at("sku"), "pawnline.test.gem_a");
        EXPECT_EQ(orders[i].at("signature"), StoreStandIn::Signature);
        EXPECT_EQ(Decoded(orders[i]), (Json{{"orderId", id},
                                            {"productId", "pawnline.test.gem_a"},
                                            {"purchaseState", 0},
                                            {"purchaseToken", "standin-token-" + std::to_string(i + 1)}}));
    }

    // The consumption names the order by its purchase JSON, as the purchase manager sends it.
    const auto [consumed, answer] = Answer(
        "androidProductConsume",
        Json{{"sku", ""},
             {"orderId", ""},
             {"extraData", {{"original_json", orders[1].at("originalJson")}, {"signature", StoreStandIn::Signature}}}});
    EXPECT_EQ(consumed, "androidProductConsumed");
    EXPECT_EQ(answer.at("status"), 14);
    EXPECT_EQ(answer.at("purchase").at("sku"), "pawnline.test.gem_a");
}

}  // namespace
