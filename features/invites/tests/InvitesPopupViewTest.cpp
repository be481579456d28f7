// The invitations pop-up on the engine harness against the loopback game server, with templates built in code:
// the waiting mask until the friend list of each opening, the counts and the inviter ladder's progress, the
// claims, the rewards tab's three forms, the code input panel, and sharing and copying through the native
// helper's stand-in.

#include <chrono>
#include <utility>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/invites/InvitesPopupView.h"
#include "features/invites/InvitesRegistration.h"
#include "features/invites/tests/InvitesFixture.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/QelToggleButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/native/AndroidHelper.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace invites_test;
using Fault = testsupport::GameServer::Fault;
using FaultKind = testsupport::GameServer::FaultKind;

// Builds one template node. The arguments are taken by value and moved in, so a caller can pass a
// temporary or keep its own copy.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// A plain path names a node, and path#type names a component on it. Paths start below the
// template's root, as in "InputPanel/Input/Text#engine::Text".
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
// Indexing with "rect" creates the object when the node has none yet, so this works on a fresh
// Node and also keeps a rect that is already there.
Json Sized(Json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}
// Labels do not take part in raycasts, so a label lying over a button leaves the tap to the
// button.
Json Text(const std::string& name) {
    return Node(name, Json::array({Typed("engine::Text", {{"raycastTarget", false}})}));
}
// Buttons stand apart on a grid so that each tap reaches its own.
Json ButtonNode(const std::string& name, int cell, Json children = Json::array()) {
    // Cells are 100 apart and buttons 80 wide, which leaves a gap of 20. There are nine columns:
    // cell 40 is column 4, row 4, so it stands at (-50, -450). The row comes from integer
    // division.
    Json node = Sized(Node(name, {Typed("engine::Image"), Typed("engine::Button")}, std::move(children)), 80, 80);
    node["rect"]["anchoredPosition"] = {-450 + 100 * (cell % 9), -850 + 100 * (cell / 9)};
    return node;
}
// The references are built from the name alone, so a toggle made here has to be a direct child of
// the template's root.
Json Toggle(const std::string& name, int cell) {
    // The single child is wrapped in Json::array because bare braces round one Json value can be
    // taken as a copy of that value instead of a list holding it.
    Json node = ButtonNode(name, cell, Json::array({Text("Label")}));
    node["components"].push_back(Typed("QelToggleButton", {{"Btn", Ref(name + "#engine::Button")},
                                                           {"Bg", Ref(name + "#engine::Image")},
                                                           {"ButtonText", Ref(name + "/Label#engine::Text")}}));
    return node;
}
// Content is given a size of its own because the rows are created under it at run time. Like
// Toggle, this works only directly below the root.
Json List(const std::string& name) {
    return Node(
        name, Json::array({Typed("engine::ScrollRect", {{"content", Ref(name + "/Content")}, {"horizontal", false}})}),
        Json::array({Sized(Node("Content"), 1000, 1000)}));
}
std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

class InvitesPopupViewTest : public InvitesFixture {
protected:
    // Tap and TypeText address nodes by their full path on the canvas, so the closing slash
    // belongs to the prefix.
    static constexpr const char* Screen = "UiCanvas/Popup/InvitesPopupView/";

