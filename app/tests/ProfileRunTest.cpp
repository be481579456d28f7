// The profile in the running client: the HUD's player button opens the player information screen with the
// player's name, level and server, its settings tab opens the recent-activity log, whose first page of the
// development server's log shows two cards and whose bottom brings the third, and a music switch is sent, all
// over the real socket. The settings tab's account deletion leads through its terms, unlocked once read to
// their end (the scroll's lower edge), to the last notice, whose confirm only closes: nothing is sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/hud/HudView.h"
#include "features/profile/LogoutPopupViews.h"
#include "features/profile/PlayerInfoView.h"
#include "features/profile/RecentActivityItemView.h"
#include "features/profile/RecentActivityView.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/TapPoint.h"
#include "player/UserData.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace {

using startuptest::Shown;

using startuptest::Hud;
using startuptest::PathOf;

// Both tests run the client through app::RunStartup and act inside the options.inCity callback,
// which steps the engine, taps by node path and copies what it sees into locals of the test. The
// callback returns 0 only when its whole chain of `done` steps held, and the expectations are
// checked after the run has ended. Screens are looked up anew at each use through ScreenOf, which
// gives null while a screen is absent or hidden, so that no pointer is kept across frames in which
// a screen may close.
template <class T>
T* ScreenOf(const char* name) {
    engine::Node* node = UiLayer::GetUiNode(name);
    return Shown(node) ? node->GetComponent<T>() : nullptr;
}

// Gives the ids in child order and skips children that have no card component or no data yet, so
// the size counts filled cards only. A null view or missing content gives an empty list.
std::vector<std::string> Cards(RecentActivityView* view) {
    std::vector<std::string> ids;
    engine::Node* content = view ? view->ItemContent.Get() : nullptr;
    for (size_t i = 0; content && i < content->ChildCount(); ++i)
        if (auto* card = content->Child(i)->GetComponent<RecentActivityItemView>(); card && card->Data())
            ids.push_back(card->Data()->Id);
    return ids;
}

class ProfileRunTest : public startuptest::SessionServerRun {};

TEST_F(ProfileRunTest, TheHudsPlayerButtonOpensTheProfileAndItsRecentActivity) {
    std::vector<std::string> sent;
    std::string failed, name, level, server, expected;
    std::vector<std::string> firstPage, allPages;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        // Only these two commands are recorded: other traffic would disturb the count of log
        // requests and the check that the last entry is the switch's.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& wire) {
            if (wire == "get_recent_records" || wire == "change_setting") sent.push_back(wire);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        // These lambdas are asked again while the driver waits; an empty path means there is
        // nothing to tap yet.
        const auto player = [] { return Hud() ? PathOf(Hud()->PlayerInfoButton.Get()) : std::string(); };
        const auto profile = [] { return ScreenOf<PlayerInfoView>(PlayerInfoView::Name); };
        bool done = city.Tap(player, "the player button") && city.Until([&] { return profile(); });
        // The texts are read only after the open requests are answered, and copied here because
        // the screen and the player data belong to the running client.
        done = done && city.UntilAnswered();
        if (done) {
            expected = UserDataUpdateManager::UserDataInstance->Nickname;
            name = profile()->CurrentNameText.Get()->text;
            level = profile()->LevelText.Get()->text;
            server = profile()->SeverText.Get()->text;
        }
        const auto tab = [&] { return profile() ? PathOf(profile()->PageSignButtons[1].Get()) : std::string(); };
        const auto recent = [&] { return profile() ? PathOf(profile()->RecentActivityButton.Get()) : std::string(); };
        const auto log = [] { return ScreenOf<RecentActivityView>(RecentActivityView::Name); };
        // The && order matters: the activity button is reached through the settings tab, so a
        // failed tab tap skips the rest. Waiting for exactly two cards also waits for the first
        // page's answer.
        done = done && city.Tap(tab, "the settings tab") && city.Tap(recent, "the recent activity button") &&
               city.Until([&] { return log() && Cards(log()).size() == 2; });
        if (done) firstPage = Cards(log());
        // The scroll's listener is invoked directly with the bottom position {0, 0}; no drag is
        // made here, unlike in the deletion test.
        if (done) log()->ScrollRectTran.Get()->onValueChanged.Invoke({0, 0});
        done = done && city.Until([&] { return log() && Cards(log()).size() == 3; });
        if (done) allPages = Cards(log());
        if (done) UiManager::Instance()->CloseUi(RecentActivityView::Name);
        // The path stays empty while the log still shows, so the switch is not tapped beneath a
        // screen that is closing.
        const auto music = [&] {
            return profile() && !log() ? profile()->BgMusicToggle.Get()->GetNode()->Path() : std::string();
        };
        size_t before = 0;
        done = done && city.Until([&] { return !music().empty(); });
        // Counted just before the tap, so only a later request ends the wait: with the two log
        // requests recorded, `before` is 2 and the wait ends at 3.
        before = sent.size();
        done = done && city.Tap(music, "the music switch") && city.Until([&] { return sent.size() > before; });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(name, expected);
    EXPECT_FALSE(level.empty());
    EXPECT_FALSE(server.empty());
    EXPECT_EQ(firstPage, (std::vector<std::string>{"ra1", "ra2"}));
    EXPECT_EQ(allPages, (std::vector<std::string>{"ra1", "ra2", "ra3"}));
    // One request for each page: the first brings ra1 and ra2, the second adds ra3.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "get_recent_records"), 2);
    // An assertion, not an expectation, since back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "change_setting");
}

