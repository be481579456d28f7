// The played session against the loopback server on a real socket, answering as the development server does
// (the players in a store of their own): a first run taps through the terms and account pop-ups to the city,
// then through the campaign map, the first stage's preview and the team editor into the stage's battle, whose
// board it plays by hand.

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

TEST_F(SessionRunTest, AFirstRunTapsFromTheCityThroughTheCampaignIntoTheFirstStagesBattle) {
    TrafficWait wait;
    options.betweenFrames = [&wait](engine::Engine& engine) { wait(engine); };
    // Enough frames for the road into the battle and its first moves.
    const int code = app::RunSession(options, out, err, 60 * 60);
    const std::vector<std::string> lines = RoadLines(out.str());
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
    };
    ASSERT_GE(lines.size(), expected.size()) << out.str() << err.str();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected)
        << out.str();
    // A swap the board takes changes the board, so the search's next choice is another move (a drag short of
    // the board's threshold would leave the board as it was and the same move chosen again).
    std::vector<std::string> moves;
    for (size_t i = expected.size(); i < lines.size(); ++i)
        if (lines[i].rfind("drag pawn ", 0) == 0 || lines[i].rfind("tap pawn ", 0) == 0) moves.push_back(lines[i]);
    ASSERT_GE(moves.size(), 2u) << out.str();
    EXPECT_EQ(moves[0], "drag pawn 11 to 4");
    EXPECT_NE(moves[1], moves[0]);
    // The sample's battle does not reach the win page yet: the session ends in it with its step line.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(lines.back().rfind("step battle: ", 0), 0u) << lines.back();

    // The server opened the fight of the first stage for the player it registered, with its first seed.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["fight"], (nlohmann::ordered_json{{"stage_id", "stage_meadow"}, {"seed", 1}}));
    EXPECT_EQ((*player)["next_seed"], 2);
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
