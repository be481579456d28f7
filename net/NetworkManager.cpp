/*
 * Keeps the game's socket session going: it sends commands, matches replies by sequence id,
 * stashes unanswered commands on disk, sends heartbeats and reconnects after a loss. A reconnect
 * passes through Reconnect, SocketReconnectSuccess, GetConfigCallBack, ReLoginCallBack and
 * RealReLoginCallBack, each started by the reply to the one before. It logs in twice: the first
 * reply lets the pending commands be sent again, the second brings the player state that replaces
 * the old one. _isReconnecting and _holdUntilResync mark these stages, and Send keeps requests
 * back while either is set.
 */
#include "net/NetworkManager.h"

#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/HeartBeatCommand.h"
#include "net/PackageName.h"
#include "net/PlatformAsync.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"

namespace {

// The stash line's id, or none for a line that is no JSON object with a text "Id".
std::optional<std::string> StashLineId(const std::string& line) {
    // The last argument turns parse exceptions off: a broken line gives a discarded value, which
    // is no object and so has no id. {"Id": "a1"} gives a1, while {"Id": 5} gives none.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    auto id = parsed.find("Id");
    if (id == parsed.end() || !id->is_string()) return std::nullopt;
    return id->get<std::string>();
}

// What the file looked like when it was last read or written.
struct FileStamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// The error_code overloads keep a missing file from throwing. It gives no stamp, and two missing
// stamps compare equal, so "still no file" counts as unchanged.
std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return FileStamp{time, size};
}

// The stash file's lines with their ids, kept in memory so that a send or a reply only writes the file. Read
// again when the file is not as this last left it (the login's replay, another writer).
struct StashMirror {
    std::filesystem::path path;
    bool loaded = false;
    // lines and ids run in parallel: ids[i] belongs to lines[i], so whatever adds or removes one
    // has to do the same to the other.
    std::vector<std::string> lines;
    std::vector<std::optional<std::string>> ids;
    std::optional<FileStamp> stamp;  // none: no file
};

StashMirror& Stash() {
    static StashMirror mirror;
    return mirror;
}

// Changes the content only. The path, the stamp and the loaded mark are left to the caller.
void SetStashLines(StashMirror& mirror, std::vector<std::string> lines) {
    mirror.lines = std::move(lines);
    mirror.ids.clear();
    // A line without a readable id keeps its place with an empty one. It matches no command, so it
    // is written back untouched.
    for (const std::string& line : mirror.lines) mirror.ids.push_back(StashLineId(line));
}

// The mirror of the file at the path; false when the file exists and cannot be read.
bool LoadStash(const std::filesystem::path& path) {
    StashMirror& mirror = Stash();
    // Taken before the file is read. If another writer changes the file during the read, the kept
    // stamp is the older one and the next call reads again.
    const std::optional<FileStamp> stamp = StampOf(path);
    if (mirror.loaded && mirror.path == path && mirror.stamp == stamp) return true;
    // Cleared before the read, so that a failure leaves a mirror that nobody takes for current.
    mirror.loaded = false;
    mirror.path = path;
    std::optional<std::vector<std::string>> lines;
    if (engine::Files::Exists(path)) {
        lines = engine::Files::ReadLines(path);
        if (!lines) return false;
    }
    // A missing file is an empty stash, not an error.
    SetStashLines(mirror, lines.value_or(std::vector<std::string>{}));
    mirror.stamp = stamp;
    mirror.loaded = true;
    return true;
}

// Writes the mirror's lines over the file at once (no line: no file).
void WriteStash() {
    StashMirror& mirror = Stash();
    const bool written = mirror.lines.empty()
                             ? engine::Files::Delete(mirror.path)
                             : engine::Files::WriteLines(mirror.path, mirror.lines, engine::Files::OwnerOnly);
    // After a failed write the file is as it was: read it again next time.
    mirror.loaded = written;
    // Taken after the write, so the mirror's own change is not mistaken for another writer's.
    mirror.stamp = StampOf(mirror.path);
}

// distance >= limit and distance > limit, for any limit a scene may set.
bool AtLeast(uint64_t distance, int32_t limit) { return limit <= 0 || distance >= static_cast<uint64_t>(limit); }
// The sign is tested first because a negative limit would turn into a huge number in the cast. At
// a distance of 5 and a limit of 5, AtLeast is true and Exceeds is false; with a limit of -1 both
// are true.
bool Exceeds(uint64_t distance, int32_t limit) { return limit < 0 || distance > static_cast<uint64_t>(limit); }

}  // namespace

// Without the hook the game counts as not entered, which keeps automatic reconnection off.
bool NetworkManager::GameEntered() { return Hooks::GameEntered && Hooks::GameEntered(); }

std::shared_ptr<UserData> NetworkManager::CurrentUserData() const {
    return GetUserDataFunc ? GetUserDataFunc() : nullptr;
}

