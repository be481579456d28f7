#pragma once
// The client executable's entry: parses the command line and runs the client.

#include <ostream>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    std::string contentDir = "content/sample";  // design data and assets
    std::string dataDir;                        // the application's data folder; empty: a folder beside the content
    bool help = false;
    bool version = false;
};

// Parses the arguments (without the program name). Returns an error text, or empty on success.
std::string ParseOptions(const std::vector<std::string>& args, AppOptions& options);

// Runs the client; returns the process exit code.
int RunClient(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* AppName();
const char* AppVersion();

}  // namespace app
