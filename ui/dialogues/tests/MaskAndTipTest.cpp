// The masks, the purchase reward entry and the notice tips on the engine harness: real and game time moved by
// stepping frames on the manual clock, taps by path, and the hooks' calls recorded in order.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "net/ChargeManagerEvents.h"
#include "platform/engine/Engine.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TeardownHandlers.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/AsynchronousWaitingMaskView.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/CommonWaitingMaskView.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Trace = std::vector<std::string>;

// Runs the common mask, the template-load mask, the waiting-mask screen, the purchase mask and the
// notice tips against a real UI manager. MaskTest loads the few texts they need and resets their
// static fields afterwards; the fixtures derived from it build one component by hand and fill in
// its fields. Much of the control passes through static events: a test raises one, then looks at
// which nodes are active or at the calls it recorded. Steps in time are chosen to land a little
// before or after a limit, such as 10.2 s for a delay of 10 s.
engine::Node* AddButton(engine::Node* parent, const std::string& name, engine::Vector2 at) {
    engine::Node* node = parent->CreateChild(name);
    node->Rect().anchoredPosition = at;
    node->Rect().sizeDelta = {100, 60};
    node->AddComponent<engine::Image>();
    node->AddComponent<engine::Button>();
    return node;
}

struct MaskTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    Trace events;

    void SetUp() override {
        RegisterUiDialogueTypes();
        testsupport::LoadLanguage(
            {"ui_waiting_too_long=Still waiting\nerror_popup_title=Error\nui_claim=OK\n"
             "store_not_response=The store does not answer"});
        h.Step();
    }
    // Events and instances held in static fields survive the fixture. Without these resets a
    // handler of this test's components could be called in the next one, after they have been
    // destroyed.
    void TearDown() override {
        CommonMask::ResetStaticFields();
        ChargeMaskView::ResetStaticFields();
        CommonNoticeTip::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        ChargeManagerEvents::ResetStaticFields();
        I18N::ResetStaticFields();
    }
    engine::Node* Canvas() { return ui.Layer(UiLayerEnum::Base)->Parent(); }
    // Hands over what was recorded and leaves the trace empty, so a test that loops compares each
    // case with its own calls only.
    Trace Take() { return std::exchange(events, {}); }
};

// ---- the common mask

struct CommonMaskTest : MaskTest {
    CommonMask* mask = nullptr;
    engine::Node* node = nullptr;

    void SetUp() override {
        MaskTest::SetUp();
        // The node is already on the fixture's canvas; only the button, the text and the component
        // are added here.
        node = Canvas()->Find("CommonMask");
        engine::Node* reload = AddButton(node, "Reload", {0, -400});
        engine::Node* text = node->CreateChild("Info");
        mask = node->AddComponent<CommonMask>();
        mask->ReloadButton = reload->GetComponent<engine::Button>();
        mask->NoticeInfoText = text->AddComponent<engine::Text>();
        // The waits below are built around these ten seconds, so changing the value means changing
        // them as well.
        mask->ShowReloadBtnTime = 10.0f;
        ui.Manager().CommonMaskTemplate = mask;
        // Both hooks write into one trace, which makes their order visible. A call with "Saving"
        // and the screens Hud and ArenaView is recorded as "log Saving: Hud ArenaView".
        StartupHooks::DataLogUtilityUploadReloadDataLog = [this](const std::string& info,
                                                                 const std::vector<std::string>& names) {
            std::string line = "log " + info + ":";
            for (const auto& name : names) line += " " + name;
            events.push_back(line);
        };
        StartupHooks::ReloadManagerReload = [this] { events.push_back("reload"); };
    }
    // What the facade does: the node first, then the text.
    void Show(bool show, std::optional<std::string> info = std::nullopt) {
        node->SetActive(show);
        ui.Manager().CommonMask()->SetInfo(info);
    }
    bool ReloadShown() { return node->Find("Reload")->ActiveSelf(); }
    std::string Info() { return node->Find("Info")->GetComponent<engine::Text>()->text; }
};