// The handler captures this manager, so it has to be removed from the old connection before the
// manager goes; OnDisable does that by passing null. Setting the same connection again changes
// nothing, and a token of 0 means not subscribed.
void NetworkManager::SetConnectWebSocket(::ConnectWebSocket* connection) {
    ::ConnectWebSocket* old = _connectWebSocket.Get();
    if (old == connection) return;
    if (old && _stateToken != 0) old->NetWorkStateChangEvent.Remove(_stateToken);
    _stateToken = 0;
    _connectWebSocket = connection;
    if (connection)
        _stateToken =
            connection->NetWorkStateChangEvent.Add([this](RequestStates state) { NetWorkStateChange(state); });
}

// The suspended test matters because a suspension closes the socket itself, and that close must
// not start a reconnect.
void NetworkManager::NetWorkStateChange(RequestStates state) {
    // Error starts nothing: the close that follows it does.
    if (GameEntered() && state == RequestStates::Aborted && !_suspended) TrySocketReconnect(true);
}

// Without an engine the time stands at 0, so limits measured with it do not run out.
double NetworkManager::RealNow() const {
    engine::Engine* engine = GetEngine();
    return engine ? engine->RealtimeSinceStartup() : 0.0;
}

// One attempt runs at a time. A new call stops the routine of the earlier one, and then neither of
// the earlier call's actions is run.
void NetworkManager::NetworkConnect(std::function<void()> connectAction, std::function<void()> failAction) {
    if (_socketCloseCor.IsRunning()) _socketCloseCor.Stop();
    _socketCloseCor = engine::RoutineHandle();
    NetworkManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("NetworkManager: no enabled manager to connect through");
        if (failAction) failAction();
        return;
    }
    _socketCloseCor =
        manager->StartRoutine(manager->ConnectAndConfigure(std::move(connectAction), std::move(failAction)));
}

