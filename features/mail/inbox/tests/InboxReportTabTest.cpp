// The inbox screen's battle-report tab on the engine harness against the loopback game server: the detail and
// its buttons, the toggles' return to the same detail, the collect's own rule check, and pulling the list up to
// load the next page.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/battlelog/BattleLogRegistration.h"
#include "features/mail/inbox/InboxView.h"
#include "features/mail/tests/MailScreenFixture.h"
#include "net/records/BattleLog.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/RefreshMarkItem.h"

namespace inbox_report_tab_test {

namespace {

using Json = nlohmann::json;
using LogType = InboxModelView::BattleLogTypeEnum;
using mail_test::Button;
using mail_test::Node;
using mail_test::Ref;
using mail_test::Text;
using namespace std::chrono_literals;

// A toggle is one node with three components, the toggle pointing at the button and image beside
// it. The name doubles as the path in those references, so this works only for direct children of
// the screen's root.
Json Toggle(const std::string& name, std::pair<float, float> at) {
    return Node(
        name,
        Json::array({{{"type", "engine::Image"}},
                     {{"type", "engine::Button"}},
                     {{"type", "QelToggleButton"},
                      {"fields", {{"Btn", Ref(name + "#engine::Button")}, {"Bg", Ref(name + "#engine::Image")}}}}}),
        Json::array(), at, {200, 80});
}

class InboxReportTabTest : public mail_test::MailScreenFixture {
protected:
    // The full path from the canvas, as taps need it; Find below starts from the layer instead.
    static constexpr const char* kScreen = "UiCanvas/Normal/InboxView";

    void SetUp() override {
        MailScreenFixture::SetUp();
        RegisterBattleLog();
        // The rule check reports a code, and this is the text the tip shows for it.
        I18N::Dictionary()["error_3602"] = "The collection is full";
        MapTexts({"ui_scroll_to_refresh", "ui_chat_loading", "ui_collect_success"});
        // Every report kind's list is open.
        user->FunctionStarted.emplace();
        // The map is optional and was created just above, so entries can be added. Without these
        // flags the lists would not count as open.
        for (const char* key : {"26", "27", "28", "29", "30"}) user->FunctionStarted->insert_or_assign(key, true);
        PutTemplate();
    }

