// The world boss commands against the loopback game server: the requests each one sends with its keys, the
// replies' changes to the player state and the events they raise, the local check of the damage reward, the
// rebuild of stashed requests, the automatic window and grant commands of the player-state tick, the login's
// standings request and the answers without a server.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "battle/presentation/BattleUiModelView.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/coop/worldboss/WorldBossStateCheckCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "net/LoginManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/records/ForcePopRecords.h"

namespace {

using namespace fight_test;
using Holder = UserDataUpdateManager;

// Drives the world boss commands from request to changed player state on a fixture that holds one
// boss, its prices and two windows. A test sets the server's reply, runs a command built directly
// or by name, and then reads the sent requests, the raised successes and failures, and the user's
// standings, summary and current window. Those three are separate objects on the user, and many
// cases turn on which of them a reply may replace. The fight, the free grants and the window check
// also keep static fields, so the fixture resets these between tests.
Json Price(int gems) { return Json::array({Json::array({"c", Json::array({"p-gem", gems})})}); }

// The boss "ws1" fought on the stage "wb", which costs one challenge. Grants of 2 challenges every 3600 seconds,
// three prices (10, 20, 30 gems), at most 6 purchases, open from level 5. The player has 100 gems and 3
// challenges, the team "t1", and a summary with two windows: view 1000..20000 with its fight 2000..9200, and a
// later one from 30000.
class WorldBossCommandsTest : public FightServerFixture {
protected:
    // The game data and the commands are registered before the player and the summary are built on
    // them. The player starts at second 500, before both windows, and the tests rely on the first
    // window, with its view start of 1000, being the current one.
    void SetUp() override {
        FightServerFixture::SetUp();
        StaticResetRegistry::Clear();
        RegisterCoopCommands();
        data.Add("WorldBoss", Json{{"id", "0"},
                                   {"name", "boss"},
                                   {"player_cost", Json::array({Json::array({"b", Json::array({"p-level", 5, -1})})})},
                                   {"get_time", {{"2", 3600}}},
                                   {"get_cost", Json::array({Price(10), Price(20), Price(30)})},
                                   {"get_max", 6},
                                   {"battle_time", 60}});
        data.Add("WorldBossStage", Json{{"id", "ws1"}, {"name", "s"}, {"boss_stage", "wb"}});
        AddBossStage("wb", Json::array({"m_boss"}),
                     Json::array({Json::parse(R"([["c", ["p-world_boss_energy", 1]]])")}));
        Connect();
        Player(R"("channel_gem": {"free": 100}, "world_boss_energy": 3,
            "teams": {"t1": {"id": "t1", "heroes": {"0": "h1"}}})",
               500);
        user->InitWorldBossData(Json::parse(R"({"kingdom_boss_unlock": true, "boss_stage_id": "ws1",
            "kingdom_boss_events": [
              {"view_start_time": 1000, "view_end_time": 20000, "fight_start_time": 2000, "fight_end_time": 9200},
              {"view_start_time": 30000, "view_end_time": 40000, "fight_start_time": 31000, "fight_end_time": 39000}]})"));
    }
    void TearDown() override {
        // The tick test installs a clock that points into the harness without owning it, so it is
        // removed before the base class takes the harness down.
        Foundation::Utility::SetClock(nullptr);
        Holder::ResetStaticFields();
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
        // The login hook is static and would otherwise stay callable after the command catalogue
        // has been cleared.
        LoginManager::Hooks::WorldBossInit = nullptr;
    }
    // The last settlement, the begun fight and the grant flag live in static fields, so without
    // these resets one test could see the fight or the running grant of another.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        WorldBossFightEndCommand::ResetStaticFields();
        WorldBossFightBeginCommand::ResetStaticFields();
        WorldBossChallengeTimesResetCommand::ResetStaticFields();
        WorldBossStateCheckCommand::ResetStaticFields();
    }

    // Standings for the boss with the rank, best damage and purchases.
    void HoldStandings(int64_t rank, int64_t maxDamage = 0, int32_t buyTimes = 0) {
        // A new object is made on each call, so a pointer kept from before still shows the old
        // standings and can be compared by identity. Its id "ws1" equals the one in the summary,
        // which makes a reply for "ws1" count as the held boss.
        user->WorldBossData = std::make_shared<WorldBossData>();
        user->WorldBossData->BossStageId = "ws1";
        user->WorldBossData->RankIndex = rank;
        user->WorldBossData->MaxDamage = maxDamage;
        user->WorldBossData->BuyTimes = buyTimes;
    }
    int64_t Gems() const { return user->GetGem(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
    // The player-state tick at the server second t, on the harness clock.
    void TickAt(int64_t t) {
        // The clock takes milliseconds, so second 5600 is set as 5600000.
        h.Clock().SetUnixMillis(t * 1000);
        Holder::Tick();
    }
    // Keeps the order and the repeats of the commands that succeeded without a server reply, so
    // that a test can check how often and in which order the tick ran them.
    std::vector<std::string> Executed() const {
        std::vector<std::string> names;
        for (const Success& s : successes)
            if (s.kind == Kind::LocalCheckSuccess) names.push_back(s.name);
        return names;
    }
};

TEST_F(WorldBossCommandsTest, TheInformationReplyIsStoredForTheHeldBossOrANewOneAndAlwaysRaised) {
    Run(std::make_shared<GetWorldBossInfoCommand>(5000, user, false));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].name, "kingdom_boss_challenge_info");
    EXPECT_EQ(server.Requests()[0].parameters,
              (Json{{"time", 5000}, {"player_id", "p1"}, {"request_new_boss", false}}));
    // No standings held: the reply becomes them (with whatever the Reply default of the server holds).
    ASSERT_NE(user->WorldBossData, nullptr);

    struct Case {
        const char* stage;
        bool newBoss;
        bool stored;
    };
    // A reply is stored when its stage is that of the held standings or when a new boss was asked
    // for. So "ws1" is taken, "other" is refused with the flag false and accepted with it true.
    // The accepted new boss comes last because the summary is not rebuilt between cases, and the
    // first two still expect its rank to be 0.
    for (const Case& c : {Case{"ws1", false, true}, Case{"other", false, false}, Case{"other", true, true}}) {
        HoldStandings(4);
        // The old pointer is kept to show that a refused reply leaves the same object in place,
        // not merely equal values.
        const auto held = user->WorldBossData;
        server.Reply("kingdom_boss_challenge_info",
                     Json{{"boss_stage_id", c.stage},
                          {"rank_index", 7},
                          {"new_boss_info",
                           {{"kingdom_boss_unlock", true}, {"kingdom_boss_rank", 9}, {"boss_stage_id", c.stage}}}});
        // Built by name, as the routing's new-boss request and the screens build it.
        Run(CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, bool>("kingdom_boss_challenge_info", 5000, user,
                                                                           c.newBoss));
        EXPECT_EQ(server.Requests().back().parameters["request_new_boss"], c.newBoss);
        const Success* raised = ResponseOf("kingdom_boss_challenge_info");
        ASSERT_NE(raised, nullptr);
        const auto sent = raised->info.As<WorldBossData>();
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->BossStageId, c.stage) << "the reply's record is raised, stored or not";
        EXPECT_EQ(sent->RankIndex, 7);
        // Stored means the very object that was raised, so listeners and the player state share
        // one record.
        EXPECT_EQ(user->WorldBossData == sent, c.stored) << c.stage << c.newBoss;
        if (!c.stored) {
            EXPECT_EQ(user->WorldBossData, held);
        }
        // Only a new boss's "new_boss_info" becomes the summary; its windows are absent, so the current one stays.
        EXPECT_EQ(user->WorldBossInfo->MyRank, c.newBoss ? 9 : 0);
        EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 1000);
    }
}