    // The base connects first because the red point component is hung under the network's root.
    // The view has to be registered before PutTemplates, which asks for its registered path, and
    // the screen size is set before the UI fixture is built on it.
    void SetUp() override {
        InvitesFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterInvites();
        AssetBundleManager::ResetStaticFields();
        platform::AndroidHelper::Reset();
        // This name differs from ui_game_name, "Pawnline", so the share test can tell which of the
        // two went into the title and which into the content.
        platform::AndroidHelper::SetAnswer("getAppName", "Pawnline Test");
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        ui->AddScreenTemplate("CommonReceivePopupView");
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        PutTemplates();
        // Short texts with the placeholders in place: ui_invites_desc with 3 and 10 reads "3
        // friends at level 10". The second and third tab texts differ so that a label shows which
        // form the rewards tab has taken.
        testsupport::LoadLanguage(
            {"ui_invites_desc={0} friends at level {1}\nui_invites_rewards_desc=Reach level {0}\n"
             "ui_invite_required_level=Below level {0}\ninvite_code_illegal=Bad code\nui_invites_tab2=My inviter\n"
             "ui_invites_tab3=Enter a code\nui_invited_info=Joined {0} in {1}\nui_invitor_info=By {0} of {1}\n"
             "ui_game_name=Pawnline\ninvite_desc_info=Play {0} with me\ncopy_code_success=Copied\n"
             "kingdom_k3=North\n"});
        // A tip raised once the clipboard call has been made is stored with " after" added.
        // Expecting plain "Copied" therefore checks the order of tip and copy and not just that
        // both happened.
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe([this](const std::string& text, bool) {
            tipTexts.push_back(text + (platform::AndroidHelper::CallCount("copyTextToClipboard") ? " after" : ""));
        });
        // The red points live as long as the HUD; here as long as the connection.
        network->Root->CreateChild("RedPoints")->AddComponent<InviteRedPointManager>();
    }
    // The tip handler captures this and the UI is built on the base's harness, so both go before
    // the base TearDown runs.
    void TearDown() override {
        tips.Reset();
        ui.reset();
        platform::AndroidHelper::Reset();
        AssetBundleManager::ResetStaticFields();
        InviterRewardItemView::ResetStaticFields();
        FriendRewardItemView::ResetStaticFields();
        InvitesFixture::TearDown();
    }

