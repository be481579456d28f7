// The lucky draw model view on the engine harness over the loopback game server: every member from the
// stored state, the design rows and the player, recomputed after each scripted reply; the refresh rules; the
// cumulative-recharge block; enabling and disabling; and the page choice of the record screen.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/events/EventCommands.h"
#include "features/events/luckydraw/EventDrawModelView.h"
#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/events/luckydraw/tests/LuckyDrawFixture.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "testsupport/LogCapture.h"

namespace {

using luckydraw_test::Json;
using R = EventDrawModelView::RefreshTimes;
using namespace std::chrono_literals;

// The player's clock in these tests. The times in the scripted data lie around it: 999 has just
// passed, 1000 is the present moment and 3600 lies ahead.
constexpr int64_t kNow = 1000;

// Runs the model view against a scripted server, with the real command catalogue and shared static
// data. The view, the player and the change counter are fixture members, so one test can follow
// the view through several states.
class EventDrawModelViewTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue is static, so rows left from elsewhere are cleared before this fixture
        // registers its own.
        CommandCatalogue::Clear();
        RegisterEventCommands();
        RegisterLuckyDrawCommands();
        luckydraw_test::AddDesign(data);
        // Counts announcements only; the tests call UpdateInternalData themselves when they want
        // the members recomputed.
        changes = view.DataChangeEvent.Subscribe([this] { ++changed; });
    }
    // The subscription goes first, so the deactivation can no longer reach the counter. The static
    // stores are emptied before the base fixture is torn down, because they would otherwise carry
    // states, store prices and texts into the next test.
    void TearDown() override {
        changes.Reset();
        view.Deactivate();
        CommandCatalogue::Clear();
        CommonData::EventDrawData.clear();
        ChargeManager::Instance.reset();
        I18N::ResetStaticFields();
        RespondServerFixture::TearDown();
    }
    // Builds the player from JSON and makes it the current one, with the clock set to kNow.
    // Calling it again replaces the player in the middle of a test.
    void Player(Json json) {
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = kNow;
    }
    // Sends the command with the scripted reply and waits for it to be handled.
    void Replied(const std::shared_ptr<AbstractCommand>& command, const char* name, const Json& reply) {
        // The reply is scripted before the command runs, so it is ready when the request arrives.
        server.Reply(name, reply);
        const size_t before = server.Requests().size();
        command->Execute();
        // Waits for exactly one request more than before. The ASSERT leaves only this helper, so a
        // failure here does not stop the test that called it.
        ASSERT_TRUE(network->UntilAnswered(server, before + 1));
        h.StepFrames(2);
    }

    testsupport::PlayerDesignData data;
    EventDrawModelView view;
    int changed = 0;
    Event<>::Subscription changes;
};

// A stored state with the discounts 100 and 50, and no draws made. The gained cells default to
// none and are given as index to won.
Json State(const char* id, const char* pot, Json gained = Json::object()) {
    return Json{{"base_id", id},         {"bot_id", pot},
                {"lucky_discount", 100}, {"lucky_ten_discount", 50},
                {"gain_items", gained},  {"draw_times", Json::object()}};
}

}  // namespace

