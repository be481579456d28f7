// The titan attack result screen on the engine harness: the screen on a template built in code, opened by name
// as the battle flow opens it, the fight-end statics set by a real "titan_fight_end" reply from the loopback
// game server, the titan pushed by it, and the buttons tapped by path; the screens it opens are recording
// screens, the HUD a bare HUD view registered under its name.

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TitanFightEndCommand.h"
#include "battle/model/fight/FightType.h"
#include "features/coop/titan/TitanAttackResultView.h"
#include "features/coop/titan/tests/TitanScreensFixture.h"
#include "features/hud/HudView.h"
#include "net/records/BattleLog.h"
#include "startup/boot/SceneController.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace {

// The helpers join a node path straight onto this prefix, so the trailing slash has to stay.
// "Normal" is the UI layer the screen opens in; "Info/Name" becomes
// "Normal/TitanAttackResultView/Info/Name".
constexpr const char* kScreen = "Normal/TitanAttackResultView/";

// Each field of the screen is tied to a node by its path from the screen's root. The paths here
// and the tree built below have to agree, so a node that is renamed or moved needs its Ref changed
// as well, and so do the tests that read it by path.
Json ResultTemplate() {
    const std::string i = "Info/";
    Json fields = {{"WaitingPanel", Ref("Waiting")},
                   {"InfoPanel", Ref("Info")},
                   {"NewRecordNode", Ref(i + "NewRecord")},
                   {"TitanNameText", Ref(i + "Name", "engine::Text")},
                   {"HighestDamageText", Ref(i + "Best", "engine::Text")},
                   {"HpText", Ref(i + "HpText", "engine::Text")},
                   {"HpSlider", Ref(i + "Hp", "engine::Slider")},
                   {"CountDownBackground", Ref(i + "CountDown")},
                   {"EscapeTimer", Ref(i + "CountDown/Escape", "ShowTimeText")},
                   {"DamageText", Ref(i + "Damage", "engine::Text")},
                   {"TopPlayerNameText", Ref(i + "TopPlayer", "engine::Text")},
                   {"TotalDamageText", Ref(i + "Total", "engine::Text")},
                   {"RankText", Ref(i + "Rank", "engine::Text")},
                   {"RankRiseNode", Ref(i + "Rise")},
                   {"RankRiseText", Ref(i + "Rise/Text", "engine::Text")},
                   {"AttackAgainButton", Ref("AttackAgain", "engine::Button")},
                   {"GoToMapButton", Ref("ToMap", "engine::Button")},
                   {"MoreButton", Ref("More", "engine::Button")},
                   {"CloseButton", Ref("Close", "engine::Button")}};
    // The nesting gives the paths their middle parts: "Info/Rise/Text" is a text under Rise, which
    // is under Info. Waiting and the buttons are siblings of Info, so hiding one of the two panels
    // leaves the buttons alone.
    Json info = Node("Info", 0, 0, Json::array(),
                     Json::array({Node("NewRecord"), TextNode("Name"), TextNode("Best"), TextNode("HpText"),
                                  Typed("Hp", "engine::Slider"),
                                  Node("CountDown", 0, 0, Json::array(), Json::array({TimerNode("Escape")})),
                                  TextNode("Damage"), TextNode("TopPlayer"), TextNode("Total"), TextNode("Rank"),
                                  Node("Rise", 0, 0, Json::array(), Json::array({TextNode("Text")}))}));
    // The four buttons stand in one row, 200 units apart from -300 to 300, so no two share a
    // position.
    return Typed(
        "TitanAttackResultView", "TitanAttackResultView", fields,
        Json::array({Node("Waiting"), info, ButtonNode("AttackAgain", -300, -700), ButtonNode("ToMap", -100, -700),
                     ButtonNode("More", 100, -700), ButtonNode("Close", 300, -700)}));
}

