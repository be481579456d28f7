/*
 * Leads the player from the HUD strip or from a forced pop-up to a dice board event. The strip
 * entry gets its event id and owning strip through SetData, then derives its countdown and red dot
 * from that id; enabling it again recomputes both. When the countdown ends, the entry does not
 * remove itself but asks the strip to. The pop-up content keeps just an id and reports closing
 * through a static event.
 */
#include "features/hopscotch/HopscotchEntryViews.h"

#include <memory>

#include "features/events/hub/EventEntryHudView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

// ---- the HUD entry ----

void HopscotchEntryView::SetData(const std::string& eventId, EventEntryHudView& hud) {
    // The id must be stored before the two refreshes, since both look the event up by it.
    _eventId = eventId;
    _hud = engine::Ref<EventEntryHudView>(&hud);
    SetUpCountdown();
    RefreshRed();
}

void HopscotchEntryView::SetUpCountdown() {
    ::ShowTimeText* time = ShowTimeText.Get();
    // The countdown widget is optional: without it no expiry callback is set up either.
    if (!time) return;
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, _eventId);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // An event the table lacks has nothing to count down to: the entry goes at once.
    time->SetTime(
        design ? design->TimeSchedule.FightTimeEnd - now : 0, true,
        [self = engine::Ref<HopscotchEntryView>(this)] {
            // The countdown may outlive the entry, so the callback holds a Ref and does nothing
            // once the entry is gone.
            if (HopscotchEntryView* entry = self.Get()) entry->ScheduledExpire();
        },
        false);
}

void HopscotchEntryView::ScheduledExpire() {
    if (EventEntryHudView* hud = _hud.Get()) hud->ClearEventDrawHudEntry(_eventId, EventType::Hopscotch);
}

// With no user loaded the dot is switched off rather than left in its last state.
void HopscotchEntryView::RefreshRed() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    Utility::SetActive(RedDot, user && user->GetHopscotchRed(_eventId));
}

void HopscotchEntryView::OnEnable() {
    Unbind();
    // The id is still empty when the entry is enabled before SetData; there is nothing to look up
    // then.
    if (!_eventId.empty()) {
        SetUpCountdown();
        RefreshRed();
    }
    _click = Utility::AddButtonClickListener(EnterButton, [this] { EnterButtonClick(); });
}

void HopscotchEntryView::OnDisable() { Unbind(); }
void HopscotchEntryView::OnDestroy() { Unbind(); }

// A token of 0 means no listener is held. Resetting it lets OnEnable, OnDisable and OnDestroy all
// call this in any order without removing twice.
void HopscotchEntryView::Unbind() {
    if (_click) Utility::RemoveButtonClickListener(EnterButton, _click);
    _click = 0;
}

void HopscotchEntryView::RegisterType() {
    using T = HopscotchEntryView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    engine::AddField(type, "EnterButton", &T::EnterButton);
    engine::AddField(type, "ShowTimeText", &T::ShowTimeText);
    engine::AddField(type, "RedDot", &T::RedDot);
}

// ---- the forced pop-up's content ----

void HopscotchPopView::SetData(const std::string& eventId) {
    const GdsHopscotch* design = OptionalRecord(GdsManager::IdHopscotchDictionary, eventId);
    // The mark is keyed by the template path, not the event id, so events sharing one template
    // share one mark.
    if (design && !design->PopupTemplatePath.empty()) ForcePopupMarks::SetInt(design->PopupTemplatePath, 1);
    _eventId = eventId;
}

void HopscotchPopView::CloseButtonClick() {
    if (!CloseItem.Empty()) CloseItem.Invoke(EventActivityType::Hopscotch);
}

void HopscotchPopView::EnterButtonClick() {
    // Taken first: closing returns this content to the pool.
    const std::string eventId = _eventId;
    CloseButtonClick();
    // Without a UiManager the pop-up has still closed, but no hub opens.
    if (UiManager* ui = UiManager::Instance())
        ui->ShowUi(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::Hopscotch, eventId));
}

void HopscotchPopView::OnEnable() {
    const engine::Ref<HopscotchPopView> self(this);
    _close = Utility::AddButtonClickListener(CloseButton, [self] {
        if (HopscotchPopView* body = self.Get()) body->CloseButtonClick();
    });
    _enter = Utility::AddButtonClickListener(EnterButton, [self] {
        if (HopscotchPopView* body = self.Get()) body->EnterButtonClick();
    });
}

// Gives back both listeners taken in OnEnable, so each enabling starts with one listener per
// button.
void HopscotchPopView::OnDisable() {
    Utility::RemoveButtonClickListener(CloseButton, _close);
    Utility::RemoveButtonClickListener(EnterButton, _enter);
    _close = _enter = 0;
}

void HopscotchPopView::RegisterType() {
    using T = HopscotchPopView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    engine::AddField(type, "EnterButton", &T::EnterButton);
    engine::AddField(type, "CloseButton", &T::CloseButton);
}
