#pragma once
// A game server for transport tests on the loopback server: it unscrambles each request with its key,
// records it, and answers [name, {"status":0, "sequence_id": n, ...}] scrambled, flagged "N" (plain) or "P"
// (zlib). Replies are scripted per wire name (an object merged into the reply, or a function of the
// request; {"status":0} by default). Pushes carry "sequence_id" 0. A fault table keyed by the Nth received
// frame (overall, or the Nth of one wire name) drops, closes, holds, duplicates or garbles. Nothing waits:
// held replies go out when the test releases them, and every frame handled and connection event calls the
// notifier (hand it EngineHarness::NotifyExternal to wake RunUntilExternal).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "testsupport/LoopbackServer.h"

namespace testsupport {

class EngineHarness;

class GameServer {
public:
    // The scrambling key of the tests; the client is configured with the same.
    static constexpr const char* TestKey = "k7Rm2QvX9tLp4ZbN8cWf3HsJ6dYg1EuA5o";

    struct Request {
        uint64_t connection = 0;
        std::string name;
        nlohmann::ordered_json parameters;  // without "sequence_id"
        int64_t sequenceId = 0;
    };
    using ReplyFunction = std::function<nlohmann::ordered_json(const Request&)>;
    // A request the server applies every time it receives it: its counter goes up by 1 and the reply carries
    // {"counter": the new value}. Not idempotent, so the fault tables show which faults apply a command twice.
    static constexpr std::string_view CounterWireName = "count_up";
    // The status of the reply to a request whose reply function threw; the exception is logged.
    static constexpr int32_t ReplyFunctionFailedStatus = 500;

    enum class FaultKind {
        DropBeforeReply,  // the connection ends without a close handshake, the frame unanswered
        DropAfterReply,   // the reply goes out, then the connection ends without a close handshake
        Close,            // the close handshake with the fault's code and reason, the frame unanswered
        Hold,             // the reply waits for ReleaseHeld
        Duplicate,        // the reply goes out twice
        Garbage,          // a frame that does not decode goes out instead of the reply
    };
    struct Fault {
        Fault(FaultKind kind, int32_t n, std::string wireName = {}, uint16_t code = 1001, std::string reason = {})
            : kind(kind), n(n), wireName(std::move(wireName)), code(code), reason(std::move(reason)) {}
        FaultKind kind;
        int32_t n;             // the Nth received frame, from 1
        std::string wireName;  // empty: counted over every frame; else over that wire name's requests
        uint16_t code;         // Close only
        std::string reason;
    };

    // A fault on the wire, as a relay between the client and the server makes it: at the Nth message of one
    // direction (counted over every connection, from 1), or at the Nth message of one wire name in it (a
    // reply or push to the client carries the name of its request or push).
    enum class Direction { FromClient, ToClient };
    enum class WireFaultKind {
        Close,      // the close handshake (1001) in place of the message
        Reset,      // the connection ends without a close handshake in place of the message
        Drop,       // the message is lost; the connection stays open
        Duplicate,  // the message arrives twice
        Corrupt,    // the message arrives with every byte changed, so that it does not decode
        Delay,      // the message, and every later one of its direction behind it, arrives DelaySeconds later
    };
    // Seconds of the client's clock (Tick) a delayed message waits.
    static constexpr double DelaySeconds = 7;
    struct WireFault {
        Direction direction;
        WireFaultKind kind;
        int32_t n;
        std::string wireName;  // empty: the Nth message of the direction
    };
    // The messages of each direction so far (settled: handled, faulted or parked, for those from the client;
    // handed to the socket, for those to it) and the handlers running; for a test's wait between frames.
    struct Traffic {
        uint64_t fromClient = 0;
        uint64_t toClient = 0;
        uint64_t busy = 0;
    };

    struct Options {
        bool tls = false;
        std::string key = TestKey;
        bool compress = true;  // replies and pushes flagged "P" with zlib, else "N"
        std::function<void()> notify;
    };
    // Options whose notify wakes the harness, so that its waits on this server's traffic return at once.
    static Options WakingHarness(EngineHarness& harness);

    // The configuration the server hands out: over the socket as the members of the "get_config" reply, and
    // over HTTP (POST "/get_config/" with the form field "c") as the scrambled body.
    struct Config {
        int32_t status = 0;
        int64_t maintenanceStartTime = 0;
        int64_t maintenanceEndTime = 0;
        int64_t timeMilliseconds = 0;
        // The object under "version_info", sent as its JSON text; none leaves the member out.
        std::optional<nlohmann::ordered_json> versionInfo;
        std::optional<std::string> serverOpenSetting;
        // Merged last: further members, or replacements of the ones above.
        nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    };
    // The members of a configuration reply.
    static nlohmann::ordered_json ConfigMembers(const Config& config);
    // {"android": {..., "server_urls": {"default": servers}, "addressable_urls": {"default": contents}}}.
    static nlohmann::ordered_json VersionInfoWith(const std::vector<std::string>& servers,
                                                  const std::vector<std::string>& contents = {});

