/*
 * Runs the hub from the choice of an event to its placed page. SetData and SelectView hide the
 * other pages and write the chosen tab to the model; Refresh reads it back, rebuilds the tab row
 * and calls ShowPage. A page found in the cache goes straight to InitPage, any other through
 * LoadPage, whose callback ends in the same InitPage, where the page is bound and cached. The key
 * from GetId ties together the cache, the set of running loads and the node names. CloseMethod
 * saves the selected tab in the static _history for the next opening.
 */
#include "features/events/hub/EventView.h"

#include "base/Exceptions.h"
#include "features/events/hub/EventOpenRules.h"
#include "features/events/hub/EventTabButton.h"
#include "features/welfare/sign/SignItemView.h"
#include "features/welfare/sign/SignView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Layout.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/dialogues/CommonNoticeTip.h"

using PlinthUtils::Utility;

namespace {

// The style template of an event's page; none when the design record is missing. An unknown kind is an
// argument-out-of-range error.
std::optional<std::string> PageTemplate(const TabButtonData& tab) {
    // Keeps two cases apart: no value for a missing record, an empty string for a record without a
    // template. LoadPage shows no page for either.
    const auto path = [](const auto* record, const auto member) -> std::optional<std::string> {
        if (!record) return std::nullopt;
        return record->*member;
    };
    const std::string& id = tab.Id;
    // There is no default: each listed kind returns, and a value outside the list falls through to
    // the throw below. A new kind needs a case here as well as a page binder.
    switch (tab.EventType) {
        case EventType::ScheduledTask:
            return path(OptionalRecord(GdsManager::IdScheduledTaskDict, id), &GdsScheduledTask::ScheduledTaskTemplate);
        case EventType::EventDraw:
            return path(OptionalRecord(GdsManager::IdEventDrawDictionary, id), &GdsEventDraw::StyleTemplate);
        case EventType::SeasonEvent:
            return path(OptionalRecord(GdsManager::IdSeasonEventDictionary, id), &GdsSeasonEvent::EventStyleTemplate);
        case EventType::Hopscotch:
            return path(OptionalRecord(GdsManager::IdHopscotchDictionary, id), &GdsHopscotch::StyleTemplatePath);
        case EventType::Sign: return path(OptionalRecord(GdsManager::IdSignDictionary, id), &GdsSign::StyleTemplate);
        case EventType::ExchangeShop:
            return path(OptionalRecord(GdsManager::IdExchangeShopItemDictionary, id),
                        &GdsExchangeShop::EventStyleTemplate);
        case EventType::ArmsRace:
            return path(OptionalRecord(GdsManager::IdArmsRaceDictionary, id), &GdsArmsRace::EventStyleTemplate);
    }
    throw ArgumentOutOfRangeException("The event kind is out of the range of valid values.", "EventType");
}

}  // namespace

// The kind is part of the key because ids are unique only within a kind: arms race 3 gives
// "ArmsRace-3" and scheduled task 3 "ScheduledTask-3", so their pages do not replace each other.
std::string EventView::GetId(EventType type, std::string_view id) { return EventOpenRules::Key(type, id); }

void EventView::SetData(const std::any& param) {
    // An explicitly requested event is taken as given, without the test against the listed tabs
    // that the boolean branch makes.
    if (auto open = UiViewParam::ParamAs<EventViewIps>(param)) {
        HideOtherPages(GetId(open->EventType, open->Id));
        ModelView().SetViewData(std::make_shared<TabButtonData>(open->EventType, open->Id));
        return;
    }
    // Only the type is tested, so true and false act alike.
    if (std::any_cast<bool>(&param)) {
        // The remembered tab while it is still listed, else the first listed tab; with no tab the hub closes.
        ScheduledTaskModelView& model = ModelView();
        // Must run before ViewInfos is read below, so that the remembered tab is checked against
        // the updated list.
        model.UpdateInternalData();
        std::shared_ptr<TabButtonData> tab = _history;
        const auto listed = [&tab](const TabButtonData& info) {
            return tab && info.EventType == tab->EventType && info.Id == tab->Id;
        };
        // With arms race 3 remembered and only sign-in 5 and hopscotch 2 listed, the test finds no
        // match and sign-in 5 is taken.
        if (!tab || std::ranges::none_of(model.ViewInfos, listed)) {
            if (model.ViewInfos.empty()) {
                CloseMethod();
                return;
            }
            tab = std::make_shared<TabButtonData>(model.ViewInfos.front());
        }
        HideOtherPages(GetId(tab->EventType, tab->Id));
        // The model gets its own copy, so it does not share one object with _history.
        model.SetViewData(std::make_shared<TabButtonData>(*tab));
        return;
    }
    CloseMethod();
}

