// The ranked and tournament matchmaking searches against the loopback game server: their request keys, the
// opponent a reply names locked with its team's suit equipment linked, the replies that name none (and the one
// whose opponent does not read), and a reply without its required keys.

#include "features/arena/ArenaMatchCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "features/arena/tests/ArenaServerFixture.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace arena_test;

// An opponent "t2" with the suit pieces "w5" and "h5a" on one hero in the team teamKey, and "a5" in team "0".
Json Opponent(const std::string& teamKey) {
    // Team "0" is the control: its "a5" is worn by x1 like the first two pieces of the other team,
    // so a link reaching across teams would show. teamKey should not be "0", since the assignment
    // below would replace this team.
    Json info = Json::parse(R"({"brief_info": {"player_id": "t2", "name": "two", "laurel": 120}, "teams": {
        "0": {"id": "0", "equipments": {"e9": {"id": "e9", "base_id": "a5", "hero_id": "x1"}}}}})");
    info["teams"][teamKey] = Json::parse(R"({"id": "k", "equipments": {
        "e1": {"id": "e1", "base_id": "w5", "hero_id": "x1"},
        "e2": {"id": "e2", "base_id": "h5a", "hero_id": "x1"},
        "e3": {"id": "e3", "base_id": "s5", "hero_id": "x2"}}})");
    return info;
}

Json RankedReply(const Json& target) {
    Json reply = Json{
        {"last_client_version", "2.1"}, {"win_change", 12}, {"lose_change", -8}, {"rank_arena_search_again_times", 2}};
    // A discarded value stands for leaving the key out. A null value still writes "target": null,
    // so the two cases reach the client as different replies.
    if (!target.is_discarded()) reply["target"] = target;
    return reply;
}

Json TournamentReply(const Json& target) {
    Json reply = Json{{"last_client_version", "2.2"}, {"win_score", 30}};
    if (!target.is_discarded()) reply["target"] = target;
    return reply;
}

// Gives the player defence team ids that match the team keys passed to Opponent, "1" for ranked
// and "3" for tournament, and a search count of 5 that differs from the 2 in RankedReply.
class ArenaMatchCommandsTest : public ArenaServerFixture {
protected:
    void SetUp() override {
        ArenaServerFixture::SetUp();
        if (HasFatalFailure()) return;
        user->RankArenaDefenceTeamId = "1";
        user->TournamentDefenceTeamId = "3";
        user->RankArenaSearchAgainTimes = 5;
    }

    // Takes the latest success of that name, so after a second search it returns the second reply.
    // Callers assert the pointer before reading it.
    std::shared_ptr<ArenaCommonResponseData> Reply(const std::string& name) const {
        return SuccessInfo(name).As<ArenaCommonResponseData>();
    }
    // Needs an opponent in CommonData and both keys present; nothing is checked on the way.
    static std::unordered_set<std::string> Suit(const std::string& team, const std::string& id) {
        return (*CommonData::TempChallengePlayerInfo->Teams.get(team)->Equipments.get(id))->SuitEquipmentInfos;
    }
};

