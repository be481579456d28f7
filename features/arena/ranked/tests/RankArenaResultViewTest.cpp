// The ranked arena's result screen opened as the battle flow opens it, the ranked fight-end reply scripted and
// held: the mask until the reply, the change text in the gain or loss colour, the band change for the
// animation with the rise and season-high marks, the score against the band's end, the replay button's switch,
// the score stored so the ranked arena screen does not report the fight again, and the way back.

#include "features/arena/ranked/RankArenaResultView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "base/CompositeFormat.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/scene/BattleSceneView.h"
#include "features/arena/ranked/tests/RankArenaScreensFixture.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "startup/boot/SceneController.h"
#include "ui/respond/RankingProfileRoutes.h"

namespace rank_arena_test {
namespace {

// Plays ranked fight ends against the loopback server and reads the result screen before and after
// the reply. EndTheFight sets the band before, holds the reply, runs the command and opens the
// screen; ReleaseTheReply lets the reply through and waits for the static settlement; Leave closes
// the screens and clears that settlement. Rounds played in one test need Leave between them,
// because an old settlement would end the next wait at once. The score is checked in the engine
// settings, apart from what the screen shows.
constexpr const char* kResult = "UiCanvas/Normal/RankArenaResultView/";

class RankArenaResultViewTest : public RankArenaScreensFixture {
protected:
    void SetUp() override {
        RankArenaScreensFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be asked for
        // before the player is touched.
        if (HasFatalFailure()) return;
        RankedPlayer();
        // Has to agree with the 4 in StoredScore's key, or the lookup would miss the score.
        user->RankArenaSeasonIndex = 4;
        CommonData::TempChallengePlayerInfo = Opponent();
        // Starts in the battle so that the City state checked after leaving is a real change.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        AbstractBattleCommand::FightData().FightType = FightType::RankingArena;
    }
    RankArenaResultView* Result() { return ScreenAs<RankArenaResultView>(RankArenaResultView::Name); }
    // Sends the ranked fight end with its reply held (from the band before to the one given) and opens the
    // result screen with the outcome, as the battle flow does.
    void EndTheFight(bool won, const std::string& before, const Json& reply) {
        // The reply names only the new and the highest band, so the band to compare with must be
        // set beforehand.
        CommonData::RankingArenaRank = before;
        server.Reply("rank_arena_fight_end", reply);
        // The fault is addressed by the request's ordinal: with one fight already sent in the
        // test, 1 + 1 = 2 holds the second.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("rank_arena_fight_end").size()) + 1, "rank_arena_fight_end"});
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::RankingArena);
        log->StageId = "arena_st";
        log->IsWin = won;
        log->ArenaPlayer = CommonData::TempChallengePlayerInfo;
        std::make_shared<RankArenaFightEndCommand>(kNow, user, log)->Execute();
        ui->Manager().ShowUi(RankArenaResultView::Name, won);
        // Needs both the held request and the screen. A failure here ends this helper, not the
        // test that called it.
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1 && Result(); },
                                       arena_challenge_test::kReplyWait));
        h.StepFrames(3, 0.0);
    }
    void ReleaseTheReply() {
        server.ReleaseHeld();
        // The settlement appears once the command has handled the reply, so it marks the moment
        // the screen can go on.
        ASSERT_TRUE(RunFrozen([] { return RankArenaFightEndCommand::RankingArenaFightSettlement != nullptr; }));
        h.StepFrames(4, 0.0);
    }
    static Json Reply(int32_t score, int32_t change, const std::string& rank, const std::string& highest) {
        return Json{{"score", score}, {"change_score", change}, {"rank", rank}, {"highest_rank", highest}};
    }
    bool Shown(const std::string& below) { return ShownAt(kResult + below); }
    std::string Text(const std::string& below) { return TextOf(kResult + below); }
    // Gives -99 without a node or animator, outside the expected -1, 0 and 1, so a broken path
    // cannot pass as "no band change".
    int32_t Up() {
        engine::Node* node = At(kResult + std::string("Panel/ScoreChange"));
        auto* animator = node ? node->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->GetInteger("Up") : -99;
    }
    // Keeps a key that was never written apart from a stored score of 0.
    static std::optional<int32_t> StoredScore() {
        const std::string key = base::Format(RankingProfileRoutes::ArenaScoreKeyPattern, {"p1", 4});
        engine::Settings* settings = engine::Engine::CurrentSettings();
        if (!settings || !settings->HasKey(key)) return std::nullopt;
        return settings->GetInt(key);
    }
    void Leave() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
        // Without this the next ReleaseTheReply would find the old settlement and stop waiting
        // before its own reply is handled.
        RankArenaFightEndCommand::RankingArenaFightSettlement.reset();
    }
};

