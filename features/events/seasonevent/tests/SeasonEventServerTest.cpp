// The season events on a client connected to the loopback game server: the tick adds an event, moves its
// phase and renews its counter on the player state alone, and the only request the server sees is the one
// the test sends after them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "features/armsrace/RefreshArmsRaceCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using Names = std::vector<std::string>;

// Drives season events through the real player tick against a loopback server and checks that they
// stay local. SetUp sets the address and key before the network is built and connected, then
// records the name of each command that succeeds, adding " reply" when the success comes from a
// server response. The network is declared after the harness and the server, so it is destroyed
// before both.
class SeasonEventServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEventCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, Kind kind, const CommandChangeInfo&) {
                successes.push_back(command.Name().value_or("") + (kind == Kind::Response ? " reply" : ""));
            });
    }
    // The subscription goes first because its lambda captures the fixture. The rest is static
    // state that outlives the fixture, so a player or command catalogue left here would leak into
    // the next test.
    void TearDown() override {
        success_.Reset();
        testsupport::LoopbackNetwork::ResetStatics();
        UserDataUpdateManager::UserDataInstance.reset();
        ConnectionSettings::ResetStaticFields();
        CommandCatalogue::Clear();
        UserData::ResetStaticFields();
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    Names successes;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

}  // namespace

TEST_F(SeasonEventServerTest, TheTickChangesSeasonEventsLocallyAndSendsNothing) {
    Json row = testsupport::SeasonEventRow("se", {1000, 1100, 1200, 1300});
    row["extra_limit"] = Json::array({testsupport::ItemLimitRow("i1", 5, 50)});
    data.Add("SeasonEvent", row);
    data.Load();
    // The design rows are loaded before the player is made, so the event "se" is already known at
    // the first tick.
    std::shared_ptr<UserData> user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1050})");
    UserDataUpdateManager::UserDataInstance = user;

    // The two ticks fall on either side of the row's second time: 1051 lies between 1000 and 1100,
    // and 1150 between 1100 and 1200.
    user->Update(1051);
    user->Update(1150);
    // The comparison is exact, so it fixes the order too, and the absence of " reply" shows that
    // these successes were raised locally.
    EXPECT_EQ(successes, (Names{"add_season_event", "season_event_status_change", "season_event_item_limit_refres"}));
    EXPECT_EQ(user->SeasonEvents.at("se").Status, EventStatus::InProgressing);
    const ItemLimitAndRefreshTime& limit = user->ServerSeasonEvents->at("se").ItemNumRefreshInfo->at("i1");
    EXPECT_EQ(std::make_pair(limit.Time, limit.Num), std::make_pair(int64_t{1200}, 0));

    // The reply is queued before the command runs, so the server can answer as soon as the request
    // arrives.
    server.Reply("refresh_arms_race", Json::object());
    std::make_shared<RefreshArmsRaceCommand>(1150, user, "race")->Execute();
    // Waiting for this one answer gives the check for silence a definite end point. A request sent
    // by the ticks would appear in the list beside "refresh_arms_race" and fail the comparison.
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    std::vector<std::string> received;
    for (const auto& request : server.Requests()) received.push_back(request.name);
    EXPECT_EQ(received, Names{"refresh_arms_race"});
}
