// The junior arena's commands against the loopback game server: the shared pre-check, the opponent search
// paid on its reply, the full data with its seasons and the first defence team, the arena list, the rank list,
// the history and the opponent lookup; replies that do not read change nothing.

#include "features/arena/JuniorArenaCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/arena/tests/ArenaServerFixture.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace arena_test;
using testsupport::GameServer;

using Make = std::function<std::shared_ptr<AbstractCommand>(const std::shared_ptr<UserData>&)>;

// The factories take the user as an argument instead of capturing it, so a table row can name its
// command long before the loop has applied that row's player.
const Make FreeSearch = [](const std::shared_ptr<UserData>& u) {
    return std::make_shared<ArenaSearchCommand>(Now, u, false);
};
// The last constructor argument marks a paid rematch. It adds the cost check and the payment, and
// it is sent inverted: true here becomes is_first_time false in the request.
const Make PaidSearch = [](const std::shared_ptr<UserData>& u) {
    return std::make_shared<ArenaSearchCommand>(Now, u, true);
};
const Make FullData = [](const std::shared_ptr<UserData>& u) {
    return std::make_shared<GetArenaFullDataCommand>(Now, u, GdsEnumArenaType::Junior);
};
const Make History = [](const std::shared_ptr<UserData>& u) {
    return std::make_shared<GetArenaHistoryCommand>(Now, u, GdsEnumArenaType::Junior);
};
const Make Target = [](const std::shared_ptr<UserData>& u) {
    return std::make_shared<GetArenaTargetInfoCommand>(Now, u, "t2");
};

// A reply of the full data with the season ending at seasonEnd.
Json FullDataReply(int64_t seasonEnd) {
    // The values differ from each other so that a mixed-up member shows: own laurel 150 against
    // 300 for the listed player, daily end 600 against the season end. A season_result_time of 0
    // stands for an unknown time, which does not refuse later searches.
    return Json{{"self_rank", 2},         {"self_laurel", 150},      {"rank_list", Json::array({Brief("a", 300)})},
                {"arena_id", "0_s7"},     {"season_end_time", seasonEnd}, {"daily_end_time", 600},
                {"season_result_time", 0}, {"has_history", true}};
}

// An opponent whose junior team "0" has the suit equipment "w5" and "h5a" on the hero "x1" and "a5" on "x2".
Json DetailInfo() {
    // The body is complete on purpose. In the table of unreadable replies it is sent without
    // last_client_version, and that missing key is then the row's one difference from the reply
    // registered in SetUp.
    return Json::parse(R"({"brief_info": {"player_id": "t2", "name": "two", "laurel": 120},
        "alliance_name": "north",
        "teams": {"0": {"id": "0", "heroes": {}, "troops": {},
                        "equipments": {"e1": {"id": "e1", "base_id": "w5", "hero_id": "x1"},
                                       "e2": {"id": "e2", "base_id": "h5a", "hero_id": "x1"},
                                       "e3": {"id": "e3", "base_id": "a5", "hero_id": "x2"}}}}})");
}

class JuniorArenaCommandsTest : public ArenaServerFixture {
protected:
    // A failed ASSERT inside the base SetUp leaves just that function, so the fatal failure has to
    // be asked for here before the server is used. The replies registered afterwards are defaults:
    // a test replaces one by calling Reply again with the same command name.
    void SetUp() override {
        ArenaServerFixture::SetUp();
        if (HasFatalFailure()) return;
        // The change arrays run parallel to challenge_list and are matched by position: "a" stands
        // at 5 and -3, "b" at 6 and -4.
        server.Reply("arena_search", Json{{"challenge_list", Json::array({Brief("a", 300), Brief("b", 280)})},
                                          {"win_changes", Json::array({5, 6})},
                                          {"lose_changes", Json::array({-3, -4})}});
        server.Reply("get_arena_full_data", FullDataReply(900));
        server.Reply("get_arena_history", Json{{"player_list", Json::array({Brief("a"), Brief("b")})}});
        server.Reply("get_arena_target_info", Json{{"detail_info", DetailInfo()},
                                                   {"win_laurel", 7},
                                                   {"lose_laurel", -2},
                                                   {"last_client_version", "1.4"}});
    }
};

