// The one-time packages in the running client: a new player holds the sample's plain, tabbed and share packages,
// whose HUD entries show in the city without any package popping up by itself. The plain package's pop-up sells
// its gem deal for gems once the development server answers, and its product through the store: the server's
// consent, the store stand-in's payment, the paid order granted by the server and consumed at the store, the
// rewards on the player's mirror. The tabbed package opens on its running tab with the later one locked, and its
// product sold leaves that tab sold out; the share package's purchase shows the buyer's reward with the
// no-alliance tip and sells the package out.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/PackageHudView.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "features/shop/package/OneTimePackagePopupItem.h"
#include "features/shop/package/OneTimePackagePopupView.h"
#include "features/shop/package/PackageHudButton.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "testsupport/OneTimePackageAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownScreen;
using Otp = testsupport::OneTimePackageAnswers;
using Names = std::vector<std::string>;

// The pop-up's content once it has arrived; none before.
OneTimePackagePopupItem* OtpContent() {
    engine::Node* view = UiLayer::GetUiNode(OneTimePackagePopupView::Name);
    auto* item = Shown(view) ? view->GetComponentInChildren<OneTimePackagePopupItem>() : nullptr;
    return item && Shown(item->GetNode()) ? item : nullptr;
}

engine::Button* OtpButtonAt(const std::string& path) {
    OneTimePackagePopupItem* content = OtpContent();
    engine::Node* node = content ? content->GetNode()->Find(path) : nullptr;
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

std::string OtpButton(const std::string& path) { return PathOf(OtpButtonAt(path)); }

PackageHudButton* HudEntry(const std::string& packageId) {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    auto* view = hud ? hud->GetComponentInChildren<PackageHudView>() : nullptr;
    return view ? view->PackageButton(packageId) : nullptr;
}

std::function<std::string()> EntryOf(const std::string& packageId) {
    return [packageId] {
        PackageHudButton* button = HudEntry(packageId);
        return button ? PathOf(button->Button.Get()) : std::string();
    };
}

const OneTimePackage* Held(const std::string& packageId) {
    const auto user = UserDataUpdateManager::UserDataInstance;
    return user && user->OneTimePackages ? user->OneTimePackages->get(packageId) : nullptr;
}

// A count on the player's record of the package; none without the record or the entry.
std::optional<int32_t> Left(const std::string& packageId, const std::string& id, bool gemDeal) {
    const OneTimePackage* held = Held(packageId);
    if (!held) return std::nullopt;
    const auto& counts = gemDeal ? held->GemDealRemainPurchaseTimes : held->SkuRemainPurchaseTimes;
    const int32_t* left = counts ? counts->get(id) : nullptr;
    return left ? std::optional<int32_t>(*left) : std::nullopt;
}

int64_t Gems() { return UserDataUpdateManager::UserDataInstance->GetGem(); }

// The store calls of a purchase on the native helper, by method.
Names StoreCalls() {
    Names calls;
    for (const auto& call : platform::AndroidHelper::Calls())
        if (call.method == "androidPurchase" || call.method == "androidProductConsume") calls.push_back(call.method);
    return calls;
}

class OneTimePackageRunTest : public startuptest::SessionServerRun {
protected:
    // Runs the session: in the city the forced pop-ups are closed, then `played` drives the packages with the
    // package and store commands sent recorded; the run must end well.
    void Play(const std::function<bool(startuptest::CityDriver&)>& played) {
        options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
            auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
                if (name.find("otp") != std::string::npos || name == "check_package_status" || name == "google_charge")
                    sent.push_back(name);
            });
            startuptest::CityDriver road{engine, step};
            road.ClosePopups();
            // Nothing of the packages went out on the way in: none opened or popped up by itself.
            sentOnTheWayIn = sent;
            platform::AndroidHelper::ClearCalls();
            const bool done = played(road);
            failed = road.failed;
            return done ? 0 : 1;
        };
        EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
        EXPECT_EQ(sentOnTheWayIn, Names{});
    }

    // The parameters of the last purchase check the server received.
    nlohmann::ordered_json LastCheck() const {
        nlohmann::ordered_json check;
        for (const auto& request : server.Requests())
            if (request.name == "check_package_status")
                check = {{"package_id", request.parameters.value("package_id", "")},
                         {"sku_id", request.parameters.value("sku_id", "")},
                         {"enterance", request.parameters.value("enterance", "")}};
        return check;
    }

    Names sent, sentOnTheWayIn;
    std::string failed;
};

