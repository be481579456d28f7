// The equipment trade on the real command pipeline against the loopback game server: the request, its stash
// round trip through the command factory, and the mirror before and after the scripted replies.

#include "features/equipment/commands/ExchangeEquipmentUpCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/equipment/CreateExchangeEquipmentUpCommand.h"
#include "features/equipment/EquipmentCommands.h"
#include "features/equipment/tests/EquipmentScreenServer.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace exchange_equipment_up_command_test {

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Texts = std::vector<std::string>;
using testsupport::PlayerDesignData;

// Equal to the player's update_time, earlier than the event's next_refresh_time of 900, and the
// "time" expected in the request.
constexpr int64_t Now = 500;

// Builds one table entry that accepts the given base ids for a price in gems. The fixed
// exchange_type "2" is the same key under which the player's event record counts its
// guarantee_times.
Json ExchangeItem(const std::string& id, Texts inputs, int32_t gems) {
    return Json{{"id", id},
                {"name", id},
                {"cost", Json::array({Json::array({"c", Json::array({"p-gem", gems})})})},
                {"input_equipments", inputs},
                {"exchange_type", "2"},
                {"guarantee_times", {{"0", "10"}}}};
}

// "t" (a 4-star weapon) is worn by hero "1"; two entries accept its design and the first one, 30 gems, prices it.
class ExchangeEquipmentUpCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The events and the catalogue are static and shared by the whole test process, so
        // leftovers are dropped before registering as well as in TearDown.
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        RegisterEquipmentCommands();
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("h5", 5, "0"));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("x4", 1, 4));
        // "i0" comes first in the table but does not accept "x4", so a lookup that ignored the
        // inputs would charge 5. With "i1" at 30 and "i2" at 99, the price shows which entry was
        // taken.
        data.Add("EquipmentExchangeItem", ExchangeItem("i0", {"w5"}, 5));
        data.Add("EquipmentExchangeItem", ExchangeItem("i1", {"a5", "x4"}, 30));
        data.Add("EquipmentExchangeItem", ExchangeItem("i2", {"x4"}, 99));
        data.Load();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 500,
            "channel_gem": {"free": 100, "google": 20},
            "heroes": {"1": {"id": "1", "base_id": "h5", "level": 1, "ascension_level": 1}},
            "equipments": {"t": {"id": "t", "base_id": "x4", "hero_id": "1", "level": 3},
                           "k": {"id": "k", "base_id": "w5", "level": 1}},
            "equipment_up_events": {"0": {"id": "0", "next_refresh_time": 900, "remain_times": 3,
                                          "guarantee_times": {"2": 1}}}})");
        user->InitEquipments();
        // The update manager's static pointer and the fixture share one player, so the tests read
        // the same object that it holds.
        UserDataUpdateManager::UserDataInstance = user;
        // One trade can succeed twice, first at the local check and then at the reply. The trace
        // keeps their order, and the change info of each is stored apart so that the reply does
        // not overwrite the local one.
        AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
            trace.push_back(*c.Name() + (kind == Kind::Response ? " response" : " local"));
            if (kind == Kind::Response) responded = info;
            if (kind == Kind::LocalCheckSuccess) local = info;
        });
        AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind, int32_t code) {
            trace.push_back(*c.Name() + " fail " + std::to_string(code));
        });
        net.Connect();
    }
    void TearDown() override {
        UserDataUpdateManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }
    std::shared_ptr<ExchangeEquipmentUpCommand> Trade(const std::string& piece) {
        // "0" is the id of the one event record loaded for the player.
        return std::make_shared<ExchangeEquipmentUpCommand>(Now, user, piece, "0");
    }
    // Executes the command and runs the harness until a reply or a failure is traced, for at most
    // ten seconds. The local success also lengthens the trace, so growth alone is not enough. The
    // size check is needed too: on a second call the last entry may still be the previous "fail
    // 7", which would end the wait at once.
    void RunToAnswer(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = trace.size();
        command->Execute();
        ASSERT_TRUE(h.RunUntilExternal(
            [&] {
                return trace.size() > before && (trace.back().find("response") != std::string::npos ||
                                                 trace.back().find("fail") != std::string::npos);
            },
            10s));
    }

    // Must stay above the server, which is constructed from it; members are built in declaration
    // order and destroyed in reverse.
    testsupport::EngineHarness h;
    equipmenttest::ScreenServer net{h};
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Texts trace;
    CommandChangeInfo local, responded;
};

}  // namespace

