// The shape every non-campaign fight command shares, through a begin and an end of a small mode of this test:
// request order and stash flags, the local changes, replies that do not read, server errors and the rebuild of
// a stashed end.

#include <gtest/gtest.h>

#include "battle/flow/FightCommand.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "net/records/TeamData.h"
#include "testsupport/LogCapture.h"

namespace {

using namespace fight_test;

// Begins with team "team_id", and on the reply keeps the seed and pays one ranked fight.
class ProbeBegin : public FightBeginCommand {
public:
    ProbeBegin(int64_t time, std::shared_ptr<::Data> data, std::string teamId)
        : FightBeginCommand(time, std::move(data), "probe_begin"), _teamId(std::move(teamId)) {}
    // The local check always passes, so a failure in these tests comes from the reply.
    int32_t GetResultCode() override { return 0; }
    // Static, so it can be read after the command is gone; 0 means that no reply was applied.
    static inline int32_t Seed = 0;

protected:
    // Adds to the keys every fight request has; the sent order is time, player_id, then team_id.
    void AddRequestKeys(Json& parameters) const override { parameters["team_id"] = _teamId; }
    // The base puts this team into CommonData::InBattleTeam when the begin runs. A player without
    // teams gives null.
    std::shared_ptr<TeamData> FightingTeam(const ::UserData& user) const override {
        return user.Teams ? TeamCopy(*user.Teams, _teamId) : nullptr;
    }
    // Reads and judges the reply before it changes anything, so a missing, mistyped or refused
    // seed leaves the player as it was. A result other than 0 becomes the code of the failure,
    // here 7 for a negative seed.
    int32_t ApplyReply(::UserData& user, const Json& reply, CommandChangeInfo&) override {
        const auto seed = RequireMember<int32_t>(reply, "seed");
        if (seed < 0) return 7;
        Seed = seed;
        user.RankArenaFightTimes -= 1;
        return 0;
    }

private:
    std::string _teamId;
};

// Settles as a junior arena fight from "laurel_change".
class ProbeEnd : public FightEndCommand {
public:
    ProbeEnd(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<BattleLog> log)
        : FightEndCommand(time, std::move(data), "probe_end", std::move(log)) {}
    // Holds the settlement of the last end that was applied; null from the start of an end until
    // its reply has been read.
    static inline std::shared_ptr<ArenaFightSettlement> Kept;

protected:
    // "extra" stands for a mode's own key; a rebuilt end has to send it again as well.
    void AddRequestKeys(Json& parameters) const override {
        parameters["log"] = *Log();
        parameters["extra"] = "x";
    }
    void ClearSettlement() override { Kept.reset(); }
    // The required key is read first, so a bad reply fails before the laurels change or Kept is
    // set. The returned settlement goes on to the base, which passes it to the win counters and to
    // the listeners as change information.
    std::shared_ptr<FightSettlement> Settle(::UserData& user, const Json& reply) override {
        const auto change = RequireMember<int32_t>(reply, "laurel_change");
        auto settlement = std::make_shared<ArenaFightSettlement>();
        settlement->ChangeLaurel = change;
        settlement->IsWin = Log()->IsWin;
        user.Laurel += change;
        Kept = settlement;
        return settlement;
    }
};

class FightCommandBaseTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        // The row is what lets a stashed "probe_end" be rebuilt from its name and parameters.
        CommandCatalogue::Add(FightEndCommand::LogRow<ProbeEnd>("probe_end"));
        Connect();
        Player(R"("rank_arena_fight_times": 3, "arena_laurel": 10,
            "teams": {"0": {"id": "0", "heroes": {"0": "h1"}}})");
    }
    // Both probes keep their results in statics, which would otherwise carry over into the next
    // test.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        ProbeBegin::Seed = 0;
        ProbeEnd::Kept.reset();
    }
};

}  // namespace

