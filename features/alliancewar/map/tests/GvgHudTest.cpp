// The war HUD on the war map of the map tests, on a template built in code: the phase tip of each opening with
// its toast, the sign-up state, finding an enemy on the map, the rules, and leaving the map by the return
// button and by the back key.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "foundation/I18N.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/DialogueTypes.h"

namespace alliancewar_screens_test {
namespace {

using alliance_screens_test::ButtonNode;
using alliance_screens_test::Node;
using alliance_screens_test::TextNode;
using L = ModelViewRespondListener;

// Both values go into the template as MoveY and StayTime, and the toast test is timed on them: a
// toast rises by 50 over 2 seconds and is gone at 1 + 2 = 3 seconds. A change to Stay means
// reworking the steps of that test.
constexpr float Rise = 50;
constexpr float Stay = 2;

Json HudTemplate() {
    Json tip = Node("Tip", 0, 0,
                    Json::array({{{"type", "engine::Image"}},
                                 {{"type", "CommonNoticeTipItem"},
                                  {"fields",
                                   {{"BackgroundImage", Ref("Tips/Tip", "engine::Image")},
                                    {"ContentText", Ref("Tips/Tip/Text", "engine::Text")}}}}}),
                    Json::array({TextNode("Text")}));
    // The pattern for the toasts sits under the same parent as the toasts themselves. Being
    // inactive, it is neither seen nor counted by Toasts(), which has to come back empty when
    // nothing is shown.
    tip["active"] = false;
    Json fields = {{"TipTemplates", Ref("Tips/Tip", "CommonNoticeTipItem")},
                   {"TipContent", Ref("Tips")},
                   {"MoveY", Rise},
                   {"StayTime", Stay},
                   {"ReturnToCityButton", Ref("Return", "engine::Button")},
                   {"GvgIntroduceButton", Ref("Rules", "engine::Button")},
                   {"FindEnemyButton", Ref("Find", "engine::Button")},
                   {"PlayerWarNotSignUpTip", Ref("NotSignedUp")},
                   {"PlayerEnergyPanel", Ref("Energy")}};
    // The node is named "GVGHudView" but its component is "GvgHudView". At() builds paths from the
    // node name, so the two spellings must not be made equal on one side alone.
    return Template(Node(
        "GVGHudView", 0, 0, Json::array({{{"type", "GvgHudView"}, {"fields", fields}}}),
        Json::array({ButtonNode("Return", -400, 900), ButtonNode("Rules", 400, 900), ButtonNode("Find", 0, -900),
                     Node("NotSignedUp"), Node("Energy"), Node("Tips", 0, 300, Json::array(), Json::array({tip}))})));
}

class GvgHudTest : public GvgMapFixture {
protected:
    void SetUp() override {
        GvgMapFixture::SetUp();
        RegisterUiDialogueTypes();
        h.Content().Put(RegisteredViewPath(GvgHudView::Name), HudTemplate().dump());
        ui->AddScreenTemplate(GvgHudView::IntroduceViewName);
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    void TearDown() override {
        // The hook is a static that captured this fixture. Left in place, a sound played after the
        // test would write into a destroyed object.
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        GvgMapFixture::TearDown();
    }
    GvgHudView* Hud() { return Screen<GvgHudView>(UiLayerEnum::Normal, GvgHudView::Name); }
    std::string At(const std::string& path) { return std::string("Normal/GVGHudView/") + path; }
    // The shown toasts, oldest first.
    std::vector<CommonNoticeTipItem*> Toasts() {
        std::vector<CommonNoticeTipItem*> items;
        // Without an open HUD there is no parent node, and the list is simply empty.
        if (engine::Node* tips = Find(At("Tips"))) tips->GetComponentsInChildren(items);
        return items;
    }
    std::vector<std::string> ToastTexts() {
        std::vector<std::string> texts;
        for (CommonNoticeTipItem* item : Toasts()) texts.push_back(item->ContentText->text);
        return texts;
    }
    // The own player is p1. The state without a sign-up still lists p2, so a HUD that merely
    // checked whether the list is empty would fail.
    void SignUp(bool signedUp) {
        if (!alliance->AllianceWarInfo) alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->SignUpPlayerIds =
            signedUp ? std::vector<std::string>{"p1"} : std::vector<std::string>{"p2"};
        // Changing the model is not enough; this event makes the HUD read it again, and the frames
        // let the change show.
        L::GetGvgInfoEvent.Invoke();
        h.StepFrames(2);
    }
    // A state of an enemy team that holds until long after the test.
    void Hold(const std::string& id, GvgTeamStatusEnum status) {
        GvgTeamData& team = Team(id);
        team.GvgTeamStatusEnum = status;
        team.ActionTimeOut = Now() + 100000;
        team.RevivingTime = Now() + 100000;
    }
    // Leaves the map by the action given, and checks the way back to the hall's war page.
    void ExpectLeft(const std::function<void()>& leave) {
        // Throws away the requests made so far, so that the trace below holds just what leaving
        // sends: a single request that ends the registration for war pushes.
        TakeRequests();
        leave();
        SettleAll();
        EXPECT_EQ(TakeRequests(), (Trace{R"(register_alliance_war_push {"player_id":"p1","is_register":false})"}));
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
        EXPECT_FALSE(Active(At("")));
        ASSERT_TRUE(Open("AllianceView"));
        const auto page = UiViewParam::ParamAs<AllianceViewIps>(ui->Screen("AllianceView")->LastParam);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->PageType, AllianceViewPageType::GvgPanel);
    }