TEST_F(EventDrawModelViewTest, PricesPlateAndRefreshRulesFollowTheStoredStateAndAreRecomputedAfterADraw) {
    // The state is stored first, then a player with 1 ticket and 10 food; both are needed before
    // the view counts as ready.
    luckydraw_test::State(State("d", "pot"));
    Player(luckydraw_test::Holding(1, 0, 0, 10));
    view.SetData("d");
    EXPECT_EQ(changed, 1) << "SetData announces a change";
    ASSERT_TRUE(view.DataReady());
    view.UpdateInternalData();

    // Single at 0.8: 2 tickets need 1, held. Ten at 0.4: 20 tickets need 8, not held, so the food fallback
    // of 30 needs 12 against 10.
    EXPECT_FLOAT_EQ(view.OneTimesDiscount, 0.8f);
    // The two factors differ because the state holds 50 for ten draws and 100 for one; the prices
    // below are tested at these factors.
    EXPECT_FLOAT_EQ(view.TenTimesDiscount, 0.4f);
    EXPECT_EQ(view.OneCostIndex, 0);
    // The normal price is the amount before the discount: 2 tickets are shown although only 1 is
    // needed.
    EXPECT_EQ(view.OneNormalPrice, 2);
    EXPECT_EQ(view.OneCostIcon, "Icons/ticket");
    EXPECT_EQ(view.OneItemId, "ticket");
    EXPECT_EQ(view.PlayerResourceEnumOne, PlayerResourceEnum::None);
    EXPECT_TRUE(view.OneItemEnough);
    EXPECT_TRUE(view.IsHaveTenCost);
    EXPECT_EQ(view.TenCostIndex, 1);
    EXPECT_EQ(view.TenNormalPrice, 30);
    EXPECT_EQ(view.PlayerResourceEnumTen, PlayerResourceEnum::Food);
    // TenNeed is the shortage, not the price: 30 at 0.4 needs 12, and 12 less the 10 held leaves
    // 2.
    EXPECT_EQ(view.TenNeed, 2);
    EXPECT_EQ(view.TenItemId, "");
    // The item flag stays true because food, not an item, is the chosen price; the shortage shows
    // only in TenNeed.
    EXPECT_TRUE(view.TenItemEnough);
    // The plate and the design switches.
    EXPECT_EQ(view.PotId, "pot");
    EXPECT_EQ(view.JackPotItem.size(), 3u);
    EXPECT_EQ(view.KeyItemIndex, (std::vector<int32_t>{1}));
    EXPECT_EQ(view.ItemUnique, EventDrawType::GridPlate);
    EXPECT_EQ(view.TicketId, "ticket");
    EXPECT_TRUE(view.DrawOff);
    EXPECT_FALSE(view.HaveGetAll);
    EXPECT_EQ(view.InfoTitleKey, "draw_title");
    EXPECT_EQ(view.InfoDescKey, "draw_desc");
    EXPECT_EQ(view.RefreshItem, "coupon");
    EXPECT_EQ(view.RefreshItemCount, 0);
    // Counted refreshes: none of two done.
    EXPECT_TRUE(view.ManualRefreshOpen);
    EXPECT_FALSE(view.ManualRefreshOnOff);
    EXPECT_TRUE(view.CanManualRefresh);
    EXPECT_EQ(view.RefreshTimesEnum, R::CanRefresh);
    // The refresh costs 5 food and 10 are held, so it can be paid although no coupon is there.
    EXPECT_TRUE(view.ManualRefreshByGemEnough);
    EXPECT_EQ(view.ManualRefreshIcon, PlayerResourceEnum::Food);
    EXPECT_EQ(view.ManualRefreshUse, 5);
    EXPECT_FALSE(view.ManualRefreshByItemEnough);
    // The regular refresh an hour after the last, or later once the page asked for it.
    EXPECT_TRUE(view.SystemRefreshRegular);
    EXPECT_TRUE(view.SystemRefreshNow);
    EXPECT_EQ(view.RefreshRegularClock, 3600);
    EXPECT_EQ(view.NextRefreshTime, 3600);
    view.RefreshRegular();
    view.UpdateInternalData();
    // The next refresh moves from 3600 to 4600, counted from the present clock once RefreshRegular
    // was called.
    EXPECT_EQ(view.NextRefreshTime, kNow + 3600);
    // The window whose fight part holds the clock.
    EXPECT_EQ(view.EventTimeSchedule.FightTimeStart, 700);
    EXPECT_EQ(view.EventTimeSchedule.ViewTimeEnd, 3600);

    // A single draw whose reply shows five single draws, a ten-draw and every cell won: the single price is
    // the last tier at full price, where 4 tickets are not held, so the key fallback without a resource is
    // tested and fails; the ten-draw tier has no alternatives, so the ten-draw members stay as they were.
    testsupport::LogCapture logs;
    // Three gained entries against a plate of three cells make HaveGetAll true below.
    Json after = State("d", "pot", Json{{"0", true}, {"1", true}, {"2", true}});
    after["lucky_discount"] = 100;
    after["draw_times"] = Json{{"1", 5}, {"10", 1}};
    // Both of the two allowed refreshes are used up, which turns CanRefresh into NotTimes.
    after["self_refresh_times"] = 2;
    // The command passes its own check first: alternative 0 costs 2 tickets at 0.8, which is 1,
    // and 1 is held. That ticket is paid, hence the count of 0 below.
    Replied(std::make_shared<DrawCommand>(kNow, user, "d", 1, 0), "draw", Json{{"event_draw", after}});
    // Recomputed twice so that the log count below can show that a repeated pass adds no second
    // warning.
    view.UpdateInternalData();
    view.UpdateInternalData();
    EXPECT_EQ(user->GetItemCountByItemId("ticket"), 0);
    EXPECT_FLOAT_EQ(view.OneTimesDiscount, 1.0f);
    EXPECT_EQ(view.OneCostIndex, 1);
    EXPECT_EQ(view.OneNormalPrice, 1);
    EXPECT_EQ(view.OneItemId, "key");
    EXPECT_EQ(view.OneCostIcon, "Icons/key");
    EXPECT_FALSE(view.OneItemEnough);
    // An index of -1 marks the missing ten-draw price. The price of 30 and the shortage of 2
    // checked below are leftovers of the earlier pass, so IsHaveTenCost must be read before them.
    EXPECT_EQ(view.TenCostIndex, -1);
    EXPECT_FALSE(view.IsHaveTenCost);
    EXPECT_EQ(view.PlayerResourceEnumTen, PlayerResourceEnum::None);
    EXPECT_EQ(view.TenNormalPrice, 30);
    EXPECT_EQ(view.TenNeed, 2);
    EXPECT_TRUE(view.HaveGetAll);
    EXPECT_FALSE(view.CanManualRefresh);
    EXPECT_EQ(view.RefreshTimesEnum, R::NotTimes);
    size_t logged = 0;
    // Each entry that names the model view adds one, since the comparison converts to 0 or 1.
    for (const auto& entry : logs.Entries()) logged += entry.text.find("EventDrawModelView") != std::string::npos;
    EXPECT_EQ(logged, 1u) << "the absent ten-draw price is logged once";
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "no ten-draw price at tier 1"));
}

