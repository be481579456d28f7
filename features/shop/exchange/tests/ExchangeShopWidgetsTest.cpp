// The details an exchange shop page shows on a tap, with the float tip panels of the view helper: a currency
// widget's item, a placed item icon, and the goods of a card by their kind.

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "features/shop/exchange/ExchangeShopView.h"
#include "features/shop/exchange/ExchangeShopWidgets.h"
#include "features/shop/exchange/tests/ExchangeShopViewFixture.h"
#include "foundation/I18N.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Node.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"

namespace exchange_view_test {
namespace {

class ExchangeShopWidgetsTest : public ExchangeShopViewFixture {
protected:
    void SetUp() override {
        ExchangeShopViewFixture::SetUp();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"name_potion", "Potion"}, {"desc_coin", "Spent at the bazaar"}, {"desc_potion", "Heals"}})
            I18N::Dictionary()[key] = text;
        data.Add("ExchangeShop", ShopRow("s1", false, 3600, kWindowStart, kWindowStart + 86400));
        Stock("s1", {{1, {"g1", 1}}, {2, {"g3", 1}}});
    }
    void TearDown() override {
        FloatTarget::ShowSimpleFloatTip = nullptr;
        ExchangeShopViewFixture::TearDown();
    }
    // The (name, description) of the tip panel when it shows.
    static std::optional<std::pair<std::string, std::string>> Tip(const std::string& panel) {
        engine::Node* tip = UiLayer::GetUiNode(panel);
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }
    void HideTips() {
        for (const char* panel : {"ItemFloatView", "NormalFloatView"})
            if (engine::Node* tip = UiLayer::GetUiNode(panel)) tip->SetActive(false);
    }
};

TEST_F(ExchangeShopWidgetsTest, TheCurrencyTheItemIconAndTheGoodsShowTheirDetailsOnATap) {
    Hold(Json::parse(R"({"items": {"coin": {"id": "coin", "num": 7}}})"));
    // Every loading step done: the view helper loads its tip panels.
    LoadingItemBase::AllCompleteEvent.Invoke();
    h.StepFrames(3);
    ExchangeShopView* page = OpenShop("s1");
    ASSERT_NE(page, nullptr);

    // The currency widget: the item's name and description.
    engine::Node* currency = page->OwnShowItemContent->Children().at(0);
    h.Tap(std::string(kPage) + "/Own/" + currency->Name() + "/Icon");
    h.StepFrames(2);
    EXPECT_EQ(Tip("NormalFloatView"),
              std::make_optional(std::pair<std::string, std::string>("Coin", "Spent at the bazaar")));
    HideTips();

    // Goods of one item show the item's tip, a goods list the goods' name and description.
    Cards();
    h.Tap(CardPath(1, "Detail"));
    h.StepFrames(2);
    ASSERT_TRUE(Tip("ItemFloatView"));
    EXPECT_EQ(Tip("ItemFloatView")->first, "Potion");
    HideTips();

    // A placed item icon: its item's icon and tip; without an item nothing shows.
    engine::Node* placed = ui->Layer(UiLayerEnum::Base)->CreateChild("Placed");
    placed->Rect().sizeDelta = {100, 100};
    placed->AddComponent<engine::Image>();
    auto* info = placed->AddComponent<GetItemInfo>();
    info->ItemFloatTarget = placed->AddComponent<FloatTarget>();
    info->ItemImage = placed->GetComponent<engine::Image>();
    info->ItemId = "potion";
    placed->SetActive(false);
    placed->SetActive(true);
    h.StepFrames(3);
    EXPECT_EQ(info->ItemImage->sprite.address, "Icons/potion");
    h.Tap("UiCanvas/Base/Placed");
    h.StepFrames(2);
    ASSERT_TRUE(Tip("ItemFloatView"));
    EXPECT_EQ(Tip("ItemFloatView")->first, "Potion");
    HideTips();
    info->ItemId.clear();
    h.Tap("UiCanvas/Base/Placed");
    h.StepFrames(2);
    EXPECT_FALSE(Tip("ItemFloatView"));
}

}  // namespace
}  // namespace exchange_view_test
