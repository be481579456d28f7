// The pass screens on the engine harness: the welfare hub's pass tab with its blocks, the offer pop-up with its
// choice of pass, its purchase and its feedback answers, the expiry tip with its texts and jump, and the HUD
// button; purchases go through the native stand-in of the store.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/billing/ChargeManager.h"
#include "features/shop/pass/PassAdPopupView.h"
#include "features/shop/pass/PassExpireTipPopupView.h"
#include "features/shop/pass/PassHudButton.h"
#include "features/shop/pass/PassView.h"
#include "features/shop/pass/tests/PassFixture.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/native/AndroidHelper.h"
#include "startup/boot/StartupHooks.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using namespace pass_test;

// One block of the pass tab for the pass, its nodes under "<id>/".
Json Block(const std::string& id) {
    // A reference is a node path, then "#" and the component type where a component and not the
    // node is meant. The paths must match the names that BlockNodes builds for the same id.
    const std::string p = id + "/";
    return Json{{"PassId", id},
                {"CostPassButton", Ref(p + "Buy#engine::Button")},
                {"ExtendPassButton", Ref(p + "Extend#engine::Button")},
                {"PriceText", Ref(p + "Price#engine::Text")},
                {"DisActivePanel", Ref(p + "Off")},
                {"CollectButton", Ref(p + "Collect#engine::Button")},
                {"MoreThanOneDayPanel", Ref(p + "More")},
                {"ActiveLastTimeText", Ref(p + "More/Days#engine::Text")},
                {"LessOneDayPanel", Ref(p + "Less")},
                {"ShowTimeText", Ref(p + "Less/Time#ShowTimeText")}};
}
// Days sits under More and Time under Less, so hiding a panel hides its text as well. Extend and
// Collect stand outside the panels and have to be switched on their own.
Json BlockNodes(const std::string& id) {
    return Node(id, Json::array(),
                {ButtonNode("Buy"), ButtonNode("Extend"), Label("Price"), Node("Off"), ButtonNode("Collect"),
                 Node("More", Json::array(), Json::array({Label("Days")})),
                 Node("Less", Json::array(), Json::array({Countdown("Time")}))});
}
std::string PassTabTemplate() {
    // Json::array keeps a single component a list, as braces round one Json value may be read as a
    // copy of that value. Only "gold" and "food" get blocks; "iron" is in the table but not on the
    // tab.
    return Template(Node("PassTab",
                         Json::array({Component("PassView", {{"PassViewSettings", {Block("gold"), Block("food")}}})}),
                         {BlockNodes("gold"), BlockNodes("food")}));
}
// A screen's frame: its component on a root stretched over the layer.
std::string ScreenFrame(const std::string& name) {
    // The screen's name serves as both node name and component type, so it must be the name the
    // component was registered under.
    Json root = Node(name, Json::array({Component(name)}));
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return Template(root);
}
std::string AdContent() {
    // The item component sits on the content's root and its references start from there, which is
    // why the tests can find "Price" or "Buy" directly below the content.
    return Template(Node("Content",
                         Json::array({Component("PassAdPopupItem", {{"CloseButtons", {Ref("Close#engine::Button")}},
                                                                    {"PriceText", Ref("Price#engine::Text")},
                                                                    {"CostButton", Ref("Buy#engine::Button")}})}),
                         {ButtonNode("Close"), Label("Price"), ButtonNode("Buy")}));
}
std::string ExpireContent() {
    return Template(
        Node("Content",
             Json::array({Component("PassExpireTipPopupItem", {{"CloseButtons", {Ref("Close#engine::Button")}},
                                                               {"JumpToViewButton", Ref("Jump#engine::Button")},
                                                               {"TitleText", Ref("Title#engine::Text")},
                                                               {"TipTopText", Ref("Top#engine::Text")},
                                                               {"TipBottomText", Ref("Bottom#engine::Text")},
                                                               {"ButtonText", Ref("Jump/Label#engine::Text")}})}),
             {ButtonNode("Close"), Label("Title"), Label("Top"), Label("Bottom"), [] {
                  // ButtonNode takes no children, so the label is added afterwards. Node has
                  // already made "children" an array, which push_back needs.
                  Json jump = ButtonNode("Jump");
                  jump["children"].push_back(Label("Label"));
                  return jump;
              }()}));
}