    // Builds the inbox with just enough nodes for the report tab. References are paths from the
    // screen's root, even those of the refresh mark deep inside the list.
    void PutTemplate() {
        const Json row = Node("BriefBattleLogItem", Json::array({{{"type", "BriefBattleLogItem"}}}), Json::array(),
                              {0, 0}, {600, 150});
        // The mark has an inner Root, so its row can stay in the list while the visible part is
        // switched off. Its height of 80 equals the LoadingTipItemHeight set below.
        const Json mark =
            Node("RefreshMark",
                 Json::array({{{"type", "RefreshMarkItem"},
                               {"fields",
                                {{"Root", Ref("Logs/List/RefreshMark/Root")},
                                 {"TipText", Ref("Logs/List/RefreshMark/Root/Tip#engine::Text")}}}}}),
                 Json::array({Node("Root", Json::array(), Json::array({Node("Tip", Json::array({Text()}))}))}), {0, 0},
                 {600, 80});
        // The image takes raycasts so that a finger on the list is caught, and scrolling is
        // vertical only. The two item templates are the report row and the refresh mark.
        Json list = Node("List",
                         Json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", true}}}},
                                      {{"type", "engine::ScrollRect"},
                                       {"fields", {{"content", Ref("Logs/List/Content")}, {"horizontal", false}}}},
                                      {{"type", "engine::LoopListView"},
                                       {"fields",
                                        {{"itemTemplates", Json::array({Ref("Logs/List/BriefBattleLogItem"),
                                                                        Ref("Logs/List/RefreshMark")})}}}}}),
                         Json::array({Node("Content", Json::array(), Json::array(), {0, 0}, {600, 600}), row, mark}),
                         {0, 0}, {600, 600});
        // Children 1 and 2 are the row and the mark, after Content at 0. They serve as templates
        // for the list's items and must not show themselves, so a change in the order of the
        // children has to be followed here.
        list["children"][1]["active"] = false;
        list["children"][2]["active"] = false;
        // Three mail fields share the one Mail node, as these tests only ask whether the mail side
        // is shown.
        const Json fields = {{"MailToggle", Ref("MailToggle#QelToggleButton")},
                             {"BattleLogToggle", Ref("LogToggle#QelToggleButton")},
                             {"WaitingBlock", Ref("Waiting")},
                             {"MailBlock", Ref("Mail")},
                             {"MailScrollView", Ref("Mail")},
                             {"MailItemParent", Ref("Mail")},
                             {"BattleLogBlock", Ref("Logs")},
                             {"BattleLogList", Ref("Logs/List#engine::LoopListView")},
                             {"EmptyLogBlock", Ref("Logs/Empty")},
                             {"LoadingTipItemHeight", 80},
                             {"BattleLogDetailBlock", Ref("Detail")},
                             {"BackButton", Ref("Detail/Back#engine::Button")},
                             {"ShareButton", Ref("Detail/Share#engine::Button")},
                             {"ReplayButton", Ref("Detail/Replay#engine::Button")},
                             {"CollectButton", Ref("Detail/Collect#engine::Button")},
                             {"SharePanel", Ref("Detail/SharePanel")},
                             {"ShareAllianceButton", Ref("Detail/SharePanel/Alliance#engine::Button")},
                             {"ShareKingdomButton", Ref("Detail/SharePanel/Kingdom#engine::Button")}};
        // The toggles stand above the blocks and the detail's buttons are spread out, so that each
        // tap meets its own target. The share panel's two buttons have the panel as parent and
        // vanish with it.
        const Json root =
            Node("InboxView", Json::array({{{"type", "InboxView"}, {"fields", fields}}}),
                 Json::array(
                     {Toggle("MailToggle", {-200, 800}), Toggle("LogToggle", {200, 800}), Node("Waiting"), Node("Mail"),
                      Node("Logs", Json::array(), Json::array({list, Node("Empty")}), {0, 0}, {1000, 1400}),
                      Node("Detail", Json::array(),
                           Json::array({Button("Back", {-300, -600}), Button("Share", {0, -600}),
                                        Button("Collect", {300, -600}), Button("Replay", {0, -400}),
                                        Node("SharePanel", Json::array(),
                                             Json::array({Button("Alliance", {0, 100}), Button("Kingdom", {0, -100})}),
                                             {0, 0}, {600, 400})}),
                           {0, 0}, {1000, 1400})}));
        // The mail row is stored under the view's own template address, whereas the screen's path
        // comes from the registry.
        h.Content().Put(InboxView::MailItemTemplate,
                        mail_test::TemplateText(Node("Row", Json::array({{{"type", "InboxSocialItemView"}}}))));
        h.Content().Put(std::string(ScreenRegistry::Find(InboxView::Name)->path),
                        mail_test::TemplateText(mail_test::ScreenRoot(root)));
    }

