// A leaderboard's milestones in the running client: the HUD's rankings button opens the overview, whose world
// page's player row opens its board; the board's rewards button lists its milestones with the player the server
// names as the first to reach each, and a milestone's info button opens its first achievers, all over the real
// socket on the development server's answers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudView.h"
#include "features/ranking/FirstPlayersAchievedView.h"
#include "features/ranking/LeaderBoardRewardsItemCardView.h"
#include "features/ranking/LeaderBoardRewardsPopupView.h"
#include "features/ranking/LeaderBoardRewardsTopItemView.h"
#include "features/ranking/LeaderBoardView.h"
#include "features/ranking/RankingView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;

// Adds nothing to the session-server fixture but a suite name of its own; the options, out and err
// used below are inherited.
class LeaderBoardRunTest : public startuptest::SessionServerRun {};

// The rewards pop-up once its milestone cards are placed; none before.
LeaderBoardRewardsPopupView* Milestones() {
    // A view without cards counts as no view, so a wait on this function ends only when there is a
    // card, and a caller that got a non-null result may take Cards().front().
    LeaderBoardRewardsPopupView* view = ShownIn<LeaderBoardRewardsPopupView>(LeaderBoardRewardsPopupView::Name);
    return view && !view->Cards().empty() ? view : nullptr;
}

// The first achievers pop-up once its rows are placed; none before.
FirstPlayersAchievedView* Achievers() {
    FirstPlayersAchievedView* view = ShownIn<FirstPlayersAchievedView>(FirstPlayersAchievedView::Name);
    return view && !view->Items().empty() ? view : nullptr;
}

TEST_F(LeaderBoardRunTest, TheWorldBoardsRewardsListItsMilestoneWhoseInfoOpensItsFirstAchievers) {
    // These outlive the walk through the client: the callback fills them by reference while
    // RunStartup runs, and the expectations read them afterwards.
    std::vector<std::string> sent, cards, achievers;
    std::string failed, reachedBy;
    bool rewardsButton = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Subscribed before the first tap, so the requests the walk causes are recorded in the
        // order they are sent; names without "rank" in them are left out.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&sent](const std::string& name) {
            if (name.find("rank") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        // Both lookups run again at each call instead of keeping a pointer, as a view may not be
        // shown yet; the board counts only once it has player pairs.
        const auto overview = [] { return ShownIn<RankingView>("RankingView"); };
        const auto board = [] {
            LeaderBoardView* view = ShownIn<LeaderBoardView>(LeaderBoardView::Name);
            return view && !view->PlayerPairs().empty() ? view : nullptr;
        };
        // The steps are joined with &&, so the first one that fails skips the rest and leaves done
        // false. Each path is worked out when the tap asks for it, and is empty while its view is
        // not there.
        bool done =
            city.Tap(
                [] {
                    HudView* hud = startuptest::Hud();
                    return hud ? PathOf(hud->RankButton.Get()) : std::string();
                },
                "the HUD's rankings button") &&
            city.Until([&] { return overview() != nullptr; }) &&
            city.Tap(
                [&] { return overview() ? PathOf(engine.Find(overview()->GetNode()->Path() + "/Pages/World")) : ""; },
                "the overview's world page") &&
            city.Tap(
                [&] {
                    return overview()
                               ? PathOf(engine.Find(overview()->GetNode()->Path() + "/Rows/RankingListItem3/Open"))
                               : std::string();
                },
                "the world players' row") &&
            city.Until([&] { return board() != nullptr; });
        // done is tested first because board() may be null after a failed step. The button's
        // visibility is noted apart from the tap, so a missing button has its own expectation.
        rewardsButton = done && board()->LeaderBoardRewards && Shown(board()->LeaderBoardRewards->GetNode());
        done = done &&
               city.Tap([&] { return board() ? PathOf(board()->LeaderBoardRewards.Get()) : std::string(); },
                        "the board's rewards button") &&
               city.Until([] { return Milestones() != nullptr; });
        // Read before the info button is tapped, while the milestone list is known to be shown
        // with at least one card.
        if (done) {
            for (const auto& card : Milestones()->Cards())
                if (const LeaderBoardRewardsItemCardView* view = card.Get()) cards.push_back(view->GetNode()->Name());
            reachedBy = TextOf(Milestones()->Cards().front()->NameText);
        }
        done =
            done &&
            city.Tap(
                [] { return Milestones() ? PathOf(Milestones()->Cards().front()->InfoButton.Get()) : std::string(); },
                "the milestone's info") &&
            city.Until([] { return Achievers() != nullptr; });
        // Hidden rows are skipped, but a shown row without a player still adds its empty text,
        // which is why three places with two achievers give "Aster", "Birch" and "".
        if (done)
            for (const auto& row : Achievers()->Items())
                if (const LeaderBoardRewardsTopItemView* item = row.Get(); item && Shown(item->GetNode()))
                    achievers.push_back(TextOf(item->NameText));
        // Copied out because city ends with this callback, while the message is printed after the
        // run.
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(rewardsButton) << "the world players' board has a milestone";
    // The whole list is compared, so a second card would fail here as well as a missing one.
    EXPECT_EQ(cards, std::vector<std::string>{"LeaderBoardRewardsItem1"});
    EXPECT_EQ(reachedBy, "Aster") << "the server's first to reach it";
    // The milestone's three places, two of them taken.
    EXPECT_EQ(achievers, (std::vector<std::string>{"Aster", "Birch", ""}));
    // Order and number both count: get_rank_list has to be sent exactly twice before the board's
    // own request, and any further request with "rank" in its name fails the comparison.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_rank_list", "get_rank_list", "get_ranking_info",
                                              "get_rank_reward_list", "show_complete_rank"}));
}

}  // namespace
