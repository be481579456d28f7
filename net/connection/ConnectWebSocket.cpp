/*
 * Runs one connection from connect to close. Connect numbers the attempt and starts the socket;
 * the socket thread's events cross the main-thread queue into OnOpen, OnMessage, OnError and
 * OnClose, which compare that number before acting. Request files a callback under a new id, and
 * Dispatch takes it out again when the reply with that id arrives. A socket moves from socket_ to
 * failed_ on an error, and from either slot into a process-wide list of retired sockets, which
 * OnUpdate or FinishClosing empties.
 */
#include "net/connection/ConnectWebSocket.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <thread>
#include <utility>

#include "base/Exceptions.h"
#include "base/Utf8.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/MessageFraming.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Web.h"
#include "platform/engine/WebAddress.h"

namespace {

constexpr uint16_t kByeCode = engine::WebSocketCloseCode::Normal;
constexpr const char* kByeReason = "Bye!";

// Connections done with: closed, replaced or left by their component. A socket's destructor waits for its
// thread, and that thread may be waiting to push onto the main-thread queue, whose drain holds the queue's
// lock: so a socket is never destroyed inside a drain, only in an update (or at exit).
struct Graveyard {
    std::mutex mutex;
    std::vector<std::unique_ptr<engine::IWebSocket>> sockets;

    // A null socket is ignored, so callers can retire a slot without checking whether it holds
    // anything.
    void Add(std::unique_ptr<engine::IWebSocket> socket) {
        if (!socket) return;
        std::lock_guard lock(mutex);
        sockets.push_back(std::move(socket));
    }
    void Reap() {
        // Declared outside the locked block so that the sockets are destroyed after the mutex is
        // released. A destructor can wait for its thread, and Add would block for that long if the
        // lock were still held.
        std::vector<std::unique_ptr<engine::IWebSocket>> gone;
        {
            std::lock_guard lock(mutex);
            gone.swap(sockets);
        }
    }
    // Whether every retired socket has ended its connection (a close still under way has not).
    bool AllEnded() {
        // With no retired sockets the answer is true, so FinishClosing returns without sleeping.
        std::lock_guard lock(mutex);
        return std::all_of(sockets.begin(), sockets.end(), [](const auto& socket) {
            const engine::WebSocketState state = socket->State();
            return state == engine::WebSocketState::Closed || state == engine::WebSocketState::Idle;
        });
    }
};

Graveyard& Retired() {
    static Graveyard graveyard;
    return graveyard;
}

// The key stream depends on the key only: Fibonacci terms pick key characters and offset them.
std::vector<uint8_t> KeyStream(std::string_view key) {
    // The longest stream has 63 bytes, so the highest term read is f[62 + 4] = f[66]. Terms of
    // this size, above 10^13, need 64 bits. A change to the length limits below must keep i + 4
    // inside this table.
    std::array<int64_t, 68> f{};
    f[0] = 1;
    f[1] = 1;
    for (size_t i = 2; i < f.size(); ++i) f[i] = f[i - 1] + f[i - 2];
    int32_t sum = 0;
    for (unsigned char c : key) sum += c;
    // The length lies between 32 and 63. For the key "abc" the sum is 97 + 98 + 99 = 294, and 294
    // % 64 = 38 bytes.
    const int32_t length = std::max(sum % 64, 32);
    std::vector<uint8_t> stream(static_cast<size_t>(length));
    // With the key "abc", byte 0 takes key[2 % 3] = 'c' (99) plus f[4] = 5, giving 104; byte 1
    // takes key[3 % 3] = 'a' (97) plus f[5] = 8, giving 105. The key must not be empty, since its
    // size is the divisor; Encryption checks that first.
    for (size_t i = 0; i < stream.size(); ++i) {
        const auto code =
            static_cast<unsigned char>(key[static_cast<size_t>(f[i + 2] % static_cast<int64_t>(key.size()))]);
        stream[i] = static_cast<uint8_t>((code + f[i + 4]) % 256);
    }
    return stream;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    // Advancing by at least one byte keeps the loop from standing still where the sequence length
    // comes back as 0.
    for (size_t i = 0; i < text.size(); ++count) i += std::max<size_t>(base::Utf8SequenceLength(text, i), 1);
    return count;
}

}  // namespace

