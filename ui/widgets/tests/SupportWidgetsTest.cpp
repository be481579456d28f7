// The support button, the gift-code screen and the small shared widgets, driven by taps on the engine
// harness: native calls and callbacks through the helper stand-in, the gift code through the command pipeline.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/ui/RedPointButton.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/NetCommands.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/render/Renderers.h"
#include "platform/native/AndroidHelper.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/EffectClip.h"
#include "ui/widgets/GiftCodeView.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/UiButtonPendant.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiFingersHoldDefine.h"
#include "ui/widgets/UiHelpShift.h"
#include "ui/widgets/UiSocialWidget.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace support_widgets_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;
using platform::AndroidHelper;

constexpr const char* DeviceId = "device-7f3a";
// Goes in as the account's GEmail and comes out twice in the context, under gcId and gpEmail,
// while the context's own email member stays empty.
constexpr const char* Email = "lena@example.org";

// Common ground for the suites below: one engine, one interface and one scene for each test. Much
// of what the widgets use is static and outlives a fixture, so SetUp prepares it and TearDown
// takes it down again. A derived SetUp calls this one first, because it resets the helper and
// registers the widget and dialogue types.
struct WidgetTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    engine::Node* scene = h.Engine().CreateScene("Widgets")->CreateRoot("Root");
    std::vector<std::string> tips;

    void SetUp() override {
        AndroidHelper::Reset();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        AnyDataChangeListener::EnterGameBefore = true;
        // Each text is its key with a prefix: ui_confirm reads T:ui_confirm. An expectation can so
        // tell a translated text from a raw key that was passed through.
        for (const char* key : {"common_dialogue_title", "cs_mail_app_tip", "ui_nook", "ui_confirm",
                                "cs_mail_content_notice", "cs_mail_subject", "cs_mail_sent_success", "help_body",
                                "error_popup_title", "ui_claim", "error_705"})
            I18N::Dictionary()[key] = std::string("T:") + key;
        // Keeps each notice in order and marks the ones raised with the flag set, so a plain entry
        // in tips also proves that the flag was false.
        CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool low) {
            tips.push_back(text + (low ? " (low)" : ""));
        });
        scene->AddComponent<PlatformAsync>();
        h.Step();
    }
    void TearDown() override {
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::AccountDataInstance.reset();
        // The handler added in SetUp captures this fixture, and the hooks and RequestMethod set by
        // tests capture fixture members or locals. All of them are static, so one left in place
        // could be called by a later test after its target is gone.
        CommonNoticeTip::ShowNoticeTipAction.Clear();
        ViewRespondListener::ResetStaticFields();
        PlatformAsync::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        StartupHooks::Clear();
        I18N::ResetStaticFields();
        EffectClip::ResetStaticFields();
        AndroidHelper::Reset();
    }

    // A screen's template at its registered address (built-in resources for the preloaded ones).
    void PutScreen(const std::string& name, const std::string& text, bool builtIn = false) {
        // An unregistered name fails here. The assertion leaves only this helper, so the calling
        // SetUp runs on, but gtest then skips the test body because a fatal failure was recorded.
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        (builtIn ? h.Resources() : h.Content()).Put(std::string(entry->path), text);
    }
    // The registry decides the layer, so a test names just the screen. The result is null until
    // the screen has been built, and the name itself must be registered because the entry is not
    // checked.
    engine::Node* Screen(const std::string& name) {
        return ui.Layer(ScreenRegistry::Find(name)->layer)->Find(name);
    }
    bool Shown(const std::string& name) {
        engine::Node* node = Screen(name);
        return node && node->ActiveInHierarchy();
    }
    std::string ScreenPath(const std::string& name, const std::string& control) {
        return std::string("UiCanvas/") + UiLayerName(ScreenRegistry::Find(name)->layer) + "/" + name + "/" + control;
    }
    std::string Label(const std::string& name, const std::string& control) {
        return Screen(name)->Find(control)->GetComponent<engine::Text>()->text;
    }
    // Matches only at the start of the method name: helpshift finds helpshiftFAQs but not
    // getHelpshiftNotificationCount, which supplies the unread count. The calls are copied, so a
    // later ClearCalls does not touch a result.
    std::vector<AndroidHelper::Call> CallsOf(const std::string& prefix) {
        std::vector<AndroidHelper::Call> out;
        for (const auto& call : AndroidHelper::Calls())
            if (call.method.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }
};

