// The war screens under the UI fixture against the loopback game server: the sign-up list and the super match
// opened by name, the settlement through the forced pop-up queue from a pushed war result and opened directly
// for its cases, and the battle information and message panels on templates built in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/alliance/screens/AlliancePopInfos.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/commands/AllianceWarUserCommands.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "features/alliancewar/screens/AllianceWarPopupViews.h"
#include "features/alliancewar/screens/AllianceWarSettlementView.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"
#include "features/alliancewar/screens/tests/WarScreensFixture.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/AssetCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/boot/SceneController.h"
#include "testsupport/TestData.h"
#include "ui/forcepopup/ForcePopCommands.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace alliancewar_screens_test {
namespace war_screens_test {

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

// Binds a text field to the engine::Text at a path counted from the root of the template.
Json Text(const std::string& path) { return Ref(path, "engine::Text"); }
// Completes the template of a whole screen: the root carries the view component, and a "Close"
// button is added both as a node and as the single entry of CloseButtons. The tests leave a screen
// by tapping "Close" under its path. The children must be a JSON array.
Json Screen(const std::string& name, const std::string& type, Json fields, Json children) {
    fields["CloseButtons"] = Json::array({Ref("Close", "engine::Button")});
    children.push_back(ButtonNode("Close", 450, 850));
    return Template(Node(name, 0, 0, Json::array({{{"type", type}, {"fields", fields}}}), std::move(children)));
}
// A bare slider without handle or fill; the tests read nothing but its value.
Json Slider(const std::string& name) { return Node(name, 0, 0, Json::array({{{"type", "engine::Slider"}}})); }
// Gives a node a width and a height. The ranking list needs them, for it places rows inside a
// visible area, whereas the other nodes of these templates do without a size.
Json Sized(Json node, float w, float hgt) {
    node["rect"]["sizeDelta"] = {w, hgt};
    return node;
}

// The rows go to "Content/Rows" and the count stands beside them, so the child count of "Rows" is
// the number of listed members. "Wait" is a sibling of "Content", which lets one be hidden while
// the other is shown.
Json SignUpListTemplate() {
    return Screen("AllianceWarSignUpListPopupView", "AllianceWarSignUpListPopupView",
                  {{"SignUpNumberText", Text("Content/Count")},
                   {"Content", Ref("Content")},
                   {"MembersContent", Ref("Content/Rows")},
                   {"WaitMask", Ref("Wait")}},
                  Json::array({Node("Content", 0, 0, Json::array(), Json::array({TextNode("Count"), Node("Rows")})),
                               Node("Wait")}));
}

// Builds the super match screen with a working scroll list, because one of the tests looks at the
// rows the list produces.
Json SuperMatchTemplate() {
    // The pattern of a ranking row, 100 high. In a list 1000 high both rows of the ranking test
    // fit into view without scrolling.
    Json card = Sized(Node("LeaderboardItemCard", 0, 0,
                           Json::array({{{"type", "LeaderBoardItemCardView"},
                                         {"fields",
                                          {{"RankText", Text("Ranking/LeaderboardItemCard/Rank")},
                                           {"NameText", Text("Ranking/LeaderboardItemCard/Name")}}}}}),
                           Json::array({TextNode("Rank"), TextNode("Name")})),
                      600, 100);
    // Only the copies made by the list are to be seen, so the pattern itself is inactive.
    card["active"] = false;
    // The image, the scroll rect and the loop list share one node. The scroll rect moves
    // "Ranking/Content" vertically only, and the list puts its rows there, which is where the
    // tests count them.
    Json list = Sized(
        Node("Ranking", 0, 0,
             Json::array({{{"type", "engine::Image"}},
                          {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("Ranking/Content")}, {"horizontal", false}}}},
                          {{"type", "engine::LoopListView"},
                           {"fields", {{"itemTemplates", Json::array({Ref("Ranking/LeaderboardItemCard")})}}}}}),
             Json::array({Sized(Node("Content"), 600, 1000), card})),
        600, 1000);
    // The order of RewardChest carries meaning: index 0 is the chest that can be claimed, 1 the
    // locked one and 2 the one shown outside the super match. The chest numbers in the cases below
    // are these indices.
    return Screen("AllianceWarSuperMatchPopupView", "AllianceWarSuperMatchPopupView",
                  {{"InSuperAlliance", Ref("In")},
                   {"NotInSuperAlliance", Ref("NotIn")},
                   {"RankingList", Ref("Ranking", "engine::LoopListView")},
                   {"ProcessSlider", Ref("Bar", "engine::Slider")},
                   {"ProcessText", Text("BarText")},
                   {"RewardChest", Json::array({Ref("Chests/Ready"), Ref("Chests/Locked"), Ref("Chests/Out")})},
                   {"RewardChestBtn", Ref("ChestButton", "engine::Button")}},
                  Json::array({Node("In"), Node("NotIn"), list, Slider("Bar"), TextNode("BarText"),
                               Node("Chests", 0, 0, Json::array(),
                                    Json::array({Node("Ready"), Node("Locked"), Node("Out")})),
                               ButtonNode("ChestButton", 0, -600)}));
}

