// The handbook tab of the hero list page opened by name and driven by taps: the listed and counted heroes,
// the groups of a realm page, the jump to the first hero that can be activated, and an activation sent to the
// loopback server with its blocking mask, after a reply and after a failure.

#include "features/heroes/list/HeroListPageView.h"

#include <gtest/gtest.h>

#include "features/heroes/handbook/PictorialBookCardView.h"
#include "features/heroes/tests/HeroScreenFixture.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/IView.h"
#include "ui/params/HeroParams.h"

namespace hero_list_page_handbook_test {

namespace {

using dialoguetest::Ref;
using heroscreentest::Json;
using heroscreentest::Texts;
using nlohmann::json;

constexpr const char* kPage = HeroListPageView::Name;
constexpr const char* kDisplay = PictorialBookCardView::ActivateDisplayView;

// Takes the node by value, so the caller gets a changed copy and has to use the result, as in
// "header = Sized(header, 1000, 100)". A later call replaces the size set by an earlier one.
json Sized(json node, float w, float h) {
    node["rect"]["sizeDelta"] = {w, h};
    return node;
}

// A realm page: a list 1000 wide and 1600 high whose header template is 100 high and whose row template
// carries five cards side by side, each a tap area with its marks and name.
json PageContent(int page) {
    // Paths in references run from the root of the screen and must repeat the node tree built
    // below name by name; the part after "#" picks a component on that node. Renaming a node here
    // means changing its references too.
    const std::string base = "PictorialBookPanel/Pages/Page" + std::to_string(page);
    const std::string list = base + "/List";
    json bgs = json::array(), header = dialoguetest::Node(HeroListPageView::PictorialBookHeaderTemplate);
    header["children"] = json::array({dialoguetest::Text("Name")});
    // A background node and its reference are added in the same pass, so entry i of Bgs is always
    // the node "Bg" + i.
    for (int i = 0; i < 4; ++i) {
        header["children"].push_back(dialoguetest::Node("Bg" + std::to_string(i)));
        bgs.push_back(Ref(list + "/" + HeroListPageView::PictorialBookHeaderTemplate + "/Bg" + std::to_string(i)));
    }
    header["components"] = json::array(
        {{{"type", "PictorialBookNameView"},
          {"fields",
           {{"Bgs", bgs}, {"NameText", Ref(list + "/" + HeroListPageView::PictorialBookHeaderTemplate + "/Name#engine::Text")}}}}});
    header = Sized(header, 1000, 100);
    // Both templates start inactive. Card() accepts only cards active in the hierarchy, so it can
    // never return one of the row template's own five cards.
    header["active"] = false;
    const std::string rowPath = list + "/" + HeroListPageView::PictorialBookRowTemplate;
    json cards = json::array(), row = dialoguetest::Node(HeroListPageView::PictorialBookRowTemplate);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Card" + std::to_string(i);
        const std::string at = rowPath + "/" + name;
        // The Button sits on the card node itself, so a tap on the card's node is a tap on its
        // button. The centres run from -400 to 400 in steps of 200; with cards 150 wide that
        // leaves gaps of 50 and puts the outer edges at 475, inside the row's half width of 500.
        json card = dialoguetest::Node(
            name,
            json::array({{{"type", "engine::Image"}},
                         {{"type", "engine::Button"}},
                         {{"type", "PictorialBookCardView"},
                          {"fields",
                           {{"Button", Ref(at + "#engine::Button")},
                            {"UnCollect", Ref(at + "/UnCollect")},
                            {"CanCollect", Ref(at + "/CanCollect")},
                            {"NameText", Ref(at + "/Name#engine::Text")}}}}}),
            json::array({dialoguetest::Node("UnCollect"), dialoguetest::Node("CanCollect"), dialoguetest::Text("Name")}),
            {-400.0f + 200.0f * static_cast<float>(i), 0});
        row["children"].push_back(Sized(card, 150, 150));
        cards.push_back(Ref(at + "#PictorialBookCardView"));
    }
    // The row component is attached after the loop because it needs the references of all five
    // cards, in the same left to right order as the children.
    row["components"] = json::array({{{"type", "PictorialBookCardRow"}, {"fields", {{"PictorialBookCardViews", cards}}}}});
    row = Sized(row, 1000, 200);
    row["active"] = false;
    // The view is as high as the whole page All at template sizes: four headers of 100 and six
    // rows of 200 make 1600. Adding heroes to the fixture can push the last rows out of view,
    // where Card() may no longer find them.
    json view = Sized(dialoguetest::Node("List",
                                         json::array({{{"type", "engine::Image"}},
                                                      {{"type", "engine::ScrollRect"},
                                                       {"fields", {{"content", Ref(list + "/Content")}, {"horizontal", false}}}},
                                                      {{"type", "engine::LoopListView"},
                                                       {"fields", {{"itemTemplates", json::array({Ref(list + "/" + HeroListPageView::PictorialBookHeaderTemplate), Ref(rowPath)})}}}}}),
                                         json::array({Sized(dialoguetest::Node("Content"), 1000, 1600), header, row})),
                      1000, 1600);
    return dialoguetest::Node("Page" + std::to_string(page), json::array(), json::array({view}));
}

std::string PageTemplate() {
    json pages = dialoguetest::Node("Pages");
    json contents = json::array(), signs = json::array();
    // One index ties the three together: sign button i, content i and node "Page" + i belong to
    // the same realm page. The tests rely on this when they tap "Sign3" and expect "Page3" to be
    // shown.
    for (int i = 0; i < 5; ++i) {
        pages["children"].push_back(PageContent(i));
        const std::string page = "PictorialBookPanel/Pages/Page" + std::to_string(i);
        contents.push_back({{"Content", Ref(page)}, {"LoopListView", Ref(page + "/List#engine::LoopListView")}});
        signs.push_back(Ref("Sign" + std::to_string(i) + "#engine::Button"));
    }
    json reward = dialoguetest::Button("Reward", {400, -900});
    // The component is appended to those the button node already has, since its Btn field refers
    // to the engine::Button on that same node.
    reward["components"].push_back({{"type", "RedPointButton"}, {"fields", {{"Btn", Ref("Reward#engine::Button")}}}});
    json children = json::array({dialoguetest::Node("PictorialBookPanel", json::array(), json::array({pages})),
                                 dialoguetest::Text("Progress"), reward, dialoguetest::Button("Close", {450, 900})});
    // The signs stand at x = -400, -250, -100, 50 and 200, on the same height as Close at 450, so
    // that a tap meets one button only.
    for (int i = 0; i < 5; ++i)
        children.push_back(dialoguetest::Button("Sign" + std::to_string(i), {-400.0f + 150.0f * static_cast<float>(i), 900}));
    // The keys are the names of the view's fields. Only the handbook's nodes and the close button
    // are bound; the hero, troop and equipment tabs have no nodes in this template, so these tests
    // must stay on the handbook tab.
    json fields = {{"PictorialBookPanel", Ref("PictorialBookPanel")},
                   {"CollectProgress", Ref("Progress#engine::Text")},
                   {"RewardButton", Ref("Reward#RedPointButton")},
                   {"PageSignButtons", signs},
                   {"PictorialBookHeroContent", contents},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kPage, "HeroListPageView", fields, children);
}

// The handbook "hb" of the area "eu": 5-star "a5" (Wei) and "b5" (Han); six 4-star Shu heroes "s1" to "s6";
// twelve 3-star Wu heroes "w01" to "w12"; "late" listed from time 5000; "far" only in the area "asia".
struct HeroListPageHandbookTest : heroscreentest::HeroScreenFixture {
    // The order matters: the base fixture comes first because it provides the data, the host and
    // the screens used here, and every design row has to be added before LoadData.
    void SetUp() override {
        HeroScreenFixture::SetUp();
        Json kingdom = testsupport::PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["op_area"] = "eu";
        data.Add("Kingdom", kingdom);
        Json entries = Json::array();
        // Every hero enters the handbook's list, "late" and "far" included, so leaving those two
        // out of the counts is the work of the code under test and not of the fixture.
        auto hero = [&](const std::string& id, int star, const char* realm, int64_t showTime = 0) {
            Json row = testsupport::PlayerDesignData::HeroRow(id, star, "0");
            row["realm"] = realm;
            if (id == "far") row["op_area"] = Json::array({"asia"});
            data.Add("Hero", row);
            entries.push_back(Json{{"heroes", id}, {"obtain_ways", Json::array()}, {"show_time", showTime}});
        };
        hero("a5", 5, "1");
        hero("b5", 5, "5");
        for (int i = 1; i <= 6; ++i) hero("s" + std::to_string(i), 4, "2");
        // The zero keeps the order of the ids as strings equal to their numbers; without it "w10"
        // would sort before "w2". The expected jump rows depend on w11 being the eleventh hero of
        // its group.
        for (int i = 1; i <= 12; ++i) hero((i < 10 ? "w0" : "w") + std::to_string(i), 3, "3");
        hero("late", 3, "3", 5000);
        hero("far", 2, "4");
        data.Add("HandBook", Json{{"id", "hb"},
                                  {"name", "hb"},
                                  {"op_area", Json::array({"eu"})},
                                  {"handbook_mission", Json::array({Json{{"target", 1}}})},
                                  {"heroes_activate_reward", entries}});
        LoadData();
        testsupport::LoadLanguage({"hero_star_name_5=Legends\nhero_star_name_4=Epics\nhero_star_name_3=Rares\n"
                                   "hero_star_name_2=Commons\nname_w11=Eleven"});
        PutScreen(kPage, PageTemplate());
        // The level-up page the list page preloads before its first redraw.
        h.Content().Put(HeroListPageView::LevelUpPageTemplate,
                        json{{"format", "template/1"}, {"root", {{"name", "LevelUpPage"}}}}.dump());
        for (const char* screen : {kDisplay, "PictorialBookRewardView", "HeroDetailPage"}) ui->AddScreenTemplate(screen);
    }
    // The map gives a state per hero id: 1 can be activated, 2 is activated, and a hero without an
    // entry is inactive. The kingdom "k1" puts the player in the area "eu".
    void Player(const Json& activated) {
        SignIn({{"kingdom_id", "k1"}, {"activate_heroes", activated}, {"handbook_rewards", Json::object()}});
    }
    HeroListPageView* Page() { return Screen<HeroListPageView>(kPage); }
    // The page is on the Normal layer.
    void TapPage(const std::string& part) {
        h.Tap(std::string("UiCanvas/Normal/") + kPage + "/" + part);
        h.StepFrames(3);
    }
    void OpenBook() {
        // The tab travels as a boxed HeroListPageType, which SetData needs in order to open the
        // handbook. The frames after opening let the page draw its rows before a test looks at
        // them.
        ui->Manager().ShowUi(kPage, HeroListPageType::PictorialBook);
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(kPage); }, 20));
        h.StepFrames(4);
    }
    // The shown card of a hero on the current page.
    PictorialBookCardView* Card(const std::string& heroId) {
        // The search covers the whole page, so cards under hidden realm pages are passed over by
        // the active check. The result is null when no shown card has the hero, and it should be
        // fetched again after a redraw, as list items are recycled.
        std::vector<PictorialBookCardView*> cards;
        Page()->GetNode()->GetComponentsInChildren<PictorialBookCardView>(cards);
        for (PictorialBookCardView* card : cards)
            if (card->GetNode()->ActiveInHierarchy() && card->ModelView().HeroBaseId == heroId) return card;
        return nullptr;
    }
    // The group of each header row of the current page, in order.
    std::vector<int32_t> Headers() {
        std::vector<int32_t> groups;
        // The size alone would not do: a row with a single hero, such as the one holding the sixth
        // Shu hero, also has one entry. Only the header id tells them apart, and the second value
        // is then the group.
        for (const PictorialBookRow& row : Page()->ModelView().PictorialBookCardIdList)
            if (row.size() == 1 && row[0].first == PictorialBookHeaderId) groups.push_back(row[0].second);
        return groups;
    }
};