class PassScreensTest : public PassFixture {
protected:
    void SetUp() override {
        PassFixture::SetUp();
        Connect();
        UseCommonMask();
        platform::AndroidHelper::Reset();
        PlatformAsync::packageName = "pawnline.test";
        ChargeManager::CreateChargeManager("p1", "");
        StoreReports();
        // Every pass has content for both pop-ups, so whichever pass the view chooses can be
        // shown.
        for (const char* id : {"gold", "food", "iron"}) {
            h.Content().Put(std::string("Wharf/Prefabs/PassAd_") + id, AdContent());
            h.Content().Put(std::string("Wharf/Prefabs/PassExpire_") + id, ExpireContent());
        }
        h.Content().Put(RegisteredViewPath(PassAdPopupView::Name), ScreenFrame(PassAdPopupView::Name));
        h.Content().Put(RegisteredViewPath(PassExpireTipPopupView::Name), ScreenFrame(PassExpireTipPopupView::Name));
        ui->AddScreenTemplate(WharfViewIps::ViewName);
        StartupHooks::DataLogUtilityCustomEventDataLog = [this](const std::string& name,
                                                                const std::optional<std::string>& value) {
            events.push_back(name + " " + value.value_or("-"));
        };
    }
    // The hook, the charge manager, the native callbacks, the package name and the product table
    // are all static. Each is emptied so that no purchase, price or handler reaches the next test.
    void TearDown() override {
        StartupHooks::DataLogUtilityCustomEventDataLog = nullptr;
        ChargeManager::ResetStaticFields();
        ChargeManager::Instance.reset();
        ChargeManagerEvents::ResetStaticFields();
        PlatformAsync::NativeCallbacks.clear();
        PlatformAsync::packageName.clear();
        platform::AndroidHelper::Reset();
        PassFixture::TearDown();
        GdsManager::IdSkuDictionary.clear();
    }
    // The products of the three passes in the product table, reported by the store.
    static void StoreReports() {
        // The store knows a product as the package name, a dot and the product id, such as
        // "pawnline.test.sku_gold". The price text "$gold" contains the pass id, so a label shows
        // at once which product it was filled from.
        Json details = Json::object();
        for (const char* id : {"gold", "food", "iron"}) {
            const std::string sku = std::string("sku_") + id;
            GdsManager::IdSkuDictionary.insert_or_assign(
                sku,
                std::make_shared<GdsSku>(Json{{"id", sku}, {"name", sku}, {"price", 5}, {"output", Json::array()}}));
            details["pawnline.test." + sku] = {{"price", std::string("$") + id}, {"title", id}, {"description", id}};
        }
        // Looked up with at(), which throws if the charge manager hasn't registered the callback
        // yet.
        PlatformAsync::NativeCallbacks.at("androidProductDetails")(Json{{"status", 15}, {"details", details}}.dump());
        // Calls made during the setup are forgotten, so Purchases sees only what the test itself
        // started.
        platform::AndroidHelper::ClearCalls();
    }
    // The store ids of the purchases started at the native side.
    static std::vector<std::string> Purchases() {
        // A purchase call without an argument or a sku still adds an empty string, so an
        // unexpected purchase shows up in the comparison instead of vanishing.
        std::vector<std::string> bought;
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method == "androidPurchase")
                bought.push_back(Json::parse(call.argument.value_or("{}")).value("sku", ""));
        return bought;
    }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    engine::Node* Popup(const std::string& name) { return ui->Layer(UiLayerEnum::Popup)->Find(name); }
    // The instantiated content of an open pop-up: its one child.
    engine::Node* Content(const std::string& name, const std::string& path = "") {
        // Null for a pop-up that is absent, hidden or without content; callers that go on to use
        // the node should check it first, as TapNode does.
        engine::Node* root = Popup(name);
        if (!root || !Shown(root) || root->Children().empty()) return nullptr;
        engine::Node* content = root->Children().front();
        return path.empty() ? content : content->Find(path);
    }
    void OpenAd(std::optional<std::string> passId, bool forced, std::optional<std::string> feedbackId) {
        // Without a feedback id FeedBackInfo stays null, which is the case of an offer that owes
        // the server no answer. The frames after ShowUi leave time for the content to be loaded
        // and placed in the frame.
        auto ips = std::make_shared<PassAdPopupViewIps>();
        ips->PassId = std::move(passId);
        ips->ForcePopup = forced;
        if (feedbackId) ips->FeedBackInfo = std::make_shared<FeedbackParam>(FeedbackParam{*feedbackId, "hud"});
        ui->Manager().ShowUi(PassAdPopupView::Name, ips);
        h.StepFrames(6);
    }
    std::shared_ptr<WharfViewIps> HubParam() {
        testsupport::TestScreen* hub = ui->Screen(WharfViewIps::ViewName);
        return hub && Shown(hub->GetNode()) ? UiViewParam::ParamAs<WharfViewIps>(hub->LastParam) : nullptr;
    }
    // The answers stand in the order of the server's request list, so a comparison checks their
    // sequence as well as their number.
    std::vector<bool> FeedbackAnswers() const {
        std::vector<bool> answers;
        for (const auto& request : server.Requests())
            if (request.name == "feedback_choice") answers.push_back(request.parameters["is_accept"].get<bool>());
        return answers;
    }

    std::vector<std::string> events;  // the custom analytics entries, "<name> <value>"
};