    void PutTemplates() {
        // The keys are field names of the view and the values point into the tree built below.
        // Renaming a node means changing its reference here and the paths the tests tap.
        Json fields = {{"InvitesToggleButton", Ref("InvitesTab#QelToggleButton")},
                       {"RewardsToggleButton", Ref("RewardsTab#QelToggleButton")},
                       {"InvitesLoopList", Ref("InvitesList#engine::ScrollRect")},
                       {"RewardsLoopList", Ref("RewardsList#engine::ScrollRect")},
                       {"WaitingMaskObject", Ref("Waiting")},
                       {"InviteButton", Ref("Invite#engine::Button")},
                       {"InputCodePanel", Ref("InputPanel")},
                       {"CopyCodeButton", Ref("Copy#engine::Button")},
                       {"InviteCodeText", Ref("Code#engine::Text")},
                       {"InviteProgressText", Ref("Info/Progress#engine::Text")},
                       {"InviterInfoText1", Ref("Info/Inviter1#engine::Text")},
                       {"InviterInfoText2", Ref("Info/Inviter2#engine::Text")},
                       {"Invite10Count", Ref("Counts/Reached#engine::Text")},
                       {"InviteTotalCount", Ref("Counts/Total#engine::Text")},
                       {"InvitesRedPoint", Ref("InvitesRed")},
                       {"FriendRedPoint", Ref("FriendRed")}};
        Json input =
            Sized(Node("Input",
                       {Typed("engine::Image"),
                        Typed("engine::InputField", {{"textComponent", Ref("InputPanel/Input/Text#engine::Text")}})},
                       Json::array({Sized(Text("Text"), 300, 40)})),
                  300, 60);
        // At y 400 the field is clear of the button grid, whose highest cell in this template, 40,
        // is at y -450.
        input["rect"]["anchoredPosition"] = {0, 400};
        // InputPanel carries the panel component on its own node, which is why the tests get it
        // with GetComponent from the view's InputCodePanel.
        Json panel = Node("InputPanel",
                          Json::array({Typed("InviteCodeInputPanel",
                                             {{"InviteCodeInput", Ref("InputPanel/Input#engine::InputField")},
                                              {"ConfirmButton", Ref("InputPanel/Confirm#engine::Button")},
                                              {"InviteDescriptionText", Ref("InputPanel/Desc#engine::Text")}})}),
                          {input, ButtonNode("Confirm", 40), Text("Desc")});
        Json root = Node(
            "InvitesPopupView", Json::array({Typed("InvitesPopupView", fields)}),
            {Toggle("InvitesTab", 0), Toggle("RewardsTab", 1), List("InvitesList"), List("RewardsList"),
             Node("Waiting"), ButtonNode("Invite", 2), panel, ButtonNode("Copy", 3), Text("Code"),
             Node("Info", Json::array(), {Text("Progress"), Text("Inviter1"), Text("Inviter2")}),
             Node("Counts", Json::array(), {Text("Reached"), Text("Total")}), Node("InvitesRed"), Node("FriendRed")});
        // Anchors from corner to corner with no size difference stretch the root over its parent,
        // so the grid positions are measured on the full screen.
        root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        h.Content().Put(RegisteredViewPath("InvitesPopupView"), Template(root));

        // Each row's collect button sits in its own cell: rows are laid out by hand below.
        Json inviter =
            Node("Row",
                 Json::array({Typed("InviterRewardItemView", {{"CollectButton", Ref("Collect#engine::Button")},
                                                              {"CollectedNode", Ref("Collected")},
                                                              {"InProgressObject", Ref("Progress")},
                                                              {"InfoButton", Ref("Info#engine::Button")},
                                                              {"InProgressNumText", Ref("Progress/Num#engine::Text")},
                                                              {"ProgressMaxText", Ref("Progress/Max#engine::Text")},
                                                              {"DescText", Ref("Desc#engine::Text")}})}),
                 {Sized(Node("Collect", {Typed("engine::Image"), Typed("engine::Button")}), 80, 80), Node("Collected"),
                  Node("Progress", Json::array(), {Text("Num"), Text("Max")}),
                  [] {
                      // In the 100 by 100 row the collect button reaches 40 from the centre, while
                      // this one spans 40 to 50 on both axes. They meet only at a corner, so a tap
                      // on the middle of Collect cannot land here.
                      Json info = Sized(Node("Info", {Typed("engine::Image"), Typed("engine::Button")}), 10, 10);
                      info["rect"]["anchoredPosition"] = {45, 45};
                      return info;
                  }(),
                  Text("Desc")});
        h.Content().Put("Invites/Templates/InviterRewardItem", Template(Sized(inviter, 100, 100)));
        // A friend row has two masks of its own, Collected and Check, because a step that can be
        // claimed shows only the second and a claimed one shows both.
        Json friendRow =
            Node("Row",
                 Json::array({Typed("FriendRewardItemView", {{"CollectButton", Ref("Collect#engine::Button")},
                                                             {"DescText", Ref("Desc#engine::Text")},
                                                             {"CollectedMaskObject", Ref("Collected")},
                                                             {"CheckMaskObject", Ref("Check")}})}),
                 {Sized(Node("Collect", {Typed("engine::Image"), Typed("engine::Button")}), 80, 80), Text("Desc"),
                  Node("Collected"), Node("Check")});
        h.Content().Put("Invites/Templates/FriendRewardItem", Template(Sized(friendRow, 100, 100)));
    }