// Builds the settlement screen with "Result" left empty, because the banner for the outcome is a
// template of its own that the screen puts there. The name and score of each best player are
// children of that player's button, so their paths run through "Partner" and "Enemy".
Json SettlementTemplate() {
    Json fields = {{"MyAllianceNameText", Text("MyName")},
                   {"MyAllianceScoreText", Text("MyScore")},
                   {"MyAllianceFlagImage", Ref("MyFlag", "engine::Image")},
                   {"MyAllianceIconImage", Ref("MyIcon", "engine::Image")},
                   {"EnemyAllianceNameText", Text("EnemyName")},
                   {"EnemyAllianceScoreText", Text("EnemyScore")},
                   {"EnemyAllianceFlagImage", Ref("EnemyFlag", "engine::Image")},
                   {"EnemyAllianceIconImage", Ref("EnemyIcon", "engine::Image")},
                   {"ResultContent", Ref("Result")},
                   {"BestPartnerTouchButton", Ref("Partner", "engine::Button")},
                   {"BestPartnerPlayerNameText", Text("Partner/Name")},
                   {"BestPartnerPlayerContributionText", Text("Partner/Score")},
                   {"BestEnemyTouchButton", Ref("Enemy", "engine::Button")},
                   {"BestEnemyPlayerNameText", Text("Enemy/Name")},
                   {"BestEnemyPlayerContributionText", Text("Enemy/Score")},
                   {"ScoreSlider", Ref("Bar", "engine::Slider")},
                   {"RewardUiYield", Ref("Rewards", "UiYield")}};
    return Screen("AllianceWarSettlementView", "AllianceWarSettlementView", fields,
                  Json::array({TextNode("MyName"), TextNode("MyScore"), ImageNode("MyFlag"), ImageNode("MyIcon"),
                               TextNode("EnemyName"), TextNode("EnemyScore"), ImageNode("EnemyFlag"),
                               ImageNode("EnemyIcon"), Node("Result"),
                               ButtonNode("Partner", -300, -400, Json::array({TextNode("Name"), TextNode("Score")})),
                               ButtonNode("Enemy", 300, -400, Json::array({TextNode("Name"), TextNode("Score")})),
                               Slider("Bar"), Node("Rewards", 0, 0, Json::array({{{"type", "UiYield"}}}))}));
}

