// The trial tower in the running client: the HUD's quests button opens the PVE hub, whose trial panel (open to
// the sample player) opens the floor screen on the development server's tower; its collect button opens the
// idle-yield pop-up with the server's offer, which collects; its attack button fights the floor on the board
// to the result screen, and the server, having replayed the log, holds the player a floor up. All over the
// real socket, the server's replay run on the client's thread between frames. The won floor brings the small
// rating prompt once (the player not yet asked), whose like button answers it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/profile/FeedbackPopupView.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListView.h"
#include "features/traintower/TrainTowerDetailView.h"
#include "features/traintower/TrainTowerResultView.h"
#include "features/traintower/TrainTowerYieldPopups.h"
#include "gamedata/rules/Yield.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "testsupport/NewcomerAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TrainTowerAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::PathOf;
using startuptest::ShownIn;
using startuptest::TextOf;
using testsupport::TrainTowerAnswers;

// The hub's trial panel once it shows the open tower; none before.
PveListItemView* TrialPanel() {
    engine::Node* hub = UiLayer::GetUiNode(PveListView::Name);
    if (!startuptest::Shown(hub)) return nullptr;
    std::vector<PveListItemView*> items;
    hub->GetComponentsInChildren(items);
    for (PveListItemView* item : items)
        if (item->Type == PveListItemEnum::TrailTower && item->ModelView().IsOpened) return item;
    return nullptr;
}

// The floor screen once it shows its floor; none before.
TrainTowerDetailView* TowerFloor() {
    TrainTowerDetailView* view = ShownIn<TrainTowerDetailView>(TrainTowerDetailView::Name);
    return view && !TextOf(view->TitleText).empty() && !view->ModelView().MonsterList.empty() ? view : nullptr;
}

// The idle-yield pop-up once it holds the server's offer; none before.
TrainTowerCollectYieldPopup* YieldPopup() {
    TrainTowerCollectYieldPopup* popup = ShownIn<TrainTowerCollectYieldPopup>(TrainTowerCollectYieldPopup::Name);
    return popup && popup->ModelView().IsDataReady ? popup : nullptr;
}

// The result screen once it shows the fight-end reply; none before.
TrainTowerResultView* TowerResult() {
    TrainTowerResultView* view = ShownIn<TrainTowerResultView>(TrainTowerResultView::Name);
    return view && view->ModelView().Settlement && view->ModelView().Win ? view : nullptr;
}

// The path of a button shown and interactable; empty otherwise.
std::string TappablePath(const engine::Ref<engine::Button>& button) {
    return button && button->IsInteractable() ? PathOf(button.Get()) : std::string();
}

// The players are seasoned but not yet asked for a rating.
class TrainTowerRunTest : public startuptest::FightingServerRun {
public:
    TrainTowerRunTest() {
        store->ChangeNewPlayers(
            [](nlohmann::ordered_json& player) { player.erase(testsupport::NewcomerAnswers::LikeUsAskedMember); });
    }
};

TEST_F(TrainTowerRunTest, TheTrialPanelOpensTheFloorWhoseIdleYieldCollectsAndWhoseWonFightAsksForARating) {
    std::string failed, progress, title, popupTitle;
    std::vector<std::string> sent, rating;
    std::vector<int32_t> offer;
    std::optional<bool> won;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("train_tower") != std::string::npos) sent.push_back(name);
            if (name == "feedback_choice") rating.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.TapQuests() && city.Until([] { return TrialPanel(); });
        if (done) progress = TextOf(TrialPanel()->ProgressText);
        done = done &&
               city.Tap([] { return TrialPanel() ? PathOf(TrialPanel()->ItemButton.Get()) : std::string(); },
                        "the trial panel") &&
               city.Until([] { return TowerFloor(); });
        if (done) title = TextOf(TowerFloor()->TitleText);
        done = done &&
               city.Tap([] { return TowerFloor() ? PathOf(TowerFloor()->CollectYieldButton.Get()) : std::string(); },
                        "the floor's collect button") &&
               city.Until([] { return YieldPopup(); });
        if (done) {
            popupTitle = TextOf(YieldPopup()->TitleText);
            if (const Yield* yield = YieldPopup()->ModelView().OfflineRewardYield.get())
                for (const auto& item : yield->Items) offer.push_back(item->Value);
        }
        // The collect closes the pop-up at once; the reply's reward pop-up is closed as it comes.
        done = done &&
               city.Tap([] { return YieldPopup() ? TappablePath(YieldPopup()->CollectButton) : std::string(); },
                        "the pop-up's collect button") &&
               city.Until([] { return !ShownIn<TrainTowerCollectYieldPopup>(TrainTowerCollectYieldPopup::Name); });
        if (done) city.ClosePopups();
        done = done &&
               city.Tap([] { return TowerFloor() ? TappablePath(TowerFloor()->AttackButton) : std::string(); },
                        "the floor's attack button") &&
               startuptest::FightUntil(city, step, [] { return TowerResult() != nullptr; });
        if (done) won = TowerResult()->ModelView().Win;
        // Back in the city, the rating prompt the won floor brought.
        const auto like = [] {
            auto* prompt = ShownIn<LikeUsPopupView>(LikeUsPopupView::Name);
            return prompt ? TappablePath(prompt->LikeButton) : std::string();
        };
        done = done &&
               city.Tap([] { return TowerResult() ? TappablePath(TowerResult()->NextButton) : std::string(); },
                        "the result's next button") &&
               city.Tap([] { return TowerFloor() ? TappablePath(TowerFloor()->CloseButton) : std::string(); },
                        "the floor's close button") &&
               city.Tap([] { return startuptest::PathUnder(PveListView::Name, "Panel/Close"); }, "the hub's close") &&
               city.Tap(like, "the rating prompt's like button") && city.Until([&] { return !rating.empty(); }) &&
               city.UntilAnswered();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(progress, "Floor 2");
    EXPECT_EQ(title, "Floor 2");
    EXPECT_EQ(popupTitle, "Floor 2");
    // Eight hours idle on the first band: 50 food an hour.
    EXPECT_EQ(offer, (std::vector<int32_t>{400}));
    EXPECT_EQ(won, std::optional<bool>(true));
    // The result's next button opens the floor screen again, which asks for the rank again.
    EXPECT_EQ(sent,
              (std::vector<std::string>{"get_train_tower_rank", "get_train_tower_yield", "collect_train_tower_reward",
                                        "train_tower_fight_begin", "train_tower_fight_end", "get_train_tower_rank"}));
    // The server replayed the win: the player is a floor up with his ticket back, the idle time started anew.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["train_tower"]["stage"]["stage_level"], TrainTowerAnswers::FirstFloor + 1);
    EXPECT_EQ((*player)["train_tower_ticket"], TrainTowerAnswers::FirstTickets);
    EXPECT_EQ((*player)["train_tower"]["real_collect_time"], kServerTime);
    EXPECT_FALSE(player->contains("train_tower_fight"));
    // The prompt was answered as liked, once.
    EXPECT_EQ(rating, std::vector<std::string>{"feedback_choice"});
    EXPECT_EQ((*player)["feedback_choices"], (nlohmann::ordered_json{{testsupport::NewcomerAnswers::LikeUsId, true}}));
    EXPECT_EQ((*player)[testsupport::NewcomerAnswers::LikeUsAskedMember], true);
}

}  // namespace
