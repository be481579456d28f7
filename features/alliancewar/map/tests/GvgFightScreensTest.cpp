// The two screens that frame a war fight, over the war map of the map tests on templates built in code: the
// start banner with both names, and the fight-end screen with its settlement from the real fight-end command
// on the loopback game server, its wait for the map's loading and the return to the map.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/FightSettlement.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/screens/GvgFightEndView.h"
#include "features/alliancewar/screens/GvgFightStartInfoPopupView.h"
#include "net/CommonData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"

namespace alliancewar_screens_test {
namespace {

using alliance_screens_test::ButtonNode;
using alliance_screens_test::Node;
using alliance_screens_test::TextNode;

Json Text(const std::string& path) { return Ref(path, "engine::Text"); }

// The view's fields point at child nodes named "Mine" and "Enemy", so the test reads the labels by
// node name and not by field name.
Json BannerTemplate() {
    return Template(Node("GvgFightStartInfoPopupView", 0, 0,
                         Json::array({{{"type", "GvgFightStartInfoPopupView"},
                                       {"fields", {{"MyNameText", Text("Mine")}, {"EnemyNameText", Text("Enemy")}}}}}),
                         Json::array({TextNode("Mine"), TextNode("Enemy")})));
}

// Each entry is both a field of the view and the name of the child node it points at. The order is
// also that of EndTexts(), so the expected lists depend on it: enemy name, enemy alliance, own
// name, own alliance, HP score, kill score, total.
const char* const kEndTexts[] = {"EnemyPlayerNameText", "EnemyAllianceNameText", "PlayerNameText", "AllianceNameText",
                                 "HpScoreText",         "KillScoreText",         "TotalScoreText"};

Json EndTemplate() {
    Json fields = {{"NextButton", Ref("Next", "engine::Button")}, {"BattleReplayBtn", Ref("Replay", "engine::Button")}};
    Json children = Json::array({ButtonNode("Next", 0, -800), ButtonNode("Replay", 300, -800)});
    for (const char* text : kEndTexts) {
        fields[text] = Text(text);
        children.push_back(TextNode(text));
    }
    return Template(
        Node("GvgFightEndView", 0, 0, Json::array({{{"type", "GvgFightEndView"}, {"fields", fields}}}), children));
}

class GvgFightScreensTest : public GvgMapFixture {
protected:
    void SetUp() override {
        GvgMapFixture::SetUp();
        h.Content().Put(RegisteredViewPath(GvgFightStartInfoPopupView::Name), BannerTemplate().dump());
        h.Content().Put(RegisteredViewPath(GvgFightEndView::Name), EndTemplate().dump());
        // The replay test expects this battle page to open and later to close, so it needs a
        // template as well.
        ui->AddScreenTemplate(GvgFightEndView::BattleUiPageName);
    }
    // These are statics and outlive the fixture. Without the resets the target, the original HP
    // and the last settlement would reach the next test in the same process.
    void TearDown() override {
        GvgFightEndCommand::ResetStaticFields();
        GvgFightBeginCommand::ResetStaticFields();
        CommonData::TempChallengePlayerInfo.reset();
        GvgMapFixture::TearDown();
    }
    // An empty path gives the root of the screen, which is how the tests ask whether the screen
    // itself is shown.
    std::string End(const std::string& path) { return std::string("Normal/GvgFightEndView/") + path; }
    GvgFightEndView* EndView() { return Screen<GvgFightEndView>(UiLayerEnum::Normal, GvgFightEndView::Name); }
    // The defender e2 fought: its city was the last focused one; the map then leaves for the battle scene.
    void FightE2() {
        // The city is selected while the map still stands, because ClearMap() below takes the map
        // away.
        SelectCity("e2");
        if (!alliance->AllianceWarInfo) alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->OtherAllianceName = "Rivals";
        GvgFightBeginCommand::TargetId = "e2";
        // One row of three defenders, the middle one already at 0 before the fight. A remaining
        // row of {0, 0, 100} therefore means that the first one fell, while {100, 0, 100} means no
        // new loss although it contains a 0.
        GvgFightBeginCommand::OriginalHp = std::vector<std::vector<int32_t>>{{100, 0, 100}};
        SceneController::SwitchToScene(SceneEnum::Battle);
        manager->ClearMap();
        h.Step();
    }
    // The fight-end command of a battle log that ends with these remaining HP, answered by the server.
    void Settle(bool won, std::vector<int32_t> remain, bool refused = false) {
        if (refused)
            // A refusal that the common error handling only shows as a tip (others close every screen and log in
            // again).
            server->Reply("alliance_war_battle_log", Json{{"status", 30030}});
        else
            server->Reply("alliance_war_battle_log", Json{{"blood_score", 120}, {"killed_score", 30}});
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::Gvg);
        log->IsWin = won;
        // The braces wrap the list into a single row, the same shape as OriginalHp in FightE2().
        log->RemainHp = {std::move(remain)};
        std::make_shared<GvgFightEndCommand>(Now(), user, log, true)->Execute();
        SettleAll();
    }
    // Waits for the root to become active, then gives the screen two more frames to fill its texts
    // before a caller reads them. The ASSERT needs a function that returns void.
    void OpenEnd() {
        ui->Manager().ShowUi(GvgFightEndView::Name);
        ASSERT_TRUE(h.RunUntil([&] { return Active(End("")); }));
        h.StepFrames(2);
    }
    std::vector<std::string> EndTexts() {
        std::vector<std::string> texts;
        for (const char* text : kEndTexts) texts.push_back(TextAt(End(text)));
        return texts;
    }
    // The emplace starts an empty table, so earlier entries are dropped and this switch is the
    // sole one left. It decides whether the replay button shows.
    void SwitchBattleLogs(bool on) {
        user->FunctionStarted.emplace();
        user->FunctionStarted->insert_or_assign("29", bool(on));
    }
};

TEST_F(GvgFightScreensTest, TheBannerNamesBothFightersAndClosesAfterThreeSecondsFromEachRefresh) {
    Enter(3);
    user->Nickname = "Hero of p1";
    auto defender = std::make_shared<ArenaPlayerDetailInfo>();
    defender->PlayerBriefInfo = std::make_shared<ArenaPlayerBriefInfo>();
    defender->PlayerBriefInfo->Name = "ne2";
    // The banner takes the enemy's name from this static, so it has to be set before the banner is
    // shown.
    CommonData::TempChallengePlayerInfo = defender;
    const std::string at = "Popup/GvgFightStartInfoPopupView/";
    ui->Manager().ShowUi(GvgFightStartInfoPopupView::Name);
    ASSERT_TRUE(h.RunUntil([&] { return Active(at); }));
    h.StepFrames(2);
    EXPECT_EQ(TextAt(at + "Mine"), "Hero of p1");
    EXPECT_EQ(TextAt(at + "Enemy"), "ne2");
    h.StepSeconds(2);
    ui->Manager().ShowUi(GvgFightStartInfoPopupView::Name);  // refreshed again, two seconds in
    // Four seconds after the first showing, but two after the refresh: a timer that still ran from
    // the first showing would have closed the banner at three. The next step reaches 3.2 seconds
    // after the refresh, when it must be gone.
    h.StepSeconds(2);
    EXPECT_TRUE(Active(at)) << "the timer starts again at each refresh";
    h.StepSeconds(1.2);
    EXPECT_FALSE(Active(at));
}

TEST_F(GvgFightScreensTest, TheSettlementGivesTheOutcomeClassBothSidesAndTheScoreSum) {
    Enter(3);
    SwitchBattleLogs(true);
    struct Case {
        const char* what;
        bool won;
        std::vector<int32_t> remain;
        AllianceWarFightResult result;
    };
    // The original HP is {100, 0, 100} in all three. In the first case nobody lost HP, yet the win
    // alone gives KillAll. In the second the first defender goes from 100 to 0, which counts as a
    // kill despite the defeat. In the third the 0 was there before the fight, so it is no kill.
    const Case cases[] = {
        {"won, no kill counted", true, {100, 0, 100}, AllianceWarFightResult::KillAll},
        {"lost, a living defender fell", false, {0, 0, 100}, AllianceWarFightResult::HaveKillAnyOne},
        {"lost, the defender at 0 stays at 0", false, {100, 0, 100}, AllianceWarFightResult::HaveNotKill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightE2();
        Settle(c.won, c.remain);
        OpenEnd();
        EXPECT_EQ(EndView()->ModelView().AllianceWarFightResult, c.result);
        EXPECT_EQ(EndTexts(), (std::vector<std::string>{"ne2", "Rivals", user->Nickname, alliance->AllianceName, "120",
                                                        "30", "150"}));
        EXPECT_TRUE(Active(End("Replay")));
        EXPECT_FALSE(MaskShown());
        // Closed before the next round, as otherwise OpenEnd() would find the old screen active
        // and return without a new opening.
        ui->Manager().CloseUi(GvgFightEndView::Name);
        h.StepFrames(2);
    }

    // Without a defender the own side and the scores show; the defender's side stays as it was.
    SwitchBattleLogs(false);
    // FightE2() is left out here because it would set the target again. The enemy names expected
    // below are those the last round of the loop wrote into the screen, so this part depends on
    // the loop having run first.
    GvgFightBeginCommand::TargetId.clear();
    Settle(true, {0, 0, 0});
    OpenEnd();
    EXPECT_EQ(EndTexts(),
              (std::vector<std::string>{"ne2", "Rivals", user->Nickname, alliance->AllianceName, "120", "30", "150"}));
    EXPECT_FALSE(Active(End("Replay"))) << "war battle logs are off";
}

TEST_F(GvgFightScreensTest, TheScreenWaitsBlankForTheSettlementAndARefusalLiftsTheMask) {
    Enter(3);
    FightE2();
    // FightE2() does not touch the fight-end statics, so they are cleared here to make sure that
    // no settlement is present when the screen opens.
    GvgFightEndCommand::ResetStaticFields();
    OpenEnd();
    // Seven empty strings, one for each entry of kEndTexts. A text added there changes this count
    // too.
    EXPECT_EQ(EndTexts(), std::vector<std::string>(7));
    EXPECT_FALSE(Active(End("Replay")));
    EXPECT_TRUE(MaskShown()) << "waiting for the settlement";
    Settle(false, {0, 0, 100});
    EXPECT_EQ(TextAt(End("TotalScoreText")), "150") << "the reply fills the open screen";
    EXPECT_FALSE(MaskShown());

    ui->Manager().CloseUi(GvgFightEndView::Name);
    h.StepFrames(2);
    FightE2();
    // This refusal arrives while the screen is closed, so the screen still opens behind the mask.
    // The second refusal below comes with the screen open, and that one lifts the mask.
    Settle(false, {0, 0, 100}, true);
    OpenEnd();
    EXPECT_TRUE(MaskShown());
    Settle(false, {0, 0, 100}, true);
    EXPECT_FALSE(MaskShown()) << "a refused settlement gives the screen back";
    // Blank texts also show that the 150 from the first half of the test is not carried over into
    // the refused fight.
    EXPECT_EQ(EndTexts(), std::vector<std::string>(7));
}

TEST_F(GvgFightScreensTest, NextWaitsForTheMapThenReopensTheHudAndReturnsToTheFoughtCity) {
    Enter(3);
    // Taken before FightE2() clears the map, for the comparison with the camera position at the
    // end.
    const engine::Vector3 e2 = GvgTeamView::GetTeamViewPosition("e2");
    FightE2();
    // A defeat without a new loss gives HaveNotKill, the outcome for which the return selects the
    // fought city again.
    Settle(false, {100, 0, 100});
    // Not done through OpenEnd(): its two extra frames could let the loading finish, and the next
    // check needs it unfinished.
    ui->Manager().ShowUi(GvgFightEndView::Name);
    ASSERT_TRUE(h.RunUntil([&] { return Active(End("")); }));
    ASSERT_FALSE(EndView()->LoadingFinished());
    EndView()->NextButtonClick();
    EXPECT_TRUE(Active(End(""))) << "next does nothing before the map's resources are loaded";
    ASSERT_TRUE(h.RunUntil([&] { return EndView()->LoadingFinished(); }));
    EXPECT_EQ(GvgHudView::LastScene, SceneEnum::City) << "the HUD returns to the City after a fight";
    SceneController::SwitchToScene(SceneEnum::GVG);
    h.Step();
    // The back key has the same effect as the Next button here: it closes the screen and leads
    // back to the map. The replay test goes the same way by tapping Next.
    h.BackKey();
    h.StepFrames(3);
    EXPECT_FALSE(Active(End("")));
    ASSERT_TRUE(Open(GvgHudView::Name));
    EXPECT_FALSE(UiViewParam::ParamAs<GvgHudViewIps>(ui->Screen(GvgHudView::Name)->LastParam))
        << "reopened without the entry tip";
    ASSERT_TRUE(manager->Map()) << "the map is rebuilt";
    // Gives the camera time to arrive at the city before its size and position are compared.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4) << "CameraFocusSize";
    EXPECT_NEAR(camera->GetNode()->Rect().Position().x, e2.x, 0.01);
    ASSERT_TRUE(GvgTeamModelView::CurrentGvgTeamData());
    EXPECT_EQ(GvgTeamModelView::CurrentGvgTeamData()->PlayerId, "e2") << "HaveNotKill selects the city again";
}

TEST_F(GvgFightScreensTest, AReplayPlaysTheLoggedFightAndReopensTheSameSettlementOnTheMap) {
    Enter(3);
    SwitchBattleLogs(true);
    FightE2();
    Settle(true, {0, 0, 0});
    // The replay plays the log held in this static, not the one that Settle() passed to the
    // command. The test therefore puts its own log here and later compares the published text with
    // it.
    auto fought = std::make_shared<BattleLog>();
    fought->FightType = static_cast<int32_t>(FightType::Gvg);
    CommonData::InReplayBattleLog = fought;
    std::vector<std::string> replayed;
    std::function<void()> replayEnd;
    // The subscriber takes the place of the battle scene. It notes the serialized log and keeps
    // the end callback, so that the test itself decides when the replay is over.
    auto replaying =
        BattleSceneView::ReplayBattleEvent.Subscribe([&](const std::string& log, const std::function<void()>& end) {
            replayed.push_back(log);
            replayEnd = end;
        });
    OpenEnd();
    const std::vector<std::string> settled = EndTexts();
    Tap(End("Replay"));
    ASSERT_TRUE(h.RunUntil([&] { return !replayed.empty(); }));
    EXPECT_TRUE(Open(GvgFightEndView::BattleUiPageName));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    // Compared as text, and ordered_json keeps keys in insertion order, so the order of the log's
    // fields counts as well.
    EXPECT_EQ(replayed, (std::vector<std::string>{nlohmann::ordered_json(*fought).dump()}));
    EXPECT_TRUE(MaskShown()) << "until the replay's resources are ready";
    EXPECT_TRUE(Active(End("")));
    // Set by hand, since nothing in this test loads a replay. The end screen stays open behind the
    // mask until it sees this flag, then closes.
    BattleSceneView::BattleReplayResourceReady = true;
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Active(End(""))) << "the screen gives way to the replay";
    // A static that TearDown() does not reset, so it is put back here.
    BattleSceneView::BattleReplayResourceReady = false;

    // Calling an empty std::function throws, so the callback is checked first.
    ASSERT_TRUE(replayEnd);
    replayEnd();
    ASSERT_TRUE(h.RunUntil([&] { return Active(End("")); }));
    h.StepFrames(2);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::GVG);
    EXPECT_FALSE(Open(GvgFightEndView::BattleUiPageName)) << "the battle HUD is closed";
    EXPECT_EQ(EndTexts(), settled) << "the same settlement";
    // Next does nothing until the map's resources are loaded, so a tap before this would leave the
    // screen open.
    ASSERT_TRUE(h.RunUntil([&] { return EndView()->LoadingFinished(); }));
    Tap(End("Next"));
    EXPECT_FALSE(Active(End("")));
    EXPECT_TRUE(Open(GvgHudView::Name));
    // TearDown() does not clear this static, so the test that set it does.
    CommonData::InReplayBattleLog.reset();
}

}  // namespace
}  // namespace alliancewar_screens_test