// ---- The pass tab.

TEST_F(PassScreensTest, ThePassTabShowsTheDaysLeftOrTheLastDaysCountdownAndTheCollectButtonOnlyWhenReady) {
    auto parsed = engine::Template::Parse(PassTabTemplate(), "PassTab");
    // One tab serves all the cases: Hold changes the player and the refresh event makes the same
    // blocks draw themselves anew, so panels left over from the case before would be noticed.
    engine::Node* tab = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Normal), "PassTab");
    struct Case {
        int64_t left;     // the remaining time of "gold"
        int64_t collect;  // its collect time
        bool more;        // the more-than-one-day panel, else the countdown panel
        const char* days;
        bool collectShown;
    };
    const int64_t now = B + 2 * Day + 100;
    // Exactly one day left still counts as the last day and shows the countdown; one second more
    // gives "2", as days are rounded up, while five full days give "5". The current reward
    // interval began 100 s before now, at B + 2 days: a collection 50 s ago lies inside it and
    // hides the button, one at B + 2 days - 1 belongs to the interval before and leaves it shown.
    for (const Case& c : {Case{Day, 0, false, "", true}, Case{Day + 1, now - 50, true, "2", false},
                          Case{5 * Day, B + 2 * Day - 1, true, "5", true}}) {
        Hold(Json{{"gold", {{"begin_time", B}, {"end_time", now + c.left}, {"collect_time", c.collect}}}}, now);
        ViewRespondListener::PassRefreshAction.Invoke();
        h.StepFrames(1);
        SCOPED_TRACE(c.left);
        EXPECT_EQ(Shown(tab->Find("gold/More")), c.more);
        EXPECT_EQ(Shown(tab->Find("gold/Less")), !c.more);
        if (c.more) {
            EXPECT_EQ(TextOf(tab->Find("gold/More/Days")), c.days);
        }
        EXPECT_EQ(Shown(tab->Find("gold/Collect")), c.collectShown);
        EXPECT_TRUE(Shown(tab->Find("gold/Extend")));
        EXPECT_FALSE(Shown(tab->Find("gold/Buy")));
        EXPECT_FALSE(Shown(tab->Find("gold/Off")));
        // The price stays filled in for a running pass too, where it goes with the extend button.
        EXPECT_EQ(TextOf(tab->Find("gold/Price")), "$gold");
    }
    // "food" never bought: the buy button on the not-active panel.
    EXPECT_TRUE(Shown(tab->Find("food/Off")));
    EXPECT_TRUE(Shown(tab->Find("food/Buy")));
    EXPECT_FALSE(Shown(tab->Find("food/Extend")));
    EXPECT_FALSE(Shown(tab->Find("food/Collect")));
    EXPECT_FALSE(Shown(tab->Find("food/More")));
    EXPECT_FALSE(Shown(tab->Find("food/Less")));
    EXPECT_EQ(TextOf(tab->Find("food/Price")), "$food");
}

