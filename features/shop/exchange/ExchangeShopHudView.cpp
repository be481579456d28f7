/*
 * Keeps the map entries of the exchange shops in step with their time windows. RefreshView walks
 * the shop table, refills or loads an entry for a shop whose window holds now, and destroys the
 * entry of one whose window does not. Each entry runs its own countdown, and when that ends it
 * raises a static event the HUD listens to, which leads back to RefreshView and so to the next
 * countdown or to removal. Template loads are asynchronous, so _loading records the shops being
 * waited for and EntryLoaded adds the node.
 */
#include "features/shop/exchange/ExchangeShopHudView.h"

#include <memory>

#include "features/shop/exchange/ExchangeShopModelView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace exchange_hud {

// The shop's window holding now: (start, end); the first window (or none) when none holds it.
std::pair<int64_t, int64_t> Window(const GdsExchangeShop& shop, int64_t now, bool& inside) {
    // Without any window the result is (0, 0), which the entry's countdown treats as already over.
    inside = false;
    if (!shop.ExchangeTimeLimits || shop.ExchangeTimeLimits->TimeLimits.empty()) return {0, 0};
    int32_t index = 0;
    inside = shop.ExchangeTimeLimits->InTimeLimits(now, index);
    const auto& windows = shop.ExchangeTimeLimits->TimeLimits;
    // The index is used only when it lies within the list: with two windows, 1 picks the second,
    // while -1 or 2 falls back to the first. Callers therefore have to look at inside or compare
    // the times themselves.
    return windows[index >= 0 && static_cast<size_t>(index) < windows.size() ? static_cast<size_t>(index) : 0];
}

}  // namespace exchange_hud

void ExchangeShopEntryView::SetData(const std::string& shopId) {
    // Also called for an entry already on the HUD, where the same id again serves to restart the
    // countdown.
    _shopId = shopId;
    RefreshView();
}

void ExchangeShopEntryView::RefreshView() {
    // Within this class the field ShowTimeText hides the type of the same name, hence the leading
    // :: on the type.
    const GdsExchangeShop* shop = OptionalRecord(GdsManager::IdExchangeShopItemDictionary, _shopId);
    ::ShowTimeText* countdown = ShowTimeText.Get();
    if (!shop || !countdown) return;
    const int64_t now = UserDataUpdateManager::Time;
    bool inside = false;
    const auto [start, end] = exchange_hud::Window(*shop, now, inside);
    // Needed because Window may hand back a window that does not hold now. For a window from 100
    // to 200 the countdown starts at times 101 to 199, not at 100 or 200.
    if (now >= end || start >= now) return;
    // A cycle below one second counts down to the window's end, as a time-limited shop does.
    const std::optional<int64_t> next =
        ExchangeShop::NextChangeTime(shop->IsTimeLimited, shop->RefreshDuration, start, end, now);
    if (!next) return;
    const engine::Ref<ExchangeShopEntryView> self(this);
    // The widget takes a remaining length, not a moment: a next change at 160 seen at 150 counts
    // down 10.
    countdown->SetTime(
        *next - now, true,
        [self] {
            // The callback can run after the entry is gone, so it goes through a Ref. It raises
            // the shared event instead of refreshing this entry, as the HUD may have to remove it.
            if (ExchangeShopEntryView* entry = self.Get()) entry->NeedRefreshEntry();
        },
        false);
}

void ExchangeShopEntryView::OnEnable() {
    // The token doubles as the attached flag, so enabling again does not make one click open the
    // screen twice.
    if (!_enterToken) _enterToken = Utility::AddButtonClickListener(EnterButton, [this] { EnterClick(); });
}

void ExchangeShopEntryView::OnDisable() {
    if (_enterToken) Utility::RemoveButtonClickListener(EnterButton, _enterToken);
    _enterToken = 0;
}

void ExchangeShopEntryView::EnterClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("ContentAExchangeShopView",
                        std::shared_ptr<UiViewParam>(std::make_shared<ContentExchangeShopPara>(_shopId)));
}

void ExchangeShopEntryView::RegisterType() {
    using V = ExchangeShopEntryView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
    engine::AddField(type, "EnterButton", &V::EnterButton);
}

engine::Node* ExchangeShopHudView::Entry(const std::string& shopId) const {
    const auto it = _entries.find(shopId);
    // Null both for a shop without an entry and for one whose node no longer exists.
    return it == _entries.end() ? nullptr : it->second.Get();
}

void ExchangeShopHudView::OnEnable() {
    if (!_refresh.Active()) _refresh = ExchangeShopEntryView::NeedRefreshEntryEvent.Subscribe([this] { RefreshView(); });
}

void ExchangeShopHudView::OnDisable() { _refresh.Reset(); }

void ExchangeShopHudView::RefreshView() {
    if (TutorialManager::IsGuiding) return;
    const auto& table = GdsManager::IdExchangeShopItemDictionary;
    if (!table) return;
    const int64_t now = UserDataUpdateManager::Time;
    for (const auto& [id, shop] : *table) {
        if (!shop || shop->EntryTemplate.empty() || !shop->ShowInMap) continue;
        bool inside = false;
        // Only the inside flag matters here; the entry works out the window's times itself.
        exchange_hud::Window(*shop, now, inside);
        auto it = _entries.find(id);
        if (inside) {
            if (it != _entries.end()) {
                if (engine::Node* node = it->second.Get()) {
                    node->SetActive(true);
                    if (auto* entry = node->GetComponent<ExchangeShopEntryView>()) entry->SetData(id);
                    continue;
                }
                // The reference no longer leads to a node, so it is dropped and the code goes on
                // to load a new entry.
                _entries.erase(it);
            }
            // insert reports false when the id is already there, which means a load for this shop
            // is still under way.
            if (!_loading.insert(id).second) continue;
            AssetBundleManager::LoadAsync<engine::Template>(
                shop->EntryTemplate,
                AssetBundleManager::LoadComplete<engine::Template>(
                    [self = engine::Ref<ExchangeShopHudView>(this), id](const std::string&,
                                                                        const engine::Template* loaded) {
                        ExchangeShopHudView* hud = self.Get();
                        if (!hud) return;
                        // Removed before the result is looked at, so a failed load can be tried
                        // again at the next refresh.
                        hud->_loading.erase(id);
                        if (loaded) hud->EntryLoaded(id, *loaded);
                    }),
                this, AssetBundleManager::UnloadEnum::WithDelegator);
        } else if (it != _entries.end()) {
            if (engine::Node* node = it->second.Get()) GetEngine()->Destroy(node);
            _entries.erase(it);
        }
    }
}

void ExchangeShopHudView::EntryLoaded(const std::string& shopId, const engine::Template& entry) {
    engine::Node* content = Content.Get();
    // A second node for the same shop would replace the first in the map and leave it on the HUD
    // with nothing to remove it.
    if (!content || Entry(shopId)) return;
    // Named by its shop, so an entry is found by path.
    engine::Node* node = GetEngine()->Instantiate(entry, content, "ExchangeShopEntry-" + shopId);
    _last = engine::NodeRef(node);
    // Recorded before SetData runs, so Entry already finds the node by then.
    _entries[shopId] = _last;
    if (auto* view = node->GetComponent<ExchangeShopEntryView>()) view->SetData(shopId);
}

void ExchangeShopHudView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<ExchangeShopHudView>(TypeName);
    engine::AddField(type, "Content", &ExchangeShopHudView::Content);
}
