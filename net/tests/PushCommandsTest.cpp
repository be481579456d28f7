// The pushes without a feature of their own, the age update, the achievement record and its device message,
// built by name through the command catalogue as the push listener builds them; then the push listener over
// the loopback game server.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/messenger/NewMessengerManager.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetCommands.h"
#include "net/PushCommands.h"
#include "net/PushMaintenanceCommand.h"
#include "net/SaveAchievementCommand.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/PushBroadcastData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

// 2024-01-02 00:00 in UTC+8.
constexpr int64_t Midnight = 1704124800;

// Runs commands without a connection. The request hook puts each request's data in `sent`, and the
// success and fail handlers fill `successes`, `lastInfo` and `fails`, so a test can tell a purely
// local command from one that would reach the server. The hooks, events and current player are
// static, which is why the same reset runs before and after each test.
class PushCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        RegisterNetCommands();
        data.AddEquipmentBasics();
        data.Load();
        NewPlayer();
        // The handlers capture `this` and are added to static events, so they must not outlive the
        // fixture. The reset in TearDown belongs to this registration.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            successes.push_back({&c, kind});
            lastInfo = info;
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand&, Kind, int32_t code) { fails.push_back(code); });
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // The response callback is dropped, so a sent command never gets an answer here. Whatever
        // a test sees after Execute was done before any response.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& c,
                                                AbstractCommand::ResponseCallback) {
            sent.push_back(c->RequestData());
        };
    }
    void TearDown() override { Reset(); }
    // A fresh player as the holder's current one.
    void NewPlayer() {
        // The amounts are inputs to the reward arithmetic below: `free` is read back as
        // `ChannelGem->Free`, and `google` as `ChannelGem->Android`. The update time of 1000 is
        // the clock the pushes are expected to take.
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "update_time": 1000, "food": 1107, "channel_gem": {"free": 5, "google": 2}})");
        UserDataUpdateManager::UserDataInstance = user;
    }
    static void Reset() {
        CommandCatalogue::Clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        NewMessengerManager::Hooks::AchievementHeld = nullptr;
        NewMessengerManager::Hooks::SaveAchievement = nullptr;
    }

    // The push built by the player factory and executed, as the listener does.
    std::shared_ptr<AbstractCommand> Push(const std::string& name, const Json& object) {
        // The factory gets the fixture's current `user`, so a test that calls NewPlayer must do so
        // before pushing. ASSERT macros need a void function, so a null command is reported with
        // EXPECT, skipped, and returned for the caller to check.
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, name, object);
        EXPECT_TRUE(command) << name;
        if (command) command->Execute();
        return command;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    // Holds plain addresses without ownership. An address may dangle once the command is released,
    // so compare it or read the kind, but do not dereference it later.
    std::vector<std::pair<AbstractCommand*, Kind>> successes;
    // Overwritten by each success, so it describes the latest successful command and has to be
    // read before the next push.
    CommandChangeInfo lastInfo;
    std::vector<int32_t> fails;
    std::vector<Json> sent;
};