TEST_F(PassScreensTest, ThePassTabBuysOncePerPressAfterBeingShownAgainAndCollectsBehindTheMask) {
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 5 * Day}}}}, B + 10);
    auto parsed = engine::Template::Parse(PassTabTemplate(), "PassTab");
    engine::Node* tab = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Normal), "PassTab");
    h.StepFrames(2);
    // Each showing binds the buttons again. If hiding did not release the handlers, three sets
    // would be bound after these two rounds and one tap would start three purchases.
    for (int i = 0; i < 2; ++i) {
        tab->SetActive(false);
        h.StepFrames(1);
        tab->SetActive(true);
        h.StepFrames(1);
    }
    // The running pass is bought through Extend and the other through Buy; the list below expects
    // each product once, in the order of the taps.
    TapNode(tab->Find("gold/Extend"));
    TapNode(tab->Find("food/Buy"));
    h.StepFrames(2);
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"pawnline.test.sku_gold", "pawnline.test.sku_food"}));

    // Holding the reply keeps the collection open, so the mask can be checked while the command is
    // under way.
    server.AddFault({GameServer::FaultKind::Hold, 1, "collect_pass_reward"});
    TapNode(tab->Find("gold/Collect"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    EXPECT_TRUE(mask->ActiveSelf());
    EXPECT_EQ(LastRequest("collect_pass_reward")->parameters["pass_id"], "gold");
}

// ---- The offer pop-up.

TEST_F(PassScreensTest, TheOfferChoosesTheNamedPassElseTheFirstNotRunningAndClosesWhenEveryPassRuns) {
    const Json running{{"begin_time", B}, {"end_time", B + 5 * Day}};
    struct Case {
        const char* what;
        Json passes;
        std::optional<std::string> passId;
        const char* offered;  // null: the pop-up closes
    };
    // In the table "gold" has order 2, "food" and "iron" order 1. A named pass is offered even
    // while it runs. Without a name "food" wins the tie by its place in the table; an unknown name
    // falls back to the same choice, where "food" is running and "iron" is next. With all three
    // running there is nothing to offer.
    for (const Case& c : {Case{"from battle, owned", Json{{"gold", running}}, "gold", "gold"},
                          Case{"equal order, the earlier in the table", Json{{"gold", running}}, std::nullopt, "food"},
                          Case{"a name the table lacks", Json{{"food", running}}, "nope", "iron"},
                          Case{"every pass running", Json{{"gold", running}, {"food", running}, {"iron", running}},
                               std::nullopt, nullptr}}) {
        SCOPED_TRACE(c.what);
        Hold(c.passes, B + 10);
        // In these cases the offer counts as forced exactly when no pass is named.
        OpenAd(c.passId, !c.passId, std::nullopt);
        if (!c.offered) {
            EXPECT_FALSE(Shown(Popup(PassAdPopupView::Name)));
            continue;
        }
        auto* view = Popup(PassAdPopupView::Name)->GetComponent<PassAdPopupView>();
        ASSERT_NE(view->ChosenPass(), nullptr);
        EXPECT_EQ(view->ChosenPass()->Id, c.offered);
        ASSERT_NE(Content(PassAdPopupView::Name), nullptr);
        // The content's anchors reach the right edge, so it is stretched over the frame and not
        // left at a size of its own.
        EXPECT_EQ(Content(PassAdPopupView::Name)->Rect().anchorMax.x, 1.0f);
        EXPECT_EQ(TextOf(Content(PassAdPopupView::Name, "Price")), std::string("$") + c.offered);
        // Closing ends each round, so the next case opens the offer anew and can't pass on content
        // left from this one.
        TapNode(Content(PassAdPopupView::Name, "Close"));
        h.StepFrames(3);
        EXPECT_FALSE(Shown(Popup(PassAdPopupView::Name)));
    }
}

TEST_F(PassScreensTest, BuyingFromAFeedbackOfferAnswersYesThenTheChargeClosesItWithNo) {
    // No pass is held, so the unnamed offer falls on "food", the first of the two with order 1.
    Hold(Json::object(), B + 10);
    OpenAd(std::nullopt, true, "f7");
    TapNode(Content(PassAdPopupView::Name, "Buy"));
    // The yes goes out at the press on the buy button, before the store has reported anything.
    UntilAnswered(1);
    EXPECT_EQ(FeedbackAnswers(), (std::vector<bool>{true}));
    EXPECT_EQ(LastRequest("feedback_choice")->parameters["feedback_id"], "f7");
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"pawnline.test.sku_food"})) << "no item id: the pass itself";
    EXPECT_TRUE(Shown(Popup(PassAdPopupView::Name))) << "open until the charge succeeds";

    // The success event carries no product, so the open offer takes it as its own and closes.
    // Closing sends its own answer, which is why a purchase leaves a true followed by a false for
    // the same feedback.
    ViewRespondListener::PlatformChargeSuccessEvent.Invoke();
    UntilAnswered(2);
    EXPECT_FALSE(Shown(Popup(PassAdPopupView::Name)));
    EXPECT_EQ(FeedbackAnswers(), (std::vector<bool>{true, false})) << "closing answers no as well";
}

