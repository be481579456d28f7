// The played session against the development server's answers with one fault on the wire: a connection closed
// or reset, a message dropped, duplicated, corrupted or delayed, at a chosen place of either direction. Every
// row completes with the final state lines of the first run's transcript.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/tests/StartupRunFixture.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/TestData.h"

namespace {

using startuptest::TrafficWait;
using testsupport::GameServer;

// The lines from the player's state on: what the session leaves.
std::vector<std::string> FinalState(const std::string& output) {
    std::istringstream in(output);
    std::vector<std::string> lines;
    bool state = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("player ", 0) == 0) state = true;
        if (state) lines.push_back(line);
    }
    return lines;
}

class SessionFaultTest : public startuptest::DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, kServerTime, battles.Runner());
    }
    void TearDown() override {
        battles.Close();
        DevelopmentServerRun::TearDown();
    }

    int RunOnce(std::string& text) {
        TrafficWait wait;
        app::StartupRunOptions o = options;
        o.betweenFrames = [&](engine::Engine& engine) {
            battles.RunWaiting();
            wait(engine);
        };
        std::ostringstream runOut, runErr;
        const int code = app::RunSession(o, runOut, runErr, 60 * 60 * 10);
        text = runOut.str();
        lastErr = runErr.str();
        return code;
    }

    std::vector<std::string> Golden() const {
        return FinalState(testsupport::ReadTestFile("app/tests/golden/session_first_run.txt"));
    }

    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
    testsupport::ClientThreadBattles battles;
    std::string lastErr;
};

// The connection reset right after the registration's reply: the client enters the city without a connection
// and reconnects there; the session waits for it and goes on.
TEST_F(SessionFaultTest, AResetAfterTheLoginReplyCompletesTheSession) {
    server.AddFault({GameServer::FaultKind::DropAfterReply, 1, "register"});
    std::string text;
    EXPECT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(FinalState(text), Golden()) << text << lastErr;
}

// The fight begin's reply never comes while the connection stays open and the heartbeats are answered.
TEST_F(SessionFaultTest, ALostFightBeginReplyCompletesTheSession) {
    server.AddFault({GameServer::FaultKind::Hold, 1, "generate_stage_resource"});
    std::string text;
    EXPECT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(FinalState(text), Golden()) << text << lastErr;
}

}  // namespace
