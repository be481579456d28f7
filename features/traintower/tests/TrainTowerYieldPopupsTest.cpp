// The trial tower's idle-yield pop-ups on the engine harness against the loopback game server: the collect
// pop-up waiting for the server's offer, its idle time, cap and hourly rate, the free collect; the quick collect
// pop-up's count, price, countdown to the reset hour and its buy button.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/traintower/TrainTowerYieldPopups.h"
#include "features/traintower/tests/TrainTowerScreenFixture.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using namespace train_tower_test;
using FaultKind = testsupport::GameServer::FaultKind;
using Model = TrainTowerQuickCollectPopupModelView;

constexpr const char* kCollect = "TrainTowerCollectYieldPopup";
constexpr const char* kQuick = "TrainTowerQuickCollectPopup";

std::string CollectTemplate() {
    Json fields = {{"TitleText", Ref("Title#engine::Text")}, {"RateText", Ref("Rate#engine::Text")},
                   {"MaxTimeText", Ref("Max#engine::Text")}, {"OfflineTimeText", Ref("Idle#ShowTimeText")},
                   {"DefaultInfo", Ref("Default")},          {"CollectButton", Ref("Collect#engine::Button")}};
    return Template(
        Node(kCollect, Json::array({Component(kCollect, fields)}),
             {Node("Title", Json::array({Text()})), Node("Rate", Json::array({Text()})),
              Node("Max", Json::array({Text()})), Node("Idle", {Text(), Component("ShowTimeText", Json::object())}),
              Node("Default"), ButtonNode("Collect", 0, -300)}));
}

std::string QuickTemplate() {
    Json cost = {{"BtnText", Ref("Cost/Label#engine::Text")},
                 {"BuyBtn", Ref("Cost#engine::Button")},
                 {"CostResourceNum", Ref("Cost/Num#engine::Text")}};
    Json fields = {{"InfoText", Ref("Info#engine::Text")},
                   {"CollectCostButton", Ref("Cost#CostButton")},
                   {"ResetTimeText", Ref("Reset#ShowTimeText")},
                   {"RemindCountText", Ref("Count#engine::Text")}};
    Json button =
        ButtonNode("Cost", 0, -300, {Node("Label", Json::array({Text()})), Node("Num", Json::array({Text()}))});
    button["components"].push_back(Component("CostButton", cost));
    return Template(Node(
        kQuick, Json::array({Component(kQuick, fields)}),
        {Node("Info", Json::array({Text()})), button,
         Node("Reset", {Text(), Component("ShowTimeText", Json::object())}), Node("Count", Json::array({Text()}))}));
}

class TrainTowerYieldPopupsTest : public TrainTowerScreenFixture {
protected:
    void SetUp() override {
        TrainTowerScreenFixture::SetUp();
        h.Content().Put(RegisteredViewPath(kCollect), CollectTemplate());
        h.Content().Put(RegisteredViewPath(kQuick), QuickTemplate());
        ui->AddScreenTemplate("CommonDialogue");
    }
    void Open(const std::string& name, std::any param = {}) {
        ui->Manager().ShowUi(name, param);
        h.StepFrames(3);
    }
    engine::Node* Popup(const std::string& path = "") { return Under(UiLayerEnum::Popup, kCollect, path); }
    engine::Node* Quick(const std::string& path = "") { return Under(UiLayerEnum::Popup, kQuick, path); }
    bool Interactable(engine::Node* node) const {
        const engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
};

// 40000 s idle against a 10-hour cap: the pop-up waits under the mask for the server's offer, then shows the cap,
// the rate (4 energy x 3600 / 16) and the offer; the collect sends the normal collect and closes before the reply.
TEST_F(TrainTowerYieldPopupsTest, CollectWaitsForTheOfferShowsTheCappedIdleTimeAndCollectsAtOnce) {
    Start(3, 40000);
    server.AddFault({FaultKind::Hold, 1, "get_train_tower_yield"});
    server.Reply("get_train_tower_yield", Json{{"yield_result", R"([["u", ["i-coin", 7]]])"}});
    Open(kCollect, int32_t{3});
    UntilHeld(1);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(TextOf(Popup("Rate")), "");
    ASSERT_EQ(Sent("get_train_tower_yield").size(), 1u);

    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return !MaskShown(); }, std::chrono::seconds(10)));
    h.Step();
    EXPECT_EQ(TextOf(Popup("Title")), "Floor 3");
    EXPECT_EQ(TextOf(Popup("Rate")), "900/h");
    EXPECT_EQ(TextOf(Popup("Max")), "Max 10h");
    EXPECT_EQ(Popup("Idle")->GetComponent<ShowTimeText>()->Seconds(), 36000);
    EXPECT_FALSE(Shown(Popup("Default")));
    EXPECT_TRUE(Interactable(Popup("Collect")));

    server.AddFault({FaultKind::Hold, 1, "collect_train_tower_reward"});
    TapNode(Popup("Collect"));
    h.Step();
    UntilHeld(1);
    EXPECT_FALSE(Shown(Popup()));
    const std::vector<Json> collects = Sent("collect_train_tower_reward");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0]["is_quick"], false);
    EXPECT_EQ(Keys(collects[0]), (std::vector<std::string>{"time", "player_id", "is_quick"}));
    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return ResponseOf("collect_train_tower_reward") != nullptr; },
                                   std::chrono::seconds(10)));

    // Each showing asks again and waits again.
    server.AddFault({FaultKind::Hold, 2, "get_train_tower_yield"});
    Open(kCollect, int32_t{3});
    UntilHeld(1);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(Sent("get_train_tower_yield").size(), 2u);
}

