/*
 * Tests the battle pass record as read from a JSON row, from a record with hand-written task
 * groups and from the table form, and then its time check. Building or decoding a pass registers
 * its paid tiers in a static registry of GdsManager, so the fixture resets that state around each
 * test. The decoding tests write an extra integer after the record and read it back, which shows
 * that the reader stopped exactly at the record's end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/store/GdsManager.h"

using Json = nlohmann::ordered_json;

namespace {

class BattlePass : public ::testing::Test {
protected:
    void SetUp() override { GdsManager::ResetStaticFields(); }
    void TearDown() override { GdsManager::ResetStaticFields(); }
};

// The empty free reward and the empty middle mission group are deliberate edge cases: both must
// survive as empty lists, and the group must keep its position between the other two.
Json Row() {
    return Json::parse(R"({"id": "bp1", "name": "n", "pay_low_reward": "p-low", "pay_high_reward": "p-high",
        "season_time": {"view_time_start": 100, "fight_time_start": 200, "fight_time_end": 800, "view_time_end": 900},
        "bp_reward": [{"rank": 1, "experience": 100, "important_reward": 1, "free_reward": [],
                       "cost_reward": [[7, 3, ["u", ["p-gem", 20]]], [8, 1, ["u", ["i-coin", 5]]]]}],
        "bp_mission": [["m1", "m2"], [], ["m3"]], "package_name": ["com.a"], "bp_value": 10, "high_rank": 500})");
}

}  // namespace

TEST_F(BattlePass, JsonRowRegistersBothTiersAndKeepsTagArrays) {
    GdsBattlePass pass(Row());
    EXPECT_EQ(pass.BattlePassId, "bp1");
    ASSERT_EQ(pass.BattlePassRewards.size(), 1u);
    const auto& level = *pass.BattlePassRewards[0];
    EXPECT_TRUE(level.ImportantReward);
    EXPECT_TRUE(level.FreeReward->Items.empty());
    // One item per entry, its id and order dropped.
    ASSERT_EQ(level.CostReward->Items.size(), 2u);
    // The 20 comes from [7, 3, ["u", ["p-gem", 20]]], so neither leading number may be taken for
    // the amount.
    EXPECT_EQ(level.CostReward->Items[0]->Value, 20);
    // Only the "i-coin" entry is listed, without its prefix; "p-gem" is an item of the Yield but
    // does not appear here.
    EXPECT_EQ(level.CostReward->GetYieldItems(), (std::vector<std::pair<std::string, int32_t>>{{"coin", 5}}));
    EXPECT_EQ(pass.BpMissionId, (std::vector<std::vector<std::string>>{{"m1", "m2"}, {}, {"m3"}}));
    EXPECT_FALSE(pass.RankCost.has_value());
    const auto& registry = GdsManager::SkuChargeItemTypeDict;
    for (const char* sku : {"p-low", "p-high"}) {
        ASSERT_TRUE(registry.contains(sku)) << sku;
        EXPECT_EQ(registry.at(sku).first, ChargeItemType::BattlePass);
        // The whole list is compared, so a second id under the same SKU would fail too.
        EXPECT_EQ(registry.at(sku).second, std::vector<std::string>{"bp1"});
    }
    for (const char* key :
         {"season_time", "bp_reward", "bp_mission", "package_name", "pay_low_reward", "pay_high_reward"}) {
        // A fresh copy for each key means that exactly one is missing at a time, so an earlier
        // erasure cannot cause the throw.
        Json broken = Row();
        broken.erase(key);
        EXPECT_ANY_THROW(GdsBattlePass{broken}) << key;
    }
}

TEST_F(BattlePass, BinaryRecordCarriesItsTaskGroupsAfterTheArray) {
    GdsBattlePass pass(Row());
    TableWriter writer;
    // Two groups follow the keyed record, one holding "m9" and one empty. They differ from the
    // row's own m1 to m3, so the check below passes only if the groups come from this trailing
    // array.
    writer.Keyed(pass).ArrayHeader(2).ArrayHeader(1).Str("m9").ArrayHeader(0);
    // A second record right after shows the trailing array was consumed whole.
    writer.Int(42);
    auto bytes = writer.Take();
    MessagePackReader reader(bytes);
    auto decoded = Formatter<std::shared_ptr<GdsBattlePass>>::Deserialize(reader);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->BpMissionId, (std::vector<std::vector<std::string>>{{"m9"}, {}}));
    EXPECT_EQ(decoded->PayHighBpReward, "p-high");
    EXPECT_EQ(decoded->SeasonTime.ViewTimeEnd, 900);
    ASSERT_EQ(decoded->BattlePassRewards.size(), 1u);
    EXPECT_EQ(decoded->BattlePassRewards[0]->CostReward->Items.size(), 2u);
    EXPECT_EQ(reader.ReadInt32(), 42);

    // A nil record has no task groups after it: decoding must give null and leave the 7 as the
    // next value.
    auto nilBytes = TableWriter().Nil().Int(7).Take();
    MessagePackReader nilReader(nilBytes);
    EXPECT_EQ(Formatter<std::shared_ptr<GdsBattlePass>>::Deserialize(nilReader), nullptr);
    EXPECT_EQ(nilReader.ReadInt32(), 7);
}

TEST_F(BattlePass, TableFormWrittenFromTheJsonRowReadsBackWithItsTiersRegistered) {
    // Building the pass from JSON registers both tiers as well, so the reset has to come after
    // this line and before the decoding.
    auto bytes = TableWriter().Write(std::make_shared<GdsBattlePass>(Row())).Int(42).Take();
    // Only the table form's reading may register the tiers here.
    GdsManager::ResetStaticFields();
    MessagePackReader reader(bytes);
    auto decoded = Formatter<std::shared_ptr<GdsBattlePass>>::Deserialize(reader);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->BpMissionId, (std::vector<std::vector<std::string>>{{"m1", "m2"}, {}, {"m3"}}));
    EXPECT_EQ(decoded->PackageName, std::vector<std::string>{"com.a"});
    EXPECT_EQ(decoded->HighRank, 500);
    EXPECT_EQ(reader.ReadInt32(), 42);
    const auto& registry = GdsManager::SkuChargeItemTypeDict;
    for (const char* sku : {"p-low", "p-high"}) {
        ASSERT_TRUE(registry.contains(sku)) << sku;
        EXPECT_EQ(registry.at(sku).first, ChargeItemType::BattlePass);
        EXPECT_EQ(registry.at(sku).second, std::vector<std::string>{"bp1"});
    }
}

TEST_F(BattlePass, InTimeLimitsExcludesBothEnds) {
    EventTimeSchedule schedule(Json::parse(
        R"({"view_time_start": 100, "fight_time_start": 200, "fight_time_end": 800, "view_time_end": 900})"));
    struct Case {
        int64_t time;
        bool inside;
    };
    // The span accepted runs from the fight's start at 200 to the view's end at 900. 150 is
    // already in view but too early, while 899 still counts although the fight ended at 800.
    for (const Case& c : {Case{150, false}, Case{200, false}, Case{201, true}, Case{899, true}, Case{900, false}}) {
        // The starting value is not null, so the null expected for a time outside proves that the
        // call clears the id.
        std::optional<std::string> id = "stale";
        EXPECT_EQ(GdsBattlePass::InTimeLimits(c.time, id, schedule, "bp1"), c.inside) << c.time;
        EXPECT_EQ(id, c.inside ? std::optional<std::string>("bp1") : std::nullopt) << c.time;
    }
}
