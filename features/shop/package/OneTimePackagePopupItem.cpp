/*
 * Runs the content of the one-time package pop-up, from table record to buttons and purchases.
 * SetData picks a layout by package type; the layout fills the texts, product and gem deal blocks
 * and starts the countdowns. A click on a price button comes back to OneTimePackagePopupItem,
 * which sends a command, and the outcome returns through the ViewRespondListener events heard
 * while the component is enabled. The blocks share the item's packageId, so it must be set before
 * they are filled. Closing is only announced, through CloseEvent.
 */
#include "features/shop/package/OneTimePackagePopupItem.h"

#include <algorithm>

#include "features/shop/ShopCardList.h"
#include "features/shop/billing/ChargeManager.h"
#include "features/shop/gemdeal/GemDealDetailView.h"
#include "features/shop/package/OneTimePackageCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsGemDeal.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/dialogues/ChargeMaskView.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/BuildingParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/SkeletonLoadItem.h"
#include "ui/widgets/UiYield.h"
#include "ui/widgets/UiYieldItem.h"

using PlinthUtils::Utility;

namespace otp_item {

int64_t Now() { return UserDataUpdateManager::Time; }
// Returns a reference to the shared pointer itself, not a copy, so callers see the current player
// and must test it for null.
const std::shared_ptr<UserData>& User() { return UserDataUpdateManager::UserDataInstance; }

// Null both for an id the table lacks and for an entry that holds no record.
const GdsOneTimePackage* Package(const std::string& id) {
    const std::shared_ptr<GdsOneTimePackage>* row = GdsManager::IdOneTimePackageDictionary.get(id);
    return row ? row->get() : nullptr;
}
const GdsSku* Sku(const std::string& id) {
    const std::shared_ptr<GdsSku>* row = GdsManager::IdSkuDictionary.get(id);
    return row ? row->get() : nullptr;
}
const GdsGemDeal* GemDeal(const std::string& id) { return OptionalRecord(GdsManager::IdGemDealDictionary, id); }

void Show(const engine::NodeRef& node, bool show) { Utility::SetNodeShow(node, show); }
void Interactable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

// The label counts seconds down and then calls the owner's method, unless the owner is gone by then.
template <class T>
void CountDown(const engine::Ref<::ShowTimeText>& label, int64_t seconds, T* owner, void (T::*then)()) {
    // Without a label no countdown starts, so the owner's method is not called either.
    if (::ShowTimeText* countdown = label.Get())
        countdown->SetTime(
            seconds, true,
            [self = engine::Ref<T>(owner), then] {
                if (T* alive = self.Get()) (alive->*then)();
            },
            false);
}

using Tokens = std::vector<std::pair<engine::Ref<engine::Button>, EventToken>>;
// Emptying the list matters as much as removing the listeners: OnEnable listens again only when
// its list is empty.
void Unlisten(Tokens& tokens) {
    for (auto& [button, token] : tokens) Utility::RemoveButtonClickListener(button, token);
    tokens.clear();
}

}  // namespace otp_item

using namespace otp_item;

// ---- Reward slots and price blocks --------------------------------------------------------------------------

void PackageListContentTemplate::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second registration under the same name is skipped, so calling this repeatedly does no
    // harm.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<PackageListContentTemplate>(TypeName, engine::PhaseNone);
    engine::AddField(type, "TemplatePath", &PackageListContentTemplate::TemplatePath);
}

void PackageListContentTemplate::Empty(bool immediately) {
    // Makes cell loads that are still under way outdated: ShowPackageReward compares this number
    // before it adds a cell.
    ++Generation;
    engine::Engine* engine = engine::Engine::Current();
    // Works on a copy of the list, so removing children does not disturb the loop.
    const std::vector<engine::Node*> children = GetNode()->Children();
    for (engine::Node* child : children) {
        // Hidden first, so a child that is not removed at once is no longer seen. Without an
        // engine, hiding is all that happens.
        child->SetActive(false);
        if (!engine) continue;
        if (immediately)
            engine->DestroyImmediate(child);
        else
            engine->Destroy(child);
    }
}

// The field names are written out as texts here, so renaming a member does not rename its field.
// The registrations using PL_FIELD behave the other way round.
void SkuForContentAndButton::Describe(engine::RecordDescription<SkuForContentAndButton>& d) {
    d.Field("LockPanel", &SkuForContentAndButton::LockPanel)
        .Field("OtpCostButton", &SkuForContentAndButton::OtpCostButton)
        .Field("PurchaseLimitsText", &SkuForContentAndButton::PurchaseLimitsText)
        .Field("AdvertiseInfoText", &SkuForContentAndButton::AdvertiseInfoText)
        .Field("Contents", &SkuForContentAndButton::Contents);
}

