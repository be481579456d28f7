// The wait between the frames of a run, against a game server whose thread a loaded machine holds back: the
// manual clock must not run on while a reply is on its way.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "net/connection/ConnectWebSocket.h"
#include "net/connection/ConnectionSettings.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/TrafficWait.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

class TrafficWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        ASSERT_TRUE(network.Connect(server));
    }
    void TearDown() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }

    // Sends `name` and steps frames with the wait between them until its reply is handled, at most ten; the
    // frames it took, 11 when the reply was not handled.
    int FramesUntilReplied(testsupport::TrafficWait& wait, const std::string& name) {
        wait(h.Engine());
        bool replied = false;
        network.Connection->Request(
            Json::array({name, Json::object()}), [&replied](const std::string&) { replied = true; }, false, true);
        for (int frame = 1; frame <= 10; ++frame) {
            wait(h.Engine());
            h.Step();
            if (replied) return frame;
        }
        return 11;
    }

    testsupport::EngineHarness h;
    testsupport::GameServer server;
    testsupport::LoopbackNetwork network{h, false};
};

TEST_F(TrafficWaitTest, AReplyTheServersThreadHoldsBackIsHandledInTheFrameAfterTheRequest) {
    // The server's thread stalls while it handles the request; then a reply it hands out at once, as a
    // check that an ordinary reply is not held up either.
    server.Reply("stalled", [](const testsupport::GameServer::Request&) {
        std::this_thread::sleep_for(300ms);
        return Json::object();
    });
    server.Reply("prompt", Json::object());
    testsupport::TrafficWait wait(server);
    EXPECT_EQ(FramesUntilReplied(wait, "stalled"), 1);
    EXPECT_EQ(FramesUntilReplied(wait, "prompt"), 1);
}

}  // namespace