    // The least a report needs here: an id, a fight type and two players. The replay test reads
    // the fight type back from the text it receives.
    static BattleReplayLog Report(const std::string& id) {
        BattleReplayLog log;
        log.Id = id;
        log.BattleLog = std::make_shared<BattleLog>();
        log.BattleLog->FightType = static_cast<int32_t>(FightType::Arena);
        log.OwnerPlayerId = "p1";
        log.EnemyPlayerId = "e1";
        return log;
    }
    // Opens the inbox on the given tab with all report kinds. The report is needed for the detail
    // tab and may stay null for the list; fromChat decides which detail buttons show.
    void Open(int32_t openType, std::shared_ptr<BattleReplayLog> log = nullptr, bool fromChat = false) {
        ui->Manager().ShowUi(InboxView::Name, std::make_shared<InboxView::ViewParam>(openType, LogType::All,
                                                                                     std::nullopt, log, fromChat));
        // Find gives null until the screen has loaded, so it is checked before its active flag is
        // read.
        ASSERT_TRUE(h.RunUntil([&] { return Find("") && Find("")->ActiveSelf(); }, 60));
        h.StepFrames(3);
    }
    engine::Node* Find(const std::string& child) const {
        return ui->Layer(UiLayerEnum::Normal)->Find(std::string("InboxView/") + child);
    }
    bool Shown(const std::string& child) const {
        engine::Node* node = Find(child);
        return node && node->ActiveInHierarchy();
    }
    // Needs the inbox to be present. Ask for it anew after a reopening rather than keeping the
    // pointer.
    InboxView* Screen() const { return Find("")->GetComponent<InboxView>(); }
    // The tip of the shown refresh mark row, or "hidden".
    std::string Tip() const {
        // Looks among the rows under Content, not at the inactive template beside it. A missing
        // list, no mark row and a mark with its Root switched off all give "hidden".
        engine::Node* content = Find("Logs/List/Content");
        for (size_t i = 0; content && i < content->ChildCount(); ++i) {
            engine::Node* row = content->Child(i);
            // Inactive rows are passed over, so a mark that is not in use cannot hide the answer
            // of the one that is.
            if (row->Name() != "RefreshMark" || !row->ActiveSelf()) continue;
            if (!row->Find("Root")->ActiveSelf()) return "hidden";
            return row->Find("Root/Tip")->GetComponent<engine::Text>()->text;
        }
        return "hidden";
    }
    // A finger put on the list and moved up, kept down for a frame, then lifted.
    void PullUp(float distance) {
        const engine::Vector2 centre = h.ScreenCentre(std::string(kScreen) + "/Logs/List");
        auto& input = h.Engine().GetInput();
        input.InjectTouchDown(centre, 0);
        // The way is split into four quarters, so a pull of 200 is seen at 50, 100, 150 and 200
        // and reads as a drag, not a jump.
        for (int i = 1; i <= 4; ++i) input.InjectTouchMove({centre.x, centre.y + distance * i / 4.0f}, 0);
        h.StepFrames(2);
        // Taken while the finger is still down, because lifting it changes the tip: the invitation
        // to let go gives way to the loading text or vanishes.
        pulledTip = Tip();
        input.InjectTouchUp({centre.x, centre.y + distance}, 0);
        h.StepFrames(2);
    }

    // The tip as it stood during the last PullUp, before the finger was lifted.
    std::string pulledTip;
};

TEST_F(InboxReportTabTest, TheDetailHidesBackAndShareFromChatAndTheTogglesReturnToTheSameReport) {
    auto report = std::make_shared<BattleReplayLog>(Report("r7"));
    // Fills the cache with a list of one copy of the report, so the screen has its reports without
    // asking the server.
    user->CachedBattleLogs.emplace(1, *report);
    Open(InboxModelView::LogDetailTeamTab, report, true);
    ASSERT_TRUE(Shown("Detail"));
    EXPECT_FALSE(Shown("Detail/Back"));
    EXPECT_FALSE(Shown("Detail/Share"));
    EXPECT_TRUE(Shown("Detail/Collect"));
    // The inbox must be closed between the two openings, so that the second one starts from its
    // own parameter and not from the chat's.
    ui->Manager().CloseUi(InboxView::Name);
    h.StepFrames(2);

    Open(InboxModelView::LogDetailTeamTab, report, false);
    EXPECT_TRUE(Shown("Detail/Back"));
    EXPECT_TRUE(Shown("Detail/Share"));
    // Going to the mails hides the detail, but the selected report must survive in the model for
    // the way back.
    h.Tap(std::string(kScreen) + "/MailToggle");
    h.StepFrames(2);
    EXPECT_TRUE(Shown("Mail"));
    EXPECT_FALSE(Shown("Detail"));
    h.Tap(std::string(kScreen) + "/LogToggle");
    h.StepFrames(2);
    ASSERT_TRUE(Shown("Detail")) << "the report toggle goes back to the detail it left";
    ASSERT_TRUE(Screen()->ModelView().SelectLog);
    // The id is checked as well, since a shown detail alone would not prove that it is the same
    // report.
    EXPECT_EQ(Screen()->ModelView().SelectLog->Id, "r7");

    // The collection is full: the rule check's code is shown and nothing is sent.
    user->BattleReplayLogMaxCollectNum = 0;
    // With a limit of 0 even an empty collection is full, so the check fails before any request is
    // made.
    h.Tap(std::string(kScreen) + "/Detail/Collect");
    h.StepFrames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"The collection is full"});
    h.Tap(std::string(kScreen) + "/Detail/Back");
    h.StepFrames(2);
    // Back leads from the detail to the list, not out of the inbox.
    EXPECT_TRUE(Shown("Logs"));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(InboxReportTabTest, PullingTheListUpPastTheTipHeightLoadsThePageAfterTheLastReport) {
    // The order matters: the last entry, "a2", is the one the next page has to follow.
    user->CachedBattleLogs.emplace(std::vector<BattleReplayLog>{Report("a1"), Report("a2")});
    Open(InboxModelView::LogTab);
    ASSERT_TRUE(Shown("Logs/List"));
    ASSERT_EQ(Tip(), "hidden");

    // Let go before the threshold: nothing is asked for and the tip stays hidden.
    Screen()->LoadingTipItemHeight = 1000;
    // A pull of 200 against a threshold of 1000 falls short, both while the finger is down and
    // after it is lifted.
    PullUp(200);
    EXPECT_EQ(pulledTip, "hidden");
    EXPECT_EQ(Screen()->TipStatus(), LoadingTipStatus::None);
    EXPECT_EQ(Tip(), "hidden");
    EXPECT_TRUE(Requests().empty());

    // Past it: the tip asks to let go, and letting go asks for the page after "a2" until it arrives.
    Screen()->LoadingTipItemHeight = 80;
    // An empty page is enough, as the test follows the waiting state and not the added rows.
    server->Reply("get_battle_logs", Json{{"logs", Json::array()}});
    // Holding the reply keeps the list in its waiting state long enough to be checked.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_battle_logs"});
    // The same 200 now exceeds the threshold of 80, so the threshold alone makes the difference to
    // the first pull.
    PullUp(200);
    EXPECT_EQ(pulledTip, "ui_scroll_to_refresh");
    // Letting go moves the status on to WaitLoad and exchanges the tip; the text read during the
    // pull was still the invitation.
    EXPECT_EQ(Screen()->TipStatus(), LoadingTipStatus::WaitLoad);
    EXPECT_EQ(Tip(), "ui_chat_loading");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    // One request in all: the short pull before sent nothing, and this one carries the id of the
    // last report.
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(get_battle_logs {"log_id":"a2","is_collected":false})"});
    // Passing frames must not end the wait; only the reply does.
    h.StepFrames(3);
    EXPECT_EQ(Tip(), "ui_chat_loading") << "until the page arrives";
    server->ReleaseHeld();
    AwaitReplies(1);
    EXPECT_EQ(Screen()->TipStatus(), LoadingTipStatus::None);
    EXPECT_EQ(Tip(), "hidden");
}