// The price is picked by the count given to the constructor, and counts past the price list pay
// the last price. With prices 10, 20 and 30, count 0 leaves 100 - 10 = 90 gems, count 1 leaves 80,
// and counts 2 and 5 both leave 70. A count of -1 has no price and leaves 100. The new challenge
// count is the one in the reply, where a negative one becomes 0.
TEST_F(WorldBossCommandsTest, APurchaseReplyPaysThePriceOfTheCountItWasBuiltWith) {
    struct Case {
        int32_t curTimes;
        Json reply;
        int64_t gems;
        int32_t energy;
        int32_t buyTimes;
    };
    for (const Case& c : {Case{5, Json{{"world_boss_energy", 4}, {"buy_times", 6}}, 70, 4, 6},
                          Case{0, Json{{"world_boss_energy", 4}}, 90, 4, 2},  // "buy_times" absent: kept
                          Case{1, Json::object(), 80, 0, 2},                  // no count: 0
                          Case{2, Json{{"world_boss_energy", -3}, {"buy_times", 1}}, 70, 0, 2},
                          Case{-1, Json{{"world_boss_energy", 4}}, 100, 4, 2}}) {  // no purchase data: no price
        // Gems and energy are put back for each case, since the previous purchase has spent some.
        // The held count is 2, so pricing by it would cost 30 every time; the 90 of the case with
        // count 0 shows that the constructor's count decides.
        Player(R"("channel_gem": {"free": 100}, "world_boss_energy": 3)", 5000);
        HoldStandings(0, 0, 2);
        server.Reply("kingdom_boss_buy_challenge_times", c.reply);
        const auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, int32_t>(
            "kingdom_boss_buy_challenge_times", 5000, user, c.curTimes);
        ASSERT_NE(command, nullptr);
        Run(command);
        // Neither the count nor the price is sent, and the reply names no gems, so the payment is
        // worked out and taken on the client.
        EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", 5000}, {"player_id", "p1"}}));
        EXPECT_EQ(Gems(), c.gems) << c.curTimes;
        EXPECT_EQ(user->WorldBossEnergy, c.energy) << c.curTimes;
        EXPECT_EQ(user->WorldBossData->BuyTimes, c.buyTimes) << c.curTimes;
    }
}

