// The alliance hall on a template built in code, driven by taps against the loopback game server: the opening
// by the mirror's age, the refused fetch, the mission refresh of the create and join openings, the unread
// announcement, the leave confirmation's table, the invitation countdown, the chat preview, the war mark and
// the pushes that update or remove the player.

#include "features/alliance/screens/AllianceView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/screens/AllianceChangeJurisdictionConfirmPopupView.h"
#include "features/alliance/screens/AllianceErrorPopupView.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AllianceMembersItem.h"
#include "features/alliance/screens/AllianceMembersView.h"
#include "features/alliance/screens/AlliancePositionFloatView.h"
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/alliance/screens/PlayerInfoPopupView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/coop/coop/GveData.h"
#include "features/hud/SmallChatItemCard.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/Node.h"
#include "testsupport/TestData.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/PublishingInformationEditingIps.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/ShowTimeText.h"

namespace alliance_screens_test {
namespace {

// Prefix for node lookups: the layer's name, then the screen's, then the path inside the hall. The
// trailing slash lets a test append "Members/Name" directly.
constexpr const char* kHall = "Normal/AllianceView/";

// Builds the hall as JSON. Each Ref names its node by the path from the template's root, so a node
// renamed in the children below must be renamed in the fields as well, or the field no longer
// finds it.
Json HallTemplate() {
    Json tabs = Json::array();
    Json tabRefs = Json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Tab" + std::to_string(i);
        // The x positions run -400, -200, 0, 200, 400 for Tab0 to Tab4. The row is evenly spaced
        // so that taps on neighbouring tabs land on different buttons.
        tabs.push_back(
            ButtonNode(name, -400.0f + 200.0f * static_cast<float>(i), -850, Json::array({TextNode("Label")})));
        // The references are pushed in the same order as the nodes, so the index in TabButtons
        // equals the number in the node's name. The tests rely on this when they tap Tab2 for
        // co-op or Tab3 for war.
        tabRefs.push_back(Ref("Tabs/" + name, "engine::Button"));
    }
    // GveRedPoint refers to a second component on Tab2 rather than to a node of its own. That
    // component is attached further down, after the tab nodes have been built.
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"TabButtons", tabRefs},
                   {"MembersPanel", Ref("Members", "AllianceMembersView")},
                   {"TitanPanel", Ref("Titan")},
                   {"GvePanel", Ref("Gve")},
                   {"GvgPanel", Ref("Gvg")},
                   {"MissionPanel", Ref("Mission", "AllianceMissionMainView")},
                   {"AnnouncementButton", Ref("Announcement", "engine::Button")},
                   {"SearchButton", Ref("Search", "engine::Button")},
                   {"ChatButton", Ref("Chat", "engine::Button")},
                   {"InvitationButton", Ref("Invite", "engine::Button")},
                   {"InvitationCountDown", Ref("Invite/CountDown", "ShowTimeText")},
                   {"InvitationReady", Ref("Invite/Ready")},
                   {"TitanEnergy", Ref("TitanEnergy")},
                   {"GveEnergy", Ref("GveEnergy")},
                   {"GvgEnergy", Ref("GvgEnergy")},
                   {"GveRedPoint", Ref("Tabs/Tab2", "RedPointButton")},
                   {"GvgRedMark", Ref("GvgRed")},
                   {"MissionRedMark", Ref("MissionRed")},
                   {"ChatPanel", Ref("ChatPanel")},
                   {"ChatItemParent", Ref("ChatPanel/Rows")},
                   {"ChatItemTemplate", Ref("ChatPanel/Row", "SmallChatItemCard")},
                   {"ChatWaitPanel", Ref("ChatPanel/Wait")}};
    // Tab2 carries both the button and the red point, whose mark is the child Red. Both additions
    // have to come before the children are assembled below, because the tabs are copied into the
    // tree there and later changes would not reach it.
    tabs[2]["components"].push_back({{"type", "RedPointButton"}, {"fields", {{"RedPoint", Ref("Tabs/Tab2/Red")}}}});
    tabs[2]["children"].push_back(Node("Red"));
    // The message row that the chat preview uses as its template. Its text reference is still
    // written from the template's root, not from the row.
    Json row = Node("Row", 0, 0,
                    Json::array({{{"type", "SmallChatItemCard"},
                                  {"fields", {{"MessageText", Ref("ChatPanel/Row/Text", "engine::Text")}}}}}),
                    Json::array({TextNode("Text")}));
    // The template row starts inactive, so it is not drawn as a message itself. It sits beside
    // Rows, not inside it, and therefore stays out of the rows counted by the preview test.
    row["active"] = false;
    // The nodes the fields refer to. The five page panels are siblings, so a test can check that
    // one is active while another is hidden. CountDown and Ready are children of Invite, so they
    // disappear with it.
    Json children =
        Json::array({ButtonNode("Close", 450, 850), Node("Tabs", 0, 0, Json::array(), tabs),
                     MembersPanelNode("Members", ""), Node("Titan"), Node("Gve"), Node("Gvg"),
                     Node("Mission", 0, 0, Json::array({{{"type", "AllianceMissionMainView"}}})),
                     ButtonNode("Announcement", -400, 700), ButtonNode("Search", -200, 700), ButtonNode("Chat", 0, 700),
                     ButtonNode("Invite", 200, 700, Json::array({TimerNode("CountDown"), Node("Ready")})),
                     Node("TitanEnergy"), Node("GveEnergy"), Node("GvgEnergy"), Node("GvgRed"), Node("MissionRed"),
                     Node("ChatPanel", 0, -600, Json::array(), Json::array({Node("Rows"), Node("Wait"), row}))});
    return Template(
        Node("AllianceView", 0, 0, Json::array({{{"type", "AllianceView"}, {"fields", fields}}}), children));
}

