/*
 * Drives a JSON editing widget through its static events and simulated taps and typing, then
 * checks that the registered resets put the widgets' static state back. The fixture wires the node
 * tree by hand, records what the submit event carries and loads one sample object. Tests look up
 * rows by the key they show, raise events on them and compare the rows, the data and the submits.
 * The events and the root flag are static and outlive a test, so the fixture clears them on
 * teardown. The last test stands apart: it dirties static fields, runs the registry and expects
 * the defaults again.
 */
#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/pool/ObjectPool.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "ui/UiResets.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/I18NText.h"
#include "ui/widgets/JsonEditor.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/UiWidgetTypes.h"
// The reward lists and the receive pop-up.
#include "ui/dialogues/CommonReceivePopupView.h"
#include "ui/widgets/UiYield.h"

namespace {

using nlohmann::ordered_json;

// An editor with its rows' parent, path text, back button and an inactive row template.
struct EditorFixture : ::testing::Test {
    // Declared first because the initializer of root uses it; members are built in this order and
    // destroyed in reverse.
    testsupport::EngineHarness h;
    engine::Node* root = h.Engine().CreateScene("Main")->CreateRoot("Editor");
    JsonEditor* editor = nullptr;
    // One copy of the submitted document per submit event, so its size counts submits and back()
    // is the latest state.
    std::vector<ordered_json> submitted;

    void SetUp() override {
        RegisterUiWidgetTypes();
        root->SetActive(false);  // wired as a template would be, then activated
        // The template sits beside "Rows" and not under it, so Rows() and the child counts below
        // see just the rows the editor makes.
        auto* row = root->CreateChild("Row");
        row->SetActive(false);
        auto* r = row->AddComponent<StringValueEditor>();
        r->FirstText = row->CreateChild("First")->AddComponent<engine::Text>();
        r->KeyInputField = row->CreateChild("Key")->AddComponent<engine::InputField>();
        r->ContentInputField = row->CreateChild("Content")->AddComponent<engine::InputField>();
        auto* toggleNode = row->CreateChild("Toggle");
        r->ContentToggle = toggleNode->AddComponent<FixedNativeBugToggle>();
        r->NoCheckMark = toggleNode->CreateChild("NoCheck");
        auto* enter = row->CreateChild("Enter");
        r->EnterButton = enter->AddComponent<engine::Button>();
        r->EnterButtonText = enter->CreateChild("Label")->AddComponent<engine::Text>();
        r->CopyButton = row->CreateChild("Copy")->AddComponent<engine::Button>();
        r->RemoveButton = row->CreateChild("Remove")->AddComponent<engine::Button>();

        editor = root->AddComponent<JsonEditor>();
        editor->StringValueEditorTemplate = r;
        editor->StringValueEditorsRoot = root->CreateChild("Rows");
        editor->ProgressText = root->CreateChild("Path")->AddComponent<engine::Text>();
        editor->GotoLastButton = root->CreateChild("Back")->AddComponent<engine::Button>();
        root->SetActive(true);
        // The handler captures the fixture, so it must be gone before the fixture is destroyed;
        // TearDown sees to that. It is added before SetData, so a submit raised by loading would
        // show up in the counts.
        JsonEditor::SubmitCompleteEvent.Add([this](const ordered_json& j) { submitted.push_back(j); });
        // The members are written out of name order on purpose: ordered_json keeps insertion
        // order, so sorted rows can only come from the editor. The values cover an integer, a
        // text, a numeric-looking key, an object and an array holding a fraction.
        editor->SetData(ordered_json::parse(R"({"b": 1, "a": "x", "3": 7, "c": {"d": true}, "e": [1, 2.5]})"));
    }
    void TearDown() override {
        JsonEditor::ResetStaticFields();
        StringValueEditor::ResetStaticFields();
    }

