// The war commands through the pipeline against the loopback game server: the war info and war-map replies,
// the leader sign-up's permission and unlock checks, the lock and unlock, the push registration, and the
// automatic refreshes and claims; refused local checks send nothing and leave the mirror as it was. Then the
// once-a-second check driven by the real player-state tick with the routing's rows registered.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliancewar/commands/tests/AllianceWarServerFixture.h"

namespace {

using alliancewar_test::Ids;
using alliancewar_test::Record;
using alliancewar_test::Summary;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// Gives the direct command tests a suite name of their own. The unnamed namespace keeps the class
// local to this file, while the tests below can still name it.
class AllianceWarCommandsTest : public alliancewar_test::ServerFixture {};
// The suite for tests that let time run instead of executing commands; RunFrom(s, n) ticks the
// seconds s + 1 to s + n, so RunFrom(3501, 3) gives 3502, 3503 and 3504.
class AllianceWarTickTest : public alliancewar_test::TickFixture {};

}  // namespace

// Sends the same command four times against one mirror: a full reply, a partial one, one with an
// unreadable result text and one with a value of the wrong kind. The order matters, because the
// later steps check what the earlier replies left behind.
TEST_F(AllianceWarCommandsTest, TheWarInfoReplyFillsTheWarInfoAndThePhaseAtTheCommandsTime) {
    server.Reply(
        "get_alliance_war_info",
        Json{{"alliance_war_power", 900},
             {"alliance_war_sign_up", true},
             {"treasure_score", 60},
             {"treasure_degree", 2},
             {"treasure_is_claim", false},
             {"target_alliance_summary", {{"id", "a9"}, {"alliance_name", "Rivals"}, {"flag", "3"}, {"icon", "4"}}},
             {"self_score", 11},
             {"target_score", 12},
             {"target_war_power", 800},
             {"sign_up_player_ids", {"p1", "p2"}},
             {"target_player_count", 5},
             {"swing_power_bet", 1.5},
             {"swing_num", 3},
             {"swing_score_bet", 0.25},
             {"alliance_war_result", ""},
             {"alliance_war_match_state", 1},
             {"self_war_tickets", 21},
             {"target_war_tickets", 22},
             {"is_super", true},
             {"super_treasure_score", 70},
             {"super_treasure_can_claim", true},
             {"super_treasure_is_claim", false},
             {"least_member", 8},
             {"sp_alliance_count", 16},
             {"sp_chest_points", 30}});
    // The phase is worked out at the command's time, and 2050 lies between the schedule's
    // boundaries at 2000 and 2100.
    Send(std::make_shared<GetAllianceWarInfoCommand>(2050, alliance));
    EXPECT_EQ(server.Requests().back().name, "get_alliance_war_info");
    // Compared as text, so the order of the keys is checked as well as their values.
    EXPECT_EQ(LastParameters(), R"({"time":2050,"player_id":"p1"})");
    ASSERT_TRUE(alliance->AllianceWarInfo);
    const AllianceWarInfo& war = *alliance->AllianceWarInfo;
    EXPECT_EQ(alliance->WarPower, 900);
    EXPECT_TRUE(alliance->AllianceWarSignUp);
    EXPECT_EQ(war.TreasureScore, 60);
    EXPECT_EQ(war.TreasureDegree, 2);
    EXPECT_EQ(war.OtherAllianceId, "a9");
    EXPECT_EQ(war.OtherAllianceName, "Rivals");
    EXPECT_EQ(war.OtherAllianceFrame, "3");
    EXPECT_EQ(war.OtherAllianceIcon, "4");
    EXPECT_EQ(war.MyAllianceScore, 11);
    EXPECT_EQ(war.OtherAllianceScore, 12);
    EXPECT_EQ(war.OtherAllianceWarPower, 800);
    // The list is optional, so a missing list and an empty one are different values; the
    // comparison asks for a list that is present and holds both ids in reply order.
    EXPECT_EQ(war.SignUpPlayerIds, (std::optional<Names>{{"p1", "p2"}}));
    // Despite its name this field holds a number, the reply's target_player_count, and not a list
    // of ids.
    EXPECT_EQ(war.OtherSignUpPlayerIds, 5);
    EXPECT_FLOAT_EQ(war.SwingPowerBet, 1.5f);
    EXPECT_EQ(war.SwingNum, 3);
    EXPECT_FLOAT_EQ(war.SwingScoreBet, 0.25f);
    EXPECT_EQ(war.AllianceWarResult, AllianceWarResult::Null) << "an empty text";
    EXPECT_EQ(war.AllianceWarMatchState, AllianceWarMatchState::Target);
    EXPECT_EQ(war.AllianceWarStatus, AllianceWarStatus::PreparationBeforeWar) << "read with the new match state";
    EXPECT_EQ(war.MyAllianceEnergy, 21);
    EXPECT_EQ(war.OtherAllianceEnergy, 22);
    EXPECT_TRUE(war.IsSuper);
    EXPECT_EQ(war.SuperTreasureScore, 70);
    EXPECT_TRUE(war.SuperTreasureCanClaim);
    EXPECT_EQ(war.LeastMember, 8);
    EXPECT_EQ(war.SpAllianceCount, 16);
    EXPECT_EQ(war.SpChestPoints, 30);

    // The super chest question of the forced pop-ups reads the same record.
    ASSERT_TRUE(ForcePopUpManager::AllianceQueries::SuperChest);
    // The query is a replaceable callable, hence the check that it is set before it is called. Its
    // answer is checked for presence too, before the fields are read.
    auto chest = ForcePopUpManager::AllianceQueries::SuperChest();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->AllianceId, "a1");
    EXPECT_TRUE(chest->SuperTreasureCanClaim);
    EXPECT_FALSE(chest->SuperTreasureIsClaim);

    // A later reply: the result as a number text, no opponent any more.
    server.Reply("get_alliance_war_info", Json{{"alliance_war_result", "2"}, {"target_alliance_summary", nullptr}});
    // 4500 falls after the settlement end at 4200 and before the results end at 5000, which is why
    // the status reads End below. The explicit null for the opponent clears all four opponent
    // texts, whereas a key that is left out changes nothing.
    Send(std::make_shared<GetAllianceWarInfoCommand>(4500, alliance));
    EXPECT_EQ(alliance->AllianceWarInfo->AllianceWarResult, AllianceWarResult::Fail);
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceId, "");
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceName, "");
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceFrame, "");
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceIcon, "");
    EXPECT_EQ(alliance->AllianceWarInfo->TreasureScore, 60) << "a key the reply lacks keeps its value";
    EXPECT_EQ(alliance->AllianceWarInfo->AllianceWarStatus, AllianceWarStatus::End);

    // A result text that is no integer reads Null, logged.
    testsupport::LogCapture log;
    // The log capture has to exist before this reply is read, or the error line would be missed.
    // The bad text costs only the result, which goes from Fail back to Null; the reply itself is
    // still accepted.
    server.Reply("get_alliance_war_info", Json{{"alliance_war_result", "won"}});
    Send(std::make_shared<GetAllianceWarInfoCommand>(4500, alliance));
    EXPECT_EQ(alliance->AllianceWarInfo->AllianceWarResult, AllianceWarResult::Null);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "alliance_war_result"));

    // A reply whose value has the wrong kind fails and changes nothing.
    const std::string mirror = alliance->ToString();
    // Taken along with the mirror's text before the bad reply. That reply puts a valid power of 1
    // ahead of the unreadable score, so a reader that applied values one by one would leave the
    // power changed.
    const int32_t score = alliance->AllianceWarInfo->TreasureScore;
    trace.clear();
    server.Reply("get_alliance_war_info", Json{{"alliance_war_power", 1}, {"treasure_score", "many"}});
    Send(std::make_shared<GetAllianceWarInfoCommand>(4500, alliance));
    // The trace was cleared just before, so these two entries belong to this command alone: the
    // local step ran, then the reply failed with -1 and no reply entry followed.
    EXPECT_EQ(trace, (Names{"get_alliance_war_info local", "get_alliance_war_info fail -1"}));
    EXPECT_EQ(alliance->ToString(), mirror);
    EXPECT_EQ(alliance->AllianceWarInfo->TreasureScore, score);
}

