/*
 * Shows one slot of an exchange shop as a card and sends the player's exchange for it. SetData
 * puts the slot into the model, and the change leads to Refresh, which redraws the widgets from
 * the model alone. A purchase runs from BuyButtonClick through a confirm dialogue to Confirm,
 * which sends the command and raises the common mask; the reply comes back to ShopSuccess through
 * ExchangeShopEventSuccess. The cards share that event, so each knows its own reply by the slot
 * index. OnEnable and OnDisable attach and detach the callbacks in pairs, because these capture
 * this.
 */
#include "features/shop/exchange/ExchangeShopItemView.h"

#include <memory>

#include "features/equipment/bag/RepeatHold.h"
#include "features/shop/exchange/ExchangeShopCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace exchange_card {

// A chooser button takes input only when allowed; otherwise its content is greyed.
void SetChooser(const engine::Ref<engine::Button>& button, bool takesInput) {
    engine::Button* widget = button.Get();
    if (!widget) return;
    widget->interactable = takesInput;
    UiEffectHelper::SetContentGray(!takesInput, widget->GetNode());
}

// An empty path asks for nothing and leaves the image as it is. The sprite arrives in a callback,
// which therefore keeps its own copy of the Ref instead of a raw pointer.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (!image.Get() || path.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        path, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        image.Get());
}

}  // namespace exchange_card

void ExchangeShopItemView::SetData(const std::string& shopId, int32_t index, const std::string& shopItemId) {
    _shopId = shopId;
    _shopItemId = shopItemId;
    ExchangeShopItemModelView& model = ModelView();
    // The count goes back to 1 before the slot is set. SetExchangeNum gives no notice but SetId
    // does, so in the reverse order the card would be redrawn with the count chosen for the former
    // slot.
    model.SetExchangeNum(1);
    model.SetId(ExchangeShopSlot{shopId, index, shopItemId});
}

// Static, so that the page can hand it to RefreshItemList as a plain function. The page's card
// factory can return null, which is skipped here.
void ExchangeShopItemView::ProcessItemCard(ExchangeShopItemView* card, const ExchangeShopSlot& slot) {
    if (card) card->SetData(slot.ShopId, slot.Index, slot.ShopItemId);
}

