#include "app/StartupRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/tests/StartupRunFixture.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/GameServer.h"

namespace {

using StartupRunTest = startuptest::StartupRunFixture;
using startuptest::TrafficWait;

class HalfwayStep : public LoadingItemBase {
protected:
    IteratorRoutine ActualLoadingRoutine() override {
        SetProgress(0.5f);
        co_yield nullptr;
    }
};

class BrokenStep : public LoadingItemBase {
protected:
    IteratorRoutine ActualLoadingRoutine() override {
        co_yield nullptr;
        throw std::runtime_error("no server");
    }
};

TEST_F(StartupRunTest, TheSampleRunsItsStepsAgainstTheDevelopmentServerAndEndsOutsideTheCity) {
    testsupport::GameServer server;
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());
    testsupport::GameServer::Config config;
    config.versionInfo = testsupport::GameServer::VersionInfoWith({address});
    server.ServeConfig(config);
    const std::vector<std::string> builtIn = GameConfig::SocketServerList;
    const std::vector<std::string> ops = ConnectLoadingItem::OpsServerList;
    app::StartupRunOptions options = Options();
    options.server = address;
    options.serverKey = testsupport::GameServer::TestKey;
    TrafficWait wait;
    options.betweenFrames = std::ref(wait);
    options.maxFrames = 60 * 60;

    // The sample's steps end with the design tables: the run stays in the start scene, which is a failure.
    EXPECT_EQ(app::RunStartup(options, out, err), 1) << err.str() << out.str();
    GameConfig::SocketServerList = builtIn;
    ConnectLoadingItem::OpsServerList = ops;
    ConnectionSettings::ResetStaticFields();
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("scene: Loading\nstep IdleReloadPrompt: begin\n", 0), 0u) << text;
    // The steps run in the template's order, each begun after the one before has completed.
    size_t at = 0;
    for (const char* step : {"IdleReloadPrompt", "PreloadLanguage", "Connect", "AssetCatalogue", "Language",
                             "DesignTables"}) {
        SCOPED_TRACE(step);
        const size_t begun = text.find(std::string("step ") + step + ": begin\n", at);
        ASSERT_NE(begun, std::string::npos) << text;
        at = text.find(std::string("step ") + step + ": complete\n", begun);
        ASSERT_NE(at, std::string::npos) << text;
    }
    EXPECT_TRUE(text.ends_with("all complete\nsent get_config\nended in scene Loading, screen none\n")) << text;
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests()[0].name, "get_config");
}

TEST_F(StartupRunTest, WithoutAServerTheConnectStepFailsTheRun) {
    const std::vector<std::string> builtIn = GameConfig::SocketServerList;
    const std::vector<std::string> ops = ConnectLoadingItem::OpsServerList;
    app::StartupRunOptions options = Options();
    options.server = "127.0.0.1:1";
    options.serverKey = testsupport::GameServer::TestKey;
    TrafficWait wait;
    options.betweenFrames = std::ref(wait);
    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    GameConfig::SocketServerList = builtIn;
    ConnectLoadingItem::OpsServerList = ops;
    ConnectionSettings::ResetStaticFields();
    EXPECT_NE(out.str().find("step Connect failed: opsError:"), std::string::npos) << out.str();
}

TEST_F(StartupRunTest, EachStepIsReportedAndAFailingOneEndsTheRunWithItsError) {
    LoadingItemBase::RegisterStep<HalfwayStep>("HalfwayStep");
    LoadingItemBase::RegisterStep<BrokenStep>("BrokenStep");
    WriteTemplateWithSteps(nlohmann::ordered_json::parse(R"([
            {"name": "Texts", "components": [{"type": "HalfwayStep", "fields": {"Weight": 1, "MaxSimulationProgress": 1}}]},
            {"name": "Server", "components": [{"type": "BrokenStep", "fields": {"Weight": 1}}]}])"),
                           nlohmann::ordered_json::parse(R"([{"Step": {"ref": "Steps/Texts#HalfwayStep"}},
                                          {"Step": {"ref": "Steps/Server#BrokenStep"}}])"));
    app::StartupRunOptions options = Options();
    options.builtinDir = builtin.Path();

    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    const std::string text = out.str();
    const std::string expectedStart =
        "scene: Loading\nstep Texts: begin\nstep Texts: progress 0.50\nstep Texts: complete\n"
        "step Texts: progress 1.00\nstep Server: begin\nstep Server failed: ";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart) << text;
    EXPECT_NE(text.find("no server"), std::string::npos) << text;
    EXPECT_EQ(text.find("all complete"), std::string::npos) << text;
}

TEST_F(StartupRunTest, StepsThatAllCompleteOutsideTheCityFailTheRun) {
    LoadingItemBase::RegisterStep<HalfwayStep>("HalfwayStep");
    WriteTemplateWithSteps(nlohmann::ordered_json::parse(R"([
            {"name": "Texts", "components": [{"type": "HalfwayStep", "fields": {"Weight": 1, "MaxSimulationProgress": 1}}]}])"),
                           nlohmann::ordered_json::parse(R"([{"Step": {"ref": "Steps/Texts#HalfwayStep"}}])"));
    app::StartupRunOptions options = Options();
    options.builtinDir = builtin.Path();

    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    EXPECT_TRUE(out.str().ends_with("all complete\nended in scene Loading, screen none\n")) << out.str();
    EXPECT_NE(err.str().find("ended in scene Loading instead of City with the Hud open"), std::string::npos)
        << err.str();
}

TEST_F(StartupRunTest, AStartSceneWithoutItsLoadingTemplateFails) {
    app::StartupRunOptions options = Options();
    options.builtinDir = builtin.Path();
    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    EXPECT_NE(err.str().find("opened no loading template"), std::string::npos) << err.str();
}

}  // namespace
