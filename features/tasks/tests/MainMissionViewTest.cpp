// The main task page and the second task list on the engine harness against the loopback game server: the list
// order (placed on top, claimable, under way), the card's texts, images and claim button, and a claim whose reply
// flies that card's rewards and, a second of game time later, rebuilds both lists with the claimed task gone and
// its follower listed; the task list's store button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/MainMissionView.h"
#include "features/tasks/TaskView.h"
#include "features/tasks/tests/TaskFixture.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/TaskData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace main_mission_view_test {

namespace {

using namespace task_test;
using Names = std::vector<std::string>;

// Components and children default to empty arrays, so a bare container needs only a name. The
// result is a plain object, and callers add "rect" or "active" to it afterwards by key.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Points at a node by its path below the template's root, so the root's own name is left out. A
// "#type" suffix picks a component on that node; without it the node itself is meant.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type) { return {{"type", type}}; }
// The text does not take raycasts, so a label lying over a card cannot catch a tap meant for the
// button.
Json Label(const std::string& name) {
    return Node(name, {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}});
}

// A task card 100 high, with its claim button at the right, under the list node `list`.
Json CardNode(const std::string& list) {
    // References resolve from the page's root and not from the card, so each inner path starts
    // with the list's name. That is why the same card can stand under "List" and under "Table".
    const std::string c = list + "/TaskItemCard";
    Json claim = Node("Claim", {Typed("engine::Image"), Typed("engine::Button")});
    claim["rect"] = {{"sizeDelta", {60, 60}}, {"anchoredPosition", {250, 0}}};
    Json card =
        Node("TaskItemCard",
             {Typed("engine::Image"),
              {{"type", "TaskItemCard"},
               {"fields",
                {{"BgImage", Ref(c + "#engine::Image")},
                 {"TaskIcon", Ref(c + "/Icon#engine::Image")},
                 {"NameText", Ref(c + "/Name#engine::Text")},
                 {"DescText", Ref(c + "/Desc#engine::Text")},
                 {"ConditionText", Ref(c + "/Condition#engine::Text")},
                 {"ProgressText", Ref(c + "/Progress#engine::Text")},
                 {"GetAwardButton", Ref(c + "/Claim#engine::Button")},
                 {"UiYield", Ref(c + "/Rewards#UiYield")}}}}},
             {Node("Icon", Json::array({Typed("engine::Image")})), Label("Name"), Label("Desc"), Label("Condition"),
              Label("Progress"), claim,
              Node("Rewards", {{{"type", "UiYield"},
                                {"fields", {{"Content", Ref(c + "/Rewards")}, {"AttrTemplatePath", "Cells/Attr"}}}}})});
    // At 100 high, the six cards the tests expect take 600 of the list's 1200, so all of them are
    // on view at once. The helpers that read the page skip items that are not shown; a taller card
    // or a longer task list would shorten their result.
    card["rect"] = {{"sizeDelta", {600, 100}}};
    // This node is only the pattern that the list widgets refer to, so it starts inactive and does
    // not stand in the list as a card of its own.
    card["active"] = false;
    return card;
}

