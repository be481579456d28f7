// The saved battle log commands against the loopback game server: the collection's three refusals (nothing
// sent), the local change made before the request, the limit checked at or above it, the fetch appending only
// logs its list does not hold, the new-battle-log push that empties the all-logs list, and the share.

#include "features/battlelog/BattleLogCommands.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/battlelog/BattleLogRegistration.h"
#include "foundation/I18N.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LoopbackNetwork.h"
#include "ui/dialogues/CommonNoticeTip.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using namespace std::chrono_literals;

// The time handed to each command here, which makes the expected request texts fixed: they all
// carry "time":5000.
constexpr int64_t Now = 5000;

// A log without a battle, which is why the expected collect request shows "log":null. The flag
// defaults to -1, unread, and tests pass other values to tell two copies of one id apart.
BattleReplayLog Log(const std::string& id, int32_t flag = -1) {
    BattleReplayLog log;
    log.Id = id;
    log.OwnerPlayerId = "p1";
    log.EnemyPlayerId = "e1";
    log.HappenTime = 4000;
    log.Flag = flag;
    return log;
}

// Connects a player "p1" to the loopback server and records tips and command events. Tests run
// commands through Run or Send, then compare the requests the server received with the lists held
// in user.
class BattleLogCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The network's statics outlive a single test, so they are cleared here and again in
        // TearDown.
        testsupport::LoopbackNetwork::ResetStatics();
        // The settings must carry the test server's key before Connect is called.
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a connection.
        ASSERT_TRUE(network->Connect(*server));
        RegisterNetCommands();
        RegisterBattleLog();
        // Short texts stand in for the real ones, so a test can tell from the tip alone which rule
        // answered: error_3602, for example, reads "Full".
        testsupport::LoadLanguage(
            {"ui_collect_success=Kept\nui_cancel_collect_success=Dropped\nerror_3600=Held\n"
             "error_3601=Not held\nerror_3602=Full"});
        events.Listen();
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        // The manager and the fixture share one UserData object, so changes made through either
        // are seen by the other.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        UserDataUpdateManager::UserDataInstance = user;
    }
    void TearDown() override {
        // The handler captures the fixture, so its subscription ends first. The client side then
        // goes before the server it is connected to.
        tips_.Reset();
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        I18N::ResetStaticFields();
    }

    // A player keeping the ids c0 .. c<n-1> under the limit.
    void Collected(int32_t n, int32_t limit) {
        // The limit and the count are set independently, so a test can start below, at or above
        // the limit. Both the id map and the list of logs are replaced, because a collected log
        // appears in both.
        user->BattleReplayLogMaxCollectNum = limit;
        user->CollectedBattleLogIds.emplace();
        user->CachedCollectedBattleLogs.emplace();
        for (int32_t i = 0; i < n; ++i) {
            const std::string id = "c" + std::to_string(i);
            user->CollectedBattleLogIds->insert_or_assign(id, id);
            // Flag 1 sets these logs apart from a newly collected one, which carries Log's default
            // of -1.
            user->CachedCollectedBattleLogs->push_back(Log(id, 1));
        }
    }
    // Runs the callers' rule on a collection or drop; on a pass, waits for the server to hold one more request.
    int32_t Run(const std::string& id, bool collect) {
        // Read before the command runs, because the wait below is for one request more than this.
        const size_t before = server->RequestCount();
        // A drop carries no log, which the server sees as "log_data":null.
        auto log = collect ? std::make_shared<BattleReplayLog>(Log(id)) : nullptr;
        const int32_t code = CollectBattleLogCommand::ExecuteWithTip(
            std::make_shared<CollectBattleLogCommand>(Now, user, id, collect, log));
        // Any other code is a local refusal, after which there is no request to wait for.
        if (code == 0) {
            EXPECT_TRUE(network->UntilAnswered(*server, before + 1)) << id;
        }
        h.StepFrames(2);
        return code;
    }
    // Executes the command directly, without the callers' check that Run goes through. A failed
    // assertion here leaves only this helper; the test itself goes on.
    void Send(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server->RequestCount();
        command->Execute();
        ASSERT_TRUE(network->UntilAnswered(*server, before + 1));
    }
    // "<name> <parameters>" of each request the server received.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        // Heartbeats are left out because they are not part of what a test sends and would disturb
        // the exact comparison.
        for (const auto& request : server->Requests())
            if (request.name != "heart_beat") lines.push_back(request.name + " " + request.parameters.dump());
        return lines;
    }
    // Gives "<id>:<flag>" for each log in list order. A list that was never created and an empty
    // one both give no entries, so tests that need the difference look at the optional itself.
    std::vector<std::string> Ids(const std::optional<std::vector<BattleReplayLog>>& logs) const {
        std::vector<std::string> ids;
        if (logs)
            for (const auto& log : *logs) ids.push_back(log.Id + ":" + std::to_string(log.Flag));
        return ids;
    }

    // Declared before the server and the network, which are built on it, so that it is destroyed
    // after them.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder events;
    std::vector<std::string> tips;

private:
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace

TEST_F(BattleLogCommandsTest, TheCollectionIsRefusedLocallyInItsOrderAndSendsNothing) {
    // The collection is exactly full, so asking for "c3" breaks two rules at once and shows which
    // one is checked first.
    Collected(20, 20);
    EXPECT_EQ(Run("new", true), CollectBattleLogCommand::CollectionFull);
    EXPECT_EQ(Run("c3", true), CollectBattleLogCommand::AlreadyCollected) << "a held id is refused before the limit";
    EXPECT_EQ(Run("missing", false), CollectBattleLogCommand::NotCollected);
    EXPECT_EQ(tips, (std::vector<std::string>{"Full", "Held", "Not held"}));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(user->CollectedBattleLogIds->size(), 20u);
    EXPECT_TRUE(events.failures.empty()) << "the callers check first and never execute a refused command";

    // Dropping one makes room; collecting the same log twice is then refused the second time.
    tips.clear();
    // The drop takes the count from 20 to 19 and "new" brings it back to 20. The second "new" then
    // meets a full collection that already holds it, and is answered as held, not as full.
    EXPECT_EQ(Run("c3", false), 0);
    EXPECT_EQ(Run("new", true), 0);
    EXPECT_EQ(Run("new", true), CollectBattleLogCommand::AlreadyCollected);
    EXPECT_EQ(tips, (std::vector<std::string>{"Dropped", "Kept", "Held"}));
    // Three calls leave two requests, as the refused one sends nothing. The drop names only the
    // id; the collection carries the whole log.
    EXPECT_EQ(
        Requests(),
        (std::vector<std::string>{
            R"(collect_battle_log {"time":5000,"player_id":"p1","log_id":"c3","collect":false,"log_data":null})",
            R"(collect_battle_log {"time":5000,"player_id":"p1","log_id":"new","collect":true,"log_data":)"
            R"({"id":"new","log":null,"owner_player_id":"p1","enemy_player_id":"e1","happen_time":4000,"flag":-1}})"}));
    EXPECT_EQ(user->CollectedBattleLogIds->size(), 20u);
    EXPECT_FALSE(user->CollectedBattleLogIds->contains("c3"));
    EXPECT_EQ(Ids(user->CachedCollectedBattleLogs).size(), 20u);
    // A newly collected log goes in front of the older ones, with the flag it came with.
    EXPECT_EQ(Ids(user->CachedCollectedBattleLogs).front(), "new:-1");
}

TEST_F(BattleLogCommandsTest, ACollectionIsAtTheFrontOfTheCollectionBeforeTheRequestGoesOut) {
    Collected(2, 5);
    std::vector<std::string> atSend;
    // Takes a snapshot of the list at the moment the request goes out; looking after Run would not
    // show whether the change came before the send or after the answer.
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand& command) {
        if (command.Name() == std::string(CollectBattleLogCommand::Command))
            atSend = Ids(user->CachedCollectedBattleLogs);
    });
    EXPECT_EQ(Run("new", true), 0);
    EXPECT_EQ(atSend, (std::vector<std::string>{"new:-1", "c0:1", "c1:1"}));

    // A drop removes only the first log of its id.
    user->CachedCollectedBattleLogs->push_back(Log("c0", 7));
    // The list now holds c0 twice, with flags 1 and 7. The drop removes c0:1 and leaves c0:7,
    // while the id itself leaves the map.
    EXPECT_EQ(Run("c0", false), 0);
    EXPECT_EQ(Ids(user->CachedCollectedBattleLogs), (std::vector<std::string>{"new:-1", "c1:1", "c0:7"}));
    EXPECT_FALSE(user->CollectedBattleLogIds->contains("c0"));

    // The server's refusal of an applied change is reported and not rolled back.
    server->Reply("collect_battle_log", Json{{"status", 3602}});
    events.Clear();
    EXPECT_EQ(Run("late", true), 0);
    EXPECT_EQ(events.failures, (std::vector<testsupport::CommandFailure>{{"collect_battle_log", Kind::Server, 3602}}));
    EXPECT_TRUE(user->CollectedBattleLogIds->contains("late"));
}

