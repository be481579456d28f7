// The gem deal screens on the engine harness against the loopback game server: the page's cards in shown order
// whatever the order their templates arrive in, its flag commands, the sold-out and replacement sets, a deal
// that ended while its card loaded, the HUD entry, and the purchase pop-up's buy, shortage, refusal and success.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/hud/HudView.h"
#include "features/shop/gemdeal/GemDealCommands.h"
#include "features/shop/gemdeal/GemDealDetailView.h"
#include "features/shop/gemdeal/GemDealPage.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "features/shop/package/DiscountCouponPopup.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "features/summon/RateDetailView.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/YieldItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/I18NText.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace gem_deal_screens_test {
namespace {

using respond_test::Json;
using testsupport::PlayerDesignData;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr int64_t kNow = 1767225600;  // the player registered here; every set starts at registration

using namespace shop_templates;

// A deal of the fixture: its own card template, the shared art, 10 gems unless free.
Json DealRow(const std::string& id, int32_t duration, int32_t stock, int32_t order, const std::string& card,
             const std::string& hud = "", bool free = false) {
    // The title and rate keys are derived from the id, so deal "a" reads its name from "title_a".
    // Only the id "plain" turns the odds button off, and an empty hud gives a deal without a HUD
    // entry.
    Json row = PlayerDesignData::GemDealRow(id, duration, stock, order);
    row["background_pfb"] = card;
    row["image_pfb"] = "GemDeal/Art";
    row["hud_entry_pfb"] = hud;
    row["title"] = "title_" + id;
    row["guarantee_info"] = "guarantee";
    row["rate_desc"] = "rates_" + id;
    row["show_rate_desc"] = id != "plain";
    if (free) row["price"] = Json::array();
    return row;
}

// Runs the screens on real nodes with a real connection to the loopback server. Time stands still
// at kNow unless a test moves it, so countdown values can be compared exactly.
class GemDealScreensTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // Component types must be registered before a template naming them is built, so this comes
        // ahead of the nodes and screens made below.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RateDetailView::Register();
        CommandCatalogue::Clear();
        RegisterGemDealCommands();
        RegisterGemDealScreens();
        // The routes are static too; they are cleared first so that only the purchase reactions
        // answer a command in these tests.
        RespondRoutes::Clear();
        RegisterPurchaseRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        ui = std::make_unique<testsupport::UiFixture>(h);
        ui->Manager().CommonMaskTemplate =
            ui->Layer(UiLayerEnum::Normal)->Parent()->Find("CommonMask")->AddComponent<CommonMask>();
        for (const char* screen : {"MallView", "CommonDialogue", "CommonReceivePopupView"})
            ui->AddScreenTemplate(screen);
        // This has to follow RegisterGemDealScreens, because the pop-up's template is stored under
        // the path its registration provides.
        PutTemplates();
        // Only texts that an assertion reads are given. "error_705" is the toast for a reply with
        // status 705, and "guarantee" has a placeholder for the card to fill.
        for (const auto& [key, text] :
             std::vector<std::pair<const char*, const char*>>{{"gemdeal_sold_out", "Sold out"},
                                                              {"ui_free", "Free"},
                                                              {"guarantee", "at least {0}"},
                                                              {"title_a", "Deal A"},
                                                              {"error_705", "Refused"},
                                                              {"ui_summon_gem_deal", "Odds"}})
            I18N::Dictionary()[key] = text;
        // Toasts are caught as text at the event, so no toast screen is needed.
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        // The player's time is in seconds and the engine clock in milliseconds; both are set to
        // the same instant so that they agree on how long a deal has left.
        UserDataUpdateManager::Time = kNow;
        h.Clock().SetUnixMillis(kNow * 1000);
        // The countdowns step on the foundation's clock: held at kNow, so no wall second passes between reads.
        Foundation::Utility::SetClock(std::make_shared<engine::ManualClock>(kNow * 1000));
    }
    // The toast subscription captures this fixture and goes first. The UI is destroyed next and a
    // frame runs, and only then are the static slots, routes and clocks that screens may use taken
    // away.
    void TearDown() override {
        tips_.Reset();
        ui.reset();
        h.StepFrames(1);
        // The HUD slots are static and would otherwise carry this test's functions into the next
        // one.
        HudView::Slots = {};
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        CommandCatalogue::Clear();
        MainThreadDelegateAction::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        Foundation::Utility::SetClock(nullptr);
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        RespondServerFixture::TearDown();
    }

    void PutTemplates() {
        // The three cards are identical but stored under separate keys, so a test can hold back
        // one card's load while the others arrive.
        for (const char* card : {"GemDeal/CardA", "GemDeal/CardB", "GemDeal/CardC"}) {
            // A reference is a node path, with "#" and a component type when a component is
            // wanted. UiYield and EffectClip are left unbound, so the card has to work without
            // either.
            const Json root =
                At("Card",
                   Json::array(
                       {Type("engine::Image"), Type("GemDealItem", {{"ImageContent", Ref("Art")},
                                                                    {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                    {"PriceText", Ref("Price#engine::Text")},
                                                                    {"NameText", Ref("Name#engine::Text")},
                                                                    {"StockText", Ref("Stock#engine::Text")},
                                                                    {"BuyButton", Ref("Buy#engine::Button")},
                                                                    {"DetailButton", Ref("Detail#engine::Button")},
                                                                    {"GuarateeText", Ref("Guarantee#engine::Text")}})}),
                   Json::array({At("Art", Json::array()), Timer("Time"), Label("Price"), Label("Name"), Label("Stock"),
                                Button("Buy", {0, -150}), Button("Detail", {0, 150}), Label("Guarantee")}),
                   {0, 0}, {260, 400});
            h.Content().Put(card, TemplateOf(root));
        }
        // One art template serves all deals. It becomes a child of the card's "Art" node, which is
        // why a filled card has exactly one child there.
        h.Content().Put("GemDeal/Art", TemplateOf(At("Art", Json::array({Type("engine::Image")}))));
        h.Content().Put(
            "GemDeal/Hud",
            TemplateOf(At("Entry",
                          Json::array({Type("GemDealHudEntry", {{"Button", Ref("Button#engine::Button")},
                                                                {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                {"I18NText", Ref("Title#I18NText")}})}),
                          Json::array({Button("Button", {0, -200}), Timer("Time"),
                                       At("Title", Json::array({Type("engine::Text"), Type("I18NText")}))}))));
        // The paths start with "Cost/" because they are resolved from the root of the pop-up that
        // contains this node, not from the cost button itself.
        const Json cost = At(
            "Cost",
            Json::array({Type("CostButton", {{"BuyBtn", Ref("Cost/Press#engine::Button")},
                                             {"CostResourceIcon", Ref("Cost/Icon#engine::Image")},
                                             {"CostResourceNum", Ref("Cost/Num#engine::Text")}})}),
            Json::array({Button("Press", {0, -300}), At("Icon", Json::array({Type("engine::Image")})), Label("Num")}));
        const Json rates =
            At("Rates",
               Json::array({Type("RateDetailView", {{"CloseDetailButton", Ref("Rates/Close#engine::Button")},
                                                    {"TitleText", Ref("Rates/Title#engine::Text")},
                                                    {"RatesDisplayText", Ref("Rates/Text#engine::Text")}})}),
               Json::array({Button("Close", {300, 300}), Label("Title"), Label("Text")}));
        Json inactiveRates = rates;
        // The odds panel starts hidden, so finding it active later proves that the button opened
        // it.
        inactiveRates["active"] = false;
        Json popup = At(GemDealDetailView::Name,
                        Json::array({Type(GemDealDetailView::TypeName, {{"BuyButton", Ref("Cost#CostButton")},
                                                                        {"WaitPanel", Ref("Wait")},
                                                                        {"ShowTimeText", Ref("Time#ShowTimeText")},
                                                                        {"DetailButton", Ref("Odds#engine::Button")},
                                                                        {"NameText", Ref("Name#engine::Text")},
                                                                        {"GuarateeText", Ref("Guarantee#engine::Text")},
                                                                        {"RateDetailView", Ref("Rates#RateDetailView")},
                                                                        {"Content", Ref("Art")}})}),
                        Json::array({cost, At("Wait", Json::array()), Timer("Time"), Button("Odds", {300, 0}),
                                     Label("Name"), Label("Guarantee"), inactiveRates, At("Art", Json::array())}));
        // The registry result is dereferenced directly, so the pop-up's screen must already be
        // registered.
        h.Content().Put(std::string(ScreenRegistry::Find(GemDealDetailView::Name)->path), TemplateOf(popup));
    }

    // The design rows and the player; the sets' records are made by the first update at kNow.
    void Player(int32_t gems = 100, const Json& extra = Json::object()) {
        // The design rows are loaded before the player is parsed, so a test adds all its rows
        // before calling this.
        data.Load();
        Json player{{"id", "p1"},
                    {"update_time", kNow},
                    {"register_time", kNow},
                    {"level", 10},
                    {"channel_gem", {{"free", gems}}}};
        // Fields in extra replace the defaults of the same name or are added to them.
        player.update(extra);
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Builds the page on first use and returns the same one afterwards.
    GemDealPage* Page() {
        if (!page) {
            engine::Node* node = ui->Layer(UiLayerEnum::Normal)->CreateChild("GemDealPage");
            // The node is inactive while the component is added, because enabling the page
            // refreshes it at once, and Content and ScrollView are not set yet.
            node->SetActive(false);
            page = node->AddComponent<GemDealPage>();
            engine::Node* content = node->CreateChild("Content");
            content->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 20;
            page->Content = engine::NodeRef(content);
            page->ScrollView = engine::NodeRef(node);
        }
        return page;
    }
    // Turning the page off and on makes OnEnable run even if it was already showing, so every call
    // is a new showing. The frames afterwards let templates that are not held back arrive.
    void ShowPage() {
        Page()->GetNode()->SetActive(false);
        h.Step();
        Page()->GetNode()->SetActive(true);
        h.StepFrames(3);
    }
    // The set id of each card under the page's content, in order.
    Names Cards() {
        // Reads the set each card holds now, which can differ from the set it was listed for when
        // a sold-out deal shows its replacement.
        Names shown;
        for (engine::Node* node : Page()->Content->Children())
            if (auto* card = node->GetComponent<GemDealItem>()) shown.push_back(card->Set().GemDealSetId);
        return shown;
    }
    // Gives the leftmost match, or null; two cards can hold the same set.
    GemDealItem* Card(const std::string& set) {
        for (engine::Node* node : Page()->Content->Children())
            if (auto* card = node->GetComponent<GemDealItem>(); card && card->Set().GemDealSetId == set) return card;
        return nullptr;
    }
    std::string Text(engine::Node* root, const std::string& path) {
        engine::Node* node = root->Find(path);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Returns the requests since the last call and moves the mark past them, so a second call
    // straight away gives an empty list. Time and player id are left out because they are the same
    // kind of data in each request.
    Names Sent() {
        Names names;
        const auto requests = server.Requests();
        for (; seen < requests.size(); ++seen) {
            Json parameters = requests[seen].parameters;
            parameters.erase("time");
            parameters.erase("player_id");
            names.push_back(requests[seen].name + " " + parameters.dump());
        }
        return names;
    }
    // The first frames let queued commands go out, the wait lets the replies come in, and the last
    // frames let the screens react. A timeout fails the test but returns only from this helper.
    void Settle() {
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    // Taking the recorded calls also empties the recorder, so a call whose result is ignored marks
    // a fresh start. "MallView:SetData" becomes "MallView"; calls other than SetData are dropped.
    Names Opened() {
        Names opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (const size_t colon = call.find(":SetData"); colon != std::string::npos)
                opened.push_back(call.substr(0, colon));
        return opened;
    }
    // Null means the pop-up has no node; a hidden one is told apart by its active flag.
    GemDealDetailView* Popup() {
        engine::Node* node = UiLayer::GetUiNode(GemDealDetailView::Name);
        return node ? node->GetComponent<GemDealDetailView>() : nullptr;
    }
    // Opens the pop-up without going through a card, so the test picks the time left itself
    // instead of having it worked out from the deal.
    GemDealDetailView* OpenPopup(const std::string& set, const std::string& deal, int32_t remain) {
        auto param = std::make_shared<GemDealDetailIpsViewParam>();
        param->GemDealSetId = set;
        param->GemDealId = deal;
        param->RemainTime = remain;
        ui->Manager().ShowUi(GemDealDetailView::Name, std::shared_ptr<UiViewParam>(param));
        h.StepFrames(4);
        return Popup();
    }

    PlayerDesignData data;
    std::unique_ptr<testsupport::UiFixture> ui;
    // Not owned: the node belongs to the UI layer, and the pointer is of no use after ui is reset.
    GemDealPage* page = nullptr;
    std::vector<std::string> tips;
    // The index of the first request that Sent has not yet returned.
    size_t seen = 0;
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace

// The deals have orders 3, 1 and 2, so the cards must read b, c, a. They arrive as a, c, b, which
// differs from the shown order at every place.
TEST_F(GemDealScreensTest, CardsArrivingOutOfOrderAreShownInDealOrderAndTheFlagsAreSentOnce) {
    data.Add("GemDeal", DealRow("a", 100, 2, 3, "GemDeal/CardA"));
    data.Add("GemDeal", DealRow("b", 100, 2, 1, "GemDeal/CardB"));
    data.Add("GemDeal", DealRow("c", 100, 2, 2, "GemDeal/CardC"));
    // The second letter of the set id is its deal, so "sb" runs "b".
    for (const char* set : {"sa", "sb", "sc"})
        data.Add("GemDealSet", PlayerDesignData::GemDealSetRow(set, {std::string(1, set[1])}, 10, false));
    Player();
    h.Hold("GemDeal/CardB");
    h.Hold("GemDeal/CardC");
    ShowPage();
    EXPECT_TRUE(Cards().empty()) << "nothing is placed until every card has arrived";
    // Two of three cards are now here, and the page must still place none of them.
    h.Unhold("GemDeal/CardC");
    h.StepFrames(2);
    EXPECT_TRUE(Cards().empty());
    h.Unhold("GemDeal/CardB");
    h.StepFrames(3);
    EXPECT_EQ(Cards(), (Names{"sb", "sc", "sa"}));
    Settle();
    // The hold goes first and the hint second, each with all three sets in shown order.
    EXPECT_EQ(Sent(), (Names{R"(set_gem_deal_hold {"gem_deal_ids":{"sb":"b","sc":"c","sa":"a"}})",
                             R"(set_gem_deal_set_hint {"gem_deal_ids":{"sb":"b","sc":"c","sa":"a"}})"}));
    EXPECT_EQ(GemDealPage::GemDealRedPointNumber(), 0);

    // By now the templates have loaded and the flags are cleared, so this showing tests the reuse
    // of cards and the silence of both commands.
    ShowPage();
    Settle();
    EXPECT_EQ(Cards(), (Names{"sb", "sc", "sa"})) << "the cards of the last showing went back to the pool";
    // A count of 3, not 6, shows that the earlier cards left the content before the new ones came
    // in.
    EXPECT_EQ(Page()->Content->ChildCount(), 3u);
    EXPECT_TRUE(Sent().empty()) << "nothing is held or unseen any more";
}

// The set starts 500 seconds after the player's clock, so it is not among the shown sets. With
// nothing to name, neither flag command is sent.
TEST_F(GemDealScreensTest, WithoutAShownSetThePageIsEmptyAndSendsNothing) {
    data.Add("GemDeal", DealRow("a", 100, 2, 1, "GemDeal/CardA"));
    Json later = PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false);
    later["start_altogether"] = 1;
    later["start_time"] = kNow + 500;
    data.Add("GemDealSet", later);
    Player();
    ShowPage();
    Settle();
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(Sent().empty());
}

// Follows the values from the design row to the card, and from the card into the pop-up.
TEST_F(GemDealScreensTest, ACardShowsItsDealsPriceStockAndGuaranteeAndAFreeDealShowsFree) {
    data.Add("GemDeal", DealRow("a", 100, 3, 1, "GemDeal/CardA"));
    data.Add("GemDeal", DealRow("free", 100, 1, 2, "GemDeal/CardB", "", true));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sf", {"free"}, 10, false));
    Player();
    ShowPage();
    GemDealItem* a = Card("sa");
    ASSERT_TRUE(a);
    EXPECT_EQ(Text(a->GetNode(), "Price"), "10");
    EXPECT_EQ(Text(a->GetNode(), "Stock"), "3");
    EXPECT_EQ(Text(a->GetNode(), "Name"), "Deal A");
    EXPECT_EQ(Text(a->GetNode(), "Guarantee"), "at least 0");
    // The set started at kNow and the clock still stands there, so the full duration of 100
    // seconds is left.
    EXPECT_EQ(a->ShowTimeText->Seconds(), 100);
    EXPECT_TRUE(a->BuyButton->interactable);
    // Filling the card renames the button's node from "Buy" to "BuyBtn" plus the deal id. The tap
    // further down finds the button by this name, so a change to the scheme breaks that path.
    EXPECT_EQ(a->BuyButton->GetNode()->Name(), "BuyBtna");
    EXPECT_EQ(a->ImageContent->ChildCount(), 1u) << "the art";
    EXPECT_EQ(Text(Card("sf")->GetNode(), "Price"), "Free");

    // The card opens the pop-up on its deal with the time left; the free deal's cost button asks for 0 gems.
    h.Tap("UiCanvas/Normal/GemDealPage/Content/Card/BuyBtna");
    h.StepFrames(4);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->GemDealId(), "a");
    EXPECT_EQ(Popup()->ShowTimeText->Seconds(), 100);
    EXPECT_EQ(Popup()->BuyButton->NeedNumber(), 10);
    // The free deal is opened directly with 50 seconds. Its cost button still names gems as the
    // resource, with a need of 0.
    OpenPopup("sf", "free", 50);
    EXPECT_EQ(Popup()->BuyButton->NeedNumber(), 0);
    EXPECT_EQ(Popup()->BuyButton->Resource(), PlayerResourceEnum::Gem);
}

// The set is listed while its deal runs, and the end falls between that moment and the arrival of
// the card.
TEST_F(GemDealScreensTest, ADealThatEndedWhileItsCardLoadedShowsGreyWithItsButtonsOff) {
    data.Add("GemDeal", DealRow("a", 100, 3, 1, "GemDeal/CardA"));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
    Player();
    h.Hold("GemDeal/CardA");
    ShowPage();
    // Moving the clock by exactly the duration tests the boundary: 100 - 100 leaves 0 seconds,
    // which already counts as over.
    UserDataUpdateManager::Time = kNow + 100;
    h.Unhold("GemDeal/CardA");
    h.StepFrames(3);
    GemDealItem* card = Card("sa");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->ShowTimeText->Seconds(), 0);
    EXPECT_FALSE(card->BuyButton->interactable);
    EXPECT_FALSE(card->DetailButton->interactable);
}

// At first "s1000" and "100" show while "600" is kept back. With both of them sold out, "100"
// gives way to "600", and the card listed for "s1000" shows "600" as well, so the same set appears
// twice.
TEST_F(GemDealScreensTest, TheSoldOutDealShowsTheReplacementSetAndTheReplacementWaitsForSet100) {
    data.Add("GemDeal", DealRow("1000", 100, 1, 1, "GemDeal/CardA"));
    data.Add("GemDeal", DealRow("r", 100, 2, 2, "GemDeal/CardB"));
    data.Add("GemDeal", DealRow("h", 100, 1, 3, "GemDeal/CardC"));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("s1000", {"1000"}, 10, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("600", {"r"}, 10, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("100", {"h"}, 10, false));
    Player();
    ShowPage();
    EXPECT_EQ(Cards(), (Names{"s1000", "100"})) << "600 waits while 100 can be bought";
    // The records are changed directly, which sells both sets out without sending a purchase; the
    // next showing picks it up.
    user->GemDealSets->at("100").RemainPurchaseTimes = 0;
    user->GemDealSets->at("s1000").RemainPurchaseTimes = 0;
    ShowPage();
    EXPECT_EQ(Cards(), (Names{"600", "600"})) << "the sold-out 1000 card shows set 600, which replaced 100";
    // The first card was listed for the sold-out deal, yet it shows the price of the replacement's
    // deal rather than "Sold out".
    EXPECT_EQ(Text(Page()->Content->Children()[0], "Price"), "10");

    // Without a record of set 600 the sold-out card keeps its own set.
    GemDealItem* card = Card("600");
    user->GemDealSets->erase("600");
    // A copy is passed in, still with no purchases left, so the card again looks for its
    // replacement and now finds none.
    GemDealSet own = user->GemDealSets->at("s1000");
    // The null scroll area is allowed; it means there is nothing to clip the effect to.
    card->SetData(own, nullptr);
    h.StepFrames(3);
    EXPECT_EQ(card->Set().GemDealSetId, "s1000");
    EXPECT_EQ(Text(card->GetNode(), "Price"), "Sold out");
    EXPECT_FALSE(card->BuyButton->interactable);
}

// Only the first held set counts. Deal "c" comes first and has no entry template, so the HUD stays
// empty rather than moving on to "a".
TEST_F(GemDealScreensTest, TheHudShowsTheEntryOfTheFirstHeldSetOnlyAndItsPressOpensTheMall) {
    data.Add("GemDeal", DealRow("a", 100, 1, 1, "GemDeal/CardA", "GemDeal/Hud"));
    data.Add("GemDeal", DealRow("b", 100, 1, 2, "GemDeal/CardB", "GemDeal/Hud"));
    data.Add("GemDeal", DealRow("c", 100, 1, 0, "GemDeal/CardC"));  // first in order, without an entry
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sb", {"b"}, 10, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sc", {"c"}, 10, false));
    Player();
    engine::Node* container = ui->Layer(UiLayerEnum::Base)->CreateChild("GemDealContent");
    GemDealPage::GemDealHudEntryShow(container);
    h.StepFrames(3);
    EXPECT_EQ(container->ChildCount(), 0u) << "the first held set has no entry, so none shows";
    // The red point counts unseen sets whether or not they have a HUD entry, so all three are
    // included.
    EXPECT_EQ(HudView::Slots.GemDealRedPointNumber(), 3);

    // With the hold of "sc" gone, "sa" becomes the first held set, and its deal does have an
    // entry.
    user->GemDealSets->at("sc").HoldIconState = false;
    GemDealPage::GemDealHudEntryShow(container);
    // The second call comes before any frame has run, so a load from the first may still be under
    // way. The container must end up with one entry, not two.
    GemDealPage::GemDealHudEntryShow(container);
    h.StepFrames(3);
    ASSERT_EQ(container->ChildCount(), 1u) << "one entry, of the first held set";
    auto* entry = container->Children()[0]->GetComponent<GemDealHudEntry>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->I18NText->Key, "title_a");
    EXPECT_EQ(entry->ShowTimeText->Seconds(), 100);

    // Empties the recorder, so the list read after the tap holds only what the tap opened.
    Opened();
    // The entry's node is found as "GemDealHudEntry" although its template root is called "Entry",
    // so showing it must also rename it.
    h.Tap("UiCanvas/Base/GemDealContent/GemDealHudEntry/Button");
    h.StepFrames(4);
    EXPECT_EQ(Opened(), Names{"MallView"});
    auto ips = UiViewParam::ParamAs<MallViewIps>(ui->Screen("MallView")->LastParam);
    ASSERT_TRUE(ips);
    EXPECT_EQ(ips->MallPage, MallPage::GemDeal);
    // Pressing the entry runs the same ending as its countdown: the entry is destroyed and the
    // container hidden.
    EXPECT_EQ(container->ChildCount(), 0u);
    EXPECT_FALSE(container->ActiveSelf());

    // The mall shows the page, which clears the holds; the next HUD refresh shows no entry.
    ShowPage();
    Settle();
    // The press left the container hidden. Turning it on again makes sure that the empty result
    // comes from there being no held set.
    container->SetActive(true);
    GemDealPage::GemDealHudEntryShow(container);
    h.StepFrames(3);
    EXPECT_EQ(container->ChildCount(), 0u);
    EXPECT_EQ(HudView::Slots.GemDealRedPointNumber(), 0);
}