engine::Routine NetworkManager::ConnectAndConfigure(std::function<void()> connectAction,
                                                    std::function<void()> failAction) {
    // The flag is static and shared by all attempts, so it is cleared before Connect can set it.
    _socketConnect = false;
    double t0 = RealNow();
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (!connection) {
        if (failAction) failAction();
        co_return;
    }
    connection->Connect(GameConfig::LOGIN_IP, GameConfig::LOGIN_PORT, [] { _socketConnect = true; });
    co_await engine::NextFrame();
    while (true) {
        // The limit is tested before the flag, so an opening noticed in the same frame as the
        // limit still counts as a failure. The wait for the reply below has the same order.
        if (RealNow() - t0 >= ConnectOpenTimeLimit) {
            if (failAction) failAction();
            co_return;
        }
        if (_socketConnect) break;
        co_await engine::NextFrame();
    }
    // Owned by this routine, so a reply to a stopped routine's request reaches nobody.
    auto reply = std::make_shared<std::optional<std::string>>();
    // Fetched again, because the component may have been destroyed during the frames waited above.
    connection = _connectWebSocket.Get();
    if (!connection) {
        if (failAction) failAction();
        co_return;
    }
    connection->Request(
        CreateGetConfigRequest(), [reply](const std::string& text) { *reply = text; }, true, true);
    t0 = RealNow();
    while (true) {
        if (RealNow() - t0 >= ConfigReplyTimeLimit) {
            if (failAction) failAction();
            co_return;
        }
        if (reply->has_value()) {
            // Any reply is a success here: its text is not examined.
            if (connectAction) connectAction();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// The ids are searched for as parts of the package id, so one with a suffix matches too. Whatever
// is neither of the two Korean packages gets the general international name.
std::string NetworkManager::GetVersionName(std::string_view packageId, bool prelaunch) {
    if (packageId.find(PackageName::KRGoogle) != std::string_view::npos)
        return prelaunch ? "VersionInfo-International-KR-Prelaunch-Google" : "VersionInfo-International-KR-Google";
    if (packageId.find(PackageName::KROneStore) != std::string_view::npos)
        return prelaunch ? "VersionInfo-International-KR-Prelaunch-OneStore" : "VersionInfo-International-KR-OneStore";
    return prelaunch ? "VersionInfo-International-Prelaunch-Android" : "VersionInfo-International-Google";
}

std::string NetworkManager::GetVersionName() {
    return GetVersionName(PlinthUtils::Utility::GetPackageName(), Prelaunch);
}

nlohmann::ordered_json NetworkManager::CreateGetConfigRequest() {
    PackageNameStr = PlinthUtils::Utility::GetPackageName();
    // A package id that contains the global one is shortened to it. The "c" member below is not
    // affected, as GetVersionName asks for the full id again.
    if (PackageNameStr.find(PackageName::Global) != std::string::npos)
        PackageNameStr = std::string(PackageName::Global);
    engine::Engine* engine = engine::Engine::Current();
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["time_zone"] = PlinthUtils::Utility::GetTimeZone();
    map["client_version"] = engine ? engine->GetApplication().Version() : std::string();
    map["os_version"] = PlatformAsync::GetOsVersion();
    map["channel"] = PlatformAsync::GetChannel();
    map["device_id"] = PlatformAsync::GetDeviceIdentifier();
    map["device_type"] = PlatformAsync::GetDeviceType();
    map["device_name"] = PlatformAsync::GetDeviceName();
    map["device_model"] = PlatformAsync::GetDeviceName();
    map["distro"] = PlatformAsync::GetDeviceType();
    map["language"] = PlatformAsync::GetLocalLanguage();
    // Sent as text and not as a number; "0" stands in when no hook is set.
    map["game_language"] = std::to_string(Hooks::GameLanguage ? Hooks::GameLanguage() : 0);
    map["c"] = GetVersionName() + ".json";
    map["support_zip"] = true;
    map["connect_address"] = GameConfig::LOGIN_IP + ":" + std::to_string(GameConfig::LOGIN_PORT);
    map["package_name"] = PackageNameStr;
    return nlohmann::ordered_json::array({"get_config", std::move(map)});
}

// The kind tells the server which login this is: "useless" for the first one of a reconnect,
// "reconnect" or "reconnect_onFocus" for the second.
nlohmann::ordered_json NetworkManager::GetLoginRequestInfo(std::string_view kind) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["player_id"] = user ? user->Id : std::string();
    map["login_token"] = Hooks::LoginToken ? Hooks::LoginToken() : std::string();
    map["if_login_retry"] = std::string(kind);
    map["client_version"] = PlatformAsync::GetAppVersionCode();
    return nlohmann::ordered_json::array({"login", std::move(map)});
}

// _socketNeedReconnect is the latch: while a reconnect is trying, further calls return at once.
// allowOperation is false when the player asked through the dialogue; the reconnect event is then
// raised right away and the re-login is watched by a time limit.
void NetworkManager::TrySocketReconnect(bool allowOperation) {
    if (_socketNeedReconnect) return;
    engine::Log::Info("GCLog:Socket Aborted，尝试开始重连");
    if (!allowOperation) SocketReconnectEvent.Invoke(true);
    StopRoutine(_heartBeatRoutine);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The start belongs to the maintenance and the end does not: with 1000 to 2000, the time 1000
    // stops the reconnect and 2000 lets it go on. Both at 0, the reset values, never match.
    if (ServerMaintenanceStartTime <= now && now < ServerMaintenanceEndTime) {
        engine::Log::Info("服务器已经维护，取消重连，显示服务器维护信息弹窗");
        NeedReloadBecauseServerMaintenanceEvent.Invoke();
        return;
    }
    _fromDialogue = !allowOperation;
    _socketNeedReconnect = true;
    // The close asked for by CheckLostReplies has now led to a reconnect, so the next lost reply
    // may ask for one again.
    _closingForLostReply = false;
    StopRoutine(_reconnectRoutine);
    _reconnectRoutine = StartRoutine(Reconnect());
}

engine::Routine NetworkManager::Reconnect() {
    // From here until ReLoginCallBack, Send gives requests a sequence id but does not let them
    // out.
    _isReconnecting = true;
    CanSuspendMainThreadDelegateAction::Suspend = true;
    NetWorkEnvironmentBadEvent.Invoke(false);
    while (_socketNeedReconnect) {
        co_await engine::WaitForSecondsRealtime(ReconnectInterval);
        // Tested again because a success or a suspension may have cleared it during the wait.
        if (!_socketNeedReconnect) break;
        ::ConnectWebSocket* connection = _connectWebSocket.Get();
        if (!connection) continue;
        const RequestStates state = connection->RequestStatus();
        // Initial and Finished start no new connection; the loop waits another interval and looks
        // again. The other states open the socket once more.
        if (state == RequestStates::Initial || state == RequestStates::Finished) continue;
        if (Hooks::UploadNetworkDataLog) Hooks::UploadNetworkDataLog(3);
        engine::Log::Info("GCLog:尝试重连中");
        // The callback holds a weak reference, so an opening that arrives after the manager is
        // gone does nothing.
        connection->Connect(GameConfig::LOGIN_IP, GameConfig::LOGIN_PORT, [self = engine::Ref<NetworkManager>(this)] {
            if (NetworkManager* manager = self.Get()) manager->SocketReconnectSuccess();
        });
    }
}

void NetworkManager::SocketReconnectSuccess() {
    engine::Log::Info("GCLog:Socket重连成功，停止尝试重连操作");
    // Ends the loop and frees the latch, so that a further close can start a reconnect.
    // _isReconnecting stays set, as the login has yet to happen.
    _socketNeedReconnect = false;
    // This runs inside the routine's own connect callback only from the queue, never from the routine itself.
    StopRoutine(_reconnectRoutine);
    SocketReconnectEvent.Invoke(true);
    _awaitingReLogin = true;
    // A re-login that the player asked for may not hang without an answer, so a routine limits its
    // time.
    if (_fromDialogue) {
        StopRoutine(_dialogueWatchRoutine);
        _dialogueWatchRoutine = StartRoutine(WatchDialogueReLogin());
    }
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (!connection) return;
    connection->Request(
        CreateGetConfigRequest(),
        [self = engine::Ref<NetworkManager>(this)](const std::string& text) {
            if (NetworkManager* manager = self.Get()) manager->GetConfigCallBack(text);
        },
        true, true);
}

engine::Routine NetworkManager::WatchDialogueReLogin() {
    co_await engine::WaitForSecondsRealtime(DialogueReLoginTimeLimit);
    // RealReLoginCallBack clears the mark and stops this routine; a suspension does so too. Still
    // being set means the chain broke off or is too slow.
    if (!_awaitingReLogin) co_return;
    engine::Log::Warning("NetworkManager: the re-login did not finish in time; the connection is suspended again");
    _awaitingReLogin = false;
    _fromDialogue = false;
    NetWorkSuspend(nullptr);
}

void NetworkManager::GetConfigCallBack(const std::string& replyText) {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(replyText, nullptr, false);
    // A member that is missing or not an integer reads as 0.
    auto member = [&](const char* key) -> int64_t {
        if (!reply.is_array() || reply.size() < 2 || !reply[1].is_object()) return 0;
        auto it = reply[1].find(key);
        return it != reply[1].end() && it->is_number_integer() ? it->get<int64_t>() : 0;
    };
    // The window is stored for the next TrySocketReconnect. The login below goes on whatever it
    // says, and an unreadable reply leaves both ends at 0, which means no maintenance.
    ServerMaintenanceEndTime = member("maintenance_end_time");
    ServerMaintenanceStartTime = member("maintenance_start_time");
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (!connection) return;
    connection->Request(
        GetLoginRequestInfo("useless"),
        [self = engine::Ref<NetworkManager>(this)](const std::string& text) {
            if (NetworkManager* manager = self.Get()) manager->ReLoginCallBack(text);
        },
        true, true);
}

// The reply's text is not used: its arrival alone shows that the connection takes requests again.
void NetworkManager::ReLoginCallBack(const std::string&) {
    engine::Log::Info("GCLog:ReLogin回调成功");
    _isReconnecting = false;
    // Every pending request goes out now, those held by an earlier re-login that did not finish too.
    _holdUntilResync = false;
    _heldUntilResync.clear();
    // Taken out before the loop because Request enters each command again under a new sequence id.
    // Walking the live map would meet those new entries as well.
    std::map<int64_t, PendingRequest> taken = std::move(_commandCallBackDic);
    _commandCallBackDic.clear();
    // The resent commands' lines replace the stash in one atomic write, so a crash in between loses none.
    if (ReConnectAfterDisconnect) _stashBatch.emplace();
    // The map is ordered by sequence id, so the commands go out again from the lowest id to the
    // highest.
    for (auto& [sequenceId, pending] : taken) {
        // Old heartbeats are dropped, since RealReLoginCallBack starts a new heartbeat routine.
        if (pending.command->Name() == std::string(HeartBeatCommand::WireName)) continue;
        // Goes through Request and not Send, so that whether to stash is decided afresh and the
        // line lands in the batch.
        Request(pending.command, std::move(pending.callback));
    }
    if (_stashBatch) {
        std::vector<std::string> lines = std::move(*_stashBatch);
        _stashBatch.reset();
        // With two stashable commands pending, the file ends up with exactly those two lines; with
        // none, WriteStash deletes it.
        if (const std::optional<std::filesystem::path> path = StashCommandFilePath()) {
            Stash().path = *path;
            SetStashLines(Stash(), std::move(lines));
            WriteStash();
        }
    }
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    const std::string kind = "reconnect" + _onFocusStr;
    // The focus mark belongs to one login and must not colour the next one.
    _onFocusStr.clear();
    if (!connection) return;
    // Set after the resends, which had to go out, and before the login. Commands made from now on
    // wait for the new player state; the login itself is not held, as it does not pass through
    // Send.
    _holdUntilResync = true;
    connection->Request(
        GetLoginRequestInfo(kind),
        [self = engine::Ref<NetworkManager>(this)](const std::string& text) {
            if (NetworkManager* manager = self.Get()) manager->RealReLoginCallBack(text);
        },
        true, true);
}

void NetworkManager::RealReLoginCallBack(const std::string& replyText) {
    // Kept before SyncUserData replaces the instance, since SendHeldRequests needs both states to
    // tell which commands were applied to the old one.
    const std::shared_ptr<UserData> replaced = UserDataUpdateManager::UserDataInstance;
    // Without a new state the held requests stay held. A later ReLoginCallBack takes them up
    // again.
    if (!SyncUserData(replyText)) return;
    SendHeldRequests(replaced, UserDataUpdateManager::UserDataInstance);
    _awaitingReLogin = false;
    _fromDialogue = false;
    StopRoutine(_dialogueWatchRoutine);
    _suspended = false;
    CanSuspendMainThreadDelegateAction::Suspend = false;
    // The silence is counted from the new state's clock, so the time spent offline does not lead
    // straight to another suspension.
    if (std::shared_ptr<UserData> user = CurrentUserData()) _lastHeartBeatUpdateTime = user->UpdateTime;
    SocketReconnectEvent.Invoke(false);
    // The old loop is stopped first, so that two never run side by side.
    StopRoutine(_heartBeatRoutine);
    _heartBeatRoutine = StartRoutine(HeartBeat());
}

// The command must want it, no tutorial may be guiding, and the manager must be set to reconnect.
bool NetworkManager::IsStashable(const AbstractCommand& command) const {
    return command.NeedStash() && !TutorialGuideHook::Guiding() && ReConnectAfterDisconnect;
}

void NetworkManager::Request(const std::shared_ptr<AbstractCommand>& command,
                             AbstractCommand::ResponseCallback callback) {
    if (!command) return;
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (!connection) {
        // Nothing can take the request; a stashable one would only leave a line that the next login replays.
        engine::Log::Error("NetworkManager: no connection for the command \"" + command->Name().value_or("") + "\"");
        return;
    }
    // The line is written before the command is sent: if the program ends in between, the next
    // login can still replay it. While ReLoginCallBack resends, the lines are collected and
    // written together instead.
    const bool stashed = IsStashable(*command);
    if (stashed) {
        if (_stashBatch)
            _stashBatch->push_back(command->GetStashInfo());
        else
            StashCommand(*command);
    }
    Send(PendingRequest{command, std::move(callback), stashed});
}

void NetworkManager::Send(PendingRequest pending) {
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (!connection) return;
    // The two marks cover consecutive stages: until the first login has been answered, and from
    // then until the new player state is in place.
    const bool hold = _isReconnecting || _holdUntilResync;
    int64_t sequenceId = 0;
    try {
        // The connection may outlive this manager: a late reply finds it gone and is dropped.
        sequenceId = connection->Request(
            pending.command->RequestData(),
            [self = engine::Ref<NetworkManager>(this)](const std::string& text) {
                if (NetworkManager* manager = self.Get()) manager->RequestCallBack(text);
            },
            true, !hold);
    } catch (const ArgumentException& e) {
        // A request that is not [wire name, parameters] never goes out, so it must not be replayed either.
        if (pending.stashed) RemoveCommand(*pending.command);
        engine::Log::Error(std::string("NetworkManager: ") + e.what());
        return;
    }
    // Just the requests of the second stage are listed, for SendHeldRequests. Those of the first
    // are found in the dictionary by ReLoginCallBack.
    if (_holdUntilResync) _heldUntilResync.push_back(sequenceId);
    // -1 means not sent yet, and CheckLostReplies passes over such requests. A held one gets its
    // time when it is sent for good.
    pending.sentAt = -1;
    if (std::shared_ptr<UserData> user = CurrentUserData(); user && !hold) pending.sentAt = user->UpdateTime;
    // A higher count later proves that the connection answered something after this request went
    // out.
    pending.repliesBefore = _repliesReceived;
    _commandCallBackDic[sequenceId] = std::move(pending);
}

void NetworkManager::SendHeldRequests(const std::shared_ptr<UserData>& replaced,
                                      const std::shared_ptr<UserData>& current) {
    // Cleared first, or Send would put the same requests on hold again.
    _holdUntilResync = false;
    std::vector<PendingRequest> held;
    // The list is emptied as it is read, and the requests are gathered before any is sent, because
    // Send adds to both the dictionary and its ids. An id that is no longer in the dictionary is
    // skipped.
    for (int64_t sequenceId : std::exchange(_heldUntilResync, {})) {
        auto it = _commandCallBackDic.find(sequenceId);
        if (it == _commandCallBackDic.end()) continue;
        held.push_back(std::move(it->second));
        _commandCallBackDic.erase(it);
    }
    bool reapplied = false;
    for (PendingRequest& pending : held) {
        AbstractCommand& command = *pending.command;
        // Its change was applied to the state the resynchronisation replaced, and the server applies it after
        // computing the new one: apply it to the new state once, then send it.
        if (replaced && current && replaced != current && command.Data == replaced) {
            command.Data = current;
            try {
                CommandChangeInfo changeInfo;
                command.ServerClientCommonUpdateData(changeInfo);
                reapplied = true;
            } catch (const std::exception& e) {
                engine::Log::Error("NetworkManager: the command \"" + command.Name().value_or("") +
                                   "\" could not be applied to the resynchronised state: " + e.what());
            }
        }
        // Send and not Request: the command already has its stash line, and a second one would
        // outlast the reply.
        Send(std::move(pending));
    }
    // Raised once for the whole batch, not for every command.
    if (reapplied && UserDataUpdateManager::Hooks::ForcePostDataChange)
        UserDataUpdateManager::Hooks::ForcePostDataChange();
}

// A reply has the form [name, {"sequence_id": 17, ...}]. Anything else, and any id that nobody
// waits for, is dropped without effect.
void NetworkManager::RequestCallBack(const std::string& replyText) {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(replyText, nullptr, false);
    if (!reply.is_array() || reply.size() < 2 || !reply[1].is_object()) return;
    auto id = reply[1].find("sequence_id");
    if (id == reply[1].end() || !id->is_number_integer()) return;
    auto it = _commandCallBackDic.find(id->get<int64_t>());
    if (it == _commandCallBackDic.end()) return;
    // Taken out before the callback runs, as the callback may send new commands and change the
    // dictionary. A second reply with the same id finds nothing.
    PendingRequest pending = std::move(it->second);
    _commandCallBackDic.erase(it);
    ++_repliesReceived;
    // Answered, so it must not be replayed at the next login, whatever the callback does
    // afterwards.
    if (pending.stashed) RemoveCommand(*pending.command);
    if (pending.callback) pending.callback(replyText);
}

std::optional<std::filesystem::path> NetworkManager::StashCommandFilePath() {
    if (!NetworkConnectWebSocketSingleton::PersistentPath) return std::nullopt;
    return std::filesystem::path(*NetworkConnectWebSocketSingleton::PersistentPath) / StashCommandFileName;
}

void NetworkManager::StashCommand(const AbstractCommand& command) {
    const std::optional<std::filesystem::path> path = StashCommandFilePath();
    if (!path) return;
    // A stash that exists but cannot be read is left as it is rather than replaced by this one line.
    if (!LoadStash(*path)) {
        engine::Log::Error("NetworkManager: " + path->string() + " cannot be read; the command is not stashed");
        return;
    }
    StashMirror& mirror = Stash();
    // Line and id are added together. The id comes straight from the command here, while a later
    // read of the file takes it from the line's "Id".
    mirror.lines.push_back(command.GetStashInfo());
    mirror.ids.emplace_back(command.Id);
    WriteStash();
}

void NetworkManager::RemoveCommand(const AbstractCommand& command) {
    const std::optional<std::filesystem::path> path = StashCommandFilePath();
    // Without a file there is nothing to remove, and a stash that cannot be read is left alone.
    if (!path || !engine::Files::Exists(*path) || !LoadStash(*path)) return;
    StashMirror& mirror = Stash();
    // Searched from the newest line back, removing at most one: with ids a, b, a, removing a
    // leaves a, b. The decrement inside the condition lets the unsigned index reach 0 without
    // wrapping.
    for (size_t i = mirror.ids.size(); i-- > 0;) {
        if (mirror.ids[i] != command.Id) continue;
        mirror.lines.erase(mirror.lines.begin() + static_cast<std::ptrdiff_t>(i));
        mirror.ids.erase(mirror.ids.begin() + static_cast<std::ptrdiff_t>(i));
        WriteStash();
        return;
    }
    if (mirror.lines.empty()) WriteStash();  // an empty file goes
}

void NetworkManager::DeleteStashCommandFile() {
    const std::optional<std::filesystem::path> path = StashCommandFilePath();
    if (!path) return;
    if (engine::Files::Exists(*path)) engine::Files::Delete(*path);
    StashMirror& mirror = Stash();
    mirror.path = *path;
    SetStashLines(mirror, {});
    mirror.stamp = StampOf(*path);
    // When the deletion worked there is no stamp and the empty mirror is current. If the file is
    // still there, the mirror counts as not loaded and the next use reads it.
    mirror.loaded = !mirror.stamp;
}

void NetworkManager::OnEnable() {
    // The manager enabled last is the one Instance gives.
    _instance = this;
    _suspended = false;
    _socketNeedReconnect = false;
    _closingForLostReply = false;
    _gameEnteredSeen = false;
    _heartBeatRoutine = StartRoutine(HeartBeat());
    // The handler captures this manager; OnDisable resets the subscription before the manager can
    // go.
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            OnExecuteSuccess(command, kind, info);
        });
}

