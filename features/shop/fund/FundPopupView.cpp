/*
 * Shows a fund offer in two layers. FundPopupView takes the fund id, loads the page template named
 * by the record and instantiates it under its own node; the FundPopupItem on that page fills in
 * the texts and handles the buttons. Loading is asynchronous, so a request number ties each answer
 * to the refresh that asked for it. Closing runs the other way: the item calls the function it was
 * given, and the view destroys the page.
 */
#include "features/shop/fund/FundPopupView.h"

#include <memory>

#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsFund.h"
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
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/params/WharfViewIps.h"

using PlinthUtils::Utility;

// ---- The screen.

void FundPopupView::SetData(const std::any& param) {
    if (auto ips = UiViewParam::ParamAs<FundPopupViewIps>(param)) ModelView().SetFundId(ips->FundId);
}

void FundPopupView::Refresh() {
    const std::optional<std::string> path = ModelView().GetPopupPath();
    if (!path) return;
    // Each refresh takes a new number. If loads 1 and 2 are both under way and 1 finishes last,
    // PageLoaded sees 1 against 2 and ignores it.
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        *path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<FundPopupView>(this), request](const std::string&, const engine::Template* page) {
                if (FundPopupView* view = self.Get()) view->PageLoaded(request, page);
            }),
        this);
}

void FundPopupView::PageLoaded(uint64_t request, const engine::Template* page) {
    // A failed load arrives as a null page and leaves the page already on show untouched.
    if (request != _request || !page) return;
    _template = page;
    // The former page goes before the new one is made, so repeated refreshes do not stack pages.
    if (engine::Node* old = _page.Get()) GetEngine()->Destroy(old);
    engine::Node* made = ViewHelper::InstantiateTemplate(*page, GetNode());
    if (!made) return;
    made->Rect().SetLocalPosition({0, 0, 0});
    made->Rect().localScale = {1, 1, 1};
    // Anchors at opposite corners of the parent together with zero offsets stretch the page over
    // the whole view.
    made->Rect().anchorMin = {0, 0};
    made->Rect().anchorMax = {1, 1};
    made->Rect().SetOffsetMin({0, 0});
    made->Rect().SetOffsetMax({0, 0});
    _page = made;
    if (auto* item = made->GetComponentInChildren<FundPopupItem>(true))
        item->SetData(ModelView().FundId(), [self = engine::Ref<FundPopupView>(this)] {
            if (FundPopupView* view = self.Get()) view->CloseMethod();
        });
}

void FundPopupView::CloseMethod() {
    _template = nullptr;
    // Raising the number makes a load still under way count as outdated, so it cannot put a page
    // into the closed view.
    ++_request;
    if (engine::Node* page = _page.Get()) GetEngine()->Destroy(page);
    _page = nullptr;
    AbstractUiViewBase<FundModelView>::CloseMethod();
}

void FundPopupView::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<FundPopupView>(Name);
    FundPopupItem::RegisterType();
}

// ---- The page.

void FundPopupItem::SetData(const std::string& fundId, std::function<void()> close) {
    // The close function is stored before the id is set, because setting a new id announces a
    // change.
    _close = std::move(close);
    ModelView().SetFundId(fundId);
}

void FundPopupItem::Refresh() {
    const FundModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without a ChargeManager, the price text of a default SkuDetail is shown.
    Utility::SetTextContent(PriceText, ChargeManager::Instance
                                           ? ChargeManager::Instance->GetSkuDetail(model.Sku).GetPriceStr()
                                           : SkuDetail().GetPriceStr());
    Utility::SetTextContent(TitleText, model.FundDisplayName);
    // Despite the field's name, this is the fund's full gem total, not the part already reached.
    Utility::SetTextContent(CanGetGemNumberText, model.AllGemNumber);
    Utility::SetTextContent(LevelText, I18N::GetString(LevelTextKey, {user ? user->Level : 0}));
}

void FundPopupItem::Close() {
    // The function leads to FundPopupView::CloseMethod, which destroys the page this item sits on.
    // Nothing that uses the item should follow the call.
    if (_close) _close();
}

void FundPopupItem::JumpToView() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(WharfViewIps::ViewName,
                        std::shared_ptr<UiViewParam>(std::make_shared<WharfViewIps>(WharfItemType::Fund)));
    // Closing comes after the hub is requested, since it destroys this item's page.
    Close();
}

void FundPopupItem::OnEnable() {
    ViewBase<FundModelView>::OnEnable();
    // Each token is kept with its button so that OnDisable can remove it from the same one,
    // however many close buttons the page has.
    for (const auto& button : CloseButtons)
        _listeners.emplace_back(button, Utility::AddButtonClickListener(button, [this] { Close(); }));
    _listeners.emplace_back(JumpToViewButton,
                            Utility::AddButtonClickListener(JumpToViewButton, [this] { JumpToView(); }));
}

void FundPopupItem::OnDisable() {
    for (auto& [button, token] : _listeners)
        if (token) Utility::RemoveButtonClickListener(button, token);
    _listeners.clear();
    ViewBase<FundModelView>::OnDisable();
}

void FundPopupItem::RegisterType() {
    using V = FundPopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
// The macro takes the registered name from the member's own name, so renaming a member also
// renames its field.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(CloseButtons);
    PL_FIELD(PriceText);
    PL_FIELD(CanGetGemNumberText);
    PL_FIELD(LevelText);
    PL_FIELD(TitleText);
    PL_FIELD(JumpToViewButton);
#undef PL_FIELD
}
