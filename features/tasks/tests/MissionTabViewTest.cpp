// The mission screen on the engine harness: its tab buttons with their names, red points and the selected tab's
// state, a click that selects a tab whose page appears a frame later, and a mission card's go-to closing it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/arena/ranked/RankArenaMissionItemView.h"
#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/MainMissionView.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/tasks/MissionTabView.h"
#include "features/tasks/TaskView.h"
#include "features/tasks/tests/TaskFixture.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace mission_tab_view_test {

namespace {

using namespace task_test;

// Builds one node of a template as JSON. Lists of a single element are passed as Json::array({x}),
// because a lone pair of braces round one Json is not read alike by each compiler: it can mean a
// list of one or a copy of the element.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Paths start below the template's root, so "Tab/Red" is Red under the root's child Tab. A part
// after "#" picks a component on that node; without it the reference is to the node itself.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type) { return {{"type", type}}; }
std::string Template(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

// The screen: the tab row at the bottom (each button 200 wide, laid out by the test), the pages above; its
// default tabs when given.
std::string ScreenTemplate(const Json& defaultTabs = nullptr) {
    // The tab is a pattern standing beside Tabs, not inside it. The label and the number leave
    // raycasts alone, so a tap on them still lands on the button's image.
    Json tab =
        Node("Tab",
             {Typed("engine::Image"),
              Typed("engine::Button"),
              {{"type", "RedPointButton"},
               {"fields", {{"RedPoint", Ref("Tab/Red")}, {"Num", Ref("Tab/Red/Num#engine::Text")}}}},
              {{"type", "MissionTab"},
               {"fields",
                {{"Button", Ref("Tab#engine::Button")},
                 {"Label", Ref("Tab/Label#engine::Text")},
                 {"RedPointButton", Ref("Tab#RedPointButton")}}}}},
             {Node("Label", {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}}),
              Node("Red", Json::array(),
                   Json::array({Node("Num", {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}))});
    tab["rect"] = {{"sizeDelta", {200, 80}}};
    // Inactive, so the pattern itself is neither drawn nor tapped; the screen names its real tabs
    // "MissionTab_..." under Tabs.
    tab["active"] = false;
    Json root = Node("MissionTabView",
                     {{{"type", "MissionTabView"},
                       {"fields",
                        {{"PageParent", Ref("Pages")},
                         {"ButtonParent", Ref("Tabs")},
                         {"MissionTabButtonTemplate", Ref("Tab#MissionTab")}}}}},
                     {Node("Pages"), Node("Tabs"), tab});
    // A null argument leaves the field out altogether, so the view keeps its own default tabs.
    // components[0] is the MissionTabView component, the root's sole one.
    if (!defaultTabs.is_null()) root["components"][0]["fields"]["WharfViewSettings"] = defaultTabs;
    // Anchors at opposite corners with a zero size difference stretch the root over its whole
    // layer.
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return Template(root);
}

// Adds the mission screen and its page templates to the server-backed task fixture. Tests adjust
// the player or the templates first and then call Open, since the screen builds its tabs from what
// it finds at that moment.
class MissionTabViewTest : public TaskServerFixture {
protected:
    void SetUp() override {
        TaskServerFixture::SetUp();
        // The component types are registered before a template is opened, as the templates name
        // them by string.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterTaskScreens();
        RegisterRankArenaMissionCard();
        // The bundle cache is static, so it is emptied here and in TearDown; otherwise a template
        // cached by one test could stand in for the one the next test puts under the same path.
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(RegisteredViewPath(MissionTabView::Name), ScreenTemplate());
        // The two page templates carry a bare view component with no fields bound. Tests using
        // them can look at the page's node and model, not at its widgets.
        h.Content().Put("Mission/Templates/MainMissionView",
                        Template(Node("MainPage", Json::array({Typed("MainMissionView")}))));
        h.Content().Put(MissionTabModelView::ActivityPagePath,
                        Template(Node("ActivityPage", Json::array({Typed("ActivityTaskView")}))));
        // The hook captures this fixture, so TearDown has to clear it before the fixture is gone.
        StartupHooks::SoundManagerNormalButtonClick = [this] { ++clicks; };
        data.Add("ActiveTask", Json{{"id", "1"},
                                    {"name", "daily"},
                                    {"display_name", "Daily"},
                                    {"description", ""},
                                    {"unlock_cost", Json::array()},
                                    {"mission_list", Json::array()},
                                    {"multiple_final_rewards", Json::array()}});
        Load({Mission("a", "level"), Mission("b", "level")});
        // Two claimable main tasks; activity task "1" with one claimable mission.
        Player(R"("active_tasks": {"1": {"id": "1", "tasks": {"m1": 1}}})");
        ReplyWithTheActivityTask();
    }
    void TearDown() override {
        // The UI is built on the harness h, so it goes before the base class takes its part down.
        ui.reset();
        StartupHooks::SoundManagerNormalButtonClick = nullptr;
        RankArenaMissionItemView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        TaskServerFixture::TearDown();
    }
    // The refreshes answer with task "1" as the player holds it when the screen opens.
    MissionTabView* Open(std::any param) {
        // Done here and not in SetUp, so that a test's change to the player, such as clearing the
        // active tasks, is already in place.
        ServeTheActivityTask();
        ui->Manager().ShowUi(MissionTabView::Name, std::move(param));
        // Waits up to 30 frames for the screen to enter the stack; the three further frames let
        // the selected page appear. The wait's result is not looked at: a screen that never came
        // gives a null return, which the tests assert against.
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(MissionTabView::Name); }, 30);
        h.StepFrames(3);
        engine::Node* node = ui->Layer(UiLayerEnum::Normal)->Find(MissionTabView::Name);
        return node ? node->GetComponent<MissionTabView>() : nullptr;
    }
    // Gives the number on a visible red point, such as "2", and "-" for a hidden one, whatever
    // number it still holds.
    static std::string Red(const engine::Ref<MissionTab>& tab) {
        const RedPointButton* red = tab.Get()->RedPointButton.Get();
        return red->RedPoint.Get()->ActiveSelf() ? std::to_string(red->Number) : "-";
    }

    // Optional, because it can be built only after the screen size is set and must be destroyed
    // ahead of the base teardown.
    std::optional<testsupport::UiFixture> ui;
    int clicks = 0;
};

}  // namespace