TEST_F(CommonMaskTest, ShowingAgainKeepsTheDelayAndHidingRestartsIt) {
    Show(true, "Saving");
    EXPECT_EQ(Info(), "Saving");
    EXPECT_FALSE(ReloadShown());
    // With the 4.2 s below this makes 10.2 s since the first showing but only 4.2 s since the
    // second, so the button can appear only if the second call left the delay alone.
    h.StepSeconds(6);
    Show(true, "Still saving");
    EXPECT_EQ(Info(), "Still saving") << "only the text changes";
    h.StepSeconds(4.2);
    EXPECT_TRUE(ReloadShown()) << "the first showing's delay ran on";
    EXPECT_EQ(Info(), "Still saving");

    Show(false);
    Show(true);
    EXPECT_EQ(Info(), "Still waiting") << "no text: the default";
    EXPECT_FALSE(ReloadShown());
    // 9.5 s is short of the delay and 0.7 s more makes 10.2 s, so the delay began anew when the
    // mask was shown again.
    h.StepSeconds(9.5);
    EXPECT_FALSE(ReloadShown()) << "a new delay";
    h.StepSeconds(0.7);
    EXPECT_TRUE(ReloadShown());
}

TEST_F(CommonMaskTest, AHiddenReloadButtonStaysHiddenUntilTheMaskShowsAnew) {
    Show(true);
    h.StepSeconds(2);
    // Raised 2 s into the delay, before the button is due. The 20 s that follow go well past it,
    // so the event has to cancel the pending showing and not just hide the button.
    CommonMask::HideReloadBtnEvent.Invoke();
    h.StepSeconds(20);
    EXPECT_FALSE(ReloadShown());
    Show(false);
    CommonMask::HideReloadBtnEvent.Invoke();
    Show(true);
    h.StepSeconds(10.2);
    EXPECT_TRUE(ReloadShown()) << "a hidden mask does not hear the event";
    // The mask holds its handler on the static event only while it is active: one while shown,
    // none once hidden.
    EXPECT_EQ(CommonMask::HideReloadBtnEvent.Count(), 1u);
    Show(false);
    EXPECT_EQ(CommonMask::HideReloadBtnEvent.Count(), 0u);
}

// A mask still shown when its engine is torn down (the end of a client run, or of a test) is destroyed without
// being disabled: its handler still leaves the static event, so a later raise reaches no freed mask.
TEST(CommonMaskLifetimeTest, AMaskShownWhenItsEngineGoesLeavesNoHandlerOnTheHideEvent) {
    // A plain TEST, since the engine has to be torn down within the test body and a fixture's
    // harness would live until after it. The counts are compared with the one taken before, so
    // handlers that were already there do not matter.
    const testsupport::HandlerCounts counts =
        testsupport::HandlersAcrossTeardown<CommonMask>(CommonMask::HideReloadBtnEvent);
    EXPECT_EQ(counts.enabled, counts.before + 1);
    EXPECT_EQ(counts.after, counts.before);
}

TEST_F(CommonMaskTest, TheReloadButtonLogsTheTextAndTheTopScreensThenReloads) {
    struct Case {
        std::optional<std::string> info;
        std::vector<const char*> screens;
        const char* expected;
    };
    for (const char* name : {"Hud", "ArenaView", "NewTosPopupView"}) ui.AddScreenTemplate(name);
    // The first case opens its screens in the reverse of the order expected in the log, so that
    // line cannot simply repeat the order of opening. The second gives no text and expects the
    // default one to be logged.
    for (const Case& c :
         {Case{"Saving", {"NewTosPopupView", "ArenaView", "Hud"}, "log Saving: Hud ArenaView NewTosPopupView"},
          Case{std::nullopt, {"ArenaView"}, "log Still waiting: ArenaView"}}) {
        SCOPED_TRACE(c.expected);
        // The call after this one covers the Normal and Popup layers. Base needs its own, or a
        // screen left there by the first case would appear in the second one's line.
        ui.Manager().ClearUi(UiLayerEnum::Base);
        ui.Manager().ClearAllNormalAndPopUpView();
        for (const char* name : c.screens) ui.Open(name);
        // Hiding first makes the next showing a new one, with its delay starting from zero; a mask
        // still shown from the last case would only change its text.
        Show(false);
        Show(true, c.info);
        h.StepSeconds(10.2);
        ASSERT_TRUE(ReloadShown());
        h.Tap("UiCanvas/CommonMask/Reload");
        h.Step();
        // The log has to come before the reload.
        EXPECT_EQ(Take(), (Trace{c.expected, "reload"}));
    }
}

