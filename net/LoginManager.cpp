/*
 * Takes a login from the request to a running player state. StartLogin starts a coroutine that
 * sends the request, waits for the reply through a bounded number of failed reconnections, checks
 * status, required members and ban, and hands the reply to UserDataInit. That runs a fixed list of
 * steps over one shared context: a failure in the first six restores the previous state, a failure
 * in a later one is only logged. A generation number ties each reply to the wait that asked for
 * it, and LoginFinish stores the player id and raises the success event.
 */
#include "net/LoginManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/messenger/NewMessenger.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/AbstractUserCommand.h"
#include "net/AccountCommands.h"
#include "net/ChannelAccountManager.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/DevicePushNotification.h"
#include "net/EngineGuid.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataLoadingHooks.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/native/CredentialStore.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "player/UserDataLoading.h"

using Json = nlohmann::ordered_json;

// What the steps of one UserDataInit call share. It refers to the manager and the reply without
// owning them, so both must outlive it; it lives on that call's stack, and no step may keep a
// reference to it.
struct LoginManager::LoginContext {
    LoginContext(LoginManager& manager, const Json& reply, std::function<void()> finish)
        : Manager(manager),
          Reply(reply),
          Loading(reply[1], PlinthUtils::Utility::GetPackageNameSuffix()),
          Finish(std::move(finish)) {}

    LoginManager& Manager;
    // [wire name, object]; Loading.Reply is the object.
    const Json& Reply;
    // Later steps dereference its User without a test, so the reading steps must have filled it.
    UserDataLoadContext Loading;
    // The reply's account record, read with the rest and applied once everything has read.
    std::shared_ptr<AccountData> Account;
    // Called by LoginFinish, and so not at all when a reading step fails.
    std::function<void()> Finish;
};

namespace {

// A JSON object, or the object a JSON text holds; null for anything else.
Json ObjectOf(const Json& value) {
    if (value.is_object()) return value;
    if (!value.is_string()) return nullptr;
    // A text that does not parse gives a discarded value, not an exception, and ends as null like
    // any other non-object.
    Json parsed = Json::parse(value.get_ref<const std::string&>(), nullptr, false);
    return parsed.is_object() ? parsed : Json(nullptr);
}

// Runs the player-state load's steps from first to last, both named, in their own order.
void RunLoadingSteps(LoginManager::LoginContext& c, std::string_view first, std::string_view last) {
    const auto& steps = UserDataLoading::LoginSteps();
    auto begin = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.Name == first; });
    // The search for the last step starts at the first one, so two names given in the wrong order
    // count as missing and throw, where the loop below would otherwise run past the end. Both
    // named steps are run; the same name twice, as with "Init", runs that one step.
    auto end = std::find_if(begin, steps.end(), [&](const auto& s) { return s.Name == last; });
    if (begin == steps.end() || end == steps.end())
        throw std::logic_error("the player-state load has no steps from " + std::string(first) + " to " +
                               std::string(last));
    for (auto it = begin; it != std::next(end); ++it) it->Run(c.Loading);
}

// The shared load is run in slices, so that the login's own push-setting and account steps fall
// between "player" and "function_started".
void ReadPlayer(LoginManager::LoginContext& c) { RunLoadingSteps(c, "server_time", "player"); }
void ReadPushSetting(LoginManager::LoginContext& c) { ReadLoginPushSetting(c.Loading.Reply); }
void ReadAccount(LoginManager::LoginContext& c) { c.Account = ReadLoginAccount(c.Loading.Reply); }
void ReadMembers(LoginManager::LoginContext& c) { RunLoadingSteps(c, "function_started", "collected_battle_log_num"); }
void ApplyAccount(LoginManager::LoginContext& c) {
    if (c.Account) ApplyLoginAccount(c.Account);
}

void BroadcastAndToken(LoginManager::LoginContext& c) {
    // The wire name in the reply decides this, not the request that was sent.
    const bool registration = c.Reply[0] == "register";
    NewMessenger::Broadcast(TriggerEventType::Login, LoginTriggerEventItem(registration));
    auto token = c.Loading.Reply.find("login_token");
    // A missing token, or one that is not a string, reads as empty: a registration then stores the
    // empty text, and a login keeps the token it had.
    const bool present = token != c.Loading.Reply.end() && token->is_string();
    const std::string text = present ? token->get<std::string>() : std::string();
    // A registration always stores what it got; a login only replaces the stored token with a new one.
    if (registration || !text.empty()) LoginManager::StoreLoginToken(text);
}

