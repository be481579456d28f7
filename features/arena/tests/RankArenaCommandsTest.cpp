// The ranked arena's standing and fight purchase against the loopback game server: the purchase's checks in
// their order and its payment, the standing reply with and without the season inheritance, and the mission
// task opened in the same step when the player lacks it.

#include "features/arena/RankArenaCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightSettlement.h"
#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/tests/ArenaServerFixture.h"
#include "features/tasks/ActiveTaskCommands.h"
#include "features/tasks/TaskCommands.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "testsupport/RankArenaAnswers.h"

namespace {

using namespace arena_test;

// The ranked arena "ra" from level 5 with the prices 50, 100 and 200 gems, 5 fights a purchase, 3 free fights a
// day and the mission task "ram".
class RankArenaCommandsTest : public ArenaServerFixture {
protected:
    // The task commands are registered because the standing can open the mission task with
    // create_active_task. The game data is loaded before Ranked sets up the player.
    void SetUp() override {
        ArenaServerFixture::SetUp();
        if (HasFatalFailure()) return;
        RegisterActiveTaskCommands();
        Json arena = Json::parse(R"({"id": "ra", "name": "ranked", "schedule": [], "season_reward_config": [],
            "season_special_reward": [], "kingdom_ids": [], "op_area": [], "daily_free_fights": 3,
            "daily_fights_price_times": 5, "arena_missions": "ram",
            "unlock_cost": [["b", ["p-level", 5, -1]]]})");
        // The prices form a list with one cost per purchase, picked by the number of purchases
        // already made: 0 pays 50, 1 pays 100, 2 pays 200, and at 3 the list is used up.
        arena["daily_fights_price"] = Json::array();
        for (int gems : {50, 100, 200})
            arena["daily_fights_price"].push_back(Json::array({Json::array({"c", Json::array({"p-gem", gems})})}));
        data.Add("RankingArena", arena);
        data.Add("ActiveTask", Json::parse(R"({"id": "ram", "mission_list": [], "multiple_final_rewards": []})"));
        // Load follows the Add calls; tests that add rank bands of their own call it again
        // afterwards.
        data.Load();
        Ranked(Json::object());
    }
    void TearDown() override {
        // The fight end command keeps its settlement in a static field, which would otherwise
        // still be there for the next test.
        RankArenaFightEndCommand::ResetStaticFields();
        ArenaServerFixture::TearDown();
    }
    void Ranked(const Json& members) {
        // The default player has 300 gems, one fight left and one purchase made, so the next
        // purchase costs the second price of 100.
        Json all = Json{{"channel_gem", Json{{"free", 300}}}, {"rank_arena_fight_times", 1},
                        {"rank_arena_buy_times", 1}, {"active_tasks", Json{{"ram", Json{{"id", "ram"}}}}}};
        // A merge patch replaces single nested members and treats null as a removal: a free of 99
        // changes the gems alone, and active_tasks null takes the open mission task out of the
        // defaults.
        all.merge_patch(members);
        Player(all);
        user->RankArenaId = "ra";
    }
};

TEST_F(RankArenaCommandsTest, APurchaseIsRefusedByTheArenaTheUnlockCostTheCountAndThePriceInThatOrder) {
    // precheck is the answer of the static check, which covers the arena and its unlock cost. code
    // is the answer of the whole command, which goes on to the count and the price, so the last
    // three rows pass the first with 0 and fail the second.
    struct Case {
        const char* what;
        Json player;
        bool arena;
        int32_t precheck;
        int32_t code;
    };
    // With three prices, three purchases made already lie past the end of the list and give 1402,
    // as do four. The last row keeps the default single purchase, so its price is 100 and 99 gems
    // are one short.
    const Case cases[] = {
        // Level 1 and no gems: the missing arena is answered before any cost is looked at.
        {"no ranked arena", Json{{"level", 1}, {"channel_gem", Json{{"free", 0}}}}, false, 1401, 1401},
        {"below the unlock level, purchases left", Json{{"level", 4}, {"rank_arena_buy_times", 0}}, true, 107, 107},
        {"every price bought", Json{{"rank_arena_buy_times", 3}}, true, 0, 1402},
        {"past every price", Json{{"rank_arena_buy_times", 4}}, true, 0, 1402},
        {"a gem short of the second price", Json{{"channel_gem", Json{{"free", 99}}}}, true, 0, 103},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ranked(c.player);
        // The arena is taken away after Ranked, because Ranked sets its id.
        if (!c.arena) user->RankArenaId.reset();
        events.Clear();
        const Json mirror = Json(*user);
        const size_t before = server.Requests().size();
        EXPECT_EQ(BuyRankArenaFightTimesCommand::GetRankArenaCommandResultCode(*user), c.precheck);
        // The purchase is created by name through the catalogue, with the user passed as its base
        // type Data, so the registered factory is tested along with the checks. The template
        // arguments fix the exact signature that is looked up.
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("buy_rank_arena_fight_times", Now,
                                                                 std::shared_ptr<Data>(user))
            ->Execute();
        h.StepFrames(3);
        // An unchanged count proves that the refusal happened before anything was sent.
        EXPECT_EQ(server.Requests().size(), before);
        EXPECT_EQ(events.failures,
                  (std::vector<CommandFailure>{{"buy_rank_arena_fight_times", Kind::LocalCheckSuccess, c.code}}));
        EXPECT_EQ(Json(*user), mirror);
    }
}

