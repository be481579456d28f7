// The cycle package page, its cards and the coupon pop-up on the engine harness against the loopback game
// server and the native store stand-in: the period's cards in design order whatever the order their templates
// arrive in, free and sold-out cards, the coupon card and its expiry, the consent before each store purchase,
// and the pop-up's model, logs and buttons.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "features/analytics/DataLogManager.h"
#include "features/analytics/DataLogTypes.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/package/CyclePackageCoupon.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/package/CyclePackageRegistration.h"
#include "features/shop/package/DiscountCouponPopup.h"
#include "features/shop/tests/ShopTemplateNodes.h"
#include "features/shop/tests/StoreScreenFixture.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "net/ChargeManagerEvents.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/native/AndroidHelper.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/tests/RespondServerFixture.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace cycle_package_screens_test {
namespace {

using respond_test::Json;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// Unix seconds. The fixture starts at this fixed time, so the countdowns below can be compared
// exactly.
constexpr int64_t kNow = 1767225600;

using namespace shop_templates;

// A reference is a child path, followed by "#" and the component type when a component is meant.
// The count label lies beneath the red dot's node, so hiding the dot hides the number too.
Json Tab(const std::string& name, std::pair<float, float> at) {
    return At(name,
              Json::array({Type("engine::Image"), Type("engine::Button"),
                           Type("RedPointButton",
                                {{"RedPoint", Ref(name + "/Red")}, {"Num", Ref(name + "/Red/Num#engine::Text")}})}),
              Json::array({At("Red", Json::array(), Json::array({Label("Num")}))}), at, {80, 60});
}

// A free product also names the text that stands in for its price: "free_text", which SetUp
// translates to "Claim".
void AddSku(const std::string& id, float price, bool free = false) {
    Json row{{"id", id}, {"name", id}, {"price", price}, {"output", Json::array()}, {"free_claim", free ? 1 : 0}};
    if (free) row["free_key"] = "free_text";
    // Adding the same id again replaces the row.
    GdsManager::IdSkuDictionary.insert_or_assign(id, std::make_shared<GdsSku>(row));
}
// A package of the period with its own card template, a full-price and a discount product.
void AddPackage(const std::string& id, const std::string& type, int32_t order, int32_t stock,
                const std::string& card = "Cyp/Card") {
    // The other names derive from the id: "w1" sells "sku_w1" at full price and "off_w1" at a
    // discount, and its coupon text is "coupon_w1". A test has to add the products it needs itself
    // with AddSku.
    const Json row{{"id", id},
                   {"name", id},
                   {"available", true},
                   {"prefab", card},
                   {"display_name", "name_" + id},
                   {"order", order},
                   {"cycle_type", type},
                   {"sku", "sku_" + id},
                   {"discount_sku", "off_" + id},
                   {"discount_image_path", "Cyp/Icon"},
                   {"discount_content", "coupon_" + id},
                   {"stock", stock},
                   {"icon_prefab", "Cyp/IconCard"}};
    GdsManager::IdCyclePackageDictionary.insert_or_assign(id, std::make_shared<GdsCyclePackage>(row));
}

// Tests fill the design tables first, then call Player, then StoreReports if prices matter, and
// only then Page, which builds the page once from what is there. Taps go through node paths, so
// the node names in the templates below are part of what the tests rely on.
class CyclePackageScreensTest : public shop_test::StoreScreenFixture {
protected:
    CyclePackageScreensTest() : StoreScreenFixture(kNow) {}

