// The welfare hub on the engine harness with the sample hub and container templates: which tabs exist and in
// which order, the tab it opens on, the tab buttons with their red points, the battle pass page it binds, the
// tab switch and the close with the notice the battle pass pages hear; and the welfare entries of the HUD drop
// list.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/hud/HudDropList.h"
#include "features/hud/HudView.h"
#include "features/onlinetreasure/OnlineTreasureRegistration.h"
#include "features/shop/fund/FundHudButtons.h"
#include "features/shop/fund/FundRegistration.h"
#include "features/shop/fund/tests/FundTestData.h"
#include "features/shop/pass/PassRegistration.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/hub/OnlineBoxHudView.h"
#include "features/welfare/hub/WelfareHubRegistration.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "features/welfare/hub/WharfView.h"
#include "features/welfare/toad/ToadRegistration.h"
#include "features/welfare/toad/ToadViews.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ServedJson.h"
#include "testsupport/TestData.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using namespace battle_pass_test;

// A season record from 500 to `viewEnd` with its first two free rewards and the first paid one ready, and one
// daily task done.
std::string SeasonJson(const std::string& id, int64_t viewEnd = 5000, int32_t status = 0) {
    return "\"" + id + R"(": {"id": ")" + id + R"(", "battle_pass_status": )" + std::to_string(status) +
           R"(, "battle_pass_level": 2, "battle_pass_free_reward_status": {"0": 1, "1": 1, "2": 0},
              "battle_pass_payed_reward_status": {"0": 1}, "daily_task_status": {"d1": 2},
              "start_time": 500, "end_time": 3000, "view_end_time": )" +
           std::to_string(viewEnd) + "}";
}

class WharfViewTest : public BattlePassScreenFixture {
protected:
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        RegisterWelfareHubScreens();
        h.Content().Put(
            "Mission/Templates/BattlePassShowView",
            testsupport::ReadTestFile("content/sample/catalogue/Mission/Templates/BattlePassShowView.json"));
        // Without the sample's fixed fund tab: these tests are about the seasons' tabs (the fund tab is the app's).
        auto hub = nlohmann::ordered_json::parse(
            testsupport::ReadTestFile("content/sample/catalogue/Wharf/Templates/WharfView.json"));
        for (auto& component : hub["root"]["components"])
            if (component.value("type", "") == "WharfView")
                component["fields"]["WharfViewSettings"] = nlohmann::ordered_json::array();
        h.Content().Put("Wharf/Templates/WharfView", hub.dump());
        ReplyWithEachRecord();
        StartupHooks::DataLogUtilityViewDataLog = [this](const std::string& operation, const std::string& view,
                                                         const std::optional<std::string>& data, double) {
            if (view == WharfView::Name) viewLogs.push_back(operation + " " + data.value_or("-"));
        };
        closes = WharfView::CloseBattlePassView.Subscribe([this] { ++closeNotices; });
    }
    void TearDown() override {
        closes.Reset();
        StartupHooks::DataLogUtilityViewDataLog = nullptr;
        WharfView::History = 0;
        BattlePassScreenFixture::TearDown();
    }

    // Seasons of five levels under the ids, and a player holding the records (JSON members without braces).
    void Seasons(const std::vector<std::string>& ids, const std::string& records,
                 const std::vector<std::string>& excludedFromThisBuild = {}) {
        for (const std::string& id : ids) {
            Json row = SeasonRow(std::vector<Level>(5), 10, 250, id);
            for (const std::string& other : excludedFromThisBuild)
                if (other == id) row["package_name"] = Json::array({"com.other.build"});
            row["bp_display_name"] = "name_" + id;
            data.Add("BattlePass", row);
        }
        data.Load();
        Player(R"("battle_pass": {)" + records + "}");
    }
    // Each refresh is answered with the season's record as the player holds it when the hub opens. The answer
    // is made on the server's thread, so it reads a copy the test takes rather than the client's live records,
    // which the client's thread may be replacing with an earlier answer at that moment.
    void ReplyWithEachRecord() {
        servedSeasons.Set(Json::object());
        server.Reply("refresh_battle_pass", [served = servedSeasons](const testsupport::GameServer::Request& r) {
            const Json seasons = served.Get();
            const auto found = seasons.find(r.parameters.value("battle_pass_id", ""));
            return found != seasons.end() ? Json{{"battle_pass", *found}} : Json{{"status", 1000}};
        });
    }
    void ServeTheRecords() {
        Json seasons = Json::object();
        if (user->BattlePassDataDic)
            for (const auto& [id, record] : *user->BattlePassDataDic) seasons[id] = Json(record);
        servedSeasons.Set(std::move(seasons));
    }
    WharfView* OpenHub(std::any param) {
        ServeTheRecords();
        auto* hub = Open<WharfView>(WharfView::Name, std::move(param));
        Settle();
        return hub;
    }
    void Settle() {
        h.StepFrames(4);
        network->UntilAnswered(server, server.Requests().size());
        h.StepFrames(2);
    }
    std::vector<std::string> TabNames(WharfView& hub) {
        std::vector<std::string> names;
        for (const auto& tab : hub.TabButtons())
            if (tab.Get() && tab->GetNode()->ActiveSelf()) names.push_back(tab->GetNode()->Name());
        return names;
    }
    // "-" for a hidden red point, else its number; and whether the button can be pressed.
    static std::string TabState(WharfTab& tab) {
        auto* red = tab.GetNode()->GetComponent<RedPointButton>();
        const std::string point = red && red->RedPoint.Get()->ActiveSelf() ? std::to_string(red->Number) : "-";
        return point + (tab.Button.Get()->interactable ? " on" : " off");
    }
    BattlePassShowView* Container(WharfView& hub, size_t index) {
        engine::Node* page = hub.Page(index);
        return page ? page->GetComponentInChildren<BattlePassShowView>(true) : nullptr;
    }

    testsupport::ServedJson servedSeasons;
    std::vector<std::string> viewLogs;
    int closeNotices = 0;
    Event<>::Subscription closes;
};