// Takes the same two steps as SetData. The chosen event's own page is not shown here but by
// InitPage, once Refresh reaches it.
void EventView::SelectView(EventType type, const std::string& id) {
    HideOtherPages(GetId(type, id));
    ModelView().SetViewData(std::make_shared<TabButtonData>(type, id));
}

// Compares id and kind, as ids may repeat across kinds. The tabs use it for their look, and the
// load callback to see whether its page is still wanted.
bool EventView::GetIsCurrentSelectView(std::string_view id, EventType type) {
    const std::shared_ptr<TabButtonData>& selected = ModelView().ViewData();
    return selected && selected->Id == id && selected->EventType == type;
}

// Null both for a page never placed and for one whose node is gone; in either case ShowPage loads
// it anew.
engine::Node* EventView::CachedPage(const std::string& key) const {
    auto it = _pages.find(key);
    return it == _pages.end() ? nullptr : it->second.Get();
}

// Reaches only pages already in the cache. One still loading is hidden by its own load callback if
// its tab is no longer selected.
void EventView::HideOtherPages(const std::string& key) {
    for (const auto& [cached, page] : _pages)
        if (cached != key) Utility::SetActive(page, false);
}

void EventView::Refresh() {
    ScheduledTaskModelView& model = ModelView();
    RefreshItemList<EventTabButton, TabButtonData>(
        _tabButtons, &model.ViewInfos, EventTabButtonTemplate.Get(),
        [this](EventTabButton* button, const TabButtonData& tab) {
            // Must be set before SetData, which repaints the tab at once and asks this hub whether
            // it is selected.
            button->EventView = engine::Ref<EventView>(this);
            // Named by its event, so a tab is found by path.
            button->GetNode()->SetName("Tab-" + GetId(tab.EventType, tab.Id));
            button->SetData(tab);
        },
        TopButtonContent.Get());
    // Done after the list is rebuilt, since new tabs may have been added behind the placeholder.
    // It moves to the last place among its siblings: with 5 children, to index 4.
    if (engine::Button* placeholder = EventTabPlaceholderButton.Get()) {
        engine::Node* node = placeholder->GetNode();
        if (node->Parent()) node->SetSiblingIndex(static_cast<int>(node->Parent()->ChildCount()) - 1);
    }
    // With nothing selected only the tab row is refreshed.
    if (const std::shared_ptr<TabButtonData> selected = model.ViewData()) ShowPage(*selected);
}

void EventView::ShowPage(const TabButtonData& tab) {
    const std::string key = GetId(tab.EventType, tab.Id);
    if (engine::Node* cached = CachedPage(key)) {
        // A cached page is bound again at every refresh, so a binder must stand being run
        // repeatedly on the same page.
        InitPage(*cached, tab, key);
        return;
    }
    LoadPage(tab, key);
}

