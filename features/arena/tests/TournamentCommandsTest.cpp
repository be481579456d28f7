// The tournament's queries and revival against the loopback game server: the shared pre-check, the replies
// mirrored in CommonData, and the revival that buys the defeats back with gems, paid ones first, stashed and
// rebuilt at its own time.

#include "features/arena/TournamentCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/arena/tests/ArenaServerFixture.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"

namespace tournament_commands_test {

namespace {

using namespace arena_test;

using Make = std::function<std::shared_ptr<AbstractCommand>(int64_t time, const std::shared_ptr<UserData>&)>;

// Seen from 500 to 1500, three defeats allowed, a revival for 8 gems, from level 5.
class TournamentCommandsTest : public ArenaServerFixture {
protected:
    void SetUp() override {
        ArenaServerFixture::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        setting.UnlockLevel = 5;
        setting.DailyChance = 4;
        setting.FailTimes = 3;
        setting.FailRefillPrice = 8;
        Tournament(Json::object());
    }
    // The player of the members with the tournament of these tests, 3 defeats and 2 fights left.
    void Tournament(const Json& members) {
        Json all = Json{{"tournament_fail_times", 3}, {"tournament_fight_times", 2}};
        // Rows written with {} hold a null value, not an object. Merging null would replace all
        // the defaults by null, so it is skipped. An object overrides by key:
        // {"tournament_fail_times": 2} changes the defeats and keeps the 2 fights.
        if (members.is_object()) all.merge_patch(members);
        Player(all);
        // The tournament fields are written after Player(), on the player it leaves in user.
        user->GdsTournamentSetting = &setting;
        user->TournamentViewStartTime = 500;
        user->TournamentFightStartTime = 700;
        user->TournamentFightEndTime = 1200;
        user->TournamentViewEndTime = 1500;
    }

    GdsTournamentSetting setting;
};

// Each refusal must happen locally: no request, no sent event, exactly one failure with the
// command's name and code, and both the player and CommonData unchanged.
TEST_F(TournamentCommandsTest, EachCommandRefusesByThePreCheckAndTheRevivalAlsoByItsDefeatsAndGems) {
    // The rows hold factories instead of commands, because each row gets a new player first and
    // the command must be built on that one.
    const Make data = [](int64_t t, const std::shared_ptr<UserData>& u) {
        return std::make_shared<GetTournamentDataCommand>(t, u);
    };
    const Make ranks = [](int64_t t, const std::shared_ptr<UserData>& u) {
        return std::make_shared<GetTournamentRankListCommand>(t, u, false);
    };
    const Make revive = [](int64_t t, const std::shared_ptr<UserData>& u) {
        return std::make_shared<TournamentReviveCommand>(t, u);
    };
    struct Case {
        const char* what;
        Make make;
        const char* name;
        int64_t time;
        Json player;
        int32_t code;
    };
    // The times 499 and 1501 lie one step outside the window of 500 to 1500. A revival needs all 3
    // allowed defeats used up, so 2 and 0 are both refused with 1411. In the last row 4 free and 3
    // google gems make 7, one short of the price of 8.
    const Case cases[] = {
        {"the data below the unlock level", data, "get_tournament_data", Now, Json{{"level", 4}}, 100},
        {"the data before the view start", data, "get_tournament_data", 499, {}, 1405},
        {"the data after the view end", data, "get_tournament_data", 1501, {}, 1405},
        {"the rank list below the unlock level", ranks, "get_tournament_rank_list", Now, Json{{"level", 4}}, 100},
        {"the rank list after the view end", ranks, "get_tournament_rank_list", 1501, {}, 1405},
        {"a revival after the view end", revive, "tournament_revive", 1501, {}, 1405},
        {"a revival with a defeat left", revive, "tournament_revive", Now, Json{{"tournament_fail_times", 2}}, 1411},
        {"a revival without defeats", revive, "tournament_revive", Now, Json{{"tournament_fail_times", 0}}, 1411},
        {"a revival with a gem too few", revive, "tournament_revive", Now,
         Json{{"channel_gem", Json{{"free", 4}, {"google", 3}}}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament(c.player);
        // The mirror's clock at the command's time, so the time itself passes and stays.
        user->UpdateTime = c.time;
        // Cleared after the player is set up, so that only this row's command can add events.
        events.Clear();
        // The snapshots are taken after all preparation and right before Execute, so any
        // difference comes from the command.
        const Json mirror = Json(*user);
        const Json common = Common();
        const size_t before = server.Requests().size();
        c.make(c.time, user)->Execute();
        // Some frames pass before the counts are read, so a request that went out slightly later
        // would be noticed too.
        h.StepFrames(3);
        EXPECT_EQ(server.Requests().size(), before);
        EXPECT_TRUE(events.sent.empty());
        EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{c.name, Kind::LocalCheckSuccess, c.code}}));
        EXPECT_EQ(Json(*user), mirror);
        EXPECT_EQ(Common(), common);
    }
    user->GdsTournamentSetting = nullptr;
    // The missing setting gives the same code as a time outside the window, although Now is inside
    // it.
    EXPECT_EQ(GetTournamentDataCommand(Now, user).GetResultCode(), 1405) << "no tournament serves the player";
}

TEST_F(TournamentCommandsTest, ARevivalSpendsPaidGemsFirstClearsTheDefeatsKeepsTheFightsAndIsRebuiltAtItsTime) {
    // The price of 8 takes all 5 google gems first and the remaining 3 from the 10 free ones,
    // leaving 0 and 7.
    Tournament(Json{{"channel_gem", Json{{"free", 10}, {"google", 5}}}});
    auto revive = std::make_shared<TournamentReviveCommand>(Now, user);
    EXPECT_TRUE(revive->NeedStash());
    Run(revive);
    EXPECT_EQ(server.Requests().back().name, "tournament_revive");
    // The request names only the time and the player; the price and the gems spent are not part of
    // it.
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}}));
    // The "google" entry of the player's JSON is the Android field here.
    EXPECT_EQ(user->ChannelGem->Android, 0);
    EXPECT_EQ(user->ChannelGem->Free, 7);
    EXPECT_EQ(user->TournamentFailTimes, 0);
    // The fights left stay at 2 and are not refilled to the daily 4.
    EXPECT_EQ(user->TournamentFightTimes, 2);
    EXPECT_TRUE(events.failures.empty());
    EXPECT_TRUE(Succeeded("tournament_revive"));

    // The body of the original request is all the rebuild gets, so the time must come back out of
    // it.
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "tournament_revive",
                                                                 revive->RequestData()[1]);
    ASSERT_TRUE(std::dynamic_pointer_cast<TournamentReviveCommand>(rebuilt));
    EXPECT_EQ(rebuilt->Time, Now);
    EXPECT_EQ(rebuilt->RequestData(), revive->RequestData());
    // The typed builder the gem confirmation calls.
    auto typed = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("tournament_revive", int64_t{1100},
                                                                         std::shared_ptr<Data>(user));
    ASSERT_TRUE(std::dynamic_pointer_cast<TournamentReviveCommand>(typed));
    EXPECT_EQ(typed->Time, 1100);

    // A negative price in the settings refunds nothing.
    setting.FailRefillPrice = -3;
    // The first revival set the defeats to 0, and without 3 of them the second would be refused
    // before any price is looked at.
    user->TournamentFailTimes = 3;
    Run(std::make_shared<TournamentReviveCommand>(Now, user));
    // Subtracting -3 from the 7 gems would give 10; the balance stays at 7 while the defeats are
    // still cleared.
    EXPECT_EQ(user->GetGem(), 7);
    EXPECT_EQ(user->TournamentFailTimes, 0);
}