// Follows how far a recomputation gets with growing data: no state, a state without a jackpot id,
// an unknown jackpot, and a tier without alternatives. Each stage shows which members are reset
// and which keep their former values.
TEST_F(EventDrawModelViewTest, WithoutAStateOrAPlateOnlyTheFirstFlagsAreReset) {
    Player(luckydraw_test::Holding(0, 0, 0, 0));
    view.SetData("d");
    // Sets each member to a value the reset would not give it, so a reset can be told from a
    // member left alone.
    const auto mark = [this] {
        view.SystemRefreshRegular = true;
        view.OneItemEnough = view.TenItemEnough = false;
        view.IsHaveTenCost = true;
        view.PlayerResourceEnumOne = view.PlayerResourceEnumTen = PlayerResourceEnum::Food;
        view.OneCostIndex = view.TenCostIndex = 7;
        view.OneNormalPrice = 7;
        view.PotId = "old";
        view.JackPotItem.resize(2);
    };
    mark();
    view.UpdateInternalData();
    EXPECT_FALSE(view.SystemRefreshRegular);
    EXPECT_TRUE(view.OneItemEnough && view.TenItemEnough);
    EXPECT_TRUE(view.IsHaveTenCost) << "no state: the second step's flags stay";
    EXPECT_EQ(view.PlayerResourceEnumOne, PlayerResourceEnum::Food);
    EXPECT_EQ(view.OneCostIndex, 7);
    EXPECT_EQ(view.PotId, "old");
    EXPECT_EQ(view.JackPotItem.size(), 2u);

    // With a state but an empty jackpot id, the second step's flags are reset too, and the pass
    // stops before the prices and the plate.
    luckydraw_test::State(State("d", ""));
    mark();
    view.UpdateInternalData();
    EXPECT_FALSE(view.SystemRefreshRegular);
    EXPECT_TRUE(view.OneItemEnough && view.TenItemEnough);
    EXPECT_FALSE(view.IsHaveTenCost);
    EXPECT_EQ(view.PlayerResourceEnumOne, PlayerResourceEnum::None);
    EXPECT_EQ(view.PlayerResourceEnumTen, PlayerResourceEnum::None);
    EXPECT_EQ(view.OneCostIndex, 7);
    EXPECT_EQ(view.TenCostIndex, 7);
    EXPECT_EQ(view.OneNormalPrice, 7);
    EXPECT_EQ(view.PotId, "old");
    EXPECT_EQ(view.JackPotItem.size(), 2u);

    // A jackpot the tables lack: an empty plate, logged, and the prices still computed.
    testsupport::LogCapture logs;
    luckydraw_test::State(State("d", "ghost"));
    view.UpdateInternalData();
    EXPECT_EQ(view.PotId, "ghost");
    EXPECT_TRUE(view.JackPotItem.empty());
    EXPECT_TRUE(view.KeyItemIndex.empty());
    // The player holds nothing, so the ticket price fails and the choice falls to the last
    // alternative, index 1. This shows that the prices were computed despite the missing plate.
    EXPECT_EQ(view.OneCostIndex, 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "names no jackpot \"ghost\""));

    // A single-draw tier without alternatives: that price is absent, its members as they were, logged once;
    // without ten-draw prices the ten-draw index is -1.
    luckydraw_test::State(State("plain", "pot"));
    view.SetData("plain");
    // Marked again after the change of draw, so the 7s below prove that the missing single price
    // wrote nothing.
    mark();
    view.UpdateInternalData();
    view.UpdateInternalData();
    EXPECT_EQ(view.OneCostIndex, 7);
    EXPECT_EQ(view.OneNormalPrice, 7);
    EXPECT_EQ(view.TenCostIndex, -1);
    EXPECT_FALSE(view.IsHaveTenCost);
    // The plate is still filled for this draw: three cells replace the two that were marked.
    EXPECT_EQ(view.JackPotItem.size(), 3u);
    size_t logged = 0;
    for (const auto& entry : logs.Entries())
        logged += entry.text.find("no single price at tier 0") != std::string::npos;
    EXPECT_EQ(logged, 1u);
}

