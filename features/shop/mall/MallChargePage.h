#pragma once
// The mall's gem store page: one card per mall charge entry, by the entry's order, each selling its gem product
// through the store. A card shows the entry's name, icon, store price, tags, the first-purchase double or the
// more-gems percentage against the base product.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/shop/mall/ShopChargeItemModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class MallChargeItemCard : public ViewBase<ShopChargeItemModelView> {
public:
    static constexpr const char* TypeName = "MallChargeItemCard";

    engine::Ref<engine::Text> NameText;
    engine::NodeRef IconContent;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Text> PriceText;
    engine::NodeRef PopularTag;
    engine::NodeRef ValueTag;
    engine::NodeRef DiscountPanel;
    engine::Ref<engine::Text> MoreText;
    engine::NodeRef FirstPanel;
    engine::Ref<engine::Text> FirstNumberText;

    // The page's list filler.
    static void ProcessItemCard(MallChargeItemCard* card, const std::string& id);
    // The card's entry (its node named "MallChargeItemCard<id>"), then the card drawn anew: its icon when the template
    // arrives, the rest at once, so an icon that never loads leaves only the icon area empty.
    void SetData(const std::string& id);
    // The click sound, then the entry's product bought through the store.
    void BuyButtonClick();

    static void RegisterType();

protected:
    // A card changes only when the page lays its cards out again.
    void Refresh() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();

    EventToken _buyToken = 0;
    uint64_t _iconRequest = 0;  // the latest icon load; an earlier one arriving late is dropped
};

class MallChargePage : public engine::Component {
public:
    static constexpr const char* TypeName = "MallChargePage";

    engine::Ref<::MallChargeItemCard> MallChargeItemCardTemplate;
    engine::NodeRef Content;

    // One card per mall charge entry, in the order of GetChargeItemDic.
    void RefreshView();
    // The mall charge ids by their order, ascending; built on first use and kept.
    const std::vector<std::string>& GetChargeItemDic();
    const std::vector<engine::Ref<MallChargeItemCard>>& Cards() const { return _chargeItem; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<MallChargeItemCard>> _chargeItem;
    std::vector<std::string> _chargeItemList;
    bool _listBuilt = false;
    Event<>::Subscription _doubleReset;
    Event<>::Subscription _charged;
};