const std::string& ConnectWebSocket::Key() { return ConnectionSettings::Current().Key; }

std::string ConnectWebSocket::WebSocketUrl(const std::string& address, int32_t port, bool secure) {
    const std::string scheme = secure ? "wss://" : "ws://";
    const std::string tail = ":" + std::to_string(port) + GamePath;
    if (auto first = engine::ResolveFirstAddress(address); first && first->ipv6)
        return scheme + "[" + first->text + "]" + tail;
    return scheme + address + tail;
}

void ConnectWebSocket::Connect(const std::string& address, int32_t port, ConnectCallback callback) {
    connectCallback_ = std::move(callback);
    // The replaced connection closes at once; its events are ignored from here on.
    for (auto* old : {&socket_, &failed_}) {
        if (!*old) continue;
        (*old)->ClearHandlers();
        (*old)->CloseAsync(kByeCode, {});
        Retire(*old);
    }
    const bool secure = ConnectionSettings::Current().UseTls;
    url_ = WebSocketUrl(address, port, secure);
    // From here on, events already queued by earlier sockets carry an older number and are dropped
    // by their handlers.
    const uint64_t attempt = ++attempt_;
    engine::Engine* engine = GetEngine();
    socket_ = engine ? engine->GetWeb().CreateWebSocket() : engine::CreateNetworkWebSocket();
    // Attached before the connect starts, so that an early open or error is not lost.
    AttachHandlers(*socket_, attempt);
    // Set directly, not through SetRequestStatus, so starting an attempt raises no state event.
    // The routines stopped next include the time-limit watch of the previous attempt.
    requestStatus_ = RequestStates::Initial;
    StopAllRoutines();
    StartRoutine(WatchConnect(attempt));
    // An address that does not parse still goes to the socket, which reports the failed connect.
    if (auto parsed = engine::ParseWebAddress(url_)) {
        if (secure)
            socket_->ConnectSecureAsync(parsed->host, parsed->port, parsed->target);
        else
            socket_->ConnectAsync(parsed->host, parsed->port, parsed->target);
    } else {
        // A port out of range becomes 0, which no connect reaches.
        socket_->ConnectAsync(address, static_cast<uint16_t>(port > 0 && port <= 65535 ? port : 0), GamePath);
    }
}

void ConnectWebSocket::AttachHandlers(engine::IWebSocket& socket, uint64_t attempt) {
    // Socket thread: queue the event for the main thread and nothing more.
    const engine::Ref<ConnectWebSocket> self(this);
    // The component may be gone by the time the queue is drained, so the reference is resolved
    // then and the event is dropped if it yields nothing.
    auto queue = [self](std::function<void(ConnectWebSocket&)> part) {
        MainThreadDelegateAction::PushLateUpdateAction([self, part = std::move(part)] {
            if (ConnectWebSocket* owner = self.Get()) part(*owner);
        });
    };
    engine::IWebSocket* raw = &socket;
    engine::IWebSocket::Handlers handlers;
    handlers.onOpen = [queue, attempt] { queue([attempt](ConnectWebSocket& c) { c.OnOpen(attempt); }); };
    handlers.onMessage = [queue, attempt](const engine::WebSocketMessage& message) {
        queue([attempt, bytes = message.data](ConnectWebSocket& c) mutable { c.OnMessage(attempt, std::move(bytes)); });
        // Counted once queued: a wait that sees the count knows the next frame handles the message.
        ++arrivedMessages_;
    };
    // The close is the last event taken from this socket: once it is queued, the handlers are
    // removed.
    handlers.onClose = [queue, attempt, raw](uint16_t code, const std::string& reason) {
        queue([attempt, code, reason](ConnectWebSocket& c) { c.OnClose(attempt, code, reason); });
        raw->ClearHandlers();
    };
    handlers.onError = [queue, attempt](const std::string& message) {
        queue([attempt, message](ConnectWebSocket& c) { c.OnError(attempt, message); });
    };
    socket.SetHandlers(std::move(handlers));
}