TEST_F(RankArenaCommandsTest, APurchasePaysTheNextPriceAddsTheFightsOfOneAndIsSentWithTheCommonKeysOnly) {
    auto buy = std::make_shared<BuyRankArenaFightTimesCommand>(Now, user);
    EXPECT_FALSE(buy->NeedStash());
    Run(buy);
    // One purchase was made before, so the second price applies: 300 - 100 = 200 gems. The fights
    // go from 1 to 1 + 5 = 6 and the purchases from 1 to 2.
    EXPECT_EQ(user->GetGem(), 200) << "the second price";
    EXPECT_EQ(user->RankArenaFightTimes, 6);
    EXPECT_EQ(user->RankArenaBuyTimes, 2);
    EXPECT_EQ(Received(), Names{"buy_rank_arena_fight_times"});
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}}));
    // The success of the local step is reported without a payload.
    EXPECT_FALSE(SuccessInfo("buy_rank_arena_fight_times", Kind::LocalCheckSuccess).HasValue());
    EXPECT_TRUE(Succeeded("buy_rank_arena_fight_times"));

    // A server refusal keeps the local purchase.
    server.Reply("buy_rank_arena_fight_times", Json{{"status", 1402}});
    Run(std::make_shared<BuyRankArenaFightTimesCommand>(Now, user));
    EXPECT_EQ(user->RankArenaBuyTimes, 3);
    EXPECT_EQ(user->GetGem(), 0);
    EXPECT_EQ(events.failures.back(), (CommandFailure{"buy_rank_arena_fight_times", Kind::Server, 1402}));
}

TEST_F(RankArenaCommandsTest, TheDailyResetRefillsTheFreeFightsButThePurchasesOfThatDayStillCount) {
    // The stored fight time is a second in the past, so the check refills the one remaining fight
    // to the three free fights of the day. All three purchases have been made.
    Ranked(Json{{"rank_arena_buy_times", 3}, {"rank_arena_fight_time", Now - 1}});
    // The end of the viewing time is put well after Now, so the arena is still running when it is
    // checked.
    user->RankArenaViewEndTime = Now + 100000;
    user->CheckRankArena(Now);
    EXPECT_EQ(user->RankArenaFightTimes, 3);
    // The code is asked for without executing the command. It is still 1402, which shows that the
    // reset left the count of three purchases alone.
    EXPECT_EQ(std::make_shared<BuyRankArenaFightTimesCommand>(Now, user)->GetResultCode(), 1402);
}

TEST_F(RankArenaCommandsTest, TheStandingIsMirroredAndItsLastSeasonIsReadOnlyWhenTheReplyTriggersTheInheritance) {
    // The last season's members are in the reply in both cases; trigger_rank_inherit alone decides
    // whether they are read.
    const Json standing{{"current_arena_rank", "3"},   {"highest_arena_rank", "2"},  {"current_score", 1260},
                        {"current_season", 4},         {"last_season_rank", "1"},    {"last_season_score", 3400}};
    Json quiet = standing;
    quiet["trigger_rank_inherit"] = false;
    server.Reply("get_rank_arena_data", quiet);
    Run(std::make_shared<GetRankArenaDataCommand>(Now, user));
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}}));
    EXPECT_EQ(CommonData::RankArenaScore, 1260);
    EXPECT_EQ(CommonData::RankingArenaRank, "3");
    auto data = SuccessInfo("get_rank_arena_data").As<GetRankArenaDataCommand::ResponseData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->CurrentArenaRank, "3");
    EXPECT_EQ(data->HighestArenaRank, "2");
    EXPECT_EQ(data->CurrentScore, 1260);
    EXPECT_EQ(data->CurrentSeason, 4);
    EXPECT_FALSE(data->TriggerRankInherit);
    // The reply did carry "1" and 3400, so the empty rank and the 0 prove that they were skipped
    // and not merely missing.
    EXPECT_EQ(data->LastSeasonRank, std::nullopt) << "not read without the inheritance";
    EXPECT_EQ(data->LastSeasonScore, 0);

    Json inherit = standing;
    inherit["trigger_rank_inherit"] = true;
    server.Reply("get_rank_arena_data", inherit);
    Run(std::make_shared<GetRankArenaDataCommand>(Now, user));
    data = SuccessInfo("get_rank_arena_data").As<GetRankArenaDataCommand::ResponseData>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->TriggerRankInherit);
    EXPECT_EQ(data->LastSeasonRank, "1");
    EXPECT_EQ(data->LastSeasonScore, 3400);

    // An inheritance without its last season does not read and changes nothing.
    events.Clear();
    // The missing last_season_score matters only because the trigger is true. The changed score of
    // 1 would betray a reply applied in part; the stored 1260 must remain.
    Json broken = standing;
    broken.erase("last_season_score");
    broken["trigger_rank_inherit"] = true;
    broken["current_score"] = 1;
    server.Reply("get_rank_arena_data", broken);
    Run(std::make_shared<GetRankArenaDataCommand>(Now, user));
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"get_rank_arena_data", Kind::Server, 1}}));
    EXPECT_EQ(CommonData::RankArenaScore, 1260);
}