TEST_F(WharfViewTest, TheTabsAreTheFixedOnesAndTheOpenSeasonsByIdAsTextSortedByOrder) {
    // "8" ended its display, "7" is for another build, "5" is an unanswered creation.
    Seasons(
        {"10", "9", "8", "7"},
        SeasonJson("10") + "," + SeasonJson("9") + "," + SeasonJson("8", 900) + "," + SeasonJson("7") + R"(, "5": {})",
        {"7"});
    WharfModelView model;
    model.SetData({{WharfItemType::Null, "x", "ui_x", 9, "X"}, {WharfItemType::Pass, "p1", "ui_pass", 1, "P"}});
    std::vector<std::string> tabs;
    for (const WharfViewInfo& tab : model.WharfViewInfos) tabs.push_back(tab.ViewId);
    EXPECT_EQ(tabs, (std::vector<std::string>{"p1", "10", "9", "x"}));
    EXPECT_EQ(model.WharfViewInfos[1],
              (WharfViewInfo{WharfItemType::BattlePass, "10", "name_10", 4, "Mission/Templates/BattlePassShowView"}));

    struct Case {
        WharfItemType type;
        const char* id;
        int32_t index;
    };
    for (const Case& c : {Case{WharfItemType::Null, "", 0}, Case{WharfItemType::Pass, "", 0},
                          Case{WharfItemType::BattlePass, "", 1}, Case{WharfItemType::BattlePass, "9", 2},
                          Case{WharfItemType::BattlePass, "8", -1}, Case{WharfItemType::Fund, "f1", -1}}) {
        model.JumpToView(c.type, c.id);
        EXPECT_EQ(model.ViewIndex(), c.index) << static_cast<int>(c.type) << " " << c.id;
        EXPECT_EQ(model.DataReady(), c.index != -1);
    }
}