engine::Routine ConnectWebSocket::WatchConnect(uint64_t attempt) {
    co_await engine::WaitForSecondsRealtime(ConnectTimeLimit);
    // The watch acts only if its own attempt is still current and undecided; an open or an error
    // has already moved the status away from Initial.
    if (attempt != attempt_ || requestStatus_ != RequestStates::Initial || !socket_) co_return;
    // Neither open nor failed in time: an error, and the close that follows it.
    OnError(attempt, "the connection did not open within " + std::to_string(static_cast<int>(ConnectTimeLimit)) + " s");
    failed_->CloseNow(engine::WebSocketCloseCode::Abnormal, {});
}

int64_t ConnectWebSocket::Request(const nlohmann::ordered_json& requestList, MessageCallback callback,
                                  bool /*sendCheck*/, bool send) {
    // Checked before the id is taken, so a malformed request uses no sequence id and registers no
    // callback.
    if (!requestList.is_array() || requestList.size() != 2 || !requestList[0].is_string() ||
        !requestList[1].is_object())
        throw ArgumentException("A request is a list of a wire name and a parameter map.", "requestList");
    // Ids start at 1, which keeps replies apart from pushes, whose id is below 1.
    const int64_t n = ++sequence_;
    if (callback) replyCallbacks_[n] = std::move(callback);

    // The caller's map is left unchanged. A "sequence_id" it already contains is skipped, so the
    // id added last is the one the callback is filed under.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [k, v] : requestList[1].items())
        if (k != "sequence_id") parameters[k] = v;
    parameters["sequence_id"] = n;
    const nlohmann::ordered_json message = nlohmann::ordered_json::array({requestList[0], std::move(parameters)});
    // Invalid UTF-8 in a parameter is written as the replacement character; the default error
    // handler would throw here, after the callback has been registered.
    const std::string text = message.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    LogSend(text);

    bool sent = false;
    if (send && socket_) {
        if (Key().empty())
            engine::Log::Error("WebSocket request not sent: the scrambling key is not configured");
        else
            // A socket that is connecting or closing sends nothing: the request did not go out.
            sent = socket_->Send(EncodeRequestFrame(text, Key()));
    }
    (sent ? RequestSentEvent : RequestHeldEvent).Invoke(requestList[0].get<std::string>());
    return n;
}

EventToken ConnectWebSocket::On(const std::string& pushName, PushEvent::Handler handler) {
    return pushHandlers_[pushName].Add(std::move(handler));
}

void ConnectWebSocket::Off(const std::string& pushName, EventToken handler) {
    // Looked up with find, so removing a handler from an unknown name creates no entry, unlike On.
    auto it = pushHandlers_.find(pushName);
    if (it != pushHandlers_.end()) it->second.Remove(handler);
}

void ConnectWebSocket::DisConnect() {
    // This only starts the close. The socket stays in socket_ until OnClose retires it, or until
    // the component is destroyed or connects anew.
    if (socket_) socket_->CloseAsync(kByeCode, kByeReason);
}

void ConnectWebSocket::SetRequestStatus(RequestStates value) {
    // An unchanged value raises nothing. The new value is stored before the event, so a listener
    // that reads RequestStatus sees it.
    if (value == requestStatus_) return;
    requestStatus_ = value;
    NetWorkStateChangEvent.Invoke(value);
}

void ConnectWebSocket::OnOpen(uint64_t attempt) {
    if (attempt != attempt_) return;
    engine::Log::Debug("~WebSocket Open");
    requestStatus_ = RequestStates::Finished;
    // A copy is called, because the callback may itself call Connect, which replaces
    // connectCallback_ while it is running.
    if (ConnectCallback callback = connectCallback_) callback();
}