TEST_F(RankArenaCommandsTest, TheStandingOpensTheMissionTaskInTheSameStepOnlyWhenThePlayerLacksIt) {
    Run(std::make_shared<GetRankArenaDataCommand>(Now, user));
    EXPECT_EQ(Received(), Names{"get_rank_arena_data"}) << "the task is open";

    Ranked(Json{{"active_tasks", nullptr}});
    // The events are cleared so that the list of sent commands below holds just those of the next
    // step.
    events.Clear();
    const size_t before = server.Requests().size();
    // Execute is used without stepping frames, so whatever has been sent right after it belongs to
    // this one step.
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("get_rank_arena_data", Now, std::shared_ptr<Data>(user))
        ->Execute();
    // Both leave before any frame runs: the task's opening within the standing's own step.
    EXPECT_EQ(events.sent, (Names{"create_active_task", "get_rank_arena_data"}));
    // The number is the total of answers since the start of the test, hence the earlier count plus
    // the two new requests.
    UntilAnswered(before + 2);
    EXPECT_EQ(server.Requests().at(before).parameters, (Json{{"time", Now}, {"player_id", "p1"}, {"id", "ram"}}));
    EXPECT_TRUE(user->ActiveTasks->contains("ram"));
}

TEST_F(RankArenaCommandsTest, TheDevelopmentServerKeepsTheStandingAndAnswersThePurchaseTheStandingsTheListAndATask) {
    using Band = std::tuple<const char*, int32_t, int32_t>;
    // The start score of 1000 lies in band "3", which ends at 1019, and a win of 25 points lifts
    // it to 1025 in band "2" from 1020. The top band's upper limit of -1 stands for no limit.
    for (const auto& [id, min, max] : {Band{"1", 3000, -1}, Band{"2", 1020, 2999}, Band{"3", 0, 1019}})
        data.Add("ArenaRank", Json{{"id", id}, {"name", id}, {"display_name", id}, {"rank_score_min", min},
                                   {"rank_score_max", max}, {"rank_icon", ""}, {"rank_enum", 1}});
    data.Load();
    testsupport::RankArenaAnswers::Serve(server);
    Run(std::make_shared<GetRankArenaDataCommand>(Now, user));
    auto standing = SuccessInfo("get_rank_arena_data").As<GetRankArenaDataCommand::ResponseData>();
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->CurrentScore, testsupport::RankArenaAnswers::StartScore);
    EXPECT_EQ(standing->CurrentArenaRank, "3");
    EXPECT_FALSE(standing->TriggerRankInherit);

    // A won fight rises a band; a lost one falls back and keeps the season's highest.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        auto log = std::make_shared<BattleLog>();
        log->IsWin = won;
        log->FightType = static_cast<int32_t>(FightType::RankingArena);
        Run(std::make_shared<RankArenaFightEndCommand>(Now, user, log));
        // The settlement is left in a static field of the command and is read from there after the
        // reply.
        const auto& settlement = RankArenaFightEndCommand::RankingArenaFightSettlement;
        ASSERT_TRUE(settlement);
        EXPECT_EQ(settlement->CurrentScore, won ? 1025 : 1000);
        EXPECT_EQ(settlement->ChangeScore, won ? 25 : -25);
        EXPECT_EQ(settlement->NewRank, won ? "2" : "3");
        EXPECT_EQ(settlement->HighestRank, "2");
    }
    Run(std::make_shared<BuyRankArenaFightTimesCommand>(Now, user));
    EXPECT_TRUE(Succeeded("buy_rank_arena_fight_times"));

    // The standings rank nobody and give the player's kept score and band.
    Run(std::make_shared<GetArenaRankListCommand>(Now, user, true));
    auto standings = SuccessInfo("get_arena_rank_list").As<GetArenaRankListCommand::ResponseData>();
    ASSERT_TRUE(standings);
    // The win and the loss cancel out, so the kept score is 1000 in band "3". The -1 means
    // unranked and goes with the empty list.
    EXPECT_EQ(std::make_tuple(standings->MyRank, standings->MyScore, standings->MyArenaRank, standings->RankList.size()),
              std::make_tuple(-1, 1000, std::string("3"), size_t{0}));
    // The arena list reads: the junior arena unranked in its season, the ranked arena's kind, the player's band.
    Run(std::make_shared<GetArenaListCommand>(Now, user));
    auto list = SuccessInfo("get_arena_list").As<GetArenaListCommand::ResponseData>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->Ranks.get("0") && list->Ranks.get("1"));
    EXPECT_EQ(std::make_pair(*list->Ranks.get("0"), *list->Ranks.get("1")), std::make_pair(-1, -1));
    // get returns a pointer to a shared pointer, so both the entry and the schedule in it are
    // tested before use.
    const auto* junior = list->SeasonTimeSchedules.get("0");
    ASSERT_TRUE(junior && *junior);
    EXPECT_EQ(std::make_tuple((*junior)->ViewTimeStart, (*junior)->FightTimeEnd, (*junior)->ViewTimeEnd),
              std::make_tuple(testsupport::RankArenaAnswers::JuniorSeasonStart,
                              testsupport::RankArenaAnswers::JuniorSeasonStopMatch,
                              testsupport::RankArenaAnswers::JuniorSeasonEnd));
    EXPECT_EQ(CommonData::RankingArenaRank, "3");
    // A mission task opens empty.
    Run(std::make_shared<CreateActiveTaskCommand>(Now, user, "other"));
    ASSERT_TRUE(user->ActiveTasks && user->ActiveTasks->contains("other"));
    EXPECT_EQ(user->ActiveTasks->at("other").Id, "other");
}

