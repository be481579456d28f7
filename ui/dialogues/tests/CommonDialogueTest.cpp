// The dialogue family driven by taps: opened by name on templates built in code, buttons tapped by path, frames
// stepped on the manual clock, and the sounds, closes and callbacks recorded in the order they happen.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Utility.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/ChangeSettingCommand.h"
#include "net/CommandCatalogue.h"
#include "net/NetCommands.h"
#include "net/UserDataUpdateManager.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/BetterErrorLogView.h"
#include "ui/dialogues/BuyChanceCommonDialogue.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonFullResourcePopup.h"
#include "ui/dialogues/CommonInstructionsView.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using Trace = std::vector<std::string>;

// Upcasts to the base pointer before wrapping. std::any_cast matches the stored type exactly, so
// an any holding the derived shared_ptr would not be found by code that asks for
// std::shared_ptr<UiViewParam>.
std::any Param(std::shared_ptr<CommonDialogueViewParam> param) {
    return std::shared_ptr<UiViewParam>(std::move(param));
}

// Fixture for the dialogue tests. The sound hooks and the callbacks made by Record append to the
// one events trace, so a single comparison checks their relative order as well as their number.
// The harness is declared before the UI fixture because the latter is constructed from it.
struct DialogueTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    Trace events;

    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        AnyDataChangeListener::EnterGameBefore = true;
        StartupHooks::SoundManagerNormalButtonClick = [this] { events.push_back("click sound"); };
        StartupHooks::SoundManagerPlayCloseViewSoundEvent = [this] { events.push_back("close sound"); };
        Put("CommonDialogue", "CommonDialogue");
        h.Step();
    }
    void TearDown() override { UserDataUpdateManager::UserDataInstance.reset(); }

    // The template of a screen at its registered address.
    void Put(const std::string& name, const std::string& type, Json fields = Json::object(),
             Json children = Json::array(), bool builtIn = false) {
        // The template goes to the path the registry holds for the name, so a test cannot open a
        // screen that is not registered. A failed ASSERT leaves just this helper, which has to
        // return void for it.
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        std::string text = dialoguetest::DialogueTemplate(name, type, std::move(fields), std::move(children));
        (builtIn ? h.Resources() : h.Content()).Put(std::string(entry->path), text);
    }
    // Asks for the screen, then steps frames until the manager has it in its stack, giving up
    // after 30. The builtIn flag has to match the one given to Put, since it selects the store the
    // template was written to.
    engine::Node* Open(const std::string& name, std::any param, bool builtIn = false) {
        ui.Manager().ShowUi(name, std::move(param), true, false, nullptr, nullptr, builtIn);
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(name); }, 30);
        return Node(name);
    }
    // Searches the layer the registry names for the screen, so finding the node also proves it was
    // placed on that layer. The name must be registered, because the entry is used without a null
    // check.
    engine::Node* Node(const std::string& name) {
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        return ui.Layer(entry->layer)->Find(name);
    }
    // False both for a screen whose node does not exist yet and for one that was closed but kept
    // as an inactive node.
    bool Shown(const std::string& name) {
        engine::Node* node = Node(name);
        return node && node->ActiveSelf();
    }
    // The screen must have been opened and the path must lead to a node with a Text component;
    // nothing here tolerates a missing one.
    std::string Label(const std::string& name, const std::string& path) {
        return Node(name)->Find(path)->GetComponent<engine::Text>()->text;
    }
    // Builds the full path a tap needs: canvas, layer name, screen, control. A nested control
    // works too, because the last part is appended as it is.
    std::string Path(const std::string& name, const std::string& control) {
        return std::string("UiCanvas/") + UiLayerName(ScreenRegistry::Find(name)->layer) + "/" + name + "/" + control;
    }
    // A callback that records itself and whether the dialogue was still shown when it ran.
    std::function<void()> Record(const std::string& what, const std::string& name = "CommonDialogue") {
        // Visibility is read when the callback runs, not when it is made. An entry such as "first
        // (closed)" therefore proves that the dialogue was already hidden before its callback was
        // called.
        return [this, what, name] { events.push_back(what + (Shown(name) ? " (shown)" : " (closed)")); };
    }
    // Returns the trace and leaves it empty, so each comparison covers just what happened since
    // the previous call.
    Trace Take() { return std::exchange(events, {}); }
};

