#pragma once
// The command pipeline on the loopback game server for the growth and team command tests: the player state a
// test builds is the one the network sends for, and recorders keep the command events and what the server
// received. The hero growth registration is installed; a test adds its design rows before Load.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/HeroGrowthCommands.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"

namespace growth_tests {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

using Success = testsupport::CommandSuccess;
using Failure = testsupport::CommandFailure;

class GrowthServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
        RegisterHeroGrowthCommands();
        events.Listen();
    }
    void TearDown() override {
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }

    // The player the commands act on and the network sends for.
    void UsePlayer(const Json& player) {
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }

    // Executes; a refused command must leave the mirror exactly as it was, raise only its fail event and send
    // nothing.
    void ExpectRefused(const std::shared_ptr<AbstractCommand>& command, int32_t code, const std::string& what) {
        const std::string before = user->ToString();
        Clear();
        command->Execute();
        EXPECT_EQ(failures, (std::vector<Failure>{{*command->Name(), Kind::LocalCheckSuccess, code}})) << what;
        EXPECT_EQ(user->ToString(), before) << what << ": the mirror is unchanged";
        EXPECT_TRUE(successes.empty()) << what;
        EXPECT_TRUE(sent.empty()) << what << ": nothing is sent";
    }
    // A refusal as ExpectRefused; a pass must leave the mirror unchanged by its check too.
    void ExpectCode(const std::shared_ptr<AbstractCommand>& command, int32_t code, const std::string& what) {
        if (code != 0) return ExpectRefused(command, code, what);
        const std::string before = user->ToString();
        EXPECT_EQ(command->GetResultCode(), 0) << what;
        EXPECT_EQ(user->ToString(), before) << what << ": the check changes nothing";
    }
    void Clear() { events.Clear(); }
    // Waits until the server has received count requests and returns them.
    std::vector<testsupport::GameServer::Request> Received(size_t count) {
        EXPECT_TRUE(h.RunUntilExternal([&] { return server->RequestCount() >= count; }, std::chrono::seconds(10)));
        return server->Requests();
    }
    // Steps until the predicate holds (a reply has been handled).
    bool Until(const std::function<bool()>& done) { return h.RunUntilExternal(done, std::chrono::seconds(10)); }
    std::vector<const Success*> SuccessesOf(Kind kind) const { return events.SuccessesOf(kind); }
    // The command a stash line rebuilds through the command factory, as the replay does.
    std::shared_ptr<AbstractCommand> Replayed(const AbstractCommand& command) {
        const Json line = Json::parse(command.GetStashInfo());
        const Json request = Json::parse(line.at("Content").get<std::string>());
        return AbstractUserCommand::GetCommandFromStringFunc(user, request.at(0).get<std::string>(), request.at(1));
    }

    testsupport::EngineHarness h;
    testsupport::PlayerDesignData data;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder events;
    std::vector<Success>& successes = events.successes;
    std::vector<Failure>& failures = events.failures;
    std::vector<std::string>& sent = events.sent;
};

}  // namespace growth_tests
