// The development server's battle pass purchase answers: a season's paid tier, granted as a paid store order
// ("google_charge") or claimed as a free product ("claim_free_sku"), buys the held season's paid track once, the
// high tier with its points, and pays the product's resources; another product's grant keeps the answer served
// before, and a season not held or already bought is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "player/PlayerEnums.h"
#include "testsupport/BattlePassAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::BattlePassAnswers;

constexpr int32_t kBought = static_cast<int32_t>(BattlePassStatus::HaveGain);
constexpr int32_t kNotBought = static_cast<int32_t>(BattlePassStatus::NotHave);

// Season "s1": two levels of 100 points, the tiers "s1_low" and "s1_high", the high one worth 150 points. The
// product "s1_low" pays 40 gems; "gems_pack" is no tier of any season.
class BattlePassAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Json level = Json::parse(R"({"rank": 1, "experience": 100, "free_reward": [[0, 0, ["u", ["p-food", 5]]]],
            "cost_reward": [[0, 0, ["u", ["p-gem", 5]]]], "important_reward": 0})");
        data.Add(
            "BattlePass",
            Json{
                {"id", "s1"},
                {"name", "s1"},
                {"unlock_cost", nullptr},
                {"season_time",
                 {{"view_time_start", 1}, {"fight_time_start", 1}, {"fight_time_end", 9000}, {"view_time_end", 10000}}},
                {"bp_reward", Json::array({level, level})},
                {"bp_mission", Json::array()},
                {"pay_low_reward", "s1_low"},
                {"pay_high_reward", "s1_high"},
                {"bp_display_name", "s1"},
                {"mission_display_name", "s1"},
                {"bp_value", 10},
                {"popup_prefab", ""},
                {"popup_duration", 0},
                {"time_interval", 0},
                {"high_rank", 150},
                {"package_name", Json::array()}});
        data.Load();
        GdsManager::IdSkuDictionary.insert_or_assign(
            "s1_low", std::make_shared<GdsSku>(Json{{"id", "s1_low"},
                                                    {"name", "s1_low"},
                                                    {"output", Json::parse(R"([[[0, 0, ["u", ["p-gem", 40]]]]])")},
                                                    {"free_claim", 1}}));
        // The grant of any other product, as the answers served before the battle pass's give it.
        server.Reply("google_charge", Json{{"yield_result", "other"}});
        BattlePassAnswers::Serve(server);
    }
    void TearDown() override { StaticResetRegistry::ResetAll(); }

    Json Ask(const std::string& name, Json parameters) {
        parameters["player_id"] = "p1";
        Json reply = server.Answer({1, name, std::move(parameters), ++sequence});
        Json members = reply.is_array() && reply.size() == 2 ? reply[1] : Json::object();
        members.erase("sequence_id");
        return members;
    }
    Json Season() { return Ask("refresh_battle_pass", {{"battle_pass_id", "s1"}})["battle_pass"]; }
    // A paid store order of the product, as the store stand-in's purchase JSON names it.
    Json PaidOrder(const std::string& sku) {
        return Ask("google_charge",
                   {{"original_json", Json{{"productId", "com.example." + sku}, {"purchaseState", 0}}.dump()}});
    }

    testsupport::PlayerDesignData data;
    testsupport::GameServer server;
    int64_t sequence = 0;
};

TEST_F(BattlePassAnswersTest, APaidTierBuysTheHeldSeasonsPaidTrackOnceAndTheHighTierAddsItsPoints) {
    struct Case {
        const char* what;
        bool free;
        const char* sku;
        int32_t level, points;
        Json rewards;
    };
    const Case cases[] = {
        {"the low tier claimed free", true, "s1_low", 1, 30, Json::parse(R"([["u", ["p-gem", 40]]])")},
        {"the high tier's paid order", false, "s1_high", 2, 80, Json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server of its own for each case: no season held, the grants before as at the start.
        server.Reply("google_charge", Json{{"yield_result", "other"}});
        server.Reply("claim_free_sku", Json::object());
        BattlePassAnswers::Serve(server);
        // Before the season is held there is nothing to buy.
        const Json early = c.free ? Ask("claim_free_sku", {{"sku_id", c.sku}}) : PaidOrder(c.sku);
        EXPECT_EQ(early.value("status", 0), BattlePassAnswers::UnknownSeasonStatus);
        ASSERT_EQ(Ask("create_battle_pass", {{"battle_pass_id", "s1"}})["battle_pass"]["battle_pass_status"],
                  kNotBought);
        const Json grant = c.free ? Ask("claim_free_sku", {{"sku_id", c.sku}}) : PaidOrder(c.sku);
        EXPECT_EQ(grant.value("status", 0), 0);
        EXPECT_EQ(grant["yield_result"], c.rewards);
        const Json season = Season();
        EXPECT_EQ(season["battle_pass_status"], kBought);
        EXPECT_EQ(season["battle_pass_level"], c.level);
        EXPECT_EQ(season["battle_pass_point"], c.points);
        // A second purchase of either tier is refused and changes nothing.
        EXPECT_EQ(PaidOrder("s1_low").value("status", 0), BattlePassAnswers::BoughtStatus);
        EXPECT_EQ(Ask("claim_free_sku", {{"sku_id", "s1_high"}}).value("status", 0), BattlePassAnswers::BoughtStatus);
        EXPECT_EQ(Season(), season);
    }
}

TEST_F(BattlePassAnswersTest, AnotherProductsGrantKeepsTheAnswerServedBefore) {
    Ask("create_battle_pass", {{"battle_pass_id", "s1"}});
    EXPECT_EQ(PaidOrder("gems_pack")["yield_result"], "other");
    EXPECT_EQ(Ask("google_charge", {{"original_json", "not json"}})["yield_result"], "other");
    EXPECT_EQ(Ask("claim_free_sku", {{"sku_id", "gems_pack"}}).value("status", 0), 0);
    EXPECT_EQ(Season()["battle_pass_status"], kNotBought);
}

}  // namespace
