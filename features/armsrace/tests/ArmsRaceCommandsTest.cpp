// The arms race's commands against the loopback game server over the real websocket transport: the requests
// the server receives, the claim's grants and level state, the ranking record, the refresh stored under the
// record's own id, and a real level-state push built by the command factory.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/armsrace/tests/ArmsRaceFixture.h"
#include "gamedata/rules/YieldItem.h"
#include "net/ServerPushMessageListener.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using arms_race_test::Json;
using arms_race_test::Record;
using respond_test::Kind;
using testsupport::GameServer;
using V = ViewRespondListener;
using namespace std::chrono_literals;

// Both the player's update time and the time given to each command, hence the "time":1000 in the
// expected requests.
constexpr int64_t kNow = 1000;

// Each test first calls Player, as Build passes that user to the command, then sets the server's
// reply and calls Run. What the screens would hear ends up in trace, in the order raised, while
// the command events themselves are recorded in events.
class ArmsRaceCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // Emptied before registering, so the rows found in a test are those RegisterArmsRace adds.
        CommandCatalogue::Clear();
        RegisterArmsRace();
        arms_race_test::AddDesign(data);
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        events.Listen();
        heard.push_back(V::ClaimArmsRaceCommandSuccessEvent.Subscribe([this] { trace.push_back("Claimed"); }));
        heard.push_back(V::RefreshArmsRaceSuccessSuccessEvent.Subscribe([this] { trace.push_back("Refreshed"); }));
        heard.push_back(V::PushArmsRaceSuccessSuccessEvent.Subscribe([this] { trace.push_back("Pushed"); }));
        heardRanking =
            V::GetArmsRaceRankingInfoSuccessEvent.Subscribe([this](const std::shared_ptr<ArmsRaceDataRanking>& r) {
                trace.push_back("Ranking");
                ranking = r;
            });
        h.Step();
    }
    void TearDown() override {
        // The handlers write to this fixture's members, so the subscriptions go first, ahead of
        // the static events and the base fixture.
        heard.clear();
        heardRanking.Reset();
        RespondRoutes::Clear();
        V::ResetStaticFields();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    // Installs the same object as the test's user and as the global instance, so the assertions
    // see what the commands change. Food starts at 10, the base of the sums in the claim tests.
    void Player(Json races) {
        user = UserData::GetUserDataFromJson(
            Json{{"id", "p1"}, {"update_time", kNow}, {"food", 10}, {"arms_races", std::move(races)}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Args are deduced from the call and have to match the types the row was registered with. That
    // is why callers write std::string("a1") and int32_t{3}: a plain literal would be deduced as
    // const char*.
    template <class... Args>
    std::shared_ptr<AbstractCommand> Build(const char* name, Args... args) {
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, kNow, user, args...);
    }
    void Run(const std::shared_ptr<AbstractCommand>& command) {
        ASSERT_NE(command, nullptr);
        // Counted before executing, so the wait below is for this command's own answer and not
        // satisfied by an earlier one. A failed ASSERT here leaves only this helper; the calling
        // test goes on.
        const size_t before = server.Requests().size();
        command->Execute();
        ASSERT_TRUE(network->UntilAnswered(server, before + 1));
        h.StepFrames(3);
    }
    // The level states of a race as JSON, where 1 is a level ready to claim and 3 a collected one.
    // A race the player does not hold gives a null value, so a comparison fails instead of reading
    // through a null pointer.
    Json States(const std::string& id) const {
        const ArmsRaceData* race = user->ArmsRaceDataDic ? user->ArmsRaceDataDic->get(id) : nullptr;
        return race ? record_json::Write(race->MultiRewardsDic) : Json();
    }
    // Returns the first claim answer recorded, so a test that claims twice has to clear the events
    // in between.
    std::shared_ptr<YieldResult> ClaimResult() const {
        for (const auto& s : events.successes)
            if (s.name == "claim_arms_race_rewards" && s.kind == Kind::Response) return s.info.As<YieldResult>();
        return nullptr;
    }
    // Writes each item as its id, a space and its value, such as "u-p-food 4", which lets a whole
    // yield be compared in order.
    static std::vector<std::string> ItemsOf(const Yield& yield) {
        std::vector<std::string> items;
        for (const auto& item : yield.Items)
            items.push_back(item->Id.value_or("?") + " " + std::to_string(item->Value));
        return items;
    }

    testsupport::PlayerDesignData data;
    testsupport::CommandEventRecorder events;
    std::vector<std::string> trace;
    std::shared_ptr<ArmsRaceDataRanking> ranking;
    // The decltype only names the subscription's type; the call inside it is not evaluated.
    std::vector<decltype(V::ClaimArmsRaceCommandSuccessEvent.Subscribe(nullptr))> heard;
    decltype(V::GetArmsRaceRankingInfoSuccessEvent.Subscribe(nullptr)) heardRanking;
};

}  // namespace

// Holding the server's answer opens a gap between sending and reply, in which the request can be
// read and the player compared with the state before.
TEST_F(ArmsRaceCommandsTest, EachRequestCarriesItsKeysAndNoneIsStashedOrCheckedLocally) {
    Player(Json::object());
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        const char* request;
    };
    const std::vector<Case> cases{
        {Build("claim_arms_race_rewards", std::string("a1"), int32_t{3}),
         R"({"time":1000,"player_id":"p1","base_id":"a1","index":3})"},
        {Build("get_arms_race_ranking_info", std::string("a1")), R"({"time":1000,"player_id":"p1","base_id":"a1"})"},
        {Build("refresh_arms_race", std::string("a1")), R"({"time":1000,"player_id":"p1","base_id":"a1"})"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.command, nullptr);
        const std::string name = *c.command->Name();
        SCOPED_TRACE(name);
        EXPECT_FALSE(c.command->NeedStash());
        EXPECT_FALSE(c.command->Auto());
        EXPECT_EQ(c.command->GetResultCode(), 0);
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, name));
        const Json before = Json(*user);
        c.command->Execute();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
        EXPECT_EQ(server.Requests().back().name, name);
        // Compared as text, so the order of the keys counts too: the common parameters first, then
        // the command's own.
        EXPECT_EQ(server.Requests().back().parameters.dump(), c.request);
        EXPECT_EQ(Json(*user), before) << "no local change before the reply";
        server.ReleaseHeld();
        // The answer has to be in before the next round, which waits for exactly one held request.
        ASSERT_TRUE(network->UntilAnswered(server, server.Requests().size()));
        h.StepFrames(2);
    }
    // The push is not sent by the client, so only the flags of its row are checked.
    const CommandRow* push = CommandCatalogue::Find("push_arms_race_state");
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->Pushable && push->Automatic && push->Clock);
}