TEST_F(WharfViewTest, OpeningOnASeasonShowsItsTrackAndTheOtherTabsRedPoint) {
    Seasons({"s1", "s2"}, SeasonJson("s1") + "," + SeasonJson("s2", 5000, 1));
    testsupport::LoadLanguage({"name_s1=Season s1\nname_s2=Season s2\n"});
    WharfView* hub =
        OpenHub(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::BattlePass, "s2")));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(TabNames(*hub), (std::vector<std::string>{"WharfTab_BattlePass_s1", "WharfTab_BattlePass_s2"}));
    EXPECT_EQ(hub->TabButtons()[0]->ContentText.Get()->text, "Season s1") << "the season's display name";
    // s1: two free rewards (its paid track is not bought) and a daily task.
    EXPECT_EQ(TabState(*hub->TabButtons()[0]), "3 on");
    EXPECT_EQ(TabState(*hub->TabButtons()[1]), "- off") << "the current tab";
    EXPECT_EQ(hub->Page(0), nullptr) << "made on first selection";
    const BattlePassShowView* shown = Container(*hub, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(hub->Page(1)->ActiveSelf());
    EXPECT_EQ(shown->Page(0) != nullptr && shown->Page(0)->ActiveSelf(), true) << "the container on its track";
    EXPECT_EQ(server.Requests().back().name, "refresh_battle_pass");
    EXPECT_EQ(server.Requests().back().parameters.value("battle_pass_id", ""), "s2");

    h.Tap("UiCanvas/Normal/WharfView/Tabs/WharfTab_BattlePass_s1");
    Settle();
    EXPECT_EQ(closeNotices, 1) << "the pages hear the switch";
    EXPECT_EQ(viewLogs.back(), "2 BattlePass-s1");
    EXPECT_EQ(hub->ModelView().ViewIndex(), 0);
    ASSERT_NE(Container(*hub, 0), nullptr);
    EXPECT_TRUE(hub->Page(0)->ActiveSelf());
    EXPECT_FALSE(hub->Page(1)->ActiveSelf());
    EXPECT_EQ(Container(*hub, 0)->Page(0) != nullptr, true);
    EXPECT_EQ(TabState(*hub->TabButtons()[0]), "- off");
    EXPECT_EQ(TabState(*hub->TabButtons()[1]), "4 on") << "bought: both tracks and the daily task";
}

TEST_F(WharfViewTest, TheCloseKeepsItsTabForABooleanReopeningWhichReusesThePages) {
    Seasons({"s1", "s2"}, SeasonJson("s1") + "," + SeasonJson("s2"));
    WharfView* hub =
        OpenHub(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::BattlePass, "s2")));
    ASSERT_NE(hub, nullptr);
    engine::Node* page = hub->Page(1);
    ASSERT_NE(page, nullptr);
    h.Tap("UiCanvas/Normal/WharfView/Close");
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(WharfView::Name));
    EXPECT_EQ(WharfView::History, 1);
    EXPECT_EQ(closeNotices, 1);
    EXPECT_EQ(Container(*hub, 1)->ModelView().BattlePassId, "") << "the container forgot its season";

    hub = OpenHub(true);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->ModelView().ViewIndex(), 1);
    EXPECT_EQ(hub->Page(1), page) << "the same tab list keeps its pages";
    EXPECT_EQ(Container(*hub, 1)->ModelView().BattlePassId, "s2");

    // The track's end closes the hub too, and so do the go-to buttons of the mission cards.
    BattlePassView::CloseViewEvent.Invoke();
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(WharfView::Name));
    for (Event<>* close : {&BattlePassTaskItem::CloseWharfView, &BattlePassDailyTaskItem::CloseMissionView}) {
        ASSERT_NE(OpenHub(true), nullptr);
        close->Invoke();
        h.StepFrames(3);
        EXPECT_FALSE(IsOpen(WharfView::Name));
    }

    // Season s1 has gone: a different list starts from empty pages, and a boolean past its end opens tab 0.
    const engine::NodeRef before(page);
    user->BattlePassDataDic->erase("s1");
    WharfView::History = 1;
    hub = OpenHub(true);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(TabNames(*hub), std::vector<std::string>{"WharfTab_BattlePass_s2"});
    EXPECT_EQ(hub->ModelView().ViewIndex(), 0);
    EXPECT_EQ(before.Get(), nullptr) << "the old pages are destroyed";
    ASSERT_NE(hub->Page(0), nullptr);

    // A season it does not hold shows no page, but the tabs.
    hub = OpenHub(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::BattlePass, "s9")));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->ModelView().ViewIndex(), -1);
    EXPECT_FALSE(hub->Page(0)->ActiveSelf());
    EXPECT_EQ(TabNames(*hub), std::vector<std::string>{"WharfTab_BattlePass_s2"});
}

