// The main-task claim against the loopback game server: the rule check by the task's record and its
// prerequisite, a mirror untouched until the reply, the reply that grants, records the claim and unlocks the
// followers, replies that are refused or malformed, and the stash row that rebuilds the claim.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "features/tasks/MissionCollectCommand.h"
#include "features/tasks/tests/TaskFixture.h"
#include "testsupport/LogCapture.h"

namespace mission_collect_command_test {

namespace {

using namespace task_test;
using Names = std::vector<std::string>;

// A reward of 3 gems: a player holding 10 ends with 13.
constexpr const char* kGem = R"([["u", ["p-gem", 3]]])";

// "free" needs nothing; "second" needs "first"; "third" needs "second"; "orphan" needs the unknown "ghost".
// The player is level 7: "free" and "first" are met, "second" waits on chat_times 1.
class MissionCollectCommandTest : public TaskServerFixture {
protected:
    // The tasks form a chain, so one claim can be seen to release its direct follower and no more.
    // "orphan" names a prerequisite that has no record at all, which must be refused and not
    // treated as met.
    void SetUp() override {
        TaskServerFixture::SetUp();
        Load({Mission("free", "level").Gives("gem", 3), Mission("first", "level", 5),
              Mission("second", "chat_times").After("first"), Mission("third", "level").After("second"),
              Mission("orphan", "level").After("ghost")});
    }
    // The command is built around the current user, so Player has to run first. The fixed time of
    // 1000 comes back in the request's parameters.
    std::shared_ptr<MissionCollectCommand> Claim(const std::string& id) {
        return std::make_shared<MissionCollectCommand>(1000, user, id);
    }
};

// Each case loads a new player and checks both sides: a refusal sends nothing and leaves the data
// alone, while an accepted claim is sent and still changes nothing before its reply.
TEST_F(MissionCollectCommandTest, TheRuleCheckNeedsTheRecordAndThePrerequisiteAmongTheReportedMissions) {
    struct Case {
        const char* what;
        const char* missions;
        const char* id;
        int32_t code;
    };
    // 900 means the task has no record, 904 that its prerequisite is not among the reported
    // missions, and 0 that the check passes. Only the presence of the prerequisite's entry counts:
    // "first" at state 1 is enough for "second", although it has not been claimed.
    const Case cases[] = {
        {"no record", "{}", "nothing", 900},
        {"no prerequisite, no missions at all", "{}", "free", 0},
        {"a claimed task is not refused by its own state", R"({"free": 3})", "free", 0},
        {"prerequisite reported, whatever its state", R"({"first": 1})", "second", 0},
        {"prerequisite missing", R"({"third": 2})", "second", 904},
        {"prerequisite without a record", "{}", "orphan", 904},
    };
    for (const Case& c : cases) {
        Player(std::string(R"("missions": )") + c.missions);
        // The fixture collects results across commands, so they are emptied for each case to make
        // the counts below belong to this claim alone.
        successes.clear();
        failures.clear();
        // A copy of the whole player data, so a change to any member shows up and not only one to
        // gems or missions.
        const Json before = *user;
        // Requests add up over the cases, so the checks compare against this count and not against
        // zero.
        const size_t sent = server.Requests().size();
        auto command = Claim(c.id);
        command->Execute();
        if (c.code != 0) {
            // A few frames give a wrongly sent request time to reach the server before the count
            // is compared.
            h.StepFrames(3);
            EXPECT_EQ(server.Requests().size(), sent) << c.what << ": nothing is sent";
            ASSERT_EQ(failures.size(), 1u) << c.what;
            EXPECT_EQ(failures[0].kind, Kind::LocalCheckSuccess) << c.what;
            EXPECT_EQ(failures[0].code, c.code) << c.what;
            EXPECT_TRUE(successes.empty()) << c.what;
            EXPECT_EQ(Json(*user), before) << c.what;
            continue;
        }
        EXPECT_TRUE(failures.empty()) << c.what;
        const Success* local = SuccessOf("mission_collect", Kind::LocalCheckSuccess);
        ASSERT_NE(local, nullptr) << c.what;
        EXPECT_FALSE(local->info.HasValue()) << c.what << ": no local change to report";
        EXPECT_EQ(Json(*user), before) << c.what << ": nothing changes before the reply";
        // Waits until this case's request is answered, so that no reply is still on its way when
        // the next case loads its player.
        UntilAnswered(sent + 1);
        const auto request = server.Requests().back();
        EXPECT_EQ(request.name, "mission_collect") << c.what;
        EXPECT_EQ(request.parameters, (Json{{"time", 1000}, {"player_id", "p1"}, {"mission_id", c.id}})) << c.what;
    }
}

TEST_F(MissionCollectCommandTest, TheReplyGrantsOnceRecordsTheClaimAndUnlocksTheFollowers) {
    server.Reply("mission_collect", Json{{"yield_result", Json::parse(kGem)}});
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "mission_collect"));
    // The login data reports "first" Unclaimed: the reply overwrites that entry.
    Player(R"("channel_gem": {"free": 10}, "chat_times": 1, "missions": {"first": 2})");
    // "first" comes from the login entry with state 2, while "free" has no entry and is here
    // because level 7 meets its goal.
    ASSERT_EQ(Ids(TaskState::Unclaimed), (Names{"first", "free"}));
    // Despite its name, this state holds the tasks that still wait on a prerequisite: "second" is
    // here although its own goal, one chat, is already met.
    ASSERT_EQ(Ids(TaskState::Unlocked), (Names{"second", "third", "orphan"}));
    const Json before = *user;