void NetworkManager::OnDisable() {
    StopRoutine(_heartBeatRoutine);
    StopRoutine(_reconnectRoutine);
    StopRoutine(_dialogueWatchRoutine);
    _socketNeedReconnect = false;
    // The waiting callbacks are dropped without being called. The stash lines stay in the file, so
    // those commands are not lost.
    _commandCallBackDic.clear();
    _holdUntilResync = false;
    _heldUntilResync.clear();
    _success.Reset();
    SetConnectWebSocket(nullptr);
    // Another manager may have been enabled in the meantime, and its entry must stay.
    if (_instance == this) _instance = nullptr;
}

void NetworkManager::StopRoutine(engine::RoutineHandle& routine) {
    if (routine.IsRunning()) routine.Stop();
    routine = engine::RoutineHandle();
}

engine::Routine NetworkManager::HeartBeat() {
    while (!((GameEntered() || UsedForAi) && CurrentUserData())) co_await engine::NextFrame();
    // Checked once per interval. A suspension also stops the routine outright, so it need not wait
    // for this test.
    while (!_suspended) {
        if (std::shared_ptr<UserData> user = CurrentUserData()) {
            // The silence is measured from the first heartbeat sent in the game, not from its reply: a server
            // that never answers one is silent all the same.
            if (_lastHeartBeatUpdateTime == -1 && GameEntered()) _lastHeartBeatUpdateTime = user->UpdateTime;
            std::make_shared<HeartBeatCommand>(user->UpdateTime, user)->Execute();
        }
        // Real time, so that a paused or slowed game clock does not stretch the interval.
        co_await engine::WaitForSecondsRealtime(HeartBeatInterval);
    }
}