TEST_F(RankArenaResultViewTest, TheMaskStaysUntilTheReplyAndNeitherNextNorTheBackKeyLeavesBefore) {
    EndTheFight(true, "3", Reply(2100, 25, "2", "2"));
    EXPECT_TRUE(MaskShown());
    for (const char* hidden : {"Panel/NextButton", "Panel/BattleReplayBtn", "Panel/ScoreChange"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("WinAnimation"));
    EXPECT_FALSE(Shown("LoseAnimation"));
    EXPECT_EQ(Text("Panel/WinText"), "Victory over Them");
    // Called directly because the button is hidden and cannot be tapped; the call itself must be
    // refused while the reply is held.
    Result()->NextButtonClick();
    h.BackKey();
    h.StepFrames(3, 0.0);
    EXPECT_TRUE(IsOpen(RankArenaResultView::Name));
    EXPECT_FALSE(IsOpen("RankArenaView"));
    EXPECT_EQ(StoredScore(), std::nullopt);

    ReleaseTheReply();
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Shown("Panel/NextButton"));
    EXPECT_TRUE(Shown("Panel/ScoreChange"));
    EXPECT_FALSE(Shown("Panel/BattleReplayBtn")) << "ranked battle logs are off";
    EXPECT_EQ(StoredScore(), 2100) << "the ranked arena screen compares against this";

    // Leaving by the back key: the City, and the ranked arena screen without its score change step.
    CommonData::InReplayBattleLog = std::make_shared<BattleLog>();
    h.BackKey();
    ASSERT_TRUE(RunFrozen([this] { return IsOpen("RankArenaView") && !IsOpen(RankArenaResultView::Name); }));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    // A log was put there just before the back key, so null shows that leaving cleared it.
    EXPECT_EQ(CommonData::InReplayBattleLog, nullptr);
    // The pointer form of any_cast gives null for another type, so the parameter's type is checked
    // before its value.
    const bool* flag = std::any_cast<bool>(&Screen("RankArenaView")->LastParam);
    ASSERT_TRUE(flag);
    EXPECT_FALSE(*flag);
}