    void RegisterTypes() override {
        RegisterCyclePackageCommands();
        RegisterCyclePackageScreens();
    }
    void SetUp() override {
        StoreScreenFixture::SetUp();
        // The coupon pop-up leads to the first of these screens and closes the second, so both
        // need a template to open.
        for (const char* screen : {"MallView", "CommonReceivePopupView"}) ui->AddScreenTemplate(screen);
        PutTemplates();
        for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"gemdeal_sold_out", "Sold out"}, {"free_text", "Claim"}, {"coupon_w1", "One more at a discount"}})
            I18N::Dictionary()[key] = text;
        // Content loaded by path: the grey material for sold-out cards and the sprite that
        // AddPackage names as discount_image_path.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        h.Content().Put("Cyp/Icon", "sprite");
        // Log records are stored outside the fixture, so they are reset here for Logs to count
        // from nothing.
        DataLogManagerTestAccess::Reset();
    }
    void ResetTypes() override {
        // The package table is static, and a package left in it would turn up among the next
        // test's cards.
        GdsManager::IdCyclePackageDictionary.clear();
        DataLogManagerTestAccess::Reset();
    }

    // The coupon records stored so far: "<action> <click> <discount> <product>".
    Names Logs() {
        Names records;
        // The whole stored file is read on each call, so the result grows through a test and later
        // expectations repeat the earlier records. With no file yet, the list is empty.
        const std::optional<Json> block = DataLogManagerTestAccess::Read(DataLogManager::DataLogFilePath());
        if (!block) return records;
        for (const Json& item : block->at("l"))
            if (item.value("tp", "") == "25") {
                const Json& c = item.at("c");
                // A missing, non-text or empty field becomes "-", which keeps each record at four
                // words. "discount_coupon_pop_up - 0.35 -" is thus a showing with neither a click
                // nor a product.
                const auto text = [&](const char* key) {
                    return c.contains(key) && c[key].is_string() && !c[key].get<std::string>().empty()
                               ? c[key].get<std::string>()
                               : std::string("-");
                };
                records.push_back(text("ac") + " " + text("acc") + " " + text("dc") + " " + text("si"));
            }
        return records;
    }

    void PutTemplates() {
        // The discount part is a child of the card, so the card refers to its pieces with a
        // "Discount/" prefix.
        const Json discount = At("Discount", Json::array(),
                                 Json::array({Button("Use", {0, -150}), Label("Off"), Label("Price"), Label("Original"),
                                              Timer("Left"), At("Select", Json::array())}));
        // Each reference must match a child's name and component type in the list below it;
        // renaming one side alone leaves the field unset. "Buy" is only the name in the template,
        // since a shown card renames that button after its package.
        const Json card =
            At("Card",
               Json::array({Type("engine::Image"),
                            Type("CyclePackageItem", {{"PriceText", Ref("Price#engine::Text")},
                                                      {"NameText", Ref("Name#engine::Text")},
                                                      {"StockText", Ref("Stock#engine::Text")},
                                                      {"FreeRedDot", Ref("Red")},
                                                      {"BuyButton", Ref("Buy#engine::Button")},
                                                      {"IconContent", Ref("Icon")},
                                                      {"DiscountRootObject", Ref("Discount")},
                                                      {"DiscountButton", Ref("Discount/Use#engine::Button")},
                                                      {"DiscountText", Ref("Discount/Off#engine::Text")},
                                                      {"DiscountPriceText", Ref("Discount/Price#engine::Text")},
                                                      {"OriginalText", Ref("Discount/Original#engine::Text")},
                                                      {"DiscountLeftTimeText", Ref("Discount/Left#ShowTimeText")},
                                                      {"DiscountSelectObject", Ref("Discount/Select")}})}),
               Json::array({Label("Price"), Label("Name"), Label("Stock"), At("Red", Json::array()),
                            Button("Buy", {0, -150}), At("Icon", Json::array()), discount}),
               {0, 0}, {260, 400});
        // The same card is stored under four paths so that a test can hold back the loading of one
        // package's template without the others.
        for (const char* path : {"Cyp/Card", "Cyp/CardA", "Cyp/CardB", "Cyp/CardC"})
            h.Content().Put(path, TemplateOf(card));
        h.Content().Put("Cyp/IconCard", TemplateOf(At("IconCard", Json::array({Type("engine::Image")}))));
        const Json popup =
            At(DiscountCouponPopup::Name,
               Json::array({Type(DiscountCouponPopup::Name, {{"LeftTimeText", Ref("Left#engine::Text")},
                                                             {"ContentText", Ref("Content#engine::Text")},
                                                             {"ItemImage", Ref("Item#engine::Image")},
                                                             {"LaterUseButton", Ref("Later#engine::Button")},
                                                             {"ImmediatelyButton", Ref("Now#engine::Button")}})}),
               Json::array({Label("Left"), Label("Content"), At("Item", Json::array({Type("engine::Image")})),
                            Button("Later", {-200, -300}), Button("Now", {200, -300})}));
        // The path comes from the screen registry and the result of Find is dereferenced, so the
        // pop-up's screen must be registered before the templates are put.
        h.Content().Put(std::string(ScreenRegistry::Find(DiscountCouponPopup::Name)->path), TemplateOf(popup));
    }

    // The player holds the packages with their purchases, and a coupon when one is named.
    void Player(const Json& packages, const Json& coupon = nullptr) {
        // The day type refreshes in 600 seconds and the week type in 7200, so the countdown shown
        // tells which tab is open. The month type has no refresh time.
        Json player{{"id", "p1"},
                    {"update_time", kNow},
                    {"level", 10},
                    {"cycle_packages", Json::object()},
                    {"cycle_refresh_time", {{"0", kNow + 600}, {"1", kNow + 7200}}}};
        // Packages are given as id to purchases made, so {"w1", 3} means three bought of whatever
        // stock AddPackage set.
        for (const auto& [id, bought] : packages.items())
            player["cycle_packages"][id] = Json{{"current_purchased_times", bought}};
        if (!coupon.is_null()) player["cycle_package_discount"] = coupon;
        user = UserData::GetUserDataFromJson(player.dump());
        // The shared instance has to be the same object the test holds, since tests change user
        // directly and expect the page to see it.
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The store reports every product of the table at 1.00 per unit of its price.
    void StoreReports() {
        // The manager is a single instance, so an existing one is kept.
        if (!ChargeManager::Instance) ChargeManager::CreateChargeManager("p1", "");
        Json details = Json::object();
        // Only products already in the table get a price, so AddSku has to come before this. The
        // price is cut to whole units: 8 is reported as "$8".
        for (const auto& [id, sku] : GdsManager::IdSkuDictionary)
            details["pawnline.test." + id] =
                Json{{"price", "$" + std::to_string(static_cast<int>(sku->Price))}, {"title", id}, {"description", id}};
        // The reply is handed straight to the callback registered for native product details, so
        // prices are known without waiting for frames.
        PlatformAsync::NativeCallbacks.at("androidProductDetails")(Json{{"status", 15}, {"details", details}}.dump());
        // Calls made while setting up are forgotten, so Purchases lists only what the test itself
        // sets off.
        platform::AndroidHelper::ClearCalls();
    }
    Names Purchases() {
        Names bought;
        // Native calls are recorded rather than carried out. They stay in the list until
        // ClearCalls, in the order they were made.
        for (const auto& call : platform::AndroidHelper::Calls())
            if (call.method == "androidPurchase")
                bought.push_back(Json::parse(call.argument.value_or("{}")).value("sku", ""));
        return bought;
    }
    CyclePackagePage* Page() {
        // The page is built on the first call and reused afterwards. Cards and Card go through
        // here too, so either of them may be the call that builds it.
        if (!page) {
            const Json root =
                At("CyclePage",
                   Json::array({Type("CyclePackagePage", {{"DayPageButton", Ref("Day#engine::Button")},
                                                          {"WeekPageButton", Ref("Week#engine::Button")},
                                                          {"MonthPageButton", Ref("Month#engine::Button")},
                                                          {"DayRedPointButton", Ref("Day#RedPointButton")},
                                                          {"WeekRedPointButton", Ref("Week#RedPointButton")},
                                                          {"MonthRedPointButton", Ref("Month#RedPointButton")},
                                                          {"Content", Ref("Content")},
                                                          {"ShowTimeText", Ref("Time#ShowTimeText")}})}),
                   Json::array({Tab("Day", {-300, 800}), Tab("Week", {0, 800}), Tab("Month", {300, 800}),
                                At("Content", Json::array({Type("engine::HorizontalLayoutGroup", {{"spacing", 20}})}),
                                   Json::array(), {0, 0}, {1000, 400}),
                                Timer("Time")}));
            h.Content().Put("Cyp/Page", TemplateOf(root));
            bool done = false;
            // The load completes in a later frame and its callback writes to the local done, which
            // is why frames are stepped before returning. If the load failed, page would stay null
            // and the expectation below would report it.
            AssetBundleManager::LoadAsync<engine::Template>(
                "Cyp/Page",
                AssetBundleManager::LoadComplete<engine::Template>([&](const std::string&, const engine::Template* t) {
                    engine::Node* node = h.Engine().Instantiate(*t, ui->Layer(UiLayerEnum::Normal), "CyclePage");
                    page = node->GetComponent<CyclePackagePage>();
                    done = true;
                }),
                nullptr, AssetBundleManager::UnloadEnum::NotAuto);
            h.StepFrames(3);
            EXPECT_TRUE(done);
        }
        return page;
    }
    Names Cards() {
        Names shown;
        // Children are read in layout order, so the result is the order on screen and not the
        // order of loading. Children without a card component are skipped.
        for (engine::Node* node : Page()->Content->Children())
            if (auto* card = node->GetComponent<CyclePackageItem>()) shown.push_back(card->PackageId());
        return shown;
    }
    CyclePackageItem* Card(const std::string& id) {
        for (engine::Node* node : Page()->Content->Children())
            if (auto* card = node->GetComponent<CyclePackageItem>(); card && card->PackageId() == id) return card;
        return nullptr;
    }
    static std::string Text(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text : "<none>"; }
    void Settle() {
        // The first frames let a tap's request go out, the wait lasts until the server has
        // answered, and the last frames let the screen react. A failed ASSERT_TRUE leaves only
        // this helper, not the test that called it.
        h.StepFrames(2);
        ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
        h.StepFrames(3);
    }
    bool MaskShown() {
        // The mask may not exist before its first use, and a missing mask counts as hidden.
        return ui->Manager().CommonMaskTemplate && ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf();
    }

    // Not owned: the component belongs to the node instantiated under the normal layer.
    CyclePackagePage* page = nullptr;
};

}  // namespace

