// The ranked arena and the tournament in the player state: windows, timers, season changes and arena records.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/arena/ArenaCommands.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class UserDataArenasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Foundation::Utility::SetClock(clock);
        for (const auto& [id, area] : {std::pair{"k1", "north"}, std::pair{"k2", "east"}}) {
            Json kingdom = PlayerDesignData::KingdomRow(id, 0, 0);
            kingdom["op_area"] = area;
            data.Add("Kingdom", kingdom);
        }
        // In table order: the first record serving "north" wins.
        data.Add("RankingArena", PlayerDesignData::RankingArenaRow("south", {"south"}));
        data.Add("RankingArena", PlayerDesignData::RankingArenaRow("ra", {"west", "north"}));
        data.Add("RankingArena", PlayerDesignData::RankingArenaRow("ra2", {"north"}));
        data.Add("TournamentSetting", PlayerDesignData::TournamentRow("t0", {"south"}));
        data.Add("TournamentSetting", PlayerDesignData::TournamentRow("t1", {"north"}));
        data.Load();
        RegisterArenaCommands();
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
                executed.push_back(command.Name().value_or("?"));
            });
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void SetServerTime(int64_t seconds) { clock->SetUnixMillis(seconds * 1000); }

    // A player of the kingdom at the clock time, with the ranked arena and tournament chosen at serverTime.
    std::shared_ptr<UserData> Loaded(int64_t serverTime, Json player = Json::object(), const char* kingdom = "k1") {
        SetServerTime(serverTime);
        player["id"] = "p";
        player["kingdom_id"] = kingdom;
        if (!player.contains("update_time")) player["update_time"] = serverTime;
        auto user = UserData::GetUserDataFromJson(player.dump());
        user->RefreshRankArenaData();
        user->RefreshTournamentData(false);
        return user;
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<AbstractCommand>>& commands) {
        std::vector<std::string> names;
        for (const auto& command : commands) names.push_back(command->Name().value_or("?"));
        return names;
    }

    PlayerDesignData data;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::vector<std::string> executed;
};

}  // namespace

TEST_F(UserDataArenasTest, TheSeasonComesFromTheFirstRecordServingTheArea) {
    auto user = Loaded(1500);
    EXPECT_EQ(user->RankArenaId, "ra");
    EXPECT_EQ(user->RankArenaSeasonIndex, 0);
    EXPECT_EQ(
        (std::vector<int64_t>{user->RankArenaViewStartTime, user->RankArenaFightStartTime, user->RankArenaFightEndTime,
                              user->RankArenaViewEndTime, user->NextRankArenaRefreshTime}),
        (std::vector<int64_t>{1000, 1100, 1800, 2000, 3000}));
    EXPECT_EQ(user->RankArenaSpecialRuleId, "rule0");
    EXPECT_EQ(std::make_pair(user->RankArenaAttackTeamId, user->RankArenaDefenceTeamId),
              std::make_pair(std::string("0"), std::string("1")));
    ASSERT_NE(user->GdsTournamentSetting, nullptr);
    EXPECT_EQ(user->GdsTournamentSetting->Id, "t1");
    EXPECT_EQ(user->MaxTournamentFightTimes, 6);
    EXPECT_EQ(user->TournamentFightTimesRecoverTime, 1200) << "moved to the fight start plus the smallest key";
    EXPECT_EQ(std::make_pair(user->TournamentAttackTeamId, user->TournamentDefenceTeamId),
              std::make_pair(std::string("0"), std::string("3")));

    // Between two seasons the next one is current; after the last every window keeps its values.
    SetServerTime(2000);
    user->RefreshRankArenaData();
    EXPECT_EQ(std::make_pair(user->RankArenaSeasonIndex, user->RankArenaViewStartTime),
              std::make_pair(1, int64_t{3000}));
    EXPECT_EQ(user->NextRankArenaRefreshTime, 0);
    SetServerTime(5000);
    user->RefreshRankArenaData();
    user->RefreshTournamentData(true);
    EXPECT_EQ(std::make_pair(user->RankArenaSeasonIndex, user->RankArenaViewEndTime), std::make_pair(1, int64_t{4000}));
    EXPECT_FALSE(user->NeedExecuteTournamentStartAutoCommand) << "no season, no begin command";
}

