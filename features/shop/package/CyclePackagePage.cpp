/*
 * Shows the cycle packages of one period as cards and takes a purchase from the click to the
 * charge. Choosing a tab stores the period and refreshes the page, which loads one card template
 * per package; each loaded card then fills itself from the design row, the player's purchases and
 * the coupon. A click on a card only asks for consent, and the purchase starts when the consent
 * event comes back with that card's id. Loads finish later than the code that starts them, so the
 * page's generation and the card's request number sort out stale results.
 */
#include "features/shop/package/CyclePackagePage.h"

#include <algorithm>
#include <memory>

#include "features/shop/billing/ChargeManager.h"
#include "features/shop/package/CheckCyclePackageCommand.h"
#include "features/shop/package/CyclePackageCoupon.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/OfferRules.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/TextColorSetGray.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace cycle_package {

int64_t Now() { return UserDataUpdateManager::Time; }

const GdsCyclePackage* Row(std::string_view id) {
    return offer_rules::ServerRecord(GdsManager::IdCyclePackageDictionary, id);
}

// A missing id and an id without a row both give null, so callers need one check.
const GdsSku* Sku(const std::optional<std::string>& id) {
    return id ? offer_rules::ServerRecord(GdsManager::IdSkuDictionary, *id) : nullptr;
}

// Without a charge manager the text comes from a default SkuDetail, and a missing product id is
// asked for as empty text.
std::string PriceText(const std::optional<std::string>& sku) {
    const std::string id = sku.value_or("");
    return ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(id).GetPriceStr()
                                   : SkuDetail().GetPriceStr();
}

void Show(const engine::NodeRef& node, bool show) { Utility::SetNodeShow(node, show); }
// Switches the button's whole node on or off; whether it can be pressed is set separately through
// its interactable state.
void Show(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(show);
}

}  // namespace cycle_package

// ---- The page -----------------------------------------------------------------------------------------------

void CyclePackagePage::SetCyclePackagePageType(const std::string& type) {
    // Stored first because RefreshView reads the period from this field and not from a parameter.
    _cyclePackageType = type;
    const std::pair<engine::Ref<engine::Button>*, const char*> tabs[] = {
        {&DayPageButton, "0"}, {&WeekPageButton, "1"}, {&MonthPageButton, "2"}};
    // The tab of the current period is the one that cannot be pressed: for "1" the week button is
    // off while day and month stay on.
    for (const auto& [button, tab] : tabs)
        if (engine::Button* b = button->Get()) b->interactable = type != tab;
    RefreshView();
}

void CyclePackagePage::OnEnable() {
    // The tokens are kept in the order day, week, month, because OnDisable matches them to the
    // buttons by position.
    _tabTokens = {Utility::AddButtonClickListener(DayPageButton, [this] { DayPageButtonClick(); }),
                  Utility::AddButtonClickListener(WeekPageButton, [this] { WeekPageButtonClick(); }),
                  Utility::AddButtonClickListener(MonthPageButton, [this] { MonthPageButtonClick(); })};
    if (!_chargeToken) _chargeToken = ViewRespondListener::CyclePackageCharge.Add([this] { RefreshView(); });
    // The selected tab shows as selected, and the page refreshes once.
    SetCyclePackagePageType(_cyclePackageType);
}

void CyclePackagePage::OnDisable() {
    // The list is empty when the tabs are not subscribed, and indexing it then would read out of
    // range.
    if (_tabTokens.size() == 3) {
        Utility::RemoveButtonClickListener(DayPageButton, _tabTokens[0]);
        Utility::RemoveButtonClickListener(WeekPageButton, _tabTokens[1]);
        Utility::RemoveButtonClickListener(MonthPageButton, _tabTokens[2]);
    }
    _tabTokens.clear();
    if (_chargeToken) ViewRespondListener::CyclePackageCharge.Remove(_chargeToken);
    // Zero means not subscribed, which lets the next OnEnable add the listener again.
    _chargeToken = 0;
}

