// The war's notice pop-ups under the UI fixture against the loopback game server, on templates built in code:
// the war start pop-up and the super chest pop-up opened by their forced entries, the war-unlocked pop-up, the
// rules pop-up and the war dialogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/screens/AlliancePopInfos.h"
#include "features/alliancewar/map/GvgButton.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/screens/AllianceWarNoticePopups.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"
#include "features/alliancewar/screens/GvgCommonDialogue.h"
#include "features/alliancewar/screens/GvgFightEndView.h"
#include "features/alliancewar/screens/GvgFightStartInfoPopupView.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/alliancewar/screens/GvgMessagePopupView.h"
#include "features/alliancewar/screens/GvgPlayerInfoPopupView.h"
#include "features/alliancewar/screens/GvgRankItem.h"
#include "features/alliancewar/screens/tests/WarScreensFixture.h"
#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "testsupport/TestData.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ScreenPopInfos.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliancewar_screens_test {
namespace alliance_war_notice_popups_test {
namespace {

using alliance_screens_test::ButtonNode;
using alliance_screens_test::ImageNode;
using alliance_screens_test::Node;
using alliance_screens_test::Ref;
using alliance_screens_test::Template;
using alliance_screens_test::TextNode;
using alliance_screens_test::TimerNode;

// Popup templates are built here as JSON, stored in the fixture's content under each view's
// registered path, and then opened by name or through the entry that pops them. The tests read and
// tap nodes by paths that start at the popup layer and go on with the template's root name, so the
// node names built here and the paths in the tests must agree. Requests and parameters are checked
// at the far end, on the loopback server and on plain stand-by screens. The last two tests work
// differently: they instantiate sample templates from content and check that their component
// references resolve.
Json Text(const std::string& path) { return Ref(path, "engine::Text"); }
// The name becomes the root node and so the path segment the tests use, while the type selects the
// view component; the two often differ, as with GVGStartPopup and AllianceWarPopupView. Fields and
// children are taken by value, so the close button is added to copies and the caller's JSON is
// left as it was. A CloseButtons entry passed in by the caller would be replaced.
Json PopupTemplate(const std::string& name, const std::string& type, Json fields, Json children) {
    fields["CloseButtons"] = Json::array({Ref("Close", "engine::Button")});
    children.push_back(ButtonNode("Close", 450, 850));
    return Template(Node(name, 0, 0, Json::array({{{"type", type}, {"fields", fields}}}), std::move(children)));
}

// References are paths below the root, hence "Rules/Text" for the text inside the rules panel. The
// panels are referenced without a component type because the view needs the nodes themselves, to
// switch them on and off. The tabs stand at -300, 0 and 300 so that they don't share a position.
Json IntroduceTemplate() {
    Json fields = {{"RuleButton", Ref("RuleTab", "engine::Button")},
                   {"SkillRuleButton", Ref("SkillTab", "engine::Button")},
                   {"HistoryButton", Ref("HistoryTab", "engine::Button")},
                   {"RulePanel", Ref("Rules")},
                   {"RuleText", Text("Rules/Text")},
                   {"SkillRulePanel", Ref("Skills")},
                   {"HistoryPanel", Ref("History")}};
    return PopupTemplate(
        "GVGIntroducePopupView", "GvgIntroducePopupView", fields,
        Json::array(
            {ButtonNode("RuleTab", -300, 800), ButtonNode("SkillTab", 0, 800), ButtonNode("HistoryTab", 300, 800),
             Node("Rules", 0, 0, Json::array(), Json::array({TextNode("Text")})), Node("Skills"), Node("History")}));
}

// Every test begins with the content filled here and then calls Join with the phase it needs
// before it opens a view.
class AllianceWarNoticePopupsTest : public WarScreensFixture {
protected:
    // The base set-up runs first because the lines below already use its h and ui. The templates
    // must be in place before a test opens a view, since the view is looked up under its
    // registered path.
    void SetUp() override {
        WarScreensFixture::SetUp();
        // The rule text is reduced to its four placeholders, so that the shown text is just the
        // arguments in order and a swapped or missing value is seen at once. The unlock texts get
        // no entry, and the tests expect those as the key behind a "~".
        I18N::Dictionary()["gvg_rule_info"] = "{0} {1} {2} {3}";
        h.Content().Put(RegisteredViewPath(AllianceWarPopupView::Name),
                        PopupTemplate("GVGStartPopup", "AllianceWarPopupView",
                                      {{"ShowTimeText", Ref("Countdown", "ShowTimeText")},
                                       {"GoButton", Ref("Go", "engine::Button")}},
                                      Json::array({TimerNode("Countdown"), ButtonNode("Go", 0, -300)}))
                            .dump());
        h.Content().Put(RegisteredViewPath(AllianceWarUnlockView::Name),
                        PopupTemplate("GVGUnlockedPopup", "AllianceWarUnlockView",
                                      {{"Button", Ref("Button", "engine::Button")}, {"ContentText", Text("Content")}},
                                      Json::array({TextNode("Content"), ButtonNode("Button", 0, -300)}))
                            .dump());
        h.Content().Put(RegisteredViewPath(GvgIntroducePopupView::Name), IntroduceTemplate().dump());
        h.Content().Put(
            RegisteredViewPath(SuperAllianceWarChestPopupView::Name),
            PopupTemplate("SuperAllianceWarChestPopupView", "SuperAllianceWarChestPopupView",
                          {{"CollectButton", Ref("Collect", "engine::Button")}, {"WaitCollect", Ref("Wait")}},
                          Json::array({ButtonNode("Collect", 0, -300), Node("Wait")}))
                .dump());
        // Built without PopupTemplate, as the dialogue is left through its own two buttons and has
        // no CloseButtons field. Both button references are bound, B0 on the left at -200 and B1
        // on the right at 200.
        h.Content().Put(RegisteredViewPath(GvgCommonDialogue::Name),
                        Template(Node("GVGCancelRegisterPopup", 0, 0,
                                      Json::array({{{"type", "GvgCommonDialogue"},
                                                    {"fields",
                                                     {{"TitleText", Text("Title")},
                                                      {"ContentsText", Text("Contents")},
                                                      {"Button0", Ref("B0", "engine::Button")},
                                                      {"Button1", Ref("B1", "engine::Button")}}}}}),
                                      Json::array({TextNode("Title"), TextNode("Contents"),
                                                   ButtonNode("B0", -200, -300), ButtonNode("B1", 200, -300)})))
                            .dump());
        // Screens the pop-ups lead to. The tests need just to see them open and to read the last
        // parameter they were given, so a template by name is enough.
        for (const char* name : {"AllianceView", "EditTeamPage", "CommonReceivePopupView"}) ui->AddScreenTemplate(name);
    }
    // Opens a pop-up by name and waits until it is drawn.
    void Show(const std::string& name, std::any param = {}) {
        // The parameter travels as std::any, which keeps the exact type it was given; callers must
        // pass the type the view reads.
        ui->Manager().ShowUi(name, std::move(param));
        // The wait looks for a node with the view's name, so this works for templates whose root
        // is named like the view. A failed assertion here leaves this helper, not the calling
        // test, which goes on with its next line.
        ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/" + name); })) << name;
        h.StepFrames(3);
    }
    // The player's defence team "0" with this many heroes.
    static Json DefenceTeam(int heroes) {
        // With 4 heroes the result is {"2": {"0": {"id": "0", "heroes": {"0": "h0", "1": "h1",
        // "2": "h2", "3": "h3"}}}}. Starting from an object keeps the heroes an empty object, not
        // null, when the count is zero.
        Json slots = Json::object();
        for (int i = 0; i < heroes; ++i) slots[std::to_string(i)] = "h" + std::to_string(i);
        return {{"2", {{"0", {{"id", "0"}, {"heroes", slots}}}}}};
    }
};

// The forced entry hands the opened node to its callback, so the test waits on that and needs no
// path until the pop-up stands. The Go button must both close the pop-up and open the alliance
// screen on the war page.
TEST_F(AllianceWarNoticePopupsTest, TheStartPopupCountsDownThePhaseAndLeadsToTheWarPage) {
    Join(Phase::SignUp);
    engine::Node* shown = nullptr;
    AllianceWarPopInfo().DoPop([&](engine::Node* node) { shown = node; });
    ASSERT_TRUE(h.RunUntil([&] { return shown != nullptr; }));
    h.StepFrames(3);
    EXPECT_EQ(shown->Name(), "GVGStartPopup");
    const std::string view = "Popup/GVGStartPopup/";
    EXPECT_EQ(Find(view + "Countdown")->GetComponent<ShowTimeText>()->Seconds(), 990) << "the sign-up's rest";
    Tap(view + "Go");
    h.StepFrames(2);
    EXPECT_FALSE(Active("Popup/GVGStartPopup"));
    ASSERT_TRUE(Open("AllianceView"));
    // The screen keeps its parameter untyped; the cast gives nothing when the type is another one,
    // so it is asserted before the page is read.
    const auto page = UiViewParam::ParamAs<AllianceViewIps>(ui->Screen("AllianceView")->LastParam);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PageType, AllianceViewPageType::GvgPanel);
}

// The editor opens when two conditions meet: the phase is sign-up and the defence team has fewer
// than five heroes. Each of the other rows breaks one of them, so a check that is dropped shows up
// in its own row.
TEST_F(AllianceWarNoticePopupsTest, TheUnlockedPopupOpensTheEditorOnlyDuringSignUpForASmallDefenceTeam) {
    struct Case {
        const char* what;
        Phase phase;
        int heroes;
        bool editor;
        const char* text;
    };
    // Four heroes in sign-up open the editor, five don't. In the fight four heroes don't either,
    // and the text changes to the second key, which shows that the text follows the phase and not
    // the team size.
    for (const Case& c : {Case{"sign-up, four heroes", Phase::SignUp, 4, true, "~gvg_unlock_popup_info"},
                          Case{"sign-up, five heroes", Phase::SignUp, 5, false, "~gvg_unlock_popup_info"},
                          Case{"the fight, four heroes", Phase::Fighting, 4, false, "~gvg_unlock_popup_info1"}}) {
        SCOPED_TRACE(c.what);
        // Joining again in each round replaces the phase and the team, so a row doesn't depend on
        // the data of the one before.
        Join(c.phase, {{"special_teams", DefenceTeam(c.heroes)}});
        Show(AllianceWarUnlockView::Name);
        EXPECT_EQ(TextAt("Popup/GVGUnlockedPopup/Content"), c.text);
        Tap("Popup/GVGUnlockedPopup/Button");
        h.StepFrames(2);
        EXPECT_FALSE(Active("Popup/GVGUnlockedPopup")) << "closed in every case";
        EXPECT_EQ(Open("EditTeamPage"), c.editor);
        if (c.editor) {
            // The editor must arrive set for the war defence, on the same team "0" that
            // DefenceTeam builds, and with automatic sign-up on.
            const auto editor = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->Mode, EditTeamPageModeEnum::GvgDefense);
            EXPECT_EQ(editor->TeamId, "0");
            EXPECT_TRUE(editor->AutoSignUp);
            // Without this the editor would still be open in the next round, where the test
            // expects it closed.
            ui->Manager().CloseUi("EditTeamPage");
            h.StepFrames(2);
        }
    }
}

