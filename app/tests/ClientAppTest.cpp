/*
 * Checks the client's command line without playing any content: argument lists run through the
 * whole client entry point for their exit code and printed text, and accepted lists go through the
 * parser alone for the fields they fill. The two tests share no state, and the paths that reach
 * the file system name folders expected to be absent. Rejected combinations belong to the first
 * test, accepted ones to the second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ClientApp.h"

namespace {

// Each row must end before a run starts, which keeps the test independent of sample content and a
// server.
TEST(ClientAppTest, CommandLineWithoutContent) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string outHas;
        std::string errHas;
    };
    // Exit codes fall in three groups: 0 for the informational options, 2 for a command line that
    // is refused, and 1 for a well-formed one whose file or folder cannot be used. The seed
    // 99999999999 is all digits yet refused, being beyond the 32-bit range.
    const Case cases[] = {
        {{"--version"}, 0, "Pawnline client " PAWNLINE_VERSION, ""},
        {{"--help"}, 0, "--replay FILE", ""},
        {{"--content"}, 2, "", "option --content needs a value"},
        {{"--bogus"}, 2, "", "unknown option: --bogus"},
        {{"--seed", "x1"}, 2, "", "option --seed needs a whole number, not \"x1\""},
        {{"--seed", "99999999999"}, 2, "", "option --seed needs a whole number"},
        {{"--repeat", "0"}, 2, "", "option --repeat needs a whole number of at least 1, not \"0\""},
        {{"--mode", "greedy"}, 2, "", "option --mode takes random or search, not \"greedy\""},
        {{"--replay", "a.log", "--repeat", "3"}, 2, "", "options --replay and --repeat exclude each other"},
        {{"--startup", "--repeat", "3"}, 2, "", "option --startup excludes --replay and --repeat"},
        {{"--guest"}, 2, "", "options --guest and --agree need --startup"},
        {{"--agree", "--seed", "2"}, 2, "", "options --guest and --agree need --startup"},
        {{"--explore", "--session"}, 2, "", "options --startup, --session and --explore exclude each other"},
        {{"--explore", "--repeat", "3"}, 2, "", "option --explore excludes --replay and --repeat"},
        {{"--taps", "5"}, 2, "", "options --taps, --lockstep-file and --plant-throw need --explore"},
        {{"--plant-throw", "Hud"}, 2, "", "options --taps, --lockstep-file and --plant-throw need --explore"},
        {{"--lockstep-file", "x"}, 2, "", "options --taps, --lockstep-file and --plant-throw need --explore"},
        {{"--explore", "--taps", "0"}, 2, "", "option --taps needs a whole number of at least 1, not \"0\""},
        {{"--explore", "--lockstep-file"}, 2, "", "option --lockstep-file needs a value"},
        {{"--explore", "--lockstep-file", "/nonexistent/folder/lockstep"},
         1,
         "",
         "the lockstep file /nonexistent/folder/lockstep cannot be opened"},
        {{"--explore", "--builtin", "/nonexistent/builtin"},
         1,
         "",
         "content folder /nonexistent/builtin does not exist"},
        {{"--startup", "--builtin", "/nonexistent/builtin"},
         1,
         "",
         "content folder /nonexistent/builtin does not exist"},
        {{"--content", "/nonexistent/pawnline"}, 1, "", "content folder /nonexistent/pawnline does not exist"},
    };
    for (const auto& c : cases) {
        // Fresh streams for each row, so text printed by an earlier row cannot satisfy a later
        // one.
        std::ostringstream out, err;
        EXPECT_EQ(app::RunClient(c.args, out, err), c.code) << c.args.front();
        // An empty expected text is found at position 0, so a row with "" passes here whatever
        // that stream holds; only the non-empty side of a row is really checked.
        EXPECT_NE(out.str().find(c.outHas), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
    }
}

// The parser returns its error text, empty on success. Each command line fills its own options
// object, so no field carries over from the one before.
TEST(ClientAppTest, OptionsAreParsedIntoTheirFields) {
    app::AppOptions defaults;
    ASSERT_EQ(app::ParseOptions({}, defaults), "");
    EXPECT_EQ(defaults.seed, 1);
    EXPECT_EQ(defaults.mode, app::FightMode::Search);
    // Zero stands for the option not being given: typed as a value, 0 is refused.
    EXPECT_EQ(defaults.repeat, 0);
    EXPECT_TRUE(defaults.stageId.empty());

    app::AppOptions options;
    ASSERT_EQ(app::ParseOptions({"--content", "c", "--data", "d", "--stage", "s2", "--seed", "-7", "--mode", "random",
                                 "--log", "x.log", "--repeat", "12"},
                                options),
              "");
    EXPECT_EQ(options.contentDir, "c");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.stageId, "s2");
    // A value may begin with a dash: -7 is read as the seed, not as another option.
    EXPECT_EQ(options.seed, -7);
    EXPECT_EQ(options.mode, app::FightMode::Random);
    EXPECT_EQ(options.logFile, "x.log");
    EXPECT_EQ(options.repeat, 12);

    app::AppOptions startup;
    ASSERT_EQ(
        app::ParseOptions({"--startup", "--builtin", "b", "--catalogue", "k", "--server", "h:1", "--guest"}, startup),
        "");
    EXPECT_TRUE(startup.startup);
    EXPECT_TRUE(startup.guest);
    // Giving --guest alone must leave its companion flag unset.
    EXPECT_FALSE(startup.agree);
    EXPECT_EQ(startup.builtinDir, "b");
    EXPECT_EQ(startup.catalogueDir, "k");
    EXPECT_EQ(startup.server, "h:1");

    app::AppOptions explore;
    ASSERT_EQ(app::ParseOptions({"--explore", "--taps", "40", "--lockstep-file", "l", "--plant-throw", "SummonView",
                                 "--server", "h:2"},
                                explore),
              "");
    EXPECT_TRUE(explore.explore);
    EXPECT_EQ(explore.taps, 40);
    EXPECT_EQ(explore.lockstepFile, "l");
    EXPECT_EQ(explore.plantThrow, "SummonView");
    EXPECT_EQ(explore.server, "h:2");

    app::AppOptions replay;
    // A replay accepts a mode beside it, though it excludes --repeat.
    ASSERT_EQ(app::ParseOptions({"--replay", "r.log", "--mode", "search"}, replay), "");
    EXPECT_EQ(replay.replayFile, "r.log");
}

}  // namespace