// ---- the template-load mask and the waiting-mask screen

TEST_F(MaskTest, TheSpinnerShowsOnlyForLoadsLongerThanTheDelay) {
    engine::Node* circle = ui.WaitingMask()->CreateChild("Circle");
    auto* view = ui.WaitingMask()->AddComponent<AsynchronousWaitingMaskView>();
    view->WaitingCircle = circle;
    view->DelaySeconds = 0.5f;
    ui.AddScreenTemplate("ArenaView");
    ui.AddScreenTemplate("InboxView");
    struct Case {
        const char* screen;
        int latencyFrames;
        bool spinner;
    };
    // The delay of half a second lies between the two latencies, 20 and 60 frames. Each case uses
    // a screen of its own, so that each has a template still to load.
    for (const Case& c : {Case{"ArenaView", 20, false}, Case{"InboxView", 60, true}}) {
        SCOPED_TRACE(c.screen);
        h.SetLatency(std::string(ScreenRegistry::Find(c.screen)->path), c.latencyFrames);
        ui.Manager().ShowUi(c.screen);
        // Checked before any frame is stepped: the mask itself goes up within ShowUi, while its
        // circle waits for the delay.
        EXPECT_TRUE(ui.WaitingMask()->ActiveSelf()) << "touches are blocked from the first frame";
        EXPECT_FALSE(circle->ActiveSelf());
        bool spun = false;
        h.RunUntil(
            [&] {
                // Remembers a spinner seen on any frame, because by the time the wait ends the
                // mask is inactive and the circle can no longer be seen in the hierarchy.
                spun = spun || circle->ActiveInHierarchy();
                return !ui.WaitingMask()->ActiveSelf();
            },
            120);
        EXPECT_EQ(spun, c.spinner);
    }
}

TEST_F(MaskTest, TheWaitingMaskScreenKeepsItsBackKeyChoiceForOtherParameters) {
    AnyDataChangeListener::EnterGameBefore = true;
    h.Content().Put(std::string(ScreenRegistry::Find("WaitingMask")->path),
                    dialoguetest::TemplateText("WaitingMask", "CommonWaitingMaskView", nlohmann::json::object(),
                                               nlohmann::json::array()));
    // Also used on a screen that is already shown, where it hands over the next parameter; the
    // component returned is read right afterwards.
    auto open = [&](std::any param) {
        ui.Manager().ShowUi("WaitingMask", std::move(param));
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("WaitingMask"); }, 30);
        return ui.Layer(UiLayerEnum::Popup)->Find("WaitingMask")->GetComponent<CommonWaitingMaskView>();
    };
    struct Step {
        std::any param;
        bool canClose;
    };
    CommonWaitingMaskView* screen = nullptr;
    // The steps build on one another. A bool sets the choice and an empty parameter sets it to
    // false, while 5 and "x" leave it as it was: true after the first step, false after the fifth.
    for (const Step& s :
         {Step{std::any(true), true}, Step{std::any(5), true}, Step{std::any(), false}, Step{std::any(true), true},
          Step{std::any(false), false}, Step{std::any(std::string("x")), false}})
        EXPECT_EQ((screen = open(s.param))->CanBeClosedByEscapeBtn(), s.canClose);
    // The last step left the choice at false, so the back key must not close the screen. The same
    // key closes it below, once true has been passed.
    h.BackKey();
    h.Step();
    EXPECT_TRUE(screen->GetNode()->ActiveSelf()) << "the back key leaves it";
    open(std::any(true));
    h.BackKey();
    h.Step();
    EXPECT_FALSE(screen->GetNode()->ActiveSelf());

    open(std::any());
    CommonWaitingMaskView::CloseWaitingMaskViewEvent.Invoke();
    // No frame lies between the event and this check, so the screen has to close within the call,
    // even though the empty parameter bars the back key.
    EXPECT_FALSE(screen->GetNode()->ActiveSelf());
    EXPECT_EQ(CommonWaitingMaskView::CloseWaitingMaskViewEvent.Count(), 0u) << "left when it closed";
}