TEST_F(ArenaMatchCommandsTest, ARankedSearchSendsItsKeysAndLocksTheNamedOpponentWithItsDefenceTeamPrepared) {
    server.Reply("rank_arena_search", RankedReply(Opponent("1")));
    const Json mirror = Json(*user);
    auto search = std::make_shared<RankArenaSearchCommand>(Now, user, 3, true);
    EXPECT_FALSE(search->NeedStash());
    EXPECT_EQ(search->GetResultCode(), 0);
    // Executed directly and not through Run, which would wait for the reply and hide the state
    // between sending and answering.
    search->Execute();
    EXPECT_EQ(Json(*user), mirror) << "nothing changes before the reply";
    UntilAnswered(1);
    EXPECT_EQ(Received(), (Names{"rank_arena_search"}));
    // Comparing the dumped text also fixes the order of the keys, not just their values.
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              (Json{{"time", Now}, {"player_id", "p1"}, {"try_times", 3}, {"search_again", true}}).dump());

    auto reply = Reply("rank_arena_search");
    ASSERT_TRUE(reply);
    ASSERT_TRUE(reply->PlayerDetailInfo);
    EXPECT_EQ(reply->PlayerDetailInfo, CommonData::TempChallengePlayerInfo);
    EXPECT_EQ(reply->ClientVersion, "2.1");
    EXPECT_EQ(reply->WinChange, 12);
    EXPECT_EQ(reply->LoseChange, -8);
    EXPECT_EQ(reply->RankArenaSearchAgainTimes, 2);
    // The ranked reply has no win_score, and the field then reads 0.
    EXPECT_EQ(reply->WinScore, 0);
    EXPECT_EQ(user->RankArenaSearchAgainTimes, 2);
    EXPECT_EQ(user->RankArenaLockPlayerId, "t2");
    EXPECT_EQ(user->TournamentTargetId, "") << "the tournament's lock is another";
    using Set = std::unordered_set<std::string>;
    EXPECT_EQ(Suit("1", "e1"), (Set{"w5", "h5a"}));
    EXPECT_EQ(Suit("1", "e3"), (Set{"s5"})) << "worn by another hero";
    EXPECT_EQ(Suit("0", "e9"), Set{}) << "only the ranked defence team is prepared";
    EXPECT_TRUE(events.failures.empty());
}

// The mirror image of the ranked search: here the tournament's target is set, while the ranked
// lock and the search count of 5 stay as they were.
TEST_F(ArenaMatchCommandsTest, ATournamentSearchLocksItsTargetAndReadsTheWinScoreOnlyWhenPresent) {
    server.Reply("tournament_search", TournamentReply(Opponent("3")));
    Run(std::make_shared<TournamentSearchCommand>(Now, user, 1));
    EXPECT_EQ(server.Requests().back().parameters.dump(),
              (Json{{"time", Now}, {"player_id", "p1"}, {"try_times", 1}}).dump());
    auto reply = Reply("tournament_search");
    ASSERT_TRUE(reply && reply->PlayerDetailInfo);
    EXPECT_EQ(reply->ClientVersion, "2.2");
    EXPECT_EQ(reply->WinScore, 30);
    EXPECT_EQ(user->TournamentTargetId, "t2");
    EXPECT_EQ(user->RankArenaLockPlayerId, "");
    EXPECT_EQ(user->RankArenaSearchAgainTimes, 5);
    EXPECT_EQ(CommonData::TempChallengePlayerInfo, reply->PlayerDetailInfo);
    EXPECT_EQ(Suit("3", "e2"), (std::unordered_set<std::string>{"w5", "h5a"}));

    // Neither a score nor a target this time. The score must come out as 0 and not as the 30 of
    // the reply before.
    server.Reply("tournament_search", Json{{"last_client_version", "2.3"}});
    Run(std::make_shared<TournamentSearchCommand>(Now, user, 2));
    reply = Reply("tournament_search");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->WinScore, 0);
    EXPECT_FALSE(reply->PlayerDetailInfo);
    EXPECT_EQ(user->TournamentTargetId, "t2") << "a reply without an opponent keeps the lock";
    EXPECT_TRUE(events.failures.empty());
}