TEST_F(JuniorArenaCommandsTest, ThePreCheckRefusesInOrderAndARefusalSendsNothingAndChangesNothing) {
    // The player is in the group as a guest and no longer as a member. Rows with this player
    // expect -1, the code for an arena that has no unlock cost for the player's groups.
    const Json guest = Json{{"player_group", Json{{"members", nullptr}, {"guests", "1"}}}};
    // One gem below the price is the nearest balance that must still be refused.
    const Json poor = Json{{"channel_gem", Json{{"free", RematchGems - 1}}}};
    // The code of an unmet resource cost is the Unmet base plus the number of the resource, so the
    // expectation is built from the enum and follows it.
    const int32_t noGems = CostCheckCode::Unmet + static_cast<int32_t>(PlayerResourceEnum::Gem);
    // A code of 0 means that the command passes the check, is sent under name and succeeds.
    // Another value is the code of the local refusal. resultTime goes into
    // CommonData::ArenaSeasonResultTime, where 0 means unknown.
    struct Case {
        const char* what;
        Make make;
        const char* name;
        int64_t resultTime;
        Json player;
        int32_t code;
    };
    // Several rows break two rules at once to pin down the order. The paid search without gems is
    // also past the result time, yet answers noGems and not 1400; the level 3 player is past it
    // too, yet answers PlayerLevel. The time rows fix the boundary: Now - 1 gives 1400, while Now
    // itself and 0 pass.
    const Case cases[] = {
        {"a search while the result time is unknown", FreeSearch, "arena_search", 0, {}, 0},
        {"a search a second after the result time", FreeSearch, "arena_search", Now - 1, {}, 1400},
        {"a search at the result time", FreeSearch, "arena_search", Now, {}, 0},
        {"a paid search a second after the result time", PaidSearch, "arena_search", Now - 1, {}, 1400},
        {"a paid search without the gems: the cost first", PaidSearch, "arena_search", Now - 1, poor, noGems},
        {"a free search needs no gems", FreeSearch, "arena_search", 0, poor, 0},
        {"a lookup a second after the result time", Target, "get_arena_target_info", Now - 1, {}, 1400},
        {"the full data skips the settling", FullData, "get_arena_full_data", Now - 1, {}, 0},
        {"the history skips the settling", History, "get_arena_history", Now - 1, {}, 0},
        {"a locked arena: the unlock first", FreeSearch, "arena_search", Now - 1, Json{{"level", 3}},
         CostCheckCode::PlayerLevel},
        {"no unlock cost for the player's groups", FullData, "get_arena_full_data", 0, guest, -1},
        {"no unlock cost, a search", FreeSearch, "arena_search", Now - 1, guest, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CommonData is static and outlives a row, and a full data reply writes the season times
        // into it. The reset has to come before resultTime is set, or it would wipe the row's
        // value.
        CommonData::ResetStaticFields();
        Player(c.player);
        CommonData::ArenaSeasonResultTime = c.resultTime;
        events.Clear();
        // Both snapshots are taken after the row's set-up and before the command is made, so a
        // change made by the constructor would be noticed as well as one made by Execute.
        const Json mirror = Json(*user);
        const Json common = Common();
        const size_t before = server.Requests().size();
        auto command = c.make(user);
        // Accepted rows go through the whole exchange with the server and end here; what follows
        // the continue holds for refusals.
        if (c.code == 0) {
            Run(command);
            EXPECT_EQ(Received().back(), c.name);
            EXPECT_TRUE(events.failures.empty());
            EXPECT_TRUE(Succeeded(c.name));
            continue;
        }
        // A refused command has no reply to wait for, so it is executed directly. The three frames
        // give a request that was sent by mistake time to show up in the server's count.
        command->Execute();
        h.StepFrames(3);
        EXPECT_EQ(server.Requests().size(), before) << "nothing is sent";
        EXPECT_TRUE(events.sent.empty());
        // The kind names the stage that reported, not the outcome: a local refusal is listed as a
        // failure with Kind::LocalCheckSuccess, a bad or refusing reply with Kind::Server.
        // Comparing the whole vector also proves that the failure is reported once.
        EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{c.name, Kind::LocalCheckSuccess, c.code}}));
        EXPECT_EQ(Json(*user), mirror);
        EXPECT_EQ(Common(), common);
    }
}

