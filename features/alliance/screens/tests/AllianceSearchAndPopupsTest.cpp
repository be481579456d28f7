// The alliance search, the application pop-up and the small alliance pop-ups on templates built in code
// against the loopback game server: the recommended list on the create screen, the empty pop-up list, the
// scroll back, the empty result, the search without mirror, the refused search, the result rows, the
// application through the info pop-up, the announcement, the war chest, and the two forced entries through
// the real queue in the City scene.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>

#include "features/alliance/screens/AllianceCreateView.h"
#include "features/alliance/screens/AllianceInfoView.h"
#include "features/alliance/screens/AlliancePopInfos.h"
#include "features/alliance/screens/AlliancePopups.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/alliance/screens/AllianceSettingFlagPopupView.h"
#include "features/alliance/screens/AllianceSettingView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/alliancewar/screens/AllianceGvgView.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/boot/SceneController.h"
#include "testsupport/TestData.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/AllianceParams.h"

namespace alliance_screens_test {
namespace search_popups_test {

// Paths start below "UiCanvas/", which Tap takes for granted while h.TypeText and h.Tap need it
// written out. They end in "/" so that a child's name can simply be appended.
constexpr const char* kPopup = "Popup/AllianceSearchView/";
constexpr const char* kPanel = "Popup/AllianceSearchView/Search/";
// The same search panel sits one level deeper here, inside the create screen's join page. That is
// why List, RowText and Search take the panel's path as an argument.
constexpr const char* kJoinPage = "Normal/AllianceCreateView/JoinPage/Search/";
constexpr const char* kInfo = "Popup/AllianceInfoPopupView/";
constexpr const char* kRequest = "Popup/AllianceRequestPopupView/";

// One component entry for a node's component array. The keys in `fields` have to match the
// component's own field names, and their values are mostly Refs into the same template.
Json Typed(const std::string& type, Json fields = Json::object()) {
    return Json{{"type", type}, {"fields", std::move(fields)}};
}

// The node is taken by value, so the caller's JSON stays as it was and calls can be nested inside
// a larger template.
Json Sized(Json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}

// `path` is this node's own full path from the template's root, not its parent's, because the
// reference to the Text child is resolved from the root. For example the name "Keyword" with the
// path "Search/Keyword" binds to "Search/Keyword/Text".
Json Input(const std::string& name, const std::string& path, float x, float y) {
    return Sized(
        Node(name, x, y,
             Json::array({Typed("engine::Image"),
                          Typed("engine::InputField", {{"textComponent", Ref(path + "/Text", "engine::Text")}})}),
             Json::array({Sized(TextNode("Text"), 200, 40)})),
        200, 40);
}

// The search panel under `prefix` (from the template's root, ending in "/"): the keywords, the search button,
// the wait panel and a list of rows 40 high in a view 200 high.
Json SearchPanel(const std::string& prefix) {
    // Both paths keep the trailing "/" so that child names can be appended. With the prefix
    // "JoinPage/Search/" a row's name text is at "JoinPage/Search/List/AllianceInfoItemCard/Name".
    const std::string list = prefix + "List/";
    const std::string row = list + "AllianceInfoItemCard/";
    // Each reference names a child of rowNode below, so a child renamed there has to be renamed
    // here too. ProtectionTip has no component type because it points at the node itself, which
    // the row switches on and off.
    Json rowFields = {
        {"FlagImage", Ref(row + "Flag", "engine::Image")},       {"IconImage", Ref(row + "Icon", "engine::Image")},
        {"NameText", Ref(row + "Name", "engine::Text")},         {"LeaderText", Ref(row + "Leader", "engine::Text")},
        {"MembersText", Ref(row + "Members", "engine::Text")},   {"ScoreText", Ref(row + "Score", "engine::Text")},
        {"JoinTypeText", Ref(row + "JoinType", "engine::Text")}, {"ProtectionTip", Ref(row + "Protection")},
        {"TitanStarText", Ref(row + "Stars", "engine::Text")},   {"ViewButton", Ref(row + "View", "engine::Button")}};
    Json rowNode = Sized(Node("AllianceInfoItemCard", 0, 0, Json::array({Typed("AllianceSearchItem", rowFields)}),
                              Json::array({ImageNode("Flag"), ImageNode("Icon"), TextNode("Name"), TextNode("Leader"),
                                           TextNode("Members"), TextNode("Score"), TextNode("JoinType"),
                                           Node("Protection"), TextNode("Stars"), ButtonNode("View", 150, 0)})),
                         400, 40);
    // This node is the pattern named in itemTemplates and not a result, so it starts inactive and
    // does not appear as a row of its own.
    rowNode["active"] = false;
    // Five rows of 40 fill the 200 high view, so a list of twelve has to scroll. Ref wants a
    // node's path without the trailing "/", hence the substr that cuts off the last character.
    Json listNode = Sized(
        Node("List", 0, -200,
             Json::array({Typed("engine::Image"), Typed("engine::ScrollRect", {{"content", Ref(list + "Content")}}),
                          Typed("engine::LoopListView",
                                {{"itemTemplates", Json::array({Ref(row.substr(0, row.size() - 1))})}})}),
             Json::array({Sized(Node("Content"), 400, 200), rowNode})),
        400, 200);
    // ListView again drops the trailing "/" of the list's path. WaitPanel is a plain node
    // reference, since the tests look only at whether it is active.
    Json fields = {{"KeywordInput", Ref(prefix + "Keyword", "engine::InputField")},
                   {"SearchButton", Ref(prefix + "Go", "engine::Button")},
                   {"WaitPanel", Ref(prefix + "Wait")},
                   {"ListView", Ref(list.substr(0, list.size() - 1), "engine::LoopListView")}};
    // The node is always named "Search", so `prefix` has to end in "Search/" or none of the
    // references above will find their nodes.
    return Sized(Node("Search", 0, 0, Json::array({Typed("AllianceSearchView", fields)}),
                      Json::array({Input("Keyword", prefix + "Keyword", -100, 300), ButtonNode("Go", 200, 300),
                                   Node("Wait", 0, 400), listNode})),
                 800, 800);
}

// `name` becomes the root node's name and so part of the paths the tests use, while `type` is the
// component on it. The two can differ, as with "AllianceRequestPopupView" and
// "AllianceRequestPopView". Every screen built here also gets a "Close" button bound to
// CloseButtons, which the tests tap to leave it.
Json ScreenJson(const std::string& name, const std::string& type, Json fields, Json children) {
    fields["CloseButtons"] = Json::array({Ref("Close", "engine::Button")});
    children.push_back(ButtonNode("Close", 450, 850));
    return Template(Node(name, 0, 0, Json::array({Typed(type, fields)}), children));
}

// A search result as the server sends it.
Json Result(const std::string& id, int members = 3, Json fields = Json::object()) {
    Json r = {{"alliance_id", id},
              {"alliance_name", "name-" + id},
              {"icon", "0"},
              {"flag", "1"},
              {"leader_name", "boss-" + id},
              {"cur_members_num", members},
              {"join_type", "1"},
              {"score", 70},
              {"is_protect_kingdom", false},
              {"count_down", 0},
              {"titan_star", 2}};
    // Given fields replace the defaults of the same key or are added, and the rest stay. The
    // "full" result of the create screen test overrides join_type and is_protect_kingdom but keeps
    // "boss-full" as its leader.
    for (auto it = fields.begin(); it != fields.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The ids count up from "s0", so Results(3) holds s0, s1 and s2 and the first row's name is
// "name-s0". Results(0) still carries the key, with an empty array, which is how the tests send a
// search that found nothing.
Json Results(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(Result("s" + std::to_string(i)));
    return Json{{"alliance_items", list}};
}

// Everything a test opens is put into the content by SetUp, and each test then calls Start with
// its own player before showing a screen. Requests are checked through TakeRequests, which also
// empties the record, so each check covers just what was sent since the last one.
class SearchAndPopupsTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Templates are stored as JSON text under the address the screen is registered with, and
        // have to be there before ShowUi loads them. The panel's prefix is "Search/" because it is
        // a direct child of this root.
        h.Content().Put(
            RegisteredViewPath(AllianceSearchPopupView::Name),
            ScreenJson("AllianceSearchView", "AllianceSearchPopupView",
                       {{"SearchPanel", Ref("Search", "AllianceSearchView")}}, Json::array({SearchPanel("Search/")}))
                .dump());
        // The order of PagePanels matters: the join page is index 0 and the create page index 1.
        // The screen's other fields are left unbound here; the sample template test at the end
        // checks those.
        h.Content().Put(
            RegisteredViewPath(AllianceCreateView::Name),
            ScreenJson(
                "AllianceCreateView", "AllianceCreateView",
                {{"PagePanels", Json::array({Ref("JoinPage"), Ref("CreatePage")})},
                 {"SearchPanel", Ref("JoinPage/Search", "AllianceSearchView")}},
                Json::array({Node("JoinPage", 0, 0, Json::array(), Json::array({SearchPanel("JoinPage/Search/")})),
                             Node("CreatePage")}))
                .dump());
        h.Content().Put(RegisteredViewPath(AllianceInfoView::Name), InfoPopupTemplate().dump());
        // Hint carries the InputCharactersShow component and its child Left is the text that
        // component writes the remaining count into.
        h.Content().Put(
            RegisteredViewPath(AllianceRequestPopView::Name),
            ScreenJson(
                "AllianceRequestPopupView", "AllianceRequestPopView",
                {{"MessageInput", Ref("Message", "engine::InputField")},
                 {"MessageHint", Ref("Hint", "InputCharactersShow")},
                 {"SendButton", Ref("Send", "engine::Button")}},
                Json::array(
                    {Input("Message", "Message", 0, 0),
                     Node("Hint", 0, 100,
                          Json::array({Typed("InputCharactersShow", {{"ShowText", Ref("Hint/Left", "engine::Text")}})}),
                          Json::array({TextNode("Left")})),
                     ButtonNode("Send", 0, -200)}))
                .dump());
        h.Content().Put(RegisteredViewPath(AllianceAnnouncementPopupView::Name),
                        ScreenJson("AllianceAnnouncementPopupView", "AllianceAnnouncementPopupView",
                                   {{"AnnouncementText", Ref("Text", "engine::Text")}}, Json::array({TextNode("Text")}))
                            .dump());
        h.Content().Put(RegisteredViewPath(AllianceUnlockPopup::Name),
                        ScreenJson("AllianceUnlockPopup", "AllianceUnlockPopup",
                                   {{"JoinButton", Ref("Join", "engine::Button")},
                                    {"CreateButton", Ref("Create", "engine::Button")}},
                                   Json::array({ButtonNode("Join", -200, 0), ButtonNode("Create", 200, 0)}))
                            .dump());
        // No fields beyond the close button: the test of this pop-up looks at the request it sends
        // and at the event that closes it.
        h.Content().Put(RegisteredViewPath(AllianceTreasureChestOpenPopView::Name),
                        ScreenJson("AllianceTreasureChestOpenPopView", "AllianceTreasureChestOpenPopView",
                                   Json::object(), Json::array())
                            .dump());
        for (const char* name : {"CommonDialogue", "AllianceView", "AllianceErrorPopupView", "MallView"})
            ui->AddScreenTemplate(name);
        // These limits have to be set before Start, which loads the design data given so far. The
        // tests expect them again as the keyword field's limit of 10 and the application's limit
        // of 12.
        data.Setting.Alliance->JoinTypes = {"0", "1"};
        data.Setting.Alliance->SearchCapacity = 10;
        data.Setting.Alliance->RequestMessageLimit = 12;
        // The addresses end in the index that a result carries as text, so a result with the flag
        // "1" shows "Alliance/Sprites/Flag1".
        for (const char* sprite : {"Alliance/Sprites/Flag0", "Alliance/Sprites/Flag1", "Alliance/Sprites/Icon0"})
            h.Content().Put(sprite, "sprite");
    }
    // The registered pop-up kinds, the current scene and the war hall's event are static and would
    // outlive the test. Without these resets a later test in the same process could start in the
    // City scene with the alliance kinds already registered. The base is torn down last, mirroring
    // SetUp.
    void TearDown() override {
        ForcePopupKinds::Clear();
        SceneController::ResetStaticFields();
        AllianceGvgView::ResetStaticFields();
        ScreensFixture::TearDown();
    }

    // A failed ASSERT in a helper leaves the helper and not the test that called it; the failure
    // is still recorded. The two extra frames let the screen settle after it has become active.
    void OpenSearchPopup() {
        ui->Manager().ShowUi(AllianceSearchPopupView::Name);
        ASSERT_TRUE(h.RunUntil([&] { return Active(kPopup); }));
        h.StepFrames(2);
    }
    engine::LoopListView* List(const std::string& panel) {
        engine::Node* node = Find(panel + "List");
        return node ? node->GetComponent<engine::LoopListView>() : nullptr;
    }
    // A row that is not shown, or a child without a text, gives "(no row N)" in place of a null
    // access, so that a comparison fails with a readable message. Rows scrolled out of view count
    // as not shown.
    std::string RowText(const std::string& panel, int index, const std::string& child) {
        engine::LoopListView* list = List(panel);
        engine::Node* row = list ? list->ShownItemByIndex(index) : nullptr;
        engine::Node* node = row ? row->Find(child) : nullptr;
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no row " + std::to_string(index) + ")";
    }
    // Empty keywords mean that nothing is typed, not that the field is cleared: a search after
    // "Lio" with an empty argument leaves the field as it is. The step after typing gives the
    // input a frame before the button is tapped.
    void Search(const std::string& panel, const std::string& keywords) {
        if (!keywords.empty()) {
            h.TypeText("UiCanvas/" + panel + "Keyword", keywords);
            h.Step();
        }
        Tap(panel + "Go");
    }
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        // LastParam can still hold the parameter of an earlier opening, so it counts only while
        // the screen is active. Null therefore also means "not shown", and the tests wait on it in
        // that sense.
        testsupport::TestScreen* s = ui->Screen(screen);
        return s && s->GetNode()->ActiveInHierarchy() ? UiViewParam::ParamAs<P>(s->LastParam) : nullptr;
    }
    // The forced pop-up queue of the City scene with the alliance kinds.
    ForcePopUpManager* Queue() {
        // The settings, the kinds and the City scene are all in place before the manager is added.
        // Each call creates another root with another manager, so a test calls this once. TearDown
        // undoes the static parts.
        data.Setting.ForcedPopupSetting = {{1, 3}, {8, 4}};
        RegisterAlliancePopupKinds();
        SceneController::CurrentSceneState = SceneEnum::City;
        return h.Engine().GetScene("UI")->CreateRoot("Game")->AddComponent<ForcePopUpManager>();
    }
};

