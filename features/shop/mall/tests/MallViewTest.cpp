// The mall on the engine harness against the loopback game server: it opens on the page its parameter names with
// only that panel shown and its tab selected, the tabs switch pages, the hosted gem deal page sends its flag
// commands when shown, and the gem deal tab counts the unseen deals. The sample's gem store lists its products by
// order with the store's prices and more-gems badges; its item page opens on the category asked for, switches
// category by its buttons, and its cards open the details pop-ups.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/gemdeal/GemDealPage.h"
#include "features/shop/gemdeal/GemDealRegistration.h"
#include "features/shop/mall/MallChargePage.h"
#include "features/shop/mall/MallView.h"
#include "features/shop/mall/ShopChargeItemModelView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "features/shop/store/ItemDetailsView.h"
#include "features/shop/store/ShopItemPage.h"
#include "features/shop/store/StoreRegistration.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsSku.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "testsupport/GemDealAnswers.h"
#include "testsupport/MallAnswers.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace mall_view_test {
namespace {

using respond_test::Json;
using testsupport::PlayerDesignData;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;
using namespace shop_templates;

// In seconds; SetUp gives the same moment to UserDataUpdateManager::Time and, times 1000, to the
// engine clock, so both agree.
constexpr int64_t kNow = 1767225600;
// The order is the page order: a position here is the index of the tab, of the panel and of the
// MallPage value. The names are also the panels' node names, and "Tab" in front of one gives its
// tab's node name.
const Names kPanels{"Charge", "GemDeal", "Cycle", "Items"};

// Each test starts from a small mall built in code; tests of the sample content put their own
// template over it before opening. The usual order is replies and rows first, then Player(), which
// loads the rows, then Open().
class MallViewTest : public respond_test::RespondServerFixture {
protected:
    // MallView::Register() has to come before the template is stored, because the path to store it
    // under is read from the mall's ScreenRegistry entry.
    void SetUp() override {
        RespondServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        CommandCatalogue::Clear();
        RegisterGemDealCommands();
        RegisterGemDealScreens();
        RegisterCyclePackageScreens();
        MallView::Register();
        ui = std::make_unique<testsupport::UiFixture>(h);
        h.Content().Put(std::string(ScreenRegistry::Find(MallView::Name)->path), TemplateOf(MallTemplate()));
        UserDataUpdateManager::Time = kNow;
        h.Clock().SetUnixMillis(kNow * 1000);
    }
    // The UI is dropped first and a frame is run while the user data, product table and
    // ChargeManager are still in place; only then are they cleared. Everything reset here is
    // static or global and would otherwise carry over into the next test.
    void TearDown() override {
        ui.reset();
        h.StepFrames(1);
        // The callback holds this fixture's `this`, so it must not stay registered after the test.
        // Tests that never called HearSteps() have nothing to remove.
        if (listening) Messenger::RemoveListener<TutorialStepEventEnum>(TutorialStepEventName, steps);
        ChargeManager::Instance.reset();
        GdsManager::IdSkuDictionary.clear();
        StoreItemModelView::ResetStaticFields();
        MallView::GemDealRedPointNumber = nullptr;
        CommandCatalogue::Clear();
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        RespondServerFixture::TearDown();
    }