    // Opens the pop-up with the friend list's reply held, checks the waiting mask, then lets the reply through.
    InvitesPopupView* Open() {
        // The fault names the n-th friend list request, so the counter must match the requests
        // sent so far. Open the pop-up only through this method: an opening made otherwise would
        // shift the numbering, and the next reply would not be held.
        server.AddFault(Fault{FaultKind::Hold, ++friendRequests, "get_invite_friend_task"});
        // Read before the pop-up is shown, so that the request made by the opening is the one
        // waited for as before + 1.
        const size_t before = server.RequestCount();
        ui->Manager().ShowUi("InvitesPopupView");
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("InvitesPopupView"); }, 30);
        UntilHeld(1);
        h.StepFrames(2);
        InvitesPopupView* view = View();
        // EXPECT is used because gtest's fatal assertions need a function returning void. A
        // missing view is handed back as null, and each caller asserts on it.
        EXPECT_TRUE(view && Active(view->WaitingMaskObject)) << "waiting for the friend list";
        server.ReleaseHeld();
        UntilAnswered(before + 1);
        h.StepFrames(3);
        EXPECT_TRUE(view && !Active(view->WaitingMaskObject));
        return view;
    }
    // Looks the view up afresh each time and gives null when the pop-up is not on its layer.
    InvitesPopupView* View() {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find("InvitesPopupView");
        return node ? node->GetComponent<InvitesPopupView>() : nullptr;
    }
    void Close() {
        ui->Manager().CloseUi("InvitesPopupView");
        h.StepFrames(3);
    }
    // The extra frames let the click be handled and the view redraw before the test looks at it.
    void Tap(const std::string& path) {
        h.Tap(Screen + path);
        h.StepFrames(3);
    }
    // An empty reference counts as inactive. A check for false therefore passes when the field was
    // never bound too, and only a check for true proves the binding.
    static bool Active(const engine::NodeRef& node) { return node.Get() && node.Get()->ActiveSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& component) {
        return component.Get() && component.Get()->GetNode()->ActiveSelf();
    }
    template <class T>
    static std::string Label(const engine::Ref<T>& text) {
        return text.Get() ? text.Get()->text : "<none>";
    }
    // Lays the rows of a list out one grid cell apart from `cell` on, so that each collect button is tapped alone.
    template <class Row>
    static void Spread(const std::vector<engine::Ref<Row>>& rows, int cell) {
        // Starting at cell 20, three rows go to x -250, -150 and -50 at y -650 within their
        // parent. Empty references are skipped and use up no cell.
        for (const auto& row : rows)
            if (Row* r = row.Get()) {
                r->GetNode()->Rect().anchoredPosition = {-450.0f + 100 * (cell % 9), -850.0f + 100 * (cell / 9)};
                ++cell;
            }
    }

    // Number of openings made through Open in this test, which is also the ordinal of the latest
    // friend list request.
    int friendRequests = 0;
    std::optional<testsupport::UiFixture> ui;
    std::vector<std::string> tipTexts;
    Event<const std::string&, bool>::Subscription tips;
};

// Levels 15, 12 and 10 reach the default friend level of 10 and level 9 does not, giving 3 of 4.
// Text in more goes inside friend_invite after the friends, so it has to begin with a comma.
std::string FourFriends(const std::string& more = "") {
    return R"("friend_invite": {"id": "i1", "friends": )" +
           InvitesFixture::Friends({{100, 15}, {200, 12}, {300, 10}, {400, 9}}) + more + "}";
}

// Opens the same pop-up twice, since the mask, the request and the tutorial event belong to each
// opening and not just to the first.
TEST_F(InvitesPopupViewTest, EachOpeningWaitsForTheFriendListThenShowsTheCountsAndTheInviterLadder) {
    Design();
    Player(FourFriends());
    std::vector<TutorialStepEventEnum> steps;
    // The callback is a named object because the same one is needed to remove the listener at the
    // end.
    Messenger::Callback<TutorialStepEventEnum> heard{[&](TutorialStepEventEnum step) { steps.push_back(step); }};
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, heard);

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        InvitesPopupView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Label(view->Invite10Count), "3");
        EXPECT_EQ(Label(view->InviteTotalCount), "4");
        EXPECT_TRUE(Active(view->InviteProgressText));
        EXPECT_FALSE(Active(view->InputCodePanel));
        EXPECT_EQ(Label(view->InviteCodeText), "AB12CD");
        // One row per step in table order: the first needs 3 friends and is reached, the second
        // needs 5 and is still in progress.
        ASSERT_EQ(view->InviterRows().size(), 2u);
        InviterRewardItemView* three = view->InviterRows()[0].Get();
        InviterRewardItemView* five = view->InviterRows()[1].Get();
        EXPECT_EQ(Label(three->InProgressNumText) + "/" + Label(three->ProgressMaxText), "3/3");
        EXPECT_TRUE(Active(three->CollectButton));
        EXPECT_EQ(Label(three->DescText), "3 friends at level 10");
        EXPECT_EQ(Label(five->InProgressNumText) + "/" + Label(five->ProgressMaxText), "3/5");
        EXPECT_FALSE(Active(five->CollectButton));
        EXPECT_FALSE(Active(five->CollectedNode));
        Close();
    }
    EXPECT_EQ(Sent("get_invite_friend_task").size(), 2u) << "one request per opening";
    EXPECT_EQ(steps, std::vector<TutorialStepEventEnum>(2, TutorialStepEventEnum::InvitePopupOpen));
    Messenger::RemoveListener<TutorialStepEventEnum>(TutorialStepEventName, heard);
}

