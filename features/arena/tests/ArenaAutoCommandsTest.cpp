/*
 * Runs the arena commands that apply locally against a player parsed from JSON, and checks what
 * they leave in its records, teams and counters. Each command is built by name through the
 * CommandCatalogue, so the fixture registers the arena commands before a test body starts. Execute
 * changes the UserData in place, and the tests read the result back from the same object. Where a
 * command depends on design data, the rows are added and loaded before it runs. The catalogue and
 * the static fields of AbstractCommand outlive a test, so TearDown resets both.
 */
#include "features/arena/ArenaAutoCommands.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/arena/ArenaCommands.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using T = GdsEnumArenaType;

// A player with records of the ranked arena "1_ra", the tournaments "3_a" and "3_b" and the junior arena,
// the three defence teams, and the ranked and tournament attack teams, each holding a hero.
Json ArenaPlayer() {
    // The records of one arena are deliberately not adjacent: "1_ra" holds the first and fifth,
    // "3_a" the second and sixth. The expected lists below follow this order, so moving an entry
    // changes them.
    return Json::parse(R"({"id": "p", "update_time": 100,
        "arena_records": {"r1": {"id": "r1", "arena_id": "1_ra"}, "t1": {"id": "t1", "arena_id": "3_a"},
                          "j1": {"id": "j1", "arena_id": "0_j"}, "t2": {"id": "t2", "arena_id": "3_b"},
                          "r2": {"id": "r2", "arena_id": "1_ra"}, "t3": {"id": "t3", "arena_id": "3_a"}},
        "arena_teams": {"0": {"id": "0", "heroes": {"0": "h0"}}, "1": {"id": "1", "heroes": {"0": "h1"}},
                        "3": {"id": "3", "heroes": {"0": "h3"}}},
        "special_teams": {"1": {"0": {"id": "0", "heroes": {"0": "h4"}}},
                          "6": {"0": {"id": "0", "heroes": {"0": "h5"}}}}})");
}

class ArenaAutoCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterArenaCommands();
        // The handler captures this test object, so it must not stay subscribed after the test;
        // the static reset in TearDown belongs to this line.
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand&) { ++sendOuts; });
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The team ids must match keys of ArenaPlayer. Id "0" occurs in several team maps, so an id
    // alone does not identify a team. InitArenaRecords comes last and fills the groups that Groups
    // reads.
    std::shared_ptr<UserData> Player() {
        auto user = UserData::GetUserDataFromJson(ArenaPlayer().dump());
        user->RankArenaId = "ra";
        user->RankArenaDefenceTeamId = "1";
        user->RankArenaAttackTeamId = "0";
        user->TournamentDefenceTeamId = "3";
        user->TournamentAttackTeamId = "0";
        user->InitArenaRecords();
        return user;
    }
    // Needs OriginalArenaRecords to be set, as it is dereferenced unchecked. The ids keep the
    // container's order, so comparisons also cover order.
    static std::vector<std::string> Held(const UserData& user) {
        std::vector<std::string> ids;
        for (const auto& [id, record] : *user.OriginalArenaRecords) ids.push_back(id);
        return ids;
    }
    static std::vector<std::string> Groups(const UserData& user) {
        std::vector<std::string> ids;
        for (const auto& [id, group] : user.ArenaRecords) ids.push_back(id);
        return ids;
    }
    // Expects the team to exist still: a cleared team keeps its entry and loses its heroes.
    static bool Empty(const Dict<TeamData>& teams, const std::string& key) { return teams.at(key).Heroes.empty(); }

    testsupport::PlayerDesignData data;
    int sendOuts = 0;
};

}  // namespace

TEST_F(ArenaAutoCommandsTest, ClearingAnArenaDropsItsRecordsAndOnlyTheRankedOneItsTeams) {
    struct Case {
        std::string arenaId;
        T type;
        std::vector<std::string> held, groups;
        bool rankedTeamsCleared;
    };
    // Clearing "1_ra" takes r1 and r2 out of r1, t1, j1, t2, r2, t3 and leaves t1, j1, t2, t3; its
    // group disappears as well.
    for (const Case& c : {Case{"1_ra", T::Senior, {"t1", "j1", "t2", "t3"}, {"3_a", "0_j", "3_b"}, true},
                          Case{"3_a", T::Tournament, {"r1", "j1", "t2", "r2"}, {"1_ra", "0_j", "3_b"}, false}}) {
        // A fresh player for each case, so the first clearing cannot influence the second.
        auto user = Player();
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string, GdsEnumArenaType>(
            "clear_arena_record", 100, user, c.arenaId, c.type);
        ASSERT_NE(command, nullptr);
        command->Execute();
        EXPECT_EQ(Held(*user), c.held) << c.arenaId;
        EXPECT_EQ(Groups(*user), c.groups) << c.arenaId;
        EXPECT_EQ(Empty(*user->ArenaTeams, "1"), c.rankedTeamsCleared) << c.arenaId;
        EXPECT_EQ(Empty(user->RankArenaTeams(), "0"), c.rankedTeamsCleared) << c.arenaId;
        EXPECT_EQ(user->RankArenaCleared, c.rankedTeamsCleared) << c.arenaId;
        EXPECT_FALSE(Empty(*user->ArenaTeams, "0")) << c.arenaId << ": the junior defence stays";
        EXPECT_FALSE(Empty(*user->ArenaTeams, "3")) << c.arenaId;
    }
    EXPECT_EQ(sendOuts, 0) << "automatic commands are never sent";
}

