// A province's star chests in the running client: on the map a tap on the sample province focuses it, and the
// HUD's star panel shows its three Easy chests by the stars the player holds there. A reached chest is claimed on
// the development server, which pays it once and keeps it marked; a chest out of reach opens the tip with its
// rewards instead and sends nothing. All over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudView.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/hud/StarChestRewardItem.h"
#include "features/hud/StarProgressFloatView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace province_star_run_test {

namespace {

using Json = nlohmann::ordered_json;
using startuptest::PathOf;
using startuptest::Shown;

// The HUD's star panel while it shows.
MapStarProgressPanel* StarPanel() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    HudView* view = hud ? hud->GetComponent<HudView>() : nullptr;
    MapStarProgressPanel* panel = view ? view->MapStarProgressPanel.Get() : nullptr;
    return panel && Shown(panel->GetNode()) ? panel : nullptr;
}

StarChestRewardItem* Chest(size_t index) {
    MapStarProgressPanel* panel = StarPanel();
    return panel && index < panel->ChestRewardItems.size() ? panel->ChestRewardItems[index].Get() : nullptr;
}

std::string ChestPath(size_t index) {
    StarChestRewardItem* chest = Chest(index);
    return chest ? PathOf(chest->BoxButton.Get()) : std::string();
}

// Each chest's required stars and state, as "stars:state" (0 locked, 1 reached, 2 claimed).
std::vector<std::string> Chests() {
    std::vector<std::string> shown;
    for (size_t i = 0; Chest(i); ++i)
        shown.push_back(std::to_string(Chest(i)->RequiredStars()) + ":" +
                        std::to_string(static_cast<int>(Chest(i)->BoxState())));
    return shown;
}

class ProvinceStarRunTest : public startuptest::SessionServerRun {};

TEST_F(ProvinceStarRunTest, AFocusedProvincesReachedChestIsClaimedOnceAndAChestOutOfReachShowsItsRewards) {
    // Five of the province's six Easy stars won (two and three), in the new player's Easy of the first season; the
    // Normal mode those wins unlock was claimed already, so no season-clear pop-up covers the map.
    store->ChangeNewPlayers([](Json& player) {
        for (const auto& [stage, stars] : {std::pair{"stage_meadow", 3}, std::pair{"stage_ridge", 7}})
            player["stages"][stage] =
                Json{{"id", stage}, {"stars", {{"easy", stars}}}, {"defaulted", 3}, {"fight_times", {{"easy", 1}}}};
        player["extra_difficulty"] = Json{{"1", {{"Normal", true}}}};
    });
    std::string failed;
    std::vector<std::string> sent, focused, claimed;
    bool tipShown = false, rewardShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "collect_province_star_reward") sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.ToMap();
        if (done) city.ClosePopups();
        done = done && city.Tap(city.At("Map/Provinces/Province1/Button"), "the province") &&
               city.Until([] { return Chests().size() == 3; });
        if (done) focused = Chests();
        // The first chest is reached: claimed, its rewards shown, and it stays claimed.
        done = done && city.Tap([] { return ChestPath(0); }, "the reached chest") && city.UntilAnswered() &&
               city.Until([] { return Chest(0) && Chest(0)->BoxState() == StarChestBoxState::Opened; });
        done = done && city.CloseRewards();
        rewardShown = done;
        if (done) claimed = Chests();
        // The last chest is out of reach: its tip shows its rewards.
        done = done && city.Tap([] { return ChestPath(2); }, "the chest out of reach") &&
               city.Until([] { return Shown(UiLayer::GetUiNode(StarProgressFloatView::Name)); });
        tipShown = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(focused, (std::vector<std::string>{"2:1", "4:1", "6:0"}));
    EXPECT_TRUE(rewardShown);
    EXPECT_EQ(claimed, (std::vector<std::string>{"2:2", "4:1", "6:0"}));
    EXPECT_TRUE(tipShown);
    EXPECT_EQ(sent, (std::vector<std::string>{"collect_province_star_reward"}));
    for (const auto& request : server.Requests())
        if (request.name == "collect_province_star_reward") {
            EXPECT_EQ(request.parameters.value("province_id", ""), "p1");
            EXPECT_EQ(request.parameters.value("stage_mode", ""), "easy");
            EXPECT_EQ(request.parameters.value("star", -1), 2);
        }
    const Json player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    EXPECT_EQ(player["stage_provinces"], (Json{{"p1", {{"gained_stars", {{"Easy", 1}}}}}}));
}

}  // namespace

}  // namespace province_star_run_test
