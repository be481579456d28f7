#pragma once
// One goods card of an exchange shop page: what the slot gives, its price in one currency, the exchanges left,
// a chooser for the number of exchanges (with hold-to-repeat buttons), a discount label and a buy button that
// asks for confirmation and sends "exchange_item".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "features/shop/exchange/ExchangeShopItemModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class FloatTarget;
class RepeatButton;
class UiYield;
enum class FloatViewAlignmentType : int32_t;

class ExchangeShopItemView : public ViewBase<ExchangeShopItemModelView> {
public:
    static constexpr const char* TypeName = "ExchangeShopItemView";
    static constexpr const char* PriceColor = "#763A25";
    static constexpr const char* PriceShortColor = "#FF0000";

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Image> UseGoodsIcon;
    engine::Ref<engine::Text> CanShopTimes;
    engine::Ref<engine::Text> CanGetNum;
    engine::Ref<::FloatTarget> DesFloatTarget;
    engine::NodeRef HaveGetAll;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Button> ReduceBtn;
    engine::Ref<engine::Button> AddBtn;
    engine::Ref<RepeatButton> ReduceRepBtn;
    engine::Ref<RepeatButton> AddRepBtn;
    engine::Ref<engine::Text> ChangeNumText;
    engine::Ref<engine::Text> DiscountDescText;
    engine::NodeRef DiscountTip;
    engine::NodeRef SelectAmountContent;

    // The count starts at 1; setting the slot recomputes and refreshes the card.
    void SetData(const std::string& shopId, int32_t index, const std::string& shopItemId);
    // The page's list callback.
    static void ProcessItemCard(ExchangeShopItemView* card, const ExchangeShopSlot& slot);

    void AddBtnClick() { ModelView().AddExchangeNum(); }
    void ReduceBtnClick() { ModelView().ReduceExchangeNum(); }
    void BuyButtonClick();
    void Confirm();
    // Every card hears every exchange reply: the card of the slot shows the rewards, all recompute.
    void ShopSuccess(const nlohmann::ordered_json& map);
    void DescDetail(FloatViewAlignmentType alignment, float dx, float dy);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The price currency's name: the item's, or the resource's for a resource price.
    std::string CurrencyName();

    std::string _shopId;
    std::string _shopItemId;
    bool _addPressed = false;
    bool _addCanPress = false;
    bool _reducePressed = false;
    bool _reduceCanPress = true;
    std::vector<Event<>::Subscription> _repeatSubscriptions;
    EventToken _buyToken = 0;
    EventToken _successToken = 0;
};
