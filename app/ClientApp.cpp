#include "app/ClientApp.h"

namespace app {

const char* AppName() { return "Pawnline"; }
const char* AppVersion() { return PAWNLINE_VERSION; }

namespace {
void PrintHelp(std::ostream& out) {
    out << "Usage: pawnline [options]\n"
           "  --content DIR   design data and assets (default content/sample)\n"
           "  --data DIR      the application's data folder\n"
           "  --version       print the version and exit\n"
           "  --help          show this text\n";
}
}  // namespace

std::string ParseOptions(const std::vector<std::string>& args, AppOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& target) -> std::string {
            if (i + 1 >= args.size()) return "option " + arg + " needs a value";
            target = args[++i];
            return {};
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--content") {
            if (auto e = value(options.contentDir); !e.empty()) return e;
        } else if (arg == "--data") {
            if (auto e = value(options.dataDir); !e.empty()) return e;
        } else {
            return "unknown option: " + arg;
        }
    }
    return {};
}

int RunClient(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AppOptions options;
    if (std::string error = ParseOptions(args, options); !error.empty()) {
        err << "pawnline: " << error << "\n";
        PrintHelp(err);
        return 2;
    }
    if (options.help) {
        PrintHelp(out);
        return 0;
    }
    out << AppName() << " client " << AppVersion() << "\n";
    if (options.version) return 0;
    out << "content: " << options.contentDir << "\n";
    return 0;
}

}  // namespace app