// The tests go through the same three steps in the same order: Ready puts the titan into the
// alliance, OpenResult shows the screen in its waiting state, and FightEnd runs the real command,
// whose reply fills it. After that the tests read nodes by path and look at the scene, the HUD and
// the recording screens for what the buttons did.
class TitanAttackResultViewTest : public TitanScreensFixture {
protected:
    // The fight-end result and the current scene live in statics that outlast a test. They are
    // cleared before the screen can be opened, since a result left by an earlier test would be
    // found there instead of the waiting state.
    void SetUp() override {
        TitanScreensFixture::SetUp();
        TitanFightEndCommand::ResetStaticFields();
        SceneController::ResetStaticFields();
        PutScreen(TitanAttackResultView::Name, ResultTemplate());
        for (const char* screen : {"AllianceView", "TopAttackersPopupView", "BattleUiPage"})
            ui->AddScreenTemplate(screen);
    }
    // The statics are cleared here too, so that tests of other suites in the same process do not
    // start with this fight's result or scene.
    void TearDown() override {
        TitanFightEndCommand::ResetStaticFields();
        SceneController::ResetStaticFields();
        TitanScreensFixture::TearDown();
    }

    // The player with a best single-fight damage, in the alliance, the titan pushed with p1's total 2500.
    void Ready(int64_t best, float hp = 300) {
        // The alliance comes first because the titan pushed below belongs to it. The best damage
        // goes in with the player's data and is what FightEnd's damage is later compared with.
        JoinAlliance({{"max_titan_damage", best}});
        // The two members' totals differ on purpose: the screen must show the player's own 2500,
        // not the other's 4000 or the sum of 6500.
        Json titan = TitanWith(hp, {{"p1", 2500}, {"p2", 4000}});
        titanEnd = titan["end_time"].get<int64_t>();
        PushTitan(titan);
        // Requests made while joining are dropped here, so they do not mix with those of the
        // fight.
        TakeRequests();
    }
    void OpenResult() {
        ViewHelper::ShowTitanAttackResultView();
        h.StepFrames(3);
    }
    // The titan fight's end answered by the server.
    void FightEnd(int32_t damage, int32_t oldRank, int32_t newRank) {
        // Ranks are zero-based places in the titan's damage ranking, and an old rank of -1 stands
        // for no earlier place. An old rank of 5 and a new one of 2 thus mean a move from sixth to
        // third.
        server->Reply("titan_fight_end", Json{{"damage", damage}, {"old_rank", oldRank}, {"new_rank", newRank}});
        // The log says which kind of battle ended and how, but no damage is set in it: the figure
        // the screen shows comes from the server's reply.
        auto log = std::make_shared<BattleLog>();
        log->FightType = static_cast<int32_t>(FightType::Titan);
        log->IsWin = true;
        log->StageId = "now_stage";
        std::make_shared<TitanFightEndCommand>(Now(), user, log)->Execute();
        // Waits for one request more than those already seen, which is the fight-end request
        // itself. Taking it off afterwards lets a test check that nothing else was sent.
        Settle(seenRequests + 1);
        TakeRequests();
    }
    std::string Text(const std::string& path) { return TextAt(kScreen + path); }
    // The end time of the titan pushed by Ready, kept so that the countdown can be worked out
    // independently of the screen.
    int64_t titanEnd = 0;
    bool Shown(const std::string& path) { return Active(kScreen + path); }
    // Gives the timer's own seconds rather than its formatted text. A missing node or timer gives
    // -1, so the expectation fails with a readable value instead of a null access.
    int64_t Countdown() {
        engine::Node* node = Find(std::string(kScreen) + "Info/CountDown/Escape");
        ShowTimeText* timer = node ? node->GetComponent<ShowTimeText>() : nullptr;
        return timer ? timer->Seconds() : -1;
    }
    // A bare HUD view registered under its name.
    HudView* AddHud() {
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot(HudView::Name);
        // The node is switched off before the view is added, so the component joins an inactive
        // node; this HUD has none of the child nodes a full one would have.
        node->SetActive(false);
        HudView* hud = node->AddComponent<HudView>();
        UiLayer::AddToLayer(*node, UiLayerEnum::Base);
        return hud;
    }
    // The page the alliance hall was opened on, or -1 when it was not opened.
    int32_t HallPage() {
        testsupport::TestScreen* hall = ui->Screen("AllianceView");
        // The parameter of an earlier opening may still be recorded on a closed screen, so being
        // active is checked before the parameter is looked at.
        if (!hall || !hall->GetNode()->ActiveInHierarchy()) return -1;
        // any_cast matches the stored type exactly, so the parameter has to be held as a pointer
        // to the base type; the derived type is then found by dynamic_cast. An open hall with no
        // such parameter gives -2, which keeps a wrong parameter apart from a hall that never
        // opened.
        const auto* param = std::any_cast<std::shared_ptr<UiViewParam>>(&hall->LastParam);
        const auto* ips = param ? dynamic_cast<const AllianceViewIps*>(param->get()) : nullptr;
        return ips ? static_cast<int32_t>(ips->PageType) : -2;
    }
};