// ---- Support button.

struct SupportTest : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        PutScreen("PreloadCommonDialogue",
                  dialoguetest::DialogueTemplate("PreloadCommonDialogue", "PreloadCommonDialogue"), true);
        AndroidHelper::SetAnswer("getUniquePsuedoID", DeviceId);
        // The context takes the player id from this stored setting, not from the player data: it
        // is still p-42 when the player is gone.
        h.Engine().GetSettings().SetString(LoginManager::UserIdKey, "p-42");
        auto user = UserData::GetUserDataFromJson(
            R"({"id": "p-42", "nickname": "Lena", "level": 17, "alliance_id": "a-9", "kingdom_id": "k3"})");
        UserDataUpdateManager::UserDataInstance = user;
        auto account = std::make_shared<AccountData>();
        account->GEmail = Email;
        account->FbId = "fb-5";
        UserDataUpdateManager::AccountDataInstance = account;
    }

    // A support button on a node with a button and a red point with its count.
    UiHelpShift* AddSupport(const std::string& name, HelpShiftType type, const std::string& aqId = {}) {
        engine::Node* node = scene->CreateChild(name);
        // Held inactive while it is wired, since activation already reads the unread count and
        // registers the native callbacks. Activated earlier, the component would run without its
        // red point.
        node->SetActive(false);
        node->AddComponent<engine::Button>();
        auto* red = node->AddComponent<RedPointButton>();
        red->RedPoint = node->CreateChild("Red");
        red->Num = node->CreateChild("Num")->AddComponent<engine::Text>();
        auto* support = node->AddComponent<UiHelpShift>();
        support->RedPointButton = red;
        support->ContentText = "help_body";
        support->Type = type;
        support->AqId = aqId;
        node->SetActive(true);
        return support;
    }
    // Folds two states into one string, so a number that is set but not visible reads as hidden
    // and cannot pass for a shown count.
    static std::string Count(const UiHelpShift& support) {
        const RedPointButton* red = support.RedPointButton.Get();
        return red->RedPoint->ActiveSelf() ? red->Num->text : "hidden";
    }
    // Taps the button and confirms in the dialogue; the native argument of the call that follows.
    void TapAndConfirm(const std::string& name) {
        h.Tap("Root/" + name);
        // The dialogue may need some frames to come up, so the tap on Button1 has to wait for it.
        // If it never shows, the assertion ends only this helper; the callers notice by counting
        // the native calls afterwards.
        ASSERT_TRUE(h.RunUntil([&] { return Shown("PreloadCommonDialogue"); }, 30));
        h.Tap(ScreenPath("PreloadCommonDialogue", "Button1"));
        h.Step();
    }
};

