// The one-time package in the running client: a new player holds the sample package, whose HUD entry shows in
// the city without the package popping up by itself; the entry opens the pop-up with the package's product and
// gem deal, a gem deal bought after the gem confirmation takes its price when the development server answers and
// lowers the deal's count, and a product asks the server's consent before the store.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/PackageHudView.h"
#include "features/shop/package/OneTimePackagePopupItem.h"
#include "features/shop/package/OneTimePackagePopupView.h"
#include "features/shop/package/PackageHudButton.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/OneTimePackageAnswers.h"
#include "ui/framework/UiLayer.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using Otp = testsupport::OneTimePackageAnswers;

// The pop-up's content once it has arrived; none before.
OneTimePackagePopupItem* OtpContent() {
    engine::Node* view = UiLayer::GetUiNode(OneTimePackagePopupView::Name);
    auto* item = Shown(view) ? view->GetComponentInChildren<OneTimePackagePopupItem>() : nullptr;
    return item && Shown(item->GetNode()) ? item : nullptr;
}

std::string OtpButton(const std::string& path) {
    OneTimePackagePopupItem* content = OtpContent();
    engine::Node* node = content ? content->GetNode()->Find(path) : nullptr;
    return node ? PathOf(node->GetComponent<engine::Button>()) : std::string();
}

// The deal's purchases left on the player's record; none without the record.
std::optional<int32_t> DealsLeft() {
    const auto user = UserDataUpdateManager::UserDataInstance;
    const OneTimePackage* held = user && user->OneTimePackages ? user->OneTimePackages->get(Otp::Package) : nullptr;
    if (!held || !held->GemDealRemainPurchaseTimes) return std::nullopt;
    const int32_t* left = held->GemDealRemainPurchaseTimes->get(Otp::GemDeal);
    return left ? std::optional<int32_t>(*left) : std::nullopt;
}

class OneTimePackageRunTest : public startuptest::SessionServerRun {};

TEST_F(OneTimePackageRunTest, TheHudEntryOpensThePopupWhereAGemDealIsBoughtAndAProductAsksForConsent) {
    std::vector<std::string> sent, poppedBefore;
    std::optional<int32_t> dealsBefore, dealsAfter;
    int64_t gemsBefore = -1, gemsAfter = -1;
    std::string title, failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("otp") != std::string::npos || name == "check_package_status") sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // Nothing of the package went out on the way in: it neither opened nor popped up by itself.
        poppedBefore = sent;
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* view = hud ? hud->GetComponentInChildren<PackageHudView>() : nullptr;
            PackageHudButton* button = view ? view->PackageButton(Otp::Package) : nullptr;
            return button ? PathOf(button->Button.Get()) : std::string();
        };
        bool done = road.Tap(entry, "the one-time package's HUD entry") && road.Until([] { return OtpContent(); });
        if (done) {
            title = OtpContent()->TitleText.Get() ? OtpContent()->TitleText->text : std::string();
            dealsBefore = DealsLeft();
            gemsBefore = UserDataUpdateManager::UserDataInstance->GetGem();
            const auto confirm = []() -> std::string {
                engine::Node* popup = UiLayer::GetUiNode("BuildingConfirmCostGemView");
                engine::Node* button = Shown(popup) ? popup->Find("Frame/Confirm") : nullptr;
                return button ? PathOf(button->GetComponent<engine::Button>()) : std::string();
            };
            done = road.Tap([] { return OtpButton("Gem0/Cost/Gem/Buy"); }, "the gem deal's price") &&
                   road.Tap(confirm, "the gem confirmation") && road.Until([&] { return DealsLeft() != dealsBefore; });
        }
        if (done) {
            dealsAfter = DealsLeft();
            gemsAfter = UserDataUpdateManager::UserDataInstance->GetGem();
            // The deal's rewards show over the pop-up; they are closed first.
            const auto receive = []() -> engine::Node* {
                engine::Node* view = UiLayer::GetUiNode("CommonReceivePopupView");
                return Shown(view) ? view : nullptr;
            };
            done = road.Until([&] { return receive() != nullptr; }) &&
                   road.Tap(
                       [&] {
                           const engine::Node* close = receive() ? app::CloseControl(*receive()) : nullptr;
                           return close ? close->Path() : std::string();
                       },
                       "the rewards' close") &&
                   road.Until([&] { return !receive(); });
        }
        if (done) {
            done = road.Tap([] { return OtpButton("Sku0/Cost/Sku/Buy"); }, "the product's price") &&
                   road.Until([&] { return !sent.empty() && sent.back() == "check_package_status"; });
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(poppedBefore, std::vector<std::string>{});
    EXPECT_EQ(title, "Starter pack");
    // The deal's count and its 30 gems (content/sample/GemDeal.json) follow the server's answer.
    EXPECT_EQ(dealsBefore, Otp::GemDealStock);
    EXPECT_EQ(dealsAfter, Otp::GemDealStock - 1);
    EXPECT_EQ(gemsAfter, gemsBefore - 30);
    // Opened from the entry: no pop-up count, the deal bought, then the product's consent.
    EXPECT_EQ(sent, (std::vector<std::string>{"buy_otp_item", "check_package_status"}));
}

}  // namespace
