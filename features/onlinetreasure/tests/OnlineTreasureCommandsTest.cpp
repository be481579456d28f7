// The online treasure's commands against the loopback game server over the real websocket transport: the
// requests, the stored record of a show, and a claim's marks, restarted count, granted items and new heroes.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/onlinetreasure/OnlineTreasureRegistration.h"
#include "features/onlinetreasure/tests/OnlineTreasureFixture.h"
#include "gamedata/rules/YieldItem.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using online_treasure_test::Json;
using online_treasure_test::Treasure;
using respond_test::Kind;
using testsupport::GameServer;
using V = ViewRespondListener;
using namespace std::chrono_literals;

constexpr int64_t kNow = 1000;

// Runs commands built from the catalogue against the server. Both success events write into trace,
// so a test sees which fired and in what order, while events records the commands' successes and
// failures.
class OnlineTreasureCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue and the routes are shared static state, so entries left by other tests go
        // before this feature's are added.
        CommandCatalogue::Clear();
        RegisterOnlineTreasure();
        online_treasure_test::AddDesign(data);
        RespondRoutes::Clear();
        RegisterPassRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        events.Listen();
        heard.push_back(V::ShowOnlineTreasureSuccess.Subscribe([this] { trace.push_back("Shown"); }));
        heard.push_back(V::ClaimOnlineRewardSuccess.Subscribe([this] { trace.push_back("Claimed"); }));
        h.Step();
    }
    void TearDown() override {
        // The subscriptions call into this fixture, so they end before the static events are reset
        // and the fixture goes.
        heard.clear();
        RespondRoutes::Clear();
        V::ResetStaticFields();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    // The last login, 900, lies before kNow, and food starts at 10, so a later 14 shows exactly
    // one grant of 4.
    void Player(Json treasures) {
        user = UserData::GetUserDataFromJson(Json{
            {"id", "p1"},
            {"update_time", kNow},
            {"food", 10},
            {"last_login_time", 900},
            {"online_treasures",
             std::move(treasures)}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The requests of a wire name received so far; a hold names the next one.
    int32_t Sent(const std::string& name) const {
        int32_t n = 0;
        for (const auto& request : server.Requests()) n += request.name == name ? 1 : 0;
        return n;
    }
    template <class... Args>
    std::shared_ptr<AbstractCommand> Build(const char* name, Args... args) {
        // The argument types are passed on as template arguments, so tests give std::string and
        // int32_t exactly as registered. The command also takes user as it is now, so Player has
        // to run first.
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, kNow, user, args...);
    }
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        ASSERT_NE(command, nullptr);
        // Holds this very request: a claim after one earlier claim is number 2. Seeing it held
        // proves that it reached the server before the reply is released.
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, Sent(*command->Name()) + 1, *command->Name()));
        command->Execute();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        server.ReleaseHeld();
        // Waits for the answers to all requests so far, then gives the game three frames to handle
        // them.
        ASSERT_TRUE(network->UntilAnswered(server, server.Requests().size()));
        h.StepFrames(3);
    }
    Json Record(const std::string& id) const {
        const OnlineTreasureData* t = user->OnlineTreasuresDic ? user->OnlineTreasuresDic->get(id) : nullptr;
        // A missing record becomes a null Json, which compares equal to Json() in the tests.
        return t ? Json(*t) : Json();
    }
    std::vector<std::string> ClaimItems() const {
        std::vector<std::string> items;
        // Only response successes count, and each item reads as id and amount, such as "u-p-food
        // 4".
        for (const auto& s : events.successes)
            if (s.name == "claim_online_reward" && s.kind == Kind::Response)
                if (auto result = s.info.As<YieldResult>())
                    for (const auto& item : result->Items)
                        items.push_back(item->Id.value_or("?") + " " + std::to_string(item->Value));
        return items;
    }
    static Json ClaimReply(Json heroes = nullptr) {
        // The yield result is itself JSON text inside the reply. The server time 1234 differs from
        // kNow, 1000, so a stored claim time shows which clock it came from.
        return Json{{"server_time", 1234},
                    {"yield_result", R"([["u", ["p-food", 4]]])"},
                    {"heroes", std::move(heroes)},
                    {"troops", nullptr}};
    }

    testsupport::PlayerDesignData data;
    testsupport::CommandEventRecorder events;
    std::vector<std::string> trace;
    std::vector<decltype(V::ShowOnlineTreasureSuccess.Subscribe(nullptr))> heard;
};

}  // namespace