// The input is built so that each rule shows in the result. Positions 9 and 10 would sort the
// other way round as text, p1 and p2 share position 9 and differ only in join time, and p5 has a
// record but no summary.
TEST_F(AllianceWarCommandsTest, TheWarMapReplyBuildsBothSidesInPositionOrderAndRecountsTheSides) {
    // Gives the alliance a war info record, which the recount checked at the end of this test
    // writes its energy and score into.
    SignUp({"p1"});
    server.Reply(
        "get_alliance_war_battle_field",
        Json{{"self_battle_field",
              {{"p3", Record("p3", "10", 5, 1)},
               {"p1", Record("p1", "9", 9, 2)},
               {"p2", Record("p2", "9", 3, 4)},
               {"p4", Record("p4", "?", 1, 8)},
               {"p5", Record("p5", "1", 1, 16)}}},
             {"target_battle_field", {{"e1", Record("e1", "0", 0, 32)}}},
             {"player_summaries",
              {{"p1", Summary("p1", 1)},
               {"p2", Summary("p2", 2)},
               {"p3", Summary("p3", 3)},
               {"p4", Summary("p4", 4)},
               {"e1", Summary("e1", 7)}}},
             {"records", Json::array({{{"time", 1}, {"attacker_id", "e1"}, {"defense_id", ""}, {"score", 3}}})}});
    // Placed before the send, since the missing summary of p5 is logged while the reply is being
    // read.
    testsupport::LogCapture log;
    Send(std::make_shared<GetAllianceWarBattleSceneInfoCommand>(3500, alliance));
    EXPECT_EQ(LastParameters(), R"({"time":3500,"player_id":"p1"})");
    ASSERT_TRUE(alliance->AllianceWarSceneData);
    const AllianceWarSceneData& scene = *alliance->AllianceWarSceneData;
    // Position 1 puts p5 first; at position 9, p2 with join time 3 goes before p1 with 9; position
    // 10 puts p3 next, and p4 with "?" ends the list.
    EXPECT_EQ(Ids(*scene.GvgGroupDataSelf), (Names{"p5", "p2", "p1", "p3", "p4"}))
        << "by position as a number, then join time; a position that is no number last";
    EXPECT_EQ(Ids(*scene.GvgGroupDataTarget), (Names{"e1"}));
    // The player's own team has a side value of its own, apart from the other members of the same
    // alliance, so code that asks for Own alone does not match p1.
    EXPECT_EQ(scene.GetTargetInfo("p1")->GvgTeamSideEnum, GvgTeamSideEnum::Myself);
    EXPECT_EQ(scene.GetTargetInfo("p2")->GvgTeamSideEnum, GvgTeamSideEnum::Own);
    EXPECT_EQ(scene.GetTargetInfo("e1")->GvgTeamSideEnum, GvgTeamSideEnum::Enemy);
    const GvgTeamData& mine = *scene.GetTargetInfo("p1");
    EXPECT_EQ(mine.PlayerName, "np1");
    EXPECT_EQ(mine.PlayerLevel, 7);
    EXPECT_EQ(mine.PlayerGvgEnergy, 1);
    EXPECT_TRUE(mine.Online());
    EXPECT_EQ(mine.TeamPower, 1234);
    EXPECT_EQ(mine.ClientVersion, "1.2.0");
    // Health is keyed by hero id, here the single hero p1_h with 40 left of 90.
    EXPECT_EQ(mine.HeroHpDict, (GvgTeamData::HpMap{{"p1_h", 40}}));
    EXPECT_EQ(mine.MaxHeroHpDict, (GvgTeamData::HpMap{{"p1_h", 90}}));
    EXPECT_EQ(mine.Heroes.size(), 1u);
    // A team without a summary is kept in the scene with an empty name instead of being left out,
    // and the log names the player.
    const GvgTeamData& bare = *scene.GetTargetInfo("p5");
    EXPECT_EQ(bare.PlayerName, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "p5"));
    ASSERT_EQ(scene.GvgBattleInfos.size(), 1u) << "the fetched records are taken whole";
    // The energy comes from the summaries, so p5 adds nothing and the sum is 10.
    EXPECT_EQ(alliance->AllianceWarInfo->MyAllianceEnergy, 1 + 2 + 3 + 4);
    // The scores come from the records, so p5 does count. They are powers of two, which means the
    // total of 31 can only come from counting each of the five teams once.
    EXPECT_EQ(alliance->AllianceWarInfo->MyAllianceScore, 1 + 2 + 4 + 8 + 16);
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceEnergy, 7);
    EXPECT_EQ(alliance->AllianceWarInfo->OtherAllianceScore, 32);
}

