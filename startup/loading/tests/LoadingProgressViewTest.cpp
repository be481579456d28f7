/*
 * Tests the loading screen from outside: events of the loading steps go in, and the texts, bars
 * and panels are read back. The fixture builds the screen's nodes by hand and wires them into the
 * view while the screen is inactive. Activating the screen makes it listen, its first frame runs
 * its start, and deactivating it makes it deaf again. Steps and events share static state, so the
 * fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "foundation/I18N.h"
#include "net/LoginManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingProgressView.h"
#include "startup/loading/LoginLoadingItem.h"
#include "startup/loading/PrepareEnterGameBaseAssetsLoadingItem.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"

namespace {

using loadingtest::ScriptedStep;

TEST(LoadingSizes, ByteCountsPrintInDecimalUnitsWithTwoDecimals) {
    // The unit is chosen before rounding: 999999 is below a million and prints as "1000.00kb", not
    // as "1.00mb". Rounding is to two decimals, so 1499 becomes "1.50kb". Negative counts stay in
    // bytes.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0b"},
        {999, "999b"},
        {1000, "1.00kb"},
        {1499, "1.50kb"},
        {999999, "1000.00kb"},
        {1000000, "1.00mb"},
        {999999999, "1000.00mb"},
        {1000000000, "1.00gb"},
        {2000000000, "2.00gb"},
        {-5, "-5b"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(LoadingProgressView::GetGbMbKbBString(bytes), text) << bytes;
}

// Holds the screen and a separate root for the steps. Tests open the screen themselves, because
// some need to act before its start.
struct LoadingScreen : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* screen = nullptr;
    engine::Node* steps = nullptr;  // apart from the screen, so hiding the screen leaves them registered once
    LoadingProgressView* view = nullptr;

    void SetUp() override {
        LoadingItemBase::ResetStaticFields();
        I18NLoadingItem::ResetStaticFields();
        ConnectLoadingItem::ResetStaticFields();
        I18N::ResetStaticFields();
        loadingtest::RegisterScriptedStep();
        engine::Scene* scene = h.Engine().CreateScene("Loading");
        steps = scene->CreateRoot("Steps");
        screen = scene->CreateRoot("LoadingView");
        // Inactive until every widget is wired, so that neither activation nor the start meets an
        // empty field.
        screen->SetActive(false);
        view = screen->AddComponent<LoadingProgressView>();
        engine::Node* info = screen->CreateChild("LoadingInfoPanel");
        view->LoadingInfoPanel = info;
        view->ProgressBar = info->CreateChild("ProgressBar")->AddComponent<engine::Slider>();
        view->ProgressBar2 = info->CreateChild("ProgressBar2")->AddComponent<engine::Slider>();
        view->ProgressInfoText = info->CreateChild("ProgressInfoText")->AddComponent<engine::Text>();
        view->DownloadSizeInfoText = info->CreateChild("DownloadSizeInfoText")->AddComponent<engine::Text>();
        view->AccountText = screen->CreateChild("AccountText")->AddComponent<engine::Text>();
        view->VersionText = screen->CreateChild("VersionText")->AddComponent<engine::Text>();
        view->UText = screen->CreateChild("UText")->AddComponent<engine::Text>();
        engine::Node* start = screen->CreateChild("StartGamePanel");
        view->StartGamePanel = start;
        view->StartButton = start->CreateChild("StartButton")->AddComponent<engine::Button>();
        // Two seconds are eight steps of 0.25, the count the tip test relies on.
        view->ShowKeyWordInterval = 2.0f;
    }
    void TearDown() override {
        LoadingItemBase::ResetStaticFields();
        I18NLoadingItem::ResetStaticFields();
        ConnectLoadingItem::ResetStaticFields();
        I18N::ResetStaticFields();
        LoginManager::ResetStaticFields();
        // A hook may capture a test's local variables, as the upload hook does, so none may remain
        // after the test.
        StartupHooks::Clear();
    }

    // Activation alone only subscribes; the frame that follows runs the start, which empties the
    // texts and the bar. Values a test wants to keep must be set after this call.
    void Open() {
        screen->SetActive(true);
        h.Step(0.25);  // the screen's start
    }
    // Only registers the step. A test that needs it running starts the routine itself, and it then
    // works until done returns true.
    ScriptedStep* AddStep(const std::string& name, std::vector<std::string> keys, std::function<bool()> done) {
        engine::Node* node = steps->CreateChild(name);
        node->SetActive(false);
        auto* step = node->AddComponent<ScriptedStep>();
        step->Weight = 1;
        step->KeyWordList = std::move(keys);
        step->work = [done] { return loadingtest::Until(done); };
        node->SetActive(true);
        return step;
    }
    std::string Tip() const { return view->ProgressInfoText->text; }
    // Reads the node's own switch, not whether its parents are active too.
    static bool Shown(const engine::Component* c) { return c->GetNode()->ActiveSelf(); }
};

TEST_F(LoadingScreen, ItsStartReportsTheLaunchNotificationAndEmptiesTheTextsAndTheBar) {
    std::vector<std::string> uploaded;
    StartupHooks::DataLogUtilityUploadLaunchNotificationId = [&](const std::string& id) { uploaded.push_back(id); };
    view->VersionText->text = "old";
    view->AccountText->text = "old";
    view->UText->text = "old";
    // A value other than zero beforehand, so that the start has something to clear.
    view->ProgressBar->SetValue(0.7f);
    Open();
    EXPECT_EQ(uploaded, std::vector<std::string>{""}) << "the headless client is launched by no notification";
    EXPECT_EQ(view->VersionText->text, "");
    EXPECT_EQ(view->AccountText->text, "");
    EXPECT_EQ(view->UText->text, "");
    EXPECT_EQ(view->ProgressBar->Value(), 0.0f);
}

TEST_F(LoadingScreen, TheVersionAndAccountLinesComeFromTheStepsEventsWhileTheScreenIsActive) {
    Open();
    I18NLoadingItem::GetVersionEvent.Invoke("Version: 1.2.3");
    LoginManager::GetUserEvent.Invoke("ID: 42");
    ConnectLoadingItem::AfterConnectEvent.Invoke();  // heard, and changes nothing the player sees
    EXPECT_EQ(view->VersionText->text, "Version: 1.2.3");
    EXPECT_EQ(view->AccountText->text, "ID: 42");
    // One activation must give exactly one subscription to each event.
    EXPECT_EQ(I18NLoadingItem::GetVersionEvent.Count(), 1u);
    EXPECT_EQ(ConnectLoadingItem::AfterConnectEvent.Count(), 1u);

    // A hidden screen hears none of them.
    screen->SetActive(false);
    EXPECT_EQ(I18NLoadingItem::GetVersionEvent.Count(), 0u);
    EXPECT_EQ(ConnectLoadingItem::AfterConnectEvent.Count(), 0u);
    I18NLoadingItem::GetVersionEvent.Invoke("Version: 9");
    EXPECT_EQ(view->VersionText->text, "Version: 1.2.3");
}

TEST_F(LoadingScreen, RunningStepsFillTheTipPoolOnceForEveryOfferedKey) {
    Open();
    bool firstDone = false;
    ScriptedStep* first = AddStep("First", {"tip_shared", "tip_a"}, [&] { return firstDone; });
    ScriptedStep* second = AddStep("Second", {"tip_shared"}, [] { return false; });
    ScriptedStep* quiet = AddStep("Quiet", {"tip_quiet"}, [] { return false; });
    quiet->KeyWordAvailableWithBeginCompleteEvent = false;
    for (ScriptedStep* s : {first, second, quiet}) s->StartRoutine(s->LoadingRoutine());
    // The pool keeps duplicates: "tip_shared" is there once for each step that offers it, in the
    // order the steps began. The quiet step adds nothing.
    EXPECT_EQ(view->KeyWordPool(), (std::vector<std::string>{"tip_shared", "tip_a", "tip_shared"}));

    firstDone = true;
    ASSERT_TRUE(h.RunUntil([&] { return first->Complete; }, 10));
    // Completion takes out one entry for each of the step's keys, so the "tip_shared" of the
    // second step stays.
    EXPECT_EQ(view->KeyWordPool(), std::vector<std::string>{"tip_shared"});
}

TEST_F(LoadingScreen, TipsRotateOneIntervalAfterTheStartAndKeepTheOldTipWithoutAText) {
    I18N::Dictionary()["tip"] = "first";
    // Activated without Open, so the first tip is asked for before the start has run.
    screen->SetActive(true);
    view->SubProgressAndTipEvent(true, {"tip"});
    EXPECT_EQ(Tip(), "first") << "a new pool shows a tip at once";
    h.Step(0.25);  // the start: the rotation begins here
    // The pool has a single key, so a new text under the same key is what makes the next rotation
    // visible.
    I18N::Dictionary()["tip"] = "second";
    // Seven steps are 1.75 seconds, just short of the interval; the eighth completes it.
    h.StepFrames(7, 0.25);
    EXPECT_EQ(Tip(), "first");
    h.Step(0.25);  // two seconds after the start
    EXPECT_EQ(Tip(), "second");

    view->SubProgressAndTipEvent(true, {"tip_without_text"});
    // A full interval passes, so a rotation falls within it, and the line must neither go blank
    // nor show the missing key.
    h.StepFrames(8, 0.25);
    EXPECT_EQ(Tip(), "second");
    view->SubProgressAndTipEvent(false, {});
    // The key without a text is gone again and the earlier key has stayed.
    EXPECT_EQ(view->KeyWordPool(), std::vector<std::string>{"tip"});
}

TEST_F(LoadingScreen, TheSecondBarAndTheSizeShowOnlyWhileTheCountsDiffer) {
    Open();
    view->DownloadSizeInfoChangeEvent(500, 2000000);
    EXPECT_TRUE(Shown(view->ProgressBar2.Get()));
    EXPECT_TRUE(Shown(view->DownloadSizeInfoText.Get()));
    EXPECT_EQ(view->DownloadSizeInfoText->text, "500b/2.00mb");
    // 500 of 2000000 bytes is 0.00025.
    EXPECT_FLOAT_EQ(view->ProgressBar2->Value(), 0.00025f);

    view->DownloadSizeInfoChangeEvent(2000000, 2000000);
    EXPECT_FALSE(Shown(view->ProgressBar2.Get()));
    EXPECT_FALSE(Shown(view->DownloadSizeInfoText.Get()));

    // Equal counts hide the bar here too. With a total of 0 there is nothing to divide by, so the
    // 1.0 from the finished download before stays.
    view->DownloadSizeInfoChangeEvent(0, 0);
    EXPECT_FALSE(Shown(view->ProgressBar2.Get()));
    EXPECT_FLOAT_EQ(view->ProgressBar2->Value(), 1.0f) << "no total keeps the bar's value";

    // Extraction shares the size text with the download but prints plain counts without units.
    view->ExtractAssetsProgressChangeEvent(3, 10);
    EXPECT_TRUE(Shown(view->DownloadSizeInfoText.Get()));
    EXPECT_EQ(view->DownloadSizeInfoText->text, "3/10");
    view->ExtractAssetsProgressChangeEvent(10, 10);
    EXPECT_FALSE(Shown(view->DownloadSizeInfoText.Get()));
}

TEST_F(LoadingScreen, TheStartPanelSwapsWithTheInfoPanel) {
    Open();
    int startNotices = 0;
    // Stands in for the login step, which is not part of this test.
    auto started = LoginLoadingItem::StartButtonClickEvent.Subscribe([&] { ++startNotices; });
    // The account pop-up closed without a login: the start panel is offered.
    LoginLoadingItem::CloseAccountView.Invoke();
    EXPECT_FALSE(view->LoadingInfoPanel->ActiveSelf());
    EXPECT_TRUE(view->StartGamePanel->ActiveSelf());
    // The button has to bring the info panel back and pass the click on, so both effects are
    // checked after one tap.
    h.Tap("LoadingView/StartGamePanel/StartButton");
    h.Step();
    EXPECT_TRUE(view->LoadingInfoPanel->ActiveSelf());
    EXPECT_FALSE(view->StartGamePanel->ActiveSelf());
    EXPECT_EQ(startNotices, 1) << "the login step hears the start button";
}

TEST_F(LoadingScreen, ItListensOnlyWhileActive) {
    Open();
    ScriptedStep* step = AddStep("Step", {"tip"}, [] { return false; });
    screen->SetActive(false);
    step->SetProgress(0.5f);
    // The step's progress did change, but the hidden screen did not hear of it.
    EXPECT_EQ(view->ProgressBar->Value(), 0.0f);
    LoadingItemBase::KeyWordAvailableEvent.Invoke(step);
    EXPECT_TRUE(view->KeyWordPool().empty());

    screen->SetActive(true);
    // A subscription left over from the first activation would put the key into the pool twice.
    LoadingItemBase::KeyWordAvailableEvent.Invoke(step);
    EXPECT_EQ(view->KeyWordPool(), std::vector<std::string>{"tip"}) << "subscribed once again, not twice";
    step->SetProgress(1.0f);
    // The bar shows the total and not the sum of the changes heard: it missed the move to 0.5 and
    // still reaches 1.0.
    EXPECT_FLOAT_EQ(view->ProgressBar->Value(), 1.0f);
}

TEST_F(LoadingScreen, AllCompleteHidesTheScreenAndDestroysItOneSecondLater) {
    Open();
    // The reference turns false when the node is destroyed, whereas the plain pointers to the
    // screen and the view would dangle.
    engine::NodeRef node = screen;
    LoadingItemBase::AllCompleteEvent.Invoke();
    EXPECT_FALSE(screen->ActiveSelf());
    // Three quarters of a second are not enough; the next quarter completes the second. The delay
    // runs on although the screen is already inactive.
    h.StepSeconds(0.75, 0.25);
    EXPECT_TRUE(node);
    h.Step(0.25);
    EXPECT_FALSE(node);
}

}  // namespace

namespace {

TEST_F(LoadingScreen, TheDownloadNoticesOfTheCatalogueAndBaseAssetsStepsReachTheSecondBarAndTheSizeText) {
    Open();
    // 250 of 1000 fills a quarter of the bar, and 1000 already prints in kb.
    AssetCatalogueInitLoadingItem::DownloadSizeInfoChangeEvent.Invoke(250, 1000);
    EXPECT_FLOAT_EQ(view->ProgressBar2->Value(), 0.25f);
    EXPECT_EQ(view->DownloadSizeInfoText->text, "250b/1.00kb");
    // Both steps feed the same bar and text, so the later notice replaces the earlier one.
    PrepareEnterGameBaseAssetsLoadingItem::DownloadSizeInfoChangeEvent.Invoke(1000, 2000);
    EXPECT_FLOAT_EQ(view->ProgressBar2->Value(), 0.5f);
    EXPECT_EQ(view->DownloadSizeInfoText->text, "1.00kb/2.00kb");
    EXPECT_TRUE(Shown(view->DownloadSizeInfoText.Get()));

    // Another step's completion leaves the size text; the base-assets step's hides it.
    LoadingItemBase::CompleteEvent.Invoke(AddStep("Other", {}, [] { return true; }));
    EXPECT_TRUE(Shown(view->DownloadSizeInfoText.Get()));
    // The completion notice carries the step, and the screen tells by it whether to hide the size
    // text. Neither step is run here; the event is raised by hand.
    auto* baseAssets = steps->CreateChild("BaseAssets")->AddComponent<PrepareEnterGameBaseAssetsLoadingItem>();
    LoadingItemBase::CompleteEvent.Invoke(baseAssets);
    EXPECT_FALSE(Shown(view->DownloadSizeInfoText.Get()));

    view->GetNode()->SetActive(false);
    // These counts would read "1b/2b" if the screen still listened.
    PrepareEnterGameBaseAssetsLoadingItem::DownloadSizeInfoChangeEvent.Invoke(1, 2);
    EXPECT_EQ(view->DownloadSizeInfoText->text, "1.00kb/2.00kb") << "a hidden screen hears nothing";
}

}  // namespace