// The battle information panel and the message panel side by side, every field bound.
Json PanelsTemplate() {
    // Both panels belong to one template whose root is "Panels", so the paths of this panel all
    // start with its node name.
    const std::string p = "Info/";
    Json info = {{"ScoreSlider", Ref(p + "Slider", "engine::Slider")},
                 {"MyAllianceScoreText", Text(p + "MyScore")},
                 {"MyAllianceNameText", Text(p + "MyName")},
                 {"MyAllianceFlagImage", Ref(p + "MyFlag", "engine::Image")},
                 {"MyAllianceIconImage", Ref(p + "MyIcon", "engine::Image")},
                 {"OtherAllianceScoreText", Text(p + "OtherScore")},
                 {"OtherAllianceNameText", Text(p + "OtherName")},
                 {"OtherAllianceFlagImage", Ref(p + "OtherFlag", "engine::Image")},
                 {"OtherAllianceIconImage", Ref(p + "OtherIcon", "engine::Image")},
                 {"OtherAllianceButton", Ref(p + "Other", "engine::Button")},
                 {"MyAllianceEnergyPanel", Ref(p + "MyEnergy")},
                 {"MyAllianceEnergyText", Text(p + "MyEnergy/Text")},
                 {"OtherAllianceEnergyPanel", Ref(p + "OtherEnergy")},
                 {"OtherAllianceEnergyText", Text(p + "OtherEnergy/Text")},
                 {"BuffPanel", Ref(p + "Buff")},
                 {"SuperBuff1Panel", Ref(p + "Super1")},
                 {"SuperBuff2Panel", Ref(p + "Super2")},
                 {"BaseInfoPanel", Ref(p + "Base")},
                 {"InfoPanel", Ref(p + "Base/Info")},
                 {"TipText", Text(p + "Base/Info/Tip")},
                 {"CountDown", Ref(p + "Base/Info/CountDown", "ShowTimeText")},
                 {"ResultPanel", Ref(p + "Result")},
                 {"WinPanel", Ref(p + "Result/Win")},
                 {"FailPanel", Ref(p + "Result/Fail")},
                 {"DownTimePanel", Ref(p + "Result/Draw")}};
    // "Result" and "Base" are siblings, so the outcome can be shown while the base part with its
    // tip and countdown is hidden. The tip and the countdown lie one level deeper, under
    // "Base/Info", and can therefore be hidden without the rest of "Base".
    Json infoNode = Node(
        "Info", 0, 300, Json::array({{{"type", "GvgBattleInfo"}, {"fields", info}}}),
        Json::array({Slider("Slider"), TextNode("MyScore"), TextNode("MyName"), ImageNode("MyFlag"),
                     ImageNode("MyIcon"), TextNode("OtherScore"), TextNode("OtherName"), ImageNode("OtherFlag"),
                     ImageNode("OtherIcon"), ButtonNode("Other", 300, 300),
                     Node("MyEnergy", 0, 0, Json::array(), Json::array({TextNode("Text")})),
                     Node("OtherEnergy", 0, 0, Json::array(), Json::array({TextNode("Text")})), Node("Buff"),
                     Node("Super1"), Node("Super2"),
                     Node("Base", 0, 0, Json::array(),
                          Json::array({Node("Info", 0, 0, Json::array(),
                                            Json::array({TextNode("Tip"), TimerNode("CountDown")}))})),
                     Node("Result", 0, 0, Json::array(), Json::array({Node("Win"), Node("Fail"), Node("Draw")}))}));
    // Four clearly different colours, green and red for names, blue and yellow for scores, so a
    // test can tell from the colour alone which field was applied to a text.
    Json card = Node("Card", 0, 0,
                     Json::array({{{"type", "GvgSimpleMessageItemCard"},
                                   {"fields",
                                    {{"AttackPlayerText", Text("Messages/Card/Attack")},
                                     {"DefensePlayerText", Text("Messages/Card/Defense")},
                                     {"ScoreText", Text("Messages/Card/Score")},
                                     {"MyTeamNameColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                                     {"EnemyNameColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                                     {"MyTeamScoreColor", {{"r", 0}, {"g", 0}, {"b", 1}, {"a", 1}}},
                                     {"EnemyScoreColor", {{"r", 1}, {"g", 1}, {"b", 0}, {"a", 1}}}}}}}),
                     Json::array({TextNode("Attack"), TextNode("Defense"), TextNode("Score")}));
    // A pattern for the rows, hidden so that it does not count as a message.
    card["active"] = false;
    // ShowNumber limits the panel to five rows. The message test feeds it twelve records to see
    // the other seven left out.
    Json messages = Node("Messages", 0, -300,
                         Json::array({{{"type", "GvgBattleMessagePanel"},
                                       {"fields",
                                        {{"ShowNumber", 5},
                                         {"Button", Ref("Messages/Open", "engine::Button")},
                                         {"Content", Ref("Messages/Rows")},
                                         {"Templates", Ref("Messages/Card", "GvgSimpleMessageItemCard")}}}}}),
                         Json::array({ButtonNode("Open", 0, -500), Node("Rows"), card}));
    return Template(Node("Panels", 0, 0, Json::array(), Json::array({infoNode, messages})));
}

// Adds the screen templates and the helpers for reading them to the war fixture. Screens are
// opened through Show, while the two battle panels, which are not screens, are made on first use
// by Panels and read through Info, PanelActive and PanelText.
class WarScreensTest : public WarScreensFixture {
protected:
    void SetUp() override {
        WarScreensFixture::SetUp();
        // The component registry is shared by the whole process and keeps its entries between
        // tests, so the type is registered only if no earlier test has done it.
        if (!engine::ComponentRegistry::Instance().Find("LeaderBoardItemCardView"))
            LeaderBoardItemCardView::RegisterType();
        RegisterForcePopCommands();
        // Appends a further flag. A bye is expected to show Flag2, while the rival with flag "1"
        // shows Flag1, so the two cases can be told apart by the sprite address.
        data.Setting.Alliance->FlagArr.push_back("Alliance/Sprites/Flag2");
        // The flags and icons the screens may show have to exist as content; the tests then
        // compare only their addresses.
        for (const char* sprite : {"Alliance/Sprites/Flag0", "Alliance/Sprites/Flag1", "Alliance/Sprites/Flag2",
                                   "Alliance/Sprites/Icon0", GvgBattleInfo::DefaultFlagPath})
            h.Content().Put(sprite, "sprite");
        h.Content().Put(RegisteredViewPath(AllianceWarSignUpListPopupView::Name), SignUpListTemplate().dump());
        h.Content().Put(RegisteredViewPath(AllianceWarSuperMatchPopupView::Name), SuperMatchTemplate().dump());
        h.Content().Put(RegisteredViewPath(AllianceWarSettlementView::Name), SettlementTemplate().dump());
        // The banner's root node is named after the last part of its path, the text behind the
        // last slash. The settlement test recognises the banner by this name, for example
        // "ResultWin". A path without a slash would be used whole, since npos + 1 is 0.
        for (const char* banner : {AllianceWarSettlementView::WinBannerPath, AllianceWarSettlementView::DrawBannerPath,
                                   AllianceWarSettlementView::FailBannerPath})
            h.Content().Put(banner, Template(Node(std::string(banner).substr(std::string(banner).rfind('/') + 1))).dump());
        // These three are only checked for being open and for the parameter they receive, so empty
        // templates will do.
        for (const char* name : {"SuperAllianceWarChestPopupView", "PlayerInfoPopupView", "GVGMessagePopupView"})
            ui->AddScreenTemplate(name);
    }
    void TearDown() override {
        // The kinds are static and would otherwise still be there for the next test.
        ForcePopupKinds::Clear();
        WarScreensFixture::TearDown();
    }

    // Opens a screen by name and waits until it is drawn.
    void Show(const std::string& name, UiLayerEnum layer, std::any param = {}) {
        ui->Manager().ShowUi(name, std::move(param));
        // Only the Normal layer is told apart; any other value is looked for under "Popup/".
        const std::string path = (layer == UiLayerEnum::Normal ? "Normal/" : "Popup/") + name;
        // Loading takes an unknown number of frames, so the screen is awaited by its path. The
        // frames after it let the contents be filled in before they are read.
        ASSERT_TRUE(h.RunUntil([&] { return Active(path); })) << name;
        h.StepFrames(3);
    }
    float SliderAt(const std::string& path) { return Find(path)->GetComponent<engine::Slider>()->Value(); }
    std::string SpriteAt(const std::string& path) {
        const engine::Image* image = Find(path)->GetComponent<engine::Image>();
        return image->sprite.address;
    }
    // A war result pop-up record as the server pushes it.
    static Json WarResult(Json war) {
        // Type 2 is also the key under which the pushed record is found in ForcePopDic and the id
        // with which it is deleted.
        return {{"type", 2}, {"heroes", Json::object()}, {"troops", Json::object()}, {"alliance_war", std::move(war)}};
    }
    // Reads the record from JSON the way a reply is read and does not set members one by one, so a
    // field left out in a test keeps its default.
    static std::shared_ptr<ForcePop> Pop(const Json& record) {
        auto pop = std::make_shared<ForcePop>();
        record_json::ReadChecked(record, *pop);
        return pop;
    }
    // Makes the panels on the first call and returns the same node afterwards. Cases in a loop
    // therefore work on one panel that still shows the previous case, so a part that is not
    // switched back shows up as a failure.
    engine::Node* Panels() {
        if (!panels_) {
            h.Content().Put("Test/WarPanels", PanelsTemplate().dump());
            panels_ = Instance("Test/WarPanels");
        }
        return panels_;
    }
    // The template at the address, loaded and made under the Base layer.
    engine::Node* Instance(const std::string& address) {
        // Loading is asynchronous: frames are run while the status is Pending. The result of
        // RunUntil is not needed, as the status checked next covers a timeout as well as an error.
        engine::AssetHandle handle = h.Assets().Load(address, engine::AssetKind::Template);
        h.RunUntil([&] { return handle.Status() != engine::LoadStatus::Pending; });
        EXPECT_EQ(handle.Status(), engine::LoadStatus::Succeeded) << address << ": " << handle.Error();
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported by the EXPECT and then leaves with null.
        if (handle.Status() != engine::LoadStatus::Succeeded) return nullptr;
        return h.Engine().Instantiate(handle.GetTemplate(), ui->Layer(UiLayerEnum::Base));
    }
    GvgBattleInfo* Info() { return Panels()->Find("Info")->GetComponent<GvgBattleInfo>(); }
    // Runs some frames after the refresh, so that what the panel starts in it can take effect
    // before the checks. The flag chooses between the form for the hall and the form for the map.
    void RefreshInfo(bool hallForm) {
        Info()->RefreshView(hallForm);
        h.StepFrames(3);
    }
    bool PanelActive(const std::string& path) { return Panels()->Find(path)->ActiveInHierarchy(); }
    std::string PanelText(const std::string& path) { return Panels()->Find(path)->GetComponent<engine::Text>()->text; }

    // Not owned here; the node belongs to the engine's Base layer. It is null until Panels is
    // called, and each test starts with a new fixture object and so with null.
    engine::Node* panels_ = nullptr;
};

}  // namespace

