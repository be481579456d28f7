#pragma once
// The client's network for tests on the loopback game server, on a scene root "Network" of the harness: the
// main-thread queue and a connection whose connect limit no test reaches, and when asked the network manager,
// made the request method of every command for the current player state (answered on 127.0.0.1).

#include <cstddef>

#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"

class ConnectWebSocket;
class NetworkManager;

namespace testsupport {

struct LoopbackNetwork {
    LoopbackNetwork(EngineHarness& harness, bool withManager);

    // Opens the connection to the server and waits until the server has registered it too (so that pushes
    // reach it); false when either has not happened within kLoopbackHangBound.
    bool Connect(GameServer& server);
    // Makes this network the scene's network singleton and the server the one the network manager connects to
    // again, answering its configuration request with no maintenance window (needs the manager). The test
    // clears GameConfig's server afterwards.
    void ServeScene(GameServer& server);
    // The transport's and the command pipeline's static state, which a test empties before and after.
    static void ResetStatics();
    // Runs frames until the server has received n requests and the manager has handled every reply, then two
    // more; false when either has not happened within kLoopbackHangBound (needs the manager).
    bool UntilAnswered(const GameServer& server, size_t n);

    engine::Node* Root = nullptr;
    ConnectWebSocket* Connection = nullptr;
    NetworkManager* Manager = nullptr;

private:
    EngineHarness& h_;
};

}  // namespace testsupport