TEST_F(HeroListPageHandbookTest, TheCountsLeaveOutHeroesNotYetListedOrOfAnotherAreaButNotTheirActivations) {
    // Two of the three entries count as collected: a5 and "late", both in state 2, although "late"
    // is not listed yet. s1 in state 1 can be activated but is not counted.
    Player({{"late", 2}, {"a5", 2}, {"s1", 1}});
    OpenBook();
    const HeroListPageModelView& model = Page()->ModelView();
    EXPECT_EQ(model.HeroAllNum, 20);
    EXPECT_EQ(model.HaveHeroNum, 2);
    EXPECT_EQ(Text(kPage, "Progress"), "2/20");
    // The counts are rows of five cards, not heroes: 2 heroes need 1 row, 6 need 2, 12 need 3, and
    // the last group is empty because its only hero belongs to another area.
    EXPECT_EQ(model.CountList, (std::vector<int32_t>{1, 2, 3, 0}));
    const std::vector<std::string>& ids = model.PictorialBookHeroIdList;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "late"), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "far"), 0);
    // Six heroes of a group make rows of five and one.
    ASSERT_GE(model.PictorialBookCardIdList.size(), 5u);
    // Items of the page All: 0 is the first header, 1 the row of a5 and b5, 2 the second header, 3
    // and 4 the rows of the six Shu heroes.
    EXPECT_EQ(model.PictorialBookCardIdList[3].size(), 5u);
    EXPECT_EQ(model.PictorialBookCardIdList[4].size(), 1u);
    EXPECT_EQ(Headers(), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(HeroListPageHandbookTest, ARealmPageKeepsTheHeadersOfItsEmptyGroups) {
    Player(Json::object());
    OpenBook();
    TapPage("Sign3");  // page Wu
    const HeroListPageModelView& model = Page()->ModelView();
    EXPECT_EQ(model.CurrentPageType, PictorialBookPageType::Wu);
    EXPECT_EQ(model.CountList, (std::vector<int32_t>{0, 0, 3, 0}));
    EXPECT_EQ(Headers(), (std::vector<int32_t>{0, 1, 2, 3}));
    // The button of the chosen page cannot be pressed, which keeps the player from choosing the
    // same page again, while the others stay usable.
    EXPECT_FALSE(Page()->PageSignButtons[3]->interactable);
    EXPECT_TRUE(Page()->PageSignButtons[0]->interactable);
    EXPECT_TRUE(Shown(kPage, "PictorialBookPanel/Pages/Page3"));
    EXPECT_FALSE(Shown(kPage, "PictorialBookPanel/Pages/Page0"));
}

TEST_F(HeroListPageHandbookTest, TheJumpGoesToTheRowOfTheFirstActivatableHeroOrToItsGroupHeader) {
    struct Case {
        const char* hero;
        int32_t index;  // on the page All: group 2's header is item 5
    };
    // Group 2 has its rows at items 6, 7 and 8. w11 is in the third row, so the jump goes to 8;
    // w07 in the second row and w02 in the first both stop at the header, item 5, and not at their
    // own rows.
    const Case cases[] = {{"w11", 8}, {"w07", 5}, {"w02", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        Player({{c.hero, 1}});
        OpenBook();
        EXPECT_EQ(Page()->LastJumpIndex(), c.index);
        // Closing the page makes the next pass open it afresh with the newly signed in player, so
        // each case gets its own first jump.
        TapPage("Close");
    }
}

TEST_F(HeroListPageHandbookTest, APageChangeJumpsAgainAndARedrawWithoutOneDoesNot) {
    Player({{"w11", 1}});
    OpenBook();
    ASSERT_EQ(Page()->LastJumpIndex(), 8);
    TapPage("Sign3");  // page Wu: group 2's header is item 2
    // The empty groups 0 and 1 still take items 0 and 1, so after the header at 2 the rows are 3,
    // 4 and 5, and w11 is in the last of them.
    EXPECT_EQ(Page()->LastJumpIndex(), 5);
    TapPage("Sign0");
    EXPECT_EQ(Page()->LastJumpIndex(), 8);
    // A redraw of the same page keeps where the player is.
    (*user->ActivateHero)["w11"] = 1;
    (*user->ActivateHero)["w02"] = 1;
    Page()->ModelView().Refresh();
    h.StepFrames(3);
    // This shows that the redraw did take in w02 as the new first hero that can be activated.
    // Without it, an unchanged jump index could also mean that nothing was redrawn.
    EXPECT_EQ(Page()->ModelView().ChildIndex, 1);
    EXPECT_EQ(Page()->LastJumpIndex(), 8);
}

TEST_F(HeroListPageHandbookTest, AnActivationShowsTheMaskUntilItsReplyAndRewritesTheProgress) {
    // With a5 already activated the progress starts at 1/20, so the 2/20 expected at the end can
    // only come from w11.
    Player({{"w11", 1}, {"a5", 2}});
    server.Reply("activate_hero", Json{{"yield_result", Json::array()}, {"heroes", Json::object()},
                                       {"troops", Json::object()}, {"equipments", Json::object()}});
    // The reply is held back so that the time between request and answer can be examined. It has
    // to be set up before the tap sends the request.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "activate_hero"});
    OpenBook();
    PictorialBookCardView* card = Card("w11");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->ModelView().CurrentPictorialBooKCardStatus, PictorialBooKCardStatus::AbleActive);
    EXPECT_TRUE(card->CanCollect->ActiveSelf());
    EXPECT_EQ(card->NameText->text, "Eleven");
    TapNode(card->GetNode());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(MaskShown());
    // The display screen is already open while the reply is held, so it does not wait for the
    // server. Its parameter is the plain hero id; any_cast throws if another type was passed.
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack(kDisplay));
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen(kDisplay)->LastParam), "w11");
    EXPECT_EQ(LastRequest()[1]["base_id"], "w11");
    server.ReleaseHeld();
    UntilAnswered(1);
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Text(kPage, "Progress"), "2/20");
    // The card is looked up again because the reply redraws the list, after which the earlier
    // pointer may show another hero.
    card = Card("w11");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->ModelView().CurrentPictorialBooKCardStatus, PictorialBooKCardStatus::Activated);
    EXPECT_FALSE(card->UnCollect->ActiveSelf());
}

