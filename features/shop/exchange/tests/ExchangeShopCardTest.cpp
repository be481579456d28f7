// The goods cards of an exchange shop page on the engine harness against the loopback game server: the chooser,
// sold-out mark, price colour and currency of each slot, the buy flow's toasts and confirmation texts, the
// hold-to-repeat buttons held and released, and one exchange reply heard by every card.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/exchange/ExchangeShopItemView.h"
#include "features/shop/exchange/ExchangeShopView.h"
#include "features/shop/exchange/tests/ExchangeShopViewFixture.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/Yield.h"
#include "platform/engine/Node.h"
#include "ui/dialogues/CommonDialogueViewParam.h"

namespace exchange_view_test {
namespace {

class ExchangeShopCardTest : public ExchangeShopViewFixture {
protected:
    void SetUp() override {
        ExchangeShopViewFixture::SetUp();
        data.Add("ExchangeShop", ShopRow("s1", true, 0, kWindowStart, kWindowStart + 86400));
        I18N::Dictionary()["attr_food"] = "Food";
        h.Content().Put(GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum::Food), "sprite");
        // 1: one left; 2: sold out; 3: five left; 4: a goods list, two left; 5: priced in food, two left.
        Stock("s1", {{1, {"g1", 1}}, {2, {"g1", 0}}, {3, {"g1", 5}}, {4, {"g3", 2}}, {5, {"g2", 2}}});
        Hold(Json::parse(R"({"food": 2, "items": {"coin": {"id": "coin", "num": 7}}})"));
    }

    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    static std::string Colour(const engine::Ref<engine::Text>& text) {
        return text->color == ColorUtil::ParseHexToColor(ExchangeShopItemView::PriceColor) ? "brown" : "red";
    }
    // What a card shows: chooser, sold-out mark, exchanges left, count, price and its colour, add and reduce
    // taking input.
    static std::string Look(ExchangeShopItemView& card) {
        return std::string(Shown(card.SelectAmountContent) ? "chooser " : "") +
               (Shown(card.HaveGetAll) ? "sold " : "") + "left " + card.CanShopTimes->text + " x" +
               card.ChangeNumText->text + " " + card.PriceText->text + " " + Colour(card.PriceText) +
               (card.AddBtn->interactable ? " +" : "") + (card.ReduceBtn->interactable ? " -" : "");
    }
    ExchangeShopItemView* Card(int32_t slot) {
        for (ExchangeShopItemView* card : Cards())
            if (card->ModelView().Id().Index == slot) return card;
        return nullptr;
    }
    void Tap(int32_t slot, const std::string& child) {
        h.Tap(CardPath(slot, child));
        h.StepFrames(2);
    }
};

TEST_F(ExchangeShopCardTest, EachCardShowsItsChooserSoldOutMarkExchangesLeftAndPriceInItsCurrency) {
    ASSERT_NE(OpenShop("s1"), nullptr);
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"s1","by_self":false})"}));
    ASSERT_EQ(Cards().size(), 5u);
    const std::vector<std::pair<int32_t, std::string>> looks{
        {1, "left 1 x1 2 brown"},       // one left: no chooser, nothing to step
        {2, "sold left 0 x1 2 brown"},  // sold out
        {3, "chooser left 5 x1 2 brown +"}, {4, "chooser left 2 x1 1 brown +"},
        {5, "chooser left 2 x1 3 red +"},  // 3 food of 2 held
    };
    for (const auto& [slot, look] : looks) EXPECT_EQ(Look(*Card(slot)), look) << "slot " << slot;
    // The price currency: an item's icon, or the resource's.
    EXPECT_EQ(Card(1)->UseGoodsIcon->sprite.address, "Icons/coin");
    EXPECT_EQ(Card(5)->UseGoodsIcon->sprite.address,
              GetSpriteUtil::GetResourcePathByResourceType(PlayerResourceEnum::Food));
    EXPECT_EQ(Card(1)->ItemImage->sprite.address, "Icons/potion") << "one item shows the item's icon";
    EXPECT_TRUE(Card(1)->CanGetNum->GetNode()->ActiveSelf());
    EXPECT_EQ(Card(1)->CanGetNum->text, "10");
    EXPECT_FALSE(Card(4)->DesFloatTarget->GetNode()->ActiveSelf()) << "a goods list has no details target";

    // The page shows the coins held.
    ExchangeShopView* page = Page();
    ASSERT_EQ(page->OwnShowItemContent->ChildCount(), 1u);
    EXPECT_EQ(page->OwnShowItemContent->Children()[0]->GetComponentInChildren<engine::Text>()->text, "7");
    EXPECT_EQ(page->ExchangeShopDisplayName->text, "Bazaar");
}