TEST_F(PassScreensTest, AnOfferFromBattleSendsNoAnswerAndAnyChargeClosesIt) {
    Hold(Json{{"gold", {{"begin_time", B}, {"end_time", B + 5 * Day}}}}, B + 10);
    // With a named pass and no feedback parameter, neither buying nor closing has a feedback to
    // answer. The pass is already running and can still be bought, which extends it.
    OpenAd("gold", false, std::nullopt);
    TapNode(Content(PassAdPopupView::Name, "Buy"));
    h.StepFrames(2);
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"pawnline.test.sku_gold"}));
    // The charge of another product completes while the offer is open.
    ViewRespondListener::PlatformChargeSuccessEvent.Invoke();
    h.StepFrames(3);
    EXPECT_FALSE(Shown(Popup(PassAdPopupView::Name)));
    EXPECT_TRUE(FeedbackAnswers().empty());
}

// The number is the ForcePopup flag for the offer and the IsRenew flag for the expiry tip; both
// are false unless set, as the first and last parameters show.
TEST_F(PassScreensTest, TheViewLogTextsEndInTheFlagAsANumber) {
    PassAdPopupViewIps battle;
    battle.PassId = "gold";
    PassAdPopupViewIps feedback;
    feedback.PassId = "food";
    feedback.ForcePopup = true;
    PassExpirePopupViewIps renew;
    renew.PassId = "gold";
    renew.IsRenew = true;
    PassExpirePopupViewIps ended;
    ended.PassId = "gold";
    EXPECT_EQ(battle.ToViewDataLog(), "gold-0");
    EXPECT_EQ(feedback.ToViewDataLog(), "food-1");
    EXPECT_EQ(renew.ToViewDataLog(), "gold-1");
    EXPECT_EQ(ended.ToViewDataLog(), "gold-0");
}

// ---- The expiry tip and the HUD button.

