#pragma once
// The one websocket connection to the game server, a scene component. Requests go out as scrambled JSON
// arrays with a process-wide sequence id; replies come back to the callback registered under their id and
// pushes (sequence id below 1) to the handlers registered under their name. The socket reports its events on
// its own thread; the handlers only queue them for the main thread, where everything else runs.
//
// Each connect is an attempt with its own number: the queued events of an attempt that a later connect
// has replaced are ignored, so the old connection's close cannot end the new one.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "base/StringHash.h"
#include "net/connection/RequestStates.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WebSocket.h"

struct ReceivedMessage;

class ConnectWebSocket : public engine::Component {
public:
    // The engine's end destroys components without their handlers: the close starts here all the same.
    ~ConnectWebSocket() override;
    using ConnectCallback = std::function<void()>;
    using MessageCallback = std::function<void(const std::string& message)>;
    using PushEvent = Event<const std::string&>;

    // The length of a traffic-log piece, in characters.
    static constexpr int32_t LogMaxNumber = 1000;
    static constexpr const char* SendTitleColor = "0000FF";
    static constexpr const char* SendColor = "0D857E";
    static constexpr const char* ReceiveTitleColor = "3F9C11";
    static constexpr const char* ReceiveColor = "149041";
    static constexpr const char* GamePath = "/game";
    // A message whose inflated text would be larger is dropped: the largest real message (a login reply with
    // the whole player state) stays far below it, and a corrupt or hostile stream cannot exhaust memory.
    static constexpr size_t MaxInflatedBytes = size_t{64} << 20;

    // Start-up's performance mode (no traffic log while it answers true); true while the slot is empty.
    static inline std::function<bool()> PerformanceModeHook;
    // Raised on the main thread after every close of the current connection has been handled.
    static inline Event<> OnConnectCloseEvent;
    // Raised with the wire name of each request that goes out on a connection.
    static inline Event<const std::string&> RequestSentEvent;
    // Raised with the wire name of each request that did not go out: made without an open connection (or with
    // send false); its sequence id is used and its callback waits.
    static inline Event<const std::string&> RequestHeldEvent;

    // Messages that have reached the socket's thread so far, over every connection; read by tests that wait for
    // the traffic between frames.
    static uint64_t ArrivedMessageCount() { return arrivedMessages_.load(); }

    // Raised by the state setter only, so for the changes to Aborted and Error.
    Event<RequestStates> NetWorkStateChangEvent;
    // Seconds of real time within which a connect must open or fail: an attempt stuck in Initial would hold
    // up every reconnection, so it is closed as an error.
    double ConnectTimeLimit = 10.0;

    // The configured scrambling key (ConnectionSettings).
    static const std::string& Key();

    // Replaces any connection with a new attempt to the address and port at "/game".
    void Connect(const std::string& address, int32_t port, ConnectCallback callback = {});
    // Sends [wire name, parameter map] with the next sequence id added to a copy of the map, and registers
    // the callback under that id. Without send, or without a connection, nothing goes out but the id is used
    // and the callback stays registered. The send check has no effect. A list that is not [string, object]
    // is an ArgumentException.
    int64_t Request(const nlohmann::ordered_json& requestList, MessageCallback callback, bool sendCheck, bool send);
    EventToken On(const std::string& pushName, PushEvent::Handler handler);
    void Off(const std::string& pushName, EventToken handler);
    // Starts the close of the connection with 1000 "Bye!"; nothing without one.
    void DisConnect();

    RequestStates RequestStatus() const { return requestStatus_; }
    // Raises NetWorkStateChangEvent when the value changes.
    void SetRequestStatus(RequestStates value);

    // The websocket address of the current (or last) attempt.
    const std::string& Url() const { return url_; }
    // "ws://" (or "wss://") + the address as configured + ":" + port + "/game"; an address whose first
    // resolved address is IPv6 is written as that address in brackets. Blocks while it resolves.
    static std::string WebSocketUrl(const std::string& address, int32_t port, bool secure);
    // Requests whose callback still waits for its reply.
    size_t PendingReplyCount() const { return replyCallbacks_.size(); }

    // The symmetric scrambling, in place: none (and a log line) for empty bytes. An empty key is an
    // ArgumentException.
    static std::optional<std::vector<uint8_t>> Encryption(std::vector<uint8_t> bytes, std::string_view key);
    // Inflates a zlib stream; a corrupt one is a ZlibException, one beyond MaxInflatedBytes a
    // ZlibSizeLimitException.
    static std::vector<uint8_t> Decompress(const std::vector<uint8_t>& bytes);
    // The text cut into pieces of `length` characters (code points), the last one shorter; a length below 1
    // is an ArgumentOutOfRangeException.
    static std::vector<std::string> GetStrings(std::string_view text, int32_t length);

    static void ResetStaticFields();
    // At the end of the process, after the components are destroyed: waits up to the limit for the closes they
    // started (1000 "Bye!") to finish their handshakes, then lets the connections go. False when one had not
    // ended in time. Not from inside a main-thread queue drain.
    static bool FinishClosing(std::chrono::milliseconds limit);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static bool PerformanceMode();
    void AttachHandlers(engine::IWebSocket& socket, uint64_t attempt);
    engine::Routine WatchConnect(uint64_t attempt);
    // The main-thread parts of the socket's events; each ignores an event of a replaced attempt.
    void OnOpen(uint64_t attempt);
    void OnMessage(uint64_t attempt, std::vector<uint8_t> bytes);
    void OnClose(uint64_t attempt, uint16_t code, const std::string& reason);
    void OnError(uint64_t attempt, const std::string& message);
    void Dispatch(const ReceivedMessage& message);
    void LogSend(const std::string& text);
    void LogReceive(const std::string& text);
    // Lets a connection go; it is destroyed when no main-thread drain can be waiting on its thread.
    static void Retire(std::unique_ptr<engine::IWebSocket>& socket);

    ConnectCallback connectCallback_;
    std::unique_ptr<engine::IWebSocket> socket_;
    // The connection of the current attempt after its error, until its close has been handled.
    std::unique_ptr<engine::IWebSocket> failed_;
    RequestStates requestStatus_ = RequestStates::Aborted;
    uint64_t attempt_ = 0;
    std::string url_;
    StringMap<PushEvent> pushHandlers_;
    std::map<int64_t, MessageCallback> replyCallbacks_;

    static inline int64_t sequence_ = 0;
    static inline std::atomic<uint64_t> arrivedMessages_{0};
};