// The 15 gems are chosen to cover the steps in order: the refusal leaves 15, the purchase at 10
// leaves 5, and 5 is too little for another.
TEST_F(GemDealScreensTest, ThePopUpBuysSendsToTheShortageScreenAndHidesOnARefusalOrASuccess) {
    data.Add("GemDeal", DealRow("a", 100, 3, 1, "GemDeal/CardA"));
    data.Add("GemDeal", DealRow("plain", 100, 3, 2, "GemDeal/CardB"));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sp", {"plain"}, 10, false));
    Player(15);
    // The page is never shown in this test, so the set records are made here; the check of the
    // purchases left needs the one for "sa".
    user->UpdateAllGemDealSet(kNow);

    GemDealDetailView* popup = OpenPopup("sp", "plain", 50);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->DetailButton->GetNode()->ActiveSelf()) << "no odds without ShowRateDesc";

    popup = OpenPopup("sa", "a", 50);
    EXPECT_TRUE(popup->DetailButton->GetNode()->ActiveSelf());
    h.Tap("UiCanvas/Popup/GemDealConfirmPurchase/Odds");
    h.Step();
    EXPECT_TRUE(popup->RateDetailView->GetNode()->ActiveSelf());
    EXPECT_EQ(popup->RateDetailView->TitleText->text, "Odds");

    // A refusal: the toast and the pop-up hidden, nothing paid.
    server.Reply("buy_gem_deal", Json{{"status", 705}});
    // Forgets the openings so far, so that later lists start from the purchase.
    Opened();
    h.Tap("UiCanvas/Popup/GemDealConfirmPurchase/Cost/Press");
    // A single frame is enough to swap the cost button for the wait panel; Settle then waits for
    // the reply.
    h.Step();
    EXPECT_FALSE(popup->BuyButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(popup->WaitPanel->ActiveSelf());
    Settle();
    EXPECT_EQ(Sent(), Names{R"(buy_gem_deal {"gem_deal_set_id":"sa","gem_deal_id":"a"})"});
    EXPECT_EQ(tips, Names{"Refused"});
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
    // The price is taken only with a successful reply, so there is nothing to give back after a
    // refusal.
    EXPECT_EQ(user->GetGem(), 15);

    // A success: the bought rewards and the pop-up hidden.
    server.Reply("buy_gem_deal", Json{{"status", 0}, {"yield_result", R"([["u", ["p-food", 5]]])"}});
    popup = OpenPopup("sa", "a", 50);
    // The refused attempt ended with the button hidden and the wait panel on, so opening must set
    // both back or the deal could not be bought.
    EXPECT_TRUE(popup->BuyButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(popup->WaitPanel->ActiveSelf());
    h.Tap("UiCanvas/Popup/GemDealConfirmPurchase/Cost/Press");
    h.Step();
    Settle();
    EXPECT_EQ(Sent(), Names{R"(buy_gem_deal {"gem_deal_set_id":"sa","gem_deal_id":"a"})"});
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
    EXPECT_EQ(Opened(), Names{"CommonReceivePopupView"});
    EXPECT_EQ(user->GetGem(), 5);
    // The stock of 3 drops by one in total. A count of 1 would mean that the refused attempt had
    // been counted too.
    EXPECT_EQ(user->GemDealSets->at("sa").RemainPurchaseTimes, 2);

    // Too few gems: the shortage dialogue, the pop-up hidden, nothing sent.
    popup = OpenPopup("sa", "a", 50);
    // The balance is 5 against a price of 10, so the cost button reports the shortage and no buy
    // command is made.
    h.Tap("UiCanvas/Popup/GemDealConfirmPurchase/Cost/Press");
    h.StepFrames(4);
    EXPECT_EQ(Opened(), Names{"CommonDialogue"});
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());
    Settle();
    EXPECT_TRUE(Sent().empty());
}