// The development server's season change: the player's score is carried over less the inheritance loss, and
// only the first standing after it tells the last season's band and score.
TEST_F(RankArenaCommandsTest, TheDevelopmentServersNextSeasonCarriesTheScoreOverAndTellsTheInheritanceOnce) {
    using Band = std::tuple<const char*, int32_t, int32_t>;
    // Band "2" starts at 950 here and not at 1020, so that the start score of 1000 is in "2" and
    // the score after the inheritance loss falls to "3". The band of the last season and the
    // current one can then be told apart.
    for (const auto& [id, min, max] : {Band{"1", 3000, -1}, Band{"2", 950, 2999}, Band{"3", 0, 949}})
        data.Add("ArenaRank", Json{{"id", id},
                                   {"name", id},
                                   {"display_name", id},
                                   {"rank_score_min", min},
                                   {"rank_score_max", max},
                                   {"rank_icon", ""},
                                   {"rank_enum", 1}});
    data.Load();
    using testsupport::RankArenaAnswers;
    // The returned standings are the server's own state; the test keeps them to begin the next
    // season by hand.
    const std::shared_ptr<testsupport::RankArenaStandings> standings = RankArenaAnswers::Serve(server);
    using Seen = std::tuple<int32_t, int32_t, std::string, bool, std::optional<std::string>, int32_t>;
    // Each call sends a new request, so calling it again also moves on the server's memory of
    // having told the inheritance. Without a payload it returns an empty tuple, which fails the
    // comparison instead of reading through a null pointer.
    const auto standing = [&] {
        Run(std::make_shared<GetRankArenaDataCommand>(Now, user));
        auto data = SuccessInfo("get_rank_arena_data").As<GetRankArenaDataCommand::ResponseData>();
        return data ? Seen{data->CurrentSeason,      data->CurrentScore,   data->CurrentArenaRank,
                           data->TriggerRankInherit, data->LastSeasonRank, data->LastSeasonScore}
                    : Seen{};
    };
    EXPECT_EQ(standing(), (Seen{1, 1000, "2", false, std::nullopt, 0}));
    RankArenaAnswers::BeginNextSeason(*standings);
    // The expected score is computed from the server's own constants, so it follows a change of
    // the loss as long as the result stays below 950.
    const int32_t carried = RankArenaAnswers::StartScore - RankArenaAnswers::SeasonInheritLoss;
    // The first standing of season 2 has the reduced score and tells the unreduced 1000 and band
    // "2" of the season before.
    EXPECT_EQ(standing(), (Seen{2, carried, "3", true, "2", 1000}));
    // Asking again changes nothing but the inheritance, which is no longer told; the loss is not
    // taken off a second time.
    EXPECT_EQ(standing(), (Seen{2, carried, "3", false, std::nullopt, 0}));
}

}  // namespace