// The reply is held so the row can be checked between sending and answering: nothing is marked as
// claimed before the server has agreed.
TEST_F(InvitesPopupViewTest, ClaimingAStepSendsItsPositionAndOnTheReplyMarksItShowsTheRewardsOnceAndRedrawsTheRow) {
    CampaignRow row;
    // The steps are deliberately not in rising order. Only the last, at position 2, is met by
    // three friends, so the index sent must be the place in the table and not a rank by friend
    // count.
    row.inviter = Json::array({InviterStep(5, 10), InviterStep(4, 10), InviterStep(3, 10)});
    Design({row});
    Player(FourFriends());
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->InviterRows().size(), 3u);
    // Rows share one parent and would lie on top of each other; once spread out, the tap reaches
    // the third row's button.
    Spread(view->InviterRows(), 20);
    h.StepFrames(1);
    // The view hides its mark on the tab being looked at, while the manager's flag stays true
    // because a step is still waiting to be claimed.
    EXPECT_TRUE(Active(view->InvitesRedPoint) == false) << "the invitations tab is selected";
    EXPECT_TRUE(InviteRedPointManager::CanShowInviteRewardRedPoint);

    // The rewards are parsed from text because in braces the list [["u", [...]]] would turn into
    // an object with the key "u".
    server.Reply("invitor_rewards", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 10]]])")}});
    server.AddFault(Fault{FaultKind::Hold, 1, "invitor_rewards"});
    const size_t before = server.RequestCount();
    Tap("InvitesList/Content/InviterReward2/Collect");
    UntilHeld(1);
    EXPECT_EQ(Sent("invitor_rewards"), std::vector<std::string>{R"({"time":1000,"player_id":"p1","index":2})"});
    EXPECT_TRUE(Active(view->InviterRows()[2].Get()->CollectButton)) << "unchanged until the reply";
    server.ReleaseHeld();
    UntilAnswered(before + 1);
    h.StepFrames(3);

    // The claim is stored under the step's position, the same 2 that was sent as index.
    ASSERT_TRUE(user->FriendInvite->InviterRewardDict);
    EXPECT_TRUE(user->FriendInvite->InviterRewardDict->contains(2));
    InviterRewardItemView* claimed = view->InviterRows()[2].Get();
    EXPECT_TRUE(Active(claimed->CollectedNode));
    EXPECT_FALSE(Active(claimed->InProgressObject));
    EXPECT_FALSE(Active(claimed->CollectButton));
    ASSERT_TRUE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView"));
    // The pointer form of any_cast gives null for another type instead of throwing, so the next
    // line covers a wrong parameter as well as an empty pointer.
    const auto* shown = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(shown && *shown);
    EXPECT_EQ((*shown)->Items.size(), 1u);
    // Closing it and running five more frames would bring a second showing to light if the reply
    // were handled again.
    ui->Manager().CloseUi("CommonReceivePopupView");
    h.StepFrames(5);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView")) << "the rewards are shown once per reply";
    // The steps for 5 and 4 friends are out of reach with three, so nothing is left to claim.
    EXPECT_FALSE(InviteRedPointManager::CanShowInviteRewardRedPoint) << "re-evaluated: the reached step is claimed";
}