    // Returns the active rows in child order, so Keys() checks the display order too. Inactive
    // children are skipped because rows are reused: after entering "e" the five rows still exist,
    // but just two are shown.
    std::vector<StringValueEditor*> Rows() const {
        std::vector<StringValueEditor*> out;
        for (engine::Node* n : editor->StringValueEditorsRoot->Children())
            if (n->ActiveSelf()) out.push_back(n->GetComponent<StringValueEditor>());
        return out;
    }
    // Finds a row by the text in its key field and returns null when none shows it. Most callers
    // dereference the result at once, so the key must be on screen. A reused row can show another
    // member after a change of level, so look it up again then.
    StringValueEditor* Row(const std::string& key) const {
        for (auto* r : Rows())
            if (r->KeyInputField->GetText() == key) return r;
        return nullptr;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> out;
        for (auto* r : Rows()) out.push_back(r->KeyInputField->GetText());
        return out;
    }
};

TEST_F(EditorFixture, RowsShowMembersInNameOrderWithTheRightControl) {
    EXPECT_EQ(Keys(), (std::vector<std::string>{"3", "a", "b", "c", "e"}));
    EXPECT_TRUE(JsonEditor::IsInRoot);
    EXPECT_FALSE(editor->GotoLastButton->GetNode()->ActiveSelf());
    EXPECT_EQ(editor->ProgressText->text, "Root");
    auto* a = Row("a");
    // The heading comes from the key and not from the value: "a" gives "A", while the content
    // field holds "x".
    EXPECT_EQ(a->FirstText->text, "A");
    EXPECT_EQ(a->ContentInputField->GetText(), "x");
    EXPECT_TRUE(a->ContentInputField->GetNode()->ActiveSelf());
    EXPECT_FALSE(a->EnterButton->GetNode()->ActiveSelf());
    EXPECT_EQ(Row("c")->EnterButtonText->text, "Enter");
    // An array's button reads "Null" where the object's reads "Enter", yet the enter event below
    // still opens the array.
    EXPECT_EQ(Row("e")->EnterButtonText->text, "Null");
    EXPECT_TRUE(Row("b")->ContentInputField->GetNode()->ActiveSelf());
    EXPECT_TRUE(Row("b")->KeyInputField->interactable);

    StringValueEditor::EnterEvent.Invoke(Row("e"));
    EXPECT_FALSE(JsonEditor::IsInRoot);
    EXPECT_TRUE(editor->GotoLastButton->GetNode()->ActiveSelf());
    EXPECT_EQ(editor->ProgressText->text, "Root>e");
    // Array rows are keyed by index. An index cannot be renamed, so the key field is locked, and a
    // rename raised anyway throws.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0", "1"}));
    EXPECT_FALSE(Row("0")->KeyInputField->interactable);
    EXPECT_EQ(Row("1")->EnterButtonText->text, "Null") << "a number with a fraction is not edited";
    EXPECT_THROW(StringValueEditor::KeySubmittedEvent.Invoke(Row("0"), "x"), InvalidOperationException);
    EXPECT_TRUE(submitted.empty()) << "enter submits nothing";

    h.Tap("Editor/Back");
    h.Step();
    EXPECT_TRUE(JsonEditor::IsInRoot);
    EXPECT_EQ(Rows().size(), 5u);
    // Leaving the array brings back five rows with nothing in the pool and no extra children: the
    // surplus rows waited inactive under their parent.
    EXPECT_EQ(h.Engine().Pool().PooledCount(*editor->StringValueEditorTemplate->GetNode()), 0u);
    EXPECT_EQ(editor->StringValueEditorsRoot->ChildCount(), 5u) << "the five rows made first are reused";
}

TEST_F(EditorFixture, CopiesTakeTheFirstFreeNameAndEverySubmitCarriesTheWholeObject) {
    // A text key gets a number appended: "a" gives "a1", and the second copy finds that taken and
    // gives "a2". A numeric key counts up instead, so "3" gives "4".
    StringValueEditor::CopyEvent.Invoke(Row("a"));
    StringValueEditor::CopyEvent.Invoke(Row("a"));
    StringValueEditor::CopyEvent.Invoke(Row("3"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"3", "4", "a", "a1", "a2", "b", "c", "e"}));
    // Three copies make three submits, and the last one also holds the results of the earlier two.
    ASSERT_EQ(submitted.size(), 3u);
    EXPECT_EQ(submitted.back()["4"], 7);
    EXPECT_EQ(submitted.back()["a2"], "x");

