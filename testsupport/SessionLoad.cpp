/*
 * Drives the client's network classes against an in-process loopback server and reports how its
 * commands ended. RunSessionLoad registers commands and fake replies, builds the scene nodes,
 * syncs a player state and opens the socket, then runs a tick after each engine frame that issues
 * commands, makes pushes and releases held replies. Client events raise one counter per command,
 * while the server's reply functions share a ServerRecord with the tick, and the re-login answer
 * is built from it. The figures are read while the harness still lives, and the statics are reset
 * once it is gone.
 */
#include "testsupport/SessionLoad.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "features/mail/MailCommands.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/LoginManager.h"
#include "net/NetCommands.h"
#include "net/NetworkManager.h"
#include "net/SaveAchievementCommand.h"
#include "net/ServerPushMessageListener.h"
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
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoginAnswers.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace testsupport {

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// Runs both before and after the load, so neither this run nor a later one in the same process
// starts with leftover static state.
void ResetStatics() {
    LoopbackNetwork::ResetStatics();
    CanSuspendMainThreadDelegateAction::ResetStaticFields();
    CommonData::ResetStaticFields();
}

// The hooks, login address and connection settings are process-wide, so they would otherwise carry
// over into whatever runs next.
void ClearHooks() {
    NetworkManager::Hooks::GameEntered = nullptr;
    NetworkManager::Hooks::LoginToken = nullptr;
    UserDataLoading::Hooks::Clear();
    GameConfig::LOGIN_IP.clear();
    GameConfig::LOGIN_PORT = 0;
    ConnectionSettings::ResetStaticFields();
}

// What the server knows: the achievements it received and the battle logs it pushed.
struct ServerRecord {
    // Held around each use of the two members below, by the reply functions as well as by the
    // tick.
    std::mutex mutex;
    std::set<std::string> achievements;
    int32_t pushed = 0;
};

}  // namespace