    std::vector<std::string> sounds;
};

TEST_F(GvgHudTest, EachOpeningShowsItsPhaseTipAtMostOnce) {
    Join(Phase::Preparation);
    SignUp(true);
    struct Case {
        Phase phase;
        bool showTip;
        std::vector<std::string> toasts;
        std::vector<std::string> sounds;
    };
    // Just Preparation and Fighting have a toast, and just Preparation has the drums. Matching and
    // Settlement ask for a tip as well but get none. The last row opens without a parameter and
    // must stay silent in a phase that otherwise has a toast.
    const Case cases[] = {
        {Phase::Matching, true, {}, {}},
        {Phase::Settlement, true, {}, {}},
        {Phase::Preparation, true, {I18N::GetString("gvg_tip_entered_prepare")}, {"AllianceWarDrums"}},
        {Phase::Fighting, true, {I18N::GetString("gvg_tip_entered_battle")}, {}},
        {Phase::Fighting, false, {}, {}},  // the return from a fight
    };
    for (const Case& c : cases) {
        // Phase times ten plus the flag gives the two Fighting rows different numbers in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c.phase) * 10 + c.showTip);
        sounds.clear();
        // The time is set before the HUD opens, because the phase at the opening picks the tip.
        SetTime(TimeOf(c.phase));
        if (c.showTip)
            ui->Manager().ShowUi(GvgHudView::Name, std::make_shared<GvgHudViewIps>(true));
        else
            ui->Manager().ShowUi(GvgHudView::Name);
        ASSERT_TRUE(h.RunUntil([&] { return Active(At("")); }));
        h.StepFrames(2);
        EXPECT_EQ(ToastTexts(), c.toasts);
        EXPECT_EQ(sounds, c.sounds);
        // This holds for the last row too, where ShowUi was given no parameter.
        ASSERT_TRUE(Hud()->Param());
        EXPECT_FALSE(Hud()->Param()->ShowTip) << "the request is used up";
        L::GetGvgInfoEvent.Invoke();
        L::AllianceWarAutoRefreshEvent.Invoke();
        h.StepFrames(2);
        EXPECT_EQ(ToastTexts(), c.toasts) << "a later refresh shows nothing";
        EXPECT_EQ(sounds, c.sounds);
        // Longer than the 3 seconds a toast lives, so none is left over to be counted in the next
        // row.
        h.StepSeconds(4);
        EXPECT_TRUE(Toasts().empty());
        ui->Manager().CloseUi(GvgHudView::Name);
        h.StepFrames(2);
    }
}

TEST_F(GvgHudTest, AToastRisesFadesFromOneSecondAndGoesSeveralAtOnce) {
    Join(Phase::Fighting);
    // Opened without a parameter, so no phase toast mixes with the two shown by hand.
    ui->Manager().ShowUi(GvgHudView::Name);
    ASSERT_TRUE(h.RunUntil([&] { return Active(At("")); }));
    h.StepFrames(2);
    // The timeline: "first" starts at 0 s and "second" at 0.5 s. At 0.9 s "first" is rising but
    // still opaque. At 2.1 s it has its full height and is fading. At 3.1 s it is gone, while
    // "second" is 2.6 s old and still there. At 3.7 s "second" is past its 3 s as well.
    Hud()->ShowCommonNoticeTip("first");
    h.StepSeconds(0.5);
    Hud()->ShowCommonNoticeTip("second");
    ASSERT_EQ(ToastTexts(), (std::vector<std::string>{"first", "second"}));
    // The pointer is good only as long as the toast lives, so it is not used after the step to 3.1
    // s.
    CommonNoticeTipItem* first = Toasts()[0];
    EXPECT_EQ(first->GetNode()->Parent(), Find(At("Tips")));
    EXPECT_FLOAT_EQ(Toasts()[1]->GetNode()->Rect().LocalPosition().y, 0) << "starts at the tip parent's origin";
    h.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(first->ContentText->color.a, 1) << "no fade before 1 s";
    EXPECT_GT(first->GetNode()->Rect().LocalPosition().y, 0);
    h.StepSeconds(1.2);
    EXPECT_NEAR(first->GetNode()->Rect().LocalPosition().y, Rise, 0.01) << "risen over StayTime";
    EXPECT_LT(first->ContentText->color.a, 1);
    h.StepSeconds(1.0);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"second"})) << "gone at 1 s + StayTime";
    h.StepSeconds(0.6);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(GvgHudTest, TheSignUpDecidesTheTipTheEnergyAndTheFindButtonAndTheRulesOpen) {
    Enter(3);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{I18N::GetString("gvg_tip_entered_battle")}));
    struct Case {
        Phase phase;
        bool signedUp;
        bool findable;
    };
    // The find button needs both conditions. The first row lacks the sign-up and the last one
    // lacks the fighting phase, so just the middle row makes it clickable.
    for (const Case c : {Case{Phase::Fighting, false, false}, Case{Phase::Fighting, true, true},
                         Case{Phase::Preparation, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.phase) * 10 + c.signedUp);
        SetTime(TimeOf(c.phase));
        // Comes after SetTime() because the event it raises is what makes the HUD take in the new
        // phase and the sign-up together.
        SignUp(c.signedUp);
        EXPECT_EQ(Active(At("NotSignedUp")), !c.signedUp);
        EXPECT_EQ(Active(At("Energy")), c.signedUp);
        EXPECT_EQ(Clickable(At("Find")), c.findable);
    }
    Tap(At("Rules"));
    ASSERT_TRUE(h.RunUntil([&] { return Open(GvgHudView::IntroduceViewName); }));
}

