/*
 * Drives app::RunStartup to exit code 1 in four ways and checks what the run printed on the way.
 * Each test takes the options from the fixture's Options, swaps in the server or the built-in
 * folder that makes the start fail, and reads the text left in the fixture's out and err streams.
 * Two tests build their own loading sequence by registering small step types and writing a
 * template that names them.
 */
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

// Reports half progress, lets one frame pass and finishes without setting full progress itself;
// the expected log still has progress 1.00 after the step's completion.
class HalfwayStep : public LoadingItemBase {
protected:
    IteratorRoutine ActualLoadingRoutine() override {
        SetProgress(0.5f);
        co_yield nullptr;
    }
};

// Throws only when resumed after its first yield, so the failure comes from a step already under
// way.
class BrokenStep : public LoadingItemBase {
protected:
    IteratorRoutine ActualLoadingRoutine() override {
        co_yield nullptr;
        throw std::runtime_error("no server");
    }
};

TEST_F(StartupRunTest, WithoutAServerTheConnectStepFailsTheRun) {
    // These lists are statics shared by the tests of one process, and this fixture has no TearDown
    // that puts them back, so the test keeps copies and restores them after the run.
    const std::vector<std::string> builtIn = GameConfig::SocketServerList;
    const std::vector<std::string> ops = ConnectLoadingItem::OpsServerList;
    app::StartupRunOptions options = Options();
    options.server = "127.0.0.1:1";
    options.serverKey = testsupport::GameServer::TestKey;
    TrafficWait wait;
    // Passed by reference, so the run uses this very object; it must outlive the RunStartup call.
    options.betweenFrames = std::ref(wait);
    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    GameConfig::SocketServerList = builtIn;
    ConnectLoadingItem::OpsServerList = ops;
    ConnectionSettings::ResetStaticFields();
    EXPECT_NE(out.str().find("step Connect failed: opsError:"), std::string::npos) << out.str();
}

TEST_F(StartupRunTest, EachStepIsReportedAndAFailingOneEndsTheRunWithItsError) {
    // The template below names the steps by these strings, so they are registered before the run
    // reads it.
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
    // Only the start is compared, up to "failed: "; the error's own text is searched for
    // separately.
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
    // The step list did finish here, so the exit code of 1 comes from the scene the run ended in,
    // not from a step.
    EXPECT_TRUE(out.str().ends_with("all complete\nended in scene Loading, screen none, offline\n")) << out.str();
    EXPECT_NE(err.str().find("ended in scene Loading instead of City with the Hud open"), std::string::npos)
        << err.str();
}

TEST_F(StartupRunTest, AStartSceneWithoutItsLoadingTemplateFails) {
    app::StartupRunOptions options = Options();
    // No template was written into this temporary folder, so it holds no LoadingView.json.
    options.builtinDir = builtin.Path();
    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    EXPECT_NE(err.str().find("opened no loading template"), std::string::npos) << err.str();
}

}  // namespace
