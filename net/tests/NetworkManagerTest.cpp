// The network manager on the engine harness: requests over a real socket to the loopback game server, the
// stash file in the harness's data folder, and every timer on the manual clock.

#include "net/NetworkManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "net/AbstractUserCommand.h"
#include "net/BagCommands.h"
#include "net/ChangeSettingCommand.h"
#include "net/HeartBeatCommand.h"
#include "net/PackageName.h"
#include "net/SwitchServerCommands.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataLoadingHooks.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"
#include "testsupport/CounterCommand.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testsupport::GameServer;
using Fault = GameServer::Fault;
using FaultKind = GameServer::FaultKind;
using Kind = AbstractCommand::CommandExecuteEnum;

// A command that a test executes goes through RequestMethod to the manager, from there over the
// connection to the loopback server, and its reply comes back as events that are collected in the
// lists below. The lists keep the order in which the events were raised, and the tests compare
// them whole. Time has two sources: the engine's clock, moved by RunSeconds, and the player's
// UpdateTime, which the tests set by hand.
class NetworkManagerTest : public ::testing::Test {
protected:
    NetworkManagerTest() : server(GameServer::WakingHarness(h)) {}

    void SetUp() override {
        // The hooks and events set here are static and most of their lambdas capture this fixture,
        // so the statics are reset at both ends: before anything is registered and again in
        // TearDown.
        ResetStatics();
        ConnectionSettings::Set({GameServer::TestKey});
        NetworkManager::Hooks::GameEntered = [this] { return entered; };
        TutorialGuideHook::IsGuiding = [this] { return guiding; };
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // manager is read at the moment of each call, not now. A test that destroys the manager
        // sets it to null and must not execute a command after that.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            manager->Request(command, std::move(callback));
        };
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(*c.Name()); });
        // The event is raised for a command's local success as well; without the check on the kind
        // a command would stand in responses twice.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            if (kind == Kind::Response) responses.push_back(*c.Name());
        });
        NetworkManager::NetWorkEnvironmentBadEvent.Add([this](bool show) { notices.push_back(show); });
        NetworkManager::NetWorkSuspendEvent.Add([this] { trace.push_back("suspended"); });
        NetworkManager::ShowReconnectViewEvent.Add(
            [this](AbstractCommand& c, const CommandChangeInfo&) { reconnectViews.push_back(*c.Name()); });

        // 1000 is the start of the clock the silence is measured by, and the numbers in the tests
        // build on it: 1045 is 45 s of silence, 1091 is 91 s.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
        UserDataUpdateManager::UserDataInstance = user;
        root = h.Engine().CreateScene("Main")->CreateRoot("Network");
        root->AddComponent<MainThreadDelegateAction>();
        connection = root->AddComponent<ConnectWebSocket>();
        // Put far beyond the limits the tests wait for, such as the 6 s for an open, so that the
        // connection's own limit does not decide their outcome.
        connection->ConnectTimeLimit = 3600;
        connection->NetWorkStateChangEvent.Add([this](RequestStates s) {
            if (s == RequestStates::Aborted) trace.push_back("closed");
        });
        manager = root->AddComponent<NetworkManager>();
        manager->GetUserDataFunc = [this] { return user; };
        manager->SetConnectWebSocket(connection);
    }

    void TearDown() override {
        ResetStatics();
        // These lambdas capture the fixture, which is destroyed after this, so they must not stay
        // behind in the statics.
        NetworkManager::Hooks::GameEntered = nullptr;
        TutorialGuideHook::IsGuiding = nullptr;
        ConnectionSettings::ResetStaticFields();
    }

    static void ResetStatics() { testsupport::LoopbackNetwork::ResetStatics(); }

    // Gives the server's thread up to 10 s to bring about what the predicate asks for and returns
    // whether it did. The callers assert the result, so a reply that does not come is reported at
    // the wait and not by some later comparison.
    bool Until(const std::function<bool()>& predicate) { return h.RunUntilExternal(predicate, 10s); }

    void ConnectAndOpen() {
        bool opened = false;
        connection->Connect("127.0.0.1", server.Port(), [&] { opened = true; });
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on
        // and fails again at its own checks.
        ASSERT_TRUE(Until([&] { return opened; }));
    }

    // Frames of a quarter second (exact in binary, so every fourth frame completes a second) until the real
    // seconds have passed.
    void RunSeconds(double seconds, double dt = 0.25) { h.StepSeconds(seconds, dt); }

    std::filesystem::path StashPath() const { return h.DataFolder() / "StashCommand.txt"; }
    // A stash file that does not exist reads as no lines, the same as an empty one, so the tests
    // that mean the file itself ask Files::Exists.
    std::vector<std::string> StashLines() const {
        return engine::Files::ReadLines(StashPath()).value_or(std::vector<std::string>{});
    }

    // The command takes the player's clock at its creation, so UpdateTime has to be set before
    // this call when the time matters. The setting's name tells the commands apart in what the
    // server receives.
    std::shared_ptr<ChangeSettingCommand> Setting(const std::string& name) {
        return std::make_shared<ChangeSettingCommand>(user->UpdateTime, user, name, true);
    }

    // A heartbeat reply applied through the pipeline's reply path.
    void HeartBeatReply(const std::string& members = "") {
        // Goes straight to the command's ResponseProcess, with no server and no pending request.
        // members is pasted into the object behind the status, so unless it is empty it has to
        // begin with a comma.
        auto heartBeat = std::make_shared<HeartBeatCommand>(user->UpdateTime, user);
        heartBeat->ResponseProcess(R"(["heart_beat",{"status":0)" + members + "}]");
    }

    // The last heartbeat reply at the clock 1000, its first silence check done and its notice forgotten.
    void HeartBeatAt1000() {
        // The entry comes first, because a heartbeat reply that arrives before it does not count
        // as a heartbeat, and the assertion below would fail.
        entered = true;
        HeartBeatReply();
        ASSERT_EQ(manager->LastHeartBeatUpdateTime(), 1000);
        RunSeconds(1.05);
        notices.clear();
    }

    // Declared before the server, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the server goes before its harness.
    testsupport::EngineHarness h;
    GameServer server;
    engine::Node* root = nullptr;
    ConnectWebSocket* connection = nullptr;
    NetworkManager* manager = nullptr;
    std::shared_ptr<UserData> user;
    bool entered = false;
    bool guiding = false;
    std::vector<std::string> sent;
    std::vector<std::string> responses;
    std::vector<bool> notices;
    // Closing and suspending write into the same list, because their order matters: an open
    // connection has to give "closed" before "suspended".
    std::vector<std::string> trace;
    std::vector<std::string> reconnectViews;
};

TEST_F(NetworkManagerTest, ARequestReachesTheServerOnceAndItsReplyEndsItOnce) {
    ConnectAndOpen();
    // The number counts the frames of that name which the server receives, from 1. Holding the
    // reply keeps the request in the state between sending and answer, so the pending count and
    // the stash can be looked at.
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    auto command = Setting("music");
    command->Execute();
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(manager->PendingRequestCount(), 1u);
    EXPECT_EQ(StashLines(), std::vector<std::string>{command->GetStashInfo()}) << "stashed until answered";
    EXPECT_EQ(std::filesystem::status(StashPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "it holds the notification token";

    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return !responses.empty(); }));
    // A few more frames, so that a second success event or a second request would have had time to
    // appear before the counts are compared.
    h.StepFrames(5);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "change_setting");
    EXPECT_EQ(requests[0].parameters, command->RequestData()[1]);
    EXPECT_EQ(responses, std::vector<std::string>{"change_setting"});
    EXPECT_EQ(manager->PendingRequestCount(), 0u);
    EXPECT_FALSE(engine::Files::Exists(StashPath())) << "its line was the last";

    // A reply whose sequence id is not pending (or that does not parse) is ignored.
    manager->RequestCallBack(R"(["change_setting",{"status":0,"sequence_id":77}])");
    manager->RequestCallBack("not json");
    EXPECT_EQ(responses.size(), 1u);
}