void ExchangeShopItemView::OnEnable() {
    ViewBase::OnEnable();
    if (::FloatTarget* target = DesFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { DescDetail(a, x, y); };
    // A token of 0 means not subscribed, so enabling twice in a row adds no second listener that
    // would handle one reply twice.
    if (!_successToken)
        _successToken = ViewRespondListener::ExchangeShopEventSuccess.Add(
            [this](const nlohmann::ordered_json& map) { ShopSuccess(map); });
    if (!_buyToken) _buyToken = Utility::AddButtonClickListener(BuyButton, [this] { BuyButtonClick(); });
    // The repeats of add take effect only from its first release on, so a hold that opened the card does not
    // count up at once.
    _addCanPress = false;
    _reduceCanPress = true;
    // Old bindings go first, so that one press is not counted by two of them.
    _repeatSubscriptions.clear();
    if (RepeatButton* add = AddRepBtn.Get())
        BindRepeatHold(
            *add, _addPressed, _addCanPress, [this] { AddBtnClick(); }, nullptr, _repeatSubscriptions);
    if (RepeatButton* reduce = ReduceRepBtn.Get())
        BindRepeatHold(
            *reduce, _reducePressed, _reduceCanPress, [this] { ReduceBtnClick(); }, nullptr, _repeatSubscriptions);
}

void ExchangeShopItemView::OnDisable() {
    if (::FloatTarget* target = DesFloatTarget.Get()) target->ClickDownEvent = nullptr;
    if (_successToken) ViewRespondListener::ExchangeShopEventSuccess.Remove(_successToken);
    if (_buyToken) Utility::RemoveButtonClickListener(BuyButton, _buyToken);
    // Back to 0, or the next OnEnable would take the removed listeners for attached ones and skip
    // them.
    _successToken = _buyToken = 0;
    _repeatSubscriptions.clear();
    ViewBase::OnDisable();
}

void ExchangeShopItemView::Refresh() {
    ExchangeShopItemModelView& model = ModelView();
    const int32_t left = model.CanShopTimes;
    const int32_t count = model.ExchangeNum();
    // 1.-3. The chooser.
    Utility::SetNodeShow(SelectAmountContent, left > 1);
    // With 5 exchanges left, a count of 1 allows only add, 3 allows both and 5 allows only reduce.
    // With none left both are off, whatever the count.
    exchange_card::SetChooser(AddBtn, count < left && left > 0);
    exchange_card::SetChooser(ReduceBtn, count > 1 && left > 0);
    Utility::SetTextContent(ChangeNumText, count);
    // 4.-5. Name and price, red once the count costs more than is held.
    if (engine::Text* price = PriceText.Get())
        price->color =
            ColorUtil::ParseHexToColor(model.UseItemAllNum >= model.TotalPrice() ? PriceColor : PriceShortColor);
    Utility::SetTextContent(NameText, model.ShowName);
    Utility::SetTextContent(PriceText, model.TotalPrice());
    // 6. The goods: a goods list, or the icon with its details.
    if (model.IsUiYield) {
        if (::UiYield* list = UiYield.Get()) list->Init(model.Yield, false, nullptr, true);
        // The float target belongs to the single icon, so it is hidden beside a goods list. The
        // other branch shows it again, because the same card can be given either kind of goods.
        if (DesFloatTarget.Get()) Utility::SetNodeShow(engine::NodeRef(DesFloatTarget->GetNode()), false);
    } else {
        exchange_card::LoadSprite(ItemImage, model.IconPath);
        if (DesFloatTarget.Get()) Utility::SetNodeShow(engine::NodeRef(DesFloatTarget->GetNode()), true);
    }
    // 7. and 9. The amounts.
    if (CanGetNum.Get()) Utility::SetNodeShow(engine::NodeRef(CanGetNum->GetNode()), model.CanGetNum > 0);
    // 8. The currency's icon.
    if (model.ResourceType != PlayerResourceEnum::None) {
        if (const engine::Ref<engine::Image> icon = UseGoodsIcon; icon.Get())
            GetSpriteUtil::GetResourceIconByResourceTypeAsync(
                model.ResourceType,
                [icon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
                icon.Get());
    } else {
        exchange_card::LoadSprite(UseGoodsIcon, model.UseGoodsIconPath);
    }
    Utility::SetTextContent(CanShopTimes, left);
    Utility::SetTextContent(CanGetNum, model.CanGetNum);
    Utility::SetNodeShow(HaveGetAll, left < 1);
    // 10. The discount.
    Utility::SetNodeShow(DiscountTip, !model.DiscountDisplay.empty());
    if (!model.DiscountDisplay.empty())
        Utility::SetTextContent(DiscountDescText, I18N::GetString(model.DiscountDisplay));
}

std::string ExchangeShopItemView::CurrencyName() {
    const ExchangeShopItemModelView& model = ModelView();
    if (model.ResourceType != PlayerResourceEnum::None)
        return FloatViewManager::GetResourceNameByResourceEnum(model.ResourceType);
    return model.UseItemDisplayName;
}

// Checks the model before anything is sent. The price comes first, so a card that is both too dear
// and used up reports the missing currency.
void ExchangeShopItemView::BuyButtonClick() {
    ExchangeShopItemModelView& model = ModelView();
    const std::string currency = CurrencyName();
    if (model.UseItemAllNum < model.TotalPrice()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_exchange_currency_short", {currency}), false);
        return;
    }
    if (model.CanShopTimes < 1) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("Not Enough Times"), false);
        return;
    }
    const int64_t count = model.ExchangeNum();
    // A CanGetNum below 1 gives no amount per exchange, so the count itself is named: 3 exchanges
    // of 5 show 15, 3 exchanges of 0 show 3. The count is 64 bits wide, so the product is too.
    const int64_t received = model.CanGetNum >= 1 ? model.CanGetNum * count : count;
    const std::string info =
        I18N::GetString("exchange_shop_confirm_info", {model.TotalPrice(), currency, received, model.ShowName});
    // The player may answer after the card is gone, so the dialogue holds a Ref and looks the card
    // up again when confirmed.
    const engine::Ref<ExchangeShopItemView> self(this);
    ViewHelper::ShowConfirmDialogT2(
        I18N::GetString("error_popup_title"), info,
        [self] {
            if (ExchangeShopItemView* card = self.Get()) card->Confirm();
        },
        [] {}, false, I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"));
}

void ExchangeShopItemView::Confirm() {
    ExchangeShopItemModelView& model = ModelView();
    const ExchangeShopSlot& slot = model.Id();
    std::make_shared<ExchangeShopCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance, _shopId,
                                          slot.ShopItemId, slot.Index, model.ExchangeNum())
        ->Execute();
    // Only after the command has taken the count; an earlier reset would send 1. There is no
    // notice, so the number on screen changes with the next Refresh.
    model.SetExchangeNum(1);
    // ShopSuccess lowers the mask again when the reply arrives.
    ViewHelper::ShowCommonMask(true);
}

