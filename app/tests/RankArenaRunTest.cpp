// The ranked arena in the running client: the development server's players have the ranked arena open, so the
// sample's season is announced in the city; the HUD's arena button opens the arena list, whose ranked card opens
// the ranked arena screen on the player's standing, and its rule button opens the rule pop-up with the season's
// band rewards, all over the real socket. Its participate button opens the team editor on the ranked defence
// team; the standing has opened the arena's mission task with the sample's ranked missions.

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
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "features/arena/ranked/RankArenaView.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::ArenaButtonPath;
using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;

// The arena list's ranked card once the list shows the server's answer; none before.
ArenaCardView* RankedCard() { return startuptest::ArenaListCard(&ArenaListView::SeniorArena); }

// The ranked arena screen once it shows the standing; none while it waits.
RankArenaView* Ranked() {
    RankArenaView* view = ShownIn<RankArenaView>(RankArenaView::Name);
    return view && Shown(view->InfoContent.Get()) && !Shown(view->WaitContent.Get()) ? view : nullptr;
}

RankArenaRulePopupView* Rules() {
    RankArenaRulePopupView* view = ShownIn<RankArenaRulePopupView>(RankArenaRulePopupView::Name);
    return view && !TextOf(view->RuleText).empty() ? view : nullptr;
}

bool ArenaCommand(const std::string& name) {
    return name.find("arena") != std::string::npos || name.find("active_task") != std::string::npos;
}

// Taps the HUD's arena button, then the arena list's ranked card (its status kept in `cardStatus` when given),
// until the ranked screen shows the standing.
bool OpenRanked(startuptest::CityDriver& city, const std::function<void()>& step, int* cardStatus = nullptr) {
    bool done = city.Tap(ArenaButtonPath, "the HUD's arena button") && city.Until([] { return RankedCard(); });
    for (int i = 0; done && i < 5; ++i) step();
    if (done && cardStatus) *cardStatus = static_cast<int>(RankedCard()->ModelView().Status);
    return done &&
           city.Tap([] { return RankedCard() ? PathOf(RankedCard()->ClickBtn.Get()) : std::string(); },
                    "the ranked card") &&
           city.Until([] { return Ranked(); });
}

class RankArenaRunTest : public startuptest::SessionServerRun {};

TEST_F(RankArenaRunTest, TheHudsArenaButtonLeadsThroughTheRankedCardToTheRankedScreenAndItsRules) {
    std::vector<std::string> sent, popups;
    std::string failed, status, band, score, season, fightsLine, title, rule, top;
    bool participateShown = false, fightShown = false, rankedButtonsShown = true;
    int cardStatus = -1;
    size_t rewardRows = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (ArenaCommand(name)) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        popups = city.ClosePopups();
        bool done = OpenRanked(city, step, &cardStatus);
        for (int i = 0; done && i < 5; ++i) step();
        if (done) {
            RankArenaView& view = *Ranked();
            status = std::to_string(static_cast<int>(view.ModelView().Status));
            band = TextOf(view.CurrentRankText);
            score = TextOf(view.RankScoreRangeText);
            season = TextOf(view.CurrentSeasonTitleText);
            fightsLine = Shown(view.LeftTimeText ? view.LeftTimeText->GetNode() : nullptr) ? "shown" : "hidden";
            participateShown = Shown(view.ParticipateButton ? view.ParticipateButton->GetNode() : nullptr);
            fightShown = Shown(view.GoFightButton ? view.GoFightButton->GetNode() : nullptr);
            rankedButtonsShown = Shown(view.RankButton ? view.RankButton->GetNode() : nullptr) ||
                                 Shown(view.RecordButton ? view.RecordButton->GetNode() : nullptr);
        }
        done =
            done &&
            city.Tap([] { return Ranked() ? PathOf(Ranked()->InfoButton.Get()) : std::string(); }, "the rule button") &&
            city.Until([] { return Rules(); });
        for (int i = 0; done && i < 5; ++i) step();
        if (done) {
            RankArenaRulePopupView& view = *Rules();
            title = TextOf(view.TitleText);
            rule = TextOf(view.RuleText);
            top = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup).value_or("-");
            const engine::LoopGridView* grid = view.LoopGrid.Get();
            const engine::Node* content = grid ? grid->GetNode()->Find("Content") : nullptr;
            if (content)
                for (const engine::Node* child : content->Children()) rewardRows += Shown(child) ? 1 : 0;
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The season's fights are on: the announcement came on the way into the city.
    EXPECT_NE(std::find(popups.begin(), popups.end(), "RankingArenaPopupView"), popups.end())
        << testing::PrintToString(popups);
    EXPECT_EQ(cardStatus, static_cast<int>(ArenaStatus::InProgress));
    // The server's starting score 1000 lies in the sample band "3" (1000 to 1999).
    EXPECT_EQ(status, std::to_string(static_cast<int>(ArenaStatus::InProgress)));
    EXPECT_EQ(band, "Diamond");
    EXPECT_EQ(score, "1000/2000");
    EXPECT_EQ(season, "Season 1");
    // Without a ranked defence team the player only sees the participate button.
    EXPECT_TRUE(participateShown);
    EXPECT_FALSE(fightShown);
    EXPECT_FALSE(rankedButtonsShown);
    EXPECT_EQ(fightsLine, "hidden");
    EXPECT_EQ(top, RankArenaRulePopupView::Name);
    EXPECT_EQ(title, "Ranked arena rules");
    EXPECT_EQ(rule.rfind("The top 100 players from 3000 points rank as great generals.", 0), 0u) << rule;
    EXPECT_NE(rule.find("You have 5 free fights a day."), std::string::npos) << rule;
    EXPECT_EQ(rewardRows, 4u) << "one row for each band's season reward";
    // The standing's own step opens the arena's mission task first, as the player has none yet.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "create_active_task", "get_rank_arena_data"}));
}