// An absent second label and an empty one are different cases. std::nullopt shows the single
// "Button", while "" still shows the pair, with nothing written on Button1.
TEST_F(DialogueTest, NoSecondLabelGivesOneButtonAndAnyTextGivesTwo) {
    struct Case {
        std::optional<std::string> button1;
        const char* tapped;
        Trace expected;
    };
    // The first row taps the single button and expects the first callback. The other rows tap one
    // of the pair, where Button0 runs the first callback and Button1 the second. All rows reuse
    // one screen, so the second row also checks that the single button gives way to the pair.
    for (const Case& c : {Case{std::nullopt, "Button", {"click sound", "close sound", "first (closed)"}},
                          Case{"", "Button0", {"click sound", "close sound", "first (closed)"}},
                          Case{"", "Button1", {"click sound", "close sound", "second (closed)"}},
                          Case{"No", "Button1", {"click sound", "close sound", "second (closed)"}}}) {
        // The label is quoted so that an empty string prints as "" and cannot be confused with
        // none in a failure message.
        SCOPED_TRACE(std::string(c.button1 ? "\"" + *c.button1 + "\"" : "none") + " " + c.tapped);
        Open("CommonDialogue",
             Param(std::make_shared<CommonDialogueViewParam>("Title", "Text", "Yes", c.button1, Record("first"),
                                                             Record("second"), false, false)));
        engine::Node* dialogue = Node("CommonDialogue");
        const bool single = !c.button1;
        EXPECT_EQ(dialogue->Find("Button")->ActiveSelf(), single);
        EXPECT_EQ(dialogue->Find("Button0")->ActiveSelf(), !single);
        EXPECT_EQ(dialogue->Find("Button1")->ActiveSelf(), !single);
        EXPECT_EQ(Label("CommonDialogue", "Title"), "Title");
        EXPECT_EQ(Label("CommonDialogue", "Contents"), "Text");
        if (single) {
            EXPECT_EQ(Label("CommonDialogue", "Button/Label"), "Yes");
        } else {
            EXPECT_EQ(Label("CommonDialogue", "Button0/Label"), "Yes");
            EXPECT_EQ(Label("CommonDialogue", "Button1/Label"), *c.button1);
        }
        // Drops whatever opening the dialogue recorded, so the comparison below starts at the tap.
        Take();
        h.Tap(Path("CommonDialogue", c.tapped));
        h.Step();
        EXPECT_EQ(Take(), c.expected) << "the sound, the close, then the callback";
        EXPECT_FALSE(Shown("CommonDialogue"));
    }
}

// Runs the four combinations of close button shown or hidden with back key or tap. The showClose
// flag decides both ways out: without it the back key is ignored as well.
TEST_F(DialogueTest, WithoutTheCloseButtonOnlyTheButtonsCloseIt) {
    for (bool showClose : {false, true}) {
        SCOPED_TRACE(showClose ? "close button shown" : "no close button");
        for (bool backKey : {false, true}) {
            // Each pass has to leave the dialogue closed, since the next one opens the same
            // screen. When the close attempt is refused, the OK button at the end of the pass does
            // it.
            Open("CommonDialogue", Param(std::make_shared<CommonDialogueViewParam>(
                                       "T", "C", "OK", std::nullopt, Record("first"), nullptr, showClose, true)));
            EXPECT_EQ(Node("CommonDialogue")->Find("CloseBtn")->ActiveSelf(), showClose);
            EXPECT_TRUE(Node("CommonDialogue")->Find("FAQ")->ActiveSelf());
            Take();
            if (backKey) {
                h.BackKey();
            } else if (showClose) {
                h.Tap(Path("CommonDialogue", "CloseBtn"));
            } else {
                // The harness throws when the tapped node cannot take the tap. That separates a
                // hidden button from one that receives the press and ignores it.
                EXPECT_ANY_THROW(h.Tap(Path("CommonDialogue", "CloseBtn"))) << "a hidden button takes no tap";
            }
            h.Step();
            EXPECT_EQ(Shown("CommonDialogue"), !showClose) << (backKey ? "back key" : "close button");
            // Closing this way plays the close sound alone: there is no click sound, and the first
            // callback stays silent because no answer was chosen.
            EXPECT_EQ(Take(), showClose ? Trace{"close sound"} : Trace{}) << "no callback runs";
            // Reached in the passes without a close button. The refused attempt must not have used
            // up the callback, so the ordinary button still closes the dialogue and runs it once.
            if (Shown("CommonDialogue")) {
                h.Tap(Path("CommonDialogue", "Button"));
                h.Step();
                EXPECT_EQ(Take(), (Trace{"click sound", "close sound", "first (closed)"}));
            }
        }
    }
}

