// The ways into a season on the engine harness: the container page with its tabs, red points and pages, the
// HUD entry's name, badge and way to the welfare hub, and the season pop-up that loads the season's template.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/ScrollRect.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace {

using namespace battle_pass_test;

// Two free and one paid reward claimable; one season task and one daily task done and not claimed.
std::string SeasonRecord(int32_t status, int64_t end) {
    // Levels here are keyed by their zero-based index: 1 is a claimable reward, 2 a collected one
    // and 0 neither. Keys 0 and 1 on the free track and key 0 on the paid track are therefore
    // claimable, which gives the counts 2 and 2 + 1 = 3 in the tests below.
    std::string record =
        BattlePassScreenFixture::Record(2, 0, R"({"0": 1, "1": 1, "2": 0})", R"({"0": 1})", status, end, 5000);
    // Dropping the last character takes off the closing brace, so the task fields can be appended
    // to the same object. This holds only while Record returns text that ends exactly at its
    // brace, with no trailing space or newline.
    record.pop_back();
    // Status 2 is a task done but not claimed, so season task 0 and daily task d1 count towards
    // the tasks red point, while the season task with status 3 does not: 2 in all.
    return record + R"(, "battle_pass_task_status": {"0": {"0": 2, "1": 3}}, "daily_task_status": {"d1": 2}})";
}

// Builds the season container by hand around real tab and page components, so the tests can read
// its red points and pages directly. A test first builds a season, then calls Container, then
// SetData, and calls Settle after each step that may send a request or load a page.
class BattlePassShowViewTest : public BattlePassScreenFixture {
protected:
    // The base SetUp has to come first, since the content store and the server used below belong
    // to the base fixture. Each task page becomes a one-node template whose component is the page
    // name plus "View", which is how the tests find BattlePassMissionView and
    // BattlePassMissionEndedView again.
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        for (const char* page : {"BattlePassMission", "BattlePassMissionEnded"})
            h.Content().Put(std::string("Mission/Templates/") + page,
                            Template(Node(page, Json::array({Typed(std::string(page) + "View")}))));
        ReplyWithTheRecord();
        // The same copy of the season's record as the track's refresh.
        server.Reply("refresh_battle_pass_task", [served = servedSeason](const testsupport::GameServer::Request&) {
            // Get runs on each request instead of capturing finished Json here, because SetUp runs
            // before a test has built its season.
            return Json{{"battle_pass", served.Get()}};
        });
    }

    // The two tabs are 150 wide and their positions lie 600 apart, so they do not overlap. The
    // count's text sits on the red point's own node, so hiding the point hides its number too.
    QelToggleButton* Tab(engine::Node* parent, const std::string& name) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = {150, 80};
        node->Rect().anchoredPosition = {name == "TrackTab" ? -300.0f : 300.0f, -880.0f};
        auto* tab = node->AddComponent<QelToggleButton>();
        tab->Bg = node->AddComponent<engine::Image>();
        tab->Btn = node->AddComponent<engine::Button>();
        engine::Node* point = node->CreateChild("RedPoint");
        tab->RedPoint = point;
        tab->RedPointNumber = point->AddComponent<engine::Text>();
        return tab;
    }
    // Needs a season built beforehand, because it serves that season before the view exists. The
    // caller still has to call SetData, which picks the season and the page.
    BattlePassShowView* Container() {
        ServeTheSeason();
        engine::Node* root = ui->Layer(UiLayerEnum::Normal)->CreateChild("Show");
        root->Rect().sizeDelta = {1080, 1600};
        // The node stays inactive while the component is added and its fields are set, so the view
        // first becomes active with both tabs and the page parent already in place.
        root->SetActive(false);
        auto* view = root->AddComponent<BattlePassShowView>();
        view->BattlePassViewButton = Tab(root, "TrackTab");
        view->BattlePassMissionButton = Tab(root, "TasksTab");
        view->ViewContent = root->CreateChild("Pages");
        root->SetActive(true);
        return view;
    }
    // A hidden point gives "-", which keeps it apart from a visible point whose text is empty or
    // "0".
    static std::string Red(const engine::Ref<QelToggleButton>& tab) {
        const QelToggleButton* t = tab.Get();
        return t->RedPoint.Get()->ActiveSelf() ? t->RedPointNumber.Get()->text : "-";
    }
    // The first frames let the view send its requests; the number sent so far is then the number
    // of answers to wait for, so a request sent later is not covered. The last frames let the view
    // take in the replies before a test reads it.
    void Settle() {
        h.StepFrames(4);
        network->UntilAnswered(server, server.Requests().size());
        h.StepFrames(2);
        ServeTheSeason();
    }
};

}  // namespace

