// The growth fund in the running client: the welfare hub opened from the HUD, its fund tab with the sample fund's
// page against the development server's answers (the kingdom-wide count, the quests still ahead at level 1), the
// kingdom rewards screen with the sample schedule's tiers, and the buy button asking the server's consent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/shop/fund/CollectFundRewardView.h"
#include "features/shop/fund/FundView.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/hub/WharfView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "testsupport/FundAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::Shown;

FundView* FundPage() {
    engine::Node* hub = UiLayer::GetUiNode(WharfView::Name);
    FundView* page = Shown(hub) ? hub->GetComponentInChildren<FundView>() : nullptr;
    return page && Shown(page->GetNode()) && !page->Cards().empty() ? page : nullptr;
}

CollectFundRewardView* KingdomRewardsPage() {
    engine::Node* screen = UiLayer::GetUiNode(CollectFundRewardView::Name);
    return Shown(screen) ? screen->GetComponent<CollectFundRewardView>() : nullptr;
}

class FundRunTest : public startuptest::SessionServerRun {};

TEST_F(FundRunTest, TheHubsFundTabShowsTheGrowthFundItsKingdomTiersAndAsksConsentToBuyIt) {
    std::vector<std::string> sent;
    std::string title, price, people, failed;
    size_t cards = 0;
    int tiers = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "fund");
        startuptest::CityDriver city{engine, step};
        const auto tab = [] { return startuptest::PathUnder(WharfView::Name, "Tabs/WharfTab_Fund_1"); };
        const auto open = []() -> std::string {
            FundView* page = FundPage();
            return page && page->OpenRewardView.Get() ? page->OpenRewardView->GetNode()->Path() : std::string();
        };
        const auto buy = []() -> std::string {
            FundView* page = FundPage();
            return page && page->ButtonBuyFund.Get() ? page->ButtonBuyFund->GetNode()->Path() : std::string();
        };
        city.ClosePopups();
        // The welfare entries of the pass, the fund and the season wait beyond the side list's six places; the
        // toad's entry, of a lower number, shows and opens the same hub.
        bool done = city.Tap(startuptest::WelfareEntry, "a welfare entry of the HUD") &&
                    city.Tap(tab, "the hub's fund tab") &&
                    city.Until([] { return FundPage() && Shown(FundPage()->SoldTimes.Get()); });
        if (done) {
            title = FundPage()->TopTitleText->text;
            price = FundPage()->SkuPrice->text;
            for (const auto& card : FundPage()->Cards())
                if (card.Get() && Shown(card->GetNode())) ++cards;
        }
        done = done && city.Tap(open, "the kingdom rewards button") &&
               city.Until([] { return KingdomRewardsPage() && KingdomRewardsPage()->RewardList->ItemTotalCount() > 0; });
        if (done) {
            people = KingdomRewardsPage()->PeopleNumText->text;
            tiers = KingdomRewardsPage()->RewardList->ItemTotalCount();
            KingdomRewardsPage()->CloseMethod();
        }
        done = done && city.Until([] { return !KingdomRewardsPage(); }) && city.Tap(buy, "the buy button") &&
               city.Until([&] { return !sent.empty() && sent.back() == "check_fund_status"; });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(title, "Growth fund");
    EXPECT_FALSE(price.empty());
    EXPECT_EQ(cards, 4u);
    EXPECT_EQ(people, std::to_string(testsupport::FundAnswers::PurchaseCount));
    EXPECT_EQ(tiers, 3);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "get_fund_purchase_count");
    EXPECT_EQ(sent.back(), "check_fund_status");
}

}  // namespace