TEST_F(ExchangeEquipmentUpCommandTest, TheRequestCarriesThePieceAndTheEventAndItsStashRebuildsIt) {
    const Json request = Trade("t")->RequestData();
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(request.dump(),
              R"(["exchange_equipment_up",{"time":500,"player_id":"p1","equip_id":"t","base_id":"0"}])");
    const CommandRow* row = CommandCatalogue::Find(ExchangeEquipmentUpCommand::WireName);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Stashed);
    EXPECT_FALSE(row->Automatic || row->Pushable);
    std::shared_ptr<AbstractCommand> rebuilt = CommandCatalogue::Build(row->Name, Now, user, request[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->RequestData(), request) << "rebuilt as it was stashed";
    // In turn: the event id is absent, the piece id is a number, and the parameters are an array
    // instead of an object. Each must yield no command rather than a half-filled one.
    for (const Json& malformed : {Json{{"equip_id", "t"}}, Json{{"equip_id", 4}, {"base_id", "0"}}, Json::array()})
        EXPECT_FALSE(CommandCatalogue::Build(row->Name, Now, user, malformed)) << malformed;
    // Both trade requests of the exchange event survive a crash: no stashed row lacks its builder.
    EXPECT_TRUE(CommandCatalogue::Find(CreateExchangeEquipmentUpCommand::WireName)->Build);
    EXPECT_TRUE(CommandCatalogue::Check(Now, user).empty());

    EXPECT_EQ(ExchangeEquipmentUpCommand::FindExchangeItem("x4")->Id, "i1") << "the first entry in table order";
    EXPECT_EQ(ExchangeEquipmentUpCommand::FindExchangeItem("zz"), nullptr);
}

TEST_F(ExchangeEquipmentUpCommandTest, TheReplyRemovesThePiecePaysTheEntryGrantsTheNewPieceAndReplacesTheRecord) {
    // The reply is scripted before the command runs. Its yield_result is JSON inside a string and
    // names only the gems, while the new piece arrives separately under equipments.
    net.server->Reply(
        "exchange_equipment_up",
        Json{{"yield_result", R"([["u", ["p-gem", 5]]])"},
             {"equipments", {{"n1", "a5"}}},
             {"equipment_up",
              {{"id", "0"}, {"next_refresh_time", 900}, {"remain_times", 2}, {"guarantee_times", {{"2", 2}}}}}});
    auto trade = Trade("t");
    // Executed directly instead of through RunToAnswer, so the player can be inspected between the
    // local success and the reply.
    trade->Execute();
    EXPECT_FALSE(local.HasValue());
    EXPECT_TRUE(user->GetEquipment("t")) << "nothing changes before the reply";
    EXPECT_EQ(user->GetGem(), 120);
    ASSERT_TRUE(h.RunUntilExternal([&] { return trace.back() == "exchange_equipment_up response"; }, 10s));
    EXPECT_EQ(trace, (Texts{"exchange_equipment_up local", "exchange_equipment_up response"}));
    EXPECT_EQ(net.server->Requests().back().parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"equip_id", "t"}, {"base_id", "0"}}));

    EXPECT_FALSE(user->GetEquipment("t"));
    EXPECT_FALSE(user->GetHeroEquipmentInfo("1", EquipmentPartType::Weapon)) << "the wear index is rebuilt";
    EXPECT_EQ(user->GetGem(), 120 - 30 + 5) << "the first accepting entry's price, and the granted gems";
    EXPECT_EQ(user->ChannelGem->Android, 0);
    // The 30 takes the 20 gems loaded under "google" and 10 free ones; the grant of 5 then gives
    // 100 - 10 + 5 = 95. The total is also 95, because no paid gems are left.
    EXPECT_EQ(user->ChannelGem->Free, 95) << "the price spends paid gems first; granted gems are free gems";
    ASSERT_TRUE(user->GetEquipment("n1"));
    EXPECT_EQ(user->GetEquipment("n1")->BaseId, "a5");
    const EquipmentUp& record = *user->EquipmentUpEvents->at("0");
    // The record was loaded with 3 remaining and a count of 1; both numbers now come from the
    // reply.
    EXPECT_EQ(record.RemainTimes, 2);
    EXPECT_EQ(record.GuaranteeTimes->at(EquipmentExchangeType::RareFour2Five), 2);
    std::shared_ptr<YieldResult> full = responded.As<YieldResult>();
    ASSERT_TRUE(full);
    // The string in the reply listed one item, so the second shows that the new piece was merged
    // into the result handed to listeners.
    EXPECT_EQ(full->Items.size(), 2u) << "the gems and one item for the new piece";
}

TEST_F(ExchangeEquipmentUpCommandTest, AFailedOrUnreadableReplyChangesNothing) {
    // A snapshot of the whole serialised player, so a change to gems, pieces or the event record
    // would break the equality below.
    const Json before = Json(*user);
    net.server->Reply("exchange_equipment_up", Json{{"status", 7}});
    RunToAnswer(Trade("t"));
    // The non-zero status of the reply is passed on as the fail code.
    EXPECT_EQ(trace.back(), "exchange_equipment_up fail 7");
    EXPECT_EQ(Json(*user), before);

    // A record of the wrong shape is found before anything is applied.
    net.server->Reply("exchange_equipment_up",
                      Json{{"equipments", {{"n1", "a5"}}}, {"equipment_up", {{"remain_times", "many"}}}});
    // The equipments part of this reply is well formed. Had it been applied before the record was
    // read, "n1" would appear in the player and the snapshot would differ.
    RunToAnswer(Trade("t"));
    EXPECT_EQ(trace.back(), "exchange_equipment_up fail -1");
    EXPECT_EQ(Json(*user), before);
}

}  // namespace exchange_equipment_up_command_test
