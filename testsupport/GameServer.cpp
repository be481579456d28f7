#include "testsupport/GameServer.h"

#include <algorithm>
#include <map>

#include "foundation/Base64.h"
#include "foundation/Utility.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Http.h"
#include "platform/engine/Log.h"
#include "testsupport/EngineHarness.h"

namespace testsupport {

struct GameServer::State {
    Options options;
    mutable std::mutex mutex;
    std::map<std::string, std::variant<nlohmann::ordered_json, ReplyFunction>> replies;
    std::vector<Fault> faults;
    std::vector<Request> requests;
    size_t frames = 0;
    std::map<std::string, int32_t> perName;
    int32_t counter = 0;
    struct Outgoing {
        uint64_t connection;
        std::string frame;
    };
    struct Held {
        uint64_t connection;
        std::string frame;
        int64_t sequenceId = 0;
        std::vector<Outgoing> after;  // the reply function's pushes
    };
    std::vector<Held> held;
    // The pushes the running reply function asked for; filled and taken under the lock.
    std::vector<Outgoing> afterReply;
    // The server whose reply function runs on this thread, if any: its pushes wait for the reply.
    static thread_local const State* replying;
    // The HTTP configuration: the body text before scrambling, or a failing status.
    std::string configText = "{}";
    int configFailure = 0;
    std::vector<std::string> configNames;

    // The reply to a request, [name, {"status":0, "sequence_id": n, ...}], under the lock: "count_up" applied,
    // the scripted members merged; the reply function's pushes wait in afterReply.
    nlohmann::ordered_json Answer(const Request& request) {
        nlohmann::ordered_json object = {{"status", 0}, {"sequence_id", request.sequenceId}};
        // Applied on receipt, whatever the fault then does with the reply.
        if (request.name == CounterWireName) object["counter"] = ++counter;
        if (auto it = replies.find(request.name); it != replies.end()) {
            // This runs on the server's thread: an exception escaping it would end the test run.
            nlohmann::ordered_json members;
            try {
                replying = this;
                members = std::holds_alternative<ReplyFunction>(it->second)
                              ? std::get<ReplyFunction>(it->second)(request)
                              : std::get<nlohmann::ordered_json>(it->second);
                replying = nullptr;
            } catch (const std::exception& e) {
                replying = nullptr;
                engine::Log::Error("The loopback server's reply to \"" + request.name + "\" threw: " + e.what());
                members = {{"status", ReplyFunctionFailedStatus}};
            }
            for (auto& [k, v] : members.items()) object[k] = v;
        }
        return nlohmann::ordered_json::array({request.name, object});
    }

