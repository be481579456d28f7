// The challenge battle in the running client: the development server's login hands out the sample season, the
// HUD's quests button opens the PVE hub, whose challenge-battle entry shows the player's level and the season's
// countdown and opens the main screen on the sample templates with the season's ladder; its challenge button
// opens the detail screen of the stage in progress with the team's five cards, over the real socket. The city's
// HUD carries the mode's own entry, shown while the season fights, which opens the same main screen. A player
// with a team and the energy fights the stage in progress to the result screen; once the fight phase is over the
// entry opens the refreshing notice instead.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/challengebattle/ChallengeBattleDetailView.h"
#include "features/challengebattle/ChallengeBattleEntryView.h"
#include "features/challengebattle/ChallengeBattleMainView.h"
#include "features/challengebattle/ChallengeBattlePopups.h"
#include "features/challengebattle/ChallengeBattleResultView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "features/quest/hub/PveChallengeBattleItemView.h"
#include "features/quest/hub/PveListView.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "player/UserData.h"
#include "testsupport/ChallengeBattleAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::Shown;

engine::Node* Under(const char* screen, const std::string& path) {
    engine::Node* root = UiLayer::GetUiNode(screen);
    return Shown(root) ? root->Find(path) : nullptr;
}

std::string TextAt(const char* screen, const std::string& path) {
    const engine::Node* node = Under(screen, path);
    const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

class ChallengeBattleRunTest : public startuptest::SessionServerRun {};

// The hub's challenge-battle entry once it shows the season; none before.
PveChallengeBattleItemView* Entry() {
    engine::Node* hub = UiLayer::GetUiNode(PveListView::Name);
    auto* entry = Shown(hub) ? hub->GetComponentInChildren<PveChallengeBattleItemView>() : nullptr;
    return entry && entry->ModelView().Status == 1 ? entry : nullptr;
}

using startuptest::PathOf;

TEST_F(ChallengeBattleRunTest, TheHubsEntryOpensTheLoginSeasonsLadderAndItsChallengeButtonOpensTheStage) {
    std::string failed, name, final, index, level, screen;
    bool countingDown = false;
    std::vector<std::string> normal;
    int cards = -1, emptyCards = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.TapQuests() && city.Until([] { return Entry(); });
        done = done && city.UntilAnswered();
        if (done) {
            level = Entry()->ChallengeBattleLevel.Get()->text;
            const engine::Node* left = Entry()->CountDownTime.Get() ? Entry()->CountDownTime.Get()->GetNode() : nullptr;
            countingDown = Shown(left) && !left->GetComponent<engine::Text>()->text.empty() &&
                           Shown(Entry()->EndKeyTextObject.Get()) && !Shown(Entry()->RefreshTextObject.Get());
        }
        done = done &&
               city.Tap([] { return Entry() ? PathOf(Entry()->ItemButton.Get()) : std::string(); },
                        "the challenge battle entry") &&
               city.Until([] { return !TextAt(ChallengeBattleMainView::Name, "Name").empty(); });
        if (done) screen = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal).value_or("-");
        done = done && city.UntilAnswered();
        if (done) {
            name = TextAt(ChallengeBattleMainView::Name, "Name");
            final = TextAt(ChallengeBattleMainView::Name, "Final/Name");
            const engine::Node* content = Under(ChallengeBattleMainView::Name, "Grid/Content");
            for (const engine::Node* cell : content->Children())
                if (Shown(cell)) normal.push_back(TextAt(ChallengeBattleMainView::Name, "Grid/Content/" + cell->Name() + "/Name"));
        }
        done = done &&
               city.Tap(
                   [] {
                       engine::Node* button = Under(ChallengeBattleMainView::Name, "Challenge");
                       return Shown(button) ? button->Path() : std::string();
                   },
                   "the challenge button") &&
               city.Until([] {
                   const engine::Node* content = Under(ChallengeBattleDetailView::Name, "Cards");
                   if (TextAt(ChallengeBattleDetailView::Name, "Index").empty() || !content) return false;
                   for (const engine::Node* card : content->Children())
                       if (Shown(card)) return true;
                   return false;
               });
        done = done && city.UntilAnswered();
        if (done) {
            index = TextAt(ChallengeBattleDetailView::Name, "Index");
            const engine::Node* content = Under(ChallengeBattleDetailView::Name, "Cards");
            cards = emptyCards = 0;
            for (const engine::Node* card : content->Children()) {
                if (!Shown(card)) continue;
                ++cards;
                emptyCards += !Shown(card->Find("Info"));
            }
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(level, "Level 1");
    EXPECT_TRUE(countingDown) << "the entry counts down to the season's fight end";
    EXPECT_EQ(screen, ChallengeBattleMainView::Name);
    EXPECT_EQ(name, "Season of Storms");
    EXPECT_EQ(final, "Final stage");
    EXPECT_EQ(normal.size(), 2u);
    EXPECT_EQ(index, "Stage 1");
    EXPECT_EQ(cards, 5) << "one card per slot of team \"0\"";
    EXPECT_EQ(emptyCards, 5) << "the new player's challenge-battle team is empty";
}

// The HUD's challenge-battle entry once it has drawn the season's phase; none before.
ChallengeBattleEntryView* HudEntry() {
    ChallengeBattleEntryView* entry = startuptest::ShownIn<ChallengeBattleEntryView>("Hud");
    return entry && entry->ModelView().Status != 0 && entry->CanvasGroup && entry->CanvasGroup->alpha > 0 ? entry
                                                                                                          : nullptr;
}

TEST_F(ChallengeBattleRunTest, TheHudsEntryShowsTheFightingSeasonAndOpensItsMainScreen) {
    std::string failed, left, screen, name;
    int status = -1;
    bool touchable = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.Until([] { return HudEntry(); });
        done = done && city.UntilAnswered();
        if (done) {
            ChallengeBattleEntryView& entry = *HudEntry();
            status = entry.ModelView().Status;
            touchable = entry.CanvasGroup->interactable && entry.CanvasGroup->blocksRaycasts;
            const engine::Node* time = entry.CountDownTime ? entry.CountDownTime->GetNode() : nullptr;
            const engine::Text* text = time ? time->GetComponent<engine::Text>() : nullptr;
            left = Shown(time) && text ? text->text : std::string();
        }
        done = done &&
               city.Tap(
                   [] {
                       ChallengeBattleEntryView* entry = HudEntry();
                       return entry && entry->Button ? startuptest::PathOf(entry->Button->Btn.Get()) : std::string();
                   },
                   "the HUD's challenge battle entry") &&
               city.Until([] { return !TextAt(ChallengeBattleMainView::Name, "Name").empty(); });
        if (done) {
            screen = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal).value_or("-");
            name = TextAt(ChallengeBattleMainView::Name, "Name");
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The login's season fights for a week more: the entry is shown, touchable and counting down.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(touchable);
    EXPECT_FALSE(left.empty());
    EXPECT_EQ(screen, ChallengeBattleMainView::Name);
    EXPECT_EQ(name, "Season of Storms");
}

// Taps the HUD's challenge-battle entry once it shows the fighting season, then the main screen's challenge
// button, until the detail screen shows the stage in progress.
bool OpenStageFromHud(startuptest::CityDriver& city) {
    return city.Tap(
               [] {
                   ChallengeBattleEntryView* entry = HudEntry();
                   return entry && entry->ModelView().Status == 1 && entry->Button
                              ? PathOf(entry->Button->Btn.Get())
                              : std::string();
               },
               "the HUD's challenge battle entry") &&
           city.Tap(
               [] {
                   engine::Node* button = Under(ChallengeBattleMainView::Name, "Challenge");
                   return Shown(button) ? button->Path() : std::string();
               },
               "the challenge button") &&
           city.Until([] { return !TextAt(ChallengeBattleDetailView::Name, "Index").empty(); });
}

// The result screen once the fight-end reply has left its settlement; none before.
ChallengeBattleResultView* Result() {
    auto* view = startuptest::ShownIn<ChallengeBattleResultView>(ChallengeBattleResultView::Name);
    return view && view->ModelView().Win && view->ModelView().Settlement ? view : nullptr;
}

// A player holding the five sample heroes as the mode's team and the energy for a fight presses the detail
// screen's fight button: the begin hands out the seed, the battle on the login season's wave is fought on the
// board's own moves to its end, and the result screen shows the end's settlement; a won fight's coins reach
// the player, and the stage's energy is paid once.
TEST_F(ChallengeBattleRunTest, TheStagesFightButtonFightsTheWaveToTheResultScreenWithItsSettlement) {
    store->ChangeNewPlayers([](nlohmann::ordered_json& player) { testsupport::ChallengeBattleAnswers::AddFighter(player); });
    std::vector<std::string> sent;
    std::string failed;
    std::optional<bool> won;
    int32_t energyBefore = -1, energyAfter = -1;
    int64_t coins = -1;
    auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&sent](const std::string& name) {
        if (name.starts_with("challenge_battle")) sent.push_back(name);
    });
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.Until([] { return HudEntry(); }) && OpenStageFromHud(city);
        if (done) energyBefore = UserDataUpdateManager::UserDataInstance->ChallengeBattleEnergy;
        done = done &&
               city.Tap(
                   [] {
                       engine::Node* button = Under(ChallengeBattleDetailView::Name, "Fight");
                       return Shown(button) ? button->Path() : std::string();
                   },
                   "the stage's fight button") &&
               startuptest::FightUntil(city, step, [] { return Result() != nullptr; });
        if (done) {
            won = Result()->ModelView().Win;
            const UserData& user = *UserDataUpdateManager::UserDataInstance;
            energyAfter = user.ChallengeBattleEnergy;
            coins = user.GetItemCountByItemId("1115");
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    using testsupport::ChallengeBattleAnswers;
    EXPECT_EQ(sent, (std::vector<std::string>{"challenge_battle_begin", "challenge_battle_end"}));
    ASSERT_TRUE(won.has_value());
    EXPECT_EQ(energyBefore, ChallengeBattleAnswers::StartEnergy);
    EXPECT_EQ(energyAfter, ChallengeBattleAnswers::StartEnergy - 5) << "the first stage's cost, paid once";
    EXPECT_EQ(coins, *won ? ChallengeBattleAnswers::WinCoins : 0);
}

