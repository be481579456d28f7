// The tournament in the running client: the sample season is in its sign-up days, so it is announced in the
// city; the HUD's arena button opens the arena list, whose tournament card opens the tournament screen on the
// server's standing, over the real socket. A player not yet signed up sees the sign-up panel, whose button
// opens the team editor on the tournament's defence team.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/arena/tournament/TournamentView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/TournamentAnswers.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::ArenaButtonPath;
using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;

// The arena list's tournament card once the list shows the server's answer; none before.
ArenaCardView* TournamentCard() { return startuptest::ArenaListCard(&ArenaListView::TournamentArena); }

// The tournament screen once it shows the standing; none while it waits.
TournamentView* Tournament() {
    TournamentView* view = ShownIn<TournamentView>(TournamentView::Name);
    return view && Shown(view->Content.Get()) && !Shown(view->WaitingCircle.Get()) ? view : nullptr;
}

bool TournamentCommand(const std::string& name) {
    return name.find("tournament") != std::string::npos || name == "get_arena_list";
}

class TournamentRunTest : public startuptest::SessionServerRun {};

TEST_F(TournamentRunTest, TheArenaListsTournamentCardOpensTheSignUpPanelWhoseButtonEditsTheDefenceTeam) {
    std::vector<std::string> sent, popups;
    std::string failed, setting, day, countdownKey, applyInfo, editor, team;
    int cardStatus = -1, status = -1, mode = -1, kind = -1;
    bool signUpShown = false, playerPanelShown = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (TournamentCommand(name)) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        popups = city.ClosePopups();
        if (const UserData* user = UserDataUpdateManager::UserDataInstance.get(); user && user->GdsTournamentSetting)
            setting = user->GdsTournamentSetting->Id;
        bool done = city.Tap(ArenaButtonPath, "the HUD's arena button") && city.Until([] { return TournamentCard(); });
        if (done) cardStatus = static_cast<int>(TournamentCard()->ModelView().Status);
        done = done &&
               city.Tap([] { return TournamentCard() ? PathOf(TournamentCard()->ClickBtn.Get()) : std::string(); },
                        "the tournament card") &&
               city.Until([] { return Tournament(); });
        for (int i = 0; done && i < 5; ++i) step();
        if (done) {
            TournamentView& view = *Tournament();
            status = static_cast<int>(view.ModelView().Status);
            day = TextOf(view.FightDayText);
            countdownKey = TextOf(view.CountDownKeyText);
            applyInfo = TextOf(view.ApplyInfoText);
            signUpShown = Shown(view.NotApplyContent.Get());
            playerPanelShown = Shown(view.ApplyContent.Get());
        }
        done = done &&
               city.Tap([] { return Tournament() ? PathOf(Tournament()->ApplyButton.Get()) : std::string(); },
                        "the sign-up button") &&
               city.Until([] {
                   return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal) == std::string("EditTeamPage");
               });
        if (done) {
            mode = static_cast<int>(EditTeamPageModelView::EditTeamPageMode());
            kind = static_cast<int>(EditTeamPageModelView::ArenaType);
            team = EditTeamPageModelView::CurrentSelectTeam().value_or("-");
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The season's sign-up is open: the announcement came on the way into the city.
    EXPECT_NE(std::find(popups.begin(), popups.end(), "TournamentPopupView"), popups.end())
        << testing::PrintToString(popups);
    EXPECT_EQ(setting, testsupport::TournamentAnswers::SettingId);
    EXPECT_EQ(cardStatus, static_cast<int>(ArenaStatus::NotBegin));
    EXPECT_EQ(status, static_cast<int>(ArenaStatus::NotBegin));
    EXPECT_EQ(day, "Sign-up day");
    EXPECT_EQ(countdownKey, "Sign-up ends in");
    // Not signed up yet: the sign-up panel with its notice, not the player's panel.
    EXPECT_TRUE(signUpShown);
    EXPECT_FALSE(playerPanelShown);
    EXPECT_EQ(applyInfo, "Sign up with a defence team to take part.");
    EXPECT_EQ(mode, static_cast<int>(EditTeamPageModeEnum::ArenaDefenceTeam));
    EXPECT_EQ(kind, static_cast<int>(GdsEnumArenaType::Tournament));
    EXPECT_EQ(team, "3") << "the tournament's defence team";
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "get_tournament_data"}));
}

TEST_F(TournamentRunTest, TheSignUpsDefenceTeamOfFiveSampleHeroesIsSavedAndSignsThePlayerUp) {
    std::vector<std::string> sent, placed;
    std::string failed;
    bool playerPanelShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (TournamentCommand(name)) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.Tap(ArenaButtonPath, "the HUD's arena button") &&
                    city.Tap([] { return TournamentCard() ? PathOf(TournamentCard()->ClickBtn.Get()) : std::string(); },
                             "the tournament card") &&
                    city.Until([] { return Tournament(); }) &&
                    city.Tap([] { return Tournament() ? PathOf(Tournament()->ApplyButton.Get()) : std::string(); },
                             "the sign-up button") &&
                    city.Until([] { return startuptest::Editor(); }) && startuptest::OpenHeroPanel(city) &&
                    startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, &placed, "3") &&
                    city.Until([&] {
                        return std::find(sent.begin(), sent.end(), "tournament_apply") != sent.end() && Tournament() &&
                               Shown(Tournament()->ApplyContent.Get());
                    });
        playerPanelShown = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    std::ranges::sort(placed);
    EXPECT_EQ(placed, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"}));
    EXPECT_TRUE(playerPanelShown) << "the signed-up player's panel";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "tournament_apply"), 1);
}

}  // namespace