// The skill page is asked for on purpose although there is no skill to show: the view must fall
// back to the rules and hide the tab, not open an empty page.
TEST_F(AllianceWarNoticePopupsTest, WithoutASpecialRuleSkillTheRulesPopupHasNoSkillPage) {
    Join(Phase::SignUp);
    const std::string view = "Popup/GVGIntroducePopupView/";
    Show(GvgIntroducePopupView::Name, AllianceWarIntroducePage::SkillRule);
    EXPECT_FALSE(Active(view + "SkillTab"));
    EXPECT_TRUE(Active(view + "Rules")) << "the rules in place of the skill page";
    EXPECT_FALSE(Active(view + "Skills"));
    // The four arguments fill {0} to {3} of the pattern set in SetUp, in that order.
    EXPECT_EQ(TextAt(view + "Rules/Text"), "30 20 10 100");
    // The tab of the open page can't be clicked while the others can; after the switch to the
    // history the two tabs change roles.
    EXPECT_FALSE(Clickable(view + "RuleTab"));
    EXPECT_TRUE(Clickable(view + "HistoryTab"));
    Tap(view + "HistoryTab");
    h.StepFrames(2);
    EXPECT_TRUE(Active(view + "History"));
    EXPECT_FALSE(Active(view + "Rules"));
    EXPECT_TRUE(Clickable(view + "RuleTab"));
    EXPECT_FALSE(Clickable(view + "HistoryTab"));
    // Closed first, because Show would otherwise find the pop-up already active and return before
    // the new page parameter is proved to work on a fresh opening.
    ui->Manager().CloseUi(GvgIntroducePopupView::Name);
    h.StepFrames(2);
    Show(GvgIntroducePopupView::Name, AllianceWarIntroducePage::History);
    EXPECT_TRUE(Active(view + "History"));
}