void SetClock(LoginManager::LoginContext& c) {
    // The hook gets the offset as TimeInit left it, after its limits and its rule against running
    // back, not the plain difference to the server.
    LoginManager::TimeInit(c.Loading.ServerTime);
    if (LoginManager::Hooks::RecordTimeCorrect)
        LoginManager::Hooks::RecordTimeCorrect(Foundation::Utility::LocalServerDeltaTime());
}

void Init(LoginManager::LoginContext& c) { RunLoadingSteps(c, "Init", "Init"); }
// Stashed commands are measured against the server's own time, not the running clock, which
// TimeInit may have kept ahead of it.
void ReplayStash(LoginManager::LoginContext& c) { LoginManager::SendStashCommand(c.Loading.ServerTime); }
void StartInbox(LoginManager::LoginContext& c) { RunLoadingSteps(c, "InitInbox", "CreatePopupMails"); }

void StartChatAndAlliance(LoginManager::LoginContext& c) {
    const UserData& user = *c.Loading.User;
    LoginManager::ChatInit(user.Id, user.AllianceId, user.ChatChannelType);
    LoginManager::AllianceInit(UserDataUpdateManager::Time);
}

void StartSdkAndLetters(LoginManager::LoginContext& c) {
    LoginManager::SdkInit(c.Loading.User->Id);
    LoginManager::CheckHistoryLetter(c.Loading.User);
}

void CheckAf(LoginManager::LoginContext& c) {
    std::make_shared<AfCheckCommand>(UserDataUpdateManager::Time, c.Loading.User)->Execute();
}

void Finish(LoginManager::LoginContext& c) { c.Manager.LoginFinish(c.Loading.User->Id, c.Finish); }

void LaunchNotificationAndEnhance(LoginManager::LoginContext&) {
    if (LoginManager::Hooks::UploadLaunchNotificationId)
        LoginManager::Hooks::UploadLaunchNotificationId(PlatformAsync::GetLaunchNotificationId());
    if (engine::Settings* settings = engine::Engine::CurrentSettings()) {
        settings->SetInt(LoginManager::EquipmentEnhanceMustSuccessKey, 0);
        settings->Save();
    }
}

// The steps that build the player state whole (reading the reply, the clock it needs, its initialisation)
// before anything is applied or announced: a failure among them leaves the previous state current, the clock
// included, and fails the login. The account read among them is applied after them.
constexpr size_t ReadingSteps = 6;

}  // namespace

// The order is a contract. The first ReadingSteps entries, "player" to "Init", are the ones
// UserDataInit can undo: a step added among them or moved across that border needs the constant
// adjusted, and whatever it changes must be added to what is saved there. "TimeInit" comes before
// "Init", which needs the clock, and "account applied" waits until everything has been read. The
// stash is replayed before the inbox, the chat and the alliance start, so they begin from the
// replayed state.
const std::vector<LoginManager::Step>& LoginManager::UserDataInitSteps() {
    static const std::vector<Step> steps = {
        {"player", &ReadPlayer},
        {"push_setting", &ReadPushSetting},
        {"account", &ReadAccount},
        {"reply members", &ReadMembers},
        {"TimeInit", &SetClock},
        {"Init", &Init},
        {"account applied", &ApplyAccount},
        {"login broadcast, login token", &BroadcastAndToken},
        {"SendStashCommand", &ReplayStash},
        {"InitInbox, CreatePopupMails", &StartInbox},
        {"ChatInit, AllianceInit", &StartChatAndAlliance},
        {"SdkInit, CheckHistoryLetter", &StartSdkAndLetters},
        {"AfCheckCommand", &CheckAf},
        {"LoginFinish", &Finish},
        {"launch notification, EquipmentEnhanceMustSuccess", &LaunchNotificationAndEnhance},
    };
    return steps;
}

void LoginManager::OnCreate() { _instance = this; }

void LoginManager::OnDestroy() {
    // A newer manager may already have registered itself; its pointer must survive the end of this
    // one.
    if (_instance == this) _instance = nullptr;
}

::ConnectWebSocket* LoginManager::Connection() const {
    return NetworkConnectWebSocketSingleton::ConnectWebSocketOr(ConnectWebSocketField);
}

std::optional<std::filesystem::path> LoginManager::DataFolder() {
    // The explicit path wins over the engine's, and with it the token and the stashes have a
    // folder even when no engine runs.
    if (NetworkConnectWebSocketSingleton::PersistentPath)
        return std::filesystem::path(*NetworkConnectWebSocketSingleton::PersistentPath);
    if (engine::Engine* engine = engine::Engine::Current()) return engine->GetFiles().DataPath();
    return std::nullopt;
}