// Reads both red points twice, once with each tab selected, because a tab's count can be seen only
// while the other tab is the selected one.
TEST_F(BattlePassShowViewTest, TheSelectedTabShowsNoRedPointAndTheOtherItsCount) {
    struct Case {
        const char* what;
        int32_t status;
        const char* trackRed;  // while the tasks tab is selected
    };
    for (const Case& c :
         {Case{"paid track not bought: the free rewards only", 0, "2"}, Case{"bought: both tracks", 1, "3"}}) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, not once per case, so static state left by the first
        // season is cleared before the second is built.
        GdsManager::ResetStaticFields();
        Season(std::vector<Level>(5), SeasonRecord(c.status, 3000));
        BattlePassShowView* view = Container();
        view->SetData("s1", BattlePassShowPageType::BattlePassView);
        Settle();
        EXPECT_TRUE(view->BattlePassViewButton.Get()->Selected());
        EXPECT_EQ(Red(view->BattlePassViewButton), "-");
        EXPECT_EQ(Red(view->BattlePassMissionButton), "2") << "one season task and one daily task";
        // Page 0 is the track, page 1 the running season's tasks and page 2 the tasks page shown
        // after the active phase.
        ASSERT_NE(view->Page(0), nullptr);
        EXPECT_TRUE(view->Page(0)->ActiveSelf());
        EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass") << "the track asks for its record";

        h.Tap("UiCanvas/Normal/Show/TasksTab");
        Settle();
        EXPECT_EQ(Red(view->BattlePassViewButton), c.trackRed);
        EXPECT_EQ(Red(view->BattlePassMissionButton), "-");
        ASSERT_NE(view->Page(1), nullptr) << "the running season's tasks";
        EXPECT_TRUE(view->Page(1)->ActiveSelf());
        // The track page is switched off but not destroyed when the tab changes, so it can still
        // be read here.
        EXPECT_FALSE(view->Page(0)->ActiveSelf());
        EXPECT_EQ(view->Page(1)->GetComponent<BattlePassMissionView>()->ModelView().BattlePassId, "s1");
        EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass_task");
        // The next case creates another node called "Show" and taps it by path, so this one has to
        // be gone first; the two frames let the destruction take effect.
        view->GetNode()->GetEngine()->Destroy(view->GetNode());
        h.StepFrames(2);
    }
}

TEST_F(BattlePassShowViewTest, AfterTheActivePhaseTheTasksTabShowsTheEndedPage) {
    // The active phase ended at 900, the time now is 1000 and the display runs to 5000, so the
    // season is still shown although its tasks are over.
    Season(std::vector<Level>(5), SeasonRecord(0, 900));
    BattlePassShowView* view = Container();
    view->SetData("s1", BattlePassShowPageType::BattlePassMission);
    Settle();
    EXPECT_TRUE(view->ModelView().ShowMissionEnd);
    // The running tasks page is not created at all in this phase; the same tab leads to page 2
    // instead.
    EXPECT_EQ(view->Page(1), nullptr);
    ASSERT_NE(view->Page(2), nullptr);
    EXPECT_EQ(view->Page(2)->GetComponent<BattlePassMissionEndedView>()->ModelView().BattlePassId, "s1");
}

