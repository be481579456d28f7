// The sample's challenge event in the running client: the development server's login hands out `ce_ember` in
// its fight window, the HUD's quests button opens the PVE hub, whose event banner opens the event screen on the
// player's score in the rare mode. The first stage's row opens the team editor on the mode's team, the fight
// begins and ends on the server, and the stage result shows the fight's six score parts; its continue returns
// to the event screen with the stage cleared and scored, whose ranking lists the player. In the epic mode the
// golem's lair is lost: the give-up page gives up, the server scores the lost fight, and the result shows it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "features/challengeevent/ChallengeEventResultViews.h"
#include "features/challengeevent/ChallengeEventView.h"
#include "features/quest/hub/PveChallengeEventItemView.h"
#include "features/quest/hub/PveListView.h"
#include "foundation/ui/QelToggleButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "testsupport/ChallengeEventAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace challenge_event_run_test {

using Json = nlohmann::ordered_json;
using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using testsupport::ChallengeEventAnswers;
using Status = ChallengeEventStageInfo::StageStatus;

// The hub's banner of the sample event while a person could tap it; empty otherwise.
std::string BannerPath() {
    PveListView* hub = ShownIn<PveListView>(PveListView::Name);
    PveChallengeEventItemView* banner =
        hub ? PveListView::GetChallengeEventItemById(ChallengeEventAnswers::EventId) : nullptr;
    return banner && Shown(banner->GetNode()) && banner->ModelView().HasData
               ? PathOf(banner->ChallengeEventButton.Get())
               : std::string();
}

// The event screen once its self-info reply is in; none before.
ChallengeEventView* EventScreen() {
    ChallengeEventView* view = ShownIn<ChallengeEventView>(ChallengeEventView::Name);
    return view && view->ModelView().ResponseData ? view : nullptr;
}

// The shown row of the stage at `index` of the mode shown; none while it does not show.
ChallengeEventStageItem* Row(int32_t index) {
    ChallengeEventView* view = EventScreen();
    engine::Node* list = view && view->StageList ? view->StageList->GetNode() : nullptr;
    std::vector<ChallengeEventStageItem*> rows;
    if (list) list->GetComponentsInChildren(rows);
    for (ChallengeEventStageItem* row : rows)
        if (Shown(row->GetNode()) && row->Row().Index == index) return row;
    return nullptr;
}

std::string RowPath(int32_t index, Status status) {
    ChallengeEventStageItem* row = Row(index);
    return row && row->Row().Status == status ? PathOf(row->FightButton.Get()) : std::string();
}

// The result screen once its score panel shows the fight's result; none before.
ChallengeEventStageResultView* ResultScreen() {
    ChallengeEventStageResultView* view = ShownIn<ChallengeEventStageResultView>(ChallengeEventStageResultView::Name);
    return view && Shown(view->ScorePanel.Get()) && view->ModelView().TotalScore != 0 &&
                   startuptest::TextOf(view->TotalScoreText) == std::to_string(view->ModelView().TotalScore)
               ? view
               : nullptr;
}

// The six score lines and the total of the result screen, in the order total, enemy, rare enemy, time, match,
// health, revive penalty.
std::vector<std::string> ResultLines() {
    ChallengeEventStageResultView* view = ResultScreen();
    if (!view) return {};
    std::vector<std::string> lines;
    for (const auto& text :
         {view->TotalScoreText, view->EnemyScoreText, view->RareEnemyBonusScoreText, view->TimeScoreText,
          view->MatchScoreText, view->HealthScoreText, view->RevivePunishmentScoreText})
        lines.push_back(startuptest::TextOf(text));
    return lines;
}

// The commands of the challenge event's road the client sends.
bool EventRoadCommand(const std::string& name) {
    for (const char* road : {"get_challenge_event_self_info", "get_challenge_event_leaderboard", "set_special_teams",
                             "generate_stage_resource", "stage_fight", "fight_failed"})
        if (name == road) return true;
    return false;
}

Json StoredEvent(const testsupport::PlayerStore& store) {
    const Json player = store.Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
    return player.contains("challenge_events")
               ? player["challenge_events"].value(ChallengeEventAnswers::EventId, Json())
               : Json();
}

class ChallengeEventRunTest : public startuptest::FightingServerRun {
protected:
    // From the city to the event screen: the hub and its event banner.
    static bool OpenEvent(startuptest::CityDriver& city) {
        city.ClosePopups();
        return city.TapQuests() && city.Tap(BannerPath, "the hub's event banner") &&
               city.Until([] { return EventScreen() != nullptr; });
    }

    // From a stage row to its battle: the team editor on the mode's team, its fight button, the battle page.
    static bool BeginFight(startuptest::CityDriver& city, int32_t index) {
        return city.Tap([index] { return RowPath(index, Status::CanFight); }, "the stage's row") &&
               startuptest::FightFromTheEditor(city);
    }
};