// The callback runs as part of closing the first dialogue, yet it fills the same screen again. If
// the rest of that close cleared texts or callbacks afterwards, it would wipe the second record
// instead of the first.
TEST_F(DialogueTest, ACallbackThatOpensTheDialogueAgainLeavesItsTextOnScreen) {
    auto second = std::make_shared<CommonDialogueViewParam>("Second", "Second text", "Done", std::nullopt,
                                                            Record("second"), nullptr, false, false);
    // The callback calls ShowUi directly instead of Open, because Open steps frames itself and
    // this code already runs inside the handling of a tap. The captured references stay valid, as
    // the test's locals outlive the taps.
    auto first = std::make_shared<CommonDialogueViewParam>(
        "First", "First text", "Next", std::nullopt, [&] { ui.Manager().ShowUi("CommonDialogue", Param(second)); },
        nullptr, false, false);
    Open("CommonDialogue", Param(first));
    h.Tap(Path("CommonDialogue", "Button"));
    h.StepFrames(3);
    ASSERT_TRUE(Shown("CommonDialogue"));
    EXPECT_EQ(Label("CommonDialogue", "Contents"), "Second text");
    EXPECT_EQ(Label("CommonDialogue", "Button/Label"), "Done");
    // Discards the sounds of the first dialogue's tap, so the next comparison shows the second
    // callback running exactly once.
    Take();
    h.Tap(Path("CommonDialogue", "Button"));
    h.Step();
    EXPECT_EQ(Take(), (Trace{"click sound", "close sound", "second (closed)"})) << "the new callback, once";
    EXPECT_FALSE(Shown("CommonDialogue"));
}

// Neither a string nor an empty any holds a dialogue record. Opening with them must leave the
// earlier record in force as a whole: text, two-button layout and callbacks.
TEST_F(DialogueTest, AParameterOfAnotherTypeKeepsTextsAndCallbacks) {
    Open("CommonDialogue", Param(std::make_shared<CommonDialogueViewParam>("T", "Kept", "A", "B", Record("first"),
                                                                           Record("second"), true, false)));
    Open("CommonDialogue", std::any(std::string("not a dialogue record")));
    Open("CommonDialogue", std::any());
    EXPECT_EQ(Label("CommonDialogue", "Contents"), "Kept");
    EXPECT_TRUE(Node("CommonDialogue")->Find("Button1")->ActiveSelf());
    Take();
    h.Tap(Path("CommonDialogue", "Button1"));
    h.Step();
    EXPECT_EQ(Take(), (Trace{"click sound", "close sound", "second (closed)"}));
}

TEST_F(DialogueTest, TheBuiltInDialoguesOpenFromResourcesOnTheirLayers) {
    Put("PreloadErrorDialogue", "PreloadErrorDialogue", {}, {}, true);
    // This template goes to the content store, unlike the one before it, so its Open below leaves
    // builtIn at false. The extra field binds the remaining-count label to the added "Left" node.
    Put("BuyChanceCommonDialogue", "BuyChanceCommonDialogue", {{"LeftTimesInfoText", Ref("Left#engine::Text")}},
        Json::array({dialoguetest::Text("Left")}));
    // Both callbacks are null here, so the tap below checks that the button does its sounds and
    // its close without anything to call.
    Open("PreloadErrorDialogue",
         Param(std::make_shared<CommonDialogueViewParam>("E", "Failed", "OK", std::nullopt, nullptr, nullptr, false,
                                                         false)),
         true);
    ASSERT_NE(Node("PreloadErrorDialogue"), nullptr) << "on the Error layer";
    EXPECT_EQ(Label("PreloadErrorDialogue", "Contents"), "Failed");
    Take();
    h.Tap(Path("PreloadErrorDialogue", "Button"));
    h.Step();
    EXPECT_FALSE(Shown("PreloadErrorDialogue")) << "a missing callback is skipped, the button still closes";
    EXPECT_EQ(Take(), (Trace{"click sound", "close sound"}));

    // The last argument, "3/5", belongs to the derived parameter and must reach the "Left" label,
    // while the base part still fills the common texts.
    Open("BuyChanceCommonDialogue", Param(std::make_shared<BuyChanceCommonDialogueParam>(
                                        "Buy", "More?", "Buy", "", nullptr, nullptr, true, false, "3/5")));
    EXPECT_EQ(Label("BuyChanceCommonDialogue", "Left"), "3/5");
    EXPECT_EQ(Label("BuyChanceCommonDialogue", "Contents"), "More?");
}