TEST_F(WarScreensTest, TheSignUpListShowsTheSignedMembersByPositionAndCountsEveryMember) {
    Join(Phase::Matching);
    // Holds back the reply to one request. It has to be set before the screen opens, because
    // opening sends the request and the waiting state is visible only until the reply arrives.
    server->AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "get_alliance_war_info"));
    // The ids are in neither the order of the members nor that of the positions, and "gone" is not
    // among the three members.
    ServeWarInfo({{"sign_up_player_ids", {"p2", "gone", "p1"}}});
    Show(AllianceWarSignUpListPopupView::Name, UiLayerEnum::Popup);
    const std::string list = "Popup/AllianceWarSignUpListPopupView/";
    // The request reaches the server outside the frame loop, hence the wait with a real time
    // limit. After it the reply is certainly held, and the mask can be read.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Active(list + "Wait"));
    EXPECT_FALSE(Active(list + "Content"));

    server->ReleaseHeld();
    SettleAll();
    h.StepFrames(3);
    EXPECT_FALSE(Active(list + "Wait"));
    // Three ids came and two of them are members, out of three members in all. The pattern
    // "{0}/{1}" set by the fixture makes both numbers readable.
    EXPECT_EQ(TextAt(list + "Content/Count"), "2/3") << "a player no longer a member is not listed";
    engine::Node* rows = Find(list + "Content/Rows");
    ASSERT_EQ(rows->ChildCount(), 2u);
    // The fetched positions are "0" for p1 and "2" for p2, so p1 comes first although the reply
    // names p2 first.
    EXPECT_EQ(rows->Child(0)->Find("Name")->GetComponent<engine::Text>()->text, "n-p1") << "position 0 first";
    EXPECT_EQ(rows->Child(1)->Find("Name")->GetComponent<engine::Text>()->text, "n-p2");
    // The listing writes into the member records of the alliance itself, so its effects can be
    // seen there and not only in the rows. p1 is the player, and even so the mark is cleared; the
    // ranks count from 1 in listed order.
    const std::shared_ptr<MemberData> own = *alliance->AllianceMemberData.get("p1");
    EXPECT_FALSE(own->IsMyself) << "every listed record is marked not own";
    EXPECT_EQ(own->RankInAlliance, 1);
    EXPECT_EQ((*alliance->AllianceMemberData.get("p2"))->RankInAlliance, 2);
    EXPECT_EQ(TakeRequests(), (Trace{R"(get_alliance_war_info {"player_id":"p1"})"})) << "one request per opening";
}

TEST_F(WarScreensTest, TheSuperMatchShowsTheExcessAndOneChestNodeAndOpensTheChestOnlyWhenReady) {
    struct Case {
        const char* what;
        Json info;
        float bar;
        std::string text;
        bool in;
        int chest;
        bool opens;  // the chest button follows the claim rule alone
    };
    // The bar and the text take the score above the price of the chest: 130 against 100 gives
    // 30/100 and 0.3, while 40 is still below it and stays 40/100. That chest is not open although
    // the reply allows the claim. With a price of 0 the bar is full and nothing is divided by
    // zero. Outside the super match the third node is shown, and the button still opens, since it
    // follows the claim rule alone.
    const std::vector<Case> cases = {
        {"ready", {{"is_super", true}, {"super_treasure_score", 130}, {"sp_chest_points", 100},
                   {"super_treasure_can_claim", true}}, 0.3f, "30/100", true, 0, true},
        {"claimed", {{"is_super", true}, {"super_treasure_score", 130}, {"sp_chest_points", 100},
                     {"super_treasure_can_claim", true}, {"super_treasure_is_claim", true}}, 0.3f, "30/100", true, 1, false},
        {"not full", {{"is_super", true}, {"super_treasure_score", 40}, {"sp_chest_points", 100},
                      {"super_treasure_can_claim", true}}, 0.4f, "40/100", true, 1, false},
        {"outside the super match", {{"is_super", false}, {"super_treasure_score", 130}, {"sp_chest_points", 100},
                                     {"super_treasure_can_claim", true}}, 0.3f, "30/100", false, 2, true},
        {"a chest without cost", {{"is_super", true}, {"sp_chest_points", 0}}, 1.0f, "0/0", true, 1, false},
    };
    Join(Phase::Fighting);
    const std::string view = "Normal/AllianceWarSuperMatchPopupView/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServeWarInfo(c.info);
        // Fetches the war info before the screen is opened, so each case opens on its own values
        // and not on those of the case before.
        std::make_shared<GetAllianceWarInfoCommand>(Now(), alliance)->Execute();
        SettleAll();
        // An empty ranking, because this test looks at the chest; the rows have a test of their
        // own.
        server->Reply("get_super_alliance_info", Json{{"alliance_rank_list", Json::array()}});
        Show(AllianceWarSuperMatchPopupView::Name, UiLayerEnum::Normal, std::string("1"));
        SettleAll();
        // Only the last request is compared, as the fetch of the war info above is recorded too.
        EXPECT_EQ(TakeRequests().back(), R"(get_super_alliance_info {"player_id":"p1"})");
        EXPECT_FLOAT_EQ(SliderAt(view + "Bar"), c.bar);
        EXPECT_EQ(TextAt(view + "BarText"), c.text);
        EXPECT_EQ(Active(view + "In"), c.in);
        EXPECT_EQ(Active(view + "NotIn"), !c.in);
        // Runs over all three nodes, so a second chest node left active from the previous case
        // would be noticed.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Active(view + "Chests/" + std::vector<std::string>{"Ready", "Locked", "Out"}[i]), i == c.chest);
        EXPECT_EQ(Find(view + "Ranking/Content")->ChildCount(), 0u) << "an empty ranking leaves the list untouched";
        Tap(view + "ChestButton");
        EXPECT_EQ(Open("SuperAllianceWarChestPopupView"), c.opens);
        if (Open("SuperAllianceWarChestPopupView")) {
            // The chest pop-up is opened for the player's own alliance, whose id travels as a
            // std::string.
            EXPECT_EQ(std::any_cast<std::string>(ui->Screen("SuperAllianceWarChestPopupView")->LastParam), "a7");
            // ClosePath includes the canvas, while Tap expects a path below it, so the leading
            // "UiCanvas/" is cut off by its length. The pop-up has to be closed, or it would still
            // count as open in the next case.
            Tap(ui->ClosePath("SuperAllianceWarChestPopupView").substr(std::string("UiCanvas/").size()));
        }
        Tap(view + "Close");
        h.StepFrames(2);
    }
}

