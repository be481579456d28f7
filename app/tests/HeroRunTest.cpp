// Hero management in the running client: the HUD's hero button opens the hero list on the sample player's
// heroes, and a hero's card opens its detail page, all over the real socket against the development server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/hud/HudView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownScreen;

// The tap path of the hero list's card of that hero; empty while the list does not show it.
std::string HeroCardPath(const std::string& heroId) {
    engine::Node* list = ShownScreen("HeroListPage");
    if (!list) return {};
    std::vector<HeroCardView*> cards;
    list->GetComponentsInChildren(cards);
    for (HeroCardView* card : cards)
        if (Shown(card->GetNode()) && card->Id() == heroId) return PathOf(card->Button.Get());
    return {};
}

std::string HudHeroButton() {
    HudView* hud = startuptest::Hud();
    return hud ? PathOf(hud->HeroButton.Get()) : std::string();
}

class HeroRunTest : public startuptest::SessionServerRun {};

TEST_F(HeroRunTest, TheHudsHeroButtonOpensTheListAndAHerosCardItsDetailPage) {
    std::string failed, name;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = road.Tap(HudHeroButton, "the HUD's hero button") &&
                    road.Tap([] { return HeroCardPath("h1"); }, "the card of h1") &&
                    road.Until([&] {
                        engine::Node* page = ShownScreen("HeroDetailPage");
                        name = page ? startuptest::TextOf(page->GetComponent<HeroDetailPageView>()->HeroName) : "";
                        return !name.empty();
                    });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(name, "Ember");
}

}  // namespace