    // Four tabs and four panels in page order; the gem deal and cycle package panels carry their pages.
    static Json MallTemplate() {
        Json tabs = Json::array(), panels = Json::array(), children = Json::array();
        for (size_t i = 0; i < kPanels.size(); ++i) {
            const std::string tab = "Tab" + kPanels[i];
            // A "#" suffix makes the reference point at a component on the node; the panel
            // references below name just the node, as PageSignPanels holds nodes and
            // PageSignButtons holds buttons.
            tabs.push_back(Ref(tab + "#engine::Button"));
            panels.push_back(Ref(kPanels[i]));
            // The tabs stand 200 apart so that taps hit one at a time: x is -300, -100, 100 and
            // 300 for i from 0 to 3.
            Json button = Button(tab, {-300.0f + 200.0f * static_cast<float>(i), 400});
            button["children"] = Json::array({At("Red", Json::array())});
            // Indices 1 and 2 are the gem deal and cycle package tabs, the two for which MallView
            // has a red point field. The component switches the "Red" child added just above.
            if (i == 1 || i == 2)
                button["components"].push_back(Type("RedPointButton", {{"RedPoint", Ref(tab + "/Red")}}));
            children.push_back(std::move(button));
        }
        children.push_back(At(
            "GemDeal",
            Json::array({Type("GemDealPage", {{"Content", Ref("GemDeal/Content")}, {"ScrollView", Ref("GemDeal")}})}),
            Json::array({At("Content", Json::array())})));
        children.push_back(At("Cycle", Json::array({Type("CyclePackagePage", {{"Content", Ref("Cycle/Content")}})}),
                              Json::array({At("Content", Json::array())})));
        // These two panels carry no page component, so showing them does nothing beyond turning
        // the node active.
        for (const char* plain : {"Charge", "Items"}) children.push_back(At(plain, Json::array()));
        // Panels start hidden, so a page does its show-time work only once the mall shows it.
        for (Json& child : children)
            if (!child["name"].get<std::string>().starts_with("Tab")) child["active"] = false;
        // The keys are MallView's field names, and the two red point references lead to the
        // components added to tabs 1 and 2 above.
        return At(MallView::Name,
                  Json::array({Type(MallView::Name, {{"PageSignButtons", tabs},
                                                     {"PageSignPanels", panels},
                                                     {"GemDealRedPoint", Ref("TabGemDeal#RedPointButton")},
                                                     {"CyclePackageRedPoint", Ref("TabCycle#RedPointButton")}})}),
                  children);
    }