TEST_F(AllianceWarCommandsTest, TheLeaderSignUpNeedsThePermissionFirstThenTheUnlock) {
    // The lock stays on through all three refusals. The first two still give 3006 and not 3007,
    // which shows that the permission is checked before the unlock.
    setting->AllianceTitanStar = 5;  // locked
    alliance->AllianceMemberPos = {{"p1", "2"}};
    Refused(std::make_shared<AllianceWarLeaderApplyCommand>(100, alliance, true), 3006);
    // A player who is missing from the position table is treated like one without the permission.
    alliance->AllianceMemberPos.clear();
    Refused(std::make_shared<AllianceWarLeaderApplyCommand>(100, alliance, true), 3006);
    // Position "0" passes the permission check, so the lock is now what refuses the command, with
    // 3007.
    alliance->AllianceMemberPos = {{"p1", "0"}};
    Refused(std::make_shared<AllianceWarLeaderApplyCommand>(100, alliance, true), 3007);

    // With the lock lifted, the same player and position go through to the server.
    setting->AllianceTitanStar = 0;
    trace.clear();
    Send(std::make_shared<AllianceWarLeaderApplyCommand>(100, alliance, true));
    EXPECT_EQ(LastParameters(), R"({"time":100,"player_id":"p1","join":true})");
    EXPECT_EQ(trace, (Names{"alliance_war_leader_apply local", "alliance_war_leader_apply reply"}));
    EXPECT_TRUE(alliance->AllianceWarApply);
}

