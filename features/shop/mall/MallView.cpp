/*
 * Runs a tabbed shop screen in which the view model's current page decides the highlighted tab and
 * the visible panel. Opening parameters and tab clicks both write that value, and Refresh turns it
 * into what is shown, along with the red points. Tab listeners and event subscriptions last from
 * enable to disable.
 */
#include "features/shop/mall/MallView.h"

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/shop/mall/MallChargePage.h"
#include "features/shop/store/ShopItemPage.h"
#include "features/shop/store/StoreItemModelView.h"
#include "foundation/Messenger.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/IView.h"
#include "ui/respond/ViewRespondListener.h"

void MallView::SetData(const std::any& param) {
    PlinthUtils::Utility::SetActive(ExchangeGemButton, false);
    auto ips = UiViewParam::ParamAs<MallViewIps>(param);
    // Without parameters of the expected type the current page stays as it was.
    if (!ips) return;
    ModelView().SetValue(ModelView().CurrentItemType, ips->MallPage);
    if (ips->MallPage != MallPage::ShopItemPage) return;
    const auto index = static_cast<size_t>(MallPage::ShopItemPage);
    // The page value doubles as the panel's index, so the panel list must follow the enum's order;
    // a missing panel or component just skips the preselection.
    engine::Node* panel = index < PageSignPanels.size() ? PageSignPanels[index].Get() : nullptr;
    if (ShopItemPage* page = panel ? panel->GetComponent<ShopItemPage>() : nullptr)
        page->SetShopItemType(ips->ShopItemType);
}

engine::Node* MallView::GetNodeByIndex(int32_t, const std::string&) { return nullptr; }

void MallView::SelectPage(int32_t index) {
    StartupHooks::PlayNormalButtonClick();
    // The index is cast unchecked, so the tab buttons must follow the enum's order as well.
    ModelView().SetValue(ModelView().CurrentItemType, static_cast<MallPage>(index));
}

void MallView::RefreshRedPoint() {
    // With no number provider set, the count is 0.
    if (RedPointButton* deal = GemDealRedPoint.Get())
        deal->Refresh(GemDealRedPointNumber ? GemDealRedPointNumber() : 0, false);
    if (RedPointButton* cycle = CyclePackageRedPoint.Get()) {
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        // Discounts add at most one to the free count: 2 free packages plus a discount give 3, and
        // no user data gives 0.
        const int32_t count =
            user ? user->GetAllCyclePackageSkuFree() + (user->GetAllCyclePackageDiscount("") ? 1 : 0) : 0;
        cycle->Refresh(count, false);
    }
}

void MallView::Refresh() {
    RefreshRedPoint();
    const auto page = static_cast<int32_t>(ModelView().CurrentItemType);
    // A negative page selects no tab, so the red points are updated but buttons and panels stay
    // untouched.
    if (page < 0) return;
    PlinthUtils::Utility::ButtonApplyToggle(PageSignButtons, page, NormalColor, SelectColor, true);
    // A template without a panel for the page shows none rather than failing.
    if (static_cast<size_t>(page) < PageSignPanels.size())
        PlinthUtils::Utility::PanelGroupShow(PageSignPanels, page);
    else
        for (const engine::NodeRef& panel : PageSignPanels) PlinthUtils::Utility::SetActive(panel, false);
}

void MallView::BeforeBaseOnEnable() {
    // The index is captured by value, so each tab keeps its own number after the loop ends.
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        _tabs.Bind(PageSignButtons[i], [this, i] { SelectPage(static_cast<int32_t>(i)); });
    _dealBought = ViewRespondListener::BuyGemDealSuccessEvent.Subscribe([this] { Refresh(); });
    _shopItemChanged = StoreItemModelView::StaticDataChangeEvent.Subscribe([this] { Refresh(); });
    // A package charge affects only the red points here, so the tabs and panels are left alone.
    _packageCharged = ViewRespondListener::CyclePackageCharge.Subscribe([this] { RefreshRedPoint(); });
    // The messenger refuses a broadcast nobody hears; outside a tutorial nobody does.
    if (Messenger::ListenerCount(TutorialStepEventName) > 0)
        Messenger::Broadcast<TutorialStepEventEnum>(TutorialStepEventName, TutorialStepEventEnum::StorePageOpen);
}

void MallView::BeforeBaseOnDisable() {
    _tabs.Clear();
    // All panels are hidden on closing; Refresh shows the current one again.
    for (const engine::NodeRef& panel : PageSignPanels) PlinthUtils::Utility::SetActive(panel, false);
    // The callbacks hold a bare pointer to this view, so the subscriptions are dropped here and
    // renewed on the next enable.
    _dealBought.Reset();
    _shopItemChanged.Reset();
    _packageCharged.Reset();
}

void MallView::Register() {
    using V = MallView;
    // This early return also skips the page types below, which were registered along with the view
    // the first time.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<MallView>(Name);
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(NormalColor);
    PL_FIELD(SelectColor);
    PL_FIELD(PageSignButtons);
    PL_FIELD(PageSignPanels);
    PL_FIELD(ExchangeGemButton);
    PL_FIELD(GemDealRedPoint);
    PL_FIELD(CyclePackageRedPoint);
#undef PL_FIELD
    // The pages its template carries.
    MallChargePage::RegisterType();
    ShopItemPage::RegisterType();
}