TEST_F(TournamentCommandsTest, TheQueriesMirrorTheirRepliesInCommonDataAndHandOverTheirData) {
    // The values all differ, so a field mirrored into the wrong place would be caught, above all
    // rank 4 against rank_number 5.
    server.Reply("get_tournament_data",
                 Json{{"rank", 4}, {"score", 1200}, {"rank_number", 5}, {"defense_score", 30}, {"grade", "g3"}});
    Run(std::make_shared<GetTournamentDataCommand>(Now, user));
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}}));
    EXPECT_EQ(CommonData::TournamentRank, 4);
    EXPECT_EQ(CommonData::TournamentScore, 1200);
    EXPECT_EQ(CommonData::TournamentRankNumber, 5);
    EXPECT_EQ(CommonData::TournamentDefenseScore, 30);
    EXPECT_EQ(CommonData::TournamentDefenseGrade, "g3");
    // The success event also carries the parsed reply, which must be of the command's own response
    // type.
    auto data = SuccessInfo("get_tournament_data").As<GetTournamentDataCommand::ResponseData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Score, 1200);
    EXPECT_EQ(data->Rank, 4);

    server.Reply("get_tournament_rank_list",
                 Json{{"my_rank", 9}, {"my_score", 1300}, {"rank_list", Json::array({Brief("z"), Brief("a")})}});
    Run(std::make_shared<GetTournamentRankListCommand>(Now, user, true));
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}, {"is_global", true}}));
    // The list's my_score replaces the 1200 from the first query, and its my_rank of 9 replaces
    // the rank number 5, not the rank.
    EXPECT_EQ(CommonData::TournamentScore, 1300);
    EXPECT_EQ(CommonData::TournamentRankNumber, 9);
    EXPECT_EQ(CommonData::TournamentRank, 4) << "the rank list leaves the rank";
    auto list = SuccessInfo("get_tournament_rank_list").As<GetTournamentRankListCommand::ResponseData>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->MyRank, 9);
    EXPECT_EQ(list->MyScore, 1300);
    // Stops the test if the size is wrong, before the list is indexed.
    ASSERT_EQ(list->RankList.size(), 2u);
    // "z" was sent ahead of "a", so sorting by id would show.
    EXPECT_EQ(list->RankList[0].PlayerId, "z") << "in the server's order";

    // Replies without every key change nothing.
    const Json common = Common();
    events.Clear();
    // Only the grade is missing here. Every value present is 1, which differs from what is stored,
    // so copying any field before the whole reply is checked would show.
    server.Reply("get_tournament_data", Json{{"rank", 1}, {"score", 1}, {"rank_number", 1}, {"defense_score", 1}});
    Run(std::make_shared<GetTournamentDataCommand>(Now, user));
    // All keys are present, but my_rank is text, so a value of the wrong type is rejected like a
    // missing key.
    server.Reply("get_tournament_rank_list", Json{{"my_rank", "ninth"}, {"my_score", 1}, {"rank_list", Json::array()}});
    Run(std::make_shared<GetTournamentRankListCommand>(Now, user, false));
    // Both replies arrive but cannot be used, so they are reported as Server failures with code 1,
    // not as local refusals.
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"get_tournament_data", Kind::Server, 1},
                                                             {"get_tournament_rank_list", Kind::Server, 1}}));
    EXPECT_EQ(Common(), common);
}

}  // namespace

}  // namespace tournament_commands_test