TEST_F(AllianceWarCommandsTest, ALockAnsweredForAnotherAttackerAppliesTheReportedTeamState) {
    // There is no war info at all here; further down a sign-up list exists but names only p2. Both
    // give 3005, so the player's own id has to be on the list before a lock is sent.
    Refused(std::make_shared<AllianceWarLockPlayerCommand>(100, alliance, "e1"), 3005);
    SignUp({"p2"});
    Refused(std::make_shared<AllianceWarLockPlayerCommand>(100, alliance, "e1"), 3005);

    SignUp({"p1"});
    server.Reply("get_alliance_war_battle_field",
                 Json{{"self_battle_field", {{"p1", Record("p1", "0", 0, 0)}}},
                      {"target_battle_field", {{"e1", Record("e1", "0", 0, 0)}}},
                      {"player_summaries", {{"p1", Summary("p1", 1)}, {"e1", Summary("e1", 1)}}}});
    // Loads the scene first, because the lock's reply is applied to a team in it, found by the id
    // e1.
    Send(std::make_shared<GetAllianceWarBattleSceneInfoCommand>(3500, alliance));
    Route();
    // Declared before the subscription, whose callback writes to it by reference; locals are
    // destroyed in reverse order, so the subscription goes first.
    std::vector<bool> locks;
    auto subscription =
        ModelViewRespondListener::AllianceWarLockSuccessEvent.Subscribe([&](bool own) { locks.push_back(own); });
    // Starts from the same plain record as the scene's e1 and changes four fields, so each
    // difference checked below must come from the lock's reply.
    Json reported = Record("e1", "0", 0, 0);
    reported["status"] = 1;
    reported["target_id"] = "p7";
    reported["action_time_out"] = 3560;
    reported["hero_hps"] = "[[25]]";
    server.Reply("alliance_war_lock_player", Json{{"lock_by_self", false}, {"target_player", reported}});
    Send(std::make_shared<AllianceWarLockPlayerCommand>(3500, alliance, "e1"));
    // The frames run before the checks so that the event has had its turn to reach the
    // subscription.
    h.StepFrames(2);
    EXPECT_EQ(LastParameters(), R"({"time":3500,"player_id":"p1","target_id":"e1"})");
    const GvgTeamData& enemy = *alliance->AllianceWarSceneData->GetTargetInfo("e1");
    EXPECT_EQ(enemy.GvgTeamStatusEnum, GvgTeamStatusEnum::Targeted);
    EXPECT_EQ(enemy.TargetId, "p7");
    EXPECT_EQ(enemy.ActionTimeOut, 3560);
    // The health text "[[25]]" holds no hero id; its one value is matched to the team's one hero,
    // e1_h.
    EXPECT_EQ(enemy.HeroHpDict, (GvgTeamData::HpMap{{"e1_h", 25}}));
    EXPECT_EQ(locks, (std::vector<bool>{false}));

    // A lock won by the player may come with a null team: the event still fires, now with true.
    server.Reply("alliance_war_lock_player", Json{{"lock_by_self", true}, {"target_player", nullptr}});
    Send(std::make_shared<AllianceWarLockPlayerCommand>(3500, alliance, "e1"));
    h.StepFrames(2);
    // The list is not cleared between the two locks, so it also proves that each reply raised the
    // event exactly once.
    EXPECT_EQ(locks, (std::vector<bool>{false, true}));

    // From here on the trace collects three commands, each leaving a local and a reply entry,
    // which makes the six names compared at the end.
    trace.clear();
    Send(std::make_shared<AllianceWarUnlockPlayerCommand>(3501, alliance, "e1"));
    EXPECT_EQ(server.Requests().back().name, "alliance_war_unlock_player");
    EXPECT_EQ(LastParameters(), R"({"time":3501,"player_id":"p1","target_id":"e1"})");
    Send(std::make_shared<RegisterAllianceWarPushCommand>(3501, alliance, true));
    EXPECT_EQ(LastParameters(), R"({"time":3501,"player_id":"p1","is_register":true})");
    EXPECT_TRUE(alliance->ReceiveAllianceWarPush);
    Send(std::make_shared<RegisterAllianceWarPushCommand>(3502, alliance, false));
    EXPECT_FALSE(alliance->ReceiveAllianceWarPush);
    EXPECT_EQ(trace, (Names{"alliance_war_unlock_player local", "alliance_war_unlock_player reply",
                            "register_alliance_war_push local", "register_alliance_war_push reply",
                            "register_alliance_war_push local", "register_alliance_war_push reply"}));
}