    // Data() still returns the whole document while a nested level is shown, which is why the
    // checks index it with "e".
    StringValueEditor::EnterEvent.Invoke(Row("e"));
    StringValueEditor::CopyEvent.Invoke(Row("1"));
    EXPECT_EQ(editor->Data()["e"], ordered_json::parse("[1, 2.5, 2.5]"));
    // Removing index 0 shifts the later elements down, so the two left are shown as "0" and "1"
    // again.
    StringValueEditor::RemoveEvent.Invoke(Row("0"));
    EXPECT_EQ(editor->Data()["e"], ordered_json::parse("[2.5, 2.5]"));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0", "1"}));
    // Three copies at the root, one copy and one removal in the array make five; entering adds
    // none.
    EXPECT_EQ(submitted.size(), 5u);
}

TEST_F(EditorFixture, EditsChangeValuesKeysAndBooleans) {
    testsupport::LogCapture log;
    auto* b = Row("b");
    // The type already stored decides how the text is read: "b" holds an integer, so "12" is
    // stored as the number 12.
    StringValueEditor::ContentSubmittedEvent.Invoke(b, "12");
    EXPECT_EQ(editor->Data()["b"], 12);
    StringValueEditor::ContentSubmittedEvent.Invoke(b, "12x");
    // 99999999999 consists of digits only but lies above 2147483647, the largest 32-bit integer.
    // Both rejected edits leave the value alone and submit nothing, so the count stays at one.
    StringValueEditor::ContentSubmittedEvent.Invoke(b, "99999999999");
    EXPECT_EQ(editor->Data()["b"], 12) << "not a 32-bit integer: unchanged";
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_TRUE(log.Contains("is not a 32-bit integer"));

    StringValueEditor::ContentSubmittedEvent.Invoke(Row("a"), "7");
    EXPECT_EQ(editor->Data()["a"], "7") << "a text stays a text";

    // Typing adds to the text already there, so "3" becomes "3z". The rename moves the value 7 to
    // the new key and drops the old one.
    h.TypeText("Editor/Rows/Row/Key", "z");  // the first row, "3"
    h.EndEdit("Editor/Rows/Row/Key");
    h.Step();
    EXPECT_FALSE(editor->Data().contains("3"));
    EXPECT_EQ(editor->Data()["3z"], 7);
    StringValueEditor::ContentSubmittedEvent.Invoke(Row("3z"), "8");
    EXPECT_EQ(editor->Data()["3z"], 8) << "the row remembers the new name";

    StringValueEditor::EnterEvent.Invoke(Row("c"));
    auto* d = Row("d");
    // Stops the test here if the row is absent, since the lines below dereference it.
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->ContentToggle->GetNode()->ActiveSelf());
    EXPECT_FALSE(d->NoCheckMark->ActiveSelf());
    // The object has a single member, shown by the first row, so the same path that led to "3" now
    // leads to "d".
    h.Tap("Editor/Rows/Row/Toggle");
    h.Step();
    EXPECT_EQ(editor->Data()["c"]["d"], false);
    // The mark is the inverse of the value: hidden for true, shown for false.
    EXPECT_TRUE(d->NoCheckMark->ActiveSelf());
}