// ---- The welfare entries of the HUD drop list.

class WelfareHudViewTest : public WharfViewTest {
protected:
    void SetUp() override {
        WharfViewTest::SetUp();
        h.Content().Put(BattlePassHudButton::Path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") +
                                                                             BattlePassHudButton::Path + ".json"));
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Drop");
        node->SetActive(false);
        list = node->AddComponent<HudDropList>();
        list->MaxItemNumber = 4;
        list->Content = node->CreateChild("Content");
        welfare = node->AddComponent<WelfareHudView>();
        welfare->HudDropList = list;
        node->SetActive(true);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (engine::Node* node : list->ShownNodes()) names.push_back(node->Name());
        return names;
    }

    HudDropList* list = nullptr;
    WelfareHudView* welfare = nullptr;
};

TEST_F(WelfareHudViewTest, EachOpenSeasonHasAnEntryNumberedByWhatIsReady) {
    Seasons({"7", "12", "3"}, SeasonJson("7") + "," + SeasonJson("12", 5000, 1) + "," + SeasonJson("3"));
    // Nothing ready on 12 (bought) and 3 (not bought).
    for (const char* id : {"12", "3"}) {
        user->BattlePassDataDic->get(id)->BattlePassFreeTaskStatus = Dict<BattlePassRewardStatus>{};
        user->BattlePassDataDic->get(id)->BattlePassHighTaskStatus = Dict<BattlePassRewardStatus>{};
    }
    struct Case {
        const char* id;
        std::optional<int32_t> number;
    };
    for (const Case& c : {Case{"7", 9}, Case{"12", 1014}, Case{"3", 505}})
        EXPECT_EQ(WelfareHudView::BattlePassNumber(c.id, *user->BattlePassDataDic->get(c.id), *user), c.number) << c.id;
    EXPECT_EQ(WelfareHudView::BattlePassNumber("x7", *user->BattlePassDataDic->get("7"), *user), std::nullopt);

    welfare->RefreshView();
    welfare->RefreshView();  // before the template arrives: loaded once
    h.StepFrames(4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HudFuliBattlePassEntry_7", "HudFuliBattlePassEntry_3",
                                                 "HudFuliBattlePassEntry_12"}));
    EXPECT_EQ(welfare->BattlePassEntry("7")->GetComponent<RedPointButton>()->Number, 2);

    // Season 7 ends its display and 3 gets a reward ready.
    user->BattlePassDataDic->get("7")->ViewEndTime = 900;
    user->BattlePassDataDic->get("3")->BattlePassFreeTaskStatus->insert_or_assign("0",
                                                                                  BattlePassRewardStatus::Accepted);
    welfare->RefreshView();
    h.StepFrames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HudFuliBattlePassEntry_3", "HudFuliBattlePassEntry_12"}));
    EXPECT_EQ(welfare->BattlePassEntry("7"), nullptr);
}

