// The war page inside the alliance hall on a template built in code, against the loopback game server with
// war info replies for each phase, driven by taps with the manual clock: the tip and the bottom buttons by
// phase and sign-up state, sign-up directly or through the defence editor, the entry into the war map, the
// chest sequence, the stale war info, the war-unlocked pop-up and the chest progress.

#include "features/alliancewar/screens/AllianceGvgView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AlliancePopups.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "features/alliancewar/screens/tests/WarScreensFixture.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace alliancewar_screens_test {
namespace alliance_gvg_view_test {

namespace {

using alliance_screens_test::ButtonNode;
using alliance_screens_test::ImageNode;
using alliance_screens_test::Node;
using alliance_screens_test::Ref;
using alliance_screens_test::Template;
using alliance_screens_test::TextNode;
using alliance_screens_test::TimerNode;
using testsupport::GameServer;
using namespace std::chrono_literals;

// Both prefixes end in a slash so that a node name can be appended directly; kPage also serves as
// it stands to find the page itself.
const std::string kPage = "Normal/AllianceView/Gvg/";
const std::string kContent = kPage + "Content/";
// Two gem rewards: the receive pop-up shows them (a single gem reward would show nothing).
constexpr const char* kReward = R"([["u", ["p-gem", 5]], ["u", ["p-gem", 1]]])";

// The second argument of Ref names the component a field expects; fields that take a plain node
// leave it out.
Json Text(const std::string& path) { return Ref(path, "engine::Text"); }
Json Button(const std::string& path) { return Ref(path, "engine::Button"); }

// The battle information panel with every field it reads, under the path.
Json BattleInfoNode(const std::string& p) {
    // Each key is a field name of GvgBattleInfo and each value the path of a node created further
    // down. A path and its node have to be changed together, for instance p + "Base/Info/Tip" and
    // the TextNode "Tip" inside "Info" inside "Base".
    Json fields = {{"ScoreSlider", Ref(p + "Slider", "engine::Slider")},
                   {"MyAllianceScoreText", Text(p + "MyScore")},
                   {"MyAllianceNameText", Text(p + "MyName")},
                   {"MyAllianceFlagImage", Ref(p + "MyFlag", "engine::Image")},
                   {"MyAllianceIconImage", Ref(p + "MyIcon", "engine::Image")},
                   {"MyAllianceButton", Button(p + "Mine")},
                   {"OtherAllianceScoreText", Text(p + "OtherScore")},
                   {"OtherAllianceNameText", Text(p + "OtherName")},
                   {"OtherAllianceFlagImage", Ref(p + "OtherFlag", "engine::Image")},
                   {"OtherAllianceIconImage", Ref(p + "OtherIcon", "engine::Image")},
                   {"OtherAllianceButton", Button(p + "Other")},
                   {"MyAllianceEnergyPanel", Ref(p + "MyEnergy")},
                   {"MyAllianceEnergyText", Text(p + "MyEnergy/Text")},
                   {"OtherAllianceEnergyPanel", Ref(p + "OtherEnergy")},
                   {"OtherAllianceEnergyText", Text(p + "OtherEnergy/Text")},
                   {"BuffPanel", Ref(p + "Buff")},
                   {"BattleBuffIcon", Ref(p + "Buff/Icon", "engine::Image")},
                   {"BattleBuffNameText", Text(p + "Buff/Name")},
                   {"SuperBuff1Panel", Ref(p + "Super1")},
                   {"SuperBuff1Icon", Ref(p + "Super1/Icon", "engine::Image")},
                   {"SuperBuff1NameText", Text(p + "Super1/Name")},
                   {"SuperBuff2Panel", Ref(p + "Super2")},
                   {"SuperBuff2Icon", Ref(p + "Super2/Icon", "engine::Image")},
                   {"SuperBuff2NameText", Text(p + "Super2/Name")},
                   {"BaseInfoPanel", Ref(p + "Base")},
                   {"InfoPanel", Ref(p + "Base/Info")},
                   {"TipText", Text(p + "Base/Info/Tip")},
                   {"CountDown", Ref(p + "Base/Info/CountDown", "ShowTimeText")},
                   {"ResultPanel", Ref(p + "Result")},
                   {"WinPanel", Ref(p + "Result/Win")},
                   {"FailPanel", Ref(p + "Result/Fail")},
                   {"DownTimePanel", Ref(p + "Result/Draw")}};
    // The three buff panels share one shape, an icon and a name, which is what the paths ending in
    // "/Icon" and "/Name" above point to.
    const auto buff = [](const std::string& name) {
        return Node(name, 0, 0, Json::array(), Json::array({ImageNode("Icon"), TextNode("Name")}));
    };
    Json children = Json::array(
        {Node("Slider", 0, 0, Json::array({{{"type", "engine::Slider"}}})), TextNode("MyScore"), TextNode("MyName"),
         ImageNode("MyFlag"), ImageNode("MyIcon"), ButtonNode("Mine", -300, 0), TextNode("OtherScore"),
         TextNode("OtherName"), ImageNode("OtherFlag"), ImageNode("OtherIcon"), ButtonNode("Other", 300, 0),
         Node("MyEnergy", 0, 0, Json::array(), Json::array({TextNode("Text")})),
         Node("OtherEnergy", 0, 0, Json::array(), Json::array({TextNode("Text")})), buff("Buff"), buff("Super1"),
         buff("Super2"),
         Node("Base", 0, 0, Json::array(),
              Json::array({Node("Info", 0, 0, Json::array(), Json::array({TextNode("Tip"), TimerNode("CountDown")}))})),
         Node("Result", 0, 0, Json::array(), Json::array({Node("Win"), Node("Fail"), Node("Draw")}))});
    // The node name has to stay "BattleInfo", because HallTemplate passes in a path prefix that
    // ends in "AllianceUnlock/BattleInfo/" and places this node under "AllianceUnlock".
    return Node("BattleInfo", 0, 300, Json::array({{{"type", "GvgBattleInfo"}, {"fields", fields}}}), children);
}

// The hall with only what the war page needs: its war page node holding the page.
Json HallTemplate() {
    // Paths inside the template start below its root node, so this is "Gvg/Content/", while the
    // tests look up the same nodes through kContent, which also has the layer and the view name in
    // front.
    const std::string c = "Gvg/Content/";
    Json page = {{"PanelContent", Ref("Gvg/Content")},
                 {"WaitMask", Ref("Gvg/Wait")},
                 {"AnnouncementText", Text(c + "Announcement")},
                 {"PlayerBoxProgressText", Text(c + "ChestText")},
                 {"BoxProgressFillImage", Ref(c + "ChestFill", "engine::Image")},
                 {"GetTreasureChestRewardButton", Button(c + "Chest")},
                 {"TreasureChestFloatTarget", Ref(c + "ChestTip", "FloatTarget")},
                 {"TreasureChestFloatTargetJoinWar", Ref(c + "ChestTipJoin", "FloatTarget")},
                 {"WarPowerPanel", Ref(c + "WarPower")},
                 {"WarPowerText", Text(c + "WarPower/Text")},
                 {"CheckSignUpListButton", Button(c + "SignUpList")},
                 {"AllianceLockPanel", Ref(c + "AllianceLock")},
                 {"AllianceLockText", Text(c + "AllianceLock/Text")},
                 {"AllianceUnlockPanel", Ref(c + "AllianceUnlock")},
                 {"GvgBattleInfo", Ref(c + "AllianceUnlock/BattleInfo", "GvgBattleInfo")},
                 {"WarButton", Button(c + "War")},
                 {"RuleButton", Button(c + "Rule")},
                 {"EditTeamButton", Button(c + "EditTeam")},
                 {"SignUpButton", Button(c + "SignUp")},
                 {"SignUpButtonText", Text(c + "SignUp/Label")},
                 {"PlayerLockSettingPanel", Ref(c + "PlayerLock")},
                 {"PlayerLockSettingText", Text(c + "PlayerLock/Text")},
                 {"PlayerUnlockSettingPanel", Ref(c + "PlayerUnlock")},
                 {"SignUpTipText", Text(c + "PlayerUnlock/Tip")},
                 {"ShowRedPoint", Ref(c + "Red")},
                 {"SuperAllianceButtonInBattle", Button(c + "Super")},
                 {"SuperAllianceNotButton", Ref(c + "SuperNot")}};
    const auto floatTarget = [](const std::string& name, float x) {
        return Node(name, x, -200, Json::array({{{"type", "engine::Image"}}, {{"type", "FloatTarget"}}}));
    };
    // The nesting here follows the paths in the field table: "SignUp/Label" needs the label as a
    // child of the button, "PlayerUnlock/Tip" the tip as a child of the panel. The buttons get
    // positions of their own because the tests tap them.
    Json content = Json::array(
        {TextNode("Announcement"), TextNode("ChestText"), ImageNode("ChestFill"), ButtonNode("Chest", -400, -200),
         floatTarget("ChestTip", -300), floatTarget("ChestTipJoin", -200),
         Node("WarPower", 0, 0, Json::array(), Json::array({TextNode("Text")})), ButtonNode("SignUpList", 400, 400),
         Node("AllianceLock", 0, 0, Json::array(), Json::array({TextNode("Text")})),
         Node("AllianceUnlock", 0, 0, Json::array(), Json::array({BattleInfoNode(c + "AllianceUnlock/BattleInfo/")})),
         ButtonNode("War", 0, -600), ButtonNode("Rule", 400, 600), ButtonNode("EditTeam", -300, -600),
         ButtonNode("SignUp", 300, -600, Json::array({TextNode("Label")})),
         Node("PlayerLock", 0, 0, Json::array(), Json::array({TextNode("Text")})),
         Node("PlayerUnlock", 0, 0, Json::array(), Json::array({TextNode("Tip")})), Node("Red"),
         ButtonNode("Super", 400, 200), Node("SuperNot")});
    Json gvg = Node("Gvg", 0, 0, Json::array({{{"type", "AllianceGvgView"}, {"fields", page}}}),
                    Json::array({Node("Content", 0, 0, Json::array(), content), Node("Wait")}));
    // The page starts hidden, so an active page in OpenPage shows that the hall switched it on and
    // not merely that the template was built.
    gvg["active"] = false;
    Json hall = {{"CloseButtons", Json::array({Button("Close")})},
                 {"GvgPanel", Ref("Gvg")},
                 {"ChatPanel", Ref("ChatPanel")}};
    return Template(Node("AllianceView", 0, 0, Json::array({{{"type", "AllianceView"}, {"fields", hall}}}),
                         Json::array({ButtonNode("Close", 450, 850), gvg, Node("ChatPanel")})));
}

// Adds the hall template and helpers for reading the page to the shared war fixture. Tests call
// Join first to set the phase and the player's data, then OpenPage, and after that Boundary for
// each later war info.
class AllianceGvgViewTest : public WarScreensFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since h, ui and server are used right after it.
        WarScreensFixture::SetUp();
        h.Content().Put(std::string(ScreenRegistry::Find(AllianceView::Name)->path), HallTemplate().dump());
        // The chest pop-up gets a template with nothing but its own component: the tests check
        // when it opens and closes, not what it draws.
        h.Content().Put(RegisteredViewPath(AllianceTreasureChestOpenPopView::Name),
                        Template(Node(AllianceTreasureChestOpenPopView::Name, 0, 0,
                                      Json::array({{{"type", "AllianceTreasureChestOpenPopView"}}})))
                            .dump());
        // These screens are stand-alone templates registered by name, enough to see whether the
        // page opened them and, through LastParam, what it handed over.
        for (const char* name : {AllianceGvgView::EditTeamPageName, AllianceGvgView::IntroduceViewName,
                                 AllianceGvgView::UnlockedPopupName, AllianceGvgView::SignUpListViewName,
                                 AllianceGvgView::SuperMatchViewName, "CommonReceivePopupView"})
            ui->AddScreenTemplate(name);
        // Chat gets an empty answer; its requests are not part of what is tested, and WarRequests
        // drops them.
        server->Reply("read_chat", Json::object());
    }