TEST_F(SearchAndPopupsTest, TheCreateScreenListsTheRecommendedAlliancesAtOnceBehindItsWaitPanel) {
    Start({{"alliance_id", ""}});
    // The held reply keeps the search pending, so the wait panel can be seen before any result
    // arrives. The fault has to be added before ShowUi because the create screen sends its search
    // as it opens.
    server->AddFault({testsupport::GameServer::FaultKind::Hold, 1, "search_alliances"});
    Json reply = Results(1);
    // The second result brings the total to two and differs in all that the rows show by
    // condition: 30 members, the other join type and the protection mark.
    reply["alliance_items"].push_back(Result("full", 30, {{"join_type", "0"}, {"is_protect_kingdom", true}}));
    server->Reply("search_alliances", reply);
    ui->Manager().ShowUi(AllianceCreateView::Name);
    // The request travels over a real connection to the server, so this waits for it to arrive
    // with a ten second limit instead of counting frames.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    EXPECT_EQ(TakeRequests(), (Trace{R"(search_alliances {"player_id":"p1","query_keywords":""})"}));
    h.StepFrames(2);
    EXPECT_TRUE(Active(std::string(kJoinPage) + "Wait"));
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(Active(std::string(kJoinPage) + "Wait"));
    ASSERT_NE(List(kJoinPage), nullptr);
    EXPECT_EQ(List(kJoinPage)->ItemTotalCount(), 2);
    EXPECT_EQ(RowText(kJoinPage, 0, "Name"), "name-s0");
    EXPECT_EQ(RowText(kJoinPage, 0, "Leader"), "boss-s0");
    EXPECT_EQ(RowText(kJoinPage, 0, "Members"), "3/30");
    EXPECT_EQ(RowText(kJoinPage, 0, "Score"), "70");
    EXPECT_EQ(RowText(kJoinPage, 0, "JoinType"), "~join_request");
    EXPECT_EQ(RowText(kJoinPage, 1, "Members"), "30/30") << "a full alliance";
    EXPECT_EQ(RowText(kJoinPage, 1, "JoinType"), "~join_free");
    engine::Node* full = List(kJoinPage)->ShownItemByIndex(1);
    EXPECT_TRUE(full->Find("Protection")->ActiveSelf());
    EXPECT_FALSE(List(kJoinPage)->ShownItemByIndex(0)->Find("Protection")->ActiveSelf());
    // The sprite is loaded after the row has been filled, so the address is waited for and not
    // read at once.
    EXPECT_TRUE(h.RunUntil(
        [&] { return full->Find("Flag")->GetComponent<engine::Image>()->sprite.address == "Alliance/Sprites/Flag1"; }));
    EXPECT_EQ(List(kJoinPage)->ShownItemByIndex(2), nullptr) << "no row past the results";
}