// Runs the refresh one second after each boundary of a schedule that starts at 1000, and once at
// 3500, which is next to none of them. Only 1001, 2001 and 5001 may drop the scene; dropping it at
// the others would take the map away around or during the fights.
TEST_F(AllianceWarCommandsTest, TheBoundaryRefreshDropsTheWarMapOnlyAfterSignUpPreparationAndTheResults) {
    const WarScheduleTime war(alliancewar_test::War(1000));
    struct Case {
        int64_t time;
        bool dropped;
    };
    // Sign-up, preparation, match end, fight start, fight end, settlement end, results end; and a plain second.
    const Case cases[] = {{1001, true},  {2001, true},  {2101, false}, {3001, false},
                          {4001, false}, {4201, false}, {5001, true},  {3500, false}};
    for (const Case& c : cases) {
        // Made anew for each case, since a case that drops the scene leaves a null pointer that
        // would make the next one pass or fail for the wrong reason.
        alliance->AllianceWarSceneData = std::make_shared<AllianceWarSceneData>();
        // Set back each time because the cases are not in time order: 3500 follows 5001, and must
        // not meet a later update time left by the case before it.
        alliance->UpdateTime = 0;
        std::make_shared<AllianceWarAutoRefreshCommand>(c.time, alliance, war, 1)->Execute();
        EXPECT_EQ(alliance->AllianceWarSceneData == nullptr, c.dropped) << c.time;
    }
    EXPECT_EQ(server.Requests().size(), 0u) << "automatic: never sent";
}