TEST_F(EventDrawModelViewTest, AResourcePriceNeedsAtLeastOneAndTheConditionalRefreshesFollowTheCellsWon) {
    // 3 food at 0.5 need 1; 1 food at 0.1 still 1.
    Json res = State("res", "pot");
    // 50 and 10 become the factors 0.5 and 0.1 used in the sums above.
    res["lucky_discount"] = 50;
    res["lucky_ten_discount"] = 10;
    luckydraw_test::State(res);
    Player(luckydraw_test::Holding(0, 0, 0, 0));
    view.SetData("res");
    view.UpdateInternalData();
    EXPECT_EQ(view.OneCostIndex, 1);
    EXPECT_EQ(view.OneNormalPrice, 3);
    // 3 at 0.5 is 1.5, floored to 1; with no food held the shortage is 1. The ten-draw's 1 at 0.1
    // floors to 0 and is lifted to 1.
    EXPECT_EQ(view.OneNeed, 1);
    EXPECT_EQ(view.TenCostIndex, 1);
    EXPECT_EQ(view.TenNeed, 1);
    EXPECT_FALSE(view.ManualRefreshByGemEnough) << "no refresh prices";

    // The key cell 1 is missing until a refresh reply shows it won.
    luckydraw_test::State(State("keyed", "pot", Json{{"0", true}}));
    view.SetData("keyed");
    view.UpdateInternalData();
    EXPECT_TRUE(view.ManualRefreshOnOff);
    EXPECT_FALSE(view.CanManualRefresh);
    EXPECT_EQ(view.RefreshTimesEnum, R::NotGetKey);
    // Both flags false make this a system refresh, which passes its check and costs nothing; it
    // serves to bring the new state in through a real reply.
    Replied(std::make_shared<RefreshEventDrawCommand>(kNow, user, "keyed", false, false), "refresh_event_draw",
            Json{{"event_draw", State("keyed", "pot", Json{{"0", true}, {"1", true}})}});
    view.UpdateInternalData();
    EXPECT_TRUE(view.CanManualRefresh);
    EXPECT_EQ(view.RefreshTimesEnum, R::CanRefresh);

    // Every cell: one missing refuses; a plate of no cells allows.
    luckydraw_test::State(State("all", "pot", Json{{"0", true}, {"2", true}}));
    view.SetData("all");
    view.UpdateInternalData();
    EXPECT_FALSE(view.CanManualRefresh);
    EXPECT_EQ(view.RefreshTimesEnum, R::NotGetAll);
    luckydraw_test::State(State("all", "none"));
    view.UpdateInternalData();
    EXPECT_TRUE(view.CanManualRefresh);
    EXPECT_EQ(view.RefreshTimesEnum, R::CanRefresh);
    // With no cells there is nothing left to win, so the plate counts as fully won.
    EXPECT_TRUE(view.HaveGetAll);
}