// Starts from the packages the player has, not from the design table, and keeps those whose row
// exists, is available and is of the given period. Without a user or packages the list is empty.
std::vector<std::string> CyclePackagePage::GetAvailableCyclePackage(const std::string& type) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::vector<std::pair<int32_t, std::string>> listed;
    if (user && user->CyclePackages)
        for (const auto& [id, package] : *user->CyclePackages)
            if (const GdsCyclePackage* row = cycle_package::Row(id);
                row && row->Available && row->CyclePackageType == type)
                listed.emplace_back(row->Order, id);
    // Sorts by the order number alone; equal numbers keep the sequence in which the player's
    // packages were walked. Packages a, b, c with orders 2, 1, 2 come out as b, a, c.
    std::ranges::stable_sort(listed, {}, &std::pair<int32_t, std::string>::first);
    std::vector<std::string> ids;
    for (auto& [order, id] : listed) ids.push_back(std::move(id));
    return ids;
}

void CyclePackagePage::RefreshView() {
    // 1. The cards of the last refresh go back, and its loads still under way are dropped.
    const uint64_t generation = _cyclePackageItems.Begin();
    // 2.-3.
    const std::vector<std::string> ids = GetAvailableCyclePackage(_cyclePackageType);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The old cards have already gone back at this point, so a period without packages shows none;
    // the red points and the countdown stay as they were.
    if (ids.empty() || !user) return;
    // 4.
    const std::pair<engine::Ref<::RedPointButton>*, const char*> tabs[] = {
        {&DayRedPointButton, "0"}, {&WeekRedPointButton, "1"}, {&MonthRedPointButton, "2"}};
    // All three tabs are refreshed, not just the selected one. A discount adds one to the tab's
    // free count, so 2 free products and a discount give 3.
    for (const auto& [button, tab] : tabs)
        if (::RedPointButton* red = button->Get())
            red->Refresh(user->GetCyclePackageFreeSku(tab) + (user->GetAllCyclePackageDiscount(tab) ? 1 : 0), false);
    // 5. A period the player has no refresh time for shows no countdown.
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        const int64_t* refresh =
            user->CyclePackagesRefreshTime ? user->CyclePackagesRefreshTime->get(_cyclePackageType) : nullptr;
        countdown->GetNode()->SetActive(refresh != nullptr);
        // A refresh time already past counts as 0 seconds left, not as a negative time.
        if (refresh) countdown->SetTime(std::max<int64_t>(0, *refresh - cycle_package::Now()), true, nullptr, false);
    }
    // 6.
    for (size_t i = 0; i < ids.size(); ++i) {
        const GdsCyclePackage* row = cycle_package::Row(ids[i]);
        // A package without a row is still requested, with an empty path, and still counts in the
        // total. Position and total travel with each load because the loads need not finish in the
        // order they were started, and the id is copied because the list ends with this method.
        AssetBundleManager::LoadAsync<engine::Template>(
            row ? row->StyleTemplatePath : std::string(),
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<CyclePackagePage>(this), generation, i, total = ids.size(), id = ids[i]](
                    const std::string&, const engine::Template* card) {
                    // The page may be gone by the time the template arrives, so it is reached
                    // through the reference and checked.
                    CyclePackagePage* page = self.Get();
                    if (page && card) page->CardLoaded(generation, i, total, id, *card);
                }),
            this);
    }
}

void CyclePackagePage::CardLoaded(uint64_t generation, size_t position, size_t total, const std::string& id,
                                  const engine::Template& card) {
    // The generation is the one of the refresh that asked for this card. When Take gives no node
    // for it, the card is dropped without touching the list.
    engine::Node* node = _cyclePackageItems.Take(generation, card, GetNode());
    if (!node) return;
    // Filled before it is reported as arrived, so the list receives a card that already shows its
    // package.
    if (CyclePackageItem* item = node->GetComponent<CyclePackageItem>()) item->SetData(id);
    _cyclePackageItems.Arrived(position, total, node, Content.Get());
}