TEST_F(WorldBossCommandsTest, TheFightBeginAndEndCarryTheFightToItsSettlement) {
    // Rank 5 and best damage 900 are the values the settlement is measured against further down.
    HoldStandings(5, 900);
    // An empty begin reply leaves no fight and fails with 2300.
    server.Reply("kingdom_boss_fight_begin", Json::object());
    Run(std::make_shared<WorldBossFightBeginCommand>(5000, user, "t1", "wb"));
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", 5000}, {"player_id", "p1"}, {"team_id", "t1"}, {"boss_stage_id", "wb"}}));
    ASSERT_NE(FailureOf("kingdom_boss_fight_begin"), nullptr);
    EXPECT_EQ(FailureOf("kingdom_boss_fight_begin")->kind, Kind::Response);
    EXPECT_EQ(FailureOf("kingdom_boss_fight_begin")->code, 2300);
    EXPECT_EQ(WorldBossFightBeginCommand::ResponseData, nullptr);
    EXPECT_EQ(WorldBossFightBeginCommand::EnemyInfo, nullptr);
    // The challenge is paid on a successful reply, not when the request is sent, so a failed begin
    // costs nothing.
    EXPECT_EQ(user->WorldBossEnergy, 3);

    // A seed in the reply is enough for a fight to exist; the boss itself comes from the stage
    // data, as EnemyInfo shows.
    server.Reply("kingdom_boss_fight_begin", Json{{"seed", 77}});
    Run(std::make_shared<WorldBossFightBeginCommand>(5000, user, "t1", "wb"));
    ASSERT_NE(WorldBossFightBeginCommand::ResponseData, nullptr);
    EXPECT_EQ(WorldBossFightBeginCommand::ResponseData->Seed, 77);
    EXPECT_NE(WorldBossFightBeginCommand::EnemyInfo, nullptr);
    EXPECT_EQ(user->WorldBossEnergy, 2) << "the stage's first fight cost";
    ASSERT_NE(CommonData::InBattleTeam, nullptr);

    // The end, built by the battle's name; the reply's lists replace both the settlement's and the standings'.
    server.Reply("kingdom_boss_fight_end",
                 Json::parse(R"({"damage": 400, "old_rank": 5, "new_rank": 3, "player_total_damage": 1200,
                    "damage_player_summaries": [{"id": "p9", "nickname": "Nine"}], "damage_list": [5000],
                    "record_list": [{"id": "r1", "nick": "Nine", "damage": 5000, "time": 4000}]})"));
    auto log = Log(FightType::WorldBoss, true, "wb");
    // The battle knows this command only by its name, so the name and the argument types
    // registered for it must match this call exactly.
    const auto end = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
        BattleUiModelView::WorldBossFightEndName, 5000, user, log);
    ASSERT_NE(end, nullptr);
    Run(end);
    EXPECT_TRUE(server.Requests().back().parameters.contains("log"));
    // The pointer is kept because the last step of the test checks that a later reply without
    // standings leaves this same object in the static field.
    const auto settlement = WorldBossFightEndCommand::FightSettlement;
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(ResponseOf("kingdom_boss_fight_end")->info.As<FightSettlement>(), settlement);
    EXPECT_EQ(settlement->Damage, 400);
    EXPECT_EQ(settlement->OldRank, 5);
    EXPECT_EQ(settlement->NewRank, 3);
    // The settlement keeps the best from before the fight, so a screen can tell a new record by
    // comparing it with the damage; here 400 does not reach 900.
    EXPECT_EQ(settlement->MaxRecordDamage, 900) << "the best before this fight";
    EXPECT_EQ(user->WorldBossData->MaxDamage, 900) << "a smaller damage keeps the best";
    EXPECT_EQ(user->WorldBossData->MyTotalDamage, 1200);
    // The new rank 3 is better than the held 5, so the standings take it.
    EXPECT_EQ(user->WorldBossData->RankIndex, 3);
    ASSERT_EQ(settlement->PlayerSummry.size(), 1u);
    EXPECT_EQ(settlement->PlayerSummry[0]->PlayerName, "Nine");
    EXPECT_EQ(user->WorldBossData->PlayerDamageRankList[0]["id"], "p9");
    EXPECT_EQ(settlement->DamageList, (std::vector<int32_t>{5000}));
    EXPECT_EQ(*user->WorldBossData->DamageNumRankList, (std::vector<int32_t>{5000}));
    ASSERT_EQ(settlement->RecordList.size(), 1u);
    EXPECT_EQ(user->WorldBossData->WorldBossHitRecords->at(0).Id, "r1");
    // The team comes from the begin command that ran earlier, as the log was built without it
    // here. It is stored under the titan team type.
    EXPECT_EQ(*user->TeamTypeDictionary->get(GdsEnumTeamType::TitanTeam), "t1") << "the fight's team";

    // Without standings the reply changes nothing and keeps the last settlement.
    user->WorldBossData = nullptr;
    Run(std::make_shared<WorldBossFightEndCommand>(5000, user, log));
    EXPECT_EQ(WorldBossFightEndCommand::FightSettlement, settlement);
    EXPECT_EQ(user->WorldBossData, nullptr);
}