TEST_F(BattlePassShowViewTest, AClaimedTaskRefreshesTheTasksAndTheHubsCloseForgetsTheSeason) {
    Season(std::vector<Level>(5), SeasonRecord(0, 3000));
    BattlePassShowView* view = Container();
    view->SetData("s1", BattlePassShowPageType::BattlePassMission);
    Settle();
    // Counted before the event, so that before + 1 waits for the refresh the event causes and not
    // for one already answered.
    const size_t before = server.Requests().size();
    ViewRespondListener::CollectBattlePassTaskEventSuccess.Invoke();
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass_task");
    // The parameters are compared as text, so the order of the fields matters as well as their
    // values.
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","battle_pass_id":"s1"})");

    // The view itself stays in place after the hub's close event; what it loses is its season id
    // and its data.
    WharfView::CloseBattlePassView.Invoke();
    EXPECT_EQ(view->ModelView().BattlePassId, "");
    EXPECT_FALSE(view->ModelView().DataReady()) << "showing it again needs a new season";
}

TEST_F(BattlePassShowViewTest, TheHudEntryNamesItsSeasonCountsItsRewardsAndOpensTheHubThere) {
    Season(std::vector<Level>(5), SeasonRecord(0, 3000));
    // The season is built under "s1", so its record is also stored under "3". An entry that used
    // any other id than the one passed to SetData would then fail the name and ViewId checks
    // below.
    user->BattlePassDataDic->insert_or_assign("3", *user->BattlePassDataDic->get("s1"));
    engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Entry");
    node->Rect().sizeDelta = {100, 100};
    node->SetActive(false);
    auto* entry = node->AddComponent<BattlePassHudButton>();
    node->AddComponent<engine::Image>();
    entry->Button = node->AddComponent<engine::Button>();
    auto* badge = node->AddComponent<RedPointButton>();
    badge->RedPoint = node->CreateChild("Red");
    entry->RedPointButton = badge;
    node->SetActive(true);
    entry->SetData("3");
    // SetData renames the node from "Entry", and the tap below depends on the new name in its
    // path.
    EXPECT_EQ(node->Name(), "HudFuliBattlePassEntry_3");
    EXPECT_EQ(badge->Number, 2) << "the paid track is not bought: free rewards only";
    h.Tap("UiCanvas/Base/HudFuliBattlePassEntry_3");
    // The wait ends when the hub opens or the limit is reached; its result is not used, so the
    // assertion after it is what reports a hub that did not open.
    h.RunUntil([&] { return IsOpen("WharfView"); }, 30);
    ASSERT_TRUE(IsOpen("WharfView"));
    auto param = UiViewParam::ParamAs<WharfViewIps>(ui->Screen("WharfView")->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->WharfItemType, WharfItemType::BattlePass);
    EXPECT_EQ(param->ViewId, "3");
    EXPECT_EQ(param->ToViewDataLog(), "BattlePass-3");
}