TEST_F(JuniorArenaCommandsTest, APaidSearchSendsItsKeysAndPaysOnlyOnceTheReplyHasArrived) {
    // A stale offer from an earlier search is gone as soon as the search runs.
    CommonData::TempArenaSearchInfo.emplace(1);
    // An entry under an id that is not among the coming opponents shows whether the dictionary is
    // really emptied and not just written over.
    CommonData::TempArenaWinLaurelChangeDic.emplace().insert_or_assign("old", 1);
    // Holding one reply opens a gap between sending and applying, in which the effects of the
    // local step can be told apart from those of the reply.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "arena_search"));
    // Execute is called directly because the reply is held; the test then waits until the server
    // reports the held request, for at most ten seconds.
    std::make_shared<ArenaSearchCommand>(Now, user, true)->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    // arena_type is the number of the kind written as text, "0" for the junior arena and "3" for
    // the tournament further down.
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"arena_type", "0"}, {"is_first_time", false}}));
    EXPECT_EQ(user->GetGem(), 20) << "nothing paid while the reply is on its way";
    // The optional must hold a value and be empty. The local step leaves an empty offer behind,
    // which is different from having no offer at all.
    EXPECT_TRUE(CommonData::TempArenaSearchInfo && CommonData::TempArenaSearchInfo->empty());
    EXPECT_TRUE(CommonData::TempArenaWinLaurelChangeDic && CommonData::TempArenaWinLaurelChangeDic->empty());

    EXPECT_EQ(server.ReleaseHeld(), 1u);
    UntilAnswered(1);
    // The payment comes with the reply, so the 20 gems drop by RematchGems here and not at the
    // time of sending.
    EXPECT_EQ(user->GetGem(), 20 - RematchGems);
    // The size is asserted and not just expected, since the next line indexes the second opponent.
    ASSERT_EQ(CommonData::TempArenaSearchInfo->size(), 2u);
    EXPECT_EQ((*CommonData::TempArenaSearchInfo)[1].PlayerId, "b");
    // The changes are rekeyed from array position to player id, in the order of the challenge
    // list.
    EXPECT_EQ(*CommonData::TempArenaWinLaurelChangeDic, (OrderedMap<std::string, int32_t>{{"a", 5}, {"b", 6}}));
    EXPECT_EQ(*CommonData::TempArenaLoseLaurelChangeDic, (OrderedMap<std::string, int32_t>{{"a", -3}, {"b", -4}}));
    EXPECT_TRUE(Succeeded("arena_search"));

    // The first search of an opening is free; the kind sent is the open arena's.
    CommonData::CurrentArenaType = GdsEnumArenaType::Tournament;
    Run(std::make_shared<ArenaSearchCommand>(Now, user, false));
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"arena_type", "3"}, {"is_first_time", true}}));
    EXPECT_EQ(user->GetGem(), 20 - RematchGems);

    // A refused rematch is not paid and leaves the offer empty.
    server.Reply("arena_search", Json{{"status", 7}});
    events.Clear();
    Run(std::make_shared<ArenaSearchCommand>(Now, user, true));
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"arena_search", Kind::Server, 7}}));
    EXPECT_EQ(user->GetGem(), 20 - RematchGems);
    EXPECT_TRUE(CommonData::TempArenaSearchInfo->empty());
    EXPECT_TRUE(CommonData::TempArenaLoseLaurelChangeDic->empty());
}