TEST_F(InvitesPopupViewTest, TheRewardsTabShowsTheInviterOrTheCodePanelOrIsNotShown) {
    Design();
    // The row's display_name is a language key: k3 becomes "North" through kingdom_k3. A kingdom
    // without a row, k7 below, is shown by its id.
    data.Add("Kingdom", [] {
        Json k = testsupport::PlayerDesignData::KingdomRow("k3", 1, 1);
        k["display_name"] = "kingdom_k3";
        return k;
    }());
    data.Load();
    struct Case {
        const char* title;
        std::string members;
        int32_t level;
        bool tab;
        std::string label, inviter;
        bool panel;
    };
    // The tab depends on the inviter first and then on the level: 12 is within the default 1 to
    // 30, so a code may be entered, while 40 is outside and leaves nothing to show.
    const std::vector<Case> cases = {
        {"an inviter of a known kingdom", R"("inviter_info": {"id": "u9", "nickname": "Ann", "kingdom_id": "k3"})", 12,
         true, "My inviter", "By Ann of North", false},
        {"an inviter of a kingdom the table lacks",
         R"("inviter_info": {"id": "u9", "nickname": "Bo", "kingdom_id": "k7"})", 12, true, "My inviter", "By Bo of k7",
         false},
        {"a code may be entered", "", 12, true, "Enter a code", "", true},
        {"neither", "", 40, false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Every case gets a register_time, since the inviter form prints it in its first line.
        // Each Player call replaces the user while the pop-up is closed, so the next opening
        // starts from the new one.
        Player(c.members + (c.members.empty() ? "" : ", ") + R"("register_time": 1700000000)", c.level);
        InvitesPopupView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Active(view->RewardsToggleButton), c.tab);
        if (c.tab) {
            EXPECT_EQ(Label(view->RewardsToggleButton.Get()->ButtonText), c.label);
            Tap("RewardsTab");
            EXPECT_TRUE(Active(view->RewardsLoopList));
            EXPECT_FALSE(Active(view->InvitesLoopList));
            EXPECT_FALSE(view->InvitesToggleButton.Get()->Selected());
            EXPECT_EQ(Active(view->InputCodePanel), c.panel);
            // The code panel and the inviter's lines exclude each other. The progress text belongs
            // to the invitations tab and gives way to the inviter's lines.
            if (!c.panel) {
                EXPECT_EQ(Label(view->InviterInfoText1), "Joined 2023-11-15 in Pawnline");
                EXPECT_EQ(Label(view->InviterInfoText2), c.inviter);
                EXPECT_TRUE(Active(view->InviterInfoText1));
                EXPECT_FALSE(Active(view->InviteProgressText));
            }
            // The friend steps are listed in both forms, so a player without an inviter can see
            // them too.
            ASSERT_EQ(view->FriendRows().size(), 2u);
            Tap("InvitesTab");
            EXPECT_FALSE(Active(view->RewardsLoopList));
            EXPECT_FALSE(Active(view->InputCodePanel));
        }
        Close();
    }
}

TEST_F(InvitesPopupViewTest, FriendStepsShowTheirButtonOnlyWithAnInviterAndTheLevelAndBothMasksOnceClaimed) {
    Design();
    // Step 0 needs level 5 and is open at level 12. Step 1 needs level 20 but is recorded under
    // "1" as claimed, and the record counts even though the level is too low.
    Player(R"("inviter_info": {"id": "u9"}, "friend_invite": {"id": "i1", "friend_rewards": {"1": {}}})", 12);
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap("RewardsTab");
    ASSERT_EQ(view->FriendRows().size(), 2u);
    FriendRewardItemView* open = view->FriendRows()[0].Get();
    FriendRewardItemView* claimed = view->FriendRows()[1].Get();
    EXPECT_EQ(Label(open->DescText), "Reach level 5");
    EXPECT_TRUE(Active(open->CollectButton));
    EXPECT_TRUE(Active(open->CheckMaskObject));
    EXPECT_FALSE(Active(open->CollectedMaskObject));
    EXPECT_FALSE(Active(claimed->CollectButton));
    EXPECT_TRUE(Active(claimed->CollectedMaskObject));
    EXPECT_TRUE(Active(claimed->CheckMaskObject));
    Close();

    // Level 30 meets both steps, 5 and 20, and nothing is claimed, so neither the level nor an
    // earlier claim can be what hides the buttons.
    Player(R"("inviter_info": {"id": ""}, "friend_invite": {"id": "i1"})", 30);
    view = Open();
    ASSERT_NE(view, nullptr);
    Tap("RewardsTab");
    for (const auto& row : view->FriendRows()) {
        EXPECT_FALSE(Active(row.Get()->CollectButton)) << "no inviter recorded, whatever the level";
        EXPECT_FALSE(Active(row.Get()->CheckMaskObject));
    }
}