void ConnectWebSocket::OnMessage(uint64_t attempt, std::vector<uint8_t> bytes) {
    if (attempt != attempt_ || bytes.empty()) return;
    if (Key().empty()) {
        engine::Log::Error("WebSocket message dropped: the scrambling key is not configured");
        return;
    }
    // A frame that yields no message is dropped here, and a callback waiting for it stays
    // registered.
    auto message = DecodeReceivedFrame(std::move(bytes), Key(), MaxInflatedBytes);
    if (!message) return;
    LogReceive(message->text);
    Dispatch(*message);
}

void ConnectWebSocket::Dispatch(const ReceivedMessage& message) {
    if (message.sequenceId < 1) {
        auto it = pushHandlers_.find(message.name);
        if (it != pushHandlers_.end() && !it->second.Empty()) it->second.Invoke(message.text);
        return;
    }
    auto it = replyCallbacks_.find(message.sequenceId);
    if (it == replyCallbacks_.end()) return;
    // Taken out of the map before the call, so the callback can make new requests, and a second
    // reply with the same id finds nothing.
    MessageCallback callback = std::move(it->second);
    replyCallbacks_.erase(it);
    callback(message.text);
}

void ConnectWebSocket::OnClose(uint64_t attempt, uint16_t code, const std::string& reason) {
    if (attempt != attempt_) return;
    engine::Log::Debug("~WebSocket closed code:" + std::to_string(code) + "message:" + reason);
    // After an ordinary close the socket is in socket_, after an error in failed_; the empty slot
    // is ignored. Both are retired, not destroyed, because this runs inside a queue drain. They
    // are empty before the listeners run, so a listener may call Connect at once.
    Retire(socket_);
    Retire(failed_);
    SetRequestStatus(RequestStates::Aborted);
    OnConnectCloseEvent.Invoke();
}

void ConnectWebSocket::OnError(uint64_t attempt, const std::string& message) {
    if (attempt != attempt_) return;
    engine::Log::Debug("~WebSocket An error occured:" + message);
    // Forgotten, but kept with its handlers until the close that follows moves the state on to Aborted.
    Retire(failed_);
    // The slot was emptied first because this assignment would otherwise destroy an older failed
    // socket inside the drain. With socket_ now empty, further requests count as held.
    failed_ = std::move(socket_);
    SetRequestStatus(RequestStates::Error);
}

// The move leaves the caller's slot null. Nothing is closed here, so a caller that wants a goodbye
// must start the close first.
void ConnectWebSocket::Retire(std::unique_ptr<engine::IWebSocket>& socket) { Retired().Add(std::move(socket)); }

bool ConnectWebSocket::PerformanceMode() { return !PerformanceModeHook || PerformanceModeHook(); }

void ConnectWebSocket::LogSend(const std::string& text) {
    if (PerformanceMode() || IsHeartbeatText(text)) return;
    // Masked before it is cut, so that a secret cannot be split across two pieces and missed.
    const std::string masked = MaskSecrets(text);
    const std::string title = std::string("<b><color=#") + SendTitleColor + ">WebSocketSend ▶ </color>";
    const std::string body = std::string("<color=#") + SendColor + ">";
    const std::string end = "</color></b>";
    std::vector<std::string> lines;
    if (CodePointCount(masked) < static_cast<size_t>(LogMaxNumber)) {
        lines.push_back(title + body + masked + end);
    } else {
        // A text of 2500 characters becomes pieces of 1000, 1000 and 500. Each is a log line of
        // its own, so each opens and closes its own tags; only the first carries the title.
        auto pieces = GetStrings(masked, LogMaxNumber);
        for (size_t i = 0; i < pieces.size(); ++i)
            lines.push_back((i == 0 ? title + body : "<b>" + body) + pieces[i] + end);
    }
    for (auto& line : lines)
        MainThreadDelegateAction::PushLateUpdateAction([line = std::move(line)] { engine::Log::Debug(line); });
}

