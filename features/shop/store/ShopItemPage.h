#pragma once
// The mall's item shop page: one card per shop item of the category shown (resources or battle items), by the
// items' order; two buttons switch the category. A card shows the item's name, icon and price, a sold-out cover
// when the goods would not fit or a special price is bought up, and opens the item's details pop-up.

#include <string>
#include <vector>

#include "base/Event.h"
#include "features/shop/store/StoreItemModelView.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class ShopPreviewItemCard : public ViewBase<StoreItemModelView> {
public:
    static constexpr const char* TypeName = "ShopPreviewItemCard";

    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> DetailsButton;
    engine::NodeRef FullPanel;
    engine::Ref<engine::Text> PriceText;

    // The page's list filler.
    static void ProcessItemCard(ShopPreviewItemCard* card, const std::string& id);
    // The card's item; the card's node is named "ShopPreviewItemCard<id>", its buy button "BuyButton<id>".
    void SetData(const std::string& id);
    // The click sound, then the details pop-up: "FightItemDetailsView" for a battle item and the energy shares
    // "301" and "307", "NormalItemDetailsView" for the rest.
    void BuyButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _iconPath;
    EventToken _buyToken = 0;
    EventToken _detailsToken = 0;
};

class ShopItemPage : public engine::Component {
public:
    static constexpr const char* TypeName = "ShopItemPage";

    engine::Ref<engine::Button> ResourcePageButton;
    engine::Ref<engine::Button> BattlePageButton;
    engine::Ref<ShopPreviewItemCard> ShopPreviewItemCardTemplate;
    engine::NodeRef Content;

    ShopItemType CurrentShopItemType() const { return _shopItemType; }
    // The category, with its cards laid out again; the category buttons keep their states.
    void SetShopItemType(ShopItemType type);
    // One card per item of GetShopItemData.
    void Refresh();
    // The player's items of the category shown; none without a player or for another category.
    const std::vector<std::string>* GetShopItemData() const;
    void BattlePageButtonClick();
    void ResourcePageButtonClick();
    const std::vector<engine::Ref<ShopPreviewItemCard>>& Cards() const { return _itemCardDic; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<ShopPreviewItemCard>> _itemCardDic;
    ShopItemType _shopItemType = ShopItemType::Resources;
    EventToken _resourceToken = 0;
    EventToken _battleToken = 0;
};