TEST_F(JuniorArenaCommandsTest, OpponentsPastAShortChangeArrayHaveNoLaurelsAtStakeAndTheShortfallIsLogged) {
    // The capture has to exist before the command runs, or the error would be logged unseen.
    testsupport::LogCapture log;
    // Three opponents meet two win changes and three lose changes. "c" therefore gets no entry
    // among the wins but keeps its -5 among the losses, and the command still succeeds with all
    // three opponents on offer.
    server.Reply("arena_search", Json{{"challenge_list", Json::array({Brief("a"), Brief("b"), Brief("c")})},
                                      {"win_changes", Json::array({5, 6})},
                                      {"lose_changes", Json::array({-3, -4, -5})}});
    Run(std::make_shared<ArenaSearchCommand>(Now, user, false));
    EXPECT_EQ(CommonData::TempArenaSearchInfo->size(), 3u);
    EXPECT_EQ(*CommonData::TempArenaWinLaurelChangeDic, (OrderedMap<std::string, int32_t>{{"a", 5}, {"b", 6}}));
    EXPECT_EQ(CommonData::TempArenaLoseLaurelChangeDic->size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "3 opponents but 2 win and 3 lose changes"));
    EXPECT_TRUE(Succeeded("arena_search"));
}

TEST_F(JuniorArenaCommandsTest, AReplyThatDoesNotHoldItsKeysFailsWithCode1AndChangesNothing) {
    testsupport::LogCapture log;
    // The opponent and the win change are well formed, so the absent lose_changes is the one
    // reason for this reply not to read.
    Json noLosses = Json{{"challenge_list", Json::array({Brief("a")})}, {"win_changes", Json::array({5})}};
    // The broken full data replies start from the readable one and spoil a single member each,
    // which ties the failure to that member.
    Json textRank = FullDataReply(900);
    textRank["self_rank"] = "first";
    Json noHistoryFlag = FullDataReply(900);
    noHistoryFlag.erase("has_history");
    struct Case {
        const char* what;
        Make make;
        const char* name;
        Json reply;
    };
    // The rows cover the ways a reply can fail to read: a missing key, a number where an object
    // belongs, text where a number belongs, and an object in place of a list.
    const Case cases[] = {
        {"a rematch without its lose changes", PaidSearch, "arena_search", noLosses},
        {"a search whose opponent is no object", FreeSearch, "arena_search",
         Json{{"challenge_list", Json::array({7})}, {"win_changes", Json::array({5})}, {"lose_changes", Json::array({1})}}},
        {"the full data with a text rank", FullData, "get_arena_full_data", textRank},
        {"the full data without has_history", FullData, "get_arena_full_data", noHistoryFlag},
        {"the history as an object", History, "get_arena_history", Json{{"player_list", Json::object()}}},
        {"a lookup whose opponent is a number", Target, "get_arena_target_info",
         Json{{"detail_info", 3}, {"win_laurel", 7}, {"lose_laurel", -2}, {"last_client_version", "1.4"}}},
        {"a lookup without its client version", Target, "get_arena_target_info",
         Json{{"detail_info", DetailInfo()}, {"win_laurel", 7}, {"lose_laurel", -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad reply replaces the one registered under the same name, including that of an
        // earlier row; rows sharing a command name do not affect each other.
        server.Reply(c.name, c.reply);
        CommonData::ResetStaticFields();
        // What the local changes set: an empty offer, no open arena.
        CommonData::TempArenaSearchInfo.emplace();
        CommonData::TempArenaWinLaurelChangeDic.emplace();
        CommonData::TempArenaLoseLaurelChangeDic.emplace();
        // The full data replies carry a season end of 900. Starting from 500 makes a half-applied
        // reply visible in the comparison of the common data.
        CommonData::LastArenaSeasonEndTime = 500;
        // The 40 differs from the 150 in the full data replies, so a laurel copied before the bad
        // member is reached would show in the mirror.
        Player(Json{{"arena_laurel", 40}});
        events.Clear();
        log.Clear();
        const Json mirror = Json(*user);
        const Json common = Common();
        Run(c.make(user));
        // Code 1 with Kind::Server stands for a reply that arrived but could not be read; no
        // status from the server is involved.
        EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{c.name, Kind::Server, 1}}));
        EXPECT_FALSE(Succeeded(c.name));
        EXPECT_EQ(Json(*user), mirror) << "no cost paid, no laurel or team set";
        EXPECT_EQ(Common(), common);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the reply does not read"));
    }
    // The seven rows leave exactly seven requests in table order, so none of the failures led to a
    // follow-up request.
    EXPECT_EQ(Received(), (Names{"arena_search", "arena_search", "get_arena_full_data", "get_arena_full_data",
                                 "get_arena_history", "get_arena_target_info", "get_arena_target_info"}))
        << "no first defence team from an unreadable reply";
}

