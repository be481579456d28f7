// The alliance war sign-up against the loopback game server: its request on the one connection, the local
// refusals that send nothing, the reply that records or withdraws the sign-up, a refused reply that keeps the
// mirror, and the local answer while the alliance address is not set.

#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/alliance/model/AllianceData.h"
#include "net/AbstractAllianceCommand.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

class AllianceWarPlayerApplyCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 100})");
        AbstractAllianceCommand::ServerIp = "127.0.0.1";
        alliance = std::make_shared<AllianceData>("a1", 100, "p1");
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand&, Kind kind, const CommandChangeInfo& info) {
                if (kind == Kind::Response) joins.push_back(info.As<bool>() ? *info.As<bool>() : std::optional<bool>());
            });
        fail_ = AbstractCommand::ExecuteFailEvent.Subscribe(
            [this](AbstractCommand&, Kind, int32_t code) { failures.push_back(code); });
    }
    void TearDown() override {
        success_.Reset();
        fail_.Reset();
        testsupport::LoopbackNetwork::ResetStatics();
        AbstractAllianceCommand::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance.reset();
        ConnectionSettings::ResetStaticFields();
    }

    // Executes a sign-up or withdrawal and runs until the server has received n requests in all.
    void Apply(bool join, size_t n) {
        std::make_shared<AllianceWarPlayerApplyCommand>(100, alliance, join)->Execute();
        ASSERT_TRUE(network->UntilAnswered(server, n)) << n;
    }
    std::vector<std::string> SignedUp() const {
        return alliance->AllianceWarInfo && alliance->AllianceWarInfo->SignUpPlayerIds
                   ? *alliance->AllianceWarInfo->SignUpPlayerIds
                   : std::vector<std::string>{"(none)"};
    }
    size_t Applies() const {
        size_t n = 0;
        for (const auto& request : server.Requests()) n += request.name == "alliance_war_player_apply";
        return n;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<AllianceData> alliance;
    std::vector<std::optional<bool>> joins;
    std::vector<int32_t> failures;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    AbstractCommand::CommandExecuteFailEvent::Subscription fail_;
};

}  // namespace

TEST_F(AllianceWarPlayerApplyCommandTest, JoiningAndLeavingGoToTheServerAndTheReplyKeepsTheList) {
    // A mirror without war information counts as not signed up: leaving is refused, joining is sent.
    std::make_shared<AllianceWarPlayerApplyCommand>(100, alliance, false)->Execute();
    EXPECT_EQ(failures, (std::vector<int32_t>{AllianceWarPlayerApplyCommand::NotSignedUp}));
    const size_t before = server.Requests().size();
    Apply(true, before + 1);
    const auto requests = server.Requests();
    const auto& request = requests.back();
    EXPECT_EQ(request.name, "alliance_war_player_apply");
    EXPECT_EQ(request.parameters.dump(), R"({"time":100,"player_id":"p1","join":true})");
    EXPECT_EQ(SignedUp(), (std::vector<std::string>{"p1"}));
    EXPECT_EQ(joins, (std::vector<std::optional<bool>>{true}));

    // Joining twice is refused locally and not sent.
    std::make_shared<AllianceWarPlayerApplyCommand>(100, alliance, true)->Execute();
    h.StepFrames(3);
    EXPECT_EQ(failures.back(), AllianceWarPlayerApplyCommand::AlreadySignedUp);
    EXPECT_EQ(Applies(), 1u);

    // Leaving removes the player and keeps the other members.
    alliance->AllianceWarInfo->SignUpPlayerIds->insert(alliance->AllianceWarInfo->SignUpPlayerIds->begin(), "p2");
    Apply(false, server.Requests().size() + 1);
    EXPECT_EQ(SignedUp(), (std::vector<std::string>{"p2"}));
    EXPECT_EQ(joins.back(), std::optional<bool>(false));
}

TEST_F(AllianceWarPlayerApplyCommandTest, ARefusedReplyKeepsTheMirrorAndWithoutAnAddressTheAnswerIsLocal) {
    server.Reply("alliance_war_player_apply", Json{{"status", 3010}});
    Apply(true, server.Requests().size() + 1);
    EXPECT_EQ(failures, (std::vector<int32_t>{3010}));
    EXPECT_FALSE(alliance->AllianceWarInfo) << "nothing changes before an accepted reply";

    AbstractAllianceCommand::ResetStaticFields();
    const size_t before = server.Requests().size();
    std::make_shared<AllianceWarPlayerApplyCommand>(100, alliance, true)->Execute();
    EXPECT_EQ(SignedUp(), (std::vector<std::string>{"p1"})) << "answered at once with the local reply";
    h.StepFrames(3);
    EXPECT_EQ(server.Requests().size(), before);
}