// The command is given no arena. The first tournament record in order is t1 of "3_a", so t1 and t3
// go, while t2 of "3_b" stays although it is a tournament record too.
TEST_F(ArenaAutoCommandsTest, TheTournamentsEndEmptiesItsTeamsAndTheFirstTournamentArenasRecords) {
    auto user = Player();
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("tournament_end", 100, user)->Execute();
    EXPECT_TRUE(user->TournamentEnd);
    EXPECT_TRUE(Empty(*user->ArenaTeams, "3"));
    EXPECT_TRUE(Empty(user->TournamentTeams(), "0"));
    EXPECT_EQ(Held(*user), (std::vector<std::string>{"r1", "j1", "t2", "r2"})) << "only \"3_a\" goes";
    EXPECT_FALSE(user->RankArenaCleared);
    EXPECT_FALSE(Empty(*user->ArenaTeams, "1"));

    // Without tournament records only the flag and the two teams change; missing teams are skipped.
    auto bare = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100,
        "arena_records": {"r1": {"id": "r1", "arena_id": "1_ra"}}})");
    // This player has no arena teams, so both ids point at nothing and the command has to cope
    // with the failed lookup.
    bare->TournamentDefenceTeamId = "3";
    bare->TournamentAttackTeamId = "0";
    bare->InitArenaRecords();
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("tournament_end", 100, bare)->Execute();
    EXPECT_TRUE(bare->TournamentEnd);
    EXPECT_EQ(Held(*bare), std::vector<std::string>{"r1"});
}

TEST_F(ArenaAutoCommandsTest, TheSeasonsBeginZeroesItsCountersAndTheDailyResetRefillsTheFreeFights) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100, "tournament_fail_times": 2,
        "tournament_fight_times": 3, "tournament_fight_times_recover_time": 900, "rank_arena_fight_times": 9,
        "rank_arena_fight_time": 50, "rank_arena_buy_times": 2})");
    // Set beforehand so that the command has a flag to take back; the counters start above zero
    // for the same reason.
    user->NeedExecuteTournamentStartAutoCommand = true;
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("tournament_begin", 100, user)->Execute();
    EXPECT_EQ((std::vector<int64_t>{user->TournamentFailTimes, user->TournamentFightTimes,
                                    user->TournamentFightTimesRecoverTime}),
              (std::vector<int64_t>{0, 0, 0}));
    EXPECT_FALSE(user->NeedExecuteTournamentStartAutoCommand);

    // A ranked arena the table no longer holds keeps its fights; the reset time moves on all the same.
    data.Add("RankingArena", Json::parse(R"({"id": "ra", "name": "r", "unlock_cost": [], "daily_free_fights": 5,
        "daily_fights_price": [], "schedule": [], "season_reward_config": [], "season_special_reward": [],
        "kingdom_ids": [], "op_area": []})"));
    // Rows given to Add must be loaded before the command looks up the arena "ra".
    data.Load();
    user->RankArenaId = "gone";
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("reset_rank_arena_fight_time", 100, user)->Execute();
    EXPECT_EQ(user->RankArenaFightTimes, 9);
    // The day is added to the stored time 50, giving 86450; counting from the command's time 100
    // would give 86500.
    EXPECT_EQ(user->RankArenaFightTime, 50 + 86400);
    user->RankArenaId = "ra";
    CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("reset_rank_arena_fight_time", 100, user)->Execute();
    // The 9 fights left are replaced by the table's 5; adding would give 14.
    EXPECT_EQ(user->RankArenaFightTimes, 5) << "set, not added";
    EXPECT_EQ(user->RankArenaFightTime, 50 + 2 * 86400);
    EXPECT_EQ(user->RankArenaBuyTimes, 2);
    EXPECT_EQ(sendOuts, 0);
}

// The table's keys are offsets in seconds from TournamentFightStartTime, and they are listed out
// of order so that the next key has to be found by value.
TEST_F(ArenaAutoCommandsTest, EachRecoveryInstantSetsTheTablesFightsAndMovesToTheNextKey) {
    data.Add("TournamentSetting", Json::parse(R"({"id": "t", "name": "t", "schedule": [], "op_area": [],
        "recover_period": {"7200": 3, "0": 5, "3600": 4}, "ranking_level_reward": {}, "defence_grade_score": {},
        "killing_score": {}, "defence_grade_rate": {}, "ranking_level_reward_display": {}})"));
    data.Load();
    auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100, "tournament_fight_times": 1})");
    // Load has to come first, because the setting is taken from the loaded dictionary.
    user->GdsTournamentSetting = GdsManager::IdTournamentSettingDictionary->Item("t");
    user->TournamentFightStartTime = 1000;
    struct Step {
        int64_t recoverTime;  // before the command
        int32_t fights;       // after it
        int64_t next;         // the recovery time after it
    };
    // With the start at 1000, time 1000 is offset 0: 5 fights, next 1000 + 3600 = 4600. Time 4600
    // is offset 3600: 4 fights, next 8200. Offset 7200 is the last key and leaves both values
    // alone, as does 500, which is no key. The steps share one player, so the 4 fights carry over.
    for (const Step& s : {Step{1000, 5, 4600}, Step{4600, 4, 8200}, Step{8200, 4, 8200}, Step{1500, 4, 1500}}) {
        user->TournamentFightTimesRecoverTime = s.recoverTime;
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("recover_tournament_fight_times", 100, user)
            ->Execute();
        EXPECT_EQ(user->TournamentFightTimes, s.fights)
            << s.recoverTime << ": past the last key, or on no key, nothing";
        EXPECT_EQ(user->TournamentFightTimesRecoverTime, s.next) << s.recoverTime;
    }
}