TEST_F(PushCommandsTest, EveryPushIsAutomaticAtThePlayersClockAndNeverSent) {
    for (const char* name : {"push_broadcast", "push_diff", "push_feedback", "push_kick", "push_leave_alliance",
                             "push_new_battle_log", "push_wanted"}) {
        // Cleared per name so that the size check counts this push's events alone.
        successes.clear();
        // Status 0 matters for push_kick, which logs an error on status 1 in the listener test.
        // Time 5 differs from the player's 1000, so the clock check can tell which of the two was
        // used.
        auto command = Push(name, Json{{"status", 0}, {"time", 5}});
        ASSERT_TRUE(command) << name;
        EXPECT_TRUE(command->Auto()) << name;
        EXPECT_EQ(command->Time, 1000) << name << " takes the player's clock, not the push's";
        ASSERT_EQ(successes.size(), 1u) << name;
        EXPECT_EQ(successes[0].second, Kind::LocalCheckSuccess) << name;
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(PushCommandsTest, TheDataDifferenceGrantsOnlyForReasonTwo) {
    const Json pieces = Json::parse(R"({"e1": {"id": "e1", "base_id": "w5", "level": 1},
                                         "e2": {"id": "e2", "base_id": "h5a", "level": 2}})");
    const Json rewards = Json::parse(R"([["u", ["p-gem", 100]], ["ap", ["gem", "food", 10000]]])");
    // Worked out from the untouched player, before the first reward adds 100 free gems; the
    // expected share is not reduced by them. NewPlayer restores the same amounts in each round, so
    // one calculation serves both reasons.
    const int32_t share = static_cast<int32_t>(user->Food - user->Item("gem"));
    // With a share of 0 the Android expectation would be 2 for both reasons and would prove
    // nothing.
    ASSERT_GT(share, 0);
    for (int reason : {1, 2}) {
        // Each reason starts from a fresh player, so a piece or gem granted in one round cannot
        // show up in the other.
        NewPlayer();
        Push("push_diff", Json{{"reason", reason}, {"equipments", pieces}, {"yield_result", rewards}});
        const bool granted = reason == 2;
        EXPECT_EQ(user->GetEquipment("e1") != nullptr, granted) << reason;
        EXPECT_EQ(user->GetEquipment("e2") != nullptr, granted) << reason;
        // For reason 2 the free gems go from 5 to 5 + 100 = 105, while the food-based share lands
        // in the Android count. For reason 1 both stay at 5 and 2.
        EXPECT_EQ(user->ChannelGem->Free, granted ? 105 : 5) << reason;
        EXPECT_EQ(user->ChannelGem->Android, granted ? 2 + share : 2) << reason << ": the share goes to channel 0";
        EXPECT_TRUE(lastInfo.As<std::optional<Dict<PlayerQuestSet>>>()) << "the quest sets, whatever the push held";
    }

    // This push has no reason, yet its quest sets are taken over: the reason gates the equipment
    // and rewards, not the sets.
    Push("push_diff", Json::parse(R"({"quest_sets": {"q1": {"id": "q1", "pos": 2}, "q2": {"id": "q2"}}})"));
    ASSERT_TRUE(user->QuestSets);
    EXPECT_EQ(user->QuestSets->size(), 2u);
    // Sends q1 alone. Its position goes from 2 to 5 while q2 stays, so sets are merged by id and
    // an absent id does not mean removal.
    Push("push_diff", Json::parse(R"({"quest_sets": {"q1": {"id": "q1", "pos": 5}}})"));
    EXPECT_EQ(user->QuestSets->at("q1").Pos, 5) << "replaced";
    // Two levels are checked: the outer one says that the info carries this type, the inner one
    // that there are sets. The size of 2 shows that the player's whole dictionary is reported, not
    // just the pushed q1.
    const auto sets = lastInfo.As<std::optional<Dict<PlayerQuestSet>>>();
    ASSERT_TRUE(sets && *sets);
    EXPECT_EQ((*sets)->size(), 2u);
}

TEST_F(PushCommandsTest, TheSmallPushesChangeWhatTheyName) {
    // Starts with one cached entry, so that emptying it is visible. The push must leave an engaged
    // but empty list, which is not the same as no list at all.
    user->CachedBattleLogs.emplace(1);
    Push("push_new_battle_log", Json::object());
    EXPECT_EQ(user->UnreadBattleLogNum, 1);
    ASSERT_TRUE(user->CachedBattleLogs);
    EXPECT_TRUE(user->CachedBattleLogs->empty());

    // First sets a value other than 0, so that the following push without the member proves a
    // reset and not just an untouched default.
    Push("push_leave_alliance", Json{{"wanted_titan_block_time", 7700}});
    EXPECT_EQ(user->WantedTitanBlockTimes, 7700);
    Push("push_leave_alliance", Json::object());
    EXPECT_EQ(user->WantedTitanBlockTimes, 0) << "absent reads as 0";

    user->WantedDictionary.emplace();
    user->WantedDictionary->insert_or_assign("w1", WantedData{"w1", 0, 1, 0, ""});
    Push("push_wanted", Json::parse(R"({"wanteds": {"w1": 4, "w9": 2}})"));
    EXPECT_EQ(user->WantedDictionary->at("w1").Num, 4);
    EXPECT_FALSE(user->WantedDictionary->contains("w9")) << "ids not held are skipped";

    // `b` is sent before `a`, so finding `a` first shows sorting by key rather than arrival order.
    Push("push_broadcast", Json::parse(R"({"broadcast": {"type": "2", "content_key": "k", "order": 3, "times": 2,
        "params": {"b": "2", "a": "1"}, "i18n_key_indexes": {"a": true}}})"));
    const auto broadcast = lastInfo.As<PushBroadcastData>();
    ASSERT_TRUE(broadcast);
    EXPECT_EQ(broadcast->BroadcastType, "2");
    EXPECT_EQ(broadcast->Order, 3);
    ASSERT_TRUE(broadcast->Params);
    EXPECT_EQ(broadcast->Params->begin()->first, "a") << "sorted by key";
    EXPECT_TRUE(broadcast->I18NKeyIndexesDic.at("a"));
}