TEST_F(WelfareHudViewTest, ASeasonWhoseIdIsNotANumberGetsNoEntryAndOneLogLine) {
    testsupport::LogCapture log;
    Seasons({"spring"}, SeasonJson("spring"));
    for (int i = 0; i < 2; ++i) welfare->RefreshView();
    h.StepFrames(4);
    EXPECT_TRUE(Shown().empty());
    size_t lines = 0;
    for (const auto& entry : log.Entries()) lines += entry.text.find("\"spring\"") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// ---- The toad and fund tabs, and the welfare and chest entries of the HUD.

// Funds "f1" (order 5, its level-2 quest reached at level 7), "f2" (order 2, nothing reached), "f3" (order 9,
// seen only from level 99) and "f4" (order 1, not shown in tabs); a toad package of one level.
class WelfareTabsTest : public WharfViewTest {
protected:
    void SetUp() override {
        WharfViewTest::SetUp();
        RegisterFundScreens();
        RegisterPassScreens();
        RegisterToadPackage();
        RegisterOnlineTreasure();
        data.Add("Fund", fund_test::FundRow("f1", {{"q1", 1, 2, 10}}, 5));
        data.Add("Fund", fund_test::FundRow("f2", {{"q2", 1, 50, 10}}, 2));
        data.Add("Fund", fund_test::FundRow("f3", {{"q3", 1, 2, 10}}, 9, 99));
        Json hidden = fund_test::FundRow("f4", {{"q4", 1, 2, 10}}, 1);
        hidden["show_in_tab"] = false;
        data.Add("Fund", hidden);
        data.Add("ToadSetting", Json::parse(R"({"id": "1", "name": "toad", "requirement": [],
            "toad_view_all_group": "", "toad_packs": [{"id": "t1", "display_name": "t1", "sku": "toad_1",
            "toad_coin": 10, "countdown": 600, "view_next_amount": 0}]})"));
        for (const char* page : {"Fund/Pagef1", "Fund/Pagef2", "Wharf/Prefabs/ToadView", "P"})
            h.Content().Put(page, Template(Node("Page")));
    }
    // A player at the clock 1000, with a toad package on sale until 1600 when `toad` (its reward taken when
    // `taken`), and the JSON members `more`.
    void Hold(bool toad, bool taken = false, const std::string& more = "") {
        if (!loaded) data.Load();
        loaded = true;
        std::string members = R"("channel_gem": {"free": 0, "google": 0})";
        if (toad)
            members +=
                R"(, "toad_coin": 10, "toad_package_level": 1, "toad_package": {"end_time": 1600, "is_hint": true,
                "get_reward_state": )" +
                std::string(taken ? "true" : "false") + "}";
        Player(members + more);
        user->InitToad();
    }
    bool loaded = false;

    static std::vector<std::string> Ids(const WharfModelView& model) {
        std::vector<std::string> ids;
        for (const WharfViewInfo& tab : model.WharfViewInfos) ids.push_back(tab.ViewId);
        return ids;
    }
};