void NetworkManager::OnExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                                      const CommandChangeInfo& changeInfo) {
    if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
    // Before the game is entered, any command's reply is passed on to the event, and the silence
    // clock is left alone.
    if (!GameEntered()) {
        ShowReconnectViewEvent.Invoke(command, changeInfo);
        return;
    }
    // Replies to other commands do not count against the silence; a heartbeat's reply is what
    // restarts it.
    if (!dynamic_cast<HeartBeatCommand*>(&command)) return;
    if (std::shared_ptr<UserData> user = CurrentUserData()) _lastHeartBeatUpdateTime = user->UpdateTime;
}

void NetworkManager::OnUpdate() {
    if (engine::Engine* engine = GetEngine()) _updateDelta += static_cast<float>(engine->UnscaledDeltaTime());
    // Noticed once per enabling, by comparing with the last frame, as the hook gives a state and
    // not an event.
    if (!_gameEnteredSeen && GameEntered()) {
        _gameEnteredSeen = true;
        OnGameEntered();
    }
    CheckSilence();
}

void NetworkManager::OnGameEntered() {
    if (std::shared_ptr<UserData> user = CurrentUserData(); user && _lastHeartBeatUpdateTime == -1)
        _lastHeartBeatUpdateTime = user->UpdateTime;
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    // Only a connection that was made and has closed: the state handler reconnects only after the entry, so a
    // close between the login and the entry would otherwise never be reopened.
    if (!connection || connection->Url().empty() || _suspended) return;
    const RequestStates state = connection->RequestStatus();
    // Error is included, unlike in the state handler: the close that would have followed it may
    // already have passed unnoticed before the entry.
    if (state == RequestStates::Aborted || state == RequestStates::Error) TrySocketReconnect(true);
}

