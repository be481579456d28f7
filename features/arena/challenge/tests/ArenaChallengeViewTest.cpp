// The arena challenge screen on the engine harness against the loopback game server: a junior fight from the
// fight button through the begin reply into the battle scene, the ranked and tournament kinds, the refusals
// before anything is sent, the display by kind, the own team choice and paging, and the closing with the
// opponent search it asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/presentation/BattleUiView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/arena/challenge/ArenaTeamItem.h"
#include "features/arena/challenge/tests/ArenaChallengeFixture.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/IView.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/EditTeamPageParam.h"

namespace arena_challenge_test {
namespace arena_challenge_view_test {

namespace {

// Real time for the loopback server's replies, which a loaded machine can hold back for many frames.
constexpr std::chrono::seconds kReplyWait{10};

// Adds player states for the ranked and tournament kinds to the shared fixture. Each helper builds
// the record through Player and then sets fields on user, so call it before Open. The tests follow
// one pattern: prepare player and server reply, open the screen, drop the opening events with
// Take, act, then compare requests, events and widgets.
class ArenaChallengeViewTest : public ArenaChallengeFixture {
protected:
    // Taps the fight button and runs until the battle has started.
    void FightUntilTheBattle() {
        Tap("FightButton");
        // The begin reply arrives over a real socket, so the wait is measured in real time and not
        // in frames; the closed screen marks the end of the fight's start. A failing ASSERT leaves
        // only this helper, and the calling test continues with its own checks.
        ASSERT_TRUE(h.RunUntilExternal([this] { return !IsOpen(ArenaChallengeView::Name); }, kReplyWait))
            << "the fight ends with the screen closed";
        h.StepFrames(2);
    }
    // The ranked player: attacking team "0" of h1 in the ranked set, the season 0 of "ra", one fight left.
    void RankedPlayer(const Json& more = Json::object()) {
        // The nesting is team set, team id, then position to hero: set "1" holds team "0" with
        // "h1" at position 0.
        Json members = {{"special_teams", {{"1", {{"0", {{"id", "0"}, {"heroes", {{"0", "h1"}}}}}}}}},
                        {"rank_arena_fight_times", 1}};
        // A merge patch works member by member and a null deletes: {"special_teams": {"1": {"0":
        // {"heroes": null}}}} removes the heroes but leaves the team with its id "0", while a new
        // member such as rank_arena_search_again_times is simply added.
        members.merge_patch(more);
        Player(members);
        // These fields are written directly to the user, so they have to follow Player, which puts
        // the record in place.
        user->RankArenaSpecialRuleId = "rr";
        user->RankArenaAttackTeamId = "0";
        user->RankArenaId = "ra";
        user->RankArenaSeasonIndex = 0;
    }
    // The tournament player: attacking team "0" of h1, signed up, in the fight phase, two fights left.
    void TournamentPlayer() {
        Player({{"special_teams", {{"6", {{"0", {{"id", "0"}, {"heroes", {{"0", "h1"}}}}}}}}},
                {"tournament_fight_times", 2},
                {"tournament_apply_time", 1200}});
        user->TournamentSpecialRuleId = "tr";
        user->TournamentAttackTeamId = "0";
        user->GdsTournamentSetting = OptionalRecord(GdsManager::IdTournamentSettingDictionary, "tour");
        // Player's clock stands at 1500, inside the fight phase from 1000 to 3000, and the sign-up
        // time 1200 lies after the start at 1000. A test moves one of these values to leave the
        // valid state, such as a sign-up at 900.
        user->TournamentViewStartTime = 1000;
        user->TournamentFightStartTime = 1000;
        user->TournamentFightEndTime = 3000;
        user->TournamentViewEndTime = 5000;
    }
    static ArenaChallengeViewParam Kind(GdsEnumArenaType kind, std::shared_ptr<ArenaPlayerDetailInfo> opponent) {
        // Starts from the junior parameters, so the default stakes of 15 and -10 stay in place for
        // the other kinds unless a test overwrites them.
        ArenaChallengeViewParam param = Junior(std::move(opponent));
        param.ArenaType = kind;
        return param;
    }
    template <class T>
    std::shared_ptr<T> ParamOf(const std::string& screen) {
        // A screen that isn't open gives a null pointer, which lets a test use the same call to
        // require a dialogue or to prove that none appeared.
        testsupport::TestScreen* open = Screen(screen);
        return open ? UiViewParam::ParamAs<T>(open->LastParam) : nullptr;
    }
};

TEST_F(ArenaChallengeViewTest, AJuniorFightSendsItsBeginOnceEverythingHasLoadedAndEntersTheBattle) {
    Player();
    // The reply is registered before the tap, because the screen sends its begin by itself as soon
    // as loading is done.
    server.Reply("arena_fight_begin", Json{{"seed", 7}});
    Open(Junior(Opponent()));
    ASSERT_NE(view, nullptr);
    // Drops what opening the screen recorded, so that the exact event list further down covers the
    // fight alone.
    Take();

    FightUntilTheBattle();
    EXPECT_EQ(Sent(), (Names{"arena_fight_begin"}));
    const auto requests = server.Requests();
    // Sent leaves heartbeats out, so the name of the last raw request is asserted before its
    // parameters are read as those of the fight.
    ASSERT_EQ(requests.back().name, "arena_fight_begin");
    const Json& request = requests.back().parameters;
    Names keys;
    // The JSON type keeps insertion order, so this comparison fixes the order of the parameters on
    // the wire as well as their names.
    for (const auto& [key, value] : request.items()) keys.push_back(key);
    EXPECT_EQ(keys, (Names{"time", "player_id", "stage_id", "target_player_id", "team_id", "target_player",
                           "arena_type", "is_revenge", "record_id"}));
    EXPECT_EQ(request["stage_id"], "arena_st");
    EXPECT_EQ(request["team_id"], "0");
    EXPECT_EQ(request["target_player_id"], "o1");
    EXPECT_EQ(request["is_revenge"], false);
    // One list proves the order: the request leaves with every battle resource loaded, the reply's
    // fight data reaches the battle scene, and the closing then reports that no new search is
    // wanted.
    EXPECT_EQ(Take(), (Names{"send arena_fight_begin loaded", "fight arena_st 3 reply bv_arena", "auto search false"}));
    EXPECT_TRUE(IsOpen("BattleUiPage"));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    EXPECT_FALSE(mask->ActiveSelf());
    // The selection is static and outlives the view; it has to be cleared here or the next screen
    // would start with a leftover choice.
    EXPECT_EQ(ArenaChallengeView::SelectTeamId, std::nullopt);
    EXPECT_EQ(*user->TeamTypeDictionary->get(GdsEnumTeamType::ArenaTeam), "0") << "the last junior team is kept";
}

TEST_F(ArenaChallengeViewTest, ARankedFightStoresItsAttackingTeamBeforeItsBeginIsSent) {
    RankedPlayer();
    server.Reply("rank_arena_fight_begin", Json{{"seed", 3}});
    std::string storedAtSend;
    // Reads the setting at the moment the command goes out. A look after the fight would find the
    // team even if it had been stored too late. The string is declared before the subscription and
    // so outlives it.
    auto probe = AbstractCommand::RequestSendOutEvent.Subscribe(
        [&](AbstractCommand&) { storedAtSend = h.Engine().GetSettings().GetString("p1-Season0-AttackTeam"); });
    Open(Kind(GdsEnumArenaType::Senior, Opponent("1")));
    Take();

    FightUntilTheBattle();
    EXPECT_EQ(Sent(), (Names{"rank_arena_fight_begin"}));
    // The key is made of the player id "p1" and season index 0. An empty string means nothing was
    // stored by the time of sending, and parsing it would throw, hence the ASSERT.
    ASSERT_FALSE(storedAtSend.empty());
    const Json stored = Json::parse(storedAtSend);
    EXPECT_EQ(stored["id"], "0");
    EXPECT_EQ(stored["heroes"], (Json{{"0", "h1"}}));
    EXPECT_EQ(Take(),
              (Names{"send rank_arena_fight_begin loaded", "fight arena_st 10 reply bv_arena", "auto search false"}));
}

TEST_F(ArenaChallengeViewTest, FightsRefusedBeforeSendingTipAndSendNothing) {
    // The set-up is a function so that it runs inside the loop, just before its own case opens the
    // screen; building the table changes no player. The events are the complete list expected
    // after the tap.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        GdsEnumArenaType kind;
        std::string teamKey;
        Names events;
    };
    const std::vector<Case> cases = {
        {"a tournament before signing up",
         [this] {
             TournamentPlayer();
             user->TournamentApplyTime = 900;
         },
         GdsEnumArenaType::Tournament,
         "3",
         {"tip error_1406"}},
        {"a tournament with the defeats used up",
         [this] {
             TournamentPlayer();
             // Takes the limit from the design record, so the case sits exactly on the boundary:
             // defeats equal to the limit already refuse the fight.
             user->TournamentFailTimes = user->GdsTournamentSetting->FailTimes;
         },
         GdsEnumArenaType::Tournament,
         "3",
         {"tip error_1409"}},
        {"a junior season being settled",
         [this] {
             Player();
             // 1400 is already past at the clock 1500, which puts the season into settlement.
             CommonData::ArenaSeasonResultTime = 1400;
         },
         GdsEnumArenaType::Junior,
         "0",
         {"tip ui_arena_processing_tip"}},
        {"a junior team without heroes",
         [this] {
             Player({{"teams", {{"0", {{"heroes", nullptr}}}}}});
         },
         GdsEnumArenaType::Junior,
         "0",
         {"tip ui_defense_team_empty_title"}},
        {"a ranked team without heroes",
         [this] {
             RankedPlayer({{"special_teams", {{"1", {{"0", {{"heroes", nullptr}}}}}}}});
         },
         GdsEnumArenaType::Senior,
         "1",
         {"tip ui_defense_team_empty_title"}},
        {"a junior team the player's teams lack",
         [this] {
             Player();
             // The remembered junior team "7" has no entry among the player's teams, which hold
             // only "0". The screen has to treat this like an empty team.
             user->TeamTypeDictionary.emplace().insert_or_assign(GdsEnumTeamType::ArenaTeam, "7");
         },
         GdsEnumArenaType::Junior,
         "0",
         {"tip ui_defense_team_empty_title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        // The server's list grows over all cases, so each case compares against the count before
        // its own tap.
        const size_t sentBefore = Sent().size();
        // The opponent's team must lie under the key that belongs to the kind: "0" for junior, "1"
        // for ranked and "3" for tournament.
        Open(Kind(c.kind, Opponent(c.teamKey)));
        ASSERT_NE(view, nullptr);
        Take();
        Tap("FightButton");
        h.StepFrames(5);
        EXPECT_EQ(Sent().size(), sentBefore);
        EXPECT_EQ(Take(), c.events);
        EXPECT_FALSE(view->Fighting());
        view->CloseMethod();
        h.StepFrames(2);
        // The junior season check comes after the search was given up; the empty team's tip before i
        const bool searched = c.kind == GdsEnumArenaType::Junior && c.events[0] == "tip ui_defense_team_empty_title";
        // True only for the two junior cases with the empty-team tip. The ranked team without
        // heroes gives the same tip but reports false, because its kind is Senior.
        EXPECT_EQ(Take(), (Names{searched ? "auto search true" : "auto search false"}));
        // This value is static; left at 1400 it would carry the settling season into the following
        // cases and tests.
        CommonData::ArenaSeasonResultTime = 0;
    }
}

TEST_F(ArenaChallengeViewTest, AnOpponentOfTheOwnAllianceAsksFirstAndOnlyTheConfirmStartsTheFight) {
    Player();
    auto alliance = std::make_shared<AllianceData>();
    alliance->AllianceName = "Friends";
    // The opponent's record names its alliance "Friends" too, and that equal name is what makes
    // the two allies.
    UserDataUpdateManager::AllianceInstance = alliance;
    server.Reply("arena_fight_begin", Json{{"seed", 7}});
    Open(Junior(Opponent("0", "Friends")));
    Take();
    Tap("FightButton");
    auto dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title + " / " + dialogue->Contents + " / " + dialogue->Button0Contents + " / " +
                  dialogue->Button1Contents.value_or(""),
              "error_popup_title / arena_challenge_allies_info / ui_confirm / ui_cancel");
    EXPECT_FALSE(dialogue->Button1CallBack) << "cancel only closes the dialogue";
    // Gives a wrongly started fight some frames to show itself while the dialogue is still
    // unanswered.
    h.StepFrames(5);
    EXPECT_EQ(Sent(), Names{});

    // The dialogue is a test screen, so its confirm callback is called directly.
    // FightUntilTheBattle doesn't fit here, since it would tap the fight button a second time.
    dialogue->Button0CallBack();
    ASSERT_TRUE(h.RunUntilExternal([this] { return !IsOpen(ArenaChallengeView::Name); }, kReplyWait));
    EXPECT_EQ(Sent(), (Names{"arena_fight_begin"}));
}

// Two players without an alliance are no allies: the fight begins without the dialogue.
TEST_F(ArenaChallengeViewTest, APlayerAndAnOpponentWithoutAllianceFightWithoutTheAlliesDialogue) {
    Player();
    // The player's side has no alliance object while the opponent's name is an empty string.
    // Comparing the two as equal empty names would raise the dialogue, and the fight would never
    // start.
    UserDataUpdateManager::AllianceInstance = nullptr;
    server.Reply("arena_fight_begin", Json{{"seed", 7}});
    Open(Junior(Opponent("0", "")));
    Take();
    FightUntilTheBattle();
    EXPECT_FALSE(ParamOf<CommonDialogueViewParam>("CommonDialogue"));
    EXPECT_EQ(Sent(), (Names{"arena_fight_begin"}));
}

TEST_F(ArenaChallengeViewTest, AnOpponentOnANewerClientOpensTheVersionDialogueWhenTheCheckIsOn) {
    Player();
    // The entry "16" switches the client version check on for this player.
    user->FunctionStarted.emplace().insert_or_assign("16", true);
    ArenaChallengeViewParam param = Junior(Opponent());
    param.ClientVersion = "2.1";
    Open(param);
    Take();
    Tap("FightButton");
    h.StepFrames(3);
    testsupport::TestScreen* dialog = Screen("ClientNotMatchDialog");
    ASSERT_NE(dialog, nullptr);
    // This screen receives a bare string and not a parameter object, so ParamOf doesn't apply. The
    // pointer form of any_cast yields null on another type instead of throwing.
    const std::string* version = std::any_cast<std::string>(&dialog->LastParam);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version, "2.1");
    EXPECT_EQ(Sent(), Names{});
    EXPECT_EQ(Take(), Names{});
    EXPECT_TRUE(view->NeedAutoShowSearchView()) << "no fight check ran";
}

TEST_F(ArenaChallengeViewTest, ALaurelOutsideEveryStageSendsNothingAndLeavesTheScreenUsable) {
    // The only junior stage covers laurels 0 to 1000, so 5000 finds none.
    Player({{"arena_laurel", 5000}});
    testsupport::LogCapture log;
    Open(Junior(Opponent()));
    Take();
    Tap("FightButton");
    h.StepFrames(5);
    EXPECT_EQ(Sent(), Names{});
    // The failed start must undo everything it locked: mask, fight button, escape key and fighting
    // state. The back key below then proves it in use.
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_TRUE(view->FightButton->interactable);
    EXPECT_TRUE(view->CanBeClosedByEscapeBtn());
    EXPECT_FALSE(view->Fighting());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no stage"));
    h.BackKey();
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name)) << "the back key closes the screen again";
}