TEST_F(NetworkManagerTest, ARewardNamingAnUnknownHeroIsRefusedWholeAndEndsItsRequest) {
    // The design data knows h_base and not h_missing. The shard row's lucky_cost_num is 5 and the
    // player gets 5 shards, so the command passes its local check and goes out to the server.
    testsupport::PlayerDesignData design;
    nlohmann::ordered_json shard = testsupport::ItemRow("shard");
    shard["lucky_cost_num"] = 5;
    shard["max_num"] = 999;
    design.Add("Item", shard);
    design.Add("Hero", testsupport::PlayerDesignData::HeroRow("h_base", 3, "1"));
    design.AddHeroBasics();
    design.Load();
    std::vector<std::pair<std::string, int32_t>> failures;
    // A failure of another kind is recorded with the code 0, so the comparison with -1 below also
    // proves the kind.
    AbstractCommand::ExecuteFailEvent.Add([&](AbstractCommand& c, Kind kind, int32_t code) {
        failures.emplace_back(*c.Name(), kind == Kind::Server ? code : 0);
    });
    user->AddItem("shard", 5);
    ConnectAndOpen();
    // The reply mixes what could be granted (7 gems, the known h_base) with the unknown hero, so a
    // grant made before all parts were checked would show in the gem count or in h1.
    server.Reply("open_conditional_loot", ordered_json::parse(R"({"yield_result": "[[\"u\", [\"p-gem\", 7]]]",
                                        "heroes": {"h1": "h_base", "h2": "h_missing"}})"));
    server.AddFault(Fault(FaultKind::Hold, 1, "open_conditional_loot"));
    testsupport::LogCapture log;
    std::make_shared<OpenConditionalLootCommand>(user->UpdateTime, user, "shard", 1)->Execute();
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(StashLines().size(), 1u);

    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return !failures.empty(); }));
    h.StepFrames(3);
    EXPECT_EQ(failures, (std::vector<std::pair<std::string, int32_t>>{{"open_conditional_loot", -1}}))
        << "one fail event of the kind Server";
    EXPECT_TRUE(responses.empty()) << "and no success";
    EXPECT_EQ(user->GetGem(), 0) << "nothing is granted";
    EXPECT_FALSE(user->GetHeroDataByGuid("h1"));
    EXPECT_EQ(manager->PendingRequestCount(), 0u);
    EXPECT_FALSE(engine::Files::Exists(StashPath())) << "its stash line went with the reply";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"open_conditional_loot\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "hero h_missing")) << "the error line names the id";
    EXPECT_FALSE(log.Contains("h_base")) << "and only the unknown one";
}

TEST_F(NetworkManagerTest, TheServerSwitchCommandsAreNeverStashed) {
    testsupport::LogCapture log;
    // Not connected: each is kept for the reconnection, but no line is written.
    std::make_shared<GetOwnPlayersCommand>(user->UpdateTime, user)->Execute();
    std::make_shared<SwitchServerCommand>(user->UpdateTime, user, "k2")->Execute();
    EXPECT_FALSE(engine::Files::Exists(StashPath()));

    ConnectAndOpen();
    server.Reply("switch_register_or_login", ordered_json{{"player_id", "p7"}, {"login_token", "s3cr3t-switch-token"}});
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    server.AddFault(Fault(FaultKind::Hold, 1, "get_own_players"));
    auto stashedToo = Setting("sound");
    stashedToo->Execute();
    std::make_shared<GetOwnPlayersCommand>(user->UpdateTime, user)->Execute();
    std::make_shared<SwitchServerCommand>(user->UpdateTime, user, "k3")->Execute();
    // The switch command's reply is not held, so two replies wait here: the setting's and that of
    // get_own_players. The stash is read while both are unanswered, when a line of either would
    // still be there.
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 2; }));
    EXPECT_EQ(StashLines(), std::vector<std::string>{stashedToo->GetStashInfo()}) << "only the setting's line";
    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] {
        return std::count(responses.begin(), responses.end(), "switch_register_or_login") >= 1 &&
               std::count(responses.begin(), responses.end(), "get_own_players") >= 1;
    }));
    EXPECT_FALSE(log.Contains("s3cr3t-switch-token")) << "the switched login's token is never logged";
}

TEST_F(NetworkManagerTest, AReplyThatComesAfterTheManagerIsGoneIsDropped) {
    ConnectAndOpen();
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    auto command = Setting("music");
    command->Execute();
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    // The request is still unanswered when the manager goes, so its reply meets an open connection
    // and nobody who waits for it.
    h.Engine().DestroyImmediate(manager);
    manager = nullptr;
    server.ReleaseHeld();
    // Frames of one connection arrive in order, so once the marker is handled the released reply
    // has been handled too, and empty responses mean dropped, not late.
    server.Push("marker");
    bool marked = false;
    connection->On("marker", [&](const std::string&) { marked = true; });
    ASSERT_TRUE(Until([&] { return marked; }));
    EXPECT_TRUE(responses.empty());
    EXPECT_EQ(StashLines(), std::vector<std::string>{command->GetStashInfo()}) << "kept for the next login";
}

TEST_F(NetworkManagerTest, StashLinesFollowTheSendOrderAndEachReplyRemovesOnlyItsOwn) {
    ConnectAndOpen();
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    server.AddFault(Fault(FaultKind::Hold, 2, "change_setting"));
    auto first = Setting("music");
    auto second = Setting("sound");
    std::vector<std::string> linesAtFirstReply;
    // Reads the file from within the first command's success event: its own line has to be gone by
    // then and the second one's still there. The address tells the two commands apart, as both
    // carry the same name.
    AbstractCommand::ExecuteSuccessEvent.Add([&](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
        if (kind == Kind::Response && &c == first.get()) linesAtFirstReply = StashLines();
    });
    first->Execute();
    second->Execute();
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 2; }));
    EXPECT_EQ(StashLines(), (std::vector<std::string>{first->GetStashInfo(), second->GetStashInfo()}));

    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return responses.size() == 2; }));
    EXPECT_EQ(linesAtFirstReply, std::vector<std::string>{second->GetStashInfo()});
    EXPECT_FALSE(engine::Files::Exists(StashPath()));
}

TEST_F(NetworkManagerTest, ALineIsWrittenOnlyOutsideAGuideAndRemovedByTheReplyOfTheCommandThatWroteIt) {
    ConnectAndOpen();
    // Number 4 is for the command of the second half, which is sent after the first three replies
    // have been released.
    for (int n = 1; n <= 4; ++n) server.AddFault(Fault(FaultKind::Hold, n, "change_setting"));
    auto beforeGuide = Setting("music");
    beforeGuide->Execute();
    guiding = true;
    auto duringGuide = Setting("sound");
    duringGuide->Execute();
    guiding = false;
    // The third command goes out with ReConnectAfterDisconnect off, which stops the stash line and
    // not the request: the server still receives three frames.
    manager->ReConnectAfterDisconnect = false;
    Setting("effects")->Execute();
    manager->ReConnectAfterDisconnect = true;
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 3; }));
    EXPECT_EQ(StashLines(), std::vector<std::string>{beforeGuide->GetStashInfo()})
        << "nothing is stashed during a guide or with the stash switched off";

    // A guide starts before the replies come: the line written before it still goes with its reply.
    guiding = true;
    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return responses.size() == 3; }));
    EXPECT_FALSE(engine::Files::Exists(StashPath()));

    // The other way round: sent during a guide, answered after it. Its reply removes no other command's line,
    // even one with the same id.
    auto unstashed = Setting("voice");
    unstashed->Execute();
    guiding = false;
    // sameId is written to the stash by hand and not executed, so the one reply that comes belongs
    // to unstashed. A removal by id without regard to who wrote the line would delete this one.
    auto sameId = Setting("voice");
    sameId->Id = unstashed->Id;
    NetworkManager::StashCommand(*sameId);
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return responses.size() == 4; }));
    EXPECT_EQ(StashLines(), std::vector<std::string>{sameId->GetStashInfo()});
}

TEST_F(NetworkManagerTest, RemoveCommandTakesTheLastLineOfTheIdAndKeepsWhatDoesNotParse) {
    auto a = Setting("a");
    auto b = Setting("b");
    auto older = Setting("a-older");
    // Same id, other content: this shows that a line is found by its id, and which one goes when
    // two match.
    older->Id = a->Id;
    const std::string junk = "{not a stash line";
    // Written by another build: "\r\n" line ends.
    ASSERT_TRUE(engine::Files::WriteText(StashPath(), older->GetStashInfo() + "\r\n" + junk + "\r\n" +
                                                          b->GetStashInfo() + "\r\n" + a->GetStashInfo() + "\r\n"));
    // A crash after the temporary file was written and before the rename leaves the stash as it was.
    ASSERT_TRUE(engine::Files::WriteText(std::filesystem::path(StashPath()) += ".tmp", "{\"Id\":\"half"));
    EXPECT_EQ(StashLines().size(), 4u);

    NetworkManager::RemoveCommand(*a);
    EXPECT_EQ(StashLines(), (std::vector<std::string>{older->GetStashInfo(), junk, b->GetStashInfo()}))
        << "the later line of the two with the same id";
    // The whole file is written anew with "\n" after each line, so the "\r\n" ends are gone from
    // the lines that stay as well.
    EXPECT_EQ(*engine::Files::ReadAllText(StashPath()),
              older->GetStashInfo() + "\n" + junk + "\n" + b->GetStashInfo() + "\n");
    EXPECT_FALSE(engine::Files::Exists(std::filesystem::path(StashPath()) += ".tmp"));
    NetworkManager::RemoveCommand(*b);
    // This second removal for a takes older's line, since that carries the same id. The line that
    // does not parse stays, and with it the file, which would be deleted if its last line went.
    NetworkManager::RemoveCommand(*a);
    EXPECT_EQ(StashLines(), std::vector<std::string>{junk});
    NetworkManager::RemoveCommand(*a);  // no line left with its id
    EXPECT_EQ(StashLines(), std::vector<std::string>{junk});

    NetworkManager::StashCommand(*b);
    EXPECT_EQ(StashLines(), (std::vector<std::string>{junk, b->GetStashInfo()}));
    NetworkManager::DeleteStashCommandFile();
    EXPECT_FALSE(engine::Files::Exists(StashPath()));
    NetworkManager::RemoveCommand(*b);  // without a file: nothing
    NetworkManager::DeleteStashCommandFile();
    EXPECT_FALSE(engine::Files::Exists(StashPath()));
}

