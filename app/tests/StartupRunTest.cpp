#include "app/StartupRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "startup/loading/LoadingItemBase.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestData.h"

namespace {

// A step that reaches half way in its first frame and ends in the next.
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

class StartupRunTest : public ::testing::Test {
protected:
    app::StartupRunOptions Options() {
        app::StartupRunOptions o;
        o.builtinDir = testsupport::SourceDir() / "content/sample/builtin";
        o.catalogueDir = testsupport::SourceDir() / "content/sample/catalogue";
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

TEST_F(StartupRunTest, TheSampleReachesTheAllCompleteWithTheStepsBuiltSoFar) {
    EXPECT_EQ(app::RunStartup(Options(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "scene: Loading\nall complete\n");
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

TEST_F(StartupRunTest, AStartSceneWithoutItsLoadingTemplateFails) {
    app::StartupRunOptions options = Options();
    options.builtinDir = builtin.Path();
    EXPECT_EQ(app::RunStartup(options, out, err), 1);
    EXPECT_NE(err.str().find("opened no loading template"), std::string::npos) << err.str();
}

}  // namespace
