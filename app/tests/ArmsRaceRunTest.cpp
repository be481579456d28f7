// The arms race in the running client: the HUD's event entry opens the sample race's page, which asks for the
// race's record and its ranking and lists the ranked players in the server's order with the player's own row;
// the first level's claim then pays its reward. All over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/armsrace/ArmsRaceMainView.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"

namespace {

using startuptest::PathUnder;
using startuptest::TextOf;

constexpr const char* kRace = "arms_race_spring";

ArmsRaceMainView* RacePage() {
    ArmsRaceMainView* view = startuptest::ShownIn<ArmsRaceMainView>("EventView");
    return view && view->ArmsRaceId() == kRace ? view : nullptr;
}

// The name and points on each of the ranking's rows, top first (the top three show medals, no rank number); empty until the rows are drawn.
std::vector<std::string> RankedNames() {
    std::vector<std::string> names;
    const ArmsRaceMainView* page = RacePage();
    const engine::Node* list = page && page->RankingList ? page->RankingList->GetNode() : nullptr;
    for (int row = 0; list; ++row) {
        const engine::Node* node = list->Find("Content/" + std::to_string(row));
        const LeaderBoardItemCardView* card = node ? node->GetComponent<LeaderBoardItemCardView>() : nullptr;
        if (!card || !startuptest::Shown(node)) break;
        names.push_back(TextOf(card->NameText) + " " + TextOf(card->DataText));
    }
    return names;
}

// A day inside the sample race's window, which opens after the fixture's usual clock.
class ArmsRaceRunTest : public startuptest::SessionServerRun {
protected:
    ArmsRaceRunTest() { serverTime = 1'767'312'000; }
};

TEST_F(ArmsRaceRunTest, TheHudEntryOpensTheRankingInTheServersOrderAndTheFirstLevelClaims) {
    const char* const watched[] = {"refresh_arms_race", "get_arms_race_ranking_info", "claim_arms_race_rewards"};
    std::string failed;
    std::vector<std::string> sent, afterOpen, ranked, popups;
    std::string score;
    int64_t foodBefore = -1, foodAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        auto recording = startuptest::RecordSent(sent, watched);
        const std::string entry = std::string("EventEntryHudView/Content/ArmsRace-") + kRace;
        bool done = city.TapCarouselEntry([&] { return PathUnder("Hud", entry); }, "the arms race's HUD entry");
        done = done && city.Until([] { return RankedNames().size() == 3; });
        done = done && city.UntilAnswered();
        afterOpen = sent;
        ranked = RankedNames();
        if (RacePage()) score = TextOf(RacePage()->CurrentScore);
        const UserData* user = UserDataUpdateManager::UserDataInstance.get();
        if (done && user) foodBefore = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
        const std::string claim = std::string("Content/ArmsRace-") + kRace + "/Process/Levels/Item (Copy)/Claim";
        done = done && city.Tap([&] { return PathUnder("EventView", claim); }, "the first level's claim");
        done = done && city.UntilAnswered();
        if (done) popups = city.ClosePopups();
        if (done && user) foodAfter = user->GetResourceCountByResourceType(PlayerResourceEnum::Food);
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The page asks for the ranking and the record together on opening.
    EXPECT_EQ(afterOpen, (std::vector<std::string>{"get_arms_race_ranking_info", "refresh_arms_race"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arms_race_ranking_info", "refresh_arms_race",
                                              "claim_arms_race_rewards"}));
    // The development server's two leaders, then the player third (testsupport/ArmsRaceAnswers.h).
    EXPECT_EQ(ranked, (std::vector<std::string>{"Aster 900", "Birch 400", "You 150"}));
    EXPECT_EQ(score, "150");
    EXPECT_FALSE(popups.empty()) << "the claim's reward pop-up";
    EXPECT_EQ(foodAfter, foodBefore + 500);
}

}  // namespace