std::string LoginManager::StoredLoginToken() {
    const std::optional<std::filesystem::path> folder = DataFolder();
    if (!folder) return {};
    // A token never stored and one stored empty look the same to the caller.
    return platform::CredentialStore(*folder).Get(LoginToken).value_or(std::string());
}

void LoginManager::StoreLoginToken(std::string_view token) {
    const std::optional<std::filesystem::path> folder = DataFolder();
    if (!folder) {
        engine::Log::Error("LoginManager: no data folder; the login token is not stored");
        return;
    }
    platform::CredentialStore(*folder).Set(LoginToken, token);
}

std::string LoginManager::LoadingIdText() {
    if (Hooks::LoadingId) return Hooks::LoadingId();
    // One id for the whole run.
    static const std::string runId = NewEngineGuid();
    return runId;
}

// Sets the login type and the player id, from which CreateLoginRequest works together with
// AccountToken, IsSwitchAccount, CheckAccountHave and CreateNewAccount. Those four must be set
// before this call and keep their values until the login ends, because each resend builds the
// request anew.
void LoginManager::StartLogin(LoginType loginType, std::function<void()> finish) {
    _loginType = loginType;
    _playerId.reset();
    // An empty stored id names no player: it registers, as the login step's pop-up decides.
    if (engine::Settings* settings = engine::Engine::CurrentSettings(); settings && settings->HasKey(UserIdKey)) {
        std::string stored = settings->GetString(UserIdKey);
        if (!stored.empty()) _playerId = std::move(stored);
    }
    if (Hooks::RecordLogin) Hooks::RecordLogin(loginType, !_playerId.has_value());
    if (Hooks::LoginStarting) Hooks::LoginStarting();
    // One login at a time: an earlier one still waiting would apply the new reply a second time.
    _loginRoutine.Stop();
    _loginRoutine = StartRoutine(LoginRoutine(std::move(finish)));
}

// Chooses between "register" and "login". Outside an account switch, a channel login registers
// with its token, a normal one without a stored id registers as a new player, and one with an id
// logs in with that id and the stored login token. In a switch CheckAccountHave is tested before
// CreateNewAccount: with it the token alone identifies the player, with the other a player is
// registered, and with neither the stored id goes along with the token.
Json LoginManager::CreateLoginRequest() const {
    Json map = Json::object();
    // A missing account token is sent as JSON null; its key is not left out.
    const Json token = AccountToken ? Json(*AccountToken) : Json(nullptr);
    // Adds the keys of the channel that signs in. withRunId only settles where "loading_id" stands
    // in the ordered object: callers that pass false add it themselves after their other keys. A
    // type without a token, such as Normal, throws, which LoginPythonServer turns into a log line.
    auto tokenKeys = [&](bool withRunId) {
        switch (_loginType) {
            case LoginType::Facebook:
                map["fb_access_token"] = token;
                if (withRunId) map["loading_id"] = LoadingIdText();
                break;
            case LoginType::Google: {
                map["gpgs_server_auth_code"] = token;
                if (withRunId) map["loading_id"] = LoadingIdText();
                const std::string flag = PlatformAsync::GetCheckFlag();
                if (!flag.empty()) map["check_flag"] = flag;
                break;
            }
            default:
                throw ArgumentOutOfRangeException(
                    "The login type " + std::to_string(static_cast<int32_t>(_loginType)) + " signs in with no token.",
                    "loginType");
        }
    };
    const std::string storedId = _playerId.value_or(std::string());
    std::string wireName;
    if (!IsSwitchAccount) {
        if (_loginType != LoginType::Normal) {
            wireName = "register";
            tokenKeys(true);
            map["install_conversion_data"] = PlatformAsync::CallNative("getAppsFlyerConversation");
        } else if (!_playerId) {
            wireName = "register";
            map["kingdom_id"] = "1";
            map["language"] = PlatformAsync::GetLocalLanguage();
            map["install_conversion_data"] = PlatformAsync::CallNative("getAppsFlyerConversation");
            map["loading_id"] = LoadingIdText();
        } else {
            wireName = "login";
            map["player_id"] = storedId;
            map["loading_id"] = LoadingIdText();
            map["login_token"] = StoredLoginToken();
        }
    } else if (CheckAccountHave) {
        wireName = "login";
        tokenKeys(true);
    } else if (CreateNewAccount) {
        wireName = "register";
        tokenKeys(false);
        map["install_conversion_data"] = PlatformAsync::CallNative("getAppsFlyerConversation");
        map["loading_id"] = LoadingIdText();
    } else {
        wireName = "login";
        tokenKeys(false);
        map["player_id"] = storedId;
        map["loading_id"] = LoadingIdText();
    }
    map["client_version"] = PlatformAsync::GetAppVersionCode();
    map["notification_setting"] = PlatformAsync::GetNotificationSettingState();
    if (const std::optional<std::string> inviter = PlatformAsync::GetInviteId(); inviter && !inviter->empty())
        map["inviter_code"] = *inviter;
    return Json::array({std::move(wireName), std::move(map)});
}

