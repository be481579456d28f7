#pragma once
// The client executable's entry: parses the command line and runs the client's battle mode, or with
// --startup its start-up mode.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SampleBattle.h"

namespace app {

struct AppOptions {
    std::string contentDir = "content/sample";  // compiled "<Table>.bytes" tables, or their "<Table>.json" source
    std::string dataDir;                        // the application's data folder; empty: the working directory
    std::string stageId;                        // empty: the first stage of the content
    int32_t seed = 1;
    FightMode mode = FightMode::Search;
    std::string logFile;       // empty: "battle.log" in the data folder
    std::string replayFile;    // replay and check this log instead of fighting
    int32_t repeat = 0;        // fight this many seeds from seed on; 0: one battle with its full report
    bool startup = false;      // the start-up mode instead of the battle
    bool session = false;      // the played session: the start-up, then the road through the screens
    bool explore = false;      // the exploration: the start-up, then every screen reached tap by tap
    int32_t taps = 0;          // the exploration's budget of taps; 0: its default
    std::string plantThrow;    // the exploration's self-test: this screen's buttons throw when clicked
    std::string lockstepFile;  // the exploration steps in lockstep with the development server through this file
    std::string builtinDir = "content/sample/builtin";      // the start-up mode's built-in resources
    std::string catalogueDir = "content/sample/catalogue";  // the start-up mode's asset catalogue
    std::string server;  // the start-up mode's game server ("host:port"); empty: the built-in list
    bool guest = false;  // the start-up mode taps the account pop-up's guest button
    bool agree = false;  // the start-up mode taps the terms pop-up's agree button
    bool help = false;
    bool version = false;
};

// Parses the arguments (without the program name). Returns an error text, or empty on success.
std::string ParseOptions(const std::vector<std::string>& args, AppOptions& options);

// Runs the client; returns the process exit code: 0 success, 1 a failed load, battle or replay check, 2 bad
// arguments.
int RunClient(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* AppName();
const char* AppVersion();

}  // namespace app
