/*
 * Draws the HUD's event entry buttons and runs their countdowns. SetData stores the event id and
 * the panel, then draws; OnEnable binds the listeners again and, for scheduled events and lucky
 * draws that already have an id, redraws. Disabling or destroying an entry unbinds it. When a
 * countdown runs out, the entry either redraws itself in its next state or asks the panel to
 * remove it. The combined entry runs no countdown and takes its red dot from the panel's
 * ViewInfos.
 */
#include "features/events/hub/EventHudEntries.h"

#include <memory>

#include "features/events/hub/EventEntryHudView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// Returns a shared copy, so the player data stays alive through a redraw even if the static
// instance is replaced meanwhile. It may be null, and callers test it.
std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }
template <class T>
void AddEntryType(const char* name, void (*fields)(engine::ComponentType&)) {
    auto& registry = engine::ComponentRegistry::Instance();
    // A name that is already registered is left alone, so RegisterType can run more than once.
    if (registry.Find(name)) return;
    fields(registry.Register<T>(name, engine::PhaseNone));
}

}  // namespace

// ---- The scheduled event's entry -------------------------------------------------------------------------------

void ScheduledTaskHudEntry::SetData(const std::string& id, EventEntryHudView& hud) {
    // The id and panel are stored before the redraw because RefreshView and its timer callbacks
    // read them.
    _id = id;
    _hud = engine::Ref<EventEntryHudView>(&hud);
    RefreshView();
}

// Picks one of two states from the remaining mission time: 1 or more shows EndCountdownPanel, 0 or
// less shows StopCountdownPanel. The first countdown ends by calling this method again, which
// reads the clock afresh and can move on to the second state. The second countdown ends by asking
// the panel to expire the event. Without player data the entry keeps its last look.
void ScheduledTaskHudEntry::RefreshView() {
    const std::shared_ptr<UserData> user = User();
    if (!user) return;
    const int64_t now = UserDataUpdateManager::Time;
    const int32_t remaining = user->GetScheduledTaskRemainTime(now, _id);
    const bool challenging = remaining >= 1;
    Utility::SetActive(EndCountdownPanel, challenging);
    Utility::SetActive(StopCountdownPanel, !challenging);
    if (::ShowTimeText* time = ShowTimeText.Get()) {
        // The timer's callbacks hold this reference and test it when they fire, so they do not
        // rely on the entry still being there.
        const engine::Ref<ScheduledTaskHudEntry> self(this);
        if (challenging) {
            time->SetTime(remaining, true, [self] {
                if (ScheduledTaskHudEntry* entry = self.Get()) entry->RefreshView();
            }, false);
        } else {
            time->SetTime(user->GetScheduledTaskEndTime(now, _id), true, [self] {
                ScheduledTaskHudEntry* entry = self.Get();
                if (EventEntryHudView* hud = entry ? entry->_hud.Get() : nullptr) hud->ScheduledTaskExpire(entry->_id);
            }, false);
        }
    }
    RefreshRed();
}

// Counts finished missions at the current game time. Without player data or a button the dot stays
// as it was.
void ScheduledTaskHudEntry::RefreshRed() {
    const std::shared_ptr<UserData> user = User();
    if (::RedPointButton* red = RedPointButton.Get(); red && user)
        red->Refresh(user->GetScheduledTaskFinishNumberByAll(UserDataUpdateManager::Time, _id), false);
}

// Unsubscribing first keeps a repeated enable from leaving two click or refresh listeners. Before
// SetData the id is empty and there is nothing to draw yet.
void ScheduledTaskHudEntry::OnEnable() {
    Unsubscribe();
    // A hidden countdown is not stepped: the carousel's show sets it again from the game clock.
    if (!_id.empty()) RefreshView();
    const engine::Ref<ScheduledTaskHudEntry> self(this);
    _click = Utility::AddButtonClickListener(EnterButton, [self] {
        if (ScheduledTaskHudEntry* entry = self.Get()) entry->ButtonClick();
    });
    // The signal carries the id of one scheduled event, so entries of other events ignore it.
    _refresh = ViewRespondListener::RefreshScheduledTaskView.Add([self](const std::string& id) {
        ScheduledTaskHudEntry* entry = self.Get();
        if (entry && id == entry->_id) entry->RefreshView();
    });
}

