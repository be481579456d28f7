// Funds in the player state: their status, their quests from purchase to the last collection, the kingdom
// tiers still to collect, and the month-hero counters restarting with each period.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/settings/MonthHero.h"
#include "gamedata/store/GdsManager.h"
#include "player/ChargeItemRouting.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// A fund of two quests (player level 5 and 10) from startTime, seen from player level 2 on and bought from
// level 3 on.
Json FundRow(const std::string& id, int64_t startTime) {
    // Both rewards are empty, so a collection shows in the fund's own quest states. The -1 leaves
    // a condition without an upper bound: a player of level 6 still reaches q5, whose condition
    // begins at 5.
    return Json{{"id", id},
                {"name", id},
                {"sku", "fund_" + id},
                {"start_time", startTime},
                {"view_cost", Json::parse(R"([["b", ["p-level", 2, -1]]])")},
                {"purchase_cost", Json::parse(R"([["b", ["p-level", 3, -1]]])")},
                {"quests", Json::parse(R"([
                    {"id": "q5", "requirement": [["b", ["p-level", 5, -1]]], "rewards": []},
                    {"id": "q10", "requirement": [["b", ["p-level", 10, -1]]], "rewards": []}])")}};
}

// Supplies two funds with different starts, 1000 and 5000, so that a test time can lie between
// them, and two kingdoms, of which the month-hero test gives one an op_area.
class UserDataFundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("Fund", FundRow("1", 1000));
        data.Add("Fund", FundRow("3", 5000));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k_eu", 0, 0));
        data.Add("Kingdom", PlayerDesignData::KingdomRow("k_as", 0, 0));
        data.Load();
    }
    // The members are pasted in right after the level, so a non-empty string has to begin with a
    // comma and must not close the object.
    static std::shared_ptr<UserData> Player(int32_t level, const std::string& members = "") {
        return UserData::GetUserDataFromJson(R"({"id": "p1", "level": )" + std::to_string(level) + members + "}");
    }

    PlayerDesignData data;
};

}  // namespace

// Start time and view condition decide whether a fund shows, the purchase condition whether it can
// be bought. Holding the fund overrides all three.
TEST_F(UserDataFundsTest, AFundIsVisibleFromItsStartWhenItsViewConditionHolds) {
    struct Case {
        int32_t level;
        int64_t time;
        const char* fund;
        FundStatus status;
    };
    // Time 999 is one second too early and 1000 is already enough. At 1000, level 2 meets the view
    // condition from 2 but not the purchase condition from 3, and level 1 meets neither.
    for (const Case& c : {Case{5, 999, "1", FundStatus::Invisible}, Case{5, 1000, "1", FundStatus::VisibleCanBuy},
                          Case{2, 1000, "1", FundStatus::VisibleCanNotBuy}, Case{1, 1000, "1", FundStatus::Invisible},
                          Case{5, 1000, "no_fund", FundStatus::Invisible}}) {
        EXPECT_EQ(Player(c.level)->GetFundStatus(c.time, c.fund), c.status) << c.fund << " at " << c.time;
    }
    // Level 1 at time 0 fails both the view condition and the start of 5000, so the status can
    // come from nothing but the held record and its flag.
    auto owner = Player(1, R"(, "funds": {"3": {"id": "3", "is_can_collect": true}})");
    EXPECT_EQ(owner->GetFundStatus(0, "3"), FundStatus::PurchasedCanCollect) << "a held fund is never invisible";
    owner->PlayerFunds->at("3").IsCanCollect = false;
    EXPECT_EQ(owner->GetFundStatus(0, "3"), FundStatus::PurchasedCollectAll);
}

TEST_F(UserDataFundsTest, ABoughtFundsQuestsAreReachedCollectedAndFinishTheFund) {
    auto user = Player(6);
    // The purchase enters through its sku, as a charge does, and not through WhenChargeFund
    // directly. The player's level 6 already satisfies q5, yet the new quest starts Incomplete
    // until UpdateState compares it with the player.
    ChargeItemRouting::Settle(*user, 1000, "fund_1");
    // This reference is used until the fund is finished. After the second purchase the fund is
    // looked up again, so the test does not depend on the old entry surviving.
    FundTaskData& fund = user->PlayerFunds->at("1");
    EXPECT_TRUE(fund.IsCanCollect);
    EXPECT_EQ(fund.FundQuests->at("q5"), TaskState::Incomplete);
    fund.UpdateState(1000, *user);
    EXPECT_EQ(fund.FundQuests->at("q5"), TaskState::Unclaimed);
    EXPECT_EQ(fund.FundQuests->at("q10"), TaskState::Incomplete);
    EXPECT_EQ(fund.GetCanCollectNumber(), 1);

    user->GetFundTaskReward("1", "q5");
    EXPECT_EQ(fund.FundQuests->at("q5"), TaskState::Claimed);
    EXPECT_EQ(user->GetFundStatus(1000, "1"), FundStatus::PurchasedCanCollect);
    // Raising the level changes no quest by itself; the UpdateState that follows moves q10 to
    // Unclaimed. The count is 1 again because q5 is claimed by now.
    user->Level = 10;
    fund.UpdateState(1000, *user);
    EXPECT_EQ(fund.GetCanCollectNumber(), 1);
    user->GetFundTaskReward("1", "q10");
    // Collecting the last open quest clears the flag and empties the quest map, so the finished
    // fund is recognised by its flag and not by a list of claimed quests.
    EXPECT_FALSE(fund.IsCanCollect);
    EXPECT_TRUE(fund.FundQuests->empty());
    EXPECT_EQ(user->GetFundStatus(1000, "1"), FundStatus::PurchasedCollectAll);
    user->GetFundTaskReward("3", "q5");
    EXPECT_FALSE(user->PlayerFunds->contains("3")) << "a fund not held is left alone";

    // A second purchase starts the fund again.
    user->WhenChargeFund("1");
    EXPECT_EQ(user->PlayerFunds->at("1").FundQuests->size(), 2u);
    EXPECT_TRUE(user->PlayerFunds->at("1").IsCanCollect);
}

