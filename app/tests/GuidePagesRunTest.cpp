// The instruction pages in the running client: the online treasure's HUD entry and the PVE hub's bounty row each
// carry a help button that opens their guide over the screen beneath; a press anywhere closes the guide and the
// screen it was opened from stays as it was, all over the real socket against the development server.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudInfoViews.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "features/quest/hub/PveListView.h"
#include "features/wanted/WantedItemView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/TapPoint.h"

namespace guide_pages_run_test {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownScreen;

// Presses and releases the primary pointer at the middle of a shown screen: a touch on no control of its own.
bool PressOn(startuptest::CityDriver& city, const char* screen) {
    engine::Node* node = ShownScreen(screen);
    const std::optional<engine::Vector2> at = node ? engine::TapPoint(city.engine, *node) : std::nullopt;
    if (!at) {
        city.failed += std::string(" (no press on ") + screen + ")";
        return false;
    }
    // The guide covers the screen beneath: the touch lands on the guide, not on a control under it.
    const engine::Node* hit = city.engine.GetInput().Raycast(*at).node;
    if (!hit || (hit != node && !node->IsAncestorOf(hit))) {
        city.failed += std::string(" (the press on ") + screen + " reaches " + (hit ? hit->Path() : "nothing") + ")";
        return false;
    }
    city.engine.GetInput().InjectTouchDown(*at);
    city.engine.GetInput().InjectTouchUp(*at);
    city.step();
    return true;
}

// Taps the help button, waits for the guide, presses on it and waits until it has gone; true when the screen it
// was opened from is still shown then.
bool OpenAndClose(startuptest::CityDriver& city, const std::function<std::string()>& help, const char* guide,
                  const char* beneath, std::vector<std::string>& opened) {
    if (!city.Tap(help, std::string("the help of ") + beneath) ||
        !city.Until([&] { return ShownScreen(guide) != nullptr; }))
        return false;
    // It stays until a press: a second of frames without one leaves it open.
    // Nothing sent left unanswered first, so that a close without a press is no race.
    if (!city.UntilAnswered()) return false;
    for (int i = 0; i < 60; ++i) city.step();
    if (!ShownScreen(guide)) {
        city.failed += std::string(" (") + guide + " closed without a press)";
        return false;
    }
    opened.push_back(guide);
    return PressOn(city, guide) && city.Until([&] { return !ShownScreen(guide); }) && ShownScreen(beneath) != nullptr;
}

class GuidePagesRunTest : public startuptest::SessionServerRun {};

TEST_F(GuidePagesRunTest, TheTreasureEntryAndTheBountyRowOpenTheirGuidesWhichAPressCloses) {
    std::string failed;
    std::vector<std::string> sent, opened;
    bool treasureStayed = false, hubStayed = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("online") != std::string::npos || name.find("wanted") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto treasure = [] { return startuptest::ShownIn<OnlineTreasureView>("Hud"); };
        const auto treasureHelp = [&] { return treasure() ? PathOf(treasure()->GuideButton.Get()) : std::string(); };
        bool done = city.Until([&] { return treasure() != nullptr; }) &&
                    OpenAndClose(city, treasureHelp, OnlineTreasureGuideView::Name, "Hud", opened);
        // The help claims nothing: the entry is still there, waiting for its reward.
        treasureStayed = done && treasure() != nullptr;
        const auto bountyHelp = [] {
            WantedGuideButton* help = startuptest::ShownIn<WantedGuideButton>(PveListView::Name);
            return help ? PathOf(help->Button.Get()) : std::string();
        };
        done = done && city.TapQuests() &&
               OpenAndClose(city, bountyHelp, WantedGuideView::Name, PveListView::Name, opened);
        hubStayed = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(opened, (std::vector<std::string>{"OnlineTreasureGuide", "WantedGuide"}));
    EXPECT_TRUE(treasureStayed);
    EXPECT_TRUE(hubStayed);
    EXPECT_EQ(sent, std::vector<std::string>{}) << "a guide sends nothing";
}

}  // namespace guide_pages_run_test