void LoginManager::LoginPythonServer() {
    // The old reply is cleared first, or SendRoutine would take it for the answer to this request.
    // When there is no connection or the request cannot be built, nothing is sent and nothing is
    // returned; SendRoutine notices only through its time limit.
    _responseString.reset();
    ::ConnectWebSocket* connection = Connection();
    if (!connection) {
        engine::Log::Error("LoginManager: no connection to send the login through");
        return;
    }
    Json request;
    try {
        request = CreateLoginRequest();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoginManager: ") + e.what());
        return;
    }
    // The reply may arrive after the manager is gone or after a later SendRoutine has begun; the
    // null test covers the first case and the generation the second. A resend inside one
    // SendRoutine keeps the generation, so a late answer to the earlier request is still accepted.
    const uint64_t generation = _loginGeneration;
    connection->Request(
        request,
        [self = engine::Ref<LoginManager>(this), generation](const std::string& text) {
            LoginManager* manager = self.Get();
            if (manager && manager->_loginGeneration == generation) manager->_responseString = text;
        },
        true, true);
}

// Waits frame by frame until a reply text is there or the login is given up. The caller tells the
// two apart by _responseString, which is empty only after a give-up.
engine::Routine LoginManager::SendRoutine() {
    const uint64_t generation = ++_loginGeneration;
    LoginPythonServer();
    auto now = [this] {
        engine::Engine* engine = GetEngine();
        // Without an engine the time reads 0 at each call, so no waiting time builds up and no
        // reconnection starts.
        return engine ? engine->RealtimeSinceStartup() : 0.0;
    };
    // Shared with the connect routine's actions, which may run after this routine has ended.
    struct State {
        double t0 = 0;
        // True from the start of a reconnection until one of its two actions runs; meanwhile no
        // second one is started, however long it takes.
        bool retrying = false;
        // Set once a reconnection has succeeded and the request was resent.
        bool reconnected = false;
        int32_t failures = 0;
    };
    auto state = std::make_shared<State>();
    state->t0 = now();
    while (true) {
        // Tested before the give-up, so a reply that arrives in the same frame as the last failure
        // still counts.
        if (_responseString) co_return;
        // The give-up comes first, so no further reconnection starts once the last one has failed.
        if (state->failures >= MaxReconnectFailures) {
            engine::Log::Error("LoginManager: the login got no reply after " + std::to_string(state->failures) +
                               " failed reconnections; the connection is closed");
            if (::ConnectWebSocket* connection = Connection()) connection->DisConnect();
            LoginGaveUpEvent.Invoke();
            co_return;
        }
        if (now() - state->t0 > LoginReplyTimeLimit && !state->retrying) {
            // A server that took the reconnection but still did not answer counts as a failed reconnection,
            // so a server that connects but never replies is not retried for ever.
            if (state->reconnected) {
                // Cleared as it is counted, so one silent reconnection adds one failure and no
                // more. The first time-out of a login finds the flag false and adds nothing, since
                // no reconnection has been tried by then. At the limit, continue leads straight to
                // the give-up above without waiting for a frame.
                state->reconnected = false;
                if (++state->failures >= MaxReconnectFailures) continue;
            }
            state->retrying = true;
            state->t0 = now();
            engine::Log::Warning("LoginManager: no login reply in time; reconnecting");
            NetworkManager::NetworkConnect(
                [self = engine::Ref<LoginManager>(this), state, now, generation] {
                    LoginManager* manager = self.Get();
                    // A later login has replaced this one: its own routine sends.
                    if (!manager || manager->_loginGeneration != generation) return;
                    // The request is built and sent again under the same generation, so its reply
                    // ends this same wait.
                    manager->LoginPythonServer();
                    // The reply to the resent request gets its own time; a silent server starts another
                    // reconnection and counts as a failed one.
                    state->retrying = false;
                    state->reconnected = true;
                    state->t0 = now();
                },
                [state] {
                    // t0 stays at the start of the failed attempt. A failure that took longer than
                    // the time limit is therefore followed by the next attempt at the next check,
                    // while a quick one first waits out the rest of the limit.
                    state->retrying = false;
                    ++state->failures;
                });
        }
        co_await engine::NextFrame();
    }
}