TEST_F(RankArenaRunTest, TheParticipateButtonOpensTheRankedDefenceEditorAndTheMissionTaskHoldsTheSampleMissions) {
    std::string failed, editor, team;
    int mode = -1, kind = -1;
    std::vector<std::string> missions;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city, step);
        for (int i = 0; done && i < 5; ++i) step();
        if (done) {
            const UserData* user = UserDataUpdateManager::UserDataInstance.get();
            const ActiveTask* task =
                user && user->ActiveTasks ? user->ActiveTasks->get("ranked_sample_missions") : nullptr;
            if (task && task->Tasks)
                for (const auto& [mission, status] : *task->Tasks)
                    missions.push_back(mission + ":" + std::to_string(static_cast<int>(status)));
        }
        done = done &&
               city.Tap([] { return Ranked() ? PathOf(Ranked()->ParticipateButton.Get()) : std::string(); },
                        "the participate button") &&
               city.Until([] {
                   return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal) == std::string("EditTeamPage");
               });
        for (int i = 0; done && i < 5; ++i) step();
        if (done) {
            editor = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal).value_or("-");
            mode = static_cast<int>(EditTeamPageModelView::EditTeamPageMode());
            kind = static_cast<int>(EditTeamPageModelView::ArenaType);
            team = EditTeamPageModelView::CurrentSelectTeam().value_or("-");
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The sample's ranked missions, both under way, in the design's order.
    EXPECT_EQ(missions, (std::vector<std::string>{"ra_fight_3:0", "ra_win_1:0"}));
    EXPECT_EQ(editor, "EditTeamPage");
    EXPECT_EQ(mode, static_cast<int>(EditTeamPageModeEnum::ArenaDefenceTeam));
    EXPECT_EQ(kind, static_cast<int>(GdsEnumArenaType::Senior));
    EXPECT_EQ(team, "1") << "the ranked defence team";
}

// The ranked defence editor's hero panel: the team group's first position opens it on the player's heroes,
// five of them with the development server's fifth hero, and its five top slots.
TEST_F(RankArenaRunTest, TheDefenceEditorsFirstPositionOpensTheHeroPanelOnTheFiveSampleHeroes) {
    std::vector<std::string> heroes;
    std::string failed;
    size_t slots = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const bool done = OpenRanked(city, step) &&
                          city.Tap([] { return Ranked() ? PathOf(Ranked()->ParticipateButton.Get()) : std::string(); },
                                   "the participate button") &&
                          city.Until([] { return startuptest::Editor(); }) && startuptest::OpenHeroPanel(city);
        if (done) {
            heroes = startuptest::HeroPanel()->HeroIdList();
            slots = startuptest::HeroPanel()->HeroSlots.size();
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    std::ranges::sort(heroes);
    EXPECT_EQ(heroes, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"}));
    EXPECT_EQ(slots, 5u);
}

TEST_F(RankArenaRunTest, FiveSampleHeroesFitTheDefenceTeamsCostAndTheSaveSendsTheDefence) {
    std::vector<std::string> placed, sent;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (ArenaCommand(name)) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city, step) &&
                    city.Tap([] { return Ranked() ? PathOf(Ranked()->ParticipateButton.Get()) : std::string(); },
                             "the participate button") &&
                    city.Until([] { return startuptest::Editor(); }) && startuptest::OpenHeroPanel(city);
        done = done && startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, &placed, "1") &&
               city.Until([&] {
                   return std::find(sent.begin(), sent.end(), "refresh_arena_defence") != sent.end();
               });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    std::ranges::sort(placed);
    EXPECT_EQ(placed, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"}));
}

}  // namespace