    std::string Frame(const std::string& text) const {
        auto bytes = EncodeFrame(text, options.compress, options.key);
        return std::string(bytes.begin(), bytes.end());
    }
};

thread_local const GameServer::State* GameServer::State::replying = nullptr;

namespace {

// A held reply, then the pushes its reply function asked for.
template <class Held>
void SendHeld(LoopbackServer& loopback, Held& held) {
    loopback.Send(held.connection, {true, std::move(held.frame)});
    for (auto& push : held.after) loopback.Send(push.connection, {true, std::move(push.frame)});
}

// The value of one field of an application/x-www-form-urlencoded body; none when it is absent or the body is
// malformed.
std::optional<std::string> FormField(const std::string& body, const std::string& name) {
    const std::optional<engine::HttpForm> form = engine::DecodeForm(body);
    if (!form) return std::nullopt;
    for (const auto& [field, value] : *form)
        if (field == name) return value;
    return std::nullopt;
}

}  // namespace

nlohmann::ordered_json GameServer::ConfigMembers(const Config& config) {
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    if (config.versionInfo) members["version_info"] = config.versionInfo->dump();
    members["status"] = config.status;
    members["maintenance_end_time"] = config.maintenanceEndTime;
    members["maintenance_start_time"] = config.maintenanceStartTime;
    members["time"] = config.timeMilliseconds;
    if (config.serverOpenSetting) members["server_open_setting"] = *config.serverOpenSetting;
    for (auto& [k, v] : config.extra.items()) members[k] = v;
    return members;
}

nlohmann::ordered_json GameServer::VersionInfoWith(const std::vector<std::string>& servers,
                                                   const std::vector<std::string>& contents) {
    nlohmann::ordered_json android = {{"oldest_version", "1.0.0"},
                                      {"latest_version", "1.0.0"},
                                      {"assetBundle_urls", nlohmann::ordered_json::object()},
                                      {"addressable_urls", {{"default", contents}}},
                                      {"server_urls", {{"default", servers}}},
                                      {"md5", nlohmann::ordered_json::object()}};
    return {{"android", android}};
}

void GameServer::ServeConfig(const Config& config) {
    const nlohmann::ordered_json members = ConfigMembers(config);
    Reply("get_config", members);
    ServeConfigText(members.dump());
}

void GameServer::ServeConfigText(std::string text) {
    std::lock_guard lock(state_->mutex);
    state_->configText = std::move(text);
    state_->configFailure = 0;
}

void GameServer::FailConfigHttp(int status) {
    std::lock_guard lock(state_->mutex);
    state_->configFailure = status;
}

void GameServer::ServeSpeedFile(const std::string& contentPath, SpeedFile mode, int failStatus) {
    LoopbackServer::HttpReply reply{200, "speed", "text/plain", false};
    if (mode == SpeedFile::Hold) reply.hold = true;
    if (mode == SpeedFile::Fail) reply = {failStatus, "unavailable", "text/plain", false};
    loopback_->Route(contentPath + "/SpeedFile.txt", std::move(reply));
}

std::vector<std::string> GameServer::ConfigNames() const {
    std::lock_guard lock(state_->mutex);
    return state_->configNames;
}

GameServer::GameServer() : GameServer(Options{}) {}

GameServer::GameServer(Options options)
    : state_(std::make_shared<State>()), loopback_(std::make_unique<LoopbackServer>(options.tls)) {
    state_->options = std::move(options);
    // The loopback server calls the notifier after each frame has been handled, and on every connection event.
    loopback_->SetEventNotifier(state_->options.notify);
    // The handler holds the server itself: while the server is being destroyed, loopback_ is already empty.
    loopback_->SetConnectionHandler(
        [this, server = loopback_.get()](uint64_t connection, const LoopbackServer::Frame& frame) {
            OnFrame(*server, connection, frame);
        });
    // The configuration over HTTP: the field "c" is the Base64 of the scrambled configuration name.
    loopback_->Route("/get_config/", [state = state_](const LoopbackServer::ReceivedRequest& request) {
        std::lock_guard lock(state->mutex);
        std::string name;
        if (auto field = FormField(request.body, "c")) {
            try {
                std::vector<uint8_t> bytes = FromBase64(*field);
                if (auto plain = ConnectWebSocket::Encryption(std::move(bytes), state->options.key))
                    name.assign(plain->begin(), plain->end());
            } catch (const std::exception&) {
                name.clear();
            }
        }
        state->configNames.push_back(name);
        if (request.method != "POST" || !name.ends_with(".json"))
            return LoopbackServer::HttpReply{400, "bad configuration request"};
        if (state->configFailure) return LoopbackServer::HttpReply{state->configFailure, "failed"};
        const std::string& text = state->configText;
        auto scrambled =
            ConnectWebSocket::Encryption(std::vector<uint8_t>(text.begin(), text.end()), state->options.key);
        return LoopbackServer::HttpReply{200, scrambled ? std::string(scrambled->begin(), scrambled->end()) : "",
                                         "application/octet-stream"};
    });
}

GameServer::~GameServer() {
    // The loopback server's thread calls OnFrame: it goes first.
    loopback_.reset();
}

nlohmann::ordered_json GameServer::Answer(const Request& request) {
    std::lock_guard lock(state_->mutex);
    nlohmann::ordered_json reply = state_->Answer(request);
    state_->afterReply.clear();
    return reply;
}

void GameServer::Reply(const std::string& wireName, nlohmann::ordered_json members) {
    std::lock_guard lock(state_->mutex);
    state_->replies[wireName] = std::move(members);
}

void GameServer::Reply(const std::string& wireName, ReplyFunction reply) {
    std::lock_guard lock(state_->mutex);
    state_->replies[wireName] = std::move(reply);
}

void GameServer::SetCompress(bool compress) {
    std::lock_guard lock(state_->mutex);
    state_->options.compress = compress;
}

void GameServer::AddFault(Fault fault) {
    std::lock_guard lock(state_->mutex);
    state_->faults.push_back(std::move(fault));
}

// A push made by a reply function (which runs under the lock) goes out right after its reply, or once that
// reply is released when held; a reply its fault never sends takes its pushes with it.
void GameServer::Push(const std::string& name, nlohmann::ordered_json members, uint64_t connection) {
    nlohmann::ordered_json object = {{"status", 0}, {"sequence_id", 0}};
    for (auto& [k, v] : members.items()) object[k] = v;
    const std::string text = nlohmann::ordered_json::array({name, object}).dump();
    if (State::replying == state_.get()) {
        state_->afterReply.push_back({connection, state_->Frame(text)});
        return;
    }
    std::string frame;
    {
        std::lock_guard lock(state_->mutex);
        frame = state_->Frame(text);
    }
    loopback_->Send(connection, {true, std::move(frame)});
}

size_t GameServer::ReleaseHeld(bool newestFirst) {
    std::vector<State::Held> held;
    {
        std::lock_guard lock(state_->mutex);
        held.swap(state_->held);
    }
    if (newestFirst) std::reverse(held.begin(), held.end());
    for (auto& h : held) SendHeld(*loopback_, h);
    return held.size();
}

size_t GameServer::ReleaseHeldIf(const std::function<bool(int64_t sequenceId)>& pick) {
    std::vector<State::Held> released;
    {
        std::lock_guard lock(state_->mutex);
        auto kept = std::stable_partition(state_->held.begin(), state_->held.end(),
                                          [&](const State::Held& h) { return !pick(h.sequenceId); });
        released.assign(std::make_move_iterator(kept), std::make_move_iterator(state_->held.end()));
        state_->held.erase(kept, state_->held.end());
    }
    for (auto& h : released) SendHeld(*loopback_, h);
    return released.size();
}

std::vector<int64_t> GameServer::HeldSequenceIds() const {
    std::lock_guard lock(state_->mutex);
    std::vector<int64_t> ids;
    for (const auto& h : state_->held) ids.push_back(h.sequenceId);
    return ids;
}

size_t GameServer::HeldCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->held.size();
}