TEST_F(CyclePackageScreensTest, ThePeriodsCardsAppearInDesignOrderWhateverOrderTheyLoadIn) {
    AddSku("sku_w1", 5);
    AddSku("sku_w2", 5);
    AddSku("sku_w3", 5, true);
    AddSku("sku_d1", 5);
    // The packages are added as w3, w1, w2, each with its own template path, so neither the order
    // of adding nor that of loading matches the design order 1, 2, 3.
    AddPackage("w3", "1", 3, 1, "Cyp/CardA");
    AddPackage("w1", "1", 1, 1, "Cyp/CardB");
    AddPackage("w2", "1", 2, 1, "Cyp/CardC");
    AddPackage("d1", "0", 1, 1);
    Player(Json{{"w3", 0}, {"w1", 0}, {"w2", 0}, {"d1", 0}});
    Page();
    EXPECT_EQ(Cards(), Names{"d1"}) << "the day tab first";
    EXPECT_FALSE(Page()->DayPageButton->interactable);
    EXPECT_EQ(Page()->ShowTimeText->Seconds(), 600);

    // Holding the templates of w1 and w2 leaves only that of w3 free to load. Releasing w2 before
    // w1 then makes them arrive as w3, w2, w1, the reverse of the expected order.
    h.Hold("Cyp/CardB");
    h.Hold("Cyp/CardC");
    h.Tap("UiCanvas/Normal/CyclePage/Week");
    h.StepFrames(2);
    EXPECT_TRUE(Cards().empty()) << "the day card went back; no week card is placed before all have loaded";
    h.Unhold("Cyp/CardC");
    h.StepFrames(2);
    h.Unhold("Cyp/CardB");
    h.StepFrames(3);
    EXPECT_EQ(Cards(), (Names{"w1", "w2", "w3"}));
    EXPECT_FALSE(Page()->WeekPageButton->interactable);
    EXPECT_TRUE(Page()->DayPageButton->interactable);
    EXPECT_EQ(Page()->ShowTimeText->Seconds(), 7200);
    // The free package: its free text and red dot, and the week tab counts it.
    EXPECT_EQ(Text(Card("w3")->PriceText), "Claim");
    EXPECT_TRUE(Card("w3")->FreeRedDot->ActiveSelf());
    EXPECT_FALSE(Card("w1")->FreeRedDot->ActiveSelf());
    // Only w3 is free and still unclaimed, 0 of 1, so it alone adds to the number. The paid w1 and
    // w2 have stock left but do not count.
    EXPECT_EQ(Page()->WeekRedPointButton->Number, 1);
    EXPECT_EQ(Page()->DayRedPointButton->Number, 0);

    // A month without packages keeps what the page showed; one without a refresh time shows no countdown.
    h.Tap("UiCanvas/Normal/CyclePage/Month");
    h.StepFrames(2);
    EXPECT_TRUE(Cards().empty());
    // The time is removed while another tab is open, so this also shows that the page reads it
    // again on each switch.
    user->CyclePackagesRefreshTime->erase("1");
    h.Tap("UiCanvas/Normal/CyclePage/Week");
    h.StepFrames(3);
    EXPECT_FALSE(Page()->ShowTimeText->GetNode()->ActiveSelf());
}