TEST_F(TrainTowerYieldPopupsTest, AnOfferWithoutItemsKeepsTheCollectButtonOff) {
    Start(3, 100);
    server.Reply("get_train_tower_yield", Json::object());
    Open(kCollect, int32_t{3});
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return ResponseOf("get_train_tower_yield") != nullptr; }, std::chrono::seconds(10)));
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Shown(Popup("Default")));
    EXPECT_FALSE(Interactable(Popup("Collect")));
    EXPECT_EQ(Popup("Idle")->GetComponent<ShowTimeText>()->Seconds(), 100);
    TapNode(Popup("Collect"));
    h.Step();
    EXPECT_TRUE(Shown(Popup()));
    EXPECT_TRUE(Sent("collect_train_tower_reward").empty());
}

// The rate of the displayed id for the cleared floor (the floor below the current one); none leaves the former
// text in place.
TEST_F(TrainTowerYieldPopupsTest, HourlyRateOfTheDisplayedRewardForTheClearedFloor) {
    Start(1, 0);
    struct Case {
        const char* what;
        int32_t cleared;
        Json change;  // members replacing the settings row's
        std::optional<std::string> rate;
    };
    const Json unknownFirst = {{{"floor_min", 0},
                                {"floor_max", 9},
                                {"reward_with_energy",
                                 {{{"id", 1}, {"reward_energy", 99}, {"reward", Reward("i-nothing", 1)}},
                                  {{"id", 2}, {"reward_energy", 99}, {"reward", Reward("i-coin", 1)}},
                                  {{"id", 1}, {"reward_energy", 10}, {"reward", Reward("i-coin", 1)}}}}}};
    const std::vector<Case> cases = {
        {"first band", 0, Json::object(), "900"},
        {"upper edge of the first band", 4, Json::object(), "900"},
        {"second band", 5, Json::object(), "1800"},
        {"divisor 60", 5, {{"time_reward_enenrgy", {{"1", 60}}}, {"time_reward", unknownFirst}}, "600"},
        {"no band for the floor", 10, Json::object(), std::nullopt},
        {"zero divisor", 0, {{"time_reward_enenrgy", {{"1", 0}}}}, std::nullopt},
        {"no divisor for the id", 0, {{"time_reward_enenrgy", {{"2", 16}}}}, std::nullopt},
        {"empty display list", 0, {{"time_reward_display_list", Json::array()}}, std::nullopt},
        {"display id without a rate", 0, {{"time_reward_display_list", {3}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        Json row = setting;
        for (auto it = c.change.begin(); it != c.change.end(); ++it) row[it.key()] = it.value();
        EXPECT_EQ(TrainTowerCollectYieldPopupModelView::HourlyRate(GdsTrainTowerSetting(row), c.cleared), c.rate)
            << c.what;
    }
}

TEST_F(TrainTowerYieldPopupsTest, AZeroDivisorLeavesTheFormerRateText) {
    setting["time_reward_enenrgy"] = {{"1", 0}};
    Start(3, 100);
    TrainTowerCollectYieldPopupModelView model;
    model.EquipCoinProduce = "12";
    model.SetData(3);
    model.UpdateInternalData();
    EXPECT_EQ(model.EquipCoinProduce, "12");
    EXPECT_EQ(model.OfflineTime, 100);
}

// Seconds to the next reset hour of the day in UTC+8; in the reset hour itself the next is a day on.
TEST(TrainTowerQuickCollectTime, SecondsToTheNextResetHourInUtc8) {
    constexpr int64_t localMidnight = 20000 * 86400 - 28800;  // 00:00:00 UTC+8
    struct Case {
        int32_t hour;
        int64_t localSeconds;
        int64_t delta;
    };
    for (const Case& c : std::vector<Case>{{4, 3 * 3600 + 59 * 60 + 50, 10},
                                           {4, 4 * 3600, 86400},
                                           {4, 10 * 3600, 64800},
                                           {5, 4 * 3600 + 59 * 60, 60},
                                           {5, 5 * 3600 + 30 * 60, 84600},
                                           {0, 0, 86400},
                                           {0, 86399, 1}})
        EXPECT_EQ(Model::GetTimeDelta(c.hour, localMidnight + c.localSeconds), c.delta)
            << c.hour << " at " << c.localSeconds;
}

// One of two quick collects made: the second price, one left, an hour in whole minutes; the buy sends the quick
// collect, and its reply (the last of the day) closes the pop-up.
TEST_F(TrainTowerYieldPopupsTest, QuickCollectBuysTheNextAndClosesAfterTheLast) {
    setting["quick_reward_duration"] = 3659;
    Start(3, 100, 1, R"("channel_gem": {"free": 100})");
    Open(kQuick);
    EXPECT_EQ(TextOf(Quick("Info")), "60 min");
    EXPECT_EQ(TextOf(Quick("Count")), "1");
    EXPECT_EQ(TextOf(Quick("Cost/Label")), "Collect");
    EXPECT_EQ(TextOf(Quick("Cost/Num")), "50");
    EXPECT_TRUE(Interactable(Quick("Cost")));

    server.AddFault({FaultKind::Hold, 1, "collect_train_tower_reward"});
    Json tower = Json::parse(R"({"id": "tt", "stage": {"id": "s3", "stage_level": 3}, "quick_collect_times": 2})");
    server.Reply("collect_train_tower_reward", Json{{"yield_result", "[]"}, {"train_tower", tower}});
    TapNode(Quick("Cost"));
    h.Step();
    UntilHeld(1);
    const std::vector<Json> collects = Sent("collect_train_tower_reward");
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0]["is_quick"], true);
    // The local success leaves one left in the mirror's count: the pop-up stays.
    h.Step();
    EXPECT_TRUE(Shown(Quick()));

    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([&] { return ResponseOf("collect_train_tower_reward") != nullptr; },
                                   std::chrono::seconds(10)));
    h.Step();
    EXPECT_FALSE(Shown(Quick()));
}