// Follows one claim from tap to reward and watches the static claim event alongside, where a
// pop-up that joined twice or never left would show in the listener count.
TEST_F(AllianceWarNoticePopupsTest, TheSuperChestClaimShowsTheRewardOnceAndAClaimAfterClosingReachesNoPopup) {
    Join(Phase::Fighting);
    const std::string view = "Popup/SuperAllianceWarChestPopupView/";
    // The event is static and may already have listeners, so the count before opening is the base:
    // one more while the pop-up is shown, even after a second opening, and the same again once it
    // is closed.
    const size_t listeners = ModelViewRespondListener::ClaimAllianceWarSuperRewardEvent.Count();
    SuperAllianceWarChestPopInfo("a7").DoPop(nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Active(view); }));
    h.StepFrames(2);
    // Opened a second time while shown.
    Show(SuperAllianceWarChestPopupView::Name, std::string("a7"));
    EXPECT_EQ(Screen<SuperAllianceWarChestPopupView>(UiLayerEnum::Popup, SuperAllianceWarChestPopupView::Name)->Id(),
              "a7");
    EXPECT_FALSE(Active(view + "Wait"));
    EXPECT_EQ(ModelViewRespondListener::ClaimAllianceWarSuperRewardEvent.Count(), listeners + 1) << "joined once";
    // The yield is a string that itself holds JSON, not a nested array, hence the raw literal.
    server->Reply("claim_alliance_war_super_treasure_reward",
                  Json{{"yield_result", R"([["u", ["p-gem", 5]], ["u", ["p-gem", 1]]])"}});
    // The reply is held, so the wait is read before it can arrive.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_alliance_war_super_treasure_reward"});
    Tap(view + "Collect");
    EXPECT_TRUE(Active(view + "Wait"));
    // The request crosses to the server outside the frame loop, so the test runs until the server
    // reports one held reply, for ten seconds at most. The wait mark must still be on at that
    // point, as no answer has come back.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(Active(view + "Wait"));
    server->ReleaseHeld();
    SettleAll();
    const Trace sent = TakeRequests();
    // One request for one tap; the second opening must not have added another claim.
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 matches only at the start, and the trailing space ends the command
    // name, so a longer name with the same beginning wouldn't pass.
    EXPECT_EQ(sent[0].rfind("claim_alliance_war_super_treasure_reward ", 0), 0u) << sent[0];
    EXPECT_FALSE(Active("Popup/" + std::string(SuperAllianceWarChestPopupView::Name)));
    EXPECT_TRUE(Open("CommonReceivePopupView"));
    EXPECT_EQ(ModelViewRespondListener::ClaimAllianceWarSuperRewardEvent.Count(), listeners) << "left when closed";
}