TEST_F(HeroListPageHandbookTest, AFailedActivationTakesTheMaskAwayToo) {
    Player({{"w11", 1}});
    // A refusal the client answers with a tip only, so the page stays open.
    server.Reply("activate_hero", Json{{"status", 30030}});
    OpenBook();
    PictorialBookCardView* card = Card("w11");
    ASSERT_TRUE(card);
    TapNode(card->GetNode());
    UntilAnswered(1);
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(commands.failures.size(), 1u);
    // State 1 does not count as collected, so a refused activation leaves the progress at zero.
    EXPECT_EQ(Text(kPage, "Progress"), "0/20");
}

TEST_F(HeroListPageHandbookTest, ACardThatCannotBeActivatedOpensTheDetailPageInItsHandbookMode) {
    // Only b5 has an entry, which makes it activated; a5 has none and is inactive. Neither can be
    // activated, so both taps should lead to the detail page.
    Player({{"b5", 2}});
    OpenBook();
    struct Case {
        const char* hero;
        PictorialBooKCardStatus status;
        bool unCollect;
    };
    for (const Case& c : {Case{"a5", PictorialBooKCardStatus::Inactive, true},
                          Case{"b5", PictorialBooKCardStatus::Activated, false}}) {
        SCOPED_TRACE(c.hero);
        PictorialBookCardView* card = Card(c.hero);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->ModelView().CurrentPictorialBooKCardStatus, c.status);
        EXPECT_EQ(card->UnCollect->ActiveSelf(), c.unCollect);
        EXPECT_FALSE(card->CanCollect->ActiveSelf());
        TapNode(card->GetNode());
        h.StepFrames(3);
        testsupport::TestScreen* detail = ui->Screen("HeroDetailPage");
        ASSERT_TRUE(detail && ui->Manager().CheckUiExistInStack("HeroDetailPage"));
        auto ips = UiViewParam::ParamAs<HeroDetailPageViewIps>(detail->LastParam);
        ASSERT_TRUE(ips);
        EXPECT_EQ(ips->ShowType, HeroDetailShowType::PictorialBookShowMoreMode);
        EXPECT_EQ(ips->BaseId, c.hero);
        // The detail page receives the ids of the whole current realm page, not just the tapped
        // hero.
        EXPECT_EQ(ips->HeroList, Page()->ModelView().PictorialBookHeroIdList);
        // The detail page is closed before the next case; otherwise it would still be in the stack
        // and the check there would pass without a new opening.
        ui->Manager().CloseUi("HeroDetailPage");
        h.StepFrames(2);
    }
    EXPECT_FALSE(MaskShown());
    // No request reached the server, so neither tap was treated as an activation.
    EXPECT_TRUE(Received().empty());
}

}  // namespace

}  // namespace hero_list_page_handbook_test