// An absent, null, empty text or empty object target is an ordinary "no opponent" and stays
// silent. Any other target here that cannot be used logs an error, yet the search itself still
// succeeds.
TEST_F(ArenaMatchCommandsTest, ATargetThatIsAbsentEmptyOrUnreadableNamesNoOpponentAndOnlyTheCountChanges) {
    testsupport::LogCapture log;
    struct Case {
        const char* what;
        Json target;
        bool logged;
    };
    // The last entry lists the unknown equipment in both teams "1" and "3", so that the ranked and
    // the tournament search each meet it in the team they prepare.
    const Case cases[] = {
        {"no target", Json(Json::value_t::discarded), false},
        {"a null target", Json(), false},
        {"an empty text", "", false},
        {"an empty object", Json::object(), false},
        {"a number", 7, true},
        {"a brief info that is no object", Json{{"brief_info", 5}}, true},
        {"no brief info to lock", Json{{"teams", Json::object()}}, true},
        {"a brief info without a player id", Json{{"brief_info", {{"name", "x"}}}}, true},
        {"a text that is no JSON", "{not json", true},
        {"an equipment the table lacks", Json::parse(R"({"brief_info": {"player_id": "t3"}, "teams": {
             "1": {"id": "1", "equipments": {"e1": {"id": "e1", "base_id": "nowhere", "hero_id": "x1"}}},
             "3": {"id": "3", "equipments": {"e1": {"id": "e1", "base_id": "nowhere", "hero_id": "x1"}}}}})"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->RankArenaSearchAgainTimes = 5;
        // A recognisable old value shows that the lock is kept; starting from an empty one, a lock
        // wiped by mistake would go unnoticed.
        user->RankArenaLockPlayerId = "old";
        user->TournamentTargetId = "old";
        CommonData::TempChallengePlayerInfo = nullptr;
        events.Clear();
        // Cleared for each case, since a line left from an earlier one would spoil the cases that
        // expect no error.
        log.Clear();
        server.Reply("rank_arena_search", RankedReply(c.target));
        server.Reply("tournament_search", TournamentReply(c.target));
        Run(std::make_shared<RankArenaSearchCommand>(Now, user, 1, false));
        Run(std::make_shared<TournamentSearchCommand>(Now, user, 1));
        for (const char* name : {"rank_arena_search", "tournament_search"}) {
            auto reply = Reply(name);
            ASSERT_TRUE(reply) << name;
            EXPECT_FALSE(reply->PlayerDetailInfo) << name;
        }
        EXPECT_EQ(Reply("rank_arena_search")->WinChange, 12);
        // The count went from 5 to 2, so the rest of the reply is applied even though its target
        // is not.
        EXPECT_EQ(user->RankArenaSearchAgainTimes, 2);
        EXPECT_EQ(user->RankArenaLockPlayerId, "old");
        EXPECT_EQ(user->TournamentTargetId, "old");
        EXPECT_FALSE(CommonData::TempChallengePlayerInfo);
        EXPECT_TRUE(events.failures.empty());
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "the target does not read"), c.logged);
    }
}

// The target may arrive as a JSON text inside the JSON reply; it is then parsed once more and
// treated like an object.
TEST_F(ArenaMatchCommandsTest, AnOpponentSentAsTheTextOfAnObjectReads) {
    server.Reply("rank_arena_search", RankedReply(Opponent("1").dump()));
    Run(std::make_shared<RankArenaSearchCommand>(Now, user, 1, false));
    auto reply = Reply("rank_arena_search");
    ASSERT_TRUE(reply && reply->PlayerDetailInfo);
    EXPECT_EQ(user->RankArenaLockPlayerId, "t2");
    // A false search_again is sent as such and not left out.
    EXPECT_EQ(server.Requests().back().parameters["search_again"], false);
}

// The opponent in each reply is complete, so an empty TempChallengePlayerInfo shows that the
// required keys are settled before anything is stored.
TEST_F(ArenaMatchCommandsTest, ARankedReplyWithoutOneOfItsFourKeysFailsWithCode1AndChangesNothing) {
    testsupport::LogCapture log;
    for (const char* key : {"last_client_version", "win_change", "lose_change", "rank_arena_search_again_times"}) {
        SCOPED_TRACE(key);
        Json reply = RankedReply(Opponent("1"));
        reply.erase(key);
        server.Reply("rank_arena_search", reply);
        events.Clear();
        // Taken anew in each round and compared after the failure, which covers the lock and the
        // search count together with the rest of the player.
        const Json mirror = Json(*user);
        Run(std::make_shared<RankArenaSearchCommand>(Now, user, 1, false));
        EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"rank_arena_search", Kind::Server, 1}}));
        EXPECT_FALSE(Succeeded("rank_arena_search"));
        EXPECT_EQ(Json(*user), mirror);
        EXPECT_FALSE(CommonData::TempChallengePlayerInfo);
    }
    // The tournament counterpart lacks last_client_version; its valid score and target do not save
    // it.
    server.Reply("tournament_search", Json{{"win_score", 1}, {"target", Opponent("3")}});
    events.Clear();
    Run(std::make_shared<TournamentSearchCommand>(Now, user, 1));
    EXPECT_EQ(events.failures, (std::vector<CommandFailure>{{"tournament_search", Kind::Server, 1}}));
    EXPECT_EQ(user->TournamentTargetId, "");
}

}  // namespace