TEST_F(ProfileRunTest, TheAccountDeletionsNoticesLeadToTheLastNoticeWhichDeletesNothing) {
    std::vector<std::string> sent, seen;
    std::string failed;
    // Starts false, so a run that never reaches the terms fails the check too.
    bool lockedUnread = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto profile = [] { return ScreenOf<PlayerInfoView>(PlayerInfoView::Name); };
        const auto terms = [] { return ScreenOf<LogoutLicensePopupView>(LogoutLicensePopupView::Name); };
        const auto last = [] { return ScreenOf<LogoutLastNoticePopupView>(LogoutLastNoticePopupView::Name); };
        const auto player = [] { return Hud() ? PathOf(Hud()->PlayerInfoButton.Get()) : std::string(); };
        const auto tab = [&] { return profile() ? PathOf(profile()->PageSignButtons[1].Get()) : std::string(); };
        const auto deletion = [&] { return profile() ? PathOf(profile()->LogoutButton.Get()) : std::string(); };
        bool done = city.Tap(player, "the player button") && city.Until([&] { return profile(); }) &&
                    city.Tap(tab, "the settings tab");
        // Subscribed only once the settings tab has been tapped, so what opening the profile sends
        // does not count. The heart beat is left out because it can fall between any two steps.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& wire) {
            if (wire != "heart_beat") sent.push_back(wire);
        });
        done = done && city.Tap(deletion, "the account deletion") && city.Until([&] { return terms(); });
        if (done) {
            seen.push_back(LogoutLicensePopupView::Name);
            // Must be read before the drag below, which unlocks the button.
            lockedUnread = !terms()->IsReadEnd() && !terms()->ConfirmButton->IsInteractable();
            // The terms dragged up past their end, as a reader's thumb does.
            engine::Node* scroll = terms()->LicenseScrollRect->GetNode();
            const std::optional<engine::Vector2> at = engine::TapPoint(engine, *scroll);
            // Without a tap point no drag is made, and the confirm then stays locked. Adding 2000
            // to y moves the pointer up, which scrolls the terms towards their lower edge.
            if (at) engine.GetInput().InjectDrag(scroll, *at, {at->x, at->y + 2000}, 10);
        }
        // Empty until the button is interactable, so the tap on it waits for the drag to bring the
        // terms to their end.
        const auto confirm = [&] {
            return terms() && terms()->ConfirmButton->IsInteractable() ? PathOf(terms()->ConfirmButton.Get())
                                                                       : std::string();
        };
        // Waits for both changes, the last notice shown and the terms gone, before the next tap.
        done = done && city.Tap(confirm, "the terms' confirm") && city.Until([&] { return last() && !terms(); });
        if (done) seen.push_back(LogoutLastNoticePopupView::Name);
        const auto lastConfirm = [&] { return last() ? PathOf(last()->ConfirmButton.Get()) : std::string(); };
        done = done && city.Tap(lastConfirm, "the last notice's confirm") && city.Until([&] { return !last(); });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The names are spelled out, so a changed Name constant fails here as well.
    EXPECT_EQ(seen, (std::vector<std::string>{"LogoutLicensePopupView", "LogoutLastNoticePopupView"}));
    EXPECT_TRUE(lockedUnread) << "the sample's terms are longer than their view";
    // Covers the deletion button, the drag and both confirms.
    EXPECT_EQ(sent, std::vector<std::string>{});
}

}  // namespace