std::vector<GameServer::Request> GameServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

int32_t GameServer::Counter() const {
    std::lock_guard lock(state_->mutex);
    return state_->counter;
}

size_t GameServer::RequestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

size_t GameServer::FrameCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->frames;
}

std::vector<uint8_t> GameServer::EncodeFrame(std::string_view text, bool compress, std::string_view key) {
    std::vector<uint8_t> bytes;
    if (compress) {
        bytes.push_back('P');
        auto packed = Foundation::Utility::Compress(std::vector<uint8_t>(text.begin(), text.end()));
        bytes.insert(bytes.end(), packed.begin(), packed.end());
    } else {
        bytes.push_back('N');
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return std::move(*ConnectWebSocket::Encryption(std::move(bytes), key));
}

void GameServer::OnFrame(LoopbackServer& server, uint64_t connection, const LoopbackServer::Frame& frame) {
    std::unique_lock lock(state_->mutex);
    const int32_t overall = static_cast<int32_t>(++state_->frames);
    std::vector<uint8_t> bytes(frame.data.begin(), frame.data.end());
    std::optional<Request> request;
    if (auto plain = ConnectWebSocket::Encryption(std::move(bytes), state_->options.key)) {
        auto parsed = nlohmann::ordered_json::parse(plain->begin(), plain->end(), nullptr, false);
        if (parsed.is_array() && parsed.size() == 2 && parsed[0].is_string() && parsed[1].is_object() &&
            parsed[1].contains("sequence_id") && parsed[1]["sequence_id"].is_number_integer()) {
            request =
                Request{connection, parsed[0].get<std::string>(), parsed[1], parsed[1]["sequence_id"].get<int64_t>()};
            request->parameters.erase("sequence_id");
        }
    }
    if (!request) return;
    state_->requests.push_back(*request);
    const int32_t ofName = ++state_->perName[request->name];

    const std::string reply = state_->Frame(state_->Answer(*request).dump());
    std::vector<State::Outgoing> after;
    after.swap(state_->afterReply);

    std::optional<Fault> fault;
    for (const auto& f : state_->faults)
        if (f.wireName.empty() ? f.n == overall : (f.wireName == request->name && f.n == ofName)) {
            fault = f;
            break;
        }
    if (fault && fault->kind == FaultKind::Hold)
        state_->held.push_back({connection, reply, request->sequenceId, std::move(after)});
    const std::string garbage = state_->Frame("{\"not\":\"an array\"}") + "\x01\xfe";
    lock.unlock();

    const auto sendAfter = [&] {
        for (auto& push : after) server.Send(push.connection, {true, std::move(push.frame)});
    };
    if (!fault) {
        server.Send(connection, {true, reply});
        sendAfter();
    } else {
        switch (fault->kind) {
            case FaultKind::DropBeforeReply:
                server.Drop(connection);
                break;
            case FaultKind::DropAfterReply:
                server.Send(connection, {true, reply});
                sendAfter();
                server.Drop(connection);
                break;
            case FaultKind::Close:
                server.Close(connection, fault->code, fault->reason);
                break;
            case FaultKind::Hold:
                break;
            case FaultKind::Duplicate:
                server.Send(connection, {true, reply});
                server.Send(connection, {true, reply});
                sendAfter();
                break;
            case FaultKind::Garbage:
                server.Send(connection, {true, garbage});
                break;
        }
    }
}

GameServer::Options GameServer::WakingHarness(EngineHarness& harness) {
    Options options;
    options.notify = [&harness] { harness.NotifyExternal(); };
    return options;
}

}  // namespace testsupport
