#include "startup/loading/ConnectLoadingItem.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "foundation/Base64.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "net/AbstractAllianceCommand.h"
#include "net/AbstractChatCommand.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Web.h"
#include "platform/engine/WebAddress.h"
#include "player/VersionInfo.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/CurrentEngine.h"

using nlohmann::ordered_json;

namespace {

double Realtime() { return CurrentEngine().RealtimeSinceStartup(); }

// A start index in [0, count) from a generator made for this pass out of the engine's general random.
int32_t RandomStart(size_t count) {
    if (count == 0) return 0;
    engine::Random generator(CurrentEngine().GetRandom().NextUInt());
    return generator.Range(0, static_cast<int32_t>(count));
}

const char* StateName(RequestStates state) {
    switch (state) {
        case RequestStates::Aborted:
            return "Aborted";
        case RequestStates::Initial:
            return "Initial";
        case RequestStates::Finished:
            return "Finished";
        case RequestStates::Error:
            return "Error";
    }
    return "Unknown";
}

// The member as an integer of the field's width; a real, a text or a missing member is an error.
template <typename I>
I StrictInteger(const ordered_json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw KeyNotFoundException(std::string("The member \"") + key + "\" is missing.");
    I value{};
    if (!it->is_number_integer() || json_scalar::ToInteger(*it, value) != json_scalar::Fault::None)
        throw FormatException(std::string("The member \"") + key + "\" is not an integer.");
    return value;
}

void CloseSocket() {
    if (ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket()) connection->DisConnect();
}

// The list under the running version, else under "default", else none.
const std::vector<std::string>* AddressesForVersion(const VersionInfo::AddressLists& table) {
    if (const auto* list = table.get(CurrentEngine().GetApplication().Version())) return list;
    return table.get("default");
}

}  // namespace

// The build settings (startup/CMakeLists.txt) name the address.
std::vector<std::string> ConnectLoadingItem::OpsServerList = {PAWNLINE_CONFIG_ADDRESS};

int64_t ConnectLoadingItem::ServerMaintenanceStartTime() { return NetworkManager::ServerMaintenanceStartTime; }
void ConnectLoadingItem::SetServerMaintenanceStartTime(int64_t value) {
    NetworkManager::ServerMaintenanceStartTime = value;
}
int64_t ConnectLoadingItem::ServerMaintenanceEndTime() { return NetworkManager::ServerMaintenanceEndTime; }
void ConnectLoadingItem::SetServerMaintenanceEndTime(int64_t value) {
    NetworkManager::ServerMaintenanceEndTime = value;
}

std::optional<std::vector<std::string>> ConnectLoadingItem::GetServerAddresses() {
    const std::string text = CurrentEngine().GetSettings().GetString(ServerAddressesKey);
    if (text.empty()) return std::nullopt;
    const ordered_json list = ordered_json::parse(text, nullptr, false);
    if (!list.is_array() ||
        !std::all_of(list.begin(), list.end(), [](const ordered_json& e) { return e.is_string(); })) {
        engine::Log::Error("The stored server list is not a list of texts; the built-in list is used.");
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const ordered_json& e : list) out.push_back(e.get<std::string>());
    return out;
}

std::pair<std::string, int32_t> ConnectLoadingItem::SplitServerAddress(std::string_view entry) {
    if (entry.find(':') == std::string_view::npos)
        throw FormatException("The server entry \"" + std::string(entry) + "\" has no port.");
    const std::optional<engine::HostPort> parsed = engine::ParseHostPort(entry);
    if (!parsed)
        throw FormatException("The server entry \"" + std::string(entry) +
                              "\" is not a host and a port from 1 to 65535.");
    return {parsed->host, parsed->port};
}

bool ConnectLoadingItem::IsValidServerList(const ordered_json& list) {
    if (!list.is_array()) return false;
    return std::all_of(list.begin(), list.end(), [](const ordered_json& e) {
        return e.is_string() && engine::ParseHostPort(e.get_ref<const std::string&>());
    });
}

IteratorRoutine ConnectLoadingItem::ConnectSocket(std::vector<std::string> serverList, float timeOut) {
    return RunSocketPass(std::make_shared<SocketPass>(std::move(serverList)), timeOut);
}

ConnectLoadingItem::SocketPass::SocketPass(std::vector<std::string> list)
    : serverList(std::move(list)), start(RandomStart(serverList.size())) {}

