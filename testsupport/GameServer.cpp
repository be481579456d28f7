/*
 * Plays the game server for a test client over a loopback server, with scripted replies and faults
 * at chosen messages. A client frame enters at OnFrame, which counts it and applies wire faults;
 * Handle then decodes and records it, builds the reply and applies reply faults; Out sends the
 * reply, subject to wire faults of its own. A delayed message stalls its direction until Tick
 * moves the client's clock far enough. One lock guards requests, replies and held answers, another
 * the wire, and Handle releases the first before it sends.
 */
#include "testsupport/GameServer.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "foundation/Base64.h"
#include "foundation/Utility.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Http.h"
#include "platform/engine/Log.h"
#include "testsupport/EngineHarness.h"

namespace testsupport {

struct GameServer::State {
    Options options;
    // Guards the scripted replies, the request records, the held replies and the HTTP
    // configuration. It is not recursive and is held while a reply function runs, so such a
    // function must not call methods that lock it, such as Reply, AddFault or Requests. Push
    // detects this case through `replying`.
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
        std::string name;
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

    // The scripted members of the reply to a request, its reply function run under the lock (the function's
    // pushes wait in afterReply); none when nothing is scripted for the name.
    std::optional<nlohmann::ordered_json> Members(const Request& request) {
        auto it = replies.find(request.name);
        if (it == replies.end()) return std::nullopt;
        // This runs on the server's thread: an exception escaping it would end the test run.
        try {
            // Marks this thread until the members are ready and is cleared on both ways out, so
            // that a later push from the same thread takes the ordinary route.
            replying = this;
            nlohmann::ordered_json members = std::holds_alternative<ReplyFunction>(it->second)
                                                 ? std::get<ReplyFunction>(it->second)(request)
                                                 : std::get<nlohmann::ordered_json>(it->second);
            replying = nullptr;
            return members;
        } catch (const std::exception& e) {
            replying = nullptr;
            engine::Log::Error("The loopback server's reply to \"" + request.name + "\" threw: " + e.what());
            // In Handle, pushes asked for before the throw stay in afterReply and still follow
            // this failure reply.
            return nlohmann::ordered_json{{"status", ReplyFunctionFailedStatus}};
        }
    }

    // The wire faults, the positions and names of each direction's messages, and the client's clock, under a
    // lock of their own: the reply functions run under the other one and may wait for the client's thread.
    mutable std::mutex wire;
    std::vector<WireFault> wireFaults;
    Traffic traffic;
    int32_t positions[2] = {0, 0};
    std::map<std::string, int32_t> perNameOf[2];
    std::vector<std::string> namesOf[2];
    double clientNow = 0;
    // A delay stalls its direction until its time; the messages behind it wait in order.
    struct Parked {
        uint64_t connection;
        std::string frame;
    };
    std::optional<double> stalledUntil[2];
    std::vector<Parked> parked[2];
    bool handlingParked = false;
    // The requests applied once per sequence of attempts, and the last of them applied with their answers.
    std::set<std::string> once;
    struct Applied {
        std::string key;
        uint64_t connection;
        int64_t sequenceId;
        nlohmann::ordered_json members;
    };
    std::deque<Applied> applied;
    static constexpr size_t kAppliedKept = 256;

    // The wire fault at this message, counted now; none when no fault matches.
    std::optional<WireFault> CountWireMessage(Direction direction, const std::string& name) {
        // Both counts start at one and only grow, so a fault fires at most once. For example, a
        // fault named "login" with n 2 hits the second "login" message of its direction, whatever
        // came between, while one without a name and with n 2 hits the second message overall.
        // When several match, the one added first wins.
        const int d = static_cast<int>(direction);
        const int32_t n = ++positions[d];
        const int32_t ofName = ++perNameOf[d][name];
        namesOf[d].push_back(name);
        for (const WireFault& f : wireFaults)
            if (f.direction == direction && (f.wireName.empty() ? f.n == n : (f.wireName == name && f.n == ofName)))
                return f;
        return std::nullopt;
    }

