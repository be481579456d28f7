// The exchange shop page in its stand-alone screen on the engine harness against the loopback game server: the
// linked shop's tab, the countdowns to the next cycle or the end with the fetches they cause, the paid refresh
// with its daily limit and prices, the event's end, the day change, a refused fetch, and the screen's page pool.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/hub/EventHubRegistration.h"
#include "features/events/hub/EventView.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/shop/exchange/ContentAExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopView.h"
#include "features/shop/exchange/tests/ExchangeShopViewFixture.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace exchange_view_test {
namespace {

// The tests drive the page through taps and passing seconds, then compare what was sent to the
// server and which screens opened. Sent() and Opened() hand over what has gathered since their
// last call, so a bare call throws away the opening's own entries before the step under test.
class ExchangeShopPageTest : public ExchangeShopViewFixture {
protected:
    void SetUp() override {
        ExchangeShopViewFixture::SetUp();
        // Gives the shortage dialogue a readable title. Its tip and button have no text here and
        // appear in the expected string as "~" and their key.
        I18N::Dictionary()["ui_insufficient_gems"] = "Gems short";
    }
    // The gem prices of the first, second and third refresh. Later turns stay at the last one, so
    // a fourth also costs 30.
    static Json Prices() {
        return Json::parse(R"([[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]], [["c", ["p-gem", 30]]]])");
    }
    int64_t Countdown() { return Page()->ShowTimeText->Seconds(); }
    bool Counting() { return Page()->ShowTimeText->IsUpdate(); }
    // The next change is stored per player and shop; "p1" is the player these tests hold.
    int64_t Stored(const std::string& shop) { return ExchangeShopView::StoredNextRefreshTime("p1", shop); }
    // The child's path is taken below the page, and two frames pass so that the effects of the tap
    // are there when the caller checks them.
    void Tap(const std::string& child) {
        h.Tap(std::string(kPage) + "/" + child);
        h.StepFrames(2);
    }
};

// Follows s1 and its linked shop s2 from the opening to the change of tab. The goods of a tab are
// fetched only when it is selected, and each shop keeps its own stored next change, which decides
// whether the red point of its tab shows.
TEST_F(ExchangeShopPageTest, ALinkedShopIsASecondTabWhoseGoodsAreFetchedWhenSelectedAndTheShopLeftKeepsItsNextChange) {
    Json s1 = ShopRow("s1", false, 3600, kWindowStart, kWindowStart + 86400);
    s1["connect_exchange_shop"] =
        Json::array({Json{{"start_time", kWindowStart}, {"end_time", kWindowStart + 86400}, {"exchange_shop", "s2"}}});
    data.Add("ExchangeShop", s1);
    data.Add("ExchangeShop", ShopRow("s2", false, 1800, kWindowStart, kWindowStart + 86400));
    Stock("s1", {{1, {"g1", 1}}, {2, {"g1", 2}}});
    Stock("s2", {{1, {"g3", 1}}});
    Hold(Json::object());

    ExchangeShopView* page = OpenShop("s1");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Tabs(), (Names{"s1", "s2"}));
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s1","by_self":false})"})) << "tab 2 waits";
    // Both slots hold g1 and still give two cards: there is one card for each slot, not for each
    // kind of goods.
    EXPECT_EQ(page->Cards().size(), 2u);
    EXPECT_EQ(page->TabSelectButton[0]->GetNode()->GetComponent<engine::Image>()->color, page->SelectColor);
    // The goods list stored tab 1's next cycle end; tab 2 has none stored, so its red point shows.
    EXPECT_EQ(Stored("s1"), kWindowStart + 3600);
    EXPECT_FALSE(page->RedPointTip[0]->ActiveSelf());
    EXPECT_TRUE(page->RedPointTip[1]->ActiveSelf());

    // Removes what the goods list stored, so that the value found after the tap can only have been
    // written on leaving the tab.
    engine::Engine::CurrentSettings()->DeleteKey(std::string(ExchangeShopView::NextRefreshKey) + "p1s1");
    Tap("Tab2");
    EXPECT_EQ(Stored("s1"), kWindowStart + 3600) << "stored for the shop left";
    Settle();
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s2","by_self":false})"}));
    EXPECT_EQ(page->ModelView().Id(), "s2");
    ASSERT_EQ(page->Slots().size(), 1u);
    EXPECT_EQ(page->Slots()[0].ShopItemId, "g3");
    EXPECT_FALSE(page->RedPointTip[1]->ActiveSelf());
    EXPECT_EQ(page->TabSelectButton[1]->GetNode()->GetComponent<engine::Image>()->color, page->SelectColor);
    EXPECT_EQ(page->TabSelectButton[0]->GetNode()->GetComponent<engine::Image>()->color, page->NormalColor);
    EXPECT_EQ(Stored("s2"), kWindowStart + 1800);
    // The clock stands 100 s into the window, so 1700 s of the 1800 s cycle remain.
    EXPECT_EQ(Countdown(), 1700);
}