TEST_F(DialogueTest, TheErrorLogCopiesItsTextOncePerOpening) {
    // The recorded platform calls are static and would carry over between tests, so they are
    // cleared before counting and again at the end.
    platform::AndroidHelper::Reset();
    Put("BetterErrorLogView", "BetterErrorLogView",
        {{"ShowErrorText", Ref("Error#engine::Text")}, {"CopyButton", Ref("Copy#engine::Button")}},
        Json::array({dialoguetest::Text("Error"), dialoguetest::Button("Copy", {0, 300})}), true);
    // Builds a fresh record for each opening with its close button enabled, since the test closes
    // the view through CloseBtn before it opens it again.
    auto param = [](const std::string& text) {
        return Param(std::make_shared<CommonDialogueViewParam>("Error", text, "OK", std::nullopt, nullptr, nullptr,
                                                               true, false));
    };
    Open("BetterErrorLogView", param("stack one"), true);
    EXPECT_EQ(Label("BetterErrorLogView", "Error"), "stack one");
    // Each press gets its own frame, so the second is a separate click and not part of the first.
    // The count of one shows that the copy button is spent after its first use.
    h.Tap(Path("BetterErrorLogView", "Copy"));
    h.Step();
    h.Tap(Path("BetterErrorLogView", "Copy"));
    h.Step();
    EXPECT_EQ(platform::AndroidHelper::CallCount("copyTextToClipboard"), 1u) << "a second press does nothing";

    h.Tap(Path("BetterErrorLogView", "CloseBtn"));
    h.Step();
    Open("BetterErrorLogView", param("stack two"), true);
    h.Tap(Path("BetterErrorLogView", "Copy"));
    h.Step();
    std::vector<std::string> copied;
    // Three presses were made in all, and the list must hold two texts in order. A call without an
    // argument becomes "-", so it would fail the comparison instead of passing unnoticed.
    for (const auto& call : platform::AndroidHelper::Calls())
        if (call.method == "copyTextToClipboard") copied.push_back(call.argument.value_or("-"));
    EXPECT_EQ(copied, (std::vector<std::string>{"stack one", "stack two"})) << "reopening makes it clickable again";
    platform::AndroidHelper::Reset();
}