// Covers the commands that change the mirror without a request, first with no war info and then
// with one. Commands are executed directly, and the request count near the end confirms that none
// reached the server.
TEST_F(AllianceWarCommandsTest, TheClaimsAndTheSettlementChangeOnlyAnExistingWarInfo) {
    const int64_t t = 200;
    // All three run before any check, so a single look at the pointer proves that none of them
    // creates a record.
    std::make_shared<ClaimAllianceWarRewardAutoCommand>(t, alliance)->Execute();
    std::make_shared<ClaimAllianceWarSuperTreasureRewardAutoCommand>(t, alliance)->Execute();
    std::make_shared<AllianceWarSettlementUpdateAutoCommand>(t, alliance, 5, 6)->Execute();
    EXPECT_FALSE(alliance->AllianceWarInfo) << "no war info: nothing made";

    SignUp({"p1"});
    AllianceWarInfo& war = *alliance->AllianceWarInfo;
    // Set to true beforehand so that the settlement's reset to false can be seen; a new settlement
    // brings a new chest to claim.
    war.TreasureIsClaim = true;
    std::make_shared<AllianceWarSettlementUpdateAutoCommand>(t, alliance, 340, 7)->Execute();
    EXPECT_EQ(war.TreasureScore, 340);
    EXPECT_EQ(war.TreasureDegree, 7);
    EXPECT_FALSE(war.TreasureIsClaim);
    std::make_shared<ClaimAllianceWarRewardAutoCommand>(t, alliance)->Execute();
    EXPECT_TRUE(war.TreasureIsClaim);

    struct Case {
        int32_t score;
        int32_t points;
        int32_t left;
    };
    // The price is taken off only when the score covers it: 70 - 30 leaves 40, 30 - 30 leaves 0,
    // and 29 stays 29 instead of falling to -1. The flags change in all three cases.
    for (const Case& c : {Case{70, 30, 40}, Case{30, 30, 0}, Case{29, 30, 29}}) {
        war.SuperTreasureScore = c.score;
        war.SpChestPoints = c.points;
        // Both flags are put back to their unclaimed state in each pass, or the second and third
        // cases would see what the first one left.
        war.SuperTreasureCanClaim = true;
        war.SuperTreasureIsClaim = false;
        std::make_shared<ClaimAllianceWarSuperTreasureRewardAutoCommand>(t, alliance)->Execute();
        EXPECT_EQ(war.SuperTreasureScore, c.left) << c.score;
        EXPECT_FALSE(war.SuperTreasureCanClaim);
        EXPECT_TRUE(war.SuperTreasureIsClaim);
    }
    EXPECT_EQ(server.Requests().size(), 0u);

    // Built by name, as the routing does.
    auto built = CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>, int32_t, int32_t>(
        "alliance_war_settlement_update_auto", t, alliance, 1, 2);
    ASSERT_TRUE(built);
    built->Execute();
    // The arguments were 1 and 2, so a score of 1 shows that the catalogue passes the score first
    // and the degree second.
    EXPECT_EQ(war.TreasureScore, 1);
    // These three take only the time and the alliance. The extra parentheses around the call are
    // needed because the macro would otherwise split its argument at the comma between the
    // template types.
    for (const char* name : {"claim_alliance_war_final_reward_auto", "claim_alliance_war_super_treasure_reward_auto",
                             "get_alliance_war_info"})
        EXPECT_TRUE((CommandCatalogue::Create<int64_t, std::shared_ptr<AllianceData>>(name, t, alliance))) << name;
}

TEST_F(AllianceWarTickTest, TheBoundaryRefreshFiresOncePerBoundaryAtTheSecondAfterIt) {
    // Ticks 996 to 1007, across the boundary at 1000; the next run ticks 1997 to 2004, across
    // 2000. Several ticks follow each boundary, so a refresh that repeated itself would show up as
    // an extra entry.
    RunFrom(995, 12);
    RunFrom(1996, 8);
    ASSERT_EQ(refreshedAt, (std::vector<int64_t>{1001, 2001})) << "exactly one second after sign-up and preparation";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "get_alliance_war_info local"), 2) << "each refresh's follow-up";

    // Locked, or before the snapshot: nothing.
    setting->AllianceTitanStar = 5;
    // Ticks 2099 to 2104, across the match end at 2100, where an unlocked war would refresh at
    // 2101.
    RunFrom(2098, 6);
    setting->AllianceTitanStar = 0;
    // The unlock is restored first, so that the missing snapshot alone holds back the refresh
    // after the fight start at 3000.
    alliance->GetData = false;
    RunFrom(2998, 6);
    EXPECT_EQ(refreshedAt.size(), 2u);
    alliance->GetData = true;
    // Ticks 4199 to 4204, with both conditions met again. Only 4201 is added, so the boundaries
    // passed over at 2100 and 3000 are not made up for later.
    RunFrom(4198, 6);
    EXPECT_EQ(refreshedAt, (std::vector<int64_t>{1001, 2001, 4201}));
}

