// The tournament screen on the engine harness against the loopback game server, opened by name with the
// standing scripted and the server clock moved across the season: the phases with their countdowns and day
// captions (the day of a period of 0 included), the countdown passing the screen on by itself, the rank and
// score texts, the two panels and the buttons' visibility and grey rules, what each button opens or says,
// and beside it the season announcement.

#include "features/arena/tournament/TournamentView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "features/arena/ArenaPopInfos.h"
#include "features/arena/TournamentApplyCommand.h"
#include "features/arena/ranked/RankArenaRulePopupView.h"
#include "features/arena/tournament/tests/TournamentScreensFixture.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "net/PlayerPrefsUtil.h"
#include "platform/engine/Widgets.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/EditTeamPageParam.h"

namespace tournament_test {
namespace {

// TournamentView has a WaitingCircle beside its Content node. Checks on the waiting state or on
// Content itself start from kView; checks inside the loaded screen start from kContent.
constexpr const char* kView = "UiCanvas/Normal/TournamentView/";
constexpr const char* kContent = "UiCanvas/Normal/TournamentView/Content/";

// The helpers below take paths relative to Content, so a test names a widget as "Apply/Rank" and
// not by its full canvas path.
class TournamentViewTest : public TournamentScreensFixture {
protected:
    // Opens the screen with its standing answered and runs until the answer is handled.
    void OpenTournament(const Json& standing = Standing()) {
        server.Reply("get_tournament_data", standing);
        // Counted before ShowUi because a test may open the screen several times: the wait below
        // must end on this opening's answer, not on one recorded for an earlier case.
        const size_t before = RequestsOf("get_tournament_data").size();
        ui->Manager().ShowUi(TournamentView::Name);
        // A failed ASSERT here leaves only this helper, and the calling test runs on. Tests that
        // depend on the open screen check it again themselves.
        ASSERT_TRUE(RunUntilAnsweredBeyond("get_tournament_data", before));
        // The frames carry no time, so the screen can build itself from the answer while the
        // countdown stays at the second the test chose.
        h.StepFrames(4, 0.0);
    }
    TournamentView* View() { return ScreenAs<TournamentView>(TournamentView::Name); }
    bool Shown(const std::string& below) { return ShownAt(kContent + below); }
    std::string Text(const std::string& below) { return TextOf(kContent + below); }
    int64_t Countdown() { return CountdownAt(kContent + std::string("Countdown/Time")); }
    // Gives the name of the widget's material: the tests expect "UiGray" for a greyed button and
    // "none" for one drawn normally.
    std::string Gray(const std::string& below) { return MaterialAt(kContent + below); }
    // Counts the direct children that are switched on, going no deeper. A missing node gives -1,
    // so a wrong path cannot pass for an empty list where 0 is expected.
    int32_t ShownUnder(const std::string& below) {
        engine::Node* node = At(kContent + below);
        if (!node) return -1;
        return static_cast<int32_t>(
            std::ranges::count_if(node->Children(), [](engine::Node* c) { return c->ActiveSelf(); }));
    }
};

TEST_F(TournamentViewTest, ThePhaseCountdownAndDayFollowTheClockAcrossTheSeason) {
    struct Case {
        int64_t now;
        ArenaStatus status;
        std::string caption;
        int64_t countdown;
        std::string day;
    };
    // The rows stand on both sides of each boundary, and the boundary second already belongs to
    // the new phase: kFightEnd - 1 still fights, kFightEnd shows results. The fight window holds
    // three periods: at kFightStart + 2 * kPeriod + 1 the count to the fight end is kPeriod - 1.
    const Case cases[] = {
        {kViewStart, ArenaStatus::NotBegin, "Sign-up ends in", kFightStart - kViewStart, "Sign-up day"},
        {kFightStart - 1, ArenaStatus::NotBegin, "Sign-up ends in", 1, "Sign-up day"},
        // At exactly the fight start: the first day, and one second to the next.
        {kFightStart, ArenaStatus::InProgress, "Next day in", 1, "Day 1"},
        {kFightStart + 1, ArenaStatus::InProgress, "Next day in", kPeriod - 1, "Day 1"},
        {kFightStart + kPeriod + 1, ArenaStatus::InProgress, "Next day in", kPeriod - 1, "Day 2"},
        // The last day counts to the fight end.
        {kFightStart + 2 * kPeriod + 1, ArenaStatus::InProgress, "Fights end in", kPeriod - 1, "Day 3"},
        {kFightEnd - 1, ArenaStatus::InProgress, "Fights end in", 1, "Day 3"},
        {kFightEnd, ArenaStatus::InResult, "Results until", kViewEnd - kFightEnd, "Result day"},
        {kViewEnd - 1, ArenaStatus::InResult, "Results until", 1, "Result day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        Tournament(c.now);
        OpenTournament();
        // View() is dereferenced on the next line, so a screen that failed to open has to stop the
        // test here.
        ASSERT_TRUE(OpenNow(TournamentView::Name));
        EXPECT_EQ(View()->ModelView().Status, c.status);
        EXPECT_EQ(Text("Countdown/Key"), c.caption);
        EXPECT_EQ(Countdown(), c.countdown);
        EXPECT_EQ(Text("FightDay"), c.day);
        EXPECT_EQ(Text("SpecialRule/Name"), "Stars");
        EXPECT_EQ(Text("SpecialRule/Desc"), "Three stars and up");
        EXPECT_EQ(ShownUnder("SpecialRule/Constraints"), 1) << "one row per constraint";
        EXPECT_FALSE(ShownAt(kView + std::string("WaitingCircle")));
        // Each case needs a fresh opening, since the phase is worked out again from the new clock
        // and standing.
        CloseAll();
    }
}

// A period of 0 or below cannot divide the window into days, so the whole fight counts as "Day 1"
// and the caption goes straight to the fight end.
TEST_F(TournamentViewTest, WithoutADefenceScorePeriodTheWholeFightWindowIsOneDay) {
    for (const int32_t period : {0, -5}) {
        SCOPED_TRACE(period);
        Tournament(kFightStart + 10);
        // Written into the design record itself, and before the screen opens, so that the first
        // countdown already uses the changed period.
        const_cast<GdsTournamentSetting*>(user->GdsTournamentSetting)->DefenceScorePeriod = period;
        OpenTournament();
        EXPECT_EQ(View()->ModelView().Status, ArenaStatus::InProgress);
        EXPECT_EQ(Text("Countdown/Key"), "Fights end in");
        // Ten seconds into the fight the count is the full window less 10, not the remainder of
        // one period.
        EXPECT_EQ(Countdown(), kFightEnd - kFightStart - 10);
        EXPECT_EQ(Text("FightDay"), "Day 1");
        CloseAll();
    }
    // The record was changed in place, so the fixture's period is put back. The EXPECT checks
    // above do not end the test, so this line is reached even when one of them fails.
    const_cast<GdsTournamentSetting*>(user->GdsTournamentSetting)->DefenceScorePeriod = static_cast<int32_t>(kPeriod);
}

TEST_F(TournamentViewTest, OutsideTheViewWindowTheScreenWaitsOrClosesWithTheEndNotice) {
    // Before the view start the query fails its own check: nothing is sent and the screen keeps waiting.
    Tournament(kViewStart - 1);
    Take();
    // Opened by hand and not through OpenTournament, which would wait for an answer to a query
    // that is never sent here.
    ui->Manager().ShowUi(TournamentView::Name);
    ASSERT_TRUE(h.RunUntil([this] { return OpenNow(TournamentView::Name); }, 60));
    h.StepFrames(5, 0.0);
    EXPECT_TRUE(RequestsOf("get_tournament_data").empty());
    EXPECT_TRUE(ShownAt(kView + std::string("WaitingCircle")));
    EXPECT_FALSE(ShownAt(kView + std::string("Content")));
    CloseAll();
    // At the view end the standing arrives, and the screen says the season is over and closes.
    Tournament(kViewEnd);
    Take();
    OpenTournament();
    // The standing has to arrive first, as OpenTournament asserts, and the screen closes within
    // the few frames that helper steps afterwards.
    EXPECT_FALSE(OpenNow(TournamentView::Name));
    EXPECT_EQ(TipsSeen(), (Names{"Tournament over"}));
}

TEST_F(TournamentViewTest, TheCountdownsEndPassesTheScreenOnFromPhaseToPhaseAndFinallyClosesIt) {
    struct Case {
        int64_t start;
        ArenaStatus before, after;
        std::string afterCaption;
        int64_t afterCountdown;
    };
    // Every start lies two seconds before a boundary, so two one-second frames land exactly on it.
    // From kFightStart - 2 the clock reaches kFightStart, where the count to the next day is 1, as
    // in the phase table above. The last row's caption and countdown are not read, because the
    // screen is gone by then.
    const Case cases[] = {
        {kFightStart - 2, ArenaStatus::NotBegin, ArenaStatus::InProgress, "Next day in", 1},
        {kFightEnd - 2, ArenaStatus::InProgress, ArenaStatus::InResult, "Results until", kViewEnd - kFightEnd},
        {kViewEnd - 2, ArenaStatus::InResult, ArenaStatus::FunctionNotReady, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Tournament(c.start);
        OpenTournament();
        ASSERT_EQ(View()->ModelView().Status, c.before);
        // Drops what the opening recorded, so the tips checked below come from the passing of the
        // countdown alone.
        Take();
        // Two seconds of server time, a second a frame; then frames in which no time passes.
        h.StepFrames(2, 1.0);
        // These frames let the screen finish its change of phase without using up any of the new
        // countdown; with time in them, the expected afterCountdown would be too high.
        h.StepFrames(2, 0.0);
        if (c.after == ArenaStatus::FunctionNotReady) {
            EXPECT_FALSE(OpenNow(TournamentView::Name));
            EXPECT_EQ(TipsSeen(), (Names{"Tournament over"}));
        } else {
            ASSERT_TRUE(OpenNow(TournamentView::Name));
            EXPECT_EQ(View()->ModelView().Status, c.after);
            EXPECT_EQ(Text("Countdown/Key"), c.afterCaption);
            EXPECT_EQ(Countdown(), c.afterCountdown);
        }
        CloseAll();
    }
}

TEST_F(TournamentViewTest, TheRankShowsItsLevelAndAnUnknownScoreOrRankShowsADash) {
    struct Case {
        int32_t rank, score;
        std::string rankText, scoreText;
    };
    // -1 stands for unknown, while 0 is a real value: a score of 0 shows "0" and rank 0 falls in
    // "Top 9". Rank and score are judged apart, so rank 600, which fits no level, shows a dash
    // beside its score of 3.
    const Case cases[] = {{-1, -1, "-", "-"},
                          {5, 40, "Top 9", "40"},
                          {0, 0, "Top 9", "0"},
                          {300, 12, "Bottom 400", "12"},
                          {600, 3, "-", "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        Tournament(kFightStart + 10);
        OpenTournament(Standing(c.rank, c.score));
        EXPECT_EQ(Text("Apply/Rank"), c.rankText);
        EXPECT_EQ(Text("Apply/Score"), c.scoreText);
        // The expected power is computed from the user's own arena teams, for team "3", the same
        // team the sign-up opens in the defence editor.
        EXPECT_EQ(Text("Apply/TeamPower"), std::to_string(user->GetTeamPower(*user->ArenaTeams, "3")));
        EXPECT_EQ(Text("Apply/TeamTopKey"), "Defence");
        EXPECT_EQ(View()->ReviveCostNumText->text, "50");
        CloseAll();
    }
}

// Both ends of the window are excluded: kViewStart and kViewEnd do not count, while the seconds
// just inside them do. A time of 0 is a player who has not signed up.
TEST_F(TournamentViewTest, OnlyASignUpStrictlyInsideTheViewWindowCountsAsApplied) {
    struct Case {
        int64_t applied;
        bool counts;
    };
    for (const Case& c : {Case{kViewStart, false}, Case{kViewStart + 1, true}, Case{kViewEnd - 1, true},
                          Case{kViewEnd, false}, Case{0, false}}) {
        SCOPED_TRACE(c.applied);
        // The clock stays in the sign-up phase for all rows, so even kViewEnd - 1, which is still
        // to come, counts: the sign-up time is compared with the window and not with the present.
        Tournament(kViewStart + 100, c.applied);
        OpenTournament();
        EXPECT_EQ(Shown("Apply"), c.counts);
        EXPECT_EQ(Shown("NotApply"), !c.counts);
        if (c.counts) {
            // During sign-up the heading invites the player to edit the team; once the fights run
            // it reads "Defence", as the rank test expects.
            EXPECT_EQ(Text("Apply/TeamTopKey"), "Tap to edit");
        } else {
            EXPECT_EQ(Text("NotApply/ApplyInfo"), "Sign up now");
            EXPECT_EQ(Gray("NotApply/ApplyButton"), "none");
            EXPECT_FALSE(Shown("NotApply/InFightText"));
        }
        CloseAll();
    }
    // Not signed up in the fight window: the fight text, and the sign-up greyed with its refusal.
    Tournament(kFightStart + 10, 0);
    OpenTournament();
    EXPECT_TRUE(Shown("NotApply/InFightText"));
    EXPECT_EQ(Gray("NotApply/ApplyButton"), "UiGray");
    EXPECT_EQ(Text("NotApply/ApplyInfo"), "Cannot apply now");
}

TEST_F(TournamentViewTest, TheFightAndReviveButtonsFollowTheDefeatsTheFightsLeftAndTheNextRecovery) {
    struct Case {
        const char* what;
        int64_t now;
        int32_t fails, fights;
        int64_t recovery;
        bool fight;
        std::string fightGray;
        bool revive;
        std::string reviveGray;
    };
    // With three defeats allowed, the fight button shows up to two and gives way at the third. The
    // revive button then shows if fights are left or if one recovers before the fight end:
    // kFightEnd - 1 is soon enough, kFightEnd is too late. Both are grey outside the fight window,
    // and the fight button also when no fights are left.
    const Case cases[] = {
        {"defeats left, fights left", kFightStart + 10, 1, 2, kFightEnd + 1, true, "none", false, "none"},
        {"defeats left, no fight", kFightStart + 10, 1, 0, kFightEnd + 1, true, "UiGray", false, "none"},
        {"before the fights", kFightStart - 10, 0, 6, kFightEnd + 1, true, "UiGray", false, "UiGray"},
        {"after the fights", kFightEnd + 10, 2, 2, kFightEnd + 1, true, "UiGray", false, "UiGray"},
        {"every defeat used, fights left", kFightStart + 10, 3, 2, kFightEnd + 1, false, "none", true, "none"},
        {"every defeat used, a recovery to come", kFightStart + 10, 3, 0, kFightEnd - 1, false, "none", true, "none"},
        {"every defeat used, nothing to come", kFightStart + 10, 3, 0, kFightEnd, false, "none", false, "none"},
        {"every defeat used after the fights", kFightEnd + 10, 3, 1, kFightEnd + 1, false, "UiGray", true, "UiGray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament(c.now);
        // The counts go straight into the user data after the season is set up and before the
        // screen opens, so its first drawing already follows them.
        user->TournamentFailTimes = c.fails;
        user->TournamentFightTimes = c.fights;
        user->TournamentFightTimesRecoverTime = c.recovery;
        OpenTournament();
        // The grey of a hidden button is not looked at.
        EXPECT_EQ(Shown("Apply/FightButton"), c.fight);
        if (c.fight) {
            EXPECT_EQ(Gray("Apply/FightButton"), c.fightGray);
        }
        EXPECT_EQ(Shown("Apply/ReviveButton"), c.revive);
        if (c.revive) {
            EXPECT_EQ(Gray("Apply/ReviveButton"), c.reviveGray);
        }
        EXPECT_EQ(ShownUnder("Apply/Fails/Items"), 3) << "one slot per allowed defeat";
        // Items holds a fixed slot for each allowed defeat, and Marks lights one per defeat used:
        // with 2 defeats, 3 slots and 2 marks.
        EXPECT_EQ(ShownUnder("Apply/Fails/Marks"), c.fails);
        CloseAll();
    }
}

TEST_F(TournamentViewTest, TheSignUpRecordsTheJoinAndOpensTheDefenceEditorOnlyBeforeTheFights) {
    Tournament(kViewStart + 100, 0);
    OpenTournament();
    Take();
    TapPath(kContent + std::string("NotApply/ApplyButton"));
    ASSERT_TRUE(IsOpen("EditTeamPage"));
    // The parameter the editor was opened with is read back, to prove that it edits the
    // tournament's defence team and not another arena's.
    auto editor = UiViewParam::ParamAs<EditTeamPageParam>(Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Mode, EditTeamPageModeEnum::ArenaDefenceTeam);
    EXPECT_EQ(editor->TeamId, "3");
    EXPECT_EQ(editor->ArenaType, GdsEnumArenaType::Tournament);
    bool joined = false;
    // The block may hold other entries, so one match is enough. The "c" object is compared whole,
    // so an extra or missing field in it would not match.
    for (const Json& item : DataLogManagerTestAccess::CurrentBlockItems())
        joined |= item["tp"] == "20" && item["c"] == Json::parse(R"({"an":"Tournament","acn":"ClickJoinBtn"})");
    EXPECT_TRUE(joined);
    EXPECT_TRUE(TipsSeen().empty());
    CloseAll();

    Tournament(kFightStart + 10, 0);
    OpenTournament();
    Take();
    // A greyed button still takes the tap: it answers with the refusal and opens nothing.
    TapPath(kContent + std::string("NotApply/ApplyButton"));
    EXPECT_EQ(TipsSeen(), (Names{"Cannot apply now"}));
    EXPECT_FALSE(IsOpen("EditTeamPage"));
}

TEST_F(TournamentViewTest, TheFightAndReviveButtonsSearchConfirmOrSayWhyNot) {
    struct Case {
        const char* what;
        int64_t now;
        int32_t fails, fights;
        std::string button;
        std::string opened;
        Names tips;
    };
    // An empty opened means that neither screen may appear, and empty tips mean that nothing may
    // be said. Rows with a tip tap buttons that are visible but refuse.
    const Case cases[] = {
        {"fight with fights left", kFightStart + 10, 1, 2, "Apply/FightButton", "RankArenaSearchView", {}},
        {"fight without fights", kFightStart + 10, 1, 0, "Apply/FightButton", "", {"ui_arena_energy_not_enough"}},
        {"fight before the fights", kFightStart - 10, 1, 2, "Apply/FightButton", "", {"Not yet"}},
        {"fight after the fights", kFightEnd + 10, 1, 2, "Apply/FightButton", "", {"Tournament over"}},
        {"revive with fights left", kFightStart + 10, 3, 2, "Apply/ReviveButton", "BuildingConfirmCostGemView", {}},
        {"revive without fights", kFightStart + 10, 3, 0, "Apply/ReviveButton", "", {"No fights today"}},
        {"revive after the fights", kFightEnd + 10, 3, 2, "Apply/ReviveButton", "", {"Tournament over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tournament(c.now);
        user->TournamentFailTimes = c.fails;
        user->TournamentFightTimes = c.fights;
        // A recovery just before the fight end keeps the revive button visible in the row without
        // fights; with a later one it would be hidden, as the table in the test above shows.
        user->TournamentFightTimesRecoverTime = kFightEnd - 1;
        OpenTournament();
        Take();
        TapPath(kContent + c.button);
        h.StepFrames(3, 0.0);
        EXPECT_EQ(TipsSeen(), c.tips);
        // Both screens are checked in every row, so opening the wrong one fails as surely as
        // opening none.
        for (const char* screen : {"RankArenaSearchView", "BuildingConfirmCostGemView"})
            EXPECT_EQ(IsOpen(screen), c.opened == screen) << screen;
        if (c.opened == "RankArenaSearchView") {
            auto param = UiViewParam::ParamAs<RankArenaSearchViewParam>(Screen("RankArenaSearchView")->LastParam);
            ASSERT_TRUE(param);
            EXPECT_EQ(param->ArenaType, GdsEnumArenaType::Tournament);
            EXPECT_FALSE(param->IsResearch);
        }
        if (c.opened == "BuildingConfirmCostGemView") {
            auto param = UiViewParam::ParamAs<ConfirmCostGemViewParam>(Screen("BuildingConfirmCostGemView")->LastParam);
            ASSERT_TRUE(param);
            EXPECT_EQ(param->UseView, UseView::TournamentRevive);
            EXPECT_EQ(param->CostGem, 50);
        }
        // Opening the confirmation must not already spend gems, so no revival request may exist at
        // this point.
        EXPECT_EQ(RequestsOf("tournament_revive").size(), 0u) << "the confirmation sends it";
        CloseAll();
    }
}

TEST_F(TournamentViewTest, TheRevivalsConfirmationSendsItAndTheScreenShowsTheFightAgain) {
    // This test presses Confirm inside the popup, so it registers the view and loads its layout,
    // where the test above only looks at the parameter.
    BuildingConfirmCostGemView::RegisterType();
    PutSample(ScreenRegistry::Find("BuildingConfirmCostGemView")->path);
    // The player holds 80 free gems and the revival costs 50, which leaves the 30 checked at the
    // end.
    Tournament(kFightStart + 10, kViewStart + 5, Json{{"channel_gem", {{"free", 80}}}});
    user->TournamentFailTimes = 3;
    OpenTournament();
    ASSERT_TRUE(Shown("Apply/ReviveButton"));
    ASSERT_FALSE(Shown("Apply/FightButton"));
    // Queued before the tap. The reply is empty, so the cleared defeats and the gem payment
    // checked below are worked out by the client itself.
    server.Reply("tournament_revive", Json::object());
    TapPath(kContent + std::string("Apply/ReviveButton"));
    ASSERT_TRUE(h.RunUntil([this] { return OpenNow("BuildingConfirmCostGemView"); }, 60));
    h.StepFrames(2, 0.0);
    TapPath(PopupPath("BuildingConfirmCostGemView", "Frame/Confirm"));
    ASSERT_TRUE(RunUntilAnsweredBeyond("tournament_revive", 0));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(user->TournamentFailTimes, 0);
    EXPECT_EQ(user->GetGem(), 30);
    EXPECT_TRUE(Shown("Apply/FightButton"));
    EXPECT_FALSE(Shown("Apply/ReviveButton"));
    EXPECT_EQ(ShownUnder("Apply/Fails/Marks"), 0);
}

TEST_F(TournamentViewTest, TheRecordsLoseTheirRedPointsBeforeTheRecordPopupOpensOnTheAttackTab) {
    Tournament(kFightStart + 10, kViewStart + 5,
               Json::parse(R"({"arena_records": {"r1": {"id": "r1", "arena_id": "3_tt", "target": "o1",
                   "name": "Them", "time": 20005, "win": true, "flag": -1, "attacker_id": "o1"},
                 "r2": {"id": "r2", "arena_id": "3_tt", "target": "o2", "name": "Other", "time": 20006,
                   "win": false, "flag": 1, "attacker_id": "o2"}}})"));
    // The records are built from the season's data and so have to follow Tournament. Of the two,
    // only r1 with flag -1 is then reported as new; r2 with flag 1 is not.
    user->InitArenaRecords();
    ASSERT_EQ(user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament), (Names{"r1"}));
    ui->AddScreenTemplate("TournamentRecordPopupView");
    OpenTournament();
    Take();
    TapPath(kContent + std::string("Buttons/RecordButton"));
    ASSERT_TRUE(IsOpen("TournamentRecordPopupView"));
    // The popup takes a bare bool. The pointer form of any_cast gives null on another type, so a
    // changed parameter fails the assertion and does not throw.
    const bool* attack = std::any_cast<bool>(&Screen("TournamentRecordPopupView")->LastParam);
    ASSERT_TRUE(attack);
    EXPECT_TRUE(*attack);
    // The exact list is compared: one change_flag goes out for the new record and nothing else is
    // sent.
    EXPECT_EQ(SentByClient(), (Names{"change_flag"}));
    EXPECT_TRUE(user->GetNewArenaRecordsToCommand(GdsEnumArenaType::Tournament).empty());
    // Seen records send nothing the next time.
    CloseAll();
    OpenTournament();
    Take();
    // The second visit goes through the other button that leads to the same popup, now with no new
    // record to mark.
    TapPath(kContent + std::string("Buttons/SmallInfoButton"));
    EXPECT_TRUE(IsOpen("TournamentRecordPopupView"));
    EXPECT_TRUE(SentByClient().empty());
}

TEST_F(TournamentViewTest, TheRuleRewardAndStandingsButtonsOpenTheirPopups) {
    Tournament(kFightStart + 10);
    ui->AddScreenTemplate("TournamentRewardPopupView");
    OpenTournament();
    struct Case {
        std::string button;
        bool showRule;
    };
    // One popup serves three buttons: the first two ask for the rule itself, the third opens it
    // with ShowRule off.
    for (const Case& c : {Case{"InfoButton", true}, Case{"Buttons/RuleButton", true},
                          Case{"SpecialRule/ShowSpecialRuleButton", false}}) {
        SCOPED_TRACE(c.button);
        TapPath(kContent + c.button);
        ASSERT_TRUE(IsOpen(RankArenaRulePopupView::Name));
        const auto* rule =
            std::any_cast<RankArenaRulePopupView::ViewParam>(&Screen(RankArenaRulePopupView::Name)->LastParam);
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->RankArenaId, "");
        EXPECT_EQ(rule->ShowRule, c.showRule);
        EXPECT_EQ(rule->UseTypeEnum, RankArenaRulePopupModelView::UseType::Tournament);
        // Only the popup is closed, since the tournament screen beneath it must stay open for the
        // next tap.
        ui->Manager().CloseUi(RankArenaRulePopupView::Name);
        h.StepFrames(3, 0.0);
    }
    TapPath(kContent + std::string("Buttons/RankButton"));
    ASSERT_TRUE(IsOpen("RankArenaRankPopupView"));
    const auto* kind = std::any_cast<GdsEnumArenaType>(&Screen("RankArenaRankPopupView")->LastParam);
    ASSERT_TRUE(kind);
    EXPECT_EQ(*kind, GdsEnumArenaType::Tournament);
    ui->Manager().CloseUi("RankArenaRankPopupView");
    h.StepFrames(3, 0.0);
    TapPath(kContent + std::string("Buttons/RewardButton"));
    ASSERT_TRUE(IsOpen("TournamentRewardPopupView"));
    // The reward popup is opened without a parameter, unlike the rule, ranking and record popups.
    EXPECT_FALSE(Screen("TournamentRewardPopupView")->LastParam.has_value());
}

TEST_F(TournamentViewTest, ALocalSignUpSwitchesThePanelWithoutAskingAgain) {
    Tournament(kViewStart + 100, 0);
    OpenTournament();
    ASSERT_TRUE(Shown("NotApply"));
    // Taken after the opening query, so any growth by the end means the screen asked the server
    // again.
    const size_t asked = RequestsOf("get_tournament_data").size();
    // The command is run directly and not through the button, which shows that the open screen
    // follows the change in the user data, whoever caused it.
    auto apply = std::make_shared<TournamentApplyCommand>(kViewStart + 100, user);
    ASSERT_EQ(apply->GetResultCode(), 0);
    apply->Execute();
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(Shown("Apply"));
    EXPECT_FALSE(Shown("NotApply"));
    EXPECT_EQ(RequestsOf("get_tournament_data").size(), asked);
}

TEST_F(TournamentViewTest, TheDefeatTipNamesTheAllowedDefeats) {
    // This tip is read through NormalTip as a title and a text, not from the list that TipsSeen
    // gives, so the float tips have to be enabled before the tap.
    EnableFloatTips();
    Tournament(kFightStart + 10);
    OpenTournament();
    TapPath(kContent + std::string("Apply/Fails/FailTarget"));
    h.StepFrames(3, 0.0);
    EXPECT_EQ(NormalTip(), (std::pair<std::string, std::string>{"Defeats", "3 defeats allowed"}));
}

// ---- The announcement.

TEST_F(TournamentViewTest, TheAnnouncementStoresTheSeasonAndItsGoButtonOpensTheArenaList) {
    Tournament(kViewStart + 100, 0);
    TournamentPopInfo info;
    engine::Node* shown = nullptr;
    info.DoPop([&](engine::Node* node) { shown = node; });
    ASSERT_TRUE(h.RunUntil([this] { return OpenNow(TournamentPopupView::Name); }, 60));
    h.StepFrames(3, 0.0);
    EXPECT_NE(shown, nullptr);
    // The season is remembered by its fight start, written as text.
    EXPECT_EQ(PlayerPrefsUtil::GetString(TournamentPopInfo::PoppedKey), std::to_string(kFightStart));
    // The button does two things: it closes the announcement and opens the arena list.
    TapPath(PopupPath(TournamentPopupView::Name, "Panel/GoToButton"));
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(OpenNow(TournamentPopupView::Name));
    EXPECT_TRUE(IsOpen("ArenaListView"));
}

}  // namespace
}  // namespace tournament_test