TEST_F(NetworkManagerTest, TheStashFollowsAFileChangedBehindItAndLeavesAnUnreadableOneAlone) {
    testsupport::LogCapture log;
    auto a = Setting("a");
    auto b = Setting("b");
    auto c = Setting("c");
    NetworkManager::StashCommand(*a);
    // Another writer (the login's replay) replaces the file between two sends.
    ASSERT_TRUE(engine::Files::WriteText(StashPath(), b->GetStashInfo() + "\n"));
    // Appends to what the file holds now. Lines remembered from the first send would bring a's
    // line back and lose b's.
    NetworkManager::StashCommand(*c);
    EXPECT_EQ(StashLines(), (std::vector<std::string>{b->GetStashInfo(), c->GetStashInfo()}));
    ASSERT_TRUE(engine::Files::Delete(StashPath()));
    NetworkManager::RemoveCommand(*c);
    EXPECT_FALSE(engine::Files::Exists(StashPath())) << "nothing to remove from";
    NetworkManager::StashCommand(*a);
    EXPECT_EQ(StashLines(), std::vector<std::string>{a->GetStashInfo()});

    // A stash that cannot be read is neither replaced nor removed from.
    ASSERT_TRUE(engine::Files::Delete(StashPath()));
    // A directory with the stash's name exists and cannot be read as text, which gives a stash
    // that is there and fails to read.
    std::filesystem::create_directory(StashPath());
    NetworkManager::StashCommand(*b);
    EXPECT_TRUE(log.Contains("cannot be read; the command is not stashed"));
    NetworkManager::RemoveCommand(*b);
    EXPECT_TRUE(std::filesystem::is_directory(StashPath()));
}

TEST_F(NetworkManagerTest, TheHeartBeatStartsInTheFrameTheGameIsEnteredThenEveryInterval) {
    // Counts the send events, not what the server received: this test opens no connection.
    const auto heartBeats = [&] { return std::count(sent.begin(), sent.end(), "heart_beat"); };
    RunSeconds(5);
    EXPECT_EQ(heartBeats(), 0) << "not before the game has been entered";

    entered = true;
    h.Step();
    EXPECT_EQ(heartBeats(), 1) << "at once";
    // 14.85 s and then 0.2 s more make 15.05 s, so the interval of 15 s ends between the two
    // checks. Frames of 0.05 s are short enough to tell the two apart.
    RunSeconds(14.85, 0.05);
    EXPECT_EQ(heartBeats(), 1);
    RunSeconds(0.2, 0.05);
    EXPECT_EQ(heartBeats(), 2) << "15 s of real time later";
    // Real time, whatever the time scale.
    h.SetTimeScale(0.1);
    // At the scale 0.1 these 15.1 s are 1.51 s of scaled time; an interval counted in that would
    // not bring a third heartbeat.
    RunSeconds(15.1, 0.05);
    EXPECT_EQ(heartBeats(), 3);
    EXPECT_EQ(manager->PendingRequestCount(), 3u) << "never answered: the connection is closed";
    EXPECT_FALSE(engine::Files::Exists(StashPath())) << "heartbeats are never stashed";
}

TEST_F(NetworkManagerTest, ForAiTheHeartBeatRunsBeforeTheGameIsEnteredAndItsEarlyReplyIsNoHeartBeat) {
    ConnectAndOpen();
    server.Reply("heart_beat", ordered_json{{"md5", "d41d8c"}, {"refresh_table", true}});
    // UsedForAi alone starts the heartbeat here; entered is still false, so the reply comes before
    // the entry. Its contents are taken over all the same, as the checks of the md5 and the table
    // flag show.
    manager->UsedForAi = true;
    ASSERT_TRUE(Until([&] { return !responses.empty(); }));
    EXPECT_EQ(server.Requests().at(0).parameters, (ordered_json{{"time", 1000}, {"player_id", "p1"}}));
    EXPECT_EQ(AbstractUserCommand::TheLatestMd5, "d41d8c");
    EXPECT_TRUE(AbstractUserCommand::NeedReloadServerTables);
    EXPECT_EQ(reconnectViews, std::vector<std::string>{"heart_beat"}) << "a reply before the game is entered";
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), -1) << "and it does not count as a heartbeat";

    user->UpdateTime = 1010;
    entered = true;
    // By this frame the clock's 1010 is taken as the start of the silence, though no heartbeat
    // reply has counted yet. With -1 left in place there would be no time to measure from.
    h.Step();
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), 1010) << "the silence is counted from the entry";
    user->UpdateTime = 1020;
    Setting("music")->Execute();
    ASSERT_TRUE(Until([&] { return responses.size() == 2; }));
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), 1010) << "only a heartbeat counts";
    HeartBeatReply();
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), 1020);
    EXPECT_EQ(reconnectViews.size(), 1u);
}

TEST_F(NetworkManagerTest, SilenceRaisesTheNoticeEverySecondAndSuspendsBeyondTheLimit) {
    HeartBeatAt1000();
    user->UpdateTime = 1044;
    RunSeconds(1);
    user->UpdateTime = 1045;
    // One check per second: the single second at 1044 (44 s) hides the notice and each of the two
    // at 1045 (45 s) shows it, hence one false and two true.
    RunSeconds(2);
    EXPECT_EQ(notices, (std::vector<bool>{false, true, true})) << "shown from 45 s on, every second";
    notices.clear();
    user->UpdateTime = 1090;
    RunSeconds(1);
    EXPECT_EQ(notices, std::vector<bool>{true});
    EXPECT_FALSE(manager->Suspended()) << "exactly 90 s is not beyond the limit";
    EXPECT_TRUE(trace.empty());

    notices.clear();
    user->UpdateTime = 1091;
    RunSeconds(1);
    EXPECT_TRUE(manager->Suspended());
    EXPECT_EQ(notices, (std::vector<bool>{true, false})) << "the suspension hides the notice";
    EXPECT_EQ(trace, std::vector<std::string>{"suspended"}) << "no connection open: at once";

    // Suspended: no more checks and no heartbeat.
    sent.clear();
    // 20 s is longer than the heartbeat's interval of 15 s, so a heartbeat still running would
    // have been sent.
    RunSeconds(20);
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_TRUE(sent.empty());
}

// A server that takes the socket and holds every heartbeat reply: the silence counts from the first heartbeat
// sent, so the notice and the suspension come at their usual times instead of never.
TEST_F(NetworkManagerTest, AServerThatNeverAnswersAHeartBeatGetsTheNoticeAndTheSuspensionOnTime) {
    ConnectAndOpen();
    // Within the 91 s to the suspension heartbeats fall due at 0, 15, 30, 45, 60, 75 and 90 s, so
    // ten faults are enough to leave each one unanswered.
    for (int n = 1; n <= 10; ++n) server.AddFault(Fault(FaultKind::Hold, n, "heart_beat"));
    entered = true;
    h.Step();
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), 1000) << "from the first heartbeat sent";
    int firstNotice = -1;
    int suspendedAt = -1;
    for (int second = 1; second <= 95 && suspendedAt < 0; ++second) {
        // Set before the second is run, so the check in that second sees a silence of just as many
        // seconds as the loop has counted: 45 gives the first notice, 90 is still allowed, 91
        // suspends.
        user->UpdateTime = 1000 + second;  // the player-state tick's clock
        notices.clear();
        RunSeconds(1);
        if (firstNotice < 0 && std::find(notices.begin(), notices.end(), true) != notices.end()) firstNotice = second;
        if (manager->Suspended()) suspendedAt = second;
    }
    EXPECT_EQ(firstNotice, 45);
    EXPECT_EQ(suspendedAt, 91);
    // The connection is open this time, so the event waits for its close and may come some frames
    // after Suspended is set.
    ASSERT_TRUE(Until([&] { return !trace.empty() && trace.back() == "suspended"; })) << "the dialogue's event";
    EXPECT_GE(server.HeldCount(), 6u) << "every heartbeat went out and stayed unanswered";
}

