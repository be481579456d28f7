#pragma once
// A wait between the frames of a run on the manual clock that keeps the frames in step with the game server's
// traffic: while a message is on its way (one the client wrote that the server has not settled, one the server
// handed to its socket that has not reached the client, a connection opening, a web request), the next frame
// waits for it; otherwise it goes on at once. So a reply lands after the same frames however busy the machine
// is, and what a run shows does not hang on how long the server's thread took.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "base/Event.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "net/connection/RequestStates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Web.h"
#include "testsupport/GameServer.h"

namespace testsupport {

class WireWait {
public:
    // `onClientThread` runs while the wait goes on (answers the server's thread asks of the client's, such as
    // replayed battles); the server's delayed messages follow the client's clock.
    // A message limit well past any stall of a loaded machine, for runs whose messages are never lost on
    // purpose; a message that never comes costs it once.
    static constexpr std::chrono::seconds StallLimit{10};

    // `messageLimit`: how long one message in flight is waited for before it counts as lost.
    explicit WireWait(GameServer& server, std::function<void()> onClientThread = {},
                      std::chrono::milliseconds messageLimit = std::chrono::seconds(2))
        : server_(server), onClientThread_(std::move(onClientThread)), messageLimit_(messageLimit) {}

    void operator()(engine::Engine& engine) {
        using Clock = std::chrono::steady_clock;
        // Each run of the client makes its own engine (its frames counted from 0 again) and ends by emptying
        // the transport's events: the counts start again with it.
        if (&engine != engine_ || engine.FrameCount() < lastFrame_) Start(engine);
        lastFrame_ = engine.FrameCount();
        server_.Tick(engine.Clock().RealtimeSeconds());
        // Only a hang reaches these: a loopback message takes well under a millisecond.
        const Clock::time_point start = Clock::now();
        constexpr auto kOpeningLimit = std::chrono::milliseconds(200);
        constexpr auto kWebSlice = std::chrono::milliseconds(5);
        while (true) {
            if (onClientThread_) onClientThread_();
            const GameServer::Traffic traffic = server_.TrafficCounts();
            const uint64_t fromClient = traffic.fromClient - base_.fromClient;
            const uint64_t toClient = traffic.toClient - base_.toClient;
            const uint64_t arrived = ConnectWebSocket::ArrivedMessageCount() - arrivedBase_;
            const bool toServer = written_ > fromClient + lostToServer_ || traffic.busy > 0;
            const bool toClientPending = toClient > arrived + lostToClient_;
            const ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
            const bool opening = connection && connection->RequestStatus() == RequestStates::Initial;
            const auto waited = Clock::now() - start;
            // A web request (the configuration's fallback, a content check) gets a short slice each frame; some
            // are never answered on purpose.
            const bool web = engine.GetWeb().PendingCount() > 0;
            if (!toServer && !toClientPending && (!opening || waited >= kOpeningLimit) &&
                (!web || waited >= kWebSlice))
                return;
            if (waited >= messageLimit_) {
                // Written to a connection that went, or sent to one the client closed: never coming, and not
                // waited for again.
                if (written_ > fromClient + lostToServer_) lostToServer_ = written_ - fromClient;
                if (toClient > arrived + lostToClient_) lostToClient_ = toClient - arrived;
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

private:
    void Start(engine::Engine& engine) {
        engine_ = &engine;
        written_ = lostToServer_ = lostToClient_ = 0;
        base_ = server_.TrafficCounts();
        arrivedBase_ = ConnectWebSocket::ArrivedMessageCount();
        writing_ = ConnectWebSocket::RequestSentEvent.Subscribe([this](const std::string&) { ++written_; });
    }

    GameServer& server_;
    std::function<void()> onClientThread_;
    std::chrono::milliseconds messageLimit_;
    const engine::Engine* engine_ = nullptr;
    int64_t lastFrame_ = 0;
    Event<const std::string&>::Subscription writing_;
    uint64_t written_ = 0, lostToServer_ = 0, lostToClient_ = 0;
    GameServer::Traffic base_;
    uint64_t arrivedBase_ = 0;
};

}  // namespace testsupport
