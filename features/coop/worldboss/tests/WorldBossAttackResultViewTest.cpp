// The world boss attack result on the engine harness: its template built in code, opened by name as the battle
// flow opens it, the settlement set by a real "kingdom_boss_fight_end" reply of the loopback game server, and
// the buttons tapped by path; the screens it opens are recording screens.

#include <memory>
#include <string>
#include <vector>

#include "battle/model/fight/FightType.h"
#include "features/coop/titan/TitanRankingViews.h"
#include "features/coop/worldboss/WorldBossAttackResultView.h"
#include "features/coop/worldboss/tests/WorldBossScreensFixture.h"
#include "net/records/BattleLog.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/params/EditTeamPageParam.h"

namespace alliance_screens_test {
namespace {

// Checks how the result screen turns the settlement of a fight and the player state into texts,
// marks and follow-up screens. Ready prepares the player and the held fight, FightEnd runs the end
// command until its reply has arrived, and OpenResult shows the screen; opening before the reply
// gives the waiting state. The settlement and the fight's stage and team sit in static fields of
// the commands, so they outlive a single screen. Test paths are relative to this prefix, whose
// last slash ScreenOpen cuts off to reach the screen's own node.
constexpr const char* kScreen = "Normal/WorldBossAttackResultView/";

// Each Ref path must name a node of the tree built below, so renaming a node means changing both.
// "RankUp" is bound twice, as the object to show or hide and, through its child "Text", as the
// label. The buttons stand 200 units apart to keep their places distinct.
Json ResultTemplate() {
    Json fields = {{"PlayerHighestDamageText", Ref("Best", "engine::Text")},
                   {"PlayerRankText", Ref("Rank", "engine::Text")},
                   {"RankUpText", Ref("RankUp/Text", "engine::Text")},
                   {"ChallengeTimesText", Ref("Times", "engine::Text")},
                   {"ChallengeTimesRefreshCountText", Ref("Grant/Count", "engine::Text")},
                   {"ChallengeTimesRefreshTipText", Ref("Grant/Timer", "ShowTimeText")},
                   {"NewRecordObject", Ref("NewRecord")},
                   {"RankUpObject", Ref("RankUp")},
                   {"ChallengeInfoPanel", Ref("Info")},
                   {"AttackAgainButton", Ref("Again", "engine::Button")},
                   {"BackButton", Ref("Back", "engine::Button")},
                   {"CloseButton", Ref("Close", "engine::Button")},
                   {"MoreButton", Ref("More", "engine::Button")},
                   {"BuyChallengeTimesButton", Ref("Buy", "engine::Button")}};
    return Typed(
        "WorldBossAttackResultView", "WorldBossAttackResultView", fields,
        Json::array({TextNode("Best"), TextNode("Rank"),
                     Node("RankUp", 0, 0, Json::array(), Json::array({TextNode("Text")})), TextNode("Times"),
                     Node("Grant", 0, 0, Json::array(), Json::array({TimerNode("Timer"), TextNode("Count")})),
                     Node("NewRecord"), Node("Info"), ButtonNode("Again", -400, -700), ButtonNode("Back", -200, -700),
                     ButtonNode("Close", 0, -700), ButtonNode("More", 200, -700), ButtonNode("Buy", 400, -700)}));
}

class WorldBossAttackResultViewTest : public WorldBossScreensFixture {
protected:
    void SetUp() override {
        WorldBossScreensFixture::SetUp();
        PutScreen(WorldBossAttackResultView::Name, ResultTemplate());
        // The back button leads to this screen by name, so it needs a template here too.
        ui->AddScreenTemplate("WorldBossView");
    }
    // The player in the fight with the standings of a best of 4000 and the purchases made.
    void Ready(int32_t energy, int32_t buyTimes) {
        Player(energy, 100, -200, -100, 9000, 20000);
        user->WorldBossData = std::make_shared<WorldBossData>();
        user->WorldBossData->BossStageId = "ws1";
        user->WorldBossData->MaxDamage = 4000;
        user->WorldBossData->BuyTimes = buyTimes;
        // No begin command runs in these tests, so its static fields are filled by hand; the team
        // editor is later expected to get exactly these two values.
        WorldBossFightBeginCommand::BossStageId = "wb_stage";
        WorldBossFightBeginCommand::TeamId = "t_titan";
    }
    // The reply is set before the command executes, and the wait is for one request more than
    // those already seen. Taking the requests at the end lets a following step count from there
    // again.
    void FightEnd(int32_t damage, int32_t oldRank, int32_t newRank) {
        server->Reply("kingdom_boss_fight_end", Json{{"damage", damage}, {"old_rank", oldRank}, {"new_rank", newRank}});
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::WorldBoss);
        log->StageId = "wb_stage";
        std::make_shared<WorldBossFightEndCommand>(Now(), user, log)->Execute();
        Settle(seenRequests + 1);
        TakeRequests();
    }
    void OpenResult() {
        ui->Manager().ShowUi(WorldBossAttackResultView::Name);
        h.StepFrames(3);
    }
    std::string Text(const std::string& path) { return TextAt(kScreen + path); }
    bool Shown(const std::string& path) { return Active(kScreen + path); }
    bool ScreenOpen() { return Active(std::string(kScreen).substr(0, std::string(kScreen).size() - 1)); }
};

// Ranks are held from 0 and shown from 1, so a new rank of 4 reads "5". The rise is the old rank
// less the new one, 9 - 4 = 5, and an old rank of -1 has no rise to show. A damage of 5000 beats
// the held 4000 and becomes the best, while 3000 leaves "4000" standing.
TEST_F(WorldBossAttackResultViewTest, TheBestTheRecordMarkAndTheRankRise) {
    const struct {
        int32_t damage, oldRank, newRank;
        bool record;
        const char *best, *rank;
        const char* rise;  // nullptr: no rank-up node
    } cases[] = {{5000, 9, 4, true, "5000", "5", "5"}, {3000, -1, 4, false, "4000", "5", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // New standings for each case bring the best back to 4000; otherwise the 5000 of the first
        // case would be carried into the second.
        Ready(3, 0);
        FightEnd(c.damage, c.oldRank, c.newRank);
        OpenResult();
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(Shown("NewRecord"), c.record);
        EXPECT_EQ(Text("Best"), c.best);
        EXPECT_EQ(Text("Rank"), c.rank);
        EXPECT_EQ(Shown("RankUp"), c.rise != nullptr);
        if (c.rise) {
            EXPECT_EQ(Text("RankUp/Text"), c.rise);
        }
        EXPECT_TRUE(Shown("Info")) << "inside the fight";
        EXPECT_EQ(Text("Times"), "3");
        // The screen is taken off so that the next case opens it anew with its own settlement.
        ui->Manager().PopUi(WorldBossAttackResultView::Name, UiLayerEnum::Normal);
        h.StepFrames(2);
    }
}

// The mask depends on the static settlement being empty at the start, so one left over from
// another test would break this. The reply then fills the screen while it is open, without a
// second OpenResult. The rise of 2 - 1 = 1 also tells the rise apart from the shown rank, which
// would be 2.
TEST_F(WorldBossAttackResultViewTest, OpenedBeforeTheReplyItMasksThenRefreshesOnIt) {
    Ready(3, 0);
    OpenResult();
    EXPECT_TRUE(MaskShown()) << "no settlement was ever held";
    FightEnd(4500, 2, 1);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Text("Best"), "4500");
    EXPECT_TRUE(Shown("NewRecord"));
    EXPECT_EQ(Text("RankUp/Text"), "1");
}

TEST_F(WorldBossAttackResultViewTest, AttackAgainWithoutChallengesOrPurchasesStaysWithATip) {
    // No challenges are left and both purchases are used; the limit is 2, as the "2/2" of the
    // purchase test shows.
    Ready(0, 2);
    FightEnd(3000, 1, 1);
    OpenResult();
    // Earlier tips are dropped so that the exact comparison sees just the one from the tap.
    tips.clear();
    Tap(std::string(kScreen) + "Again");
    EXPECT_EQ(tips, (std::vector<std::string>{"No purchases left"}));
    EXPECT_TRUE(ScreenOpen());
    EXPECT_FALSE(Open("EditTeamPage"));
}

TEST_F(WorldBossAttackResultViewTest, APurchaseUpdatesTheCountEnablesAttackAgainAndShowsTheTip) {
    Ready(0, 0);
    FightEnd(3000, 1, 1);
    OpenResult();
    Tap(std::string(kScreen) + "Buy");
    const auto* param = ParamOf<BuyChanceCommonDialogueParam>("BuyChanceCommonDialogue");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Contents, "Purchase 1 for 10 gems");
    // Nothing is bought yet, so the full 2 of 2 purchases remain.
    EXPECT_EQ(param->LeftBuyTimes, "2/2");
    server->Reply("kingdom_boss_buy_challenge_times", Json{{"world_boss_energy", 2}, {"buy_times", 1}});
    tips.clear();
    // The dialogue is a recording screen without real buttons, so its confirm callback is called
    // directly; the reply has to be set before that.
    param->Button0CallBack();
    Settle(seenRequests + 1);
    EXPECT_EQ(tips, (std::vector<std::string>{"Challenges bought"}));
    // The count comes from the reply's "world_boss_energy" of 2, not from adding the one bought
    // challenge to 0.
    EXPECT_EQ(Text("Times"), "2");
    EXPECT_TRUE(Clickable(std::string(kScreen) + "Again"));
    EXPECT_EQ(user->WorldBossData->BuyTimes, 1);
}

