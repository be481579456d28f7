/*
 * Builds a list of charge cards and lays it out again when the page is enabled, when the
 * double-charge reset event fires or when a platform charge succeeds. The page sorts the entry ids
 * once and hands them to a shared list helper together with the card's static filler. Through that
 * filler a card receives its id, loads its view model and draws from it. Icons come from an
 * asynchronous load, so a card can be given a new entry while an older icon is still on its way.
 */
#include "features/shop/mall/MallChargePage.h"

#include <algorithm>
#include <memory>

#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

// ---- The card -----------------------------------------------------------------------------------------------

void MallChargeItemCard::ProcessItemCard(MallChargeItemCard* card, const std::string& id) {
    if (card) card->SetData(id);
}

void MallChargeItemCard::SetData(const std::string& id) {
    // Draw takes no id and reads the entry from the model, so the model has to be filled first.
    ModelView().SetData(id);
    // Each card a path of its own.
    GetNode()->SetName(std::string(TypeName) + id);
    Draw();
}

void MallChargeItemCard::Draw() {
    const ShopChargeItemModelView& model = ModelView();
    Utility::SetTextContent(NameText, model.ChargeName);
    // The old icon goes before the new load starts, so a redrawn card doesn't show the previous
    // entry's icon while it waits.
    if (engine::Node* icons = IconContent.Get()) Utility::DestroyAllChildren(*icons);
    // Raised even when the new entry has no icon path, which also cancels a load still pending. If
    // two draws take numbers 1 and 2, the callback holding 1 finds 2 in the field and places
    // nothing.
    const uint64_t request = ++_iconRequest;
    if (!model.IconTemplatePath.empty())
        AssetBundleManager::LoadAsync<engine::Template>(
            model.IconTemplatePath,
            AssetBundleManager::LoadComplete<engine::Template>([self = engine::Ref<MallChargeItemCard>(this), request](
                                                                   const std::string&, const engine::Template* icon) {
                // The callback may run after the card or its icon area is gone, so both are looked
                // up again through their references.
                MallChargeItemCard* card = self.Get();
                engine::Node* content = card ? card->IconContent.Get() : nullptr;
                if (!icon || !content || card->_iconRequest != request) return;
                engine::Node* placed = card->GetEngine()->Instantiate(*icon, content);
                // Position and scale are reset so the icon sits at its parent's origin at normal
                // size, whatever the template stored.
                placed->Rect().SetLocalPosition({0, 0, 0});
                placed->Rect().localScale = {1, 1, 1};
            }),
            this);
    Utility::SetTextContent(PriceText, model.Price);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Needs a loaded user, that user's first-charge double and an entry marked as first; without
    // user data the card shows no double.
    const bool doubled = user && user->FirstChargeDouble() && model.IsFirst;
    // The double wins over the percentage, so the two panels never show together. A value of 25
    // gives "25%" when not doubled; 0 or less hides the panel.
    const bool discount = model.DiscountValue >= 1 && !doubled;
    Utility::SetActive(DiscountPanel, discount);
    if (discount) Utility::SetTextContent(MoreText, std::to_string(model.DiscountValue) + "%");
    Utility::SetActive(PopularTag, model.IsPopular);
    Utility::SetActive(ValueTag, model.IsValue);
    Utility::SetActive(FirstPanel, doubled);
    if (doubled) Utility::SetTextContent(FirstNumberText, I18N::GetString("ui_charge_double_value", {model.Number}));
}

void MallChargeItemCard::BuyButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (ChargeManager::Instance) ChargeManager::Instance->Purchase(ModelView().SkuId, std::nullopt);
}

void MallChargeItemCard::OnEnable() {
    ViewBase::OnEnable();
    // A zero token means no listener is held, so a repeated enable can't make one click buy twice.
    if (!_buyToken) _buyToken = Utility::AddButtonClickListener(BuyButton, [this] { BuyButtonClick(); });
}

void MallChargeItemCard::OnDisable() {
    if (_buyToken) Utility::RemoveButtonClickListener(BuyButton, _buyToken);
    // Back to zero so that the next enable adds the listener again.
    _buyToken = 0;
    ViewBase::OnDisable();
}

void MallChargeItemCard::RegisterType() {
    using V = MallChargeItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    // Registers once per type name; later calls return here.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
// The member's own name becomes the field's registered key, so renaming a member changes that key
// too.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(NameText);
    PL_FIELD(IconContent);
    PL_FIELD(BuyButton);
    PL_FIELD(PriceText);
    PL_FIELD(PopularTag);
    PL_FIELD(ValueTag);
    PL_FIELD(DiscountPanel);
    PL_FIELD(MoreText);
    PL_FIELD(FirstPanel);
    PL_FIELD(FirstNumberText);
#undef PL_FIELD
}

// ---- The page -----------------------------------------------------------------------------------------------

const std::vector<std::string>& MallChargePage::GetChargeItemDic() {
    if (_listBuilt) return _chargeItemList;
    _listBuilt = true;
    if (!GdsManager::IdChargeDictionary) return _chargeItemList;
    std::vector<std::pair<int32_t, std::string>> ordered;
    // An id whose record can't be found is left out of the list.
    for (const std::string& id : GdsManager::IdChargeDictionary->Keys())
        if (const GdsCharge* charge = OptionalRecord(GdsManager::IdChargeDictionary, id))
            ordered.emplace_back(charge->Order, id);
    // Stable, so entries with equal order keep the sequence of the dictionary's keys: a=3, b=1,
    // c=3 becomes b, a, c.
    std::ranges::stable_sort(ordered, {}, &std::pair<int32_t, std::string>::first);
    for (auto& [order, id] : ordered) _chargeItemList.push_back(std::move(id));
    return _chargeItemList;
}

void MallChargePage::RefreshView() {
    MallChargeItemCard* card = MallChargeItemCardTemplate.Get();
    engine::Node* content = Content.Get();
    if (!card || !content) return;
    Utility::RefreshItemList<MallChargeItemCard, std::string>(_chargeItem, &GetChargeItemDic(), card,
                                                              &MallChargeItemCard::ProcessItemCard, content);
}

void MallChargePage::OnEnable() {
    // Both events can change what the cards show, such as the first-purchase double, so each lays
    // out the whole list again.
    _doubleReset = UserData::ChargeDoubleResetEvent.Subscribe([this] { RefreshView(); });
    _charged = ViewRespondListener::PlatformChargeSuccessEvent.Subscribe([this] { RefreshView(); });
    RefreshView();
}

void MallChargePage::OnDisable() {
    _doubleReset.Reset();
    _charged.Reset();
}

void MallChargePage::RegisterType() {
    using V = MallChargePage;
    // Comes before the page's own check, and is harmless to repeat because the card has its own.
    MallChargeItemCard::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "MallChargeItemCardTemplate", &V::MallChargeItemCardTemplate);
    engine::AddField(type, "Content", &V::Content);
}