// Fixture for the hall's tests. A typical test calls Join to fill the alliance mirror, changes the
// mirror or queues a server reply, opens the hall, and then reads nodes, recorded requests or the
// parameters handed to other screens.
class AllianceViewTest : public ScreensFixture {
protected:
    // The base set-up runs first, since the content store and the screen helper used here belong
    // to the base fixture. The hall's template is stored under the path from the screen registry,
    // which is where the opening will look for it.
    void SetUp() override {
        ScreensFixture::SetUp();
        h.Content().Put(std::string(ScreenRegistry::Find(AllianceView::Name)->path), HallTemplate().dump());
        // The screens the hall can open get plain test templates. They record the parameter they
        // were opened with, so a test can check the hand-over without building the real layout.
        for (const char* name :
             {AllianceView::CreateViewName, AllianceView::AnnouncementViewName, "AllianceErrorPopupView",
              AllianceView::InvitationViewName, "CommonDialogue", AllianceView::ChatViewName})
            ui->AddScreenTemplate(name);
    }
    // The war mark's test points this static at an object local to its body. Clearing it here
    // keeps the pointer from reaching the next test.
    void TearDown() override {
        GdsManager::GdsAllianceWarSetting = nullptr;
        ScreensFixture::TearDown();
    }

    // The player in "a7" at the position, with the alliance of the members given (the player among them).
    void Join(const std::string& position, int members = 2, Json fields = Json::object(),
              Json player = Json::object()) {
        player["alliance_id"] = "a7";
        // The statement counts as read unless a test says otherwise. Otherwise the announcement
        // would open over the hall in tests that are about something else.
        if (!player.contains("read_alliance_statement")) player["read_alliance_statement"] = true;
        Start(player);
        // The player is p1 and holds the position asked for; the others are p2 upwards, all at
        // position "7". With members = 3 the alliance is p1, p2 and p3; with 1 the loop does not
        // run and the player is alone.
        Json all = {{"p1", Member("p1")}};
        Json positions = {{"p1", position}};
        for (int i = 2; i <= members; ++i) {
            const std::string id = "p" + std::to_string(i);
            all[id] = Member(id);
            positions[id] = "7";
        }
        // The reply goes through the ordinary fetch, so the mirror is filled the way the game
        // fills it and the hall opened next finds it fresh.
        Fetch(ShowReply(all, positions, std::move(fields)), 0);
    }
    AllianceView* OpenHall(AllianceEnum::ShowAllianceViewType type = AllianceEnum::ShowAllianceViewType::ShowView,
                           AllianceViewPageType page = AllianceViewPageType::MembersPanel) {
        // Waits until the hall is active and then settles requests and loading. Tests that look at
        // the state before the replies arrive must call ShowAllianceView themselves, as this
        // helper goes past that moment.
        ViewHelper::ShowAllianceView(type, page);
        EXPECT_TRUE(h.RunUntil([&] { return Hall() && Hall()->GetNode()->ActiveInHierarchy(); }));
        SettleAll();
        return Hall();
    }
    // Looks the screen up afresh on each call. The result is null until the hall exists, which is
    // why the waiting conditions test it before using its node.
    AllianceView* Hall() { return Screen<AllianceView>(UiLayerEnum::Normal, AllianceView::Name); }
    // Reduces each recorded request to its name: a line such as show_alliance {"player_id":"p1"}
    // becomes show_alliance. The requests are taken from the record, so a second call reports just
    // what was sent in between.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const std::string& line : TakeRequests()) names.push_back(line.substr(0, line.find(' ')));
        return names;
    }
    // Gives the parameter a test screen was last opened with, as the type P. The result is null
    // when there is no such screen, so callers check it before reading fields.
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* s = ui->Screen(screen);
        return s ? UiViewParam::ParamAs<P>(s->LastParam) : nullptr;
    }
};