TEST_F(BattleLogCommandsTest, ALimitLoweredBelowTheCountRefusesTheCollection) {
    // The server lowered the limit to 2 while 3 logs are kept: an equality test would let the collection
    // through, show it as kept and have the server refuse it.
    Collected(3, 2);
    // With 3 logs kept and a limit of 2, the check has to be "at or above" to refuse.
    EXPECT_EQ(Run("new", true), CollectBattleLogCommand::CollectionFull);
    EXPECT_FALSE(user->CollectedBattleLogIds->contains("new"));
    // The refusal does not trim the collection down to the new limit.
    EXPECT_EQ(Ids(user->CachedCollectedBattleLogs).size(), 3u);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(BattleLogCommandsTest, AFetchAppendsOnlyNewLogsAndTheNewLogPushStartsTheListAgain) {
    // The reply depends on the request: one log for the collection, a first page for an empty
    // log_id, and otherwise a page that overlaps the first. The overlapping "b" has flag -1
    // instead of 1, so the test can see which copy survives.
    server->Reply("get_battle_logs", [](const testsupport::GameServer::Request& request) {
        const bool collected = request.parameters.at("is_collected").get<bool>();
        const std::string from = request.parameters.at("log_id").get<std::string>();
        Json logs = Json::array();
        if (collected)
            logs.push_back(Log("k1", 1));
        else if (from.empty())
            logs = Json::array({Log("a"), Log("b", 1)});
        else
            logs = Json::array({Log("b", -1), Log("c")});
        return Json{{"logs", logs}};
    });
    EXPECT_FALSE(user->CachedBattleLogs);
    Send(std::make_shared<GetBattleLogsCommand>(Now, user, "", false));
    // A fetch of all logs creates the collection's list too, but leaves it empty.
    ASSERT_TRUE(user->CachedCollectedBattleLogs) << "both lists are created";
    EXPECT_TRUE(user->CachedCollectedBattleLogs->empty());
    // Asks for the page from "b", the last log received. Its answer repeats "b", so only "c" is
    // new.
    Send(std::make_shared<GetBattleLogsCommand>(Now, user, "b", false));
    EXPECT_EQ(Ids(user->CachedBattleLogs), (std::vector<std::string>{"a:-1", "b:1", "c:-1"}))
        << "the repeated log is not added again and the older copy stays";
    Send(std::make_shared<GetBattleLogsCommand>(Now, user, "", true));
    EXPECT_EQ(Ids(user->CachedCollectedBattleLogs), (std::vector<std::string>{"k1:1"}));
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              R"(get_battle_logs {"time":5000,"player_id":"p1","log_id":"","is_collected":false})",
                              R"(get_battle_logs {"time":5000,"player_id":"p1","log_id":"b","is_collected":false})",
                              R"(get_battle_logs {"time":5000,"player_id":"p1","log_id":"","is_collected":true})"}));
    EXPECT_EQ(events.SuccessesOf(Kind::Response).size(), 3u);

    // The push of a new battle log empties the all-logs list; the next fetch from the start fills it again.
    engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node stays inactive until the listener has its connection, so the listener first becomes
    // active with the field set.
    node->SetActive(false);
    auto* listener = node->AddComponent<ServerPushMessageListener>();
    listener->ConnectWebSocketField = network->Connection;
    node->SetActive(true);
    server->Push("push_new_battle_log");
    // The push travels through the connection, so the test has to run frames until it takes
    // effect, for at most ten seconds.
    ASSERT_TRUE(h.RunUntilExternal([&] { return user->CachedBattleLogs->empty(); }, 10s));
    EXPECT_EQ(Ids(user->CachedCollectedBattleLogs), (std::vector<std::string>{"k1:1"})) << "the collection stays";
    Send(std::make_shared<GetBattleLogsCommand>(Now, user, "", false));
    // The list holds the first page only: "c" went with the emptied list and comes back only with
    // the page from "b".
    EXPECT_EQ(Ids(user->CachedBattleLogs), (std::vector<std::string>{"a:-1", "b:1"}));
}

TEST_F(BattleLogCommandsTest, AMalformedPageIsReportedAndChangesNoList) {
    user->CachedBattleLogs.emplace(1, Log("a"));
    // The first entry is a valid log and the second is a string. Since "b" is missing from the
    // list afterwards, a page with one bad entry is dropped as a whole.
    server->Reply("get_battle_logs", Json{{"logs", Json::array({Log("b"), "not a log"})}});
    // The server does answer, so Send succeeds; the fault shows up as a failure event with code
    // -1.
    Send(std::make_shared<GetBattleLogsCommand>(Now, user, "a", false));
    EXPECT_EQ(events.failures, (std::vector<testsupport::CommandFailure>{{"get_battle_logs", Kind::Server, -1}}));
    EXPECT_EQ(Ids(user->CachedBattleLogs), (std::vector<std::string>{"a:-1"}));
}

TEST_F(BattleLogCommandsTest, ASharedLogNamesItsChannelAsAnInteger) {
    Send(std::make_shared<ShareBattleLogCommand>(Now, user, "b7", GdsEnumChatChannel::Alliance));
    // The channel goes out as the number 2, not as the enum's name. Sharing also leaves the chosen
    // channel in the player's data, checked next.
    EXPECT_EQ(Requests(),
              (std::vector<std::string>{
                  R"(share_battle_log {"time":5000,"player_id":"p1","battle_log_id":"b7","channel_type":2})"}));
    EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Alliance);
    // None of the three is stashed, so none is rebuilt from a request.
    for (std::string_view name :
         {GetBattleLogsCommand::Command, CollectBattleLogCommand::Command, ShareBattleLogCommand::Command}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        // Fatal, because the next line dereferences the row.
        ASSERT_TRUE(row) << name;
        EXPECT_FALSE(row->Stashed) << name;
    }
    // The command object has to agree with its catalogue row about stashing.
    EXPECT_FALSE(std::make_shared<ShareBattleLogCommand>(Now, user, "b7", GdsEnumChatChannel::Kingdom)->NeedStash());
}