TEST_F(ArenaChallengeViewTest, ClosingByHandAsksForTheSearchAndReopensTheJuniorOpponents) {
    Player();
    CommonData::CurrentArenaId = "1";
    Open(Junior(Opponent()));
    Take();
    Tap("FunctionalCloseBtn");
    EXPECT_FALSE(IsOpen(ArenaChallengeView::Name));
    EXPECT_EQ(Take(), (Names{"auto search true"}));
    testsupport::TestScreen* popup = Screen("ArenaMatchOpponentPopup");
    ASSERT_NE(popup, nullptr);
    const std::string* arena = std::any_cast<std::string>(&popup->LastParam);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(*arena, "1");
    // Closed by hand, so that the check at the end can tell whether the ranked screen opened the
    // pop-up again.
    ui->Manager().CloseUi("ArenaMatchOpponentPopup");
    h.StepFrames(2);

    // A ranked screen closed by the back key reopens no opponent pop-up.
    RankedPlayer();
    Open(Kind(GdsEnumArenaType::Senior, Opponent("1")));
    Take();
    h.BackKey();
    h.StepFrames(3);
    EXPECT_EQ(Take(), (Names{"auto search true"}));
    EXPECT_FALSE(IsOpen("ArenaMatchOpponentPopup"));
}

TEST_F(ArenaChallengeViewTest, TheRematchSearchesAgainOnlyWithSearchesLeft) {
    RankedPlayer();
    Open(Kind(GdsEnumArenaType::Senior, Opponent("1")));
    EXPECT_FALSE(view->RematchButton->interactable);
    // Calls the handler directly, past the disabled button, to show that the handler itself also
    // refuses when no searches are left.
    view->RematchButtonClick();
    h.StepFrames(2);
    EXPECT_FALSE(IsOpen("RankArenaSearchView"));
    view->CloseMethod();
    h.StepFrames(2);

    RankedPlayer({{"rank_arena_search_again_times", 1}});
    Open(Kind(GdsEnumArenaType::Senior, Opponent("1")));
    EXPECT_TRUE(view->RematchButton->interactable);
    Tap("RematchButton");
    auto search = ParamOf<RankArenaSearchViewParam>("RankArenaSearchView");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->ArenaType, GdsEnumArenaType::Senior);
    EXPECT_TRUE(search->IsResearch);
}

