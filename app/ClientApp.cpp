/*
 * Turns a command line into one run of the client and its exit code. RunClient has ParseOptions
 * fill an AppOptions, answers help and version, then either hands over to the start-up, session or
 * exploration mode, or loads the content tables and fights or replays battles. The battle paths
 * meet in ReplayDifference, which compares a replay with what it should reproduce. Helpers report
 * by text: an empty string means success or no difference, and that decides the exit code. The
 * tables have to be loaded before a battle or replay starts, and they are unloaded after the
 * battle is reset.
 */
#include "app/ClientApp.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/ContentTables.h"
#include "app/ExploreRun.h"
#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "base/NumberParse.h"
#include "battle/model/commands/LogText.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/store/GdsPendingRecords.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Files.h"

namespace app {

namespace fs = std::filesystem;

const char* AppName() { return "Pawnline"; }
const char* AppVersion() { return PAWNLINE_VERSION; }

namespace {

// Goes to the error stream after bad arguments and to the normal output for --help. The text is
// one expression: the default number of taps is spliced in from DefaultExploreTaps, so the help
// follows the constant, while the other defaults are plain words to be kept in step with
// AppOptions by hand.
void PrintHelp(std::ostream& out) {
    out << "Usage: pawnline [options]\n"
           "Fights a battle of the content auto-fought to its end, prints its report, writes its log and\n"
           "checks that the log replays to the same final state.\n"
           "  --content DIR     compiled tables (<Table>.bytes) or their JSON source (<Table>.json),\n"
           "                    compiled first into DATA/content-tables, or a temporary folder without\n"
           "                    --data (default content/sample)\n"
           "  --data DIR        the application's data folder (default: the working directory)\n"
           "  --stage ID        the stage to fight, in its first mode (default: the first stage)\n"
           "  --seed N          the battle's seed; it also draws the stage's enemies (default 1)\n"
           "  --mode M          auto-fight moves: search (try every move) or random (default search)\n"
           "  --log FILE        where the battle log is written (default DATA/battle.log)\n"
           "  --replay FILE     replay and check a stored log (its text, or a battle report as JSON with\n"
           "                    the outcome it recorded) instead of fighting\n"
           "  --repeat N        fight seeds N seeds from --seed on, replay each, print a summary\n"
           "  --startup         the start-up mode instead: runs the start-up hook, loads the start scene\n"
           "                    \"Loading\" and prints each loading step's begin, progress and completion,\n"
           "                    the all-complete, the wire names sent and the scene and screen it ends in\n"
           "                    (exit 0 in the City with the Hud open), or the failing step's name and\n"
           "                    error (exit 1)\n"
           "  --session         the played session instead: the start-up to the city (tapping the\n"
           "                    terms and account pop-ups when they come), then a stage of the campaign\n"
           "                    fought through its screens, printing each tap, scene, screen and request\n"
           "                    (exit 0 with \"session complete\", 1 at the step that cannot go on)\n"
           "  --explore         the exploration instead: the start-up to the city as the played session\n"
           "                    takes it, then the client's screens explored tap by tap as a person\n"
           "                    would, one line a step, then a report of the screens reached, the scenes,\n"
           "                    the taps, the requests the server left unanswered, the error lines and\n"
           "                    what stuck (exit 0 unless something stuck)\n"
           "  --taps N          the exploration's budget of taps (default " +
               std::to_string(DefaultExploreTaps) +
               ")\n"
               "  --lockstep-file PATH  the exploration in lockstep with the development server started with\n"
               "                    the same option: each frame as soon as the server has answered the last\n"
               "                    one, the server's clock following the client's (default: frames at real\n"
               "                    time's pace)\n"
               "  --plant-throw SCREEN  a self-test of the exploration: the buttons of that screen throw\n"
               "                    when clicked, which the exploration must report as stuck\n"
               "  --guest           the start-up mode taps the account pop-up's guest button\n"
               "  --agree           the start-up mode taps the terms pop-up's agree button\n"
               "  --builtin DIR     the start-up mode's built-in resources (default content/sample/builtin)\n"
               "  --catalogue DIR   the start-up mode's asset catalogue (default content/sample/catalogue)\n"
               "  --server H:P      the start-up mode's game server, which also serves the configuration\n"
               "                    (default: the built-in list); its scrambling key comes from the\n"
               "                    environment variable PAWNLINE_SERVER_KEY\n"
               "  --version         print the version and exit\n"
               "  --help            show this text\n"
               "The team: the first five heroes of the content at level 10 with a troop of their element at\n"
               "level 2. Battle time counts 2 s per player command. Exit codes: 0 done, 1 content, battle or\n"
               "replay failure, 2 bad arguments.\n";
}

// A folder of its own under the system's temporary folder, removed with everything in it.
struct ScratchFolder {
    // Only works out the name and creates nothing on disk. The process id in it keeps two clients
    // running at the same time out of each other's folder.
    ScratchFolder() : path(fs::temp_directory_path() / ("pawnline-content-" + std::to_string(::getpid()))) {}
    ~ScratchFolder() {
        // The error code form of remove_all reports a failure instead of throwing, which a
        // destructor must not do. A folder that was never created is no error either.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path path;
};

// A stored log's text: its trailing line ending is not part of it.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Strips line endings at the end and nothing else: "a#b\r\n" gives "a#b", while spaces stay. A
    // text made up of line endings comes back empty, which RunReplay then reports as holding no
    // log.
    return text;
}

// What makes a replay differ from the battle it should reproduce, or empty.
std::string ReplayDifference(const ReplayResult& replay, const BattleFinalState* expected, const std::string& log) {
    // The checks run from the coarsest failure to the finest, and the first that applies gives the
    // text. A replay that broke off with an error is not compared further, since its state would
    // show follow-on differences rather than the cause.
    if (!replay.error.empty()) return replay.error;
    if (!replay.accepted) {
        // The replay recorded the commands it accepted; the next one of the log was refused.
        const size_t accepted = LogText::Split(replay.state.log, '#').size();
        // The pieces are views into log, so they hold only as long as that string does; the
        // refused one is copied into a string of its own. With 3 commands recorded, index 3 names
        // the fourth command of the log.
        const std::vector<std::string_view> commands = LogText::Split(log, '#');
        // The count comes from the replay's own log, so it is checked against the number of pieces
        // before it is used as an index; past the end the command is shown as empty.
        const std::string refused = accepted < commands.size() ? std::string(commands[accepted]) : "";
        return "command " + std::to_string(accepted) + " \"" + refused + "\" refused";
    }
    // A caller that fought the battle itself passes its final state, and the comparison with that
    // state settles the matter. The two checks below serve a stored log, for which no such state
    // exists.
    if (expected) return FirstDifference(*expected, replay.state);
    if (!replay.ended) return "the battle does not end where the log closes it";
    // Without a state to compare, the log is its own witness: the commands the replay recorded
    // must give back exactly the text it was fed. The word returned names what differs and ends up
    // in "replay: differs (log)".
    if (replay.state.log != log) return "log";
    return {};
}

void PrintReplay(std::ostream& out, const std::string& difference) {
    out << (difference.empty() ? "replay: identical" : "replay: differs (" + difference + ")") << "\n";
}

// What a stored battle report records and its replay does not reproduce, or empty.
std::string RecordedDifference(const BattleLog& stored, const BattleFinalState& replayed) {
    // A replay without a decided winner counts as not won, so it agrees with a report that
    // recorded a loss. The outcome is compared first, then stars, then steps, and one mismatch is
    // enough to stop.
    if (stored.IsWin != replayed.userWin.value_or(false)) return "recorded outcome";
    if (stored.Star != replayed.stars) return "recorded stars";
    if (stored.Step != replayed.validOperateStep) return "recorded steps";
    return {};
}

// Reads either form of stored battle down to a log text, replays it and returns 0 when nothing
// differs. An unreadable file, a malformed report, an empty log and a difference all return 1.
int RunReplay(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = engine::Files::ReadAllText(options.replayFile);
    if (!text) {
        err << "pawnline: cannot read " << options.replayFile << "\n";
        return 1;
    }
    std::string log = Trimmed(*text);
    // A stored battle report (a JSON object) carries its log text, its enemies and the outcome it recorded.
    std::optional<BattleLog> stored;
    // The first character alone tells the two forms apart, so a report must start with its brace,
    // with no blank before it. The emptiness test comes first because front() on an empty string
    // is undefined.
    if (!log.empty() && log.front() == '{') {
        try {
            // Whether stored holds a value later tells a report from a plain log. It is filled
            // before the parse, but a parse that throws leaves the function, so the code below
            // sees it either complete or empty.
            stored.emplace();
            from_json(nlohmann::ordered_json::parse(log), *stored);
        } catch (const std::exception& error) {
            err << "pawnline: " << options.replayFile << " is no battle report: " << error.what() << "\n";
            return 1;
        }
        log = stored->Log;
    }
    // Catches both an empty file and a report whose log text is empty, before anything is
    // replayed.
    if (log.empty()) {
        err << "pawnline: " << options.replayFile << " holds no battle log\n";
        return 1;
    }
    // A report brings the enemies it was fought against, which go into the replay along with the
    // log; a plain log has none to hand over.
    const ReplayResult replay = ReplayLog(log, stored ? stored->GenerateEnemies : "");
    std::string difference = ReplayDifference(replay, nullptr, log);
    // What the report recorded is looked at once the replay itself has passed. Otherwise a refused
    // command could be shown as wrong stars, hiding the real cause.
    if (difference.empty() && stored) difference = RecordedDifference(*stored, replay.state);
    out << "log: " << options.replayFile << "\n";
    // The result line is left out for a replay that differs, because its winner may be unset and
    // its figures would describe a battle other than the stored one.
    if (difference.empty()) {
        out << "result: " << (*replay.state.userWin ? "win" : "loss") << ", stars " << StarCount(replay.state)
            << ", rounds " << replay.state.totalRoundNum << "\n";
    }
    PrintReplay(out, difference);
    return difference.empty() ? 0 : 1;
}

// Fights and replays one seed; the difference of its replay, or empty.
std::string FightAndCheck(const AppOptions& options, const std::string& stageId, int32_t seed, BattleOutcome& outcome) {
    // The outcome is handed back through the reference whether or not the replay agrees, so
    // RunRepeat can count wins, rounds and stars for a seed that failed the check too.
    outcome = FightBattle(stageId, seed, options.mode);
    // The replay gets the log text and is held against the state the fight ended in, all in
    // memory; unlike RunOne, nothing is written to disk.
    return ReplayDifference(ReplayLog(outcome.state.log), &outcome.state, outcome.state.log);
}

int RunOne(const AppOptions& options, const std::string& stageId, std::ostream& out, std::ostream& err) {
    BattleOutcome outcome = FightBattle(stageId, options.seed, options.mode);
    out << FormatReport(outcome);
    out << "wall time: " << std::fixed << std::setprecision(3) << outcome.wallSeconds << " s\n";
    // The stream belongs to the caller, so the fixed notation set for the wall time is taken off
    // again before anything else prints numbers.
    out.unsetf(std::ios::floatfield);

    // --log is used as given and is not placed under the data folder. RunClient has already
    // replaced an empty data folder by ".", so the default path is complete here.
    const fs::path logPath =
        options.logFile.empty() ? fs::path(options.dataDir) / "battle.log" : fs::path(options.logFile);
    if (!engine::Files::WriteText(logPath, outcome.state.log + "\n")) {
        err << "pawnline: cannot write the log to " << logPath.string() << "\n";
        return 1;
    }
    out << "log: " << logPath.string() << "\n";
    // The log is read back from disk so that the check covers the file a later --replay will use,
    // not just the string in memory. The line ending added when writing is trimmed off again
    // before the comparison.
    const std::optional<std::string> written = engine::Files::ReadAllText(logPath);
    if (!written) {
        err << "pawnline: cannot read the log back from " << logPath.string() << "\n";
        return 1;
    }
    const std::string stored = Trimmed(*written);
    // The expected state is still the one from the fight in memory, so a change to the text on its
    // way through the file shows up as a difference.
    const std::string difference = ReplayDifference(ReplayLog(stored), &outcome.state, stored);
    PrintReplay(out, difference);
    return difference.empty() ? 0 : 1;
}

// Needs a repeat count of at least 1, since the mean and the win rate divide by it; RunClient
// calls it under that condition. A seed whose replay differs is noted and the run goes on, so the
// summary covers the full range.
int RunRepeat(const AppOptions& options, const std::string& stageId, std::ostream& out) {
    int32_t wins = 0, identical = 0;
    int32_t minRounds = 0, maxRounds = 0;
    int64_t totalRounds = 0;
    std::map<int32_t, int32_t> stars;
    std::vector<std::string> failures;
    for (int32_t i = 0; i < options.repeat; ++i) {
        // Seeds are consecutive: --seed 5 --repeat 3 fights 5, 6 and 7, which the summary gives as
        // "seeds 5 to 7".
        const int32_t seed = options.seed + i;
        BattleOutcome outcome;
        const std::string difference = FightAndCheck(options, stageId, seed, outcome);
        if (difference.empty())
            ++identical;
        else
            failures.push_back("seed " + std::to_string(seed) + ": replay differs (" + difference + ")");
        if (outcome.state.userWin.value_or(false)) ++wins;
        const int32_t rounds = outcome.rounds;
        // The first battle sets both bounds. Comparing with the initial 0 instead would leave the
        // minimum at 0 for good.
        minRounds = i == 0 ? rounds : std::min(minRounds, rounds);
        maxRounds = i == 0 ? rounds : std::max(maxRounds, rounds);
        totalRounds += rounds;
        ++stars[StarCount(outcome.state)];
    }
    // A floating-point divisor keeps the rate and the mean from being cut to whole numbers. Rounds
    // of 4, 5 and 10 add up to 19 and print as 4 / 6.3 / 10.
    const double n = static_cast<double>(options.repeat);
    out << "stage: " << stageId << ", seeds " << options.seed << " to " << options.seed + options.repeat - 1
        << ", auto-fight " << FightModeName(options.mode) << "\n";
    out << std::fixed << std::setprecision(1);
    out << "  battles            " << options.repeat << "\n";
    out << "  win rate           " << 100.0 * wins / n << " % (" << wins << " of " << options.repeat << ")\n";
    out << "  rounds             " << minRounds << " / " << static_cast<double>(totalRounds) / n << " / " << maxRounds
        << " (min / mean / max)\n";
    out << "  stars              ";
    // Indexing the map adds a zero for a star count that did not occur, so the four columns from 0
    // to 3 are printed in each summary.
    for (int32_t s = 0; s <= 3; ++s) out << (s ? ", " : "") << s << ": " << stars[s];
    out << "\n";
    out << "  replays identical  " << identical << "/" << options.repeat << "\n";
    out.unsetf(std::ios::floatfield);
    for (const std::string& failure : failures) out << failure << "\n";
    // The exit code speaks for the replays, not for the fighting: losing all the battles still
    // returns 0 as long as each replay matched.
    return failures.empty() ? 0 : 1;
}

}  // namespace

// Walks the arguments once from left to right, stopping at the first error, and then checks which
// options go together. Options read before an error stay set, so the caller should not use the
// result after a non-empty return. When an option is given twice, the later value wins.
std::string ParseOptions(const std::vector<std::string>& args, AppOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to this element for the whole turn: when value() moves i on to the option's value,
        // arg still names the option, which the error texts rely on.
        const std::string& arg = args[i];
        auto value = [&](std::string& target) -> std::string {
            if (i + 1 >= args.size()) return "option " + arg + " needs a value";
            // Stepping i here consumes the value, so the loop does not take it for an option. The
            // next argument is accepted even if it begins with a dash, which lets a negative seed
            // through.
            target = args[++i];
            return {};
        };
        // Reads the value as text first and changes the target only when the number parses and
        // reaches the minimum. For --repeat 0 the text is: option --repeat needs a whole number of
        // at least 1, not "0".
        auto number = [&](int32_t& target, int32_t min) -> std::string {
            std::string text;
            if (auto e = value(text); !e.empty()) return e;
            const std::optional<int32_t> parsed = base::TryParseInt32(text);
            if (!parsed || *parsed < min)
                return "option " + arg + " needs a whole number" +
                       (min > INT32_MIN ? " of at least " + std::to_string(min) : "") + ", not \"" + text + "\"";
            target = *parsed;
            return {};
        };
        std::string error;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--content") {
            error = value(options.contentDir);
        } else if (arg == "--data") {
            error = value(options.dataDir);
        } else if (arg == "--stage") {
            error = value(options.stageId);
        } else if (arg == "--seed") {
            // The lowest 32-bit number as minimum means no lower bound, and the error text then
            // leaves out its "of at least" part.
            error = number(options.seed, INT32_MIN);
        } else if (arg == "--mode") {
            std::string mode;
            error = value(mode);
            if (error.empty()) {
                if (mode == "search")
                    options.mode = FightMode::Search;
                else if (mode == "random")
                    options.mode = FightMode::Random;
                else
                    error = "option --mode takes random or search, not \"" + mode + "\"";
            }
        } else if (arg == "--log") {
            error = value(options.logFile);
        } else if (arg == "--replay") {
            error = value(options.replayFile);
        } else if (arg == "--repeat") {
            // A minimum of 1 keeps 0 free to mean that the option was not given, which the checks
            // below and RunClient depend on. The same holds for --taps.
            error = number(options.repeat, 1);
        } else if (arg == "--startup") {
            options.startup = true;
        } else if (arg == "--session") {
            options.session = true;
        } else if (arg == "--explore") {
            options.explore = true;
        } else if (arg == "--taps") {
            error = number(options.taps, 1);
        } else if (arg == "--lockstep-file") {
            error = value(options.lockstepFile);
        } else if (arg == "--plant-throw") {
            error = value(options.plantThrow);
        } else if (arg == "--guest") {
            options.guest = true;
        } else if (arg == "--agree") {
            options.agree = true;
        } else if (arg == "--builtin") {
            error = value(options.builtinDir);
        } else if (arg == "--catalogue") {
            error = value(options.catalogueDir);
        } else if (arg == "--server") {
            error = value(options.server);
        } else {
            error = "unknown option: " + arg;
        }
        if (!error.empty()) return error;
    }
    // The combinations are checked after the loop, so the order in which the options were typed
    // does not matter.
    if (!options.replayFile.empty() && options.repeat > 0) return "options --replay and --repeat exclude each other";
    // Each flag adds 1, so a sum above 1 means at least two of the modes were asked for.
    if (int(options.startup) + int(options.session) + int(options.explore) > 1)
        return "options --startup, --session and --explore exclude each other";
    if ((options.startup || options.session || options.explore) && (!options.replayFile.empty() || options.repeat > 0))
        return std::string("option ") +
               (options.startup   ? "--startup"
                : options.session ? "--session"
                                  : "--explore") +
               " excludes --replay and --repeat";
    if ((options.taps > 0 || !options.lockstepFile.empty() || !options.plantThrow.empty()) && !options.explore)
        return "options --taps, --lockstep-file and --plant-throw need --explore";
    if ((options.guest || options.agree) && !options.startup) return "options --guest and --agree need --startup";
    return {};
}