// Runs one button of each type through tap, dialogue and confirmation, and reads the argument of
// the native call. Only the method, qaId and text differ between the cases; the other members are
// expected to be the same.
TEST_F(SupportTest, EachTypeOpensItsServiceWithTheContextInOrder) {
    struct Case {
        HelpShiftType type;
        const char* aqId;
        const char* method;
        const char* text;
    };
    // Conversation sends the words given to SetText. The three FAQ types get the same words but
    // send the translated ContentText instead, and the AqId of the last two arrives as qaId, 12
    // and 34 here.
    for (const Case& c : {Case{HelpShiftType::Conversation, "", "helpshiftConversation", "my words"},
                          Case{HelpShiftType::Faqs, "", "helpshiftFAQs", "T:help_body"},
                          Case{HelpShiftType::FaqSection, "12", "helpshiftFAQSection", "T:help_body"},
                          Case{HelpShiftType::SingleFaq, "34", "helpshiftSingleFAQ", "T:help_body"}}) {
        SCOPED_TRACE(c.method);
        // Drops what earlier cases recorded; without this the count of one call below would hold
        // for the first case only.
        AndroidHelper::ClearCalls();
        // Puts each tap more than a second after the last one, as a tap inside that second is
        // ignored.
        h.AdvanceRealTime(2.0);
        UiHelpShift* support = AddSupport(std::string("Support") + c.method, c.type, c.aqId);
        support->SetText("my words");
        h.Tap("Root/Support" + std::string(c.method));
        ASSERT_TRUE(h.RunUntil([&] { return Shown("PreloadCommonDialogue"); }, 30));
        EXPECT_EQ(Label("PreloadCommonDialogue", "Title"), "T:common_dialogue_title");
        EXPECT_EQ(Label("PreloadCommonDialogue", "Contents"), "T:cs_mail_app_tip");
        EXPECT_EQ(Label("PreloadCommonDialogue", "Button0/Label"), "T:ui_nook");
        EXPECT_EQ(Label("PreloadCommonDialogue", "Button1/Label"), "T:ui_confirm");
        EXPECT_FALSE(Screen("PreloadCommonDialogue")->Find("CloseBtn")->ActiveSelf());
        EXPECT_TRUE(CallsOf("helpshift").empty()) << "nothing is sent before the confirmation";
        h.Tap(ScreenPath("PreloadCommonDialogue", "Button1"));
        h.Step();
        auto calls = CallsOf("helpshift");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, c.method);
        // The ordered parser keeps the members as they were written. The plain json type sorts its
        // keys, which would hide a change of order from the comparison below.
        const auto context = nlohmann::ordered_json::parse(*calls[0].argument);
        std::vector<std::string> keys;
        for (const auto& [key, value] : context.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"id", "email", "name", "qaId", "allianceId", "kingdomId",
                                                  "deviceId", "goldPoint", "level", "gcId", "fbId", "gpEmail",
                                                  "text", "tips", "subject"}));
        EXPECT_EQ(context["id"], "p-42");
        EXPECT_EQ(context["email"], "");
        EXPECT_EQ(context["name"], "Lena");
        EXPECT_EQ(context["qaId"], c.aqId);
        EXPECT_EQ(context["allianceId"], "a-9");
        EXPECT_EQ(context["kingdomId"], "k3");
        EXPECT_EQ(context["deviceId"], DeviceId);
        EXPECT_EQ(context["level"], "17");
        EXPECT_EQ(context["gcId"], Email);
        EXPECT_EQ(context["fbId"], "fb-5");
        EXPECT_EQ(context["gpEmail"], Email);
        EXPECT_EQ(context["text"], c.text);
        EXPECT_EQ(context["tips"], "T:cs_mail_content_notice");
        EXPECT_EQ(context["subject"], "T:cs_mail_subject");
        support->GetNode()->SetActive(false);
    }
}

// Calls the static GetContext directly, with no button or dialogue. A missing player or account
// must give empty strings rather than missing members or a failed call, and tips and subject are
// empty on this path too, although the dictionary holds their texts.
TEST_F(SupportTest, WithoutPlayerOrAccountTheirMembersAreEmpty) {
    UserDataUpdateManager::UserDataInstance.reset();
    UserDataUpdateManager::AccountDataInstance.reset();
    const auto context = UiHelpShift::GetContext("q", "t");
    for (const char* key : {"name", "allianceId", "kingdomId", "level", "gcId", "fbId", "gpEmail", "tips", "subject"})
        EXPECT_EQ(context[key], "") << key;
    EXPECT_EQ(context["id"], "p-42") << "the device's stored player id";
    EXPECT_EQ(context["qaId"], "q");
    EXPECT_EQ(context["text"], "t");
}

TEST_F(SupportTest, ASecondTapWithinOneSecondDoesNothing) {
    AddSupport("Support", HelpShiftType::Faqs);
    h.AdvanceRealTime(5.0);
    TapAndConfirm("Support");
    EXPECT_EQ(CallsOf("helpshift").size(), 1u);
    h.AdvanceRealTime(0.5);
    h.Tap("Root/Support");
    h.StepFrames(5);
    EXPECT_FALSE(Shown("PreloadCommonDialogue")) << "0.6 s after the accepted tap";
    // The two halves add up to more than a second since the accepted tap, but only about half a
    // second since the ignored one. The next tap can therefore work only if an ignored tap does
    // not restart the wait.
    h.AdvanceRealTime(0.5);
    TapAndConfirm("Support");
    EXPECT_EQ(CallsOf("helpshift").size(), 2u) << "a second later it works again";
}