TEST_F(NetworkManagerTest, DuringABattleTheNoticeComesButTheSuspensionWaitsUntilItIsAllowedAgain) {
    HeartBeatAt1000();
    manager->SetCanSuspend(false);
    // 200 s of silence is more than twice the limit, and still there are three notices and no
    // suspension while SetCanSuspend is false. The excess is not forgotten: the next check after
    // it is allowed again finds it.
    user->UpdateTime = 1200;
    RunSeconds(3);
    EXPECT_EQ(notices, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(manager->Suspended());
    manager->SetCanSuspend(true);
    RunSeconds(1);
    EXPECT_TRUE(manager->Suspended()) << "in the first second after the battle";
    EXPECT_EQ(trace, std::vector<std::string>{"suspended"});
}

TEST_F(NetworkManagerTest, AfterRegainedFocusTheFirstExcessGivesTheHeartBeatOneMoreChance) {
    HeartBeatAt1000();
    h.Focus(false);
    h.Focus(true);
    h.Step();
    EXPECT_EQ(trace, std::vector<std::string>{"closed"}) << "a closed connection raises its state once more";
    trace.clear();
    // 91 s is beyond the limit, but after the regained focus this first excess moves the last
    // heartbeat to 45 s before now, to 1046. At 1137 the silence is 91 s again, and the one chance
    // is used up.
    user->UpdateTime = 1091;
    RunSeconds(1);
    EXPECT_FALSE(manager->Suspended());
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), 1091 - 45);
    notices.clear();
    RunSeconds(1);
    EXPECT_FALSE(manager->Suspended()) << "45 s back: not suspended";
    EXPECT_TRUE(manager->IsReconnecting()) << "the raised state started a reconnection";
    EXPECT_TRUE(notices.empty()) << "no unstable notice while reconnecting";
    user->UpdateTime = 1091 + 46;
    RunSeconds(1);
    EXPECT_TRUE(manager->Suspended()) << "the second excess suspends";
}

TEST_F(NetworkManagerTest, SuspendingClosesTheConnectionWithByeAndRaisesTheEventAfterTheClose) {
    testsupport::LogCapture log;
    ConnectAndOpen();
    HeartBeatAt1000();
    bool finished = false;
    // The call returns before the connection is closed. Both the callback and the event wait for
    // the close, which trace records first.
    manager->NetWorkSuspend([&] { finished = true; });
    EXPECT_TRUE(trace.empty()) << "waits for the close";
    ASSERT_TRUE(Until([&] { return !trace.empty() && trace.back() == "suspended"; }));
    EXPECT_EQ(trace, (std::vector<std::string>{"closed", "suspended"}));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains("~WebSocket closed code:1000message:Bye!"));

    // Already closed: the event comes at once, without a frame.
    trace.clear();
    finished = false;
    manager->NetWorkSuspend([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(trace, std::vector<std::string>{"suspended"});
    // Refused during a battle.
    manager->SetCanSuspend(false);
    // A refused call drops its callback as well, so trace keeps the one entry of the call before.
    manager->NetWorkSuspend([&] { trace.push_back("refused"); });
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(NetworkManagerTest, DisablingForgetsThePendingRequestsAndTheConnectionAndEnablingStartsAgain) {
    entered = true;
    h.Step();
    ASSERT_EQ(manager->PendingRequestCount(), 1u);
    EXPECT_EQ(NetworkManager::Instance(), manager);
    manager->SetEnabled(false);
    EXPECT_EQ(NetworkManager::Instance(), nullptr);
    EXPECT_EQ(manager->PendingRequestCount(), 0u);
    EXPECT_EQ(manager->GetConnectWebSocket(), nullptr);
    // Disabling is not expected to change this value, so it is read afterwards; the reply at 1005
    // would move it if the manager still listened to the success event.
    const int64_t anchored = manager->LastHeartBeatUpdateTime();
    user->UpdateTime = 1005;
    HeartBeatReply();
    EXPECT_EQ(manager->LastHeartBeatUpdateTime(), anchored) << "the success watcher is gone";
    sent.clear();
    RunSeconds(20);
    EXPECT_TRUE(sent.empty()) << "and the heartbeat";

    // No frame is stepped between this and the check, so the heartbeat goes out within the
    // enabling itself.
    manager->SetEnabled(true);
    EXPECT_EQ(NetworkManager::Instance(), manager);
    EXPECT_EQ(sent, std::vector<std::string>{"heart_beat"});

    // The scene's singleton hands a manager its connection and the way to the player state.
    auto* node = h.Engine().GetScene("Main")->CreateRoot("Second");
    // The node stays inactive until the singleton's fields are set: once it is activated, the
    // manager is found to have the connection and the function for the player state, without a
    // frame in between.
    node->SetActive(false);
    auto* secondConnection = node->AddComponent<ConnectWebSocket>();
    auto* second = node->AddComponent<NetworkManager>();
    auto* singleton = node->AddComponent<NetworkConnectWebSocketSingleton>();
    singleton->NetworkManagerField = second;
    singleton->ConnectWebSocketField = secondConnection;
    node->SetActive(true);
    EXPECT_EQ(second->GetConnectWebSocket(), secondConnection);
    ASSERT_TRUE(second->GetUserDataFunc);
    EXPECT_EQ(second->GetUserDataFunc(), user);
}

}  // namespace

namespace {

// The reconnection over the loopback server: the game has been entered, so a drop starts it.
class ReconnectionTest : public NetworkManagerTest {
protected:
    void SetUp() override {
        // The base comes first: it resets the statics and creates the manager that the lines below
        // change.
        NetworkManagerTest::SetUp();
        design.Load();
        InstallUserDataLoadingHooks();
        GameConfig::LOGIN_IP = "127.0.0.1";
        GameConfig::LOGIN_PORT = server.Port();
        // The re-login replaces UserDataInstance with the player of its reply, so the manager has
        // to read the static each time; the fixture's user would then be the old object.
        manager->GetUserDataFunc = [] { return UserDataUpdateManager::UserDataInstance; };
        NetworkManager::SocketReconnectEvent.Add([this](bool on) { masks.push_back(on); });
        server.Reply("login", [](const GameServer::Request& r) {
            // rfind with the position 0 matches at the very start or nowhere, so "reconnect" and
            // "reconnect_onFocus" get a player, while "useless" and a login without a kind get an
            // empty object.
            const std::string kind = r.parameters.value("if_login_retry", "");
            if (kind.rfind("reconnect", 0) != 0) return ordered_json::object();
            return ordered_json::parse(R"({"server_time":1000,"player":{"id":"p1","update_time":1000}})");
        });
    }
    void TearDown() override {
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
        // A test may end in the middle of a reconnection, with Suspend still true, and the static
        // would carry that into the next one.
        CanSuspendMainThreadDelegateAction::ResetStaticFields();
        UserDataLoading::Hooks::Clear();
        NetworkManagerTest::TearDown();
    }

    // The requests after the first n, as "name" or "name:kind" for logins.
    std::vector<std::string> NamesFrom(size_t n) const {
        std::vector<std::string> names;
        const auto requests = server.Requests();
        // n counts all requests, the heartbeats among them, so it has to come from
        // server.RequestCount() and not from the size of an earlier result. The heartbeats are
        // left out because their place between the other requests depends on the timing.
        for (size_t i = n; i < requests.size(); ++i) {
            if (requests[i].name == "heart_beat") continue;
            names.push_back(requests[i].name == "login"
                                ? "login:" + requests[i].parameters.value("if_login_retry", std::string())
                                : requests[i].name);
        }
        return names;
    }

    testsupport::PlayerDesignData design;
    // true when the waiting mask goes up, false when it comes down. A last entry of false is how
    // the tests see that the reconnection is over.
    std::vector<bool> masks;
};

}  // namespace

TEST_F(ReconnectionTest, ADropResendsThePendingCommandsBetweenTheTwoLogins) {
    ConnectAndOpen();
    entered = true;
    // The first command's reply never comes; the second's frame ends the connection.
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    server.AddFault(Fault(FaultKind::DropBeforeReply, 2, "change_setting"));
    // The resent replies wait, so the stash can be seen between the logins.
    for (int n = 3; n <= 5; ++n) server.AddFault(Fault(FaultKind::Hold, n, "change_setting"));
    Setting("a")->Execute();
    Setting("b")->Execute();
    ASSERT_TRUE(Until([&] { return connection->RequestStatus() == RequestStates::Aborted; }));
    EXPECT_TRUE(manager->IsReconnecting());
    EXPECT_TRUE(CanSuspendMainThreadDelegateAction::Suspend);
    // Taken after the drop, so that the names from here on belong to the reconnection.
    const size_t before = server.RequestCount();

    // Applied locally and stashed, but not sent while reconnecting.
    Setting("c")->Execute();
    EXPECT_EQ(StashLines().size(), 3u);
    // 1.75 s stays one frame of a quarter second short of the 2 s.
    RunSeconds(1.75);
    EXPECT_EQ(server.RequestCount(), before) << "the first attempt comes 2 s after the drop";
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Aborted);

    // Three held resends and, as the fourth, the reply held for a on the first connection, which
    // has not been released. The six names are the configuration, the first login, three settings
    // and the second login.
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 3 + 1 && NamesFrom(before).size() >= 6; }));
    EXPECT_EQ(NamesFrom(before), (std::vector<std::string>{"get_config", "login:useless", "change_setting",
                                                           "change_setting", "change_setting", "login:reconnect"}));
    const auto requests = server.Requests();
    std::vector<std::string> resent;
    int64_t lastId = 0;
    for (size_t i = before; i < requests.size(); ++i) {
        if (requests[i].name != "change_setting") continue;
        // The setting object has one member, so its first key is the name that tells which command
        // was resent.
        resent.push_back(requests[i].parameters["setting"].begin().key());
        EXPECT_GT(requests[i].sequenceId, lastId) << "new sequence ids, ascending";
        lastId = requests[i].sequenceId;
    }
    EXPECT_EQ(resent, (std::vector<std::string>{"a", "b", "c"})) << "in sequence order";
    EXPECT_EQ(StashLines().size(), 3u) << "exactly the resent commands' lines";

    // Releases the three resends' replies together with the one held on the first connection. That
    // connection is gone, so a is answered by its resend alone and the responses stay at three.
    server.ReleaseHeld();
    ASSERT_TRUE(Until([&] { return !masks.empty() && !masks.back() && manager->PendingRequestCount() == 0; }));
    std::erase(responses, "heart_beat");  // the heartbeat the re-login starts again
    EXPECT_EQ(responses, (std::vector<std::string>{"change_setting", "change_setting", "change_setting"}))
        << "each command answered once";
    EXPECT_TRUE(StashLines().empty());
    EXPECT_FALSE(manager->IsReconnecting());
    EXPECT_FALSE(CanSuspendMainThreadDelegateAction::Suspend);
    EXPECT_EQ(masks, (std::vector<bool>{true, false}));
}