    // Reads the compress option, which SetCompress can change, so callers hold `mutex`.
    std::string Frame(const std::string& text) const {
        auto bytes = EncodeFrame(text, options.compress, options.key);
        return std::string(bytes.begin(), bytes.end());
    }
};

thread_local const GameServer::State* GameServer::State::replying = nullptr;

namespace {

// Every byte changed: the scrambled text no longer unscrambles to a flag and JSON.
std::string Corrupted(std::string frame) {
    for (char& c : frame) c = static_cast<char>(~static_cast<unsigned char>(c));
    return frame;
}

// The request a client frame holds, or none.
std::optional<GameServer::Request> DecodeRequest(uint64_t connection, const std::string& data, std::string_view key) {
    std::vector<uint8_t> bytes(data.begin(), data.end());
    // The unscrambled client text is [name, {parameters}] with no leading flag byte, unlike the
    // frames EncodeFrame builds.
    auto plain = ConnectWebSocket::Encryption(std::move(bytes), key);
    if (!plain) return std::nullopt;
    // Parsing without exceptions yields a discarded value for bad text, which then fails the
    // is_array test.
    auto parsed = nlohmann::ordered_json::parse(plain->begin(), plain->end(), nullptr, false);
    if (!parsed.is_array() || parsed.size() != 2 || !parsed[0].is_string() || !parsed[1].is_object() ||
        !parsed[1].contains("sequence_id") || !parsed[1]["sequence_id"].is_number_integer())
        return std::nullopt;
    GameServer::Request request{connection, parsed[0].get<std::string>(), parsed[1],
                                parsed[1]["sequence_id"].get<int64_t>()};
    // The sequence id is kept apart so that two attempts of one command have equal parameters,
    // which the key in Handle relies on.
    request.parameters.erase("sequence_id");
    return request;
}

// A held reply, then the pushes its reply function asked for.
template <class Held>
void SendHeld(LoopbackServer& loopback, Held& held) {
    // Goes straight to the loopback server and not through Out, so a released reply is neither
    // counted as a wire message nor parked or hit by a wire fault. The frames are moved out, so a
    // held reply can be sent once.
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
    // The version info travels as JSON text inside a string, not as a nested object.
    if (config.versionInfo) members["version_info"] = config.versionInfo->dump();
    members["status"] = config.status;
    members["maintenance_end_time"] = config.maintenanceEndTime;
    members["maintenance_start_time"] = config.maintenanceStartTime;
    members["time"] = config.timeMilliseconds;
    if (config.serverOpenSetting) members["server_open_setting"] = *config.serverOpenSetting;
    // Extra members come last, so they replace a standard member of the same name.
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
    // The same members answer both the command and the HTTP request; setting the HTTP text also
    // ends an earlier FailConfigHttp.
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
    // The options are moved here, after the initializer list has read the tls setting from them.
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
        // A missing field, Base64 that throws or a failed unscrambling leaves the name empty. The
        // empty name is still recorded below and then answered with 400, because it does not end
        // in .json.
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
        // Checked after the request itself, so a malformed request gets 400 even while a failure
        // is set.
        if (state->configFailure) return LoopbackServer::HttpReply{state->configFailure, "failed"};
        const std::string& text = state->configText;
        auto scrambled =
            ConnectWebSocket::Encryption(std::vector<uint8_t>(text.begin(), text.end()), state->options.key);
        return LoopbackServer::HttpReply{200, scrambled ? std::string(scrambled->begin(), scrambled->end()) : "",
                                         "application/octet-stream"};
    });
}

GameServer::~GameServer() {
    {
        // The handlers use loopback_ through Handle, so they are joined before it is destroyed.
        // HandleParked does not take parkedMutex_ itself, so joining under that lock does not
        // block it.
        std::lock_guard lock(parkedMutex_);
        for (std::thread& handler : parkedHandlers_) handler.join();
    }
    // The loopback server's thread calls OnFrame: it goes first.
    loopback_.reset();
}