// A lower index is the better rank and -1 means unranked, so a plain minimum would be wrong. It
// would turn held -1 with new 3 into -1, where 3 is expected, and held 4 with new -1 into -1,
// where 4 must stay.
TEST_F(WorldBossCommandsTest, AFightTakesTheBetterRankAndAnUnrankedPlayerTheNewOne) {
    struct Case {
        int64_t held;
        int32_t fresh;
        int64_t after;
    };
    for (const Case& c : {Case{5, 3, 3}, Case{1, 3, 1}, Case{-1, 3, 3}, Case{4, -1, 4}, Case{-1, -1, -1}}) {
        HoldStandings(c.held);
        server.Reply("kingdom_boss_fight_end", Json{{"new_rank", c.fresh}});
        Run(std::make_shared<WorldBossFightEndCommand>(5000, user, Log(FightType::WorldBoss, true)));
        EXPECT_EQ(user->WorldBossData->RankIndex, c.after) << c.held << " then " << c.fresh;
    }
}

TEST_F(WorldBossCommandsTest, TheRankListReplacesTheRankingOnlyWithBothLists) {
    HoldStandings(4, 100);
    // Only the damage list is given, so the player summaries are missing and the reply has to be
    // ignored as a whole, without even a success being raised.
    server.Reply("kingdom_boss_rank_list", Json{{"damage_list", Json::array({9})}});
    Run(std::make_shared<WorldBossRankListCommand>(5000, user));
    EXPECT_EQ(ResponseOf("kingdom_boss_rank_list"), nullptr) << "a list missing: nothing changes";
    EXPECT_EQ(user->WorldBossData->RankIndex, 4);
    EXPECT_EQ(user->WorldBossData->MaxDamage, 100);

    server.Reply("kingdom_boss_rank_list", Json::parse(R"({"damage_player_summaries": [{"id": "a"}, {"id": "b"}],
        "damage_list": [9, 8]})"));
    Run(std::make_shared<WorldBossRankListCommand>(5000, user));
    EXPECT_NE(ResponseOf("kingdom_boss_rank_list"), nullptr);
    // A complete reply overwrites the ranking even with values it does not carry, so the held rank
    // 4 and best 100 both fall to 0.
    EXPECT_EQ(user->WorldBossData->RankIndex, 0) << "absent: 0";
    EXPECT_EQ(user->WorldBossData->MaxDamage, 0);
    EXPECT_EQ(user->WorldBossData->PlayerDamageRankList.size(), 2u);
    EXPECT_EQ(*user->WorldBossData->DamageNumRankList, (std::vector<int32_t>{9, 8}));
}

