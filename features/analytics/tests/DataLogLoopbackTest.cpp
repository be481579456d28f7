// A command refused by the loopback game server over the real websocket transport reaches the response
// listener, whose failure goes into the analytics log as an error-code record and a record of the error line;
// the pack with both is then posted to the upload address.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/analytics/AnalyticsRegistration.h"
#include "features/analytics/tests/DataLogFixture.h"
#include "net/NetworkManager.h"
#include "net/connection/GameConfig.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/CounterCommand.h"
#include "testsupport/LoopbackNetwork.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::GameServer;

// Drives one refused command over a real connection between the client's network code and a
// loopback game server, then checks what the analytics store logged and posted. SetUp clears the
// shared static state, installs the hooks, starts the server, puts the user data in place and
// connects, so the test body only scripts a reply and executes a command. TearDown drops the
// network before the server it talks to. Both ends call Statics, so routes, listener state and
// hooks do not carry over between tests.
class DataLogLoopbackTest : public DataLogFixture {
protected:
    // Both are optional so that they can be built after the base SetUp and destroyed in TearDown
    // before the base one, instead of living as long as the fixture object.
    std::optional<GameServer> server;
    std::optional<testsupport::LoopbackNetwork> network;

    void SetUp() override {
        DataLogFixture::SetUp();
        testsupport::LoopbackNetwork::ResetStatics();
        Statics();
        ConnectionSettings::Set({GameServer::TestKey});
        InstallAnalyticsHooks();
        server.emplace(GameServer::WakingHarness(h));
        UserDataUpdateManager::UserDataInstance =
            UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000})");
        UserDataUpdateManager::Time = 1000;
        UserDataUpdateManager::AccountDataInstance = std::make_shared<AccountData>();
        network.emplace(h, true);
        network->ServeScene(*server);
        // A failed connect is fatal here: gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(network->Connect(*server));
        scene->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        AnyDataChangeListener::EnterGameBefore = true;
        h.Step();
    }
    void TearDown() override {
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        Statics();
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::AccountDataInstance = nullptr;
        GameConfig::LOGIN_IP.clear();
        GameConfig::LOGIN_PORT = 0;
        DataLogFixture::TearDown();
    }
    static void Statics() {
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        SceneController::ResetStaticFields();
        ClearAnalyticsHooks();
    }
};

TEST_F(DataLogLoopbackTest, ARefusedCommandIsRecordedAsItsCodeAndItsErrorLineAndPosted) {
    RespondRoutes::AddFailure({std::string(GameServer::CounterWireName), FailureKinds::Any, nullptr});
    server->Reply(std::string(GameServer::CounterWireName), Json{{"status", 2002}});
    DataLogManager::SetAddress(Address, "");
    // Counted after the connect, so requests made during SetUp do not satisfy the wait for one
    // more below.
    const size_t before = server->Requests().size();
    auto command = std::make_shared<testsupport::CounterCommand>(1000, UserDataUpdateManager::UserDataInstance);
    command->Execute();
    ASSERT_TRUE(network->UntilAnswered(*server, before + 1));
    h.StepFrames(4);

    const std::string line = "有错误码:2002,协议名:count_up";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, line));
    ASSERT_FALSE(Posts().empty());
    // The two records may share a pack or be split over several. Flattening posts and blocks into
    // one list leaves only their order to compare.
    std::vector<Json> records;
    for (const auto& post : Posts())
        for (const auto& block : Records(Unpack(post)))
            for (const auto& record : block) records.push_back(record);
    // The code record comes first and carries the numeric status 2002 as text. The error line's
    // record has no stack, so its text ends right after the stack heading.
    EXPECT_EQ(records,
              (std::vector<Json>{Json{{"n", "count_up"}, {"ce", "Server"}, {"st", ""}, {"c", "2002"}, {"m", nullptr}},
                                 Json{{"st", "[exception message]:\n" + line + "\n[stack trace]:\n"}}}));
}

}  // namespace