TEST_F(UserDataArenasTest, EveryWindowAnswerExcludesBothBounds) {
    auto user = Loaded(1050, Json{{"tournament_apply_time", 1050}, {"tournament_fight_times", 2}});
    struct Case {
        int64_t now;
        bool view, fight, reward, apply, tournamentFight;
    };
    for (const Case& c : {Case{1000, false, false, false, false, false}, Case{1001, true, false, false, true, false},
                          Case{1100, true, false, false, true, false}, Case{1101, true, true, true, true, false},
                          Case{1200, true, true, true, false, false}, Case{1201, true, true, true, false, true},
                          Case{1800, true, false, true, false, false}, Case{1801, true, false, true, false, false},
                          Case{2000, false, false, false, false, false}}) {
        user->UpdateTime = c.now;
        // The apply answer asks for no application in this season.
        user->TournamentApplyTime = 900;
        EXPECT_EQ(user->TournamentCanApply(), c.apply) << c.now;
        user->TournamentApplyTime = 1050;
        EXPECT_EQ(user->RankArenaCanView(), c.view) << c.now;
        EXPECT_EQ(user->RankArenaCanFight(), c.fight) << c.now;
        EXPECT_EQ(user->RankArenaCanShowRewardButton(), c.reward) << c.now;
        EXPECT_EQ(user->TournamentCanFight(), c.tournamentFight) << c.now;
        EXPECT_FALSE(user->TournamentCanApply()) << c.now << ": already applied in this season";
    }

    // In the fight phase: an application from before this season's view start does not count, nor one at the
    // view start itself; no fights left or every defeat used ends the fighting too.
    user->UpdateTime = 1500;
    for (const int64_t applied : {int64_t{900}, int64_t{1000}}) {
        user->TournamentApplyTime = applied;
        EXPECT_FALSE(user->TournamentCanFight()) << applied;
    }
    user->UpdateTime = 1150;
    user->TournamentApplyTime = 900;
    EXPECT_TRUE(user->TournamentCanApply()) << "an old application lets the player apply again";
    user->UpdateTime = 1500;
    user->TournamentApplyTime = 1050;
    user->TournamentFailTimes = 3;
    EXPECT_FALSE(user->TournamentCanFight());
    user->TournamentFailTimes = 2;
    user->TournamentFightTimes = 0;
    EXPECT_FALSE(user->TournamentCanFight());
}

TEST_F(UserDataArenasTest, WithoutARecordForTheAreaEveryAnswerIsFalseAndTheTimersDoNothing) {
    auto user = Loaded(1500,
                       Json{{"rank_arena_fight_time", 100},
                            {"tournament_apply_time", 1050},
                            {"tournament_fight_times", 3},
                            {"tournament_fight_times_recover_time", 100}},
                       "k2");
    EXPECT_FALSE(user->RankArenaId);
    EXPECT_EQ(user->GdsTournamentSetting, nullptr);
    for (const int64_t now : {int64_t{0}, int64_t{1050}, int64_t{1500}}) {
        user->UpdateTime = now;
        EXPECT_FALSE(user->RankArenaCanView() || user->RankArenaCanFight() || user->RankArenaCanShowRewardButton() ||
                     user->TournamentCanApply() || user->TournamentCanFight())
            << now;
    }
    user->CheckRankArena(5000);
    user->CheckTournament(5000);
    std::vector<std::shared_ptr<AbstractCommand>> due;
    user->ProcessTournamentBeginAutoCommand(5000, due);
    EXPECT_TRUE(executed.empty());
    EXPECT_TRUE(due.empty());
    EXPECT_EQ(user->RankArenaFightTime, 100);
}

