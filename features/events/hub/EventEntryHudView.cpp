/*
 * Keeps the HUD's event entries in step with the player's data, either as a carousel showing one
 * entry at a time or as a single fixed entry. RefreshView limits how often Check runs; Check
 * passes the ids of open events to Build, which loads the entry's template, and Arrive turns the
 * loaded template into a hidden node. _entries finds an entry by its key and _carousel holds the
 * same keys in turning order, so both have to change together. Scheduled events also come and go
 * through ViewRespondListener while the view is enabled.
 */
#include "features/events/hub/EventEntryHudView.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "features/events/hub/EventEntryButton.h"
#include "features/events/hub/EventHudEntries.h"
#include "features/events/hub/EventView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

// The one active task that Check asks for when the player does not hold it yet.
constexpr const char* kActiveTaskId = "1";

// The entry template that the design record of an event names; none without a record.
std::optional<std::string> EntryTemplate(EventType type, const std::string& id) {
    // The record types name their template field differently, so the caller passes the member to
    // read along with the record.
    const auto path = [](const auto* record, const auto member) -> std::optional<std::string> {
        if (!record) return std::nullopt;
        return record->*member;
    };
    switch (type) {
        case EventType::ScheduledTask:
            return path(OptionalRecord(GdsManager::IdScheduledTaskDict, id), &GdsScheduledTask::EntryTemplate);
        case EventType::EventDraw:
            return path(OptionalRecord(GdsManager::IdEventDrawDictionary, id), &GdsEventDraw::EntryTemplate);
        case EventType::SeasonEvent:
            return path(OptionalRecord(GdsManager::IdSeasonEventDictionary, id), &GdsSeasonEvent::EventEntry);
        case EventType::Hopscotch:
            return path(OptionalRecord(GdsManager::IdHopscotchDictionary, id), &GdsHopscotch::EntryTemplatePath);
        case EventType::Sign: return path(OptionalRecord(GdsManager::IdSignDictionary, id), &GdsSign::EntryTemplatePath);
        case EventType::ArmsRace:
            return path(OptionalRecord(GdsManager::IdArmsRaceDictionary, id), &GdsArmsRace::EventEntry);
        // A kind without a template here makes Build stop before loading.
        default: return std::nullopt;
    }
}

}  // namespace

EventEntryHudView::~EventEntryHudView() { Unsubscribe(); }

void EventEntryHudView::OnEnable() {
    using L = ViewRespondListener;
    // Dropping earlier handlers first keeps a repeated enable from leaving two sets behind, which
    // would handle each event twice.
    Unsubscribe();
    // The handlers hold a checked reference, not the bare pointer, so a call that comes after the
    // view is destroyed does nothing.
    const engine::Ref<EventEntryHudView> self(this);
    _create = L::CreateScheduledTask.Add([self](const std::string& id) {
        if (EventEntryHudView* hud = self.Get()) hud->CreatScheduledTaskHudEntry(id);
    });
    _clear = L::ClearScheduledTask.Add([self](const std::string& id) {
        if (EventEntryHudView* hud = self.Get()) hud->ClearScheduledTaskHudEntry(id);
    });
}

void EventEntryHudView::OnDisable() { Unsubscribe(); }

void EventEntryHudView::Unsubscribe() {
    ViewRespondListener::CreateScheduledTask.Remove(_create);
    ViewRespondListener::ClearScheduledTask.Remove(_clear);
    // The ids are cleared because this runs from OnEnable, OnDisable and the destructor, and an
    // old id must not be removed twice.
    _create = _clear = 0;
}

