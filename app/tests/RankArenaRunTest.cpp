// The ranked arena in the running client: the development server's players have the ranked arena open, so the
// sample's season is announced in the city; the HUD's arena button opens the arena list, whose ranked card opens
// the ranked arena screen on the player's standing, and its rule button opens the rule pop-up with the season's
// band rewards, all over the real socket. Its participate button opens the team editor on the ranked defence
// team; the standing has opened the arena's mission task with the sample's ranked missions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/arena/match/ArenaRecordItem.h"
#include "features/arena/match/RankArenaSearchView.h"
#include "features/arena/ranked/RankArenaBuyFightTimesPopupView.h"
#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/arena/ranked/RankArenaMissionPopupView.h"
#include "features/arena/ranked/RankArenaNoticeViews.h"
#include "features/arena/ranked/RankArenaRankPopupView.h"
#include "features/arena/ranked/RankArenaRecordsPopupView.h"
#include "features/arena/ranked/RankArenaResultView.h"
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "features/arena/ranked/RankArenaScoreChangePopupView.h"
#include "features/arena/ranked/RankArenaSeasonInheritPopupView.h"
#include "features/arena/ranked/RankArenaView.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/HeroAnswers.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::ArenaButtonPath;
using startuptest::PathOf;
using startuptest::Ranked;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;

// The arena list's ranked card once the list shows the server's answer; none before.
ArenaCardView* RankedCard() { return startuptest::ArenaListCard(&ArenaListView::SeniorArena); }

RankArenaRulePopupView* Rules() {
    RankArenaRulePopupView* view = ShownIn<RankArenaRulePopupView>(RankArenaRulePopupView::Name);
    return view && !TextOf(view->RuleText).empty() ? view : nullptr;
}

bool ArenaCommand(const std::string& name) {
    return name.find("arena") != std::string::npos || name.find("active_task") != std::string::npos;
}

// Taps the HUD's arena button, then the arena list's ranked card (its status kept in `cardStatus` when given),
// until the ranked screen shows the standing.
bool OpenRanked(startuptest::CityDriver& city, int* cardStatus = nullptr) {
    bool done = city.Tap(ArenaButtonPath, "the HUD's arena button") && city.Until([] { return RankedCard(); });
    done = done && city.UntilAnswered();
    if (done && cardStatus) *cardStatus = static_cast<int>(RankedCard()->ModelView().Status);
    return done &&
           city.Tap([] { return RankedCard() ? PathOf(RankedCard()->ClickBtn.Get()) : std::string(); },
                    "the ranked card") &&
           city.Until([] { return Ranked(); });
}

// The challenge screen once it shows the opponent; none before.
ArenaChallengeView* Challenge() {
    ArenaChallengeView* view = ShownIn<ArenaChallengeView>(ArenaChallengeView::Name);
    return view && view->ModelView().DataReady() && !TextOf(view->EnemyName).empty() ? view : nullptr;
}

// The ranked result screen once the fight-end reply is in and its next button can be tapped; none before.
RankArenaResultView* RankResult() {
    RankArenaResultView* view = ShownIn<RankArenaResultView>(RankArenaResultView::Name);
    return view && view->ModelView().FightSettlement && !PathOf(view->NextButton.Get()).empty() ? view : nullptr;
}

// The player's ranked arena id; empty without one.
std::string RankedArenaId() {
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    return user && user->RankArenaId ? *user->RankArenaId : std::string();
}

bool RankedCommand(const std::string& name) {
    return ArenaCommand(name) || name == "set_special_teams" || name.find("activity_task") != std::string::npos;
}

// Saves the ranked defence team of the five sample heroes from the ranked screen's participate button; the
// editor's close brings the ranked screen back with its fight button.
bool SaveDefence(startuptest::CityDriver& city, const std::function<void()>& step) {
    return city.Tap([] { return Ranked() ? PathOf(Ranked()->ParticipateButton.Get()) : std::string(); },
                    "the participate button") &&
           city.Until([] { return startuptest::Editor(); }) && startuptest::OpenHeroPanel(city) &&
           startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, nullptr, "1") &&
           city.Until([] { return Ranked() && !PathOf(Ranked()->GoFightButton.Get()).empty(); });
}