void GemDealContentAndButton::Describe(engine::RecordDescription<GemDealContentAndButton>& d) {
    d.Field("OtpCostButton", &GemDealContentAndButton::OtpCostButton)
        .Field("GuarateeButton", &GemDealContentAndButton::GuarateeButton)
        .Field("PurchaseLimitsText", &GemDealContentAndButton::PurchaseLimitsText)
        .Field("Content", &GemDealContentAndButton::Content);
}

void TabPackageSetting::Describe(engine::RecordDescription<TabPackageSetting>& d) {
    d.Field("TabContent", &TabPackageSetting::TabContent)
        .Field("TabPackageButton", &TabPackageSetting::TabPackageButton)
        .Field("ShowTimeText", &TabPackageSetting::ShowTimeText)
        .Field("SkuArray", &TabPackageSetting::SkuArray)
        .Field("GemDealArray", &TabPackageSetting::GemDealArray);
}

// Shows one of two price blocks. A product id takes precedence over a gem deal id, and with
// neither both blocks are hidden. The ids are kept for the click listeners.
void OtpCostButton::SetData(OneTimePackagePopupItem* item, const std::string& skuId, const std::string& gemDealId,
                            int32_t remainTimes, bool isStart) {
    _item = engine::Ref<OneTimePackagePopupItem>(item);
    _skuId = skuId;
    _gemDealId = gemDealId;
    // Three purchases left before the sale starts give false, and so do zero left during the sale;
    // the button is then disabled and grey.
    const bool active = isStart && remainTimes > 0;
    if (!skuId.empty()) {
        Show(SkuContent, true);
        Show(GemContent, false);
        const GdsSku* sku = Sku(skuId);
        // A free product shows its own text in place of a price. An id the table lacks takes the
        // price path too, and while there is no ChargeManager a default SkuDetail supplies the
        // text.
        std::string price;
        if (sku && sku->FreeClaim)
            price = I18N::GetString(sku->FreeKey.value_or(""));
        else
            price = ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(skuId).GetPriceStr()
                                            : SkuDetail().GetPriceStr();
        Utility::SetTextContent(SkuPriceText, price);
        Interactable(SkuCostButton, active);
        SetGray(SkuContent.Get(), !active);
    } else if (!gemDealId.empty()) {
        Show(SkuContent, false);
        Show(GemContent, true);
        Interactable(GemCostButton, active);
        // Stands whenever the button is inactive, so also before the sale starts; an active button
        // replaces it with the price.
        std::string price = I18N::GetString("gemdeal_sold_out");
        if (active) {
            const GdsGemDeal* deal = GemDeal(gemDealId);
            // The label shows the amount of the first resource in the cost, or "0" when the deal,
            // its price or its resource list is missing or empty.
            const Cost* cost = deal ? deal->Price.get() : nullptr;
            price = cost && cost->CostResourceList && !cost->CostResourceList->empty()
                        ? std::to_string(cost->CostResourceList->front().ResourceNumber)
                        : std::string("0");
        }
        Utility::SetTextContent(GemPriceText, price);
        SetGray(GemContent.Get(), !active);
    } else {
        Show(SkuContent, false);
        Show(GemContent, false);
    }
}

void OtpCostButton::SetGray(engine::Node* root, bool isGray) {
    if (root) ShopCardList::SetGray(*root, nullptr, isGray);
}

void OtpCostButton::OnEnable() {
    // A token other than zero means the listener is in place, so enabling twice does not add a
    // second one. The listener reads _skuId at the click, which lets SetData change the product
    // without listening again.
    if (!_skuToken)
        _skuToken = Utility::AddButtonClickListener(SkuCostButton, [this] {
            if (OneTimePackagePopupItem* item = _item.Get()) item->BuyOneTimePackageSkuButtonClick(_skuId);
        });
    if (!_gemToken)
        _gemToken = Utility::AddButtonClickListener(GemCostButton, [this] {
            if (OneTimePackagePopupItem* item = _item.Get()) item->BuyOneTimePackageGemDealButtonClick(_gemDealId);
        });
}

void OtpCostButton::OnDisable() {
    if (_skuToken) Utility::RemoveButtonClickListener(SkuCostButton, _skuToken);
    if (_gemToken) Utility::RemoveButtonClickListener(GemCostButton, _gemToken);
    // Zero lets the next OnEnable add the listeners again.
    _skuToken = _gemToken = 0;
}