TEST_F(MissionTabViewTest, TheSelectedTabTakesNoClickAndShowsNoRedPointAndAClickShowsItsPageAFrameLater) {
    MissionTabView* view = Open(MissionItemType::ActivityTask);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TabButtons.size(), 2u);
    MissionTab* main = view->TabButtons[0].Get();
    MissionTab* activity = view->TabButtons[1].Get();
    // A tab's name is the prefix, its kind and its id. The main tab's id is empty, which leaves
    // the trailing underscore; the activity tab ends in the task id "1".
    EXPECT_EQ(main->GetNode()->Name(), "MissionTab_MainTask_");
    EXPECT_EQ(activity->GetNode()->Name(), "MissionTab_ActivityTask_1");
    EXPECT_FALSE(activity->Button.Get()->interactable) << "selected";
    EXPECT_EQ(Red(view->TabButtons[1]), "-");
    EXPECT_TRUE(main->Button.Get()->interactable);
    EXPECT_EQ(Red(view->TabButtons[0]), "2") << "two claimable main tasks";
    ASSERT_NE(view->Page(1), nullptr);
    EXPECT_TRUE(view->Page(1)->ActiveSelf());
    EXPECT_EQ(view->Page(1)->GetComponent<ActivityTaskView>()->ModelView().ActiveTaskId, "1");
    EXPECT_EQ(view->Page(0), nullptr) << "pages are made when first shown";

    // The tabs stand side by side for the tap.
    main->GetNode()->Rect().anchoredPosition = {-300, -800};
    // The buttons are 200 wide and their positions 600 apart, so they cannot overlap and the tap
    // meets the main tab alone.
    activity->GetNode()->Rect().anchoredPosition = {300, -800};
    h.Tap("UiCanvas/Normal/MissionTabView/Tabs/MissionTab_MainTask_");
    // Exactly one step: the click is counted, the index moves and the old page hides, while the
    // new page is still to come. More frames here would break the null check on page 0 below.
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->ModelView().ViewIndex, 0);
    EXPECT_EQ(view->Page(0), nullptr) << "one frame later";
    EXPECT_FALSE(view->Page(1)->ActiveSelf());
    h.StepFrames(3);
    ASSERT_NE(view->Page(0), nullptr);
    EXPECT_TRUE(view->Page(0)->ActiveSelf());
    EXPECT_EQ(view->Page(0)->GetComponent<MainMissionView>()->ModelView().Kind, MissionItemType::MainTask);
    EXPECT_FALSE(view->TabButtons[0].Get()->Button.Get()->interactable);
    EXPECT_EQ(Red(view->TabButtons[0]), "-");
    // The tab that lost the selection shows its red point again; the number is left open here.
    EXPECT_NE(Red(view->TabButtons[1]), "-");
}