IteratorRoutine ConnectLoadingItem::RunSocketPass(std::shared_ptr<SocketPass> pass, float timeOut) {
    ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
    if (!connection) throw InvalidOperationException("No game-server connection in the scene.");
    const auto count = static_cast<int32_t>(pass->serverList.size());
    pass->connected = false;
    while (!pass->connected && pass->tried < count) {
        const std::string& entry = pass->serverList[static_cast<size_t>((pass->start + pass->tried) % count)];
        ++pass->tried;
        const auto [host, port] = SplitServerAddress(entry);
        GameConfig::LOGIN_IP = host;
        GameConfig::LOGIN_PORT = port;
        connection->Connect(host, port);
        const double begin = Realtime();
        for (;;) {
            const RequestStates state = connection->RequestStatus();
            if (state == RequestStates::Finished) {
                pass->connected = true;
                break;
            }
            if (Realtime() - begin > timeOut || state == RequestStates::Aborted || state == RequestStates::Error) {
                // Read before the close, which moves the state on.
                pass->failure = StateName(state);
                connection->DisConnect();
                break;
            }
            co_yield nullptr;
        }
    }
    co_yield nullptr;
}

IteratorRoutine ConnectLoadingItem::ActualLoadingRoutine() {
    const int64_t now = _serverMaintenanceNowTime;
    if (ServerMaintenanceStartTime() <= now && now < ServerMaintenanceEndTime()) {
        auto confirmed = std::make_shared<bool>(false);
        ShowMaintenanceInfoEvent.Invoke(ServerMaintenanceStartTime(), ServerMaintenanceEndTime(), now,
                                        [confirmed] { *confirmed = true; });
        while (!*confirmed) co_yield nullptr;
        PlinthUtils::Utility::QuitGame();
        for (;;) co_yield nullptr;
    }

    AbstractCommand::RequestMethod = [manager = engine::Ref<NetworkManager>(NetworkManager::Instance())](
                                         const std::shared_ptr<AbstractCommand>& command,
                                         AbstractCommand::ResponseCallback callback) {
        if (NetworkManager* m = manager.Get()) m->Request(command, std::move(callback));
    };

    co_yield StartProductionConnect();

    AfterConnectEvent.Invoke();
    AbstractUserCommand::ServerIp = GameConfig::LOGIN_IP;
    AbstractUserCommand::ServerPort = GameConfig::LOGIN_PORT;
    AbstractAllianceCommand::ServerIp = GameConfig::LOGIN_IP;
    AbstractAllianceCommand::ServerPort = ChatAndAlliancePort;
    AbstractChatCommand::ServerIp = GameConfig::LOGIN_IP;
    AbstractChatCommand::ServerPort = ChatAndAlliancePort;
}

IteratorRoutine ConnectLoadingItem::StartProductionConnect() {
    int32_t passCount = 2;
    // A reply may send the client to another server once per run; a second such reply is a failed pass.
    bool restarted = false;
    for (;;) {
        auto pass = std::make_shared<SocketPass>(GetServerAddresses().value_or(GameConfig::SocketServerList));
        int32_t status = 0;
        for (;;) {
            IteratorRoutine attempt = RunSocketPass(pass, _connectTimeOut);
            co_yield std::move(attempt);
            if (!pass->connected) break;
            auto result = std::make_shared<ordered_json>(ordered_json::object());
            IteratorRoutine request = RequestSocketConfigData(result);
            co_yield std::move(request);
            status = result->value("status", 0);
            if (status != StatusReplyTimedOut) break;
            // A server that does not answer counts as failed: the pass goes on with its next entry.
            pass->connected = false;
            pass->failure = ReplyTimeOutFailure;
            CloseSocket();
        }

        if (pass->connected) {
            if (status != StatusNotInStoredList) co_return;
            CloseSocket();
            if (!restarted) {
                restarted = true;
                continue;
            }
            pass->failure = MovedAgainFailure;
        }

        if (passCount < 2) {
            LoadingItemErrorAction.Invoke(ItemName(), "socket connect failed");
            ConnectFailEvent.Invoke("socketError:" + pass->failure);
            ErrorHappen = true;
            co_return;
        }
        auto result = std::make_shared<ordered_json>(ordered_json::object());
        IteratorRoutine fallback = ConnectOpsServer(result);
        co_yield std::move(fallback);
        if (result->value("status", StatusOpsFailed) != 0) co_return;
        passCount = 1;
    }
}