void OtpCostButton::RegisterType() {
    using V = OtpCostButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// The registered name is the member's own spelling, so renaming a member renames the field as
// well.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(SkuContent);
    PL_FIELD(SkuPriceText);
    PL_FIELD(SkuCostButton);
    PL_FIELD(GemContent);
    PL_FIELD(GemPriceText);
    PL_FIELD(GemCostButton);
#undef PL_FIELD
}

// ---- Tab buttons --------------------------------------------------------------------------------------------

void TabPackageButton::SetButtonClickEvent(OneTimePackagePopupItem* item, const std::string& id, int32_t tab) {
    _item = engine::Ref<OneTimePackagePopupItem>(item);
    packageId = id;
    index = tab;
    // Comes last because it reads the package id and tab number set above.
    RefreshView();
}

// Works out the tab's status from the player data, then shows the matching panel and the free
// mark. It also serves as the callback of its own countdown, so it must be able to run repeatedly.
void TabPackageButton::RefreshView() {
    const std::shared_ptr<UserData>& user = User();
    if (!user) return;
    const int64_t wait = user->GetTabOtpStartTime(Now(), packageId, index);
    const int32_t last = user->GetTabPackageLastTime(Now(), packageId, index);
    const int32_t left = user->GetTabOtpRemainTimes(packageId, index);
    // The order decides: a wait of 3600 is Locked whatever else holds; no wait and nothing left is
    // SoldOut, even when the time is over too; no wait, 2 left and a last time of 0 is Expired.
    buttonStatus = wait != 0   ? TabPackageButtonStatus::Locked
                   : left == 0 ? TabPackageButtonStatus::SoldOut
                   : last >= 1 ? TabPackageButtonStatus::Unlocked
                               : TabPackageButtonStatus::Expired;
    freeClaim = false;
    // The tab number may be below zero or beyond the schedule; then freeClaim stays false. One
    // free product in the tab's sets is enough to turn it on.
    if (const GdsOneTimePackage* row = Package(packageId); row && index >= 0 &&
                                                           static_cast<size_t>(index) < row->ScheduledSkuSets.size() &&
                                                           row->ScheduledSkuSets[static_cast<size_t>(index)])
        for (const auto& set : row->ScheduledSkuSets[static_cast<size_t>(index)]->SkuSets)
            if (const GdsSku* sku = set && set->Sku ? Sku(*set->Sku) : nullptr; sku && sku->FreeClaim) freeClaim = true;
    Show(FreeTipUnlocked, freeClaim);
    Show(FreeTipLocked, freeClaim);
    Show(Locked, buttonStatus == TabPackageButtonStatus::Locked);
    Show(Unlocked, buttonStatus == TabPackageButtonStatus::Unlocked);
    Show(Expired, buttonStatus == TabPackageButtonStatus::Expired);
    Show(SoldOut, buttonStatus == TabPackageButtonStatus::SoldOut);
    // When the wait has run down, RefreshView asks the player data again and does not simply
    // assume the tab is open.
    if (buttonStatus == TabPackageButtonStatus::Locked && last >= 1)
        CountDown(ShowTimeText, wait, this, &TabPackageButton::RefreshView);
}

void TabPackageButton::SetChoice(bool isChoice) {
    // Reads the panel and not buttonStatus, so RefreshView must have run before for the answer to
    // be current.
    const bool locked = Locked.Get() && Locked->ActiveSelf();
    // The chosen tab cannot be clicked again. Another tab can, except that a locked one also needs
    // CanShowWhenLocked.
    Interactable(Button, locked ? !isChoice && CanShowWhenLocked : !isChoice);
    // The marks of all four statuses are set alike, so the choice still shows when the status
    // panel changes later.
    for (const engine::NodeRef* mark : {&ChoiceMarkExpired, &ChoiceMarkLocked, &ChoiceMarkUnlocked, &ChoiceMarkSoldOut})
        Show(*mark, isChoice);
}

void TabPackageButton::ButtonClick() {
    // SetChoice leaves an expired tab clickable; the click is dropped here unless
    // CanShowWhenExpired is set.
    if (buttonStatus == TabPackageButtonStatus::Expired && !CanShowWhenExpired) return;
    if (OneTimePackagePopupItem* item = _item.Get()) item->TabButtonClick(index);
}

