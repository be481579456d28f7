// The played session against the development server's answers with one fault on the wire: a connection closed
// or reset, a message dropped, duplicated, corrupted or delayed, at a chosen place of either direction. Every
// row completes with the final state lines of the first run's transcript.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/tests/StartupRunFixture.h"
#include "foundation/Utility.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/TestData.h"
#include "testsupport/WireWait.h"

namespace {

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
        // The server clock follows the frames' clock too, so the client's liveness rules (seconds of the server
        // clock) and its reconnection (seconds of real time) keep their proportions however fast frames go.
        Foundation::Utility::SetClock(options.clock);
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        battles.Close();
        DevelopmentServerRun::TearDown();
    }

    int RunOnce(std::string& text) {
        testsupport::WireWait wait(server, [this] { battles.RunWaiting(); });
        app::StartupRunOptions o = options;
        o.betweenFrames = [&](engine::Engine& engine) { wait(engine); };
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

// The server closes the connection right after the login's reply, in place of the next message.
TEST_F(SessionFaultTest, ACloseAfterTheLoginReplyCompletesTheSession) {
    server.AddWireFault({GameServer::Direction::ToClient, GameServer::WireFaultKind::Close, 1, "refresh_is_pre"});
    std::string text;
    EXPECT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(FinalState(text), Golden()) << text << lastErr;
    EXPECT_EQ(server.MessageNames(GameServer::Direction::ToClient)[2], "register");
}

// The fight begin's reply never comes while the connection stays open and the heartbeats are answered.
TEST_F(SessionFaultTest, ALostFightBeginReplyCompletesTheSession) {
    server.AddFault({GameServer::FaultKind::Hold, 1, "generate_stage_resource"});
    std::string text;
    EXPECT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(FinalState(text), Golden()) << text << lastErr;
}

// One row of the table: a fault of one kind at one message of one direction.
struct FaultRow {
    GameServer::Direction direction;
    GameServer::WireFaultKind kind;
    std::string wireName;  // the first message of that name in the direction; empty: the position
    int32_t position = 1;
};

const char* KindName(GameServer::WireFaultKind kind) {
    switch (kind) {
        case GameServer::WireFaultKind::Close:
            return "Close";
        case GameServer::WireFaultKind::Reset:
            return "Reset";
        case GameServer::WireFaultKind::Drop:
            return "Drop";
        case GameServer::WireFaultKind::Duplicate:
            return "Duplicate";
        case GameServer::WireFaultKind::Corrupt:
            return "Corrupt";
        case GameServer::WireFaultKind::Delay:
            return "Delay";
    }
    return "?";
}

// The places of the session the table faults, in its order: the login, the start-up's last request, the
// fight begin, the fight end, the summon and the mail claim; from the client, the request, to it, the reply.
const char* const kPlaces[] = {
    "register", "check_show_choice_package", "generate_stage_resource", "stage_fight", "summon", "claim_mail"};

constexpr GameServer::WireFaultKind kKinds[] = {
    GameServer::WireFaultKind::Close,     GameServer::WireFaultKind::Reset,   GameServer::WireFaultKind::Drop,
    GameServer::WireFaultKind::Duplicate, GameServer::WireFaultKind::Corrupt, GameServer::WireFaultKind::Delay};

// The session's messages in each direction (24 without a fault: 13 of the start-up, 11 after it), whose places
// the table's sampled rows take, and the positions of the places above among them.
constexpr int32_t kSessionMessages = 24;
constexpr int32_t kPlacePositions[] = {3, 13, 15, 19, 21, 24};

// Every kind at every place; and every other position once, its kind taken in turn, so that each kind meets
// positions of the start-up, the city, the battle and the inbox (the whole table, 288 rows, does not fit the
// few minutes a suite may take). Four suites, which CTest runs side by side.
std::vector<FaultRow> PlaceRows(GameServer::Direction direction) {
    std::vector<FaultRow> rows;
    for (const char* place : kPlaces)
        for (GameServer::WireFaultKind kind : kKinds) rows.push_back({direction, kind, place});
    return rows;
}

std::vector<FaultRow> SampledRows(GameServer::Direction direction) {
    std::vector<FaultRow> rows;
    size_t turn = direction == GameServer::Direction::FromClient ? 0 : 3;
    for (int32_t position = 1; position <= kSessionMessages; ++position) {
        if (std::find(std::begin(kPlacePositions), std::end(kPlacePositions), position) != std::end(kPlacePositions))
            continue;
        rows.push_back({direction, kKinds[turn++ % std::size(kKinds)], "", position});
    }
    return rows;
}

void PrintTo(const FaultRow& row, std::ostream* os) {
    *os << (row.direction == GameServer::Direction::FromClient ? "from the client: " : "to the client: ")
        << KindName(row.kind) << " at "
        << (row.wireName.empty() ? "message " + std::to_string(row.position) : row.wireName);
}

class SessionFaultTable : public SessionFaultTest, public ::testing::WithParamInterface<FaultRow> {};

// Every row completes with the first run's final state: nothing lost, nothing applied twice.
TEST_P(SessionFaultTable, TheSessionCompletesWithTheFirstRunsFinalState) {
    const FaultRow& row = GetParam();
    server.AddWireFault({row.direction, row.kind, row.position, row.wireName});
    std::string text;
    EXPECT_EQ(RunOnce(text), 0) << text << lastErr;
    EXPECT_EQ(FinalState(text), Golden()) << text << lastErr;
    // The server's player as the run left it: one fight, one pull.
    std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->value(nlohmann::ordered_json::json_pointer("/stages/stage_meadow/fight_times/easy"), 0), 1)
        << player->dump();
    EXPECT_EQ(player->value("next_seed", 0), 2) << player->dump();
}

std::string RowName(const ::testing::TestParamInfo<FaultRow>& info) {
    return std::string(KindName(info.param.kind)) + "_" +
           (info.param.wireName.empty() ? "at" + std::to_string(info.param.position) : info.param.wireName);
}

INSTANTIATE_TEST_SUITE_P(FromClientAtPlaces, SessionFaultTable,
                         ::testing::ValuesIn(PlaceRows(GameServer::Direction::FromClient)), RowName);
INSTANTIATE_TEST_SUITE_P(ToClientAtPlaces, SessionFaultTable,
                         ::testing::ValuesIn(PlaceRows(GameServer::Direction::ToClient)), RowName);
INSTANTIATE_TEST_SUITE_P(FromClientSampled, SessionFaultTable,
                         ::testing::ValuesIn(SampledRows(GameServer::Direction::FromClient)), RowName);
INSTANTIATE_TEST_SUITE_P(ToClientSampled, SessionFaultTable,
                         ::testing::ValuesIn(SampledRows(GameServer::Direction::ToClient)), RowName);

}  // namespace
