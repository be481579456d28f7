// The war map's team menu on the war map of the map tests: cities selected by taps, the menu shown once the
// camera has arrived, its buttons tapped on the map, the lock answered by the loopback game server and the
// client-version check with the function switch on and off.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/alliancewar/map/GvgButton.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/screens/AllianceWarBattleViewIps.h"
#include "platform/engine/Node.h"
#include "ui/params/EditTeamPageParam.h"

namespace alliancewar_screens_test {
namespace {

// Each test enters the map with a phase, a sign-up state and optional team records, selects a
// city, then reads the menu's nodes or taps its buttons. The helpers build on the fixture's shared
// harness, user interface, server and menu, so entering comes before any selection. The current
// selection is reached through static functions of GvgTeamView and GvgTeamModelView, not through
// the menu, and is therefore cleared or checked there. Replies are queued on the server before the
// tap that needs them, and the sent requests and raised tips are compared as whole lists, so an
// extra one fails too.
class GvgTeamMenuTest : public GvgMapFixture {
protected:
    void SetUp() override {
        GvgMapFixture::SetUp();
        // The screens the menu opens; the map's camera stays on under them.
        for (const char* name :
             {"AllianceWarBattleView", "ClientNotMatchDialog", "GVGPlayerInfoPopupView", "EditTeamPage"})
            ui->AddScreenTemplate(name, {.keepSceneCamera = true});
    }
    // The war map entered in the phase, the player signed up or not.
    void EnterIn(Phase phase, bool signedUp, Json changes = Json::object()) {
        // Entering comes first; the phase and the sign-up are then laid over the entered map, and
        // Set can be called again later without entering anew.
        Enter(3, std::move(changes));
        Set(phase, signedUp);
    }
    // Creates the war record only if it is missing, but replaces the sign-up list whole. Not
    // signed up still means a filled list, holding p2 and not p1, so the menu has to look for the
    // player's own id and cannot just test for an empty list.
    void Set(Phase phase, bool signedUp) {
        if (!alliance->AllianceWarInfo) alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->SignUpPlayerIds =
            signedUp ? std::vector<std::string>{"p1"} : std::vector<std::string>{"p2"};
        SetTime(TimeOf(phase));
    }
    void Select(const std::string& id) { SelectCity(id); }
    bool RootShown() { return Shown(menu->Root); }
    // A null reference counts as not shown, and so does a button whose parent is hidden, because
    // the whole hierarchy is asked.
    bool ButtonShown(const engine::Ref<GvgButton>& button) { return button && button->GetNode()->ActiveInHierarchy(); }
    // Taps by the node's path and then runs two frames, so the effects of the tap can be read
    // straight after the call.
    void TapButton(const engine::Ref<GvgButton>& button) {
        h.Tap(button->GetNode()->Path());
        h.StepFrames(2);
    }
    // Strength values stay fixed, so records differ only in id, position, status and target.
    // Status 1 is a targeted team, 2 a fighting one and 0 one that can be attacked.
    static Json Status(const std::string& id, const std::string& position, int status, const std::string& target) {
        return TeamRecord(id, position, kFive, kFull, status, target);
    }
};

TEST_F(GvgTeamMenuTest, TheButtonsFollowTheSideTheStatusAndThePhase) {
    struct Case {
        const char* what;
        Phase phase;
        bool signedUp;
        const char* city;
        bool attack, edit, score;
        float buttonsY;
        float energyY;
    };
    // The rows change one condition at a time. Attack needs a free enemy, the fight and a sign-up;
    // edit needs the own city, the preparation and a sign-up. The buttons sit at 2.5 for a
    // targeted or fighting enemy and at 1.5 otherwise, while the energy sits at -2 for enemies and
    // -1 for the own side.
    const Case cases[] = {
        {"a normal enemy in the fight", Phase::Fighting, true, "e2", true, false, true, 1.5f, -2},
        {"a targeted enemy", Phase::Fighting, true, "e1", false, false, true, 2.5f, -2},
        {"a fighting enemy", Phase::Fighting, true, "e3", false, false, true, 2.5f, -2},
        {"an enemy while not signed up", Phase::Fighting, false, "e2", false, false, true, 1.5f, -2},
        {"the own city in the fight", Phase::Fighting, true, "p1", false, false, false, 1.5f, -1},
        {"the own city in the preparation", Phase::Preparation, true, "p1", false, true, false, 1.5f, -1},
        {"the own city in the preparation, not signed up", Phase::Preparation, false, "p1", false, false, false, 1.5f,
         -1},
        {"a team mate in the preparation", Phase::Preparation, true, "p2", false, false, false, 1.5f, -1},
        {"an enemy in the preparation", Phase::Preparation, true, "e2", false, false, true, 1.5f, -2},
    };
    // Entered once for all rows: e1 is targeted by p2 and e3 fights p3, while e2 keeps the
    // fixture's own record.
    EnterIn(Phase::Fighting, true, {{"e1", Status("e1", "1", 1, "p2")}, {"e3", Status("e3", "3", 2, "p3")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The phase is set before the selection, so the menu is shown under the row's conditions.
        Set(c.phase, c.signedUp);
        Select(c.city);
        ASSERT_TRUE(RootShown());
        EXPECT_EQ(ButtonShown(menu->AttackButton), c.attack);
        EXPECT_EQ(ButtonShown(menu->EditTeamButton), c.edit);
        EXPECT_TRUE(ButtonShown(menu->InfoButton));
        EXPECT_EQ(Shown(menu->ScoreRoot), c.score);
        EXPECT_FLOAT_EQ(menu->ButtonsRootTransform->Rect().LocalPosition().y, c.buttonsY);
        EXPECT_FLOAT_EQ(menu->EnergyRootTransform->Rect().LocalPosition().y, c.energyY);
        // Enemy ids begin with e and those of the own side with p.
        const bool enemy = c.city[0] == 'e';
        EXPECT_EQ(Shown(menu->EnemySelect), enemy);
        EXPECT_EQ(Shown(menu->MyselfSelect), std::string(c.city) == "p1");
        EXPECT_EQ(Shown(menu->OwnSelect), std::string(c.city) == "p2");
        EXPECT_EQ(Shown(menu->EnemyEnergyBackground), enemy);
        EXPECT_EQ(Shown(menu->OwnEnergyBackground), !enemy);
        // Three rows in a row select p1; clearing makes each of them a new selection instead of a
        // repeated one.
        GvgTeamView::ClearSelection();
        h.Step();
    }
}

TEST_F(GvgTeamMenuTest, TheMenuShowsTheSelectedTeamBesideItsCityOnceTheCameraHasArrived) {
    Json e2 = Status("e2", "2", 0, "");
    // The numbers all differ, so a text bound to the wrong field would be noticed.
    e2["power"] = 4321;
    e2["remain_blood_score"] = 70;
    e2["remain_killed_score"] = 30;
    EnterIn(Phase::Fighting, true, {{"e2", e2}});
    Team("e2").PlayerGvgEnergy = 6;
    TapCity("e2");
    EXPECT_FALSE(RootShown()) << "hidden while the camera moves";
    h.StepSeconds(0.3);
    EXPECT_FALSE(RootShown());
    // A second city before the first wait has passed: the first show is stopped, the second waits in full.
    TapCity("e3");
    // Now 0.6 s have been stepped since the tap on e2 but only 0.3 s since the one on e3. The next
    // 0.3 s bring e3 to 0.6 s, and the menu must be up by then.
    h.StepSeconds(0.3);
    EXPECT_FALSE(RootShown()) << "the first wait would have ended here";
    h.StepSeconds(0.3);
    EXPECT_TRUE(RootShown());
    const engine::Vector3 city = City("e3")->GetNode()->Rect().Position();
    EXPECT_FLOAT_EQ(menu->GetNode()->Rect().Position().x, city.x);
    EXPECT_FLOAT_EQ(menu->GetNode()->Rect().Position().y, city.y);

    // Selected while e3 still is, so the texts must be replaced on a direct change of city.
    Select("e2");
    EXPECT_EQ(menu->PowerText->text, "4321");
    EXPECT_EQ(menu->EnergyText->text, "x6");
    EXPECT_EQ(menu->RemainScoreText->text, "70");
    EXPECT_EQ(menu->KillScoreText->text, "30");
    EXPECT_FALSE(Shown(menu->WarningTip));

    GvgTeamView::ClearSelection();
    // No frame is stepped after the clearing, so the menu must hide within that call.
    EXPECT_FALSE(RootShown()) << "at once";
}

TEST_F(GvgTeamMenuTest, AnAttackLocksTheTargetAndTheReplyOpensTheBattleOrTellsItIsTaken) {
    EnterIn(Phase::Fighting, true);
    Select("e2");
    server->Reply("alliance_war_lock_player", Json{{"lock_by_self", true}, {"target_player", nullptr}});
    // The reply is held, so the mask is read before the answer takes it down.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "alliance_war_lock_player"});
    TapButton(menu->AttackButton);
    EXPECT_TRUE(MaskShown());
    // Waits until the request has reached the server, at most ten seconds; releasing earlier would
    // find nothing held.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    server->ReleaseHeld();
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(alliance_war_lock_player {"player_id":"p1","target_id":"e2"})"}));
    ASSERT_TRUE(Open("AllianceWarBattleView"));
    const auto ips = UiViewParam::ParamAs<AllianceWarBattleViewIps>(ui->Screen("AllianceWarBattleView")->LastParam);
    ASSERT_TRUE(ips);
    EXPECT_EQ(ips->TargetId, "e2");
    EXPECT_EQ(ips->ToViewDataLog(), "e2");
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData());
    EXPECT_FALSE(GvgTeamView::FocusGvgTeamView());
    EXPECT_TRUE(tips.empty());
    // The battle is closed so that the later check for it speaks of the second attack alone.
    ui->Manager().CloseUi("AllianceWarBattleView");
    h.StepFrames(2);

    // Someone else holds the lock: the reply's record updates the city, and nothing stays selected.
    Select("e3");
    // The record in the reply names p2 as the one targeting e3, which the city's model and its
    // targeted mark must both take over.
    Json taken = Status("e3", "3", 1, "p2");
    server->Reply("alliance_war_lock_player", Json{{"lock_by_self", false}, {"target_player", taken}});
    TapButton(menu->AttackButton);
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(alliance_war_lock_player {"player_id":"p1","target_id":"e3"})"}));
    EXPECT_FALSE(Open("AllianceWarBattleView"));
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_tip_enemy_already_locked"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData());
    EXPECT_FALSE(RootShown());
    EXPECT_EQ(Team("e3").GvgTeamStatusEnum, GvgTeamStatusEnum::Targeted);
    EXPECT_TRUE(Shown(City("e3")->TargetedInfoRoot)) << "the city refreshed";
}

TEST_F(GvgTeamMenuTest, ATargetOnANewerClientIsNotAttackedWhileTheVersionCheckIsOn) {
    Json newer = Status("e2", "2", 0, "");
    newer["client_version"] = "9.1.0";
    EnterIn(Phase::Fighting, true, {{"e2", newer}});
    // The check off (the default): the warning stays hidden; the attack itself is the lock test's.
    Select("e2");
    EXPECT_FALSE(Shown(menu->WarningTip));
    GvgTeamView::ClearSelection();
    // Fills the switches anew with entry 16 as the only one on. The selection was cleared before,
    // so the next one evaluates the check afresh.
    user->FunctionStarted.emplace().insert_or_assign("16", true);
    Select("e2");
    EXPECT_TRUE(Shown(menu->WarningTip));
    TapButton(menu->AttackButton);
    SettleAll();
    ASSERT_TRUE(Open("ClientNotMatchDialog"));
    // The dialog gets the target's version as a plain string; any_cast throws if the parameter has
    // another type.
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("ClientNotMatchDialog")->LastParam), "9.1.0");
    EXPECT_TRUE(TakeRequests().empty()) << "nothing sent";
    EXPECT_FALSE(MaskShown());
}

TEST_F(GvgTeamMenuTest, TheInformationAndEditButtonsOpenTheirScreensAndAnUnavailableButtonRaisesNothing) {
    EnterIn(Phase::Preparation, true);
    Select("p1");
    TapButton(menu->InfoButton);
    EXPECT_TRUE(Open("GVGPlayerInfoPopupView"));
    ui->Manager().CloseUi("GVGPlayerInfoPopupView");
    h.StepFrames(2);

    // The team may change until 300 s before the fight.
    TapButton(menu->EditTeamButton);
    ASSERT_TRUE(Open("EditTeamPage"));
    const auto editor = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Mode, EditTeamPageModeEnum::GvgDefense);
    EXPECT_EQ(editor->TeamId, user->GvgDefenceTeamId);
    EXPECT_FALSE(editor->AutoSignUp);
    EXPECT_EQ(editor->SelectPos, 0);
    ui->Manager().CloseUi("EditTeamPage");
    h.StepFrames(2);
    // Only the clock moves and p1 stays selected, so the time limit has to be checked at the tap,
    // not just when the menu is shown. The refusal is a tip instead of the editor.
    SetTime(TimeOf(Phase::Preparation) + 300);
    TapButton(menu->EditTeamButton);
    EXPECT_FALSE(Open("EditTeamPage"));
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_cannot_change_defense_tip"}));

    GvgButton* info = menu->InfoButton.Get();
    // An unavailable button is tinted to half brightness but stays in place, and the same tap must
    // now open nothing. Making it available again restores both the colour and the tap.
    info->SetAvailable(false);
    EXPECT_EQ(info->ButtonPicture->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    TapButton(menu->InfoButton);
    EXPECT_FALSE(Open("GVGPlayerInfoPopupView")) << "not available";
    info->SetAvailable(true);
    EXPECT_EQ(info->ButtonPicture->color, (engine::Color{1, 1, 1, 1}));
    TapButton(menu->InfoButton);
    EXPECT_TRUE(Open("GVGPlayerInfoPopupView"));
}

}  // namespace
}  // namespace alliancewar_screens_test