    // Opens the hall on the war page with the war info reply given and waits until it is drawn.
    void OpenPage(Json warInfo) {
        // The reply is set before the hall opens, because opening the page is what sends the
        // request for it.
        ServeWarInfo(std::move(warInfo));
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::GvgPanel);
        // A failed ASSERT leaves this helper but not the test that called it, and it can stand
        // here only because the helper returns void.
        ASSERT_TRUE(h.RunUntil([&] { return Active(kPage); }));
        Settle(1);
        h.StepFrames(3);
    }
    // A phase boundary: the page fetches the war info again.
    void Boundary(Json warInfo) {
        ServeWarInfo(std::move(warInfo));
        // Settle takes the total number of requests to wait for, not an increase, so the count is
        // read before the event: with 4 requests so far it waits for the fifth. Reading it after
        // the event could already include the new request and then wait for one that never comes.
        const size_t before = server->Requests().size();
        ModelViewRespondListener::AllianceWarAutoRefreshEvent.Invoke();
        Settle(before + 1);
        h.StepFrames(3);
    }
    // Gives null while the page's node is not found. The tests that call a method on the result do
    // so after OpenPage has succeeded.
    AllianceGvgView* Page() {
        engine::Node* node = Find(kPage);
        return node ? node->GetComponent<AllianceGvgView>() : nullptr;
    }
    // The war requests sent since the last call.
    Trace WarRequests() {
        // rfind with position 0 tests for a prefix, so every request whose line begins with
        // "read_chat" or "show_alliance" is left out. Taking the requests also uses them up: tests
        // call this and ignore the result to discard what opening the page sent, so that the next
        // call returns just the requests of the step under test.
        Trace lines;
        for (const std::string& line : TakeRequests())
            if (line.rfind("read_chat", 0) != 0 && line.rfind("show_alliance", 0) != 0) lines.push_back(line);
        return lines;
    }
    // The player's defence team "0" with this many heroes.
    static Json DefenceTeam(int heroes) {
        // DefenceTeam(4) fills the slots "0" to "3" with "h0" to "h3" and leaves slot "4" missing.
        // The outer key "2" and the team id "0" are the ones the sign-up test later uses to reach
        // the same team in the player's record.
        Json slots = Json::object();
        for (int i = 0; i < heroes; ++i) slots[std::to_string(i)] = "h" + std::to_string(i);
        return {{"2", {{"0", {{"id", "0"}, {"heroes", slots}}}}}};
    }
    bool Shown(const std::string& name) { return Active(kContent + name); }
};

}  // namespace

