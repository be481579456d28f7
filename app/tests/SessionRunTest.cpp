// The played session against the loopback server on a real socket, answering as the development server does
// (the players in a store of their own): a first run taps through the terms and account pop-ups to the city,
// then through the campaign map, the first stage's preview and the team editor into the stage's battle, whose
// board it plays by hand to the win, and back through the win page and the map to the city.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/tests/StartupRunFixture.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

using startuptest::TrafficWait;

// The lines from the city on, without the heartbeat's timing.
std::vector<std::string> RoadLines(const std::string& output) {
    std::istringstream in(output);
    std::vector<std::string> lines;
    bool inCity = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ended in scene", 0) == 0) inCity = true;
        if (inCity) lines.push_back(line);
    }
    return lines;
}

class SessionRunTest : public startuptest::DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, kServerTime);
    }

    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
};

TEST_F(SessionRunTest, AFirstRunFightsTheFirstStageThroughItsScreensAndGoesBackToTheCity) {
    TrafficWait wait;
    options.betweenFrames = [&wait](engine::Engine& engine) { wait(engine); };
    const int code = app::RunSession(options, out, err, 60 * 60 * 10);
    // The road without the battle's moves and the best-combo records they send, which follow the board.
    std::vector<std::string> road, moves;
    for (const std::string& line : RoadLines(out.str())) {
        if (line.rfind("drag pawn ", 0) == 0 || line.rfind("tap pawn ", 0) == 0)
            moves.push_back(line);
        else if (line != "sent record_highest_combo")
            road.push_back(line);
    }
    const std::vector<std::string> expected = {
        "ended in scene City, screen Hud",
        "screen Hud",
        "tap Game/Canvas/Base/Hud/MapButton",
        "scene Map",
        "tap Map/Provinces/Province1/Button",
        "tap Map/Provinces/Province1/Plots/Plot1",
        "screen StageDetailPage",
        "tap Game/Canvas/Normal/StageDetailPage/Next",
        "screen EditTeamPage",
        "tap Game/Canvas/Normal/EditTeamPage/Battle/Fight",
        "sent change_setting",
        "sent generate_stage_resource",
        "scene Battle",
        "screen BattleUiPage",
        "sent stage_fight",
        "screen WinOrLose",
        "screen StageWinPage",
        "tap Game/Canvas/Normal/StageWinPage/Next",
        "scene Map",
        "screen Hud",
        "tap Game/Canvas/Base/Hud/MapButton",
        "scene City",
        "player 1000001: level 1, experience 0, gems 45, food 100, heroes 4",
        "stage stage_meadow easy: 3 stars",
        "session complete",
    };
    EXPECT_EQ(road, expected) << out.str() << err.str();
    EXPECT_EQ(code, 0);
    // A swap the board takes changes the board, so the search's next choice is another move (a drag short of
    // the board's threshold would leave the board as it was and the same move chosen again).
    ASSERT_GE(moves.size(), 2u) << out.str();
    EXPECT_EQ(moves[0], "drag pawn 11 to 4");
    EXPECT_NE(moves[1], moves[0]);

    // The server replayed the log to a win: the fight is closed and the stage holds its stars and one fight.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->contains("fight"));
    EXPECT_EQ((*player)["next_seed"], 2);
    const nlohmann::ordered_json& stage = (*player)["stages"]["stage_meadow"];
    EXPECT_EQ(stage["fight_times"], (nlohmann::ordered_json{{"easy", 1}})) << stage.dump();
    EXPECT_GT(stage["stars"].value("easy", 0), 0) << stage.dump();
    // The fight end's local check deleted the battle's stash, which the battle wrote before each of its steps.
    EXPECT_FALSE(std::filesystem::exists(data.Path() /
                                         (std::to_string(testsupport::StartupAnswers::FirstPlayerId) +
                                          "BattleLogStashFile.txt")));
}

// A run id seen before is the same registration; a stored player reads back as it was saved, written whole.
TEST_F(SessionRunTest, ThePlayerStoreKeepsRegistrationsAndWritesEachPlayerWhole) {
    testsupport::TempDir folder;
    testsupport::PlayerStore files(folder.Path());
    const std::string first = files.Register("run-a");
    EXPECT_EQ(first, std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    EXPECT_EQ(files.Register("run-a"), first);
    files.Save(first, testsupport::SessionAnswers::NewPlayer(first, kServerTime));
    EXPECT_EQ(files.Register("run-b"), std::to_string(testsupport::StartupAnswers::FirstPlayerId + 1));
    const auto stored = files.Load(first);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["heroes"].size(), 4u);
    EXPECT_EQ((*stored)["teams"]["0"]["heroes"]["0"], "h1");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ("player-" + first + ".json.tmp")));
    // A file that does not read counts as no player, and is left for the developer to look at.
    testsupport::WriteFile(folder.Path() / "player-5.json", "{broken");
    EXPECT_FALSE(files.Load("5"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "player-5.json"));
}

}  // namespace