// Follows one begin and one end through both of their steps. The local step only switches the
// battle state and clears the old settlement; counts and laurels move with the reply: fights 3 to
// 2, laurels 10 to 15.
TEST_F(FightCommandBaseTest, ABeginAndAnEndTravelInTheCommonShapeAndSettleOnTheReply) {
    server.Reply("probe_begin", Json{{"seed", 42}});
    server.Reply("probe_end", Json{{"laurel_change", 5}});
    auto begin = std::make_shared<ProbeBegin>(1000, user, "0");
    EXPECT_FALSE(begin->NeedStash());
    begin->Execute();
    EXPECT_TRUE(CommonData::InBattle);
    ASSERT_NE(CommonData::InBattleTeam, nullptr);
    EXPECT_EQ(CommonData::InBattleTeam->Heroes.at("0"), "h1");
    EXPECT_EQ(user->RankArenaFightTimes, 3) << "paid only with the reply";
    UntilAnswered(1);
    EXPECT_EQ(ProbeBegin::Seed, 42);
    EXPECT_EQ(user->RankArenaFightTimes, 2);

    // A leftover settlement is planted so that its clearing by Execute can be seen.
    ProbeEnd::Kept = std::make_shared<ArenaFightSettlement>();
    auto end = std::make_shared<ProbeEnd>(1000, user, Log(FightType::Arena, true));
    EXPECT_TRUE(end->NeedStash());
    end->Execute();
    EXPECT_FALSE(CommonData::InBattle);
    EXPECT_EQ(ProbeEnd::Kept, nullptr) << "the last settlement is gone until the reply comes";
    UntilAnswered(2);
    ASSERT_NE(ProbeEnd::Kept, nullptr);
    EXPECT_EQ(ProbeEnd::Kept->ChangeLaurel, 5);
    EXPECT_EQ(user->Laurel, 15);
    EXPECT_EQ(user->ArenaWinTimes, 1) << "the settlement reaches the streak counters";

    const auto requests = server.Requests();
    EXPECT_EQ(Keys(requests[0].parameters), (std::vector<std::string>{"time", "player_id", "team_id"}));
    // The mode's keys follow the common two in the order in which AddRequestKeys sets them.
    EXPECT_EQ(Keys(requests[1].parameters), (std::vector<std::string>{"time", "player_id", "log", "extra"}));
    EXPECT_EQ(requests[1].parameters["time"], 1000);
    EXPECT_EQ(requests[1].parameters["player_id"], "p1");

    // Each command reports its local change without change information, then its reply.
    std::vector<std::pair<std::string, Kind>> results;
    // Gathers name and kind in the order of arrival, so the comparison below checks the sequence
    // as well as the contents.
    for (const auto& s : successes) {
        results.emplace_back(s.name, s.kind);
        if (s.kind == Kind::LocalCheckSuccess) {
            EXPECT_FALSE(s.info.HasValue()) << s.name;
        }
    }
    EXPECT_EQ(results, (std::vector<std::pair<std::string, Kind>>{{"probe_begin", Kind::LocalCheckSuccess},
                                                                  {"probe_begin", Kind::Response},
                                                                  {"probe_end", Kind::LocalCheckSuccess},
                                                                  {"probe_end", Kind::Response}}));
    ASSERT_NE(ResponseOf("probe_end"), nullptr);
    // The reply's information is the very object kept in Kept, not a copy.
    EXPECT_EQ(ResponseOf("probe_end")->info.As<ArenaFightSettlement>(), ProbeEnd::Kept);
}