TEST_F(UserDataFundsTest, QuestStatesFollowTheFundsStatus) {
    struct Case {
        bool canCollect;
        TaskState q5, q10;
    };
    // At level 7, q5 is reached and q10 is not. With the flag set, q5 moves on to Unclaimed while
    // q10 keeps its stored Claimed, although 7 is below 10. With the flag cleared, both read
    // Claimed.
    for (const Case& c :
         {Case{true, TaskState::Unclaimed, TaskState::Claimed}, Case{false, TaskState::Claimed, TaskState::Claimed}}) {
        auto user = Player(7, R"(, "funds": {"1": {"id": "1", "fund_quests": {"q5": 1, "q10": 3}}})");
        FundTaskData& fund = user->PlayerFunds->at("1");
        fund.IsCanCollect = c.canCollect;
        fund.UpdateState(2000, *user);
        EXPECT_EQ(fund.FundQuests->at("q5"), c.q5);
        EXPECT_EQ(fund.FundQuests->at("q10"), c.q10);
    }
    // Built from an id alone and never put into PlayerFunds. At 6000 fund 3 has started, and
    // UpdateState fills in its quests even so.
    FundTaskData notHeld("3");
    auto user = Player(7);
    notHeld.UpdateState(6000, *user);
    EXPECT_EQ(notHeld.FundQuests->at("q5"), TaskState::Unlocked) << "a fund that is only on offer";
}

TEST_F(UserDataFundsTest, KingdomTiersToCollectAreCountedPerFundAndOverall) {
    auto user = Player(5, R"(, "funds": {"3": {"id": "3", "is_can_collect": true}, "9": {"id": "9"}},
        "kingdom_fund_rewards": {"1": {"1": 0, "2": 1, "3": 0}, "3": {"1": 0}, "9": {"1": 0, "2": 0}, "7": {"1": 0}})");
    // Tiers stored as 0 count as still to collect: fund 1 holds 0, 1, 0 and gives 2.
    EXPECT_EQ(user->GetKingdomFundRewardRed("1"), 2);
    EXPECT_EQ(user->GetKingdomFundRewardRed("none"), 0);
    EXPECT_EQ(user->GetAllKingdomFundRewardRed(999), 1) << "fund 1 is not shown yet, fund 3 is held";
    // Fund 1 has started, so its 2 tiers join the 1 of fund 3. Fund 9 is held but has no design
    // row, and its 2 tiers are left out when a time is given; without a time they count, 1 + 2 =
    // 3.
    EXPECT_EQ(user->GetAllKingdomFundRewardRed(1000), 3);
    EXPECT_EQ(user->GetAllKingdomFundRewardRed(), 3) << "the held funds 3 and 9";
}

TEST_F(UserDataFundsTest, TheMonthHeroCountersRestartWhenAPeriodBoundaryLiesBetween) {
    auto areas = std::make_shared<AreaMonthHero>();
    auto europe = std::make_shared<AreaMonthHeroStruct>();
    europe->OpAreaList = {"eu"};
    europe->MonthHeroData.resize(2);
    europe->MonthHeroData[0].StartTime = 100;
    europe->MonthHeroData[0].EndTime = 200;
    europe->MonthHeroData[1].StartTime = 300;
    europe->MonthHeroData[1].EndTime = 400;
    areas->AreaMonthHeroData = {europe};
    data.Setting.AreaMonthHeroes = areas;
    Json kingdom = PlayerDesignData::KingdomRow("k_eu", 0, 0);
    kingdom["op_area"] = "eu";
    // Adds k_eu a second time, now with its op_area, and loads again so that the area and the new
    // setting take effect together.
    data.Add("Kingdom", kingdom);
    data.Load();

    auto user = Player(1, R"(, "kingdom_id": "k_eu", "month_hero_summon_times": 7, "month_hero_gained_times": 2,
        "month_hero_summon_time": 50)");
    struct Step {
        int64_t time;
        int64_t stored;  // the counters' time afterwards
        bool reset;
    };
    // The stored time moves on a reset alone. From 50 to 150 the start at 100 is crossed; 160
    // crosses nothing; 200 meets the end exactly and counts; from 200 to 250 that same boundary
    // does not count again; 350 passes the start at 300.
    for (const Step& s : {Step{150, 150, true}, Step{160, 150, false}, Step{200, 200, true}, Step{250, 200, false},
                          Step{350, 350, true}}) {
        // The counters are refilled for each step, but MonthHeroSummonTime is carried over, so
        // every step depends on the one before it.
        user->MonthHeroSummonTimes = 7;
        user->MonthHeroGainedTimes = 2;
        user->CheckMonthHero(s.time);
        EXPECT_EQ(user->MonthHeroSummonTime, s.stored) << s.time;
        EXPECT_EQ(user->MonthHeroSummonTimes, s.reset ? 0 : 7) << s.time;
        EXPECT_EQ(user->MonthHeroGainedTimes, s.reset ? 0 : 2) << s.time;
    }

    auto elsewhere = Player(1, R"(, "kingdom_id": "k_as", "month_hero_summon_times": 7, "month_hero_summon_time": 50)");
    for (int64_t time : {150, 200, 350}) elsewhere->CheckMonthHero(time);
    EXPECT_EQ(elsewhere->MonthHeroSummonTimes, 7) << "an area without entries is never reset";
    EXPECT_EQ(elsewhere->MonthHeroSummonTime, 50);
}