int RunClient(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    AppOptions options;
    // Parsing covers the full command line before help or version is answered, so --help next to
    // an unknown option still ends with code 2.
    if (std::string error = ParseOptions(args, options); !error.empty()) {
        err << "pawnline: " << error << "\n";
        PrintHelp(err);
        return 2;
    }
    if (options.help) {
        PrintHelp(out);
        return 0;
    }
    if (options.version) {
        out << AppName() << " client " << AppVersion() << "\n";
        return 0;
    }
    // These modes return from here without touching the battle content: LoadContent is not called
    // for them, nor the reset and unloading at the end.
    if (options.startup || options.session || options.explore) {
        StartupRunOptions run;
        run.builtinDir = options.builtinDir;
        run.catalogueDir = options.catalogueDir;
        run.dataDir = options.dataDir.empty() ? "." : options.dataDir;
        run.server = options.server;
        run.guest = options.guest;
        run.agree = options.agree;
        // getenv gives null for an unset variable, from which no string may be built, so the field
        // then keeps its initial value.
        if (const char* key = std::getenv("PAWNLINE_SERVER_KEY")) run.serverKey = key;
        if (options.explore) {
            ExploreOptions explore;
            // 0 stands for not given and leaves the default held by ExploreOptions in place.
            if (options.taps > 0) explore.taps = options.taps;
            explore.lockstepFile = options.lockstepFile;
            explore.plantThrowOn = options.plantThrow;
            return RunExplore(std::move(run), explore, out, err);
        }
        return options.session ? RunSession(std::move(run), out, err) : RunStartup(run, out, err);
    }
    // Without a data folder the log goes to the working directory and a source folder is compiled into a
    // temporary folder that goes with the run.
    std::optional<ScratchFolder> scratch;
    fs::path compileDir;
    if (options.dataDir.empty()) {
        options.dataDir = ".";
        // The optional is declared outside this branch so that the folder outlives it. It is
        // removed when RunClient returns, whichever way that happens, and thus after the tables
        // were read.
        compileDir = scratch.emplace().path;
    } else {
        compileDir = fs::path(options.dataDir) / "content-tables";
    }
    const ContentLoad load = LoadContent(options.contentDir, compileDir);
    if (!load.error.empty()) {
        err << "pawnline: " << load.error << "\n";
        return 1;
    }
    // Failure is the starting value, so the branch for content without a stage only has to print.
    // An unknown stage sets 2 instead, because there the argument is at fault.
    int code = 1;
    try {
        // A replay is chosen before a stage is looked for, so --stage has no effect on it and
        // content without a stage does not stop it here.
        if (!options.replayFile.empty()) {
            code = RunReplay(options, out, err);
        } else {
            const std::string stageId = options.stageId.empty() ? FirstStage() : options.stageId;
            if (stageId.empty()) {
                err << "pawnline: the content has no stage\n";
            } else if (!GdsStage::GetGdsStage(stageId)) {
                err << "pawnline: the content has no stage " << stageId << "\n";
                code = 2;
            } else if (options.repeat > 0) {
                code = RunRepeat(options, stageId, out);
            } else {
                code = RunOne(options, stageId, out, err);
            }
        }
    } catch (const std::exception& error) {
        err << "pawnline: " << error.what() << "\n";
        code = 1;
    }
    // Placed after the catch so that a battle broken off by an exception is cleared like one that
    // ended normally.
    ResetBattle();
    UnloadContent();
    return code;
}

}  // namespace app