TEST_F(InboxReportTabTest, ASharedReportOpensTheChatOnTheReplyAndARefusedShareGivesTheBackKeyBack) {
    // An empty stand for the chat screen, so that a successful share has something to open.
    ui->AddScreenTemplate("ChatView");
    MapTexts({"not_join_alliance"});
    auto report = std::make_shared<BattleReplayLog>(Report("r7"));
    user->CachedBattleLogs.emplace(1, *report);
    Open(InboxModelView::LogDetailTeamTab, report, false);
    const std::string detail = std::string(kScreen) + "/Detail/";

    // Without an alliance the alliance channel only tells so.
    h.Tap(detail + "Share");
    h.StepFrames(2);
    ASSERT_TRUE(Shown("Detail/SharePanel"));
    h.Tap(detail + "SharePanel/Alliance");
    h.StepFrames(2);
    // The player has no alliance yet; it is given one further down, before the refused share.
    EXPECT_EQ(tips, std::vector<std::string>{"not_join_alliance"});
    EXPECT_TRUE(Requests().empty());

    // The kingdom: the mask and the locked back key until the reply, then the chat on the shared channel.
    server->Reply("share_battle_log", Json::object());
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "share_battle_log"});
    h.Tap(detail + "SharePanel/Kingdom");
    h.Step();
    EXPECT_TRUE(mask->ActiveSelf());
    // The channel is set with the tap, before the answer, so that the chat opens on the one just
    // shared to.
    EXPECT_EQ(user->ChatChannelType, GdsEnumChatChannel::Kingdom);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    // Pressed while the reply is held back; closing the inbox now would pull the screen away from
    // under the running share.
    h.BackKey();
    h.StepFrames(2);
    EXPECT_TRUE(Shown("")) << "the back key waits for the share";
    server->ReleaseHeld();
    // The chat appears on the stack only after the reply was let go, which ties its opening to the
    // answer and not to the tap.
    ASSERT_TRUE(h.RunUntilExternal([&] { return ui->Manager().CheckUiExistInStack("ChatView"); }, 10s));
    h.StepFrames(2);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(Shown("Detail/SharePanel"));
    // The share refused for want of an alliance left no request, so the kingdom's is the only one.
    EXPECT_EQ(Requests(), std::vector<std::string>{R"(share_battle_log {"battle_log_id":"r7","channel_type":1})"});

    // A refused share ends the routine: no chat, the panel gone, and the back key closes the inbox again. The
    // common error handling clears the screens and keeps its own mask up for the re-login.
    ui->Manager().CloseUi("ChatView");
    h.StepFrames(2);
    // With an alliance the same button now gets past the check that gave the tip before, and its
    // request reaches the server.
    user->AllianceId = "al1";
    // A status other than success, sent without a hold, since here only the end state counts.
    server->Reply("share_battle_log", Json{{"status", 9}});
    h.Tap(detail + "Share");
    h.StepFrames(2);
    h.Tap(detail + "SharePanel/Alliance");
    AwaitReplies(2);
    EXPECT_FALSE(Screen()->ShareRoutineRunning());
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("ChatView"));
    // The panel's own flag is read and not Shown, because the error handling clears the screens
    // and a closed parent would make the panel look hidden in any case.
    EXPECT_FALSE(Find("Detail/SharePanel")->ActiveSelf());
    EXPECT_TRUE(Screen()->CanBeClosedByEscapeBtn()) << "the back key closes the inbox again";
}