TEST_F(UserDataArenasTest, TheDailyResetCatchesUpADayPerCallAndTheFinishedSeasonIsClearedOnce) {
    constexpr int64_t day = 86400;
    auto user = Loaded(1500, Json::parse(R"({"rank_arena_fight_times": 0, "rank_arena_fight_time": 1000,
        "rank_arena_buy_times": 2,
        "arena_records": {"r1": {"id": "r1", "arena_id": "1_ra"}, "r2": {"id": "r2", "arena_id": "3_t1"},
                          "r3": {"id": "r3", "arena_id": "1_ra"}},
        "arena_teams": {"1": {"id": "1", "heroes": {"0": "h1"}}, "0": {"id": "0", "heroes": {"0": "h2"}}},
        "special_teams": {"1": {"0": {"id": "0", "heroes": {"0": "h3"}}}}})"));
    user->InitArenaRecords();
    user->NextRankArenaRefreshTime = 0;  // no next season to move to
    user->TournamentEnd = true;          // the tournament's end ran: only the ranked arena's timers act
    const int64_t now = 1000 + 3 * day - 10;
    user->RankArenaViewEndTime = now + 100;  // the season still runs
    for (int call = 1; call <= 4; ++call) {
        user->RankArenaFightTimes = 0;
        user->CheckRankArena(now);
        const bool reset = call <= 3;
        EXPECT_EQ(user->RankArenaFightTime, 1000 + std::min(call, 3) * day) << call;
        EXPECT_EQ(user->RankArenaFightTimes, reset ? 5 : 0) << call << ": the free fights restored";
    }
    EXPECT_EQ(user->RankArenaBuyTimes, 2) << "the purchases are not reset";
    EXPECT_EQ(executed, std::vector<std::string>(3, "reset_rank_arena_fight_time"));

    // After the view end the ranked arena's records and teams go, once.
    executed.clear();
    user->RankArenaViewEndTime = now - 1;
    user->CheckRankArena(now);
    user->CheckRankArena(now + 1);
    EXPECT_EQ(executed, std::vector<std::string>{"clear_arena_record"});
    EXPECT_TRUE(user->RankArenaCleared);
    EXPECT_EQ(user->OriginalArenaRecords->size(), 1u);
    EXPECT_TRUE(user->OriginalArenaRecords->contains("r2"));
    EXPECT_FALSE(user->ArenaRecords.contains("1_ra")) << "the groups are rebuilt";
    EXPECT_TRUE(user->ArenaTeams->at("1").Heroes.empty());
    EXPECT_EQ(user->ArenaTeams->at("0").Heroes.at("0"), "h2") << "the junior defence stays";
    EXPECT_TRUE(user->RankArenaTeams().at("0").Heroes.empty());
}

TEST_F(UserDataArenasTest, TheNextRankedSeasonIsTakenOnceItsViewStartHasPassed) {
    auto user = Loaded(1500, Json{{"rank_arena_fight_time", 999999}});
    user->TournamentEnd = true;  // the tournament's end ran: only the ranked arena's timers act
    SetServerTime(3001);
    user->CheckRankArena(3000);
    EXPECT_EQ(user->RankArenaSeasonIndex, 0) << "the refresh time itself has not passed";
    user->CheckRankArena(3001);
    EXPECT_EQ(user->RankArenaSeasonIndex, 1);
    EXPECT_EQ(user->RankArenaViewStartTime, 3000);
    EXPECT_EQ(user->RankArenaSpecialRuleId, "rule2000");

    // The first season's records were cleared once; the mark stays for the player state, so the second season's
    // view end clears nothing.
    EXPECT_EQ(executed, std::vector<std::string>{"clear_arena_record"});
    user->CheckRankArena(4001);
    EXPECT_TRUE(user->RankArenaCleared);
    EXPECT_EQ(executed, std::vector<std::string>{"clear_arena_record"});
}

TEST_F(UserDataArenasTest, ALoadInTheSeasonIssuesNoBeginButTheNextSeasonsRefreshDoes) {
    auto user = Loaded(1500);
    EXPECT_FALSE(user->NeedExecuteTournamentStartAutoCommand);
    std::vector<std::shared_ptr<AbstractCommand>> due;
    user->ProcessTournamentBeginAutoCommand(1600, due);
    EXPECT_TRUE(due.empty());
    user->ProcessTournamentBeginAutoCommand(2001, due);
    EXPECT_EQ(Names(due), std::vector<std::string>{"tournament_end"}) << "the season's end still comes";
    user->UpdateTime = 2001;
    due.front()->Execute();
    EXPECT_TRUE(user->TournamentEnd);
    due.clear();
    user->ProcessTournamentBeginAutoCommand(2500, due);
    EXPECT_TRUE(due.empty());

    // The tick's refresh for the next season arms its begin command; the end follows its view end.
    SetServerTime(3001);
    user->CheckTournament(3001);
    EXPECT_EQ(user->TournamentViewStartTime, 3000);
    EXPECT_TRUE(user->NeedExecuteTournamentStartAutoCommand);
    EXPECT_FALSE(user->TournamentEnd);
    user->ProcessTournamentBeginAutoCommand(3001, due);
    EXPECT_EQ(Names(due), std::vector<std::string>{"tournament_begin"});
    user->UpdateTime = 3001;
    due.front()->Execute();
    EXPECT_FALSE(user->NeedExecuteTournamentStartAutoCommand);
    due.clear();
    user->ProcessTournamentBeginAutoCommand(4001, due);
    EXPECT_EQ(Names(due), std::vector<std::string>{"tournament_end"});

    // A state loaded before the view start begins the season; when begin and end are due together, begin first.
    auto early = Loaded(900);
    EXPECT_TRUE(early->NeedExecuteTournamentStartAutoCommand);
    due.clear();
    early->ProcessTournamentBeginAutoCommand(2001, due);
    EXPECT_EQ(Names(due), (std::vector<std::string>{"tournament_begin", "tournament_end"}));
}