// The rows fail at three points: a reply that cannot be read, a begin that the mode itself
// refuses, and an error status from the server. In each case there is one failure, and the player
// and both statics stay as they were.
TEST_F(FightCommandBaseTest, AReplyThatDoesNotReadOrIsRefusedChangesNothing) {
    struct Case {
        const char* what;
        bool end;
        Json reply;
        int32_t code;
        Kind kind = Kind::Response;
    };
    // 1 << 40 does not fit into 32 bits and must be refused, not cut down to its low bits, which
    // are 0. The last two rows carry a usable seed or laurel change next to the status, so they
    // also show that an error status keeps the rest of the reply from being applied.
    const std::vector<Case> cases = {
        {"a begin reply without a seed", false, Json::object(), FightCommand::BadReplyCode},
        {"a seed as text", false, Json{{"seed", "42"}}, FightCommand::BadReplyCode},
        {"a seed wider than 32 bits", false, Json{{"seed", 1LL << 40}}, FightCommand::BadReplyCode},
        {"a begin reply the mode refuses", false, Json{{"seed", -1}}, 7},
        {"an end reply without its key", true, Json::object(), FightCommand::BadReplyCode},
        {"an end key of the wrong kind", true, Json{{"laurel_change", "five"}}, FightCommand::BadReplyCode},
        {"a server error on a begin", false, Json{{"status", 31}, {"seed", 4}}, 31, Kind::Server},
        {"a server error on an end", true, Json{{"status", 32}, {"laurel_change", 5}}, 32, Kind::Server},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        server.Reply(c.end ? "probe_end" : "probe_begin", c.reply);
        // One player serves all the rows. That works because no row may change it, which the
        // comparison with this text checks each time.
        const std::string before = user->ToString();
        failures.clear();
        std::shared_ptr<AbstractCommand> command;
        if (c.end)
            command = std::make_shared<ProbeEnd>(1000, user, Log(FightType::Arena, true));
        else
            command = std::make_shared<ProbeBegin>(1000, user, "0");
        Run(command);
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].code, c.code) << c.what;
        EXPECT_EQ(failures[0].kind, c.kind) << c.what;
        EXPECT_EQ(user->ToString(), before) << c.what;
        EXPECT_EQ(ProbeEnd::Kept, nullptr) << c.what;
        EXPECT_EQ(ProbeBegin::Seed, 0) << c.what;
        // The local change stays whatever the reply.
        EXPECT_EQ(CommonData::InBattle, !c.end) << c.what;
        if (c.code == FightCommand::BadReplyCode) {
            EXPECT_TRUE(log.Contains("does not read")) << c.what;
        }
    }
}

// A stash row may hold the log as an object or as its JSON text; both give a command that sends
// the same parameters as before. Parameters that do not read give null instead of an exception.
TEST_F(FightCommandBaseTest, AStashedEndIsRebuiltFromTheRequestItSent) {
    auto log = Log(FightType::Arena, false, "s9");
    log->RemainHp = {{0, 3}};
    // Element 1 of the request data is the parameter object. It is taken from a command that is
    // never executed, so nothing is sent here.
    const Json sent = ProbeEnd(1000, user, log).RequestData()[1];
    Json asText = sent;
    asText["log"] = sent["log"].dump();
    struct Case {
        const char* what;
        Json parameters;
        bool builds;
    };
    const std::vector<Case> cases = {
        {"the log as an object", sent, true},
        {"the log as its JSON text", asText, true},
        {"no log", Json{{"time", 1000}}, false},
        {"a log that is not JSON", Json{{"time", 1000}, {"log", "{"}}, false},
        {"a log of the wrong shape", Json{{"time", 1000}, {"log", Json::array({1})}}, false},
        {"parameters that are no object", Json::array(), false},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture capture;
        auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "probe_end", c.parameters);
        // Stops the test on a mismatch, since the checks below use the rebuilt command.
        ASSERT_EQ(rebuilt != nullptr, c.builds) << c.what;
        if (c.builds) {
            EXPECT_EQ(rebuilt->Time, 1000) << c.what;
            // Compares the whole parameter object, so "extra" and the log's remaining HP are
            // covered too.
            EXPECT_EQ(rebuilt->RequestData()[1], sent) << c.what;
        }
    }
    const CommandRow* row = CommandCatalogue::Find("probe_end");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    // An end without a log is already refused by its constructor.
    EXPECT_THROW(ProbeEnd(1000, user, nullptr), ArgumentException);
}