TEST_F(MissionTabViewTest, WithoutAnActivityRecordTheActivityOpeningSelectsTheFirstTabAndAGoToCloses) {
    // With no active task there is no activity tab, so the request for the activity page has
    // nothing to match and index 0 is taken.
    user->ActiveTasks->clear();
    MissionTabView* view = Open(MissionItemType::ActivityTask);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TabButtons.size(), 1u);
    EXPECT_EQ(view->ModelView().ViewIndex, 0);
    ASSERT_NE(view->Page(0), nullptr);
    EXPECT_TRUE(server.Requests().empty()) << "no activity page asks for its task";

    RankArenaMissionItemView::CloseMissionEvent.Invoke();
    h.StepFrames(3);
    EXPECT_FALSE(view->GetNode()->ActiveInHierarchy());
    // The closed view's node is inactive but still there, which is why its model can be read:
    // index -1 means nothing is selected.
    EXPECT_EQ(view->ModelView().ViewIndex, -1);
    EXPECT_EQ(view->Page(0), nullptr) << "pages are released when the screen goes";

    // The battle pass mission cards' go-to buttons close it too.
    for (Event<>* close : {&BattlePassTaskItem::CloseMissionView, &BattlePassDailyTaskItem::CloseMissionView}) {
        // Each round needs a fresh opening, since the event before it closed the screen.
        view = Open(MissionItemType::ActivityTask);
        ASSERT_NE(view, nullptr);
        close->Invoke();
        h.StepFrames(3);
        EXPECT_FALSE(view->GetNode()->ActiveInHierarchy());
    }
    EXPECT_EQ(BattlePassTaskItem::CloseMissionView.Count(), 0u) << "heard only while open";
}

