// The cycle package coupon in the running client: a player's first ad tower watch also pays the weekly
// package's coupon, whose pop-up opens over the prize with what it offers; its "use now" opens the mall's cycle
// packages, where the weekly card sells the cheaper product, and buying it uses the coupon up.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/shop/ads/AdsManager.h"
#include "features/shop/ads/AdsTowerPopupView.h"
#include "features/shop/mall/MallView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/package/DiscountCouponPopup.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/CyclePackageAnswers.h"
#include "ui/framework/UiLayer.h"

namespace {

using startuptest::PathOf;
using startuptest::PathUnder;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::TextOf;
using testsupport::CyclePackageAnswers;
using Names = std::vector<std::string>;

constexpr const char* kCouponWatched[] = {"before_watch_ad", "check_cycle_package", "google_charge"};

const CycleDiscount* Coupon() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->CyclePackageDiscount.get() : nullptr;
}

// The weekly package's card on the mall's cycle page, once drawn with the coupon's price.
CyclePackageItem* WeeklyCard() {
    auto* page = ShownIn<CyclePackagePage>(MallView::Name);
    if (!page) return nullptr;
    for (const auto& [position, card] : page->Cards())
        if (const engine::Node* node = card.Get(); Shown(node))
            if (auto* item = node->GetComponent<CyclePackageItem>();
                item && item->PackageId() == CyclePackageAnswers::WeeklyPackage)
                return item;
    return nullptr;
}

class CycleCouponRunTest : public startuptest::SessionServerRun {};

TEST_F(CycleCouponRunTest, TheFirstAdWatchPaysTheWeeklyCouponWhosePopupLeadsToTheDiscountedPackage) {
    Names sent;
    int64_t paidAt = 0;
    CycleDiscount held;
    float discount = -1;
    std::string content, original, price, reduction;
    int32_t countAfterBuy = -1;
    Names closedOver;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSent(sent, kCouponWatched);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto bubble = [&engine] { return PathOf(engine.Find("City/AdsTower/Bubble")); };
        const auto watch = []() -> std::string {
            auto* popup = ShownIn<AdsTowerPopupView>(AdsTowerPopupView::Name);
            return popup && AdsManager::IsAdReady ? PathOf(popup->ConfirmButton.Get()) : std::string();
        };
        const auto couponPopup = [] { return ShownIn<DiscountCouponPopup>(DiscountCouponPopup::Name); };
        bool done = road.Tap(bubble, "the ad tower's bubble") && road.Tap(watch, "the watch button") &&
                    road.Until([&] { return couponPopup() != nullptr; });
        if (done) {
            paidAt = UserDataUpdateManager::UserDataInstance->UpdateTime;
            if (const CycleDiscount* coupon = Coupon()) held = *coupon;
            discount = couponPopup()->ModelView().DiscountNum;
            content = TextOf(couponPopup()->ContentText);
        }
        done = done && road.Tap([&] { return PathOf(couponPopup()->ImmediatelyButton.Get()); }, "use now");
        // The mall opens under the ad tower's pop-up, which the player closes.
        if (done) closedOver = road.ClosePopups();
        done = done && road.Tap([] { return PathUnder(MallView::Name, "Cycle/Week"); }, "the week tab") &&
               road.Until([] {
                   CyclePackageItem* card = WeeklyCard();
                   return card && Shown(card->DiscountButton->GetNode()) && !TextOf(card->DiscountPriceText).empty();
               });
        if (done) {
            original = TextOf(WeeklyCard()->OriginalText);
            price = TextOf(WeeklyCard()->DiscountPriceText);
            reduction = TextOf(WeeklyCard()->DiscountText);
        }
        done = done && road.Tap([] { return PathOf(WeeklyCard()->DiscountButton.Get()); }, "the coupon's price") &&
               road.Until([] { return Coupon() && Coupon()->Count == 0; });
        if (done) countAfterBuy = Coupon()->Count;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // content/sample/CyclePackageDiscountSetting.json: a coupon lasts three days from the prize.
    EXPECT_EQ(held.CypId, CyclePackageAnswers::WeeklyPackage);
    EXPECT_EQ(held.Count, 1);
    EXPECT_EQ(held.EndTime, paidAt + 259200);
    // 2.49 for the weekly package's 4.99.
    EXPECT_FLOAT_EQ(discount, 0.5f);
    EXPECT_EQ(content, "Your coupon buys the weekly gem chest at half price.");
    EXPECT_EQ(closedOver, Names{AdsTowerPopupView::Name});
    EXPECT_EQ(original, "$4.99");
    EXPECT_EQ(price, "$2.49");
    EXPECT_EQ(reduction, "-50");
    EXPECT_EQ(sent, (Names{"before_watch_ad", "check_cycle_package", "google_charge"}));
    EXPECT_EQ(countAfterBuy, 0);
    // The server keeps the coupon with the player.
    const std::optional<nlohmann::ordered_json> stored =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["cycle_package_discount"]["cyp_id"], CyclePackageAnswers::WeeklyPackage);
}

}  // namespace
