/*
 * Runs the command that marks a new day for the battle pass tasks, created by name through the
 * catalogue, and checks both the player it changes and the request it sends. The static request
 * method is replaced by one that stores each command's data, so no server is involved. The
 * catalogue has to be filled before a command can be created from it, and the statics are reset
 * after each test.
 */
#include "features/welfare/battlepass/BattlePassRefreshNewDayCommand.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/welfare/battlepass/BattlePassCommands.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// 2026-01-01T08:00:00 in UTC+8, and the next midnight there.
constexpr int64_t Morning = 1767225600;
// 57600 seconds after Morning, the 16 hours from 08:00 to midnight.
constexpr int64_t NextMidnight = 1767283200;

class BattlePassRefreshNewDayCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBattlePassCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // The response callback is not called, so whatever changes on the player comes from
        // executing the command and not from a reply.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback) {
            sent.push_back(command->RequestData());
        };
    }
    void TearDown() override {
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    std::vector<Json> sent;
};

}  // namespace

TEST_F(BattlePassRefreshNewDayCommandTest, TheDayIsRecordedUntilTheNextMidnightAndSentWithTheCommonParameters) {
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": )" + std::to_string(Morning) + "}");
    auto command =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, int32_t>("refresh_bp_task_new_day", Morning, user, 12);
    ASSERT_TRUE(command);
    EXPECT_FALSE(command->Auto());
    EXPECT_FALSE(command->NeedStash());
    EXPECT_EQ(command->GetResultCode(), 0) << "a player without a battle pass passes too";
    command->Execute();

    EXPECT_EQ(user->RefreshBattlePassDay, 12);
    EXPECT_EQ(user->RefreshBattlePassTime, NextMidnight);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(),
              R"(["refresh_bp_task_new_day",{"time":)" + std::to_string(Morning) + R"(,"player_id":"p1"}])");

    // A command at a midnight itself records that same midnight as the next day start.
    CommandChangeInfo info;
    // The common update is called directly, without Execute, so nothing is sent; it also leaves
    // the change info empty.
    BattlePassRefreshNewDayCommand(NextMidnight, user, 13).ServerClientCommonUpdateData(info);
    EXPECT_EQ(user->RefreshBattlePassDay, 13);
    EXPECT_EQ(user->RefreshBattlePassTime, NextMidnight);
    EXPECT_FALSE(info.HasValue());

    const CommandRow* row = CommandCatalogue::Find("refresh_bp_task_new_day");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->Automatic || row->Stashed || row->Pushable);
}
