#pragma once
// The scene component between the command pipeline and the game-server connection. As the pipeline's request
// method it sends each command, keeps it until its reply, and writes the commands that must survive a crash to
// the stash file meanwhile. It sends the heartbeat once the game has been entered, watches how long ago the
// last heartbeat reply came (on the server clock), raises the unstable notice and suspends the connection
// after a longer silence. SyncUserData rebuilds the player state from a login reply.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/RequestStates.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class UserData;

class NetworkManager : public engine::Component {
public:
    // The slots the higher layers fill; the soft reload keeps them.
    struct Hooks {
        // Whether every loading step has completed (the game has been entered); false while unset.
        static inline std::function<bool()> GameEntered;
        // The language number the language loading step chose; 0 while unset.
        static inline std::function<int32_t()> GameLanguage;
        // The stored login token; empty while unset.
        static inline std::function<std::string()> LoginToken;
        // Records the network analytics event with its status.
        static inline std::function<void(int32_t status)> UploadNetworkDataLog;
    };

    // The server's maintenance window (server-clock seconds), from the configuration reply and the maintenance
    // push; no reconnection starts inside it.
    static inline int64_t ServerMaintenanceStartTime = 0;
    static inline int64_t ServerMaintenanceEndTime = 0;
    // The package identifier the configuration request sends.
    static inline std::string PackageNameStr;
    // Whether the build is a prelaunch edition; never in this client.
    static constexpr bool Prelaunch = false;

    static constexpr std::string_view StashCommandFileName = "StashCommand.txt";

    // Settings a scene may change. The stash file is used only while ReConnectAfterDisconnect is set.
    bool ReConnectAfterDisconnect = true;
    // Real seconds between heartbeats: well inside the server's idle timeout, and three of them fit into the
    // notice time, so one lost heartbeat alone never raises the notice.
    int32_t HeartBeatInterval = 15;
    // Server-clock seconds without a heartbeat reply after which the connection counts as unstable.
    int32_t NetWorkEnvironmentNoticeTime = 45;
    // Server-clock seconds of silence beyond which the connection is suspended (the check is strictly more).
    int32_t NetWorkSuspendTime = 90;
    // Real seconds between reconnection attempts.
    double ReconnectInterval = 2.0;
    // Real seconds within which the connect-and-configure routine's connection must open, and then its
    // configuration reply come; otherwise its fail action runs.
    double ConnectOpenTimeLimit = 6.0;
    double ConfigReplyTimeLimit = 3.0;
    // Real seconds within which a reconnection from the disconnection dialogue must finish its re-login once
    // the connection has opened; the silence check is off while suspended, so without it the wait never ends.
    double DialogueReLoginTimeLimit = 10.0;
    // Sends the heartbeat before the game has been entered too.
    bool UsedForAi = false;

    // The current player state; set by the network singleton.
    std::function<std::shared_ptr<::UserData>()> GetUserDataFunc;

    // (show): the unstable-connection notice is to be shown or hidden.
    static inline Event<bool> NetWorkEnvironmentBadEvent;
    // The connection has been suspended and closed.
    static inline Event<> NetWorkSuspendEvent;
    // A successful reply that arrived before the game was entered.
    static inline Event<AbstractCommand&, const CommandChangeInfo&> ShowReconnectViewEvent;
    // Raised by the reconnection.
    static inline Event<> NeedReloadBecauseServerMaintenanceEvent;
    static inline Event<bool> SocketReconnectEvent;

    // The enabled manager; null while none is enabled.
    static NetworkManager* Instance() { return _instance; }

    // While false, suspension is refused (a battle runs).
    bool CanSuspend() const { return _canSuspend; }
    void SetCanSuspend(bool value) { _canSuspend = value; }

    // The connection component. Setting another one moves this manager's state handler from the old
    // connection's state event to the new one's; none only unsubscribes.
    ::ConnectWebSocket* GetConnectWebSocket() const { return _connectWebSocket.Get(); }
    void SetConnectWebSocket(::ConnectWebSocket* connection);

    // The pipeline's request method: stashes the command when it is stashable, hands its request array to the
    // connection (registered but not sent while a reconnection runs) and keeps it until its reply.
    void Request(const std::shared_ptr<AbstractCommand>& command, AbstractCommand::ResponseCallback callback);
    // The reply handler of every request: a reply whose sequence id is not pending is ignored; otherwise the
    // command's stash line goes (when it wrote one), the request is forgotten and its callback gets the text.
    void RequestCallBack(const std::string& replyText);

    // The stash file: one line per stashable command in send order. Its lines are kept in memory (read again
    // only when the file changed behind them) and every change replaces the file atomically; it is readable
    // by its owner only, since the lines carry the device's notification token.
    static void StashCommand(const AbstractCommand& command);
    // Removes the last line with the command's id (lines that do not parse are kept); deletes the file when no
    // line remains. Nothing without a file.
    static void RemoveCommand(const AbstractCommand& command);
    static void DeleteStashCommandFile();
    // "StashCommand.txt" in the data folder; none while the data folder is not known.
    static std::optional<std::filesystem::path> StashCommandFilePath();

    // Suspends and closes the connection, then calls closeFinished and raises NetWorkSuspendEvent. Refused
    // while CanSuspend is false.
    void NetWorkSuspend(std::function<void()> closeFinished);