void NetworkManager::CheckSilence() {
    // -1 means that no heartbeat has started the clock yet. The accumulated time limits the check
    // to about once a second.
    if (_lastHeartBeatUpdateTime == -1 || _updateDelta < 1.0f || _suspended) return;
    _updateDelta = 0;
    std::shared_ptr<UserData> user = CurrentUserData();
    if (!user) return;
    // An unsigned distance, so a clock that was set back still gives a positive silence.
    const uint64_t silence = base::AbsDiff(_lastHeartBeatUpdateTime, user->UpdateTime);
    // Raised at every check with the present answer, so the same event shows the notice and takes
    // it away again.
    if (!_isReconnecting) NetWorkEnvironmentBadEvent.Invoke(AtLeast(silence, NetWorkEnvironmentNoticeTime));
    CheckLostReplies(user->UpdateTime);
    // Strictly more than the limit. With a notice time of 10 and a suspend time of 30, the notice
    // comes at 10, while 30 is still tolerated and 31 suspends.
    if (!Exceeds(silence, NetWorkSuspendTime)) return;
    if (_onFocus) {
        // Just back in the foreground: one more heartbeat gets its chance before a suspension.
        _onFocus = false;
        // The silence is set back to the notice time, not to zero. At a clock of 500 and a notice
        // time of 10 the start becomes 490, so the notice stays up and the rest of the suspend
        // time is left for a reply.
        _lastHeartBeatUpdateTime = base::WrapSub(user->UpdateTime, int64_t{NetWorkEnvironmentNoticeTime});
        return;
    }
    NetWorkSuspend(nullptr);
}