// The callbacks are registered once, by the first button to become active, while each button asks
// for its own count on activation. Deactivating a button removes the callbacks even if it never
// held them, so here the first goes deaf when the second is switched off.
TEST_F(SupportTest, OnlyTheFirstActiveButtonHearsTheNativeCallbacksUntilEitherGoes) {
    AndroidHelper::SetAnswer("getHelpshiftNotificationCount", "3");
    UiHelpShift* first = AddSupport("First", HelpShiftType::Conversation);
    UiHelpShift* second = AddSupport("Second", HelpShiftType::Conversation);
    EXPECT_EQ(Count(*first), "3") << "the count when activated";
    EXPECT_EQ(Count(*second), "3");

    // The good message comes first: 5 still standing at the end shows that an object without
    // unreadCount and a text that is not JSON leave the count alone rather than clear it.
    AndroidHelper::Send(UiHelpShift::CountCallback, R"({"unreadCount": 5})");
    AndroidHelper::Send(UiHelpShift::CountCallback, R"({"other": 9})");
    AndroidHelper::Send(UiHelpShift::CountCallback, "not json");
    AndroidHelper::Send(UiHelpShift::EmailCallback, "{}");
    h.Step();
    EXPECT_EQ(Count(*first), "5");
    EXPECT_EQ(Count(*second), "3");
    EXPECT_EQ(tips, (std::vector<std::string>{"T:cs_mail_sent_success"}));

    second->GetNode()->SetActive(false);
    // Zero would change the first button whether it were shown as 0 or hid the red point, so the
    // unchanged 5 proves that nothing arrived.
    AndroidHelper::Send(UiHelpShift::CountCallback, R"({"unreadCount": 0})");
    AndroidHelper::Send(UiHelpShift::EmailCallback, "{}");
    h.Step();
    EXPECT_EQ(Count(*first), "5") << "deactivating the second removed the first's callbacks too";
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(SupportTest, TheLogNeverHoldsTheContext) {
    testsupport::LogCapture log;
    AddSupport("Support", HelpShiftType::Conversation);
    h.AdvanceRealTime(2.0);
    TapAndConfirm("Support");
    // Without a call that was really sent, the two searches below would succeed on a run that did
    // nothing.
    ASSERT_EQ(CallsOf("helpshift").size(), 1u);
    EXPECT_FALSE(log.Contains(DeviceId));
    EXPECT_FALSE(log.Contains(Email));
}

// ---- Gift code.

struct GiftCodeTest : WidgetTest {
    std::vector<Json> sent;
    std::vector<std::string> events;

    void SetUp() override {
        WidgetTest::SetUp();
        RegisterNetCommands();
        UserDataUpdateManager::UserDataInstance = UserData::GetUserDataFromJson(R"({"id": "p", "update_time": 100})");
        UserDataUpdateManager::Time = 100;
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // Takes the place of the network: the request is recorded and the response callback is
        // dropped. A claim therefore stays pending until the test raises the success or failure
        // event itself.
        AbstractCommand::RequestMethod = [this](const std::shared_ptr<AbstractCommand>& command,
                                                AbstractCommand::ResponseCallback) {
            sent.push_back(command->RequestData());
        };
        PutScreen("CommonDialogue", dialoguetest::DialogueTemplate("CommonDialogue", "CommonDialogue"));
        Json fields = {{"GetButton", Ref("Get#engine::Button")},
                       {"InputField", Ref("Input#engine::InputField")},
                       {"WaitPanel", Ref("Wait")},
                       {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
        Json children = Json::array({dialoguetest::Node("Input", Json::array({{{"type", "engine::Image"}},
                                                                               {{"type", "engine::InputField"}}})),
                                     dialoguetest::Button("Get", {0, -300}), dialoguetest::Button("Close", {300, 500}),
                                     dialoguetest::Node("Wait")});
        PutScreen("GiftCodeView", dialoguetest::TemplateText("GiftCodeView", "GiftCodeView", fields, children));
    }
    void Open() {
        ui.Manager().ShowUi("GiftCodeView", {}, true);
        ASSERT_TRUE(h.RunUntil([&] { return Shown("GiftCodeView"); }, 30));
    }
    bool Claimable() { return Screen("GiftCodeView")->Find("Get")->GetComponent<engine::Button>()->interactable; }
    bool Waiting() { return Screen("GiftCodeView")->Find("Wait")->ActiveSelf(); }
    std::string Typed() {
        return Screen("GiftCodeView")->Find("Input")->GetComponent<engine::InputField>()->GetText();
    }
};

// Only the space character counts as blank. Three spaces leave nothing and cannot be claimed, the
// spaces in and around a b are all removed to give ab, while a tab is content and is sent
// unchanged.
TEST_F(GiftCodeTest, OnlyACodeWithMoreThanSpacesCanBeClaimedAndItsSpacesAreDropped) {
    struct Case {
        const char* typed;
        bool claimable;
        const char* sentCode;  // null: nothing sent
    };
    for (const Case& c : {Case{"   ", false, nullptr}, Case{" a b ", true, "ab"}, Case{"X9", true, "X9"},
                          Case{"\t", true, "\t"}}) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        sent.clear();
        Open();
        EXPECT_EQ(Typed(), "") << "every opening starts empty";
        EXPECT_FALSE(Claimable());
        EXPECT_FALSE(Waiting());
        h.TypeText(ScreenPath("GiftCodeView", "Input"), c.typed);
        h.Step();
        EXPECT_EQ(Claimable(), c.claimable);
        if (c.claimable) {
            h.Tap(ScreenPath("GiftCodeView", "Get"));
            h.Step();
        } else {
            // The button is locked, so a tap would prove nothing about the claim itself. Calling
            // Claim directly shows that it refuses a blank code on its own, without the button's
            // help.
            Screen("GiftCodeView")->GetComponent<GiftCodeView>()->Claim();
        }
        if (!c.sentCode) {
            EXPECT_TRUE(sent.empty());
            EXPECT_FALSE(Waiting());
        } else {
            // Asserted, because the lines below index into the list. A request is an array with
            // the command name first and its parameters second.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0][0], "claim_gift_code");
            EXPECT_EQ(sent[0][1]["gift_code"], c.sentCode);
            EXPECT_TRUE(Waiting()) << "until the outcome arrives";
        }
        // Raised even when nothing was sent: an open screen closes on this event whether or not it
        // has a claim pending. It also clears the way for Open in the next round, which would
        // otherwise find the old screen still showing.
        ViewRespondListener::GiftCodeSuccessEvent.Invoke();
        h.Step();
        EXPECT_FALSE(Shown("GiftCodeView")) << "success closes the screen";
        EXPECT_FALSE(Shown("CommonDialogue"));
    }
}

// Raises the failure while the claim is pending. The event carries the finished text, so the
// dialogue shows the message as it was handed over and no result code has to be looked up.
TEST_F(GiftCodeTest, AFailedClaimClosesTheScreenAndShowsTheErrorWithOneButton) {
    Open();
    h.TypeText(ScreenPath("GiftCodeView", "Input"), "CODE");
    h.Step();
    h.Tap(ScreenPath("GiftCodeView", "Get"));
    h.Step();
    ASSERT_TRUE(Waiting());
    // The response routing's text for result code 705.
    ViewRespondListener::GetGiftCodeFailEvent.Invoke(I18N::GetString("error_705"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown("CommonDialogue"); }, 30));
    EXPECT_FALSE(Shown("GiftCodeView"));
    EXPECT_EQ(Label("CommonDialogue", "Title"), "T:error_popup_title");
    EXPECT_EQ(Label("CommonDialogue", "Contents"), "T:error_705");
    EXPECT_TRUE(Screen("CommonDialogue")->Find("Button")->ActiveSelf());
    EXPECT_FALSE(Screen("CommonDialogue")->Find("Button1")->ActiveSelf());
    EXPECT_EQ(Label("CommonDialogue", "Button/Label"), "T:ui_claim");
    EXPECT_FALSE(Screen("CommonDialogue")->Find("CloseBtn")->ActiveSelf());
    EXPECT_FALSE(Screen("CommonDialogue")->Find("FAQ")->ActiveSelf());

    // Closed, the screen no longer hears the outcome events.
    EXPECT_EQ(ViewRespondListener::GetGiftCodeFailEvent.Count(), 0u);
    EXPECT_EQ(ViewRespondListener::GiftCodeSuccessEvent.Count(), 0u);
}

// ---- Small widgets.

TEST_F(WidgetTest, TheAnalyticsButtonRecordsOnlyWhenSetAndWhileActive) {
    std::vector<std::string> records;
    StartupHooks::DataLogUtilityCustomEventDataLog = [&](const std::string& name,
                                                         const std::optional<std::string>& value) {
        records.push_back(name + "=" + value.value_or("(none)"));
    };
    for (bool send : {true, false}) {
        records.clear();
        engine::Node* node = scene->CreateChild(send ? "Send" : "Quiet");
        node->SetActive(false);
        node->AddComponent<engine::Button>();
        auto* pendant = node->AddComponent<UiButtonPendant>();
        pendant->OnClickSendDataLog = send;
        pendant->EventName = "shop_open";
        pendant->EventValue = "3";
        node->SetActive(true);
        h.Tap(std::string("Root/") + node->Name());
        h.Step();
        EXPECT_EQ(records, send ? std::vector<std::string>{"shop_open=3"} : std::vector<std::string>{});
        node->SetActive(false);
        // A tap would not reach an inactive node, so the click is raised on the button directly.
        // The list still holds the record of the first tap, hence the expected size of one rather
        // than zero when sending is on.
        node->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(records.size(), send ? 1u : 0u) << "inactive, the click records nothing";
    }
}

// Cafe goes to the native helper and ignores DomainUrl; Facebook opens DomainUrl and makes no such
// native call. Each round checks both sides, so a type that did both would fail.
TEST_F(WidgetTest, TheSocialButtonOpensTheNativeHomeOrTheAddress) {
    for (SocialEnum type : {SocialEnum::Cafe, SocialEnum::Facebook}) {
        AndroidHelper::ClearCalls();
        const size_t opened = h.Engine().GetApplication().OpenedAddresses().size();
        engine::Node* node = scene->CreateChild(type == SocialEnum::Cafe ? "Cafe" : "Facebook");
        node->SetActive(false);
        auto* social = node->AddComponent<UiSocialWidget>();
        social->SocialButton = node->AddComponent<engine::Button>();
        social->SocialType = type;
        social->DomainUrl = "https://social.example.org/game";
        node->SetActive(true);
        h.Tap(std::string("Root/") + node->Name());
        h.Step();
        const auto& addresses = h.Engine().GetApplication().OpenedAddresses();
        if (type == SocialEnum::Cafe) {
            EXPECT_EQ(AndroidHelper::CallCount("showSocialHome"), 1u);
            EXPECT_EQ(addresses.size(), opened);
        } else {
            EXPECT_EQ(AndroidHelper::CallCount("showSocialHome"), 0u);
            ASSERT_EQ(addresses.size(), opened + 1);
            EXPECT_EQ(addresses.back(), "https://social.example.org/game");
        }
    }
}

// The lock follows the current touches: on with a finger over the panel, off when it lifts, and
// still off for a finger that touches only the scene. Each change of touch is followed by a frame
// before the flag is read.
TEST_F(WidgetTest, TheFingerGuardLocksTheCameraWhileATouchIsOnTheInterface) {
    engine::Node* camera = scene->CreateChild("Camera");
    auto* controller = camera->AddComponent<engine::TouchInputController>();
    engine::Node* guardNode = scene->CreateChild("Guard");
    guardNode->AddComponent<UiFingersHoldDefine>()->TouchInputController = controller;
    engine::Node* panel = ui.Layer(UiLayerEnum::Base)->CreateChild("Panel");
    panel->AddComponent<engine::Image>();
    h.Step();
    auto& input = h.Engine().GetInput();
    const std::string panelPath = std::string("UiCanvas/") + UiLayerName(UiLayerEnum::Base) + "/Panel";

    input.InjectTouchDown(h.ScreenCentre(panelPath), 0);
    h.Step();
    EXPECT_TRUE(controller->IsInputOnLockedArea) << "a finger on the panel";
    input.InjectTouchUp(h.ScreenCentre(panelPath), 0);
    h.Step();
    EXPECT_FALSE(controller->IsInputOnLockedArea) << "no finger";
    input.InjectTouchDown({5, 5}, 0);
    h.Step();
    EXPECT_FALSE(controller->IsInputOnLockedArea) << "a finger on the scene only";
}

// Refresh computes the area at once, but the shader is loaded over later frames and cached for all
// clips. The renderer keeps its old shader until the load ends and is then updated without a
// second Refresh.
TEST_F(WidgetTest, EffectClipPutsTheVisibleAreaOnEveryRendererWithAMaterial) {
    h.Content().Put(EffectClip::ShaderAddress, R"({"name": "Clip/Effect", "properties": ["_Area"]})");
    engine::Node* list = scene->CreateChild("List");
    list->Rect().sizeDelta = {200, 100};
    list->Rect().anchoredPosition = {50, 20};
    auto* clip = list->AddComponent<EffectClip>();
    auto* withMaterial = list->CreateChild("Fx")->AddComponent<engine::ParticleSystemRenderer>();
    withMaterial->SetSharedMaterial(std::make_shared<engine::Material>("Particles/Add", "Spark"));
    auto* without = list->CreateChild("Bare")->AddComponent<engine::ParticleSystemRenderer>();
    clip->RenderList = {withMaterial, without};

    clip->Refresh(list->Rect());
    const engine::Vector4 area = clip->PropertyBlock().GetVector(EffectClip::AreaProperty);
    const auto corners = list->Rect().GetWorldCorners();
    EXPECT_EQ(area, (engine::Vector4{corners[0].x, corners[0].y, corners[2].x, corners[2].y}));
    // A size of 200 by 100 centred on 50, 20: x runs from 50 - 100 = -50 to 50 + 100 = 150, and y
    // from 20 - 50 = -30 to 20 + 50 = 70. Corner 0 holds the two minima and corner 2 the two
    // maxima.
    EXPECT_EQ(area, (engine::Vector4{-50, -30, 150, 70}));
    EXPECT_EQ(withMaterial->SharedMaterial()->shaderName, "Particles/Add") << "the shader has not loaded yet";
    ASSERT_TRUE(h.RunUntil([&] { return EffectClip::CachedShader() != nullptr; }, 10));
    EXPECT_EQ(withMaterial->SharedMaterial()->shaderName, "Clip/Effect");
    engine::MaterialPropertyBlock block;
    withMaterial->GetPropertyBlock(block);
    EXPECT_EQ(block.GetVector(EffectClip::AreaProperty), area);
    EXPECT_FALSE(without->HasPropertyBlock()) << "a renderer without a material is left alone";

    // With the cache filled a second clip is served at once; the soft reload forgets the shader.
    auto* other = scene->CreateChild("Other")->AddComponent<engine::ParticleSystemRenderer>();
    other->SetSharedMaterial(std::make_shared<engine::Material>("Particles/Add", "Smoke"));
    auto* secondClip = scene->CreateChild("Clip2")->AddComponent<EffectClip>();
    secondClip->RenderList = {other};
    // No frame runs between this call and the check below, so the shader is swapped inside the
    // call.
    secondClip->Refresh(list->Rect());
    EXPECT_EQ(other->SharedMaterial()->shaderName, "Clip/Effect");
    EffectClip::ResetStaticFields();
    EXPECT_EQ(EffectClip::CachedShader(), nullptr);
}

TEST_F(WidgetTest, ALabelButtonGreysItsBackgroundAndLocksItsButton) {
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    engine::Node* node = scene->CreateChild("LabelButton");
    auto* labelButton = node->AddComponent<LabelButton>();
    labelButton->Btn = node->AddComponent<engine::Button>();
    labelButton->Bg = node->CreateChild("Bg")->AddComponent<engine::Image>();
    labelButton->SetText("Go");
    EXPECT_EQ(labelButton->Text(), "") << "without a label";
    labelButton->Label = node->CreateChild("Label")->AddComponent<engine::Text>();
    labelButton->SetText("Go");
    EXPECT_EQ(labelButton->Text(), "Go");

    labelButton->SetGray(true);
    labelButton->SetInteractable(false);
    // The grey material is loaded by path, so it is given some frames to arrive; taking it away
    // again needs none.
    h.StepFrames(3);
    ASSERT_NE(labelButton->Bg->material, nullptr);
    EXPECT_EQ(labelButton->Bg->material->name, "UiGray");
    EXPECT_FALSE(labelButton->Btn->interactable);
    labelButton->SetGray(false);
    EXPECT_EQ(labelButton->Bg->material, nullptr);
}

TEST_F(WidgetTest, ALabelPairWithoutAValueLabelSetsOnlyTheName) {
    auto* pair = scene->CreateChild("Pair")->AddComponent<NameValueLabel>();
    pair->NameLabel = pair->GetNode()->CreateChild("Name")->AddComponent<engine::Text>();
    // ValueLabel is left unset, so the value 120 has nowhere to go and must be skipped without
    // stopping the name.
    pair->SetContent("Attack", "120");
    EXPECT_EQ(pair->NameLabel->text, "Attack");
}

}  // namespace

}  // namespace support_widgets_test
