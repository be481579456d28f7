// The maintenance dialogue and the purchases-closed pop-ups, opened from the built-in resources on templates
// built in code and driven by taps on the manual clock.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/ChargeClosedPopupView.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/PreloadMaintenanceDialogueView.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using MaintenanceParam = std::pair<int64_t, std::function<void()>>;

// Opens the maintenance dialogue and three purchases-closed pop-ups, taps their buttons and reads
// back their texts, whether they are still on the stack and which addresses the application was
// asked to open. SetUp stores one template for each screen under its registered path; Open then
// shows a screen by name, Path names a control for a tap and TextOf reads one. The clock, the
// dictionary and the two GameConfig addresses are static, so what a test sets there has to be
// undone in TearDown.
struct PreloadScreenTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};

    void SetUp() override {
        // The countdown follows the server clock, here the manual clock.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        I18N::Dictionary()["server_maintenance_ongoing_info"] = "back in {0} min";
        I18N::Dictionary()["ui_maintenance_button0"] = "News";
        // Built by hand because this button also needs a LabelButton on the same node, which the
        // Button helper does not add. Its refs start at the template's root, so they repeat
        // "Confirm" although the component sits on that very node.
        Json confirm = dialoguetest::Node(
            "Confirm",
            Json::array(
                {{{"type", "engine::Image"}},
                 {{"type", "engine::Button"}},
                 {{"type", "LabelButton"},
                  {"fields", {{"Btn", Ref("Confirm#engine::Button")}, {"Label", Ref("Confirm/Label#engine::Text")}}}}}),
            Json::array({dialoguetest::Text("Label")}), {0, -300});
        Json countDown =
            dialoguetest::Node("CountDown", Json::array({{{"type", "engine::Text"}}, {{"type", "ShowTimeText"}}}));
        Put("PreloadMaintenanceDialogue", "PreloadMaintenanceDialogueView",
            {{"ConfirmBtn", Ref("Confirm#LabelButton")},
             {"Description", Ref("Description#engine::Text")},
             {"CountDownTime", Ref("CountDown#ShowTimeText")}},
            Json::array({confirm, dialoguetest::Text("Description"), countDown}));
        // The three pop-ups share one layout and differ in name and component type, which lets a
        // single test loop over them. Button and Close lie far apart, so a tap on one cannot hit
        // the other.
        for (auto [name, type] : {std::pair{"CBTChargeClosed", "ChargeClosedPopupView"},
                                  std::pair{"PreRegisterAPopupView", "PreRegisterAPopupView"},
                                  std::pair{"PreRegisterBPopupView", "PreRegisterBPopupView"}})
            Put(name, type,
                {{"Button", Ref("Button#engine::Button")},
                 {"CloseButtons", Json::array({Ref("Close#engine::Button")})}},
                Json::array({dialoguetest::Button("Button", {0, -300}), dialoguetest::Button("Close", {400, 600})}));
        h.Step();
    }
    void TearDown() override {
        // The pointer given in SetUp has an empty deleter and does not keep the clock alive. It
        // has to be withdrawn here, before the harness that owns the clock is destroyed.
        Foundation::Utility::SetClock(nullptr);
        I18N::Dictionary().clear();
        GameConfig::SocialPageAddress.clear();
        GameConfig::PreRegisterHtml.clear();
    }

    // A failed ASSERT_NE leaves only this helper; SetUp carries on with the next template. The
    // name in the message tells which screen has no registry entry.
    void Put(const std::string& name, const std::string& type, Json fields, Json children) {
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        h.Resources().Put(std::string(entry->path), dialoguetest::TemplateText(name, type, fields, children));
    }
    // For a screen that is already open the stack check holds from the start, so a second Open
    // serves to hand it a new parameter. The wait's outcome is not checked here: a screen that did
    // not open comes back as null.
    engine::Node* Open(const std::string& name, std::any param) {
        ui.Manager().ShowUi(name, std::move(param), true, false, nullptr, nullptr, true);
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(name); }, 30);
        return Node(name);
    }
    // Shares its name with the JSON builder dialoguetest::Node, which therefore has to be written
    // with its namespace inside this fixture.
    engine::Node* Node(const std::string& name) { return ui.Layer(ScreenRegistry::Find(name)->layer)->Find(name); }
    // Joins the canvas, the layer's name, the screen and the control with slashes. The layer is
    // taken from the registry, so a tap follows the screen if its entry moves to another layer.
    std::string Path(const std::string& name, const std::string& control) {
        return std::string("UiCanvas/") + UiLayerName(ScreenRegistry::Find(name)->layer) + "/" + name + "/" + control;
    }
    std::string TextOf(const std::string& name, const std::string& path) {
        return Node(name)->Find(path)->GetComponent<engine::Text>()->text;
    }
    const std::vector<std::string>& OpenedAddresses() { return h.Engine().GetApplication().OpenedAddresses(); }
};

