// pawnline_devserver: the development game server on 127.0.0.1 for ./dev run --startup. It hands out the
// sample configuration over the socket and by HTTP POST "/get_config/", naming itself as the only game server,
// answers the rest of the start-up road (offer tables, register and login, the login's commands, the
// heartbeat), prints "listening on 127.0.0.1:<port>" once it accepts connections and a line for each close
// handshake a client starts, with its code and reason. It runs until it is interrupted
// or terminated. The scrambling key comes from the environment (PAWNLINE_SERVER_KEY), the same the client is given.
// With --content (the compiled design tables) and --data (a folder of its own) it also plays the session's
// server: each player kept in a file of the data folder, the campaign's fights opened and their logs replayed.
// With --at (a UTC time, YYYY-MM-DDTHH:MM:SS or unix seconds) the world's clock starts at that time instead of
// now and runs on in real time; the client follows the time the login hands out. With --lockstep-file PATH (an
// exploration's) the clock follows the client's instead, as the client writes it into that file, and the server
// writes there what it has received, is handling and has sent, so the client steps its frames in lockstep.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <pthread.h>

#include "app/ContentTables.h"
#include "app/LockstepFile.h"

#include "net/connection/ConnectionSettings.h"
#include "testsupport/GameServer.h"
#include "testsupport/ServerClock.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"

int main(int argc, char** argv) {
    std::string contentDir, dataDir;
    std::optional<int64_t> at;
    std::string lockstepPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--data") && i + 1 < argc) {
            (arg == "--content" ? contentDir : dataDir) = argv[++i];
        } else if (arg == "--at" && i + 1 < argc) {
            at = testsupport::ServerClock::Parse(argv[++i]);
            if (!at) {
                std::cerr << "pawnline_devserver: --at " << argv[i]
                          << " is not a UTC time (YYYY-MM-DDTHH:MM:SS or unix seconds)\n";
                return 2;
            }
        } else if (arg == "--lockstep-file" && i + 1 < argc) {
            lockstepPath = argv[++i];
        } else {
            std::cerr << "pawnline_devserver: unknown option " << arg
                      << " (options: --content DIR --data DIR --at TIME --lockstep-file PATH)\n";
            return 2;
        }
    }
    if (contentDir.empty() != dataDir.empty()) {
        std::cerr << "pawnline_devserver: --content and --data go together\n";
        return 2;
    }
    const char* key = std::getenv("PAWNLINE_SERVER_KEY");
    if (!key || std::string(key).size() != ConnectionSettings::KeyLength) {
        std::cerr << "pawnline_devserver: PAWNLINE_SERVER_KEY must hold the 34-character scrambling key\n";
        return 2;
    }
    // The signals are taken by sigwait below, on this thread; the server's own thread never sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        std::shared_ptr<app::LockstepFile> lockstep;
        if (!lockstepPath.empty()) lockstep = std::make_shared<app::LockstepFile>(lockstepPath, true);
        testsupport::GameServer::Options options;
        options.key = key;
        // After each websocket event (on the server's thread): what the server has received, handles and sent.
        std::mutex servedMutex;
        const testsupport::GameServer* served = nullptr;
        if (lockstep)
            options.notify = [lockstep, &served, &servedMutex] {
                std::lock_guard lock(servedMutex);
                if (!served) return;
                const testsupport::GameServer::Traffic traffic = served->TrafficCounts();
                lockstep->SetServerTraffic({traffic.fromClient, traffic.busy, traffic.toClient});
            };
        testsupport::GameServer server(options);
        {
            std::lock_guard lock(servedMutex);
            served = &server;
        }
        const std::string self = "127.0.0.1:" + std::to_string(server.Port());
        const int64_t now = at ? *at * 1000
                               : std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
        testsupport::StartupAnswers::ServeDevelopmentServer(server, self, now);
        if (!contentDir.empty()) {
            const app::ContentLoad load =
                app::LoadContent(contentDir, std::filesystem::path(dataDir) / "content-tables");
            if (!load.error.empty()) {
                std::cerr << "pawnline_devserver: " << load.error << "\n";
                return 1;
            }
            testsupport::SessionAnswers::Serve(
                server,
                std::make_shared<testsupport::PlayerStore>(std::filesystem::path(dataDir) / "players",
                                                           testsupport::PlayerStore::NewPlayers::Newcomers),
                lockstep ? testsupport::ServerClock::Following(now / 1000,
                                                               [lockstep] { return lockstep->ClientMilliseconds(); })
                         : testsupport::ServerClock::RunningFrom(now / 1000));
        }
        // The close each client starts, as it arrives (on the server's thread; lines are whole).
        server.Loopback().SetClientCloseHandler([](const testsupport::LoopbackServer::ClientClose& close) {
            std::cout << "connection " << close.connection << " closed by the client: " << close.code << " \""
                      << close.reason << "\"" << std::endl;
        });
        std::cout << "listening on " << self << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        std::lock_guard lock(servedMutex);
        served = nullptr;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pawnline_devserver: " << error.what() << "\n";
        return 1;
    }
}
