// The lucky bag's commands against the loopback game server over the real websocket transport: the requests,
// the make-up's gem spend, the table entry each reply replaces, the granted rewards and the raised events.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/luckybag/LuckyBagRegistration.h"
#include "features/luckybag/tests/LuckyBagFixture.h"
#include "net/CommonData.h"
#include "net/records/LuckyData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using lucky_bag_test::Bag;
using lucky_bag_test::Json;
using respond_test::Kind;
using testsupport::GameServer;
using V = ViewRespondListener;
using namespace std::chrono_literals;

// Given to the built commands as their time and to the user as update_time. The expected request
// texts spell it out as "time":1000, so a change here has to be made in those strings too.
constexpr int64_t kNow = 1000;

// A test can fill the static bag table with Put, script a reply, stop the request at the server
// with Hold and let it through with Release, so the player can be read before and after the reply.
// The handlers set up here write the raised events into trace in the order they come.
class LuckyBagCommandsTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue and the respond routes are static and outlive a test, so both are emptied
        // before this test's entries are registered and again in TearDown.
        CommandCatalogue::Clear();
        RegisterLuckyBag();
        lucky_bag_test::AddDesign(data);
        RespondRoutes::Clear();
        RegisterEventRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        events.Listen();
        heard.push_back(V::GetFuDaiInfoSuccessEvent.Subscribe([this] { trace.push_back("Info"); }));
        heard.push_back(V::GetFuDaiRewardSuccessEvent.Subscribe([this] { trace.push_back("Opened"); }));
        heard.push_back(V::GetFuDaiPointRewardSuccessEvent.Subscribe([this] { trace.push_back("Claimed"); }));
        // The table is a static pointer: the one found is kept and put back at the end, and the
        // test works on an empty table of its own, where a bag is present only after a Put or a
        // reply.
        saved = CommonData::LuckyDataDicUserData;
        CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
        // The amounts that later checks count from: 50 gems less a make-up's 30 leave 20, and 10
        // food plus a reward of 4 make 14.
        user = UserData::GetUserDataFromJson(
            Json{{"id", "p1"}, {"update_time", kNow}, {"food", 10}, {"channel_gem", {{"free", 50}}}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
        h.Step();
    }
    void TearDown() override {
        // The handlers capture this fixture, so their handles are dropped first, before the events
        // are reset and the base class's TearDown runs.
        heard.clear();
        CommonData::LuckyDataDicUserData = saved;
        RespondRoutes::Clear();
        V::ResetStaticFields();
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    // The requests of a wire name received so far; a hold names the next one.
    int32_t Sent(const std::string& name) const {
        int32_t n = 0;
        for (const auto& request : server.Requests()) n += request.name == name ? 1 : 0;
        return n;
    }
    template <class... Args>
    std::shared_ptr<AbstractCommand> Build(const char* name, Args... args) {
        // The argument types are deduced from the call and passed on as the type list of Create.
        // That is why the calls spell out int32_t{2} and std::string("b1"): a bare literal would
        // deduce const char*.
        return CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, Args...>(name, kNow, user, args...);
    }
    void Hold(const std::shared_ptr<AbstractCommand>& command) {
        ASSERT_NE(command, nullptr);
        // The fault is numbered among requests of the same name: after one refresh_lucky_bag the
        // next is number 2. It is set before Execute, so the request cannot get past the server
        // unheld.
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, Sent(*command->Name()) + 1, *command->Name()));
        command->Execute();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    }
    void Release() {
        server.ReleaseHeld();
        // A held request is already listed by the server, so the size counts it and the wait
        // covers its answer. The frames after that let the reply's handlers run before the test
        // reads the results.
        ASSERT_TRUE(network->UntilAnswered(server, server.Requests().size()));
        h.StepFrames(3);
    }
    void Put(const Json& bag) {
        auto record = std::make_shared<LuckyData>();
        record_json::ReadChecked(bag, *record);
        CommonData::LuckyDataDicUserData->LuckyDataDic.insert_or_assign(record->LuckyId, record);
    }
    Json Stored(const std::string& id) const {
        const auto* bag = CommonData::LuckyDataDicUserData->LuckyDataDic.get(id);
        return bag && *bag ? Json(**bag) : Json();
    }
    bool Succeeded(const std::string& name) const {
        for (const auto& s : events.successes)
            if (s.name == name && s.kind == Kind::Response) return true;
        return false;
    }

    testsupport::PlayerDesignData data;
    testsupport::CommandEventRecorder events;
    std::vector<std::string> trace;
    std::vector<decltype(V::GetFuDaiInfoSuccessEvent.Subscribe(nullptr))> heard;
    std::shared_ptr<LuckyDataDicUserData> saved;
};

}  // namespace