TEST_F(SearchAndPopupsTest, TheRowModelAnnouncesOnlyADifferentResultAndReadsItsIndexTexts) {
    AllianceSearchItemModel model;
    int changes = 0;
    model.DataChangeEvent.Add([&] { ++changes; });
    SearchData first;
    first.AllianceId = "s1";
    first.AllianceFlag = "2";
    first.AllianceIcon = "1";
    first.AllianceJoinType = "open";
    EXPECT_FALSE(model.DataReady());
    model.SetAlliance(first);
    // Setting an equal result must not raise the event again, or a row would redraw for nothing.
    // The counter stays at 1.
    model.SetAlliance(first);
    EXPECT_EQ(changes, 1) << "the same result again";
    EXPECT_TRUE(model.DataReady());
    // The result carries its indexes as text and this call turns them into numbers: "2" becomes 2
    // and "1" becomes 1. "open" cannot be read, so the join index falls back to 0 and a line is
    // logged.
    model.UpdateInternalData();
    EXPECT_EQ(model.FlagIndex, 2);
    EXPECT_EQ(model.IconIndex, 1);
    EXPECT_EQ(model.JoinIndex, 0) << "a join type that is not a number";
    EXPECT_TRUE(log.Contains("the join type \"open\" is not a number"));
    SearchData second = first;
    // One differing field is enough for the result to count as new; the id is still "s1".
    second.CurrentMemberNum = 4;
    model.SetAlliance(second);
    EXPECT_EQ(changes, 2);
}