TEST_F(OneTimePackageRunTest, ThePlainPackageSellsItsGemDealForGemsAndItsProductThroughTheStoreToTheGrant) {
    std::optional<int32_t> dealsBefore, dealsAfter, skusAfter;
    int64_t gemsBefore = -1, gemsAfterDeal = -1, gemsAfterSku = -1;
    std::string title;
    Names storeCalls;
    bool productOff = false;
    Play([&](startuptest::CityDriver& road) {
        if (!road.Tap(EntryOf(Otp::Package), "the plain package's HUD entry") ||
            !road.Until([] { return OtpContent(); }))
            return false;
        title = OtpContent()->TitleText.Get() ? OtpContent()->TitleText->text : std::string();
        dealsBefore = Left(Otp::Package, Otp::GemDeal, true);
        gemsBefore = Gems();
        const auto confirm = []() -> std::string {
            engine::Node* popup = ShownScreen("BuildingConfirmCostGemView");
            engine::Node* button = popup ? popup->Find("Frame/Confirm") : nullptr;
            return button ? PathOf(button->GetComponent<engine::Button>()) : std::string();
        };
        if (!road.Tap([] { return OtpButton("Gem0/Cost/Gem/Buy"); }, "the gem deal's price") ||
            !road.Tap(confirm, "the gem confirmation") ||
            !road.Until([&] { return Left(Otp::Package, Otp::GemDeal, true) != dealsBefore; }))
            return false;
        dealsAfter = Left(Otp::Package, Otp::GemDeal, true);
        gemsAfterDeal = Gems();
        // The deal's rewards show over the pop-up; they are closed first.
        if (!road.CloseRewards()) return false;
        if (!road.Tap([] { return OtpButton("Sku0/Cost/Sku/Buy"); }, "the product's price") ||
            !road.Until([] { return Left(Otp::Package, Otp::Sku, false) == 0; }) || !road.CloseRewards())
            return false;
        skusAfter = Left(Otp::Package, Otp::Sku, false);
        gemsAfterSku = Gems();
        storeCalls = StoreCalls();
        // The pop-up stays for the deal left; the product's price is off.
        const engine::Button* price = OtpContent() ? OtpButtonAt("Sku0/Cost/Sku/Buy") : nullptr;
        productOff = price && !price->IsInteractable();
        return true;
    });
    EXPECT_EQ(title, "Starter pack");
    // The deal's count and its 30 gems (content/sample/GemDeal.json) follow the server's answer.
    EXPECT_EQ(dealsBefore, Otp::GemDealStock);
    EXPECT_EQ(dealsAfter, Otp::GemDealStock - 1);
    EXPECT_EQ(gemsAfterDeal, gemsBefore - 30);
    // The product's 200 gems, granted by the server's answer to the paid order.
    EXPECT_EQ(skusAfter, 0);
    EXPECT_EQ(gemsAfterSku, gemsAfterDeal + 200);
    EXPECT_TRUE(productOff);
    // Opened from the entry: no pop-up count; the deal bought, then the product's consent, its paid order at the
    // server, and the order consumed at the store once granted.
    EXPECT_EQ(sent, (Names{"buy_otp_item", "check_package_status", "google_charge"}));
    EXPECT_EQ(LastCheck(),
              (nlohmann::ordered_json{{"package_id", Otp::Package}, {"sku_id", Otp::Sku}, {"enterance", "click"}}));
    EXPECT_EQ(storeCalls, (Names{"androidPurchase", "androidProductConsume"}));
}

TEST_F(OneTimePackageRunTest, TheTabbedPackageOpensOnItsRunningTabAndItsProductSoldLeavesTheTabSoldOut) {
    using Status = TabPackageButton::TabPackageButtonStatus;
    int32_t tab = -2;
    std::optional<Status> firstBefore, secondBefore, firstAfter;
    bool secondTappable = true, firstTappable = true;
    std::string secondWait;
    int64_t gemsBefore = -1, gemsAfter = -1;
    std::optional<int32_t> laterLeft;
    const auto button = [](size_t index) -> TabPackageButton* {
        OneTimePackagePopupItem* content = OtpContent();
        return content && index < content->TabPackageSetting.size()
                   ? content->TabPackageSetting[index].TabPackageButton.Get()
                   : nullptr;
    };
    Play([&](startuptest::CityDriver& road) {
        if (!road.Tap(EntryOf(Otp::TabPackage), "the tabbed package's HUD entry") ||
            !road.Until([&] { return button(0) && button(1); }))
            return false;
        tab = OtpContent()->TabIndex();
        firstBefore = button(0)->Status();
        secondBefore = button(1)->Status();
        firstTappable = button(0)->Button->IsInteractable();
        secondTappable = button(1)->Button->IsInteractable();
        const engine::Text* wait =
            button(1)->ShowTimeText.Get() ? button(1)->ShowTimeText->GetNode()->GetComponent<engine::Text>() : nullptr;
        secondWait = wait ? wait->text : std::string();
        gemsBefore = Gems();
        if (!road.Tap([] { return OtpButton("Tab0/Sku0/Cost/Sku/Buy"); }, "the first tab's price") ||
            !road.Until([] { return Left(Otp::TabPackage, Otp::TabSkus[0], false) == 0; }) || !road.CloseRewards() ||
            !road.Until([&] { return button(0) && button(0)->Status() == Status::SoldOut; }))
            return false;
        firstAfter = button(0)->Status();
        gemsAfter = Gems();
        laterLeft = Left(Otp::TabPackage, Otp::TabSkus[1], false);
        return true;
    });
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(firstBefore, Status::Unlocked);
    EXPECT_EQ(secondBefore, Status::Locked);
    // The chosen tab's own button is off, and so is the locked one.
    EXPECT_FALSE(firstTappable);
    EXPECT_FALSE(secondTappable);
    EXPECT_FALSE(secondWait.empty());
    EXPECT_EQ(firstAfter, Status::SoldOut);
    EXPECT_EQ(gemsAfter, gemsBefore + 100);
    // The later tab keeps its product, so the package stays.
    EXPECT_EQ(laterLeft, 1);
    EXPECT_EQ(sent, (Names{"check_package_status", "google_charge"}));
    EXPECT_EQ(LastCheck(), (nlohmann::ordered_json{
                               {"package_id", Otp::TabPackage}, {"sku_id", Otp::TabSkus[0]}, {"enterance", "click"}}));
}