TEST_F(TitanAttackResultViewTest, TheScreenWaitsForTheReplyThenShowsTheFightAndFollowsThePushes) {
    Ready(1000);
    OpenResult();
    EXPECT_TRUE(Shown("Waiting"));
    EXPECT_FALSE(Shown("Info"));

    // 1500 beats the best of 1000, so this is a record. The new rank of 1 is shown as place 2, and
    // the old rank of -1 keeps the rise hidden.
    FightEnd(1500, -1, 1);
    EXPECT_FALSE(Shown("Waiting"));
    ASSERT_TRUE(Shown("Info"));
    EXPECT_EQ(Text("Info/Name"), "Stone Titan");
    EXPECT_EQ(Text("Info/Damage"), "1500");
    EXPECT_EQ(Text("Info/Best"), "1000") << "the best before this fight";
    EXPECT_TRUE(Shown("Info/NewRecord"));
    EXPECT_EQ(user->MaxTitanDamage, 1500) << "raised locally";
    EXPECT_EQ(TakeRequests(), Trace{}) << "the best is not sent";
    EXPECT_EQ(Text("Info/HpText"), "300/500");
    // 300 of 500 health fills 0.6 of the bar.
    EXPECT_FLOAT_EQ(SliderAt(std::string(kScreen) + "Info/Hp"), 0.6f);
    EXPECT_TRUE(Shown("Info/CountDown"));
    EXPECT_EQ(Countdown(), titanEnd - user->UpdateTime) << "the end time less the player data's update time";
    EXPECT_EQ(Text("Info/Total"), "2500");
    EXPECT_EQ(Text("Info/Rank"), "2");
    EXPECT_FALSE(Shown("Info/Rise")) << "a first fight on this titan rises nowhere";
    EXPECT_EQ(Text("Info/TopPlayer"), "");

    // Another member's attack: health, countdown and total follow; the record mark stays.
    Json titan = TitanWith(120, {{"p1", 4000}, {"p2", 4000}});
    // Set relative to the update time, the same base the screen subtracts, so the countdown must
    // be exactly 300 however long the test has run.
    titan["end_time"] = user->UpdateTime + 300;
    PushTitan(titan);
    EXPECT_EQ(Text("Info/HpText"), "120/500");
    EXPECT_EQ(Countdown(), 300);
    EXPECT_EQ(Text("Info/Total"), "4000");
    EXPECT_TRUE(Shown("Info/NewRecord")) << "the raised best does not undo this fight's record";
    EXPECT_EQ(Text("Info/Best"), "1000");
}