TEST_F(LuckyBagCommandsTest, RequestsCarryTheirKeysAndOnlyAGemMakeUpSpendsBeforeTheReply) {
    struct Case {
        std::shared_ptr<AbstractCommand> command;
        const char* request;
        int64_t gemsWhileHeld;
    };
    // The commands run in turn for one user, so the first case's spend carries over: 50 - 30 = 20,
    // and a later case that spent gems would show less than 20.
    const std::vector<Case> cases{
        {Build("open_lucky_bag", int32_t{2}, std::string("b1"), int32_t{30}),
         R"({"time":1000,"player_id":"p1","index":2,"id":"b1"})", 20},
        {Build("open_lucky_bag", int32_t{0}, std::string("food"), int32_t{0}),
         R"({"time":1000,"player_id":"p1","index":0,"id":"food"})", 20},
        {Build("claim_lucky_bag", int32_t{1}, std::string("b1")),
         R"({"time":1000,"player_id":"p1","index":1,"id":"b1"})", 20},
        {Build("refresh_lucky_bag", std::string("b1"), false),
         R"({"time":1000,"player_id":"p1","id":"b1","is_manual":false})", 20},
        {Build("pop_lucky_bag", std::string("b1")), R"({"time":1000,"player_id":"p1","id":"b1"})", 20},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.command, nullptr);
        const std::string name = *c.command->Name();
        SCOPED_TRACE(name);
        EXPECT_FALSE(c.command->NeedStash());
        EXPECT_FALSE(c.command->Auto());
        EXPECT_EQ(c.command->GetResultCode(), 0);
        Hold(c.command);
        EXPECT_EQ(server.Requests().back().name, name);
        // Compared as text, so the order of the keys counts as well as their values.
        EXPECT_EQ(server.Requests().back().parameters.dump(), c.request);
        EXPECT_EQ(user->GetGem(), c.gemsWhileHeld) << "30 gems spent by the gem make-up only";
        Release();
    }
}