TEST_F(RankArenaResultViewTest, TheScorePageShowsTheChangeTheBandMoveTheMarksAndTheScoreAgainstTheBandsEnd) {
    struct Case {
        const char* what;
        bool won;
        std::string before;
        Json reply;
        std::string change;
        int32_t up;
        bool highestMark;
        bool riseMark;
        std::string total;
    };
    // A smaller band id is the higher band: 3 to 2 gives Up 1, 2 to 3 gives -1. The total is set
    // against the band's maximum plus one (2499 + 1 = 2500), or against the minimum 3000 in the
    // top band, whose maximum is -1. The sign follows the outcome, so a loss with 18 or -18 reads
    // Score-18. The highest mark also needs a band change, hence none in the fourth row.
    const Case cases[] = {
        {"a won rise to the season's highest", true, "3", Reply(2100, 25, "2", "2"),
         "<color=#98FD79>Score+25</color>", 1, true, true, "2100/2500"},
        {"a lost fall with a negative change", false, "2", Reply(1990, -18, "3", "2"),
         "<color=#FF7D55>Score-18</color>", -1, false, false, "1990/2000"},
        {"a lost fall with a positive change", false, "2", Reply(1990, 18, "3", "2"),
         "<color=#FF7D55>Score-18</color>", -1, false, false, "1990/2000"},
        {"the same band, the season's highest", true, "2", Reply(2300, 10, "2", "2"),
         "<color=#98FD79>Score+10</color>", 0, false, false, "2300/2500"},
        {"the open top band", true, "2", Reply(3120, 30, "1", "1"), "<color=#98FD79>Score+30</color>", 1, true, true,
         "3120/3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndTheFight(c.won, c.before, c.reply);
        ReleaseTheReply();
        EXPECT_EQ(Shown("WinAnimation"), c.won);
        EXPECT_EQ(Shown("LoseAnimation"), !c.won);
        EXPECT_EQ(Text("Panel/ScoreChange/ChangeScore"), c.change);
        EXPECT_EQ(Up(), c.up);
        EXPECT_EQ(Shown("Panel/ScoreChange/HistoryHighestMark"), c.highestMark);
        EXPECT_EQ(Shown("Panel/ScoreChange/RankUpMark"), c.riseMark);
        EXPECT_EQ(Text("Panel/ScoreChange/TotalScore"), c.total);
        EXPECT_FALSE(Shown("Panel/ScoreChange/OldRank")) << "the animation brings the bands in";
        // Read from the component because the node is still hidden and Text goes by path.
        EXPECT_EQ(Result()->OldRankName->text, c.before == "3" ? "Diamond" : "Master");
        Leave();
    }
}

TEST_F(RankArenaResultViewTest, BandIdsThatAreNoIntegersCountAsNeitherARiseNorAFall) {
    EndTheFight(true, "gold", Reply(2100, 25, "2", "2"));
    ReleaseTheReply();
    // "gold" cannot be ordered against "2", yet the two ids differ, which is enough for the
    // highest mark but not for the rise mark.
    EXPECT_EQ(Up(), 0);
    EXPECT_FALSE(Shown("Panel/ScoreChange/RankUpMark"));
    EXPECT_TRUE(Shown("Panel/ScoreChange/HistoryHighestMark")) << "the band changed to the season's highest";
}

TEST_F(RankArenaResultViewTest, AReplayReopensTheScreenWithThisOpeningsOutcome) {
    user->FunctionStarted.emplace();
    // With this entry the replay button shows after the reply; the first test leaves it out and
    // expects the button hidden.
    user->FunctionStarted->insert_or_assign("27", true);
    std::function<void()> back;
    // Takes the battle scene's place and keeps the return action, so the test decides when the
    // replay ends.
    auto replay = BattleSceneView::ReplayBattleEvent.Subscribe(
        [&](const std::string&, std::function<void()> returnAction) { back = std::move(returnAction); });
    EndTheFight(false, "2", Reply(1990, -18, "3", "2"));
    ReleaseTheReply();
    ASSERT_TRUE(Shown("Panel/BattleReplayBtn"));
    BattleSceneView::BattleReplayResourceReady = true;
    TapPath(kResult + std::string("Panel/BattleReplayBtn"));
    h.StepFrames(3, 0.0);
    EXPECT_FALSE(IsOpen(RankArenaResultView::Name));
    ASSERT_TRUE(back);
    // The settlement is still in place, so the reopened screen can show the defeat and its score
    // change without a second fight end.
    back();
    ASSERT_TRUE(h.RunUntil([this] { return OpenNow(RankArenaResultView::Name); }, 60));
    h.StepFrames(4, 0.0);
    EXPECT_TRUE(Shown("LoseAnimation")) << "the defeat again";
    EXPECT_EQ(Text("Panel/ScoreChange/ChangeScore"), "<color=#FF7D55>Score-18</color>");
}

}  // namespace
}  // namespace rank_arena_test
