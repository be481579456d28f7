// The lucky draw in the running client: the sample's draw announced by its forced pop-up on the way into the
// city, its HUD entry opening the draw's page in the event hub, and one single draw paid in food against the
// development server's plate, the spin stopping on the cell the server names and that cell marked as won; the
// draw that wins the plate's first key cell, whose rare prize the server pushes to the page's record list.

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
#include "features/events/hub/EventHudEntries.h"
#include "features/events/hub/EventTabButton.h"
#include "features/events/hub/EventView.h"
#include "features/events/luckydraw/EventDrawView.h"
#include "features/events/luckydraw/EventDrawWidgets.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EventDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/LuckyDrawAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

constexpr const char* kDrawId = "draw_lucky";
constexpr size_t kCells = 8;

using startuptest::PathOf;
using startuptest::Shown;

// The draw's page once its plate is laid out from the server's state; none before.
EventDrawView* DrawPage() {
    engine::Node* view = UiLayer::GetUiNode(EventView::Name);
    EventDrawView* page = Shown(view) ? view->GetComponentInChildren<EventDrawView>() : nullptr;
    return page && page->DrawId() == kDrawId && !Shown(page->WaitNode.Get()) && page->CellWidgets().size() == kCells
               ? page
               : nullptr;
}

// The plate's cells that show their won mark, by index.
std::vector<size_t> Won(const EventDrawView& page) {
    std::vector<size_t> won;
    for (size_t i = 0; i < page.Content.size(); ++i) {
        engine::Node* anchor = page.Content[i].Get();
        const EventDrawItemView* cell = anchor ? anchor->GetComponentInChildren<EventDrawItemView>() : nullptr;
        if (cell && Shown(cell->HaveOwnNode.Get())) won.push_back(i);
    }
    return won;
}

// The HUD entry of the sample draw; empty before it shows.
std::string DrawEntry() {
    engine::Node* hud = UiLayer::GetUiNode("Hud");
    auto* enter = hud ? hud->GetComponentInChildren<EventDrawHudEnter>() : nullptr;
    return enter && enter->EventId == kDrawId && enter->EnterButton.Get() ? PathOf(enter->EnterButton.Get()->GetNode())
                                                                          : std::string();
}

// The confirm button of the price's confirmation; empty before it shows.
std::string PriceConfirm() {
    engine::Node* screen = UiLayer::GetUiNode("BuildingConfirmCostGemView");
    return Shown(screen) ? PathOf(screen->Find("Frame/Confirm")) : std::string();
}

bool Usable(const engine::Ref<engine::Button>& ref) {
    const engine::Button* button = ref.Get();
    return button && Shown(button->GetNode()) && button->IsInteractable();
}

class LuckyDrawRunTest : public startuptest::SessionServerRun {};

