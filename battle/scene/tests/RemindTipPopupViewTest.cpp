// The unsaved team reminder tapped as a person would: each button asks the team editor that opened it and
// closes the reminder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/tests/BattlePopupsFixture.h"

namespace remind_tip_popup_view_test {

namespace {

using Json = nlohmann::ordered_json;
using RemindTipPopupViewTest = popuptest::BattlePopupsFixture;

constexpr const char* kScreen = RemindTipPopupView::Name;

// The team editor's side of the reminder.
class FakeTeamEditor : public engine::Component, public TeamEditorOptions {
public:
    std::vector<std::string>* calls = nullptr;
    void DiscardOption() override { calls->push_back("discard"); }
    void SaveOption() override { calls->push_back("save"); }
};

TEST_F(RemindTipPopupViewTest, EachButtonAsksTheEditorThatOpenedItAndCloses) {
    std::vector<std::string> calls;
    engine::Node* editorNode = ui.Layer(UiLayerEnum::Normal)->CreateChild("EditTeamPageView");
    FakeTeamEditor* editor = editorNode->AddComponent<FakeTeamEditor>();
    editor->calls = &calls;
    const engine::Ref<engine::Component> page(editor);
    for (const char* button : {"Discard", "Save"}) {
        ASSERT_NE(Open<RemindTipPopupView>(kScreen, page), nullptr) << button;
        Tap(kScreen, button);
        EXPECT_FALSE(IsOpen(kScreen)) << button;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"discard", "save"}));
}

}  // namespace

}  // namespace remind_tip_popup_view_test