// The sample content's mission screen and its two task pages bind the fields they name and work as the client
// opens them.
TEST_F(MissionTabViewTest, TheSampleScreenAndPagesBindTheirFieldsAndShowTheTasks) {
    for (const char* path : {"Mission/Templates/MissionView", "Mission/Templates/MainMissionView",
                             "Mission/Templates/ActivityTaskView", "Mission/Templates/TaskView",
                             "Hud/Prefabs/HudYieldCell"})
        h.Content().Put(path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") + path + ".json"));
    // Guards the loop above: were the screen registered under another path, Open would quietly use
    // the small template from SetUp instead of the sample.
    ASSERT_EQ(RegisteredViewPath(MissionTabView::Name), "Mission/Templates/MissionView");
    MissionTabView* view = Open(MissionItemType::ActivityTask);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TabButtons.size(), 3u) << "the template's two default tabs and the activity tab";
    // The activity tab lies between the template's two default tabs, so the task list is at index
    // 2 and not 1.
    EXPECT_EQ(view->TabButtons[2].Get()->GetNode()->Name(), "MissionTab_MainTask_TaskList");
    ASSERT_NE(view->Page(1), nullptr);
    auto* activity = view->Page(1)->GetComponent<ActivityTaskView>();
    ASSERT_NE(activity, nullptr);
    EXPECT_TRUE(activity->MissionList.Get() && activity->PointSlider.Get() && activity->PrizeItemTemplate.Get() &&
                activity->ShowTimeText.Get() && activity->WaitingNode.Get());
    // The activity page asks the server for its task. Stepping frames does not by itself bring the
    // answer, so the test waits for one reply and then gives the page frames to show it.
    network->UntilAnswered(server, 1);
    h.StepFrames(3);
    EXPECT_EQ(activity->NameText.Get()->text, "Daily");
    EXPECT_FALSE(activity->WaitingNode.Get()->ActiveSelf());

    view->TabButtons[0].Get()->GetNode()->Rect().anchoredPosition = {-300, -800};
    view->TabButtons[1].Get()->GetNode()->Rect().anchoredPosition = {0, -800};
    view->TabButtons[2].Get()->GetNode()->Rect().anchoredPosition = {300, -800};
    h.Tap("UiCanvas/Normal/MissionTabView/Tabs/MissionTab_MainTask_");
    h.StepFrames(4);
    ASSERT_NE(view->Page(0), nullptr);
    auto* main = view->Page(0)->GetComponent<MainMissionView>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->LoopListView.Get(), nullptr);
    EXPECT_EQ(main->LoopListView.Get()->ItemTotalCount(), 2) << "the two claimable main tasks";
    auto* card = main->LoopListView.Get()->ShownItemByIndex(0)->GetComponent<TaskItemCard>();
    EXPECT_TRUE(card && card->BgImage.Get() && card->TaskIcon.Get());

    h.Tap("UiCanvas/Normal/MissionTabView/Tabs/MissionTab_MainTask_TaskList");
    h.StepFrames(4);
    ASSERT_NE(view->Page(2), nullptr);
    auto* list = view->Page(2)->GetComponent<TaskView>();
    ASSERT_TRUE(list && list->TableView.Get() && list->StoreButton.Get());
    EXPECT_EQ(list->TableView.Get()->_mCells.size(), 2u) << "the same two tasks in the table";
}

TEST_F(MissionTabViewTest, EveryPageTemplateLoadsBeforeTheFirstRefreshAndAMissingOneLeavesItsTabWithoutAPage) {
    // Listed before the main tab although its order is 3 against 1, so the expected tab positions
    // prove the sorting. Nothing is put under its path.
    const Json gone = {{"MissionItemType", 1},
                       {"ViewId", "Gone"},
                       {"TopButtonName", "ui_gone"},
                       {"Order", 3},
                       {"ViewPath", "Mission/Templates/Gone"}};
    const Json main = {{"MissionItemType", 1},
                       {"ViewId", ""},
                       {"TopButtonName", "ui_mission_main"},
                       {"Order", 1},
                       {"ViewPath", "Mission/Templates/MainMissionView"}};
    // Replaces the template from SetUp and so must come before Open.
    h.Content().Put(RegisteredViewPath(MissionTabView::Name), ScreenTemplate(Json::array({gone, main})));
    MissionTabView* view = Open(MissionItemType::MainTask);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TabButtons.size(), 3u) << "drawn although one page template is missing";
    EXPECT_EQ(view->TabButtons[2].Get()->GetNode()->Name(), "MissionTab_MainTask_Gone") << "sorted by order";
    EXPECT_EQ(view->ModelView().ViewIndex, 0);
    ASSERT_NE(view->Page(0), nullptr);
    // The activity tab sits at index 1 and has not been shown, so it has no page yet even though
    // its template is already cached.
    EXPECT_EQ(view->Page(1), nullptr);
    EXPECT_TRUE(AssetBundleManager::IsCached(MissionTabModelView::ActivityPagePath))
        << "the activity page's template is loaded before its tab is shown";

    // Calls the handler with the tab's data directly, so the buttons need no layout for a tap.
    view->ButtonClick(view->ModelView().MissionTabDataList[2]);
    h.StepFrames(3);
    EXPECT_EQ(view->ModelView().ViewIndex, 2);
    // The selection moves to the tab without a page and the earlier page still hides, leaving the
    // page area empty.
    EXPECT_EQ(view->Page(2), nullptr);
    EXPECT_FALSE(view->Page(0)->ActiveSelf());
}

}  // namespace mission_tab_view_test