// Runs every row on one open page without reopening it, so a row also checks that what the row
// before had shown, enabled or written is replaced. The order of the rows therefore matters when
// one of them fails.
TEST_F(AllianceGvgViewTest, TheTipAndTheBottomButtonsFollowThePhaseAndTheSignUps) {
    // info holds only what differs from the fixture's default war info. leaderSwitch is the
    // alliance's own AllianceWarApply, kept apart from alliance_war_sign_up in the war info so
    // that rows can make the two disagree.
    struct Case {
        const char* what;
        Phase phase;
        Json info;
        bool leaderSwitch;
        std::string tip;
        bool signUpShown, signUpEnabled, warEnabled, editEnabled;
    };
    // The joined player is "p1", so mine means signed up and others means that somebody else in
    // the alliance is.
    const Json mine = Json::array({"p1"});
    const Json others = Json::array({"p2"});
    const Json rival = {{"id", "a9"}, {"alliance_name", "Rivals"}, {"flag", "1"}, {"icon", "0"}};
    // In the sign-up phase the leader's switch decides the tip, even against the war info; from
    // matching on, the war info's alliance_war_sign_up decides. A match state of 1 is an opponent
    // and 2 a bye. Results "0", "1" and "2" are won, drawn and lost, and "4" without a bye still
    // shows the waiting tip. With the same swing_power_bet of 1.5, a target power of 100 gives the
    // even tip and 200 the hard one. A hard loss of 9 to 10 gets the close-score tip, 0 to 0 does
    // not.
    const std::vector<Case> cases = {
        {"sign-up, not signed", Phase::SignUp, Json::object(), false, "~gvg_player_unregister_info", true, true,
         false, true},
        {"sign-up, signed, the leader's switch off", Phase::SignUp, {{"sign_up_player_ids", mine}}, false,
         "~gvg_alliance_player_signed_alliance_not_signed", true, false, false, true},
        {"sign-up, signed, the switch on though the war info says no sign-up", Phase::SignUp,
         {{"sign_up_player_ids", mine}, {"alliance_war_sign_up", false}}, true, "~gvg_matching", true, false, false,
         true},
        {"matching, both signed", Phase::Matching, {{"sign_up_player_ids", mine}}, true, "~gvg_matching", false,
         false, false, true},
        {"matching, the switch on but the war info without the alliance", Phase::Matching,
         {{"sign_up_player_ids", mine}, {"alliance_war_sign_up", false}}, true, "~gvg_this_round_end_register", false,
         false, false, true},
        {"preparation, only others signed", Phase::Preparation,
         {{"sign_up_player_ids", others}, {"alliance_war_match_state", 1}}, true, "~gvg_this_round_end_register",
         false, false, true, false},
        {"preparation, matched, even", Phase::Preparation,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"target_alliance_summary", rival},
          {"target_war_power", 100}, {"swing_power_bet", 1.5}, {"target_player_count", 1}, {"swing_num", 3}},
         true, "~gvg_war_start_soon_info", false, false, true, true},
        {"preparation, matched, hard", Phase::Preparation,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"target_war_power", 200},
          {"swing_power_bet", 1.5}},
         true, "~gvg_war_start_soon_info_hard", false, false, true, true},
        {"preparation, a bye", Phase::Preparation,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 2}}, true, "gvg_alliance_nomatch_info 20",
         false, false, false, true},
        {"fighting", Phase::Fighting, {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}}, true,
         "~gvg_fight_fiercely", false, false, true, false},
        {"fighting, a bye", Phase::Fighting, {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 2}}, true,
         "gvg_alliance_nomatch_info 20", false, false, false, false},
        {"settlement, won, hard", Phase::Settlement,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"alliance_war_result", "0"},
          {"target_war_power", 200}, {"swing_power_bet", 1.5}},
         true, "gvg_victory_tip_epic 31", false, false, true, false},
        {"end, drawn", Phase::End,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"alliance_war_result", "1"}}, true,
         "gvg_tie_tip 20", false, false, true, false},
        {"end, lost hard with a close score", Phase::End,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"alliance_war_result", "2"},
          {"target_war_power", 200}, {"swing_power_bet", 1.5}, {"self_score", 9}, {"target_score", 10},
          {"swing_score_bet", 0.5}},
         true, "gvg_defeat_tip_glory 11", false, false, true, false},
        {"end, lost hard against an opponent without score", Phase::End,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"alliance_war_result", "2"},
          {"target_war_power", 200}, {"swing_power_bet", 1.5}, {"self_score", 0}, {"target_score", 0},
          {"swing_score_bet", 0.5}},
         true, "gvg_defeat_tip_sorry 10", false, false, true, false},
        {"end, no result yet", Phase::End, {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}}, true,
         "~gvg_wait_tip", false, false, true, false},
        {"end, no opponent reported without a bye", Phase::End,
         {{"sign_up_player_ids", mine}, {"alliance_war_match_state", 1}, {"alliance_war_result", "4"}}, true,
         "~gvg_wait_tip", false, false, true, false},
        {"the gap after the war", Phase::GapAfter, Json::object(), false, "~gvg_gap_period_wait_for", true, false,
         false, false},
    };
    // A full team of five, joined once for all rows; the loop changes the clock, the switch and
    // the war info.
    Join(Phase::SignUp, {{"special_teams", DefenceTeam(5)}});
    OpenPage(WarInfo());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock and the leader's switch are set before Boundary, because the refresh it causes
        // works out the tip and the buttons from both. Setting them afterwards would test the new
        // war info against the old phase.
        SetTime(TimeOf(c.phase));
        alliance->AllianceWarApply = c.leaderSwitch;
        Boundary(WarInfo(c.info));
        EXPECT_EQ(TextAt(kContent + "PlayerUnlock/Tip"), c.tip);
        EXPECT_EQ(Shown("SignUp"), c.signUpShown);
        // A hidden button must not be clickable either, so signUpEnabled has an effect only in
        // rows where the button is shown; the same holds for warEnabled below.
        EXPECT_EQ(Clickable(kContent + "SignUp"), c.signUpShown && c.signUpEnabled);
        // Sign-up and war are alternatives: in each row exactly one of the two buttons is visible.
        // The gap after the war already shows the sign-up button, though disabled.
        EXPECT_EQ(Shown("War"), !c.signUpShown);
        EXPECT_EQ(Clickable(kContent + "War"), !c.signUpShown && c.warEnabled);
        // Editing is open in the sign-up and matching phases, and in preparation for a player who
        // signed up, even with a bye. It is closed in preparation for one who did not, and from
        // the fight on.
        EXPECT_EQ(Clickable(kContent + "EditTeam"), c.editEnabled);
        // With the button hidden its label is expected to read as an empty text, so rows without
        // sign-up compare with "".
        EXPECT_EQ(TextAt(kContent + "SignUp/Label"), c.signUpShown ? "~gvg_player_register" : "");
        // The super alliance button takes the place of its inactive counterpart from the matching
        // phase on, so the two checks below are opposites.
        const bool beforeMatch = c.phase == Phase::GapAfter || c.phase == Phase::SignUp;
        EXPECT_EQ(Shown("Super"), !beforeMatch);
        EXPECT_EQ(Shown("SuperNot"), beforeMatch);
        // The gap is the one phase of the table without the sign-up list; it stays available after
        // the fight as well.
        EXPECT_EQ(Shown("SignUpList"), c.phase != Phase::GapAfter);
    }
}

