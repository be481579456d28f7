#pragma once
// The scene component that logs the player in, or registers a new player, over the open connection: it sends
// the request (resending once on "10300", reconnecting when no reply comes), stops on an error status or a
// login ban, builds the player state from the reply and starts what belongs to a fresh login: the server
// clock, the replay of the stash files, the chat and alliance mirrors, the store and notification set-up and
// the login events. The resynchronisation after a reconnection reuses TimeInit and the mirror starts.
//
// The player id lives in the stored settings ("UserIdKey"); the login token the server issues is a secret and
// lives in the device's protected credential store, never in the settings file or a log line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "gamedata/settings/SettingSections.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class BattleLog;
class ConnectWebSocket;
class UserData;

class LoginManager : public engine::Component {
public:
    enum class LoginType : int32_t { Normal = 0, FastGame = 1, AppleId = 3, Google = 4, Facebook = 5 };
    // The ban kinds of "player_ban_type".
    enum class BanType : int32_t { BanLogin = 1, BanCharge = 2, BanChat = 3 };

    // The services of later layers; each is skipped while unset. The soft reload keeps them.
    struct Hooks {
        // Analytics: the login record (type, registration), the error-code record (wire name, kind, status)
        // and the time-correction record (device minus server seconds).
        static inline std::function<void(LoginType type, bool registration)> RecordLogin;
        static inline std::function<void(const std::string& name, AbstractCommand::CommandExecuteEnum kind,
                                         const std::string& status)>
            ClientErrorCodeLog;
        static inline std::function<void(int32_t deltaTime)> RecordTimeCorrect;
        static inline std::function<void(const std::string& notificationId)> UploadLaunchNotificationId;
        // The analytics run id sent as "loading_id"; while unset a GUID made once per run.
        static inline std::function<std::string()> LoadingId;
        // Creates the chat mirror, makes it the holder's and initialises it (time, player, alliance, channel).
        static inline std::function<void(int64_t time, const std::string& playerId, const std::string& allianceId,
                                         GdsEnumChatChannel channel)>
            ChatInit;
        // The alliance mirror's start once the alliance-war setting is chosen: creates the mirror when the holder
        // has none and asks for its alliance and war information when it names an alliance.
        static inline std::function<void(int64_t time, UserData& user)> AllianceInit;
        // Asks for the world boss's information when it is unlocked, payable and not yet mirrored.
        static inline std::function<void(UserData& user)> WorldBossInit;
        // The fight-failed command of an unfinished battle (time, log, from the stash).
        static inline std::function<void(int64_t time, const BattleLog& log, bool fromStash)> SendFightFailedCommand;
        // Creates the store purchase manager for the player and submits the purchases still open.
        static inline std::function<void(const std::string& playerId)> CreateChargeManager;
        // The trigger-event bus's listeners: set up as a login starts, and once it has finished.
        static inline std::function<void()> LoginStarting;
        static inline std::function<void()> LoginFinished;
    };

    // Device stored-settings keys, the credential key and the battle stash's file-name suffix.
    static constexpr std::string_view UserIdKey = "UserIdKey";
    static constexpr std::string_view LoginToken = "LoginToken";
    static constexpr std::string_view BattleLogStashFileName = "BattleLogStashFile.txt";
    static constexpr std::string_view EquipmentEnhanceMustSuccessKey = "EquipmentEnhanceMustSuccess";
    // The status that asks for one more attempt after the channel account is cleared.
    static constexpr std::string_view RetryStatus = "10300";
    // The statuses raised for a login ban without end and with the seconds left.
    static constexpr std::string_view BanForeverStatus = "40003";
    static constexpr std::string_view BanTimedStatus = "40004";
    // Raised by a start-up step that gave up reconnecting: the connection-lost dialogue.
    static constexpr std::string_view ConnectFailedStatus = "ConnectFailed";
    // The status raised for a reply that cannot be applied.
    static constexpr std::string_view UnreadableReplyStatus = "-1";

    // Real seconds without a reply after which the send routine reconnects and resends, and the failed
    // reconnections after which it gives up and closes the connection.
    double LoginReplyTimeLimit = 5.0;
    int32_t MaxReconnectFailures = 4;

    // The connection the login goes through; the scene's network singleton's while unset.
    engine::Ref<::ConnectWebSocket> ConnectWebSocketField;

