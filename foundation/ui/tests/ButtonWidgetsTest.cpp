/*
 * Drives two button widgets through a simulated engine and checks what they show. The tab tests
 * send taps by node path through the harness and step a frame, so the press travels the engine's
 * input path before the sprite, caption colour and click count are read. The red point tests call
 * the widget's methods directly and read node activity and text straight after, with no frame in
 * between. The steps within a test build on one another, since the widget keeps its state from
 * call to call.
 */
#include <gtest/gtest.h>

#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"

namespace {

engine::Color kSelected{1, 0.8f, 0, 1};
engine::Color kUnselected{0.5f, 0.5f, 0.5f, 1};

// A tab with its button, background, red point and caption.
struct ToggleFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* tab = h.Engine().CreateScene("Main")->CreateRoot("Tab");
    QelToggleButton* toggle = nullptr;
    int clicks = 0;

    ToggleFixture() {
        // The tab stays inactive while its fields are filled, so the widget is first enabled at
        // the end with its button already in place for the click handler.
        tab->SetActive(false);
        toggle = tab->AddComponent<QelToggleButton>();
        toggle->Btn = tab->CreateChild("Btn")->AddComponent<engine::Button>();
        toggle->Bg = tab->CreateChild("Bg")->AddComponent<engine::Image>();
        toggle->SelectImg.address = "tabs/on";
        toggle->UnselectImg.address = "tabs/off";
        toggle->RedPoint = tab->CreateChild("RedPoint");
        toggle->RedPointNumber = toggle->RedPoint->CreateChild("Num")->AddComponent<engine::Text>();
        toggle->ButtonText = tab->CreateChild("Caption")->AddComponent<engine::Text>();
        toggle->SelectTextColor = kSelected;
        toggle->UnselectTextColor = kUnselected;
        toggle->ToggleClickEvent = [this] { ++clicks; };
        tab->SetActive(true);
    }
};

TEST_F(ToggleFixture, AClickSelectsAndNeverDeselects) {
    toggle->SetSelected(false);
    EXPECT_EQ(toggle->Bg->sprite.address, "tabs/off");
    EXPECT_EQ(toggle->ButtonText->color, kUnselected);
    // The second tap hits a tab that is already selected: it stays selected, yet the click event
    // is raised again, so the count follows the tap number.
    for (int tap = 1; tap <= 2; ++tap) {
        h.Tap("Tab/Btn");
        h.Step();
        EXPECT_TRUE(toggle->Selected());
        EXPECT_EQ(toggle->Bg->sprite.address, "tabs/on");
        EXPECT_EQ(toggle->ButtonText->color, kSelected);
        EXPECT_EQ(clicks, tap);
    }
    // Two taps have been counted by now. If enabling again added a second handler beside the
    // first, the next tap would bring the count to 4 instead of 3.
    tab->SetActive(false);
    tab->SetActive(true);
    h.Tap("Tab/Btn");
    h.Step();
    EXPECT_EQ(clicks, 3) << "the handler is added once per enabling";
}

TEST_F(ToggleFixture, RedPointAndCaption) {
    toggle->SetRedPoint(3, true);
    EXPECT_TRUE(toggle->RedPoint->ActiveSelf());
    EXPECT_EQ(toggle->RedPointNumber->text, "3");
    // A count of 0 hides the red point even though the second argument is still true.
    toggle->SetRedPoint(0, true);
    EXPECT_FALSE(toggle->RedPoint->ActiveSelf());
    toggle->SetRedPoint(4, false);
    EXPECT_EQ(toggle->RedPointNumber->text, "");
    toggle->SetButtonText("Heroes");
    EXPECT_EQ(toggle->ButtonText->text, "Heroes");
}

TEST(RedPointButtonTest, CountsCapAndTheSpecialMarkReplacesTheRedPoint) {
    testsupport::EngineHarness h;
    auto* root = h.Engine().CreateScene("Main")->CreateRoot("Mail");
    auto* button = root->AddComponent<RedPointButton>();
    button->RedPoint = root->CreateChild("RedPoint");
    button->Num = button->RedPoint->CreateChild("Num")->AddComponent<engine::Text>();
    button->SpecialRedPoint = root->CreateChild("Special");
    auto* num = button->Num->GetNode();

    // The cap touches the text alone: 150 is shown as "99+" while Number keeps the full 150.
    button->Refresh(150, false);
    EXPECT_TRUE(button->RedPoint->ActiveSelf());
    EXPECT_FALSE(button->SpecialRedPoint->ActiveSelf());
    EXPECT_EQ(button->Num->text, "99+");
    EXPECT_EQ(button->Number, 150);

    // The count's node is switched off by hand so that the next refresh has to switch it on again.
    num->SetActive(false);
    button->Refresh(0, false);
    EXPECT_FALSE(button->RedPoint->ActiveSelf());
    EXPECT_TRUE(num->ActiveSelf()) << "the count is still shown, with 0";
    EXPECT_EQ(button->Num->text, "0");

    // Number is 0 from the refresh before, so a 7 here would mean the special refresh had stored
    // its count.
    button->Refresh(7, true);
    EXPECT_TRUE(button->SpecialRedPoint->ActiveSelf());
    EXPECT_FALSE(button->RedPoint->ActiveSelf());
    EXPECT_EQ(button->Number, 0) << "a special refresh keeps the count";

    button->ShowRedPoint(true, false);
    EXPECT_TRUE(button->RedPoint->ActiveSelf());
    EXPECT_FALSE(num->ActiveSelf());
    button->ShowRedPointAndShowSpecial(true, true);
    EXPECT_TRUE(button->RedPoint->ActiveSelf());
    EXPECT_TRUE(button->SpecialRedPoint->ActiveSelf());

    auto* bare = root->CreateChild("Bare")->AddComponent<RedPointButton>();  // nothing wired: no-ops
    bare->Refresh(3, false);
    bare->ShowRedPoint(true, true);
    bare->ShowRedPointAndShowSpecial(true, true);
}

}  // namespace