TEST_F(AllianceGvgViewTest, WithoutEitherUnlockTheTipIsEmptyAndTheButtonsKeepTheirDefaults) {
    // The limits are raised before joining, so that the page is locked from its first draw: a star
    // of 5 is asked for while Join supplies 1.
    setting->AllianceTitanStar = 5;
    setting->AlliancePower = 800;
    Join(Phase::SignUp, Json::object(), {{"max_titan_star", 1}});
    OpenPage(WarInfo());
    EXPECT_TRUE(Shown("AllianceLock"));
    EXPECT_FALSE(Shown("AllianceUnlock"));
    EXPECT_FALSE(Shown("WarPower"));
    EXPECT_EQ(TextAt(kContent + "PlayerUnlock/Tip"), I18N::GetString("")) << "the empty key";
    // The phase is still sign-up, so the button stays visible where the war button would otherwise
    // be, and the lock shows in its being disabled.
    EXPECT_TRUE(Shown("SignUp"));
    EXPECT_FALSE(Clickable(kContent + "SignUp"));
    EXPECT_FALSE(Clickable(kContent + "EditTeam"));
    EXPECT_FALSE(Shown("SignUpList"));
    EXPECT_TRUE(Shown("ChestTip")) << "the description target of a locked alliance";
    EXPECT_FALSE(Shown("ChestTipJoin"));
}

