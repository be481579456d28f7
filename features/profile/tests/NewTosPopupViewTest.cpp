// The terms pop-up driven by taps, alone and behind the terms loading step: the links, the agreement that
// stores the consent and lets the loading go on, and a back key that cannot dismiss it.

#include "features/profile/NewTosPopupView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/profile/ProfileTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "player/AccountData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/TosLoadingItem.h"
#include "startup/loading/tests/LoadingTestSteps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace new_tos_popup_view_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using Trace = std::vector<std::string>;

// The pop-up is opened either directly through the UI manager or by a TosLoadingItem started in a
// scene of its own, and its three buttons are tapped by path. The logging hook writes each
// recorded step into trace as the step's name and the agreement flag, so the tests can compare the
// full order. Consent lives in two places, the static AgreeTos flag and the stored setting of the
// same name, and both have to be put back before a new case starts.
class TermsPopUp : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        InstallUiStartupHooks();
        LoadingItemBase::ResetStaticFields();
        // The flag is static and a tap on the agree button sets it, so a value left by another
        // test would look like an agreement here.
        TosLoadingItem::AgreeTos = false;
        StartupHooks::DataLogUtilityTosPpLog = [this](const std::string& step, bool agree) {
            trace.push_back(step + (agree ? " true" : " false"));
        };
        // The pages behind the two links are fields of the template, which is why the opened
        // addresses can be compared with these texts.
        Json fields = {{"AgreeButton", Ref("Agree#engine::Button")},
                       {"ServiceButton", Ref("Service#engine::Button")},
                       {"PrivacyButton", Ref("Privacy#engine::Button")},
                       {"TermsOfServiceAddress", "https://terms.example/tos"},
                       {"PrivacyPolicyAddress", "https://terms.example/privacy"}};
        Json children =
            Json::array({dialoguetest::Button("Agree", {0, -300}), dialoguetest::Button("Service", {-200, 0}),
                         dialoguetest::Button("Privacy", {200, 0})});
        // The path is looked up in the registry and used without a check, so the profile types
        // must have been registered before this line.
        h.Content().Put(std::string(ScreenRegistry::Find("NewTosPopupView")->path),
                        dialoguetest::TemplateText("NewTosPopupView", "NewTosPopupView", fields, children));
        h.Step();
    }
    void TearDown() override {
        // The logging hook captures the fixture and must be gone before the fixture is destroyed.
        StartupHooks::Clear();
        LoadingItemBase::ResetStaticFields();
        TosLoadingItem::AgreeTos = false;
    }
    bool Open() { return ui.Manager().CheckUiExistInStack("NewTosPopupView"); }
    static std::string Path(const std::string& control) { return "UiCanvas/Popup/NewTosPopupView/" + control; }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    Trace trace;
};

TEST_F(TermsPopUp, TheLinksOpenTheirPagesAndTheAgreementStoresTheConsentAndCloses) {
    ui.Manager().ShowUi("NewTosPopupView");
    ASSERT_TRUE(h.RunUntil([&] { return Open(); }, 10));
    // Tried before the agreement, while the pop-up is still the open screen that the key would
    // reach.
    h.BackKey();
    h.StepFrames(2);
    EXPECT_TRUE(Open()) << "the back key does not dismiss it";

    h.Tap(Path("Service"));
    h.Step();
    h.Tap(Path("Privacy"));
    h.Step();
    EXPECT_TRUE(Open());
    EXPECT_FALSE(AccountData::IsAgreeTos());
    h.Tap(Path("Agree"));
    h.StepFrames(2);
    // There is no "open" entry here: that step is recorded when the loading step opens the pop-up,
    // and this test opens it directly.
    EXPECT_EQ(trace, (Trace{"open_service false", "open_privacy false", "confirm true"}));
    EXPECT_EQ(h.Engine().GetApplication().OpenedAddresses(),
              (std::vector<std::string>{"https://terms.example/tos", "https://terms.example/privacy"}));
    EXPECT_FALSE(Open());
    EXPECT_TRUE(TosLoadingItem::AgreeTos);
    // Stored for good: a fresh read of the settings file holds it.
    EXPECT_TRUE(AccountData::IsAgreeTos());
    // A second settings object reads the file again, so the value must have been written to disk
    // and not just kept in memory.
    EXPECT_EQ(engine::Settings(h.Engine().GetSettings().FilePath()).GetInt("AgreeTos"), 1);
}

TEST_F(TermsPopUp, TheTermsStepOpensThePopUpAndGoesOnOnceItsAgreeButtonIsTapped) {
    auto* step = loadingtest::StartStep<TosLoadingItem>(*h.Engine().CreateScene("Loading"));
    ASSERT_TRUE(h.RunUntil([&] { return Open(); }, 10));
    // The pop-up stays open for 20 frames without an answer, and the loading step must not
    // complete by itself in that time.
    h.StepFrames(20);
    EXPECT_FALSE(step->Complete);
    h.Tap(Path("Agree"));
    ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 5));
    EXPECT_EQ(trace, (Trace{"open false", "confirm true"}));
}

// The stored number must be exactly 1. Zero and an absent key ask again, and so does 2, which a
// plain "not zero" test would take for an agreement.
TEST_F(TermsPopUp, OnlyAStoredOneCountsAsAgreedAndTheStepsAreRecordedInTheOrderTheyHappen) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool asks;
    };
    const Case cases[] = {{"agreed", 1, false}, {"nothing stored", std::nullopt, true}, {"zero", 0, true}, {"two", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        // The agree tap at the end of a round sets the flag and stores a 1. Without this reset and
        // the deleted key, the next round would start as agreed.
        TosLoadingItem::AgreeTos = false;
        engine::Settings& settings = h.Engine().GetSettings();
        settings.DeleteKey("AgreeTos");
        if (c.stored) settings.SetInt("AgreeTos", *c.stored);
        // Each case gets a scene with its own name, so its step starts apart from the steps of
        // earlier rounds.
        engine::Scene* scene = h.Engine().CreateScene(std::string("Loading ") + c.what);
        auto* step = loadingtest::StartStep<TosLoadingItem>(*scene);
        h.StepFrames(5);
        EXPECT_EQ(Open(), c.asks);
        EXPECT_EQ(step->Complete, !c.asks);
        // With nothing to ask there is no pop-up to tap, so the round ends here with an empty
        // trace.
        if (!c.asks) {
            EXPECT_EQ(trace, Trace{}) << "no terms step is recorded";
            continue;
        }
        h.Tap(Path("Service"));
        h.Step();
        h.Tap(Path("Privacy"));
        h.Step();
        EXPECT_FALSE(step->Complete) << "the links leave the loading held";
        h.Tap(Path("Agree"));
        ASSERT_TRUE(h.RunUntil([&] { return step->Complete; }, 5));
        EXPECT_EQ(trace, (Trace{"open false", "open_service false", "open_privacy false", "confirm true"}));
        // The agreement replaces whatever was stored: the 0 and the 2 of the last two cases have
        // become 1.
        EXPECT_EQ(settings.GetInt("AgreeTos"), 1);
    }
}

}  // namespace

}  // namespace new_tos_popup_view_test