// A season handed out a week and an hour ago: its fights are over and its results still shown, so the HUD's
// entry turns grey and opens the refreshing notice, which its close button closes.
TEST_F(ChallengeBattleRunTest, AfterTheFightPhaseTheHudsEntryOpensTheRefreshingNotice) {
    const int64_t handedOut = serverTime - 7 * 86400 - 3600;
    store->ChangeNewPlayers([handedOut](nlohmann::ordered_json& player) {
        testsupport::ChallengeBattleAnswers::AddLoginSeason(player, handedOut);
    });
    std::string failed, screen;
    int status = -1;
    bool closed = false;
    const auto entry = [] {
        ChallengeBattleEntryView* shown = HudEntry();
        return shown && shown->ModelView().Status == 2 ? shown : nullptr;
    };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.Until([&] { return entry(); });
        if (done) status = entry()->ModelView().Status;
        done = done &&
               city.Tap([&] { return entry() && entry()->Button ? PathOf(entry()->Button->Btn.Get()) : std::string(); },
                        "the HUD's grey challenge battle entry") &&
               city.Until([] { return Shown(UiLayer::GetUiNode(ChallengeBattleRefreshingPopupView::Name)); });
        if (done) screen = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup).value_or("-");
        done = done && city.CloseScreen(ChallengeBattleRefreshingPopupView::Name, "the notice's close");
        closed = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(screen, ChallengeBattleRefreshingPopupView::Name);
    EXPECT_TRUE(closed);
}

}  // namespace