TEST_F(LuckyDrawRunTest, TheHudEntryOpensTheSampleDrawWhoseSingleDrawWinsTheServersCell) {
    std::vector<std::string> sent, closedPopups, tabs, afterDraw;
    std::vector<size_t> wonBefore, wonAfter;
    std::string price;
    bool offWhileSpinning = false, backAfter = false;
    std::string failed;  // the screens of each layer when the road stopped
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "draw");
        startuptest::CityDriver city{engine, step};
        const auto one = []() -> std::string {
            EventDrawView* page = DrawPage();
            return page && Usable(page->OneTimesButton) ? page->OneTimesButton.Get()->GetNode()->Path() : std::string();
        };
        // The forced pop-ups of the first entry into the city (the draw's own among them), each closed as it
        // comes, until none has come for a while.
        closedPopups = city.ClosePopups();
        bool done = city.Tap(DrawEntry, "the draw's HUD entry") && city.Until([] { return DrawPage(); });
        if (done) {
            for (const auto& ref : UiLayer::GetUiNode(EventView::Name)->GetComponent<EventView>()->TabButtons())
                if (const EventTabButton* tab = ref.Get(); tab && Shown(tab->GetNode())) tabs.push_back(tab->EventId());
            wonBefore = Won(*DrawPage());
            price = DrawPage()->OneNormalPrice.Get() ? DrawPage()->OneNormalPrice.Get()->text : "<none>";
        }
        // A food price asks for the gem confirmation; its confirm starts the spin and sends the draw.
        done = done && city.Tap(one, "the single draw") && city.Tap(PriceConfirm, "the draw's confirmation");
        if (done) offWhileSpinning = !Usable(DrawPage()->OneTimesButton) && !Usable(DrawPage()->RefreshPoolButton);
        // The rewards come once the light has stopped on the won cell; the buttons come back with them.
        done = done && city.Until([] {
            return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup).has_value() && DrawPage() &&
                   Usable(DrawPage()->OneTimesButton);
        });
        if (done) {
            wonAfter = Won(*DrawPage());
            backAfter = true;
            afterDraw = city.ClosePopups();
        }
        if (done) UiManager::Instance()->CloseUi(EventView::Name);
        done = done && city.UntilNoScreen();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_NE(std::ranges::find(closedPopups, "ContentAEventDrawPopView"), closedPopups.end()) << "the draw's pop-up";
    EXPECT_NE(std::ranges::find(tabs, kDrawId), tabs.end()) << "the hub's tab of the draw";
    EXPECT_EQ(price, "10");
    EXPECT_TRUE(wonBefore.empty());
    EXPECT_TRUE(offWhileSpinning);
    EXPECT_TRUE(backAfter);
    // The development server's plate wins its cells in order: the first draw wins cell 0.
    EXPECT_EQ(wonAfter, (std::vector<size_t>{0}));
    EXPECT_EQ(afterDraw, (std::vector<std::string>{"CommonReceivePopupView"})) << "the draw's rewards";
    EXPECT_EQ(sent, (std::vector<std::string>{"show_event_draw", "draw"}));
}

TEST_F(LuckyDrawRunTest, TheDrawWinningAKeyCellBringsItsRarePrizeToTheRecordListByTheServersPush) {
    std::vector<EventDrawRecordsData> before, after;
    std::string player, failed;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        const auto copy = [](const EventDrawView& page) {
            std::vector<EventDrawRecordsData> records;
            for (const auto& record : page.Records())
                if (record) records.push_back(*record);
            return records;
        };
        const auto one = []() -> std::string {
            EventDrawView* page = DrawPage();
            return page && Usable(page->OneTimesButton) ? page->OneTimesButton.Get()->GetNode()->Path() : std::string();
        };
        city.ClosePopups();
        bool done = city.Tap(DrawEntry, "the draw's HUD entry") &&
                    city.Until([] { return DrawPage() && !DrawPage()->Records().empty(); });
        if (done) {
            before = copy(*DrawPage());
            player = UserDataUpdateManager::UserDataInstance->Id;
        }
        // Single draws win the cells in order; the fourth wins the key cell 3, whose prize the server pushes.
        for (int draw = 0; draw < 4 && done; ++draw) {
            done =
                city.Tap(one, "a single draw") && city.Tap(PriceConfirm, "the draw's confirmation") && city.Until([] {
                    return UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup).has_value() && DrawPage() &&
                           Usable(DrawPage()->OneTimesButton);
                });
            if (done) city.ClosePopups();
        }
        done = done && city.Until([&] { return DrawPage() && DrawPage()->Records().front()->NickName == player; });
        if (done) after = copy(*DrawPage());
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The page keeps its size: the pushed prize comes first and pushes the oldest sample record out.
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].NickName, player);
    EXPECT_EQ(after[0].Count, testsupport::LuckyDrawAnswers::PrizeFood);
    EXPECT_TRUE(after[0].IsRare);
    EXPECT_EQ(after[1].NickName, before[0].NickName);
    EXPECT_EQ(after[2].NickName, before[1].NickName);
}

}  // namespace