TEST_F(ArenaChallengeViewTest, EachKindShowsItsSidesStakesAndTitle) {
    // Junior: laurels and ranks shown as rank + 1, the stakes with and without a sign, no alliance.
    Player();
    CommonData::ArenaRank = 9;
    Open(Junior(Opponent("0", ""), 15, -10));
    EXPECT_EQ(TextAt("TitleText"), "ui_arena");
    EXPECT_EQ(TextAt("MyName") + " / " + TextAt("MyAllianceName"), "Me / not_join_alliance");
    EXPECT_EQ(TextAt("MyLaurelRow/MyLaurel") + " / " + TextAt("MyRankRow/MyRank"), "500 / 10");
    EXPECT_EQ(TextAt("EnemyName") + " / " + TextAt("EnemyAllianceName") + " / " + TextAt("EnemyPower"),
              "Them / not_join_alliance / 777");
    EXPECT_EQ(TextAt("EnemyLaurelRow/EnemyLaurel") + " / " + TextAt("EnemyRankRow/EnemyRank"), "640 / 5");
    EXPECT_EQ(TextAt("LootInfo/WinLaurel") + " " + TextAt("LootInfo/LoseLaurel"), "+15 -10");
    // The flags are compared as one list, so both lists must keep the same order of widgets; a new
    // widget needs its entry at the same place in each.
    EXPECT_EQ((std::vector<bool>{Active("LootInfo"), Active("RankingFightInfo"), Active("TournamentFightInfo"),
                                 Active("EnergyBox"), Active("TournamentEnergyBox"), Active("RematchButton"),
                                 Active("MyRankRow"), Active("MyRankArenaRankNameRow")}),
              (std::vector<bool>{true, false, false, true, false, false, true, false}));
    view->CloseMethod();
    h.StepFrames(2);

    // Ranked: tiers instead of ranks, the score changes, the first formation for an opponent without one.
    RankedPlayer();
    CommonData::RankingArenaRank = "3";
    ArenaChallengeViewParam ranked = Kind(GdsEnumArenaType::Senior, Opponent("1", "Others"));
    ranked.WinChange = 12;
    ranked.LoseChange = -8;
    // A leftover choice that the ranked set doesn't contain; opening must replace it with "0".
    ArenaChallengeView::SelectTeamId = "2";
    Open(ranked);
    EXPECT_EQ(TextAt("TitleText"), "ui_rank_arena");
    EXPECT_EQ(TextAt("RankingFightInfo/RankingScore"), "+12/-8");
    EXPECT_EQ(TextAt("EnemyAllianceName"), "Others");
    EXPECT_EQ(TextAt("MyRankArenaRankNameRow/MyRankArenaRankName") + " / " +
                  TextAt("EnemyRankArenaRankNameRow/EnemyRankArenaRankName"),
              "tier_gold / tier_gold");
    EXPECT_EQ(TextAt("DefentTeamName"), "form_a");
    EXPECT_EQ(ArenaChallengeView::SelectTeamId, "0") << "the single ranked team whatever was chosen before";
    EXPECT_EQ(view->ArenaTeamItems().size(), 1u);
    EXPECT_EQ((std::vector<bool>{Active("LootInfo"), Active("RankingFightInfo"), Active("TournamentFightInfo"),
                                 Active("EnergyBox"), Active("RematchButton"), Active("InfoButton"),
                                 Active("MyRankRow"), Active("MyRankArenaRankNameRow")}),
              (std::vector<bool>{false, true, false, false, true, true, false, true}));
    view->CloseMethod();
    h.StepFrames(2);
    // The formation is merged into the team under "1", the same key the opponent's team was built
    // with.
    Open(Kind(GdsEnumArenaType::Senior, Opponent("1", "Others", {{"teams", {{"1", {{"formation", "fB"}}}}}})));
    EXPECT_EQ(TextAt("DefentTeamName"), "form_b") << "the opponent's own formation";
    view->CloseMethod();
    h.StepFrames(2);

    // Tournament: scores, and "ui_unranked" for a rank of -1 on either side.
    TournamentPlayer();
    CommonData::TournamentScore = 33;
    CommonData::TournamentRankNumber = -1;
    ArenaChallengeViewParam tournament =
        Kind(GdsEnumArenaType::Tournament, Opponent("3", "Others", {{"brief_info", {{"tournament_rank", -1}}}}));
    tournament.WinLaurel = 20;
    tournament.LoseLaurel = 0;
    Open(tournament);
    EXPECT_EQ(TextAt("TitleText"), "ui_tournament");
    EXPECT_EQ(TextAt("MyLaurelRow/MyLaurel") + " / " + TextAt("MyRankRow/MyRank"), "33 / ui_unranked");
    EXPECT_EQ(TextAt("EnemyLaurelRow/EnemyLaurel") + " / " + TextAt("EnemyRankRow/EnemyRank"), "55 / ui_unranked");
    // The tournament gain is shown without a sign, unlike the junior "+15".
    EXPECT_EQ(TextAt("TournamentFightInfo/TournamentWinScoreText"), "20");
    EXPECT_EQ((std::vector<bool>{Active("LootInfo"), Active("TournamentFightInfo"), Active("EnergyBox"),
                                 Active("TournamentEnergyBox")}),
              (std::vector<bool>{false, true, false, true}));
}

