/*
 * Checks how a player asks for the records of running exchange events and how the replies are
 * stored, without a server. The fixture replaces the static request method, keeps the ids asked
 * for and holds back the reply callbacks, so a test decides when an answer arrives.
 * CheckEquipmentEventTask starts the requests, and a callback given reply text fills the entry and
 * raises the success event. A second test rebuilds the command from its own request data.
 */
#include "features/equipment/CreateExchangeEquipmentUpCommand.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/equipment/EquipmentCommands.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::PlayerDesignData;

// Makes an event with a single time window. The start belongs to the window and the end does not.
Json ExchangeEventRow(const std::string& id, int64_t start, int64_t end) {
    return Json{{"id", id},
                {"name", id},
                {"schedule", Json::array({Json{{"fight_time_start", start}, {"fight_time_end", end}}})}};
}

class CreateExchangeEquipmentUpCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json current = ExchangeEventRow("0", 0, 0);  // the current event names the condition of taking part
        // Level 10 passes this condition and level 9 fails it; the first test uses both.
        current["requirement"] = Json::parse(R"([["b", ["p-level", 10, -1]]])");
        data.Add("EquipmentExchangeEvent", current);
        // The windows overlap: at 99 neither event runs, at 150 both do, and at 200 only "b" is
        // left.
        data.Add("EquipmentExchangeEvent", ExchangeEventRow("a", 100, 200));
        data.Add("EquipmentExchangeEvent", ExchangeEventRow("b", 150, 300));
        data.Load();
        RegisterEquipmentCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // Ids and callbacks are stored at the same index, so callbacks[0] answers the request for
        // "a" and callbacks[1] the one for "b".
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback callback) {
            sent.push_back(command->RequestData()[1].value("base_id", std::string()));
            callbacks.push_back(std::move(callback));
        };
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
            if (kind == Kind::Response) records.push_back(info.As<EquipmentUp>());
        });
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 10})");
    }
    void TearDown() override {
        // The two handlers set in SetUp capture the fixture and sit in static members, so they
        // must be dropped before it is destroyed.
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> sent;
    std::vector<AbstractCommand::ResponseCallback> callbacks;
    std::vector<std::shared_ptr<EquipmentUp>> records;
};

}  // namespace

TEST_F(CreateExchangeEquipmentUpCommandTest, EachRunningEventIsAskedForOnceAndTheReplyFillsItsEntry) {
    user->CheckEquipmentEventTask(99);
    EXPECT_TRUE(sent.empty());
    user->CheckEquipmentEventTask(150);
    EXPECT_EQ(sent, (std::vector<std::string>{"a", "b"})) << "fight start included";
    ASSERT_TRUE(user->EquipmentUpEvents->contains("a"));
    EXPECT_EQ(user->EquipmentUpEvents->at("a"), nullptr) << "an empty entry while the request is in flight";
    user->CheckEquipmentEventTask(160);
    EXPECT_EQ(sent.size(), 2u) << "held entries are not asked for again";

    callbacks[0](R"(["create_exchange_equipment_up", {"status": 0,
        "equipment_up": {"id": "a", "next_refresh_time": 500, "remain_times": 3, "guarantee_times": {"2": 1}}}])");
    const std::shared_ptr<EquipmentUp>& a = user->EquipmentUpEvents->at("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->RemainTimes, 3);
    EXPECT_EQ(a->GuaranteeTimes->at(EquipmentExchangeType::RareFour2Five), 1);
    ASSERT_EQ(records.size(), 1u);
    // Pointer comparison: the event hands out the very record stored in the player's map.
    EXPECT_EQ(records[0], a);

    // A reply without the record is unreadable and leaves the empty entry.
    callbacks[1](R"(["create_exchange_equipment_up", {"status": 0}])");
    EXPECT_EQ(user->EquipmentUpEvents->at("b"), nullptr);
    EXPECT_EQ(records.size(), 1u);

    // The fight end is excluded, and nothing is asked while the condition of taking part fails.
    auto fresh = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 10})");
    // A new player holds no entries, so "b" is asked for again while "a" has just ended.
    fresh->CheckEquipmentEventTask(200);
    EXPECT_EQ(sent, (std::vector<std::string>{"a", "b", "b"}));
    fresh = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 9})");
    fresh->CheckEquipmentEventTask(150);
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(CreateExchangeEquipmentUpCommandTest, AStashedRequestRebuildsTheCommand) {
    const CommandRow* row = CommandCatalogue::Find(CreateExchangeEquipmentUpCommand::WireName);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Stashed);
    auto command = CreateExchangeEquipmentUpCommand(7, user, "a").RequestData();
    // Compared as text, which works because ordered_json keeps the keys in the order they were
    // inserted.
    EXPECT_EQ(command.dump(), R"(["create_exchange_equipment_up",{"time":7,"player_id":"p1","base_id":"a"}])");
    auto rebuilt = std::dynamic_pointer_cast<CreateExchangeEquipmentUpCommand>(
        CommandCatalogue::Build(row->Name, 7, user, command[1]));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->_id, "a");
    // A number where the id should be text yields null instead of a command.
    EXPECT_FALSE(CommandCatalogue::Build(row->Name, 7, user, Json{{"base_id", 3}})) << "a request of another shape";
}