// From the ranked screen's fight button through the search to the challenge screen, whose team button opens
// the editor on the ranked attack team: the five sample heroes are placed and saved, back on the challenge.
bool ChallengeWithAttackTeam(startuptest::CityDriver& city, const std::function<void()>& step) {
    return city.Tap([] { return Ranked() ? PathOf(Ranked()->GoFightButton.Get()) : std::string(); },
                    "the fight button") &&
           city.Until([] { return Challenge(); }) &&
           city.Tap([] { return Challenge() ? PathOf(Challenge()->EditTeamButton.Get()) : std::string(); },
                    "the challenge's team button") &&
           // The editor opens on the team's first position, so its hero panel shows at once.
           city.Until([] { return startuptest::HeroPanel(); }) &&
           startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, nullptr, "0") &&
           city.Until([] { return Challenge() && !startuptest::Editor(); });
}

// Plays the battle by hand, each move the client's own search chooses, until the ranked result screen shows
// the fight-end reply; the moves made are counted in `moves`.
bool FightToResult(startuptest::CityDriver& city, const std::function<void()>& step, int* moves) {
    if (!city.Until([] { return BattleViewEventListener::BattleHasStart; })) return false;
    for (int frame = 0; frame < 60 * 60 * 10 && !RankResult(); ++frame) {
        std::string untouchable;
        if (app::PlayBoardMove(city.engine, &untouchable)) {
            ++*moves;
            for (int wait = 0; wait < 10; ++wait) step();
            continue;
        }
        if (!untouchable.empty()) {
            city.failed += " " + untouchable;
            return false;
        }
        step();
    }
    return city.Until([] { return RankResult(); });
}

class RankArenaRunTest : public startuptest::SessionServerRun {};

TEST_F(RankArenaRunTest, TheHudsArenaButtonLeadsThroughTheRankedCardToTheRankedScreenAndItsRules) {
    std::vector<std::string> sent, popups;
    std::string failed, status, band, score, season, fightsLine, title, rule, top;
    bool participateShown = false, fightShown = false, rankedButtonsShown = true;
    int cardStatus = -1;
    size_t rewardRows = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, ArenaCommand);
        startuptest::CityDriver city{engine, step};
        popups = city.ClosePopups();
        bool done = OpenRanked(city, &cardStatus);
        done = done && city.UntilAnswered();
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
        done = done && city.UntilAnswered();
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
    EXPECT_NE(rule.find("Free fights a day: 1."), std::string::npos) << rule;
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
        bool done = OpenRanked(city);
        done = done && city.UntilAnswered();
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
               city.UntilActive("EditTeamPage");
        done = done && city.UntilAnswered();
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
// the five sample heroes with the development server's fifth hero and the hero growth road's four
// (testsupport/HeroAnswers.h), and its five top slots.
TEST_F(RankArenaRunTest, TheDefenceEditorsFirstPositionOpensTheHeroPanelOnThePlayersHeroes) {
    std::vector<std::string> heroes;
    std::string failed;
    size_t slots = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const bool done = OpenRanked(city) &&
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
    EXPECT_EQ(heroes, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5", "hb1", "hb2", "hf1", "hf2", "hg1", "hl1",
                                                "hl2", "hl3", "hs1", "ht1"}));
    EXPECT_EQ(slots, 5u);
}

TEST_F(RankArenaRunTest, FiveSampleHeroesFitTheDefenceTeamsCostAndTheSaveSendsTheDefence) {
    std::vector<std::string> placed, sent;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, ArenaCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city) &&
                    city.Tap([] { return Ranked() ? PathOf(Ranked()->ParticipateButton.Get()) : std::string(); },
                             "the participate button") &&
                    city.Until([] { return startuptest::Editor(); }) && startuptest::OpenHeroPanel(city);
        done = done && startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, &placed, "1") &&
               city.Until([&] { return std::find(sent.begin(), sent.end(), "refresh_arena_defence") != sent.end(); }) &&
               city.UntilAnswered();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    std::ranges::sort(placed);
    EXPECT_EQ(placed, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"}));
    // The server keeps the defence with the player, for the next login to hand out.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    std::vector<std::string> kept;
    for (const auto& [slot, hero] : (*player)["arena_teams"]["1"]["heroes"].items())
        if (hero.is_string() && !hero.get<std::string>().empty()) kept.push_back(hero.get<std::string>());
    std::ranges::sort(kept);
    EXPECT_EQ(kept, placed);
}

