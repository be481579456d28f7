/*
 * Checks the daily reset of the tower tickets at two levels. The first test creates the command
 * through the catalogue and executes it directly, looking at the user's fields, the events raised
 * and the processing flag. The second moves a manual clock and lets the user data tick decide when
 * to reset, including after long gaps. Both rely on the fixture to register the commands and to
 * put the static state back.
 */
#include "features/traintower/ResetTrainTowerStateCommand.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "features/traintower/TrainTowerCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

class ResetTrainTowerStateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before the registration, so the ResetAll call in the first test runs just what
        // was registered after this point.
        StaticResetRegistry::Clear();
        RegisterTrainTowerCommands();
    }
    void TearDown() override {
        // The catalogue, events and flag are static and outlive a test, so they are put back here
        // for the next one.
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
            // A success whose payload is not an int32_t gives null and is not recorded; the
            // reset's payload is the new ticket count.
            if (auto count = info.As<int32_t>()) changes.push_back(*count);
        });
    const auto token = UserData::TrainTowerTicketChangeEvent.Add([&] { ++ticketEvents; });
    EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing);
    // One count below the maximum of 5 and one above it. Adding 5 would give 7 and 14, and a
    // refill that merely raised low counts would leave 9.
    for (const int32_t held : {2, 9}) {
        // Execute leaves the flag up, so without this the second round's check of it would pass on
        // the first round's value.
        ResetTrainTowerStateCommand::IsProcessing = false;
        auto user = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100, "train_tower_ticket": )" +
                                                  std::to_string(held) + R"(, "train_tower_next_refresh_time": 500,
            "train_tower_ticket_buy_times": 3, "train_tower": {"quick_collect_times": 2}})");
        // The maximum is not part of the JSON above, so it is set by hand.
        user->MaxTrainTowerTickets = 5;
        // The name must match the registered string letter for letter, in this spelling.
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("reset_train_twoer_ticket", 500, user);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Auto());
        command->Execute();
        EXPECT_EQ(user->TrainTowerTicket, 5) << "refilled to, not added to: " << held;
        EXPECT_EQ(user->TrainTower->QuickCollectTimes, 0);
        // One day after the old reset time of 500, that is 86900.
        EXPECT_EQ(user->TrainTowerTicketResetTime, 500 + 86400);
        EXPECT_EQ(user->TrainTowerTicketBuyTimes, 0);
        EXPECT_TRUE(ResetTrainTowerStateCommand::IsProcessing);
    }
    UserData::TrainTowerTicketChangeEvent.Remove(token);
    // One entry for each of the two rounds, both carrying the refilled count.
    EXPECT_EQ(changes, (std::vector<int32_t>{5, 5}));
    EXPECT_EQ(ticketEvents, 2) << "through the ticket setter";

    const CommandRow* row = CommandCatalogue::Find("reset_train_twoer_ticket");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed);
    StaticResetRegistry::ResetAll();
    EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing) << "the soft reload clears the flag";
}

TEST_F(ResetTrainTowerStateCommandTest, ATickThatPassesOverTheResetSecondResetsOnceAndRefillsTheTickets) {
    using Holder = UserDataUpdateManager;
    constexpr int64_t start = 1767225600;  // the harness clock's start
    constexpr int64_t reset = start + 5;
    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    data.Add("TrainTowerSetting",
             {{"id", "1"}, {"name", "n"}, {"daily_fights_price", nlohmann::ordered_json::array()}});
    data.Load();
    // The player state's tick reads the server clock from the manual clock.
    Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
    // With no offset, server time equals the manual clock.
    Foundation::Utility::SetLocalServerDeltaTime(0);
    const auto at = [&h](int64_t second) {
        // The clock takes milliseconds. The tick is called by hand, so nothing happens between the
        // chosen moments.
        h.Clock().SetUnixMillis(second * 1000);
        Holder::Tick();
    };
    Holder::UserDataInstance = UserData::GetUserDataFromJson(
        R"({"id": "p1", "update_time": )" + std::to_string(start) +
        R"(, "train_tower_ticket": 1, "train_tower_next_refresh_time": )" + std::to_string(reset) +
        R"(, "train_tower_ticket_buy_times": 2, "train_tower": {"quick_collect_times": 3}})");
    const std::shared_ptr<UserData> user = Holder::UserDataInstance;
    user->MaxTrainTowerTickets = 5;
    int resets = 0;
    const EventToken token = AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            if (command.Name() == "reset_train_twoer_ticket") ++resets;
        });

    // Two seconds before the reset time, so nothing may fire yet.
    at(start + 3);
    EXPECT_EQ(resets, 0);
    // The app was paused across the reset second: the next tick comes well after it.
    at(start + 40);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(user->TrainTowerTicket, 5);
    EXPECT_EQ(user->TrainTowerTicketBuyTimes, 0);
    EXPECT_EQ(user->TrainTower->QuickCollectTimes, 0);
    // The next time is counted from the scheduled second, not from the late tick at start + 40, so
    // a pause does not shift the daily hour.
    EXPECT_EQ(user->TrainTowerTicketResetTime, reset + 86400);
    for (int64_t second : {start + 41, start + 42}) at(second);
    EXPECT_EQ(resets, 1) << "once";
    // Executing the command raises the flag, as the first test shows; after these ticks it is down
    // again.
    EXPECT_FALSE(ResetTrainTowerStateCommand::IsProcessing);

    // A pause over three reset times: one reset, and the next reset time lies after the clock.
    user->TrainTowerTicket = 0;
    // The reset due one day on has been missed, and so have those two and three days on. The clock
    // stands 7 seconds past the third.
    at(reset + 3 * 86400 + 7);
    // A further tick one second later shows that the missed days are not made up one by one.
    at(reset + 3 * 86400 + 8);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(user->TrainTowerTicket, 5);
    // The first daily time after the clock: three days and 7 seconds past the reset lead to day
    // four.
    EXPECT_EQ(user->TrainTowerTicketResetTime, reset + 4 * 86400);

    // The handler refers to the local counter, so it is removed before that goes out of scope.
    AbstractCommand::ExecuteSuccessEvent.Remove(token);
    Holder::ResetStaticFields();
    // The shared pointer given to SetClock has an empty deleter and does not keep the harness
    // clock alive, so it is dropped before the harness is destroyed.
    Foundation::Utility::SetClock(nullptr);
}
