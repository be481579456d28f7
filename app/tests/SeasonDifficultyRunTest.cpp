// The first season's Normal mode in the running client. A new player plays the season in Easy; winning its last
// stage there meets the Normal mode's unlock cost, so the fight's end claims the mode's unlock reward from the
// development server, which marks the mode unlocked once and pays it. Back on the map the forced pop-up queue
// opens the season-clear pop-up with the reward's first item; its confirmation chooses Normal for the season on
// the server, and the HUD's difficulty toggles then show the second mode lit. All over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/hud/HudView.h"
#include "features/hud/MultiModeToggleButton.h"
#include "features/hud/SeasonDifficultySelectedPanel.h"
#include "features/hud/SeasonOneClearPopup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "testsupport/StartupAnswers.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

namespace season_difficulty_run_test {
namespace {

using startuptest::PathOf;
using startuptest::PathUnder;
using startuptest::ShownIn;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr const char* kWatched[] = {"stage_fight", "get_stage_mode_unlock_yield", "save_season_difficulty"};

SeasonOneClearPopup* ClearPopup() { return ShownIn<SeasonOneClearPopup>(SeasonOneClearPopup::Name); }

// The HUD's difficulty toggles while they show.
SeasonDifficultySelectedPanel* DifficultyPanel() {
    HudView* hud = startuptest::Hud();
    engine::Node* panel = hud ? hud->MultiDifficultyPanel.Get() : nullptr;
    return startuptest::Shown(panel) ? panel->GetComponentInChildren<SeasonDifficultySelectedPanel>() : nullptr;
}

class SeasonDifficultyRunTest : public startuptest::FightingServerRun {
protected:
    Json Stored() const {
        std::lock_guard lock(store->Mutex());
        return store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json::object());
    }
    static int64_t StoredGems(const Json& player) {
        const Json wallet = player.value("channel_gem", Json::object());
        return wallet.value("free", int64_t{0}) + wallet.value("google", int64_t{0});
    }
};

TEST_F(SeasonDifficultyRunTest, TheLastStageWonInEasyUnlocksNormalWhosePopUpPaysOnceAndChoosesIt) {
    // The season's first stage won already: its second, the last, is the one to fight.
    store->ChangeNewPlayers([](Json& player) {
        player["stages"]["stage_meadow"] =
            Json{{"id", "stage_meadow"}, {"stars", {{"easy", 7}}}, {"defaulted", 3}, {"fight_times", {{"easy", 1}}}};
    });
    std::string failed;
    Names sent;
    std::string rewardShown;
    size_t rewardCells = 0;
    bool panelBefore = true, secondLit = false, easyLit = true;
    Json storedAtPopup;
    int64_t gemsBefore = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        auto sending = startuptest::RecordSent(sent, kWatched);
        gemsBefore = StoredGems(Stored());
        bool done = road.Tap(road.At("Game/Canvas/Base/Hud/MapButton"), "the HUD's map button") &&
                    road.Until([&] { return engine.ActiveSceneName() == "Map"; });
        // Easy only: the season's toggles wait for an unlocked mode.
        panelBefore = DifficultyPanel() != nullptr;
        done = done && road.Tap(road.At("Map/Provinces/Province1/Button"), "the province") &&
               road.Tap(road.At("Map/Provinces/Province1/Plots/Plot2"), "the last stage") &&
               road.Tap([] { return PathUnder("StageDetailPage", "Next"); }, "the preview's next") &&
               road.Tap(
                   [] {
                       EditTeamPageView* editor = startuptest::Editor();
                       return editor ? PathOf(editor->FightButton.Get()) : std::string();
                   },
                   "the editor's fight") &&
               startuptest::FightUntil(road, step,
                                       [] { return ShownIn<StageWinPageView>(StageWinPageView::Name) != nullptr; }) &&
               road.Tap([] { return PathUnder(StageWinPageView::Name, "Next"); }, "the win page's next") &&
               road.Until([&] { return engine.ActiveSceneName() == "Map"; });
        // The level-up and any other pop-up before it are closed; the season-clear pop-up has no close.
        std::vector<std::string> closed;
        done = done && road.CloseUntil([] { return ClearPopup() != nullptr; }, closed);
        // Its reward cell comes from a template loaded after the pop-up opens.
        done = done && road.Until([] { return ClearPopup() && !ClearPopup()->YieldPanel->YieldItems().empty(); });
        if (done) {
            storedAtPopup = Stored();
            const auto& cells = ClearPopup()->YieldPanel->YieldItems();
            rewardCells = cells.size();
            if (!cells.empty() && cells.front())
                rewardShown = startuptest::TextOf(cells.front()->UnifiedAttrNumberText);
        }
        done = done &&
               road.Tap([] { return ClearPopup() ? PathOf(ClearPopup()->ConfirmButton.Get()) : ""; },
                        "the pop-up's confirm") &&
               road.UntilAnswered() && road.Until([] { return !ClearPopup() && DifficultyPanel(); });
        if (done) {
            easyLit = DifficultyPanel()->EasyButton->Selected();
            secondLit = DifficultyPanel()->NormalButton->Selected();
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_FALSE(panelBefore);
    EXPECT_EQ(sent, (Names{"stage_fight", "get_stage_mode_unlock_yield", "save_season_difficulty"}));
    for (const auto& request : server.Requests())
        if (request.name == "get_stage_mode_unlock_yield" || request.name == "save_season_difficulty") {
            EXPECT_EQ(request.parameters.value("season_id", ""), "1") << request.name;
            EXPECT_EQ(request.parameters.value("stage_mode", ""), "normal") << request.name;
        }
    // The unlock pays before the pop-up opens: the stage's 10 gems and the unlock's 30, once.
    EXPECT_EQ(storedAtPopup["extra_difficulty"], (Json{{"1", {{"Normal", true}}}}));
    EXPECT_EQ(storedAtPopup["selected_season_difficulty"], (Json{{"1", "Easy"}}));
    EXPECT_EQ(StoredGems(storedAtPopup), gemsBefore + 10 + 30);
    EXPECT_EQ(rewardCells, 1u) << "the first reward only";
    EXPECT_EQ(rewardShown, "30");
    const Json after = Stored();
    EXPECT_EQ(after["selected_season_difficulty"], (Json{{"1", "Normal"}}));
    EXPECT_EQ(StoredGems(after), StoredGems(storedAtPopup)) << "the confirmation pays nothing";
    EXPECT_EQ(after["extra_difficulty"], storedAtPopup["extra_difficulty"]);
    EXPECT_TRUE(secondLit);
    EXPECT_FALSE(easyLit);
}

}  // namespace
}  // namespace season_difficulty_run_test
