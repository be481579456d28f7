#include "features/equipment/EquipmentExchangeCountRefreshCommand.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "features/equipment/EquipmentCommands.h"
#include "foundation/Utility.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class EquipmentExchangeCountRefreshCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json current{{"id", "0"}, {"name", "0"}, {"once_times", 4}, {"refresh_duration", 3600}};
        current["requirement"] = Json::parse(R"([["b", ["p-level", 10, -1]]])");
        data.Add("EquipmentExchangeEvent", current);
        data.Load();
        RegisterEquipmentCommands();
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
    // A player whose clock stands at time, holding the record of event "0" unless entry is empty.
    static std::shared_ptr<UserData> User(int64_t time, const std::string& entry, int32_t level = 10) {
        return UserData::GetUserDataFromJson(R"({"id": "p1", "level": )" + std::to_string(level) +
                                             R"(, "update_time": )" + std::to_string(time) +
                                             R"(, "equipment_up_events": {"0": )" + entry + "}}");
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(EquipmentExchangeCountRefreshCommandTest, TheCountRestartsOncePerCommandFromTheRefreshTimeOn) {
    const std::string entry =
        R"({"id": "0", "next_refresh_time": 1000, "remain_times": 1, "guarantee_times": {"2": 5}})";
    struct Case {
        int64_t time;
        int64_t nextRefresh;
        int32_t remain;
    };
    const Case cases[] = {
        {999, 1000, 1},   // before the refresh time nothing changes
        {1000, 4600, 4},  // from the refresh time on: one period on, the count per period
        {9000, 4600, 4},  // a long absence still moves on one period per command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        auto user = User(c.time, entry);
        CommandChangeInfo info;
        EquipmentExchangeCountRefreshCommand(c.time, user).ServerClientCommonUpdateData(info);
        EXPECT_FALSE(info.HasValue());
        const EquipmentUp& up = *user->EquipmentUpEvents->at("0");
        EXPECT_EQ(up.NextRefreshTime, c.nextRefresh);
        EXPECT_EQ(up.RemainTimes, c.remain);
        EXPECT_EQ(up.GuaranteeTimes->at(EquipmentExchangeType::RareFour2Five), 5) << "the guarantee counters stay";
    }

    // The pending entry of an unanswered creation has no record to refresh.
    auto pending = User(2000, "null");
    auto command =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("equipment_exchange_count_refresh", 2000, pending);
    ASSERT_TRUE(command);
    EXPECT_NO_THROW(command->Execute());
    EXPECT_EQ(pending->EquipmentUpEvents->at("0"), nullptr);
}

TEST_F(EquipmentExchangeCountRefreshCommandTest, ItIsAutomaticAndSkipsTheRequirementThatItsRuleCheckReports) {
    const CommandRow* row = CommandCatalogue::Find(EquipmentExchangeCountRefreshCommand::WireName);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed);
    EXPECT_FALSE(row->Pushable);

    // A player below the requirement: the rule check says so, yet the automatic command applies.
    auto user = User(1000, R"({"id": "0", "next_refresh_time": 1000, "remain_times": 0})", 9);
    auto command = std::make_shared<EquipmentExchangeCountRefreshCommand>(1000, user);
    EXPECT_EQ(command->GetResultCode(), EquipmentExchangeCountRefreshCommand::RequirementNotMet);
    EXPECT_EQ(std::make_shared<EquipmentExchangeCountRefreshCommand>(1000, User(1000, "null"))->GetResultCode(), 0);
    int successes = 0;
    const EventToken token = AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand& done, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
            if (&done == command.get() && !info.HasValue()) ++successes;
        });
    command->Execute();
    AbstractCommand::ExecuteSuccessEvent.Remove(token);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(user->EquipmentUpEvents->at("0")->RemainTimes, 4);
}

TEST_F(EquipmentExchangeCountRefreshCommandTest,
       ThePlayerStateTickRefreshesAfterTheRefreshTimeAndCatchesUpPeriodByPeriod) {
    constexpr int64_t Next = 1767225600;  // 2026-01-01T00:00:00Z
    testsupport::EngineHarness h;
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    Foundation::Utility::SetLocalServerDeltaTime(0);
    struct Case {
        int64_t tick;
        int64_t nextRefresh;
        int32_t remain;
    };
    const Case cases[] = {
        {Next, Next, 1},                            // at the refresh time nothing is due yet
        {Next + 1, Next + 3600, 4},                 // one second later the count is back
        {Next + 3 * 3600 + 5, Next + 4 * 3600, 4},  // after three periods away: the first time not before the tick
        {Next + 3 * 3600, Next + 3 * 3600, 4},      // landing on a period's end leaves that end as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        auto user = User(Next - 10, std::string(R"({"id": "0", "next_refresh_time": )") + std::to_string(Next) +
                                        R"(, "remain_times": 1, "guarantee_times": {"2": 5}})");
        UserDataUpdateManager::UserDataInstance = user;
        h.Clock().SetUnixMillis(c.tick * 1000);
        UserDataUpdateManager::Tick();
        const EquipmentUp& up = *user->EquipmentUpEvents->at("0");
        EXPECT_EQ(up.NextRefreshTime, c.nextRefresh);
        EXPECT_EQ(up.RemainTimes, c.remain);
        EXPECT_EQ(up.GuaranteeTimes->at(EquipmentExchangeType::RareFour2Five), 5);
    }
    UserDataUpdateManager::ResetStaticFields();
    Foundation::Utility::SetClock(nullptr);
}
