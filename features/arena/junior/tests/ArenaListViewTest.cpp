// The arena list on the engine harness against the loopback game server: the list asked for on every showing
// with the cards hidden until the reply, a card shown only while its kind is in the reply and its window holds
// now (both ends excluded), the cards' locks, ranks, power rows and red points, their taps, the countdown that
// recomputes the phase at zero, and the new request after the tournament's begin.

#include "features/arena/junior/ArenaListView.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/junior/ArenaCardView.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "ui/framework/IView.h"

namespace arena_junior_test {
namespace {

// Ends in a slash so that a node name can be appended directly. It is a raw pointer, so it has to
// be wrapped in std::string before another literal can be added to it.
constexpr const char* kList = "UiCanvas/Normal/ArenaListView/";

// A list reply: the ranks given and the junior season from start to end, its fights until stop.
Json ListReply(const Json& ranks, int64_t start = 1000, int64_t stop = 4000, int64_t end = 5000) {
    // The season config sits under "0", the key the junior kind also has in the ranks. The two are
    // independent, so a reply can carry a valid junior season and still not list the kind: ranks
    // {"1", 0} with the default times does exactly that.
    return Json{{"ranks", ranks},
                {"season_time_configs",
                 {{"0", {{"season_start_time", start}, {"season_stop_match_time", stop}, {"season_end_time", end}}}}}};
}

class ArenaListViewTest : public ArenaJuniorFixture {
protected:
    // Looks the screen up on each call instead of keeping a pointer, because the tests close and
    // reopen the list. OpenList tests the result for null before using it.
    ArenaListView* List() { return ScreenAs<ArenaListView>(ArenaListView::Name); }
    // Opens the list on the reply given and runs until it is drawn.
    ArenaListView* OpenList(const Json& reply) {
        // The reply has to be in place before ShowUi, since showing the list is what sends the
        // request.
        server.Reply("get_arena_list", reply);
        ui->Manager().ShowUi(ArenaListView::Name);
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and this
        // helper returns a pointer. Callers wrap the call in ASSERT_TRUE to stop when the list is
        // missing.
        EXPECT_TRUE(RunFrozen([this] { return List() && List()->ModelView().DataReady(); }));
        // Frames of zero length let the screen draw the data it has just received without moving
        // time, so countdowns and windows still stand relative to kNow.
        h.StepFrames(3, 0.0);
        return List();
    }
    void CloseList() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
    // Card("SeniorArena", "Lock") gives "UiCanvas/Normal/ArenaListView/Content/SeniorArena/Lock";
    // with below left empty the path stops at the card itself and has no trailing slash.
    std::string Card(const std::string& card, const std::string& below = "") {
        return std::string(kList) + "Content/" + card + (below.empty() ? "" : "/" + below);
    }
    // The ranked arena "ra" in its first season (views 1000-2000, fights 1100-1800), open, its attack team
    // "0" of h1 when withAttackTeam.
    void RankedSeason(bool withAttackTeam) {
        // Writes straight into the player's mirror, so the tests call it after JuniorPlayer and
        // before the list opens.
        user->RankArenaId = "ra";
        user->RankArenaViewStartTime = 1000;
        user->RankArenaFightStartTime = 1100;
        user->RankArenaFightEndTime = 1800;
        user->RankArenaViewEndTime = 2000;
        // Set even without an attack team. The id then names a team that is not in SpecialTeams,
        // which is the state the case "ranked without an attack team" needs.
        user->RankArenaAttackTeamId = "0";
        if (withAttackTeam) {
            Dict<TeamData> teams;
            TeamData team;
            team.Id = "0";
            team.Heroes.insert_or_assign("0", "h1");
            teams.insert_or_assign("0", team);
            // SpecialTeams is optional, so it is created only when absent and teams already there
            // survive. The outer key "1" is the ranked kind's key, as in the ranks of the list
            // reply; the inner "0" has to match RankArenaAttackTeamId.
            if (!user->SpecialTeams) user->SpecialTeams.emplace();
            user->SpecialTeams->insert_or_assign("1", teams);
        }
        // emplace drops whatever config was there, leaving "18" as the only entry. A test that
        // wants another open type has to overwrite "18" after this call.
        user->FunctionConfig.emplace();
        user->FunctionConfig->insert_or_assign("18", GdsEnumOpenType::Open);
    }
    // The tournament "tour" (unlock level 4) with its window from 1000 to 5000, fights from 1200 to 3000.
    void TournamentSeason() {
        // The setting is referred to by id, so the row "tour" has to be in the tournament
        // dictionary for the card to find its unlock level.
        user->GdsTournamentSetting = OptionalRecord(GdsManager::IdTournamentSettingDictionary, "tour");
        user->TournamentViewStartTime = 1000;
        user->TournamentFightStartTime = 1200;
        user->TournamentFightEndTime = 3000;
        user->TournamentViewEndTime = 5000;
    }
};

TEST_F(ArenaListViewTest, ShowingAsksForTheListAndTheCardsWaitForTheReply) {
    JuniorPlayer();
    server.Reply("get_arena_list", ListReply(Json{{"0", 0}}));
    // Holds the first list reply. Without it the answer could arrive before the waiting state is
    // looked at, and the checks on the circle and the hidden cards would depend on timing.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_arena_list"});
    ui->Manager().ShowUi(ArenaListView::Name);
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    h.StepFrames(2, 0.0);
    // Exactly one request, so drawing the waiting state does not ask a second time.
    EXPECT_EQ(Sent(), (Names{"get_arena_list"}));
    EXPECT_FALSE(ShownAt(std::string(kList) + "Content"));
    EXPECT_TRUE(ShownAt(std::string(kList) + "WaitingCircle"));
    server.ReleaseHeld();
    ASSERT_TRUE(RunFrozen([this] { return List()->ModelView().DataReady(); }));
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(ShownAt(std::string(kList) + "Content"));
    EXPECT_FALSE(ShownAt(std::string(kList) + "WaitingCircle"));
    EXPECT_TRUE(ShownAt(Card("JuniorArena")));
    EXPECT_FALSE(ShownAt(Card("SeniorArena"))) << "no ranked season in the mirror";

    // Shown again: asked again.
    CloseList();
    ASSERT_TRUE(OpenList(ListReply(Json{{"0", 0}})));
    // Sent covers the whole test, so the second showing adds one entry to the first one's.
    EXPECT_EQ(Sent(), (Names{"get_arena_list", "get_arena_list"}));
}

TEST_F(ArenaListViewTest, AJuniorCardShowsOnlyWhileItsKindIsListedAndItsWindowHoldsNow) {
    struct Case {
        const char* what;
        Json reply;
        bool shown;
    };
    // The edge cases put kNow exactly on a bound: a view that starts at kNow is not open yet, and
    // one that ends at kNow is already over. In the latter the fights stop at 1200, which keeps
    // start, stop and end in order.
    const std::vector<Case> cases = {
        {"listed, now inside the window", ListReply(Json{{"0", 0}}), true},
        {"no rank for the kind", ListReply(Json{{"1", 0}}), false},
        {"now at the view start", ListReply(Json{{"0", 0}}, kNow, 4000, 5000), false},
        {"now at the view end", ListReply(Json{{"0", 0}}, 1000, 1200, kNow), false},
        {"the window still ahead", ListReply(Json{{"0", 0}}, 2000, 4000, 5000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JuniorPlayer();
        ASSERT_TRUE(OpenList(c.reply));
        // ShownAt is compared with the expected value instead of being asserted true, so one loop
        // covers both the shown and the hidden cases.
        EXPECT_EQ(ShownAt(Card("JuniorArena")), c.shown);
        CloseList();
    }
}

TEST_F(ArenaListViewTest, CardsShowTheirRankPowerAndLockByKind) {
    struct Case {
        const char* what;
        int32_t level;
        bool attackTeam;
        Json ranks;
        const char* card;
        bool locked;
        bool rankRow;
        std::string rank;
    };
    // Junior ranks count from 0, so 0 is shown as "1", and -1 means unranked and hides the row.
    // The tournament case at level 3 has a rank of 2 but stays below unlock level 4, so the lock
    // wins over the rank. The ranked card shows a name, "Gold", where the junior rule would turn
    // its 3 into "4".
    const std::vector<Case> cases = {
        {"junior rank 0 shows 1", 12, true, Json{{"0", 0}}, "JuniorArena", false, true, "1"},
        {"junior unranked", 12, true, Json{{"0", -1}}, "JuniorArena", false, false, ""},
        {"tournament unranked", 12, true, Json{{"0", 0}, {"3", -1}}, "TournamentArena", false, false, ""},
        {"tournament below its level", 3, true, Json{{"0", 0}, {"3", 2}}, "TournamentArena", true, false, ""},
        {"ranked without an attack team", 12, false, Json{{"0", 0}, {"1", 3}}, "SeniorArena", false, false, ""},
        {"ranked with one", 12, true, Json{{"0", 0}, {"1", 3}}, "SeniorArena", false, true, "Gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JuniorPlayer({{"level", c.level}});
        // Both other seasons are set up in each case, so whether a card appears depends on the
        // ranks in the reply and what it shows on the level and the attack team.
        RankedSeason(c.attackTeam);
        TournamentSeason();
        Json reply = ListReply(c.ranks);
        reply["arena_rank"] = "3";
        ASSERT_TRUE(OpenList(reply));
        ASSERT_TRUE(ShownAt(Card(c.card)));
        EXPECT_EQ(ShownAt(Card(c.card, "Lock")), c.locked);
        EXPECT_EQ(ShownAt(Card(c.card, "UnlockConditionText")), c.locked);
        EXPECT_EQ(ShownAt(Card(c.card, "RankRow")), c.rankRow);
        // The power row is expected to follow the rank row exactly: a card without a rank to show,
        // or a ranked one without an attack team, hides both.
        EXPECT_EQ(ShownAt(Card(c.card, "PowerRow")), c.rankRow);
        // The countdown and the unlock condition exclude each other: a locked card shows its
        // condition, an open one its time left.
        EXPECT_EQ(ShownAt(Card(c.card, "CountDownText")), !c.locked);
        if (c.rankRow) {
            EXPECT_EQ(TextOf(Card(c.card, "RankRow/Frame/Rank")), c.rank);
        }
        if (c.locked) {
            EXPECT_EQ(TextOf(Card(c.card, "UnlockConditionText")), "Level 4");
            // Emptied so that Tips returns only what the tap below produces.
            events.clear();
            TapPath(Card(c.card, "ClickBtn"));
            h.StepFrames(3, 0.0);
            EXPECT_EQ(Tips(), (Names{"tip Level 4"}));
            // The click button of a locked card still reacts, but with the condition as a tip and
            // without opening the screen.
            EXPECT_FALSE(IsOpen("TournamentView"));
        }
        CloseList();
    }
}

TEST_F(ArenaListViewTest, TheJuniorCardShowsItsDefencePowerAndTheRedPointOfUnseenRecords) {
    // The arena id "0_7" marks the record as a junior one and the flag -1 as unseen; together they
    // light the red point on this card.
    JuniorPlayer({{"arena_records",
                   {{"r1", {{"id", "r1"}, {"arena_id", "0_7"}, {"flag", -1}, {"time", 1200}, {"target", "x"}}}}}});
    ASSERT_TRUE(OpenList(ListReply(Json{{"0", 4}})));
    // The expected power comes from the same user method on the junior team "0", so the check
    // holds whatever the heroes' numbers are and fails if another team is shown.
    EXPECT_EQ(TextOf(Card("JuniorArena", "PowerRow/Frame/DefenceTeamPower")),
              std::to_string(user->GetTeamPower(*user->ArenaTeams, "0")));
    EXPECT_TRUE(ShownAt(Card("JuniorArena", "RedPoint")));
    EXPECT_FALSE(ShownAt(Card("JuniorArena", "SpecialRedPoint")));
    EXPECT_EQ(TextOf(Card("JuniorArena", "CountDownKeyText")), "Season ends");
}

TEST_F(ArenaListViewTest, OpenCardsOpenTheirArenaScreens) {
    JuniorPlayer();
    RankedSeason(true);
    TournamentSeason();
    ASSERT_TRUE(OpenList(ListReply(Json{{"0", 0}, {"1", 3}, {"3", 1}})));
    TapPath(Card("TournamentArena", "ClickBtn"));
    // The second argument bounds the wait, so a screen that does not open fails the test instead
    // of hanging it.
    ASSERT_TRUE(h.RunUntil([this] { return IsOpen("TournamentView"); }, 60));
    EXPECT_FALSE(Screen("TournamentView")->LastParam.has_value());
    // Back on the list, which asks again and waits for the reply.
    ui->Manager().CloseUi("TournamentView");
    // The count covers the whole test: one answer from opening the list and one from its return.
    // The wait is needed because the cards stay hidden until the reply, and the next tap needs the
    // ranked card.
    ASSERT_TRUE(RunFrozenUntilAnswered(2));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(Sent(), (Names{"get_arena_list", "get_arena_list"}));
    TapPath(Card("SeniorArena", "ClickBtn"));
    ASSERT_TRUE(h.RunUntil([this] { return IsOpen("RankArenaView"); }, 60));
    // The pointer form of any_cast gives null when the parameter is empty or of another type, so a
    // wrong parameter fails the next assertion instead of throwing.
    const bool* flag = std::any_cast<bool>(&Screen("RankArenaView")->LastParam);
    ASSERT_TRUE(flag);
    EXPECT_TRUE(*flag);
}

TEST_F(ArenaListViewTest, AClosedRankedArenaHidesItsCardAndATrialOneShowsItsMark) {
    for (GdsEnumOpenType type : {GdsEnumOpenType::Closed, GdsEnumOpenType::Trial}) {
        SCOPED_TRACE(static_cast<int32_t>(type));
        JuniorPlayer();
        RankedSeason(true);
        // Has to follow RankedSeason, which sets "18" to Open. The season and the rank stay valid,
        // so the open type alone decides between the two outcomes.
        user->FunctionConfig->insert_or_assign("18", type);
        ASSERT_TRUE(OpenList(ListReply(Json{{"0", 0}, {"1", 3}})));
        EXPECT_EQ(ShownAt(Card("SeniorArena")), type == GdsEnumOpenType::Trial);
        if (type == GdsEnumOpenType::Trial) {
            EXPECT_TRUE(ShownAt(Card("SeniorArena", "TrialText")));
        }
        CloseList();
    }
}

TEST_F(ArenaListViewTest, TheCountdownRecomputesThePhaseAtZero) {
    JuniorPlayer();
    // The fights end 3 seconds from now; the results show until 5000.
    ASSERT_TRUE(OpenList(ListReply(Json{{"0", 0}}, 1000, kNow + 3, 5000)));
    // The same card pointer is used before and after the phase change, so the status has to be
    // updated on this card.
    ArenaCardView* card = List()->JuniorArena.Get();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->ModelView().Status, ArenaStatus::InProgress);
    EXPECT_EQ(CountdownAt(Card("JuniorArena", "CountDownText")), 3);
    // Five steps of one second carry the clock past the end of the 3 second countdown, with two
    // seconds to spare.
    for (int second = 0; second < 5; ++second) h.StepFrames(1, 1.0);
    h.StepFrames(2, 0.0);
    EXPECT_EQ(card->ModelView().Status, ArenaStatus::InResult);
    EXPECT_EQ(TextOf(Card("JuniorArena", "CountDownKeyText")), "Settling");
    // The time left is measured from the moment the fights ended, kNow + 3, and not from the clock
    // at the check, which stands at kNow + 5.
    EXPECT_EQ(card->ModelView().LeftTime, 5000 - (kNow + 3));
    EXPECT_EQ(Sent(), (Names{"get_arena_list"})) << "recomputed locally";
}

TEST_F(ArenaListViewTest, TheTournamentsBeginAsksForTheListAgain) {
    JuniorPlayer();
    ASSERT_TRUE(OpenList(ListReply(Json{{"0", 0}})));
    // Runs the begin command by hand at kNow, without waiting for the tournament's start. The open
    // list has to react to it with a second request.
    std::make_shared<TournamentBeginAutoCommand>(kNow, user)->Execute();
    ASSERT_TRUE(RunFrozenUntilAnswered(2));
    EXPECT_EQ(Sent(), (Names{"get_arena_list", "get_arena_list"}));
}

}  // namespace
}  // namespace arena_junior_test
