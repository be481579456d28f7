// The challenge event's score queries: the view-window check that both apply, the requests and replies over the
// loopback game server, and the sample replies of a session without a server address.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/tests/FightServerFixture.h"
#include "features/challengeevent/ChallengeEventCommands.h"
#include "features/challengeevent/ChallengeEventQueryCommands.h"

namespace {

using namespace fight_test;
using SelfInfo = GetChallengeEventSelfInfoCommand;
using LeaderBoard = GetChallengeEventLeaderBoardCommand;
using Id = std::optional<std::string>;

// The player holds event "ce1", visible from V0 1000 to V1 2000, and a second event "ce2".
constexpr const char* kEvents = R"("nickname": "Ann", "avatar": "1-2-3", "challenge_events": {
    "ce1": {"view_start_time": 1000, "fight_start_time": 1200, "fight_end_time": 1800, "view_end_time": 2000},
    "ce2": {"view_start_time": 0, "view_end_time": 9000}})";

// Both score queries are built through the command catalogue, under their wire names, and run
// against the loopback server. They share one local check and one set of arguments, which is why
// the tests can run the same cases over both.
class ChallengeEventQueryCommandsTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        RegisterChallengeEventCommands();
        Connect();
    }
    // The catalogue is shared by the whole process, so the rows registered in SetUp are removed
    // again, after the base fixture has shut down.
    void TearDown() override {
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
    }
    // The argument types are spelled out instead of deduced, so the string literals and plain
    // numbers of the tests reach the catalogue as exactly these types. The user is read at the
    // moment of the call, so a test has to call Player first.
    std::shared_ptr<AbstractCommand> Query(bool leaderboard, int64_t time, Id id, int32_t index = 0) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Id, int32_t>(
            leaderboard ? LeaderBoard::WireName : SelfInfo::WireName, time, user, std::move(id), index);
    }
};

}  // namespace

TEST_F(ChallengeEventQueryCommandsTest, BothQueriesPassInsideTheViewWindowWithItsEndsAndAreRefusedOutsideIt) {
    struct Case {
        const char* what;
        const char* members;
        int64_t time;
        Id id;
        int32_t code;
    };
    // Code 0 stands for a query that passes; every refusal has the same code, 1600. The window
    // includes both ends, so 1000 and 2000 pass while 999 and 2001 do not. "ce2" would be visible
    // at those two times, so the refusal shows that the window of the event asked for is the one
    // that counts.
    const std::vector<Case> cases{
        {"at V0", kEvents, 1000, "ce1", 0},
        {"at V1", kEvents, 2000, "ce1", 0},
        {"one second before V0", kEvents, 999, "ce1", 1600},
        {"one second after V1", kEvents, 2001, "ce1", 1600},
        {"a null id", kEvents, 1500, std::nullopt, 1600},
        {"an id without a record", kEvents, 1500, "ce9", 1600},
        {"an empty map", R"("challenge_events": {})", 1500, "ce1", 1600},
        {"no map", "", 1500, "ce1", 1600},
    };
    server.Reply("get_challenge_event_self_info", Json{{"rank", 0}, {"score", 1}});
    server.Reply("get_challenge_event_leaderboard",
                 Json{{"my_rank", 0}, {"my_score", 1}, {"player_list", Json::array()}});
    // Counts the requests that should have reached the server so far, over both queries. Only a
    // passing case raises it, so the comparison at the end of each round also catches a refused
    // query that was sent anyway.
    size_t sent = 0;
    for (bool leaderboard : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (leaderboard ? " (leaderboard)" : " (self info)"));
            // At the command's own time, so that no clock advance runs the player's timers first.
            Player(c.members, c.time);
            // Taken after Player has set up the case and compared as text after the command has
            // run, so a change in any member that ToString writes would show.
            const std::string before = user->ToString();
            failures.clear();
            auto command = Query(leaderboard, c.time, c.id, 2);
            ASSERT_TRUE(command);
            EXPECT_FALSE(command->NeedStash());
            if (c.code == 0) {
                Run(command);
                const auto request = server.Requests().at(sent++);
                EXPECT_EQ(request.name,
                          leaderboard ? "get_challenge_event_leaderboard" : "get_challenge_event_self_info");
                EXPECT_EQ(request.parameters,
                          (Json{{"time", c.time}, {"player_id", "p1"}, {"challenge_event_id", "ce1"}, {"index", 2}}));
            } else {
                // A refused query has no reply to wait for, so it is executed directly and a few
                // frames are stepped instead.
                command->Execute();
                h.StepFrames(2);
                ASSERT_EQ(failures.size(), 1u);
                // The kind says at which step the command ended, here the local check, even though
                // this is a failure; the reason is in the code. The static check below must give
                // the same code without a command.
                EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess);
                EXPECT_EQ(failures[0].code, c.code);
                EXPECT_EQ(ChallengeEventQueryCommand::GetChallengeEventQueryResultCode(*user, c.time, c.id), c.code);
            }
            EXPECT_EQ(server.RequestCount(), sent);
            EXPECT_TRUE(user->ToString() == before) << "the queries change nothing locally";
        }
    }
}