// ---- the purchase mask

struct ChargeMaskTest : MaskTest {
    ChargeMaskView* view = nullptr;
    engine::Node* panel = nullptr;

    void SetUp() override {
        MaskTest::SetUp();
        engine::Node* root = Canvas()->CreateChild("ChargeMask");
        panel = root->CreateChild("Panel");
        // The view sits on the root and only this child is switched on and off. The root stays
        // active, so the view goes on hearing the events that open the panel while the panel is
        // hidden.
        panel->SetActive(false);
        view = root->AddComponent<ChargeMaskView>();
        view->Mask = panel;
    }
};

TEST_F(ChargeMaskTest, EveryOutcomeButAPaymentClosesThePanel) {
    EXPECT_EQ(ChargeMaskView::Instance.Get(), view);
    struct Case {
        std::string name;
        std::function<void()> raise;
        bool open;
    };
    // The last value of a row is whether the panel is still up after the event. Besides a payment,
    // a deferred purchase keeps it up as well.
    std::vector<Case> cases = {
        {"server confirmed", [] { ViewRespondListener::PlatformChargeSuccessEvent.Invoke(); }, false},
        {"purchase failed", [] { ViewRespondListener::ChargeFailEvent.Invoke(); }, false},
        {"offer bought", [] { ViewRespondListener::OtpBuySuccessEvent.Invoke(); }, false},
        {"banned", [] { ChargeManagerEvents::BanChargeEvent.Invoke(); }, false},
        {"no store record", [] { ChargeManagerEvents::NoStoreResponseAction.Invoke(); }, false},
        {"paid", [] { ChargeManagerEvents::PurchaseStatusEvent.Invoke(PurchaseState::Purchased, "", ""); }, true},
        {"store failed", [] { ChargeManagerEvents::PurchaseStatusEvent.Invoke(PurchaseState::PurchaseFail, "e", ""); },
         false},
        {"cancelled", [] { ChargeManagerEvents::PurchaseStatusEvent.Invoke(PurchaseState::Cancelled, "", ""); }, false},
        {"deferred", [] { ChargeManagerEvents::PurchaseStatusEvent.Invoke(PurchaseState::Deferred, "", ""); }, true},
    };
    // Adds eleven rows, from -1 to 9, so that closing the panel is shown not to depend on the kind
    // of alert.
    for (int type = -1; type <= 9; ++type)
        cases.push_back({"alert " + std::to_string(type),
                         [type] {
                             ChargeManagerEvents::ShowChargeLimitInfoEvent.Invoke(
                                 static_cast<GdsEnumUserAlertType>(type), {"limit"});
                         },
                         false});
    Trace tips;
    // The handler writes to the local list by reference, so it has to be removed by its token
    // before the list goes out of scope.
    auto tipToken = CommonNoticeTip::ShowNoticeTipAction.Add(
        [&](const std::string& text, bool isLowLayer) { tips.push_back(text + (isLowLayer ? " (low)" : "")); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens the panel anew for each row, so a closed panel afterwards is the work of that
        // row's event alone.
        ChargeManagerEvents::PurchaseMaskAction.Invoke();
        ASSERT_TRUE(panel->ActiveSelf());
        c.raise();
        EXPECT_EQ(panel->ActiveSelf(), c.open);
    }

    // One entry for all twenty rows: the others close the panel without a tip.
    EXPECT_EQ(tips, Trace{"The store does not answer"}) << "only the missing store record says why";
    CommonNoticeTip::ShowNoticeTipAction.Remove(tipToken);

    // A purchase state outside the handled groups is only noted, at debug level and with the
    // state's name at the end of the text.
    testsupport::LogCapture log;
    ChargeManagerEvents::PurchaseStatusEvent.Invoke(PurchaseState::GameServiceSuccess, "", "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "返回的状态不在三大类内:GameServiceSuccess"));

    // Inactive: it hears nothing.
    view->GetNode()->SetActive(false);
    ChargeManagerEvents::PurchaseMaskAction.Invoke();
    EXPECT_FALSE(panel->ActiveSelf());
    // Called directly, the method works on an inactive view too. The failure event raised next
    // would close the panel if it were heard, so a panel still up shows that the handlers have
    // left.
    view->OpenWaitPanel();
    ViewRespondListener::ChargeFailEvent.Invoke();
    EXPECT_TRUE(panel->ActiveSelf());
    ChargeMaskView::ResetStaticFields();
    EXPECT_EQ(ChargeMaskView::Instance.Get(), nullptr);
}

TEST_F(ChargeMaskTest, ABanOpensTheOneButtonDialogueAndClosedPurchasesTheirPopup) {
    // The two screens are stored in different places: the dialogue with the loaded content, the
    // closed-purchases pop-up with the built-in resources.
    h.Content().Put(std::string(ScreenRegistry::Find("CommonDialogue")->path),
                    dialoguetest::DialogueTemplate("CommonDialogue", "CommonDialogue"));
    ui.AddBuiltinScreenTemplate("CBTChargeClosed");
    ChargeManagerEvents::ChargeBanErrorEvent.Invoke("Banned for 3 days");
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("CommonDialogue"); }, 30));
    engine::Node* dialogue = ui.Layer(UiLayerEnum::Popup)->Find("CommonDialogue");
    auto text = [&](const char* path) { return dialogue->Find(path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Title"), "Error");
    EXPECT_EQ(text("Contents"), "Banned for 3 days");
    EXPECT_EQ(text("Button/Label"), "OK");
    // With one button in use, the node "Button" is on and the second button, the close button and
    // the FAQ entry are off. The template creates them all, so the dialogue has to switch them.
    EXPECT_TRUE(dialogue->Find("Button")->ActiveSelf());
    EXPECT_FALSE(dialogue->Find("Button1")->ActiveSelf());
    EXPECT_FALSE(dialogue->Find("CloseBtn")->ActiveSelf());
    EXPECT_FALSE(dialogue->Find("FAQ")->ActiveSelf());

    // Puts the panel up first; otherwise finding it closed after the limit event would prove
    // nothing.
    ChargeManagerEvents::PurchaseMaskAction.Invoke();
    ChargeManagerEvents::LimitChargeEvent.Invoke();
    EXPECT_FALSE(panel->ActiveSelf());
    h.Step();
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("CBTChargeClosed")) << "from the built-in resources";
}