nlohmann::ordered_json GameServer::Answer(const Request& request) {
    std::lock_guard lock(state_->mutex);
    // Builds the reply without a connection: the request is not recorded, counted or faulted, and
    // pushes its reply function asked for are dropped. Scripted members replace the defaults, so
    // {"status": 904} for sequence id 7 gives [name, {"status": 904, "sequence_id": 7}].
    nlohmann::ordered_json object = {{"status", 0}, {"sequence_id", request.sequenceId}};
    if (std::optional<nlohmann::ordered_json> members = state_->Members(request))
        for (auto& [k, v] : members->items()) object[k] = v;
    state_->afterReply.clear();
    return nlohmann::ordered_json::array({request.name, object});
}

void GameServer::Reply(const std::string& wireName, nlohmann::ordered_json members) {
    std::lock_guard lock(state_->mutex);
    state_->replies[wireName] = std::move(members);
}

void GameServer::Reply(const std::string& wireName, ReplyFunction reply) {
    std::lock_guard lock(state_->mutex);
    state_->replies[wireName] = std::move(reply);
}

std::vector<std::string> GameServer::RepliedNames() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> names;
    for (const auto& [name, reply] : state_->replies) names.push_back(name);
    return names;
}

void GameServer::Follow(const std::string& wireName, FollowFunction follow) {
    std::lock_guard lock(state_->mutex);
    std::variant<nlohmann::ordered_json, ReplyFunction> earlier = nlohmann::ordered_json::object();
    // The earlier reply is moved into the new one, so calls stack: after Follow with A and then B,
    // B receives what A returned. With no earlier reply, the first follow function gets an empty
    // object. A later Reply for the name discards the whole chain.
    if (auto it = state_->replies.find(wireName); it != state_->replies.end()) earlier = std::move(it->second);
    state_->replies[wireName] = ReplyFunction(
        [earlier = std::move(earlier), follow = std::move(follow)](const Request& request) {
            nlohmann::ordered_json reply = std::holds_alternative<ReplyFunction>(earlier)
                                               ? std::get<ReplyFunction>(earlier)(request)
                                               : std::get<nlohmann::ordered_json>(earlier);
            return follow(request, std::move(reply));
        });
}

void GameServer::SetCompress(bool compress) {
    std::lock_guard lock(state_->mutex);
    state_->options.compress = compress;
}

void GameServer::AddFault(Fault fault) {
    std::lock_guard lock(state_->mutex);
    state_->faults.push_back(std::move(fault));
}

void GameServer::AddWireFault(WireFault fault) {
    std::lock_guard lock(state_->wire);
    state_->wireFaults.push_back(std::move(fault));
}

void GameServer::ApplyOnce(const std::string& wireName) {
    std::lock_guard lock(state_->mutex);
    state_->once.insert(wireName);
}

GameServer::Traffic GameServer::TrafficCounts() const {
    std::lock_guard lock(state_->wire);
    return state_->traffic;
}

std::vector<std::string> GameServer::MessageNames(Direction direction) const {
    std::lock_guard lock(state_->wire);
    return state_->namesOf[static_cast<int>(direction)];
}

void GameServer::Tick(double clientSeconds) {
    constexpr int in = static_cast<int>(Direction::FromClient), out = static_cast<int>(Direction::ToClient);
    bool handleParked = false;
    {
        std::lock_guard lock(state_->wire);
        // The clock moves only here, so a stall lasts until some Tick reaches its end. A delay
        // that starts at client time 10 ends at the first Tick with 10 + DelaySeconds or more.
        state_->clientNow = clientSeconds;
        // Sent under the lock, so that nothing newer overtakes them.
        if (state_->stalledUntil[out] && clientSeconds >= *state_->stalledUntil[out]) {
            for (auto& p : state_->parked[out]) {
                ++state_->traffic.toClient;
                loopback_->Send(p.connection, {true, std::move(p.frame)});
            }
            state_->parked[out].clear();
            state_->stalledUntil[out].reset();
        }
        // Handle runs reply functions that may wait for the client's thread, so the parked frames
        // get a thread of their own and are not handled inside Tick. The handlingParked flag keeps
        // a second Tick from starting another handler, which could break the order.
        if (state_->stalledUntil[in] && clientSeconds >= *state_->stalledUntil[in] && !state_->handlingParked)
            handleParked = state_->handlingParked = true;
    }
    if (handleParked) {
        std::lock_guard lock(parkedMutex_);
        parkedHandlers_.emplace_back([this] { HandleParked(); });
    }
}