// The handler given first belongs to B0. Pressing it must run that handler exactly once and close
// the dialogue without further action by the caller.
TEST_F(AllianceWarNoticePopupsTest, TheWarDialogueIsTheCommonDialogueUnderItsOwnName) {
    Join(Phase::SignUp);
    int pressed = 0;
    ViewHelper::ShowGvgDialogue(
        "title", "contents", "yes", std::string("no"), false, [&] { ++pressed; }, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/GVGCancelRegisterPopup"); }));
    h.StepFrames(2);
    EXPECT_EQ(TextAt("Popup/GVGCancelRegisterPopup/Title"), "title");
    EXPECT_EQ(TextAt("Popup/GVGCancelRegisterPopup/Contents"), "contents");
    Tap("Popup/GVGCancelRegisterPopup/B0");
    h.StepFrames(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(Active("Popup/GVGCancelRegisterPopup"));
}

}  // namespace
}  // namespace alliance_war_notice_popups_test
}  // namespace alliancewar_screens_test

namespace alliancewar_screens_test {
namespace alliance_war_notice_popups_test {
namespace {

// Nothing is opened through the manager here. Each sample is instantiated directly and its view
// component fetched from the root, which fails when the type is not on that node; the references
// are then checked for a target, which catches a renamed or moved node in the template.
TEST_F(AllianceWarNoticePopupsTest, TheSampleTemplatesBindTheWarPopupsAndTheTeamMenu) {
    const auto* info =
        InstantiateSample(RegisteredViewPath(GvgPlayerInfoPopupView::Name))->GetComponent<GvgPlayerInfoPopupView>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->FightButton.Get() && info->ConfirmButton.Get() && info->LogoutTimeText.Get() &&
                info->CardContent.Get() && info->PlayerAvatar.Get());
    // The text and bar lists are checked by length, five entries each, and not by what their
    // entries point to.
    EXPECT_EQ(info->HpTexts.size(), 5u);
    EXPECT_EQ(info->HpBars.size(), 5u);
    EXPECT_FALSE(info->HpGreenSprite.address.empty());
    const auto* messages =
        InstantiateSample(RegisteredViewPath(GvgMessagePopupView::Name))->GetComponent<GvgMessagePopupView>();
    ASSERT_NE(messages, nullptr);
    EXPECT_TRUE(messages->RecordItemTemplate.Get() && messages->RankItemTemplate.Get() && messages->RankButton.Get());
    const GvgRankItem* row = messages->RankItemTemplate.Get();
    EXPECT_TRUE(row->PlayerNameOutline.Get() && row->RankTopImage.Get() && row->PlayerAvatarUi.Get());
    const auto* dialogue =
        InstantiateSample(RegisteredViewPath(GvgCommonDialogue::Name))->GetComponent<GvgCommonDialogue>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->ViewName(), "GVGCancelRegisterPopup");
    const auto* start =
        InstantiateSample(RegisteredViewPath(AllianceWarPopupView::Name))->GetComponent<AllianceWarPopupView>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->ShowTimeText.Get() && start->GoButton.Get());
    const auto* unlocked =
        InstantiateSample(RegisteredViewPath(AllianceWarUnlockView::Name))->GetComponent<AllianceWarUnlockView>();
    ASSERT_NE(unlocked, nullptr);
    EXPECT_TRUE(unlocked->Button.Get() && unlocked->ContentText.Get());
    const auto* rules =
        InstantiateSample(RegisteredViewPath(GvgIntroducePopupView::Name))->GetComponent<GvgIntroducePopupView>();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->SkillRuleButton.Get() && rules->RuleText.Get() && rules->Skill2DescText.Get());
    const auto* chest = InstantiateSample(RegisteredViewPath(SuperAllianceWarChestPopupView::Name))
                            ->GetComponent<SuperAllianceWarChestPopupView>();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->CollectButton.Get() && chest->WaitCollect.Get());

    // The war map scene's team menu, under a root of the scene's name (its references start there).
    const Json sample = Json::parse(testsupport::ReadTestFile("content/sample/catalogue/Scenes/GVG.json"));
    // Stays null when no child has the name, which the assertion below turns into a clear failure
    // before a template is built around it.
    Json menuNode;
    for (const Json& child : sample["root"]["children"])
        if (child["name"] == "TeamMenu") menuNode = child;
    ASSERT_FALSE(menuNode.is_null());
    const std::unique_ptr<engine::Template> sceneTemplate =
        engine::Template::Parse(Template(Node("GVG", 0, 0, Json::array(), Json::array({menuNode}))).dump(), "GVG");
    engine::Node* scene = h.Engine().Instantiate(*sceneTemplate, ui->Layer(UiLayerEnum::Base));
    ASSERT_NE(scene, nullptr);
    const GvgTeamMenuView* menu = scene->Find("TeamMenu")->GetComponent<GvgTeamMenuView>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Root.Get() && menu->AttackButton.Get() && menu->InfoButton.Get() && menu->EditTeamButton.Get() &&
                menu->ButtonsRootTransform.Get() && menu->WarningTip.Get());
    EXPECT_TRUE(menu->AttackButton->ButtonPicture.Get());
    // The menu leaves the war map's static events it joined.
    h.Engine().DestroyImmediate(scene);
    // Comes after the scene is destroyed, so that the menu can still leave the events while the
    // static state it joined is there. Static fields outlive the test, and the reset keeps them
    // from reaching the next one.
    GvgTeamMenuView::ResetStaticFields();
}