TEST_F(WorldBossAttackResultViewTest, AttackAgainOpensTheTeamEditorAndBackReturnsToTheWorldBossScreen) {
    Ready(2, 0);
    FightEnd(3000, 1, 1);
    OpenResult();
    Tap(std::string(kScreen) + "Again");
    ASSERT_TRUE(Open("EditTeamPage"));
    const auto* param = ParamOf<EditTeamPageParam>("EditTeamPage");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::WorldBossTeam);
    // The editor gets the stage of the fight, not "ws1", the boss id of the standings.
    EXPECT_EQ(param->StageId, std::optional<std::string>("wb_stage"));
    EXPECT_EQ(param->TeamId, "t_titan");
    // The result screen stays open beneath the editor, so the editor is removed before Back is
    // tapped.
    ui->Manager().PopUi("EditTeamPage", UiLayerEnum::Normal);
    h.StepFrames(2);

    Tap(std::string(kScreen) + "Back");
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(Open("WorldBossView"));
}

TEST_F(WorldBossAttackResultViewTest, MoreOpensTheWorldBossTopAttackers) {
    Ready(2, 0);
    FightEnd(3000, 1, 1);
    OpenResult();
    Tap(std::string(kScreen) + "More");
    ASSERT_TRUE(Open("TopAttackersPopupView"));
    // The pointer form of any_cast gives null when the parameter holds another type, so a wrong
    // type fails the assertion below instead of throwing.
    const auto* mode = std::any_cast<TopAttackersEnum>(&ui->Screen("TopAttackersPopupView")->LastParam);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, TopAttackersEnum::WorldBoss);
}