TEST_F(WarScreensTest, TheSuperMatchRankingFillsItsRowsAndAClaimUpdatesTheChest) {
    Join(Phase::Fighting);
    ServeWarInfo({{"is_super", true}, {"super_treasure_score", 130}, {"sp_chest_points", 100},
                  {"super_treasure_can_claim", true}});
    std::make_shared<GetAllianceWarInfoCommand>(Now(), alliance)->Execute();
    SettleAll();
    // The scores come as text in this reply. The rows are expected in the order in which the
    // server sends them.
    server->Reply("get_super_alliance_info",
                  Json{{"alliance_rank_list", {{{"id", "a1"}, {"name", "First"}, {"score", "90"}},
                                               {{"id", "a7"}, {"name", "Rooks"}, {"score", "80"}}}}});
    const std::string view = "Normal/AllianceWarSuperMatchPopupView/";
    Show(AllianceWarSuperMatchPopupView::Name, UiLayerEnum::Normal, std::string("1"));
    SettleAll();
    h.StepFrames(3);
    engine::Node* rows = Find(view + "Ranking/Content");
    ASSERT_EQ(rows->ChildCount(), 2u);
    EXPECT_EQ(rows->Child(0)->Find("Name")->GetComponent<engine::Text>()->text, "First");
    EXPECT_EQ(rows->Child(1)->Find("Name")->GetComponent<engine::Text>()->text, "Rooks");
    // The starting point for the second half: 130 of 100 points, allowed and not yet claimed.
    ASSERT_TRUE(Active(view + "Chests/Ready"));

    // A claim elsewhere (the super chest pop-up) updates the chest from the mirror.
    server->Reply("claim_alliance_war_super_treasure_reward",
                  Json{{"yield_result", R"([["u", ["p-gem", 5]], ["u", ["p-gem", 1]]])"}});
    // The command is run directly while the screen stays open, so the change from "Ready" to
    // "Locked" can only come from the screen following the data and not from a new opening.
    std::make_shared<ClaimAllianceWarSuperTreasureRewardCommand>(Now(), user)->Execute();
    SettleAll();
    EXPECT_TRUE(Active(view + "Chests/Locked")) << "claimed";
}

TEST_F(WarScreensTest, APushedWarResultIsStoredAndItsSettlementDeletesTheRecord) {
    Join(Phase::End);
    // Set up before the push below, which the client has to be listening for.
    Listen();
    ServeWarInfo({{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 1}});
    // A won war with 9 to 1. The best enemy has a name and a score but an empty id, so the screen
    // can show the entry while there is no player to open.
    PushAndSettle("push_force_pop",
                  Json{{"force_pop",
                        WarResult({{"target_score", 1},
                                   {"alliance_score", 9},
                                   {"target_alliance", {{"id", "a9"}, {"alliance_name", "Rivals"}, {"flag", "1"}, {"icon", "0"}}},
                                   {"best_player", {{"id", "p2"}, {"nickname", "n-p2"}, {"score", 7}}},
                                   {"best_target_player", {{"id", ""}, {"nickname", "ghost"}, {"score", 4}}},
                                   {"alliance_war_result", 0},
                                   {"alliance_chest_score", 120},
                                   {"alliance_war_participation", 3}})}});
    // The push has to be stored under its type before anything is shown; the pointer is also
    // needed for the copy made below.
    ASSERT_TRUE(user->ForcePopDic && user->ForcePopDic->get(2));
    SettleAll();
    // The arrival of a war result makes the client fetch the war info once more, with no screen
    // open yet.
    EXPECT_EQ(TakeRequests(), (Trace{R"(get_alliance_war_info {"player_id":"p1"})"})) << "the war info again";
    // The settlement's forced entry opens the screen with the stored record.
    ui->Manager().ShowUi(AllianceWarSettlementView::Name, std::make_shared<ForcePop>(*user->ForcePopDic->get(2)));
    const std::string view = "Normal/AllianceWarSettlementView/";
    ASSERT_TRUE(h.RunUntil([&] { return Active(view); }));
    SettleAll();
    h.StepFrames(3);
    // The screen was given a copy of the record, so it can still fill its texts after the stored
    // one has been removed. The server is told in the same step, with the type as the id.
    EXPECT_FALSE(user->ForcePopDic->get(2)) << "deleted when the screen receives it";
    EXPECT_EQ(TakeRequests(), (Trace{R"(delete_force_pop {"player_id":"p1","id":"2"})"}));
    EXPECT_EQ(TextAt(view + "MyName"), "Rooks");
    EXPECT_EQ(TextAt(view + "MyScore"), "9");
    EXPECT_EQ(TextAt(view + "EnemyName"), "Rivals");
    EXPECT_EQ(TextAt(view + "EnemyScore"), "1");
    // The flag "1" of the opponent is turned into the sprite with that number.
    EXPECT_EQ(SpriteAt(view + "EnemyFlag"), "Alliance/Sprites/Flag1");
    EXPECT_TRUE(Active(view + "EnemyIcon"));
    EXPECT_FLOAT_EQ(SliderAt(view + "Bar"), 0.8f) << "9 of 10 held at the upper limit";
    EXPECT_TRUE(Active(view + "Result/ResultWin"));
    EXPECT_EQ(TextAt(view + "Partner/Name"), "n-p2");
    EXPECT_EQ(TextAt(view + "Partner/Score"), "7");

    // The enemy's button comes first, because after the partner's tap the pop-up would be open
    // anyway and the check would say nothing.
    Tap(view + "Enemy");
    EXPECT_FALSE(Open("PlayerInfoPopupView")) << "no player behind an empty id";
    Tap(view + "Partner");
    EXPECT_TRUE(Open("PlayerInfoPopupView"));
    Tap(ui->ClosePath("PlayerInfoPopupView").substr(std::string("UiCanvas/").size()));
}

