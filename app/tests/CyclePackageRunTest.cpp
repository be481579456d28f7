// The cycle packages in the running client: the development server's offer tables hold a daily and a weekly
// package, the HUD's store button opens the mall on its cycle package page, whose daily tab lists the daily
// package's card with its stock and the week tab the weekly one, and a buy asks the server's consent for that
// package over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudView.h"
#include "features/shop/mall/MallView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/native/AndroidHelper.h"
#include "testsupport/CyclePackageAnswers.h"
#include "ui/framework/UiLayer.h"

namespace {

using testsupport::CyclePackageAnswers;

using startuptest::PathUnder;
using startuptest::Shown;

// The mall's cycle package page once its cards are placed; none before.
CyclePackagePage* CyclePage() {
    engine::Node* mall = UiLayer::GetUiNode(MallView::Name);
    CyclePackagePage* page = Shown(mall) ? mall->GetComponentInChildren<CyclePackagePage>() : nullptr;
    return page && Shown(page->GetNode()) && !page->Cards().empty() ? page : nullptr;
}

// The packages of the cards shown, in their order.
std::vector<std::string> Cards() {
    std::vector<std::string> ids;
    if (CyclePackagePage* page = CyclePage())
        for (const auto& [position, card] : page->Cards())
            if (const engine::Node* node = card.Get(); Shown(node))
                if (const auto* item = node->GetComponent<CyclePackageItem>()) ids.push_back(item->PackageId());
    return ids;
}

class CyclePackageRunTest : public startuptest::SessionServerRun {};

TEST_F(CyclePackageRunTest, TheStoreOpensTheCyclePackagesWhoseTabsListTheSamplePackagesAndABuyAsksForConsent) {
    std::vector<std::string> sent, daily, weekly;
    std::string stock, failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "cycle_package");
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto store = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* view = hud ? hud->GetComponent<HudView>() : nullptr;
            engine::Button* button = view ? view->StoreButton.Get() : nullptr;
            return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
        };
        // The store button opens the mall on its cycle package page, on the daily tab.
        bool done = road.Tap(store, "the store button") && road.Until([] { return !Cards().empty(); });
        if (done) {
            daily = Cards();
            const auto* first = CyclePage()->Cards().front().second.Get()->GetComponent<CyclePackageItem>();
            stock = first->StockText ? first->StockText->text : std::string();
        }
        done = done && road.Tap([&] { return PathUnder(MallView::Name, "Cycle/Week"); }, "the week tab") &&
               road.Until([] { return Cards() == std::vector<std::string>{CyclePackageAnswers::WeeklyPackage}; });
        if (done) weekly = Cards();
        const auto buy = []() -> std::string {
            CyclePackagePage* page = CyclePage();
            const engine::Node* node = page ? page->Cards().front().second.Get() : nullptr;
            const auto* item = node ? node->GetComponent<CyclePackageItem>() : nullptr;
            return item && item->BuyButton && Shown(item->BuyButton->GetNode()) ? item->BuyButton->GetNode()->Path()
                                                                                  : std::string();
        };
        done = done && road.Tap(buy, "the weekly package's buy button") &&
               road.Until([&] { return !sent.empty() && sent.back() == "check_cycle_package"; });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(daily, std::vector<std::string>{CyclePackageAnswers::DailyPackage});
    EXPECT_NE(stock.find(std::to_string(CyclePackageAnswers::Stock)), std::string::npos) << stock;
    EXPECT_EQ(weekly, std::vector<std::string>{CyclePackageAnswers::WeeklyPackage});
    EXPECT_EQ(sent, std::vector<std::string>{"check_cycle_package"});
}

// A run that ends while the store stand-in still has a purchase to deliver (the buy's consent came in its last
// frames) leaves nothing behind: the next run in the same process would take it with no player data loaded,
// fail its charge and hold its city behind the error's dialogue.
TEST_F(CyclePackageRunTest, APurchaseTheStoreStillHadToDeliverEndsWithTheRun) {
    options.inCity = [](engine::Engine&, const std::function<void()>&) {
        platform::AndroidHelper::Send("androidProductPurchased", R"({"status":"0","purchaseOrders":{}})");
        return 0;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(platform::AndroidHelper::TakeMessages(), std::vector<std::string>{});
}

}  // namespace