TEST_F(PreloadScreenTest, TheMaintenanceDialogueShowsTheMinutesLeftAndCountsTheSecondsDown) {
    engine::Node* node = Open("PreloadMaintenanceDialogue", MaintenanceParam(61, nullptr));
    ASSERT_TRUE(node);
    h.Step();
    // Minutes are rounded up: 61 seconds are one minute and a second, shown as 2. Zero seconds
    // stay 0, as the second half of the test checks.
    EXPECT_EQ(TextOf("PreloadMaintenanceDialogue", "Description"), "back in 2 min");
    EXPECT_EQ(TextOf("PreloadMaintenanceDialogue", "Confirm/Label"), "News");
    auto* view = node->GetComponent<PreloadMaintenanceDialogueView>();
    // The model keeps the seconds as they were given; only the description is in minutes.
    EXPECT_EQ(view->ModelView().Time(), 61);
    EXPECT_EQ(TextOf("PreloadMaintenanceDialogue", "CountDown"), Foundation::Utility::SecondsFormat(61, 2));
    // Quarter-second frames keep the wall clock exact.
    h.StepSeconds(1.0, 0.25);
    EXPECT_EQ(TextOf("PreloadMaintenanceDialogue", "CountDown"), Foundation::Utility::SecondsFormat(60, 2));
    EXPECT_TRUE(node->Find("CountDown")->GetComponent<ShowTimeText>()->IsUpdate());

    // Now equal to the end: 0 s, and the countdown stops at once.
    Open("PreloadMaintenanceDialogue", MaintenanceParam(0, nullptr));
    h.Step();
    EXPECT_EQ(TextOf("PreloadMaintenanceDialogue", "Description"), "back in 0 min");
    // The node from the first opening is still the right one, since opening again reuses the shown
    // dialogue.
    auto* countDown = node->Find("CountDown")->GetComponent<ShowTimeText>();
    EXPECT_FALSE(countDown->IsUpdate());
    const std::string stopped = TextOf("PreloadMaintenanceDialogue", "CountDown");
    EXPECT_EQ(stopped, Foundation::Utility::SecondsFormat(0, 2));
    // Eight more quarter-second frames would carry a running countdown two seconds below zero; the
    // text has to stay as it was.
    h.StepSeconds(2.0, 0.25);
    EXPECT_EQ(TextOf("PreloadMaintenanceDialogue", "CountDown"), stopped);
}

TEST_F(PreloadScreenTest, TheMaintenanceButtonOpensTheSocialPageThenRunsTheActionAndStaysOpen) {
    GameConfig::SocialPageAddress = "https://social.test/game";
    int confirmed = 0;
    Open("PreloadMaintenanceDialogue", MaintenanceParam(300, [&] {
             // Checked inside the action, because afterwards both effects are there and their
             // order can no longer be seen.
             EXPECT_EQ(OpenedAddresses().size(), 1u) << "the page opens first";
             ++confirmed;
         }));
    h.Step();
    h.Tap(Path("PreloadMaintenanceDialogue", "Confirm"));
    h.StepFrames(2);
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{"https://social.test/game"});
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("PreloadMaintenanceDialogue"));

    // A null action: the button only opens the page.
    Open("PreloadMaintenanceDialogue", MaintenanceParam(200, nullptr));
    // Calling an empty std::function throws, so the button has to test the action first. The
    // action of the earlier opening must be gone too: the page count rises to 2 while confirmed
    // stays at 1.
    h.Tap(Path("PreloadMaintenanceDialogue", "Confirm"));
    h.StepFrames(2);
    EXPECT_EQ(OpenedAddresses().size(), 2u);
    EXPECT_EQ(confirmed, 1);
    // A parameter of another type leaves the dialogue as it was.
    Open("PreloadMaintenanceDialogue", std::string("61"));
    h.Step();
    // The string "61" is not a MaintenanceParam, so the 200 seconds of the opening before it
    // remain.
    EXPECT_EQ(Node("PreloadMaintenanceDialogue")->GetComponent<PreloadMaintenanceDialogueView>()->ModelView().Time(),
              200);
}

TEST_F(PreloadScreenTest, ThePurchasesClosedPopupsOpenThePreRegistrationPageAndCloseOnlyByTheirCloseButton) {
    GameConfig::PreRegisterHtml = "https://pre.test/register";
    // The list of opened addresses grows over the whole test and is not emptied between screens,
    // so each tap is expected to add exactly one to this running count.
    size_t opened = 0;
    for (const char* name : {"CBTChargeClosed", "PreRegisterAPopupView", "PreRegisterBPopupView"}) {
        ASSERT_TRUE(Open(name, {})) << name;
        // Each pop-up is fetched as ChargeClosedPopupView, although two of the templates name a
        // type of their own: they have to remain kinds of that view.
        auto* view = Node(name)->GetComponent<ChargeClosedPopupView>();
        ASSERT_TRUE(view) << name;
        EXPECT_EQ(view->ViewName(), name);
        EXPECT_EQ(view->ViewPath(), ScreenRegistry::Find(name)->path);
        EXPECT_EQ(view->ViewLayer(), UiLayerEnum::Popup);
        h.Tap(Path(name, "Button"));
        h.StepFrames(2);
        EXPECT_EQ(OpenedAddresses().size(), ++opened) << name;
        EXPECT_EQ(OpenedAddresses().back(), "https://pre.test/register") << name;
        EXPECT_TRUE(ui.Manager().CheckUiExistInStack(name)) << name << " stays open";
        h.Tap(Path(name, "Close"));
        h.StepFrames(2);
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack(name)) << name;
    }
    // Without a configured page the button opens nothing.
    GameConfig::PreRegisterHtml.clear();
    Open("CBTChargeClosed", {});
    h.Tap(Path("CBTChargeClosed", "Button"));
    h.StepFrames(2);
    // The count still stands at 3 from the loop; an empty address must not add an entry.
    EXPECT_EQ(OpenedAddresses().size(), opened);
}

}  // namespace