// Pins both sides of the age limit: at 59 seconds the mirror is drawn at once, at 60 the hall
// waits for a new fetch. A change from "at least" to "more than" a minute would fail the second
// case.
TEST_F(AllianceViewTest, AFreshMirrorDrawsAtOnceAndAMinuteOldOneWaitsBehindTheMaskForTheFetch) {
    struct Case {
        int64_t age;
        bool waits;
        Trace sent;
    };
    for (const Case& c : {Case{59, false, {"read_chat"}}, Case{60, true, {"show_alliance", "read_chat"}}}) {
        SCOPED_TRACE(c.age);
        Join("0");
        // The age is set after Join, because Join itself performs a fetch and leaves the mirror
        // fresh.
        alliance->GetAllianceDataTime = Now() - c.age;
        // The mirror and the server's reply carry different names, so the label tells which of the
        // two was drawn.
        alliance->AllianceName = "Stale";
        server->Reply("show_alliance", ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}}, {{"alliance_name", "Fresh"}}));
        ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
        ASSERT_TRUE(h.RunUntil([&] { return Hall() && Hall()->GetNode()->ActiveInHierarchy(); }));
        // Checked before SettleAll, while the hall has only just become active. After settling,
        // the mask is gone in both cases and the difference could no longer be seen.
        EXPECT_EQ(MaskShown(), c.waits);
        EXPECT_EQ(TextAt(std::string(kHall) + "Members/Name"), c.waits ? "" : "Stale");
        SettleAll();
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(TextAt(std::string(kHall) + "Members/Name"), c.waits ? "Fresh" : "Stale");
        const Trace sent = TakeRequests();
        ASSERT_FALSE(sent.empty());
        if (c.waits) {
            // The alliance fetch must be the first request. The chat read comes after it, once
            // there is an alliance to show.
            EXPECT_EQ(sent[0], R"(show_alliance {"player_id":"p1","alliance_id":"a7"})");
        } else {
            // A fresh mirror costs no alliance fetch: the one request is the read of the
            // alliance's chat channel.
            EXPECT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find(R"("channel_type":"2","chat_id":"init")"), std::string::npos) << sent[0];
        }
        // The hall is closed and the frames let the closing finish, so the next case opens a new
        // hall instead of finding this one.
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(AllianceViewTest, ARefusedFetchLiftsTheMaskAndDrawsTheMirrorAsItStands) {
    Join("0");
    alliance->GetAllianceDataTime = Now() - 60;
    // The reply carries a status and no alliance data, so whatever the hall draws afterwards must
    // come from the mirror.
    server->Reply("show_alliance", Json{{"status", 9}});
    OpenHall();
    // One request and nothing more: the refused fetch is not repeated, and no chat read follows
    // it.
    EXPECT_EQ(Names(), (Trace{"show_alliance"}));
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(TextAt(std::string(kHall) + "Members/Name"), "Rooks");
    // The member rows are drawn too, so the refusal does not leave the hall with a name and an
    // empty list.
    EXPECT_TRUE(Active(std::string(kHall) + "Members/Rows/playerItemCard0"));
}