// The whole ranked fight as a player makes it: the defence saved, the fight button's search finds the training
// bot, the challenge screen's team button sets the attack team, the fight is played move by move on the board
// and the result screen shows the development server's fight-end answer; its next button leads back to the
// ranked screen on the new score, with no score change pop-up for the fight just shown.
TEST_F(RankArenaRunTest, TheFightButtonsSearchLeadsThroughTheChallengeAndAHandPlayedFightToTheResultAndBack) {
    std::vector<std::string> sent, popupsAfter;
    std::string failed, enemy, stakes, change, total, rankedScore, normalAfter;
    std::optional<bool> won;
    int moves = 0;
    bool replayShown = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, RankedCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city) && SaveDefence(city, step) && ChallengeWithAttackTeam(city, step);
        if (done) {
            enemy = TextOf(Challenge()->EnemyName);
            stakes = Challenge()->RankingScore ? Challenge()->RankingScore->text : "";
        }
        done = done &&
               city.Tap([] { return Challenge() ? PathOf(Challenge()->FightButton.Get()) : std::string(); },
                        "the challenge's fight button") &&
               FightToResult(city, step, &moves);
        if (done) {
            RankArenaResultView& view = *RankResult();
            won = view.ModelView().Win;
            change = TextOf(view.ChangeScoreText);
            total = TextOf(view.TotalScoreText);
            replayShown = Shown(view.BattleReplayBtn ? view.BattleReplayBtn->GetNode() : nullptr);
        }
        done = done &&
               city.Tap([] { return RankResult() ? PathOf(RankResult()->NextButton.Get()) : std::string(); },
                        "the result's next button") &&
               city.Until([] { return Ranked(); });
        done = done && city.UntilAnswered();
        if (done) {
            rankedScore = TextOf(Ranked()->RankScoreRangeText);
            normalAfter = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal).value_or("-");
            if (auto popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup))
                popupsAfter.push_back(*popup);
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    using testsupport::RankArenaAnswers;
    EXPECT_EQ(enemy, RankArenaAnswers::BotName);
    EXPECT_EQ(stakes, "+25/25");
    EXPECT_GT(moves, 0);
    ASSERT_TRUE(won.has_value());
    const int32_t score = RankArenaAnswers::StartScore + (*won ? 25 : -25);
    EXPECT_EQ(change, *won ? "<color=#98FD79>Score +25</color>" : "<color=#FF7D55>Score -25</color>");
    EXPECT_EQ(total, std::to_string(score) + "/2000");
    EXPECT_EQ(rankedScore, std::to_string(score) + "/2000");
    EXPECT_EQ(normalAfter, RankArenaView::Name);
    EXPECT_EQ(popupsAfter, std::vector<std::string>{}) << "no score change pop-up for the fight just shown";
    // The ranked fights' battle logs are open, and the server keeps the fight's log against the bot.
    EXPECT_TRUE(replayShown);
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    const nlohmann::ordered_json logs = player->value("battle_logs", nlohmann::ordered_json::array());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].value("enemy_player_id", ""), RankArenaAnswers::BotId);
    EXPECT_EQ(logs[0]["log"].value("FightType", 0), static_cast<int32_t>(FightType::RankingArena));
    EXPECT_EQ(logs[0]["log"].value("IsWin", !*won), *won);
    // Saving the defence brings the ranked screen back, which asks for the standing again; clearing the screens
    // for the battle shows the ranked screen and the arena list once more on the way, and each asks again.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "create_active_task", "get_rank_arena_data",
                                              "refresh_arena_defence", "get_rank_arena_data", "rank_arena_search",
                                              "set_special_teams", "rank_arena_fight_begin", "get_rank_arena_data",
                                              "get_arena_list", "rank_arena_fight_end", "get_rank_arena_data"}));
}