TEST_F(CyclePackageScreensTest, ACardBuysThroughTheStoreOnlyAfterTheServersConsent) {
    AddSku("sku_d1", 8);
    AddSku("off_d1", 5);
    AddSku("sku_d2", 8);
    AddPackage("d1", "0", 1, 2);
    AddPackage("d2", "0", 2, 3);
    // d1 has 0 of 2 bought and is for sale; d2 has 3 of 3 bought and no coupon, so it is sold out.
    Player(Json{{"d1", 0}, {"d2", 3}});
    StoreReports();
    Page();
    CyclePackageItem* card = Card("d1");
    ASSERT_TRUE(card);
    // The text comes from the store's report, currency sign included.
    EXPECT_EQ(Text(card->PriceText), "$8");
    EXPECT_EQ(Text(card->StockText), "2");
    // The button takes the package id into its name. Both card nodes are called "Card", so this
    // name is what lets a tap path single out one card.
    EXPECT_EQ(card->BuyButton->GetNode()->Name(), "BuyButtond1");
    EXPECT_FALSE(card->DiscountRootObject->ActiveSelf());

    // Holding the reply opens the gap between the tap and the consent, where the mask must show
    // and no purchase may exist yet.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "check_cycle_package"});
    h.Tap("UiCanvas/Normal/CyclePage/Content/Card/BuyButtond1");
    h.Step();
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_TRUE(Purchases().empty()) << "nothing is bought before the consent";
    // Releasing the reply is the only thing that changes here, so the purchase that follows comes
    // from the consent.
    server.ReleaseHeld();
    Settle();
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Purchases(), Names{"pawnline.test.sku_d1"});

    // Sold out: grey, the buttons off, and a refusal without asking the server.
    CyclePackageItem* soldOut = Card("d2");
    EXPECT_EQ(Text(soldOut->PriceText), "Sold out");
    EXPECT_FALSE(soldOut->BuyButton->interactable);
    const size_t asked = server.Requests().size();
    // This forgets the purchase of d1, so the empty list below speaks for d2 alone.
    platform::AndroidHelper::ClearCalls();
    // The handler is called directly because a tap would not get through a button that is not
    // interactable.
    soldOut->BuyButtonClick();
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown()) << "the local refusal hides the mask";
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_TRUE(Purchases().empty());
}

