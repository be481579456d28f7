// The battle pass's mission page in the running client: the season's HUD entry opens the welfare hub, the
// season's tasks tab shows the mission page with one card per sample chain and daily mission, and a claim of the
// first chain's done mission moves that chain on to its next mission, all over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

// Takes one session from the HUD entry to a claimed mission and back to a city with no
// normal-layer view open. The callback only taps, waits and copies what it sees into the test's
// locals; these are compared once RunStartup has returned. Each step hangs on done, so a failed
// tap or wait skips the later ones and the callback returns 1. The lookup helpers give null until
// their screen is active, which lets the waits poll them, and the page is looked up afresh for
// each use.
bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

// Null while the hub or the container inside it is inactive. Shown accepts null, so a hub that has
// no node yet needs no separate check.
BattlePassShowView* Container() {
    engine::Node* hub = UiLayer::GetUiNode(WharfView::Name);
    BattlePassShowView* show = Shown(hub) ? hub->GetComponentInChildren<BattlePassShowView>() : nullptr;
    return show && Shown(show->GetNode()) ? show : nullptr;
}

// A shown page without chain cards counts as absent, so a caller that gets a page finds TaskItems
// filled. Nothing is promised about DailyTaskItems, which is why the test also waits for a card
// count.
BattlePassMissionView* MissionPage() {
    BattlePassShowView* show = Container();
    BattlePassMissionView* page = show ? show->GetNode()->GetComponentInChildren<BattlePassMissionView>() : nullptr;
    return page && Shown(page->GetNode()) && !page->TaskItems.empty() ? page : nullptr;
}

// The shown cards as "mission id: collect/go/done/-".
std::vector<std::string> Cards(BattlePassMissionView& page) {
    std::vector<std::string> out;
    // The order decides the state: a shown collect button wins over a go button, and the collected
    // mark is read only when neither shows. The parameter is auto because chain and daily cards
    // are separate types with the same member names.
    auto state = [](const auto* card) {
        if (card->CollectButton.Get() && Shown(card->CollectButton.Get()->GetNode())) return "collect";
        if (card->GoToButton.Get() && Shown(card->GoToButton.Get()->GetNode())) return "go";
        return Shown(card->HaveCollectNode.Get()) ? "done" : "-";
    };
    // Chain cards go in before daily ones, so front() is the first shown chain card, which the
    // wait after the claim relies on.
    for (const auto& ref : page.TaskItems)
        if (BattlePassTaskItem* card = ref.Get(); card && Shown(card->GetNode()))
            out.push_back(card->ModelView().DisplayName + ": " + state(card));
    for (const auto& ref : page.DailyTaskItems)
        if (BattlePassDailyTaskItem* card = ref.Get(); card && Shown(card->GetNode()))
            out.push_back(card->ModelView().MissionId + ": " + state(card));
    return out;
}

class BattlePassMissionRunTest : public startuptest::SessionServerRun {};

TEST_F(BattlePassMissionRunTest, TheSeasonsTasksTabShowsItsMissionsAndAChainClaimMovesTheChainOn) {
    std::vector<std::string> before, after, sent;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Subscribed before the first tap, so the requests made on opening are caught. The name
        // filter keeps unrelated traffic from shifting the positions compared at the end.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("battle_pass") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        // Gives the first entry whose button is shown, without checking its season; an empty path
        // means there is none yet.
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            std::vector<BattlePassHudButton*> entries;
            if (hud) hud->GetComponentsInChildren<BattlePassHudButton>(entries);
            for (BattlePassHudButton* button : entries)
                if (button->Button.Get() && Shown(button->Button.Get()->GetNode()))
                    return button->Button.Get()->GetNode()->Path();
            return {};
        };
        const auto tasksTab = []() -> std::string {
            BattlePassShowView* show = Container();
            QelToggleButton* tab = show ? show->BattlePassMissionButton.Get() : nullptr;
            return tab && tab->Btn.Get() && Shown(tab->Btn.Get()->GetNode()) ? tab->Btn.Get()->GetNode()->Path()
                                                                            : std::string();
        };
        // Index 0 picks the first chain whatever its place in the list. The card is renamed before
        // its path is read, as a path taken earlier would hold the old name.
        const auto claim = []() -> std::string {
            BattlePassMissionView* page = MissionPage();
            if (!page) return {};
            for (const auto& ref : page->TaskItems)
                if (BattlePassTaskItem* card = ref.Get(); card && card->ModelView().Index == 0 &&
                                                          card->CollectButton.Get() &&
                                                          Shown(card->CollectButton.Get()->GetNode())) {
                    card->GetNode()->SetName("FirstChain");
                    return card->CollectButton.Get()->GetNode()->Path();
                }
            return {};
        };
        city.ClosePopups();
        // Four cards are two chains plus two daily missions; waiting for the full count avoids
        // reading a half-filled page.
        bool done = city.Tap(entry, "the season's HUD entry") && city.Tap(tasksTab, "the tasks tab") &&
                    city.Until([] { return MissionPage() && Cards(*MissionPage()).size() == 4; });
        if (done) before = Cards(*MissionPage());
        // Before the claim the front card reads "bp_win_1: collect", so this wait cannot pass
        // until the chain has moved on.
        done = done && city.Tap(claim, "the first chain's claim") && city.Until([] {
                   BattlePassMissionView* page = MissionPage();
                   return page && !Cards(*page).empty() && Cards(*page).front() == "bp_win_2: collect";
               });
        if (done) after = Cards(*MissionPage());
        if (done) UiManager::Instance()->CloseUi(WharfView::Name);
        done = done && city.Until([] { return !UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal); });
        // Copied out because city ends with the callback, while the message is printed after the
        // run.
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The development server opens the season with each chain's first mission and the first daily mission done.
    EXPECT_EQ(before, (std::vector<std::string>{"bp_win_1: collect", "bp_summon_1: collect",
                                                "bp_daily_login: collect", "bp_daily_summon: go"}));
    // Only the first entry differs from before: bp_win_1 gives way to bp_win_2, itself ready to
    // collect, and the other three stay as they were.
    EXPECT_EQ(after, (std::vector<std::string>{"bp_win_2: collect", "bp_summon_1: collect",
                                               "bp_daily_login: collect", "bp_daily_summon: go"}));
    // The page asks for the season's missions when it shows; the claim follows (the container may ask again).
    ASSERT_GE(sent.size(), 3u);
    // The size assertion above ends the test on a shorter list, so begin() + 3 stays in range.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
              (std::vector<std::string>{"refresh_battle_pass", "refresh_battle_pass_task",
                                        "claim_battle_pass_task_reward"}));
}

}  // namespace