SessionLoadResult RunSessionLoad(const SessionLoadOptions& o) {
    ResetStatics();
    SessionLoadResult result;
    {
        EngineHarness h;
        auto record = std::make_shared<ServerRecord>();
        GameServer::Options serverOptions;
        // The harness is declared before the server and so destroyed after it, which keeps this
        // reference valid for as long as the server can notify.
        serverOptions.notify = [&h] { h.NotifyExternal(); };
        GameServer server(serverOptions);
        const int64_t serverTime = Foundation::Utility::GetTimeStamp();

        ConnectionSettings::Set({GameServer::TestKey});
        RegisterNetCommands();
        RegisterMailCommands();
        PlayerDesignData design;
        AddLoginDesignData(design);
        design.Load();
        InstallUserDataLoadingHooks();
        NetworkManager::Hooks::GameEntered = [] { return true; };
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        GameConfig::LOGIN_IP = "127.0.0.1";
        GameConfig::LOGIN_PORT = server.Port();
        AbstractUserCommand::ServerIp = "127.0.0.1";

        server.Reply("get_config", Json{{"maintenance_start_time", 0}, {"maintenance_end_time", 0}});
        server.Reply("save_achievement", [record](const GameServer::Request& r) {
            // A set keeps a resent command from counting twice: the same achievement id arriving
            // again changes nothing.
            std::lock_guard lock(record->mutex);
            record->achievements.insert(r.parameters.value("achievement_id", std::string()));
            return Json::object();
        });
        // The re-login answers with the server's record; the first login step of a re-login only configures.
        server.Reply("login", [record, serverTime](const GameServer::Request& r) {
            // rfind with position 0 is a prefix test. A login without the parameter reads as empty
            // text and gets the empty object too.
            if (r.parameters.value("if_login_retry", std::string()).rfind("reconnect", 0) != 0) return Json::object();
            std::lock_guard lock(record->mutex);
            Json player = LoginPlayerJson("p1", serverTime);
            Json achievements = Json::object();
            for (const std::string& id : record->achievements) achievements[id] = "1";
            player["achievements"] = achievements;
            player["unread_battle_log_num"] = record->pushed;
            return LoginReplyMembers(player, serverTime, "");
        });
        // Twice the commands, because those resent after the drop arrive as further frames and
        // must be held as well: 1000 commands prepare 2000 faults. Counting starts at 1, so a
        // dropAtCommand of 0 matches no frame and every fault is a hold.
        for (int32_t n = 1; n <= o.commands * 2; ++n)
            server.AddFault(GameServer::Fault(
                n == o.dropAtCommand ? GameServer::FaultKind::DropBeforeReply : GameServer::FaultKind::Hold, n,
                "save_achievement"));

        engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Network");
        root->AddComponent<MainThreadDelegateAction>();
        root->AddComponent<CanSuspendMainThreadDelegateAction>();
        auto* connection = root->AddComponent<ConnectWebSocket>();
        connection->ConnectTimeLimit = 3600;
        auto* manager = root->AddComponent<NetworkManager>();
        // Looks the instance up on each call, so the manager gets the current player state even
        // after a re-login has replaced it.
        manager->GetUserDataFunc = [] { return UserDataUpdateManager::UserDataInstance; };
        manager->SetConnectWebSocket(connection);
        AbstractCommand::RequestMethod = [manager](const std::shared_ptr<AbstractCommand>& command,
                                                   AbstractCommand::ResponseCallback callback) {
            manager->Request(command, std::move(callback));
        };
        engine::Node* listenerNode = root->CreateChild("Listener");
        // Inactive while the component is added, so that its connection field is already set when
        // the node is switched on.
        listenerNode->SetActive(false);
        listenerNode->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = connection;
        listenerNode->SetActive(true);
        NetworkManager::SocketReconnectEvent.Add([&result](bool on) {
            if (!on) ++result.reconnections;
        });

        // The player state of a login.
        const Json login = Json::array({"login", LoginReplyMembers(LoginPlayerJson("p1", serverTime), serverTime, "")});
        // Leaving here or at the connect below returns a result whose settled is still false.
        if (!NetworkManager::SyncUserData(login.dump())) return result;

        bool opened = false;
        connection->Connect("127.0.0.1", server.Port(), [&] { opened = true; });
        if (!h.RunUntilExternal([&] { return opened; }, std::chrono::seconds(10))) return result;

        std::map<AbstractCommand*, int32_t> callbacks;
        // Keeps the commands alive to the end. The counters are keyed by address, and a freed
        // command's address could be reused by a later one.
        std::vector<std::shared_ptr<AbstractCommand>> commands;
        auto count = [&](AbstractCommand& c) {
            // Commands this load did not issue are not in the map and are passed over.
            if (auto it = callbacks.find(&c); it != callbacks.end()) ++it->second;
        };
        AbstractCommand::ExecuteSuccessEvent.Add([&](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            if (kind == Kind::Response) count(c);
        });
        AbstractCommand::ExecuteFailEvent.Add([&](AbstractCommand& c, Kind kind, int32_t) {
            if (kind == Kind::Server) count(c);
        });

        std::mt19937 random(o.seed);
        std::uniform_int_distribution<int32_t> holdFrames(0, o.maxHoldFrames);
        std::map<int64_t, int32_t> releaseAt;  // held sequence id -> frame of its release
        int32_t frame = 0;
        int32_t issued = 0;
        int32_t pushed = 0;
        // True for an empty map as well, which is why its users also compare issued with
        // o.commands.
        auto answered = [&] {
            for (const auto& [command, n] : callbacks)
                if (n == 0) return false;
            return true;
        };
        const int32_t lastFrame = o.frames + o.settleFrames;
        // One frame of the load, run after each engine frame; true once everything has been answered.
        auto tick = [&] {
            ++frame;
            // Nothing new is issued while the session reconnects: the screens wait behind the reconnection.
            if (!CanSuspendMainThreadDelegateAction::Suspend && !manager->IsReconnecting()) {
                // The target follows from the frame number, not from a step per frame, so frames
                // skipped during a reconnection are caught up at once afterwards. With 1000
                // commands over 100 frames, frame 1 asks for 10 and frame 60 for 600; from frame
                // 100 on it stays at 1000. The product is taken in 64 bits so that it cannot
                // overflow before the division.
                const int32_t commandTarget =
                    static_cast<int32_t>(static_cast<int64_t>(std::min(frame, o.frames)) * o.commands / o.frames);
                for (; issued < commandTarget; ++issued) {
                    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
                    auto command =
                        std::make_shared<SaveAchievementCommand>(user->UpdateTime, user, "a" + std::to_string(issued));
                    // Entered before Execute, so that a callback fired from within it would
                    // already be counted.
                    callbacks.emplace(command.get(), 0);
                    commands.push_back(command);
                    command->Execute();
                }
                const int32_t pushTarget =
                    static_cast<int32_t>(static_cast<int64_t>(std::min(frame, o.frames)) * o.pushes / o.frames);
                for (; pushed < pushTarget; ++pushed) {
                    // Counted before it goes. No push is made while a re-login waits for its answer, so an
                    // answer never both counts a push and precedes it on the wire. (The server calls the reply
                    // functions under its own lock, so the push must not be made under the record's.)
                    {
                        std::lock_guard lock(record->mutex);
                        ++record->pushed;
                    }
                    server.Push("push_new_battle_log");
                }
            }
            // The release frame is drawn once, when an id is first seen held: seen at frame 12
            // with a draw of 7, it goes out at frame 19. Without the contains check the draw would
            // be made again on each frame for every held id, using up the random sequence. A draw
            // of 0 releases the reply in this same tick.
            for (int64_t id : server.HeldSequenceIds())
                if (!releaseAt.contains(id)) releaseAt.emplace(id, frame + holdFrames(random));
            server.ReleaseHeldIf([&](int64_t id) {
                auto it = releaseAt.find(id);
                return it != releaseAt.end() && it->second <= frame;
            });
            // Answered commands alone are not enough: the pushes must be out, the manager's queue
            // empty and no reconnection under way.
            const bool done = issued == o.commands && pushed == o.pushes && answered() &&
                              manager->PendingRequestCount() == 0 && !manager->IsReconnecting() &&
                              !CanSuspendMainThreadDelegateAction::Suspend;
            // Also stops at the frame limit, so the end of the run does not by itself mean
            // success; settled below tells the two apart. With the default options the limit is
            // frame 6100.
            return done || frame >= lastFrame;
        };
        h.RunUntilExternal(tick, std::chrono::seconds(50));
        result.settled = frame < lastFrame && issued == o.commands && answered();
        // A late duplicate would show within a few more frames.
        server.ReleaseHeld();
        // Runs until the 31st call while the event handlers keep counting, which is why the
        // callbacks are tallied only after it.
        h.RunUntilExternal([n = 0]() mutable { return ++n > 30; }, std::chrono::seconds(5));

        // A command with no callback at all falls into neither figure.
        for (const auto& [command, n] : callbacks) {
            if (n == 1) ++result.callbacksOnce;
            if (n > 1) ++result.callbacksTwice;
        }
        if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) {
            result.unreadBattleLogs = user->UnreadBattleLogNum;
            result.achievements = user->Achievemets ? user->Achievemets->size() : 0;
        }
        result.pending = manager->PendingRequestCount();
        if (const auto path = NetworkManager::StashCommandFilePath()) result.stashLeft = engine::Files::Exists(*path);
        // The function holds a raw pointer to the manager, so it is dropped before the harness
        // that owns the scene is destroyed.
        AbstractCommand::RequestMethod = nullptr;
    }
    // Outside the block, so the server and the harness are already gone when the state they ran on
    // is reset.
    ResetStatics();
    ClearHooks();
    return result;
}

}  // namespace testsupport
