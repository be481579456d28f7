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
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/battlepass/BattlePassView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "features/welfare/hub/WelfareHubRegistration.h"
#include "features/welfare/hub/WelfareHudView.h"
#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/hub/WharfView.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestData.h"
#include "ui/params/WharfViewIps.h"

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
        h.Content().Put("Mission/Templates/BattlePassShowView",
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
    void ReplyWithEachRecord() {
        server.Reply("refresh_battle_pass", [this](const testsupport::GameServer::Request& r) {
            const BattlePassData* d = user->BattlePassDataDic->get(r.parameters.value("battle_pass_id", ""));
            return d ? Json{{"battle_pass", Json(*d)}} : Json{{"status", 1000}};
        });
    }
    WharfView* OpenHub(std::any param) {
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

    std::vector<std::string> viewLogs;
    int closeNotices = 0;
    Event<>::Subscription closes;
};

TEST_F(WharfViewTest, TheTabsAreTheFixedOnesAndTheOpenSeasonsByIdAsTextSortedByOrder) {
    // "8" ended its display, "7" is for another build, "5" is an unanswered creation.
    Seasons({"10", "9", "8", "7"},
            SeasonJson("10") + "," + SeasonJson("9") + "," + SeasonJson("8", 900) + "," + SeasonJson("7") + R"(, "5": {})", {"7"});
    WharfModelView model;
    model.SetData({{WharfItemType::Null, "x", "ui_x", 9, "X"}, {WharfItemType::Pass, "p1", "ui_pass", 1, "P"}});
    std::vector<std::string> tabs;
    for (const WharfViewInfo& tab : model.WharfViewInfos) tabs.push_back(tab.ViewId);
    EXPECT_EQ(tabs, (std::vector<std::string>{"p1", "10", "9", "x"}));
    EXPECT_EQ(model.WharfViewInfos[1], (WharfViewInfo{WharfItemType::BattlePass, "10", "name_10", 4,
                                                      "Mission/Templates/BattlePassShowView"}));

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
    WharfView* hub = OpenHub(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::BattlePass, "s2")));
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
    WharfView* hub = OpenHub(std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::BattlePass, "s2")));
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
        h.Content().Put(BattlePassHudButton::Path,
                        testsupport::ReadTestFile(std::string("content/sample/catalogue/") + BattlePassHudButton::Path +
                                                  ".json"));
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
        EXPECT_EQ(WelfareHudView::BattlePassNumber(c.id, *user->BattlePassDataDic->get(c.id), *user), c.number)
            << c.id;
    EXPECT_EQ(WelfareHudView::BattlePassNumber("x7", *user->BattlePassDataDic->get("7"), *user), std::nullopt);

    welfare->RefreshView();
    welfare->RefreshView();  // before the template arrives: loaded once
    h.StepFrames(4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"HudFuliBattlePassEntry_7", "HudFuliBattlePassEntry_3",
                                                 "HudFuliBattlePassEntry_12"}));
    EXPECT_EQ(welfare->BattlePassEntry("7")->GetComponent<RedPointButton>()->Number, 2);

    // Season 7 ends its display and 3 gets a reward ready.
    user->BattlePassDataDic->get("7")->ViewEndTime = 900;
    user->BattlePassDataDic->get("3")->BattlePassFreeTaskStatus->insert_or_assign("0", BattlePassRewardStatus::Accepted);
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

}  // namespace
