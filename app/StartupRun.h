#pragma once
// The start-up mode of the client: the engine with the built-in resources and the asset catalogue of a content
// folder, the start-up hook, the start scene "Loading" and its loading steps, reported line by line until every
// step is complete or one fails.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/Clock.h"

namespace engine {
class Engine;
}

namespace app {

struct StartupRunOptions {
    std::filesystem::path builtinDir = "content/sample/builtin";      // resources loaded synchronously by path
    std::filesystem::path catalogueDir = "content/sample/catalogue";  // what the asset catalogue serves
    std::filesystem::path dataDir = ".";                              // the application's data folder
    std::shared_ptr<engine::IClock> clock;                            // a steady clock when empty
    // The game server ("host:port"), which also serves the configuration at "/get_config/"; empty: the built-in
    // server list and configuration address.
    std::string server;
    // The connection's scrambling key; empty: the one configured already.
    std::string serverKey;
    bool paced = true;         // frames at 60 per second of real time; else as fast as they go
    int maxFrames = 60 * 120;  // the run fails when the steps have not ended by then
    // Called after each frame in place of the pacing when set (a test on the manual clock waits there for the
    // loopback server's traffic).
    std::function<void(engine::Engine&)> betweenFrames;
};

// Prints "scene: Loading", each step's "step <name>: begin", "progress <p>" (when its two-decimal text
// changes) and "complete", then "all complete". Returns 0 then; 1 when a step fails ("step <name> failed:
// <error>"), the start scene or the loading template cannot be opened, or the frames run out.
int RunStartup(const StartupRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
