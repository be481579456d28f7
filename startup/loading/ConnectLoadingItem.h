#pragma once
// The loading step that puts the client in touch with the game server: it honours a maintenance window saved
// before a reload, makes the network manager the request method of every command, opens the websocket to one
// of the socket servers (the stored list, else the built-in one), asks for the configuration over it or, when
// no server answers, by HTTP POST from the configuration address, applies the configuration and hands the
// connected server to the command families.
//
// The configuration reply is outside input: integers are read strictly, and a server list is stored only when
// every entry is a host, a colon and a port from 1 to 65535.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "startup/loading/LoadingItemBase.h"

class ConnectLoadingItem : public LoadingItemBase {
public:
    // The stored setting that holds the server list of the last applied configuration.
    static constexpr const char* ServerAddressesKey = "serverAddresses";
    static constexpr const char* ConfigPath = "/get_config/";
    // Status codes of the configuration reply and of the connect routine's result object.
    static constexpr int32_t StatusServerNotOpen = 11001;
    static constexpr int32_t StatusNotInStoredList = 100;
    static constexpr int32_t StatusOpsFailed = -1;
    static constexpr int32_t StatusOpsRefused = -2;
    // The socket configuration request had no reply within its time limit.
    static constexpr int32_t StatusReplyTimedOut = -3;
    static constexpr int32_t ChatAndAlliancePort = 8082;
    static constexpr double OpsTimeOut = 10.0;

    // (reason): the connection or the configuration failed.
    static inline Event<const std::string&> ConnectFailEvent;
    // (state): for the pre-registration notice; nothing in the client raises it, and the reset keeps it.
    static inline Event<const std::string&> PreRegisterEvent;
    // ("server_open_setting"): the server is not open yet.
    static inline Event<const std::string&> ServerOpenEvent;
    // (start, end, now, done): the maintenance notice is to be shown; done confirms it.
    static inline Event<int64_t, int64_t, int64_t, std::function<void()>> ShowMaintenanceInfoEvent;
    // The connect phase has ended (after a failure too).
    static inline Event<> AfterConnectEvent;

    // The maintenance window, in server-clock seconds: the one storage the transport's reconnection reads.
    static int64_t ServerMaintenanceStartTime();
    static void SetServerMaintenanceStartTime(int64_t value);
    static int64_t ServerMaintenanceEndTime();
    static void SetServerMaintenanceEndTime(int64_t value);
    // The server time the maintenance watcher saved before its reload; 0 otherwise.
    static int64_t ServerMaintenanceNowTime() { return _serverMaintenanceNowTime; }
    static void SetServerMaintenanceNowTime(int64_t value) { _serverMaintenanceNowTime = value; }
    static bool NeedShowMaintenance() { return _needShowMaintenance; }
    static void SetNeedShowMaintenance(bool value) { _needShowMaintenance = value; }

    // The configuration addresses (full HTTP addresses ending in "/get_config/"); a setting of the build that
    // the application may replace before the step runs. The soft reload keeps it.
    static std::vector<std::string> OpsServerList;

    // Real seconds allowed for each socket server (template data).
    float _connectTimeOut = 5.0f;
    // Real seconds within which the socket configuration request must be answered; the server then counts as
    // failed and the connect routine goes on as if it had not connected.
    float _configReplyTimeOut = 3.0f;

    // The stored server list; none when the setting is absent, empty, or not a JSON array of texts.
    static std::optional<std::vector<std::string>> GetServerAddresses();
    static std::vector<std::string> GetOpsServerList() { return OpsServerList; }
    // "host:port" with a decimal port from 1 to 65535; any other entry is a FormatException naming it. The
    // same check as IsValidServerList's, so an entry the list test refuses never reaches a connect.
    static std::pair<std::string, int32_t> SplitServerAddress(std::string_view entry);
    // Whether every entry is a host, a colon and a decimal port from 1 to 65535.
    static bool IsValidServerList(const nlohmann::ordered_json& list);

    // One socket pass: from a random start, each entry once, each with the time limit of real time.
    static IteratorRoutine ConnectSocket(std::vector<std::string> serverList, float timeOut);

    // What a failed pass reports after "socketError:" when its last server connected but gave no usable
    // configuration (the other failures report the socket state that ended the attempt).
    static constexpr const char* ReplyTimeOutFailure = "ConfigReplyTimeOut";
    static constexpr const char* MovedAgainFailure = "MovedAgain";
    // The fallback's failure when the last configuration address answered with a body that is no JSON object.
    static constexpr const char* MalformedOpsReply = "configException:1";

    static void ResetStaticFields();
    static void Register();

    // Applies a configuration object; true when it was applied and accepted.
    bool SetConfigData(const nlohmann::ordered_json* configData);

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    // A socket pass under way: the connect routine resumes it with the next entry when a connected server
    // does not answer.
    struct SocketPass {
        explicit SocketPass(std::vector<std::string> list);
        std::vector<std::string> serverList;
        int32_t start = 0;
        int32_t tried = 0;
        bool connected = false;
        // The state that ended the last failed attempt; "Initial" while nothing has been tried.
        std::string failure = "Initial";
    };
    // Tries the pass's entries from its next one until one connects or all have been tried.
    static IteratorRoutine RunSocketPass(std::shared_ptr<SocketPass> pass, float timeOut);

    IteratorRoutine StartProductionConnect();
    IteratorRoutine RequestSocketConfigData(std::shared_ptr<nlohmann::ordered_json> result);
    IteratorRoutine ConnectOpsServer(std::shared_ptr<nlohmann::ordered_json> result);
    void ConfigException(int32_t stage);

    // Set when the last refused configuration was a server-not-open notice.
    bool _serverNotOpen = false;

    static inline int64_t _serverMaintenanceNowTime = 0;
    static inline bool _needShowMaintenance = false;
};