TEST_F(AllianceViewTest, CreateAndJoinOpeningsRefreshTheTasksAndPopThePreviousScreen) {
    using T = AllianceEnum::ShowAllianceViewType;
    struct Case {
        T type;
        bool refreshes;
    };
    for (const Case& c : {Case{T::CreateView, true}, Case{T::JoinView, true}, Case{T::ShowView, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Join("0");
        // Puts the create screen on the stack under the hall. Without it there would be nothing to
        // pop, and the check on the stack below would prove nothing.
        ui->Open(AllianceView::CreateViewName);
        h.StepFrames(2);
        OpenHall(c.type);
        const Trace sent = TakeRequests();
        ASSERT_FALSE(sent.empty());
        // Compares two truths, so it works in both directions: the refresh must come first for the
        // create and join openings and must not come first for a plain one.
        EXPECT_EQ(sent[0] == R"(refresh_alliance_task {"player_id":"p1","by_self":false})", c.refreshes) << sent[0];
        // Two requests are the task refresh and the chat read; one is the chat read alone. Join
        // has just filled the mirror, so no alliance fetch is added.
        EXPECT_EQ(sent.size(), c.refreshes ? 2u : 1u);
        EXPECT_EQ(ui->Manager().CheckUiExistInStack(AllianceView::CreateViewName), !c.refreshes)
            << "the previous screen is popped";
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

TEST_F(AllianceViewTest, AnUnreadStatementOpensTheAnnouncementOnceLoaded) {
    Join("0", 1, {{"statement", "Hold the line"}}, {{"read_alliance_statement", false}});
    OpenHall();
    ASSERT_TRUE(Open(AllianceView::AnnouncementViewName));
    // The parameter is a plain string held in a std::any. The pointer form of any_cast gives null
    // on another type instead of throwing, so a changed parameter type fails at the next line.
    const std::string* text = std::any_cast<std::string>(&ui->Screen(AllianceView::AnnouncementViewName)->LastParam);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "Hold the line");
}

TEST_F(AllianceViewTest, TheLeaveConfirmationFollowsTheMemberCountAndPositionAndConfirmingLeaves) {
    struct Case {
        const char* what;
        const char* position;
        int members;
        const char* title;
        const char* text;
        const char* button;
    };
    // For a leader the member count decides: 1 offers to disband, 3 speaks of transferring the
    // leadership. For another position in a shared alliance it is an ordinary leave. The second
    // and third rows differ in their text but share the title and the confirm button's key.
    const Case cases[] = {
        {"a leader alone", "0", 1, "~ui_disband_alliance", "~ui_disband_alliance_confirm_info",
         "~ui_disband_alliance_confirm_button"},
        {"a leader with members", "0", 3, "~ui_leave_alliance", "~ui_transfer_leadership_confirm_info",
         "~ui_transfer_leadership_confirm_button"},
        {"another member", "3", 2, "~ui_leave_alliance", "~ui_leave_alliance_confirm_info",
         "~ui_transfer_leadership_confirm_button"},
        {"a member alone who does not lead", "3", 1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Join(c.position, c.members);
        OpenHall();
        // Discards what the opening sent, so that the first request examined later belongs to the
        // leaving.
        TakeRequests();
        Tap(std::string(kHall) + "Members/Leave");
        // The pop-up is a test screen here, so its content is read from the parameter and its
        // action is called directly. The next test goes through the real pop-up and its button.
        const std::shared_ptr<InfoList> info = ParamOf<InfoList>("AllianceErrorPopupView");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Title, c.title);
        EXPECT_EQ(info->Description, c.text);
        EXPECT_EQ(info->ConfirmText, c.button);
        EXPECT_TRUE(info->ClickTrueBtnIsClose);
        EXPECT_EQ(info->ImagePath, "");
        EXPECT_EQ(info->ItemNum, "");
        ASSERT_TRUE(info->BtnCallBack);
        // Empties the record just before the action runs. A create screen found in it afterwards
        // must have been opened by the leave, not by an earlier case.
        testsupport::LifecycleRecorder::Take();
        info->BtnCallBack();
        SettleAll();
        const Trace sent = Names();
        // Guards the indexing below. The leave has to be first, though other requests may follow
        // it when the create screen opens.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], "leave_alliance");
        const std::vector<std::string> calls = testsupport::LifecycleRecorder::Take();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "AllianceCreateView:AfterBaseOnEnable"), calls.end())
            << "the create screen opens";
        EXPECT_FALSE(ui->Manager().CheckUiExistInStack(AllianceView::Name)) << "the hall is popped";
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
    }
}

// Runs the real pop-up in two roles: first with content made by the test, then with the content
// the hall supplies. The order matters, because the second part checks what the first left in the
// count label.
TEST_F(AllianceViewTest, TheConfirmationPopUpDrawsItsContentAndItsConfirmLeavesThroughTheHall) {
    Json fields = {{"CloseButtons", Json::array({Ref("Close", "engine::Button")})},
                   {"TitleText", Ref("Title", "engine::Text")},
                   {"DescriptionText", Ref("Text", "engine::Text")},
                   {"ItemImage", Ref("Item", "engine::Image")},
                   {"ItemNumText", Ref("Count", "engine::Text")},
                   {"ConfirmButton", Ref("Confirm", "engine::Button")},
                   {"ConfirmText", Ref("Confirm/Label", "engine::Text")}};
    Json count = TextNode("Count");
    // Gives the label a text of its own, so that "300" appearing later proves the pop-up wrote it.
    count["components"][0]["fields"]["text"] = "template";
    // Replaces the plain test template registered in SetUp. It must be stored before the pop-up is
    // first opened, as the screen is built from whatever is stored at that path then.
    h.Content().Put(std::string(ScreenRegistry::Find(AllianceErrorPopupView::Name)->path),
                    Template(Node(AllianceErrorPopupView::Name, 0, 0,
                                  Json::array({{{"type", "AllianceErrorPopupView"}, {"fields", fields}}}),
                                  Json::array({ButtonNode("Close", 450, 850), TextNode("Title"), TextNode("Text"),
                                               ImageNode("Item"), count,
                                               ButtonNode("Confirm", 0, -300, Json::array({TextNode("Label")}))})))
                        .dump());
    // The icon's address is asked from the same helper that maps resources to sprites, and a
    // sprite is stored under it so that the load can succeed.
    const std::string gem = GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum::Gem);
    h.Content().Put(gem, "sprite");
    const std::string popup = std::string("Popup/") + AllianceErrorPopupView::Name + "/";
    // Finds the node again on each call instead of keeping a pointer, since the pop-up is opened
    // and closed several times. A node that does not exist counts as not shown.
    auto shown = [&] {
        engine::Node* node = Find(popup);
        return node && node->ActiveInHierarchy();
    };

    // A creation-style confirmation: the gem icon and the price; no action and no close on confirm.
    Join("0", 1);
    auto priced = std::make_shared<InfoList>();
    priced->Title = "Create";
    priced->Description = "For gems";
    priced->ImagePath = AllianceErrorPopupView::GemImagePath;
    priced->ItemNum = "300";
    ViewHelper::ShowAllianceErrorPopUpView(priced);
    ASSERT_TRUE(h.RunUntil(shown));
    h.StepFrames(2);
    EXPECT_EQ(TextAt(popup + "Title"), "Create");
    EXPECT_EQ(TextAt(popup + "Count"), "300");
    EXPECT_TRUE(Active(popup + "Item"));
    // The icon is loaded after the pop-up appears, so the test waits for the sprite instead of
    // checking it in the same frame.
    ASSERT_TRUE(h.RunUntil([&] { return Find(popup + "Item")->GetComponent<engine::Image>()->sprite.address == gem; }));
    Tap(popup + "Confirm");
    EXPECT_TRUE(shown()) << "a confirmation without close stays";
    // The same content again redraws it.
    Find(popup + "Title")->GetComponent<engine::Text>()->text = "changed";
    // The very same object is passed again. The title was overwritten just before, so its return
    // to "Create" shows that the pop-up draws on each opening, even if its parameter has not
    // changed.
    ViewHelper::ShowAllianceErrorPopUpView(priced);
    h.StepFrames(3);
    EXPECT_EQ(TextAt(popup + "Title"), "Create");
    Tap(popup + "Close");
    EXPECT_FALSE(shown());
    // Showing, confirming and closing the priced content sent nothing to the server, as it carried
    // no action.
    EXPECT_TRUE(Names().empty());

    // The hall's disband confirmation: no image, the number label left as it was, the confirm label written.
    OpenHall();
    // Clears the requests of the opening. The player joined alone as leader, so the tap on Leave
    // leads to the disband texts.
    TakeRequests();
    Tap(std::string(kHall) + "Members/Leave");
    ASSERT_TRUE(h.RunUntil(shown));
    h.StepFrames(2);
    EXPECT_EQ(TextAt(popup + "Title"), "~ui_disband_alliance");
    EXPECT_EQ(TextAt(popup + "Text"), "~ui_disband_alliance_confirm_info");
    EXPECT_EQ(TextAt(popup + "Confirm/Label"), "~ui_disband_alliance_confirm_button");
    EXPECT_FALSE(Active(popup + "Item"));
    EXPECT_EQ(TextAt(popup + "Count"), "300") << "an empty count leaves the label";
    // Unlike the priced content, the hall's content has an action and asks to close on confirm.
    // One tap therefore both sends the leave and shuts the pop-up.
    Tap(popup + "Confirm");
    SettleAll();
    const Trace sent = Names();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "leave_alliance");
    EXPECT_FALSE(shown()) << "closed on confirm";
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(AllianceView::Name));
}