TEST_F(SearchAndPopupsTest, ThePopUpStartsEmptyAndSearchesAgainFromTheTopKeepingRowsOnAnEmptyResult) {
    Start({{"alliance_id", "a7"}});
    OpenSearchPopup();
    SettleAll();
    EXPECT_TRUE(TakeRequests().empty()) << "the pop-up does not search by itself";
    // The list is set up by the first result and not by opening the screen, so before any search
    // it is not even initialised.
    EXPECT_FALSE(List(kPanel)->ListViewInited());
    EXPECT_FALSE(Active(std::string(kPanel) + "Wait"));

    server->Reply("search_alliances", Results(12));
    Search(kPanel, "Lio");
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(search_alliances {"player_id":"p1","query_keywords":"Lio"})"}));
    ASSERT_EQ(List(kPanel)->ItemTotalCount(), 12);
    // Twelve rows of 40 are 480 high in a view of 200, so moving towards row 8 takes row 0 out of
    // view. The next search can then show that the list returns to the top.
    List(kPanel)->MovePanelToItemIndex(8, 0);
    h.StepFrames(2);
    ASSERT_EQ(List(kPanel)->ShownItemByIndex(0), nullptr) << "scrolled down";

    // Ten results instead of twelve, so that the total shows the new list has really replaced the
    // old one.
    server->Reply("search_alliances", Results(10));
    Search(kPanel, "");
    SettleAll();
    EXPECT_EQ(List(kPanel)->ItemTotalCount(), 10);
    EXPECT_EQ(RowText(kPanel, 0, "Name"), "name-s0") << "back at the first row";

    // An empty result raises a tip and leaves the list alone, so the total stays at the ten rows
    // of the search before.
    server->Reply("search_alliances", Results(0));
    Search(kPanel, "");
    SettleAll();
    EXPECT_EQ(tips, (std::vector<std::string>{"~ui_alliance_search_none"}));
    EXPECT_EQ(List(kPanel)->ItemTotalCount(), 10) << "the previous rows stay";
    EXPECT_FALSE(Active(std::string(kPanel) + "Wait"));

    // Reopened: the keywords are emptied and limited.
    Tap(std::string(kPopup) + "Close");
    // The field still held "Lio" when the pop-up was closed, so an empty text here proves that
    // opening clears it. The limit of 10 is the SearchCapacity set in SetUp.
    OpenSearchPopup();
    engine::InputField* keywords = Find(std::string(kPanel) + "Keyword")->GetComponent<engine::InputField>();
    EXPECT_EQ(keywords->GetText(), "");
    EXPECT_EQ(keywords->characterLimit, 10);
}