TEST_F(ChallengeEventQueryCommandsTest, TheRepliesAreRaisedAsTheirRecordsWithRowsInReplyOrder) {
    Player(kEvents, 1500);
    server.Reply("get_challenge_event_self_info", Json{{"rank", 4}, {"score", 820}});
    // The ids come as "b" before "a", so a list sorted by id would be noticed. The own rank and
    // score of -1 must also come through unchanged.
    server.Reply("get_challenge_event_leaderboard", Json::parse(R"({"my_rank": -1, "my_score": -1, "player_list": [
        {"player_id": "b", "name": "Bo", "level": 9, "avatar": "4-5-6", "score": 900, "rank": 0},
        {"player_id": "a", "name": "Al", "level": 3, "avatar": "1-1-1", "score": 10, "rank": 1}]})"));
    Run(Query(false, 1500, "ce1"));
    Run(Query(true, 1500, "ce1", 1));

    const Success* self = ResponseOf("get_challenge_event_self_info");
    ASSERT_TRUE(self);
    const auto selfData = self->info.As<SelfInfo::ResponseData>();
    ASSERT_TRUE(selfData);
    EXPECT_EQ(selfData->Score, 820);
    EXPECT_EQ(selfData->Rank, 4);

    const Success* board = ResponseOf("get_challenge_event_leaderboard");
    ASSERT_TRUE(board);
    const auto boardData = board->info.As<LeaderBoard::ResponseData>();
    ASSERT_TRUE(boardData);
    EXPECT_EQ(boardData->Score, -1);
    EXPECT_EQ(boardData->Rank, -1);
    ASSERT_EQ(boardData->PlayerList.size(), 2u);
    // One comparison covers three fields: "b", "Bo" and "4-5-6" joined give the text below.
    EXPECT_EQ(boardData->PlayerList[0].PlayerId + boardData->PlayerList[0].Name + boardData->PlayerList[0].Avatar,
              "bBo4-5-6");
    EXPECT_EQ(boardData->PlayerList[0].Level, 9);
    EXPECT_EQ(boardData->PlayerList[1].PlayerId, "a");
    EXPECT_EQ(boardData->PlayerList[1].Score, 10);
    EXPECT_EQ(boardData->PlayerList[1].Rank, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ChallengeEventQueryCommandsTest, AFailedOrUnreadableReplyRaisesNoRecord) {
    Player(kEvents, 1500);
    struct Case {
        const char* what;
        Json reply;
        int32_t code;
    };
    // A status in the reply becomes the failure code as it is, here 1600. A reply that lacks a
    // member or has one of the wrong type cannot be read and gives -1. All three are failures of
    // the server kind, not of the local check.
    for (const Case& c :
         {Case{"a server refusal", Json{{"status", 1600}}, 1600}, Case{"no score", Json{{"rank", 1}}, -1},
          Case{"a text rank", Json{{"rank", "first"}, {"score", 1}}, -1}}) {
        SCOPED_TRACE(c.what);
        // Both lists gather events over the whole test, so without clearing them a case could pass
        // on the failure left by the one before.
        successes.clear();
        failures.clear();
        server.Reply("get_challenge_event_self_info", c.reply);
        Run(Query(false, 1500, "ce1"));
        EXPECT_EQ(ResponseOf("get_challenge_event_self_info"), nullptr);
        const Failure* failure = FailureOf("get_challenge_event_self_info");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, Kind::Server);
        EXPECT_EQ(failure->code, c.code);
    }
}