TEST_F(DialogueTest, TheFullResourceSwitchSendsOneSettingPerChangeAndNoneOnOpening) {
    RegisterNetCommands();
    auto user = UserData::GetUserDataFromJson(R"({"id": "p1", "setting": {"popup": true}})");
    user->UpdateTime = Foundation::Utility::GetServerTimeStamp();
    UserDataUpdateManager::UserDataInstance = user;
    Trace sent;
    // The handler writes into a local vector by reference, so it must be removed by its token
    // before the test returns.
    auto token = AbstractCommand::RequestSendOutEvent.Add([&](AbstractCommand& command) {
        // A command of another kind is recorded as "other" instead of being skipped, so the exact
        // comparisons below also prove that nothing else was sent.
        auto* setting = dynamic_cast<ChangeSettingCommand*>(&command);
        sent.push_back(setting ? setting->SettingName() + "=" + (setting->On() ? "on" : "off") : "other");
    });
    Put("CommonFullResourcePopup", "CommonFullResourcePopup", {{"TipPopupToggle", Ref("Toggle#FixedNativeBugToggle")}},
        Json::array({dialoguetest::Node("Toggle",
                                        Json::array({{{"type", "engine::Image"}}, {{"type", "FixedNativeBugToggle"}}}),
                                        Json::array(), {0, 200})}));
    Open("CommonFullResourcePopup", Param(std::make_shared<CommonDialogueViewParam>(
                                        "Full", "Storage full", "OK", std::nullopt, nullptr, nullptr, true, false)));
    h.Step();
    // The pointer is used again after the pop-up is closed and reopened, which relies on the
    // screen keeping its node and components between openings.
    auto* toggle = Node("CommonFullResourcePopup")->Find("Toggle")->GetComponent<FixedNativeBugToggle>();
    EXPECT_TRUE(toggle->isOn()) << "the stored setting";
    EXPECT_TRUE(sent.empty()) << "opening sends nothing";
    Take();

    h.Tap(Path("CommonFullResourcePopup", "Toggle"));
    h.Step();
    EXPECT_EQ(sent, (Trace{"popup=off"}));
    // The switch plays the click sound and no close sound, because the pop-up stays open.
    EXPECT_EQ(Take(), (Trace{"click sound"}));
    // The player's own copy of the setting has to change along with the command, not just the look
    // of the switch.
    EXPECT_FALSE(*user->Setting->get("popup"));
    h.Tap(Path("CommonFullResourcePopup", "Toggle"));
    h.Step();
    EXPECT_EQ(sent, (Trace{"popup=off", "popup=on"}));

    // Reopened: the switch shows the stored setting again without sending it.
    h.Tap(Path("CommonFullResourcePopup", "CloseBtn"));
    h.Step();
    // Two taps left both the setting and the switch on. Writing false straight into the map means
    // the reopening has to move the switch from on to off, which is where a change handler could
    // wrongly send a third command.
    user->Setting->insert_or_assign("popup", false);
    Open("CommonFullResourcePopup", Param(std::make_shared<CommonDialogueViewParam>(
                                        "Full", "Storage full", "OK", std::nullopt, nullptr, nullptr, true, false)));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(sent.size(), 2u);
    AbstractCommand::RequestSendOutEvent.Remove(token);
    AbstractUserCommand::ResetStaticFields();
    AbstractCommand::ResetStaticFields();
    CommandCatalogue::Clear();
}

// The overlay closes on a press anywhere, so the press that opened it must not count. Both ways of
// opening are tried: loaded for the first time, and taken from the cache within the frame of the
// press.
TEST_F(DialogueTest, TheInstructionsCloseOnThePressAfterTheOneThatOpenedThem) {
    const ScreenEntry* entry = ScreenRegistry::Find("ScheduledTaskPopupView");
    ASSERT_NE(entry, nullptr);
    h.Content().Put(std::string(entry->path),
                    dialoguetest::TemplateText("ScheduledTaskPopupView", "CommonInstructionsView",
                                               {{"ViewName", "ScheduledTaskPopupView"},
                                                {"ViewPath", std::string(entry->path)},
                                                {"ViewLayer", static_cast<int>(entry->layer)}},
                                               Json::array()));
    // Delays the template, so the first opening spans several frames and the overlay appears after
    // the press that asked for it.
    h.SetLatency(std::string(entry->path), 2);
    // The press that asks for the overlay comes in the frame in which it is asked for.
    h.TapAt({100, 100});
    ui.Manager().ShowUi("ScheduledTaskPopupView");
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("ScheduledTaskPopupView"); }, 10));
    // Gives a leftover opening press a few frames in which it could close the overlay before the
    // check.
    h.StepFrames(3);
    engine::Node* overlay = ui.Layer(entry->layer)->Find("ScheduledTaskPopupView");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveSelf()) << "the opening press does not close it";
    h.TapAt({900, 1800}, engine::PointerButton::Right);
    h.TapAt({900, 1800}, engine::PointerButton::Middle);
    h.StepFrames(2);
    EXPECT_TRUE(overlay->ActiveSelf()) << "only the primary pointer closes it";
    h.TapAt({900, 1800});
    h.Step();
    EXPECT_FALSE(overlay->ActiveSelf()) << "the next press anywhere does";

    // Reopened from the cache by the press of a frame (as a button's handler would), it stays open.
    bool asked = false;
    // A zero delay runs the call inside the coming frame, the same one that handles the tap queued
    // below. The flag stops RunUntil at that frame, so the check that follows sees the overlay
    // before a further frame can pass.
    ui.Manager().DelayCall(0, [&] {
        asked = true;
        ui.Manager().ShowUi("ScheduledTaskPopupView");
    });
    h.TapAt({100, 100});
    ASSERT_TRUE(h.RunUntil([&] { return asked; }, 5));
    EXPECT_TRUE(overlay->ActiveSelf()) << "the press of the frame it opened in does not close it";
    h.TapAt({900, 1800});
    h.Step();
    EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