TEST_F(SearchAndPopupsTest, APlayerWithoutMirrorSearchesAndARefusalLiftsTheWaitPanel) {
    Start({{"alliance_id", ""}});
    // Cleared after Start and before the pop-up opens, so that both opening and searching have to
    // work without an alliance mirror.
    UserDataUpdateManager::AllianceInstance = nullptr;
    OpenSearchPopup();
    server->Reply("search_alliances", Results(2));
    Search(kPanel, "Wolf");
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(search_alliances {"player_id":"p1","query_keywords":"Wolf"})"}));
    EXPECT_EQ(List(kPanel)->ItemTotalCount(), 2);

    // A refusal that the common handling only toasts, so the panel stays open.
    server->Reply("search_alliances", Json{{"status", 31717}});
    Search(kPanel, "");
    SettleAll();
    EXPECT_FALSE(Active(std::string(kPanel) + "Wait"));
    EXPECT_TRUE(Active(kPopup));
    // The tips are compared as a whole, so this also shows that the successful search before
    // raised none. The two rows of that search stay in the list.
    EXPECT_EQ(tips, (std::vector<std::string>{"~error_31717"}));
    EXPECT_EQ(List(kPanel)->ItemTotalCount(), 2);
}

TEST_F(SearchAndPopupsTest, ARowOpensTheInfoPopUpWhoseApplicationIsWrittenInTheRequestPopUp) {
    Start({{"alliance_id", ""}});
    OpenSearchPopup();
    server->Reply("search_alliances", Results(1));
    Search(kPanel, "");
    SettleAll();
    // Drops the search request, so that the count after the row is tapped covers only the
    // alliance's own request.
    TakeRequests();
    // ShowReply describes the alliance "a7", so the id and the leader are overwritten to make it
    // the "s0" of the tapped row. The player "p1" is not among its members, which is the case in
    // which an application can be made.
    Json other = ShowReply({{"q1", Member("q1")}}, {{"q1", "0"}}, {{"join_type", "1"}});
    other["alliance"]["id"] = "s0";
    other["alliance"]["leader_id"] = "q1";
    server->Reply("show_alliance", other);
    engine::Node* row = List(kPanel)->ShownItemByIndex(0);
    ASSERT_NE(row, nullptr);
    // The row's name is taken from the shown node because the list names the rows it creates.
    // h.Tap expects the full path, so the canvas is added here.
    h.Tap(std::string("UiCanvas/") + kPanel + "List/Content/" + row->Name() + "/View");
    ASSERT_TRUE(h.RunUntil([&] { return Active(std::string(kInfo) + "Members"); }));
    SettleAll();
    EXPECT_FALSE(Active(kPopup)) << "the search pop-up is popped";
    EXPECT_EQ(TakeRequests().size(), 1u) << "show_alliance of s0";
    EXPECT_FALSE(Active(std::string(kInfo) + "WarEnergy"));

    Tap(std::string(kInfo) + "Members/Join");
    ASSERT_TRUE(h.RunUntil([&] { return Active(kRequest); }));
    h.StepFrames(2);
    EXPECT_EQ(Find(std::string(kRequest) + "Message")->GetComponent<engine::InputField>()->characterLimit, 12);
    h.TypeText(std::string("UiCanvas/") + kRequest + "Message", "let me in");
    h.Step();
    // "let me in" has nine characters with its spaces, and 12 - 9 leaves 3.
    EXPECT_EQ(TextAt(std::string(kRequest) + "Hint/Left"), "3") << "three characters left";
    Tap(std::string(kRequest) + "Send");
    SettleAll();
    EXPECT_FALSE(Active(kRequest));
    EXPECT_EQ(TakeRequests(),
              (Trace{R"(join_alliance {"player_id":"p1","alliance_id":"s0","apply_content":"let me in"})"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"~application_sent_tip"}));
    EXPECT_FALSE(Active(std::string(kInfo) + "Members/Join"));
}