// Gives the status as text, or none for anything that is not a [wire name, object] pair with a
// readable status, a failed parse included. Once it has given a value, reply[0] is a string and
// reply[1] an object; the code after it indexes both without testing again.
std::optional<std::string> LoginManager::ReplyStatus(const Json& reply) {
    if (!reply.is_array() || reply.size() < 2 || !reply[0].is_string() || !reply[1].is_object()) return std::nullopt;
    auto member = reply[1].find("status");
    if (member == reply[1].end()) return std::nullopt;
    const std::optional<int32_t> status = AbstractCommand::ReadReplyStatus(*member);
    if (!status) return std::nullopt;
    return std::to_string(*status);
}

// Expects a reply that ReplyStatus has accepted. Only presence is tested here; a member of the
// wrong type comes out as a failed reading step.
bool LoginManager::HasRequiredMembers(const Json& reply) {
    for (const char* key : {"player", "server_time", "push_setting"}) {
        auto member = reply[1].find(key);
        if (member == reply[1].end() || member->is_null()) {
            engine::Log::Error(std::string("LoginManager: the login reply has no \"") + key + "\"; nothing is applied");
            return false;
        }
    }
    return true;
}

// True means the login must stop and the error event has already been raised. An end time of 0 is
// a ban for ever; any other bans while it lies after the server time, and the difference goes out
// with the event. An end of 1500 at server time 1200 reports 300, while an end of 1200 bans no
// longer.
bool LoginManager::CheckBan(const Json& reply) {
    // The player and the ban list inside it may each come as an object or as a JSON text, hence
    // the two calls of ObjectOf.
    const Json player = ObjectOf(reply[1].value("player", Json()));
    if (!player.is_object() || !player.contains("player_ban_type")) return false;
    const Json bans = ObjectOf(player["player_ban_type"]);
    const std::string loginKey = std::to_string(static_cast<int32_t>(BanType::BanLogin));
    if (!bans.is_object() || !bans.contains(loginKey) || !bans[loginKey].is_number_integer()) {
        if (!bans.is_object()) engine::Log::Error("LoginManager: the player's ban list does not read; ignored");
        return false;
    }
    const int64_t endTime = bans[loginKey].get<int64_t>();
    const Json& serverTime = reply[1].value("server_time", Json());
    // A server time that is not an integer counts as 0, so any positive end time then reads as a
    // ban still running.
    const int64_t now = serverTime.is_number_integer() ? serverTime.get<int64_t>() : 0;
    if (endTime == 0) {
        LoginAccountErrorEvent.Invoke(std::string(BanForeverStatus), 0);
        return true;
    }
    if (endTime > now) {
        LoginAccountErrorEvent.Invoke(std::string(BanTimedStatus), endTime - now);
        return true;
    }
    return false;
}

// The finish action is reached only through UserDataInit. Each early return drops it, and the
// caller learns of the failure from an event alone.
engine::Routine LoginManager::LoginRoutine(std::function<void()> finish) {
    co_await SendRoutine();
    // SendRoutine has already raised LoginGaveUpEvent when it ends without a reply, so nothing is
    // reported here.
    if (!_responseString) co_return;
    Json reply = Json::parse(*_responseString, nullptr, false);
    std::optional<std::string> status = ReplyStatus(reply);
    // This status gets one more attempt, after the channel account info has been cleared. If the
    // second reply carries it again, it is handled below like any other error status.
    if (status == RetryStatus) {
        if (Hooks::ClientErrorCodeLog)
            Hooks::ClientErrorCodeLog(reply[0].get<std::string>(),
                                      AbstractCommand::CommandExecuteEnum::LocalCheckSuccess, *status);
        ChannelAccountManager::Instance().SetAccountInfo(std::nullopt);
        co_await SendRoutine();
        if (!_responseString) co_return;
        reply = Json::parse(*_responseString, nullptr, false);
        status = ReplyStatus(reply);
    }
    if (!status) {
        engine::Log::Error("LoginManager: the login reply does not read");
        LoginAccountErrorEvent.Invoke(std::string(UnreadableReplyStatus), 0);
        co_return;
    }
    if (*status != "0") {
        if (Hooks::ClientErrorCodeLog)
            Hooks::ClientErrorCodeLog(reply[0].get<std::string>(),
                                      AbstractCommand::CommandExecuteEnum::LocalCheckSuccess, *status);
        LoginAccountErrorEvent.Invoke(*status, 0);
        co_return;
    }
    // A reply that cannot be applied is reported as such before its ban is read, which needs its server time.
    if (!HasRequiredMembers(reply)) {
        LoginAccountErrorEvent.Invoke(std::string(UnreadableReplyStatus), 0);
        co_return;
    }
    // CheckBan has raised the event with the ban's status, so a second report here would be one
    // too many.
    if (CheckBan(reply)) co_return;
    UserDataInit(reply, std::move(finish));
}