// Once the defence is saved the ranked screen's buttons lead to its pop-ups, each closed by its close control:
// the missions pop-up refreshes the arena's mission task and shows its cards, the rank pop-up shows the
// development server's standings, which rank nobody, and the records pop-up the empty mark of a player who
// has not fought, and once the server has pushed a defence record, that record.
TEST_F(RankArenaRunTest, TheRankedScreensMissionRankAndRecordButtonsOpenTheirPopups) {
    std::vector<std::string> sent, cards, progress;
    std::string failed, myRank, myScore;
    std::vector<std::string> recordNames;
    bool missionGoShown = true, rankEmpty = false, recordsEmpty = false, recordGridShown = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city) && SaveDefence(city, step);
        auto sending = startuptest::RecordSentIf(sent, RankedCommand);
        const auto closePopup = [&](const char* name) {
            return city.CloseScreen(name, std::string("the close of ") + name);
        };
        // The missions: one card a mission once the refreshed task is in.
        const auto missionCards = [] {
            std::map<int, RankArenaMissionItemView*> byIndex;
            auto* popup = ShownIn<RankArenaMissionPopupView>(RankArenaMissionPopupView::Name);
            engine::LoopGridView* grid = popup && !Shown(popup->WaitContent.Get()) ? popup->MissionGrid.Get() : nullptr;
            if (grid)
                for (const auto& [index, cell] : grid->ShownItems())
                    if (auto* card = cell->GetComponent<RankArenaMissionItemView>(); card && Shown(card->GetNode()))
                        byIndex[index] = card;
            std::vector<RankArenaMissionItemView*> shown;
            for (const auto& [index, card] : byIndex) shown.push_back(card);
            return shown;
        };
        done = done &&
               city.Tap(
                   [] {
                       return Ranked() && Ranked()->RewardButton ? PathOf(Ranked()->RewardButton->Btn.Get())
                                                                 : std::string();
                   },
                   "the reward button") &&
               city.Until([&] { return missionCards().size() == 2; });
        if (done)
            for (RankArenaMissionItemView* card : missionCards()) {
                cards.push_back(card->GetNode()->Name());
                progress.push_back(TextOf(card->ProgressText));
                missionGoShown = missionGoShown && Shown(card->GoToButton ? card->GoToButton->GetNode() : nullptr);
            }
        done =
            done && closePopup(RankArenaMissionPopupView::Name) &&
            city.Tap([] { return Ranked() ? PathOf(Ranked()->RankButton.Get()) : std::string(); }, "the rank button") &&
            city.Until([] {
                auto* popup = ShownIn<RankArenaRankPopupView>(RankArenaRankPopupView::Name);
                return popup && Shown(popup->InfoContent.Get());
            });
        if (done) {
            auto* popup = ShownIn<RankArenaRankPopupView>(RankArenaRankPopupView::Name);
            myRank = TextOf(popup->MyRank);
            myScore = TextOf(popup->MyScore);
            rankEmpty = Shown(popup->EmptyContent.Get());
        }
        done = done && closePopup(RankArenaRankPopupView::Name) &&
               city.Tap([] { return Ranked() ? PathOf(Ranked()->RecordButton.Get()) : std::string(); },
                        "the record button") &&
               city.Until([] { return ShownIn<RankArenaRecordsPopupView>(RankArenaRecordsPopupView::Name); });
        done = done && city.UntilAnswered();
        if (done) {
            auto* popup = ShownIn<RankArenaRecordsPopupView>(RankArenaRecordsPopupView::Name);
            recordsEmpty = Shown(popup->EmptyMark.Get());
            recordGridShown = Shown(popup->RecordGrid ? popup->RecordGrid->GetNode() : nullptr);
        }
        done = done && closePopup(RankArenaRecordsPopupView::Name);
        // The server tells of the training bot's fight against the player's defence: the records list it.
        if (done) {
            const std::string arena = "1_" + RankedArenaId();
            server.Push("push_arena_defence_record", {{"record",
                                                       {{"id", "ranked_record_1"},
                                                        {"arena_id", arena},
                                                        {"target", testsupport::RankArenaAnswers::BotId},
                                                        {"name", testsupport::RankArenaAnswers::BotName},
                                                        {"time", kServerTime},
                                                        {"win", true},
                                                        {"attacker_id", testsupport::RankArenaAnswers::BotId}}}});
        }
        const auto recordRows = [] {
            std::vector<ArenaRecordItem*> rows;
            auto* popup = ShownIn<RankArenaRecordsPopupView>(RankArenaRecordsPopupView::Name);
            engine::LoopGridView* grid = popup ? popup->RecordGrid.Get() : nullptr;
            if (grid && Shown(grid->GetNode()))
                for (const auto& [index, cell] : grid->ShownItems())
                    if (auto* row = cell->GetComponent<ArenaRecordItem>(); row && Shown(row->GetNode()))
                        rows.push_back(row);
            return rows;
        };
        done = done && city.Until([] {
            const UserData* user = UserDataUpdateManager::UserDataInstance.get();
            return user && user->OriginalArenaRecords && user->OriginalArenaRecords->contains("ranked_record_1");
        }) &&
               city.Tap([] { return Ranked() ? PathOf(Ranked()->RecordButton.Get()) : std::string(); },
                        "the record button") &&
               city.Until([&] { return !recordRows().empty(); });
        done = done && city.UntilAnswered();
        if (done)
            for (ArenaRecordItem* row : recordRows()) recordNames.push_back(TextOf(row->Name));
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(cards, (std::vector<std::string>{"ActiveTaskCardra_fight_3", "ActiveTaskCardra_win_1"}));
    // Both under way, in the design's order, each with its way to the ranked screen.
    EXPECT_EQ(progress, (std::vector<std::string>{"Progress: 0/3", "Progress: 0/1"}));
    EXPECT_TRUE(missionGoShown);
    EXPECT_EQ(myRank, "Unranked");
    EXPECT_EQ(myScore, std::to_string(testsupport::RankArenaAnswers::StartScore));
    EXPECT_TRUE(rankEmpty);
    EXPECT_TRUE(recordsEmpty);
    EXPECT_FALSE(recordGridShown);
    EXPECT_EQ(recordNames, std::vector<std::string>{testsupport::RankArenaAnswers::BotName});
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_activity_task", "get_arena_rank_list"}));
}

