// The tournament in the running client: the sample season is in its sign-up days, so it is announced in the
// city; the HUD's arena button opens the arena list, whose tournament card opens the tournament screen on the
// server's standing, over the real socket. A player not yet signed up sees the sign-up panel, whose button
// opens the team editor on the tournament's defence team. On a clock shortly before the season's fights, a
// player signs up, watches the screen pass into the first fight day, and fights through matchmaking and the
// challenge screen to the result screen, the records and, after losing every allowed fight, the revival. A
// sign-up kept in the development server's data folder fights in a later run on a server clock set to a fight
// day, as ./dev run --at sets it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/presentation/BattleUiView.h"
#include "features/arena/challenge/ArenaChallengeModelView.h"
#include "features/arena/challenge/ArenaChallengeView.h"
#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/arena/tournament/TournamentRecordPopupView.h"
#include "features/arena/tournament/TournamentResultView.h"
#include "features/arena/tournament/TournamentRewardPopupView.h"
#include "features/arena/tournament/TournamentView.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/Utility.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/ServerClock.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TempDir.h"
#include "testsupport/TournamentAnswers.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/UiYieldItemWithCanvasGroup.h"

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

// From the city: the tournament screen by the HUD's arena button and the arena list's card.
bool OpenTournament(startuptest::CityDriver& city) {
    return startuptest::OpenArenaCard(city, &ArenaListView::TournamentArena, "the tournament card") &&
           city.Until([] { return Tournament(); });
}

// From the city: the tournament screen and the sign-up with the five sample heroes as the defence team, until
// the screen shows the signed-up player's panel.
bool SignUp(startuptest::CityDriver& city, const std::function<void()>& step, std::vector<std::string>* placed) {
    return OpenTournament(city) &&
           city.Tap([] { return Tournament() ? PathOf(Tournament()->ApplyButton.Get()) : std::string(); },
                    "the sign-up button") &&
           city.Until([] { return startuptest::Editor(); }) && startuptest::OpenHeroPanel(city) &&
           startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, placed, "3") &&
           city.Until([] { return Tournament() && Shown(Tournament()->ApplyContent.Get()); });
}

class TournamentRunTest : public startuptest::SessionServerRun {};

