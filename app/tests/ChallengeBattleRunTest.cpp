// The challenge battle in the running client: a season pushed by the development server reaches the player,
// the main screen opens on the sample templates with the season's ladder, and its challenge button opens the
// detail screen of the stage in progress with the team's five cards, over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/challengebattle/ChallengeBattleDetailView.h"
#include "features/challengebattle/ChallengeBattleMainView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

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

TEST_F(ChallengeBattleRunTest, APushedSeasonShowsItsLadderAndItsChallengeButtonOpensTheStage) {
    std::string failed, name, final, index;
    std::vector<std::string> normal;
    int cards = -1, emptyCards = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        nlohmann::ordered_json stages = nlohmann::ordered_json::object();
        for (int level = 1; level <= 3; ++level)
            stages[std::to_string(level)] = {{"id", std::to_string(level)},
                                             {"stage_level", level},
                                             {"battle_view_id", "view_meadow"},
                                             {"monsters", "[]"},
                                             {"defaulted", false}};
        server.Push("push_challenge_battle",
                    {{"challenge_battle",
                      {{"id", "run"},
                       {"fight_begin_time", kServerTime - 100},
                       {"fight_end_time", kServerTime + 86400},
                       {"view_end_time", kServerTime + 2 * 86400},
                       {"challenge_battle_id", "cb_season"},
                       {"stages", stages},
                       {"element_index", 0},
                       {"element_value", 2},
                       {"realm_index", 0},
                       {"realm_value", 3},
                       {"rule_index", 0}}},
                     {"challenge_battle_level", 2}});
        bool done = city.Until([] { return UserDataUpdateManager::UserDataInstance->ChallengeBattle != nullptr; });
        // Opened by name, as the mode's entries open it (the sample scenes carry no deep-link handler).
        if (done) UiManager::Instance()->ShowUi(ChallengeBattleMainView::Name);
        done = done && city.Until([] { return !TextAt(ChallengeBattleMainView::Name, "Name").empty(); });
        for (int i = 0; done && i < 5; ++i) step();
        if (done) {
            name = TextAt(ChallengeBattleMainView::Name, "Name");
            final = TextAt(ChallengeBattleMainView::Name, "Final/Name");
            const engine::Node* content = Under(ChallengeBattleMainView::Name, "Grid/Content");
            for (const engine::Node* cell : content->Children())
                if (Shown(cell)) normal.push_back(TextAt(ChallengeBattleMainView::Name, "Grid/Content/" + cell->Name() + "/Name"));
        }
        done = done && city.Tap(
                           [] {
                               engine::Node* button = Under(ChallengeBattleMainView::Name, "Challenge");
                               return Shown(button) ? button->Path() : std::string();
                           },
                           "the challenge button") &&
               city.Until([] { return !TextAt(ChallengeBattleDetailView::Name, "Index").empty(); });
        for (int i = 0; done && i < 5; ++i) step();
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
    EXPECT_EQ(name, "Season of Storms");
    EXPECT_EQ(final, "Final stage");
    EXPECT_EQ(normal.size(), 2u);
    EXPECT_EQ(index, "Stage 1");
    EXPECT_EQ(cards, 5) << "one card per slot of team \"0\"";
    EXPECT_EQ(emptyCards, 5) << "the new player's challenge-battle team is empty";
}

}  // namespace