TEST_F(ChallengeEventQueryCommandsTest, WithoutAServerAddressTheSampleDataAnswersByModeIndex) {
    // With no address the commands answer from their own sample data. It is cleared here, after
    // SetUp has connected, and the check at the end confirms that nothing reached the server.
    AbstractUserCommand::ServerIp.clear();
    Player(kEvents, 1500);
    // The sample puts the player's own id, name, level and score into its own row, so the level is
    // set to a value that the row must repeat.
    user->Level = 7;
    using Row = std::vector<Json>;
    auto row = [](const std::string& id, const std::string& name, int32_t level, int32_t score, int32_t rank) {
        return Json{{"player_id", id},   {"name", name},   {"level", level},
                    {"avatar", "1-2-3"}, {"score", score}, {"rank", rank}};
    };
    struct Case {
        int32_t index;
        int32_t selfRank, selfScore, boardRank, boardScore;
        Row rows;
    };
    // The two queries have separate samples, hence separate columns: for mode 1 the self info says
    // rank 3 and the leaderboard rank 2. In mode 2 the player is unranked, so both give -1 and the
    // list has no row of "p1". The other names and ids are the player's with a digit added, such
    // as "Ann1" and "p11".
    const std::vector<Case> cases{
        {0,
         0,
         2345,
         0,
         2345,
         {row("p1", "Ann", 7, 2345, 0), row("p11", "Ann1", 2, 2231, 1), row("p12", "Ann2", 3, 2131, 2),
          row("p13", "Ann3", 5, 1500, 3)}},
        {1,
         3,
         40293,
         2,
         40293,
         {row("p10", "Ann0", 7, 60293, 0), row("p11", "Ann1", 2, 50293, 1), row("p1", "Ann", 7, 40293, 2),
          row("p13", "Ann3", 5, 1500, 3)}},
        {2,
         -1,
         -1,
         -1,
         -1,
         {row("p10", "Ann0", 7, 60293, 0), row("p11", "Ann1", 2, 50293, 1), row("p12", "Ann2", 5, 1500, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        successes.clear();
        // No frame is stepped between Execute and reading the reply, so the sample answer has to
        // be raised within the call itself.
        Query(false, 1500, "ce1", c.index)->Execute();
        Query(true, 1500, "ce1", c.index)->Execute();
        const auto self = ResponseOf("get_challenge_event_self_info")->info.As<SelfInfo::ResponseData>();
        ASSERT_TRUE(self);
        EXPECT_EQ(self->Rank, c.selfRank);
        EXPECT_EQ(self->Score, c.selfScore);
        const auto board = ResponseOf("get_challenge_event_leaderboard")->info.As<LeaderBoard::ResponseData>();
        ASSERT_TRUE(board);
        EXPECT_EQ(board->Rank, c.boardRank);
        EXPECT_EQ(board->Score, c.boardScore);
        Row rows;
        for (const ChallengeEventPlayerBriefInfo& info : board->PlayerList) {
            // Turning each record back into JSON compares all six members of a row at once.
            rows.push_back(Json(info));
        }
        EXPECT_EQ(rows, c.rows);
    }
    // The sample is text holding an array whose second element carries the status, as the string
    // "0" and not as a number.
    EXPECT_EQ(Json::parse(LeaderBoard(1500, user, Id("ce1"), 0).GetLocalResponseData())[1]["status"], "0");

    // A mode outside the sample's three gets no reply at all: no success, no failure, and nothing sent.
    for (int32_t index : {3, 5, -1}) {
        SCOPED_TRACE(index);
        successes.clear();
        failures.clear();
        Query(false, 1500, "ce1", index)->Execute();
        Query(true, 1500, "ce1", index)->Execute();
        h.StepFrames(2);
        // The mode index is no part of the local check, so each of the two queries still reports
        // that step as passed.
        EXPECT_EQ(successes.size(), 2u) << "only the two local checks";
        for (const Success& s : successes) EXPECT_EQ(s.kind, Kind::LocalCheckSuccess);
        EXPECT_TRUE(failures.empty());
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(ChallengeEventQueryCommandsTest, TheCatalogueRowsAreNotStashedAndBuildFromTheRequestKeys) {
    Player(kEvents, 1500);
    for (std::string_view name : {SelfInfo::WireName, LeaderBoard::WireName}) {
        SCOPED_TRACE(name);
        const CommandRow* row = CommandCatalogue::Find(name);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->Stashed || row->Automatic || row->Pushable);
        // Time and player come from the arguments and the other two values from the JSON keys;
        // RequestData joins them into a pair of wire name and parameters.
        auto built = CommandCatalogue::Build(name, 1500, user, Json{{"challenge_event_id", "ce1"}, {"index", 1}});
        ASSERT_TRUE(built);
        EXPECT_EQ(built->RequestData(),
                  (Json::array(
                      {name, Json{{"time", 1500}, {"player_id", "p1"}, {"challenge_event_id", "ce1"}, {"index", 1}}})));
        // A null id is still a valid argument: the command is built and its own check refuses it
        // with 1600. Missing keys, a number as id, a text as index or an array in place of the
        // object, as tried below, give no command at all.
        auto nullId = CommandCatalogue::Build(name, 1500, user, Json{{"challenge_event_id", nullptr}, {"index", 0}});
        ASSERT_TRUE(nullId);
        EXPECT_EQ(nullId->GetResultCode(), 1600);
        for (const char* parameters :
             {"{}", R"({"challenge_event_id": 4, "index": 0})", R"({"challenge_event_id": "ce1", "index": "x"})", "[]"})
            EXPECT_EQ(CommandCatalogue::Build(name, 1500, user, Json::parse(parameters)), nullptr) << parameters;
    }
}