TEST_F(WarScreensTest, TheSettlementShowsAByeAsAWinAndClampsTheBar) {
    struct Case {
        const char* what;
        int result;
        int own, enemy;
        float bar;
        const char* banner;
    };
    Join(Phase::End);
    const std::string view = "Normal/AllianceWarSettlementView/";
    // Result 4 is a bye and shows the win banner, 2 is a defeat, 1 a draw, and 3 has no banner.
    // The bar is the own share of both scores, held between 0.2 and 0.8: 5 to 0 gives 1 and
    // becomes 0.8, 1 to 9 gives 0.1 and becomes 0.2, 3 to 1 gives 0.75 and stays. Two zeros give
    // 0.5.
    for (const Case& c : {Case{"a bye", 4, 5, 0, 0.8f, "ResultWin"}, Case{"a bye without score", 4, 0, 0, 0.5f, "ResultWin"},
                          Case{"lost 1 to 9", 2, 1, 9, 0.2f, "ResultFail"}, Case{"drawn 0 to 0", 1, 0, 0, 0.5f, "ResultDraw"},
                          Case{"no result", 3, 3, 1, 0.75f, nullptr}}) {
        SCOPED_TRACE(c.what);
        // Opened directly with a record as parameter, without the stored one. The best enemy is
        // left out, which is why the score under "Enemy" is "0" in each case.
        Show(AllianceWarSettlementView::Name, UiLayerEnum::Normal,
             Pop(WarResult({{"target_score", c.enemy},
                            {"alliance_score", c.own},
                            {"target_alliance", {{"id", "a9"}, {"alliance_name", "Rivals"}, {"flag", "1"}, {"icon", "0"}}},
                            {"best_player", {{"id", "p2"}, {"nickname", "n-p2"}, {"score", 7}}},
                            {"alliance_war_result", c.result}})));
        SettleAll();
        h.StepFrames(3);
        // The record names an opponent and a best partner for a bye as well. The checks below
        // expect the screen to ignore both and show empty names, zeros and no icon.
        const bool bye = c.result == 4;
        EXPECT_FLOAT_EQ(SliderAt(view + "Bar"), c.bar);
        engine::Node* result = Find(view + "Result");
        // Exactly one banner, so a banner from the previous opening must not remain beside the new
        // one, and without a banner the node is empty.
        ASSERT_EQ(result->ChildCount(), c.banner ? 1u : 0u);
        if (c.banner) {
            EXPECT_EQ(result->Child(0)->Name(), c.banner);
        }
        EXPECT_EQ(TextAt(view + "EnemyName"), bye ? "" : "Rivals");
        EXPECT_EQ(TextAt(view + "EnemyScore"), bye ? "0" : std::to_string(c.enemy));
        EXPECT_EQ(SpriteAt(view + "EnemyFlag"), bye ? "Alliance/Sprites/Flag2" : "Alliance/Sprites/Flag1");
        EXPECT_EQ(Active(view + "EnemyIcon"), !bye);
        EXPECT_EQ(TextAt(view + "Partner/Name"), bye ? "" : "n-p2");
        EXPECT_EQ(TextAt(view + "Partner/Score"), bye ? "0" : "7");
        EXPECT_EQ(TextAt(view + "Enemy/Score"), "0");
        EXPECT_TRUE(Find(view + "Rewards")->GetComponent<UiYield>()->YieldItems().empty()) << "no reward";
        Tap(view + "Close");
        h.StepFrames(2);
    }
}

TEST(GvgScoreBarTest, TheBarIsEvenForTwoZerosAndHeldBetweenTwoAndEightTenths) {
    struct Case {
        int32_t own, enemy;
        float bar;
    };
    for (const Case& c : {Case{0, 0, 0.5f}, Case{100, 0, 0.8f}, Case{1, 99, 0.2f}, Case{9, 1, 0.8f}, Case{3, 1, 0.75f},
                          Case{0, 7, 0.2f}}) {
        SCOPED_TRACE(std::to_string(c.own) + ":" + std::to_string(c.enemy));
        EXPECT_FLOAT_EQ(GvgBattleInfoModelView::ScoreBar(c.own, c.enemy), c.bar);
    }
}