// The page: a recycling list of task cards.
std::string PageTemplate() {
    Json list = Node(
        "List",
        {Typed("engine::Image"),
         {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref("List/Content")}, {"horizontal", false}}}},
         {{"type", "engine::LoopListView"}, {"fields", {{"itemTemplates", Json::array({Ref("List/TaskItemCard")})}}}}},
        {Node("Content"), CardNode("List")});
    list["rect"] = {{"sizeDelta", {600, 1200}}};
    // Index 0 is "Content" because it is the first child passed above; swapping the children would
    // size the card pattern instead.
    list["children"][0]["rect"] = {{"sizeDelta", {600, 1200}}};
    // The children are written as Json::array({list}) because braces around a single Json value
    // can be taken as a copy of that value and not as an array holding it.
    Json root = Node("MainPage",
                     {{{"type", "MainMissionView"}, {"fields", {{"LoopListView", Ref("List#engine::LoopListView")}}}}},
                     Json::array({list}));
    root["rect"] = {{"sizeDelta", {1080, 1600}}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// The second list: a table of the same cards, tall enough for every task, and the store button.
std::string TaskListTemplate() {
    // MCell names the card to repeat, and CellName is the stem of each cell's node name: the cell
    // at index 2 becomes "Task2", which the claim test uses in its tap path.
    Json table = Node("Table",
                      {Typed("engine::Image"),
                       {{"type", "engine::ScrollRect"},
                        {"fields", {{"content", Ref("Table/Content")}, {"horizontal", false}}}},
                       {{"type", "TableView"}, {"fields", {{"MCell", Ref("Table/TaskItemCard")}, {"CellName", "Task"}}}}},
                      {Node("Content"), CardNode("Table")});
    table["rect"] = {{"sizeDelta", {600, 1200}}};
    Json store = Node("Store", {Typed("engine::Image"), Typed("engine::Button")});
    // With centred anchors the table reaches down to -600 and the button spans -740 to -660, so
    // neither covers the other and both lie within the page's 1600.
    store["rect"] = {{"sizeDelta", {200, 80}}, {"anchoredPosition", {0, -700}}};
    Json root = Node("TaskListPage",
                     {{{"type", "TaskView"},
                       {"fields", {{"TableView", Ref("Table#TableView")}, {"StoreButton", Ref("Store#engine::Button")}}}}},
                     {table, store});
    root["rect"] = {{"sizeDelta", {1080, 1600}}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// The player is level 7: "c0" and the "a" tasks are met; "n1" waits on "a1"; "z" is claimed.
class MainMissionViewTest : public TaskServerFixture {
protected:
    // The base fixture goes first because the steps after it use its harness. The component types
    // are registered before any page is built, since templates name their components by strings
    // that must already be known.
    void SetUp() override {
        TaskServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterTaskScreens();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        // The sprites are served by address from the harness's content store. The tests compare
        // the loaded sprite's address with these same strings.
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* sprite : {"Common/Sprites/CommonIconAttr/AttrGem", TaskItemCard::TopBackgroundPath,
                                   TaskItemCard::BackgroundPath, "Icons/a0", "Icons/a1", "Icons/c0"})
            h.Content().Put(sprite, "sprite");
        ui->AddScreenTemplate("MallView");
        // The hook is static while the lambda holds this fixture, so TearDown has to clear it
        // before the fixture goes away.
        StartupHooks::SoundManagerNormalButtonClick = [this] { ++clicks; };
        h.Content().Put(
            "Cells/Attr",
            Json{{"format", "template/1"}, {"root", Node("Cell", Json::array({Typed("UiYieldItem")}))}}.dump());
        // The mask is found next to the base layer, under their shared parent. It gets an Image
        // that the manager refers to, and the claim test reads that image's node to see whether
        // input is blocked.
        engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        RegisterMailTaskRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // The rows are out of the expected order on purpose of the sort: a0 and c0 keep order 0
        // and go on top, a1 and a2 share order 1 and are claimable, and b2 (2) and d3 (3) need
        // level 50 and come last. Listing them in row order would fail the tests.
        Load({Mission("b2", "level", 50).Order(2), Mission("a0", "level", 50), Mission("c0", "level"),
              Mission("a2", "level").Order(1), Mission("a1", "level").Order(1).Gives("gem", 3),
              Mission("n1", "level").Order(1).After("a1"), Mission("d3", "level", 50).Order(3),
              Mission("z", "level").Order(1)});
        // State 3 is claimed, which keeps "z" out of the lists. "a1" has no entry, so "n1" stays
        // locked until a claim records one.
        Player(R"("missions": {"z": 3})");
    }
    // The UI goes first, while the harness it was built on still exists, and the base fixture goes
    // last. The resets in between clear static state that would otherwise carry over into the next
    // test in the same process.
    void TearDown() override {
        ui.reset();
        StartupHooks::SoundManagerNormalButtonClick = nullptr;
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        TaskItemCard::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        TaskServerFixture::TearDown();
    }
    // The parsed template is kept in a member so that it outlives this call. The page shows
    // nothing useful until SetData names the kind of task, and the frames after it let the list
    // fill before a test reads its cards.
    MainMissionView* Page() {
        template_ = engine::Template::Parse(PageTemplate(), "MainPage");
        auto* page = ViewHelper::InstantiateTemplate(*template_, ui->Layer(UiLayerEnum::Normal))
                         ->GetComponent<MainMissionView>();
        page->SetData(MissionItemType::MainTask);
        h.StepFrames(2);
        return page;
    }
    // Unlike the main page, this view is given no data by the test: it fills itself from the
    // player during the frames stepped here. The player must therefore be loaded before the call.
    TaskView* TaskList() {
        taskListTemplate_ = engine::Template::Parse(TaskListTemplate(), "TaskListPage");
        auto* view = ViewHelper::InstantiateTemplate(*taskListTemplate_, ui->Layer(UiLayerEnum::Normal))
                         ->GetComponent<TaskView>();
        h.StepFrames(3);
        return view;
    }
    // "id:claim" or "id:-" per cell of the table, in index order.
    static Names Listed(TaskView* view) {
        // Cells that are empty or carry no card are skipped, so a missing card shows up as a
        // shorter list. The suffix comes from the claim button's own active flag, not from the
        // task's state, so it tests what the card displays.
        Names out;
        for (const auto& [index, cell] : view->TableView.Get()->_mCells)
            if (const TaskItemCard* card = cell.Get() ? cell.Get()->GetComponent<TaskItemCard>() : nullptr)
                out.push_back(card->Task()->Id +
                              (card->GetAwardButton.Get()->GetNode()->ActiveSelf() ? ":claim" : ":-"));
        return out;
    }
    // Null when the item at this index is not on show or has no card. The tests dereference the
    // result directly, so they should ask only for indices within the visible list.
    TaskItemCard* Card(MainMissionView* page, int index) {
        engine::Node* item = page->LoopListView.Get()->ShownItemByIndex(index);
        return item ? item->GetComponent<TaskItemCard>() : nullptr;
    }
    // "id:claim" or "id:-" per listed card.
    Names Listed(MainMissionView* page) {
        Names out;
        for (int i = 0; i < page->LoopListView.Get()->ItemTotalCount(); ++i)
            if (TaskItemCard* card = Card(page, i))
                out.push_back(card->Task()->Id +
                              (card->GetAwardButton.Get()->GetNode()->ActiveSelf() ? ":claim" : ":-"));
        return out;
    }

    // Optional so that it can be built partway through SetUp, after the screen size is set, and
    // destroyed in TearDown ahead of the harness.
    std::optional<testsupport::UiFixture> ui;
    std::unique_ptr<engine::Template> template_;
    std::unique_ptr<engine::Template> taskListTemplate_;
    int clicks = 0;
};

}  // namespace

TEST_F(MainMissionViewTest, TasksPlacedOnTopComeFirstThenTheClaimableThenTheOnesUnderWay) {
    // The text has to be in the dictionary before the page is built, because the card writes its
    // condition text while it is being filled.
    I18N::Dictionary()["desc_a0"] = "Reach level 50";
    MainMissionView* page = Page();
    EXPECT_EQ(Listed(page), (Names{"a0:-", "c0:claim", "a1:claim", "a2:claim", "b2:-", "d3:-"}))
        << "claimed and locked tasks are not listed; equal orders by id";
    TaskItemCard* top = Card(page, 0);
    // The player's level 7 against the goal of 50.
    EXPECT_EQ(top->ProgressText.Get()->text, "7/50");
    EXPECT_EQ(top->ConditionText.Get()->text, "Reach level 50");
    // The texts are checked at once, but the sprites get two more frames to load before their
    // addresses are read.
    h.StepFrames(2);
    EXPECT_EQ(top->BgImage.Get()->sprite.address, TaskItemCard::TopBackgroundPath) << "placed on top";
    EXPECT_EQ(top->TaskIcon.Get()->sprite.address, "Icons/a0");
    EXPECT_EQ(Card(page, 1)->BgImage.Get()->sprite.address, TaskItemCard::TopBackgroundPath) << "order 0, claimable";
    EXPECT_EQ(Card(page, 2)->BgImage.Get()->sprite.address, TaskItemCard::BackgroundPath);
    EXPECT_EQ(Card(page, 2)->TaskIcon.Get()->sprite.address, "Icons/a1");
    // The three are a0, b2 and d3. The page shows a0 in the top group, yet it is still in the
    // player's own list, so the grouping must work on copies.
    ASSERT_EQ(user->GetTaskDictionary(TaskState::Incomplete).size(), 3u) << "the player's own lists stay whole";
}

TEST_F(MainMissionViewTest, AClaimFliesThatCardsRewardsAndASecondLaterTheListShowsTheFollower) {
    // The server keeps back one reply until ReleaseHeld, which gives the test a stable moment
    // between sending the claim and its answer.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "mission_collect"});
    server.Reply("mission_collect", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]]])")}});
    MainMissionView* page = Page();
    // Index 2 is a1, the task being claimed, and index 1 is c0, another claimable task that must
    // not be touched.
    TaskItemCard* claimed = Card(page, 2);
    TaskItemCard* other = Card(page, 1);
    ASSERT_EQ(claimed->Task()->Id, "a1");
    // Counts the event that makes the list rebuild. Its timing shows that the rebuild waits for
    // the reward animation and does not follow directly on the reply.
    int rebuilt = 0;
    auto heard = TaskItemCard::GetAwardAction.Subscribe([&] { ++rebuilt; });
    claimed->GetNode()->SetName("Claimed");  // the cards share their template's name
    h.Tap("UiCanvas/Normal/MainPage/List/Content/Claimed/Claim");
    h.Step();
    // The button disappears when the claim is sent, before any reply, so the same card cannot be
    // tapped twice.
    EXPECT_FALSE(claimed->GetAwardButton.Get()->GetNode()->ActiveSelf());
    EXPECT_TRUE(ui->Manager().CommonMaskTemplate.Get()->GetNode()->ActiveSelf()) << "the mask while it is sent";
    // The server answers outside game time, so this waits on the real clock, for at most ten
    // seconds, until it holds the request.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","mission_id":"a1"})");

    // Another card's task finishing leaves this card as it is.
    ViewRespondListener::TaskFinishEvent.Invoke("c0");
    // 90 frames is longer than the wait after a real claim, which is over within 72 frames below.
    // A rebuild wrongly started by c0 would have been counted by now.
    h.StepFrames(90);
    EXPECT_EQ(rebuilt, 0);
    EXPECT_TRUE(other->GetAwardButton.Get()->GetNode()->ActiveSelf());

    server.ReleaseHeld();
    UntilAnswered(1);
    h.StepFrames(2);
    EXPECT_FALSE(ui->Manager().CommonMaskTemplate.Get()->GetNode()->ActiveSelf());
    EXPECT_EQ(rebuilt, 0) << "the animation runs first";
    // The old list is still standing: a1 keeps its place at index 2, only without its button.
    EXPECT_EQ(Listed(page)[2], "a1:-");
    // Together with the two frames above, 72 frames have passed since the answer, enough for the
    // one-second wait to end.
    h.StepFrames(70);
    EXPECT_EQ(rebuilt, 1);
    h.StepFrames(2);
    // Claiming a1 meets the prerequisite of n1, whose goal was already met, so n1 arrives
    // claimable. It shares order 1 with a2 and follows it by id.
    EXPECT_EQ(Listed(page), (Names{"a0:-", "c0:claim", "a2:claim", "n1:claim", "b2:-", "d3:-"}));
    // The player started without gems, so 3 means the reward was granted exactly once.
    EXPECT_EQ(user->GetGem(), 3);
}

