// The battle mode on the sample content of the source tree, compiled into binary tables the way the build
// compiles it: whole battles auto-fought, their logs written, read back and replayed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ClientApp.h"
#include "app/ContentTables.h"
#include "app/SampleBattle.h"
#include "battle/model/commands/LogText.h"
#include "net/records/BattleLog.h"
#include "testsupport/SampleContent.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

namespace fs = std::filesystem;

struct ClientRun {
    int code = 0;
    std::string out;
    std::string err;
};

class SampleBattleTest : public ::testing::Test {
protected:
    ClientRun Client(std::vector<std::string> args) const {
        args.insert(args.begin(),
                    {"--content", testsupport::CompiledSampleContent().string(), "--data", data.Path().string()});
        std::ostringstream out, err;
        ClientRun run;
        run.code = app::RunClient(args, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    testsupport::TempDir data;
};

TEST_F(SampleBattleTest, SeedsInBothModesFightToTheEndAndReplayIdentically) {
    for (const char* mode : {"search", "random"}) {
        for (int seed : {1, 2, 3}) {
            const fs::path log = data / ("seed" + std::to_string(seed) + mode + ".log");
            const ClientRun run = Client({"--seed", std::to_string(seed), "--mode", mode, "--log", log.string()});
            EXPECT_EQ(run.code, 0) << run.out << run.err;
            EXPECT_TRUE(Has(run.out, "replay: identical")) << run.out;
            EXPECT_TRUE(Has(run.out, "result: win") || Has(run.out, "result: loss")) << run.out;
            EXPECT_FALSE(Has(run.out, "gave up")) << run.out;
            // The stored log opens with the set-up of this seed and closes the battle.
            const std::string text = testsupport::ReadFile(log);
            EXPECT_EQ(text.rfind("G@" + std::to_string(seed) + "@", 0), 0u) << text;
            EXPECT_TRUE(Has(text, "#BattleOver@")) << text;
        }
    }
}

TEST_F(SampleBattleTest, TheDefaultLogGoesToTheDataFolderAndReplaysOnItsOwn) {
    const ClientRun run = Client({});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const fs::path log = data / "battle.log";
    ASSERT_TRUE(fs::exists(log));
    const ClientRun replay = Client({"--replay", log.string()});
    EXPECT_EQ(replay.code, 0) << replay.out << replay.err;
    EXPECT_TRUE(Has(replay.out, "replay: identical")) << replay.out;
    // The replay counts the stars as the report does (seed 1 wins all three), not as their bit mask.
    EXPECT_TRUE(Has(run.out, "stars: 3 (***)")) << run.out;
    EXPECT_TRUE(Has(replay.out, "result: win, stars 3, rounds ")) << replay.out;
}

// One command of a stored log changed, dropped or appended: the replay does not reach the battle the log
// records.
TEST_F(SampleBattleTest, AnAlteredLogIsReportedAndExitsOne) {
    ASSERT_EQ(Client({"--seed", "4"}).code, 0);
    const std::string text = testsupport::ReadFile(data / "battle.log");
    const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    std::vector<std::string> commands;
    for (std::string_view piece : LogText::Split(trimmed, '#')) commands.emplace_back(piece);
    ASSERT_GE(commands.size(), 3u);
    auto join = [](const std::vector<std::string>& list) {
        std::string joined;
        for (const auto& c : list) joined += (joined.empty() ? "" : "#") + c;
        return joined;
    };
    // The first swap's second cell moved to a cell that is no neighbour of the first.
    std::vector<std::string> swapped = commands;
    size_t swap = 1;
    while (swap < swapped.size() && swapped[swap].rfind("E@", 0) != 0) ++swap;
    ASSERT_LT(swap, swapped.size()) << text;
    const auto pieces = LogText::Split(swapped[swap], '@');
    const int first = std::stoi(std::string(pieces[1]));
    swapped[swap] = "E@" + std::string(pieces[1]) + "@" + std::to_string(first < 17 ? first + 17 : first - 17);
    // The closing command dropped; a swap after the close.
    std::vector<std::string> unclosed(commands.begin(), commands.end() - 1);
    std::vector<std::string> extra = commands;
    extra.push_back(commands[swap]);
    // The seed of the set-up changed: a different board and other enemies.
    std::vector<std::string> reseeded = commands;
    reseeded[0] = "G@5@" + reseeded[0].substr(reseeded[0].find('@', 2) + 1);

    struct Case {
        const char* what;
        std::string log;
        std::string says;
    };
    const Case cases[] = {
        {"swap to a far cell", join(swapped), "command " + std::to_string(swap) + " \"" + swapped[swap] + "\" refused"},
        {"unclosed", join(unclosed), "the battle does not end where the log closes it"},
        {"command after the close", join(extra), "refused"},
        {"other seed", join(reseeded), "replay: differs ("},
        {"no set-up", join({commands.begin() + 1, commands.end()}), "the log does not begin with a set-up command"},
    };
    for (const Case& c : cases) {
        const fs::path path = data / "altered.log";
        testsupport::WriteFile(path, c.log);
        const ClientRun run = Client({"--replay", path.string()});
        EXPECT_EQ(run.code, 1) << c.what << "\n" << run.out;
        EXPECT_TRUE(Has(run.out, "replay: differs (")) << c.what << "\n" << run.out;
        EXPECT_TRUE(Has(run.out, c.says)) << c.what << "\n" << run.out;
    }
    const ClientRun missing = Client({"--replay", (data / "none.log").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(Has(missing.err, "cannot read")) << missing.err;
}

// A stored battle report replays against the enemies it carries and must reach the outcome it records.
TEST_F(SampleBattleTest, AStoredReportReplaysToItsRecordedOutcome) {
    ASSERT_EQ(Client({"--seed", "6"}).code, 0);
    const std::string text = testsupport::ReadFile(data / "battle.log");
    BattleLog report;
    report.Log = text.substr(0, text.find_last_not_of('\n') + 1);
    report.FightType = 1;
    report.StageId = "stage_meadow";
    report.IsWin = true;
    report.Star = 0b111;
    {
        const app::ContentLoad load = app::LoadContent(testsupport::CompiledSampleContent(), data / "unused");
        ASSERT_EQ(load.error, "");
        report.GenerateEnemies = app::StageEnemies(app::FirstStage(), "mode_meadow", 6);
        report.Step = app::ReplayLog(report.Log).state.validOperateStep;
        app::ResetBattle();
        app::UnloadContent();
    }
    struct Case {
        const char* what;
        std::function<void(BattleLog&)> change;
        int code;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"as fought", [](BattleLog&) {}, 0, "replay: identical"},
        {"a loss recorded", [](BattleLog& r) { r.IsWin = false; }, 1, "replay: differs (recorded outcome)"},
        {"fewer stars recorded", [](BattleLog& r) { r.Star = 0b110; }, 1, "replay: differs (recorded stars)"},
        {"other steps recorded", [](BattleLog& r) { ++r.Step; }, 1, "replay: differs (recorded steps)"},
        // Enemies that are not the ones fought: the same swaps no longer lead to the same battle.
        {"other enemies",
         [](BattleLog& r) { r.GenerateEnemies = R"([["form_pair",["mon_slime","mon_slime"],[30,30]]])"; }, 1,
         "replay: differs ("},
    };
    for (const Case& c : cases) {
        BattleLog changed = report;
        c.change(changed);
        nlohmann::ordered_json json;
        to_json(json, changed);
        const fs::path path = data / "report.json";
        testsupport::WriteFile(path, json.dump());
        const ClientRun run = Client({"--replay", path.string()});
        EXPECT_EQ(run.code, c.code) << c.what << "\n" << run.out << run.err;
        EXPECT_TRUE(Has(run.out, c.says)) << c.what << "\n" << run.out << run.err;
    }
    testsupport::WriteFile(data / "report.json", "{\"Log\": 7}");
    const ClientRun bad = Client({"--replay", (data / "report.json").string()});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(Has(bad.err, "is no battle report")) << bad.err;
}

TEST_F(SampleBattleTest, RepeatPrintsTheSummaryOfEverySeed) {
    const ClientRun run = Client({"--repeat", "5", "--seed", "10"});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    for (const char* line : {"seeds 10 to 14, auto-fight search", "battles            5", "win rate",
                             "(min / mean / max)", "stars              0: ", "replays identical  5/5"})
        EXPECT_TRUE(Has(run.out, line)) << line << "\n" << run.out;
}

// A content folder that is not a whole, well-formed set of battle tables is refused before any battle.
TEST_F(SampleBattleTest, BrokenContentIsAClearErrorWithExitOne) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a battle table missing", [](const fs::path& dir) { fs::remove(dir / "Stage.bytes"); },
         "table Stage is missing (Stage.bytes)"},
        {"a table that is no table file",
         [](const fs::path& dir) { testsupport::WriteFile(dir / "Hero.bytes", "\x93junk"); }, "table Hero: "},
        {"a table cut short",
         [](const fs::path& dir) {
             const std::string bytes = testsupport::ReadFile(dir / "Monster.bytes");
             testsupport::WriteFile(dir / "Monster.bytes", bytes.substr(0, bytes.size() / 2));
         },
         "table Monster: "},
        {"no settings record 1",
         [](const fs::path& dir) {
             fs::copy_file(dir / "BattleBuff.bytes", dir / "Setting.bytes", fs::copy_options::overwrite_existing);
         },
         "table Setting"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir copy;
        fs::copy(testsupport::CompiledSampleContent(), copy.Path(), fs::copy_options::recursive);
        c.damage(copy.Path());
        std::ostringstream out, err;
        EXPECT_EQ(app::RunClient({"--content", copy.Path().string(), "--data", data.Path().string()}, out, err), 1)
            << c.what;
        EXPECT_TRUE(Has(err.str(), c.says)) << c.what << ": " << err.str();
        EXPECT_FALSE(Has(out.str(), "replay:")) << c.what;
    }
}

// The source rows are compiled on the way (as ./dev run hands them over); a row its record refuses is named.
TEST_F(SampleBattleTest, ASourceFolderIsCompiledFirst) {
    std::ostringstream out, err;
    const std::string source = (testsupport::SourceDir() / "content" / "sample").string();
    EXPECT_EQ(app::RunClient({"--content", source, "--data", data.Path().string()}, out, err), 0) << err.str();
    EXPECT_TRUE(Has(out.str(), "replay: identical")) << out.str();
    EXPECT_TRUE(fs::exists(data / "content-tables" / "Stage.bytes"));

    testsupport::TempDir broken;
    testsupport::WriteFile(broken / "Hero.json", R"({"hero_x": {"id": "hero_x", "element": "not a number"}})");
    std::ostringstream out2, err2;
    EXPECT_EQ(app::RunClient({"--content", broken.Path().string(), "--data", data.Path().string()}, out2, err2), 1);
    EXPECT_TRUE(Has(err2.str(), "does not compile: table Hero, record hero_x")) << err2.str();
}

TEST_F(SampleBattleTest, UnknownStageIsABadArgument) {
    const ClientRun run = Client({"--stage", "no_such_stage"});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(Has(run.err, "the content has no stage no_such_stage")) << run.err;
}

// The damage counts come from the live battle only: the auto-fight's trial moves on copies add nothing.
TEST_F(SampleBattleTest, DamageCountsStayWithinWhatTheBattleLost) {
    const app::ContentLoad load = app::LoadContent(testsupport::CompiledSampleContent(), data / "unused");
    ASSERT_EQ(load.error, "");
    for (int seed : {1, 2}) {
        const app::BattleOutcome outcome = app::FightBattle(app::FirstStage(), seed, app::FightMode::Search);
        int64_t dealt = 0;
        for (const auto& hero : outcome.heroes) {
            dealt += hero.dealt;
            EXPECT_GE(hero.taken, hero.maxHealth - hero.health) << hero.id << " lost more than it was dealt";
        }
        EXPECT_GT(dealt, 0);
        EXPECT_LE(dealt, outcome.enemyHealthLost);
        EXPECT_LE(outcome.wavesCleared, outcome.waveCount);
    }
    app::ResetBattle();
    app::UnloadContent();
}

// The report and the log of one fixed battle against committed copies. A deliberate change of the battle or
// of the sample content changes them: rerun with PAWNLINE_UPDATE_GOLDEN=1 to rewrite the files, and say why
// in the commit.
TEST_F(SampleBattleTest, GoldenReportAndLog) {
    const ClientRun run = Client({"--seed", "1"});
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    // The wall time and the log's path vary from run to run.
    std::istringstream lines(run.out);
    std::string report, line;
    while (std::getline(lines, line))
        if (line.rfind("wall time:", 0) != 0 && line.rfind("log:", 0) != 0) report += line + "\n";
    const std::string log = testsupport::ReadFile(data / "battle.log");

    const fs::path golden = testsupport::SourceDir() / "app" / "tests" / "golden";
    if (const char* update = std::getenv("PAWNLINE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        testsupport::WriteFile(golden / "sample_seed1_report.txt", report);
        testsupport::WriteFile(golden / "sample_seed1.log", log);
    }
    EXPECT_EQ(report, testsupport::ReadTestFile("app/tests/golden/sample_seed1_report.txt"));
    EXPECT_EQ(log, testsupport::ReadTestFile("app/tests/golden/sample_seed1.log"));
}

}  // namespace
