// The played session of `./dev run`, in one process: the start-up to the city and the campaign's first stage
// fought through its screens against the loopback server answering as the development server does, on the
// manual clock as fast as the frames go. Counters: the frames the session took (paced at 60 a second, as
// `./dev run` steps them, that is frames / 60 seconds of wall time) and the process's resident memory at
// "session complete", the in-process server included.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/SessionRun.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Clock.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "testsupport/GameServer.h"
#include "testsupport/SampleContent.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TempDir.h"
#include "testsupport/TrafficWait.h"

namespace {

constexpr int64_t kServerTime = 1'700'000'000;

// The resident set of this process in megabytes, from /proc; 0 where it cannot be read.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_PlayedSession(benchmark::State& state) {
    int64_t frames = 0;
    double resident = 0;
    for (auto _ : state) {
        testsupport::GameServer server;
        const std::string address = "127.0.0.1:" + std::to_string(server.Port());
        const auto builtInServers = GameConfig::SocketServerList;
        const auto opsServers = ConnectLoadingItem::OpsServerList;
        testsupport::StartupAnswers::ServeDevelopmentServer(server, address, kServerTime * 1000);
        auto store = std::make_shared<testsupport::PlayerStore>();
        testsupport::ClientThreadBattles battles;
        testsupport::SessionAnswers::Serve(server, store, kServerTime, battles.Runner());

        testsupport::TempDir data;
        app::StartupRunOptions options;
        options.builtinDir = testsupport::CompiledSampleContent() / "builtin";
        options.catalogueDir = testsupport::CompiledSampleContent() / "catalogue";
        options.dataDir = data.Path();
        options.clock = std::make_shared<engine::ManualClock>();
        options.paced = false;
        options.server = address;
        options.serverKey = testsupport::GameServer::TestKey;
        testsupport::TrafficWait wait;
        frames = 0;
        options.betweenFrames = [&](engine::Engine& engine) {
            ++frames;
            battles.RunWaiting();
            wait(engine);
        };
        std::ostringstream out, err;
        const int code = app::RunSession(options, out, err);
        resident = ResidentMegabytes();
        battles.Close();
        GameConfig::SocketServerList = builtInServers;
        ConnectLoadingItem::OpsServerList = opsServers;
        ConnectionSettings::ResetStaticFields();
        if (code != 0 || out.str().find("session complete\n") == std::string::npos) {
            state.SkipWithError("the session did not complete");
            break;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["paced_seconds"] = static_cast<double>(frames) / 60.0;
    state.counters["resident_mb"] = resident;
}
BENCHMARK(BM_PlayedSession)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