TEST_F(WorldBossCommandsTest, TheDamageRewardIsClaimedInsideTheFightOnlyAndGrantedWithItsPopUpList) {
    HoldStandings(0);
    // The yield arrives as JSON text inside a string, not as a nested array, so it is parsed a
    // second time before it is granted.
    server.Reply("kingdom_boss_total_damage_reward", Json{{"yield_result", R"([["u", ["p-gem", 5]]])"}});
    // The local check goes by the player's update time, and the end second of the fight still
    // counts as inside.
    user->UpdateTime = 9200;  // the fight end itself
    Run(std::make_shared<WorldBossSelfDamageRewardCommand>(9200, user, 500));
    // The single damage step 500 is sent as a list of one.
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", 9200}, {"player_id", "p1"}, {"task_ids", Json::array({500})}}));
    EXPECT_EQ(*user->WorldBossData->ClaimedRewardList, (std::vector<int32_t>{500}));
    // The yield adds 5 gems to the 100 from SetUp.
    EXPECT_EQ(Gems(), 105);
    const Success* raised = ResponseOf("kingdom_boss_total_damage_reward");
    ASSERT_NE(raised, nullptr);
    EXPECT_NE(raised->info.As<Yield>(), nullptr) << "the reward pop-up's list";

    // One second later, without a window, without the summary or with the boss locked: refused, nothing sent.
    struct Case {
        const char* name;
        void (*change)(UserData&);
    };
    // The fight runs from 2000 to 9200 with both ends included, so 1999 and 9201 are the nearest
    // seconds outside. The other three cases use time 5000, which is inside, so the missing or
    // locked state alone must cause the refusal.
    for (const Case& c : {Case{"after the fight", [](UserData& u) { u.UpdateTime = 9201; }},
                          Case{"before the fight", [](UserData& u) { u.UpdateTime = 1999; }},
                          Case{"no window", [](UserData& u) { u.WorldBossStateData = nullptr; }},
                          Case{"no summary", [](UserData& u) { u.WorldBossInfo = nullptr; }},
                          Case{"locked", [](UserData& u) { u.WorldBossInfo->WorldBossUnlocked = false; }}}) {
        user->UpdateTime = 5000;
        // Both pointers are kept because the cases clear them on the user. The locked case changes
        // the summary object itself, so putting the pointer back is not enough and the flag is set
        // again as well.
        const auto info = user->WorldBossInfo;
        const auto window = user->WorldBossStateData;
        c.change(*user);
        failures.clear();
        const size_t before = server.Requests().size();
        // Step 1000 has not been claimed, unlike 500 above, so the refusal cannot come from a
        // repeated claim.
        auto command = std::make_shared<WorldBossSelfDamageRewardCommand>(user->UpdateTime, user, 1000);
        command->Execute();
        // A few frames are stepped so that a request sent by mistake would have a chance to reach
        // the server before the count is compared.
        h.StepFrames(3);
        EXPECT_EQ(server.Requests().size(), before) << c.name;
        ASSERT_EQ(failures.size(), 1u) << c.name;
        // A refusal by the local check carries the same code as the empty begin reply in the fight
        // test.
        EXPECT_EQ(failures[0].code, 2300) << c.name;
        user->WorldBossInfo = info;
        user->WorldBossInfo->WorldBossUnlocked = true;
        user->WorldBossStateData = window;
    }
}