TEST_F(SearchAndPopupsTest, TheAnnouncementMarksItselfReadOnEveryOpening) {
    Start({{"alliance_id", "a7"}, {"read_alliance_statement", false}});
    const std::string popup = "Popup/AllianceAnnouncementPopupView/";
    // The second round passes an empty announcement, for which the placeholder text is shown. The
    // read request is expected in both rounds.
    for (const std::string& text : {std::string("Gather at dawn"), std::string()}) {
        ui->Manager().ShowUi(AllianceAnnouncementPopupView::Name, text);
        ASSERT_TRUE(h.RunUntil([&] { return Active(popup); }));
        SettleAll();
        EXPECT_EQ(TextAt(popup + "Text"), text.empty() ? "~alliance_oath_placeholder" : text);
        EXPECT_EQ(TakeRequests(), (Trace{R"(read_alliance_statement {"player_id":"p1"})"}));
        EXPECT_TRUE(user->ReadAllianceStatement);
        Tap(popup + "Close");
        // Back to unread, so that the next round starts from the same state and its check of the
        // flag can fail.
        user->ReadAllianceStatement = false;
    }
}

TEST_F(SearchAndPopupsTest, TheChestPopUpClaimsOnOpeningAndClosesOnTheWarHallsEvent) {
    Start({{"alliance_id", "a7"}});
    const std::string popup = "Popup/AllianceTreasureChestOpenPopView/";
    ui->Manager().ShowUi(AllianceTreasureChestOpenPopView::Name);
    ASSERT_TRUE(h.RunUntil([&] { return Active(popup); }));
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(claim_alliance_war_final_reward {"player_id":"p1"})"}));
    // The pop-up listens to the static event while it is shown. Invoking the event must close it,
    // and the listener has to be gone afterwards, or the event would go on calling a hidden
    // screen.
    EXPECT_EQ(AllianceGvgView::CloseTreasureChestOpenAnimationEvent.Count(), 1u);
    AllianceGvgView::CloseTreasureChestOpenAnimationEvent.Invoke();
    h.StepFrames(2);
    EXPECT_FALSE(Active(popup));
    EXPECT_TRUE(AllianceGvgView::CloseTreasureChestOpenAnimationEvent.Empty()) << "left while hidden";
}

TEST_F(SearchAndPopupsTest, TheUnlockEntryOpensItsPopUpWhoseButtonsOpenTheCreateScreenOnTheirPage) {
    Start({{"alliance_id", ""}});
    ForcePopUpManager* queue = Queue();
    ASSERT_NE(queue, nullptr);
    // Gives the newly added manager a frame before the first entry is queued.
    h.Step();
    const std::string popup = "Popup/AllianceUnlockPopup/";
    struct Case {
        const char* button;
        bool createPage;
    };
    for (const Case& c : {Case{"Join", false}, Case{"Create", true}}) {
        SCOPED_TRACE(c.button);
        // Queuing and showing are separate steps: this call adds the entry and the trigger after
        // it makes the queue show it. Both are repeated in each round.
        ForcePopUpManager::AllianceUnlock();
        ForcePopUpManager::TriggerPopupAction.Invoke();
        ASSERT_TRUE(h.RunUntil([&] { return Active(popup); }));
        h.StepFrames(2);
        Tap(popup + c.button);
        EXPECT_FALSE(Active(popup));
        ASSERT_TRUE(h.RunUntil([&] { return Active("Normal/AllianceCreateView"); }));
        h.StepFrames(2);
        EXPECT_EQ(Active("Normal/AllianceCreateView/CreatePage"), c.createPage);
        EXPECT_EQ(Active("Normal/AllianceCreateView/JoinPage"), !c.createPage);
        // The create screen sends a search each time it opens. It is answered and dropped here so
        // that the next round starts with nothing pending.
        Tap("Normal/AllianceCreateView/Close");
        SettleAll();
        TakeRequests();
    }
}