TEST_F(InvitesPopupViewTest, TheCodeFieldKeepsUpperCaseAndConfirmSendsOnlyACodeThePatternMatches) {
    Design();
    Player();
    // The reply carries an inviter_info, and that is what turns the tab from code entry into the
    // inviter's form at the end of this test.
    server.Reply("commit_inviter_code", Json{{"inviter_info", {{"id", "u9"}, {"nickname", "Ann"}}}});
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap("RewardsTab");
    ASSERT_TRUE(Active(view->InputCodePanel));
    auto* panel = view->InputCodePanel.Get()->GetComponent<InviteCodeInputPanel>();
    EXPECT_EQ(Label(panel->InviteDescriptionText), "Below level 2");

    h.TypeText(std::string(Screen) + "InputPanel/Input", "bad");
    h.StepFrames(2);
    EXPECT_EQ(panel->InviteCodeInput.Get()->GetText(), "BAD");
    // "BAD" has three characters where the default pattern wants six, so the panel shows its own
    // tip and no command reaches the server.
    Tap("InputPanel/Confirm");
    EXPECT_EQ(tipTexts, std::vector<std::string>{"Bad code"});
    EXPECT_TRUE(Sent("commit_inviter_code").empty());

    // The player's own code in lower case is typed in upper case and so refused locally.
    panel->InviteCodeInput.Get()->SetTextWithoutNotify("");
    h.TypeText(std::string(Screen) + "InputPanel/Input", "ab12cd");
    h.StepFrames(2);
    EXPECT_EQ(panel->InviteCodeInput.Get()->GetText(), "AB12CD");
    Tap("InputPanel/Confirm");
    // This code does match the pattern, so it passes the panel and is refused by the command
    // itself, which reports a failure code without sending anything.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, CommitInviterCodeCommand::OwnCode);
    EXPECT_TRUE(Sent("commit_inviter_code").empty());

    // Setting the text from code goes through the same upper-casing as typing, which the later
    // tests use to fill the field in one step.
    panel->InviteCodeInput.Get()->SetText("zz99yy");
    EXPECT_EQ(panel->InviteCodeInput.Get()->GetText(), "ZZ99YY");
    const size_t before = server.RequestCount();
    Tap("InputPanel/Confirm");
    UntilAnswered(before + 1);
    h.StepFrames(3);
    EXPECT_EQ(Sent("commit_inviter_code"),
              std::vector<std::string>{R"({"time":1000,"player_id":"p1","inviter_code":"ZZ99YY"})"});
    EXPECT_EQ(Label(view->RewardsToggleButton.Get()->ButtonText), "My inviter") << "the commit redraws the tab";
    EXPECT_FALSE(Active(view->InputCodePanel));
}

TEST_F(InvitesPopupViewTest, APatternThatIsNoRegularExpressionRefusesEveryCode) {
    CampaignRow row;
    // The group and the bracket are never closed, so no expression can be built from it. QQ11QQ
    // would match the default pattern, so the refusal must come from this one.
    row.pattern = "([A-Z";
    Design({row});
    Player();
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap("RewardsTab");
    view->InputCodePanel.Get()->GetComponent<InviteCodeInputPanel>()->InviteCodeInput.Get()->SetText("QQ11QQ");
    Tap("InputPanel/Confirm");
    // The second tap shows that the panel still works after the first failure and refuses again.
    Tap("InputPanel/Confirm");
    EXPECT_EQ(tipTexts, std::vector<std::string>(2, "Bad code"));
    EXPECT_TRUE(Sent("commit_inviter_code").empty());
    EXPECT_TRUE(InviteCodeInputPanel::PatternMatches("[0-9]{2}", "AB12CD")) << "a match anywhere in the code";
    // With the anchors the whole code would have to be two digits. A campaign that wants the full
    // code checked has to write ^ and $ in its pattern.
    EXPECT_FALSE(InviteCodeInputPanel::PatternMatches("^[0-9]{2}$", "AB12CD"));
}