TEST_F(WelfareTabsTest, TheToadTabSitsAtThreeAndEveryVisibleFundShownInTabsHasALabelledTab) {
    Hold(false);
    WharfModelView model;
    const std::vector<WharfViewInfo> fixed{{WharfItemType::Pass, "p1", "ui_pass", 1, "P"}};
    model.SetData(fixed);
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"p1", "f2", "f1"})) << "no toad tab without a package";

    Hold(true);
    model.SetData(fixed);
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"p1", "f2", "2", "f1"}));
    EXPECT_EQ(model.WharfViewInfos[2],
              (WharfViewInfo{WharfItemType::Toad, "2", "ui_wharf_tab_toad", 3, "Wharf/Prefabs/ToadView"}));
    EXPECT_EQ(model.WharfViewInfos[1], (WharfViewInfo{WharfItemType::Fund, "f2", "fund_name_f2", 2, "Fund/Pagef2"}));
    struct Case {
        WharfItemType type;
        const char* id;
        int32_t index;
    };
    // f3 is not visible at level 7 and f4 is not shown in tabs: neither opens a page.
    for (const Case& c :
         {Case{WharfItemType::Pass, "", 0}, Case{WharfItemType::Toad, "", 2}, Case{WharfItemType::Fund, "f1", 3},
          Case{WharfItemType::Fund, "f3", -1}, Case{WharfItemType::Fund, "f4", -1}}) {
        model.JumpToView(c.type, c.id);
        EXPECT_EQ(model.ViewIndex(), c.index) << c.id;
    }

    // The hub on its toad tab: the fund tabs carry the one fund label, the toad tab no red point while current,
    // and 1 when another tab is shown while its reward waits.
    auto hub = nlohmann::ordered_json::parse(
        testsupport::ReadTestFile("content/sample/catalogue/Wharf/Templates/WharfView.json"));
    for (auto& component : hub["root"]["components"])
        if (component.value("type", "") == "WharfView")
            component["fields"]["WharfViewSettings"] = Json::parse(
                R"([{"WharfItemType": 1, "ViewId": "p1", "TopButtonName": "ui_pass", "Order": 1, "ViewPath": "P"}])");
    h.Content().Put("Wharf/Templates/WharfView", hub.dump());
    testsupport::LoadLanguage({"ui_wharf_tab_fund=Funds\nfund_name_f1=Fund one\n"});
    WharfView* shown = OpenHub(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::Toad)));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TabNames(*shown), (std::vector<std::string>{"WharfTab_Pass_p1", "WharfTab_Fund_f2", "WharfTab_Toad_2",
                                                          "WharfTab_Fund_f1"}));
    EXPECT_EQ(shown->TabButtons()[1]->ContentText->text, "Funds");
    EXPECT_EQ(shown->TabButtons()[3]->ContentText->text, "Funds");
    EXPECT_EQ(TabState(*shown->TabButtons()[2]), "- off");
    // f1 is buyable, unopened, with its quest reached: a plain dot on the fund tabs.
    EXPECT_EQ(shown->TabButtons()[1]->GetNode()->GetComponent<RedPointButton>()->RedPoint->ActiveSelf(), true);
    h.Tap("UiCanvas/Normal/WharfView/Tabs/WharfTab_Pass_p1");
    Settle();
    EXPECT_EQ(TabState(*shown->TabButtons()[2]), "1 on");
    EXPECT_EQ(viewLogs.back(), "2 Pass-p1");
}

class WelfareEntriesTest : public WelfareTabsTest {
protected:
    void SetUp() override {
        WelfareTabsTest::SetUp();
        for (const char* path :
             {WelfareHudView::FundEntryObjPath, WelfareHudView::PassEntryObjPath, WelfareHudView::DefaultEntryObjPath,
              WelfareHudView::ToadEntryObjPath, WelfareHudView::BattlePassEntryObjPath})
            h.Content().Put(path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") + path + ".json"));
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Drop");
        node->SetActive(false);
        list = node->AddComponent<HudDropList>();
        list->MaxItemNumber = 6;
        list->Content = node->CreateChild("Content");
        reminder = node->CreateChild("ToadReminder");
        engine::Node* single = node->CreateChild("Single");
        single->SetActive(false);
        auto* trace = single->AddComponent<TraceHudButton>();
        welfare = node->AddComponent<WelfareHudView>();
        welfare->HudDropList = list;
        welfare->ToadEntry = reminder;
        welfare->SingleButton = trace;
        node->SetActive(true);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (engine::Node* node : list->ShownNodes()) names.push_back(node->Name());
        return names;
    }
    void Refresh() {
        welfare->RefreshView();
        h.StepFrames(4);
        welfare->RefreshView();
        h.StepFrames(2);
    }

    HudDropList* list = nullptr;
    WelfareHudView* welfare = nullptr;
    engine::Node* reminder = nullptr;
};

TEST_F(WelfareEntriesTest, TheEntriesComeInTheOrderOfTheirNumbers) {
    // Season 7 with a reward ready: 9; one fund entry numbered by the least fund (f4, buyable with its quest
    // reached, 1 + 100; f1 5 + 100) and keyed by the last fund shown in tabs (f3, whatever its status); the
    // featured pass not held: 700; the default entry 1300; the toad on sale: 1.
    data.Add("BattlePass", SeasonRow(std::vector<Level>(5), 10, 250, "7"));
    Hold(true, false, R"(, "battle_pass": {)" + SeasonJson("7") + "}");
    Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HudFuliToadEntry", "HudFuliBattlePassEntry_7", "HudFuliFundEntry_f3",
                                                 "HudFuliPassEntry", "HudFuliDefaultEntry"}));
    ASSERT_NE(welfare->FundEntry("f3"), nullptr);
    EXPECT_TRUE(reminder->ActiveSelf()) << "the package is hinted";

    // Opened since the load, reached quests no longer lift the funds (f4 601, f2 602): the fund entry still
    // stands above the pass. A package not on sale loses its entry.
    CommonData::HaveOpenFundIdList = {"f1", "f4"};
    user->ToadStatus = ToadStatus::OpeningNotFull;
    Refresh();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HudFuliBattlePassEntry_7", "HudFuliFundEntry_f3", "HudFuliPassEntry",
                                                 "HudFuliDefaultEntry"}));
    EXPECT_EQ(welfare->ToadHudEntry(), nullptr) << "a package not on sale has no entry";
    EXPECT_FALSE(reminder->ActiveSelf());
    CommonData::HaveOpenFundIdList.clear();
}