// A player who has used up the day's free fights, as the development server stores him between two runs: the
// fights line is red, the fight button opens the purchase pop-up at the day's first price, and its confirmation
// with exactly that many gems buys the purchase's fights, tells so and closes.
TEST_F(RankArenaRunTest, WithTheDaysFightsUsedUpTheFightButtonOpensThePurchaseWhoseConfirmationBuysTheFights) {
    options.inCity = [](engine::Engine&, const std::function<void()>&) { return 0; };
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << out.str() << err.str();
    const std::string id = std::to_string(testsupport::StartupAnswers::FirstPlayerId);
    std::optional<nlohmann::ordered_json> player = store->Load(id);
    ASSERT_TRUE(player);
    // The day's fights gone until tomorrow's reset, no purchase made, gems for the first purchase only, and a
    // ranked defence team of the player's five heroes with their troops.
    (*player)["rank_arena_fight_times"] = 0;
    (*player)["rank_arena_fight_time"] = kServerTime + 86'400;
    (*player)["rank_arena_buy_times"] = 0;
    (*player)["channel_gem"] = {{"free", 50}, {"google", 0}};
    nlohmann::ordered_json& defence = (*player)["arena_teams"]["1"];
    int position = 0;
    auto troop = (*player)["troops"].begin();
    for (auto hero = (*player)["heroes"].begin(); hero != (*player)["heroes"].end() && position < 5;
         ++hero, ++troop, ++position) {
        defence["heroes"][std::to_string(position)] = hero.key();
        defence["troops"][std::to_string(position)] = troop.key();
    }
    ASSERT_EQ(position, 5);
    store->Save(id, *player);

    std::vector<std::string> sent, tips;
    std::string failed, before, after, desc, left, top;
    bool closed = false;
    int32_t bought = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        auto sending = startuptest::RecordSentIf(sent, RankedCommand);
        auto telling = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [&](const std::string& text, bool) { tips.push_back(text); });
        const auto purchase = [] {
            auto* popup = ShownIn<RankArenaBuyFightTimesPopupView>(RankArenaBuyFightTimesPopupView::Name);
            return popup && !TextOf(popup->Desc).empty() ? popup : nullptr;
        };
        bool done = OpenRanked(city);
        if (done) before = TextOf(Ranked()->LeftTimeText);
        done = done &&
               city.Tap([] { return Ranked() ? PathOf(Ranked()->GoFightButton.Get()) : std::string(); },
                        "the fight button") &&
               city.Until([&] { return purchase(); });
        if (done) {
            desc = TextOf(purchase()->Desc);
            left = TextOf(purchase()->LeftTimes);
            top = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup).value_or("-");
        }
        done = done &&
               city.Tap([&] { return purchase() ? PathOf(purchase()->ConfirmButton.Get()) : std::string(); },
                        "the purchase's confirm button") &&
               city.Until([&] { return !purchase() && !sent.empty(); });
        done = done && city.UntilAnswered();
        if (done) {
            closed = !Shown(UiLayer::GetUiNode(RankArenaBuyFightTimesPopupView::Name));
            after = Ranked() ? TextOf(Ranked()->LeftTimeText) : "-";
            if (const UserData* user = UserDataUpdateManager::UserDataInstance.get()) bought = user->RankArenaBuyTimes;
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    EXPECT_EQ(before, "<color=#FF7D55>0/1</color>");
    EXPECT_EQ(top, RankArenaBuyFightTimesPopupView::Name);
    EXPECT_EQ(desc, "Buy 5 fights for 50 gems?");
    EXPECT_EQ(left, "Purchases left: 2/2");
    // The development server keeps no mission task, so the standing opens it again on the second run.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_arena_list", "create_active_task", "get_rank_arena_data",
                                              "buy_rank_arena_fight_times"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"Bought"}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(after, "<color=#98FD79>5/1</color>");
    EXPECT_EQ(bought, 1);
    // The server made the same purchase on the stored player.
    player = store->Load(id);
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["rank_arena_buy_times"], 1);
    EXPECT_EQ((*player)["rank_arena_fight_times"], 5);
    EXPECT_EQ((*player)["channel_gem"], (nlohmann::ordered_json{{"free", 0}, {"google", 0}}));
}