    static LoginManager* Instance() { return _instance; }

    // The account-switch inputs, set before the switch starts a login; the soft reload keeps them.
    static inline bool IsSwitchAccount = false;
    // The provider's token; none goes out as null.
    static inline std::optional<std::string> AccountToken;
    static inline bool CheckAccountHave = false;
    static inline bool CreateNewAccount = false;

    // (status text, seconds): the login failed, or is banned ("40003", "40004" with the seconds left).
    static inline Event<const std::string&, int64_t> LoginAccountErrorEvent;
    // The account text for the loading screen.
    static inline Event<const std::string&> GetUserEvent;
    static inline Event<> LoginSuccessEvent;
    // The provider's sign-in token has expired.
    static inline Event<> SdkLoginTokenExpired;
    // The login got no reply after its reconnections and closed the connection, raising no error status.
    static inline Event<> LoginGaveUpEvent;
    // (error text): the configuration could not be obtained; the view helper offers only quitting.
    static inline Event<const std::string&> GetConfigErrorEvent;

    // Starts a login over the open connection, ending one still under way; finish runs once the reply has
    // been applied.
    void StartLogin(LoginType loginType, std::function<void()> finish);
    // Clears the reply and sends the request of the current inputs.
    void LoginPythonServer();
    // [wire name, map] of the current inputs, with the keys in the order the server reads them.
    nlohmann::ordered_json CreateLoginRequest() const;

    // The login's application of a successful reply, as one ordered list of named steps.
    struct LoginContext;
    struct Step {
        std::string_view Name;
        void (*Run)(LoginContext& context);
    };
    static const std::vector<Step>& UserDataInitSteps();

    // Sets the server clock from a server time: the device-to-server offset, then the holder's time.
    static void TimeInit(int64_t serverTime);
    // Replays the stash file up to the server time, then "refresh_is_pre", then the battle stash. A line that
    // does not read or names no known command is logged and skipped; the rest are still replayed.
    static void SendStashCommand(int64_t serverTime);
    static void ChatInit(const std::string& playerId, const std::string& allianceId, GdsEnumChatChannel channel);
    // Chooses the alliance-war setting of the player's kingdom, then starts the alliance mirror.
    static void AllianceInit(int64_t time);
    static void WorldBossInit();
    static void SdkInit(const std::string& playerId);
    // Unlocks the letter of every cleared history stage that the player does not hold yet.
    static void CheckHistoryLetter(const std::shared_ptr<UserData>& user);
    void LoginFinish(const std::string& playerId, const std::function<void()>& finish);

    // The stored login token; empty when none is stored.
    static std::string StoredLoginToken();
    static void StoreLoginToken(std::string_view token);
    // The folder of the stash files and the credential store: the network singleton's data folder, else the
    // engine's.
    static std::optional<std::filesystem::path> DataFolder();

    // Sets Instance and the events to none; the account-switch inputs stay.
    static void ResetStaticFields();

    LoginType GetLoginType() const { return _loginType; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine LoginRoutine(std::function<void()> finish);
    // Applies a reply [wire name, object] whose status is "0" and that holds the required members (the login
    // routine has checked both). A player or member that does not read raises LoginAccountErrorEvent ("-1", 0)
    // and applies nothing.
    void UserDataInit(const nlohmann::ordered_json& reply, std::function<void()> finish);
    engine::Routine SendRoutine();
    ::ConnectWebSocket* Connection() const;
    // The reply's status as text, or none for a reply that is no [name, {"status": <integer>}].
    static std::optional<std::string> ReplyStatus(const nlohmann::ordered_json& reply);
    // Whether the reply object holds "player", "server_time" and "push_setting" (logs the one missing).
    static bool HasRequiredMembers(const nlohmann::ordered_json& reply);
    // Whether the reply's player carries a login ban in force; raises the error event then.
    static bool CheckBan(const nlohmann::ordered_json& reply);
    static std::string LoadingIdText();

    static inline LoginManager* _instance = nullptr;

    LoginType _loginType = LoginType::Normal;
    std::optional<std::string> _playerId;
    std::optional<std::string> _responseString;
    // Bumped by every send, so a reply to a request that a resend replaced still counts, but one of an
    // earlier login does not.
    uint64_t _loginGeneration = 0;
    engine::RoutineHandle _loginRoutine;
};