TEST_F(JuniorArenaCommandsTest, TheFullDataLearnsTheSeasonFirstAndANewSeasonEndPrunesEveryArenasOlderRecords) {
    // The builder leaves open just what the pruning depends on, the arena and the time, besides
    // the record's own id.
    auto record = [](const std::string& id, const std::string& arena, int64_t time) {
        return Json{{"id", id}, {"arena_id", arena}, {"time", time}, {"flag", -1}};
    };
    // The times lie around the season end of 900 that the first reply brings: 500 before it, 900
    // on it, 901 just after and 1500 well after. The arenas differ in kind, to show that the
    // pruning is not limited to the junior arena.
    Player(Json{{"arena_records", Json{{"r1", record("r1", "0_s6", 500)},
                                       {"r2", record("r2", "1_r", 900)},
                                       {"r3", record("r3", "3_t", 901)},
                                       {"r4", record("r4", "0_s7", 1500)}}}});
    // The records are set up again after the player has been patched. Two views are watched from
    // here on: OriginalArenaRecords by record id and ArenaRecords by arena id.
    user->InitArenaRecords();
    auto ids = [&] {
        Names out;
        for (const auto& [id, r] : *user->OriginalArenaRecords) out.push_back(id);
        return out;
    };
    // An old arena id and a one-entry offer are planted so that clearing them is visible. The id
    // goes as soon as the command is sent, the offer only with a new season end.
    CommonData::CurrentArenaId = "0_s6";
    CommonData::TempArenaSearchInfo.emplace(1);

    // The first reply after a start only records its end.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "get_arena_full_data"));
    auto first = std::make_shared<GetArenaFullDataCommand>(Now, user, GdsEnumArenaType::Junior);
    first->Execute();
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}, {"arena_type", "0"}}));
    EXPECT_EQ(CommonData::CurrentArenaId, "") << "unknown until the reply";
    server.ReleaseHeld();
    UntilAnswered(1);
    // With no earlier end to compare with, the reply's 900 is just stored. Nothing is pruned,
    // although r1 and r2 are not later than 900.
    EXPECT_EQ(CommonData::LastArenaSeasonEndTime, 900);
    EXPECT_EQ(ids(), (Names{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(CommonData::TempArenaSearchInfo->size(), 1u);
    EXPECT_EQ(user->Laurel, 150);
    EXPECT_EQ(CommonData::ArenaRank, 2);
    EXPECT_EQ(CommonData::CurrentArenaId, "0_s7");
    EXPECT_EQ(CommonData::CurrentArenaType, GdsEnumArenaType::Junior);
    // As hands out a pointer to the payload that tests false when there is none, so it is asserted
    // before its members are read.
    auto data = SuccessInfo("get_arena_full_data").As<GetArenaFullDataResponseData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ArenaDailyEndTime, 600);
    EXPECT_EQ(data->ArenaSeasonEndTime, 900);
    EXPECT_EQ(data->SelfRank, 2);
    EXPECT_EQ(data->SelfLaurel, 150);
    EXPECT_EQ(data->ArenaId, "0_s7");
    EXPECT_TRUE(data->HasHistory);
    ASSERT_EQ(data->RankList.size(), 1u);
    EXPECT_EQ(data->RankList[0].Laurel, 300);

    // The same end again keeps everything.
    Run(std::make_shared<GetArenaFullDataCommand>(Now, user, GdsEnumArenaType::Junior));
    EXPECT_EQ(ids(), (Names{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(CommonData::TempArenaSearchInfo->size(), 1u);

    // A new end drops the records up to the old one, the boundary included, of every arena, and the offer.
    Json next = FullDataReply(2000);
    // The result time gets a value of its own, so the check below cannot pass by reading the
    // season end.
    next["season_result_time"] = 1900;
    server.Reply("get_arena_full_data", next);
    Run(std::make_shared<GetArenaFullDataCommand>(Now, user, GdsEnumArenaType::Junior));
    // The limit is the old end of 900 and not the new one of 2000: r1 at 500 and r2 at 900 go, r3
    // at 901 and r4 at 1500 stay. Measured against 2000, all four would have gone.
    EXPECT_EQ(ids(), (Names{"r3", "r4"}));
    // An arena whose last record was pruned disappears from the grouped view too, so "0_s6" and
    // "1_r" leave no empty groups behind.
    EXPECT_EQ(user->ArenaRecords.size(), 2u);
    EXPECT_TRUE(user->ArenaRecords.contains("3_t") && user->ArenaRecords.contains("0_s7"));
    EXPECT_FALSE(user->ArenaRecords.contains("1_r"));
    EXPECT_TRUE(CommonData::TempArenaSearchInfo->empty());
    EXPECT_EQ(CommonData::LastArenaSeasonEndTime, 2000);
    EXPECT_EQ(CommonData::ArenaSeasonResultTime, 1900);
    EXPECT_EQ(Received(), (Names{"get_arena_full_data", "get_arena_full_data", "get_arena_full_data"}))
        << "the player has a junior defence team";
}

TEST_F(JuniorArenaCommandsTest, APlayerWithoutAJuniorDefenceTeamGetsACopyOfTheDefaultTeamWithoutItemsOnce) {
    // The null takes the arena teams away, which is the condition for the automatic first defence
    // team.
    Player(Json{{"arena_teams", nullptr}});
    Run(std::make_shared<GetArenaFullDataCommand>(Now, user, GdsEnumArenaType::Junior));
    // One command leads to two answers: the full data, and the defence request that its reply sets
    // off.
    UntilAnswered(2);
    EXPECT_EQ(Received(), (Names{"get_arena_full_data", "refresh_arena_defence"}));
    // The copy keeps the default team's id "1", its name, troops, heroes and formation. The items
    // and their numbers are sent as empty objects and not left out.
    const Json team = Json{{"id", "1"},          {"name", "ui_team_1"},     {"troops", Json{{"0", "t1"}}},
                           {"heroes", Json{{"0", "h1"}}}, {"items", Json::object()}, {"item_num", Json::object()},
                           {"formation", "f2"}};
    // The team is filed under the arena kind "0" while its own id stays "1". The time is the
    // user's UpdateTime and not the Now given to the first command, and manual_edit false marks a
    // team the player did not edit.
    EXPECT_EQ(server.Requests()[1].parameters, (Json{{"time", user->UpdateTime},
                                                     {"player_id", "p1"},
                                                     {"teams", Json{{"0", team}}},
                                                     {"manual_edit", false}}));
    ASSERT_TRUE(user->ArenaTeams && user->ArenaTeams->contains("0"));
    EXPECT_EQ(Json(*user->ArenaTeams->get("0")), team);
    // Emptying the items of a shared team object would strip the normal team as well, so this
    // proves that the defence team is a copy of its own.
    EXPECT_EQ(user->Teams->get("1")->Items.size(), 1u) << "the normal team keeps its item";
    // The automatic team enters no refresh time for the junior arena.
    EXPECT_FALSE(user->ArenaFormationRefreshTime->contains(GdsEnumArenaType::Junior));

    // From now on the player has one.
    Run(std::make_shared<GetArenaFullDataCommand>(Now, user, GdsEnumArenaType::Junior));
    EXPECT_EQ(Received(), (Names{"get_arena_full_data", "refresh_arena_defence", "get_arena_full_data"}));
}

TEST_F(JuniorArenaCommandsTest, WithoutTheDefaultTeamOrForAnotherKindNoDefenceTeamIsSent) {
    testsupport::LogCapture log;
    struct Case {
        const char* what;
        GdsEnumArenaType kind;
        const char* defaultTeam;
        const char* logged;  // null: nothing logged
    };
    // The first row asks for a team id that the player does not have, and the miss is logged. None
    // is passed over silently, while the tournament is logged with its kind number 3.
    const Case cases[] = {
        {"the default team is not among the teams", GdsEnumArenaType::Junior, "7", "the default team \"7\""},
        {"no arena kind", GdsEnumArenaType::None, "1", nullptr},
        {"the tournament, which only the editor fills", GdsEnumArenaType::Tournament, "1",
         "no defence team for the arena kind 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player(Json{{"arena_teams", nullptr}, {"default_team_id", c.defaultTeam}});
        log.Clear();
        const size_t before = server.Requests().size();
        Run(std::make_shared<GetArenaFullDataCommand>(Now, user, c.kind));
        // The defence request would go out after the full data reply, so a few frames are stepped
        // before counting that exactly one request was added.
        h.StepFrames(3);
        EXPECT_EQ(server.Requests().size(), before + 1);
        EXPECT_EQ(Received().back(), "get_arena_full_data");
        // Missing arena teams and an empty set of them both count as having no defence team.
        EXPECT_FALSE(user->ArenaTeams && !user->ArenaTeams->empty());
        // The silent row looks for the command's own name among the errors, so errors logged by
        // others do not disturb it.
        if (c.logged)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        else
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "GetArenaFullDataCommand"));
        EXPECT_TRUE(Succeeded("get_arena_full_data")) << "the reply itself is applied";
    }
}

TEST_F(JuniorArenaCommandsTest, TheArenaListHasTheJuniorAndTournamentWindowsAndTheRankedOneOnlyWithARankedArena) {
    // The tournament's window comes from the user and not from the reply. The four times are all
    // different, so a swap between the view and fight limits would be noticed.
    user->TournamentViewStartTime = 10;
    user->TournamentFightStartTime = 20;
    user->TournamentFightEndTime = 30;
    user->TournamentViewEndTime = 40;
    user->TournamentSpecialRuleId = "tr";
    // The reply gives three times for a window of four: the season start serves as the start of
    // both viewing and fighting, which makes 100, 100, 200, 300.
    const Json junior = Json{{"season_start_time", 100}, {"season_stop_match_time", 200}, {"season_end_time", 300}};
    server.Reply("get_arena_list", Json{{"ranks", Json{{"0", 4}}}, {"season_time_configs", Json{{"0", junior}}}});
    // The planted value shows that a reply without arena_rank clears the rank to an empty string
    // and does not keep the old one.
    CommonData::RankingArenaRank = "old";
    Run(std::make_shared<GetArenaListCommand>(Now, user));
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}}));
    auto data = SuccessInfo("get_arena_list").As<GetArenaListCommand::ResponseData>();
    ASSERT_TRUE(data);
    // The reply ranks just the junior arena; the tournament is added under "3" with -1 for
    // unranked.
    EXPECT_EQ(data->Ranks, (OrderedMap<std::string, int32_t>{{"0", 4}, {"3", -1}}));
    ASSERT_EQ(data->SeasonTimeSchedules.size(), 2u);
    const auto window = [](const std::shared_ptr<RankingArenaTimeSchedule>& s) {
        return std::vector<int64_t>{s->ViewTimeStart, s->FightTimeStart, s->FightTimeEnd, s->ViewTimeEnd};
    };
    EXPECT_EQ(window(*data->SeasonTimeSchedules.get("0")), (std::vector<int64_t>{100, 100, 200, 300}));
    EXPECT_EQ(window(*data->SeasonTimeSchedules.get("3")), (std::vector<int64_t>{10, 20, 30, 40}));
    EXPECT_EQ((*data->SeasonTimeSchedules.get("3"))->SpecialRuleId, "tr");
    EXPECT_EQ(CommonData::RankingArenaRank, "");
    EXPECT_EQ(CommonData::TournamentScore, -1);
    EXPECT_EQ(CommonData::TournamentRank, -1);

    // The ranked arena's id is what brings its window "1" into the list; the times and the rule
    // again come from the user.
    user->RankArenaId = "r1";
    user->RankArenaViewStartTime = 1;
    user->RankArenaFightStartTime = 2;
    user->RankArenaFightEndTime = 3;
    user->RankArenaViewEndTime = 4;
    user->RankArenaSpecialRuleId = "rr";
    // The tournament's rank has no key of its own and is taken from the entry "3" of ranks, hence
    // the 8 in TournamentRank below.
    server.Reply("get_arena_list", Json{{"ranks", Json{{"0", 4}, {"3", 8}}},
                                        {"season_time_configs", Json{{"0", junior}}},
                                        {"arena_rank", "gold"},
                                        {"tournament_score", 77}});
    Run(std::make_shared<GetArenaListCommand>(Now, user));
    data = SuccessInfo("get_arena_list").As<GetArenaListCommand::ResponseData>();
    ASSERT_TRUE(data);
    // The keys are collected in iteration order, so this checks the order of the kinds as well as
    // their presence.
    Names kinds;
    for (const auto& [kind, schedule] : data->SeasonTimeSchedules) kinds.push_back(kind);
    EXPECT_EQ(kinds, (Names{"0", "1", "3"}));
    EXPECT_EQ(window(*data->SeasonTimeSchedules.get("1")), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ((*data->SeasonTimeSchedules.get("1"))->SpecialRuleId, "rr");
    EXPECT_EQ(CommonData::RankingArenaRank, "gold");
    EXPECT_EQ(CommonData::TournamentScore, 77);
    EXPECT_EQ(CommonData::TournamentRank, 8);

    // Without the junior schedule the reply does not read.
    server.Reply("get_arena_list", Json{{"ranks", Json{{"0", 4}}}, {"season_time_configs", Json::object()}});
    events.Clear();
    Run(std::make_shared<GetArenaListCommand>(Now, user));
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"get_arena_list", Kind::Server, 1}}));
    // The first reply showed that a readable list without tournament_score sets -1. The 77 still
    // standing proves that nothing of this reply was applied.
    EXPECT_EQ(CommonData::TournamentScore, 77);
}

