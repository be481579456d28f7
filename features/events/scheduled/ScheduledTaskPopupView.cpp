/*
 * Shows the pop-up of a scheduled event in two parts: a screen that loads a body template, and the
 * body that fills itself in. The id goes from SetData into the model, UpdateInternalData turns it
 * into a template path, and Refresh loads that path and hands the id to the new body. The path
 * must therefore be resolved before Refresh runs. Closing travels the other way: the body calls
 * the action it was given, which leads to the screen's CloseMethod. A request counter shared by
 * Refresh and CloseMethod decides whether a finished load is still wanted.
 */
#include "features/events/scheduled/ScheduledTaskPopupView.h"

#include <memory>

#include "base/Exceptions.h"
#include "features/events/scheduled/ScheduledTaskPanels.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// A component without an engine of its own falls back to the current one.
engine::Engine* PopupEngineOf(const engine::Component& component) {
    engine::Engine* engine = component.GetEngine();
    return engine ? engine : engine::Engine::Current();
}

engine::NodeRef PopupNodeOf(const engine::Component* component) {
    return engine::NodeRef(component ? component->GetNode() : nullptr);
}

}  // namespace

// ---- the model ----

void ScheduledTaskPopupModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const GdsScheduledTask* design = scheduled_task::Design(_id);
    // An unknown event gives an empty path, which Refresh takes as nothing to load.
    AdPopItemPath = design ? design->PopupTemplate : std::string();
}

void ScheduledTaskPopupModelView::Deactivate() {
    // With the id gone, a later Refresh stops at its first check until SetData supplies a new one.
    _id.clear();
    ModelViewBase::Deactivate();
}

// ---- the screen ----

void ScheduledTaskPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null instead of throwing, so a parameter that is not a
    // std::string leaves the id as it was.
    if (const std::string* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void ScheduledTaskPopupView::Refresh() {
    const ScheduledTaskPopupModelView& model = ModelView();
    if (model.Id().empty()) return;
    // The previous body goes before the new load starts, so the two are never on screen together.
    if (engine::Node* old = _popItemTemplate.Get()) PopupEngineOf(*this)->Destroy(old);
    _popItemTemplate = nullptr;
    if (model.AdPopItemPath.empty()) return;
    // Each load remembers its own number. If a second Refresh raises the counter from 4 to 5 while
    // load 4 is pending, load 4 finds 5 on arrival and is dropped.
    const uint64_t request = ++_request;
    AssetBundleManager::LoadAsync<engine::Template>(
        model.AdPopItemPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ScheduledTaskPopupView>(this), request, id = model.Id()](
                const std::string&, const engine::Template* loaded) {
                ScheduledTaskPopupView* view = self.Get();
                // The screen may be gone, the load may have failed, or a newer request or a close
                // may have moved the counter on; in each case no body is made.
                if (!view || !loaded || view->_request != request) return;
                engine::Node* made = PopupEngineOf(*view)->Pool().Take(*loaded, view->GetNode());
                if (!made) return;
                engine::RectTransform& rect = made->Rect();
                // A node taken from the pool can carry the layout of its last use, so position,
                // scale and offsets are set afresh. Zero offsets make the body fit its anchors
                // exactly.
                rect.SetLocalPosition({0, 0, 0});
                rect.localScale = {1.0f, 1.0f, 1.0f};
                rect.SetOffsetMin({0, 0});
                rect.SetOffsetMax({0, 0});
                // The body is stored before its SetData runs, so that a close coming from the body
                // already finds it in CloseMethod.
                view->_popItemTemplate = made;
                if (ScheduledTaskPopItem* item = made->GetComponent<ScheduledTaskPopItem>())
                    item->SetData(id, [self] {
                        if (ScheduledTaskPopupView* screen = self.Get()) screen->CloseMethod();
                    });
            }),
        this);
}

void ScheduledTaskPopupView::CloseMethod() {
    // A body still loading is dropped with the screen's close.
    ++_request;
    // The body goes back to the pool before the base class closes the screen.
    if (engine::Node* body = _popItemTemplate.Get()) PopupEngineOf(*this)->Pool().Return(body);
    _popItemTemplate = nullptr;
    AbstractUiViewBase<ScheduledTaskPopupModelView>::CloseMethod();
}

void ScheduledTaskPopupView::RegisterType() {
    // The body type is registered ahead of the early return, so it is known even when the screen
    // already is; it has a check of its own against repeats.
    ScheduledTaskPopItem::RegisterType();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<ScheduledTaskPopupView>(Name);
}