TEST_F(AllianceViewTest, TheInvitationCountsDownToItsReleaseDurationAndRedrawsReady) {
    Join("1", 2);
    // The release lies 10 seconds back and the wait lasts 60, so about 50 seconds remain when the
    // hall opens.
    alliance->ReleaseTime = Now() - 10;
    OpenHall();
    const std::string invite = std::string(kHall) + "Invite";
    ASSERT_TRUE(Active(invite));
    EXPECT_FALSE(Clickable(invite));
    EXPECT_FALSE(Active(invite + "/Ready"));
    ShowTimeText* countDown = Hall()->InvitationCountDown.Get();
    EXPECT_TRUE(countDown->GetNode()->ActiveSelf());
    // The same sum the countdown has to show: release time plus 60 minus now. The lower bound of
    // 49 leaves room for the clock to pass one second while the hall opens.
    const int64_t left = alliance->ReleaseTime + 60 - Now();
    EXPECT_GE(left, 49);
    EXPECT_EQ(countDown->Seconds(), left);
    while (countDown->Seconds() > 1) Advance(1);
    // With one second left the button is still blocked; the next second must flip it. Checking
    // both sides catches a countdown that ends a second early or late.
    EXPECT_FALSE(Clickable(invite));
    Advance(1);
    // At zero the hall redraws without a tap or a new opening: the button becomes usable, Ready
    // appears and the countdown is hidden.
    EXPECT_TRUE(Clickable(invite));
    EXPECT_TRUE(Active(invite + "/Ready"));
    EXPECT_FALSE(countDown->GetNode()->ActiveSelf());

    Tap(invite);
    const auto ips = ParamOf<PublishingInformationEditingIps>(AllianceView::InvitationViewName);
    ASSERT_NE(ips, nullptr);
    // The invitation screen starts on the kingdom channel, not on the alliance's own chat.
    EXPECT_EQ(ips->ChooseChatChannel, GdsEnumChatChannel::Kingdom);
    EXPECT_EQ(ips->ChooseLanguage, "");
}