void TabPackageButton::OnEnable() {
    if (!_buttonToken) _buttonToken = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void TabPackageButton::OnDisable() {
    if (_buttonToken) Utility::RemoveButtonClickListener(Button, _buttonToken);
    _buttonToken = 0;
}

void TabPackageButton::RegisterType() {
    using V = TabPackageButton;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(CanShowWhenLocked);
    PL_FIELD(CanShowWhenExpired);
    PL_FIELD(Locked);
    PL_FIELD(ChoiceMarkLocked);
    PL_FIELD(FreeTipLocked);
    PL_FIELD(ShowTimeText);
    PL_FIELD(ChoiceMarkUnlocked);
    PL_FIELD(Button);
    PL_FIELD(Unlocked);
    PL_FIELD(FreeTipUnlocked);
    PL_FIELD(Expired);
    PL_FIELD(ChoiceMarkExpired);
    PL_FIELD(SoldOut);
    PL_FIELD(ChoiceMarkSoldOut);
#undef PL_FIELD
}

// ---- The content --------------------------------------------------------------------------------------------

void OneTimePackagePopupItem::SetData(const std::string& id) {
    // Also used to refill an open pop-up, after a purchase or at the end of a tab's time, so the
    // layouts below must cope with being run again.
    const GdsOneTimePackage* row = Package(id);
    if (!row) {
        engine::Log::Error("OneTimePackagePopupItem: no one-time package \"" + id + "\"; the pop-up closes");
        packageId = id;
        CloseButtonClick();
        return;
    }
    switch (row->PackageType) {
        case PackageType::SharePackage:
            InitSharePackage(id);
            break;
        case PackageType::TabPackage:
            InitTabPackage(id);
            break;
        case PackageType::OneTimePackage:
            InitOneTimePackage(id);
            break;
        // An unlisted type is only logged: nothing is filled and the pop-up is not closed.
        default:
            engine::Log::Warning(UnknownTypeWarning);
            break;
    }
}

void OneTimePackagePopupItem::FillTexts(const std::string& id) {
    // Set even when the record is missing, because FillSku, FillGemDeal and the purchase methods
    // read packageId and not the argument.
    packageId = id;
    const GdsOneTimePackage* row = Package(id);
    if (!row) return;
    const std::string language = I18NLoadingItem::GetLanguage();
    Utility::SetTextContent(TitleText, row->GetDisplayName(language));
    Utility::SetTextContent(PromoText, row->GetPromoText(language));
    Utility::SetTextContent(DiscountText, row->GetDiscountText(language));
    const std::shared_ptr<GdsOneTimePackageUi>* ui = GdsManager::IdOneTimePackageUiDictionary.get(row->UiSetting);
    if (::SkeletonLoadItem* hero = SkeletonLoadItem.Get(); hero && ui && *ui) {
        hero->SetData((*ui)->MaxHeroSkeleton, (*ui)->PreloadMaxHero);
        // The offset is applied only when the record names a skeleton or a preload; otherwise the
        // node keeps its position.
        if (!(*ui)->MaxHeroSkeleton.empty() || !(*ui)->PreloadMaxHero.empty())
            hero->GetNode()->Rect().SetLocalPosition({(*ui)->HeroOffsetX, (*ui)->HeroOffsetY, 0});
    }
}

void OneTimePackagePopupItem::FillSku(SkuForContentAndButton& block, const std::string& sku, bool lockable,
                                      bool onSale) {
    const std::shared_ptr<UserData>& user = User();
    // Without a player the count is 0, which makes the price button inactive.
    const int32_t remain = user ? user->GetOneTimePackagesRemainTimes(packageId, sku) : 0;
    Utility::SetTextContent(block.PurchaseLimitsText, std::to_string(remain));
    // The lock marks a product the player may not buy yet. Tab packages pass lockable as false and
    // never show it.
    Show(block.LockPanel, lockable && user && user->GetOneTimePackageLimitSku(packageId, sku));
    if (::OtpCostButton* button = block.OtpCostButton.Get()) button->SetData(this, sku, std::string(), remain, onSale);
    const GdsSku* product = Sku(sku);
    // A product without such a text leaves the label as it is.
    if (product && !product->AdvertiseInfo.empty())
        Utility::SetTextContent(block.AdvertiseInfoText, I18N::GetString(product->AdvertiseInfo));
    // An unknown product gives an empty list, which still clears the reward slots.
    RefreshItem(block.Contents, product ? product->Output : std::vector<std::shared_ptr<Yield>>());
}

void OneTimePackagePopupItem::FillGemDeal(GemDealContentAndButton& block, const std::string& gemDealId, bool onSale) {
    const std::shared_ptr<UserData>& user = User();
    // Gem deals have their own purchase count, apart from the products filled by FillSku.
    const int32_t remain = user ? user->GetPackageGemDealRemainTimes(packageId, gemDealId) : 0;
    Utility::SetTextContent(block.PurchaseLimitsText, std::to_string(remain));
    const GdsGemDeal* deal = GemDeal(gemDealId);
    if (::UiYield* content = block.Content.Get(); content && deal)
        content->Init(deal->YieldItemTemplate, false, nullptr, true);
    if (::OtpCostButton* button = block.OtpCostButton.Get())
        button->SetData(this, std::string(), gemDealId, remain, onSale);
    // The info button says what this deal holds: its earlier listener goes.
    if (engine::Button* info = block.GuarateeButton.Get()) {
        // Blocks are filled again on every tab change and refresh. Without this removal the
        // listeners would pile up and one click would open several windows. erase returns the next
        // entry, so the loop advances only in the other branch.
        for (auto it = _guaranteeTokens.begin(); it != _guaranteeTokens.end();)
            if (it->first.Get() == info) {
                Utility::RemoveButtonClickListener(it->first, it->second);
                it = _guaranteeTokens.erase(it);
            } else {
                ++it;
            }
        // The listener holds its own copy of gemDealId, since the argument may be an element of
        // gemDealSets, which the next fill replaces.
        _guaranteeTokens.emplace_back(
            block.GuarateeButton,
            Utility::AddButtonClickListener(block.GuarateeButton, [this, ref = block.GuarateeButton, gemDealId] {
                GemDealGuarateeButtonClick(ref.Get(), gemDealId);
            }));
    }
}

void OneTimePackagePopupItem::InitOneTimePackage(const std::string& id) {
    FillTexts(id);
    const GdsOneTimePackage* row = Package(id);
    skuSets = row ? row->SkuSets : std::vector<std::shared_ptr<SkuSet>>();
    gemDealSets = row ? row->GemDealSets : std::vector<std::string>();
    // Stops at the shorter list: with three products and two blocks the third product is not
    // shown. Blocks beyond the products are not touched.
    for (size_t i = 0; i < skuSets.size() && i < SkuArray.size(); ++i)
        if (skuSets[i] && skuSets[i]->Sku) FillSku(SkuArray[i], *skuSets[i]->Sku, true, true);
    for (size_t j = 0; j < gemDealSets.size() && j < GemDealArray.size(); ++j)
        FillGemDeal(GemDealArray[j], gemDealSets[j], true);
    const std::shared_ptr<UserData>& user = User();
    // No player counts as no time left, so the pop-up closes.
    const int64_t seconds = user ? user->GetOneTimePackageRemainTime(Now(), packageId) : 0;
    if (seconds < 1) {
        CloseButtonClick();
        return;
    }
    CountDown(ShowTimeText, seconds, this, &OneTimePackagePopupItem::CloseButtonClick);
}

void OneTimePackagePopupItem::InitSharePackage(const std::string& id) {
    // A share package is a one-time package with one more reward slot for the share award; a
    // missing slot or award is ignored.
    InitOneTimePackage(id);
    if (const GdsOneTimePackage* row = Package(id))
        ShowPackageReward(AllianceShareUiYieldContent.Get(), row->ShareAward);
}

// The position in TabPackageSetting becomes the tab number that also indexes the record's
// ScheduledSkuSets, so both must be in the same order. Binding also refreshes each button's
// status.
void OneTimePackagePopupItem::BindTabButtons() {
    for (size_t i = 0; i < TabPackageSetting.size(); ++i)
        if (::TabPackageButton* button = TabPackageSetting[i].TabPackageButton.Get())
            button->SetButtonClickEvent(this, packageId, static_cast<int32_t>(i));
}

void OneTimePackagePopupItem::InitTabPackage(const std::string& id) {
    FillTexts(id);
    const std::shared_ptr<UserData>& user = User();
    if (!user) return;
    // -1 means that no tab is chosen yet. A tab chosen earlier is kept on a refill; if the player
    // data names none either, the pop-up closes below.
    if (index == -1) index = user->GetTabOtpIndex(Now(), id);
    if (index != -1) {
        for (const ::TabPackageSetting& tab : TabPackageSetting) {
            // The lists outlive a refill, so a content or button already in them is not added
            // again.
            if (std::find(tabPackageContents.begin(), tabPackageContents.end(), tab.TabContent) ==
                tabPackageContents.end())
                tabPackageContents.push_back(tab.TabContent);
            if (std::find(tabPackageButtons.begin(), tabPackageButtons.end(), tab.TabPackageButton) ==
                tabPackageButtons.end())
                tabPackageButtons.push_back(tab.TabPackageButton);
        }
        // Must precede RefreshTabPackage: binding sets the Locked panels, which SetChoice reads
        // there.
        BindTabButtons();
        RefreshTabPackage(index);
        if (const int64_t seconds = user->GetOneTimePackageRemainTime(Now(), id); seconds > 0) {
            CountDown(ShowTimeText, seconds, this, &OneTimePackagePopupItem::CloseButtonClick);
            return;
        }
    }
    // Reached when no tab is available, or when the whole package has no time left although a tab
    // was filled.
    CloseButtonClick();
}

void OneTimePackagePopupItem::RefreshTabPackage(int32_t tab) {
    const std::shared_ptr<UserData>& user = User();
    const GdsOneTimePackage* row = Package(packageId);
    if (!user || !row) return;
    // A negative remaining time counts as 0, so the comparisons with 0 below cover an ended tab as
    // well.
    const int32_t tabRemain = std::max(0, user->GetTabOtpRemainTime(Now(), packageId, tab));
    for (size_t i = 0; i < tabPackageButtons.size(); ++i)
        if (::TabPackageButton* button = tabPackageButtons[i].Get()) button->SetChoice(static_cast<int32_t>(i) == tab);
    // Hides each content before one is shown. A tab that fails the test below therefore leaves
    // none visible.
    for (const engine::NodeRef& content : tabPackageContents) Show(content, false);
    if (tab < 0 || static_cast<size_t>(tab) >= TabPackageSetting.size() ||
        static_cast<size_t>(tab) >= row->ScheduledSkuSets.size() || !row->ScheduledSkuSets[static_cast<size_t>(tab)])
        return;
    ::TabPackageSetting& setting = TabPackageSetting[static_cast<size_t>(tab)];
    const ScheduledSkuSet& design = *row->ScheduledSkuSets[static_cast<size_t>(tab)];
    Show(setting.TabContent, true);
    skuSets = design.SkuSets;
    gemDealSets = design.GemDealSets;
    // Both conditions are needed: a wait of 0 with 500 left is on sale, while a wait of 3600 or a
    // remaining time of 0 is not. The blocks are still filled, with inactive buttons.
    const bool onSale = user->GetTabOtpStartTime(Now(), packageId, tab) == 0 && tabRemain != 0;
    // The lock panel is switched off for tabs; availability comes from onSale alone.
    for (size_t j = 0; j < skuSets.size() && j < setting.SkuArray.size(); ++j)
        if (skuSets[j] && skuSets[j]->Sku) FillSku(setting.SkuArray[j], *skuSets[j]->Sku, false, onSale);
    for (size_t j = 0; j < gemDealSets.size() && j < setting.GemDealArray.size(); ++j)
        FillGemDeal(setting.GemDealArray[j], gemDealSets[j], onSale);
    if (::ShowTimeText* countdown = setting.ShowTimeText.Get()) {
        // An ended tab shows 0 and passes no callback, so filling it does not lead to
        // TabPackageTimeOver and a further refill.
        if (tabRemain != 0)
            countdown->SetTime(
                tabRemain, true,
                [self = engine::Ref<OneTimePackagePopupItem>(this), tab] {
                    if (OneTimePackagePopupItem* item = self.Get()) item->TabPackageTimeOver(tab);
                },
                false);
        else
            countdown->SetTime(0, false, nullptr, false);
    }
}

void OneTimePackagePopupItem::TabButtonClick(int32_t tab) {
    // Remembered so that a refill or a purchase redraws the tab the player is looking at.
    index = tab;
    RefreshTabPackage(index);
}

// The tab number is not needed, as the player data is asked afresh: with no tab available the
// pop-up closes, otherwise everything is filled again.
void OneTimePackagePopupItem::TabPackageTimeOver(int32_t) {
    const std::shared_ptr<UserData>& user = User();
    if (!user || user->GetTabOtpIndex(Now(), packageId) == -1)
        CloseButtonClick();
    else
        SetData(packageId);
}

void OneTimePackagePopupItem::RefreshItem(const std::vector<engine::Ref<PackageListContentTemplate>>& contents,
                                          const std::vector<std::shared_ptr<Yield>>& outputs) {
    // Clears every slot, including those beyond the new rewards, before any load starts. Clearing
    // later would make the new loads outdated.
    for (const auto& slot : contents)
        if (PackageListContentTemplate* content = slot.Get()) content->Empty(false);
    for (size_t k = 0; k < outputs.size() && k < contents.size(); ++k) ShowPackageReward(contents[k].Get(), outputs[k]);
}

void OneTimePackagePopupItem::ShowPackageReward(PackageListContentTemplate* content,
                                                const std::shared_ptr<Yield>& reward) {
    if (!content || !reward) return;
    // Suppose a load starts at generation 4 and Empty raises it to 5: the finished load sees 4
    // against 5 and adds nothing, so rewards of an earlier fill do not appear among the new ones.
    const uint64_t generation = content->Generation;
    for (const std::shared_ptr<YieldItem>& item : reward->Items) {
        // Each reward item has its own load, which adds its cell when it completes. The callback
        // keeps the item alive but holds the slot only by Ref, because the slot may be gone by
        // then.
        AssetBundleManager::LoadAsync<engine::Template>(
            content->TemplatePath,
            AssetBundleManager::LoadComplete<engine::Template>(
                [slot = engine::Ref<PackageListContentTemplate>(content), item, generation](
                    const std::string&, const engine::Template* cell) {
                    PackageListContentTemplate* target = slot.Get();
                    if (!target || !cell || target->Generation != generation) return;
                    // Without a pool the cell is created anew, so the display does not depend on
                    // the pool.
                    engine::ObjectPool* pool = ViewHelper::Pool();
                    engine::Node* node = pool ? pool->Take(*cell, target->GetNode())
                                              : engine::Engine::Current()->Instantiate(*cell, target->GetNode());
                    if (!node) return;
                    // The cell is switched on and given a plain scale and position, since a pooled
                    // one may still carry the state of its last use.
                    node->SetActive(true);
                    if (auto* shown = node->GetComponent<UiYieldItem>()) shown->Init(item);
                    node->Rect().localScale = {1, 1, 1};
                    node->Rect().SetLocalPosition({0, 0, 0});
                }),
            content, AssetBundleManager::UnloadEnum::WithDelegator);
    }
}

// The one exit used by the close buttons, the countdowns and the failed check. It only raises the
// event and the caller goes on running, so callers that have more code below return right after
// it.
void OneTimePackagePopupItem::CloseButtonClick() { CloseEvent.Invoke(); }

void OneTimePackagePopupItem::BuyOneTimePackageSkuButtonClick(const std::string& skuId) {
    const std::shared_ptr<UserData>& user = User();
    if (!user) return;
    // Asked again at the click and not taken from the lock panel, which tab packages never show. A
    // product not yet allowed gives a notice and sends nothing.
    if (user->GetOneTimePackageLimitSku(packageId, skuId)) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(InSequenceKey), false);
        return;
    }
    // Opened before the command runs, so the wait already shows while the answer is out.
    if (ChargeMaskView* mask = ChargeMaskView::Instance.Get()) mask->OpenWaitPanel();
    // Only asks for consent; the purchase itself starts in OneTimePackageChargeCheckSuccess.
    std::make_shared<OtpChargeCheckCommand>(
        Now(), user, packageId, skuId,
        IsFormClick ? OtpChargeCheckCommand::ClickEntrance : OtpChargeCheckCommand::PopupEntrance)
        ->Execute();
}