// A season change while the player is away: the ranked screen was last seen at the starting score, then the
// development server begins the next season, which carries the score over less its inheritance loss. The next
// opening from the arena list shows the inheritance pop-up on its inheritance panel, the last season's band
// with its reward and the new one, and once it is confirmed the score change since the last visit.
TEST_F(RankArenaRunTest, ANewSeasonShowsTheInheritanceAndThenTheScoreChangeSinceTheLastVisit) {
    const std::shared_ptr<testsupport::RankArenaStandings> standings = testsupport::RankArenaAnswers::Serve(server);
    std::vector<std::string> popups;
    std::string failed, lastBand, lastRange, newBand, newRange, score, change, season, band;
    float lastRate = -1, newRate = -1;
    size_t rewards = 0;
    bool inheritPanel = false, lastPanel = true;
    const auto inherit = [] {
        auto* view = ShownIn<RankArenaSeasonInheritPopupView>(RankArenaSeasonInheritPopupView::Name);
        return view && Shown(view->InheritPanel.Get()) ? view : nullptr;
    };
    const auto scoreChange = [] {
        auto* view = ShownIn<RankArenaScoreChangePopupView>(RankArenaScoreChangePopupView::Name);
        return view && !TextOf(view->ChangeScore).empty() ? view : nullptr;
    };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        // The first visit keeps the score it shows.
        bool done = OpenRanked(city);
        // What was sent answered and handled first; then a pop-up that must not come is no race.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 30; ++i) step();
        if (done)
            if (auto popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup)) popups.push_back(*popup);
        done = done &&
               city.Tap(
                   [] {
                       const engine::Node* control = Ranked() ? app::CloseControl(*Ranked()->GetNode()) : nullptr;
                       return control ? control->Path() : std::string();
                   },
                   "the ranked screen's close") &&
               city.Until([] { return !Ranked() && RankedCard(); });
        if (done) testsupport::RankArenaAnswers::BeginNextSeason(*standings);
        done = done &&
               city.Tap([] { return RankedCard() ? PathOf(RankedCard()->ClickBtn.Get()) : std::string(); },
                        "the ranked card") &&
               city.Until([&] { return inherit(); });
        done = done && city.UntilAnswered();
        if (done) {
            RankArenaSeasonInheritPopupView& view = *inherit();
            inheritPanel = Shown(view.InheritPanel.Get());
            lastPanel = Shown(view.LastSeasonInfoPanel.Get());
            lastBand = TextOf(view.LastSeasonRankNameText);
            lastRange = TextOf(view.LastSeasonScoreRangeText);
            lastRate = view.LastSeasonScoreSlider ? view.LastSeasonScoreSlider->Value() : -1;
            newBand = TextOf(view.CurrentRankNameText);
            newRange = TextOf(view.CurrentSeasonScoreRangeText);
            newRate = view.CurrentSeasonScoreSlider ? view.CurrentSeasonScoreSlider->Value() : -1;
            // The reward list sits on the last season's panel, hidden by now: what it was given.
            const std::shared_ptr<Yield>& reward = view.ModelView().LastSeasonReward;
            rewards = reward ? reward->Items.size() : 0;
        }
        done = done &&
               city.Tap([&] { return inherit() ? PathOf(inherit()->ConfirmButton.Get()) : std::string(); },
                        "the inheritance's confirm button") &&
               city.Until([&] { return scoreChange(); });
        if (done) {
            score = TextOf(scoreChange()->Score);
            change = TextOf(scoreChange()->ChangeScore);
        }
        done = done &&
               city.Tap(
                   [&] {
                       const engine::Node* control =
                           scoreChange() ? app::CloseControl(*scoreChange()->GetNode()) : nullptr;
                       return control ? control->Path() : std::string();
                   },
                   "the score change's close") &&
               city.Until([&] { return !scoreChange() && Ranked(); });
        // What was sent answered and handled first; then a pop-up that must not come is no race.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 30; ++i) step();
        if (done) {
            if (auto popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup)) popups.push_back(*popup);
            season = TextOf(Ranked()->CurrentSeasonTitleText);
            band = TextOf(Ranked()->CurrentRankText);
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str();
    using testsupport::RankArenaAnswers;
    // Nothing to tell on the first visit, nor once both pop-ups are closed.
    EXPECT_EQ(popups, std::vector<std::string>{});
    EXPECT_TRUE(inheritPanel);
    EXPECT_FALSE(lastPanel);
    // The last season in band "3" (1000 to 1999) with its season reward; the new one in band "4" (0 to 999).
    EXPECT_EQ(lastBand, "Diamond");
    EXPECT_EQ(lastRange, "1000/2000");
    EXPECT_FLOAT_EQ(lastRate, 0.0f);
    EXPECT_EQ(rewards, 1u);
    EXPECT_EQ(newBand, "Gold");
    EXPECT_EQ(newRange, "900/1000");
    EXPECT_NEAR(newRate, 900.0f / 999.0f, 1e-6);
    EXPECT_EQ(score, std::to_string(RankArenaAnswers::StartScore - RankArenaAnswers::SeasonInheritLoss));
    EXPECT_EQ(change, "<color=#FF7D55>(-100)</color>");
    // The title counts the design's seasons, of which the sample schedule has one.
    EXPECT_EQ(season, "Season 1");
    EXPECT_EQ(band, "Gold");
}