TEST_F(OnlineTreasureCommandsTest, RequestsCarryTheirKeysAndAShowStoresTheRecordUnderItsOwnId) {
    Player(Json{{"1", Treasure("1", 5)}});
    // The reply carries id 2 while the request asks for another id, so storing by the requested id
    // would fail the checks below.
    const Json shown = Treasure("2", 40, {{"0", true}}, 800);
    server.Reply("show_online_treasure", Json{{"online_treasure", shown}});
    auto show = Build("show_online_treasure", std::string("asked"));
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->NeedStash() || show->Auto());
    EXPECT_EQ(show->GetResultCode(), 0);
    Run(show);
    EXPECT_EQ(server.Requests().back().name, "show_online_treasure");
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","id":"asked"})");
    EXPECT_EQ(Record("2"), shown) << "stored under the record's id";
    EXPECT_EQ(Record("asked"), Json());
    EXPECT_EQ(Record("1"), Treasure("1", 5));
    EXPECT_EQ(trace, std::vector<std::string>{"Shown"});

    auto claim = Build("claim_online_reward", std::string("1"), int32_t{0});
    ASSERT_NE(claim, nullptr);
    EXPECT_FALSE(claim->NeedStash() || claim->Auto());
    EXPECT_EQ(claim->GetResultCode(), 0);
    server.Reply("claim_online_reward", ClaimReply());
    Run(claim);
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","id":"1","index":0})");
}

TEST_F(OnlineTreasureCommandsTest, AClaimMarksTheRewardAndRestartsOnlyANonAccumulatingCount) {
    // Both start with 50 counted and a claim at 850. Treasure 1 does not accumulate, so it goes to
    // 0 and 1234; treasure 2 accumulates and keeps 50 and 850.
    Player(Json{{"1", Treasure("1", 50, {{"0", false}}, 800, 850)}, {"2", Treasure("2", 50, {}, 800, 850)}});
    server.Reply("claim_online_reward", ClaimReply());
    Run(Build("claim_online_reward", std::string("1"), int32_t{0}));
    EXPECT_EQ(Record("1"), Treasure("1", 0, {{"0", true}}, 800, 1234));
    EXPECT_EQ(user->Food, 14);

    // The reply set above serves this claim too, so food goes from 14 to 18.
    Run(Build("claim_online_reward", std::string("2"), int32_t{1}));
    EXPECT_EQ(Record("2"), Treasure("2", 50, {{"1", true}}, 800, 850)) << "an accumulating count keeps both";
    EXPECT_EQ(user->Food, 18);
    EXPECT_EQ(trace, (std::vector<std::string>{"Claimed", "Claimed"}));
}

TEST_F(OnlineTreasureCommandsTest, AClaimsHeroIsAddedAndShownAndABrokenReplyChangesNothing) {
    Player(Json{{"1", Treasure("1", 70)}});
    server.Reply("claim_online_reward", ClaimReply(Json{{"h77", "knight"}}));
    Run(Build("claim_online_reward", std::string("1"), int32_t{0}));
    ASSERT_TRUE(user->HeroDictionary && user->HeroDictionary->contains("h77"));
    EXPECT_EQ((*user->HeroDictionary->get("h77"))->BaseId, "knight");
    EXPECT_EQ(user->HeroDictionary->size(), 1u);
    // Granted items come first, then the new hero as one item named by its base id, not by its
    // record id h77.
    EXPECT_EQ(ClaimItems(), (std::vector<std::string>{"u-p-food 4", "h-knight 1"}));

    // No "server_time", or a hero of no design: refused whole.
    const Json before = Record("1");
    // Forgets the first claim's events, so what is counted below comes from the two refused claims
    // alone.
    events.Clear();
    trace.clear();
    server.Reply("claim_online_reward", Json{{"yield_result", R"([["u", ["p-food", 4]]])"}});
    Run(Build("claim_online_reward", std::string("1"), int32_t{1}));
    server.Reply("claim_online_reward", ClaimReply(Json{{"h78", "ghost"}}));
    Run(Build("claim_online_reward", std::string("1"), int32_t{1}));
    EXPECT_EQ(Record("1"), before);
    // Still 10 + 4 from the first claim: the refused replies also offered 4 food each, so 18 or 22
    // would mean a partial grant.
    EXPECT_EQ(user->Food, 14);
    EXPECT_EQ(user->HeroDictionary->size(), 1u);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(events.failures.size(), 2u);
}