// Reaching the end of a cycle inside the window fetches new goods and starts the next countdown,
// while the page stays open.
TEST_F(ExchangeShopPageTest, ARefreshingShopCountsDownToEachCycleEndAndFetchesAgainThere) {
    data.Add("ExchangeShop", ShopRow("s1", false, 3600, kWindowStart, kWindowStart + 86400));
    Stock("s1", {{1, {"g1", 1}}});
    Hold(Json::object());
    SetNow(kHour + 3600 + 5);  // 5 s before the cycle ends, 10 s after the full hour
    ASSERT_NE(OpenShop("s1"), nullptr);
    Sent();
    EXPECT_EQ(Countdown(), 5);
    // One second before the end nothing may be sent yet; the next second reaches it and causes
    // exactly one fetch.
    Pass(4);
    EXPECT_TRUE(Sent().empty());
    Pass(1);
    Settle();
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s1","by_self":false})"}));
    EXPECT_EQ(Countdown(), 3600) << "to 10 s after the next hour";
    EXPECT_EQ(Page()->Cards().size(), 1u);
    // The waiting sign must be gone again once the goods of the new cycle have arrived.
    EXPECT_FALSE(Page()->WaitNode->ActiveSelf());
}

// Neither shop has a cycle, one being time-limited and the other having a duration of 0, so the
// next change of both is the window's end. There the screen closes and nothing is fetched.
TEST_F(ExchangeShopPageTest, AShopReachingItsEndClosesThePageAndACycleOfZeroCountsToTheWindowsEnd) {
    struct Case {
        const char* shop;
        bool limited;
        int32_t duration;
    };
    for (const Case& c : {Case{"lim", true, 0}, Case{"zero", false, 0}}) {
        SCOPED_TRACE(c.shop);
        const int64_t now = kWindowStart + 100;
        // The case before let three seconds pass, so the clock is set back for the window of this
        // shop to be open with 3 s left.
        SetNow(now);
        data.Add("ExchangeShop", ShopRow(c.shop, c.limited, c.duration, kWindowStart, now + 3));
        Stock(c.shop, {{1, {"g1", 1}}});
        Hold(Json::object());
        ASSERT_NE(OpenShop(c.shop), nullptr);
        Sent();
        EXPECT_EQ(Countdown(), 3);
        EXPECT_EQ(Stored(c.shop), now + 3) << "the next change is the end";
        Pass(2);
        EXPECT_NE(Screen(), nullptr);
        Pass(1);
        h.StepFrames(2);
        EXPECT_EQ(Screen(), nullptr) << "closed at the end";
        EXPECT_TRUE(Sent().empty()) << "nothing fetched at the end";
    }
}

// Two shops share one row except for the daily limit, 3 for "m" and 0 for "u", and both have 3
// refreshes done. The first is refused before any price is asked; the second goes through
// confirmation, shortage and purchase.
TEST_F(ExchangeShopPageTest, ThePaidRefreshKeepsToTheDailyLimitCostsThePriceOfItsTurnAndWantsTheGems) {
    Json limited = ShopRow("m", false, 3600, kWindowStart, kWindowStart + 86400);
    limited["manually_refresh"] = true;
    limited["manual_refresh_times"] = 3;
    limited["daily_refresh_prices"] = Prices();
    Json open = limited;
    open["id"] = "u";
    open["manual_refresh_times"] = 0;
    data.Add("ExchangeShop", limited);
    data.Add("ExchangeShop", open);
    Stock("m", {{1, {"g1", 1}}}, 3);
    Stock("u", {{1, {"g1", 1}}}, 3);
    // The gems of the two channels add up to 25, which is 5 short of the price of 30.
    Hold(Json::parse(R"({"channel_gem": {"free": 5, "google": 20}})"));

    // Three of three done today: the refresh is refused.
    ASSERT_NE(OpenShop("m"), nullptr);
    Sent();
    Opened();
    EXPECT_EQ(Page()->RefreshTextTip->text, "0 refreshes left");
    Tap("Refresh");
    EXPECT_EQ(Opened(), (Names{"CommonDialogue Oops|no refresh today|Yes"}));
    // Closes the first shop and its dialogue, so that the page found next belongs to "u".
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(3);

    // Without a limit the text is empty, and the fourth refresh costs the third price.
    ASSERT_NE(OpenShop("u"), nullptr);
    Sent();
    Opened();
    EXPECT_EQ(Page()->RefreshTextTip->text, "");
    Tap("Refresh");
    EXPECT_EQ(Opened(), (Names{"BuildingConfirmCostGemView"}));
    // The confirm action is called directly in place of a tap in the dialogue. The dialogue opened
    // although the player has too few gems: the amount is checked when confirming, not before.
    auto confirm = Param<ConfirmCostGemViewParam>("BuildingConfirmCostGemView");
    ASSERT_TRUE(confirm && confirm->ConfirmAction);
    EXPECT_EQ(confirm->UseView, UseView::ExchangeShop);
    EXPECT_EQ(confirm->CostGem, 30);
    // 25 gems: the shortage screen, nothing paid or sent.
    confirm->ConfirmAction({});
    h.StepFrames(2);
    EXPECT_EQ(Opened(), (Names{"CommonDialogue Gems short|~ui_insufficient_gems_tip|~ui_go|No"}));
    EXPECT_EQ(user->GetGem(), 25);
    EXPECT_TRUE(Sent().empty());
    // With enough gems the refresh is bought and the new roll laid out.
    user->AddGem(10, ChannelType::Free);
    // The same action runs again after the shortage, now with 25 + 10 = 35 gems, so 5 are left
    // once 30 are paid.
    confirm->ConfirmAction({});
    Settle();
    // The by_self flag is true only for a refresh the player pays for; the fetches on opening and
    // at the end of a cycle send false.
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"u","by_self":true})"}));
    EXPECT_EQ(user->GetGem(), 5);
    EXPECT_EQ(Page()->ModelView().RefreshTimes(), 4);
    EXPECT_EQ(Page()->Cards().size(), 1u);
}