void GameServer::HandleParked() {
    constexpr int in = static_cast<int>(Direction::FromClient);
    while (true) {
        State::Parked next;
        {
            // While this loop runs, stalledUntil stays set, so OnFrame keeps parking new frames at
            // the back. The lock is released before Handle, which may call Out, and Out takes this
            // lock again.
            std::lock_guard lock(state_->wire);
            if (state_->parked[in].empty()) {
                // The stall ends only once everything behind it has been handled, in order.
                state_->stalledUntil[in].reset();
                state_->handlingParked = false;
                return;
            }
            next = std::move(state_->parked[in].front());
            state_->parked[in].erase(state_->parked[in].begin());
            ++state_->traffic.busy;
        }
        Handle(*loopback_, next.connection, {true, std::move(next.frame)});
        std::lock_guard lock(state_->wire);
        --state_->traffic.busy;
    }
}

void GameServer::Out(LoopbackServer& loopback, uint64_t connection, std::string frame, const std::string& name) {
    constexpr int out = static_cast<int>(Direction::ToClient);
    std::lock_guard lock(state_->wire);
    // A stall holds back the whole direction, whatever the connection. Messages parked behind it
    // skip CountWireMessage, so they have no position, do not appear in MessageNames and cannot
    // meet a wire fault.
    if (state_->stalledUntil[out]) {
        state_->parked[out].push_back({connection, std::move(frame)});
        return;
    }
    const std::optional<WireFault> fault = state_->CountWireMessage(Direction::ToClient, name);
    // Handed to the loopback server under the lock, so that the messages keep their order.
    const auto send = [&](std::string f) {
        ++state_->traffic.toClient;
        loopback.Send(connection, {true, std::move(f)});
    };
    if (!fault) return send(std::move(frame));
    // A message lost to a close, reset or drop already has its position and name counted, but does
    // not add to traffic.toClient.
    switch (fault->kind) {
        case WireFaultKind::Close:
            loopback.Close(connection, 1001, "");
            break;
        case WireFaultKind::Reset:
            loopback.Drop(connection);
            break;
        case WireFaultKind::Drop:
            break;
        case WireFaultKind::Duplicate:
            send(frame);
            send(std::move(frame));
            break;
        case WireFaultKind::Corrupt:
            send(Corrupted(std::move(frame)));
            break;
        case WireFaultKind::Delay:
            state_->stalledUntil[out] = state_->clientNow + DelaySeconds;
            state_->parked[out].push_back({connection, std::move(frame)});
            break;
    }
}

// A push made by a reply function (which runs under the lock) goes out right after its reply, or once that
// reply is released when held; a reply its fault never sends takes its pushes with it.
void GameServer::Push(const std::string& name, nlohmann::ordered_json members, uint64_t connection) {
    nlohmann::ordered_json object = {{"status", 0}, {"sequence_id", 0}};
    for (auto& [k, v] : members.items()) object[k] = v;
    const std::string text = nlohmann::ordered_json::array({name, object}).dump();
    // The calling thread already holds `mutex` here, so locking it again would deadlock. A reply
    // function that pushes through another GameServer fails this test and takes the ordinary
    // route.
    if (State::replying == state_.get()) {
        state_->afterReply.push_back({connection, state_->Frame(text), name});
        return;
    }
    std::string frame;
    {
        std::lock_guard lock(state_->mutex);
        frame = state_->Frame(text);
    }
    Out(*loopback_, connection, std::move(frame), name);
}

