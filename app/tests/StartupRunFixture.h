#pragma once
// What the start-up run's tests share: the wait between frames that keeps up with the loopback server's traffic,
// and a fixture with the sample's content on the manual clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "foundation/Utility.h"
#include "net/CommonData.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Web.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "testsupport/GameServer.h"
#include "testsupport/SampleContent.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"
#include "testsupport/TrafficWait.h"

namespace startuptest {

using TrafficWait = testsupport::TrafficWait;

class StartupRunFixture : public ::testing::Test {
protected:
    app::StartupRunOptions Options() {
        app::StartupRunOptions o;
        o.builtinDir = testsupport::CompiledSampleContent() / "builtin";
        o.catalogueDir = testsupport::CompiledSampleContent() / "catalogue";
        o.dataDir = data.Path();
        o.clock = std::make_shared<engine::ManualClock>();
        o.paced = false;
        o.maxFrames = 600;
        return o;
    }
    // The sample's loading template with the given steps under "Steps", run in their order.
    void WriteTemplateWithSteps(const nlohmann::ordered_json& steps, const nlohmann::ordered_json& sequence) {
        auto view = nlohmann::ordered_json::parse(
            testsupport::ReadTestFile("content/sample/builtin/PreloadRes/Loading/LoadingView.json"));
        for (auto& component : view["root"]["components"])
            if (component["type"] == "LoadingStepSequencer") component["fields"]["Steps"] = sequence;
        for (auto& child : view["root"]["children"])
            if (child["name"] == "Steps") child["children"] = steps;
        std::filesystem::create_directories(builtin.Path() / "PreloadRes/Loading");
        testsupport::WriteFile(builtin.Path() / "PreloadRes/Loading/LoadingView.json", view.dump());
    }

    testsupport::TempDir data;
    testsupport::TempDir builtin;
    std::ostringstream out, err;
};

// A run against the loopback server on a real socket answering as the development server does, on the players'
// clock kServerTime; the client's built-in server lists come back afterwards.
class DevelopmentServerRun : public StartupRunFixture {
protected:
    static constexpr int64_t kServerTime = 1'700'000'000;

    void SetUp() override {
        // Each run is a client process of its own, which starts with an empty lucky table: the soft reload at the
        // end of an earlier run in this process keeps it, and the fixture servers' players share their ids.
        CommonData::LuckyDataDicUserData = std::make_shared<LuckyDataDicUserData>();
        const std::string address = "127.0.0.1:" + std::to_string(server.Port());
        testsupport::StartupAnswers::ServeDevelopmentServer(server, address, serverTime * 1000);
        builtInServers = GameConfig::SocketServerList;
        opsServers = ConnectLoadingItem::OpsServerList;
        options = Options();
        options.server = address;
        options.serverKey = testsupport::GameServer::TestKey;
        options.maxFrames = 60 * 120;
    }
    void TearDown() override {
        GameConfig::SocketServerList = builtInServers;
        ConnectLoadingItem::OpsServerList = opsServers;
        ConnectionSettings::ResetStaticFields();
    }

    testsupport::GameServer server;
    app::StartupRunOptions options;
    std::vector<std::string> builtInServers, opsServers;
    // The players' clock; a test that needs another day sets it before SetUp.
    int64_t serverTime = kServerTime;
};

// The development server's run with its stored players, the start-up's pop-ups tapped and the traffic waited
// for between frames.
class SessionServerRun : public DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, serverTime);
        options.guest = options.agree = true;
        options.betweenFrames = [this](engine::Engine& engine) { wait(engine); };
    }

    TrafficWait wait{server};
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
};

// The development server's run with its stored players and its fights, the fights' replays run on the client's
// thread between frames as the development server replays them, the start-up's pop-ups tapped and the traffic
// waited for.
class FightingServerRun : public DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, serverTime, battles.Runner());
        options.guest = options.agree = true;
        options.betweenFrames = [this](engine::Engine& engine) {
            battles.RunWaiting();
            wait(engine);
        };
    }
    void TearDown() override {
        battles.Close();
        DevelopmentServerRun::TearDown();
    }

    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
    testsupport::ClientThreadBattles battles;
    TrafficWait wait{server, [this] { battles.RunWaiting(); }};
};

// A run whose player's clock reads the device's manual clock, so moving it on moves the game's time.
class DeviceClockRun : public SessionServerRun {
protected:
    void UseDeviceClock(int64_t seconds) {
        clock = std::make_shared<engine::ManualClock>(seconds * 1000);
        options.clock = clock;
        Foundation::Utility::SetClock(clock);
    }
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        SessionServerRun::TearDown();
    }

    std::shared_ptr<engine::ManualClock> clock;
};

// The played session against the development server's answers with its stored players, the fights replayed on
// the client's thread as the development server replays them.
class PlayedSessionRun : public DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, kServerTime, battles.Runner());
    }
    void TearDown() override {
        battles.Close();
        DevelopmentServerRun::TearDown();
    }

    // One session on the fixture's data folder and store; its output in text, its errors in lastErr, its exit
    // code returned.
    int RunOnce(std::string& text) {
        TrafficWait wait(server, [this] { battles.RunWaiting(); });
        app::StartupRunOptions o = options;
        o.betweenFrames = [&](engine::Engine& engine) {
            battles.RunWaiting();
            wait(engine);
        };
        std::ostringstream runOut, runErr;
        const int code = app::RunSession(o, runOut, runErr);
        text = runOut.str();
        lastErr = runErr.str();
        return code;
    }

    // The played session's players are newcomers: the session plays the forced tutorial first.
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>(
        std::filesystem::path(), testsupport::PlayerStore::NewPlayers::Newcomers);
    testsupport::ClientThreadBattles battles;
    std::string lastErr;
};

}  // namespace startuptest