// The range is the first task index and the number of tasks, here 1 and 2. The collected index is
// then read from the reply and not computed as 1 + 2, as the empty reply shows by turning it into
// -1 instead of 4.
TEST_F(WorldBossCommandsTest, TheMissionRewardSendsItsRangeAndTakesTheCollectedIndex) {
    HoldStandings(0);
    user->WorldBossData->CollectedMissionIndex = 1;
    server.Reply("kingdom_boss_task_reward", Json{{"task_index", 3}, {"yield_result", R"([["u", ["p-gem", 7]]])"}});
    Run(std::make_shared<WorldBossTaskRewardCommand>(5000, user, 1, 2));
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", 5000}, {"player_id", "p1"}, {"task_index", 1}, {"num", 2}}));
    EXPECT_EQ(user->WorldBossData->CollectedMissionIndex, 3);
    // The 7 gems from the reply's yield bring 100 to 107.
    EXPECT_EQ(Gems(), 107) << "granted on the free channel";

    server.Reply("kingdom_boss_task_reward", Json::object());
    Run(std::make_shared<WorldBossTaskRewardCommand>(5000, user, 3, 1));
    EXPECT_EQ(user->WorldBossData->CollectedMissionIndex, -1) << "absent: -1";
}

// RequestData gives the command name and its parameters, which is what a stash keeps. Each command
// is built again from that pair alone and must give the same request, so a parameter that is sent
// but not read back fails here.
TEST_F(WorldBossCommandsTest, EveryStashedRequestRebuildsFromWhatItSent) {
    // The held purchases match the count given to the purchase command in the list, so the
    // original and the rebuilt command start from the same state.
    HoldStandings(0, 0, 4);
    const std::vector<std::shared_ptr<AbstractCommand>> sent = {
        std::make_shared<GetWorldBossInfoCommand>(5000, user, true),
        std::make_shared<WorldBossBuyChallengeTimesCommand>(5000, user, 4),
        std::make_shared<WorldBossFightEndCommand>(5000, user, Log(FightType::WorldBoss, true, "wb")),
        std::make_shared<WorldBossRankListCommand>(5000, user),
        std::make_shared<WorldBossSelfDamageRewardCommand>(5000, user, 500),
        std::make_shared<WorldBossTaskRewardCommand>(5000, user, 1, 2),
        std::make_shared<WorldBossViewCloseCommand>(5000, user)};
    for (const auto& command : sent) {
        EXPECT_TRUE(command->NeedStash()) << *command->Name();
        const Json request = command->RequestData();
        // The time and the user are handed in anew rather than read from the stash.
        const auto rebuilt = CommandCatalogue::Build(request[0].get<std::string>(), 5000, user, request[1]);
        ASSERT_NE(rebuilt, nullptr) << request[0];
        EXPECT_EQ(rebuilt->RequestData(), request);
    }
    // The fight begin is the exception: it is not stashed, so it is not kept for a later rebuild.
    EXPECT_FALSE(std::make_shared<WorldBossFightBeginCommand>(5000, user, "t1", "wb")->NeedStash());
}