void ScheduledTaskHudEntry::OnDisable() { Unsubscribe(); }
void ScheduledTaskHudEntry::OnDestroy() { Unsubscribe(); }

void ScheduledTaskHudEntry::Unsubscribe() {
    // This takes all listeners off the button, whoever added them, whereas the other two entries
    // remove just their own by token. A handler added elsewhere is lost at the next enable or
    // disable.
    if (engine::Button* button = EnterButton.Get()) button->onClick.RemoveAllListeners();
    ViewRespondListener::RefreshScheduledTaskView.Remove(_refresh);
    _click = _refresh = 0;
}

void ScheduledTaskHudEntry::RegisterType() {
    using T = ScheduledTaskHudEntry;
    // The strings are the names the fields are registered under. They are separate from the C++
    // member names and do not follow when a member is renamed.
    AddEntryType<T>("ScheduledTaskHudEntry", [](engine::ComponentType& type) {
        engine::AddField(type, "RedPointButton", &T::RedPointButton);
        engine::AddField(type, "EndCountdownPanel", &T::EndCountdownPanel);
        engine::AddField(type, "StopCountdownPanel", &T::StopCountdownPanel);
        engine::AddField(type, "ShowTimeText", &T::ShowTimeText);
        engine::AddField(type, "EnterButton", &T::EnterButton);
    });
}

// ---- The lucky draw's entry ------------------------------------------------------------------------------------

void EventDrawHudEnter::SetData(const std::string& id, EventEntryHudView& hud) {
    _id = id;
    _hud = engine::Ref<EventEntryHudView>(&hud);
    SetUpCountdown();
}

// Starts the countdown to the end of a schedule window if the record asks for one. An unknown id
// changes nothing, and a record without ShowEndTime hides the time node and starts no timer.
void EventDrawHudEnter::SetUpCountdown() {
    const GdsEventDraw* draw = OptionalRecord(GdsManager::IdEventDrawDictionary, _id);
    if (!draw) return;
    Utility::SetActive(ShowTimeNode, draw->ShowEndTime);
    if (!draw->ShowEndTime || !draw->EventTimeSchedule || draw->EventTimeSchedule->empty()) return;
    const int64_t now = UserDataUpdateManager::Time;
    int32_t index = 0;
    // The call writes the window's position to index, and its return value is not used here. The
    // empty check above matters because a window is read whatever the call returns, and index
    // starts at 0.
    GdsEventDraw::InTimeLimits(now, index, *draw->EventTimeSchedule);
    const int64_t end = (*draw->EventTimeSchedule)[static_cast<size_t>(index)].FightTimeEnd;
    if (::ShowTimeText* time = ShowTimeText.Get()) {
        // The timer takes a duration, not a moment: a window ending at 1000 with the clock at 940
        // gives 60. At the end the panel removes this entry and turns the carousel.
        time->SetTime(end - now, true, [self = engine::Ref<EventDrawHudEnter>(this)] {
            EventDrawHudEnter* entry = self.Get();
            if (EventEntryHudView* hud = entry ? entry->_hud.Get() : nullptr)
                hud->ClearEventDrawHudEntry(entry->_id, EventType::EventDraw);
        }, false);
    }
}

void EventDrawHudEnter::OnEnable() {
    Unbind();
    // Being shown again restarts the countdown from the current clock, so time spent hidden is
    // accounted for.
    if (!_id.empty()) SetUpCountdown();
    // The handler captures this directly, so it must be off the button before the entry goes away.
    // Unbind in OnDisable and OnDestroy sees to that.
    _click = Utility::AddButtonClickListener(EnterButton, [this] { ButtonClick(); });
}

void EventDrawHudEnter::OnDisable() { Unbind(); }
void EventDrawHudEnter::OnDestroy() { Unbind(); }

void EventDrawHudEnter::Unbind() {
    // Token 0 means that nothing is bound, which makes a second Unbind harmless.
    if (_click) Utility::RemoveButtonClickListener(EnterButton, _click);
    _click = 0;
}

void EventDrawHudEnter::RegisterType() {
    using T = EventDrawHudEnter;
    AddEntryType<T>("EventDrawHudEnter", [](engine::ComponentType& type) {
        engine::AddField(type, "EnterButton", &T::EnterButton);
        engine::AddField(type, "ShowTimeText", &T::ShowTimeText);
        engine::AddField(type, "ShowTimeNode", &T::ShowTimeNode);
    });
}

