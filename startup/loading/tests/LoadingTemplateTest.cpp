#include <gtest/gtest.h>

#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/BootTypes.h"
#include "startup/boot/GameController.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingProgressView.h"
#include "startup/loading/LoadingStepSequencer.h"
#include "startup/loading/LoadingTypes.h"
#include "startup/loading/ManagerInitLoadingItem.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestData.h"

namespace {

using loadingtest::ScriptedStep;

// The loading template as the application packs it.
nlohmann::ordered_json BuiltInTemplate() {
    return nlohmann::ordered_json::parse(
        testsupport::ReadTestFile("content/sample/builtin/PreloadRes/Loading/LoadingView.json"));
}

struct StepScript {
    std::string name;
    float weight;
    std::vector<std::string> keys;
    std::function<IteratorRoutine()> work;
};

// The nested routine of the world step: the texts arrive (as a language step would load them), then four
// seconds of work.
IteratorRoutine LoadTexts() {
    I18N::Dictionary()["tip_world"] = "Building the world";
    co_yield nullptr;
}

IteratorRoutine BuildWorld() {
    co_yield LoadTexts();
    co_yield engine::WaitForSeconds(4.0);
}

const StepScript kQuick{"Quick", 1, {}, [] { return loadingtest::Frames(0); }};
const StepScript kWorld{"World", 2, {"tip_world"}, [] { return BuildWorld(); }};
const StepScript kBroken{"Broken", 1, {"tip_broken"}, [] { return loadingtest::ThrowAfter(1, "no server"); }};

struct LoadingTemplate : ::testing::Test {
    static constexpr double kDt = 0.25;  // exact in binary, so scaled time adds up without rounding

    testsupport::EngineHarness h;
    engine::Node* content = nullptr;
    std::optional<loadingtest::NoticeRecorder> recorder;  // made after the reset, which clears its listeners

    void SetUp() override {
        LoadingItemBase::ResetStaticFields();
        GameController::ResetStaticFields();
        I18N::ResetStaticFields();
        RegisterBootTypes();
        RegisterLoadingTypes();
        loadingtest::RegisterScriptedStep();
        recorder.emplace(h.Engine());
        content = h.Engine().CreateScene("Loading")->CreateRoot("Game")->CreateChild("Content");
    }
    void TearDown() override {
        LoadingItemBase::ResetStaticFields();
        GameController::ResetStaticFields();
        I18N::ResetStaticFields();
        ScriptedStep::scriptsByName.clear();
    }

    // The built-in template with the scripted steps (when given) under "Steps" and as its sequence, opened
    // by the game controller of the start scene.
    engine::Node* Open(const std::vector<StepScript>& scripts) {
        nlohmann::ordered_json t = BuiltInTemplate();
        nlohmann::ordered_json* steps = nullptr;
        for (auto& child : t["root"]["children"])
            if (child["name"] == "Steps") steps = &child;
        nlohmann::ordered_json* sequence = nullptr;
        for (auto& c : t["root"]["components"])
            if (c["type"] == "LoadingStepSequencer") sequence = &c["fields"]["Steps"];
        // Scripted steps take the place of the shipped ones.
        if (!scripts.empty()) {
            (*steps)["children"] = nlohmann::ordered_json::array();
            *sequence = nlohmann::ordered_json::array();
        }
        for (const StepScript& s : scripts) {
            (*steps)["children"].push_back(
                {{"name", s.name},
                 {"components",
                  {{{"type", "ScriptedStep"}, {"fields", {{"Weight", s.weight}, {"KeyWordList", s.keys}}}}}}});
            sequence->push_back({{"Step", {{"ref", "Steps/" + s.name + "#ScriptedStep"}}}});
            ScriptedStep::scriptsByName[s.name] = s.work;
        }
        h.Resources().Put(GameController::DefaultLoadingViewPath, t.dump());

        engine::Node* node = content->Parent()->CreateChild("GameController");
        node->SetActive(false);
        auto* controller = node->AddComponent<GameController>();
        controller->GameTransform = content;
        node->SetActive(true);
        return content->Child(0);
    }

    // Steps frames, adding "<frame> progress <total>" for each progress notice, "<frame> tip <text>" for each
    // change of the shown tip, and when the screen is hidden and when it is gone.
    void Run(engine::NodeRef screen, int frames) {
        auto* view = screen->GetComponent<LoadingProgressView>();
        engine::Ref<engine::Text> tip = view->ProgressInfoText;
        std::string shown = tip->text;
        bool hidden = false;
        auto progress = LoadingItemBase::ProgressChangeEvent.Subscribe(
            [&](LoadingItemBase*) { recorder->Add(base::Format("progress {0:F}", LoadingItemBase::TotalProgress())); });
        for (int i = 0; i < frames; ++i) {
            h.Step(kDt);
            if (tip && tip->text != shown) recorder->Add("tip " + (shown = tip->text));
            if (!screen) {
                recorder->Add("screen destroyed");
                break;
            }
            if (!hidden && !screen->ActiveSelf()) {
                recorder->Add("screen hidden");
                hidden = true;
            }
        }
    }
};

TEST_F(LoadingTemplate, HoldsTheScreenWiredToItsWidgetsAndTheListOfSteps) {
    engine::Node* screen = Open({});
    auto* view = screen->GetComponent<LoadingProgressView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->LoadingInfoPanel && view->ProgressBar && view->ProgressBar2 && view->AccountText &&
                view->VersionText && view->UText && view->ProgressInfoText && view->StartGamePanel &&
                view->StartButton && view->DownloadSizeInfoText);
    EXPECT_EQ(view->ShowKeyWordInterval, 3.0f);
    EXPECT_FALSE(view->ProgressBar2->GetNode()->ActiveSelf());
    EXPECT_FALSE(view->DownloadSizeInfoText->GetNode()->ActiveSelf());
    EXPECT_FALSE(view->StartGamePanel->ActiveSelf());

