/*
 * Checks text entry in an input field and the interaction state of a button, with input sent by
 * node path through the harness. Typed keys and presses are given a frame before their effect is
 * checked, while SetText and a canvas group's switch show at once. The fixture's listeners collect
 * the change and end-edit events, so tests compare their order and number as well as the final
 * text.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "testsupport/EngineHarness.h"

namespace {

struct FieldFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Node* node = h.Engine().CreateScene("Main")->CreateRoot("Form")->CreateChild("Amount");
    engine::InputField* field = node->AddComponent<engine::InputField>();
    std::vector<std::string> changed, ended;
    void SetUp() override {
        field->onValueChanged.Add([this](const std::string& s) { changed.push_back(s); });
        field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    }
};

TEST_F(FieldFixture, TypingPassesTheContentTypeAndLimitAndRaisesOnlyOnChange) {
    field->contentType = engine::InputField::ContentType::IntegerNumber;
    field->characterLimit = 3;
    h.TypeText("Form/Amount", "-1a2-34");
    h.Step();
    // The minus passes only in front, the letter is dropped, and after "-12" the limit of 3 shuts
    // out the remaining digits. Rejected characters raise no change event.
    EXPECT_EQ(field->GetText(), "-12");
    EXPECT_EQ(changed, (std::vector<std::string>{"-", "-1", "-12"}));
    h.EndEdit("Form/Amount");
    h.Step();
    EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

    field->SetText("-12");
    EXPECT_EQ(changed.size(), 3u) << "the same text raises nothing";
    field->contentType = engine::InputField::ContentType::Standard;
    field->characterLimit = 2;
    // The second letter takes two bytes in UTF-8, so a limit of 2 keeps three bytes; a cut by
    // bytes would split it.
    field->SetText("h\xC3\xA9llo");
    EXPECT_EQ(field->GetText(), "h\xC3\xA9") << "the limit counts code points";
    EXPECT_EQ(changed.back(), "h\xC3\xA9");

    field->interactable = false;
    h.TypeText("Form/Amount", "x");
    h.EndEdit("Form/Amount");
    h.Step();
    EXPECT_EQ(field->GetText(), "h\xC3\xA9");
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(FieldFixture, ACanvasGroupTurnsInteractionOffAndTheStateFollowsThePrimaryButton) {
    auto* button = node->Parent()->CreateChild("Ok")->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Normal);
    h.Press("Form/Ok");
    h.Step();
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Pressed);
    h.Release("Form/Ok");
    h.Submit("Form/Ok");
    h.Step();
    EXPECT_EQ(clicks, 2) << "a click and a submit";
    auto* group = node->Parent()->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    // Read without a step in between: the group sits on the parent, and the button's state follows
    // it immediately though nothing on the button was set.
    EXPECT_EQ(button->CurrentSelectionState(), engine::Selectable::SelectionState::Disabled);
    h.Tap("Form/Ok");
    h.Step();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