IteratorRoutine ConnectLoadingItem::RequestSocketConfigData(std::shared_ptr<ordered_json> result) {
    ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
    if (!connection) throw InvalidOperationException("No game-server connection in the scene.");
    struct Reply {
        bool answered = false;
        // Set when the wait gave up: a reply arriving after that is dropped, since the step has moved on.
        bool stale = false;
        std::optional<std::string> accepted;
    };
    auto reply = std::make_shared<Reply>();
    connection->Request(
        NetworkManager::CreateGetConfigRequest(),
        [self = engine::Ref<ConnectLoadingItem>(this), reply](const std::string& text) {
            if (reply->stale) {
                engine::Log::Warning("A configuration reply came after its wait ended; it is dropped.");
                return;
            }
            reply->answered = true;
            ConnectLoadingItem* step = self.Get();
            if (!step) return;
            const ordered_json array = ordered_json::parse(text, nullptr, false);
            if (!array.is_array() || array.size() < 2) {
                step->ConfigException(1);
                return;
            }
            if (step->SetConfigData(&array[1])) reply->accepted = text;
        },
        true, true);
    const double begin = Realtime();
    while (!reply->accepted) {
        // A refused reply holds the step behind its notice; only a reply that never comes ends the wait.
        if (!reply->answered && Realtime() - begin > _configReplyTimeOut) {
            engine::Log::Warning("The configuration reply did not come in time.");
            (*result)["status"] = StatusReplyTimedOut;
            reply->stale = true;
            co_return;
        }
        co_yield nullptr;
    }
    (*result)["status"] = 0;
    const std::optional<std::vector<std::string>> stored = GetServerAddresses();
    if (!GameConfig::LOGIN_IP.empty() && stored) {
        const std::string inUse = GameConfig::LOGIN_IP + ":" + std::to_string(GameConfig::LOGIN_PORT);
        if (std::find(stored->begin(), stored->end(), inUse) == stored->end())
            (*result)["status"] = StatusNotInStoredList;
    }
}

IteratorRoutine ConnectLoadingItem::ConnectOpsServer(std::shared_ptr<ordered_json> result) {
    const std::vector<std::string> addresses = GetOpsServerList();
    const std::string name = NetworkManager::GetVersionName() + ".json";
    const std::optional<std::vector<uint8_t>> scrambled =
        ConnectWebSocket::Encryption(std::vector<uint8_t>(name.begin(), name.end()), ConnectWebSocket::Key());
    const std::string payload = ToBase64(scrambled.value_or(std::vector<uint8_t>{}));

    std::optional<ordered_json> config;
    std::string reason = "opsError:no configuration address";
    const auto count = static_cast<int32_t>(addresses.size());
    const int32_t start = RandomStart(addresses.size());
    // Declared outside the loop and polled frame by frame: the operation stays alive across the waits.
    std::shared_ptr<const engine::HttpOperation> operation;
    for (int32_t i = start; i < start + count && !config; ++i) {
        operation =
            CurrentEngine().GetWeb().PostForm(addresses[static_cast<size_t>(i % count)], {{"c", payload}}, OpsTimeOut);
        while (!operation->IsDone()) co_yield nullptr;
        const engine::HttpResult& http = operation->Result();
        if (!http.Succeeded()) {
            reason = "opsError:" + http.error;
            continue;
        }
        const std::optional<std::vector<uint8_t>> body =
            ConnectWebSocket::Encryption(http.body, ConnectWebSocket::Key());
        const std::string text = body ? std::string(body->begin(), body->end()) : std::string();
        ordered_json parsed = ordered_json::parse(text, nullptr, false);
        if (!parsed.is_object()) {
            // No configuration from this address: the next one may still give one.
            engine::Log::Warning("The configuration address " + addresses[static_cast<size_t>(i % count)] +
                                 " answered with no JSON object.");
            reason = MalformedOpsReply;
            continue;
        }
        config = std::move(parsed);
    }

    if (config) {
        _serverNotOpen = false;
        const bool accepted = SetConfigData(&*config);
        (*result)["status"] = accepted ? 0 : StatusOpsRefused;
        // The server-not-open notice holds the step here, as it does over the socket.
        if (!accepted && _serverNotOpen)
            for (;;) co_yield nullptr;
        co_return;
    }
    (*result)["status"] = StatusOpsFailed;
    ErrorHappen = true;
    LoadingItemErrorAction.Invoke(ItemName(), reason);
    ConnectFailEvent.Invoke(reason);
}

void ConnectLoadingItem::ConfigException(int32_t stage) {
    ErrorHappen = true;
    ConnectFailEvent.Invoke("configException:" + std::to_string(stage));
}