    // The steps of start-up, in the order they run, with their kinds; the steps' code relies on this order.
    auto* sequencer = screen->GetComponent<LoadingStepSequencer>();
    ASSERT_NE(sequencer, nullptr);
    std::vector<std::pair<std::string, std::string>> steps;
    for (const LoadingSequenceEntry& e : sequencer->Steps) {
        ASSERT_NE(e.Step.Get(), nullptr);
        EXPECT_FALSE(e.Together) << e.Step->ItemName() << " starts after the one before it";
        const auto& step = *e.Step;
        const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(std::type_index(typeid(step)));
        steps.emplace_back(e.Step->ItemName(), type ? type->name : "?");
    }
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, std::string>>{
                         {"PreloadLanguage", "I18NLoadingItem"},
                         {"IdleReloadPrompt", "ReloadForLongTimeNotOperatePromptLoadingItem"},
                         {"Connect", "ConnectLoadingItem"},
                         {"VersionCheck", "VersionCheckLoadingItem"},
                         {"AssetCatalogue", "AssetCatalogueInitLoadingItem"},
                         {"Language", "I18NLoadingItem"},
                         {"DesignTables", "GdsLoadingItem"},
                         {"OfferTables", "OtpTablesLoadingItem"},
                         {"ManagersBeforeLogin", "ManagerInitLoadingItem"},
                         {"Terms", "TosLoadingItem"},
                         {"Login", "LoginLoadingItem"},
                         {"ManagersAfterLogin", "ManagerInitLoadingItem"},
                         {"BaseAssets", "PrepareEnterGameBaseAssetsLoadingItem"},
                         {"Sdk", "SdkInitLoadingItem"},
                         {"Survey", "ChinaSurveyLoadingItem"},
                         {"IdentityVerify", "IdentityVerifyLoadingItem"},
                         {"AudioManager", "AudioManagerLoadingItem"},
                         {"AudioGroups", "AudioGroupCreateLoadingItem"},
                         {"Scenes", "SceneLoadingItem"}}));
    // Every step of the template takes part; the manager step runs before the login and again after it.
    EXPECT_EQ(LoadingItemBase::AllLoadingItems().size(), steps.size());
    auto* before = screen->Find("Steps/ManagersBeforeLogin")->GetComponent<ManagerInitLoadingItem>();
    auto* after = screen->Find("Steps/ManagersAfterLogin")->GetComponent<ManagerInitLoadingItem>();
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->IsPre);
    EXPECT_FALSE(after->IsPre);
}

TEST_F(LoadingTemplate, RunsItsStepsFrameByFrameAndRemovesTheScreenOnceAllAreComplete) {
    engine::NodeRef screen = Open({kQuick, kWorld});
    Run(screen, 40);

    // Frame 1 starts the screen and the sequence, which waits one frame. Each hand-over (trap to step, step to
    // sequence) takes a frame. The world step's key has no text until its nested routine loads it, so the
    // first tip is the rotation's, 3 s (12 frames) after the start; the screen goes 1 s (4 frames) after it
    // was hidden.
    EXPECT_EQ(recorder->notices,
              (std::vector<std::string>{
                  "2 begin Quick", "2 tips+ Quick", "3 tips- Quick", "3 complete Quick", "3 progress 0.33",
                  "4 begin World", "4 tips+ World", "13 tip Building the world", "23 tips- World", "23 complete World",
                  "23 progress 1.00", "23 all-complete", "23 screen hidden", "27 screen destroyed"}));
    EXPECT_TRUE(LoadingItemBase::AllComplete());
}

TEST_F(LoadingTemplate, AThrowingStepStopsTheLoadingWhereItIs) {
    testsupport::LogCapture log;
    engine::NodeRef screen = Open({kQuick, kWorld, kBroken});
    Run(screen, 80);

    EXPECT_EQ(recorder->notices, (std::vector<std::string>{
                                     "2 begin Quick", "2 tips+ Quick", "3 tips- Quick", "3 complete Quick",
                                     "3 progress 0.25", "4 begin World", "4 tips+ World", "13 tip Building the world",
                                     "23 tips- World", "23 complete World", "23 progress 0.75", "24 begin Broken",
                                     "24 tips+ Broken", "25 error Broken: std::runtime_error: no server"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no server"));
    ASSERT_TRUE(screen && screen->ActiveSelf());
    EXPECT_EQ(screen->GetComponent<LoadingProgressView>()->KeyWordPool(), std::vector<std::string>{"tip_broken"});
    EXPECT_FLOAT_EQ(screen->GetComponent<LoadingProgressView>()->ProgressBar->Value(), 0.75f);
    EXPECT_FALSE(LoadingItemBase::AllComplete());
}

}  // namespace