TEST_F(ChallengeEventRunTest, TheHubsBannerOpensTheEventWhoseFirstStageIsWonScoredAndRanked) {
    std::string failed, rankBefore, rankAfter, scoreAfter;
    std::vector<std::string> sent, lines;
    std::optional<Status> secondBefore, firstAfter, secondAfter;
    size_t rankingRows = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, EventRoadCommand);
        startuptest::CityDriver city{engine, step};
        bool done = OpenEvent(city) && city.Until([] { return Row(1) != nullptr; });
        if (done) {
            rankBefore = startuptest::TextOf(EventScreen()->MyRankText);
            secondBefore = Row(1)->Row().Status;
        }
        done = done && BeginFight(city, 0) &&
               startuptest::FightUntil(city, step, [] { return ResultScreen() != nullptr; });
        if (done) lines = ResultLines();
        // The continue returns to the event screen, which asks for the player's standing again.
        done =
            done &&
            city.Tap([] { return ResultScreen() ? PathOf(ResultScreen()->ContinueButton.Get()) : std::string(); },
                     "the result's continue") &&
            city.Until([] { return !ResultScreen() && Row(1) != nullptr && Row(1)->Row().Status == Status::CanFight; });
        if (done) {
            city.ClosePopups();
            firstAfter = Row(0)->Row().Status;
            secondAfter = Row(1)->Row().Status;
            rankAfter = startuptest::TextOf(EventScreen()->MyRankText);
            scoreAfter = startuptest::TextOf(EventScreen()->MyScoreText);
        }
        // The ranking lists the player alone.
        done = done &&
               city.Tap([] { return EventScreen() ? PathOf(EventScreen()->RankButton.Get()) : std::string(); },
                        "the rank button") &&
               city.Until([] {
                   auto* popup = ShownIn<ChallengeEventRankingPopupView>(ChallengeEventRankingPopupView::Name);
                   return popup && popup->ModelView().ResponseData;
               });
        if (done)
            rankingRows = ShownIn<ChallengeEventRankingPopupView>(ChallengeEventRankingPopupView::Name)
                              ->ModelView()
                              .PlayerList.size();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(rankBefore, "-");
    EXPECT_EQ(secondBefore, std::optional<Status>(Status::Locked));
    // Won: enemy 1200, rare enemy 150, time 300, match 250, health 500, no revive penalty.
    EXPECT_EQ(lines, (std::vector<std::string>{"2400", "1200", "150", "300", "250", "500", "0"}));
    EXPECT_EQ(firstAfter, std::optional<Status>(Status::FightOver));
    EXPECT_EQ(secondAfter, std::optional<Status>(Status::CanFight));
    EXPECT_EQ(rankAfter, "1");
    EXPECT_EQ(scoreAfter, "2400");
    EXPECT_EQ(rankingRows, 1u);
    // The mode's team was the player's already: the editor saves nothing and the fight begins at once.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_challenge_event_self_info", "generate_stage_resource", "stage_fight",
                                              "get_challenge_event_self_info", "get_challenge_event_leaderboard"}));
    for (const auto& request : server.Requests()) {
        if (request.name == "generate_stage_resource") {
            EXPECT_EQ(request.parameters.value("stage_id", ""), "ces_ember_1");
            EXPECT_EQ(request.parameters.value("challenge_event_id", ""), ChallengeEventAnswers::EventId);
        }
        if (request.name == "get_challenge_event_self_info") EXPECT_EQ(request.parameters.value("index", -1), 0);
    }
    // The server keeps the cleared stage and its score with the event.
    Json event = StoredEvent(*store);  // not const: a missing member reads as null, not as a throw
    EXPECT_EQ(event["stages"]["ces_ember_1"]["defaulted"], 3);
    EXPECT_EQ(event["score_per_stage"], (Json{{"ces_ember_1", 2400}}));
}

TEST_F(ChallengeEventRunTest, TheLairLostInTheEpicModeIsGivenUpAndScoredAsLost) {
    std::string failed;
    std::vector<std::string> sent, lines;
    bool gaveUpShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, EventRoadCommand);
        startuptest::CityDriver city{engine, step};
        bool done = OpenEvent(city) &&
                    city.Tap(
                        [] {
                            QelToggleButton* epic = EventScreen() ? EventScreen()->EpicToggle.Get() : nullptr;
                            return epic ? PathOf(epic->Btn.Get()) : std::string();
                        },
                        "the epic toggle") &&
                    city.Until([] { return EventScreen() && EventScreen()->ModelView().ModesIndex == 1; });
        done = done && BeginFight(city, 0);
        // The lost fight offers the give-up page, whose give-up ends the fight on the server.
        done = done && startuptest::FightUntil(city, step, [] {
                   return ShownIn<ChallengeEventGiveUpView>(ChallengeEventGiveUpView::Name) != nullptr;
               });
        gaveUpShown = done;
        done = done &&
               city.Tap(
                   [] {
                       auto* page = ShownIn<ChallengeEventGiveUpView>(ChallengeEventGiveUpView::Name);
                       return page ? PathOf(page->GiveUpButton.Get()) : std::string();
                   },
                   "the give-up") &&
               city.Until([] { return ResultScreen() != nullptr; });
        if (done) lines = ResultLines();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(gaveUpShown);
    // Lost: enemy 400, rare enemy 150, match 250; no time or health score.
    EXPECT_EQ(lines, (std::vector<std::string>{"800", "400", "150", "0", "250", "0", "0"}));
    // A lost challenge fight sends its fight end, not a fight failure.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_challenge_event_self_info", "get_challenge_event_self_info",
                                              "generate_stage_resource", "stage_fight"}));
    std::vector<int64_t> indexes;
    for (const auto& request : server.Requests())
        if (request.name == "get_challenge_event_self_info") indexes.push_back(request.parameters.value("index", -1));
    EXPECT_EQ(indexes, (std::vector<int64_t>{0, 1}));
    // The server keeps the lost fight's score and no cleared stage.
    Json event = StoredEvent(*store);  // not const: a missing member reads as null, not as a throw
    EXPECT_EQ(event["stages"], Json::object());
    EXPECT_EQ(event["score_per_stage"], (Json{{"ces_ember_lair", 800}}));
}

}  // namespace challenge_event_run_test