void NetworkManager::CheckLostReplies(int64_t now) {
    // Judged on a settled connection only: during a reconnect or a hold, a missing reply is
    // expected.
    if (_isReconnecting || _holdUntilResync || _socketNeedReconnect || _closingForLostReply) return;
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (!connection || connection->RequestStatus() != RequestStates::Finished) return;
    for (const auto& [sequenceId, pending] : _commandCallBackDic) {
        // A heartbeat's lost reply leaves nothing waiting: the next heartbeat stands for it.
        if (pending.sentAt < 0 || dynamic_cast<const HeartBeatCommand*>(pending.command.get())) continue;
        // Without a later reply the whole connection is silent: that is the silence check's to judge.
        if (!AtLeast(base::AbsDiff(pending.sentAt, now), NetWorkEnvironmentNoticeTime) ||
            _repliesReceived <= pending.repliesBefore)
            continue;
        engine::Log::Warning("NetworkManager: no reply to \"" + pending.command->Name().value_or("") + "\" for " +
                             std::to_string(NetWorkEnvironmentNoticeTime) +
                             " s while later replies came; the connection is opened again");
        // Keeps the checks that follow from closing again until the reconnect has begun. One lost
        // reply is enough, since the reconnect resends the other pending commands too.
        _closingForLostReply = true;
        connection->DisConnect();
        return;
    }
}

