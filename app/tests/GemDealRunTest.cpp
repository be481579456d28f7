// The gem deal in the running client: the sample's deal shows its HUD entry in the city, and tapping it opens the
// mall on the gem deal page with the deal's card, the page's flags answered by the development server over the
// real socket.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/shop/gemdeal/GemDealPage.h"
#include "features/shop/mall/MallView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::Shown;

// The mall's gem deal page once its cards are placed; none before.
GemDealPage* DealPage() {
    engine::Node* mall = UiLayer::GetUiNode(MallView::Name);
    GemDealPage* page = Shown(mall) ? mall->GetComponentInChildren<GemDealPage>() : nullptr;
    return page && Shown(page->GetNode()) && !page->Cards().empty() ? page : nullptr;
}

class GemDealRunTest : public startuptest::SessionServerRun {};

TEST_F(GemDealRunTest, TheSampleDealsHudEntryOpensTheMallOnItsPage) {
    std::vector<std::string> sent, cards;
    std::optional<MallPage> page;
    std::string failed;  // the screens of each layer when the road stopped
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "gem_deal");
        startuptest::CityDriver road{engine, step};
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* entry = hud ? hud->GetComponentInChildren<GemDealHudEntry>() : nullptr;
            engine::Button* button = entry ? entry->Button.Get() : nullptr;
            return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
        };
        road.ClosePopups();
        bool done = road.Tap(entry) && road.Until([] { return DealPage(); });
        if (done) {
            page = UiLayer::GetUiNode(MallView::Name)->GetComponent<MallView>()->ModelView().CurrentItemType;
            for (const auto& [position, card] : DealPage()->Cards())
                if (const engine::Node* node = card.Get())
                    if (const auto* item = node->GetComponent<GemDealItem>()) cards.push_back(item->Set().GemDealSetId);
        }
        done = done && road.Until([&] { return sent.size() >= 2; });
        if (done) UiManager::Instance()->CloseUi(MallView::Name);
        done = done && road.UntilNoScreen();
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(page, MallPage::GemDeal);
    EXPECT_EQ(cards, std::vector<std::string>{"gds_potion"});
    EXPECT_EQ(sent, (std::vector<std::string>{"set_gem_deal_hold", "set_gem_deal_set_hint"}));
}

}  // namespace