// The pop-up is a shell with an empty Content node, and the season's own template is loaded below
// that node. Two showings with the same parameter check that content neither piles up nor goes
// missing the second time.
TEST_F(BattlePassShowViewTest, TheSeasonPopUpLoadsItsTemplateOncePerShowingAndItsCloseButtonClosesIt) {
    Season(std::vector<Level>(5), SeasonRecord(0, 3000));
    Json pop = Screen("ContentABattlePassPopView", "ContentABattlePassPopView", {{"Content", Ref("Content")}},
                      Json::array({Node("Content")}));
    h.Content().Put(RegisteredViewPath("ContentABattlePassPopView"), Template(pop));
    // The fields refer to children by name and, after the "#", by component type, so the names of
    // the nodes built below must match them.
    Json content = Node("Seasons1",
                        {{{"type", "BattlePassPopView"},
                          {"fields",
                           {{"EntryEventButton", Ref("Go#engine::Button")},
                            {"ShowTimeText", Ref("Time#ShowTimeText")},
                            {"CloseButton", Ref("Close#engine::Button")}}}}},
                        {ButtonNode("Go"), Countdown("Time"), ButtonNode("Close")});
    h.Content().Put("Wharf/Prefabs/Seasons1", Template(content));
    auto ips = std::make_shared<BattlePassViewIps>();
    ips->Id = "s1";
    EXPECT_EQ(ips->ToViewDataLog(), "s1");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        auto* popup = Open<ContentABattlePassPopView>("ContentABattlePassPopView", std::shared_ptr<UiViewParam>(ips));
        ASSERT_NE(popup, nullptr);
        h.StepFrames(3);
        EXPECT_EQ(popup->Content.Get()->ChildCount(), 1u) << "one content instance";
        // A second set-data while shown loads nothing more.
        popup->SetData(std::any(std::shared_ptr<UiViewParam>(ips)));
        // These frames give a second load time to finish; without them the count could still be 1
        // simply because nothing had arrived yet.
        h.StepFrames(3);
        EXPECT_EQ(popup->Content.Get()->ChildCount(), 1u);
        // The path runs through Content/Seasons1, so it is the loaded template's button, not one
        // of the shell's, that closes the pop-up.
        h.Tap("UiCanvas/Popup/ContentABattlePassPopView/Content/Seasons1/Close");
        h.StepFrames(3);
        EXPECT_FALSE(IsOpen("ContentABattlePassPopView"));
    }
}