TEST_F(InboxReportTabTest, AReplayOpensTheBattlePageClosesTheInboxAndItsReturnReopensTheSameReport) {
    // The battle page needs a template too, as the replay puts it on the stack before the battle
    // runs.
    ui->AddScreenTemplate("BattleUiPage");
    auto report = std::make_shared<BattleReplayLog>(Report("r7"));
    user->CachedBattleLogs.emplace(1, *report);
    // Opened as if from the chat, so that the return can be checked to keep that mark as well.
    Open(InboxModelView::LogDetailTeamTab, report, true);
    std::string replayed;
    std::function<void()> leave;
    // The test takes the place of the battle scene: it keeps the report text and the callback that
    // leads back. The subscription is declared after the two variables it writes to, so it is
    // destroyed before them.
    auto heard =
        BattleSceneView::ReplayBattleEvent.Subscribe([&](const std::string& log, const std::function<void()>& back) {
            replayed = log;
            leave = back;
        });
    h.Tap(std::string(kScreen) + "/Detail/Replay");
    ASSERT_TRUE(h.RunUntil([&] { return !replayed.empty(); }, 60));
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("BattleUiPage"));
    // The report travels as JSON text; finding the Arena type in it shows that the chosen report
    // was handed over.
    EXPECT_EQ(nlohmann::ordered_json::parse(replayed).value("FightType", 0), static_cast<int32_t>(FightType::Arena))
        << replayed;
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_FALSE(Screen()->CanBeClosedByEscapeBtn()) << "the back key waits for the replay";

    // The test sets the battle's static flags itself. The routine waits for two of them in turn,
    // and ready resources alone must not lift the mask.
    BattleSceneView::BattleReplayResourceReady = true;
    h.StepFrames(3);
    EXPECT_TRUE(mask->ActiveSelf()) << "until the battle has started";
    // The second condition: now the mask comes down and the inbox closes, in this order of
    // waiting.
    BattleViewEventListener::BattleHasStart = true;
    h.StepFrames(3);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(Shown("")) << "the Normal layer is closed for the battle";

    // The callback must be there before it is called, as calling an empty std::function throws.
    ASSERT_TRUE(leave);
    leave();
    ASSERT_TRUE(h.RunUntil([&] { return Shown("Detail"); }, 60));
    // Taken from the reopened screen. Tab, report kind, report and chat mark must all equal what
    // the first opening was given.
    const InboxModelView& model = Screen()->ModelView();
    EXPECT_EQ(model.OpenType, InboxModelView::LogDetailTeamTab);
    EXPECT_EQ(model.LogTypeEnum, LogType::All);
    ASSERT_TRUE(model.SelectLog);
    EXPECT_EQ(model.SelectLog->Id, "r7");
    EXPECT_TRUE(model.ComeFromChat);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("BattleUiPage"));
    // These flags are static and would otherwise carry over into the next test, whose replay would
    // then find the battle already started.
    BattleSceneView::ResetStaticFields();
    BattleViewEventListener::ResetStaticFields();
}

}  // namespace

}  // namespace inbox_report_tab_test