TEST_F(OneTimePackageRunTest, TheSharePackageShowsTheBuyersRewardWithoutAllianceAndSellsOut) {
    size_t giftCells = 0, myCells = 0;
    bool aloneTip = false, alliancePanel = true, entryGone = false, popupGone = false, held = true;
    int64_t gemsBefore = -1, gemsAfter = -1;
    bool waitedBeyond = false;
    Play([&](startuptest::CityDriver& road) {
        // The side list's six places are taken by the entries of lower numbers: the share package's waits beyond
        // them, and moves up once the online-time treasure's entry leaves the list, its reward claimed.
        const auto shareEntry = [] { return HudEntry(Otp::SharePackage); };
        const auto treasure = []() -> OnlineTreasureView* {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* view = hud ? hud->GetComponentInChildren<OnlineTreasureView>() : nullptr;
            return view && Shown(view->GetNode()) ? view : nullptr;
        };
        const auto treasureClaim = [treasure]() -> std::string {
            return treasure() && Shown(treasure()->CanCollect.Get()) ? PathOf(treasure()->Button.Get()) : std::string();
        };
        if (!road.Until([&] { return shareEntry() && treasure(); })) return false;
        waitedBeyond = !Shown(shareEntry()->GetNode());
        // The treasure turns ready half a minute after its start.
        for (int i = 0; i < 60 * 60 && treasureClaim().empty(); ++i) road.step();
        if (!road.Tap(treasureClaim, "the online-time treasure's claim") || !road.CloseRewards()) return false;
        if (!road.Tap(EntryOf(Otp::SharePackage), "the share package's HUD entry") || !road.Until([] {
                PackageListContentTemplate* gift =
                    OtpContent() ? OtpContent()->AllianceShareUiYieldContent.Get() : nullptr;
                return gift && gift->GetNode()->ChildCount() > 0;
            }))
            return false;
        giftCells = OtpContent()->AllianceShareUiYieldContent->GetNode()->ChildCount();
        gemsBefore = Gems();
        const auto share = [] { return ShownScreen(SharePackRewardPopupView::Name); };
        if (!road.Tap([] { return OtpButton("Sku0/Cost/Sku/Buy"); }, "the share product's price") || !road.Until([&] {
                return share() &&
                       share()->GetComponent<SharePackRewardPopupView>()->MyReward->GetNode()->ChildCount() > 0;
            }))
            return false;
        const SharePackRewardPopupView* view = share()->GetComponent<SharePackRewardPopupView>();
        myCells = view->MyReward->GetNode()->ChildCount();
        aloneTip = Shown(view->NoAllianceTip.Get());
        alliancePanel = Shown(view->AlliancePanel.Get());
        gemsAfter = Gems();
        popupGone = !OtpContent();
        entryGone = EntryOf(Otp::SharePackage)().empty();
        held = Held(Otp::SharePackage) != nullptr;
        return true;
    });
    EXPECT_TRUE(waitedBeyond);
    // The alliance's gift (500 food) shows in the pop-up; the buyer receives 500 gems.
    EXPECT_EQ(giftCells, 1u);
    EXPECT_EQ(myCells, 1u);
    EXPECT_TRUE(aloneTip);
    EXPECT_FALSE(alliancePanel);
    EXPECT_EQ(gemsAfter, gemsBefore + 500);
    // Its only purchase sold the package out: the record, the pop-up and the entry have gone.
    EXPECT_FALSE(held);
    EXPECT_TRUE(popupGone);
    EXPECT_TRUE(entryGone);
    EXPECT_EQ(sent, (Names{"check_package_status", "google_charge"}));
}

}  // namespace
