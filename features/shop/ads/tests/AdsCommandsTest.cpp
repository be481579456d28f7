// The advertisement prize push and the remind-me flag: what the prize grants and counts, what a push without
// data or with an unreadable reward leaves alone, and the flag's request, local change and stash rebuild.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopCommands.h"
#include "features/shop/ads/ChangeAdViewFlagCommand.h"
#include "features/shop/ads/PushAdsRewardCommand.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

class AdsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Load();
        RegisterShopCommands();
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            if (kind == Kind::LocalCheckSuccess && c.Name() == std::optional<std::string>("push_ad_prize"))
                prizes.push_back(info.As<YieldResult>());
        });
        AbstractCommand::RequestSendOutEvent.Add([this](AbstractCommand& c) { sent.push_back(c.Name().value_or("")); });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100,
            "ad_views": {"0": {"remain_times": 1, "current_box_times": 2, "last_watch_time": 5, "show_flag": false},
                         "1": {"remain_times": 0, "current_box_times": 0, "last_watch_time": 5}},
            "buildings": {"7": {"base_id": "1", "level": 1, "resource_collect_time": 20,
                                "last_collect_watch_tower_time": 20, "accumulate_food": 500,
                                "accumulate_iron": 300}}})");
    }
    void TearDown() override {
        AbstractUserCommand::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // The pushed prize as the push listener builds it, executed.
    void Push(const Json& push) {
        auto command = AbstractUserCommand::GetCommandFromStringFunc(user, "push_ad_prize", push);
        ASSERT_TRUE(std::dynamic_pointer_cast<PushAdsRewardCommand>(command));
        EXPECT_EQ(command->Time, 100) << "at the player's clock";
        command->Execute();
    }
    const AdView& View(const char* kind) { return *user->AdViewDic->get(kind); }
    BuildingData& Building() { return **user->Buildings->get("7"); }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::shared_ptr<YieldResult>> prizes;
    std::vector<std::string> sent;
};

}  // namespace

TEST_F(AdsCommandsTest, ThePrizeGrantsItsRewardRestartsItsBuildingAndCountsTheView) {
    Push(Json{{"yield_result", R"([["u", ["p-gem", 7]]])"},
              {"building_id", "7"},
              {"accumulate_food", 40},
              {"ad_view_type", "0"}});
    EXPECT_EQ(user->GetGem(), 7);
    EXPECT_EQ(Building().ResourceCollectTime, 100);
    EXPECT_EQ(Building().LastCollectWatchTowerTime, 100);
    EXPECT_EQ(Building().AccumulateFood, 40);
    EXPECT_EQ(Building().AccumulateIron, 0) << "absent counts 0";
    EXPECT_EQ(View("0").AdRemainTimes, 0);
    EXPECT_EQ(View("0").CurrentBoxTimes, 3);
    EXPECT_EQ(View("0").LastWatchTime, 100);
    EXPECT_EQ(View("1").CurrentBoxTimes, 0) << "another slot is left alone";
    ASSERT_EQ(prizes.size(), 1u);
    ASSERT_TRUE(prizes[0]);
    EXPECT_EQ(prizes[0]->Items.size(), 1u) << "the full reward is the change information";

    // A slot with no views left stays at 0 and still counts towards its chest; an empty building id and an
    // unknown slot touch nothing.
    Building().AccumulateFood = 900;
    Push(Json{{"yield_result", "[]"}, {"building_id", ""}, {"ad_view_type", "1"}});
    EXPECT_EQ(View("1").AdRemainTimes, 0);
    EXPECT_EQ(View("1").CurrentBoxTimes, 1);
    EXPECT_EQ(Building().AccumulateFood, 900);
    Push(Json{{"ad_view_type", "2"}, {"building_id", "99"}});
    EXPECT_EQ(user->AdViewDic->size(), 2u);
    EXPECT_FALSE(user->Buildings->contains("99"));
    EXPECT_TRUE(sent.empty()) << "automatic, never sent";
}

TEST_F(AdsCommandsTest, APushWithoutDataOrWithAnUnreadableRewardChangesNothing) {
    testsupport::LogCapture log;
    Push(Json());
    Push(Json::object());
    Push(Json{{"yield_result", "[1,"}, {"building_id", "7"}, {"ad_view_type", "0"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "push_ad_prize"));
    EXPECT_EQ(View("0").AdRemainTimes, 1);
    EXPECT_EQ(View("0").CurrentBoxTimes, 2);
    EXPECT_EQ(Building().AccumulateFood, 500);
    EXPECT_EQ(Building().ResourceCollectTime, 20);
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_FALSE(prizes[0] || prizes[1] || prizes[2]) << "no reward to show";
}

TEST_F(AdsCommandsTest, TheRemindFlagIsSentStashedSetLocallyAndRebuiltFromItsStash) {
    auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, AdViewTypeEnum, bool>(
        "change_ad_view_flag", 100, user, AdViewTypeEnum::Ad_Tower, true);
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->NeedStash());
    const Json request = command->RequestData();
    EXPECT_EQ(request.dump(), R"(["change_ad_view_flag",{"time":100,"player_id":"p1","ad_type":"0","is_show":true}])");
    command->Execute();
    EXPECT_TRUE(View("0").AdShowFlag);
    EXPECT_EQ(sent, (std::vector<std::string>{"change_ad_view_flag"}));

    // A kind the player holds no record of is left without one.
    std::make_shared<ChangeAdViewFlagCommand>(100, user, AdViewTypeEnum::Watch_Tower, true)->Execute();
    EXPECT_FALSE(user->AdViewDic->contains("2"));

    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "change_ad_view_flag", request[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData(), request);
    for (const char* stashed :
         {R"({"time": 100, "ad_type": "5", "is_show": true})", R"({"time": 100, "ad_type": 0, "is_show": true})",
          R"({"time": 100, "ad_type": "0", "is_show": "yes"})", R"({"time": 100})"})
        EXPECT_FALSE(AbstractUserCommand::GetCommandFromStringFunc(user, "change_ad_view_flag", Json::parse(stashed)))
            << stashed;
    EXPECT_TRUE(CommandCatalogue::Check(100, user).empty());
}