// Follows the sign-up button through three states of the same player: a team one hero short, a
// full team, and already signed up. The steps build on each other, since the second one completes
// the team and the third one relies on the sign-up made by the second.
TEST_F(AllianceGvgViewTest, ADefenceTeamOfFourOpensTheEditorAndOneOfFiveSignsUpBehindTheMask) {
    Join(Phase::SignUp, {{"special_teams", DefenceTeam(4)}});
    OpenPage(WarInfo());
    // Discards the requests sent while the page opened, so the empty check further down is about
    // the tap alone.
    WarRequests();
    Tap(kContent + "SignUp");
    const std::shared_ptr<EditTeamPageParam> editor =
        UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen(AllianceGvgView::EditTeamPageName)->LastParam);
    // Stops here if the editor got no parameter or one of another type, since the lines below read
    // through the pointer.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Mode, EditTeamPageModeEnum::GvgDefense);
    EXPECT_EQ(editor->TeamId, "0");
    EXPECT_TRUE(editor->AutoSignUp);
    EXPECT_EQ(editor->StageId, std::optional<std::string>(""));
    EXPECT_FALSE(MaskShown());
    // Everything pending is run before checking that no request went out; without it, a sign-up
    // still on its way would be missed.
    SettleAll();
    EXPECT_TRUE(WarRequests().empty()) << "the editor signs up once the team is saved";

    // Five heroes: the sign-up is sent behind the mask, and its reply lifts it with the notice.
    Tap(ui->ClosePath(AllianceGvgView::EditTeamPageName).substr(std::string("UiCanvas/").size()));
    // The page must be back after the editor closes before its button can be tapped again.
    ASSERT_TRUE(h.RunUntil([&] { return Active(kPage); }));
    // Adds the missing fifth hero directly to the client's record, as if the editor had saved it.
    // Slot "4" is the one DefenceTeam(4) left out, so the team now counts 5.
    user->SpecialTeams->get("2")->get("0")->Heroes.insert_or_assign("4", "h4");
    server->Reply("alliance_war_player_apply", Json::object());
    // The number in a Hold fault picks which request of that name is held, here the first. Holding
    // the reply keeps the sign-up unfinished long enough to see the mask.
    server->AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "alliance_war_player_apply"));
    Tap(kContent + "SignUp");
    // A held count of 1 means the request has reached the server and is unanswered, so the mask
    // seen next belongs to the waiting time and not to the moment of the tap.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_TRUE(MaskShown());
    server->ReleaseHeld();
    // Waits for one request more than the last WarRequests call had seen, which is the released
    // sign-up.
    Settle(seenRequests + 1);
    EXPECT_EQ(WarRequests(), (Trace{R"(alliance_war_player_apply {"player_id":"p1","join":true})"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_player_registered_float"}));

    // Signed up: the button's action opens the editor without signing up again.
    Page()->SignUpClick();
    h.StepFrames(2);
    // The first editor was given AutoSignUp true, so the false expected below also shows that a
    // new parameter was handed over and not the earlier one read again.
    const std::shared_ptr<EditTeamPageParam> again =
        UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen(AllianceGvgView::EditTeamPageName)->LastParam);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->AutoSignUp);
}

// Holds the reply with the map, so that what happens at the tap can be told apart from what
// happens when the map data arrives.
TEST_F(AllianceGvgViewTest, EnteringTheWarMapStoresTheTimeAndAsksForTheMapThenThePushes) {
    Join(Phase::Preparation);
    // The player is signed up and the alliance has an opponent, the combination in which the war
    // button can be tapped during preparation.
    OpenPage(WarInfo({{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 1}}));
    WarRequests();
    server->AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "get_alliance_war_battle_field"));
    Tap(kContent + "War");
    EXPECT_TRUE(MaskShown());
    // The key ends with the player's id, so "p1" has an entry of its own. The time is checked
    // while the map reply is still held, which shows that it is stored at the tap and not on the
    // reply.
    EXPECT_EQ(h.Engine().CurrentSettings()->GetString("LastIntoGvgBattleFieldTimep1", ""),
              std::to_string(TimeOf(Phase::Preparation)));
    // Two requests arrive although the first is unanswered, so registering for the pushes does not
    // wait for the map. The trace below also fixes their order.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->Requests().size() >= seenRequests + 2; }, 10s));
    EXPECT_EQ(WarRequests(), (Trace{R"(get_alliance_war_battle_field {"player_id":"p1"})",
                                    R"(register_alliance_war_push {"player_id":"p1","is_register":true})"}));
    // A few more frames give a mask that is lifted too early the chance to disappear.
    h.StepFrames(5);
    EXPECT_TRUE(MaskShown()) << "waits for the war map";
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(MaskShown()) << "the war map's loading takes over once built; until then the page stays";
}