TEST_F(TitanAttackResultViewTest, RanksAndRecordsFollowEachFightsReply) {
    // The cases share one player and one open screen and depend on their order, as the best damage
    // carries over: 1000 stays through the first two, the third raises it to 1001, and the fourth
    // is measured against that. The rank text is the new index plus one, and the rise is the old
    // index less the new: 5 - 2 = 3.
    const struct {
        const char* what;
        int32_t damage, oldRank, newRank;
        std::string rank;
        bool rise;
        std::string riseText;
        bool record;
        int64_t bestAfter;
    } cases[] = {
        {"from index 5 to 2: place 3, three up", 800, 5, 2, "3", true, "3", false, 1000},
        {"a damage equal to the best is no record", 1000, 2, 2, "3", false, "", false, 1000},
        {"a fall shows no rise", 1001, 2, 4, "5", false, "", true, 1001},
        {"the first fight at the top", 50, -1, 0, "1", false, "", false, 1001},
    };
    Ready(1000);
    // Opened once, ahead of the loop, so each reply refreshes a screen already filled by the one
    // before. The rise of the first case and the record mark of the third therefore have to be
    // hidden again by the case that follows.
    OpenResult();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FightEnd(c.damage, c.oldRank, c.newRank);
        EXPECT_EQ(Text("Info/Rank"), c.rank);
        EXPECT_EQ(Shown("Info/Rise"), c.rise);
        // The text is compared just where the rise shows; the empty strings in the other rows are
        // placeholders and are not checked.
        if (c.rise) EXPECT_EQ(Text("Info/Rise/Text"), c.riseText);
        EXPECT_EQ(Shown("Info/NewRecord"), c.record);
        EXPECT_EQ(user->MaxTitanDamage, c.bestAfter);
    }
}

TEST_F(TitanAttackResultViewTest, AFightThatFellsTheTitanOffersNoAttackAgain) {
    // The titan is pushed with no health left, which is what the screen goes by: no countdown, and
    // no further attack.
    Ready(1000, 0);
    AddHud();
    OpenResult();
    FightEnd(300, 1, 0);
    EXPECT_EQ(Text("Info/HpText"), "0/500");
    EXPECT_FALSE(Shown("Info/CountDown"));
    EXPECT_FALSE(Interactable(std::string(kScreen) + "AttackAgain"));
    ViewHelper::ShowTitanAttackResultView();
    h.StepFrames(2);
    // The handler is called directly because a tap would stop at the disabled button. This checks
    // that the handler itself also refuses at 0 health.
    Screen<TitanAttackResultView>(UiLayerEnum::Normal, TitanAttackResultView::Name)->AttackAgainClick();
    h.StepFrames(2);
    EXPECT_EQ(HallPage(), -1) << "nothing happens at 0 HP";
    // Nothing in this test switches the scene, so the City it started in must still be current.
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
}

TEST_F(TitanAttackResultViewTest, TheButtonsLeadToTheHallTheMapOrTheFullList) {
    const AllianceViewPageType titanPage = AllianceViewPageType::TiTansPanel;
    Ready(1000);
    HudView* hud = AddHud();
    // The battle page is opened beforehand so that its closing can be seen after the tap.
    ui->Open("BattleUiPage");

    // Attack again: the battle page closes, the HUD and the scene go to the map, the hall opens on the titan
    // page, and the result stays.
    OpenResult();
    FightEnd(300, 3, 1);
    Tap(std::string(kScreen) + "AttackAgain");
    EXPECT_FALSE(Open("BattleUiPage"));
    // The HUD keeps a scene of its own beside SceneController's, and the two have to move
    // together, so both are checked here and in the tests below.
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::Map);
    EXPECT_EQ(HallPage(), static_cast<int32_t>(titanPage));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(TitanAttackResultView::Name)) << "not closed by attack again";
    // The hall covers the result, so it is taken off the stack before the next button is tapped.
    // This also lets the check at the end tell that the map button did not open the hall.
    ui->Manager().PopUi("AllianceView", UiLayerEnum::Normal);
    h.StepFrames(2);
    ASSERT_TRUE(Active(std::string(kScreen) + "Info")) << "shown again under the hall";

    // More: the full list of the current titan, without a parameter.
    Tap(std::string(kScreen) + "More");
    ASSERT_TRUE(Open("TopAttackersPopupView"));
    EXPECT_FALSE(ui->Screen("TopAttackersPopupView")->LastParam.has_value());

    // Go to map closes the screen.
    ui->Manager().PopUi("TopAttackersPopupView", UiLayerEnum::Popup);
    // Attack again already moved the HUD and the scene to the map. Both are set back to the city,
    // or the checks after the next tap would hold even if the button did nothing.
    hud->SwitchToCityOrMap(SceneEnum::City);
    SceneController::SwitchToScene(SceneEnum::City);
    Tap(std::string(kScreen) + "ToMap");
    h.StepFrames(2);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
    EXPECT_EQ(hud->ModelView().SceneEnum(), SceneEnum::Map);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(TitanAttackResultView::Name));
    EXPECT_EQ(HallPage(), -1) << "the map, not the hall";
}