// The shop allows a paid refresh but its row is given no prices. The tap must then neither open a
// dialogue nor send or charge anything, only leave a log line naming the shop.
TEST_F(ExchangeShopPageTest, APaidRefreshWithoutAnyPriceOnlyLogs) {
    Json row = ShopRow("np", false, 3600, kWindowStart, kWindowStart + 86400);
    row["manually_refresh"] = true;
    data.Add("ExchangeShop", row);
    Stock("np", {{1, {"g1", 1}}});
    // 50 gems are held, so a shortage can't be the reason why nothing happens.
    Hold(Json::parse(R"({"channel_gem": {"free": 50}})"));
    ASSERT_NE(OpenShop("np"), nullptr);
    Sent();
    Opened();
    testsupport::LogCapture log;
    Tap("Refresh");
    Settle();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(user->GetGem(), 50);
    EXPECT_TRUE(log.Contains("np offers a paid refresh but has no refresh price"));
}

// The shop's own window has almost a day to go, but being tied to the event t1 it counts to the
// event's end: 1000 - 100 = 900 s.
TEST_F(ExchangeShopPageTest, AShopShownInAnEventEndsWithTheEventAndStopsCountingOnceItIsOver) {
    data.Add("ScheduledTask", eventhub_test::ScheduledRow("t1", 1));
    Json row = ShopRow("ev", true, 0, kWindowStart, kWindowStart + 86400);
    row["show_in_event"] = true;
    row["scheduled_task"] = "t1";
    data.Add("ExchangeShop", row);
    Stock("ev", {{1, {"g1", 1}}});
    const int64_t now = kWindowStart + 100;
    // The event began 100 s ago and lasts 1000 s.
    Hold(Json{{"schedule_tasks", {{"t1", eventhub_test::HeldEvent("t1", now - 100)}}}});
    ASSERT_NE(OpenShop("ev"), nullptr);
    EXPECT_EQ(Countdown(), 900);
    EXPECT_TRUE(Counting());
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(3);

    // 1050 s after its start the event has been over for 50 s, while the shop's window is still
    // open.
    SetNow(now + 950);
    ASSERT_NE(OpenShop("ev"), nullptr);
    EXPECT_FALSE(Counting()) << "the event is over";
    // Without a running countdown nothing reaches an end, so the page stays open as the seconds
    // pass.
    Pass(3);
    EXPECT_NE(Screen(), nullptr);
}

// The change of day is a reason to fetch that is separate from the cycle. The test stops 6 s after
// midnight, before the cycle ends at 10 s past the hour, so a fetch seen here comes from the new
// day.
TEST_F(ExchangeShopPageTest, TheServerDayChangingWhileThePageIsOpenFetchesTheGoodsOnce) {
    data.Add("ExchangeShop", ShopRow("s1", false, 3600, kWindowStart, kWindowStart + 3 * 86400));
    Stock("s1", {{1, {"g1", 1}}});
    Hold(Json::object());
    // Two seconds before the server's midnight.
    SetNow(Foundation::Utility::GetZeroOnOrAfter(kHour + 1) - 2);
    ASSERT_NE(OpenShop("s1"), nullptr);
    Sent();
    // Lands exactly on midnight, which still counts as the old day; the fetch comes one second
    // later.
    Pass(2);
    EXPECT_TRUE(Sent().empty()) << "midnight itself is still the day";
    Pass(1);
    Settle();
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s1","by_self":false})"}));
    Pass(5);
    EXPECT_TRUE(Sent().empty()) << "once per page";
}