// Plays the chest twice, once with the reply first and once with the animation's end first. The
// reward needs both, so whichever comes last has to open it.
TEST_F(AllianceGvgViewTest, TheChestRewardShowsWhenBothTheAnimationAndTheReplyAreDone) {
    Join(Phase::End);
    const Json chest = {{"treasure_score", 150}, {"treasure_degree", 3}, {"treasure_is_claim", false}};
    OpenPage(WarInfo(chest));
    // 150 points with 100 for a full chest show as 50/100: the full chest is left out, the bar
    // stands at 0.5 and the unclaimed chest can be tapped.
    EXPECT_EQ(TextAt(kContent + "ChestText"), "50/100");
    EXPECT_FLOAT_EQ(Find(kContent + "ChestFill")->GetComponent<engine::Image>()->fillAmount, 0.5f);
    ASSERT_TRUE(Shown("Chest"));
    // The two description targets give way to the chest button while there is something to claim.
    EXPECT_FALSE(Shown("ChestTip"));
    EXPECT_FALSE(Shown("ChestTipJoin"));

    // The reply before the animation ends: the reward opens at its end, without the mask.
    server->Reply("claim_alliance_war_final_reward", Json{{"yield_result", kReward}});
    Tap(kContent + "Chest");
    ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/AllianceTreasureChestOpenPopView"); }));
    // Network work is settled but the manual clock has not been moved past the animation, so the
    // reply is there and the reward must still wait.
    SettleAll();
    EXPECT_FALSE(Open("CommonReceivePopupView"));
    // 2.1 seconds take the clock just past the end of the animation.
    h.StepSeconds(2.1);
    EXPECT_TRUE(Open("CommonReceivePopupView"));
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Active("Popup/AllianceTreasureChestOpenPopView")) << "closed at the animation's end";
    EXPECT_FALSE(Shown("Chest")) << "claimed";

    // The reply after the animation ends: the mask shows from the end until the reply.
    Tap(ui->ClosePath("CommonReceivePopupView").substr(std::string("UiCanvas/").size()));
    // The first claim left the chest marked as taken in the client's data. It is reset, and the
    // war info is fetched again with the chest unclaimed, so that the button returns.
    alliance->AllianceWarInfo->TreasureIsClaim = false;
    Boundary(WarInfo(chest));
    SetTime(Now());
    // Holds the second claim, since the first one was answered in the first half of the test.
    server->AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 2, "claim_alliance_war_final_reward"));
    Tap(kContent + "Chest");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    // Now the animation ends while the reply is held, the one situation in this test where the
    // mask is expected.
    h.StepSeconds(2.1);
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(Open("CommonReceivePopupView"));
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Open("CommonReceivePopupView"));
}

// The chest pop-up arriving only after the animation's time: its claim goes out once it shows, and the end of
// the animation must still close it so the reward opens on a free screen.
TEST_F(AllianceGvgViewTest, AChestPopUpArrivingAfterTheAnimationsTimeStillClosesBeforeTheReward) {
    Join(Phase::End);
    OpenPage(WarInfo({{"treasure_score", 150}, {"treasure_degree", 3}, {"treasure_is_claim", false}}));
    server->Reply("claim_alliance_war_final_reward", Json{{"yield_result", kReward}});
    const std::string chestPath = RegisteredViewPath(AllianceTreasureChestOpenPopView::Name);
    // Keeps the pop-up's asset from loading, so the tap starts the sequence while there is no
    // pop-up to show.
    h.Hold(chestPath);
    Tap(kContent + "Chest");
    // More than the animation's whole time passes before the pop-up exists. An end counted from
    // the tap would have gone by already, with no pop-up to close.
    h.StepSeconds(2.1);
    EXPECT_FALSE(Active("Popup/AllianceTreasureChestOpenPopView"));
    h.Assets().Unhold(chestPath);
    ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/AllianceTreasureChestOpenPopView"); }));
    SettleAll();
    // The time is stepped a second time after the pop-up has appeared, because its closing is due
    // only after that.
    h.StepSeconds(2.1);
    SettleAll();
    EXPECT_TRUE(Open("CommonReceivePopupView"));
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Active("Popup/AllianceTreasureChestOpenPopView")) << "the chest pop-up is left open";
}