    // (Re)starts the connect-and-configure routine on the enabled manager: opens the connection, sends the
    // configuration request and calls connectAction on its reply, or failAction when the connection does not
    // open or the reply does not come in time. A later call stops the earlier routine, whose actions never run.
    static void NetworkConnect(std::function<void()> connectAction, std::function<void()> failAction);
    // ["get_config", {...}] with its keys in the order the server reads them.
    static nlohmann::ordered_json CreateGetConfigRequest();
    // Whether the game has been entered (through the start-up hook; false while none is installed).
    static bool GameEntered();
    // The configuration name of the package identifier's edition.
    static std::string GetVersionName();
    static std::string GetVersionName(std::string_view packageId, bool prelaunch);
    // ["login", {...}] of a re-login of the kind ("useless", "reconnect", "reconnect_onFocus", "error_re_login").
    static nlohmann::ordered_json GetLoginRequestInfo(std::string_view kind);

    // Starts a reconnection unless one runs; allowOperation is false from the disconnection dialogue.
    void TrySocketReconnect(bool allowOperation);
    // The steps of the re-login.
    void SocketReconnectSuccess();
    void GetConfigCallBack(const std::string& replyText);
    void ReLoginCallBack(const std::string& replyText);
    void RealReLoginCallBack(const std::string& replyText);
    bool IsReconnecting() const { return _isReconnecting; }
    bool SocketNeedReconnect() const { return _socketNeedReconnect; }

    // Rebuilds the player state from the text of a login reply, keeping the old state's inbox. False, with
    // nothing changed, for a reply without "player" or one that does not load.
    static bool SyncUserData(std::string_view replyText);

    // The state of the pending requests, for the reconnection and tests.
    size_t PendingRequestCount() const { return _commandCallBackDic.size(); }
    // Whether a command other than the heartbeat waits for its reply (sent, or held for the re-login).
    bool AwaitingReply() const;
    // The connection is open and no reconnection or re-login runs: what is executed now goes out at once.
    bool Online() const;
    bool Suspended() const { return _suspended; }
    int64_t LastHeartBeatUpdateTime() const { return _lastHeartBeatUpdateTime; }

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFocusChanged(bool focused) override;

private:
    struct PendingRequest {
        std::shared_ptr<AbstractCommand> command;
        AbstractCommand::ResponseCallback callback;
        // Whether the send wrote a stash line: the reply removes the line exactly then, even when a tutorial
        // step started or ended in between.
        bool stashed = false;
        // The player state's clock when the request was written to an open connection (-1 while held), and
        // how many replies had come by then.
        int64_t sentAt = -1;
        uint64_t repliesBefore = 0;
    };

    // Hands a pending request's array to the connection (sent unless the reconnection or the re-login holds
    // it) and keeps it under the new sequence id; its stash line is the caller's business.
    void Send(PendingRequest pending);
    // After the resynchronisation: the requests held since the first re-login reply are applied to the new
    // player state once and sent, in sequence order.
    void SendHeldRequests(const std::shared_ptr<::UserData>& replaced, const std::shared_ptr<::UserData>& current);
    // The first frame in which the game has been entered: the silence check starts, and a connection that
    // closed before (between the login and the entry) is reopened.
    void OnGameEntered();

    std::shared_ptr<::UserData> CurrentUserData() const;
    bool IsStashable(const AbstractCommand& command) const;
    void OnExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                          const CommandChangeInfo& changeInfo);
    void NetWorkStateChange(RequestStates state);
    void CheckSilence();
    // A request unanswered for the notice time while later replies came: its reply was lost on a connection
    // that stays open, so the connection is closed and the reconnection resends it.
    void CheckLostReplies(int64_t now);
    void StopRoutine(engine::RoutineHandle& routine);
    engine::Routine HeartBeat();
    engine::Routine DisConnect(std::function<void()> closeFinished);
    engine::Routine ConnectAndConfigure(std::function<void()> connectAction, std::function<void()> failAction);
    engine::Routine Reconnect();
    engine::Routine WatchDialogueReLogin();
    double RealNow() const;

    static inline NetworkManager* _instance = nullptr;

    bool _canSuspend = true;
    engine::Ref<::ConnectWebSocket> _connectWebSocket;
    EventToken _stateToken = 0;
    // Scoped, so a manager destroyed without being disabled leaves no handler on the command event.
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
    // Sequence id -> the request sent and not yet answered.
    std::map<int64_t, PendingRequest> _commandCallBackDic;
    // The player state's clock when the last heartbeat reply was applied; -1 until the first.
    int64_t _lastHeartBeatUpdateTime = -1;
    // Real seconds towards the next silence check.
    float _updateDelta = 0;
    bool _suspended = false;
    bool _isReconnecting = false;
    bool _socketNeedReconnect = false;
    bool _onFocus = false;
    std::string _onFocusStr;
    // From the first re-login reply until the resynchronisation has been applied, requests are registered but
    // not sent: the server computes the resynchronised state when the second login arrives, so a command sent
    // after it would be lost from the new mirror. The sequence ids of those held.
    bool _holdUntilResync = false;
    std::vector<int64_t> _heldUntilResync;
    // Replies matched to a pending request so far, and whether the connection is being closed for a lost one.
    uint64_t _repliesReceived = 0;
    bool _closingForLostReply = false;
    // Whether OnGameEntered has run since the manager was enabled.
    bool _gameEnteredSeen = false;
    engine::RoutineHandle _heartBeatRoutine;
    engine::RoutineHandle _reconnectRoutine;
    engine::RoutineHandle _dialogueWatchRoutine;
    // The reconnection was started from the disconnection dialogue, and its re-login has not finished.
    bool _fromDialogue = false;
    bool _awaitingReLogin = false;
    // While the re-login resends, the stash lines of the resent commands, written as one file afterwards.
    std::optional<std::vector<std::string>> _stashBatch;

    static inline engine::RoutineHandle _socketCloseCor;
    static inline bool _socketConnect = false;
};