TEST_F(ArenaChallengeViewTest, TheJuniorScreenOpensOnTheLastJuniorTeamAndFollowsTheEditor) {
    // One team: one row, no dragging, "1/1".
    Player();
    Open(Junior(Opponent()));
    EXPECT_EQ(view->ArenaTeamItems().size(), 1u);
    EXPECT_FALSE(view->ScrollRect->horizontal);
    EXPECT_EQ(TextAt("TeamIndex"), "1/1");
    view->CloseMethod();
    h.StepFrames(2);

    // Three teams, the last junior fight on "2".
    Player(
        {{"teams", {{"1", {{"id", "1"}, {"heroes", {{"0", "h2"}}}}}, {"2", {{"id", "2"}, {"heroes", {{"0", "h3"}}}}}}},
         {"team_types", {{"3", "2"}}}});
    // Teams "1" and "2" join Player's team "0", which makes three rows. In team_types the key "3"
    // is the junior arena entry, and its value "2" decides the opening page.
    Open(Junior(Opponent()));
    EXPECT_EQ(ArenaChallengeView::SelectTeamId, "2");
    EXPECT_TRUE(view->ScrollRect->horizontal);
    // The scroll index counts from 0 and the label from 1: index 2 of three rows reads "3/3".
    EXPECT_EQ(view->ScrollRect->CurrentIndex(), 2);
    EXPECT_EQ(TextAt("TeamIndex"), "3/3");
    EXPECT_EQ(TextAt("MyPower"), std::to_string(user->GetTeamPower(*user->Teams, "2")));
    EXPECT_TRUE(view->GetNode()->Find("Marks/M2")->ActiveSelf());
    EXPECT_FALSE(view->GetNode()->Find("Marks/M0")->ActiveSelf());

    // Back from the team editor, which chose team "1".
    EditTeamPageModelView::SetCurrentSelectTeam("1");
    // The editor's choice has to be set before this event, which makes the screen read it again.
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(ArenaChallengeView::SelectTeamId, "1");
    EXPECT_EQ(TextAt("TeamIndex"), "2/3");
    EXPECT_EQ(TextAt("MyPower"), std::to_string(user->GetTeamPower(*user->Teams, "1")));
}