TEST_F(WelfareEntriesTest, TheSingleButtonOpensTheLeastNumberWithTheFirstRedCount) {
    data.Add("BattlePass", SeasonRow(std::vector<Level>(5), 10, 250, "7"));
    Hold(true, true, R"(, "battle_pass": {)" + SeasonJson("7") + "}");
    welfare->OpenDropPattern = false;
    welfare->RefreshView();
    h.StepFrames(4);
    std::vector<std::string> order;
    for (const auto& [number, ips, red] : welfare->WharfViewList())
        order.push_back(std::to_string(number) + " " + ips->ToViewDataLog() + " " + std::to_string(red));
    // The toad's reward is taken (red 0); the season has two free rewards and a daily task ready.
    EXPECT_EQ(order, (std::vector<std::string>{"1 Toad- 0", "9 BattlePass-7 3", "101 Fund-f3 0", "700 Pass- 0",
                                               "1300 Pass- 0"}));
    EXPECT_TRUE(welfare->SingleButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(Shown().empty()) << "no entries in the single-button layout";
    TraceHudButton::first = true;
    welfare->SingleButton->ButtonClick();
    h.RunUntil([&] { return IsOpen(WharfView::Name); }, 30);
    Settle();
    engine::Node* hub = ui->Layer(UiLayerEnum::Normal)->Find(WharfView::Name);
    ASSERT_NE(hub, nullptr);
    const WharfModelView& model = hub->GetComponent<WharfView>()->ModelView();
    ASSERT_GE(model.ViewIndex(), 0);
    EXPECT_EQ(model.WharfViewInfos[static_cast<size_t>(model.ViewIndex())].WharfItemType, WharfItemType::Toad)
        << "the hub on the least number's tab";
}

TEST_F(WelfareEntriesTest, ChestRowsAreAskedForOnceWithinTheirBoundsAndShownWhileRewardsRemain) {
    auto row = [](const std::string& id, Json unlock) {
        return Json{{"id", id},
                    {"name", id},
                    {"unlock_cost", std::move(unlock)},
                    {"online_list", {60, 120}},
                    {"reward_list", {fund_test::Gems(1), fund_test::Gems(2)}},
                    {"accumulated", false}};
    };
    data.Add("OnlineTreasure", row("10", Json::parse(R"([["b", ["p-level", 10, -1]]])")));
    data.Add("OnlineTreasure", row("20", Json::parse(R"([["b", ["p-register_client_version", 100, -1]]])")));
    data.Add("OnlineTreasure", row("30", Json::array()));
    Hold(false);
    struct Case {
        const char* id;
        int32_t level, version;
        bool unlocked;
    };
    for (const Case& c : {Case{"10", 10, 0, false}, Case{"10", 99, 0, false}, Case{"20", 7, 99, false},
                          Case{"20", 7, 100, true}, Case{"20", 7, 50000, true}, Case{"30", 1, 0, true}}) {
        user->Level = c.level;
        user->RegisterClientVersion = c.version;
        EXPECT_EQ(OnlineBoxHudView::Unlocked(*OptionalRecord(GdsManager::IdOnlineTreasureDictionary, c.id), *user),
                  c.unlocked)
            << c.id << " at level " << c.level << ", version " << c.version;
    }

    // Chest 20 is refused by the server, 30 answered started with one reward claimed.
    user->Level = 7;
    user->RegisterClientVersion = 100;
    engine::Node* node = ui->Layer(UiLayerEnum::Base)->CreateChild("Boxes");
    auto* boxes = node->AddComponent<OnlineBoxHudView>();
    boxes->HudDropList = list;
    server.Reply("show_online_treasure", [](const testsupport::GameServer::Request& r) {
        if (r.parameters.value("id", "") == "20") return Json{{"status", 1}};
        return Json{{"online_treasure", {{"id", "30"}, {"is_start", true}, {"rewards", {{"0", true}}}}}};
    });
    const size_t before = server.Requests().size();
    boxes->StartCollect();
    boxes->StartCollect();
    UntilAnswered(before + 2);
    std::vector<std::string> asked;
    for (size_t i = before; i < server.Requests().size(); ++i)
        asked.push_back(server.Requests()[i].parameters.value("id", ""));
    EXPECT_EQ(asked, (std::vector<std::string>{"20", "30"}));
    boxes->StartCollect();
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before + 2) << "a refused row is not asked again";

    const std::unique_ptr<engine::Template> loaded = engine::Template::Parse(
        testsupport::ReadTestFile("content/sample/catalogue/Hud/Prefabs/HudOnlineTreasureEntry.json"),
        HudView::OnlineTreasureEntryPath);
    ASSERT_NE(loaded, nullptr);
    const engine::Template& entry = *loaded;
    ASSERT_TRUE(user->OnlineTreasuresDic->get("30"));
    boxes->RefreshView(entry);
    h.StepFrames(2);
    ASSERT_NE(boxes->Entry("30"), nullptr);
    EXPECT_FALSE(boxes->WaitResponse().contains("30"));
    EXPECT_TRUE(boxes->WaitResponse().contains("20"));
    user->OnlineTreasuresDic->get("30")->RewardDictionary->insert_or_assign("1", true);
    boxes->RefreshView(entry);
    h.StepFrames(2);
    EXPECT_EQ(boxes->Entry("30"), nullptr) << "every reward claimed";
}

