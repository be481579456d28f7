#pragma once
// The loopback game server and network an equipment screen test sends its commands through, connected on
// demand and torn down with the statics the connection touches.

#include <gtest/gtest.h>

#include <memory>

#include "net/connection/ConnectionSettings.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"

namespace equipmenttest {

struct ScreenServer {
    explicit ScreenServer(testsupport::EngineHarness& harness) : h(harness) {
        testsupport::LoopbackNetwork::ResetStatics();
    }
    ~ScreenServer() {
        network.reset();
        server.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
    }

    void Connect() {
        ConnectionSettings::Set({testsupport::GameServer::TestKey});
        server = std::make_unique<testsupport::GameServer>(testsupport::GameServer::WakingHarness(h));
        network = std::make_unique<testsupport::LoopbackNetwork>(h, true);
        ASSERT_TRUE(network->Connect(*server));
    }

    testsupport::EngineHarness& h;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
};

}  // namespace equipmenttest
