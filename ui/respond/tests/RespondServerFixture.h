#pragma once
// A player connected to the loopback game server through the real command pipeline, and a command of any wire
// name whose local change and reply hand over the change information a test gives: the fixture of the
// response listeners' tests.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"

namespace respond_test {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

// A player command of the given wire name: sent unless automatic, refused locally with resultCode, its local
// change handing over localInfo and a successful reply replyInfo.
class WireCommand : public AbstractUserCommand {
public:
    WireCommand(int64_t time, std::shared_ptr<::Data> data, std::string name, bool automatic = false)
        : AbstractUserCommand(time, std::move(data)), name_(std::move(name)), automatic_(automatic) {}

    std::optional<std::string> Name() const override { return name_; }
    Json RequestData() const override { return Json::array({name_, GetCommonRequestParam()}); }
    bool NeedStash() const override { return false; }
    bool Auto() const override { return automatic_; }
    int32_t GetResultCode() override { return resultCode; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo = localInfo; }
    void ResponseProcess(const Json*) override {
        ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, replyInfo);
    }
    using AbstractCommand::ResponseProcess;

    int32_t resultCode = 0;
    CommandChangeInfo localInfo;
    CommandChangeInfo replyInfo;

private:
    std::string name_;
    bool automatic_;
};

class RespondServerFixture : public ::testing::Test {
protected:
    RespondServerFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = 1000;
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        UserData::ResetStaticFields();
    }

    std::shared_ptr<WireCommand> Wire(const std::string& name, bool automatic = false) {
        return std::make_shared<WireCommand>(1000, user, name, automatic);
    }
    // Executes a sent command and runs frames until the server has answered it and the reply is handled.
    void Send(const std::shared_ptr<AbstractCommand>& command) {
        using namespace std::chrono_literals;
        const size_t before = server.Requests().size();
        command->Execute();
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() > before; }, 10s));
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(2);
    }
    // An automatic command whose local check hands over the change information, run to the end of its frames.
    void Automatic(const std::string& name, CommandChangeInfo info) {
        auto command = Wire(name, true);
        command->localInfo = std::move(info);
        command->Execute();
        h.StepFrames(3);
    }
    // A sent command answered with the change information, its posted reactions run.
    void Replied(const std::string& name, CommandChangeInfo info) {
        auto command = Wire(name);
        command->replyInfo = std::move(info);
        Send(command);
        h.StepFrames(3);
    }
    // The wire names the server received, in order.
    std::vector<std::string> Received() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> user;
};

}  // namespace respond_test