// The value 7 is cast in from outside the known results. It must throw rather than be taken for a
// purchase or a shortage, and the countdown keeps its 50 seconds.
TEST_F(GemDealScreensTest, ThePopUpsCostButtonRefusesAResultItDoesNotKnow) {
    data.Add("GemDeal", DealRow("a", 100, 3, 1, "GemDeal/CardA"));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
    Player();
    GemDealDetailView* popup = OpenPopup("sa", "a", 50);
    ASSERT_TRUE(popup);
    EXPECT_THROW(popup->BuyButtonClick(static_cast<CostResult>(7), 0, PlayerResourceEnum::Gem),
                 ArgumentOutOfRangeException);
    EXPECT_EQ(popup->ShowTimeText->Seconds(), 50);
}

}  // namespace gem_deal_screens_test

namespace gem_deal_screens_test {

// The sample content's pop-ups bind every field they name and work as the screens the client opens.
TEST_F(GemDealScreensTest, TheSamplePopUpsOpenWithTheirFieldsBound) {
    // This registers the coupon pop-up's screen, whose path is looked up and dereferenced just
    // below.
    RegisterCyclePackageScreens();
    for (const char* screen : {GemDealDetailView::Name, "DiscountCouponPopup"}) {
        const std::string path(ScreenRegistry::Find(screen)->path);
        // The sample template takes the place of the one the fixture stored under the pop-up's
        // path, so what opens next is the sample content.
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    data.Add("GemDeal", DealRow("a", 100, 3, 1, "GemDeal/CardA"));
    data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
    Player(5);
    GemDealDetailView* popup = OpenPopup("sa", "a", 50);
    ASSERT_TRUE(popup && popup->GetNode()->ActiveInHierarchy());
    // Each field is checked on its own, since an unbound reference reads as null here and the
    // later steps touch only some of them.
    for (bool bound :
         {popup->BuyButton.Get() != nullptr, popup->WaitPanel.Get() != nullptr, popup->ShowTimeText.Get() != nullptr,
          popup->DetailButton.Get() != nullptr, popup->NameText.Get() != nullptr, popup->GuarateeText.Get() != nullptr,
          popup->RateDetailView.Get() != nullptr, popup->Content.Get() != nullptr})
        EXPECT_TRUE(bound);
    EXPECT_EQ(popup->NameText->text, "Deal A");
    EXPECT_FALSE(popup->WaitPanel->ActiveSelf());
    Opened();
    // The sample puts its controls under "Frame", one level deeper than the fixture's own pop-up,
    // hence the longer path.
    h.Tap("UiCanvas/Popup/GemDealConfirmPurchase/Frame/Cost/Press");
    h.StepFrames(4);
    EXPECT_EQ(Opened(), Names{"CommonDialogue"}) << "5 gems of 10";
    EXPECT_FALSE(popup->GetNode()->ActiveSelf());

    auto coupon = std::make_shared<YieldItemCyclePackageDiscount>();
    // No cycle package with this id is set up here; the pop-up must open all the same.
    coupon->CyclePackageId = "none";
    // The coupon item itself is the view's parameter, with no separate wrapper.
    ui->Manager().ShowUi("DiscountCouponPopup", coupon);
    h.StepFrames(4);
    engine::Node* node = UiLayer::GetUiNode("DiscountCouponPopup");
    ASSERT_TRUE(node && node->ActiveInHierarchy());
    auto* view = node->GetComponent<DiscountCouponPopup>();
    EXPECT_TRUE(view->LaterUseButton.Get() && view->ImmediatelyButton.Get() && view->InfoFloatTarget.Get() &&
                view->LeftTimeText.Get() && view->ContentText.Get() && view->ItemImage.Get());
    // Choosing later closes the pop-up, which also shows that the button is wired and not merely
    // bound.
    h.Tap("UiCanvas/Popup/DiscountCouponPopup/Frame/Later");
    h.StepFrames(4);
    EXPECT_FALSE(node->ActiveInHierarchy());
}

}  // namespace gem_deal_screens_test