TEST_F(PushCommandsTest, TheAgeUpdateMovesToTheNextMidnightInUtcPlus8) {
    struct Case {
        int64_t time, next;
    };
    // The time is rounded up to a day boundary in UTC+8. 10:00 gives the following midnight,
    // exactly midnight gives itself, and one second earlier gives that same midnight. For the
    // middle case (1704124800 + 28800) / 86400 is exactly 19724, so nothing is added; without the
    // eight-hour shift it would not divide evenly.
    for (const Case& c :
         {Case{Midnight + 10 * 3600, Midnight + 86400}, Case{Midnight, Midnight}, Case{Midnight - 1, Midnight}}) {
        user->UpdateTime = c.time;
        // The template arguments are spelled out because the player is passed as
        // `std::shared_ptr<Data>`, not as its own type.
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, int32_t>("update_age", c.time, user, 3);
        ASSERT_TRUE(command);
        command->Execute();
        EXPECT_EQ(user->Age, 3);
        EXPECT_EQ(user->AgeUpdateTime, c.next) << c.time;
    }
    EXPECT_TRUE(sent.empty()) << "automatic";
}

TEST_F(PushCommandsTest, AnAchievementIsRecordedOnceAndTheDeviceMessageChecksFirst) {
    InstallAchievementHooks();
    // Four messages that must end quietly: empty text, text that is not JSON, an object without
    // the id, and an empty id.
    for (const char* message : {"", "not json", R"({"other": 1})", R"({"achievement_id": ""})"})
        NewMessengerManager::SaveAchievementIdHandler(message);
    EXPECT_TRUE(sent.empty());

    NewMessengerManager::SaveAchievementIdHandler(R"({"achievement_id": "a1"})");
    ASSERT_EQ(sent.size(), 1u);
    // Request data is an array with the command name first and its members second.
    EXPECT_EQ(sent[0][0], "save_achievement");
    EXPECT_EQ(sent[0][1]["achievement_id"], "a1");
    // The record is already there although the request hook never answers, so it is written
    // locally without waiting for the server.
    EXPECT_EQ(user->Achievemets->at("a1"), "1");

    NewMessengerManager::SaveAchievementIdHandler(R"({"achievement_id": "a1"})");
    EXPECT_EQ(sent.size(), 1u) << "held already: no command";
    // Built directly, past the check in the message handler, to reach the command's own check. The
    // single entry in `fails` also shows that the repeated device message above raised no failure.
    std::make_shared<SaveAchievementCommand>(user->UpdateTime, user, "a1")->Execute();
    EXPECT_EQ(fails, std::vector<int32_t>{SaveAchievementCommand::AlreadyRecorded});
    EXPECT_EQ(sent.size(), 1u) << "a local failure sends nothing";
}

// The listener on a real connection: the loopback server pushes, the connection hands the pushes over.
class PushListenerTest : public ::testing::Test {
protected:
    PushListenerTest() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        Reset();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        RegisterNetCommands();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
        UserDataUpdateManager::UserDataInstance = user;
        // The event passes the command without its push name, so the type is tested instead.
        // Commands of other types leave no trace in `executed`; extend this list before asserting
        // on another push.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind, const CommandChangeInfo&) {
            if (dynamic_cast<PushNewBattleLogCommand*>(&c)) executed.push_back("push_new_battle_log");
            if (dynamic_cast<PushKickCommand*>(&c)) executed.push_back("push_kick");
            if (dynamic_cast<PushFeedBackCommand*>(&c)) executed.push_back("push_feedback");
            if (dynamic_cast<PushMaintenanceCommand*>(&c)) executed.push_back("push_maintenance");
        });
        root = h.Engine().CreateScene("Main")->CreateRoot("Network");
        root->AddComponent<MainThreadDelegateAction>();
        connection = root->AddComponent<ConnectWebSocket>();
        connection->ConnectTimeLimit = 3600;
        bool opened = false;
        connection->Connect("127.0.0.1", server.Port(), [&] { opened = true; });
        ASSERT_TRUE(h.RunUntilExternal([&] { return opened; }, 10s));
        // The client sees the upgrade answered before the server's thread registers the connection; a push to
        // every connection in between would reach none.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Loopback().OpenWebSocketCount() == 1; }, 10s));
        holder = root->CreateChild("Listener");
        // Inactive before the component is added, so that enabling waits until the connection and
        // a test's name lists are set. The listener reads them when the holder is switched on.
        holder->SetActive(false);
        listener = holder->AddComponent<ServerPushMessageListener>();
        listener->ConnectWebSocketField = connection;
    }
    void TearDown() override {
        Reset();
        ConnectionSettings::ResetStaticFields();
    }
    static void Reset() {
        CommandCatalogue::Clear();
        ConnectWebSocket::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        MainThreadDelegateAction::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        ServerPushMessageListener::Hooks::ChatFactory = nullptr;
    }

    // Pushes, then a marker push that the test hears itself, so every push before it has been handled.
    void PushAndSettle(const std::string& name, Json members = Json::object()) {
        server.Push(name, std::move(members));
        bool marked = false;
        // Registered after the tested push and before the marker is sent, so the marker cannot be
        // missed. Both travel over the same connection, which keeps their order.
        const EventToken token = connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
        // The handler writes to a local by reference; left registered, a later marker would write
        // to a variable that no longer exists.
        connection->Off("marker", token);
    }

    // Must stay declared before `server`, which is constructed over it. Members are destroyed in
    // reverse order, so the server goes first.
    testsupport::EngineHarness h;
    testsupport::GameServer server;
    engine::Node* root = nullptr;
    engine::Node* holder = nullptr;
    ConnectWebSocket* connection = nullptr;
    ServerPushMessageListener* listener = nullptr;
    std::shared_ptr<UserData> user;
    std::vector<std::string> executed;
};