TEST_F(UserDataArenasTest, ADueTournamentCommandWithoutItsBuilderIsLoggedAndSkipped) {
    auto early = Loaded(900);
    CommandCatalogue::Clear();
    struct Case {
        int64_t time;
        std::vector<std::string> logged;  // the wire names the log names
    };
    for (const Case& c : {Case{1001, {"tournament_begin"}}, Case{2001, {"tournament_begin", "tournament_end"}}}) {
        testsupport::LogCapture log;
        std::vector<std::shared_ptr<AbstractCommand>> due;
        early->ProcessTournamentBeginAutoCommand(c.time, due);
        EXPECT_TRUE(due.empty()) << c.time;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.logged.size()) << c.time;
        for (const std::string& name : c.logged) EXPECT_TRUE(log.Contains("\"" + name + "\"")) << c.time << name;
    }
}

TEST_F(UserDataArenasTest, TheTickRecoversTournamentFightsOnlyInsideTheFightWindow) {
    auto user = Loaded(1050, Json{{"tournament_fight_times", 1}});
    ASSERT_EQ(user->TournamentFightTimesRecoverTime, 1200);
    user->CheckTournament(1200);
    EXPECT_TRUE(executed.empty()) << "the fight start itself is outside the window";
    user->CheckTournament(1201);
    EXPECT_EQ(executed, std::vector<std::string>{"recover_tournament_fight_times"});
    EXPECT_EQ(user->TournamentFightTimes, 5);
    EXPECT_EQ(user->TournamentFightTimesRecoverTime, 1200 + 3600);
}

TEST_F(UserDataArenasTest, ArenaRecordsAreGroupedByArenaAndShareTheirObjects) {
    auto user = Loaded(1500, Json::parse(R"({"arena_records": {
        "r1": {"id": "r1", "arena_id": "1_ra", "flag": -1}, "r2": {"id": "r2", "arena_id": "3_t1", "flag": -1},
        "r3": {"id": "r3", "arena_id": "1_ra", "flag": 1}, "r4": {"id": "r4", "arena_id": "0_j", "flag": -1}}})"));
    user->InitArenaRecords();
    ASSERT_EQ(user->ArenaRecords.size(), 3u);
    EXPECT_EQ(user->ArenaRecords.begin()->first, "1_ra");
    EXPECT_EQ(user->ArenaRecords.at("1_ra").size(), 2u);
    EXPECT_EQ(user->ArenaRecords.at("1_ra").at("r1"), user->OriginalArenaRecords->at("r1")) << "the same object";

    using T = GdsEnumArenaType;
    EXPECT_EQ(user->GetNewArenaRecordsToCommand(T::Senior), std::vector<std::string>{"r1"});
    EXPECT_EQ(user->GetNewArenaRecordsToCommand(T::Tournament), std::vector<std::string>{"r2"});
    EXPECT_EQ(user->GetNewArenaRecordsToCommand(T::Junior), std::vector<std::string>{"r4"});

    // The flag command's reply brings new records with the flag 1; a grouped record the authority no longer
    // holds keeps its flag.
    auto seen = std::make_shared<ArenaRecord>(*user->OriginalArenaRecords->at("r1"));
    seen->Flag = 1;
    user->OriginalArenaRecords->insert_or_assign("r1", seen);
    user->OriginalArenaRecords->erase("r4");
    user->RefreshArenaRecordsFlags();
    EXPECT_EQ(user->ArenaRecords.at("1_ra").at("r1")->Flag, 1);
    EXPECT_EQ(user->ArenaRecords.at("0_j").at("r4")->Flag, -1);
    EXPECT_TRUE(user->GetNewArenaRecordsToCommand(T::Senior).empty());
}
