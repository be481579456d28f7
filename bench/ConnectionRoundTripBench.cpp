// One small command's round trip on loopback through the game framing (request built and scrambled,
// socket, the game server's unscramble, parse and zlib reply, the client's unscramble, inflate and parse),
// timed beside a bare Beast echo of the same bytes on the same kind of socket. The counters give both
// times per round trip and their ratio (the goal is at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "net/connection/MessageFraming.h"
#include "platform/engine/WebSocket.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackServer.h"

namespace {

// Counts the frames (or decoded messages) a client received and lets the benchmark wait for the next one.
struct Arrivals {
    std::mutex mutex;
    std::condition_variable signal;
    int64_t count = 0;
    bool open = false;

    void Add() {
        {
            std::lock_guard lock(mutex);
            ++count;
        }
        signal.notify_all();
    }
    void WaitFor(int64_t n) {
        std::unique_lock lock(mutex);
        signal.wait(lock, [&] { return count >= n; });
    }
    void WaitOpen() {
        std::unique_lock lock(mutex);
        signal.wait(lock, [&] { return open; });
    }
};

std::unique_ptr<engine::IWebSocket> Client(Arrivals& arrivals,
                                           std::function<bool(const engine::WebSocketMessage&)> keep, uint16_t port) {
    auto socket = engine::CreateNetworkWebSocket();
    engine::IWebSocket::Handlers handlers;
    handlers.onOpen = [&arrivals] {
        {
            std::lock_guard lock(arrivals.mutex);
            arrivals.open = true;
        }
        arrivals.signal.notify_all();
    };
    handlers.onMessage = [&arrivals, keep](const engine::WebSocketMessage& m) {
        if (keep(m)) arrivals.Add();
    };
    socket->SetHandlers(std::move(handlers));
    socket->ConnectAsync("127.0.0.1", port, "/game");
    arrivals.WaitOpen();
    return socket;
}

void BM_CommandRoundTripBesideBareEcho(benchmark::State& state) {
    const std::string key = testsupport::GameServer::TestKey;
    testsupport::GameServer game;
    testsupport::LoopbackServer echo;
    Arrivals gameArrivals, echoArrivals;
    auto gameClient = Client(
        gameArrivals,
        [&key](const engine::WebSocketMessage& m) { return DecodeReceivedFrame(m.data, key, 1 << 20).has_value(); },
        game.Port());
    auto echoClient = Client(
        echoArrivals, [](const engine::WebSocketMessage&) { return true; }, echo.Port());

    const nlohmann::ordered_json request =
        nlohmann::ordered_json::array({"heart_beat", {{"time", 1700000000}, {"player_id", "p1"}, {"sequence_id", 1}}});
    const std::vector<uint8_t> bytes = EncodeRequestFrame(request.dump(), key);
    using Clock = std::chrono::steady_clock;
    Clock::duration gameTime{}, echoTime{};
    int64_t n = 0;
    for (auto _ : state) {
        ++n;
        const auto t0 = Clock::now();
        gameClient->Send(EncodeRequestFrame(request.dump(), key));
        gameArrivals.WaitFor(n);
        const auto t1 = Clock::now();
        echoClient->Send(bytes);
        echoArrivals.WaitFor(n);
        gameTime += t1 - t0;
        echoTime += Clock::now() - t1;
    }
    const double gameUs = std::chrono::duration<double, std::micro>(gameTime).count() / static_cast<double>(n);
    const double echoUs = std::chrono::duration<double, std::micro>(echoTime).count() / static_cast<double>(n);
    state.counters["game_us"] = gameUs;
    state.counters["echo_us"] = echoUs;
    state.counters["ratio"] = echoUs > 0 ? gameUs / echoUs : 0;
}
BENCHMARK(BM_CommandRoundTripBesideBareEcho)->UseRealTime();

}  // namespace