// A challenge left without fighting keeps the opponent locked: the next press of the fight button asks the
// server for the locked opponent itself, without the matchmaking screen, and its answer opens the challenge
// screen on the same opponent at once.
TEST_F(RankArenaRunTest, AChallengeLeftWithoutFightingKeepsItsOpponentForTheNextFightButtonPress) {
    std::vector<std::string> sent;
    std::string failed, lock, enemy;
    bool searchShownAgain = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city) && SaveDefence(city, step);
        auto sending = startuptest::RecordSentIf(sent, RankedCommand);
        const auto fight = [] { return Ranked() ? PathOf(Ranked()->GoFightButton.Get()) : std::string(); };
        done = done && city.Tap(fight, "the fight button") && city.Until([] { return Challenge(); }) &&
               city.Tap([] { return Challenge() ? PathOf(Challenge()->FunctionalCloseBtn.Get()) : std::string(); },
                        "the challenge's close button") &&
               city.Until([] { return !Challenge() && Ranked(); });
        if (done)
            if (const UserData* user = UserDataUpdateManager::UserDataInstance.get())
                lock = user->RankArenaLockPlayerId;
        done = done && city.Tap(fight, "the fight button again") && city.Until([&] {
            searchShownAgain = searchShownAgain || Shown(UiLayer::GetUiNode(RankArenaSearchView::Name));
            return Challenge();
        });
        if (done) enemy = TextOf(Challenge()->EnemyName);
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    using testsupport::RankArenaAnswers;
    EXPECT_EQ(lock, RankArenaAnswers::BotId);
    EXPECT_FALSE(searchShownAgain);
    EXPECT_EQ(enemy, RankArenaAnswers::BotName);
    // The closed challenge brings the ranked screen back, which asks for the standing again.
    EXPECT_EQ(sent, (std::vector<std::string>{"rank_arena_search", "get_rank_arena_data", "rank_arena_search"}));
    std::vector<nlohmann::ordered_json> searches;
    for (const testsupport::GameServer::Request& request : server.Requests())
        if (request.name == "rank_arena_search")
            searches.push_back({{"try_times", request.parameters.value("try_times", -1)},
                                {"search_again", request.parameters.value("search_again", true)}});
    ASSERT_EQ(searches.size(), 2u);
    for (const nlohmann::ordered_json& search : searches)
        EXPECT_EQ(search, (nlohmann::ordered_json{{"try_times", 1}, {"search_again", false}}));
}

