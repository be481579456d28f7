#pragma once
// What the start-up run's tests share: the wait between frames that keeps up with the loopback server's traffic,
// and a fixture with the sample's content on the manual clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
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
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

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
        const std::string address = "127.0.0.1:" + std::to_string(server.Port());
        testsupport::StartupAnswers::ServeDevelopmentServer(server, address, kServerTime * 1000);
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
};

// The development server's run with its stored players, the start-up's pop-ups tapped and the traffic waited
// for between frames.
class SessionServerRun : public DevelopmentServerRun {
protected:
    void SetUp() override {
        DevelopmentServerRun::SetUp();
        testsupport::SessionAnswers::Serve(server, store, kServerTime);
        options.guest = options.agree = true;
        options.betweenFrames = [this](engine::Engine& engine) { wait(engine); };
    }

    TrafficWait wait;
    std::shared_ptr<testsupport::PlayerStore> store = std::make_shared<testsupport::PlayerStore>();
};

// Drives the city as a person would, a frame at a time: waits for a state, taps a control once it is there, and
// closes the forced pop-ups of the first entry. Failed records the screens of each layer where a wait gave up.
struct CityRoad {
    static constexpr int kFrames = 60 * 30;

    engine::Engine& engine;
    const std::function<void()>& step;
    std::string failed;

    bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < kFrames && !done(); ++i) step();
        if (!done()) {
            UiManager* ui = UiManager::Instance();
            for (UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup})
                failed += " " + ui->GetActiveViewName(layer).value_or("-");
        }
        return done();
    }
    // A tap lands in the frame after it.
    bool Tap(const std::function<std::string()>& path) {
        for (int i = 0; i < kFrames; ++i) {
            const std::string at = path();
            const bool tapped = !at.empty() && app::TryTap(engine, at);
            step();
            if (tapped) return true;
        }
        return false;
    }
    // Each forced pop-up closed as it comes (at most ten), until none has come for a while; their names.
    std::vector<std::string> ClosePopups() {
        std::vector<std::string> closed;
        const auto close = []() -> std::string {
            const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
            const engine::Node* screen = popup ? UiLayer::GetUiNode(*popup) : nullptr;
            const engine::Node* control = screen ? app::CloseControl(*screen) : nullptr;
            return control ? control->Path() : std::string();
        };
        for (int quiet = 0; quiet < 90 && closed.size() < 10; ++quiet)
            if (const std::optional<std::string> popup = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup)) {
                if (!Tap(close)) break;
                closed.push_back(*popup);
                quiet = 0;
            } else {
                step();
            }
        return closed;
    }
};

}  // namespace startuptest