void EventView::LoadPage(const TabButtonData& tab, const std::string& key) {
    const std::optional<std::string> path = PageTemplate(tab);
    if (!path || path->empty()) return;  // a tab whose design record (or style template) is missing shows no page
    // Refresh may run again while the template loads; the key in the set stops a second load, and
    // with it a second copy of the page.
    if (!_loading.insert(key).second) return;  // its template is on its way
    // The callback holds a reference that can turn null instead of a bare pointer, and its own
    // copies of tab and key, because it may run after this call has returned or the screen is
    // gone.
    AssetBundleManager::LoadAsync<engine::Template>(
        *path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<EventView>(this), tab, key](const std::string&, const engine::Template* loaded) {
                EventView* view = self.Get();
                if (!view) return;
                // Erased before the checks below, so a failed load does not block the key and a
                // later refresh can try again.
                view->_loading.erase(key);
                engine::Node* content = view->ViewContent.Get();
                if (!loaded || !content || view->CachedPage(key)) return;
                engine::Node* page = view->GetEngine()->Instantiate(*loaded, content, key);
                // InitPage switches the page on, so the selection test has to follow it.
                view->InitPage(*page, tab, key);
                // Another tab was chosen while the page loaded: it waits hidden in the cache.
                if (!view->GetIsCurrentSelectView(tab.Id, tab.EventType)) page->SetActive(false);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

// Places, binds and caches a page, whether new or taken from the cache. The page is active and
// under its parent before the binder runs, and the position, scale and offsets are reset each
// time, so nothing is carried over from an earlier showing.
void EventView::InitPage(engine::Node& page, const TabButtonData& tab, const std::string& key) {
    page.SetActive(true);
    page.SetParent(ViewContent.Get(), false);
    engine::RectTransform& rect = page.Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = {1.0f, 1.0f, 1.0f};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    // The row may be absent or hold an empty function, and calling an empty std::function would
    // throw.
    if (auto binder = PageBinders.find(tab.EventType); binder != PageBinders.end() && binder->second)
        binder->second(page, tab.Id, *this);
    else
        engine::Log::Warning("EventView: no page row for " + key + "; the page is placed unbound");
    // Stored after binding, so a page whose binder throws does not enter the cache.
    _pages[key] = engine::NodeRef(&page);
    // Comes last, because the binder may have changed the content that the layout measures.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(page);
}

void EventView::CloseMethod() {
    ScheduledTaskModelView& model = ModelView();
    // Must be read before CloseView clears the selection. When nothing is selected, the tab
    // remembered earlier is kept.
    if (model.ViewData()) _history = model.ViewData();
    model.CloseView();
    UiViewComponent::CloseMethod();
    if (_isFirstDayReward) {
        // Reset before the event is raised, so a listener that closes the hub again does not raise
        // it a second time.
        _isFirstDayReward = false;
        if (!CollectNewbieFirstDayReward.Empty()) CollectNewbieFirstDayReward.Invoke();
    }
}

void EventView::PlaceholderClick() {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_event_coming_soon_info"), false);
}

void EventView::BeforeBaseOnEnable() {
    _placeholderToken = Utility::AddButtonClickListener(EventTabPlaceholderButton, [this] { PlaceholderClick(); });
    // The sign-in events are static and can outlive this screen, so their handlers go through a
    // reference that is tested at each call.
    const engine::Ref<EventView> self(this);
    _closeToken = SignView::CloseEventView.Add([self] {
        if (EventView* view = self.Get()) view->CloseMethod();
    });
    // The last report counts: true followed by false leaves nothing to raise at closing.
    _firstDayToken = SignItemView::IsFirstDayReward.Add([self](bool isFirst) {
        if (EventView* view = self.Get()) view->_isFirstDayReward = isFirst;
    });
}

// Gives back what BeforeBaseOnEnable took; the tokens are zeroed so that none is used twice.
void EventView::AfterBaseOnDisable() {
    if (_placeholderToken) Utility::RemoveButtonClickListener(EventTabPlaceholderButton, _placeholderToken);
    SignView::CloseEventView.Remove(_closeToken);
    SignItemView::IsFirstDayReward.Remove(_firstDayToken);
    _placeholderToken = _closeToken = _firstDayToken = 0;
}

void EventView::RegisterType() {
    using T = EventView;
    // The tab type is registered ahead of the early return and of this screen's fields, one of
    // which refers to it.
    EventTabButton::RegisterType();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<T>(Name);
    engine::AddField(type, "ViewContent", &T::ViewContent);
    engine::AddField(type, "TopButtonContent", &T::TopButtonContent);
    engine::AddField(type, "EventTabButtonTemplate", &T::EventTabButtonTemplate);
    engine::AddField(type, "EventTabPlaceholderButton", &T::EventTabPlaceholderButton);
}