// The same binding check for the heads-up display, the fight banner and the end screen. The nested
// panels are followed one level further, so their own references are covered too.
TEST_F(AllianceWarNoticePopupsTest, TheSampleHudAndFightTemplatesBindTheirControls) {
    // Done before the first instantiation, because a template names its component types and they
    // have to be registered when it is built.
    RegisterUiDialogueTypes();
    const auto* hud = InstantiateSample(RegisteredViewPath(GvgHudView::Name))->GetComponent<GvgHudView>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->ReturnToCityButton.Get() && hud->GvgIntroduceButton.Get() && hud->FindEnemyButton.Get() &&
                hud->PlayerWarNotSignUpTip.Get() && hud->PlayerEnergyPanel.Get() && hud->TipContent.Get());
    ASSERT_TRUE(hud->TipTemplates.Get());
    EXPECT_TRUE(hud->TipTemplates->ContentText.Get());
    EXPECT_FALSE(hud->TipTemplates->GetNode()->ActiveSelf()) << "the toast's prototype stays hidden";
    // Asserted, not just expected, as the next lines go through both pointers.
    ASSERT_TRUE(hud->GvgBattleInfo.Get() && hud->GvgBattleMessagePanel.Get());
    EXPECT_TRUE(hud->GvgBattleInfo->ScoreSlider.Get() && hud->GvgBattleInfo->CountDown.Get());
    EXPECT_TRUE(hud->GvgBattleMessagePanel->Templates.Get() && hud->GvgBattleMessagePanel->Content.Get());

    const auto* banner = InstantiateSample(RegisteredViewPath(GvgFightStartInfoPopupView::Name))
                             ->GetComponent<GvgFightStartInfoPopupView>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->MyNameText.Get() && banner->EnemyNameText.Get());
    const auto* end = InstantiateSample(RegisteredViewPath(GvgFightEndView::Name))->GetComponent<GvgFightEndView>();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->NextButton.Get() && end->BattleReplayBtn.Get() && end->EnemyPlayerAvatarUi.Get() &&
                end->PlayerAvatarUi.Get() && end->TotalScoreText.Get() && end->EnemyAllianceNameText.Get());
}

}  // namespace
}  // namespace alliance_war_notice_popups_test
}  // namespace alliancewar_screens_test