    GameServer();
    explicit GameServer(Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    LoopbackServer& Loopback() { return *loopback_; }
    uint16_t Port() const { return loopback_->Port(); }

    void Reply(const std::string& wireName, nlohmann::ordered_json members);
    // The reply a received request would get, made as for a frame (its reply function run) but neither recorded
    // nor sent, and without the pushes the reply function asks for.
    nlohmann::ordered_json Answer(const Request& request);
    void Reply(const std::string& wireName, ReplyFunction reply);
    // The wire names with a scripted reply, in name order.
    std::vector<std::string> RepliedNames() const;
    // Runs after the reply scripted for the wire name so far (the plain accepted reply when there is none):
    // `follow` gets the request and that reply and returns the reply sent. A later Reply replaces both.
    using FollowFunction = std::function<nlohmann::ordered_json(const Request&, nlohmann::ordered_json reply)>;
    void Follow(const std::string& wireName, FollowFunction follow);
    void SetCompress(bool compress);
    // Serves the configuration over the socket and over HTTP.
    void ServeConfig(const Config& config);
    // Over HTTP only: the body text (scrambled as it goes out), whatever it holds.
    void ServeConfigText(std::string text);
    // Over HTTP only: the POST fails with this status.
    void FailConfigHttp(int status);
    // Content addresses on this server: "SpeedFile.txt" under the path ("/cdn_a") answered at once, never
    // answered (a server slower than every other), or failing with a status.
    enum class SpeedFile { Answer, Hold, Fail };
    void ServeSpeedFile(const std::string& contentPath, SpeedFile mode, int failStatus = 503);
    // "http://127.0.0.1:<port>" followed by the path: the content address to configure.
    std::string ContentAddress(const std::string& contentPath) const { return loopback_->HttpAddress(contentPath); }
    // The unscrambled "c" fields of the configuration POSTs, in order; "" for one that did not decode.
    std::vector<std::string> ConfigNames() const;
    void AddFault(Fault fault);
    void AddWireFault(WireFault fault);
    // The client's clock, in seconds, as the test's frames move it: delayed messages whose time has come go
    // on (those from the client are handled on a thread of the server's).
    void Tick(double clientSeconds);
    Traffic TrafficCounts() const;
    // The wire names of the messages of a direction so far, in order.
    std::vector<std::string> MessageNames(Direction direction) const;
    // Requests of this wire name change the player each time they are applied. The server applies one once
    // per sequence of the client's attempts: the same request (wire name and parameters, the time included)
    // that comes again on a later connection (the re-login's resend, the next login's stash replay) or with the
    // same sequence id (the same message twice) is answered with the first answer and not applied again. The
    // same request on the same connection with another sequence id is another command and is applied.
    void ApplyOnce(const std::string& wireName);
    // [name, {"status":0, "sequence_id":0, ...members}] to a connection (or every open one).
    void Push(const std::string& name, nlohmann::ordered_json members = nlohmann::ordered_json::object(),
              uint64_t connection = LoopbackServer::AllConnections);
    // Sends the held replies, oldest first (or newest first), and returns how many went.
    size_t ReleaseHeld(bool newestFirst = false);
    size_t HeldCount() const;
    // Sends the held replies whose request's sequence id the predicate picks, in the order they were held
    // (the predicate runs under the server's lock: it must not call the server); returns how many went.
    size_t ReleaseHeldIf(const std::function<bool(int64_t sequenceId)>& pick);
    std::vector<int64_t> HeldSequenceIds() const;

    // How often the server has applied "count_up".
    int32_t Counter() const;
    std::vector<Request> Requests() const;
    size_t RequestCount() const;
    // Frames received, decodable or not.
    size_t FrameCount() const;

    // A server frame: the flag and the text (zlib-compressed after "P"), scrambled with the key.
    static std::vector<uint8_t> EncodeFrame(std::string_view text, bool compress, std::string_view key);

private:
    struct State;
    void OnFrame(LoopbackServer& server, uint64_t connection, const LoopbackServer::Frame& frame);
    void Handle(LoopbackServer& server, uint64_t connection, const LoopbackServer::Frame& frame);
    // A frame to the client, through the wire faults. The loopback server is the caller's: while the server is
    // being destroyed, loopback_ is already empty and its thread may still be handling a frame.
    void Out(LoopbackServer& loopback, uint64_t connection, std::string frame, const std::string& name);
    // The client's messages parked behind a delay, handled in order on a thread of their own.
    void HandleParked();

    std::shared_ptr<State> state_;
    std::unique_ptr<LoopbackServer> loopback_;
    std::vector<std::thread> parkedHandlers_;  // joined before the loopback server goes
    std::mutex parkedMutex_;
};

}  // namespace testsupport
