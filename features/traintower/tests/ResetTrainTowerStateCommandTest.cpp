#include "features/traintower/ResetTrainTowerStateCommand.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "features/traintower/TrainTowerCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

class ResetTrainTowerStateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticResetRegistry::Clear();
        RegisterTrainTowerCommands();
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
        ResetTrainTowerStateCommand::ResetStaticFields();
    }
};

}  // namespace

TEST_F(ResetTrainTowerStateCommandTest, TheDailyResetRefillsToTheMaximumAndMovesOnADay) {
    std::vector<int32_t> changes;
    int ticketEvents = 0;
    AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand&, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
            if (auto count = info.As<int32_t>()) changes.push_back(*count);
        });
    const auto token = UserData::TrainTowerTicketChangeEvent.Add([&] { ++ticketEvents; });
    EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing);
    for (const int32_t held : {2, 9}) {
        ResetTrainTowerStateCommand::IsProcessing = false;
        auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100, "train_tower_ticket": )" +
                                                  std::to_string(held) + R"(, "train_tower_next_refresh_time": 500,
            "train_tower_ticket_buy_times": 3, "train_tower": {"quick_collect_times": 2}})");
        user->MaxTrainTowerTickets = 5;
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("reset_train_twoer_ticket", 500, user);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Auto());
        command->Execute();
        EXPECT_EQ(user->TrainTowerTicket, 5) << "refilled to, not added to: " << held;
        EXPECT_EQ(user->TrainTower->QuickCollectTimes, 0);
        EXPECT_EQ(user->TrainTowerTicketResetTime, 500 + 86400);
        EXPECT_EQ(user->TrainTowerTicketBuyTimes, 0);
        EXPECT_TRUE(ResetTrainTowerStateCommand::IsProcessing);
    }
    UserData::TrainTowerTicketChangeEvent.Remove(token);
    EXPECT_EQ(changes, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(ticketEvents, 2) << "through the ticket setter";

    const CommandRow* row = CommandCatalogue::Find("reset_train_twoer_ticket");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed);
    StaticResetRegistry::ResetAll();
    EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing) << "the soft reload clears the flag";
}