// The shop is in the design data but was never stocked on the server, so its fetch is refused. The
// screen stays open behind the dialogue until the button's callback closes it.
TEST_F(ExchangeShopPageTest, ARefusedFetchOpensADialogueWhoseButtonClosesTheScreen) {
    data.Add("ExchangeShop", ShopRow("gone", false, 3600, kWindowStart, kWindowStart + 86400));
    Hold(Json::object());
    ASSERT_NE(OpenShop("gone"), nullptr);
    const Names opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    // Only the title and the last button are compared; the message between them is left open.
    EXPECT_EQ(opened[0].rfind("CommonDialogue Oops|", 0), 0u) << opened[0];
    EXPECT_EQ(opened[0].substr(opened[0].size() - 3), "|OK");
    EXPECT_NE(Screen(), nullptr);
    Param<CommonDialogueViewParam>("CommonDialogue")->Button0CallBack();
    h.StepFrames(2);
    EXPECT_EQ(Screen(), nullptr);
}

// A page goes back to the pool when its screen closes, so it must not carry cards from one opening
// to the next.
TEST_F(ExchangeShopPageTest, TheScreenShowsAFreshPageOnEachOpeningAndPutsTheOldOneBackInThePool) {
    data.Add("ExchangeShop", ShopRow("s1", false, 3600, kWindowStart, kWindowStart + 86400));
    Stock("s1", {{1, {"g1", 1}}, {2, {"g1", 1}}});
    Hold(Json::object());
    ExchangeShopView* first = OpenShop("s1");
    ASSERT_NE(first, nullptr);
    // The node is kept to look at after closing: it is not destroyed but inactive under the pool's
    // container.
    engine::Node* page = first->GetNode();
    EXPECT_EQ(page->Parent(), Screen()->Content.Get());
    EXPECT_EQ(Sent().size(), 1u);
    Tap("Close");
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(page->Parent(), h.Engine().Pool().Container()) << "back in the pool";
    EXPECT_FALSE(page->ActiveSelf());

    // One slot instead of two, so a card left over from the first opening would show in the count.
    Stock("s1", {{1, {"g1", 1}}});
    ExchangeShopView* second = OpenShop("s1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNode()->Parent(), Screen()->Content.Get());
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s1","by_self":false})"})) << "fetched afresh";
    EXPECT_EQ(second->Cards().size(), 1u) << "the new goods only";
}

// The event hub places the page itself, without the stand-alone screen, and a registered binder
// then ties it to a shop. Binding alone must lead to the fetch and the cards.
TEST_F(ExchangeShopPageTest, TheEventHubsExchangeShopRowBindsAPlacedPageToTheTabsShop) {
    data.Add("ExchangeShop", ShopRow("s1", false, 3600, kWindowStart, kWindowStart + 86400));
    Stock("s1", {{1, {"g1", 1}}, {2, {"g3", 2}}});
    Hold(Json::object());
    // Fills the static table of page binders, from which the entry for the exchange shop is taken
    // below.
    RegisterEventHub();
    engine::Node* hub = ui->Layer(UiLayerEnum::Normal)->CreateChild("Hub");
    auto* view = hub->AddComponent<EventView>();
    // The template's load is held back, so the callback runs in the frames stepped after the
    // release and not inside the call that requests it.
    h.Hold("Shop/Page");
    AssetBundleManager::LoadAsync<engine::Template>(
        "Shop/Page",
        AssetBundleManager::LoadComplete<engine::Template>([&](const std::string&, const engine::Template* page) {
            // The page is placed under the hub first, because the binder works on an existing
            // node.
            engine::Node* placed = h.Engine().Instantiate(*page, hub);
            EventView::PageBinders.at(EventType::ExchangeShop)(*placed, "s1", *view);
        }),
        view, AssetBundleManager::UnloadEnum::WithDelegator);
    h.Unhold("Shop/Page");
    h.StepFrames(4);
    Settle();
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s1","by_self":false})"}));
    auto* page = hub->GetComponentInChildren<ExchangeShopView>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ModelView().Id(), "s1");
    EXPECT_EQ(page->Cards().size(), 2u);
    // The table is static and would otherwise keep its binders for the tests that follow.
    EventView::PageBinders.clear();
}

}  // namespace
}  // namespace exchange_view_test