TEST_F(WorldBossCommandsTest, ThePushAndThePopUpRemovalChangeThePlayerState) {
    // A push is built from its JSON, as it would arrive from the server. Its summary carries a
    // window of its own, which replaces the current one starting at 1000.
    const auto push = CommandCatalogue::Build(
        "push_kingdom_boss_unlock", 5000, user,
        Json::parse(R"({"kingdom_boss_info": {"kingdom_boss_unlock": true, "kingdom_boss_rank": 2,
            "kingdom_boss_events": [{"view_start_time": 30000, "view_end_time": 40000}]}})"));
    ASSERT_NE(push, nullptr);
    push->Execute();
    EXPECT_EQ(user->WorldBossInfo->MyRank, 2);
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 30000);

    ForcePop worldBoss;
    worldBoss.Type = ForcePopEnum::WorldBoss;
    ForcePop titan;
    titan.Type = ForcePopEnum::Titan;
    // The dictionary is optional and has to be created before entries can be put in.
    user->ForcePopDic.emplace();
    user->ForcePopDic->insert_or_assign(static_cast<int32_t>(ForcePopEnum::WorldBoss), worldBoss);
    user->ForcePopDic->insert_or_assign(static_cast<int32_t>(ForcePopEnum::Titan), titan);
    const auto remove = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, ForcePop>(
        "remove_world_boss_force_pop", 5000, user, worldBoss);
    ASSERT_NE(remove, nullptr);
    remove->Execute();
    // The keys are the enum values as integers, so these literals have to follow the enum if its
    // values change. The titan entry checks that removing one pop-up leaves the others alone.
    EXPECT_FALSE(user->ForcePopDic->contains(5));
    EXPECT_TRUE(user->ForcePopDic->contains(0));
    EXPECT_EQ(server.Requests().size(), 0u) << "both are local";
}

// A grant falls on each full interval of 3600 seconds counted from the fight start at 2000, so on
// 5600 and 9200. Each one adds 2 challenges, which makes 4 in all. The window is checked at its
// two view edges, 1000 and 20000.
TEST_F(WorldBossCommandsTest, TheTickGrantsFreeChallengesOncePerIntervalAndChecksTheWindowsEdges) {
    // The empty deleter keeps the shared pointer from destroying the harness clock, which belongs
    // to the harness. With the server offset at 0 below, the second set by TickAt is also the
    // server second.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    Foundation::Utility::SetLocalServerDeltaTime(0);
    // The view start reports false and changes nothing.
    TickAt(1000);
    // A second tick within the same second must not run the check again, so one entry is expected.
    TickAt(1000);
    ASSERT_EQ(Executed(), (std::vector<std::string>{"world_boss_state_check"}));
    EXPECT_FALSE(*successes.back().info.As<bool>());
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 1000);

    // The view check is cleared away, so the next comparison holds just the two grants.
    successes.clear();
    const int32_t start = user->WorldBossEnergy;
    // Second 2000 is the fight start and grants nothing, 5600 is the first full interval, and its
    // repeat shows that two ticks in one second grant once.
    for (int64_t t : {2000, 2001, 5600, 5600}) TickAt(t);
    EXPECT_TRUE(WorldBossChallengeTimesResetCommand::IsProcessing) << "the grant second";
    // The flag blocks a repeat within the grant second, so it has to be cleared afterwards or the
    // grant at 9200 would be lost.
    TickAt(5601);
    EXPECT_FALSE(WorldBossChallengeTimesResetCommand::IsProcessing) << "the next second clears the flag";
    // 9199 is one second short of the second interval; 9200 completes it and, being the last
    // second of the fight, still grants.
    for (int64_t t : {9199, 9200}) TickAt(t);
    EXPECT_EQ(user->WorldBossEnergy, start + 4) << "at +3600 and +7200 (the fight end), never at the start";
    EXPECT_EQ(Executed(),
              (std::vector<std::string>{"world_boss_challenge_times_reset", "world_boss_challenge_times_reset"}));

    // The view end moves to the first later window.
    successes.clear();
    TickAt(20000);
    ASSERT_EQ(Executed(), (std::vector<std::string>{"world_boss_state_check"}));
    // True tells listeners that the window changed, in contrast to the false at the view start.
    EXPECT_TRUE(*successes.back().info.As<bool>());
    EXPECT_EQ(user->WorldBossStateData->ViewStartTime, 30000);
}

