/*
 * Shows the body of an announced event inside a pop-up, lets that body close its host, and
 * switches the pages of a record screen. The pop-up finds the event's kind in the static Bodies
 * table, loads the template asynchronously, takes a node from the pool and lets the row's Bind
 * fill it. A body's close raises a static event the pop-up listens to while enabled, so neither
 * needs a pointer to the other. The loaded flag and the request number decide whether a template
 * that arrives late may still be placed.
 */
#include "features/events/luckydraw/EventDrawPopViews.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

engine::Engine* EngineOf(const engine::Component& component) {
    engine::Engine* engine = component.GetEngine();
    return engine ? engine : engine::Engine::Current();
}

}  // namespace

// ---- the forced pop-up ----

void ContentAEventDrawPopView::SetData(const std::any& param) {
    // The forced pop-up hands the pair boxed.
    using Pair = std::pair<std::string, EventActivityType>;
    const Pair* pair = std::any_cast<Pair>(&param);
    // A boxed null pair sets the pointer back to null, so the check below drops it like a
    // parameter of any other type.
    if (const auto* boxed = std::any_cast<std::shared_ptr<Pair>>(&param)) pair = boxed->get();
    if (!pair) return;
    _eventId = pair->first;
    _kind = pair->second;
    LoadItem();
}

// One body is placed per showing: once the flag is set, further calls return here until disabling
// clears it. A failed load leaves the flag unset, so a later SetData tries again.
void ContentAEventDrawPopView::LoadItem() {
    if (_loaded) return;
    const auto row = Bodies.find(_kind);
    if (row == Bodies.end() || !row->second.TemplatePath) return;
    // Disabling clears the loaded flag but leaves the body in the map, so a body from an earlier
    // showing goes back to the pool here before its entry is dropped.
    if (engine::Node* old = Body(_kind)) EngineOf(*this)->Pool().Return(old);
    _bodies.erase(_kind);
    const std::string path = row->second.TemplatePath(_eventId);
    if (path.empty()) {
        engine::Log::Warning("ContentAEventDrawPopView: no pop-up template for " + _eventId);
        return;
    }
    // The reply carries the number of its request. With requests 4 and 5 both loading, reply 4
    // finds 5 in the view and places nothing.
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ContentAEventDrawPopView>(this), request, kind = _kind, id = _eventId](
                const std::string&, const engine::Template* loaded) {
                ContentAEventDrawPopView* view = self.Get();
                if (!view || !loaded || view->_request != request) return;
                engine::Node* made = EngineOf(*view)->Pool().Take(*loaded, view->Content.Get());
                if (!made) return;
                Utility::SetParentAndInitialize(*made, view->Content.Get(), {0, 0, 0});
                // Stored before Bind runs, so that Body already finds the node while it is being
                // filled.
                view->_bodies[kind] = made;
                if (const auto bind = Bodies.find(kind); bind != Bodies.end() && bind->second.Bind)
                    bind->second.Bind(*made, id);
                view->_loaded = true;
            }),
        this);
}

engine::Node* ContentAEventDrawPopView::Body(EventActivityType kind) const {
    const auto it = _bodies.find(kind);
    return it == _bodies.end() ? nullptr : it->second.Get();
}

// For a kind without a body on display nothing goes to the pool, but the base closing still runs.
void ContentAEventDrawPopView::CloseMethod(EventActivityType kind) {
    if (engine::Node* body = Body(kind)) EngineOf(*this)->Pool().Return(body);
    _bodies.erase(kind);
    UiViewComponent::CloseMethod();
}

void ContentAEventDrawPopView::BeforeBaseOnEnable() {
    const engine::Ref<ContentAEventDrawPopView> self(this);
    // The table is read at this moment: a row added later is not heard until the next enabling.
    // Each token is kept with its event, because rows can name different events.
    for (auto& [kind, row] : Bodies)
        if (row.CloseItem)
            _closeTokens.emplace_back(row.CloseItem, row.CloseItem->Add([self](EventActivityType closed) {
                if (ContentAEventDrawPopView* view = self.Get()) view->CloseMethod(closed);
            }));
}

void ContentAEventDrawPopView::BeforeBaseOnDisable() {
    for (const auto& [event, token] : _closeTokens) event->Remove(token);
    _closeTokens.clear();
    _loaded = false;
    // Makes a template still on its way stale. Otherwise its reply would place a body in a
    // disabled pop-up and set the flag, and the next showing would load nothing.
    ++_request;
}