// The chests' view hears the treasure notices while enabled; disabled, or freed with its engine at the end of a
// run without being disabled, it leaves no handler behind for the next notice to call.
TEST(OnlineBoxHudViewLifetimeTest, TheNoticesHandlersGoWhenTheViewIsDisabledOrFreedWithItsEngine) {
    using V = ViewRespondListener;
    const size_t shows = V::ShowOnlineTreasureSuccess.Count(), claims = V::ClaimOnlineRewardSuccess.Count();
    for (const bool disableFirst : {true, false}) {
        {
            testsupport::EngineHarness h;
            engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Boxes");
            root->AddComponent<OnlineBoxHudView>();
            h.StepFrames(1);
            ASSERT_EQ(V::ShowOnlineTreasureSuccess.Count(), shows + 1);
            ASSERT_EQ(V::ClaimOnlineRewardSuccess.Count(), claims + 1);
            if (disableFirst) {
                root->SetActive(false);
                EXPECT_EQ(V::ShowOnlineTreasureSuccess.Count(), shows) << "disabled";
                root->SetActive(true);
                EXPECT_EQ(V::ShowOnlineTreasureSuccess.Count(), shows + 1) << "enabled again";
            }
        }
        EXPECT_EQ(V::ShowOnlineTreasureSuccess.Count(), shows) << "freed, disabled first: " << disableFirst;
        EXPECT_EQ(V::ClaimOnlineRewardSuccess.Count(), claims) << "freed, disabled first: " << disableFirst;
        V::ShowOnlineTreasureSuccess.Invoke();
        V::ClaimOnlineRewardSuccess.Invoke();
    }
}

}  // namespace