TEST_F(PassScreensTest, TheExpiryTipTellsByItsFlagAndItsJumpLeadsToThePassTab) {
    struct Case {
        bool renew;
        std::vector<std::string> texts;  // title, top, bottom, button
        const char* logged;
    };
    // The flag picks all four texts at once, the button's included. The analytics entry spells the
    // flag as "True" or "False", unlike the view log text, which ends in 1 or 0.
    for (const Case& c :
         {Case{true,
               {"~pass_expire_soon_title", "~pass_expire_soon_info", "~pass_expire_soon_notice", "~ui_pass_extend"},
               "pass_expire_popup_button gold-True"},
          Case{false,
               {"~pass_expired_title", "~pass_expired_info", "~pass_expired_notice", "~pass_ad_popup_button"},
               "pass_expire_popup_button gold-False"}}) {
        SCOPED_TRACE(c.renew);
        // Emptied each round, so the comparison after the jump also proves that one press logs a
        // single entry.
        events.clear();
        auto ips = std::make_shared<PassExpirePopupViewIps>();
        ips->PassId = "gold";
        ips->IsRenew = c.renew;
        ui->Manager().ShowUi(PassExpireTipPopupView::Name, ips);
        h.StepFrames(6);
        ASSERT_NE(Content(PassExpireTipPopupView::Name), nullptr);
        // One child only: in the second round this also shows that the first round's content is
        // gone.
        EXPECT_EQ(Popup(PassExpireTipPopupView::Name)->Children().size(), 1u);
        EXPECT_EQ((std::vector<std::string>{TextOf(Content(PassExpireTipPopupView::Name, "Title")),
                                            TextOf(Content(PassExpireTipPopupView::Name, "Top")),
                                            TextOf(Content(PassExpireTipPopupView::Name, "Bottom")),
                                            TextOf(Content(PassExpireTipPopupView::Name, "Jump/Label"))}),
                  c.texts);
        // The jump does three things that are checked in turn: it opens the hub on the pass tab,
        // logs the press and closes the tip.
        TapNode(Content(PassExpireTipPopupView::Name, "Jump"));
        h.StepFrames(3);
        ASSERT_NE(HubParam(), nullptr);
        EXPECT_EQ(HubParam()->WharfItemType, WharfItemType::Pass);
        EXPECT_EQ(events, (std::vector<std::string>{c.logged}));
        EXPECT_FALSE(Shown(Popup(PassExpireTipPopupView::Name)));
        EXPECT_TRUE(Popup(PassExpireTipPopupView::Name)->Children().empty()) << "close forgets the content";
        // The hub is closed again, so the next round's HubParam can't be answered by this round's
        // opening.
        ui->Screen(WharfViewIps::ViewName)->CloseMethod();
        h.StepFrames(2);
    }

    // Without a pass id there is no prefab to choose, so the frame opens and stays empty.
    auto empty = std::make_shared<PassExpirePopupViewIps>();
    ui->Manager().ShowUi(PassExpireTipPopupView::Name, empty);
    h.StepFrames(6);
    EXPECT_TRUE(Shown(Popup(PassExpireTipPopupView::Name))) << "the frame";
    EXPECT_TRUE(Popup(PassExpireTipPopupView::Name)->Children().empty()) << "without content";
}

TEST_F(PassScreensTest, TheHudButtonOpensTheWelfareHubOnItsPassTab) {
    engine::Node* entry = ui->Layer(UiLayerEnum::Normal)->CreateChild("PassEntry");
    entry->Rect().sizeDelta = {80, 80};
    // The image gives the button a surface that taps can hit, within the size set above.
    entry->AddComponent<engine::Image>();
    auto* button = entry->AddComponent<engine::Button>();
    auto* hud = entry->AddComponent<PassHudButton>();
    hud->Button = button;
    // The component was added to an active node before its Button field was set. Switching the
    // node off and on enables it once more, now with the button to bind to.
    entry->SetActive(false);
    entry->SetActive(true);
    h.StepFrames(1);
    TapNode(entry);
    h.StepFrames(3);
    ASSERT_NE(HubParam(), nullptr);
    EXPECT_EQ(HubParam()->WharfItemType, WharfItemType::Pass);
}

}  // namespace