    auto command = Claim("first");
    command->Execute();
    // With the reply held on the server, the comparison below looks at the player while the
    // request is certainly out.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    h.StepFrames(2);
    EXPECT_EQ(Json(*user), before) << "nothing changes while the reply is on its way";
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    UntilAnswered(1);

    // 10 held and 3 granted; applying the reward twice would give 16.
    EXPECT_EQ(user->GetGem(), 13) << "granted once";
    EXPECT_EQ(user->Missions->at("first"), TaskState::Claimed);
    EXPECT_EQ(user->Missions->size(), 1u) << "the login entry is overwritten, not doubled";
    EXPECT_EQ(Ids(TaskState::Claimed), (Names{"first"}));
    // "second" needed only the claim of "first", since chat_times is already 1, so it goes
    // straight to claimable.
    EXPECT_EQ(Ids(TaskState::Unclaimed), (Names{"free", "second"})) << "the follower's goal was met at once";
    // "third" waits on the claim of "second", not on its becoming claimable, so the chain moves by
    // one step per claim.
    EXPECT_EQ(Ids(TaskState::Unlocked), (Names{"third", "orphan"}));
    const Success* reply = SuccessOf("mission_collect", Kind::Response);
    ASSERT_NE(reply, nullptr);
    // The success carries the claimed task's id, which lets a listener tell whose claim was
    // answered.
    ASSERT_NE(reply->info.As<std::string>(), nullptr);
    EXPECT_EQ(*reply->info.As<std::string>(), "first");

    // A reply without any reward member still records the claim; a task the lists do not hold is only recorded.
    server.Reply("mission_collect", Json::object());
    Run(Claim("free"));
    // Without a yield_result there is nothing to grant, so the total stays where the first claim
    // left it.
    EXPECT_EQ(user->GetGem(), 13);
    EXPECT_EQ(user->Missions->at("free"), TaskState::Claimed);
    EXPECT_EQ(Ids(TaskState::Claimed), (Names{"first", "free"}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(MissionCollectCommandTest, ARefusedOrMalformedReplyChangesNothing) {
    testsupport::LogCapture log;
    struct Case {
        const char* what;
        Json reply;
        int32_t code;
    };
    // A refusal passes the server's own status on as the code, and a reply that cannot be read
    // gives -1. The second case puts a good reward ahead of a bad member, so it fails if rewards
    // are applied before the whole reply has been checked.
    const Case cases[] = {
        {"refused", Json{{"status", 7}}, 7},
        {"heroes of the wrong kind after a good reward", Json{{"yield_result", Json::parse(kGem)}, {"heroes", "h5"}},
         -1},
    };
    for (const Case& c : cases) {
        server.Reply("mission_collect", c.reply);
        // The player is loaded anew for each case, so a change left by one case cannot hide in the
        // next one's snapshot.
        Player(R"("channel_gem": {"free": 10}, "missions": {"first": 2})");
        failures.clear();
        const Json before = *user;
        Run(Claim("first"));
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].kind, Kind::Server) << c.what;
        EXPECT_EQ(failures[0].code, c.code) << c.what;
        // The gems must stay at 10; 13 would mean that the good half of the reply had been
        // applied.
        EXPECT_EQ(Json(*user), before) << c.what << ": no reward granted, no claim recorded";
        // Successes are not cleared between these cases because none of them may produce one.
        EXPECT_EQ(SuccessOf("mission_collect", Kind::Response), nullptr) << c.what;
    }
}

// A claim waiting in the stash is kept as its name and parameters. This rebuilds it from those,
// checks that it gives back the same request, and then covers parameters that cannot be used.
TEST_F(MissionCollectCommandTest, AStashedClaimIsRebuiltFromItsMissionId) {
    Player();
    const CommandRow* row = CommandCatalogue::Find("mission_collect");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    EXPECT_FALSE(row->Automatic);

    auto rebuilt = std::dynamic_pointer_cast<MissionCollectCommand>(AbstractUserCommand::GetCommandFromStringFunc(
        user, "mission_collect", Json::parse(R"({"time": 7, "player_id": "p1", "mission_id": "first"})")));
    ASSERT_NE(rebuilt, nullptr);
    // The time is the stashed one, 7, and not the fixture's current 1000.
    EXPECT_EQ(rebuilt->Time, 7);
    EXPECT_EQ(rebuilt->missionId, "first");
    EXPECT_EQ(rebuilt->RequestData(),
              Json::array({"mission_collect", {{"time", 7}, {"player_id", "p1"}, {"mission_id", "first"}}}));
    // A missing id, an id that is a number and parameters that are no object each give null, so a
    // caller has to check the result before using it.
    for (const char* parameters : {R"({"time": 7})", R"({"time": 7, "mission_id": 12})", "[]"})
        EXPECT_EQ(AbstractUserCommand::GetCommandFromStringFunc(user, "mission_collect", Json::parse(parameters)),
                  nullptr)
            << parameters;

    // The argument types are spelled out so that 9 is passed as int64_t and the user as a pointer
    // to Data, rather than as the types the compiler would deduce.
    auto typed = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::string>("mission_collect", 9, user,
                                                                                       std::string("second"));
    auto claim = std::dynamic_pointer_cast<MissionCollectCommand>(typed);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->missionId, "second");
}

}  // namespace

}  // namespace mission_collect_command_test