TEST_F(InvitesPopupViewTest, ShareSendsTheTitleAndTheContentAndCopyShowsTheTipThenCopiesTheCode) {
    Design();
    Player();
    // Stored in lower case to tell the two uses apart: the label shows the code in upper case,
    // while sharing and copying pass it on exactly as stored.
    user->InviteCode = "ab12cd";
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Label(view->InviteCodeText), "AB12CD");
    Tap("Invite");
    std::vector<std::string> shared;
    // The helper records other calls too, so they are filtered by method. A call without an
    // argument is kept as "-", so it fails the comparison instead of passing as empty text.
    for (const auto& call : platform::AndroidHelper::Calls())
        if (call.method == "sharedInviteLink") shared.push_back(call.argument.value_or("-"));
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(Json::parse(shared[0]),
              (Json{{"title", "Pawnline Test"}, {"content", "Play Pawnline with me  https://go.example/ab12cd"}}));

    Tap("Copy");
    EXPECT_EQ(tipTexts, std::vector<std::string>{"Copied"}) << "the tip comes before the copy";
    std::vector<std::string> copied;
    for (const auto& call : platform::AndroidHelper::Calls())
        if (call.method == "copyTextToClipboard") copied.push_back(call.argument.value_or("-"));
    EXPECT_EQ(copied, std::vector<std::string>{"ab12cd"});
}

TEST_F(InvitesPopupViewTest, TheSampleTemplatesOpenTheScreenWithItsRowsAndCodePanel) {
    // The two row addresses are the ones SetUp filled with built templates, so the sample files
    // have to be put there before the pop-up opens and loads them.
    for (const char* address : {"InvitesPopup", "InviterRewardItem", "FriendRewardItem"}) {
        const std::string path = std::string("Invites/Templates/") + address;
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    Design();
    Player(FourFriends());
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Label(view->Invite10Count), "3");
    EXPECT_EQ(view->InviterRows().size(), 2u);
    // The taps go by path, so the sample screen has to keep the node names RewardsTab and Copy at
    // its top level.
    Tap("RewardsTab");
    EXPECT_TRUE(Active(view->InputCodePanel));
    EXPECT_EQ(view->FriendRows().size(), 2u);
    Tap("Copy");
    EXPECT_EQ(platform::AndroidHelper::CallCount("copyTextToClipboard"), 1u);
}

TEST_F(InvitesPopupViewTest, ThePlayersOwnCodeReachesTheCommonErrorHandlingAndIsNotSent) {
    testsupport::LoadLanguage({"error_31000=That is your own code\n"});
    AnyDataChangeListener::EnterGameBefore = true;
    // No HUD here: the recovery's scene switch goes nowhere.
    auto hudSceneChange = std::exchange(RespondFeatureHooks::HudChangeSceneEvent, nullptr);
    // The listener is what turns the failed command into a tip on screen.
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    Design();
    Player();
    InvitesPopupView* view = Open();
    ASSERT_NE(view, nullptr);
    Tap("RewardsTab");
    // The panel makes this AB12CD, which fits the pattern, so the refusal comes from the command
    // and takes the route of a general error.
    view->InputCodePanel.Get()->GetComponent<InviteCodeInputPanel>()->InviteCodeInput.Get()->SetText("ab12cd");
    Tap("InputPanel/Confirm");
    h.StepFrames(3);
    EXPECT_EQ(tipTexts, std::vector<std::string>{"That is your own code"});
    EXPECT_TRUE(Sent("commit_inviter_code").empty());
    // Neither TearDown resets these statics, so the test that sets them up also clears them.
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
    RespondFeatureHooks::HudChangeSceneEvent = std::move(hudSceneChange);
}

}  // namespace