// Three recharge records are run through the same checks, then one that belongs to another draw
// alone. The steps lie at 300 and 680 points.
TEST_F(EventDrawModelViewTest, TheRechargeRewardOfTheDrawTakesItsCurrentStepPriceAndStatuses) {
    testsupport::PlayerDesignData::AddSku("sku_b", false);
    ChargeManager::Instance = std::make_shared<ChargeManager>();
    // Only sku_b gets a store entry, so the step that uses it shows a price, and the other shows
    // the waiting text with 0 money.
    ChargeManager::Instance->skuDetails.insert_or_assign("sku_b", SkuDetail("sku_b", "$4.99", "pack", "desc"));
    I18N::Dictionary()["ui_accrue_reward_title"] = "Top up {0}";
    luckydraw_test::State(State("d", "pot"));
    // One row of the table: the player's recharge records, then the step, flags, title and price
    // the view should show for them.
    struct Case {
        const char* what;
        Json charges;
        int32_t max, index;
        bool active, claimable, collected;
        const char* title;
        float money;
    };
    const std::vector<Case> cases{
        // Past every threshold: the last one and its index; "a0" belongs to another draw.
        {"past the last", Json::parse(R"({"a0": {"id": "x0", "current": 1}, "a1": {"id": "x1", "current": 900,
             "next_refresh_time": 1000, "task_status": {"300": 3, "680": 1}}})"),
         680, 1, true, true, false, "Top up $4.99", 4.99f},
        {"the first step", Json::parse(R"({"a1": {"id": "x1", "current": 300, "next_refresh_time": 999,
             "task_status": {"300": 3, "680": 3}}})"),
         300, 0, false, false, true, "Top up ~waiting_for_store", 0.0f},
        {"no statuses", Json::parse(R"({"a1": {"id": "x1", "current": 0, "next_refresh_time": 2000}})"), 300, 0, true,
         false, true, "Top up ~waiting_for_store", 0.0f},
    };
    // The player is rebuilt for each row while the view stays the same, so a value left over from
    // the row before would show up as a mismatch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json player = luckydraw_test::Holding(0, 0, 0, 0);
        player["accrue_charges"] = c.charges;
        Player(player);
        view.SetData("d");
        view.UpdateInternalData();
        // Two records are present in the first case; the view must take "a1" with id "x1" and pass
        // over "a0".
        EXPECT_EQ(view.AccrueTaskId, "x1");
        EXPECT_EQ(view.AccrueMaxGemPoint, c.max);
        // 900 points lie past both steps, so the last one, 680 at index 1, is kept. Exactly 300
        // points still belong to the first step, index 0.
        EXPECT_EQ(view.AccrueIndex, c.index);
        EXPECT_EQ(view.AccrueCurrentGemPoint, c.charges["a1"]["current"].get<int32_t>());
        // The member carries the refresh time itself, not the span left until then.
        EXPECT_EQ(view.AccrueLeftTime, c.charges["a1"]["next_refresh_time"].get<int64_t>());
        // Against the clock of 1000, a refresh time of 1000 is still active and 999 is not.
        EXPECT_EQ(view.IsAccrueActive, c.active);
        // In the first case the current step 680 has status 1 and can be claimed, while the 3 on
        // step 300 plays no part. Status 3 counts as collected, and so does a record without
        // statuses.
        EXPECT_EQ(view.CanCollectReward, c.claimable);
        EXPECT_EQ(view.IsAccrueRewardCollected, c.collected);
        EXPECT_EQ(view.AccrueTitleText, c.title);
        EXPECT_FLOAT_EQ(view.AccrueMaxChargeMoney, c.money);
    }
    // A record of another draw only: not active.
    Player([] {
        Json p = luckydraw_test::Holding(0, 0, 0, 0);
        p["accrue_charges"] = Json::parse(R"({"a0": {"id": "x0", "current": 1, "next_refresh_time": 5000}})");
        return p;
    }());
    // Set to true beforehand, so the false below must come from the recomputation. The other
    // draw's refresh time of 5000 lies ahead, yet it does not make this draw active.
    view.IsAccrueActive = true;
    view.UpdateInternalData();
    EXPECT_FALSE(view.IsAccrueActive);
}

