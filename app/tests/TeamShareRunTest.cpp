// The team share pop-up in the running client: the HUD's hero button opens the hero list, whose team button
// opens the team editor on the player's teams; the first team's share button, with nothing changed in the
// editor, opens the share pop-up on that team with its heroes, power and share button.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/heroes/list/HeroListPageView.h"
#include "features/hud/HudView.h"
#include "features/teamshare/TeamShareView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "ui/framework/UiLayer.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

class TeamShareRunTest : public startuptest::SessionServerRun {};

// The share pop-up once it shows its team; none before.
TeamShareView* SharePopup() {
    TeamShareView* view = ShownIn<TeamShareView>(TeamShareView::Name);
    return view && view->ModelView().TeamData ? view : nullptr;
}

TEST_F(TeamShareRunTest, TheEditorsShareButtonOpensThePopupOnTheFirstTeamWithItsHeroesAndPower) {
    std::vector<std::string> sent, heroes;
    std::string failed, name, nickname;
    int32_t power = -1;
    size_t slots = 0;
    bool shareShown = false, closed = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&sent](const std::string& command) {
            if (command.find("team") != std::string::npos) sent.push_back(command);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.Tap(
                        [] {
                            HudView* hud = startuptest::Hud();
                            return hud ? PathOf(hud->HeroButton.Get()) : std::string();
                        },
                        "the HUD's hero button") &&
                    city.Tap(
                        [] {
                            auto* list = ShownIn<HeroListPageView>("HeroListPage");
                            return list ? PathOf(list->EditTeamButton.Get()) : std::string();
                        },
                        "the hero list's team button") &&
                    city.Tap(
                        [] {
                            engine::Node* editor = UiLayer::GetUiNode("EditTeamPage");
                            engine::Node* share =
                                Shown(editor) ? editor->Find("Groups/Table/Content/Cell0/Share") : nullptr;
                            return Shown(share) ? share->Path() : std::string();
                        },
                        "the first team's share button") &&
                    city.Until([] { return SharePopup() && !SharePopup()->TeamItemViews().empty(); });
        if (done) {
            nickname = UserDataUpdateManager::UserDataInstance->Nickname;
            const TeamShareModelView& model = SharePopup()->ModelView();
            name = model.TeamName;
            power = model.TeamPower;
            for (const auto& [position, hero] : model.HeroDataDic)
                if (hero) heroes.push_back(hero->Id);
            slots = SharePopup()->TeamItemViews().size();
            shareShown = SharePopup()->ShareButton && Shown(SharePopup()->ShareButton->GetNode());
        }
        done = done && city.CloseScreen(TeamShareView::Name, "the pop-up's close");
        closed = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The starting team "0" of the first four sample heroes, titled with the player's name (none chosen yet).
    EXPECT_EQ(name, nickname + "'s team");
    std::ranges::sort(heroes);
    EXPECT_EQ(heroes, (std::vector<std::string>{"h1", "h2", "h3", "h4"}));
    EXPECT_GT(power, 0);
    EXPECT_EQ(slots, 5u);
    EXPECT_TRUE(shareShown) << "an own team can be shared";
    EXPECT_TRUE(closed);
    EXPECT_EQ(sent, std::vector<std::string>{}) << "opening the pop-up sends nothing";
}

}  // namespace