TEST(UiResets, TheSoftReloadClearsTheWidgetStatics) {
    // The registry is global, so entries registered earlier must go before the exact list is
    // compared.
    StaticResetRegistry::Clear();
    RegisterUiResets();
    // Vector equality compares order as well as content, so a new reset must be added here at the
    // position where it is registered.
    EXPECT_EQ(StaticResetRegistry::Names(),
              (std::vector<std::string>{"TableView", "JsonEditor", "StringValueEditor", "ModelViewBase", "UiManager",
                                        "UiLayer", "AnyDataChangeListener", "ViewHelper", "ViewRespondListener",
                                        "CommonNoticeTip", "ChargeMaskView", "CommonMask", "I18NText",
                                        "CollectFlyAnimationManager", "UiEffectHelper", "EffectClip", "FloatView",
                                        // The reward lists and the receive pop-up.
                                        "UiYield", "RankingRewardsCardView", "CommonReceivePopupView",
                                        // The tint component.
                                        "ColorSpriteImageSkeleton",
                                        // The tap effect.
                                        "ClickEffect",
                                        // The team widgets.
                                        "CommonTeamItem", "CommonTeamPageModelView", "CommonTeamItemBigCard",
                                        // Deep links.
                                        "GoNow",
                                        // The model-view response events.
                                        "ModelViewRespondListener",
                                        // The forced pop-up queue.
                                        "ForcePopUpManager",
                                        // The troop attribute row's template.
                                        "AttributeItemView"}));
    // Each static is moved away from its default before the reset, or the checks afterwards would
    // prove nothing. The two flags default to true and are therefore set to false; the events get
    // a handler each.
    JsonEditor::IsInRoot = false;
    JsonEditor::SubmitCompleteEvent.Add([](const ordered_json&) {});
    StringValueEditor::CopyEvent.Add([](StringValueEditor*) {});
    TableView::CreateCellEvent.Add([](TableView*, int, engine::Node*) {});
    engine::TouchInputController::CameraPositionOrSizeChanged.Add([] {});
    CommonMask::HideReloadBtnEvent.Add([] {});
    FloatView::DeleteSelf.Add([] {});
    CommonNoticeTip::ShowNoticeTipAction.Add([](const std::string&, bool) {});
    ViewRespondListener::ChargeFailEvent.Add([] {});
    I18NText::_showEffect = false;
    CollectFlyAnimationManager::PlayerResourceEvent.Add([](PlayerResourceEnum) {});
    ViewRespondListener::GetGiftCodeFailEvent.Add([](const std::string&) {});
    UiYield::SkipAnimationEvent.Add([](bool) {});
    CommonReceivePopupView::CannotSummonScroll.Add([](bool) {});
    testsupport::EngineHarness h;
    auto* chargeMask = h.Engine().CreateScene("UI")->CreateRoot("ChargeMask")->AddComponent<ChargeMaskView>();
    // Adding the component fills the static instance. Without this check, the null expected after
    // the reset could simply mean it was never set.
    ASSERT_EQ(ChargeMaskView::Instance.Get(), chargeMask);
    StaticResetRegistry::ResetAll();
    EXPECT_EQ(CommonMask::HideReloadBtnEvent.Count(), 0u);
    EXPECT_EQ(FloatView::DeleteSelf.Count(), 0u);
    EXPECT_EQ(CommonNoticeTip::ShowNoticeTipAction.Count(), 0u);
    EXPECT_EQ(ViewRespondListener::ChargeFailEvent.Count(), 0u);
    EXPECT_EQ(ViewRespondListener::GetGiftCodeFailEvent.Count(), 0u);
    EXPECT_EQ(ChargeMaskView::Instance.Get(), nullptr);
    EXPECT_TRUE(JsonEditor::IsInRoot);
    EXPECT_EQ(JsonEditor::SubmitCompleteEvent.Count(), 0u);
    EXPECT_EQ(StringValueEditor::CopyEvent.Count(), 0u);
    EXPECT_EQ(TableView::CreateCellEvent.Count(), 0u);
    EXPECT_EQ(engine::TouchInputController::CameraPositionOrSizeChanged.Count(), 0u);
    EXPECT_TRUE(I18NText::_showEffect);
    EXPECT_EQ(CollectFlyAnimationManager::PlayerResourceEvent.Count(), 0u);
    EXPECT_EQ(UiYield::SkipAnimationEvent.Count(), 0u);
    EXPECT_EQ(CommonReceivePopupView::CannotSummonScroll.Count(), 0u);
    // Leaves the registry empty for tests that run later in the same process.
    StaticResetRegistry::Clear();
}

}  // namespace