TEST_F(AllianceViewTest, APlayerWithoutTheRecruitmentPermissionSeesNoInvitation) {
    // Position "5" lacks the permission that position "1" has in the countdown test. The chat
    // preview is checked as well, so a hidden invitation cannot be the result of a hall that
    // failed to draw.
    Join("5");
    OpenHall();
    EXPECT_FALSE(Active(std::string(kHall) + "Invite"));
    EXPECT_TRUE(Active(std::string(kHall) + "ChatPanel")) << "the members page shows the preview";
}

// Builds one chat message whose text follows from its id: m2 gives "text-m2". That lets a test
// recognise a row by its content. The channel type matches the one the hall asks for when it reads
// the chat.
Json Message(const std::string& id, const std::string& sender) {
    return Json{{"id", id},         {"player_id", sender}, {"content", "text-" + id}, {"channel_type", "2"},
                {"chat_type", "1"}, {"nickname", sender}};
}

// Five messages arrive and m3 is from a blocked player, leaving m1, m2, m4 and m5, of which the
// last three are m2, m4 and m5. Cutting to three before filtering would leave just m4 and m5, so
// the test also fixes that order.
TEST_F(AllianceViewTest, ThePreviewWaitsForTheChannelThenShowsTheLastThreeVisibleMessages) {
    Join("0", 2, Json::object(), {{"block_players", {{"pb", "Blocked"}}}});
    server->Reply("read_chat",
                  Json{{"chat_messages", Json::array({Message("m1", "p2"), Message("m2", "p2"), Message("m3", "pb"),
                                                      Message("m4", "p2"), Message("m5", "p2")})}});
    // The reply waits until the waiting state has been seen: a loaded machine may otherwise answer within the frame.
    {
        // The number of the next chat read: one more than those already recorded. With none so far
        // it is 1. Counting keeps the hold on the hall's request even if an earlier step has read
        // the chat.
        int32_t sent = 1;
        for (const auto& request : server->Requests()) sent += request.name == "read_chat" ? 1 : 0;
        server->AddFault({testsupport::GameServer::FaultKind::Hold, sent, "read_chat"});
    }
    // Opened without the helper, which would settle before returning and so go past the waiting
    // state.
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::MembersPanel);
    ASSERT_TRUE(h.RunUntil([&] { return Hall() && Hall()->GetNode()->ActiveInHierarchy(); }));
    const std::string panel = std::string(kHall) + "ChatPanel/";
    EXPECT_TRUE(Active(panel + "Wait")) << "until the channel's messages arrive";
    EXPECT_FALSE(Active(panel + "Rows"));
    // The request has to reach the server before the release, or there would be no held reply to
    // let go. The server runs outside the stepped frames, hence the wait in real time with a
    // limit.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() > 0; }, std::chrono::seconds(10)));
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(Active(panel + "Wait"));
    // Collects just the active rows, so a row that exists but is switched off does not count as a
    // shown message.
    std::vector<std::string> shown;
    for (engine::Node* row : Find(panel + "Rows")->Children())
        if (row->ActiveSelf()) shown.push_back(row->Find("Text")->GetComponent<engine::Text>()->text);
    // Must stop the test on another count, because the loop below indexes a list of exactly three
    // expected texts.
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_NE(shown[i].find(std::vector<std::string>{"text-m2", "text-m4", "text-m5"}[i]), std::string::npos)
            << shown[i];
}