// ---- the notice tips

struct NoticeTipTest : MaskTest {
    CommonNoticeTip* tip = nullptr;
    engine::Node* content = nullptr;
    // Red, green and blue all differ, so mixed-up channels would show in the comparisons below.
    const engine::Color colour{0.2f, 0.4f, 0.6f, 1.0f};

    void SetUp() override {
        MaskTest::SetUp();
        engine::Node* root = Canvas()->CreateChild("Tips");
        // Kept inactive while it is built. The component is added and its fields are filled before
        // the root is switched on, so it is first enabled with everything in place.
        root->SetActive(false);
        content = root->CreateChild("Content");
        // The model for new tips is a sibling of the content node and inactive, so it does not
        // turn up among the shown tips.
        engine::Node* prototype = root->CreateChild("TipItem");
        prototype->SetActive(false);
        auto* item = prototype->AddComponent<CommonNoticeTipItem>();
        item->BackgroundImage = prototype->AddComponent<engine::Image>();
        item->ContentText = prototype->CreateChild("Text")->AddComponent<engine::Text>();
        item->SetColor(colour);
        tip = root->AddComponent<CommonNoticeTip>();
        tip->TipTemplates = item;
        tip->TipContent = content;
        tip->MaxCount = 2;
        tip->ShowInterval = 0.5f;
        tip->MoveY = 100.0f;
        tip->StayTime = 1.0f;
        root->SetActive(true);
        h.Step();
    }
    // Lists the tips in child order, which puts the oldest first. A node queued for destruction
    // can still hang under its parent, so it is left out explicitly.
    Trace Shown(engine::Node* parent) {
        Trace texts;
        for (engine::Node* child : parent->Children())
            if (auto* item = child->GetComponent<CommonNoticeTipItem>();
                item && child->ActiveSelf() && !child->DestroyQueued())
                texts.push_back(item->ContentText->text);
        return texts;
    }
};