void ContentAEventDrawPopView::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<ContentAEventDrawPopView>(Name);
    engine::AddField(type, "Content", &ContentAEventDrawPopView::Content);
}

// ---- the lucky draw body ----

void EventDrawPopView::SetData(const std::string& drawId) {
    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, drawId);
    // The mark is keyed by the template and not by the draw id, so two draws that share a template
    // also share the mark.
    if (design && !design->PopupTemplate.empty()) ForcePopupMarks::SetInt(design->PopupTemplate, 1);
    if (::ShowTimeText* time = ShowTimeText.Get(); time && design && design->EventTimeSchedule) {
        const int64_t now = UserDataUpdateManager::Time;
        int32_t index = 0;
        GdsEventDraw::InTimeLimits(now, index, *design->EventTimeSchedule);
        const auto& windows = *design->EventTimeSchedule;
        // An index outside the list, a negative one included since the cast makes it huge, takes
        // the current time as the end, which gives a countdown of 0.
        const int64_t end =
            static_cast<size_t>(index) < windows.size() ? windows[static_cast<size_t>(index)].FightTimeEnd : now;
        time->SetTime(end - now, true, nullptr, false);
    }
    _drawId = drawId;
}

void EventDrawPopView::Close() { CloseItem.Invoke(EventActivityType::EventDraw); }

void EventDrawPopView::Enter() {
    // Closing can hand this body back to the pool through the host's listener, so the id is copied
    // first and no field is read afterwards.
    const std::string drawId = _drawId;
    Close();
    if (UiManager* ui = UiManager::Instance())
        ui->ShowUi(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::EventDraw, drawId));
}

void EventDrawPopView::OnEnable() {
    const engine::Ref<EventDrawPopView> self(this);
    _close = Utility::AddButtonClickListener(CloseButton, [self] {
        if (EventDrawPopView* body = self.Get()) body->Close();
    });
    _enter = Utility::AddButtonClickListener(EntryEventButton, [self] {
        if (EventDrawPopView* body = self.Get()) body->Enter();
    });
}

void EventDrawPopView::OnDisable() {
    Utility::RemoveButtonClickListener(CloseButton, _close);
    Utility::RemoveButtonClickListener(EntryEventButton, _enter);
    _close = _enter = 0;
}

void EventDrawPopView::RegisterType() {
    using engine::AddField;
    using T = EventDrawPopView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName);
    AddField(type, "EntryEventButton", &T::EntryEventButton);
    AddField(type, "ShowTimeText", &T::ShowTimeText);
    AddField(type, "CloseButton", &T::CloseButton);
}

// ---- the record screen ----

void DetailRecordView::SetData(const std::any& param) {
    if (const auto* page = std::any_cast<DetailRecordModelView::PageType>(&param))
        ModelView().SetCurrentPageType(*page);
}

void DetailRecordView::Refresh() {
    // Self is 1 and belongs to button 0, AllPeople is 2 and belongs to button 1; None gives -1,
    // which matches no button.
    Utility::ButtonApplyToggle(PageSignButtons, static_cast<int32_t>(ModelView().CurrentPageType()) - 1, NormalColor,
                               SelectColor, true);
}

void DetailRecordView::SelectPage(int32_t index) {
    StartupHooks::PlayNormalButtonClick();
    // The reverse of the step in Refresh: index 1 becomes page 2. The buttons therefore have to
    // stand in the order of the enum.
    ModelView().SetCurrentPageType(static_cast<DetailRecordModelView::PageType>(index + 1));
}

void DetailRecordView::BeforeBaseOnEnable() {
    const engine::Ref<DetailRecordView> self(this);
    for (size_t i = 0; i < PageSignButtons.size(); ++i)
        _pageTokens.push_back(Utility::AddButtonClickListener(PageSignButtons[i], [self, i] {
            if (DetailRecordView* view = self.Get()) view->SelectPage(static_cast<int32_t>(i));
        }));
}

void DetailRecordView::BeforeBaseOnDisable() {
    for (size_t i = 0; i < PageSignButtons.size() && i < _pageTokens.size(); ++i)
        Utility::RemoveButtonClickListener(PageSignButtons[i], _pageTokens[i]);
    _pageTokens.clear();
}

void DetailRecordView::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<DetailRecordView>(Name);
    engine::AddField(type, "NormalColor", &DetailRecordView::NormalColor);
    engine::AddField(type, "SelectColor", &DetailRecordView::SelectColor);
    engine::AddField(type, "PageSignButtons", &DetailRecordView::PageSignButtons);
}