size_t GameServer::ReleaseHeld(bool newestFirst) {
    std::vector<State::Held> held;
    {
        std::lock_guard lock(state_->mutex);
        // Swapped out under the lock and sent after it, so requests can be handled meanwhile.
        // Replies go out in the order they were held, or reversed, with each reply's pushes right
        // behind it either way.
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
        // The pick function runs under the lock, so it must not call the server's locking methods.
        // The stable partition keeps the order on both sides: with ids 1, 2, 3, 4 and a pick of
        // even ids, 1 and 3 stay held, and 2 and 4 are sent in that order.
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
    // Raised in Handle for each request named CounterWireName, so a duplicated one counts twice,
    // and one whose reply is lost still counts.
    return state_->counter;
}

size_t GameServer::RequestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

size_t GameServer::FrameCount() const {
    std::lock_guard lock(state_->mutex);
    // Includes frames that could not be decoded, which RequestCount leaves out. Frames that a wire
    // fault drops before Handle are in neither.
    return state_->frames;
}

std::vector<uint8_t> GameServer::EncodeFrame(std::string_view text, bool compress, std::string_view key) {
    // The first byte tells how to take the rest, 'P' for compressed and 'N' for plain, and is
    // scrambled along with it. Uncompressed "{}" becomes the three bytes N{} before scrambling.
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
    constexpr int in = static_cast<int>(Direction::FromClient);
    std::optional<WireFault> fault;
    {
        std::lock_guard lock(state_->wire);
        ++state_->traffic.fromClient;
        if (state_->stalledUntil[in]) {
            state_->parked[in].push_back({connection, frame.data});
            return;
        }
        // Decoded here for the name alone, which a wire fault may match; Handle decodes the frame
        // again. A frame that cannot be decoded counts under an empty name.
        const std::optional<Request> request = DecodeRequest(connection, frame.data, state_->options.key);
        fault = state_->CountWireMessage(Direction::FromClient, request ? request->name : std::string());
        if (fault && fault->kind == WireFaultKind::Delay) {
            state_->stalledUntil[in] = state_->clientNow + DelaySeconds;
            state_->parked[in].push_back({connection, frame.data});
            return;
        }
        // Raised before the lock is released and lowered once the frame has been dealt with, so
        // busy covers reply functions that are still running.
        ++state_->traffic.busy;
    }
    const auto handled = [this] {
        std::lock_guard lock(state_->wire);
        --state_->traffic.busy;
    };
    if (!fault) {
        Handle(server, connection, frame);
        return handled();
    }
    switch (fault->kind) {
        case WireFaultKind::Close:
            server.Close(connection, 1001, "");
            break;
        case WireFaultKind::Reset:
            server.Drop(connection);
            break;
        case WireFaultKind::Drop:
        case WireFaultKind::Delay:
            break;
        case WireFaultKind::Duplicate:
            // Handled as two separate frames: a readable request is recorded twice, and its reply
            // function runs twice unless ApplyOnce names it.
            Handle(server, connection, frame);
            Handle(server, connection, frame);
            break;
        case WireFaultKind::Corrupt:
            Handle(server, connection, {frame.binary, Corrupted(frame.data)});
            break;
    }
    handled();
}

void GameServer::Handle(LoopbackServer& server, uint64_t connection, const LoopbackServer::Frame& frame) {
    std::unique_lock lock(state_->mutex);
    // Counted before decoding, so a fault's overall position includes frames that turn out
    // unreadable.
    const int32_t overall = static_cast<int32_t>(++state_->frames);
    std::optional<Request> request = DecodeRequest(connection, frame.data, state_->options.key);
    if (!request) return;
    state_->requests.push_back(*request);
    const int32_t ofName = ++state_->perName[request->name];

    nlohmann::ordered_json object = {{"status", 0}, {"sequence_id", request->sequenceId}};
    // Applied on receipt, whatever the fault then does with the reply.
    if (request->name == CounterWireName) object["counter"] = ++state_->counter;
    // A request applied once per sequence of attempts that comes again: the first answer, nothing applied.
    const bool once = state_->once.contains(request->name);
    // The parameters no longer hold the sequence id, so a resend matches its first attempt. Key
    // order matters, because ordered JSON dumps the keys as received.
    const std::string onceKey = once ? request->name + request->parameters.dump() : std::string();
    State::Applied* seen = nullptr;
    // A command first sent on connection 1 with id 5 and resent on connection 2 with id 1 matches;
    // the same command on connection 1 with id 6 is new. The loop has no early exit, so the latest
    // matching entry wins.
    if (once)
        for (State::Applied& a : state_->applied)
            if (a.key == onceKey && (a.connection != connection || a.sequenceId == request->sequenceId)) seen = &a;
    if (seen) {
        // The attempts go on here: a further command like it on this connection is another one.
        seen->connection = connection;
        seen->sequenceId = request->sequenceId;
        for (auto& [k, v] : seen->members.items()) object[k] = v;
    } else if (std::optional<nlohmann::ordered_json> members = state_->Members(*request)) {
        for (auto& [k, v] : members->items()) object[k] = v;
        if (once) {
            state_->applied.push_back({onceKey, connection, request->sequenceId, *members});
            // The 257th entry pushes out the oldest, after which a resend of that command is
            // applied afresh.
            if (state_->applied.size() > State::kAppliedKept) state_->applied.pop_front();
        }
    }
    const std::string reply = state_->Frame(nlohmann::ordered_json::array({request->name, object}).dump());
    std::vector<State::Outgoing> after;
    // Taken under the same lock the reply function ran under, so these pushes belong to this
    // request alone and afterReply is empty for the next one.
    after.swap(state_->afterReply);

    std::optional<Fault> fault;
    for (const auto& f : state_->faults)
        if (f.wireName.empty() ? f.n == overall : (f.wireName == request->name && f.n == ofName)) {
            fault = f;
            break;
        }
    // Stored under the lock that also recorded the request, so a caller who sees the request can
    // count on its reply being held until released.
    if (fault && fault->kind == FaultKind::Hold)
        state_->held.push_back({connection, reply, request->sequenceId, std::move(after)});
    // Correctly scrambled JSON that is not an array, followed by two stray bytes.
    const std::string garbage = state_->Frame("{\"not\":\"an array\"}") + "\x01\xfe";
    // Released before sending, so that Handle does not wait for the wire lock while holding this
    // one.
    lock.unlock();

    const auto sendAfter = [&] {
        for (auto& push : after) Out(server, push.connection, std::move(push.frame), push.name);
    };
    if (!fault) {
        Out(server, connection, reply, request->name);
        sendAfter();
    } else {
        switch (fault->kind) {
            case FaultKind::DropBeforeReply:
                server.Drop(connection);
                break;
            case FaultKind::DropAfterReply:
                Out(server, connection, reply, request->name);
                sendAfter();
                server.Drop(connection);
                break;
            case FaultKind::Close:
                server.Close(connection, fault->code, fault->reason);
                break;
            case FaultKind::Hold:
                break;
            case FaultKind::Duplicate:
                Out(server, connection, reply, request->name);
                Out(server, connection, reply, request->name);
                sendAfter();
                break;
            case FaultKind::Garbage:
                // Takes the reply's place and bypasses Out, so it has no wire position and meets
                // no wire fault; the pushes are not sent.
                server.Send(connection, {true, garbage});
                break;
        }
    }
}

GameServer::Options GameServer::WakingHarness(EngineHarness& harness) {
    Options options;
    // Holds the harness by reference, and the loopback server calls it after each handled frame,
    // so the harness must outlive the server.
    options.notify = [&harness] { harness.NotifyExternal(); };
    return options;
}

}  // namespace testsupport