// Claims level 3, which the record does not list, and then level 1, which it lists as ready, to
// cover both adding a state and overwriting one.
TEST_F(ArmsRaceCommandsTest, AClaimGrantsOnceAddsTheEquipmentAndMarksTheLevelCollected) {
    Player(Json{{"a1", Record("a1", {{"0", 3}, {"1", 1}})}});
    server.Reply("claim_arms_race_rewards", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")},
                                                 {"heroes", nullptr},
                                                 {"troops", nullptr},
                                                 {"equipments", {{"e1", "w5"}, {"e2", "a5"}}}});
    Run(Build("claim_arms_race_rewards", std::string("a1"), int32_t{3}));

    // 10 + 4 = 14; a reward applied twice would read 18.
    EXPECT_EQ(user->Food, 14) << "the reward is granted once";
    ASSERT_TRUE(user->Equipments);
    EXPECT_EQ(user->Equipments->size(), 2u);
    EXPECT_TRUE(user->Equipments->contains("e1") && user->Equipments->contains("e2"));
    EXPECT_EQ(States("a1"), Json::parse(R"({"0": 3, "1": 1, "3": 3})")) << "the missing level is added collected";
    std::shared_ptr<YieldResult> result = ClaimResult();
    ASSERT_NE(result, nullptr);
    // The new equipment follows the yield's own items: e1 of kind w5 and e2 of kind a5 appear as
    // one item each, named by kind and not by their own ids.
    EXPECT_EQ(ItemsOf(*result), (std::vector<std::string>{"u-p-food 4", "e-w5 1", "e-a5 1"}));
    EXPECT_EQ(trace, std::vector<std::string>{"Claimed"});

    // An already listed level is overwritten; a reply of no equipment shows nothing extra.
    server.Reply("claim_arms_race_rewards", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 1]]])")},
                                                 {"heroes", nullptr},
                                                 {"troops", nullptr},
                                                 {"equipments", nullptr}});
    // Without this ClaimResult would find the first claim's answer again.
    events.Clear();
    Run(Build("claim_arms_race_rewards", std::string("a1"), int32_t{1}));
    // 14 + 1 = 15, on top of the first claim.
    EXPECT_EQ(user->Food, 15);
    EXPECT_EQ(States("a1"), Json::parse(R"({"0": 3, "1": 3, "3": 3})"));
    ASSERT_NE(ClaimResult(), nullptr);
    EXPECT_EQ(ItemsOf(*ClaimResult()), std::vector<std::string>{"u-p-food 1"});
}