void OneTimePackagePopupItem::OneTimePackageChargeCheckSuccess(const std::string& sku) {
    // The product comes with the event, the package is the one shown now. Without a ChargeManager
    // nothing is bought.
    if (ChargeManager::Instance) ChargeManager::Instance->Purchase(sku, packageId);
}

// The id in the event is not compared with packageId: a failed check closes whatever package is
// shown.
void OneTimePackagePopupItem::OneTimePackageChargeCheckFail(const std::string&) { CloseButtonClick(); }

void OneTimePackagePopupItem::BuyOneTimePackageGemDealButtonClick(const std::string& gemDealId) {
    const GdsGemDeal* deal = GemDeal(gemDealId);
    // Takes the first item of the price, unlike the label in OtpCostButton, which reads the first
    // cost resource. An unknown deal or an empty price gives 0.
    const int32_t cost = deal && deal->Price && !deal->Price->Items.empty() && deal->Price->Items.front()
                             ? static_cast<int32_t>(deal->Price->Items.front()->RequireValue)
                             : 0;
    // A cost of 0 skips the confirmation. An unknown deal comes this way too and is refused by
    // BuyOtpItemCommand with NoGemDeal.
    if (cost == 0) {
        CostGemDealOtp(gemDealId);
        return;
    }
    // The player may close the pop-up before confirming, so the callback holds a Ref and then buys
    // only if the item still exists.
    ViewHelper::ShowBuildingConfirmCostGemView(
        UseView::OneTimePackage, std::string(), WantedType::None, cost,
        [self = engine::Ref<OneTimePackagePopupItem>(this), gemDealId](const std::any&) {
            if (OneTimePackagePopupItem* item = self.Get()) item->CostGemDealOtp(gemDealId);
        },
        {});
}

