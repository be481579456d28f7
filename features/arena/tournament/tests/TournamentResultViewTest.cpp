// The tournament's result screen opened as the battle flow opens it, the tournament fight-end reply scripted
// and held: the waiting content until the reply, win or defeat with both players and their alliances, the two
// score parts and their sum, the defeat slots and marks, the replay button's switch, the replay that shows the
// result again, and the way back: to the tournament screen, or to the City once the view window has closed.

#include "features/arena/tournament/TournamentResultView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/flow/ArenaFightCommands.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/scene/BattleSceneView.h"
#include "features/arena/tournament/TournamentView.h"
#include "features/arena/tournament/tests/TournamentScreensFixture.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "startup/boot/SceneController.h"

namespace tournament_test {
namespace {

// Each test plays a fight's end in two halves: EndTheFight sends the request and opens the result
// screen while the server holds the reply, then ReleaseTheReply lets it through and waits for the
// settlement. The screen is then read through node paths under this prefix. Opponent, scene state
// and settlement live in statics that outlast a fight, so a test that loops over cases sets them
// again and calls Leave before the next round.
constexpr const char* kResult = "UiCanvas/Normal/TournamentResultView/";

class TournamentResultViewTest : public TournamentScreensFixture {
protected:
    // Leaves the player ten seconds into the fight window, in the battle scene, with an opponent
    // chosen and the fight type set. EndTheFight relies on all of this.
    void SetUp() override {
        TournamentScreensFixture::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the rest would run on a half-built harness.
        if (HasFatalFailure()) return;
        Tournament(kFightStart + 10);
        CommonData::TempChallengePlayerInfo = Opponent();
        SceneController::CurrentSceneState = SceneEnum::Battle;
        AbstractBattleCommand::FightData().FightType = FightType::Tournament;
    }
    TournamentResultView* Result() { return ScreenAs<TournamentResultView>(TournamentResultView::Name); }
    // Sends the tournament fight end with its reply held and opens the result screen, as the battle flow does.
    void EndTheFight(bool won, int32_t defeatEnemies = 12, int32_t difficulty = 30) {
        server.Reply("tournament_fight_end",
                     Json{{"defeat_enemies_score", defeatEnemies}, {"difficulty_score", difficulty}});
        // The hold names the request by its ordinal, one past those already seen. The first fight
        // holds request 0 + 1 = 1 and a second one in the same test holds 1 + 1 = 2, so a looping
        // test holds its own reply each time.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("tournament_fight_end").size()) + 1, "tournament_fight_end"});
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::Tournament);
        log->StageId = "arena_st";
        log->IsWin = won;
        // The log takes the opponent as it stands now, so a test that wants another one must set
        // it before calling EndTheFight.
        log->ArenaPlayer = CommonData::TempChallengePlayerInfo;
        std::make_shared<TournamentFightEndCommand>(kFightStart + 10, user, log)->Execute();
        ui->Manager().ShowUi(TournamentResultView::Name);
        // Both conditions matter: the held reply proves the request reached the server, and the
        // screen must exist before its waiting state can be checked.
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1 && Result(); },
                                       arena_challenge_test::kReplyWait));
        h.StepFrames(3, 0.0);
    }
    void ReleaseTheReply() {
        server.ReleaseHeld();
        // The wait ends as soon as a settlement exists. One left over from an earlier fight would
        // end it at once, before this fight's reply had arrived.
        ASSERT_TRUE(RunFrozen([] { return TournamentFightEndCommand::TournamentFightSettlement != nullptr; }));
        h.StepFrames(4, 0.0);
    }
    bool Shown(const std::string& below) { return ShownAt(kResult + below); }
    std::string Text(const std::string& below) { return TextOf(kResult + below); }
    // Counts the direct children that are switched on themselves, even under a hidden parent. A
    // missing node gives -1, so a wrong path can't pass for an empty row.
    int32_t ShownUnder(const std::string& below) {
        engine::Node* node = At(kResult + below);
        if (!node) return -1;
        int32_t shown = 0;
        for (engine::Node* child : node->Children()) shown += child->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Closes the screens first and only then drops the settlement they show. The fixture resets
    // that static in TearDown, which is too late for the next case of a loop.
    void Leave() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
        TournamentFightEndCommand::TournamentFightSettlement.reset();
    }
};

TEST_F(TournamentResultViewTest, OnlyTheWaitingContentShowsUntilTheReplyThenTheScoresAndTheirSum) {
    EndTheFight(true);
    EXPECT_TRUE(Shown("WaitingContent"));
    EXPECT_FALSE(Shown("InfoContent"));
    EXPECT_FALSE(Shown("InfoContent/BattleReplayBtn"));
    h.BackKey();
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(OpenNow(TournamentResultView::Name)) << "the back key waits for the outcome too";

    ReleaseTheReply();
    EXPECT_FALSE(Shown("WaitingContent"));
    EXPECT_TRUE(Shown("InfoContent/WinNode"));
    EXPECT_TRUE(Shown("InfoContent/WinTexts"));
    EXPECT_FALSE(Shown("InfoContent/LoseNode"));
    EXPECT_FALSE(Shown("InfoContent/LoseTexts"));
    EXPECT_EQ(Text("InfoContent/WinTexts/WinValue"), "Them");
    EXPECT_EQ(Text("InfoContent/Enemy/Name"), "Them");
    EXPECT_EQ(Text("InfoContent/Enemy/Alliance"), "Others");
    EXPECT_EQ(Text("InfoContent/Mine/Name"), "Me");
    EXPECT_EQ(Text("InfoContent/Mine/Alliance"), "not_join_alliance");
    EXPECT_EQ(Text("InfoContent/Scores/DefeatEnemies"), "12");
    EXPECT_EQ(Text("InfoContent/Scores/Difficulty"), "30");
    EXPECT_EQ(Text("InfoContent/Scores/Total"), "42");
    EXPECT_FALSE(Shown("InfoContent/BattleReplayBtn")) << "tournament battle logs are off";
}

