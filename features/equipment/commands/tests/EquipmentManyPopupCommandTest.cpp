/*
 * Checks a command that succeeds locally and produces no request. The fixture registers the
 * catalogue rows before the test, then clears them and the static command events. The test reads
 * the row's flags, creates the command by its wire name and executes it, while listeners on the
 * send and success events write into one list.
 */
#include "features/equipment/commands/EquipmentManyPopupCommand.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/equipment/EquipmentCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

struct EquipmentManyPopupCommandTest : ::testing::Test {
    void SetUp() override { RegisterEquipmentCommands(); }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
};

TEST_F(EquipmentManyPopupCommandTest, ItClearsTheCrowdedBagMarkLocallyAndIsNeverSent) {
    const CommandRow* row = CommandCatalogue::Find(EquipmentManyPopupCommand::WireName);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Automatic);
    EXPECT_FALSE(row->Stashed);
    EXPECT_FALSE(row->Pushable);

    std::vector<std::string> heard;
    AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand&) { heard.push_back("sent"); });
    AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand&, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo& info) {
            heard.push_back(info.HasValue() ? "applied with changes" : "applied");
        });
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        // The listeners are added once and serve both passes, so the list starts empty in each.
        // Comparing it whole shows a single success without changes and no send.
        heard.clear();
        auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1000})");
        user->OwnManyEquipment = marked;
        auto command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>>("equipment_many_popup", 1000, user);
        ASSERT_TRUE(command);
        command->Execute();
        EXPECT_FALSE(user->OwnManyEquipment);
        EXPECT_EQ(heard, std::vector<std::string>{"applied"});
    }
}

}  // namespace