TEST_F(SearchAndPopupsTest, AnApplicationAcceptedElsewhereWaitsInTheQueueUntilNoScreenIsOpen) {
    Start({{"alliance_id", ""}});
    Queue();
    Listen();
    ui->Manager().ShowUi("MallView");
    ASSERT_TRUE(h.RunUntil([&] { return Open("MallView"); }));
    PushAndSettle("push_join_alliance", Json{{"alliance_name", "Lions"}, {"alliance_id", "a9"}});
    ForcePopUpManager::TriggerPopupAction.Invoke();
    // The absence of a dialogue cannot be waited for, so ten frames pass to give a wrongly shown
    // one time to appear.
    h.StepFrames(10);
    EXPECT_EQ(ParamOf<CommonDialogueViewParam>("CommonDialogue"), nullptr) << "waits while a screen is open";

    // ClosePath returns a path that begins with "UiCanvas/", while Tap expects one without it, so
    // the prefix is cut off.
    Tap(ui->ClosePath("MallView").substr(std::string("UiCanvas/").size()));
    ForcePopUpManager::TriggerPopupAction.Invoke();
    ASSERT_TRUE(h.RunUntil([&] { return ParamOf<CommonDialogueViewParam>("CommonDialogue") != nullptr; }));
    // The shared pointer keeps the parameter alive after the dialogue has closed, and its callback
    // is called further down.
    const std::shared_ptr<CommonDialogueViewParam> notice = ParamOf<CommonDialogueViewParam>("CommonDialogue");
    EXPECT_EQ(notice->Title, "~error_popup_title");
    EXPECT_EQ(notice->Contents, "~alliance_application_accepted_info");
    EXPECT_EQ(notice->Button0Contents, "~ui_go_alliance");
    EXPECT_FALSE(notice->Button1Contents.has_value());
    EXPECT_TRUE(notice->ShowCloseBtn);

    // A later entry still appears once the notice is closed.
    ForcePopUpManager::AllianceUnlock();
    // The unlock entry was queued while the notice was still open. It may appear only once the
    // notice is closed and the queue is triggered again.
    Tap(ui->ClosePath("CommonDialogue").substr(std::string("UiCanvas/").size()));
    ForcePopUpManager::TriggerPopupAction.Invoke();
    EXPECT_TRUE(h.RunUntil([&] { return Active("Popup/AllianceUnlockPopup"); }));

    // The dialogue is closed by now, so the button's callback is called directly on the kept
    // parameter. It has to open the hall on the members page.
    notice->Button0CallBack();
    h.StepFrames(3);
    const std::shared_ptr<AllianceViewIps> hall = ParamOf<AllianceViewIps>("AllianceView");
    ASSERT_NE(hall, nullptr) << "the go button opens the hall";
    EXPECT_EQ(hall->PageType, AllianceViewPageType::MembersPanel);
}