TEST_F(ExchangeShopCardTest, TheChooserStopsAtItsEndsThePriceTurnsRedAtOnceAndTheConfirmationCountsTheGoods) {
    ASSERT_NE(OpenShop("s1"), nullptr);
    Sent();
    Cards();
    // 7 coins: three exchanges of 2 are paid for, the fourth is not.
    const std::vector<std::pair<const char*, std::string>> steps{
        {"Chooser/Add", "chooser left 5 x2 4 brown + -"},  {"Chooser/Add", "chooser left 5 x3 6 brown + -"},
        {"Chooser/Add", "chooser left 5 x4 8 red + -"},    {"Chooser/Add", "chooser left 5 x5 10 red -"},
        {"Chooser/Add", "chooser left 5 x5 10 red -"},  // no further
        {"Chooser/Reduce", "chooser left 5 x4 8 red + -"}, {"Chooser/Reduce", "chooser left 5 x3 6 brown + -"},
    };
    for (const auto& [button, look] : steps) {
        Tap(3, button);
        EXPECT_EQ(Look(*Card(3)), look) << button;
    }
    Tap(3, "Buy");
    EXPECT_EQ(Opened(), (Names{"ConfirmDialogT2 Oops|6 Coin for 30 Potions|Yes|No"})) << "10 potions three times";
    for (int i = 0; i < 2; ++i) Tap(3, "Chooser/Reduce");
    EXPECT_EQ(Look(*Card(3)), "chooser left 5 x1 2 brown +") << "reduce takes no input at 1";

    // A goods list receives the count chosen.
    Tap(4, "Chooser/Add");
    Tap(4, "Buy");
    EXPECT_EQ(Opened(), (Names{"ConfirmDialogT2 Oops|2 Coin for 2 Hero pack|Yes|No"}));
    EXPECT_TRUE(Sent().empty()) << "nothing is sent before the confirmation";
}

TEST_F(ExchangeShopCardTest, ACurrencyShortOrASoldOutSlotShowsItsToastAndSendsNothing) {
    ASSERT_NE(OpenShop("s1"), nullptr);
    Sent();
    Cards();
    Tap(5, "Buy");
    Tap(2, "Buy");
    EXPECT_EQ(tips, (Names{"short of Food", "no times left"}));
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ExchangeShopCardTest, AConfirmedExchangeSendsTheCountShowsTheRewardOnceAndEveryCardRecomputes) {
    ASSERT_NE(OpenShop("s1"), nullptr);
    Sent();
    Cards();
    server.Reply("exchange_item", Json{{"yield_result", R"([["u", ["i-potion", 20]]])"}});
    Tap(3, "Chooser/Add");
    Tap(3, "Buy");
    Opened();
    auto confirm = Param<CommonDialogueViewParam>("ConfirmDialogT2");
    ASSERT_TRUE(confirm && confirm->Button0CallBack);
    confirm->Button0CallBack();
    EXPECT_EQ(Card(3)->ModelView().ExchangeNum(), 1) << "the count returns to 1 at once";
    EXPECT_TRUE(ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf()) << "the mask waits for the reply";
    EXPECT_EQ(user->GetItemCountByItemId("coin"), 3) << "paid before the reply";
    Settle();
    EXPECT_EQ(Sent(), (Names{R"(exchange_item {"shop_id":"s1","index":3,"item_id":"g1","num":2})"}));
    EXPECT_FALSE(ui->Manager().CommonMaskTemplate->GetNode()->ActiveSelf());
    // One reward pop-up, from the card of slot 3, with the reply's rewards.
    EXPECT_EQ(Opened(), (Names{"CommonReceivePopupView"}));
    const auto* shown = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(shown && *shown);
    ASSERT_EQ((*shown)->Items.size(), 1u);
    EXPECT_EQ((*shown)->Items[0]->Value, 20);
    // Every card recomputes from the player's record: slot 3 has 3 left, and the coins left pay for one only.
    EXPECT_EQ(Look(*Card(3)), "chooser left 3 x1 2 brown +");
    EXPECT_EQ(Look(*Card(4)), "chooser left 2 x1 1 brown +");
    EXPECT_EQ(Page()->OwnShowItemContent->Children()[0]->GetComponentInChildren<engine::Text>()->text, "3");
}

TEST_F(ExchangeShopCardTest, HoldingAddStepsOnEveryRepeatUpToTheExchangesLeftAndATapStepsOnce) {
    ASSERT_NE(OpenShop("s1"), nullptr);
    Cards();
    const auto hold = [&](int32_t slot, const char* button, int repeats) {
        h.Press(CardPath(slot, button));
        h.Step();
        for (int i = 0; i < repeats; ++i) {
            h.AdvanceRealTime(0.6);
            h.Step();
        }
        h.Release(CardPath(slot, button));
        h.StepFrames(2);
    };
    // The first hold after the card is shown does not step on its repeats, nor on its release (it was no tap).
    hold(4, "Chooser/Add", 3);
    EXPECT_EQ(Card(4)->ChangeNumText->text, "1");
    // From then on each repeat steps, and two exchanges left stop the count at 2.
    hold(4, "Chooser/Add", 4);
    EXPECT_EQ(Card(4)->ChangeNumText->text, "2");
    EXPECT_FALSE(Card(4)->AddBtn->interactable);
    hold(4, "Chooser/Reduce", 0);
    EXPECT_EQ(Card(4)->ChangeNumText->text, "1") << "a tap steps once";
    // A tap of add steps even before its first release.
    hold(3, "Chooser/Add", 0);
    EXPECT_EQ(Card(3)->ChangeNumText->text, "2");
    hold(3, "Chooser/Add", 2);
    EXPECT_EQ(Card(3)->ChangeNumText->text, "4") << "two repeats";
    hold(3, "Chooser/Reduce", 2);
    EXPECT_EQ(Card(3)->ChangeNumText->text, "2") << "reduce steps on its repeats from the start";
}

}  // namespace
}  // namespace exchange_view_test