// A claim answered without a reward, or refused with a code the common handling shows as a tip only, ends the
// chest sequence without its mask, before or after the animation's end: the page takes taps again.
TEST_F(AllianceGvgViewTest, AClaimWithoutARewardOrARefusedOneEndsTheChestSequenceWithoutTheMask) {
    Join(Phase::End);
    const Json chest = {{"treasure_score", 150}, {"treasure_degree", 3}, {"treasure_is_claim", false}};
    OpenPage(WarInfo(chest));
    // afterAnimation chooses which of the two finishes first; tips lists what the player is told,
    // which is empty when the claim succeeds but grants no reward.
    struct Case {
        const char* what;
        Json reply;
        bool afterAnimation;  // the reply is held until the animation has ended
        std::vector<std::string> tips;
    };
    // A status of 0 without yield_result is a success that grants nothing. The refusals use codes
    // whose sole visible effect is a tip, "~error_" followed by the code.
    const Case cases[] = {
        {"granted nothing", Json{{"status", 0}}, false, {}},
        {"refused", Json{{"status", 30030}}, false, {"~error_30030"}},
        {"granted nothing after the animation", Json{{"status", 0}}, true, {}},
        {"refused after the animation", Json{{"status", 31717}}, true, {"~error_31717"}},
    };
    // Counts the claims over all rows, because a Hold fault names the request by its position: the
    // third row has to hold the third claim and the fourth row the fourth.
    int32_t claims = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++claims;
        // Also confirms that the end of the previous row really put the chest back.
        ASSERT_TRUE(Shown("Chest"));
        // Tips pile up in the fixture, so without clearing them a row would also see the message
        // of the row before.
        tips.clear();
        server->Reply("claim_alliance_war_final_reward", c.reply);
        if (c.afterAnimation)
            server->AddFault(GameServer::Fault(GameServer::FaultKind::Hold, claims, "claim_alliance_war_final_reward"));
        Tap(kContent + "Chest");
        ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/AllianceTreasureChestOpenPopView"); }));
        // The branches run the same two steps in opposite order: here the clock passes the
        // animation before the reply is released, in the other branch the reply is handled before
        // the clock moves.
        if (c.afterAnimation) {
            ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
            h.StepSeconds(2.1);
            EXPECT_TRUE(MaskShown()) << "waiting for the reply";
            server->ReleaseHeld();
            SettleAll();
        } else {
            SettleAll();
            h.StepSeconds(2.1);
        }
        EXPECT_FALSE(MaskShown());
        // The flag is state that the sequence leaves in the page, so it is checked directly; left
        // set, it would carry over into the next row.
        EXPECT_FALSE(Page()->HaveFinishBoxAnimation);
        EXPECT_FALSE(Active("Popup/AllianceTreasureChestOpenPopView"));
        EXPECT_FALSE(Open("CommonReceivePopupView"));
        EXPECT_EQ(tips, c.tips);
        // Tapping another button is the practical proof that the sequence is over, since a mask
        // left standing would catch the tap.
        Tap(kContent + "Rule");
        ASSERT_TRUE(Open(AllianceGvgView::IntroduceViewName)) << "the page takes taps";
        // ClosePath begins with "UiCanvas/" while Tap expects the path below it, so the prefix is
        // cut off by its length.
        Tap(ui->ClosePath(AllianceGvgView::IntroduceViewName).substr(std::string("UiCanvas/").size()));
        ASSERT_TRUE(h.RunUntil([&] { return !Open(AllianceGvgView::IntroduceViewName); }));
        // The chest is offered again for the next case.
        alliance->AllianceWarInfo->TreasureIsClaim = false;
        Boundary(WarInfo(chest));
        SetTime(Now());
    }
}

// Moves the clock into a new phase while the page still holds the war info of the old one, and
// holds the reply that would renew it, so that the time in between can be examined.
TEST_F(AllianceGvgViewTest, AWarInfoOfThePreviousPhaseKeepsTheOldValuesWithOneRequestOutstanding) {
    Join(Phase::SignUp);
    OpenPage(WarInfo({{"sign_up_player_ids", {"p1"}}}));
    alliance->AllianceWarApply = true;
    // The event makes the page redraw with the switch just set; the tip it gives is the old value
    // that has to survive the phase change.
    ModelViewRespondListener::AllianceWarSettingChangeEvent.Invoke(true);
    h.StepFrames(2);
    ASSERT_EQ(TextAt(kContent + "PlayerUnlock/Tip"), "~gvg_matching");
    WarRequests();

    SetTime(TimeOf(Phase::Preparation));
    // The first war info request was the one sent on opening the page, so the second is the
    // renewal.
    server->AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 2, "get_alliance_war_info"));
    ServeWarInfo({{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 2}});
    // Three refreshes in a row find the same outdated war info. Without a guard each of them would
    // send its own request, and the trace below would have three lines.
    for (int i = 0; i < 3; ++i) ModelViewRespondListener::AllianceWarSettingChangeEvent.Invoke(true);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(3);
    EXPECT_EQ(WarRequests(), (Trace{R"(get_alliance_war_info {"player_id":"p1"})"})) << "one at a time";
    EXPECT_EQ(TextAt(kContent + "PlayerUnlock/Tip"), "~gvg_matching") << "the old values stay";
    EXPECT_TRUE(Shown("SignUp"));

    server->ReleaseHeld();
    SettleAll();
    // The held reply carries match state 2, so tip and buttons jump from the sign-up phase
    // straight to the bye.
    EXPECT_EQ(TextAt(kContent + "PlayerUnlock/Tip"), "gvg_alliance_nomatch_info 20");
    EXPECT_FALSE(Shown("SignUp"));
    EXPECT_FALSE(Clickable(kContent + "War")) << "a bye has no war map";
    // The new war info fits the phase, so drawing it must not cause another fetch; otherwise the
    // page would keep asking.
    EXPECT_TRUE(WarRequests().empty());
}