// A reply that does not come while later replies do was lost on a connection that stays open: after the
// notice time (45 s of the server clock) the connection is closed and reopened, and the re-login sends the
// request again. A heartbeat's lost reply waits for nothing.
TEST_F(ReconnectionTest, ARequestUnansweredForTheNoticeTimeWhileOthersAreAnsweredIsSentAgainOnANewConnection) {
    ConnectAndOpen();
    entered = true;
    RunSeconds(0.5);
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    server.AddFault(Fault(FaultKind::Hold, 2, "heart_beat"));
    // a's reply is held and b's is not, so b's answer shows that the connection still works while
    // a's reply is lost.
    Setting("a")->Execute();
    Setting("b")->Execute();
    ASSERT_TRUE(Until([&] { return std::count(responses.begin(), responses.end(), "change_setting") == 1; }));
    const size_t before = server.RequestCount();
    // 1044 is 44 s after a was sent at 1000, one short of the notice time. The 1.25 s give the
    // check, which runs every second, at least one turn.
    user->UpdateTime = 1044;
    RunSeconds(1.25);
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Finished) << "44 s after it was sent";
    EXPECT_EQ(server.RequestCount(), before);

    user->UpdateTime = 1045;
    // The held heartbeat may be the one the re-login starts (a busy machine's frames get there first): it
    // stays unanswered and keeps nothing waiting, so the wait is for every other reply.
    ASSERT_TRUE(Until([&] {
        return !manager->IsReconnecting() && !manager->AwaitingReply() &&
               std::count(responses.begin(), responses.end(), "change_setting") == 2 && NamesFrom(before).size() >= 4;
    })) << "reconnecting " << manager->IsReconnecting() << ", awaiting " << manager->AwaitingReply()
        << ", replies " << ::testing::PrintToString(responses) << ", sent " << ::testing::PrintToString(NamesFrom(before));
    EXPECT_EQ(NamesFrom(before),
              (std::vector<std::string>{"get_config", "login:useless", "change_setting", "login:reconnect"}));
    // a, b, and a once more: b was answered and is no longer pending, so the re-login does not
    // repeat it.
    std::vector<std::string> settings;
    for (const auto& request : server.Requests())
        if (request.name == "change_setting") settings.push_back(request.parameters["setting"].begin().key());
    EXPECT_EQ(settings, (std::vector<std::string>{"a", "b", "a"}));
    ASSERT_EQ(server.Loopback().ClientCloses().size(), 1u);
    EXPECT_EQ(server.Loopback().ClientCloses()[0].code, 1000);
}

// The server marks a command it applies once per sequence of attempts: the re-login's resend of a request it
// applied is answered with the first answer; the same message twice is applied once; a second command with
// the same parameters on the same connection is another command.
TEST_F(ReconnectionTest, ACommandMarkedOnceIsAppliedOncePerSequenceOfTheClientsAttempts) {
    // Written on the server's thread by the reply handler and read on the test's, hence atomic.
    std::atomic<int> applied = 0;
    server.Reply("change_setting", [&](const GameServer::Request&) { return ordered_json{{"applied", ++applied}}; });
    server.ApplyOnce("change_setting");
    ConnectAndOpen();
    entered = true;
    RunSeconds(0.5);
    // The server applies the command and the connection drops in place of the reply, so to the
    // client the request is unanswered and is sent again after the re-login.
    server.AddFault(Fault(FaultKind::DropBeforeReply, 1, "change_setting"));
    Setting("a")->Execute();
    ASSERT_TRUE(Until([&] {
        return std::count(responses.begin(), responses.end(), "change_setting") == 1 && !manager->IsReconnecting();
    }));
    EXPECT_EQ(applied, 1) << "received twice, applied once";

    // Number 3 is the new command: the first change_setting was the original and the second its
    // resend. Doubled on the wire, it brings the received messages to 4 and the applied commands
    // to 2.
    server.AddWireFault({GameServer::Direction::FromClient, GameServer::WireFaultKind::Duplicate, 3, "change_setting"});
    Setting("a")->Execute();
    ASSERT_TRUE(Until([&] { return std::count(responses.begin(), responses.end(), "change_setting") == 2; }));
    RunSeconds(0.5);
    EXPECT_EQ(applied, 2) << "another command, its message twice";
    size_t received = 0;
    for (const auto& request : server.Requests()) received += request.name == "change_setting";
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(std::count(responses.begin(), responses.end(), "change_setting"), 2);
}

// Without a later reply the connection as a whole is silent: the silence check's notice, no reopening.
TEST_F(ReconnectionTest, ARequestUnansweredOnASilentConnectionIsLeftToTheSilenceCheck) {
    ConnectAndOpen();
    entered = true;
    for (int n = 1; n <= 10; ++n) server.AddFault(Fault(FaultKind::Hold, n, "heart_beat"));
    server.AddFault(Fault(FaultKind::Hold, 1, "change_setting"));
    RunSeconds(0.5);
    Setting("a")->Execute();
    // The first heartbeat's reply and the setting's, so no reply at all comes after the setting
    // was sent.
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 2; }));
    // 60 s lies between the notice at 45 s and the suspension beyond 90 s, so the notice is to be
    // expected and the suspension is not.
    user->UpdateTime = 1060;
    RunSeconds(2.25);
    EXPECT_EQ(connection->RequestStatus(), RequestStates::Finished);
    EXPECT_TRUE(server.Loopback().ClientCloses().empty());
    ASSERT_FALSE(notices.empty());
    EXPECT_TRUE(notices.back()) << "the unstable notice";
}

// The connection closes after the login and before the game is entered: nothing watched it then, so the
// entry itself starts the reconnection, and what was executed meanwhile reaches the server after the re-login.
TEST_F(ReconnectionTest, AConnectionLostBeforeTheEntryIsReopenedOnEntry) {
    testsupport::LogCapture log;
    ConnectAndOpen();
    // By its number: the server's thread may not have registered the upgrade the client has seen answered,
    // and only a numbered connection waits for that.
    server.Loopback().Drop(1);
    ASSERT_TRUE(Until([&] { return connection->RequestStatus() == RequestStates::Aborted; }));
    // Longer than the 2 s after which a reconnection makes its first attempt, so one that had
    // started would be seen.
    RunSeconds(3);
    EXPECT_FALSE(manager->SocketNeedReconnect()) << "no reconnection before the entry";
    Setting("a")->Execute();
    EXPECT_EQ(manager->PendingRequestCount(), 1u) << "kept, with nowhere to go";

    entered = true;
    const double entry = h.Engine().RealtimeSinceStartup();
    h.Step();
    EXPECT_TRUE(manager->SocketNeedReconnect()) << "the entry starts the reconnection";
    double attempt = -1;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // The first log line of an attempt gives its time on the engine's clock. The check
            // below allows 0.1 s, two frames of 0.05 s, on top of the 2 s.
            if (attempt < 0 && log.Contains("GCLog:尝试重连中")) attempt = h.Engine().RealtimeSinceStartup();
            return attempt >= 0;
        },
        200, 0.05));
    EXPECT_LE(attempt - entry, 2.0 + 0.1) << "the first attempt within 2 s of the entry";
    ASSERT_TRUE(Until([&] { return !masks.empty() && !masks.back() && manager->PendingRequestCount() == 0; }));
    EXPECT_EQ(NamesFrom(0),
              (std::vector<std::string>{"get_config", "login:useless", "change_setting", "login:reconnect"}));
    EXPECT_FALSE(engine::Files::Exists(StashPath()));
}