TEST_F(SearchAndPopupsTest, TheSampleTemplatesBindTheScreensAndTheCreateScreenListsItsSearch) {
    // Put under the registered addresses, the sample files replace the templates from SetUp. This
    // has to happen before the first ShowUi, so that the screens are built from the samples.
    const auto sample = [&](const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    };
    for (const char* name :
         {AllianceCreateView::Name, AllianceSettingView::Name, AllianceSettingFlagPopupView::Name,
          AllianceSearchPopupView::Name, AllianceRequestPopView::Name, AllianceAnnouncementPopupView::Name,
          AllianceUnlockPopup::Name, AllianceTreasureChestOpenPopView::Name})
        sample(RegisteredViewPath(name));
    // The cards are separate templates, needed when the flag pop-up fills its lists of flags and
    // icons.
    sample(AllianceFlagItemCard::Path);
    sample(AllianceIconItemCard::Path);
    // The lambda returns a node, and ASSERT macros work only in functions returning void, so a
    // failed opening is noted with EXPECT. The caller then asserts that the node is not null. Any
    // layer other than Normal is looked up under "Popup/".
    const auto screen = [&](const std::string& name, UiLayerEnum layer, std::any param = {}) -> engine::Node* {
        ui->Manager().ShowUi(name, std::move(param));
        const std::string path = (layer == UiLayerEnum::Normal ? "Normal/" : "Popup/") + name;
        EXPECT_TRUE(h.RunUntil([&] { return Active(path); })) << name;
        h.StepFrames(2);
        return Find(path);
    };

    Start({{"alliance_id", "a7"}, {"read_alliance_statement", true}});
    Fetch(ShowReply({{"p1", Member("p1")}}, {{"p1", "0"}}));
    // Set before the create screen opens, because that screen searches at once.
    server->Reply("search_alliances", Results(3));
    engine::Node* create = screen(AllianceCreateView::Name, UiLayerEnum::Normal);
    ASSERT_NE(create, nullptr);
    const AllianceCreateView* createView = create->GetComponent<AllianceCreateView>();
    ASSERT_NE(createView, nullptr);
    EXPECT_EQ(createView->TabButtons.size(), 2u);
    EXPECT_EQ(createView->PagePanels.size(), 2u);
    // Get gives null for a reference that did not bind, so one condition covers all the fields the
    // sample has to supply.
    EXPECT_TRUE(createView->SearchPanel.Get() && createView->CreateButton.Get() && createView->PriceText.Get() &&
                createView->NameInput.Get() && createView->AnnouncementHint.Get() &&
                createView->LanguageRightButton.Get() && createView->FlagImage.Get() && createView->IconImage.Get());
    SettleAll();
    ASSERT_NE(createView->SearchPanel->ListView.Get(), nullptr);
    EXPECT_EQ(createView->SearchPanel->ListView->ItemTotalCount(), 3);
    engine::Node* row = createView->SearchPanel->ListView->ShownItemByIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<AllianceSearchItem>()->NameText->text, "name-s0");
    ui->Manager().CloseUi(AllianceCreateView::Name);

    engine::Node* setting = screen(AllianceSettingView::Name, UiLayerEnum::Popup);
    ASSERT_NE(setting, nullptr);
    const AllianceSettingView* settingView = setting->GetComponent<AllianceSettingView>();
    ASSERT_NE(settingView, nullptr);
    EXPECT_TRUE(settingView->SaveButton.Get() && settingView->WarPanel.Get() && settingView->WarButton.Get() &&
                settingView->WarToggleOn.Get() && settingView->NameFrame.Get() && settingView->FlagButton.Get());
    EXPECT_EQ(TextAt("Popup/AllianceSettingView/Name/Text"), "Rooks");
    Tap("Popup/AllianceSettingView/Flag");
    // The cards appear some frames after the pop-up opens, so the first icon is waited for before
    // the flags and the fields are checked.
    ASSERT_TRUE(h.RunUntil([&] { return Find("Popup/AllianceSettingFlagPopupView/Icons/Icon0") != nullptr; }));
    EXPECT_NE(Find("Popup/AllianceSettingFlagPopupView/Flags/Flag1"), nullptr);
    const auto* flags = Find("Popup/AllianceSettingFlagPopupView")->GetComponent<AllianceSettingFlagPopupView>();
    EXPECT_TRUE(flags->PreviewFlag.Get() && flags->PreviewIcon.Get() && flags->SaveButton.Get());

    const engine::Node* request = screen(AllianceRequestPopView::Name, UiLayerEnum::Popup);
    ASSERT_NE(request, nullptr);
    const auto* requestView = request->GetComponent<AllianceRequestPopView>();
    EXPECT_TRUE(requestView->MessageInput.Get() && requestView->MessageHint.Get() && requestView->SendButton.Get());
    const engine::Node* search = screen(AllianceSearchPopupView::Name, UiLayerEnum::Popup);
    ASSERT_NE(search, nullptr);
    const AllianceSearchView* panel = search->GetComponent<AllianceSearchPopupView>()->SearchPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->KeywordInput.Get() && panel->SearchButton.Get() && panel->WaitPanel.Get());
    const engine::Node* unlock = screen(AllianceUnlockPopup::Name, UiLayerEnum::Popup);
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->GetComponent<AllianceUnlockPopup>()->JoinButton.Get() &&
                unlock->GetComponent<AllianceUnlockPopup>()->CreateButton.Get());
    // The parameter travels in a std::any, which keeps the exact type. A bare literal would be
    // stored as a const char* and not as the std::string that the other announcement test passes.
    const engine::Node* notice = screen(AllianceAnnouncementPopupView::Name, UiLayerEnum::Popup, std::string("Hi"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextAt("Popup/AllianceAnnouncementPopupView/Text"), "Hi");
    EXPECT_NE(screen(AllianceTreasureChestOpenPopView::Name, UiLayerEnum::Popup), nullptr);
}

}  // namespace search_popups_test
}  // namespace alliance_screens_test
