// The development server's battle pass answers heard through the real commands: the season it opens, the
// claims it pays or refuses, the level it sells and the record it keeps for each player.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/welfare/battlepass/BattlePassSeasonCommands.h"
#include "features/welfare/battlepass/CreateBattlePassCommand.h"
#include "features/welfare/battlepass/tests/BattlePassFixture.h"
#include "gamedata/store/GdsManager.h"
#include "player/records/AccountRecords.h"
#include "testsupport/BattlePassAnswers.h"

namespace {

using namespace battle_pass_test;
using testsupport::BattlePassAnswers;

// Runs commands against BattlePassAnswers instead of scripted replies, so state built up by one
// command carries over to the next. Every test starts with season "s1" already open.
class BattlePassAnswersTest : public BattlePassServerFixture {
protected:
    void SetUp() override {
        BattlePassServerFixture::SetUp();
        // Three levels: free 5, 6, 7 gems; paid 10, 20, 30.
        data.Add("BattlePass", SeasonRow({{100, 5, 10}, {100, 6, 20}, {100, 7, 30}}));
        // The rows have to be in place before the load, and the answers served before the creation
        // command runs, because its reply supplies the record that the tests read.
        data.Load();
        Player(R"("channel_gem": {"free": 0})");
        BattlePassAnswers::Serve(server);
        Run(std::make_shared<CreateBattlePassCommand>(Now, user, "s1"));
    }
    // With all set, the index is still sent, but the tests expect every ready reward of the track
    // to be paid.
    void Claim(ClaimBattlePassRewardEnum track, const std::string& index, bool all = false) {
        Run(std::make_shared<ClaimBattlePassRewardCommand>(Now, user, track, index, "s1", all));
    }
    // Looks at the newest failure only and gives 0 when there is none or it belongs to another
    // command. An older refusal of the same command would still match, so callers clear failures
    // before the claim they check.
    int32_t LastRefusal(const std::string& name) const {
        return !failures.empty() && failures.back().name == name ? failures.back().code : 0;
    }
    using Status = BattlePassRewardStatus;
};

TEST_F(BattlePassAnswersTest, ANewSeasonStartsAtItsFirstLevelWithThatLevelsRewardsReady) {
    const BattlePassData& s = Season();
    EXPECT_EQ(s.BattlePassLevel, BattlePassAnswers::StartLevel);
    EXPECT_EQ(s.BattlePassPoint, BattlePassAnswers::StartPoints);
    EXPECT_EQ(s.BattlePassGainStatus, BattlePassStatus::NotHave);
    EXPECT_EQ(s.StartTime, 500);
    EXPECT_EQ(s.EndTime, 3000);
    EXPECT_EQ(s.ViewEndTime, 5000);
    // The keys are level indices counted from zero as text: at level 1 only "0" is ready, while
    // "1" and "2" wait.
    EXPECT_EQ(s.BattlePassFreeTaskStatus,
              (Dict<Status>{{"0", Status::Accepted}, {"1", Status::Unaccepted}, {"2", Status::Unaccepted}}));
    EXPECT_EQ(s.BattlePassHighTaskStatus, s.BattlePassFreeTaskStatus);
    // Both tracks have index "0" ready, yet the count is 1: the paid one stays out until that
    // track is bought.
    EXPECT_EQ(user->GetBattlePassRewardRed("s1"), 1) << "the paid track is not bought";

    // The refresh answers the held record; a season the player does not hold is refused.
    user->BattlePassDataDic->get("s1")->BattlePassLevel = 0;
    // The level was zeroed in the player's copy just above, so finding the start level again
    // proves that the record came from the reply.
    Run(std::make_shared<RefreshBattlePassCommand>(Now, user, "s1"));
    EXPECT_EQ(Season().BattlePassLevel, BattlePassAnswers::StartLevel);
    Run(std::make_shared<RefreshBattlePassTaskCommand>(Now, user, "s9"));
    EXPECT_EQ(LastRefusal("refresh_battle_pass_task"), BattlePassAnswers::UnknownSeasonStatus);
}

// Follows one balance through the test: 5 gems after the first claim, still 5 after four refusals,
// 11 after the collect-all.
TEST_F(BattlePassAnswersTest, AClaimPaysAReadyRewardOnceAndThePaidTrackWaitsForItsPurchase) {
    Claim(ClaimBattlePassRewardEnum::Free, "0");
    EXPECT_EQ(user->ChannelGem->Free, 5);
    EXPECT_EQ(Season().BattlePassFreeTaskStatus->at("0"), Status::Collected);

    // Each pair breaks a different condition for a claim; the last one is an index that is not a
    // number.
    for (const auto& [track, index] : std::vector<std::pair<ClaimBattlePassRewardEnum, std::string>>{
             {ClaimBattlePassRewardEnum::Free, "0"},    // collected already
             {ClaimBattlePassRewardEnum::Free, "1"},    // level still ahead
             {ClaimBattlePassRewardEnum::Charge, "0"},  // the paid track is not bought
             {ClaimBattlePassRewardEnum::Free, "x"}}) {
        // Without this, a claim wrongly accepted would go unnoticed, as the refusal of the
        // previous pair would be read again.
        failures.clear();
        Claim(track, index);
        EXPECT_EQ(LastRefusal("claim_battle_pass_reward"), BattlePassAnswers::NotClaimableStatus) << index;
    }
    EXPECT_EQ(user->ChannelGem->Free, 5);

    // The level purchase readies the next level on both tracks; a collect-all then takes every free reward.
    Run(std::make_shared<BuyBattlePassLevelCommand>(Now, user, "s1", 0));
    // Level 1 becomes 2, which readies index "1". The paid track gets it too, although it cannot
    // be claimed yet.
    EXPECT_EQ(Season().BattlePassLevel, 2);
    EXPECT_EQ(Season().BattlePassHighTaskStatus->at("1"), Status::Accepted);
    Claim(ClaimBattlePassRewardEnum::Free, "0", true);
    // 5 held plus 6 for index "1"; index "0" was collected before and is not paid twice.
    EXPECT_EQ(user->ChannelGem->Free, 11);
    EXPECT_EQ(Season().BattlePassFreeTaskStatus->at("1"), Status::Collected);
    EXPECT_EQ(Season().BattlePassHighTaskStatus->at("0"), Status::Accepted) << "not bought: kept";
    failures.clear();
    Claim(ClaimBattlePassRewardEnum::Free, "0", true);
    EXPECT_EQ(LastRefusal("claim_battle_pass_reward"), BattlePassAnswers::NotClaimableStatus) << "nothing ready";

    // This purchase reaches level 3, the last of the season's three rows, so the next one has
    // nothing left to sell. Failures are cleared in between to leave just that refusal.
    Run(std::make_shared<BuyBattlePassLevelCommand>(Now, user, "s1", 0));
    failures.clear();
    Run(std::make_shared<BuyBattlePassLevelCommand>(Now, user, "s1", 0));
    EXPECT_EQ(LastRefusal("buy_battle_pass_level"), BattlePassAnswers::LastLevelStatus);
    EXPECT_EQ(Season().BattlePassLevel, 3);
}

// Season "s2" of three levels of 100 points, one chain m1, m2 and the daily missions d1 and d2 (x1 gives points
// in another season only): the first of each is done when the season opens.
TEST_F(BattlePassAnswersTest, AMissionClaimCollectsADoneMissionReadiesTheNextAndItsPointsRaiseTheLevel) {
    // SetUp has already loaded the tables, so the static state is dropped before rows are added
    // and loaded a second time.
    GdsManager::ResetStaticFields();
    Json season = SeasonRow({{100, 5, 10}, {100, 6, 20}, {100, 7, 30}}, 10, 250, "s2");
    season["bp_mission"] = Json::parse(R"([["m1", "m2"]])");
    data.Add("BattlePass", season);
    // Each tuple is the mission id, its points per season and the action count that completes it.
    for (const auto& [id, points, target] : std::vector<std::tuple<std::string, std::string, int>>{
             {"m1", R"([{"ref_bp": "s2", "points": 60}])", 2},
             {"m2", R"([{"ref_bp": "s2", "points": 50}])", 3},
             {"d1", R"([{"ref_bp": "s2", "points": 5}])", 1},
             {"x1", R"([{"ref_bp": "s9", "points": 5}])", 1},
             {"d2", R"([{"ref_bp": "s2", "points": 5}])", 4}})
        data.Add("ScheduledSubTask", Json{{"id", id}, {"name", id}, {"points", 0}, {"order", 0},
                                          {"action_times", target}, {"requirement", Json::parse(R"([["us", ["x"]]])")},
                                          {"bp_points", Json::parse(points)}});
    data.Load();
    Run(std::make_shared<CreateBattlePassCommand>(Now, user, "s2"));
    using T = BattlePassTaskStatus;
    // Looked up again after the claims below instead of trusting a pointer taken before a reply
    // changed the record.
    const BattlePassData* s = user->BattlePassDataDic->get("s2");
    ASSERT_NE(s, nullptr);
    // The outer key is the chain and the inner key the position in it, so m1 is "0" of chain "0".
    // Daily missions are keyed by their id, and x1 is absent because its points name another
    // season.
    EXPECT_EQ(*s->BattlePassTaskStatus, (Dict<Dict<T>>{{"0", {{"0", T::Accepted}, {"1", T::Unaccepted}}}}));
    EXPECT_EQ(*s->DailyBattlePassTaskStatus, (Dict<T>{{"d1", T::Accepted}, {"d2", T::Unaccepted}}));
    // Progress is keyed by mission id even inside a chain; the finished m1 stands at its target of
    // 2.
    EXPECT_EQ(s->BattlePassTaskProcess->at("0").at("m1"), 2);

    // Type 1 claims a chain mission by position and chain, with an empty id; type 0 claims a daily
    // mission by id. The result is 0 when the claim was not refused.
    auto claim = [&](int32_t index, int32_t chain, const std::string& id, int32_t type) {
        failures.clear();
        Run(std::make_shared<ClaimBattlePassTaskRewardCommand>(Now, user, "s2", index, chain, id, type));
        return LastRefusal("claim_battle_pass_task_reward");
    };
    EXPECT_EQ(claim(0, 0, "", 1), 0);
    s = user->BattlePassDataDic->get("s2");
    EXPECT_EQ(s->BattlePassTaskStatus->at("0"), (Dict<T>{{"0", T::Collected}, {"1", T::Accepted}}));
    // 90 is below the 100 points the level needs, so the level stays 1.
    EXPECT_EQ(std::make_pair(s->BattlePassLevel, s->BattlePassPoint), std::make_pair(1, 90)) << "30 + 60";
    EXPECT_EQ(claim(1, 0, "", 1), 0);
    s = user->BattlePassDataDic->get("s2");
    // 90 + 50 = 140; the first level uses up 100, leaving 40 points at level 2.
    EXPECT_EQ(std::make_pair(s->BattlePassLevel, s->BattlePassPoint), std::make_pair(2, 40)) << "140 past 100";
    Run(std::make_shared<RefreshBattlePassCommand>(Now, user, "s2"));
    EXPECT_EQ(user->BattlePassDataDic->get("s2")->BattlePassFreeTaskStatus->at("1"), BattlePassRewardStatus::Accepted)
        << "the reached level's reward, with the next refresh";
    EXPECT_EQ(claim(0, 0, "d1", 0), 0);
    EXPECT_EQ(user->BattlePassDataDic->get("s2")->DailyBattlePassTaskStatus->at("d1"), T::Collected);
    // 40 + 5 from the daily mission, so both kinds of mission feed the same points.
    EXPECT_EQ(user->BattlePassDataDic->get("s2")->BattlePassPoint, 45);

    // None of these may pay; d2 is refused because its target of 4 actions has not been met.
    for (const auto& [index, chain, id, type] : std::vector<std::tuple<int32_t, int32_t, std::string, int32_t>>{
             {0, 0, "d1", 0},  // collected already
             {0, 0, "d2", 0},  // under way
             {1, 0, "", 1},    // collected already
             {2, 0, "", 1},    // past the chain's end
             {0, 3, "", 1}})   // no such chain
        EXPECT_EQ(claim(index, chain, id, type), BattlePassAnswers::NotClaimableStatus) << id << index << chain;
}

}  // namespace