TEST_F(ReconnectionTest, OneReconnectionAtATimeAndNoneInsideTheMaintenanceWindow) {
    testsupport::LogCapture log;
    entered = true;
    int reloads = 0;
    NetworkManager::NeedReloadBecauseServerMaintenanceEvent.Add([&] { ++reloads; });
    // Raised by hand and twice, without any socket: the second event meets a reconnection that is
    // already under way and must not log another start.
    connection->NetWorkStateChangEvent.Invoke(RequestStates::Aborted);
    connection->NetWorkStateChangEvent.Invoke(RequestStates::Aborted);
    EXPECT_EQ(log.Entries().size() > 0, true);
    size_t started = 0;
    for (const auto& e : log.Entries()) started += e.text == "GCLog:Socket Aborted，尝试开始重连" ? 1 : 0;
    EXPECT_EQ(started, 1u);
    // Ends the reconnection started above, so that the flags and requests checked below can come
    // from TrySocketReconnect alone.
    manager->NetWorkSuspend(nullptr);
    RunSeconds(0.5);

    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The window reaches from 10 s ago to 10 minutes ahead, so the present lies inside it and the
    // attempt turns into the maintenance event.
    NetworkManager::ServerMaintenanceStartTime = now - 10;
    NetworkManager::ServerMaintenanceEndTime = now + 600;
    manager->TrySocketReconnect(false);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(log.Contains("服务器已经维护，取消重连，显示服务器维护信息弹窗"));
    EXPECT_FALSE(manager->SocketNeedReconnect());
    const size_t before = server.RequestCount();
    RunSeconds(3);
    EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(ReconnectionTest, TheConnectRoutineFailsOnEitherLimitAndASecondCallStopsTheFirst) {
    std::vector<std::string> outcomes;
    // Nothing listens on the port: no open within 6 s.
    GameConfig::LOGIN_PORT = 1;
    // This attempt goes to a port without a listener and is stopped by the second call. Neither of
    // its callbacks may run, not even the one for failure, which is why outcomes holds "connected"
    // alone.
    NetworkManager::NetworkConnect([&] { outcomes.push_back("first connected"); },
                                   [&] { outcomes.push_back("first failed"); });
    GameConfig::LOGIN_PORT = server.Port();
    NetworkManager::NetworkConnect([&] { outcomes.push_back("connected"); }, [&] { outcomes.push_back("failed"); });
    ASSERT_TRUE(Until([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes, std::vector<std::string>{"connected"});

    outcomes.clear();
    // The second get_config, because the connect above has used the first. The socket opens this
    // time and the configuration does not come, so it is the other limit that ends the attempt.
    server.AddFault(Fault(FaultKind::Hold, 2, "get_config"));
    NetworkManager::NetworkConnect([&] { outcomes.push_back("connected"); }, [&] { outcomes.push_back("failed"); });
    ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
    // 2.5 s and 0.75 s more make 3.25 s, with the limit of 3 s in between.
    RunSeconds(2.5);
    EXPECT_TRUE(outcomes.empty());
    RunSeconds(0.75);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"}) << "no configuration reply within 3 s";
}

TEST_F(ReconnectionTest, TheRequestsOfTheConfigurationAndTheReLogin) {
    NetworkManager::Hooks::LoginToken = [] { return std::string("tok"); };
    const auto config = NetworkManager::CreateGetConfigRequest();
    ASSERT_EQ(config[0], "get_config");
    std::vector<std::string> keys;
    // ordered_json keeps the members in the order they were put in, so this compares the order of
    // the keys too.
    for (const auto& [key, value] : config[1].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"time_zone", "client_version", "os_version", "channel", "device_id",
                                              "device_type", "device_name", "device_model", "distro", "language",
                                              "game_language", "c", "support_zip", "connect_address", "package_name"}));
    EXPECT_EQ(config[1]["connect_address"], "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(config[1]["support_zip"], true);
    EXPECT_EQ(
        NetworkManager::GetLoginRequestInfo("reconnect_onFocus").dump(),
        R"(["login",{"player_id":"p1","login_token":"tok","if_login_retry":"reconnect_onFocus","client_version":"0"}])");
    NetworkManager::Hooks::LoginToken = nullptr;

    struct Case {
        const char* package;
        bool prelaunch;
        const char* name;
    };
    // The first row's package contains both zoqkrgp and zoqkrone and gets the Google name, so
    // zoqkrgp decides. For a package with neither, the prelaunch name ends in Android where the
    // other ends in Google.
    for (const Case& c : {Case{"com.x.zoqkrgp.zoqkrone", false, "VersionInfo-International-KR-Google"},
                          Case{"com.x.zoqkrgp", true, "VersionInfo-International-KR-Prelaunch-Google"},
                          Case{"com.x.zoqkrone", false, "VersionInfo-International-KR-OneStore"},
                          Case{"com.x.zoqkrone", true, "VersionInfo-International-KR-Prelaunch-OneStore"},
                          Case{"com.x.game", false, "VersionInfo-International-Google"},
                          Case{"com.x.game", true, "VersionInfo-International-Prelaunch-Android"}})
        EXPECT_EQ(NetworkManager::GetVersionName(c.package, c.prelaunch), c.name) << c.package;
    EXPECT_TRUE(PackageName::PackageBelongsToKR("a.zoqkrone"));
    EXPECT_FALSE(PackageName::PackageBelongsToKR("com.halvorn.torvik"));
}

namespace {

// One row of the reconnection's fault table: the faults the server applies to the script below, whether they
// cost the connection, how often the server applies the counter (delivery is at least once: a request whose
// reply a fault lost is sent again after the re-login), and whether a command is executed between the two
// re-login replies (the reconnection's login reply is held until it has been).
struct FaultRow {
    const char* name;
    std::vector<Fault> faults;
    bool reconnects;
    int32_t counterApplied;
    // The default lets the rows that execute nothing between the logins leave this out.
    bool betweenLogins = false;
};

// GoogleTest prints a parameter with this operator, so a failure shows the row's name.
std::ostream& operator<<(std::ostream& out, const FaultRow& row) { return out << row.name; }

const std::string Counter(GameServer::CounterWireName);

// The script, once the first heartbeat has been answered (so that nothing else is on the wire): a setting and
// the server's counter, and once the counter's fate is known two more settings, all stashable; the server
// applies each setting it receives and hands its own state back in the reconnection's login reply. The last
// write wins, so the server's state (and with it the mirror) is the same whichever replies a fault cost.
class ReconnectionFaultTest : public ReconnectionTest, public ::testing::WithParamInterface<FaultRow> {
protected:
    void SetUp() override {
        ReconnectionTest::SetUp();
        // The attempts' spacing has its own test; here it only stretches each row.
        manager->ReconnectInterval = 0.25;
        // Both run on the server's thread, under its lock.
        auto settings = std::make_shared<ordered_json>(ordered_json::object());
        // Both handlers hold the shared_ptr, so the settings live as long as either of them.
        // Writing key by key makes the later value win: music true and then music false leave
        // false, also when both are sent again.
        server.Reply("change_setting", [settings](const GameServer::Request& r) {
            for (const auto& [key, value] : r.parameters["setting"].items()) (*settings)[key] = value;
            return ordered_json::object();
        });
        server.Reply("login", [settings](const GameServer::Request& r) {
            if (r.parameters.value("if_login_retry", "").rfind("reconnect", 0) != 0) return ordered_json::object();
            return ordered_json{{"server_time", 1000},
                                {"player", {{"id", "p1"}, {"update_time", 1000}, {"setting", *settings}}}};
        });
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            // Each command should give one local success and one answer. The counts are kept per
            // command, so a second answer to one cannot hide the lack of an answer to another.
            if (c.Name() == "change_setting" || c.Name() == Counter)
                ++(kind == Kind::LocalCheckSuccess ? applied : answered)[&c];
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t) {
            // A refusal by the server ends the request as a success does, so it counts as an
            // answer; a failure of another kind does not.
            if (kind == Kind::Server) ++answered[&c];
        });
    }

    // Waits until every frame the server sent on the current connection has been handled.
    bool Flush() {
        bool marked = false;
        const EventToken token = connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        const bool ok = Until([&] { return marked; });
        // The handler refers to the local marked, so it has to be taken off before the function
        // returns, also after a timeout.
        connection->Off("marker", token);
        return ok;
    }

    size_t Received(const std::string& name) const {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.name == name ? 1 : 0;
        return n;
    }

    // Keyed by address, which is unique as long as the commands live; the shared pointers in the
    // test's script hold them to its end.
    std::map<AbstractCommand*, int> applied;
    std::map<AbstractCommand*, int> answered;
};

}  // namespace