TEST_F(TournamentRunTest, TheArenaListsTournamentCardOpensTheSignUpPanelWhoseButtonEditsTheDefenceTeam) {
    std::vector<std::string> sent, popups;
    std::string failed, setting, day, countdownKey, applyInfo, editor, team;
    int cardStatus = -1, status = -1, mode = -1, kind = -1;
    bool signUpShown = false, playerPanelShown = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, TournamentCommand);
        startuptest::CityDriver city{engine, step};
        // The announcement may wait for the queue's next pass (a pass opens ten entries).
        const auto announced = [] {
            return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup) ==
                   std::optional<std::string>("TournamentPopupView");
        };
        popups = city.ClosePopupsUntil(announced);
        for (const std::string& closed : city.ClosePopups()) popups.push_back(closed);
        if (const UserData* user = UserDataUpdateManager::UserDataInstance.get(); user && user->GdsTournamentSetting)
            setting = user->GdsTournamentSetting->Id;
        bool done = city.Tap(ArenaButtonPath, "the HUD's arena button") && city.Until([] { return TournamentCard(); });
        if (done) cardStatus = static_cast<int>(TournamentCard()->ModelView().Status);
        done = done &&
               city.Tap([] { return TournamentCard() ? PathOf(TournamentCard()->ClickBtn.Get()) : std::string(); },
                        "the tournament card") &&
               city.Until([] { return Tournament(); });
        done = done && city.UntilAnswered();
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
               city.UntilActive("EditTeamPage");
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
        auto sending = startuptest::RecordSentIf(sent, TournamentCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const bool done = SignUp(city, step, &placed) && city.Until([&] {
            return std::find(sent.begin(), sent.end(), "tournament_apply") != sent.end();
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

// The reward pop-up of the sign-up days: one row per rank level of the sample, nobody ranked, and each row's
// display showing its first draw cell by cell on the frames' real time.
TEST_F(TournamentRunTest, TheRewardButtonListsEachRankLevelsRandomRewardsAndPlaysTheirDraws) {
    std::string failed, mine;
    std::vector<std::string> levels, titles;
    std::vector<int> cells;
    bool marked = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto rewards = [] {
            auto* view = ShownIn<TournamentRewardPopupView>(TournamentRewardPopupView::Name);
            return view && view->Rows().size() == 2 ? view : nullptr;
        };
        bool done = OpenTournament(city) &&
                    city.Tap([] { return Tournament() ? PathOf(Tournament()->RewardButton.Get()) : std::string(); },
                             "the reward button") &&
                    city.Until(rewards);
        // The fade-in of a draw's cells: 0.2 s apart, each visible within its second.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 90; ++i) step();
        if (done) {
            mine = TextOf(rewards()->MyRewardText);
            marked = false;
            for (const auto& row : rewards()->Rows()) {
                levels.push_back(TextOf(row->LevelText));
                titles.push_back(TextOf(row->TitleText));
                marked = marked || Shown(row->MyLevelMark.Get());
                int visible = 0;
                for (const auto& cell : row->Cells())
                    visible += Shown(cell->GetNode()) && cell->CanvasGroup && cell->CanvasGroup->alpha > 0 ? 1 : 0;
                cells.push_back(visible);
            }
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(mine, "Nobody ranked yet");
    EXPECT_FALSE(marked) << "no level is the unranked player's";
    EXPECT_EQ(levels, (std::vector<std::string>{"Top 9", "Next 90"}));
    // The top level's second group may drop nothing: one or two rewards.
    EXPECT_EQ(titles, (std::vector<std::string>{"1-2 random rewards", "1 random rewards"}));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_GE(cells[0], 1);
    EXPECT_LE(cells[0], 2);
    EXPECT_EQ(cells[1], 1);
}

// ---- The fight days.

using testsupport::TournamentAnswers;

using startuptest::DeviceClockRun;

// The run on a clock two minutes before the sample season's fights: time to sign up, then the fights begin.
class TournamentFightRunTest : public DeviceClockRun {
protected:
    static constexpr int64_t kClock = TournamentAnswers::FightStart - 120;

    void SetUp() override {
        SessionServerRun::SetUp();
        // The development server's answers scripted again on this clock (each wire name keeps its last script),
        // and the device's clock beside the server's.
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, kClock * 1000);
        testsupport::SessionAnswers::Serve(server, store, kClock);
        UseDeviceClock(kClock);
    }
};

template <class View>
View* Screen(const char* name) {
    View* view = ShownIn<View>(name);
    return view && view->ModelView().DataReady() ? view : nullptr;
}

// Taps a button of a screen once the screen shows it.
template <class View>
bool TapButton(startuptest::CityDriver& city, const char* screen, engine::Ref<engine::Button> View::*button,
               const std::string& what) {
    return city.Tap(
        [screen, button] {
            View* view = ShownIn<View>(screen);
            return view ? PathOf((view->*button).Get()) : std::string();
        },
        what);
}

// The result screen once it shows the settlement; none while it waits.
TournamentResultView* TournamentResult() {
    TournamentResultView* view = ShownIn<TournamentResultView>(TournamentResultView::Name);
    return view && Shown(view->InfoContent.Get()) ? view : nullptr;
}

int ShownCount(const std::vector<engine::NodeRef>& nodes) {
    int count = 0;
    for (const engine::NodeRef& node : nodes) count += Shown(node.Get()) ? 1 : 0;
    return count;
}

int GridCells(const engine::LoopGridView* grid) {
    int count = 0;
    if (grid && Shown(grid->GetNode()))
        for (const auto& [index, cell] : grid->ShownItems()) count += Shown(cell.Get()) ? 1 : 0;
    return count;
}

// From the city: the sign-up, then the clock moved on past the fight start until the screen shows the fights.
bool SignUpAndReachTheFights(startuptest::CityDriver& city, const std::function<void()>& step,
                             engine::ManualClock& clock) {
    const bool done = SignUp(city, step, nullptr);
    for (int i = 0; done && i < 200 && Foundation::Utility::GetServerTimeStamp() <= TournamentAnswers::FightStart;
         ++i) {
        clock.Advance(1.0);
        step();
    }
    return done &&
           city.Until([] { return Tournament() && Tournament()->ModelView().Status == ArenaStatus::InProgress; });
}

// From the tournament screen: the fight button, the matchmaking, and the challenge screen with the bot.
bool OpenChallenge(startuptest::CityDriver& city) {
    const bool done = city.Tap([] { return Tournament() ? PathOf(Tournament()->FightButton.Get()) : std::string(); },
                               "the fight button") &&
                      city.Until([] { return Screen<ArenaChallengeView>(ArenaChallengeView::Name); });
    // The matchmaking hands over to the challenge screen and closes itself first; the screen shows the bot.
    return done && city.Until([] {
        ArenaChallengeView* view = Screen<ArenaChallengeView>(ArenaChallengeView::Name);
        return view && view->ModelView().DataReady() && !TextOf(view->EnemyName).empty() &&
               !startuptest::ShownScreen(ArenaMatchOpponentPopView::Name);
    });
}

// In the team editor: its hero panel, which the editor may show at once.
bool ReachHeroPanel(startuptest::CityDriver& city) {
    if (!city.Until([] { return startuptest::HeroPanel() || !startuptest::FirstTeamPositionPath().empty(); }))
        return false;
    return startuptest::HeroPanel() || startuptest::OpenHeroPanel(city);
}

// On the challenge screen: the attack team of the five sample heroes, set in the team editor.
bool EditAttackTeam(startuptest::CityDriver& city, const std::function<void()>& step,
                    std::vector<std::string>* placed) {
    return TapButton(city, ArenaChallengeView::Name, &ArenaChallengeView::EditTeamButton,
                     "the challenge's team button") &&
           city.Until([] { return startuptest::Editor(); }) && ReachHeroPanel(city) &&
           startuptest::PlaceHeroesAndSave(city, step, {"h1", "h2", "h3", "h4", "h5"}, placed, "0") &&
           city.Until([] { return Screen<ArenaChallengeView>(ArenaChallengeView::Name); });
}

bool StartFight(startuptest::CityDriver& city) {
    return TapButton(city, ArenaChallengeView::Name, &ArenaChallengeView::FightButton,
                     "the challenge's fight button") &&
           city.Until(
               [] { return BattleViewEventListener::BattleHasStart && ShownIn<BattleUiView>(BattleUiView::Name); });
}

// In the battle: the quit button and the flee of its dialogue, which loses the fight.
bool Flee(startuptest::CityDriver& city) {
    return TapButton(city, BattleUiView::Name, &BattleUiView::QuitButton, "the battle's quit button") &&
           TapButton(city, CommonDialogue::Name, &CommonDialogue::Button1, "the dialogue's flee button");
}

// From the result screen, its continue button back to the tournament screen.
bool Continue(startuptest::CityDriver& city) {
    return city.Tap(
               [] { return TournamentResult() ? PathOf(TournamentResult()->ContinueFightBtn.Get()) : std::string(); },
               "the result's continue button") &&
           city.Until([] { return Tournament() && !ShownIn<TournamentResultView>(TournamentResultView::Name); });
}

TEST_F(TournamentFightRunTest, AFightFromMatchmakingEndsOnTheResultScreenAndIsListedInTheRecords) {
    std::vector<std::string> sent, placed;
    std::string failed, day, countdownKey, enemy, myAlliance, enemyAlliance, kills, difficulty, total, score, rank,
        attackKey, attackValue, defenceKey, defenceValue, replayedTotal;
    bool won = false, defeatShown = true, emptyAttack = true, emptyDefence = true;
    int slots = -1, marks = -1, attackCells = -1, defenceCells = -1, fightsLeft = -1, unseenBefore = -1,
        unseenAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (TournamentCommand(name) || name == "change_flag") sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = SignUpAndReachTheFights(city, step, *clock);
        if (done) {
            day = TextOf(Tournament()->FightDayText);
            countdownKey = TextOf(Tournament()->CountDownKeyText);
        }
        done = done && OpenChallenge(city) && EditAttackTeam(city, step, &placed) && StartFight(city) &&
               startuptest::FightUntil(city, step, [] { return TournamentResult(); });
        done = done && city.UntilAnswered();
        if (done) {
            TournamentResultView& view = *TournamentResult();
            won = Shown(view.WinNode.Get());
            defeatShown = Shown(view.LoseNode.Get());
            enemy = TextOf(view.EnemyName);
            myAlliance = TextOf(view.MyAllianceName);
            enemyAlliance = TextOf(view.EnemyAllianceName);
            kills = TextOf(view.DefeatEnemiesScore);
            difficulty = TextOf(view.DifficultyScore);
            total = TextOf(view.TotalScore);
            slots = ShownCount(view.DefeatItems);
            marks = ShownCount(view.DefeatMarks);
        }
        // The replay: the result screen goes while the fight plays again and comes back with the same settlement.
        done = done && TapButton(city, TournamentResultView::Name, &TournamentResultView::BattleReplayBtn,
                                 "the result's replay button");
        done = done && city.Until([] { return !ShownIn<TournamentResultView>(TournamentResultView::Name); });
        for (int i = 0; done && i < 60 * 60 * 5 && !TournamentResult(); ++i) step();
        if (done && TournamentResult()) replayedTotal = TextOf(TournamentResult()->TotalScore);
        done = done && Continue(city) && city.Until([] { return TextOf(Tournament()->ScoreText) != "-"; });
        if (done) {
            score = TextOf(Tournament()->ScoreText);
            rank = TextOf(Tournament()->RankText);
            fightsLeft = UserDataUpdateManager::UserDataInstance->TournamentFightTimes;
        }
        const auto records = [] { return Screen<TournamentRecordPopupView>(TournamentRecordPopupView::Name); };
        const auto unseen = [] {
            return UserDataUpdateManager::UserDataInstance->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament)
                .size();
        };
        if (done) unseenBefore = static_cast<int>(unseen());
        done = done &&
               city.Tap([] { return Tournament() ? PathOf(Tournament()->RecordButton.Get()) : std::string(); },
                        "the records button") &&
               city.Until(records);
        done = done && city.UntilAnswered();
        if (done) {
            unseenAfter = static_cast<int>(unseen());
            attackKey = TextOf(records()->TopTextKey);
            attackValue = TextOf(records()->TopTextValue);
            attackCells = GridCells(records()->RecordGridView.Get());
            emptyAttack = Shown(records()->EmptyMark.Get());
        }
        done = done &&
               city.Tap(
                   [&] {
                       const QelToggleButton* tab = records() ? records()->ShowDefendButton.Get() : nullptr;
                       return tab ? PathOf(tab->Btn.Get()) : std::string();
                   },
                   "the defence tab") &&
               city.Until([&] { return records() && !records()->ModelView().ShowAttackRecord; });
        done = done && city.UntilAnswered();
        if (done) {
            defenceKey = TextOf(records()->TopTextKey);
            defenceValue = TextOf(records()->TopTextValue);
            defenceCells = GridCells(records()->RecordGridView.Get());
            emptyDefence = Shown(records()->EmptyMark.Get());
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    // The fights have begun: the first fight day, counting down to the second.
    EXPECT_EQ(day, "Fight day 1");
    EXPECT_EQ(countdownKey, "Next fight day in");
    std::ranges::sort(placed);
    EXPECT_EQ(placed, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"}));
    // The seeded fight with the bot is won: the two score parts of a win and their sum, no defeat used.
    EXPECT_TRUE(won);
    EXPECT_FALSE(defeatShown);
    EXPECT_EQ(enemy, "Training bot");
    EXPECT_EQ(myAlliance, "Not in an alliance");
    EXPECT_EQ(enemyAlliance, "Not in an alliance");
    EXPECT_EQ(kills, std::to_string(TournamentAnswers::WinKillScore));
    EXPECT_EQ(difficulty, std::to_string(TournamentAnswers::DifficultyScore));
    EXPECT_EQ(total, std::to_string(TournamentAnswers::WinKillScore + TournamentAnswers::DifficultyScore));
    EXPECT_EQ(slots, 2) << "the sample allows two defeats";
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(replayedTotal, total) << "the replay's end shows the fight's result again";
    // Back on the tournament screen the standing holds the fight's score at the top.
    EXPECT_EQ(score, total);
    EXPECT_EQ(rank, "Top 9");
    EXPECT_EQ(fightsLeft, 4) << "one of the daily five spent";
    // The records: the player's attack in one tab, the bot's attack on the defence in the other; opening them marks
    // both pushed records seen.
    EXPECT_EQ(unseenBefore, 2);
    EXPECT_EQ(unseenAfter, 0);
    EXPECT_EQ(attackKey, "Current score:");
    EXPECT_EQ(attackValue, total);
    EXPECT_EQ(attackCells, 1);
    EXPECT_FALSE(emptyAttack);
    EXPECT_EQ(defenceKey, "Current defence grade:");
    EXPECT_EQ(defenceValue, "-");
    EXPECT_EQ(defenceCells, 1);
    EXPECT_FALSE(emptyDefence);
    // One search found the bot; after the fight the tournament screen asked for the standing again, and the records
    // button marked the records seen.
    std::vector<std::string> actions;
    std::ranges::copy_if(sent, std::back_inserter(actions),
                         [](const std::string& name) { return name.starts_with("tournament_"); });
    EXPECT_EQ(actions, (std::vector<std::string>{"tournament_apply", "tournament_search", "tournament_fight_begin",
                                                 "tournament_fight_end"}));
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "get_tournament_data");
    EXPECT_EQ(sent.back(), "change_flag");
}

// Fled fights are lost: once both allowed defeats are used the fight button goes and the revive button comes,
// whose gem confirmation revives the player for the sample's price.
TEST_F(TournamentFightRunTest, TwoFledFightsUseUpTheDefeatsAndARevivalForGemsClearsThem) {
    std::vector<std::string> sent;
    std::vector<int> marks;
    std::string failed, cost;
    bool fightShownBefore = true, reviveShown = false, fightShownAfter = false, reviveShownAfter = true;
    int64_t gemsBefore = -1, gemsAfter = -1;
    int failsAfter = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.starts_with("tournament_")) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done =
            SignUpAndReachTheFights(city, step, *clock) && OpenChallenge(city) && EditAttackTeam(city, step, nullptr);
        for (int fight = 0; done && fight < 2; ++fight) {
            done = (fight == 0 || OpenChallenge(city)) && StartFight(city) && Flee(city) &&
                   city.Until([] { return TournamentResult(); });
            if (done) marks.push_back(ShownCount(TournamentResult()->DefeatMarks));
            done = done && Continue(city);
        }
        done = done && city.UntilAnswered();
        const UserData* user = UserDataUpdateManager::UserDataInstance.get();
        if (done) {
            TournamentView& view = *Tournament();
            fightShownBefore = Shown(view.FightButton ? view.FightButton->GetNode() : nullptr);
            reviveShown = Shown(view.ReviveButton ? view.ReviveButton->GetNode() : nullptr);
            cost = TextOf(view.ReviveCostNumText);
            gemsBefore = user->ChannelGem ? user->ChannelGem->Gem() : -1;
        }
        const auto confirm = [] {
            auto* view = ShownIn<BuildingConfirmCostGemView>(BuildingConfirmCostGemView::Name);
            return view && view->ModelView().DataReady() ? view : nullptr;
        };
        done = done &&
               city.Tap([] { return Tournament() ? PathOf(Tournament()->ReviveButton.Get()) : std::string(); },
                        "the revive button") &&
               city.Until(confirm);
        done = done &&
               city.Tap(
                   [&] {
                       const LabelButton* button = confirm() ? confirm()->ConfirmButton.Get() : nullptr;
                       return button ? PathOf(button->Btn.Get()) : std::string();
                   },
                   "the confirmation's button") &&
               city.Until([] {
                   return Tournament() &&
                          Shown(Tournament()->FightButton ? Tournament()->FightButton->GetNode() : nullptr);
               });
        if (done) {
            fightShownAfter = true;
            reviveShownAfter = Shown(Tournament()->ReviveButton ? Tournament()->ReviveButton->GetNode() : nullptr);
            failsAfter = user->TournamentFailTimes;
            gemsAfter = user->ChannelGem ? user->ChannelGem->Gem() : -1;
        }
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(sent);
    // Each flight is a defeat; the second uses up the sample's two.
    EXPECT_EQ(marks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(fightShownBefore);
    EXPECT_TRUE(reviveShown);
    EXPECT_EQ(cost, "20");
    // The new player's 35 gems pay the 20 of the revival.
    EXPECT_EQ(gemsBefore, 35);
    EXPECT_EQ(gemsAfter, 15);
    EXPECT_EQ(failsAfter, 0);
    EXPECT_TRUE(fightShownAfter);
    EXPECT_FALSE(reviveShownAfter);
    EXPECT_EQ(sent, (std::vector<std::string>{"tournament_apply", "tournament_search", "tournament_fight_begin",
                                              "tournament_fight_end", "tournament_search", "tournament_fight_begin",
                                              "tournament_fight_end", "tournament_revive"}));
}

// ---- A later run of the development server, its clock set to a fight day.

// Each run restarts the development server's answers on its own running clock, as a new ./dev run does, with the
// players kept in one data folder.
class TournamentFightDayRunTest : public DeviceClockRun {
protected:
    // The device's clock steps with the frames; the client's server time is the login's plus its steps.
    void SetUp() override {
        SessionServerRun::SetUp();
        UseDeviceClock(kServerTime);
    }
    void ServeFrom(int64_t at) {
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, at * 1000);
        testsupport::SessionAnswers::Serve(server, std::make_shared<testsupport::PlayerStore>(Players()),
                                           testsupport::ServerClock::RunningFrom(at));
    }
    std::filesystem::path Players() const { return serverData.Path() / "players"; }

    testsupport::TempDir serverData;
};

TEST_F(TournamentFightDayRunTest, ASignUpKeptInTheServersDataFolderFightsInALaterRunAtTheFirstFightDay) {
    // The first run, ten minutes before the fights: the sign-up, until the server's data folder holds it.
    const std::optional<int64_t> signUpDay = testsupport::ServerClock::Parse("2035-12-31T23:50:00");
    ASSERT_EQ(signUpDay, std::optional<int64_t>(TournamentAnswers::FightStart - 600));
    ServeFrom(*signUpDay);
    std::string failed;
    int64_t kept = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const std::string id = UserDataUpdateManager::UserDataInstance->Id;
        const testsupport::PlayerStore stored(Players());
        const bool done = SignUp(city, step, nullptr) && city.Until([&] {
            const std::optional<nlohmann::ordered_json> player = stored.Load(id);
            kept = player ? player->value("tournament_apply_time", int64_t{0}) : 0;
            return kept != 0;
        });
        failed = city.failed;
        return done ? 0 : 1;
    };
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_GT(kept, TournamentAnswers::ViewStart);
    EXPECT_LT(kept, TournamentAnswers::FightStart);

    // The second run on the first fight day's start, the time given as ./dev run --at takes it.
    const std::optional<int64_t> at = testsupport::ServerClock::Parse("2036-01-01T00:00:00");
    ASSERT_EQ(at, std::optional<int64_t>(TournamentAnswers::FightStart));
    ServeFrom(*at);
    std::vector<std::string> sent;
    std::string day, countdownKey;
    bool applied = false, signUpShown = true, fought = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.starts_with("tournament_")) sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenTournament(city);
        done = done && city.UntilAnswered();
        if (done) {
            day = TextOf(Tournament()->FightDayText);
            countdownKey = TextOf(Tournament()->CountDownKeyText);
            applied = Shown(Tournament()->ApplyContent.Get());
            signUpShown = Shown(Tournament()->NotApplyContent.Get());
        }
        // A fight from matchmaking, fled to its result.
        done = done && OpenChallenge(city) && EditAttackTeam(city, step, nullptr) && StartFight(city) && Flee(city) &&
               city.Until([] { return TournamentResult(); });
        fought = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    std::ostringstream laterOut, laterErr;
    EXPECT_EQ(app::RunStartup(options, laterOut, laterErr), 0) << failed << "\n" << laterOut.str() << laterErr.str();
    EXPECT_EQ(day, "Fight day 1");
    EXPECT_EQ(countdownKey, "Next fight day in");
    EXPECT_TRUE(applied) << "the first run's sign-up, handed out again at the login";
    EXPECT_FALSE(signUpShown);
    EXPECT_TRUE(fought);
    EXPECT_EQ(sent, (std::vector<std::string>{"tournament_search", "tournament_fight_begin", "tournament_fight_end"}));
}

}  // namespace