void LoginManager::UserDataInit(const Json& reply, std::function<void()> finish) {
    // The context refers to the reply in the caller's coroutine frame. That holds because the
    // steps run to the end in this call, without suspending.
    LoginContext context(*this, reply, std::move(finish));
    // What the reading steps change before the last of them has read; restored when one fails.
    const std::shared_ptr<UserData> previous = UserDataUpdateManager::UserDataInstance;
    // This and the player state are saved as pointers, not as copies. The reading steps must put
    // new objects in their place; a change made inside the old ones would survive the restore.
    const std::shared_ptr<PushSetting> previousPushSetting = CommonData::PushSetting;
    const std::vector<std::string> previousScreens = UserDataUpdateManager::ScreenWithoutBroadcast;
    const auto previousSeasons = UserDataUpdateManager::SeasonOpenedFurthestProvinceDic;
    const int32_t previousDelta = Foundation::Utility::LocalServerDeltaTime();
    const int64_t previousTime = UserDataUpdateManager::Time;
    const std::vector<Step>& steps = UserDataInitSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i].Run(context);
        } catch (const std::exception& e) {
            // With ReadingSteps at 6, indexes 0 to 5 can be undone; index 6, "account applied", is
            // the first that cannot. The return skips the remaining steps, so a reply that fails
            // to load neither replays the stash nor reaches LoginFinish.
            if (i < ReadingSteps) {
                UserDataUpdateManager::UserDataInstance = previous;
                CommonData::PushSetting = previousPushSetting;
                UserDataUpdateManager::ScreenWithoutBroadcast = previousScreens;
                UserDataUpdateManager::SeasonOpenedFurthestProvinceDic = previousSeasons;
                // TimeInit sets the offset and then updates the clock, so both go back together;
                // restoring one alone would leave them disagreeing.
                Foundation::Utility::SetLocalServerDeltaTime(previousDelta);
                UserDataUpdateManager::Time = previousTime;
                engine::Log::Error("LoginManager: the login reply does not load (step \"" + std::string(steps[i].Name) +
                                   "\"): " + e.what());
                LoginAccountErrorEvent.Invoke(std::string(UnreadableReplyStatus), 0);
                return;
            }
            // The player state is in place; a start that fails is reported and the login goes on.
            engine::Log::Error("LoginManager: the login step \"" + std::string(steps[i].Name) +
                               "\" failed: " + e.what());
        }
    }
}

// The offset is device time minus server time. With the device at 1000 and the server at 970 it is
// 30. If a clock is already running at 980, an offset of 30 would put it back to 970, so the
// offset becomes 20 and the clock stays at 980.
void LoginManager::TimeInit(int64_t serverTime) {
    // The offset is kept in 32 bits; a server time beyond that distance from the device clock is cut to it.
    const int64_t device = Foundation::Utility::GetTimeStamp();
    // A clock at 0 or below counts as not running, and the rule against running back does not
    // apply.
    const int64_t running = UserDataUpdateManager::Time;
    // A negative server time takes the largest offset without the subtraction, which could
    // overflow for an extreme value.
    int64_t delta = serverTime < 0 ? std::numeric_limits<int32_t>::max()
                                   : std::clamp<int64_t>(device - serverTime, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max());
    // A re-login's server time behind the clock already running (the device's estimate ran ahead of the
    // server's) keeps the clock where it is: the player's clock never runs back, or every change made on it
    // would read as from the future.
    if (running > 0 && device - delta < running)
        delta = std::max<int64_t>(device - running, std::numeric_limits<int32_t>::min());
    // The cast loses nothing: delta was limited on both sides, and the correction above can only
    // make it smaller, with a lower limit of its own.
    Foundation::Utility::SetLocalServerDeltaTime(static_cast<int32_t>(delta));
    UserDataUpdateManager::UpdateTime();
}