// ---- the body ----

void ScheduledTaskPopItem::SetData(const std::string& eventId, std::function<void()> closeAction) {
    _eventId = eventId;
    _closeAction = std::move(closeAction);
    RefreshView();
}

void ScheduledTaskPopItem::RefreshView() {
    const GdsScheduledTask* design = scheduled_task::Design(_eventId);
    if (!design) return;
    // One panel is bound and shown while the other is hidden. Any other kind throws before the
    // countdown is touched.
    switch (design->ScheduledTaskType) {
        case ScheduledTaskType::Multiple:
            Utility::SetActive(PopupNodeOf(MultiplePanel.Get()), true);
            if (ScheduledTaskMultipleTopPanel* panel = MultiplePanel.Get()) panel->SetData(_eventId);
            Utility::SetActive(PopupNodeOf(FixedPanel.Get()), false);
            break;
        case ScheduledTaskType::Fixed:
            Utility::SetActive(PopupNodeOf(FixedPanel.Get()), true);
            if (ScheduledTaskFixedTopPanel* panel = FixedPanel.Get()) panel->SetData(_eventId);
            Utility::SetActive(PopupNodeOf(MultiplePanel.Get()), false);
            break;
        default:
            throw ArgumentOutOfRangeException("The scheduled event kind is out of the range of valid values.",
                                              "ScheduledTaskType");
    }
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const int64_t now = scheduled_task::Now();
    const int32_t missionLeft = user ? user->GetScheduledTaskRemainTime(now, _eventId) : 0;
    const engine::Ref<ScheduledTaskPopItem> self(this);
    ::ShowTimeText* time = ShowTimeText.Get();
    // At least one second left shows the mission countdown, whose callback redraws the body; once
    // the remaining time reads 0, that redraw takes the other branch and counts down the
    // settlement period, whose callback closes the pop-up.
    if (missionLeft >= 1) {
        Utility::SetActive(EndCountdownPanel, true);
        if (time)
            time->SetTime(
                missionLeft, true,
                [self] {
                    if (ScheduledTaskPopItem* body = self.Get()) body->RefreshView();
                },
                false);
    } else {
        Utility::SetActive(EndCountdownPanel, false);
        if (time)
            time->SetTime(
                user ? user->GetScheduledTaskEndTime(now, _eventId) : 0, true,
                [self] {
                    if (ScheduledTaskPopItem* body = self.Get()) body->CloseClick();
                },
                false);
    }
}

void ScheduledTaskPopItem::CloseClick() {
    // The action may close the screen that owns it; run a copy.
    if (std::function<void()> close = _closeAction) close();
}

void ScheduledTaskPopItem::JumpToViewClick() {
    // The id is copied first because closing can hand this body back to the pool, and the event
    // page still needs it afterwards.
    const std::string eventId = _eventId;
    CloseClick();
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::ScheduledTask, eventId));
}

void ScheduledTaskPopItem::OnEnable() {
    // Tokens are stored in the order of CloseButtons, and OnDisable relies on the matching index
    // to pair them again.
    for (const auto& button : CloseButtons)
        _closeTokens.push_back(Utility::AddButtonClickListener(button, [this] { CloseClick(); }));
    _jumpToken = Utility::AddButtonClickListener(JumpToViewButton, [this] { JumpToViewClick(); });
}

void ScheduledTaskPopItem::OnDisable() {
    // Both sizes bound the loop, so a button list that has become shorter is not read past its
    // end.
    for (size_t i = 0; i < _closeTokens.size() && i < CloseButtons.size(); ++i)
        if (_closeTokens[i]) Utility::RemoveButtonClickListener(CloseButtons[i], _closeTokens[i]);
    _closeTokens.clear();
    if (_jumpToken) Utility::RemoveButtonClickListener(JumpToViewButton, _jumpToken);
    _jumpToken = 0;
}

void ScheduledTaskPopItem::RegisterType() {
    using engine::AddField;
    using T = ScheduledTaskPopItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, before the type and its fields would be added twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "CloseButtons", &T::CloseButtons);
    AddField(type, "EndCountdownPanel", &T::EndCountdownPanel);
    AddField(type, "ShowTimeText", &T::ShowTimeText);
    AddField(type, "FixedPanel", &T::FixedPanel);
    AddField(type, "MultiplePanel", &T::MultiplePanel);
    AddField(type, "JumpToViewButton", &T::JumpToViewButton);
}