TEST_F(AllianceGvgViewTest, TheWarUnlockedPopUpOpensOnceASecondAfterTheFirstRefreshThatFindsIt) {
    std::vector<std::string> heard;
    // The callback is kept in a variable because the same one is needed to remove it. It refers to
    // the local heard, so it has to be removed before the test ends.
    const Messenger::Callback<std::string, TutorialGuideCondition> listener =
        [&](std::string condition, TutorialGuideCondition) { heard.push_back(condition); };
    // Added before the page opens, since the message it waits for is sent during opening.
    Messenger::AddListener<std::string, TutorialGuideCondition>(TutorialGuideEvent, listener);
    Join(Phase::SignUp);
    OpenPage(WarInfo());
    EXPECT_EQ(heard, (std::vector<std::string>{"gvgPageOpen"}));
    WarRequests();
    // Each event refreshes the page again while the pop-up is still waiting. Three refreshes must
    // not lead to three pop-ups or three save requests.
    for (int i = 0; i < 3; ++i) {
        ModelViewRespondListener::AllianceWarPlayerSignUpEvent.Invoke(false);
        h.StepFrames(2);
    }
    EXPECT_FALSE(Open(AllianceGvgView::UnlockedPopupName)) << "a second later";
    h.StepSeconds(1.0);
    SettleAll();
    EXPECT_TRUE(Open(AllianceGvgView::UnlockedPopupName));
    EXPECT_EQ(WarRequests(), (Trace{R"(save_alliance_war_unlock_popup {"player_id":"p1"})"})) << "once";
    // The client's own record is marked too, which keeps later refreshes from finding the pop-up
    // due again.
    EXPECT_TRUE(user->AllianceWarUnlockPop);
    // Two more seconds are enough for a second delayed opening, had one been started, to run and
    // send its request.
    h.StepSeconds(2.0);
    SettleAll();
    EXPECT_TRUE(WarRequests().empty());
    Messenger::RemoveListener<std::string, TutorialGuideCondition>(TutorialGuideEvent, listener);
}

TEST_F(AllianceGvgViewTest, OutsideTheTeamWindowTheEditButtonRefusesAndHidingStopsTheChest) {
    Join(Phase::Fighting);
    OpenPage(WarInfo({{"sign_up_player_ids", {"p1"}},
                      {"alliance_war_match_state", 1},
                      {"treasure_score", 100},
                      {"treasure_degree", 1}}));
    // The handler is called directly because the button is disabled during the fight, so a tap
    // would not get this far. It has to refuse by itself, with the tip.
    Page()->EditTeamClick();
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_cannot_change_defense_tip"}));
    h.StepFrames(2);
    EXPECT_FALSE(Open(AllianceGvgView::EditTeamPageName));

    // The reply is a real reward, so with the page left open the receive pop-up would appear; its
    // absence at the end can then be put down to closing the page.
    server->Reply("claim_alliance_war_final_reward", Json{{"yield_result", kReward}});
    Tap(kContent + "Chest");
    ASSERT_TRUE(h.RunUntil([&] { return Active("Popup/AllianceTreasureChestOpenPopView"); }));
    // Closes the whole hall in the middle of the animation, before the clock has been stepped.
    Tap("Normal/AllianceView/Close");
    EXPECT_FALSE(Active("Popup/AllianceTreasureChestOpenPopView")) << "hiding the page closes the chest pop-up";
    // Three seconds reach well past the 2.1 used for the animation elsewhere, so a timer still
    // running would show itself.
    h.StepSeconds(3.0);
    SettleAll();
    EXPECT_FALSE(Open("CommonReceivePopupView")) << "the sequence stopped with the page";
}

// Needs no fixture, because RatioAbove is called without a model and works on its arguments alone.
TEST(AllianceGvgModelViewTest, RatiosWithAZeroDivisorFollowTheSignOfTheDividendWithoutDividing) {
    struct Case {
        int32_t dividend, divisor;
        float bet;
        bool above;
    };
    // 3/2 is 1.5, above 1.4 but not above 1.5, so the comparison is strict. With divisor 0 the bet
    // plays no part: 5 is above even for a bet of 100, while 0 and -1 are not, even for bets of -1
    // and -5, which any real quotient of 0 would exceed.
    for (const Case& c : {Case{3, 2, 1.4f, true}, Case{3, 2, 1.5f, false}, Case{5, 0, 100.0f, true},
                          Case{0, 0, -1.0f, false}, Case{-1, 0, -5.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.dividend) + "/" + std::to_string(c.divisor));
        EXPECT_EQ(AllianceGvgModelView::RatioAbove(c.dividend, c.divisor, c.bet), c.above);
    }
}

TEST_F(AllianceGvgViewTest, TheDegreePercentageIsTruncatedAndZeroWithoutAChestMaximum) {
    Join(Phase::End);
    struct Case {
        int32_t score, degree, max, percent;
    };
    // 10 of 30 is 33.3 and is cut to 33. For a score of 150 and a degree of 90, the expected 40
    // agrees with taking off the 50 points beyond the first 100 and relating the rest to 100. A
    // score, degree or maximum of 0 gives 0, and so does a negative maximum.
    for (const Case& c : {Case{0, 5, 100, 0}, Case{50, 0, 100, 0}, Case{30, 10, 100, 33}, Case{100, 100, 100, 100},
                          Case{150, 90, 100, 40}, Case{150, 90, 0, 0}, Case{150, 90, -5, 0}}) {
        SCOPED_TRACE(std::to_string(c.score) + " " + std::to_string(c.degree) + " " + std::to_string(c.max));
        // Each row starts from a new war info, so no value of the row before can leak into the
        // result.
        alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->TreasureScore = c.score;
        alliance->AllianceWarInfo->TreasureDegree = c.degree;
        setting->ChestMaxScore = c.max;
        // The model is built on the spot and not updated first, so the percentage has to come from
        // the alliance and setting values written just above.
        EXPECT_EQ(AllianceGvgModelView().GetTreasureDegreePercentage(), c.percent);
    }
}

}  // namespace alliance_gvg_view_test

}  // namespace alliancewar_screens_test