TEST_P(ReconnectionFaultTest, EachCommandIsAnsweredOnceAndTheStashEndsEmpty) {
    const FaultRow& row = GetParam();
    ConnectAndOpen();
    entered = true;
    // The one response is the heartbeat's. The faults are added after it, when no request is under
    // way that they could hit by accident.
    ASSERT_TRUE(Until([&] { return manager->LastHeartBeatUpdateTime() == 1000 && responses.size() == 1; }));
    for (const Fault& fault : row.faults) server.AddFault(fault);
    const auto counter = std::make_shared<testsupport::CounterCommand>(1000, user);
    std::vector<std::shared_ptr<AbstractCommand>> script;
    std::vector<std::string> stashed;
    const auto run = [&](const std::vector<std::shared_ptr<AbstractCommand>>& commands) {
        for (const auto& command : commands) {
            command->Execute();
            stashed.push_back(command->GetStashInfo());
            script.push_back(command);
        }
    };
    run({std::make_shared<ChangeSettingCommand>(1000, user, "music", true), counter});
    // The counter's frame is the last on the wire until its fate is known, so a fault after its reply cannot
    // take the reply with it.
    ASSERT_TRUE(Until([&] {
        return Received(Counter) == 1 &&
               (answered[counter.get()] > 0 || manager->IsReconnecting() || server.HeldCount() > 0);
    }));
    // The second write to music is what makes the order visible in the result: a resend in the
    // wrong order would end with true.
    run({std::make_shared<ChangeSettingCommand>(1000, user, "sound", true),
         std::make_shared<ChangeSettingCommand>(1000, user, "music", false)});

    const auto allAnswered = [&] {
        for (const auto& command : script)
            if (answered[command.get()] == 0) return false;
        return true;
    };
    std::shared_ptr<ChangeSettingCommand> between;
    if (row.reconnects) {
        ASSERT_TRUE(Until([&] { return manager->IsReconnecting(); }));
        // While it reconnects the stash holds exactly the unanswered commands' lines, in send order.
        std::vector<std::string> unanswered;
        for (size_t i = 0; i < script.size(); ++i)
            if (answered[script[i].get()] == 0) unanswered.push_back(stashed[i]);
        EXPECT_EQ(StashLines(), unanswered);
        server.ReleaseHeld();  // a held reply goes to the dropped connection
        if (row.betweenLogins) {
            // The reconnection's login is held: its reply comes only once this command has been executed.
            ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
            between = std::make_shared<ChangeSettingCommand>(1000, user, "x", true);
            between->Execute();
            h.StepFrames(3);
            const auto requests = server.Requests();
            EXPECT_TRUE(std::none_of(requests.begin(), requests.end(), [](const auto& r) {
                return r.name == "change_setting" && r.parameters["setting"].contains("x");
            })) << "held until the resynchronisation is in place";
            script.push_back(between);
            stashed.push_back(between->GetStashInfo());
            server.ReleaseHeld();
        }
    }
    // The wait for the mask applies to the rows that reconnect; in the others masks stays empty,
    // and asking for its last entry would be wrong.
    ASSERT_TRUE(Until([&] {
        return allAnswered() && !manager->IsReconnecting() && manager->PendingRequestCount() == 0 &&
               (!row.reconnects || (!masks.empty() && !masks.back()));
    }));
    // A second answer to some command could still be under way, so the frames sent so far are
    // handled before the counts are compared with 1.
    ASSERT_TRUE(Flush());
    h.StepFrames(3);

    for (size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(applied[script[i].get()], 1) << "applied locally once: command " << i;
        EXPECT_EQ(answered[script[i].get()], 1) << "answered once: command " << i;
    }
    EXPECT_FALSE(engine::Files::Exists(StashPath())) << "no stash line is left";
    EXPECT_EQ(manager->PendingRequestCount(), 0u);
    EXPECT_FALSE(CanSuspendMainThreadDelegateAction::Suspend);
    const std::shared_ptr<UserData> mirror = UserDataUpdateManager::UserDataInstance;
    ASSERT_TRUE(mirror && mirror->Setting);
    Dict<bool> expected{{"music", false}, {"sound", true}};
    if (between) expected.insert_or_assign("x", true);
    EXPECT_EQ(*mirror->Setting, expected) << "as without faults; a command between the logins stays in the mirror";
    EXPECT_EQ(mirror != user, row.reconnects) << "the reconnection's login reply replaced the mirror";
    EXPECT_EQ(server.Counter(), row.counterApplied) << "how often the server applied the counter";
    EXPECT_EQ(counter->Counter, row.counterApplied) << "the reply that answered it";

    // Per connection: each setting at most once and in send order, and every setting reached the server.
    const auto requests = server.Requests();
    std::map<uint64_t, std::vector<std::string>> perConnection;
    std::map<std::string, size_t> carried;
    size_t heartBeatsReceived = 0;
    for (const auto& r : requests) {
        if (r.name == "heart_beat") ++heartBeatsReceived;
        if (r.name != "change_setting") continue;
        perConnection[r.connection].push_back(r.parameters["setting"].dump());
        ++carried[r.parameters["setting"].dump()];
    }
    std::vector<std::string> order;
    for (const auto& command : script)
        if (command->Name() == "change_setting") order.push_back(command->RequestData()[1]["setting"].dump());
    // next moves forward only, so a setting has to be found behind the one before it. With the
    // order music true, sound true, music false, a connection that carried just the last two
    // passes. If it carried sound twice, the second search would start at music false, run to the
    // end and fail.
    for (const auto& [id, names] : perConnection) {
        auto next = order.begin();
        for (const std::string& name : names) {
            next = std::find(next, order.end(), name);
            ASSERT_NE(next, order.end()) << "connection " << id << ": repeated or out of order";
            ++next;
        }
    }
    // As many different settings received as were executed, over all connections together: none
    // was lost.
    EXPECT_EQ(carried.size(), order.size());
    if (between) {
        EXPECT_EQ(carried[between->RequestData()[1]["setting"].dump()], 1u) << "sent once";
    }
    EXPECT_EQ(perConnection.size() > 1, row.reconnects);
    EXPECT_LE(heartBeatsReceived, static_cast<size_t>(std::count(sent.begin(), sent.end(), "heart_beat")))
        << "heartbeats are never resent";
}

// The rows whose counter reads 2 are the faults that cost a reply the server had already applied: the request
// is sent again after the re-login, and the protocol has no id by which the server could know it.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReconnectionFaultTest,
    ::testing::Values(
        FaultRow{"none", {}, false, 1}, FaultRow{"duplicate", {Fault(FaultKind::Duplicate, 1, Counter)}, false, 1},
        FaultRow{"dropBeforeReply", {Fault(FaultKind::DropBeforeReply, 1, Counter)}, true, 2},
        FaultRow{"dropAfterReply", {Fault(FaultKind::DropAfterReply, 1, Counter)}, true, 1},
        FaultRow{"close1001", {Fault(FaultKind::Close, 1, Counter, 1001, "Going away")}, true, 2},
        FaultRow{"dropDuringUselessLogin",
                 {Fault(FaultKind::DropBeforeReply, 1, Counter), Fault(FaultKind::DropBeforeReply, 1, "login")},
                 true,
                 2},
        FaultRow{"replyHeldPastTheDrop",
                 {Fault(FaultKind::Hold, 1, Counter), Fault(FaultKind::DropBeforeReply, 2, "change_setting")},
                 true,
                 2},
        FaultRow{"dropOfALaterCommand", {Fault(FaultKind::DropBeforeReply, 2, "change_setting")}, true, 1},
        FaultRow{"commandBetweenTheLogins",
                 {Fault(FaultKind::DropBeforeReply, 2, "change_setting"), Fault(FaultKind::Hold, 2, "login")},
                 true,
                 1,
                 true}),
    [](const ::testing::TestParamInfo<FaultRow>& info) { return std::string(info.param.name); });