// Heartbeats are left out, as one is on its way so often that the answer would say little about
// the player's own commands.
bool NetworkManager::AwaitingReply() const {
    for (const auto& [sequenceId, pending] : _commandCallBackDic)
        if (!dynamic_cast<const HeartBeatCommand*>(pending.command.get())) return true;
    return false;
}

bool NetworkManager::Online() const {
    const ::ConnectWebSocket* connection = _connectWebSocket.Get();
    // An open socket is not enough: the player state must also be current and no close may be
    // under way, which the marks after the status test make sure of.
    return connection && connection->RequestStatus() == RequestStates::Finished && !_suspended && !_isReconnecting &&
           !_socketNeedReconnect && !_holdUntilResync && !_closingForLostReply;
}

void NetworkManager::OnFocusChanged(bool focused) {
    if (!focused || !GameEntered() || !CurrentUserData()) return;
    // Gives CheckSilence one period of grace, because the clock may have moved far ahead while the
    // game was in the background.
    _onFocus = true;
    _onFocusStr = "_onFocus";
    if (::ConnectWebSocket* connection = _connectWebSocket.Get())
        if (connection->RequestStatus() == RequestStates::Aborted)
            connection->NetWorkStateChangEvent.Invoke(RequestStates::Aborted);
}

void NetworkManager::NetWorkSuspend(std::function<void()> closeFinished) {
    if (!_canSuspend) return;
    // Set before the socket is closed, so that NetWorkStateChange does not answer the close with a
    // reconnect.
    _suspended = true;
    NetWorkEnvironmentBadEvent.Invoke(false);
    _socketNeedReconnect = false;
    StopRoutine(_reconnectRoutine);
    StopRoutine(_dialogueWatchRoutine);
    _awaitingReLogin = false;
    StopRoutine(_heartBeatRoutine);
    // The handle is not kept, so the StopRoutine calls elsewhere do not cut this routine short.
    StartRoutine(DisConnect(std::move(closeFinished)));
}

engine::Routine NetworkManager::DisConnect(std::function<void()> closeFinished) {
    // Shared with the close handler, which may outlive this routine when the manager goes first.
    auto closed = std::make_shared<bool>(false);
    ::ConnectWebSocket::OnConnectCloseEvent.Add([closed] { *closed = true; });
    ::ConnectWebSocket* connection = _connectWebSocket.Get();
    if (connection && connection->RequestStatus() != RequestStates::Aborted)
        connection->DisConnect();
    else
        *closed = true;  // nothing open to close
    while (!*closed) co_await engine::NextFrame();
    ::ConnectWebSocket::OnConnectCloseEvent.Clear();
    // The caller's action comes before the general event, so its work is done when the event's
    // listeners run.
    if (closeFinished) closeFinished();
    NetWorkSuspendEvent.Invoke();
}

bool NetworkManager::SyncUserData(std::string_view replyText) {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(replyText, nullptr, false);
    // Tested before anything is touched: a refused login, for example, leaves the running state
    // whole.
    if (!reply.is_array() || reply.size() < 2 || !reply[1].is_object() || !reply[1].contains("player")) {
        engine::Log::Warning("NetworkManager: the login reply has no player; the player state stays as it is");
        return false;
    }
    const std::shared_ptr<UserData> previous = UserDataUpdateManager::UserDataInstance;
    // The mails are carried over into the new state. They are copied and not moved, because the
    // previous state must stay complete in case the load fails.
    Dict<ProtocolMail> inbox = previous ? previous->MailDictionary : Dict<ProtocolMail>{};
    try {
        UserDataLoading::Resync(reply[1], PlinthUtils::Utility::GetPackageNameSuffix(), std::move(inbox));
    } catch (const std::exception& e) {
        // The reply does not load: the old player state stays current.
        UserDataUpdateManager::UserDataInstance = previous;
        engine::Log::Error(std::string("NetworkManager: the login reply does not load: ") + e.what());
        return false;
    }
    if (UserDataUpdateManager::Hooks::ForcePostDataChange) UserDataUpdateManager::Hooks::ForcePostDataChange();
    return true;
}

void NetworkManager::ResetStaticFields() {
    _instance = nullptr;
    // An empty mirror is not loaded, so the next use reads the file again; the file itself is not
    // touched.
    Stash() = StashMirror();
    // Stopped before the handle is dropped, otherwise the routine would run on with nothing left
    // to stop it by.
    if (_socketCloseCor.IsRunning()) _socketCloseCor.Stop();
    _socketCloseCor = engine::RoutineHandle();
    _socketConnect = false;
    ServerMaintenanceStartTime = 0;
    ServerMaintenanceEndTime = 0;
    PackageNameStr.clear();
    NetWorkEnvironmentBadEvent.Clear();
    NetWorkSuspendEvent.Clear();
    ShowReconnectViewEvent.Clear();
    NeedReloadBecauseServerMaintenanceEvent.Clear();
    SocketReconnectEvent.Clear();
}
