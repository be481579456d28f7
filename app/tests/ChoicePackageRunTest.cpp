// The choice package in the running client: the HUD opens the sample package with the development server on
// the way into the city, lists its entry, and the entry opens the pop-up with the package's two offers; an
// offer asks the server's consent for its own product.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/shop/package/ChoicePackageHudView.h"
#include "features/shop/package/ChoicePackageView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

// The pop-up's content once it has arrived; none before.
ChoicePackageItem* Content() {
    engine::Node* view = UiLayer::GetUiNode(ChoicePackageView::Name);
    ChoicePackageItem* item = Shown(view) ? view->GetComponentInChildren<ChoicePackageItem>() : nullptr;
    return item && Shown(item->GetNode()) ? item : nullptr;
}

class ChoicePackageRunTest : public startuptest::SessionServerRun {};

TEST_F(ChoicePackageRunTest, TheSamplePackagesHudEntryOpensItsOffersAndAnOfferAsksForConsent) {
    std::vector<std::string> sent, offers;
    bool opened = false;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("choice_package") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* entry = hud ? hud->GetComponentInChildren<ChoicePackageHudEntry>() : nullptr;
            engine::Button* button = entry ? entry->Button.Get() : nullptr;
            return button && Shown(button->GetNode()) && entry->PackageId() == "cp_starter_choice"
                       ? button->GetNode()->Path()
                       : std::string();
        };
        opened = UserDataUpdateManager::UserDataInstance && UserDataUpdateManager::UserDataInstance->ChoicePackages &&
                 UserDataUpdateManager::UserDataInstance->ChoicePackages->contains("cp_starter_choice");
        road.ClosePopups();
        bool done = road.Tap(entry, "the choice package's HUD entry") && road.Until([] { return Content(); });
        if (done) {
            for (const auto& offer : Content()->ChoicePackageUnitShows)
                if (offer.Get() && Shown(offer->GetNode())) offers.push_back(offer->UnitId());
            const auto buy = []() -> std::string {
                ChoicePackageItem* content = Content();
                ChoicePackageUnitShow* first = content ? content->ChoicePackageUnitShows.at(0).Get() : nullptr;
                return first && first->Button.Get() ? first->Button->GetNode()->Path() : std::string();
            };
            done = road.Tap(buy, "the first offer") &&
                   road.Until([&] { return !sent.empty() && sent.back() == "check_choice_package_status"; });
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The opening went out with the first HUD refresh, before the city's road began.
    EXPECT_TRUE(opened);
    EXPECT_EQ(sent, std::vector<std::string>{"check_choice_package_status"});
    EXPECT_EQ(offers, (std::vector<std::string>{"cpu_starter_gems", "cpu_starter_potions"}));
}

}  // namespace
