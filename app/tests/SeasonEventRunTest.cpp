// The season event in the running client: the sample event's notice entry on the city HUD opens its notice
// pop-up with the phase's countdown and the drop-limit row, and the pop-up's shop button closes it and opens
// the event's exchange shop; its HUD carousel entry opens the event hub on its tab and its page.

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
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventTabButton.h"
#include "features/events/hub/EventView.h"
#include "features/events/seasonevent/SeasonEventStyleViews.h"
#include "net/connection/ConnectWebSocket.h"
#include "features/events/seasonevent/SeasonEventHudViews.h"
#include "features/events/seasonevent/SeasonEventPopupView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using startuptest::Shown;

// The open pop-up's body once it is placed; none before.
engine::Node* Body() {
    // Each check guards the next: a missing or hidden pop-up leaves the view null, and a view
    // whose item is not shown yet gives null as well. Callers can therefore poll this as a
    // condition and use what it returns without further checks.
    engine::Node* popup = UiLayer::GetUiNode(SeasonEventPopupView::Name);
    auto* view = Shown(popup) ? popup->GetComponent<SeasonEventPopupView>() : nullptr;
    return view && Shown(view->PopupItem()) ? view->PopupItem() : nullptr;
}

std::string TextOf(const engine::Node* node) {
    const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<none>");
}

// The bare id: the hub's tabs report it as it stands, while the carousel looks its entries up by
// the id EventView::GetId makes from it and the event type.
constexpr const char* kSeasonEventId = "season_ember";

// The event's page in the open hub; none before it is placed and shown.
SeasonEventStyleView* SeasonPage() {
    engine::Node* hub = UiLayer::GetUiNode(EventView::Name);
    auto* page = Shown(hub) ? hub->GetComponentInChildren<SeasonEventStyleView>() : nullptr;
    return page && Shown(page->GetNode()) ? page : nullptr;
}

// Adds nothing of its own; the options and the output streams the tests use are inherited.
class SeasonEventRunTest : public startuptest::SessionServerRun {};

TEST_F(SeasonEventRunTest, TheHudNoticeEntryOpensTheNoticePopupWhoseShopButtonOpensTheExchangeShop) {
    // The callback runs inside RunStartup and only records into these locals; the expectations
    // read them once the run has returned. A step that is never reached leaves its initial value,
    // such as the countdown's -1.
    std::string key, row, failed;
    int64_t countdown = -1;
    // Three outcomes: unset when the road never reached the shop, empty when the shop was not
    // shown or the pop-up was still open, "open" when the shop showed alone.
    std::optional<std::string> shop;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        // Passed to Tap as a function, so the button is looked up when Tap asks for it; an empty
        // path means there is nothing to tap yet.
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* strip = hud ? hud->GetComponentInChildren<SeasonEventHudView>() : nullptr;
            if (!strip || strip->EntryList().empty()) return {};
            const SeasonEventEntryView* first = strip->EntryList().front().Get();
            engine::Button* button = first ? first->ClickBtn.Get() : nullptr;
            return button && Shown(button->GetNode()) ? button->GetNode()->Path() : std::string();
        };
        // The event's forced announcement is the same SeasonEventPopupView that the entry opens.
        // It has to be closed first, or Body() could find the announcement instead of the pop-up
        // the tap brings.
        road.ClosePopups();
        bool done = road.Tap(entry, "the season event's notice entry") && road.Until([] { return Body(); });
        if (done) {
            engine::Node* body = Body();
            key = TextOf(body->Find("CountDownKey"));
            if (const auto* time = body->Find("CountDown")->GetComponent<ShowTimeText>()) countdown = time->Seconds();
            // Hidden rows are skipped and each shown one overwrites the last, so the expectation
            // sees the last active row: its description, a space, then its limit text.
            for (engine::Node* shown : body->Find("Rows")->Children())
                if (shown->ActiveSelf()) row = TextOf(shown->Find("Desc")) + " " + TextOf(shown->Find("Limit/Text"));
        }
        done = done &&
               road.Tap([] { return Body() ? Body()->Find("Shop")->Path() : std::string(); }, "the shop button") &&
               road.UntilActive("ContentAExchangeShopView");
        if (done) {
            shop = std::string();
            if (engine::Node* screen = UiLayer::GetUiNode("ContentAExchangeShopView"); Shown(screen) && !Body())
                shop = "open";
            // Closed directly rather than by a tap, ahead of the wait for no screen below.
            UiManager::Instance()->CloseUi("ContentAExchangeShopView");
        }
        done = done && road.UntilNoScreen();
        // The driver ends with the callback, so its failure text is copied out for the message.
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(key, "Ends in");
    // The countdown keeps running while the road is played, hence a tolerance instead of an exact
    // value.
    EXPECT_NEAR(countdown, 4102444800 - kServerTime, 600) << "the fight runs to the window's end";
    EXPECT_EQ(row, "Potions found in the season's stages Found 0/5");
    EXPECT_EQ(shop, std::optional<std::string>("open")) << "the pop-up closed before the shop opened";
}