// The sample content's template: its damage counts up to the fight's, the record mark and the rank rise show,
// and back leads to the boss screen.
TEST_F(WorldBossAttackResultViewTest, TheSampleTemplateShowsTheSettlementAndLeadsBackToTheBoss) {
    // This replaces the template that SetUp registered, which is why the paths here are nested, as
    // in "Damage/Value", and differ from those of the other tests.
    PutSampleScreen(WorldBossAttackResultView::Name);
    Ready(3, 0);
    FightEnd(5000, 9, 4);
    OpenResult();
    // The damage text is animated, so four steps of 0.5 let it reach its final value before it is
    // read.
    for (int i = 0; i < 4; ++i) h.Step(0.5);
    EXPECT_EQ(Text("Damage/Value"), "5000");
    EXPECT_TRUE(Shown("Damage/NewRecord"));
    EXPECT_EQ(Text("Best/Value"), "5000");
    EXPECT_EQ(Text("Rank/Value"), "5");
    EXPECT_TRUE(Shown("Rank/Up"));
    EXPECT_EQ(Text("Rank/Up/Text"), "5");
    EXPECT_TRUE(Shown("Challenge"));
    Tap(std::string(kScreen) + "Back");
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(Open("WorldBossView"));
}

}  // namespace
}  // namespace alliance_screens_test