// ---- The combined entry ----------------------------------------------------------------------------------------

void TraceEventEnter::SetData(const std::string& id, EventEntryHudView& hud) {
    _id = id;
    _hud = engine::Ref<EventEntryHudView>(&hud);
    // This entry stands for several events and has no single end time to show.
    Utility::SetActive(ShowTimeNode, false);
    RefreshRed();
}

void TraceEventEnter::RefreshRed() {
    ::RedPointButton* red = RedPointButton.Get();
    EventEntryHudView* hud = _hud.Get();
    const std::shared_ptr<UserData> user = User();
    if (!red) return;
    // Stays 0 when the panel or the player data is missing, or when nothing can be collected, and
    // the call at the end then passes 0 to the dot.
    int32_t shown = 0;
    if (hud && user) {
        const int64_t now = UserDataUpdateManager::Time;
        // The list's order decides, and counts are not added up: counts of 0, 3 and 5 show 3.
        // Lucky draws, season events and exchange shops fall to the default case and contribute
        // nothing.
        for (const EventOpenRules::OpenEvent& event : hud->ViewInfos) {
            int32_t count = 0;
            switch (event.Type) {
                case EventType::ScheduledTask: count = user->GetScheduledTaskFinishNumberByAll(now, event.Id); break;
                case EventType::Hopscotch:
                    if (user->GetHopscotchRed(event.Id)) count = 1;
                    break;
                case EventType::Sign: count = user->GetSignRewardRed(event.Id); break;
                case EventType::ArmsRace: count = user->GetArmRaceCollectNum(event.Id); break;
                default: break;
            }
            if (count > 0) {
                shown = count;
                break;
            }
        }
    }
    red->Refresh(shown, false);
}

void TraceEventEnter::RefreshView(const std::string& id) {
    EventEntryHudView* hud = _hud.Get();
    if (!hud) return;
    // Ids are compared without their kind, so events of two kinds with the same id both match.
    // With no match the dot is not redrawn; otherwise each pass recomputes it over the whole list.
    const auto matches = std::ranges::count_if(hud->ViewInfos, [&id](const auto& event) { return event.Id == id; });
    for (auto i = 0; i < matches; ++i) RefreshRed();
}

void TraceEventEnter::EnterClick() {
    StartupHooks::PlayNormalButtonClick();
    if (UiManager* manager = UiManager::Instance()) {
        // The first press passes this entry's Type and EventId to the view, and later presses pass
        // just true. The flag belongs to the component, so a newly created entry starts with the
        // first form again.
        if (IsFirst)
            manager->ShowUi(EventViewIps::ViewName, std::make_shared<EventViewIps>(Type, EventId));
        else
            manager->ShowUi(EventViewIps::ViewName, true);
    }
    IsFirst = false;
}

// Binds listeners without redrawing, unlike the other two entries: the dot keeps its last state
// until SetData, RefreshRed or a matching refresh signal.
void TraceEventEnter::OnEnable() {
    Unsubscribe();
    const engine::Ref<TraceEventEnter> self(this);
    _click = Utility::AddButtonClickListener(EnterButton, [self] {
        if (TraceEventEnter* entry = self.Get()) entry->EnterClick();
    });
    _refresh = ViewRespondListener::RefreshScheduledTaskView.Add([self](const std::string& id) {
        if (TraceEventEnter* entry = self.Get()) entry->RefreshView(id);
    });
}

void TraceEventEnter::OnDisable() { Unsubscribe(); }
void TraceEventEnter::OnDestroy() { Unsubscribe(); }

void TraceEventEnter::Unsubscribe() {
    // Removes this entry's own handler and leaves others on the button in place.
    if (_click) Utility::RemoveButtonClickListener(EnterButton, _click);
    ViewRespondListener::RefreshScheduledTaskView.Remove(_refresh);
    _click = _refresh = 0;
}

void TraceEventEnter::RegisterType() {
    using T = TraceEventEnter;
    AddEntryType<T>("TraceEventEnter", [](engine::ComponentType& type) {
        engine::AddField(type, "RedPointButton", &T::RedPointButton);
        engine::AddField(type, "EnterButton", &T::EnterButton);
        engine::AddField(type, "ShowTimeText", &T::ShowTimeText);
        engine::AddField(type, "ShowTimeNode", &T::ShowTimeNode);
    });
}