TEST_F(JuniorArenaCommandsTest, TheRankListAndTheHistoryHandOverTheServersListsInOrder) {
    // "b" is listed before "a" so that sorting by id on the client would be noticed.
    server.Reply("get_arena_rank_list", Json{{"my_rank", 3},
                                             {"my_score", 410},
                                             {"my_arena_rank", "silver"},
                                             {"rank_list", Json::array({Brief("b"), Brief("a")})}});
    Run(std::make_shared<GetArenaRankListCommand>(Now, user, true));
    EXPECT_EQ(server.Requests().back().parameters, (Json{{"time", Now}, {"player_id", "p1"}, {"is_global", true}}));
    auto ranks = SuccessInfo("get_arena_rank_list").As<GetArenaRankListCommand::ResponseData>();
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->MyRank, 3);
    EXPECT_EQ(ranks->MyScore, 410);
    EXPECT_EQ(ranks->MyArenaRank, "silver");
    ASSERT_EQ(ranks->RankList.size(), 2u);
    EXPECT_EQ(ranks->RankList[0].PlayerId, "b");

    Run(std::make_shared<GetArenaHistoryCommand>(Now, user, GdsEnumArenaType::Junior));
    auto history = SuccessInfo("get_arena_history").As<std::vector<ArenaPlayerBriefInfo>>();
    ASSERT_TRUE(history);
    ASSERT_EQ(history->size(), 2u);
    // The history keeps the order registered in SetUp, "a" and then "b".
    EXPECT_EQ((*history)[1].PlayerId, "b");
}

}  // namespace