void ConnectWebSocket::LogReceive(const std::string& text) {
    if (PerformanceMode() || IsHeartbeatText(text)) return;
    const std::string masked = MaskSecrets(text);
    if (CodePointCount(masked) < static_cast<size_t>(LogMaxNumber)) {
        engine::Log::Debug(std::string("<b><color=#") + ReceiveTitleColor + ">WebSocketReceive ▶ </color><color=#" +
                           ReceiveColor + ">" + masked + "</color></b>");
        return;
    }
    // Unlike the short form, the pieces of a long message are logged without colour tags.
    auto pieces = GetStrings(masked, LogMaxNumber);
    for (size_t i = 0; i < pieces.size(); ++i)
        engine::Log::Debug(i == 0 ? "WebSocketReceive ▶  " + pieces[i] : pieces[i]);
}

std::optional<std::vector<uint8_t>> ConnectWebSocket::Encryption(std::vector<uint8_t> bytes, std::string_view key) {
    // Tested before the key, so empty bytes give none even when the key is empty too.
    if (bytes.empty()) {
        engine::Log::Debug("after Encryption Return");
        return std::nullopt;
    }
    if (key.empty()) throw ArgumentException("The scrambling key is empty.", "key");
    const std::vector<uint8_t> stream = KeyStream(key);
    // XOR undoes itself, so the same call scrambles and restores. With the key "abc", a first byte
    // of 91 becomes 91 ^ 104 = 51, and 51 ^ 104 is 91 again. The stream repeats for longer input.
    for (size_t j = 0; j < bytes.size(); ++j) bytes[j] ^= stream[j % stream.size()];
    return bytes;
}

std::vector<uint8_t> ConnectWebSocket::Decompress(const std::vector<uint8_t>& bytes) {
    return Foundation::Utility::DeCompressBytes(bytes, MaxInflatedBytes);
}

std::vector<std::string> ConnectWebSocket::GetStrings(std::string_view text, int32_t length) {
    if (length < 1) throw ArgumentOutOfRangeException("The piece length must be at least 1.", "length");
    std::vector<std::string> pieces;
    size_t i = 0;
    // Cuts fall between characters, not bytes: "héllo" with length 2 gives "hé", "ll" and "o".
    // Empty text gives no pieces.
    while (i < text.size()) {
        const size_t start = i;
        for (int32_t n = 0; n < length && i < text.size(); ++n)
            i += std::max<size_t>(base::Utf8SequenceLength(text, i), 1);
        pieces.emplace_back(text.substr(start, i - start));
    }
    return pieces;
}

void ConnectWebSocket::ResetStaticFields() {
    // The performance hook, the arrival count and the retired sockets are kept.
    OnConnectCloseEvent.Clear();
    RequestSentEvent.Clear();
    RequestHeldEvent.Clear();
    sequence_ = 0;
}

void ConnectWebSocket::OnUpdate() { Retired().Reap(); }

bool ConnectWebSocket::FinishClosing(std::chrono::milliseconds limit) {
    // Polled in short sleeps: the sockets' own threads finish the handshakes.
    constexpr auto slice = std::chrono::milliseconds(2);
    bool ended = Retired().AllEnded();
    // The wait is counted in slices, not read from a clock, so it can run past the limit: 5 ms
    // means three sleeps of at least 2 ms each. A limit of 0 only checks once.
    for (auto waited = std::chrono::milliseconds(0); !ended && waited < limit; waited += slice) {
        std::this_thread::sleep_for(slice);
        ended = Retired().AllEnded();
    }
    // Sockets that have not ended are let go as well; the result still reports the last check.
    Retired().Reap();
    return ended;
}

ConnectWebSocket::~ConnectWebSocket() {
    // A connection left open (the engine ended without destroy handlers) says goodbye as on destroy; the
    // graveyard keeps the socket so that FinishClosing can let its handshake end.
    DisConnect();
    Retire(socket_);
    Retire(failed_);
}

void ConnectWebSocket::OnDestroy() {
    // The slots are empty afterwards, so the destructor's own goodbye finds nothing left to do.
    DisConnect();
    Retire(socket_);
    Retire(failed_);
}