// The reward does not depend on the player holding the race: food still rises from 10 to 14 and
// the screens are told, while the table gains no entry.
TEST_F(ArmsRaceCommandsTest, AClaimForAnUnheldRaceGrantsAndRaisesWithoutWritingAState) {
    Player(Json{{"a1", Record("a1", {{"0", 1}})}});
    server.Reply("claim_arms_race_rewards", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")},
                                                 {"heroes", nullptr},
                                                 {"troops", nullptr},
                                                 {"equipments", nullptr}});
    Run(Build("claim_arms_race_rewards", std::string("ghost"), int32_t{0}));
    EXPECT_EQ(user->Food, 14);
    EXPECT_FALSE(user->ArmsRaceDataDic->contains("ghost")) << "no record is made up";
    EXPECT_EQ(States("a1"), Json::parse(R"({"0": 1})"));
    EXPECT_EQ(trace, std::vector<std::string>{"Claimed"});
    EXPECT_TRUE(events.failures.empty());

    // A reply whose equipment is not an object is unreadable: nothing granted, no success.
    server.Reply("claim_arms_race_rewards",
                 Json{{"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")}, {"equipments", "w5"}});
    // Cleared so that the empty trace below speaks for the second claim alone. Food then stays at
    // 14 instead of 18, and level 0 of "a1" stays ready to claim although that race is held.
    trace.clear();
    Run(Build("claim_arms_race_rewards", std::string("a1"), int32_t{0}));
    EXPECT_EQ(user->Food, 14);
    EXPECT_EQ(States("a1"), Json::parse(R"({"0": 1})"));
    EXPECT_TRUE(trace.empty());
}

// The ranking goes to the listener only; comparing the whole player as JSON before and after shows
// that no part of it was written.
TEST_F(ArmsRaceCommandsTest, TheRankingReplyIsHandedOverAndNothingIsStored) {
    Player(Json{{"a1", Record("a1", {{"0", 1}})}});
    // An entry's score travels as text, while the player's own score beside the list is a number.
    // The same entry is sent twice, so the size of 2 also shows that equal ids are not merged.
    const Json entry = {{"id", "p9"},     {"name", "nine"},   {"avatar", "1-2-3"}, {"level", 4},
                        {"score", "300"}, {"stage_id", "s1"}, {"time", 5}};
    server.Reply("get_arms_race_ranking_info",
                 Json{{"player_rank_list", Json::array({entry, entry})}, {"ranking", 4}, {"score", 120}});
    const Json before = Json(*user);
    Run(Build("get_arms_race_ranking_info", std::string("a1")));
    EXPECT_EQ(trace, std::vector<std::string>{"Ranking"});
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->PlayerRankList.size(), 2u);
    EXPECT_EQ(ranking->PlayerRankList[0].PlayerName, "nine");
    EXPECT_EQ(ranking->PlayerRankList[0].Score, "300");
    EXPECT_EQ(ranking->Ranking, 4);
    EXPECT_EQ(ranking->Score, 120);
    EXPECT_EQ(Json(*user), before);

    // A reply without its ranking does not read and hands nothing over.
    server.Reply("get_arms_race_ranking_info", Json{{"player_rank_list", Json::array()}, {"score", 1}});
    // The ranking member still holds the first reply's record, so the empty trace is what proves
    // that nothing was handed over.
    trace.clear();
    Run(Build("get_arms_race_ranking_info", std::string("a1")));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Json(*user), before);
}