// Leaving the screen returns to the scene that was current before the present one, except that the
// battle and co-op scenes give the map instead. The button and the back key have to lead to the
// same place.
TEST_F(TitanAttackResultViewTest, CloseAndTheBackKeyGoBackToTheHallAndTheSceneBeforeTheFight) {
    const struct {
        const char* what;
        SceneEnum before;
        SceneEnum scene;
        SceneEnum hudScene;
        bool backKey;
    } cases[] = {
        {"after a battle the map", SceneEnum::Battle, SceneEnum::Map, SceneEnum::Map, false},
        {"after the co-op map the map", SceneEnum::Gve, SceneEnum::Map, SceneEnum::Map, true},
        {"from the city back to the city", SceneEnum::City, SceneEnum::City, SceneEnum::City, false},
    };
    Ready(1000);
    HudView* hud = AddHud();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the hall open. It is closed first, so that HallPage reports the
        // opening made in this round.
        ui->Manager().PopUi("AllianceView", UiLayerEnum::Normal);
        OpenResult();
        FightEnd(300, 3, 1);
        // Quest is none of the expected results, so a HUD that is not moved on closing fails in
        // each case.
        hud->SwitchToCityOrMap(SceneEnum::Quest);
        // Two switches are needed: the first makes the case's scene current, and the second turns
        // it into the previous one, which is what closing goes by.
        SceneController::SwitchToScene(c.before);
        SceneController::SwitchToScene(SceneEnum::Quest);
        if (c.backKey)
            h.BackKey();
        else
            Tap(std::string(kScreen) + "Close");
        h.StepFrames(2);
        EXPECT_EQ(HallPage(), static_cast<int32_t>(AllianceViewPageType::TiTansPanel));
        EXPECT_EQ(SceneController::CurrentSceneState, c.scene);
        EXPECT_EQ(hud->ModelView().SceneEnum(), c.hudScene);
        EXPECT_FALSE(ui->Manager().CheckUiExistInStack(TitanAttackResultView::Name)) << "closed";
    }
}

TEST_F(TitanAttackResultViewTest, TheSampleTemplateShowsTheFightAndLeadsToTheMap) {
    // Replaces the template registered in SetUp with the sample one. The paths read below are the
    // same, so the sample has to keep these node names.
    PutSampleScreen(TitanAttackResultView::Name);
    Ready(1000);
    OpenResult();
    EXPECT_TRUE(Shown("Waiting"));
    // 1200 beats the best of 1000, index 1 is place 2, and 4 - 1 gives a rise of three.
    FightEnd(1200, 4, 1);
    EXPECT_EQ(Text("Info/Damage"), "1200");
    EXPECT_EQ(Text("Info/HpText"), "300/500");
    EXPECT_EQ(Text("Info/Rank"), "2");
    EXPECT_EQ(Text("Info/Rise/Text"), "3");
    EXPECT_TRUE(Shown("Info/NewRecord"));
    Tap(std::string(kScreen) + "ToMap");
    h.StepFrames(2);
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(TitanAttackResultView::Name));
}

}  // namespace
}  // namespace alliance_screens_test
