// The scheduled event in the running client: the sample's event created by the HUD against the development
// server's answers, its HUD entry tapped in the city, the page refreshed from the server and a finished mission
// claimed by a tap, all over the real socket.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventHudEntries.h"
#include "features/events/hub/EventView.h"
#include "features/events/scheduled/ScheduledTaskItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

constexpr const char* kEventId = "schedule_harvest";

using startuptest::Shown;

struct CardSeen {
    std::string mission;
    bool claimable = false, collected = false, locked = false;
    bool operator==(const CardSeen&) const = default;
    friend void PrintTo(const CardSeen& card, std::ostream* out) {
        *out << card.mission << (card.claimable ? " claimable" : "") << (card.collected ? " collected" : "")
             << (card.locked ? " locked" : "");
    }
};

// The event's page once it holds the server's answer to its refresh; none before.
ScheduledTaskItem* TaskPage() {
    engine::Node* view = UiLayer::GetUiNode(EventView::Name);
    ScheduledTaskItem* page = Shown(view) ? view->GetComponentInChildren<ScheduledTaskItem>() : nullptr;
    return page && page->EventId() == kEventId && !Shown(page->WaitRefreshNode.Get()) ? page : nullptr;
}

std::vector<CardSeen> Cards(const ScheduledTaskItem& page) {
    std::vector<CardSeen> seen;
    for (const auto& ref : page.Cards())
        if (const ScheduledTaskItemCard* card = ref.Get(); card && Shown(card->GetNode())) {
            const engine::Button* claim = card->GetAwardButton.Get();
            seen.push_back({card->SubTaskId(), claim && Shown(claim->GetNode()), Shown(card->Collected.Get()),
                            Shown(card->Lock.Get())});
        }
    return seen;
}

class ScheduledEventRunTest : public startuptest::SessionServerRun {};

TEST_F(ScheduledEventRunTest, TheHudEntryOpensTheSampleEventsPageWhereAFinishedMissionIsClaimed) {
    std::vector<CardSeen> before, after;
    std::vector<std::string> tabs, sent, closedPopups;
    std::string failed;  // the screens of each layer when the road stopped
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "schedule");
        startuptest::CityDriver city{engine, step};
        const auto entry = []() -> std::string {
            engine::Node* hud = UiLayer::GetUiNode("Hud");
            auto* entry = hud ? hud->GetComponentInChildren<ScheduledTaskHudEntry>() : nullptr;
            engine::Button* enter = entry ? entry->EnterButton.Get() : nullptr;
            return enter && Shown(enter->GetNode()) ? enter->GetNode()->Path() : std::string();
        };
        const auto claim = []() -> std::string {
            ScheduledTaskItem* page = TaskPage();
            if (!page) return {};
            for (const auto& ref : page->Cards())
                if (const ScheduledTaskItemCard* card = ref.Get(); card && card->GetAwardButton.Get() &&
                                                                    Shown(card->GetAwardButton.Get()->GetNode()))
                    return card->GetAwardButton.Get()->GetNode()->Path();
            return {};
        };
        // The forced pop-ups of the first entry into the city, each closed as it comes, over the queue's passes
        // until the event's own preview shows; it and the rest of its pass are closed too.
        closedPopups = city.ClosePopupsUntil([] {
            return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup) == std::optional<std::string>("ScheduledTaskPopupView");
        });
        for (std::string& name : city.ClosePopups()) closedPopups.push_back(std::move(name));
        bool done = city.TapCarouselEntry(entry, "the event's HUD entry") && city.Until([] { return TaskPage(); });
        if (done) {
            before = Cards(*TaskPage());
            for (const auto& ref : TaskPage()->TabButtons())
                if (const ScheduledTaskTabButton* tab = ref.Get(); tab && Shown(tab->GetNode()) && tab->NameText.Get())
                    tabs.push_back(tab->NameText.Get()->text);
        }
        // The page redraws once the coin's flight after the claim's reply has ended.
        done = done && city.Tap(claim) && city.Until([] {
            ScheduledTaskItem* page = TaskPage();
            return page && Cards(*page).size() == 2 && Cards(*page).back().collected;
        });
        if (done) after = Cards(*TaskPage());
        if (done) UiManager::Instance()->CloseUi(EventView::Name);
        done = done && city.UntilNoScreen();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_NE(std::ranges::find(closedPopups, "ScheduledTaskPopupView"), closedPopups.end()) << "the event's preview";
    // Day 1 open, day 2 its preview; the finished mission first, the other of the column unfinished after it.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Day 1", "Day 2"}));
    EXPECT_EQ(before, (std::vector<CardSeen>{{"harvest_meadow", true, false, false},
                                             {"harvest_ridge", false, false, false}}));
    // Claimed, the mission goes after the unfinished one and offers no claim.
    EXPECT_EQ(after, (std::vector<CardSeen>{{"harvest_ridge", false, false, false},
                                            {"harvest_meadow", false, true, false}}));
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_schedule_progress", "claim_schedule_mission_reward"}));
}

}  // namespace