TEST_F(ArmsRaceCommandsTest, ARefreshIsStoredUnderTheRecordsOwnId) {
    Player(Json{{"a1", Record("a1", {{"0", 1}}, 5)}});
    // The server answers a request for "a1" with the record of "b2", so the two possible keys can
    // be told apart.
    server.Reply("refresh_arms_race", Json{{"arms_race", Record("b2", {{"2", 1}}, 77)}});
    Run(Build("refresh_arms_race", std::string("a1")));
    EXPECT_EQ(States("b2"), Json::parse(R"({"2": 1})"));
    EXPECT_EQ(user->ArmsRaceDataDic->get("b2")->Score, 77);
    EXPECT_EQ(user->ArmsRaceDataDic->get("a1")->Score, 5) << "the requested id keeps its record";
    EXPECT_EQ(trace, std::vector<std::string>{"Refreshed"});

    // Level "0" was in the old record and is not in this one; its absence afterwards shows that
    // the states are not merged.
    server.Reply("refresh_arms_race", Json{{"arms_race", Record("a1", {{"1", 3}}, 9)}});
    Run(Build("refresh_arms_race", std::string("a1")));
    EXPECT_EQ(States("a1"), Json::parse(R"({"1": 3})")) << "replaced whole";
    EXPECT_EQ(user->ArmsRaceDataDic->get("a1")->Score, 9);
}

// The first push names "a1", which is held, and "zz", which is not, and leaves out "b2", so
// replacing, skipping and leaving alone are all seen in one message.
TEST_F(ArmsRaceCommandsTest, APushReplacesTheStatesOfHeldRacesWholeAndSkipsTheOthers) {
    Player(Json{{"a1", Record("a1", {{"0", 3}, {"1", 1}})}, {"b2", Record("b2", {{"0", 1}})}});
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node stays inactive until the listener has its connection, so the field is already set
    // when the component becomes active.
    node->SetActive(false);
    node->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    node->SetActive(true);

    const Json pushed = Json::parse(R"({"reward_state": {"a1": {"2": 1}, "zz": {"0": 1}}})");
    server.Push("push_arms_race_state", pushed);
    // A push answers no request, so there is no count to wait for; the first entry in trace marks
    // its arrival.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !trace.empty(); }, 10s));
    EXPECT_EQ(States("a1"), Json::parse(R"({"2": 1})")) << "levels the push does not name disappear";
    EXPECT_EQ(States("b2"), Json::parse(R"({"0": 1})"));
    EXPECT_FALSE(user->ArmsRaceDataDic->contains("zz"));
    // Only level "2" is left and it is ready to claim, so the count is 1.
    EXPECT_EQ(user->GetArmRaceCollectNum("a1"), 1);
    EXPECT_EQ(trace, std::vector<std::string>{"Pushed"});
    std::shared_ptr<Json> info;
    // A push is recorded as a local success and not as a response, so the search asks for that
    // kind.
    for (const auto& s : events.successes)
        if (s.name == "push_arms_race_state" && s.kind == Kind::LocalCheckSuccess) info = s.info.As<Json>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->at("reward_state"), pushed["reward_state"]) << "the change information is the pushed object";
    EXPECT_TRUE(events.sent.empty()) << "a push is never sent back";

    // A held race's map of the wrong shape keeps its states; the well-formed one beside it still applies.
    trace.clear();
    // With trace emptied just before, the wait below can end only on this second push. The bad
    // value for "a1" comes beside a good one for "b2", which moves from level "0" to level "3".
    server.Push("push_arms_race_state", Json::parse(R"({"reward_state": {"a1": "bad", "b2": {"3": 1}}})"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return !trace.empty(); }, 10s));
    EXPECT_EQ(States("a1"), Json::parse(R"({"2": 1})"));
    EXPECT_EQ(States("b2"), Json::parse(R"({"3": 1})"));
}