void EventEntryHudView::OnStart() {
    _entryShown = false;
    _carouselTime = CheckInterval;
    engine::Node* single = SingleEntry.Get() ? SingleEntry.Get()->GetNode() : nullptr;
    if (OpenCarousel) {
        if (single) single->SetActive(false);
        return;
    }
    if (single) single->SetActive(true);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // A list that is already filled is kept, and without player data it stays empty, which hides
    // the single entry at the next check.
    if (!ViewInfos.empty() || !user) return;
    bool stopped = false;
    ViewInfos = EventOpenRules::Collect(*user, UserDataUpdateManager::Time, true, &stopped);
    // The order matters because ShowSingleEntry takes the front of the list. When Collect reports
    // that it stopped, the list stays in the order it was collected.
    if (!stopped) EventOpenRules::SortByOrder(ViewInfos, &_loggedOrders);
}

void EventEntryHudView::RefreshView() {
    const int64_t now = UserDataUpdateManager::Time;
    // Check does its work at most once per CheckInterval. _checkTime moves on even when Check
    // returns early, for instance during a tutorial, so the next try waits a full interval.
    if (now - _checkTime < static_cast<int64_t>(CheckInterval)) return;
    Check();
    _checkTime = now;
}

void EventEntryHudView::Check() {
    if (TutorialManager::IsGuiding) return;
    // The local shared pointer keeps this player data alive for the whole check, even if a command
    // replaces the shared instance meanwhile.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t now = UserDataUpdateManager::Time;
    for (const ScheduledTaskData& event : user->GetShowScheduledTask()) {
        if (user->RemoveScheduledTask.contains(event.Id)) continue;
        // The entry is built in a later step, after this loop has ended, so the id is copied and
        // the view is held by a checked reference.
        MainThreadDelegateAction::PushLateUpdateAction([self = engine::Ref<EventEntryHudView>(this), id = event.Id] {
            if (EventEntryHudView* hud = self.Get()) hud->CreatScheduledTaskHudEntry(id);
        });
    }
    user->CheckScheduledTask(now);
    user->CheckAccrueTask(now);
    user->CheckEquipmentEventTask(now);
    // Having no ActiveTasks at all counts as not holding the task.
    const bool held = user->ActiveTasks && user->ActiveTasks->contains(kActiveTaskId);
    if (!held && !_activeTaskSent) {
        const GdsActiveTask* task = OptionalRecord(GdsManager::IdActiveTaskDictionary, kActiveTaskId);
        if (task && EventOpenRules::UnlockPasses(*user, task->UnlockCost)) {
            // Set before the command goes out, so that later checks do not send it again while the
            // player data still lacks the task.
            _activeTaskSent = true;
            ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("create_active_task", now, user,
                                                                              kActiveTaskId);
        }
    }
    if (!OpenCarousel) {
        ShowSingleEntry();
        return;
    }
    // These run on every check with the carousel on. Repeats are harmless, since Build handles a
    // key it already holds.
    for (const std::string& id : EventOpenRules::OpenEventDraws(*user, now)) CreateEventDrawHudEntry(id);
    for (const std::string& id : EventOpenRules::OpenSeasonEvents(*user, now)) CreateSeasonEventHudEntry(id);
    for (const std::string& id : EventOpenRules::OpenHopscotches(*user, now)) CreateHopscotchHudEntry(id);
    for (const std::string& id : EventOpenRules::OpenSigns(*user, now)) CreateSignHudEntry(id);
    for (const std::string& id : EventOpenRules::HeldArmsRacesInTime(*user, now)) CreateArmRaceHudEntry(id);
}

// Shows the front of the list that OnStart collected; the list is not collected again here.
void EventEntryHudView::ShowSingleEntry() {
    TraceEventEnter* single = SingleEntry.Get();
    if (!single) return;
    if (ViewInfos.empty()) {
        single->GetNode()->SetActive(false);
        return;
    }
    single->GetNode()->SetActive(true);
    const EventOpenRules::OpenEvent& first = ViewInfos.front();
    single->SetData(first.Id, *this);
    single->SetId(first.Type, first.Id);
}

