// The ad tower in the running client: the city's ad tower bubble opens the pop-up with the development
// server's views, and one watch asks the server's token, plays through the advertisement plug-in's stand-in
// and takes the pushed prize: one view used, one counted towards the chest, the countdown to the next view.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/shop/ads/AdsManager.h"
#include "features/shop/ads/AdsTowerPopupView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/native/AdPluginStandIn.h"
#include "player/UserData.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::Shown;

// Gives null while the pop-up is hidden or not yet made, so the polling lambdas below can ask for
// it from the first step on.
AdsTowerPopupView* Popup() {
    engine::Node* view = UiLayer::GetUiNode(AdsTowerPopupView::Name);
    return Shown(view) ? view->GetComponent<AdsTowerPopupView>() : nullptr;
}

// Reads row "0" of the ad views in the player's data, null until both the data and its table have
// arrived. The row is looked up again at each use, so every reading sees the latest push.
const AdView* Tower() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->AdViewDic ? user->AdViewDic->get("0") : nullptr;
}

class AdsTowerRunTest : public startuptest::SessionServerRun {};

TEST_F(AdsTowerRunTest, TheCitysBubbleOpensTheAdTowerAndOneWatchTakesThePushedPrize) {
    // The starting values all differ from the expected ones (-1 for counts, the flags reversed),
    // so a run that stops early cannot pass by default.
    std::vector<std::string> sent;
    int32_t viewsBefore = -1, viewsAfter = -1, chestAfter = -1;
    bool countdownAfter = false, watchAfter = true;
    std::string failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Four names are listened for though one is expected: had the watch also sent a claim, a
        // flag change or a reset, the comparison of the whole list below would fail.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            for (const char* ad : {"before_watch_ad", "claim_ad_box", "change_ad_view_flag", "ad_state_reset_command"})
                if (name == ad) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto bubble = [&engine]() -> std::string {
            engine::Node* node = engine.Find("City/AdsTower/Bubble");
            return Shown(node) ? node->Path() : std::string();
        };
        // A visible button is not enough: until IsAdReady is set the path stays empty and there is
        // nothing to tap.
        const auto watch = []() -> std::string {
            AdsTowerPopupView* popup = Popup();
            engine::Button* button = popup ? popup->ConfirmButton.Get() : nullptr;
            return button && Shown(button->GetNode()) && AdsManager::IsAdReady ? button->GetNode()->Path()
                                                                               : std::string();
        };
        // Waits for the pop-up and the row together, because the next step reads the row without a
        // null check.
        bool done = road.Tap(bubble, "the ad tower's bubble") && road.Until([] { return Popup() && Tower(); });
        if (done) {
            viewsBefore = Tower()->AdRemainTimes;
            // The tap alone proves nothing, so the count must fall by exactly one, here from 5 to
            // 4.
            done = road.Tap(watch, "the watch button") &&
                   road.Until([&] { return Tower() && Tower()->AdRemainTimes == viewsBefore - 1; });
        }
        if (done) {
            // The pop-up redraws with the prize, the wait for the next view (the prize's reward pop-up may stand
            // over it).
            const auto drawn = [](auto member) {
                // Looks at the widget's own active flag and its parent's instead of asking whether
                // the pop-up is shown. The member pointer lets the same test serve the countdown
                // text and the button.
                engine::Node* view = UiLayer::GetUiNode(AdsTowerPopupView::Name);
                auto* popup = view ? view->GetComponent<AdsTowerPopupView>() : nullptr;
                engine::Component* widget = popup ? (popup->*member).Get() : nullptr;
                return widget && widget->GetNode()->ActiveSelf() && widget->GetNode()->Parent()->ActiveSelf();
            };
            // The result of this wait is not folded into done; countdownAfter, read again below,
            // carries it to its expectation.
            road.Until([&] { return drawn(&AdsTowerPopupView::CountdownText); });
            viewsAfter = Tower()->AdRemainTimes;
            chestAfter = Tower()->CurrentBoxTimes;
            countdownAfter = drawn(&AdsTowerPopupView::CountdownText);
            watchAfter = drawn(&AdsTowerPopupView::ConfirmButton);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, std::vector<std::string>{"before_watch_ad"});
    // Stops the test here on a wrong count, since the next two lines index the first show.
    ASSERT_EQ(platform::AdPluginStandIn::Shows.size(), 1u);
    EXPECT_EQ(platform::AdPluginStandIn::Shows[0].PolicyId, "rewardedVideo:175");
    EXPECT_EQ(platform::AdPluginStandIn::Shows[0].ExtraParams, "ad-token-1");
    EXPECT_EQ(viewsBefore, 5) << "the sample's ad tower row gives five views";
    EXPECT_EQ(viewsAfter, 4);
    EXPECT_EQ(chestAfter, 1);
    EXPECT_TRUE(countdownAfter);
    EXPECT_FALSE(watchAfter);
    // The server kept the watch.
    const std::optional<nlohmann::ordered_json> stored =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(stored);
    // The client's count came from the push; this one is read from the player's stored record, so
    // both sides must agree on 4.
    EXPECT_EQ((*stored)["ad_views"]["0"]["remain_times"], 4);
}

}  // namespace