TEST_F(TournamentResultViewTest, TheDefeatMarksCountThisFightsDefeatAndAnOpponentWithoutAllianceSaysSo) {
    struct Case {
        const char* what;
        bool won;
        int32_t before;
        int32_t marks;
    };
    // The settings allow 3 defeats, hence three slots in both cases. A win leaves the count at 1,
    // while a loss after 2 earlier defeats must show 2 + 1 = 3 marks.
    for (const Case& c : {Case{"a win", true, 1, 1}, Case{"the defeat that uses up the last one", false, 2, 3}}) {
        SCOPED_TRACE(c.what);
        CommonData::TempChallengePlayerInfo = Opponent("0", "");
        user->TournamentFailTimes = c.before;
        EndTheFight(c.won, 5, 0);
        ReleaseTheReply();
        EXPECT_EQ(ShownUnder("InfoContent/Defeats/Items"), 3);
        EXPECT_EQ(ShownUnder("InfoContent/Defeats/Marks"), c.marks);
        EXPECT_EQ(Shown("InfoContent/LoseNode"), !c.won);
        EXPECT_EQ(Text("InfoContent/Enemy/Alliance"), "not_join_alliance");
        EXPECT_EQ(Text("InfoContent/Scores/Total"), "5");
        Leave();
    }
}

TEST_F(TournamentResultViewTest, ContinuingLeadsToTheTournamentScreenOrAfterTheWindowBackToTheCityAlone) {
    struct Case {
        int64_t now;
        bool tournament;
        Names tips;
    };
    // The view window ends at 40000, so 20020 still leads to the tournament screen and 40001 falls
    // just outside.
    for (const Case& c : {Case{kFightStart + 20, true, {}}, Case{kViewEnd + 1, false, {"Season over"}}}) {
        SCOPED_TRACE(c.now);
        // The season and clock are set anew for each case, because the case before moved the clock
        // and left the scene state at City.
        Tournament(kFightStart + 10);
        CommonData::TempChallengePlayerInfo = Opponent();
        ui->Manager().ShowUi("Hud");
        SceneController::CurrentSceneState = SceneEnum::Battle;
        EndTheFight(false);
        ReleaseTheReply();
        // The tournament screen asks for the standing whenever it is shown, so the reply must be
        // ready before the tap.
        server.Reply("get_tournament_data", Standing());
        // The clock moves only after the settlement has arrived: the fight ends inside the window,
        // and leaving the screen is what meets the closed season.
        SetNow(c.now);
        // Empties the recorded events, so that TipsSeen below reports only the tips raised by the
        // tap.
        Take();
        TapPath(kResult + std::string("InfoContent/ContinueFightBtn"));
        ASSERT_TRUE(RunFrozen([this] { return !IsOpen(TournamentResultView::Name); }));
        h.StepFrames(5, 0.0);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
        EXPECT_EQ(TipsSeen(), c.tips);
        EXPECT_EQ(IsOpen(TournamentView::Name), c.tournament);
        Leave();
    }
}

TEST_F(TournamentResultViewTest, AReplayAndItsEndShowTheResultAgainWithTheSameSettlement) {
    user->FunctionStarted.emplace();
    user->FunctionStarted->insert_or_assign("28", true);
    std::function<void()> back;
    // Stands in for the battle scene: no replay runs, and the return action is kept so the test
    // can decide when the replay ends.
    auto replay = BattleSceneView::ReplayBattleEvent.Subscribe(
        [&](const std::string&, std::function<void()> returnAction) { back = std::move(returnAction); });
    EndTheFight(false, 7, 9);
    ReleaseTheReply();
    ASSERT_TRUE(Shown("InfoContent/BattleReplayBtn"));
    BattleSceneView::BattleReplayResourceReady = true;
    TapPath(kResult + std::string("InfoContent/BattleReplayBtn"));
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(IsOpen(TournamentResultView::Name));
    ASSERT_TRUE(back);
    back();
    ASSERT_TRUE(h.RunUntil([this] { return OpenNow(TournamentResultView::Name); }, 60));
    h.StepFrames(4, 0.0);
    EXPECT_TRUE(Shown("InfoContent/LoseNode"));
    // No second fight end is sent, so 7 + 9 = 16 can only come from the settlement kept since the
    // first showing.
    EXPECT_EQ(Text("InfoContent/Scores/Total"), "16");
}

}  // namespace
}  // namespace tournament_test