void ExchangeShopItemView::ShopSuccess(const nlohmann::ordered_json& map) {
    ViewHelper::ShowCommonMask(false);
    ExchangeShopItemModelView& model = ModelView();
    const auto slot = map.find("item_id");
    const auto rewards = map.find("yield");
    // The reply's item_id is matched with the slot index, not with the ShopItemId of the goods.
    // The type is tested before get, which throws on a value of another kind. The rewards may be a
    // JSON array or a string that already holds the text.
    if (slot != map.end() && slot->is_number_integer() && slot->get<int64_t>() == model.Id().Index &&
        rewards != map.end() && (rewards->is_array() || rewards->is_string())) {
        // Rewards that cannot be read cost only the popup: the error is logged and the recompute
        // below still runs.
        try {
            auto yield =
                std::make_shared<YieldResult>(rewards->is_string() ? rewards->get<std::string>() : rewards->dump());
            ViewHelper::ShowChargeYieldPopup(std::move(yield));
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("ExchangeShopItemView: the rewards are not shown: ") + error.what());
        }
    }
    // Outside the match, because an exchange also changes the currency held, which the other cards
    // compare with their own prices.
    model.InvokeDataChangeEvent();
}

// Picks the popup by the kind of goods: LuckyLoot and ChoiceItem open a view of their own, other
// single items get the item window by id, and the rest get a plain window with the name and
// description from the model.
void ExchangeShopItemView::DescDetail(FloatViewAlignmentType alignment, float dx, float dy) {
    const ExchangeShopItemModelView& model = ModelView();
    engine::Node* target = DesFloatTarget.Get() ? DesFloatTarget->GetNode() : GetNode();
    if (model.IsItem &&
        (model.ItemType == GdsEnumItemType::LuckyLoot || model.ItemType == GdsEnumItemType::ChoiceItem)) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi("LuckyItemFloatView",
                            std::shared_ptr<UiViewParam>(std::make_shared<LuckyItemFloatViewParam>(
                                model.ItemId, model.ItemType == GdsEnumItemType::ChoiceItem, GetNode())));
        return;
    }
    // The window callbacks below get the anchor, id and texts as copies, so they do not depend on
    // the model still showing these goods.
    const engine::NodeRef at(target);
    if (model.IsItem) {
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Item,
                                          [at, id = model.ItemId, alignment, dx, dy](FloatView* view) {
                                              view->ItemSetData(at.Get(), id, true, alignment, dx, dy);
                                          });
        return;
    }
    ViewHelper::ShowNormalFloatWindow(
        FloatViewType::Normal, [at, name = model.ShowName, desc = model.ItemUsedDesc, alignment, dx,
                                dy](FloatView* view) { view->NormalSetData(at.Get(), name, desc, alignment, dx, dy); });
}

// Registers the card under TypeName and its widget fields by name. The strings are the keys, so
// renaming a member must not change them, and a new widget needs its own line.
void ExchangeShopItemView::RegisterType() {
    using engine::AddField;
    using V = ExchangeShopItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "ItemImage", &V::ItemImage);
    AddField(type, "BuyButton", &V::BuyButton);
    AddField(type, "PriceText", &V::PriceText);
    AddField(type, "UseGoodsIcon", &V::UseGoodsIcon);
    AddField(type, "CanShopTimes", &V::CanShopTimes);
    AddField(type, "CanGetNum", &V::CanGetNum);
    AddField(type, "DesFloatTarget", &V::DesFloatTarget);
    AddField(type, "HaveGetAll", &V::HaveGetAll);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "ReduceBtn", &V::ReduceBtn);
    AddField(type, "AddBtn", &V::AddBtn);
    AddField(type, "ReduceRepBtn", &V::ReduceRepBtn);
    AddField(type, "AddRepBtn", &V::AddRepBtn);
    AddField(type, "ChangeNumText", &V::ChangeNumText);
    AddField(type, "DiscountDescText", &V::DiscountDescText);
    AddField(type, "DiscountTip", &V::DiscountTip);
    AddField(type, "SelectAmountContent", &V::SelectAmountContent);
}