TEST_F(NoticeTipTest, TipsWaitTheirTurnAndAFullQueueDropsTheRest) {
    CommonNoticeTip::ShowNotice("a");
    h.Step();
    EXPECT_EQ(Shown(content), Trace{"a"});
    // Offered while "a" is in its first second: they wait; the queue holds two.
    CommonNoticeTip::ShowNotice("b");
    CommonNoticeTip::ShowNotice("c");
    CommonNoticeTip::ShowNotice("d");
    // Each tip lasts about two seconds and the next one starts halfway through: "a" from 0 to 2,
    // "b" from 1 to 3, "c" from 2 to 4. The checks at 0.9, 1.1, 2.1, 3.2 and 5.2 s keep clear of
    // those moments.
    h.StepSeconds(0.9);
    EXPECT_EQ(Shown(content), Trace{"a"});
    h.StepSeconds(0.2);
    EXPECT_EQ(Shown(content), (Trace{"a", "b"})) << "after the first second of \"a\"";
    h.StepSeconds(1.0);
    EXPECT_EQ(Shown(content), (Trace{"b", "c"})) << "\"a\" went at the end of its fade";
    h.StepSeconds(1.1);
    EXPECT_EQ(Shown(content), Trace{"c"}) << "\"d\" was dropped: nothing follows \"b\"";
    h.StepSeconds(2.0);
    EXPECT_EQ(Shown(content), Trace{});
}

TEST_F(NoticeTipTest, ATipRisesThenFadesInItsOwnColour) {
    CommonNoticeTip::ShowNoticeTipAction.Invoke("low", true);
    h.Step();
    engine::Node* base = UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Base);
    ASSERT_EQ(Shown(base), Trace{"low"}) << "on the Base layer's root";
    EXPECT_EQ(Shown(content), Trace{});
    // A new tip is added as the layer's last child, after whatever the layer already holds.
    engine::Node* node = base->Children().back();
    auto* item = node->GetComponent<CommonNoticeTipItem>();
    h.StepSeconds(0.95);
    // At 0.95 s the rise is all but done, so the height is compared with MoveY within a small
    // margin.
    EXPECT_NEAR(node->Rect().LocalPosition().y, 100.0f, 0.2f);
    EXPECT_EQ(item->SetColor(), colour) << "the fade starts after a second";
    // Brings the tip to 1.5 s, the middle of its fade. The alpha is only bounded, not fixed to one
    // half, so the test does not depend on the curve of the fade.
    h.StepSeconds(0.55);
    const engine::Color half = item->SetColor();
    EXPECT_FLOAT_EQ(half.r, colour.r);
    EXPECT_FLOAT_EQ(half.g, colour.g);
    EXPECT_FLOAT_EQ(half.b, colour.b);
    EXPECT_GT(half.a, 0.05f);
    EXPECT_LT(half.a, 0.95f);
    EXPECT_EQ(item->BackgroundImage->color, half) << "background and text together";
    h.StepSeconds(0.6);
    EXPECT_EQ(Shown(base), Trace{});

    // Without an active tip component nobody hears the entry.
    tip->GetNode()->SetActive(false);
    EXPECT_EQ(CommonNoticeTip::ShowNoticeTipAction.Count(), 0u);
    // A tip raised while nobody listens is not kept for later: it must not appear after the
    // component has been switched on again.
    CommonNoticeTip::ShowNotice("lost");
    tip->GetNode()->SetActive(true);
    h.StepSeconds(0.5);
    EXPECT_EQ(Shown(content), Trace{});
}

}  // namespace
