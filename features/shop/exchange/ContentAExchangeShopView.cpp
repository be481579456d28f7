/*
 * Shows one exchange shop by loading the page template named in the shop's design record and
 * placing the page under Content. SetData puts the shop id into the model, UpdateInternalData
 * turns the id into a template path, and Refresh starts the asynchronous load whose callback ends
 * in PlacePage. _loaded and _generation together decide whether a load may start and whether its
 * result is still wanted. The page comes from the shared object pool and goes back there on
 * closing or before the next load.
 */
#include "features/shop/exchange/ContentAExchangeShopView.h"

#include "features/shop/exchange/ExchangeShopView.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/ContentExchangeShopPara.h"

void ContentAExchangeShopModelView::UpdateInternalData() {
    // An unknown shop gives an empty path, which Refresh takes as nothing to load.
    const GdsExchangeShop* shop = OptionalRecord(GdsManager::IdExchangeShopItemDictionary, _id);
    ExchangeShopPath = shop ? shop->ShopPath : std::string();
}

void ContentAExchangeShopView::SetData(const std::any& param) {
    if (auto open = UiViewParam::ParamAs<ContentExchangeShopPara>(param)) ModelView().SetId(open->Id);
}

void ContentAExchangeShopView::BeforeBaseOnEnable() {
    // A non-zero token means the listener is attached, so enabling twice does not make one close
    // request run CloseMethod twice.
    if (!_closeToken) _closeToken = ExchangeShopView::CloseEvent.Add([this] { CloseMethod(); });
}

void ContentAExchangeShopView::BeforeBaseOnDisable() {
    if (_closeToken) ExchangeShopView::CloseEvent.Remove(_closeToken);
    _closeToken = 0;
    // Clearing this lets the next showing load again, and makes a load still under way drop its
    // result.
    _loaded = false;
}

void ContentAExchangeShopView::Refresh() {
    ContentAExchangeShopModelView& model = ModelView();
    if (model.Id().empty() || _loaded) return;
    if (engine::Node* old = _page.Get())
        if (engine::ObjectPool* pool = ViewHelper::Pool()) pool->Return(old);
    _page = {};
    if (model.ExchangeShopPath.empty()) return;
    // Set before the load starts, so a Refresh that comes while the template is on its way does
    // not start a second one.
    _loaded = true;
    const int32_t generation = ++_generation;
    AssetBundleManager::LoadAsync<engine::Template>(
        model.ExchangeShopPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ContentAExchangeShopView>(this), generation](const std::string&,
                                                                             const engine::Template* loaded) {
                ContentAExchangeShopView* view = self.Get();
                // Closing and reopening during a load shows why both tests are needed: while
                // closed, _loaded is false; once reopened it is true again, but the first callback
                // carries generation 1 against a current 2 and is dropped.
                if (!view || !loaded || generation != view->_generation || !view->_loaded) return;
                view->PlacePage(*loaded);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void ContentAExchangeShopView::PlacePage(const engine::Template& source) {
    engine::Node* content = Content.Get();
    engine::ObjectPool* pool = ViewHelper::Pool();
    if (!content || !pool) return;
    engine::Node* page = pool->Take(source, content);
    if (!page) return;
    engine::RectTransform& rect = page->Rect();
    // Anchors at the parent's corners with zero offsets make the page fill Content whatever its
    // size.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = {1.0f, 1.0f, 1.0f};
    _page = engine::NodeRef(page);
    if (auto* shop = page->GetComponent<ExchangeShopView>()) shop->SetData(std::any(ModelView().Id()));
}

void ContentAExchangeShopView::CloseMethod() {
    if (engine::Node* page = _page.Get())
        if (engine::ObjectPool* pool = ViewHelper::Pool()) pool->Return(page);
    // Forgetting the page after its return keeps a later Refresh from returning the same node a
    // second time.
    _page = {};
    UiViewComponent::CloseMethod();
}

void ContentAExchangeShopView::RegisterType() {
    auto& type = RegisterScreenType<ContentAExchangeShopView>(Name);
    engine::AddField(type, "Content", &ContentAExchangeShopView::Content);
}