TEST_F(MainMissionViewTest, TheTaskListShowsTheSameOrderAndIsRebuiltASecondAfterAClaim) {
    server.Reply("mission_collect", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]]])")}});
    TaskView* view = TaskList();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Listed(view), (Names{"a0:-", "c0:claim", "a1:claim", "a2:claim", "b2:-", "d3:-"}));
    // a0 and c0, the tasks of order 0, whether claimable or not.
    EXPECT_EQ(view->TopmostTaskDataList.size(), 2u);
    // c0, a1 and a2: c0 still counts here although the view moved it to its top group.
    EXPECT_EQ(user->GetTaskDictionary(TaskState::Unclaimed).size(), 3u) << "the player's own lists stay whole";

    // A cell event of another table binds nothing here.
    ASSERT_EQ(view->TableView.Get()->_mCells.size(), 6u);
    // The event below pairs this cell with index 5, where d3 stands. A handler that ignored which
    // table sent the event would rebind the first cell from a0 to d3.
    engine::Node* first = view->TableView.Get()->_mCells.at(0).Get();
    ::TableView* other = ui->Layer(UiLayerEnum::Normal)->CreateChild("Other")->AddComponent<::TableView>();
    ::TableView::CreateCellEvent.Invoke(other, 5, first);
    EXPECT_EQ(first->GetComponent<TaskItemCard>()->Task()->Id, "a0");

    // Cell names carry their index, so this card can be tapped by path without the renaming that
    // the page's test needs.
    engine::Node* claimed = view->TableView.Get()->_mCells.at(2).Get();
    ASSERT_EQ(claimed->Name(), "Task2");
    h.Tap("UiCanvas/Normal/TaskListPage/Table/Content/Task2/Claim");
    UntilAnswered(1);
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","mission_id":"a1"})");
    // Just over the one-second wait, so the rebuild has happened.
    h.StepSeconds(1.1);
    EXPECT_EQ(Listed(view), (Names{"a0:-", "c0:claim", "a2:claim", "n1:claim", "b2:-", "d3:-"}));
    EXPECT_EQ(user->GetGem(), 3);
}

TEST_F(MainMissionViewTest, TheTaskListsStoreButtonOpensTheStoresCyclePackages) {
    TaskView* view = TaskList();
    ASSERT_NE(view, nullptr);
    h.Tap("UiCanvas/Normal/TaskListPage/Store");
    h.StepFrames(3);
    // The button plays the normal click sound once, counted through the hook set in SetUp.
    EXPECT_EQ(clicks, 1);
    testsupport::TestScreen* mall = ui->Screen("MallView");
    ASSERT_NE(mall, nullptr);
    // The parameter is stored without its type, so it is cast first. The result is empty if the
    // screen was opened with another kind, hence the assertion before it is read.
    const auto param = UiViewParam::ParamAs<MallViewIps>(mall->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->MallPage, MallPage::CyclePackage);
}

}  // namespace main_mission_view_test