void EventEntryHudView::CreatScheduledTaskHudEntry(const std::string& id) { Build(EventType::ScheduledTask, id); }
void EventEntryHudView::CreateEventDrawHudEntry(const std::string& id) { Build(EventType::EventDraw, id); }
void EventEntryHudView::CreateSeasonEventHudEntry(const std::string& id) { Build(EventType::SeasonEvent, id); }
void EventEntryHudView::CreateHopscotchHudEntry(const std::string& id) { Build(EventType::Hopscotch, id); }
void EventEntryHudView::CreateSignHudEntry(const std::string& id) { Build(EventType::Sign, id); }
void EventEntryHudView::CreateArmRaceHudEntry(const std::string& id) { Build(EventType::ArmsRace, id); }

void EventEntryHudView::Build(EventType type, const std::string& id) {
    const std::string key = EventView::GetId(type, id);
    // Kinds differ when the key is already held. Event draws and arms races stop at once. For a
    // live entry, a season event stops, while the others refresh their red mark if their row has a
    // function for it. If the node is gone, hopscotch and sign stop, and scheduled and season
    // events are built anew.
    if (auto it = _entries.find(key); it != _entries.end()) {
        if (type == EventType::EventDraw || type == EventType::ArmsRace) return;
        if (EventEntryButton* entry = it->second.Get()) {
            if (type == EventType::SeasonEvent) return;
            auto row = EntryRows.find(type);
            if (row != EntryRows.end() && row->second.RefreshRed) row->second.RefreshRed(*entry, id);
            return;
        }
        if (type == EventType::Hopscotch || type == EventType::Sign) return;
        _entries.erase(it);
        // Arrive appends the key again, so leaving the old one here would give the entry two
        // places in the carousel.
        std::erase(_carousel, key);
    }
    const std::optional<std::string> path = EntryTemplate(type, id);
    if (!path || path->empty()) return;
    // The key is not held until the template arrives. By then the view may be gone or the load may
    // have failed, and both end without an entry.
    AssetBundleManager::LoadAsync<engine::Template>(
        *path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<EventEntryHudView>(this), type, id](const std::string&, const engine::Template* loaded) {
                if (EventEntryHudView* hud = self.Get(); hud && loaded) hud->Arrive(type, id, *loaded);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void EventEntryHudView::Arrive(EventType type, const std::string& id, const engine::Template& loaded) {
    const std::string key = EventView::GetId(type, id);
    // Two checks found the event before its template came: the first arrival holds the key.
    if (Entry(key)) return;
    engine::Node* content = Content.Get();
    if (!content) return;
    engine::Node* node = GetEngine()->Instantiate(loaded, content, key);
    // The node stays hidden until CarouselTurn reaches it. With OpenCarousel off that does not
    // happen, so an entry built then remains hidden.
    node->SetActive(false);
    node->Rect().SetLocalPosition({0, 0, 0});
    node->Rect().localScale = {1.0f, 1.0f, 1.0f};
    EventEntryButton* entry = node->GetComponent<EventEntryButton>();
    auto row = EntryRows.find(type);
    // Nothing has been stored under the key yet, so destroying the node is enough, and a later
    // check may start the build over.
    if (!entry || row == EntryRows.end() || !row->second.SetData) {
        engine::Log::Error("EventEntryHudView: no entry component or entry row for " + key + "; no entry");
        GetEngine()->Destroy(node);
        return;
    }
    // SetData receives this view and can ask for the removal of the very entry it is filling. The
    // key is not in _entries at that point, so Remove can just raise the flag, which is read once
    // SetData returns.
    _settingUp = key;
    _removedWhileSettingUp = false;
    row->second.SetData(*entry, id, *this);
    entry->SetId(type, id);
    _settingUp.clear();
    if (_removedWhileSettingUp) {
        // Its countdown had already ended: the event is over and gets no entry.
        GetEngine()->Destroy(node);
        return;
    }
    _entries[key] = engine::Ref<EventEntryButton>(entry);
    _carousel.push_back(key);
    // Shows an entry right away if none has been shown yet; otherwise the new one waits for its
    // turn.
    StartCarousel();
}

void EventEntryHudView::ClearEventDrawHudEntry(const std::string& id, EventType type) {
    Remove(EventView::GetId(type, id), true);
}

void EventEntryHudView::ClearScheduledTaskHudEntry(const std::string& id) {
    Remove(EventView::GetId(EventType::ScheduledTask, id), false);
}

void EventEntryHudView::ScheduledTaskExpire(const std::string& id) {
    Remove(EventView::GetId(EventType::ScheduledTask, id), false);
}

// The entry pointer is taken before the erase, which makes the iterator invalid. With turn false
// nothing replaces a removed entry until the next timed turn; with turn true the carousel moves on
// at once.
void EventEntryHudView::Remove(const std::string& key, bool turn) {
    if (key == _settingUp) _removedWhileSettingUp = true;
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    EventEntryButton* entry = it->second.Get();
    _entries.erase(it);
    std::erase(_carousel, key);
    if (entry) GetEngine()->Destroy(entry->GetNode());
    if (turn) CarouselTurn();
}

// Null means either an unknown key or an entry whose node is gone. Build has to tell the two apart
// and so searches _entries itself.
EventEntryButton* EventEntryHudView::Entry(const std::string& key) const {
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : it->second.Get();
}

void EventEntryHudView::StartCarousel() {
    if (!_entryShown) CarouselTurn();
}

// The index must lie within _carousel, which CarouselTurn checks; a key whose node is gone is
// passed over.
void EventEntryHudView::SetEntryShown(size_t index, bool shown) {
    if (EventEntryButton* entry = Entry(_carousel[index])) entry->GetNode()->SetActive(shown);
}

void EventEntryHudView::CarouselTurn() {
    if (!OpenCarousel || _carousel.empty()) return;
    _entryShown = true;
    const auto size = static_cast<int32_t>(_carousel.size());
    // The list may have shrunk since the last turn, so the old index is tested before it is used.
    if (_carouselIndex >= 0 && _carouselIndex < size) SetEntryShown(static_cast<size_t>(_carouselIndex), false);
    // Moves on by one and wraps: with three entries, index 1 gives 2 and index 2 gives 0. A
    // negative index starts at 0. With a single entry the index stays 0, and the entry is hidden
    // and shown again within the same call.
    _carouselIndex = _carouselIndex + 1 >= size || _carouselIndex < 0 ? 0 : _carouselIndex + 1;
    SetEntryShown(static_cast<size_t>(_carouselIndex), true);
}

void EventEntryHudView::OnEndOfFrame() {
    engine::Engine* engine = GetEngine();
    // The clock restarts just on timed turns. An entry shown by StartCarousel or Remove may
    // therefore stay for less than a full CarouselInterval.
    if (!engine || engine->Time() - _carouselTime < CarouselInterval) return;
    _carouselTime = engine->Time();
    CarouselTurn();
}

int32_t EventEntryHudView::GetOrder(const EventOpenRules::OpenEvent& event) {
    return EventOpenRules::GetOrder(event.Type, event.Id, &_loggedOrders);
}

void EventEntryHudView::RegisterType() {
    using T = EventEntryHudView;
    EventEntryButton::RegisterType();
    ScheduledTaskHudEntry::RegisterType();
    EventDrawHudEnter::RegisterType();
    TraceEventEnter::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    // The name must be registered just once, so a repeated call ends here.
    if (registry.Find("EventEntryHudView")) return;
    // The end-of-frame phase is what drives OnEndOfFrame, and with it the timed turns of the
    // carousel.
    auto& type = registry.Register<T>("EventEntryHudView", engine::PhaseEndOfFrame);
    engine::AddField(type, "OpenCarousel", &T::OpenCarousel);
    engine::AddField(type, "SingleEntry", &T::SingleEntry);
    engine::AddField(type, "CheckInterval", &T::CheckInterval);
    engine::AddField(type, "CarouselInterval", &T::CarouselInterval);
    engine::AddField(type, "Content", &T::Content);
}