TEST_F(ArenaChallengeViewTest, PagingWithKeysThatSkipANumberShowsTheRowsOwnTeam) {
    // Together with Player's team "0" the keys are "0" and "2", so a row's index and its team key
    // differ from the second row on.
    Player({{"teams", {{"2", {{"id", "2"}, {"heroes", {{"0", "h3"}}}}}}}});
    Open(Junior(Opponent()));
    ASSERT_EQ(view->ArenaTeamItems().size(), 2u);
    EXPECT_EQ(TextAt("TeamIndex"), "1/2");
    SpecialScrollRect* scroll = view->ScrollRect.Get();
    h.Drag(scroll->GetNode()->Path(), {700, 660}, {400, 660});
    h.StepFrames(3);
    EXPECT_EQ(scroll->CurrentIndex(), 1);
    // Page 1 must give the key held by its row. Turning the index into a key would give "1", a
    // team this player doesn't have.
    EXPECT_EQ(ArenaChallengeView::SelectTeamId, "2");
    EXPECT_EQ(TextAt("TeamIndex"), "2/2");
    EXPECT_EQ(TextAt("MyPower"), std::to_string(user->GetTeamPower(*user->Teams, "2")));

    // The editor button opens the shown team.
    Tap("EditTeamButton");
    auto param = ParamOf<EditTeamPageParam>("EditTeamPage");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->TeamId, "2");
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ArenaTeam);
}

}  // namespace

}  // namespace arena_challenge_view_test

}  // namespace arena_challenge_test
