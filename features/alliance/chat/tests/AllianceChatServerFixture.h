#pragma once
// What the chat and alliance mission command tests share: the real command pipeline over the websocket transport
// against the loopback game server, the response listener on its scene root, the player state and alliance
// mirror of player "p1" in alliance "a7", and a trace of every command event ("ok <name> <kind>[ +info]",
// "fail <name> <kind> <code>"). A test's own fixture registers the commands and routes it needs.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliance/model/AllianceData.h"
#include "net/AbstractAllianceCommand.h"
#include "net/AbstractChatCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace alliance_chat_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Trace = std::vector<std::string>;

inline constexpr int64_t Now = 1000;

class ServerFixture : public ::testing::Test {
protected:
    using Kind = AbstractCommand::CommandExecuteEnum;

    ServerFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

    // Connects, loads the design data given so far and makes the player (from playerJson) and the mirror.
    void Start(const std::string& playerJson) {
        ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        data.Load();
        user = UserData::GetUserDataFromJson(playerJson);
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        alliance = std::make_shared<AllianceData>("a7", Now, "p1");
        UserDataUpdateManager::AllianceInstance = alliance;
        AbstractChatCommand::ServerIp = "127.0.0.1";
        AbstractAllianceCommand::ServerIp = "127.0.0.1";
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& c, Kind kind, const CommandChangeInfo& info) {
                trace.push_back("ok " + c.Name().value_or("?") + " " + std::to_string(static_cast<int>(kind)) +
                                (info.HasValue() ? " +info" : ""));
                lastInfo = info;
            });
        fail_ = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& c, Kind kind, int32_t code) {
            trace.push_back("fail " + c.Name().value_or("?") + " " + std::to_string(static_cast<int>(kind)) + " " +
                            std::to_string(code));
        });
        h.Step();
    }
    void TearDown() override {
        success_.Reset();
        fail_.Reset();
        ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }
    static void ResetStatics() {
        testsupport::LoopbackNetwork::ResetStatics();
        CommandCatalogue::Clear();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        ForcePopUpManager::ResetStaticFields();
        AbstractAllianceCommand::ResetStaticFields();
        AbstractChatCommand::ResetStaticFields();
        CommonData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
        ServerPushMessageListener::Hooks::AllianceFactory = nullptr;
        ServerPushMessageListener::Hooks::ChatFactory = nullptr;
        LoginManager::Hooks::ChatInit = nullptr;
        UserDataUpdateManager::Hooks::LastAlliancePostTime = nullptr;
        RespondFeatureHooks::ClearChatMessages = nullptr;
        RespondFeatureHooks::InitChat = nullptr;
    }

    // Runs until the server holds n requests and every reply is handled, then the routing's frames.
    void Settle(size_t n) {
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.Requests().size() >= n; }, 10s));
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    // Executes a sent command and runs until the server has answered it and the reply is handled.
    void Send(const std::shared_ptr<AbstractCommand>& command) {
        const size_t before = server.Requests().size();
        command->Execute();
        Settle(before + 1);
    }
    // The requests the server received, as "name {parameters}".
    Trace Received() const {
        Trace lines;
        for (const auto& request : server.Requests()) lines.push_back(request.name + " " + request.parameters.dump());
        return lines;
    }
    // The push listener on the test's connection, hearing the given player and chat pushes.
    void Listen(std::vector<std::string> userNames, std::vector<std::string> chatNames) {
        engine::Node* node = h.Engine().ActiveScene()->CreateRoot("Listener");
        node->SetActive(false);
        auto* listener = node->AddComponent<ServerPushMessageListener>();
        listener->ConnectWebSocketField = network->Connection;
        listener->ListenUserCommandNames = std::move(userNames);
        listener->ListenChatCommandNames = std::move(chatNames);
        node->SetActive(true);
    }
    // Pushes, then a marker that the test hears itself, so every push before it has been handled; then the
    // routing's reactions of the frame.
    void PushAndSettle(const std::string& name, Json members) {
        server.Push(name, std::move(members));
        bool marked = false;
        const EventToken token = network->Connection->On("marker", [&](const std::string&) { marked = true; });
        server.Push("marker");
        ASSERT_TRUE(h.RunUntilExternal([&] { return marked; }, 10s));
        network->Connection->Off("marker", token);
        h.StepFrames(3);
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    std::optional<testsupport::LoopbackNetwork> network;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    testsupport::LogCapture log;
    std::shared_ptr<UserData> user;
    std::shared_ptr<AllianceData> alliance;
    Trace trace;
    CommandChangeInfo lastInfo;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    AbstractCommand::CommandExecuteFailEvent::Subscription fail_;
};

}  // namespace alliance_chat_test