// Replays this player's stashed commands, then runs "refresh_is_pre", then settles the battle
// stash. The order matters: the battle part depends on whether a line failed, and it passes on the
// update time as it stands after the replay.
void LoginManager::SendStashCommand(int64_t serverTime) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    std::vector<std::string> lines;
    if (const std::optional<std::filesystem::path> path = NetworkManager::StashCommandFilePath()) {
        // Read whole, then deleted, before any command runs. Deleting after the replay would also
        // remove whatever the replayed commands stash again. An unreadable file counts as empty.
        lines = engine::Files::ReadLines(*path).value_or(std::vector<std::string>{});
        NetworkManager::DeleteStashCommandFile();
    }
    // A line that fails does not stop the replay (every later line is a command the server has not answered
    // either), but after one the battle stash's fight failure is not reported.
    bool lineFailed = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "LoginManager: stash line " + std::to_string(i + 1);
        try {
            const Json line = Json::parse(lines[i], nullptr, false);
            // "Content" is a JSON text inside the JSON line, so it needs a parse of its own. It
            // holds the request as sent, a wire name and its parameters, for example
            // "buy_resource" with "player_id" and "time" among them.
            const Json content = line.is_object() && line.contains("Content") && line["Content"].is_string()
                                     ? Json::parse(line["Content"].get<std::string>(), nullptr, false)
                                     : Json();
            if (!line.is_object() || !line.contains("Id") || !line["Id"].is_string() || !content.is_array() ||
                content.size() < 2 || !content[0].is_string() || !content[1].is_object()) {
                engine::Log::Error(where + " does not read; skipped");
                lineFailed = true;
                continue;
            }
            const Json& parameters = content[1];
            const Json& playerId = parameters.value("player_id", Json());
            const Json& time = parameters.value("time", Json());
            // A line of another player, or one outside the time window, is dropped without a log
            // line and does not count as failed. With an update time of 500 and a server time of
            // 900, commands from 500 and 900 pass, and those from 499 and 901 do not. The update
            // time is read anew for each line, so it may have moved with the commands already
            // replayed.
            if (!playerId.is_string() || playerId.get<std::string>() != user->Id) continue;
            if (!time.is_number_integer() || time.get<int64_t>() > serverTime || time.get<int64_t>() < user->UpdateTime)
                continue;
            const std::shared_ptr<AbstractCommand> command =
                AbstractUserCommand::GetCommandFromStringFunc(user, content[0].get<std::string>(), parameters);
            if (!command) {
                engine::Log::Error(where + " (\"" + content[0].get<std::string>() + "\") does not build; skipped");
                lineFailed = true;
                continue;
            }
            // The rule is checked against the state the earlier lines have left. A command refused
            // now is dropped and is not a failure either.
            if (command->GetResultCode() != 0) continue;
            // Set before Execute, so the command runs under the id it was stashed with.
            command->Id = line["Id"].get<std::string>();
            command->Execute();
        } catch (const std::exception& e) {
            // Every later line is still replayed: each was a command the server has not answered.
            engine::Log::Error(where + " is skipped: " + e.what());
            lineFailed = true;
        }
    }
    try {
        // Runs with or without stashed lines. It has its own try block, so a failure here does not
        // keep the battle stash below from being handled.
        if (auto refresh = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("refresh_is_pre",
                                                                                    UserDataUpdateManager::Time, user))
            refresh->Execute();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoginManager: refresh_is_pre failed: ") + e.what());
    }
    const std::optional<std::filesystem::path> folder = DataFolder();
    if (!folder) return;
    const std::filesystem::path battleStash = *folder / (user->Id + std::string(BattleLogStashFileName));
    const std::vector<std::string> battleLines =
        engine::Files::Exists(battleStash) ? engine::Files::ReadLines(battleStash).value_or(std::vector<std::string>{})
                                           : std::vector<std::string>{};
    // The suffix matches the battle stash of any player in the folder, not just this one's, so the
    // lines must be read before this. From here on the fight is reported in this call or not at
    // all.
    engine::Files::DeleteBySuffix(*folder, BattleLogStashFileName);
    if (battleLines.empty()) return;
    if (lineFailed) {
        engine::Log::Error(
            "LoginManager: a stash line failed; the battle stash is deleted and no fight failure is sent");
        return;
    }
    try {
        // Only the first line is taken as the log. A text that does not parse fails the object
        // test below; an object whose members do not fit can still throw while it is converted,
        // which the catch logs.
        const Json parsed = Json::parse(battleLines.front(), nullptr, false);
        if (!parsed.is_object()) {
            engine::Log::Error("LoginManager: the battle stash does not read; no fight failure is sent");
            return;
        }
        const BattleLog log = parsed.get<BattleLog>();
        if (Hooks::SendFightFailedCommand) Hooks::SendFightFailedCommand(user->UpdateTime, log, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoginManager: the battle stash does not read: ") + e.what());
    }
}

void LoginManager::ChatInit(const std::string& playerId, const std::string& allianceId, GdsEnumChatChannel channel) {
    if (Hooks::ChatInit) Hooks::ChatInit(UserDataUpdateManager::Time, playerId, allianceId, channel);
}

