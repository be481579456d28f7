// The sample content's exchange shop as a player meets it in the running client, against the development
// server's exchange shop answers: the HUD entry from its template, the screen, page and cards from theirs, an
// exchange and a paid refresh.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/exchange/ContentAExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopHudView.h"
#include "features/shop/exchange/ExchangeShopItemView.h"
#include "features/shop/exchange/ExchangeShopView.h"
#include "features/shop/exchange/tests/ExchangeShopViewFixture.h"
#include "platform/engine/Node.h"
#include "testsupport/ExchangeShopAnswers.h"
#include "testsupport/TestData.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/params/BuildingParams.h"

namespace exchange_view_test {
namespace {

// Adds the sample content's rows, templates and server answers on top of the base fixture, whose
// clock, registrations and helpers it keeps.
class ExchangeShopSampleTest : public ExchangeShopViewFixture {
protected:
    void SetUp() override {
        ExchangeShopViewFixture::SetUp();
        for (const char* table : {"ExchangeShop", "ShopItem", "Item"}) {
            const Json rows = Json::parse(testsupport::ReadTestFile(std::string("content/sample/") + table + ".json"));
            for (const auto& [id, row] : rows.items()) data.Add(table, row);
        }
        const std::string templates = "content/sample/catalogue/";
        for (const char* address : {"Shop/Templates/ShopView/ExchangeShopPage",
                                    "Shop/Templates/ShopView/ExchangeShopItem", "Hud/Prefabs/ExchangeShopEntry"})
            h.Content().Put(address, testsupport::ReadTestFile(templates + address + ".json"));
        // The path comes from the registry that the base SetUp filled. PutTemplates has already
        // put a screen at the same path, so this Put has to come after it.
        const std::string screen(ScreenRegistry::Find(ContentAExchangeShopView::Name)->path);
        h.Content().Put(screen, testsupport::ReadTestFile(templates + screen + ".json"));
        testsupport::ExchangeShopAnswers::Serve(server);
        // Hold loads the design data before it builds the player, so it must follow the rows added
        // above.
        Hold(Json::parse(R"({"channel_gem": {"free": 30}})"));
    }
};

// Each step starts from the state the last one left, so the gems go 30, 25, 20. Sent and Opened
// hand out only what came since their last call, which keeps the expectations of one step apart
// from the others.
TEST_F(ExchangeShopSampleTest, TheBazaarOpensFromItsHudEntryAndExchangesAndRefreshesItsGoods) {
    engine::Node* hud = ui->Layer(UiLayerEnum::Base)->CreateChild("Hud");
    auto* entries = hud->AddComponent<ExchangeShopHudView>();
    entries->Content = engine::NodeRef(hud->CreateChild("Content"));
    h.Step();
    entries->RefreshView();
    h.StepFrames(3);
    ASSERT_NE(entries->Entry("exchange_bazaar"), nullptr);
    h.Tap("UiCanvas/Base/Hud/Content/ExchangeShopEntry-exchange_bazaar/Enter");
    h.StepFrames(4);
    Settle();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"exchange_bazaar","by_self":false})"}));
    // Cards also names the card nodes after their slots, and the tap on CardPath(1, "Buy") below
    // relies on those names.
    std::vector<ExchangeShopItemView*> cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->CanShopTimes->text, "5");
    EXPECT_EQ(cards[1]->CanShopTimes->text, "3");

    // Three potions for 5 gems.
    h.Tap(CardPath(1, "Buy"));
    h.StepFrames(2);
    // Dropping the result empties the record, so the check after the exchange sees the receive
    // popup alone.
    Opened();
    // The callback is called directly, so this step covers what confirming does and not a tap on
    // the button.
    Param<CommonDialogueViewParam>("ConfirmDialogT2")->Button0CallBack();
    Settle();
    EXPECT_EQ(Sent(),
              (Names{R"(exchange_item {"shop_id":"exchange_bazaar","index":1,"item_id":"xg_potion_pack","num":1})"}));
    EXPECT_EQ(user->GetItemCountByItemId("item_potion"), 3);
    EXPECT_EQ(user->GetGem(), 25);
    EXPECT_EQ(cards[0]->CanShopTimes->text, "4");
    EXPECT_EQ(Page()->OwnShowItemContent->Children()[0]->GetComponentInChildren<engine::Text>()->text, "3");
    EXPECT_EQ(Opened(), (Names{"CommonReceivePopupView"}));

    // A paid refresh of the day rolls the goods anew.
    h.Tap(std::string(kPage) + "/Refresh");
    h.StepFrames(2);
    Opened();
    auto confirm = Param<ConfirmCostGemViewParam>("BuildingConfirmCostGemView");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->CostGem, 5);
    confirm->ConfirmAction({});
    Settle();
    EXPECT_EQ(Sent(), (Names{R"(refresh_exchange_shop {"shop_id":"exchange_bazaar","by_self":true})"}));
    EXPECT_EQ(user->GetGem(), 20);
    EXPECT_EQ(Page()->RefreshTextTip->text, "2 refreshes left");
    // The page is asked for its cards again instead of reusing the earlier pointers. The exchange
    // took the first card from 5 to 4, and the new goods put it back at 5.
    cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->CanShopTimes->text, "5");
}

}  // namespace
}  // namespace exchange_view_test