TEST_F(ReconnectionTest, WithoutAnOpenWithinSixSecondsTheConnectFailsAndTheCallerMayTryAgain) {
    std::vector<std::string> outcomes;
    // The client reaches the server and its upgrade stays unanswered, so nothing is refused and
    // the time limit alone ends the attempt.
    server.Loopback().HoldUpgrades(true);
    NetworkManager::NetworkConnect([&] { outcomes.push_back("connected"); }, [&] { outcomes.push_back("failed"); });
    ASSERT_TRUE(Until([&] { return server.Loopback().HeldUpgradeCount() == 1; }));
    const double start = h.Engine().RealtimeSinceStartup();
    // Runs to 5.9 s after start and then 0.2 s more, so the limit of 6 s falls between the two
    // checks.
    RunSeconds(5.9 - (h.Engine().RealtimeSinceStartup() - start), 0.05);
    EXPECT_TRUE(outcomes.empty());
    RunSeconds(0.2, 0.05);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"}) << "the upgrade was never answered";

    server.Loopback().HoldUpgrades(false);
    // The failed attempt leaves nothing behind that blocks a new one: this call connects, and its
    // outcome is the second entry.
    NetworkManager::NetworkConnect([&] { outcomes.push_back("connected"); }, [&] { outcomes.push_back("failed"); });
    ASSERT_TRUE(Until([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes.back(), "connected");
}

TEST_F(ReconnectionTest, AFailedAttemptIsFollowedByTheNextTwoSecondsLater) {
    testsupport::LogCapture log;
    const auto attempts = [&] {
        size_t n = 0;
        for (const auto& e : log.Entries()) n += e.text == "GCLog:尝试重连中" ? 1 : 0;
        return n;
    };
    entered = true;
    GameConfig::LOGIN_PORT = 1;  // nothing listens there
    connection->NetWorkStateChangEvent.Invoke(RequestStates::Aborted);
    // 2 s bring the first attempt and no more. It goes to port 1 and is refused, and the next one
    // has 2 s of its own to wait, which leaves time to set the right port.
    RunSeconds(2);
    ASSERT_EQ(attempts(), 1u);
    ASSERT_TRUE(Until([&] { return connection->RequestStatus() == RequestStates::Aborted; })) << "refused";
    GameConfig::LOGIN_PORT = server.Port();
    ASSERT_TRUE(Until([&] { return !masks.empty() && !masks.back(); }));
    EXPECT_EQ(attempts(), 2u) << "the next attempt, now to the server, finished the reconnection";
    // The refused attempt left no request on the server, so one configuration and one pair of
    // logins is the whole list.
    EXPECT_EQ(NamesFrom(0), (std::vector<std::string>{"get_config", "login:useless", "login:reconnect"}));
}

TEST_F(ReconnectionTest, RegainedFocusMarksTheNextSecondLoginOnlyThatOne) {
    ConnectAndOpen();
    entered = true;
    server.AddFault(Fault(FaultKind::DropBeforeReply, 1, "change_setting"));
    // The first command's resend is the second frame of its name.
    server.AddFault(Fault(FaultKind::DropBeforeReply, 3, "change_setting"));
    Setting("a")->Execute();
    ASSERT_TRUE(Until([&] { return manager->IsReconnecting(); }));
    // Back in the foreground while the connection is closed.
    h.Focus(false);
    h.Focus(true);
    ASSERT_TRUE(Until([&] { return !masks.empty() && !masks.back() && manager->PendingRequestCount() == 0; }));

    masks.clear();
    // b goes out as the third frame of its name and meets the second drop. No focus change comes
    // before this reconnection, so its second login is the plain one again.
    Setting("b")->Execute();
    ASSERT_TRUE(Until([&] { return !masks.empty() && !masks.back() && manager->PendingRequestCount() == 0; }));
    std::vector<std::string> logins;
    for (const std::string& name : NamesFrom(0))
        if (name.rfind("login:", 0) == 0) logins.push_back(name);
    EXPECT_EQ(logins, (std::vector<std::string>{"login:useless", "login:reconnect_onFocus", "login:useless",
                                                "login:reconnect"}));
}

TEST_F(ReconnectionTest, ASecondLoginReplyWithoutPlayerLeavesNoHeartBeatAndTheSilenceSuspendsLater) {
    // Takes the place of the fixture's handler: the reconnection's login, too, is now answered
    // without a player.
    server.Reply("login", ordered_json::object());
    ConnectAndOpen();
    entered = true;
    ASSERT_TRUE(Until([&] { return manager->LastHeartBeatUpdateTime() == 1000; }));
    server.AddFault(Fault(FaultKind::DropBeforeReply, 1, "change_setting"));
    Setting("a")->Execute();
    ASSERT_TRUE(Until([&] { return manager->IsReconnecting(); }));
    // Two responses are expected, the heartbeat's from the entry and the setting's after its
    // resend. The login is the last request by then, so what follows shows the effect of its empty
    // reply.
    ASSERT_TRUE(Until([&] {
        const auto names = NamesFrom(0);
        return !names.empty() && names.back() == "login:reconnect" && responses.size() >= 2;
    }));
    ASSERT_TRUE(Until([&] { return manager->PendingRequestCount() == 0; }));
    EXPECT_EQ(masks, std::vector<bool>{true}) << "the waiting mask stays";
    EXPECT_TRUE(CanSuspendMainThreadDelegateAction::Suspend) << "the player state was not resynchronised";
    EXPECT_EQ(UserDataUpdateManager::UserDataInstance, user);

    sent.clear();
    // 40 s would hold two heartbeats of the 15 s interval. The player's clock stands still at 1000
    // meanwhile, so the silence does not grow until it is set to 1091 below.
    RunSeconds(40);
    EXPECT_TRUE(sent.empty()) << "no heartbeat runs";
    EXPECT_FALSE(manager->Suspended());
    user->UpdateTime = 1091;
    RunSeconds(1);
    EXPECT_TRUE(manager->Suspended()) << "the silence check suspends beyond its limit";
    ASSERT_TRUE(Until([&] { return !trace.empty() && trace.back() == "suspended"; }));
}

TEST_F(ReconnectionTest, AReconnectionFromTheDialogueIsSuspendedAgainWithoutItsReLoginWithinTenSeconds) {
    ConnectAndOpen();
    entered = true;
    // Both cases start from a suspended manager, as after the dialogue; the loop suspends it again
    // when the first case has lifted the suspension.
    manager->NetWorkSuspend(nullptr);
    ASSERT_TRUE(Until([&] { return !trace.empty() && trace.back() == "suspended"; }));
    const auto suspensions = [&] { return std::count(trace.begin(), trace.end(), "suspended"); };

    struct Case {
        const char* name;
        bool holdConfig;
    };
    for (const Case& c : {Case{"finished in time", false}, Case{"config reply held", true}}) {
        SCOPED_TRACE(c.name);
        masks.clear();
        const auto before = suspensions();
        // The first case has used get_config number 1, so number 2 is this case's.
        if (c.holdConfig) server.AddFault(Fault(FaultKind::Hold, 2, "get_config"));
        manager->TrySocketReconnect(false);
        EXPECT_EQ(masks, std::vector<bool>{true}) << "the dialogue's reconnection masks at once";
        double opened = -1;
        // Added after the call has raised its own true, so the next true it sees is the one raised
        // at the open, and that moment starts the 10 s.
        const EventToken token = NetworkManager::SocketReconnectEvent.Add([&](bool on) {
            if (on) opened = h.Engine().RealtimeSinceStartup();
        });
        ASSERT_TRUE(Until([&] { return opened >= 0; }));
        NetworkManager::SocketReconnectEvent.Remove(token);
        if (c.holdConfig) {
            ASSERT_TRUE(Until([&] { return server.HeldCount() == 1; }));
        } else {
            ASSERT_TRUE(Until([&] { return !masks.back() && manager->PendingRequestCount() == 0; }));
            EXPECT_FALSE(manager->Suspended()) << "the re-login ended the suspension";
        }
        // The time the waits above took is subtracted, so the checks stand at 9.9 s and 10.1 s
        // after the open, on both sides of the limit.
        RunSeconds(9.9 - (h.Engine().RealtimeSinceStartup() - opened), 0.05);
        EXPECT_EQ(suspensions(), before);
        RunSeconds(0.2, 0.05);
        if (!c.holdConfig) {
            EXPECT_EQ(suspensions(), before) << "no limit once the re-login has finished";
            EXPECT_FALSE(manager->Suspended());
            manager->NetWorkSuspend(nullptr);
            ASSERT_TRUE(Until([&] { return suspensions() == before + 1; }));
            continue;
        }
        EXPECT_TRUE(manager->Suspended()) << "10 s after the open without the re-login";
        ASSERT_TRUE(Until([&] { return suspensions() == before + 1; }));
        EXPECT_EQ(connection->RequestStatus(), RequestStates::Aborted);
        // The reconnection is given up with the suspension, so no further attempt runs behind the
        // dialogue.
        EXPECT_FALSE(manager->SocketNeedReconnect());
    }
}