bool ConnectLoadingItem::SetConfigData(const ordered_json* configData) {
    if (!configData) return false;
    // The whole reply is read and checked first, so a malformed one changes nothing; then it is applied in
    // the order of its members, the status last.
    int32_t stage = 2;
    std::shared_ptr<VersionInfo> info;
    const std::vector<std::string>* bundles = nullptr;
    const std::vector<std::string>* contents = nullptr;
    const std::vector<std::string>* servers = nullptr;
    int32_t status = 0;
    int64_t start = 0, end = 0, now = 0;
    std::optional<std::string> openSetting, logAddress;
    std::string ip;
    try {
        const ordered_json& config = *configData;
        if (!config.is_object()) throw FormatException("The configuration is not an object.");
        stage = 3;
        if (auto it = config.find("version_info"); it != config.end()) {
            stage = 4;
            if (!it->is_string()) throw FormatException("\"version_info\" is not a text.");
            const ordered_json versions = ordered_json::parse(it->get_ref<const std::string&>(), nullptr, false);
            stage = 5;
            if (!versions.is_object() || !versions.contains("android"))
                throw FormatException("\"version_info\" holds no version record.");
            stage = 6;
            info = std::make_shared<VersionInfo>();
            record_json::ReadCheckedFields(versions.at("android"), *info);
            stage = 7;
            bundles = AddressesForVersion(info->AssetBundleAddresses);
            contents = AddressesForVersion(info->AddressableAddresses);
            servers = AddressesForVersion(info->ServerAddresses);
            stage = 8;
            // One bad entry stored would fail every later start at the stored list.
            if (servers && !IsValidServerList(ordered_json(*servers)))
                throw FormatException("The server list holds an invalid entry.");
        }
        stage = 10;
        status = StrictInteger<int32_t>(config, "status");
        stage = 11;
        end = StrictInteger<int64_t>(config, "maintenance_end_time");
        stage = 12;
        start = StrictInteger<int64_t>(config, "maintenance_start_time");
        stage = 13;
        now = StrictInteger<int64_t>(config, "time") / 1000;
        stage = 14;
        if (auto it = config.find("server_open_setting"); it != config.end()) {
            if (!it->is_string()) throw FormatException("\"server_open_setting\" is not a text.");
            openSetting = it->get<std::string>();
        }
        stage = 15;
        if (auto it = config.find("client_log_url"); it != config.end()) {
            if (!it->is_string()) throw FormatException("\"client_log_url\" is not a text.");
            logAddress = it->get<std::string>();
            stage = 16;
            if (auto ipIt = config.find("ip"); ipIt != config.end()) {
                if (!ipIt->is_string()) throw FormatException("\"ip\" is not a text.");
                ip = ipIt->get<std::string>();
            }
        }
        stage = 17;
        if (info) {
            UserDataUpdateManager::VersionInfoInstance = info;
            if (bundles) GameConfig::AssetBundleAddressList = *bundles;
            if (contents) AssetBundleManager::ContentAddressList = *contents;
            if (servers) {
                engine::Settings& settings = CurrentEngine().GetSettings();
                settings.SetString(ServerAddressesKey, ordered_json(*servers).dump());
                settings.Save();
            }
        }
        SetServerMaintenanceEndTime(end);
        SetServerMaintenanceStartTime(start);
    } catch (const std::exception& e) {
        engine::Log::Warning("The configuration cannot be applied: " + std::string(e.what()));
        ConfigException(stage);
        return false;
    }

    if (status == 0 && start <= now && now < end) {
        ErrorHappen = true;
        LoadingItemErrorAction.Invoke(ItemName(), "ServerMaintenance");
        ShowMaintenanceInfoEvent.Invoke(start, end, now, [] { PlinthUtils::Utility::QuitGame(); });
        return false;
    }
    if (status == StatusServerNotOpen && openSetting) {
        _serverNotOpen = true;
        ServerOpenEvent.Invoke(*openSetting);
        return false;
    }
    if (status != 0) {
        ErrorHappen = true;
        LoadingItemErrorAction.Invoke(ItemName(), "configStatusError:" + std::to_string(status));
        ConnectFailEvent.Invoke("configStatus:" + std::to_string(status));
        return false;
    }
    if (logAddress) StartupHooks::SetDataLogAddress(*logAddress, ip);
    return true;
}

void ConnectLoadingItem::ResetStaticFields() {
    ConnectFailEvent.Clear();
    ServerOpenEvent.Clear();
    ShowMaintenanceInfoEvent.Clear();
    AfterConnectEvent.Clear();
    SetServerMaintenanceStartTime(0);
    SetServerMaintenanceEndTime(0);
    _serverMaintenanceNowTime = 0;
    _needShowMaintenance = false;
}

void ConnectLoadingItem::Register() {
    auto& type = RegisterStep<ConnectLoadingItem>("ConnectLoadingItem");
    engine::AddField(type, "_connectTimeOut", &ConnectLoadingItem::_connectTimeOut);
    engine::AddField(type, "_configReplyTimeOut", &ConnectLoadingItem::_configReplyTimeOut);
}