TEST_F(CyclePackageScreensTest, ACouponTurnsASoldOutCardIntoTheDiscountCardUntilItExpires) {
    AddSku("sku_w1", 10);
    AddSku("off_w1", 6);
    AddPackage("w1", "1", 1, 3);
    // The whole stock of 3 is used, so only the coupon, valid for five more seconds, keeps the
    // card buyable.
    Player(Json{{"w1", 3}}, Json{{"id", "c"}, {"cyp_id", "w1"}, {"count", 1}, {"end_time", kNow + 5}});
    StoreReports();
    Page();
    h.Tap("UiCanvas/Normal/CyclePage/Week");
    h.StepFrames(3);
    CyclePackageItem* card = Card("w1");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->DiscountRootObject->ActiveSelf());
    EXPECT_TRUE(card->DiscountSelectObject->ActiveSelf());
    EXPECT_FALSE(card->BuyButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(card->DiscountButton->interactable);
    // (10 - 6) / 10 is a reduction of 40 percent.
    EXPECT_EQ(Text(card->DiscountText), "-40");
    EXPECT_EQ(Text(card->StockText), "1") << "the coupons held";
    EXPECT_EQ(Text(card->DiscountPriceText), "$6");
    EXPECT_EQ(Text(card->OriginalText), "$10");
    // The countdown runs to the coupon's end, not to the week's refresh, which is 7200 seconds
    // away.
    EXPECT_EQ(card->DiscountLeftTimeText->Seconds(), 5);
    EXPECT_EQ(Page()->WeekRedPointButton->Number, 1) << "the coupon counts on its tab";

    // The discount button buys through the discount product after the consent.
    h.Tap("UiCanvas/Normal/CyclePage/Content/Card/Discount/Use");
    h.Step();
    Settle();
    EXPECT_EQ(server.Requests().back().name, "check_cycle_package");
    // The consent request names the package either way; the button pressed decides the product,
    // here off_w1 instead of sku_w1.
    EXPECT_EQ(Purchases(), Names{"pawnline.test.off_w1"});

    // At the coupon's end the card turns back into the sold-out card.
    for (int i = 0; i < 6; ++i) {
        // Six seconds pass the coupon's end at five. The player's time and the engine clock are
        // moved together, one second per frame, so that both agree on the moment of expiry.
        UserDataUpdateManager::Time += 1;
        h.Clock().SetUnixMillis(UserDataUpdateManager::Time * 1000);
        h.StepFrames(1);
    }
    h.StepFrames(2);
    // The same card object is checked as before: it changes in place and is not replaced by a new
    // one.
    EXPECT_FALSE(card->DiscountRootObject->ActiveSelf());
    EXPECT_TRUE(card->BuyButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(card->BuyButton->interactable);
    EXPECT_EQ(Text(card->PriceText), "Sold out");
    // The stock shown is the package's own again: 3 less 3 bought. Before the expiry it was the
    // coupon count of 1.
    EXPECT_EQ(Text(card->StockText), "0");
}

TEST_F(CyclePackageScreensTest, TheReductionIsRoundedHalfToEvenAndAFreeFullPriceHasNone) {
    struct Case {
        float full;
        float discount;
        std::optional<int32_t> percent;
        std::optional<float> fraction;  // to two decimals
    };
    // Two cases lie exactly halfway. From 8 to 7 is 12.5 percent and goes down to the even 12;
    // from 8 to 5 is 37.5 and goes up to the even 38. A full price of 0 would mean dividing by
    // zero, so there is no value at all.
    for (const Case& c : {Case{10, 6, 40, 0.4f}, Case{8, 7, 12, 0.12f}, Case{8, 5, 38, 0.38f}, Case{20, 13, 35, 0.35f},
                          Case{0, 0, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(std::to_string(c.full) + " " + std::to_string(c.discount));
        EXPECT_EQ(CyclePackageCoupon::Percent(c.full, c.discount), c.percent);
        const std::optional<float> reduction = CyclePackageCoupon::Reduction(c.full, c.discount);
        ASSERT_EQ(reduction.has_value(), c.fraction.has_value());
        if (reduction) {
            // The fraction is compared after rounding to two decimals by the same rule: 0.125
            // becomes 0.12 and 0.375 becomes 0.38.
            EXPECT_FLOAT_EQ(static_cast<float>(base::RoundHalfEven(*reduction, 2)), *c.fraction);
        }
    }
}

TEST_F(CyclePackageScreensTest, TheCouponPopUpLogsItsShowingAndItsButtonsAndLeadsToThePage) {
    AddSku("sku_w1", 20);
    AddSku("off_w1", 13);
    AddPackage("w1", "1", 1, 3);
    Player(Json{{"w1", 0}}, Json{{"id", "c"}, {"cyp_id", "w1"}, {"count", 1}, {"end_time", kNow + 3600}});
    // The pop-up is opened with the coupon's reward item as its parameter and finds texts, prices
    // and product through the item's package id.
    auto coupon = std::make_shared<YieldItemCyclePackageDiscount>();
    coupon->CyclePackageId = "w1";
    coupon->Amount = 1;

    // The receive pop-up is opened first so that the immediate button can be seen to take it off
    // the stack as well.
    ui->Open("CommonReceivePopupView");
    ui->Manager().ShowUi(DiscountCouponPopup::Name, coupon);
    h.StepFrames(4);
    engine::Node* node = UiLayer::GetUiNode(DiscountCouponPopup::Name);
    ASSERT_TRUE(node && node->ActiveInHierarchy());
    auto* popup = node->GetComponent<DiscountCouponPopup>();
    // (20 - 13) / 20.
    EXPECT_FLOAT_EQ(popup->ModelView().DiscountNum, 0.35f);
    // The model keeps the full-price product, and the click records below therefore carry sku_w1
    // and not off_w1.
    EXPECT_EQ(popup->ModelView().SkuId, "sku_w1");
    EXPECT_EQ(Text(popup->ContentText), "One more at a discount");
    EXPECT_EQ(Logs(), Names{"discount_coupon_pop_up - 0.35 -"});

    testsupport::LifecycleRecorder::Take();
    h.Tap("UiCanvas/Popup/DiscountCouponPopup/Now");
    h.StepFrames(4);
    // The showing is still logged only once after more frames, and the click adds one record. Its
    // second word tells the buttons apart: 1 for the immediate one, 0 for the later one.
    EXPECT_EQ(Logs(), (Names{"discount_coupon_pop_up - 0.35 -", "click_pop_up_button 1 0.35 sku_w1"}));
    // The mall's parameter is read back from the recording screen; it has to ask for the cycle
    // package page, not just open the mall.
    auto ips = UiViewParam::ParamAs<MallViewIps>(ui->Screen("MallView")->LastParam);
    ASSERT_TRUE(ips);
    EXPECT_EQ(ips->MallPage, MallPage::CyclePackage);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView"));
    // The pop-up's node is only switched off, not destroyed, so this pointer is used again after
    // the second showing.
    EXPECT_FALSE(node->ActiveInHierarchy());

    // Shown again: the first refresh logs again; the later button closes only the pop-up.
    ui->Manager().ShowUi(DiscountCouponPopup::Name, coupon);
    h.StepFrames(4);
    h.Tap("UiCanvas/Popup/DiscountCouponPopup/Later");
    h.StepFrames(4);
    // The list still holds the first two records. The second showing adds its own pair, even
    // though the node and the coupon are the same.
    EXPECT_EQ(Logs(), (Names{"discount_coupon_pop_up - 0.35 -", "click_pop_up_button 1 0.35 sku_w1",
                             "discount_coupon_pop_up - 0.35 -", "click_pop_up_button 0 0.35 sku_w1"}));
    EXPECT_FALSE(node->ActiveInHierarchy());
}

}  // namespace cycle_package_screens_test