// Covers the view's subscription from both sides: a reply while enabled announces a change, and
// the same reply after disabling does not.
TEST_F(EventDrawModelViewTest, EnablingSendsOneRechargeRefreshWhoseReplyAnnouncesAChangeAndDisablingEmptiesTheStates) {
    Player(luckydraw_test::Holding(0, 0, 0, 0));
    // Two draws are stored so that the check after disabling shows the whole map emptied, not just
    // the entry of the view's own draw.
    luckydraw_test::State(State("d", "pot"));
    luckydraw_test::State(State("res", "pot"));
    // Scripted before Activate, because enabling is what sends the request.
    server.Reply("show_accrue_reward", Json{{"accrue_rewards", Json::object()}});
    view.SetData("d");
    const size_t before = server.Requests().size();
    view.Activate();
    changed = 0;  // the base enabling's announcement; the reply comes in later frames
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(2);
    std::vector<std::string> sent;
    // Collects every request since the count was taken; comparing the full list also catches an
    // extra or a second request.
    for (size_t i = before; i < server.Requests().size(); ++i) sent.push_back(server.Requests()[i].name);
    EXPECT_EQ(sent, (std::vector<std::string>{"show_accrue_reward"}));
    EXPECT_EQ(changed, 1) << "the reply announces a change";

    // The fixture's TearDown deactivates the view once more, so a second deactivation has to be
    // harmless.
    view.Deactivate();
    EXPECT_TRUE(CommonData::EventDrawData.empty());
    changed = 0;
    // The command is sent directly now, so a reply does arrive and the 0 below is not just due to
    // silence.
    Replied(std::make_shared<ScheduledTaskGetAccrueRewardCommand>(kNow, user), "show_accrue_reward",
            Json{{"accrue_rewards", Json::object()}});
    EXPECT_EQ(changed, 0) << "unsubscribed";
}

// Needs no server or player, as the page choice lives in the view alone. A new view has no page
// chosen and is therefore not ready.
TEST(DetailRecordModelView, ThePageChoiceAnnouncesEachChangeAndIsReadyOnceChosen) {
    DetailRecordModelView view;
    int changed = 0;
    auto heard = view.DataChangeEvent.Subscribe([&] { ++changed; });
    EXPECT_FALSE(view.DataReady());
    view.SetCurrentPageType(DetailRecordModelView::PageType::Self);
    // Repeats the same page on purpose: the count of 2 below comes from the change to Self and the
    // change to AllPeople.
    view.SetCurrentPageType(DetailRecordModelView::PageType::Self);
    EXPECT_TRUE(view.DataReady());
    view.SetCurrentPageType(DetailRecordModelView::PageType::AllPeople);
    EXPECT_EQ(changed, 2) << "an unchanged page is not announced";
    // Going back to None withdraws the choice, so readiness can be lost again.
    view.SetCurrentPageType(DetailRecordModelView::PageType::None);
    EXPECT_FALSE(view.DataReady());
}