void LoginManager::AllianceInit(int64_t time) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // Only filled because the lookup needs a target; what counts is whether the kingdom is known.
    // The hook below runs in either case.
    const GdsKingdom* kingdom = nullptr;
    if (GdsManager::IdKingdomSettingDictionary &&
        GdsManager::IdKingdomSettingDictionary->TryGetValue(user->KingdomId, kingdom))
        GdsAllianceWarSetting::SelectForKingdom(user->KingdomId);
    else
        engine::Log::Warning("LoginManager: no kingdom record " + user->KingdomId + "; the alliance-war setting stays");
    if (Hooks::AllianceInit) Hooks::AllianceInit(time, *user);
}

// No login step calls this. It needs a loaded player state and does nothing without one.
void LoginManager::WorldBossInit() {
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        if (Hooks::WorldBossInit) Hooks::WorldBossInit(*user);
}

void LoginManager::SdkInit(const std::string& playerId) {
    if (Hooks::CreateChargeManager) Hooks::CreateChargeManager(playerId);
    DevicePushNotification::Init();
}

// Makes up for letters that should already be open: each stage with a state other than None
// unlocks the letter whose AppearCondition names it, unless the player holds it. A missing letter
// collection counts as holding none. The unlock runs while HistoryStages is being iterated, so it
// must not add or remove stages.
void LoginManager::CheckHistoryLetter(const std::shared_ptr<UserData>& user) {
    if (!user || !user->HistoryStages || !GdsManager::IdHistoryLetterDictionary) return;
    const auto& letters = *GdsManager::IdHistoryLetterDictionary;
    for (const auto& [stageId, stage] : *user->HistoryStages) {
        if (stage.Defaulted == StageStateEnum::None) continue;
        for (const std::string& letterId : letters.Keys()) {
            const GdsHistoryLetter* letter = letters.Item(letterId);
            if (!letter || letter->AppearCondition != stageId) continue;
            if (!user->HistoryLetters || !user->HistoryLetters->contains(letterId))
                if (auto unlock = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::optional<std::string>>(
                        "unlock_history_letter", user->UpdateTime, user, std::optional<std::string>(letterId)))
                    unlock->Execute();
            // Stands outside the ownership test, so the first matching letter settles the stage
            // even when it is already held; a second letter with the same condition is not looked
            // at.
            break;
        }
    }
}

// Closes the login in a fixed order: shared data and flags, the stored id, the caller's finish
// action, then the hook and LoginSuccessEvent, so all of these find the id saved. An exception
// from the finish action is logged by UserDataInit, and the hook and the event after it are then
// left out.
void LoginManager::LoginFinish(const std::string& playerId, const std::function<void()>& finish) {
    // The lucky table is kept for its player across soft reloads; another player's login starts it empty, and
    // the main screen asks for that player's bags again.
    if (const auto& bags = CommonData::LuckyDataDicUserData) {
        if (bags->PlayerId != playerId) bags->LuckyDataDic.clear();
        bags->PlayerId = playerId;
    }
    AccountData::IsLoginSuccess = true;
    // The switch flags apply to one login; left set, they would send the next ordinary login down
    // the account-switch branches of CreateLoginRequest.
    IsSwitchAccount = false;
    CheckAccountHave = false;
    if (engine::Settings* settings = engine::Engine::CurrentSettings()) {
        // The next StartLogin reads this id, which turns a normal login from "register" into
        // "login".
        settings->SetString(UserIdKey, playerId);
        settings->Save();
    }
    // The token serves one login. A later channel login must set it again, or null is sent in its
    // place.
    AccountToken.reset();
    GetUserEvent.Invoke(I18N::GetString("account_colon") + playerId);
    if (finish) finish();
    // Logs the id StartLogin read from the settings, so after a normal first registration it is
    // empty here, although playerId already names the new player.
    engine::Log::Info("登陆完成\n用户Id:" + _playerId.value_or(std::string()) +
                      "\n服务器时间:" + std::to_string(UserDataUpdateManager::Time));
    if (Hooks::LoginFinished) Hooks::LoginFinished();
    LoginSuccessEvent.Invoke();
}

// Drops the instance pointer and the listeners of these events. The Hooks are not touched and stay
// as they were set.
void LoginManager::ResetStaticFields() {
    _instance = nullptr;
    LoginAccountErrorEvent.Clear();
    GetUserEvent.Clear();
    LoginSuccessEvent.Clear();
    SdkLoginTokenExpired.Clear();
    LoginGaveUpEvent.Clear();
    GetConfigErrorEvent.Clear();
}