void CyclePackagePage::RegisterType() {
    using V = CyclePackagePage;
    // A second call finds the type registered and leaves it alone.
    if (engine::ComponentRegistry::Instance().Find("CyclePackagePage")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("CyclePackagePage", engine::PhaseNone);
// Each field is registered under its member's own identifier, so renaming a member also changes
// the name it is registered by.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(DayPageButton);
    PL_FIELD(WeekPageButton);
    PL_FIELD(MonthPageButton);
    PL_FIELD(DayRedPointButton);
    PL_FIELD(WeekRedPointButton);
    PL_FIELD(MonthRedPointButton);
    PL_FIELD(Content);
    PL_FIELD(ShowTimeText);
#undef PL_FIELD
}

// ---- The card -----------------------------------------------------------------------------------------------

void CyclePackageItem::OnEnable() {
    // A token other than 0 means the listener is in place, so a repeated enable does not subscribe
    // twice. Both buttons run the same click handler; which product is bought is settled later, in
    // Consent.
    if (!_buyToken) _buyToken = Utility::AddButtonClickListener(BuyButton, [this] { BuyButtonClick(); });
    if (!_discountToken) _discountToken = Utility::AddButtonClickListener(DiscountButton, [this] { BuyButtonClick(); });
    // Each enabled card hears the consent for whatever package was checked, and Consent picks out
    // its own by id.
    if (!_consentToken)
        _consentToken =
            ViewRespondListener::CyclePackageCheckSuccess.Add([this](const std::string& id) { Consent(id); });
}

void CyclePackageItem::OnDisable() {
    if (_buyToken) Utility::RemoveButtonClickListener(BuyButton, _buyToken);
    if (_discountToken) Utility::RemoveButtonClickListener(DiscountButton, _discountToken);
    if (_consentToken) ViewRespondListener::CyclePackageCheckSuccess.Remove(_consentToken);
    _buyToken = _discountToken = _consentToken = 0;
}

// Can run again on a card already filled, as the coupon countdown does, so it first returns to the
// full-price look and then builds up from there. The order matters: the coupon step near the end
// overrides button states and stock set before it.
void CyclePackageItem::SetData(const std::string& packageId) {
    _packageId = packageId;
    // 1.
    cycle_package::Show(DiscountRootObject, false);
    cycle_package::Show(DiscountSelectObject, false);
    cycle_package::Show(DiscountButton, false);
    cycle_package::Show(BuyButton, true);
    // 2.
    const GdsCyclePackage* row = cycle_package::Row(packageId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a row or a user the card keeps its new id and the full-price buttons, and its other
    // contents are not updated.
    if (!row || !user) return;
    const GdsSku* full = cycle_package::Sku(row->Sku);
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(full ? full->OutputMerge : nullptr, false, nullptr, true);
    Utility::SetTextContent(NameText, I18N::GetString(row->DisplayName));
    // 3.
    const CyclePackage* held = user->CyclePackages ? user->CyclePackages->get(packageId) : nullptr;
    // A package not held counts as never bought. A stock of 3 with 1 bought leaves 2; with 5
    // bought it leaves 0, not -2.
    int32_t stock = std::max(0, row->Stock - (held ? held->BuyTimes : 0));
    Utility::SetTextContent(StockText, std::to_string(stock));
    if (engine::Button* buy = BuyButton.Get()) buy->GetNode()->SetName("BuyButton" + packageId);
    // 4.
    const bool free = full && full->FreeClaim;
    if (stock == 0) {
        cycle_package::Show(FreeRedDot, false);
        Utility::SetInteractable(BuyButton, false);
        Utility::SetInteractable(DiscountButton, false);
        Utility::SetTextContent(PriceText, I18N::GetString("gemdeal_sold_out"));
    } else {
        Utility::SetInteractable(BuyButton, true);
        Utility::SetInteractable(DiscountButton, true);
        Utility::SetTextContent(
            PriceText, free ? I18N::GetString(full->FreeKey.value_or("")) : cycle_package::PriceText(row->Sku));
        cycle_package::Show(FreeRedDot, free);
    }
    // 5.
    if (engine::Node* icons = IconContent.Get()) {
        Utility::DestroyAllChildren(*icons);
        // Numbers this icon load so that a slower earlier one can be told apart. If the card is
        // filled for a second package while request 1 is under way, the counter stands at 2 and
        // the late icon of request 1 is dropped instead of joining the new one.
        const uint64_t request = ++_iconRequest;
        AssetBundleManager::LoadAsync<engine::Template>(
            row->IconTemplatePath,
            AssetBundleManager::LoadComplete<engine::Template>([self = engine::Ref<CyclePackageItem>(this), request](
                                                                   const std::string&, const engine::Template* icon) {
                CyclePackageItem* card = self.Get();
                engine::Node* content = card ? card->IconContent.Get() : nullptr;
                if (!content || !icon || card->_iconRequest != request) return;
                engine::Node* node = card->GetEngine()->Instantiate(*icon, content);
                node->Rect().SetLocalPosition({0, 0, 0});
                node->Rect().localScale = {1, 1, 1};
            }),
            this);
    }
    // 6.
    const GdsSku* discount = CyclePackageCoupon::Usable(*user, packageId, cycle_package::Now());
    // Runs after the stock step on purpose: a sold-out package had its discount button disabled
    // there, and a usable coupon enables it again. The full-price button is hidden so that one way
    // to buy remains.
    if (DiscountRootObject.Get() && discount) {
        cycle_package::Show(DiscountRootObject, true);
        cycle_package::Show(DiscountSelectObject, true);
        cycle_package::Show(DiscountButton, true);
        Utility::SetInteractable(DiscountButton, true);
        Utility::SetInteractable(BuyButton, false);
        cycle_package::Show(BuyButton, false);
        // A full price of 0 has no reduction to show.
        const std::optional<int32_t> percent = CyclePackageCoupon::Percent(full ? full->Price : 0.0f, discount->Price);
        // Prices of 8 and 6 show "-25". The per cent sign is not part of this text.
        Utility::SetTextContent(DiscountText, percent ? "-" + std::to_string(*percent) : std::string());
        // The callback fills the card again from the id it holds at that moment. Once the end time
        // is reached the coupon no longer passes Usable, so the full-price view returns.
        if (::ShowTimeText* left = DiscountLeftTimeText.Get())
            left->SetTime(
                user->CyclePackageDiscount->EndTime - cycle_package::Now(), true,
                [self = engine::Ref<CyclePackageItem>(this)] {
                    if (CyclePackageItem* card = self.Get()) card->SetData(card->_packageId);
                },
                false);
        Utility::SetTextContent(DiscountPriceText, cycle_package::PriceText(row->DiscountSku));
        Utility::SetTextContent(OriginalText, cycle_package::PriceText(row->Sku));
        // With the normal stock used up, the coupon's count takes its place. Usable has already
        // required a count above 0, so a card with 0 left and a coupon count of 2 shows 2 and is
        // not greyed.
        if (stock == 0) {
            stock = user->CyclePackageDiscount->Count;
            Utility::SetTextContent(StockText, std::to_string(stock));
        }
    }
    // 7.
    SetGray(stock == 0);
}

// The reward node is handed over separately from the card's own node, and is null when the card
// has no reward widget.
void CyclePackageItem::SetGray(bool gray) {
    const ::UiYield* rewards = UiYield.Get();
    ShopCardList::SetGray(*GetNode(), rewards ? rewards->GetNode() : nullptr, gray);
}

// Does not charge anything itself: it raises the mask and sends the check, and the purchase goes
// on in Consent when the success event names this package.
void CyclePackageItem::BuyButtonClick() {
    ViewHelper::ShowCommonMask(true);
    std::make_shared<CheckCyclePackageCommand>(cycle_package::Now(), UserDataUpdateManager::UserDataInstance,
                                               _packageId)
        ->Execute();
}

void CyclePackageItem::Consent(const std::string& packageId) {
    // The event reaches the other cards too, so a card whose id differs must stop here or it would
    // start a purchase of its own.
    if (packageId != _packageId || !ChargeManager::Instance) return;
    const GdsCyclePackage* row = cycle_package::Row(packageId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!row || !user) return;
    // The coupon is judged again at this moment, since it may have ended between the click and the
    // consent; the full-price product is then bought instead. Either product is purchased under
    // the same package id.
    const bool coupon = CyclePackageCoupon::Usable(*user, packageId, cycle_package::Now()) != nullptr;
    const std::optional<std::string>& sku = coupon ? row->DiscountSku : row->Sku;
    ChargeManager::Instance->Purchase(sku.value_or(""), packageId);
}

void CyclePackageItem::RegisterType() {
    using V = CyclePackageItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(UiYield);
    PL_FIELD(PriceText);
    PL_FIELD(NameText);
    PL_FIELD(StockText);
    PL_FIELD(FreeRedDot);
    PL_FIELD(BuyButton);
    PL_FIELD(IconContent);
    PL_FIELD(DiscountRootObject);
    PL_FIELD(DiscountButton);
    PL_FIELD(DiscountText);
    PL_FIELD(DiscountPriceText);
    PL_FIELD(OriginalText);
    PL_FIELD(DiscountLeftTimeText);
    PL_FIELD(DiscountSelectObject);
#undef PL_FIELD
}
