// The toad package in the running client: the development server's player holds the first level's package on
// sale; its HUD entry opens the welfare hub on the toad tab, whose cards show the level on sale and the next one
// as reachable and the rest locked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/welfare/hub/WharfView.h"
#include "features/welfare/toad/ToadViews.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::Shown;

// Walks the started client from the city into the welfare hub and checks what the toad tab shows.
// Tab() serves as both the wait condition and the accessor: it stays null until hub and tab are
// shown and both card lists hold entries, so code after a successful wait may dereference it and
// take the first unlocked card. The callback only copies values into locals, and the expectations
// read them after RunStartup returns.
ToadView* Tab() {
    engine::Node* hub = UiLayer::GetUiNode(WharfView::Name);
    ToadView* tab = Shown(hub) ? hub->GetComponentInChildren<ToadView>() : nullptr;
    return tab && Shown(tab->GetNode()) && !tab->UnLockItems().empty() && !tab->LockItems().empty() ? tab : nullptr;
}

class ToadRunTest : public startuptest::SessionServerRun {};

TEST_F(ToadRunTest, TheHudsToadEntryOpensTheHubOnTheToadTabWithTheLevelOnSale) {
    std::vector<std::string> cards;
    std::string notice, current, failed;
    bool claimable = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const bool done = city.Tap(startuptest::WelfareEntry, "the toad entry of the HUD") &&
                          city.Until([] { return Tab() != nullptr; });
        // No frame is stepped inside this block, so the state the wait accepted still holds for
        // each repeated Tab() call.
        if (done) {
            // Unlocked cards are recorded by node name and come first, then locked ones by title;
            // hidden cards are skipped. The expected list depends on this order.
            for (const auto& card : Tab()->UnLockItems())
                if (card.Get() && Shown(card->GetNode())) cards.push_back(card->GetNode()->Name());
            for (const auto& card : Tab()->LockItems())
                if (card.Get() && Shown(card->GetNode())) cards.push_back(card->TitleText->text);
            notice = Tab()->NoticeText->text;
            const WharfModelView& model = UiLayer::GetUiNode(WharfView::Name)->GetComponent<WharfView>()->ModelView();
            // A negative index would turn into a huge size_t, so current then stays empty instead.
            if (model.ViewIndex() >= 0) current = model.WharfViewInfos[static_cast<size_t>(model.ViewIndex())].ViewId;
            claimable = Tab()->UnLockItems()[0]->GetAwardButton->interactable;
        }
        // The driver ends with the callback, so its failure text is copied out for the message
        // below.
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(current, WharfModelView::ToadViewId);
    EXPECT_EQ(cards, (std::vector<std::string>{"ToadUnLockItemCard_0", "ToadUnLockItemCard_1", "Toad package III",
                                               "Toad package IV"}));
    EXPECT_EQ(notice, "Toad package I is on sale");
    EXPECT_TRUE(claimable) << "the level's coin reward is not claimed yet";
}

}  // namespace