    // Two running gem deal sets, both held and unseen; or the sample's gem deal rows.
    void Player(bool sample = false) {
        // The sample files are objects keyed by id; only the row values are handed on, under the
        // table's name.
        if (sample) {
            for (const char* table : {"GemDeal", "GemDealSet"}) {
                const Json rows =
                    Json::parse(testsupport::ReadTestFile(std::string("content/sample/") + table + ".json"));
                for (const auto& [id, row] : rows.items()) data.Add(table, row);
            }
        } else {
            // Each set holds a single deal, so the gem deal tab is expected to count 2.
            data.Add("GemDeal", PlayerDesignData::GemDealRow("a", 100, 1, 1));
            data.Add("GemDeal", PlayerDesignData::GemDealRow("b", 100, 1, 2));
            data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sa", {"a"}, 10, false));
            data.Add("GemDealSet", PlayerDesignData::GemDealSetRow("sb", {"b"}, 10, false));
        }
        // Load() runs here, so a test that adds rows of its own must do so before it calls
        // Player().
        data.Load();
        user = UserData::GetUserDataFromJson(
            Json{{"id", "p1"}, {"update_time", kNow}, {"register_time", kNow}, {"level", 10}}.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Shows the mall and runs a few frames before looking it up by name. The result is null when
    // no mall node exists, so callers assert on it before use.
    MallView* Open(MallPage page) {
        ui->Manager().ShowUi(MallView::Name, std::make_shared<MallViewIps>(page));
        h.StepFrames(4);
        engine::Node* node = UiLayer::GetUiNode(MallView::Name);
        return node ? node->GetComponent<MallView>() : nullptr;
    }
    // The panels shown, by name.
    Names Shown(MallView& mall) {
        Names shown;
        // ActiveSelf() reads the panel's own flag and not its parents', so an empty result after
        // closing means that the mall hid the panels themselves and not merely the node above
        // them.
        for (const engine::NodeRef& panel : mall.PageSignPanels)
            if (panel->ActiveSelf()) shown.push_back(panel->Name());
        return shown;
    }
    // Gives just the requests that arrived since the last call, because `seen` moves on past the
    // ones returned. After two commands the first call returns both names and a second call
    // returns an empty list.
    Names Sent() {
        Names names;
        const auto requests = server.Requests();
        for (; seen < requests.size(); ++seen) names.push_back(requests[seen].name);
        return names;
    }
    // The first frames let the page issue its commands, the wait lasts until no request is pending
    // or 10 seconds are over, and the last frames let the answers take effect. A failed assertion
    // here ends only this helper, not the test that called it.
    void Settle() {
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }

    // The sample's mall and the templates its pages and pop-ups load.
    void SampleTemplates() {
        // The mall's path is the one SetUp used, so the sample template takes the place of the one
        // built in code. Call this before the mall is opened.
        for (const std::string& path : {std::string(ScreenRegistry::Find(MallView::Name)->path),
                                        std::string("Shop/Templates/ShopView/ChargeGemIcon"),
                                        std::string(ScreenRegistry::Find(FightItemDetailsView::Name)->path),
                                        std::string(ScreenRegistry::Find(NormalItemDetailsView::Name)->path)})
            h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    // Call before Player(), whose Load() takes in the rows added so far.
    void SampleRows(const char* table) {
        const Json rows = Json::parse(testsupport::ReadTestFile(std::string("content/sample/") + table + ".json"));
        for (const auto& [id, row] : rows.items()) data.Add(table, row);
    }
    // Call before Open(), or the step sent by the first showing is missed. The callback is kept in
    // `steps` because TearDown needs the same object to remove it.
    void HearSteps() {
        steps = Messenger::Callback<TutorialStepEventEnum>(
            [this](TutorialStepEventEnum step) { stepsHeard.push_back(static_cast<int32_t>(step)); });
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, steps);
        listening = true;
    }

    PlayerDesignData data;
    std::unique_ptr<testsupport::UiFixture> ui;
    // How many of the server's requests Sent() has already returned.
    size_t seen = 0;
    Messenger::Callback<TutorialStepEventEnum> steps;
    // Steps in the order heard, stored as plain numbers so that a failed comparison can print
    // them.
    std::vector<int32_t> stepsHeard;
    bool listening = false;
};

}  // namespace

TEST_F(MallViewTest, TheMallOpensOnThePageItsParameterNamesAndItsTabsSwitchPages) {
    Player();
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    // The gem deal page is left out on purpose: showing it sends commands, and the check after the
    // loop expects none.
    const struct {
        MallPage page;
        const char* panel;
    } cases[] = {{MallPage::Charge, "Charge"}, {MallPage::CyclePackage, "Cycle"}, {MallPage::ShopItemPage, "Items"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        MallView* mall = Open(c.page);
        ASSERT_TRUE(mall);
        // The model, the panels and the tabs are checked separately, since Refresh() has to bring
        // the last two in line with the first.
        EXPECT_EQ(mall->ModelView().CurrentItemType, c.page);
        EXPECT_EQ(Shown(*mall), Names{c.panel});
        for (size_t i = 0; i < mall->PageSignButtons.size(); ++i)
            EXPECT_EQ(mall->PageSignButtons[i]->interactable, static_cast<int32_t>(c.page) != static_cast<int32_t>(i))
                << "only the current tab is selected";
        // The mall is closed in every round, so the next Open() tests a fresh showing and not a
        // page switch. The pointer stays usable, as closing hides the view and keeps its node.
        mall->CloseMethod();
        h.StepFrames(2);
        EXPECT_TRUE(Shown(*mall).empty()) << "closing hides every panel";
    }
    // Waiting first gives a stray command time to reach the server, so the empty list below means
    // something.
    Settle();
    EXPECT_TRUE(Sent().empty()) << "the gem deal page was never shown";

    // Opened on the cycle packages, the gem deal tab shows the gem deal page, which clears the flags.
    MallView* mall = Open(MallPage::CyclePackage);
    ASSERT_TRUE(mall);
    EXPECT_TRUE(mall->GetNode()->GetComponentInChildren<CyclePackagePage>());
    // A tap goes through the tab's button and its binding, where SelectPage() would skip both. The
    // path is canvas, layer, view, then the node inside the template.
    h.Tap("UiCanvas/Normal/MallView/TabGemDeal");
    h.Step();
    h.StepFrames(3);
    EXPECT_EQ(mall->ModelView().CurrentItemType, MallPage::GemDeal);
    EXPECT_EQ(Shown(*mall), Names{"GemDeal"});
    Settle();
    // The list is compared in order: the hold command has to go out before the hint command.
    // Sent() was emptied above, so both come from this one showing.
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
}

TEST_F(MallViewTest, TheGemDealTabCountsTheUnseenDealsUntilThePageIsSeen) {
    Player();
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    // Opening on the charge page leaves the gem deal page hidden, so the deals are still unseen
    // when the count is read.
    MallView* mall = Open(MallPage::Charge);
    ASSERT_TRUE(mall);
    // Two sets with one unseen deal each.
    EXPECT_EQ(mall->GemDealRedPoint->Number, 2);
    EXPECT_TRUE(mall->GemDealRedPoint->RedPoint->ActiveSelf());
    EXPECT_EQ(mall->CyclePackageRedPoint->Number, 0) << "no free package and no coupon";

    mall->SelectPage(static_cast<int32_t>(MallPage::GemDeal));
    // The count falls only once the two commands have been answered and the flags updated, so the
    // test waits before it leaves the page.
    Settle();
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
    // Going back to another page shows that the count stays at 0 after the gem deal page is hidden
    // again.
    mall->SelectPage(static_cast<int32_t>(MallPage::Charge));
    h.StepFrames(2);
    EXPECT_EQ(mall->GemDealRedPoint->Number, 0);
    EXPECT_FALSE(mall->GemDealRedPoint->RedPoint->ActiveSelf());

    // Without the gem deal registration's slot the tab counts nothing.
    MallView::GemDealRedPointNumber = nullptr;
    mall->RefreshRedPoint();
    EXPECT_EQ(mall->GemDealRedPoint->Number, 0);
}

// Here the template comes from the sample content, so its component names, references and node
// names are tested along with the code.
TEST_F(MallViewTest, TheSampleMallHostsBothPagesAndCountsTheGemDealTab) {
    const std::string path(ScreenRegistry::Find(MallView::Name)->path);
    // Overwrites the template SetUp stored under this path; it must happen before Open() loads it.
    h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    Player();
    server.Reply("set_gem_deal_hold", Json::object());
    server.Reply("set_gem_deal_set_hint", Json::object());
    MallView* mall = Open(MallPage::CyclePackage);
    ASSERT_TRUE(mall && mall->GetNode()->ActiveInHierarchy());
    // The counts are asserted and not just expected, because the panels are indexed below.
    ASSERT_EQ(mall->PageSignButtons.size(), 4u);
    ASSERT_EQ(mall->PageSignPanels.size(), 4u);
    // Get() is null for a reference that leads nowhere, so this catches a field in the sample
    // template that names a missing node or component.
    ASSERT_TRUE(mall->GemDealRedPoint.Get() && mall->CyclePackageRedPoint.Get());
    EXPECT_FALSE(mall->ExchangeGemButton->ActiveSelf());
    EXPECT_EQ(Shown(*mall), Names{"Cycle"});
    // Index 2 is the cycle package page. The references inside the page are checked as well, as
    // the page is part of the same template.
    auto* cycle = mall->PageSignPanels[2]->GetComponent<CyclePackagePage>();
    ASSERT_TRUE(cycle && cycle->Content.Get() && cycle->WeekPageButton.Get() && cycle->ShowTimeText.Get());
    EXPECT_EQ(mall->GemDealRedPoint->Number, 2);

    h.Tap("UiCanvas/Normal/MallView/TabGemDeal");
    h.StepFrames(3);
    EXPECT_EQ(Shown(*mall), Names{"GemDeal"});
    auto* deals = mall->PageSignPanels[1]->GetComponent<GemDealPage>();
    ASSERT_TRUE(deals && deals->Content.Get());
    Settle();
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
    // The sample has a close button of its own, which the template built in code lacks.
    h.Tap("UiCanvas/Normal/MallView/Close");
    h.StepFrames(3);
    EXPECT_FALSE(mall->GetNode()->ActiveInHierarchy());
}

TEST_F(MallViewTest, TheSampleGemDealShowsItsHudEntryWhichLeadsToItsCardInTheMall) {
    for (const std::string& path :
         {std::string(ScreenRegistry::Find(MallView::Name)->path), std::string("GemDeal/Templates/GemDealCard"),
          std::string("GemDeal/Templates/GemDealArt"), std::string("GemDeal/Templates/GemDealHudEntry")})
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    // Loads the sample's gem deal rows in place of the sets "a" and "b", since the entry and the
    // card under test belong to the sample's set.
    Player(true);
    testsupport::GemDealAnswers::Serve(server);
    // Takes the role of the HUD's container: the entry is created under this node on the Base
    // layer, outside the mall.
    engine::Node* container = ui->Layer(UiLayerEnum::Base)->CreateChild("GemDealContent");
    GemDealPage::GemDealHudEntryShow(container);
    h.StepFrames(3);
    ASSERT_EQ(container->ChildCount(), 1u) << "the sample set is held, so its entry shows";

    // Nothing in this test opens the mall directly; the press on the entry has to do it.
    h.Tap("UiCanvas/Base/GemDealContent/GemDealHudEntry");
    h.StepFrames(6);
    // The mall is looked up by name because Open() was not used, and the node may be null if the
    // press led nowhere.
    engine::Node* node = UiLayer::GetUiNode(MallView::Name);
    MallView* mall = node ? node->GetComponent<MallView>() : nullptr;
    ASSERT_TRUE(mall && node->ActiveInHierarchy());
    EXPECT_EQ(mall->ModelView().CurrentItemType, MallPage::GemDeal);
    EXPECT_EQ(Shown(*mall), Names{"GemDeal"});
    EXPECT_EQ(container->ChildCount(), 0u) << "the entry went with its press";
    Settle();
    auto* page = mall->PageSignPanels[1]->GetComponent<GemDealPage>();
    // Asserted before the first child is taken: without a card there would be no child 0 to read.
    ASSERT_EQ(page->Cards().size(), 1u);
    auto* card = page->Content->Children()[0]->GetComponent<GemDealItem>();
    ASSERT_TRUE(card && card->BuyButton.Get() && card->StockText.Get());
    EXPECT_EQ(card->Set().GemDealSetId, "gds_potion");
    EXPECT_TRUE(card->BuyButton->interactable);
    // Arriving through the entry sends the same commands in the same order as arriving through the
    // tab.
    EXPECT_EQ(Sent(), (Names{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
}

TEST_F(MallViewTest, TheSampleGemStoreListsItsProductsByOrderWithTheStorePricesAndTheirMoreGemsBadges) {
    SampleTemplates();
    // The charge rows have to be added before Player() loads the tables.
    SampleRows("Charge");
    Player();
    const Json skuRows = testsupport::MallAnswers::SkuRows();
    // Products go straight into the static dictionary and not through `data`; TearDown empties it
    // again.
    for (const auto& [id, row] : skuRows.items())
        GdsManager::IdSkuDictionary.insert_or_assign(id, std::make_shared<GdsSku>(row));
    // The store has reported two of the three products.
    ChargeManager::Instance = std::make_shared<ChargeManager>();
    // charge_i_gem_50 gets no entry, which gives the third card its missing price. The base
    // product is among the reported ones, as without its price no card could have a percentage.
    for (const auto& [sku, price] : {std::pair{"charge_i_gem_5", "$0.99"}, std::pair{"charge_i_gem_25", "$4.99"}})
        ChargeManager::Instance->skuDetails.insert_or_assign(sku, SkuDetail(sku, price, sku, ""));
    HearSteps();
    MallView* mall = Open(MallPage::Charge);
    ASSERT_TRUE(mall);
    EXPECT_EQ(Shown(*mall), Names{"Charge"});
    auto* page = mall->PageSignPanels[0]->GetComponent<MallChargePage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetChargeItemDic(), (Names{"charge_gem_100", "charge_gem_550", "charge_gem_1200"}));
    Names skus, prices, badges;
    // Children that are hidden or are no card are passed over. The three lists grow together, so
    // the same position in each belongs to the same card.
    for (engine::Node* child : page->Content->Children()) {
        auto* card = child->GetComponent<MallChargeItemCard>();
        if (!card || !child->ActiveSelf()) continue;
        skus.push_back(card->ModelView().SkuId);
        prices.push_back(card->PriceText->text);
        // "-" stands for a hidden badge panel, so a badge that is shown with an empty text would
        // still differ from it.
        badges.push_back(card->DiscountPanel->ActiveSelf() ? card->MoreText->text : "-");
        EXPECT_EQ(card->IconContent->ChildCount(), 1u) << "the icon template placed";
    }
    EXPECT_EQ(skus, (Names{"charge_i_gem_5", "charge_i_gem_25", "charge_i_gem_50"}));
    // The third text is what the card shows while the store has given no price for its product.
    EXPECT_EQ(prices, (Names{"$0.99", "$4.99", "~waiting_for_store"}));
    // The base product never shows a badge; a product without a store price has no percentage.
    EXPECT_EQ(badges, (Names{"-", "9%", "-"}));
    EXPECT_EQ(stepsHeard, std::vector<int32_t>{static_cast<int32_t>(TutorialStepEventEnum::StorePageOpen)});

    // Every showing tells the tutorial once; the tabs switching pages do not.
    mall->SelectPage(static_cast<int32_t>(MallPage::CyclePackage));
    h.StepFrames(2);
    mall->CloseMethod();
    h.StepFrames(2);
    // The second showing of the same mall brings the second step; had the switch to the cycle
    // packages sent one too, the count would be 3.
    ASSERT_TRUE(Open(MallPage::Charge));
    EXPECT_EQ(stepsHeard.size(), 2u);
    EXPECT_EQ(mall->GetNodeByIndex(0, ""), nullptr);
}

// DiscountOf is static and works on its arguments alone, so no engine, server or tables are set
// up.
TEST(ShopChargeItemModelViewTest, TheMoreGemsPercentageRoundsHalvesToEvenAndIsZeroWithoutAPriceOrBaseGems) {
    const struct {
        int32_t gems;
        float price;
        int32_t baseGems;
        float basePrice;
        int32_t percent;
    } cases[] = {{109, 1, 100, 1, 9}, {1100, 1, 1000, 1, 10}, {550, 4.99f, 100, 0.99f, 9},
                 {9, 1, 8, 1, 12},    {11, 1, 8, 1, 38},      {100, 1, 0, 1, 0},
                 {100, 0, 100, 1, 0}, {100, 1, 100, 0, 0},    {90, 1, 100, 1, -10}};
    // The halves are 9 against 8, which is 12.5 and goes down to 12, and 11 against 8, which is
    // 37.5 and goes up to 38. The three cases with a zero input give 0 without dividing, and 90
    // against 100 shows that a worse offer comes out negative, at -10.
    for (const auto& c : cases)
        EXPECT_EQ(ShopChargeItemModelView::DiscountOf(c.gems, c.price, c.baseGems, c.basePrice), c.percent)
            << c.gems << " for " << c.price << " against " << c.baseGems << " for " << c.basePrice;
}

TEST_F(MallViewTest, TheItemPageOpensOnItsCategorySwitchesByItsButtonsAndItsCardsOpenTheirDetails) {
    RegisterStore();
    SampleTemplates();
    SampleRows("ShopItem");
    // A product that is not an exchange item, added so that the battle category has something to
    // list. It is added before Player(), like the sample's rows.
    data.Add("ShopItem", Json{{"id", "potion_offer"},
                              {"name", "potion_offer"},
                              {"display_name", "potion"},
                              {"icon", ""},
                              {"type", 1},
                              {"desc", "potion_desc"},
                              {"order", 1},
                              {"is_exchange_item", false},
                              {"input", Json::parse(R"([["c", ["p-gem", 50]]])")},
                              {"output", Json::parse(R"([[0, 0, ["u", ["i-potion", 1]]]])")},
                              {"discount_display", ""}});
    Player();
    // Open() sets only the page, so the parameter is built here to name the category as well.
    ui->Manager().ShowUi(MallView::Name, [] {
        auto ips = std::make_shared<MallViewIps>(MallPage::ShopItemPage);
        ips->ShopItemType = ShopItemType::Battle;
        return ips;
    }());
    h.StepFrames(4);
    MallView* mall = UiLayer::GetUiNode(MallView::Name)->GetComponent<MallView>();
    ASSERT_TRUE(mall);
    EXPECT_EQ(Shown(*mall), Names{"Items"});
    auto* page = mall->PageSignPanels[3]->GetComponent<ShopItemPage>();
    ASSERT_TRUE(page);
    // Reads the cards afresh at each call, in child order and without the hidden ones, so it can
    // be used again after the category changes.
    const auto cards = [&] {
        Names names;
        for (engine::Node* child : page->Content->Children())
            if (child->ActiveSelf()) names.push_back(child->Name());
        return names;
    };
    EXPECT_EQ(page->CurrentShopItemType(), ShopItemType::Battle);
    EXPECT_EQ(cards(), Names{"ShopPreviewItemCardpotion_offer"}) << "exchange goods are never listed";

    // The battle category is already the current one; tapping its button must leave it selected.
    h.Tap("UiCanvas/Normal/MallView/Items/Battle");
    h.StepFrames(2);
    EXPECT_FALSE(page->BattlePageButton->interactable);
    h.Tap("UiCanvas/Normal/MallView/Items/Resources");
    h.StepFrames(2);
    // Exactly one category button is out of use at a time, the current one, in the same way as the
    // mall's tabs.
    EXPECT_EQ(page->CurrentShopItemType(), ShopItemType::Resources);
    EXPECT_FALSE(page->ResourcePageButton->interactable);
    EXPECT_TRUE(page->BattlePageButton->interactable);
    // A card's node name is "ShopPreviewItemCard" followed by the row's id, so row 307 becomes
    // ShopPreviewItemCard307. The buy button tapped below is named by the same id.
    EXPECT_EQ(cards(), (Names{"ShopPreviewItemCard301", "ShopPreviewItemCard307", "ShopPreviewItemCardpotion_crate"}));

    // The energy refill opens the battle item pop-up on its item.
    h.Tap("UiCanvas/Normal/MallView/Items/Content/ShopPreviewItemCard307/BuyButton307");
    h.StepFrames(4);
    engine::Node* details = UiLayer::GetUiNode(FightItemDetailsView::Name);
    ASSERT_TRUE(details && details->ActiveInHierarchy());
    EXPECT_EQ(details->GetComponent<FightItemDetailsView>()->ModelView().Id(), "307");
    // The other details pop-up must not have been created at all, so its node is expected to be
    // null and not just hidden.
    EXPECT_FALSE(UiLayer::GetUiNode(NormalItemDetailsView::Name));
}

}  // namespace mall_view_test