// Every quick collect used: the last price, 0 left, the cooldown texts, and a buy that does nothing.
TEST_F(TrainTowerYieldPopupsTest, QuickCollectWithNoneLeftShowsTheLastPriceAndDoesNothing) {
    Start(3, 100, 2);
    SetNow(20000 * 86400 - 28800 + 10 * 3600);  // 10:00 UTC+8
    Open(kQuick);
    EXPECT_EQ(TextOf(Quick("Count")), "0");
    EXPECT_EQ(TextOf(Quick("Cost/Label")), "Cooldown");
    EXPECT_EQ(TextOf(Quick("Cost/Num")), "???");
    EXPECT_FALSE(Interactable(Quick("Cost")));
    EXPECT_EQ(Quick("Reset")->GetComponent<ShowTimeText>()->Seconds(), 64800);
    // The model's price is the last one.
    TrainTowerQuickCollectPopupModelView model;
    model.UpdateInternalData();
    ASSERT_NE(model.CostGemItem, nullptr);
    EXPECT_EQ(model.CostGemItem->RequireValue, 50);
    EXPECT_EQ(model.RewardDuration, 60);

    Quick()->GetComponent<TrainTowerQuickCollectPopup>()->OnBuyButtonClick();
    h.Step();
    EXPECT_TRUE(Sent("collect_train_tower_reward").empty());
    EXPECT_EQ(ui->Screen("CommonDialogue"), nullptr);
}

// A count past the price list shows its last price; an empty list shows the no-collect-left state, no price.
TEST_F(TrainTowerYieldPopupsTest, QuickCollectPriceNeverReadsOutsideTheList) {
    Start(3, 100, 5);
    TrainTowerQuickCollectPopupModelView model;
    model.UpdateInternalData();
    ASSERT_NE(model.CostGemItem, nullptr);
    EXPECT_EQ(model.CostGemItem->RequireValue, 50);
    EXPECT_EQ(model.RemindCount, -3);
}

TEST_F(TrainTowerYieldPopupsTest, AnEmptyPriceListShowsNoCollectLeft) {
    setting["quick_reward_price"] = Json::array();
    Start(3, 100);
    Open(kQuick);
    EXPECT_EQ(TextOf(Quick("Count")), "0");
    EXPECT_EQ(TextOf(Quick("Cost/Num")), "???");
    EXPECT_FALSE(Interactable(Quick("Cost")));
    EXPECT_EQ(Quick()->GetComponent<TrainTowerQuickCollectPopup>()->ModelView().CostGemItem, nullptr);
}

TEST_F(TrainTowerYieldPopupsTest, AQuickCollectThePlayerCannotPayOpensTheGemShortage) {
    Start(3, 100, 1, R"("channel_gem": {"free": 10})");
    Open(kQuick);
    TapNode(Quick("Cost"));
    h.StepFrames(3);
    EXPECT_TRUE(Sent("collect_train_tower_reward").empty());
    EXPECT_NE(ui->Screen("CommonDialogue"), nullptr);
    EXPECT_TRUE(Shown(Quick()));
}

}  // namespace
