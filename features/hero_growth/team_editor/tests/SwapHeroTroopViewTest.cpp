// The swap pop-up on its registered template: the swap button raises the holder's id once and closes; the
// close buttons close without raising anything.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/hero_growth/team_editor/SwapHeroTroopView.h"
#include "features/hero_growth/team_editor/TeamEditorRegistration.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"

namespace swap_hero_troop_view_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;

// Shows the swap pop-up through the UI manager and checks which of its buttons raise the static
// SwapAction. SetUp registers the screen, stores a template at the path the registry gives and
// subscribes a recorder; the test then opens the pop-up with Show, taps by Path and reads swapped.
// The subscription is declared after the vector its callback writes to, so it is destroyed first.
class SwapHeroTroopViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SwapHeroTroopView::ResetStaticFields();
        RegisterTeamEditor();
        // Ties the view's fields to the children created below by name, so the names in both
        // places must agree. Two buttons share the closing role.
        Json fields = {{"SwapButton", Ref("Swap#engine::Button")},
                       {"CloseButtons", Json::array({Ref("Cancel#engine::Button"), Ref("Mask#engine::Button")})}};
        Json children =
            Json::array({dialoguetest::Button("Swap", {200, -300}), dialoguetest::Button("Cancel", {-200, -300}),
                         dialoguetest::Button("Mask", {0, 600})});
        const ScreenEntry* entry = ScreenRegistry::Find(SwapHeroTroopView::Name);
        // The entry is dereferenced from the next line on, so a failed lookup has to end SetUp
        // here.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->layer, UiLayerEnum::Popup);
        // The path is taken from the registry entry, so the template lies where the manager will
        // load it.
        h.Content().Put(std::string(entry->path),
                        dialoguetest::TemplateText(SwapHeroTroopView::Name, SwapHeroTroopView::Name, fields, children));
        subscription =
            SwapHeroTroopView::SwapAction.Subscribe([this](const std::string& id) { swapped.push_back(id); });
        h.Step();
    }
    void TearDown() override { SwapHeroTroopView::ResetStaticFields(); }

    bool Open() { return ui.Manager().CheckUiExistInStack(SwapHeroTroopView::Name); }
    // Passes the hero id as the screen's parameter and waits until the manager lists the screen,
    // since showing it may take several frames. A failed wait returns from this helper only.
    void Show(const std::string& heroId) {
        ui.Manager().ShowUi(SwapHeroTroopView::Name, heroId);
        ASSERT_TRUE(h.RunUntil([&] { return Open(); }, 10));
    }
    static std::string Path(const std::string& control) {
        return std::string("UiCanvas/Popup/") + SwapHeroTroopView::Name + "/" + control;
    }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    std::vector<std::string> swapped;
    Event<const std::string&>::Subscription subscription;
};

TEST_F(SwapHeroTroopViewTest, TheSwapButtonRaisesTheHoldersIdOnceAndClosesAndTheCloseButtonsRaiseNothing) {
    Show("h7");
    h.Tap(Path("Swap"));
    h.StepFrames(2);
    // The full history is compared, so a second raise from one tap would fail here too.
    EXPECT_EQ(swapped, (std::vector<std::string>{"h7"}));
    EXPECT_FALSE(Open());

    for (const char* close : {"Cancel", "Mask"}) {
        SCOPED_TRACE(close);
        // Opened with another id than before, so an unwanted raise from a close button would
        // appear as "h8" in the final comparison.
        Show("h8");
        h.Tap(Path(close));
        h.StepFrames(2);
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(swapped, (std::vector<std::string>{"h7"}));
}

}  // namespace

}  // namespace swap_hero_troop_view_test