// Each case after the first breaks one condition: level 4 is under the required 5, the boss is
// locked, or standings are already held.
TEST_F(WorldBossCommandsTest, TheLoginAsksForTheStandingsOnlyWhenOpenPayableAndNoneHeld) {
    ASSERT_TRUE(LoginManager::Hooks::WorldBossInit);
    struct Case {
        const char* name;
        int32_t level;
        bool unlocked;
        bool held;
        bool sent;
    };
    for (const Case& c : {Case{"open", 5, true, false, true}, Case{"below level", 4, true, false, false},
                          Case{"locked", 5, false, false, false}, Case{"held", 5, true, true, false}}) {
        user->Level = c.level;
        user->WorldBossInfo->WorldBossUnlocked = c.unlocked;
        // The standings are set again for each case, since the reply of the first one may have
        // stored some.
        user->WorldBossData = c.held ? std::make_shared<WorldBossData>() : nullptr;
        const size_t before = server.Requests().size();
        LoginManager::Hooks::WorldBossInit(*user);
        // Waiting for an answer makes sense only where one is due; for the other cases the frames
        // below give a wrong request time to appear.
        if (c.sent) UntilAnswered(before + 1);
        h.StepFrames(3);
        ASSERT_EQ(server.Requests().size(), before + (c.sent ? 1 : 0)) << c.name;
        if (c.sent) {
            EXPECT_EQ(server.Requests().back().parameters["request_new_boss"], false);
        }
    }
}

// The local answer has the same shape as a stashed request, a name followed by its fields, so the
// index 1 below reaches the fields. The information reply is fixed, while the fight end takes its
// damage from the log, here 4321, and pairs it with fixed ranks.
TEST_F(WorldBossCommandsTest, WithoutAServerTheCommandsAnswerThemselves) {
    const Json info = Json::parse(GetWorldBossInfoCommand(5000, user, false).GetLocalResponseData());
    EXPECT_EQ(info, Json::parse(R"(["kingdom_boss_challenge_info", {"status": "0", "boss_stage_id": "8001",
        "max_damage": 2320, "rank_index": 33, "boss_total_damage": 2320}])"));
    auto log = Log(FightType::WorldBoss, true);
    log->TitanDamage = 4321;
    const Json end = Json::parse(WorldBossFightEndCommand(5000, user, log).GetLocalResponseData());
    EXPECT_EQ(end[1]["damage"], 4321);
    EXPECT_EQ(end[1]["new_rank"], 80);
    EXPECT_EQ(end[1]["old_rank"], 99);
    const Json begin = Json::parse(WorldBossFightBeginCommand(5000, user, "t1", "wb").GetLocalResponseData());
    EXPECT_EQ(begin[0], "kingdom_boss_fight_begin");
    // The seed has no fixed value here, so the test asks only that it is not negative.
    EXPECT_GE(begin[1]["seed"].get<int64_t>(), 0);
}

}  // namespace