// A player whose ranked teams are both set opens the ranked screen from the arena list: when the attack team
// outweighs the defence by more than the season's notice ratio (20 %), the power notice suggests strengthening
// the defence, once for the opening, and its confirm closes it; teams of the same heroes bring no notice. The
// development server's newcomer, whose defence holds four of the attack's five heroes, meets it.
struct PowerNoticeCase {
    const char* what;
    // The defence's five heroes over the sample troops; none keeps the newcomer's own ranked teams.
    std::vector<std::string> defence;
    bool notice;
};

class RankArenaPowerNoticeRunTest : public startuptest::SessionServerRun,
                                    public testing::WithParamInterface<PowerNoticeCase> {};

TEST_P(RankArenaPowerNoticeRunTest, AnAttackTeamFarAboveTheDefenceBringsThePowerNoticeOnOpening) {
    const PowerNoticeCase& c = GetParam();
    store->ChangeNewPlayers([&c](nlohmann::ordered_json& player) {
        using testsupport::RankArenaAnswers;
        RankArenaAnswers::AddRankedTeams(player);
        if (c.defence.empty()) return;
        nlohmann::ordered_json& team = player["arena_teams"][RankArenaAnswers::RankedDefenceTeam];
        team = RankArenaAnswers::SampleTeam(RankArenaAnswers::RankedDefenceTeam);
        for (size_t i = 0; i < c.defence.size(); ++i) team["heroes"][std::to_string(i)] = c.defence[i];
    });
    bool shown = false, closed = false;
    std::string failed;
    const auto notice = [] { return ShownIn<RankArenaNoticeTeamPowerView>(RankArenaNoticeTeamPowerView::Name); };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenRanked(city);
        // The notice comes after the standing's pop-ups, of which this player has none.
        for (int i = 0; done && i < 60 && !notice(); ++i) step();
        shown = done && notice();
        if (shown)
            done = city.Tap([&] { return notice() ? PathOf(notice()->ConfirmBtn.Get()) : std::string(); },
                            "the notice's confirm") &&
                   city.Until([&] { return !notice() && Ranked(); });
        // Once closed it stays closed while the screen is open.
        for (int i = 0; done && i < 60 && !notice(); ++i) step();
        closed = done && !notice();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str();
    EXPECT_EQ(shown, c.notice);
    EXPECT_TRUE(closed);
}

using testsupport::HeroAnswers;
INSTANTIATE_TEST_SUITE_P(
    Teams, RankArenaPowerNoticeRunTest,
    testing::Values(PowerNoticeCase{"LowLevelDefence",
                                    {HeroAnswers::BreakHero, HeroAnswers::BreakCopy, HeroAnswers::FoodHeroes[0],
                                     HeroAnswers::FoodHeroes[1], HeroAnswers::GrowHero},
                                    true},
                    PowerNoticeCase{"SameHeroes", {"h1", "h2", "h3", "h4", "h5"}, false},
                    PowerNoticeCase{"NewcomersOwnTeams", {}, true}),
    [](const testing::TestParamInfo<PowerNoticeCase>& info) { return std::string(info.param.what); });

}  // namespace