TEST_F(WarScreensTest, TheBattleInfoShowsEachPhasesPartsOpponentAndCountdown) {
    Join(Phase::Preparation);
    struct Case {
        const char* what;
        Phase phase;
        Json info;
        bool result, base, energy, info_;
        std::string tip;
        int64_t seconds;
        std::string other;
        bool otherIcon;
    };
    const Json rival = {{"id", "a9"}, {"alliance_name", "Rivals"}, {"flag", "1"}, {"icon", "0"}};
    // An opponent that exists but has neither name nor icon. The panel is expected to write "？？？"
    // and hide the icon, just as for a bye, where there is no opponent at all.
    const Json nameless = {{"id", "a9"}, {"alliance_name", ""}, {"flag", "1"}, {"icon", ""}};
    // The seconds follow from the moments of TimeOf: 1500 to the fight at 2000, 2500 to its end at
    // 3000, and 3500 to the end of the round at 4000 leave 500 each. At the end of the war the
    // result decides: with one, the outcome replaces tip and countdown; without one, the countdown
    // to the end of the round is shown.
    const std::vector<Case> cases = {
        {"a bye in preparation", Phase::Preparation,
         {{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 2}, {"self_score", 4}}, false, true, false,
         true, "~gvg_war_start_cd", 500, "？？？", false},
        {"fighting, an opponent without name or icon", Phase::Fighting,
         {{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 1}, {"target_alliance_summary", nameless},
          {"self_war_tickets", 6}, {"target_war_tickets", 8}},
         false, true, true, true, "~gvg_war_end_cd", 500, "？？？", false},
        {"the end with a result", Phase::End,
         {{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 1}, {"target_alliance_summary", rival},
          {"alliance_war_result", "0"}, {"self_war_tickets", 6}, {"target_war_tickets", 8}},
         true, false, true, false, "", 0, "Rivals", true},
        {"the end without a result", Phase::End,
         {{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 1}, {"target_alliance_summary", rival},
          {"self_war_tickets", 6}, {"target_war_tickets", 8}},
         false, false, true, true, "~gvg_round_end_cd", 500, "Rivals", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock is set before the fetch and the refresh, because the phase and the remaining
        // seconds are both worked out from the current time.
        SetTime(TimeOf(c.phase));
        ServeWarInfo(c.info);
        std::make_shared<GetAllianceWarInfoCommand>(Now(), alliance)->Execute();
        SettleAll();
        RefreshInfo(true);
        EXPECT_EQ(PanelActive("Info/Result"), c.result);
        // The only case with an outcome has the result "0", a win, so the win panel follows the
        // whole result panel here.
        EXPECT_EQ(PanelActive("Info/Result/Win"), c.result);
        EXPECT_EQ(PanelActive("Info/Base"), !c.result);
        EXPECT_EQ(PanelActive("Info/MyEnergy"), c.energy);
        EXPECT_EQ(PanelActive("Info/OtherEnergy"), c.energy);
        // The ticket text is read only where the panel is shown; the bye hides the energy of both
        // sides.
        if (c.energy) {
            EXPECT_EQ(PanelText("Info/OtherEnergy/Text"), "8");
        }
        EXPECT_EQ(PanelActive("Info/Base/Info"), c.info_);
        if (c.info_) {
            EXPECT_EQ(PanelText("Info/Base/Info/Tip"), c.tip);
            // The countdown must hold the right number of seconds and also be running, since a
            // right start value alone would stand still on the screen.
            const ShowTimeText* countDown = Panels()->Find("Info/Base/Info/CountDown")->GetComponent<ShowTimeText>();
            EXPECT_EQ(countDown->Seconds(), c.seconds);
            EXPECT_TRUE(countDown->IsUpdate());
        }
        EXPECT_EQ(PanelText("Info/OtherName"), c.other);
        EXPECT_EQ(PanelActive("Info/OtherIcon"), c.otherIcon);
        // Only the bye uses this phase, so these checks belong to it. The reply carries an own
        // score of 4, and the panel shows "0" nevertheless, with the default flag in place of the
        // opponent's.
        if (c.phase == Phase::Preparation) {
            EXPECT_EQ(PanelText("Info/MyScore"), "0") << "a bye shows no scores";
            EXPECT_EQ(Panels()->Find("Info/OtherFlag")->GetComponent<engine::Image>()->sprite.address,
                      GvgBattleInfo::DefaultFlagPath);
        }
    }
}

TEST_F(WarScreensTest, TheBuffsShowInTheHallFormAndInTheMapFormOfASuperWar) {
    Join(Phase::Fighting);
    struct Case {
        const char* what;
        bool super, hallForm;
        bool buff, super1, super2;
    };
    // In the hall all three are shown whatever the war is. On the map the kind of war decides: the
    // ordinary buff for an ordinary war, the two super buffs for a super war. The hall cases come
    // last, so the second and third start from parts the case before had hidden.
    for (const Case& c : {Case{"an ordinary war on the map", false, false, true, false, false},
                          Case{"a super war on the map", true, false, false, true, true},
                          Case{"a super war in the hall", true, true, true, true, true},
                          Case{"an ordinary war in the hall", false, true, true, true, true}}) {
        SCOPED_TRACE(c.what);
        ServeWarInfo({{"sign_up_player_ids", {"p1"}}, {"alliance_war_match_state", 1}, {"is_super", c.super}});
        std::make_shared<GetAllianceWarInfoCommand>(Now(), alliance)->Execute();
        SettleAll();
        RefreshInfo(c.hallForm);
        EXPECT_EQ(PanelActive("Info/Buff"), c.buff);
        EXPECT_EQ(PanelActive("Info/Super1"), c.super1);
        EXPECT_EQ(PanelActive("Info/Super2"), c.super2);
    }
}

TEST_F(WarScreensTest, TheMessagePanelShowsTheNewestRecordsColouredByTheAttackersSide) {
    Join(Phase::Fighting);
    auto scene = std::make_shared<AllianceWarSceneData>();
    // Makes a team with an id and a name derived from it, which the panel needs to turn the ids of
    // a record into names.
    const auto team = [](const std::string& id) {
        auto t = std::make_shared<GvgTeamData>();
        t->PlayerId = id;
        t->PlayerName = "n-" + id;
        return t;
    };
    // Both sides are needed: a name is looked up among these teams, and the list in which it is
    // found decides the colour.
    scene->GvgGroupDataSelf->GvgTeamDataList = {team("p1"), team("p2")};
    scene->GvgGroupDataTarget->GvgTeamDataList = {team("e1")};
    // Even numbers are attacks by p1 on e1, odd ones by e1 on p2. Time and score both grow with
    // the number, and the records are added oldest first, so the panel has to reorder them.
    for (int i = 0; i < 12; ++i) {
        const bool ours = i % 2 == 0;
        // Record 11 names an attacker without a team on the map.
        scene->GvgBattleInfos.push_back(GvgBattleMessage{100 + i, i == 11 ? "left" : (ours ? "p1" : "e1"),
                                                         ours ? "e1" : "p2", i});
    }
    // Has to be in place before the refresh, which reads the records and the teams from the
    // alliance.
    alliance->AllianceWarSceneData = scene;
    GvgBattleMessagePanel* panel = Panels()->Find("Messages")->GetComponent<GvgBattleMessagePanel>();
    panel->RefreshView();
    h.StepFrames(2);
    engine::Node* rows = Panels()->Find("Messages/Rows");
    std::vector<std::string> shown;
    // Only active rows are collected, so spare rows kept hidden would not count. Each becomes
    // "attacker>defender score" for a comparison in one step.
    for (size_t i = 0; i < rows->ChildCount(); ++i)
        if (rows->Child(i)->ActiveSelf())
            shown.push_back(rows->Child(i)->Find("Attack")->GetComponent<engine::Text>()->text + ">" +
                            rows->Child(i)->Find("Defense")->GetComponent<engine::Text>()->text + " " +
                            rows->Child(i)->Find("Score")->GetComponent<engine::Text>()->text);
    // The newest five of twelve, numbers 11 down to 7. Record 11 names the attacker "left", who is
    // in neither list, so the name is empty, but the record is still shown with its defender and
    // its score.
    EXPECT_EQ(shown, (std::vector<std::string>{">n-p2 11", "n-p1>n-e1 10", "n-e1>n-p2 9", "n-p1>n-e1 8",
                                               "n-e1>n-p2 7"}));
    // Row 1 is record 10, an own attack, and row 2 is record 9, an enemy attack. Row 0 is passed
    // over because its attacker is unknown.
    const engine::Text* ownAttack = rows->Child(1)->Find("Attack")->GetComponent<engine::Text>();
    const engine::Text* enemyAttack = rows->Child(2)->Find("Attack")->GetComponent<engine::Text>();
    EXPECT_EQ(ownAttack->color, (engine::Color{0, 1, 0, 1}));
    // The score takes the colour of the attacker's side, blue for an own attack and yellow for an
    // enemy one, while each name takes the colour of its own side. So p2, defending in row 2, is
    // green beside a red attacker.
    EXPECT_EQ(rows->Child(1)->Find("Score")->GetComponent<engine::Text>()->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(enemyAttack->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(rows->Child(2)->Find("Defense")->GetComponent<engine::Text>()->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(rows->Child(2)->Find("Score")->GetComponent<engine::Text>()->color, (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(scene->GvgBattleInfos.front().Time, 111) << "sorted in place, newest first";

    // The panel is not part of a screen opened by name, so the tap uses the path the node itself
    // reports.
    h.Tap(Panels()->Find("Messages/Open")->Path());
    h.StepFrames(2);
    EXPECT_TRUE(Open("GVGMessagePopupView"));
}

// The other tests use templates built in code, so they would not notice when a sample file and the
// views drift apart. This one loads the sample files and checks that the references the views
// depend on lead to something.
TEST_F(WarScreensTest, TheSampleTemplatesBindTheWarPageAndTheWarScreens) {
    // Puts the sample file under its own address and makes an instance of it. The file name is the
    // address with ".json" added, so a changed registered path needs a renamed file.
    const auto sample = [&](const std::string& address) -> engine::Node* {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        return Instance(address);
    };
    engine::Node* hall = sample(RegisteredViewPath("AllianceView"));
    ASSERT_NE(hall, nullptr);
    // The war page is part of the hall's template and not a screen of its own, so it is looked up
    // below the hall.
    const AllianceGvgView* page = hall->Find("Gvg")->GetComponent<AllianceGvgView>();
    ASSERT_NE(page, nullptr) << "the hall's war page";
    // Get returns null for a reference that could not be bound, so a renamed node or a missing
    // component in the sample makes the whole condition false.
    EXPECT_TRUE(page->PanelContent.Get() && page->WaitMask.Get() && page->SignUpButton.Get() && page->WarButton.Get() &&
                page->EditTeamButton.Get() && page->GetTreasureChestRewardButton.Get() &&
                page->TreasureChestFloatTarget.Get() && page->SignUpTipText.Get() && page->SuperAllianceButtonInBattle.Get());
    // The battle information is reached through the page's own reference, which checks this link
    // as well as the fields behind it.
    const GvgBattleInfo* info = page->GvgBattleInfo.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->ScoreSlider.Get() && info->OtherAllianceNameText.Get() && info->CountDown.Get() &&
                info->ResultPanel.Get() && info->SuperBuff2FloatTarget.Get());

    const auto* list = sample(RegisteredViewPath(AllianceWarSignUpListPopupView::Name))
                           ->GetComponent<AllianceWarSignUpListPopupView>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->SignUpNumberText.Get() && list->MembersContent.Get() && list->WaitMask.Get());
    const auto* super = sample(RegisteredViewPath(AllianceWarSuperMatchPopupView::Name))
                            ->GetComponent<AllianceWarSuperMatchPopupView>();
    ASSERT_NE(super, nullptr);
    EXPECT_TRUE(super->RankingList.Get() && super->ProcessSlider.Get() && super->RewardChestBtn.Get());
    // One node for each chest state; the screen chooses among them by index.
    EXPECT_EQ(super->RewardChest.size(), 3u);
    const auto* settlement =
        sample(RegisteredViewPath(AllianceWarSettlementView::Name))->GetComponent<AllianceWarSettlementView>();
    ASSERT_NE(settlement, nullptr);
    EXPECT_TRUE(settlement->ResultContent.Get() && settlement->ScoreSlider.Get() && settlement->RewardUiYield.Get() &&
                settlement->BestEnemyTouchButton.Get() && settlement->EnemyAllianceIconImage.Get());
    // The banners are loaded by path at the moment of the outcome, so no reference in the
    // settlement template would show that one is missing.
    for (const char* banner : {AllianceWarSettlementView::WinBannerPath, AllianceWarSettlementView::DrawBannerPath,
                               AllianceWarSettlementView::FailBannerPath})
        EXPECT_NE(sample(banner), nullptr) << banner;
}

}  // namespace war_screens_test

}  // namespace alliancewar_screens_test