// The sample content's season screens, container page and HUD entry bind the fields they name and work as the
// client opens them.
TEST_F(BattlePassShowViewTest, TheSampleSeasonTemplatesBindTheirFieldsAndWork) {
    auto sample = [](const std::string& path) {
        return testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json");
    };
    for (const char* screen : {"BattlePassView", "GetHighBattlePassView", "BattlePassUpgradePopupView",
                               "GainBattlePassLevelView", "BattlePassRulePopup", "ContentABattlePassPopView"}) {
        // The sample is stored under the path the view registry holds for the screen, so Open
        // below loads it just as it would load any registered view.
        const std::string path = RegisteredViewPath(screen);
        h.Content().Put(path, sample(path));
    }
    h.Content().Put("Hud/Prefabs/HudYieldCell", sample("Hud/Prefabs/HudYieldCell"));
    h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
    Season(std::vector<Level>(5), SeasonRecord(1, 3000));

    auto* track = Open<BattlePassView>("BattlePassView", std::string("s1"));
    ASSERT_NE(track, nullptr);
    // This is the first request of the test, so the total to wait for is 1.
    UntilAnswered(1);
    h.StepFrames(2);
    for (bool bound : {track->LoopListView.Get() != nullptr, track->ScrollArea.Get() != nullptr,
                       track->GetLevelButton.Get() != nullptr, track->ShowTimeText.Get() != nullptr,
                       track->SpecialReward.Get() != nullptr, track->EndTimeTip.Get() != nullptr})
        EXPECT_TRUE(bound);
    EXPECT_TRUE(track->GetAllRewardButton.Get()->GetNode()->ActiveSelf()) << "bought, rewards of both tracks open";
    h.Tap("UiCanvas/Normal/BattlePassView/Info");
    h.RunUntil([&] { return IsOpen("BattlePassRulePopup"); }, 30);
    ASSERT_TRUE(IsOpen("BattlePassRulePopup"));
    h.StepFrames(2);
    h.Tap("UiCanvas/Popup/BattlePassRulePopup/Close");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen("BattlePassRulePopup"));

    auto* chooser = Open<GetHighBattlePassView>("GetHighBattlePassView", std::string("s1"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->LowUiYield.Get() && chooser->HighUiYield.Get() && chooser->GainPointText.Get());
    h.Tap("UiCanvas/Popup/GetHighBattlePassView/High");
    h.StepFrames(2);
    // The season is already bought, so pressing High gives a tip. Comparing the whole list also
    // shows that no earlier step of this test raised one.
    EXPECT_EQ(tipTexts, (std::vector<std::string>{"ui_activated"}));
    ui->Manager().CloseUi("GetHighBattlePassView");

    Open<BattlePassUpgradePopupView>("BattlePassUpgradePopupView",
                                     BattlePassUpgradePopupView::Param{true, 4, 250, nullptr});
    engine::Node* upgrade = ui->Layer(UiLayerEnum::Popup)->Find("BattlePassUpgradePopupView");
    ASSERT_NE(upgrade, nullptr);
    // The 4 passed in the parameter comes back as "level 4" in the High part of the pop-up.
    EXPECT_EQ(upgrade->Find("High/Level")->GetComponent<engine::Text>()->text, "level 4");
    h.Tap("UiCanvas/Popup/BattlePassUpgradePopupView/Close");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen("BattlePassUpgradePopupView"));

    auto* level = Open<GainBattlePassLevelView>("GainBattlePassLevelView", std::string("s1"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->CurrendNeedGem.Get()->text, "10") << "100 points at 10 per gem";
    ui->Manager().CloseUi("GainBattlePassLevelView");

    // Opened without a parameter, so this checks the shell's Content binding and not the loading
    // of a season's template.
    auto* pop = Open<ContentABattlePassPopView>("ContentABattlePassPopView", std::any());
    ASSERT_NE(pop, nullptr);
    EXPECT_NE(pop->Content.Get(), nullptr);
    ui->Manager().CloseUi("ContentABattlePassPopView");
    // The separately opened track is closed before the container creates a track of its own as
    // page 0.
    ui->Manager().CloseUi("BattlePassView");
    h.StepFrames(3);

    auto page = engine::Template::Parse(sample(BattlePassShowView::Path), "BattlePassShowView");
    // Unlike in Container, no field is set by hand here, so the tabs and pages work only if the
    // sample template binds them itself.
    auto* container =
        ViewHelper::InstantiateTemplate(*page, ui->Layer(UiLayerEnum::Normal))->GetComponent<BattlePassShowView>();
    ASSERT_NE(container, nullptr);
    container->SetData("s1", BattlePassShowPageType::BattlePassView);
    Settle();
    ASSERT_NE(container->Page(0), nullptr) << "the sample track as the first page";
    EXPECT_TRUE(container->Page(0)->ActiveSelf());
    EXPECT_EQ(Red(container->BattlePassMissionButton), "2");
    h.Tap("UiCanvas/Normal/BattlePassShowView/TasksTab");
    Settle();
    ASSERT_NE(container->Page(1), nullptr);
    EXPECT_TRUE(container->Page(1)->ActiveSelf());
    // Status 1 means the paid track is bought, so its one claimable reward is added to the two
    // free ones.
    EXPECT_EQ(Red(container->BattlePassViewButton), "3");

    auto entryTemplate = engine::Template::Parse(sample(BattlePassHudButton::Path), "HudFuliBattlePassEntry");
    auto* entry = ViewHelper::InstantiateTemplate(*entryTemplate, ui->Layer(UiLayerEnum::Base))
                      ->GetComponent<BattlePassHudButton>();
    ASSERT_NE(entry, nullptr);
    // The id becomes part of the node's name, here HudFuliBattlePassEntry_s1, which the tap below
    // looks for.
    entry->SetData("s1");
    EXPECT_EQ(entry->RedPointButton.Get()->Number, 3);
    h.Tap("UiCanvas/Base/HudFuliBattlePassEntry_s1");
    h.RunUntil([&] { return IsOpen("WharfView"); }, 30);
    EXPECT_TRUE(IsOpen("WharfView"));
}