TEST_F(LuckyBagCommandsTest, OpenAndClaimRepliesReplaceTheBagGrantTheRewardsAndRaiseTheirEvents) {
    Put(Bag("b1", "2", {{"0", false}, {"1", true}, {"2", true}}, 5));
    // It differs from the stored bag in day 0, the points (5 to 25) and the level states, so a
    // kept or half-updated entry would not compare equal.
    const Json opened = Bag("b1", "2", {{"0", true}, {"1", true}, {"2", true}}, 25, 2000, {{"0", 2}});
    server.Reply("open_lucky_bag", Json{{"lucky_bag", opened},
                                        {"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")},
                                        {"heroes", nullptr},
                                        {"troops", nullptr},
                                        {"equipments", nullptr}});
    Hold(Build("open_lucky_bag", int32_t{0}, std::string("b1"), int32_t{30}));
    EXPECT_EQ(user->GetGem(), 20);
    Release();
    EXPECT_EQ(Stored("b1"), opened) << "replaced whole";
    EXPECT_EQ(user->Food, 14);
    EXPECT_EQ(user->GetGem(), 20) << "the reply spends nothing more";
    EXPECT_TRUE(Succeeded("open_lucky_bag"));
    EXPECT_EQ(trace, std::vector<std::string>{"Opened"});

    // A claim for a bag the table lacks adds it.
    const Json claimed = Bag("b2", "0", {{"0", true}}, 40, 2000, {{"0", 1}});
    server.Reply("claim_lucky_bag", Json{{"lucky_bag", claimed},
                                         {"yield_result", Json::parse(R"([["u", ["p-food", 6]]])")},
                                         {"heroes", nullptr},
                                         {"troops", nullptr},
                                         {"equipments", nullptr}});
    Hold(Build("claim_lucky_bag", int32_t{0}, std::string("b2")));
    Release();
    EXPECT_EQ(Stored("b2"), claimed);
    EXPECT_EQ(Stored("b1"), opened);
    // 14 from the opening plus 6. The trace was not cleared in between, so it holds both events in
    // order.
    EXPECT_EQ(user->Food, 20);
    EXPECT_EQ(trace, (std::vector<std::string>{"Opened", "Claimed"}));
}

TEST_F(LuckyBagCommandsTest, RefreshStoresUnderTheAskedIdAndBrokenRepliesChangeNothing) {
    Put(Bag("b1", "0", {{"0", false}}));
    // Kept for the last checks: the same bag is put back before the broken replies, so an entry
    // equal to this one shows that none of the three was stored.
    const Json before = Stored("b1");
    const Json next = Bag("b1", "1", {{"0", true}, {"1", false}}, 0, 3000);
    server.Reply("refresh_lucky_bag", Json{{"lucky_bag", next}});
    Hold(Build("refresh_lucky_bag", std::string("b1"), false));
    Release();
    EXPECT_EQ(Stored("b1"), next);
    EXPECT_EQ(trace, std::vector<std::string>{"Info"});

    // Unreadable replies: a bag of the wrong shape, rewards of the wrong kind; the table and the food stay.
    Put(Bag("b1", "0", {{"0", false}}));
    trace.clear();
    server.Reply("refresh_lucky_bag", Json{{"lucky_bag", {{"point", "many"}}}});
    Hold(Build("refresh_lucky_bag", std::string("b1"), false));
    Release();
    // The bag and the 4 food of this reply are readable; just heroes has the wrong kind. The reply
    // counts as a whole, so neither part is applied.
    server.Reply("open_lucky_bag",
                 Json{{"lucky_bag", next}, {"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")}, {"heroes", 3}});
    Hold(Build("open_lucky_bag", int32_t{0}, std::string("b1"), int32_t{0}));
    Release();
    server.Reply("claim_lucky_bag", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")}});
    Hold(Build("claim_lucky_bag", int32_t{0}, std::string("b1")));
    Release();
    EXPECT_EQ(Stored("b1"), before);
    EXPECT_EQ(user->Food, 10);
    EXPECT_TRUE(trace.empty());
}

TEST_F(LuckyBagCommandsTest, APopReplyStampsAHeldBagOnlyAndRaisesNoSuccess) {
    Put(Bag("b1", "0", {{"0", false}}));
    // The reply carries a time and no bag, so there is nothing to build a new entry from: b1 gets
    // the stamp, and the unknown id stays out of the table.
    server.Reply("pop_lucky_bag", Json{{"last_popup_time", 777}});
    Hold(Build("pop_lucky_bag", std::string("b1")));
    Release();
    EXPECT_EQ(Stored("b1")["last_popup_time"], 777);
    Hold(Build("pop_lucky_bag", std::string("ghost")));
    Release();
    EXPECT_FALSE(CommonData::LuckyDataDicUserData->LuckyDataDic.contains("ghost")) << "dropped";
    EXPECT_FALSE(Succeeded("pop_lucky_bag"));
    EXPECT_TRUE(events.failures.empty());
}
