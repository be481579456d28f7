/*
 * Fills the shop page with cards and opens the details pop-up from them. The page picks the
 * player's item ids for the current category and gives them to RefreshItemList, with
 * ProcessItemCard as the function that passes each card its id. Each card has its own
 * StoreItemModelView, which its Refresh draws from. A click on a card hands the category and id to
 * UiManager, and the purchase itself is left to the pop-up.
 */
#include "features/shop/store/ShopItemPage.h"

#include <memory>

#include "features/shop/store/ItemDetailsView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ItemDetailsViewParam.h"

using PlinthUtils::Utility;

// ---- The card -----------------------------------------------------------------------------------------------

void ShopPreviewItemCard::ProcessItemCard(ShopPreviewItemCard* card, const std::string& id) {
    // Static, so that the page can pass it as a plain function pointer; a null card is ignored.
    if (card) card->SetData(id);
}

void ShopPreviewItemCard::SetData(const std::string& id) {
    ModelView().SetData(id);
    GetNode()->SetName("ShopPreviewItemCard" + id);
    if (engine::Button* buy = BuyButton.Get()) buy->GetNode()->SetName("BuyButton" + id);
}

void ShopPreviewItemCard::Refresh() {
    const StoreItemModelView& model = ModelView();
    Utility::SetTextContent(NameText, model.ShowName);
    // CanBuySpecialProp counts only for special items. An ordinary item is covered by IsFull
    // alone, whatever that flag says.
    Utility::SetActive(FullPanel, model.IsFull || (model.IsSpecialProp && !model.CanBuySpecialProp));
    Utility::SetTextContent(PriceText, std::to_string(model.UnitPrice));
    // Leaves early when the icon is unchanged, which avoids a second load on each refresh. Updates
    // that must run every time belong above this line.
    if (model.IconPath == _iconPath) return;
    _iconPath = model.IconPath;
    GetSpriteUtil::GetSpriteAsync(
        _iconPath,
        [image = ItemImage, path = _iconPath, self = engine::Ref<ShopPreviewItemCard>(this)](
            const engine::AssetRef& sprite, engine::Object*) {
            // A later item's icon wins over a late load of an earlier one.
            ShopPreviewItemCard* card = self.Get();
            if (engine::Image* target = image.Get(); card && target && card->_iconPath == path) target->sprite = sprite;
        },
        this);
}

void ShopPreviewItemCard::BuyButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const StoreItemModelView& model = ModelView();
    // Counted shares are tested by id because their category need not be Battle, yet they use the
    // fight pop-up as well. A resource item that is no counted share gets the normal one.
    const bool fight = model.Type == ShopItemType::Battle || StoreItemModelView::IsCountedShare(model.Id());
    // Without a manager the click has made its sound and nothing opens.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(fight ? FightItemDetailsView::Name : NormalItemDetailsView::Name,
                        std::make_shared<ItemDetailsViewParam>(model.Type, model.Id()));
}

void ShopPreviewItemCard::OnEnable() {
    ViewBase::OnEnable();
    // The token test keeps a repeated enable from attaching a second listener, which would open
    // the pop-up twice for one click. Both buttons run the same handler.
    if (!_buyToken) _buyToken = Utility::AddButtonClickListener(BuyButton, [this] { BuyButtonClick(); });
    if (!_detailsToken) _detailsToken = Utility::AddButtonClickListener(DetailsButton, [this] { BuyButtonClick(); });
}

void ShopPreviewItemCard::OnDisable() {
    if (_buyToken) Utility::RemoveButtonClickListener(BuyButton, _buyToken);
    if (_detailsToken) Utility::RemoveButtonClickListener(DetailsButton, _detailsToken);
    // Cleared so that the next enable attaches the listeners again; with old tokens left in place
    // its tests would skip them.
    _buyToken = _detailsToken = 0;
    ViewBase::OnDisable();
}

void ShopPreviewItemCard::RegisterType() {
    using V = ShopPreviewItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
// Builds the registered name from the member's name: PL_FIELD(NameText) becomes AddField(type,
// "NameText", &V::NameText). Renaming a member therefore changes the name it is registered under.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(NameText);
    PL_FIELD(ItemImage);
    PL_FIELD(BuyButton);
    PL_FIELD(DetailsButton);
    PL_FIELD(FullPanel);
    PL_FIELD(PriceText);
#undef PL_FIELD
}

// ---- The page -----------------------------------------------------------------------------------------------

void ShopItemPage::SetShopItemType(ShopItemType type) {
    // Set before Refresh, which reads the category through GetShopItemData.
    _shopItemType = type;
    Refresh();
}

const std::vector<std::string>* ShopItemPage::GetShopItemData() const {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || (_shopItemType != ShopItemType::Battle && _shopItemType != ShopItemType::Resources)) return nullptr;
    // Points at the list that the player's data returns by reference, so the caller does not own
    // it and should use it at once rather than keep it.
    return &user->GetShopItemDic(_shopItemType);
}

void ShopItemPage::Refresh() {
    ShopPreviewItemCard* card = ShopPreviewItemCardTemplate.Get();
    engine::Node* content = Content.Get();
    // Without both a template and a parent node no cards can be laid out, so the existing list is
    // left as it is.
    if (!card || !content) return;
    // _itemCardDic is passed in on each call and stays with the page between refreshes. The data
    // pointer may be null here, when there is no player or the category is neither Battle nor
    // Resources.
    Utility::RefreshItemList<ShopPreviewItemCard, std::string>(_itemCardDic, GetShopItemData(), card,
                                                               &ShopPreviewItemCard::ProcessItemCard, content);
}

void ShopItemPage::BattlePageButtonClick() {
    // The button of the category being shown is switched off and the other on, so a click can only
    // lead to the other category. ResourcePageButtonClick mirrors this.
    Utility::SetInteractable(BattlePageButton, false);
    Utility::SetInteractable(ResourcePageButton, true);
    SetShopItemType(ShopItemType::Battle);
}

void ShopItemPage::ResourcePageButtonClick() {
    Utility::SetInteractable(BattlePageButton, true);
    Utility::SetInteractable(ResourcePageButton, false);
    SetShopItemType(ShopItemType::Resources);
}

void ShopItemPage::OnEnable() {
    if (!_resourceToken)
        _resourceToken = Utility::AddButtonClickListener(ResourcePageButton, [this] { ResourcePageButtonClick(); });
    if (!_battleToken)
        _battleToken = Utility::AddButtonClickListener(BattlePageButton, [this] { BattlePageButtonClick(); });
    // Lays the cards out for the category last chosen, which outlives a disable; before any choice
    // it is Resources.
    Refresh();
}

void ShopItemPage::OnDisable() {
    if (_resourceToken) Utility::RemoveButtonClickListener(ResourcePageButton, _resourceToken);
    if (_battleToken) Utility::RemoveButtonClickListener(BattlePageButton, _battleToken);
    _resourceToken = _battleToken = 0;
}

void ShopItemPage::RegisterType() {
    using V = ShopItemPage;
    // The card type goes first because the page has a field that refers to it. It stands before
    // the page's own test and is harmless to repeat, as the card makes the same test for itself.
    ShopPreviewItemCard::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(ResourcePageButton);
    PL_FIELD(BattlePageButton);
    PL_FIELD(ShopPreviewItemCardTemplate);
    PL_FIELD(Content);
#undef PL_FIELD
}