void OneTimePackagePopupItem::CostGemDealOtp(const std::string& gemDealId) {
    if (ChargeMaskView* mask = ChargeMaskView::Instance.Get()) mask->OpenWaitPanel();
    // IsFormClick picks the entrance sent along, "click" or "popup", the same way as for products.
    std::make_shared<BuyOtpItemCommand>(
        Now(), User(), packageId, gemDealId,
        IsFormClick ? OtpChargeCheckCommand::ClickEntrance : OtpChargeCheckCommand::PopupEntrance)
        ->Execute();
}

void OneTimePackagePopupItem::GemDealGuarateeButtonClick(engine::Button* button, const std::string& gemDealId) {
    // Without a button the window is placed at the item's own node.
    const engine::NodeRef at(button ? button->GetNode() : GetNode());
    const std::pair<std::string, std::string> info = GemDealDetailView::GemDealInfo(gemDealId);
    // The texts are captured by value, so they remain valid if the window calls back after this
    // method has returned.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [at, info](FloatView* view) {
        view->NormalSetData(at.Get(), info.first, info.second, FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

void OneTimePackagePopupItem::BuySuccessCall() {
    const std::shared_ptr<UserData>& user = User();
    if (!user) return;
    // A package listed in OneTimePackageBuyCount is treated as finished, whatever its type, so
    // this test comes before the one on the type.
    if (user->OneTimePackageBuyCount && user->OneTimePackageBuyCount->contains(packageId)) {
        CloseButtonClick();
        return;
    }
    const GdsOneTimePackage* row = Package(packageId);
    // The other types are filled from the start, which also restarts the countdown and closes the
    // pop-up when no time is left.
    if (!row || row->PackageType != PackageType::TabPackage) {
        SetData(packageId);
        return;
    }
    if (user->CheckTabPackageStatus(Now(), packageId)) {
        // Rebinding brings each button's status up to date, such as a tab just sold out, before
        // RefreshTabPackage marks the choice. Texts and the package countdown stay as they are.
        BindTabButtons();
        RefreshTabPackage(index);
    } else {
        CloseButtonClick();
    }
}

void OneTimePackagePopupItem::OnEnable() {
    // Tokens already held mean the buttons are listened to, so a repeated enable adds nothing.
    // Unset entries in CloseButtons are passed over.
    if (_closeTokens.empty())
        for (const auto& button : CloseButtons)
            if (button.Get())
                _closeTokens.emplace_back(button,
                                          Utility::AddButtonClickListener(button, [this] { CloseButtonClick(); }));
    // These listeners capture this and sit on shared events, so OnDisable must remove them before
    // the component goes away.
    if (!_successToken)
        _successToken = ViewRespondListener::OneTimePackageChargeSuccessEvent.Add(
            [this](const std::string& sku) { OneTimePackageChargeCheckSuccess(sku); });
    if (!_failToken)
        _failToken = ViewRespondListener::OneTimePackageChargeFailEvent.Add(
            [this](const std::string& id) { OneTimePackageChargeCheckFail(id); });
    if (!_boughtToken) _boughtToken = ViewRespondListener::OtpBuySuccessEvent.Add([this] { BuySuccessCall(); });
}

void OneTimePackagePopupItem::OnDisable() {
    Unlisten(_closeTokens);
    // These are added by FillGemDeal and not by OnEnable, so the info buttons answer again only
    // after the next fill.
    Unlisten(_guaranteeTokens);
    if (_successToken) ViewRespondListener::OneTimePackageChargeSuccessEvent.Remove(_successToken);
    if (_failToken) ViewRespondListener::OneTimePackageChargeFailEvent.Remove(_failToken);
    if (_boughtToken) ViewRespondListener::OtpBuySuccessEvent.Remove(_boughtToken);
    // Zero marks the events as not listened to, which OnEnable tests before it adds a listener.
    _successToken = _failToken = _boughtToken = 0;
}

void OneTimePackagePopupItem::RegisterType() {
    using V = OneTimePackagePopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// Registers each field under its member name. Fields that the code alone manages, such as
// packageId, index and the tokens, are not listed.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(CloseButtons);
    PL_FIELD(SkeletonLoadItem);
    PL_FIELD(DiscountText);
    PL_FIELD(PromoText);
    PL_FIELD(TitleText);
    PL_FIELD(ShowTimeText);
    PL_FIELD(SkuArray);
    PL_FIELD(GemDealArray);
    PL_FIELD(TabPackageSetting);
    PL_FIELD(AllianceShareUiYieldContent);
#undef PL_FIELD
}
