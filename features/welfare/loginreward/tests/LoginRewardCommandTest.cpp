// The login reward command against the loopback game server: the day opening at registration plus whole days
// (905 one second before), the second claim (906), the local mark before the reply with the whole map as change
// information, the reply's heroes and free-channel grant, the stashed row's rebuild, and broken replies.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "features/tasks/tests/TaskFixture.h"
#include "features/welfare/loginreward/LoginRewardCommand.h"
#include "gamedata/rules/Yield.h"
#include "player/HeroData.h"

namespace {

using task_test::Json;
using task_test::Kind;

// Must equal the register_time in the player rows below, as the expected codes are worked out from
// it.
constexpr int64_t Registered = 500;
constexpr int64_t Day = 86400;

// Starts each test with a player whose first day, index 0, is already collected, and with the
// design record of hero_a, which a reply's hero has to refer to.
class LoginRewardCommandTest : public task_test::TaskServerFixture {
protected:
    void SetUp() override {
        TaskServerFixture::SetUp();
        RegisterLoginRewardCommands();
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 3, "1"));
        data.Load();
        Player(R"("register_time": 500, "channel_gem": {"free": 5, "google": 20}, "login_rewards": {"0": 1})");
    }
    // Dumps the whole map, so a comparison also catches a mark that should not be there.
    std::string Collected() const { return Json(*user->LoginRewardDictionary).dump(); }
};

}  // namespace

// Each opening is tried from both sides: index 1 opens at 500 + 86400 = 86900, so 86899 gives 905
// and 86900 gives 0. Index 0 gives 906 because it is already marked, and index 3 after 30 days
// shows that an open day does not expire.
TEST_F(LoginRewardCommandTest, ADayOpensAtWholeDaysFromRegistrationAndIsCollectedOnce) {
    struct Case {
        int32_t index;
        int64_t time;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {1, Registered + Day - 1, 905}, {1, Registered + Day, 0},       {6, Registered + 6 * Day - 1, 905},
        {6, Registered + 6 * Day, 0},   {0, Registered + 7 * Day, 906}, {3, Registered + 30 * Day, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.time));
        EXPECT_EQ(LoginRewardCommand(c.time, user, c.index).GetResultCode(), c.code);
    }

    // A refused claim is not sent and changes nothing.
    const size_t sent = server.Requests().size();
    std::make_shared<LoginRewardCommand>(Registered + Day - 1, user, 1)->Execute();
    std::make_shared<LoginRewardCommand>(Registered + Day, user, 0)->Execute();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].code, 905);
    EXPECT_EQ(failures[1].code, 906);
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_EQ(Collected(), R"({"0":1})");
}

TEST_F(LoginRewardCommandTest, TheDayIsMarkedBeforeTheReplyAndTheReplyAddsHeroesAndGrantsFree) {
    server.Reply("get_login_reward",
                 Json::parse(R"({"yield_result": [["u", ["p-gem", 4]]], "heroes": {"h1": "hero_a"}})"));
    // Holding the one reply opens a gap between sending and answering, in which the local mark can
    // be checked apart from the grant.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_login_reward"});
    const size_t heroes = user->GetAllHeroes().size();
    const size_t before = server.Requests().size();
    std::make_shared<LoginRewardCommand>(Registered + 2 * Day, user, 2)->Execute();
    EXPECT_EQ(Collected(), R"({"0":1,"2":1})") << "marked as sent";
    const task_test::Success* local = SuccessOf("get_login_reward", Kind::LocalCheckSuccess);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(local->info.As<Dict<int32_t>>(), nullptr);
    EXPECT_EQ(Json(*local->info.As<Dict<int32_t>>()).dump(), R"({"0":1,"2":1})") << "the whole map";
    EXPECT_EQ(user->ChannelGem->Free, 5) << "nothing granted before the reply";
    // The request has now reached the server, so releasing it lets the reply through.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(30)));
    server.ReleaseHeld();
    UntilAnswered(before + 1);
    const auto requests = server.Requests();
    // Compares the full parameter text, so an added, missing or reordered field fails the test.
    EXPECT_EQ(requests.back().parameters.dump(),
              R"({"time":)" + std::to_string(Registered + 2 * Day) + R"(,"player_id":"p1","index":2})");
    // The reply's 4 gems go to the free channel: 5 + 4 = 9. The "google" amount is held in Android
    // and stays at 20.
    EXPECT_EQ(user->ChannelGem->Free, 9);
    EXPECT_EQ(user->ChannelGem->Android, 20);
    EXPECT_EQ(user->GetAllHeroes().size(), heroes + 1);
    EXPECT_TRUE(user->HeroDictionary->contains("h1"));
    const task_test::Success* done = SuccessOf("get_login_reward", Kind::Response);
    ASSERT_NE(done, nullptr);
    ASSERT_NE(done->info.As<YieldResult>(), nullptr);
    EXPECT_EQ(done->info.As<YieldResult>()->Items.size(), 1u) << "the reward as the server gave it";
}

// Goes through the catalogue row, as a request restored from storage has only its parameters:
// Build must get back the same index and time from them.
TEST_F(LoginRewardCommandTest, AStashedRequestIsRebuiltFromItsTimeAndIndex) {
    const CommandRow* row = CommandCatalogue::Find("get_login_reward");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    EXPECT_FALSE(row->Automatic || row->Pushable);
    auto rebuilt = row->Build(Registered + 4 * Day, user, Json{{"time", Registered + 4 * Day}, {"index", 4}});
    auto command = std::dynamic_pointer_cast<LoginRewardCommand>(rebuilt);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Index, 4);
    EXPECT_EQ(command->Time, Registered + 4 * Day);
    EXPECT_TRUE(command->NeedStash());
    // A missing index, an index given as a string and an array in place of an object each yield no
    // command.
    for (const Json& bad : {Json{{"time", 1}}, Json{{"time", 1}, {"index", "4"}}, Json::array()})
        EXPECT_EQ(row->Build(1, user, bad), nullptr) << bad.dump();
}

TEST_F(LoginRewardCommandTest, ABrokenOrRefusedReplyGrantsNothingAndKeepsTheLocalMark) {
    // Three ways to fail: an error status, a reply without its fields, and a reply naming a hero
    // that has no design record. The last must not add the hero or grant anything.
    for (const Json& reply : {Json{{"status", 907}}, Json::object(),
                              Json::parse(R"({"yield_result": [], "heroes": {"h9": "no_such_hero"}})")}) {
        SCOPED_TRACE(reply.dump());
        // Gives each round a fresh player, since the local mark for index 1 survives the failure
        // and would make the next claim a second one.
        Player(R"("register_time": 500, "channel_gem": {"free": 5, "google": 20}, "login_rewards": {"0": 1})");
        server.Reply("get_login_reward", reply);
        failures.clear();
        const size_t heroes = user->GetAllHeroes().size();
        Run(std::make_shared<LoginRewardCommand>(Registered + Day, user, 1));
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(SuccessOf("get_login_reward", Kind::Response), nullptr);
        EXPECT_EQ(Collected(), R"({"0":1,"1":1})");
        EXPECT_EQ(user->GetAllHeroes().size(), heroes);
        EXPECT_EQ(user->ChannelGem->Free, 5);
        // Emptied so that SuccessOf cannot find an entry from an earlier round.
        successes.clear();
    }
}