TEST_F(AllianceViewTest, TheWarMarkShowsOnTheWarPageWhileTheWarChestCanBeOpened) {
    GdsAllianceWarSetting war;
    war.ChestMaxScore = 10;
    Join("0");
    // Set after Join and pointing at the local object above, which outlives the hall's use of it
    // in this test.
    GdsManager::GdsAllianceWarSetting = &war;
    alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
    // The score equals the chest's limit of 10, so reaching the limit is enough; it need not be
    // exceeded.
    alliance->AllianceWarInfo->TreasureScore = 10;
    alliance->AllianceWarInfo->TreasureDegree = 1;
    // Opens straight on the war page, to show that the war mark stays on while its own page is
    // open. The co-op point behaves differently, as the next test shows.
    OpenHall(AllianceEnum::ShowAllianceViewType::ShowView, AllianceViewPageType::GvgPanel);
    EXPECT_TRUE(Active(std::string(kHall) + "GvgRed"));
    EXPECT_TRUE(Active(std::string(kHall) + "Gvg"));
    EXPECT_FALSE(Active(std::string(kHall) + "Members"));
    EXPECT_TRUE(Active(std::string(kHall) + "GvgEnergy"));
    EXPECT_FALSE(Clickable(std::string(kHall) + "Tabs/Tab3")) << "the current tab is disabled";

    // Claiming the chest is written into the mirror directly. The switch of page that follows
    // makes the hall look at it again and turn the mark off.
    alliance->AllianceWarInfo->TreasureIsClaim = true;
    Tap(std::string(kHall) + "Tabs/Tab2");
    EXPECT_FALSE(Active(std::string(kHall) + "GvgRed"));
    EXPECT_TRUE(Active(std::string(kHall) + "Gve"));
    EXPECT_FALSE(Active(std::string(kHall) + "Tabs/Tab2/Red")) << "never on the co-op page";
    EXPECT_FALSE(Active(std::string(kHall) + "ChatPanel"));
}

TEST_F(AllianceViewTest, TheCoopPointShowsWhileTheNormalStageIsBeingFoughtOffTheCoopPage) {
    // The stage's design row must exist under the same id that the player's data, the normal stage
    // id and the alliance's stage entry use below. The point depends on all of them agreeing on
    // "g1".
    data.Add("GVE", testsupport::PlayerDesignData::GveRow("g1", "0", 60, 1));
    Join("0", 2, Json::object(), {{"normal_gve_energy", 1}, {"gve_player_datas", {{"g1", Json::object()}}}});
    user->NormalGveId = "g1";
    GveData& map = alliance->GveData["g1"];
    // The four times are in order around now: viewing opened 100 seconds ago, the fight began 50
    // seconds ago, it ends in 100 and viewing ends in 200. The stage is therefore well inside its
    // fight for the whole test.
    map.ViewStartTime = Now() - 100;
    map.FightStartTime = Now() - 50;
    map.FightEndTime = Now() + 100;
    map.ViewEndTime = Now() + 200;
    const std::string red = std::string(kHall) + "Tabs/Tab2/Red";
    OpenHall();
    EXPECT_TRUE(Active(red));
    // Going to the co-op page hides the point and leaving it brings the point back, with the stage
    // itself unchanged. The page alone decides here.
    Tap(std::string(kHall) + "Tabs/Tab2");
    EXPECT_FALSE(Active(red)) << "off on the co-op page";
    Tap(std::string(kHall) + "Tabs/Tab1");
    EXPECT_TRUE(Active(red));
    // Out of energy with nothing to collect, the fight asks nothing of the player.
    user->NormalGveEnergy = 0;
    // The energy was changed in the player's data without a push, so the tap on another tab gives
    // the hall the occasion to work the point out again.
    Tap(std::string(kHall) + "Tabs/Tab0");
    EXPECT_FALSE(Active(red));
}

TEST_F(AllianceViewTest, AnUpdatePushRedrawsTheHallAndARemovalLeadsToTheCreateScreen) {
    Join("0", 2);
    // Listening has to start before the pushes are sent, so that the client can receive them while
    // the hall is open.
    Listen();
    OpenHall();
    // A complete member record with a new nickname. The player is also the leader, so the change
    // must show in the leader's label.
    Json renamed = Member("p1");
    renamed["nickname"] = "Renamed";
    PushAndSettle("push_alliance", {{"change_type", "change_member_base"}, {"member", renamed}});
    EXPECT_EQ(TextAt(std::string(kHall) + "Members/Leader"), "Renamed");
    EXPECT_FALSE(Open(AllianceView::CreateViewName));

    // The position "-1" marks the player's own removal from the alliance. The hall then has
    // nothing to show and gives way to a notice and the create screen.
    PushAndSettle("push_alliance", {{"change_type", "delete_member"}, {"member_change", {{"p1", "-1"}}}});
    const auto dialogue = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Title, "~error_popup_title");
    EXPECT_EQ(dialogue->Contents, "~already_kicked_out_info");
    EXPECT_EQ(dialogue->Button0Contents, "~common_dialogue_button");
    // The notice has one button, so the player can acknowledge the removal but is offered no
    // choice about it.
    EXPECT_FALSE(dialogue->Button1Contents.has_value());
    EXPECT_TRUE(Open(AllianceView::CreateViewName));
}

TEST_F(AllianceViewTest, APageOutsideTheFiveIsAnOutOfRangeError) {
    Join("0");
    AllianceView* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    // The pages are numbered 0 to 4, so 5 is the first value outside. The index is checked and
    // throws instead of reading past the list of tabs.
    EXPECT_THROW(hall->SelectPage(5), std::out_of_range);
}