TEST_F(AllianceWarTickTest, DuringTheFightsLapsedTeamTimersComeBackThroughOneChangeList) {
    SignUp({"p1"});
    auto scene = std::make_shared<AllianceWarSceneData>();
    auto targeted = std::make_shared<GvgTeamData>();
    targeted->PlayerId = "e1";
    targeted->GvgTeamStatusEnum = GvgTeamStatusEnum::Targeted;
    targeted->TargetId = "p1";
    // The lock runs out in the middle of the second run, at 3503, so one tick is seen before it
    // and one after.
    targeted->ActionTimeOut = 3503;
    auto reviving = std::make_shared<GvgTeamData>();
    reviving->PlayerId = "e2";
    reviving->GvgTeamStatusEnum = GvgTeamStatusEnum::Reviving;
    // Already in the past for each tick of this test, while the revival at 4000 is still ahead.
    // This team therefore comes up at each check without ever changing.
    reviving->ActionTimeOut = 3400;
    reviving->RevivingTime = 4000;
    scene->GvgGroupDataTarget->GvgTeamDataList = {targeted, reviving};
    alliance->AllianceWarSceneData = scene;

    // Ticks 3491 to 3493. The reviving team's time-out has passed by then, so lists would appear
    // here if the registration were not required.
    RunFrom(3490, 3);
    EXPECT_TRUE(changeLists.empty()) << "not registered for the war map's pushes";

    alliance->ReceiveAllianceWarPush = true;
    // Drops the seconds of the first run, so the comparison below sees only the three ticks that
    // matter.
    ticks.clear();
    RunFrom(3501, 3);
    ASSERT_EQ(ticks, (std::vector<int64_t>{3502, 3503, 3504}));
    // 3502: the reviving team's time-out has passed, its revival has not: an empty list each tick. 3503: the
    // lock lapses first (list order), then the reviving team again.
    ASSERT_EQ(changeLists.size(), 4u);
    EXPECT_TRUE(changeLists[0].empty());
    // The lock lapses on the tick equal to its time-out: 3503 is enough, and it does not wait for
    // 3504. In all, 3502 gives one list, 3503 two and 3504 one, which makes the four.
    ASSERT_EQ(changeLists[1].size(), 1u);
    EXPECT_EQ(changeLists[1][0].PlayerId, "e1");
    EXPECT_EQ(changeLists[1][0].TeamStatus, TeamStatusEnum::Targeted2Normal);
    // False although the lock was the player's own: the flag is about the team that changed, e1,
    // not about who had targeted it.
    EXPECT_FALSE(changeLists[1][0].IsMyself);
    ASSERT_TRUE(changeLists[1][0].LastGvgTeamData);
    EXPECT_EQ(changeLists[1][0].LastGvgTeamData->GvgTeamStatusEnum, GvgTeamStatusEnum::Normal) << "after the change";
    EXPECT_TRUE(changeLists[2].empty() && changeLists[3].empty());
    EXPECT_EQ(targeted->GvgTeamStatusEnum, GvgTeamStatusEnum::Normal);
    // The target is cleared together with the status, so a team back to Normal no longer points at
    // p1.
    EXPECT_EQ(targeted->TargetId, "");
    EXPECT_EQ(reviving->GvgTeamStatusEnum, GvgTeamStatusEnum::Reviving);
    EXPECT_EQ(WarRequests(), Names{}) << "nothing of the war is sent";
}