TEST_F(GvgHudTest, FindEnemyPicksOnlyANormalEnemyTeamAndDrawsAmongThem) {
    Enter(3);
    SignUp(true);
    // None of the three enemies is Normal now, so the search has no candidate: it gives a tip and
    // selects nobody.
    Hold("e1", GvgTeamStatusEnum::Targeted);
    Hold("e2", GvgTeamStatusEnum::Fighting);
    Hold("e3", GvgTeamStatusEnum::Reviving);
    tips.clear();
    Tap(At("Find"));
    EXPECT_EQ(tips, (std::vector<std::string>{I18N::GetString("gvg_no_available_enemy")}));
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData());

    Hold("e2", GvgTeamStatusEnum::Normal);
    for (int i = 0; i < 5; ++i) {
        // Cleared before each tap, as otherwise the team chosen last time would satisfy the checks
        // even if the tap did nothing.
        GvgTeamView::ClearSelection();
        Tap(At("Find"));
        ASSERT_TRUE(GvgTeamModelView::CurrentGvgTeamData());
        EXPECT_EQ(GvgTeamModelView::CurrentGvgTeamData()->PlayerId, "e2");
    }
    std::set<std::string> chosen;
    for (const char* id : {"e1", "e3"}) Hold(id, GvgTeamStatusEnum::Normal);
    // Should the draw be even, a given team is missed 30 times in a row with a chance of (2/3)^30,
    // about 5 in a million, so the full set is expected in practice.
    for (int i = 0; i < 30; ++i) {
        GvgTeamView::ClearSelection();
        Tap(At("Find"));
        ASSERT_TRUE(GvgTeamModelView::CurrentGvgTeamData());
        chosen.insert(GvgTeamModelView::CurrentGvgTeamData()->PlayerId);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"e1", "e2", "e3"})) << "a draw among them, not the first";
    // The one tip is from the first tap, when no enemy was free. The 35 taps that found a team
    // added none.
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(GvgHudTest, TheReturnButtonAndTheBackKeyLeaveForTheHallsWarPage) {
    Enter(3);
    ExpectLeft([&] { Tap(At("Return")); });
    // ExpectLeft() checks that this page is open, so it has to be closed before the second round
    // for the check to mean anything.
    ui->Manager().CloseUi("AllianceView");
    h.StepFrames(2);
    entryOwner->StartRoutine(GvgSceneManager::EnterWarMapRoutine(entryOwner));
    // Waits for both the scene and the HUD, since the back key is meant to act on the open HUD.
    ASSERT_TRUE(h.RunUntil([&] { return SceneController::CurrentSceneState == SceneEnum::GVG && HudShown(); }));
    h.StepFrames(3);
    ExpectLeft([&] {
        h.BackKey();
        h.StepFrames(2);
    });
}

}  // namespace
}  // namespace alliancewar_screens_test