TEST_F(PushListenerTest, PushesReachTheirFactoryOnceWhileEnabled) {
    testsupport::LogCapture log;
    listener->ListenUserCommandNames = {"push_new_battle_log", "push_kick", "push_unknown", "push_wanted"};
    listener->ListenChatCommandNames = {"push_chat"};
    int chatBuilt = 0;
    // Returns no command on purpose; the test needs just the number of calls.
    ServerPushMessageListener::Hooks::ChatFactory = [&](const std::string&, const std::optional<Json>&) {
        ++chatBuilt;
        return std::shared_ptr<AbstractCommand>();
    };
    // Enabled, disabled and enabled again: a subscription surviving the disable would make the
    // next push run twice.
    holder->SetActive(true);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(
        std::count(listener->ListenUserCommandNames.begin(), listener->ListenUserCommandNames.end(), "push_feedback"),
        2)
        << "appended on every enabling";
    EXPECT_FALSE(listener->ListenCommonCommandNames.empty()) << "an empty list takes its factory's names";

    PushAndSettle("push_new_battle_log");
    EXPECT_EQ(executed, std::vector<std::string>{"push_new_battle_log"}) << "once, though enabled twice";
    EXPECT_EQ(user->UnreadBattleLogNum, 1);

    PushAndSettle("push_feedback", Json{{"text", "thanks"}});
    // A wrong status is logged and the kick raises no success, so `executed` must still end with
    // push_feedback.
    PushAndSettle("push_kick", Json{{"status", 1}});
    EXPECT_EQ(executed, (std::vector<std::string>{"push_new_battle_log", "push_feedback"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_kick status is wrong"));

    PushAndSettle("push_chat");
    EXPECT_EQ(chatBuilt, 0) << "no chat mirror yet";
    PushAndSettle("push_unknown");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_unknown is dropped")) << "not thrown into the queue";
    // A push whose members do not read fails in its change: logged and dropped, and the frame's later
    // handlers (the marker) still run.
    PushAndSettle("push_wanted", Json{{"wanteds", Json{{"a", "b"}}}});
    // The double braces build the object {"a": "b"}, so the count given for `a` is text and not a
    // number.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_wanted failed and is dropped"));

    // Takes away the current player while the fixture keeps its own pointer. The battle log push
    // is dropped, but the maintenance push still runs.
    UserDataUpdateManager::UserDataInstance = nullptr;
    PushAndSettle("push_new_battle_log");
    PushAndSettle("push_maintenance", Json{{"server_time", 50}, {"start_time", 60}, {"end_time", 70}});
    EXPECT_EQ(executed.back(), "push_maintenance") << "needs no player state";
    EXPECT_EQ(std::count(executed.begin(), executed.end(), "push_new_battle_log"), 1) << "no player: dropped";

    // The player is put back first, so that the silence afterwards comes from the disabled holder
    // and not from a missing player. The unread count stays at the 1 from the first push.
    UserDataUpdateManager::UserDataInstance = user;
    holder->SetActive(false);
    PushAndSettle("push_new_battle_log");
    EXPECT_EQ(user->UnreadBattleLogNum, 1) << "not heard once disabled";
}

}  // namespace