// The other tests use templates built in code and would not notice a broken sample. This one
// instantiates the samples and checks that their references resolve; a reference whose path or
// type does not match comes out null.
TEST_F(AllianceViewTest, TheSampleTemplatesBindTheScreensFields) {
    const auto instance = [&](const std::string& address) { return InstantiateSample(address); };
    engine::Node* hallNode = instance(std::string(ScreenRegistry::Find(AllianceView::Name)->path));
    ASSERT_NE(hallNode, nullptr);
    const AllianceView* hall = hallNode->GetComponent<AllianceView>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->TabButtons.size(), 5u);
    for (const auto& tab : hall->TabButtons) EXPECT_TRUE(tab.Get());
    EXPECT_TRUE(hall->MembersPanel.Get() && hall->MissionPanel.Get() && hall->GveRedPoint.Get() &&
                hall->InvitationCountDown.Get() && hall->ChatItemTemplate.Get() && hall->ChatItemParent.Get());
    EXPECT_TRUE(hall->MembersPanel->JoinButton.Get() && hall->MembersPanel->ApplicationCountDown.Get() &&
                hall->MembersPanel->RowParent.Get());
    // The member row is found by its own path constant, while the screens around it are looked up
    // in the registry.
    engine::Node* row = instance(AllianceMembersItem::Path);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetComponent<AllianceMembersItem>()->Avatar.Get());
    engine::Node* info = instance(std::string(ScreenRegistry::Find(AllianceInfoView::Name)->path));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetComponent<AllianceInfoView>()->MembersPanel.Get());
    engine::Node* confirm =
        instance(std::string(ScreenRegistry::Find(AllianceChangeJurisdictionConfirmPopupView::Name)->path));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->GetComponent<AllianceChangeJurisdictionConfirmPopupView>()->WaitNode.Get());
    engine::Node* card = instance(std::string(ScreenRegistry::Find(PlayerInfoPopupView::Name)->path));
    ASSERT_NE(card, nullptr);
    const PlayerInfoPopupView* view = card->GetComponent<PlayerInfoPopupView>();
    // The sizes are asserted before the first card is indexed, so a short list ends the test
    // instead of reading beyond it.
    ASSERT_EQ(view->SlotCards.size(), 5u);
    EXPECT_EQ(view->SlotCards[0]->StarLists.size(), 6u);
    EXPECT_EQ(view->SlotCards[0]->SpStarLists.size(), 6u);
    // Each of the five slots is checked, as a reference can be right in one card and wrong in the
    // next.
    for (const auto& slot : view->SlotCards) {
        EXPECT_TRUE(slot->HeroTalentLevelView.Get() && slot->GrowStarTimes.Get() && slot->GrowStarBg.Get() &&
                    slot->AscensionsContent.Get() && slot->SpAscensionsContent.Get());
        EXPECT_TRUE(slot->HeroAvatarImage.Get() && slot->HeroBgImage.Get() && slot->TroopImage.Get() &&
                    slot->TroopFrameImage.Get());
        EXPECT_FALSE(slot->StarQuality.empty() || slot->TroopStars.empty() || slot->MaxAscensions.empty());
        for (const auto& mark : slot->StarQuality) EXPECT_TRUE(mark.Get());
    }
    EXPECT_TRUE(view->KickButton.Get() && view->AchievementTemplate.Get() && view->Avatar.Get());
    // The hall and the alliance info screen each hold their own members panel, so the same field
    // is checked in both samples.
    EXPECT_TRUE(hall->MembersPanel->TitanStarsText.Get());
    EXPECT_TRUE(info->GetComponent<AllianceInfoView>()->MembersPanel->TitanStarsText.Get());
    engine::Node* errorNode = instance(std::string(ScreenRegistry::Find(AllianceErrorPopupView::Name)->path));
    ASSERT_NE(errorNode, nullptr);
    const AllianceErrorPopupView* error = errorNode->GetComponent<AllianceErrorPopupView>();
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->TitleText.Get() && error->DescriptionText.Get() && error->ItemImage.Get() &&
                error->ItemNumText.Get() && error->ConfirmButton.Get() && error->ConfirmText.Get());
    // The position chooser offers one button per position, leader 0 to member 7.
    engine::Node* floatNode = instance("Common/Templates/AlliancePositionFloatView");
    ASSERT_NE(floatNode, nullptr);
    const AlliancePositionFloatView* chooser = floatNode->GetComponent<AlliancePositionFloatView>();
    ASSERT_NE(chooser, nullptr);
    // Exactly eight buttons, one for each position value from 0 to 7; a missing or additional one
    // would no longer match the positions.
    ASSERT_EQ(chooser->PositionButtons.size(), 8u);
    for (const auto& button : chooser->PositionButtons) EXPECT_TRUE(button.Get());
}

}  // namespace
}  // namespace alliance_screens_test