TEST_F(SeasonEventRunTest, TheCarouselEntryOpensTheHubOnTheEventsTabAndItsPage) {
    std::vector<std::string> closedPopups, sent, selected;
    std::string failed, key;
    int64_t countdown = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        // The announcement joins the first entry's forced pop-ups, each closed as it comes.
        closedPopups = road.ClosePopups();
        // Subscribed only after the pop-ups are closed, so requests sent while they were up do not
        // count; the list then covers the tap, the hub's opening and its closing.
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) { sent.push_back(name); });
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* carousel = hud ? hud->GetComponentInChildren<EventEntryHudView>() : nullptr;
            auto* button = carousel ? carousel->Entry(EventView::GetId(EventType::SeasonEvent, kSeasonEventId)) : nullptr;
            // The cast gives null both for a missing entry and for one of another type, and either
            // way the path stays empty.
            auto* season = dynamic_cast<SeasonEventHudEntry*>(button);
            engine::Button* enter = season ? season->EnterButton.Get() : nullptr;
            return enter && Shown(enter->GetNode()) ? enter->GetNode()->Path() : std::string();
        };
        bool done = road.Tap(entry, "the season event's carousel entry") && road.Until([] { return SeasonPage(); });
        if (done) {
            SeasonEventStyleView* page = SeasonPage();
            key = page->CountDownKeyText.Get() ? page->CountDownKeyText.Get()->text : "<none>";
            if (page->CountDown.Get()) countdown = page->CountDown.Get()->Seconds();
            // Every shown tab with a lit check mark is collected, so no lit tab, or a second one
            // beside the event's, fails the comparison with the one-element list.
            for (const auto& ref : UiLayer::GetUiNode(EventView::Name)->GetComponent<EventView>()->TabButtons())
                if (const EventTabButton* tab = ref.Get(); tab && Shown(tab->GetNode()) && Shown(tab->CheckMark.Get()))
                    selected.push_back(tab->EventId());
            UiManager::Instance()->CloseUi(EventView::Name);
        }
        done = done && road.UntilNoScreen();
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_NE(std::ranges::find(closedPopups, SeasonEventPopupView::Name), closedPopups.end())
        << "the announcement of an event whose view cost the player meets";
    EXPECT_EQ(selected, std::vector<std::string>{kSeasonEventId}) << "the hub opens on the event's own tab";
    EXPECT_EQ(key, "Ends in");
    EXPECT_NEAR(countdown, 4102444800 - kServerTime, 600) << "the page counts down to the fight's end";
    // Compared with an empty list rather than tested for emptiness, so a failure prints the names
    // of the requests sent.
    EXPECT_EQ(sent, std::vector<std::string>{}) << "the hub and the page are drawn from the login's state";
}

}  // namespace
