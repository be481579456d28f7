/*
 * Draws season events on the HUD: a strip of entries with countdowns, a carousel entry that
 * reports its own expiry, and a red dot. The strip's Refresh requests one template per fitting
 * event, and Arrive turns each loaded template into an entry and hands it the event's id and kind.
 * The callbacks hold engine::Ref handles and look the component up again when they run, so a
 * component that is gone is skipped. Click listeners are bound on enabling and released on
 * disabling through a stored token, where 0 means none is bound.
 */
#include "features/events/seasonevent/SeasonEventHudViews.h"

#include <memory>
#include <span>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/seasonevent/SeasonEventPopupView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

// ---- the strip ----

void SeasonEventHudView::OnStart() {
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(
        std::span<const UserDataChangeTypeEnum>(UserDataCommandTypeEnums.data(), UserDataCommandTypeEnums.size()));
}

void SeasonEventHudView::Refresh() {
    ViewHelper::DespawnAll(&_entryList);
    // Raised before the early return below, so loads still under way from an earlier refresh are
    // dropped even when guiding keeps this one from requesting anything.
    const uint64_t request = ++_request;
    if (TutorialManager::IsGuiding) return;
    // Checked ahead of the loop, so a wrong kind throws even when the player has no events. The
    // old entries are already gone by then.
    if (EntryType != EventEntryEnum::Notice && EntryType != EventEntryEnum::Event)
        throw ArgumentOutOfRangeException("The entry kind is out of the range of valid values.", "EntryType");
    for (const SeasonEvent& event : ModelView().SeasonEventList) {
        const GdsSeasonEvent* design = OptionalRecord(GdsManager::IdSeasonEventDictionary, event.Id);
        if (!design) continue;
        std::string path;
        // An Event strip shows three phases, a Notice strip just the running one: an event in
        // InPreEnd gets an entry in the first and none in the second.
        if (EntryType == EventEntryEnum::Event) {
            if (event.Status == EventStatus::InPreview || event.Status == EventStatus::InProgressing ||
                event.Status == EventStatus::InPreEnd)
                path = design->EventEntry;
        } else if (event.Status == EventStatus::InProgressing) {
            path = design->NoticeEntry;
        }
        // Empty when the phase does not fit the strip's kind, or when the design record names no
        // template for it.
        if (path.empty()) continue;
        AssetBundleManager::LoadAsync<engine::Template>(
            path,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<SeasonEventHudView>(this), request, id = event.Id](
                    const std::string&, const engine::Template* loaded) {
                    // The id and request number were captured by value, as the event list may have
                    // been rebuilt by the time the template is here. A failed load passes null and
                    // adds no entry.
                    if (SeasonEventHudView* strip = self.Get(); strip && loaded) strip->Arrive(request, id, *loaded);
                }),
            this);
    }
}

// Entries join _entryList as their templates arrive, so its order can differ from that of
// SeasonEventList.
void SeasonEventHudView::Arrive(uint64_t request, const std::string& id, const engine::Template& loaded) {
    if (request != _request) return;
    engine::Node* made = ViewHelper::InstantiateTemplate(loaded, Content.Get());
    if (!made) return;
    made->Rect().SetLocalPosition({0, 0, 0});
    made->Rect().localScale = {1.0f, 1.0f, 1.0f};
    SeasonEventEntryView* entry = made->GetComponent<SeasonEventEntryView>();
    if (!entry) {
        engine::Log::Error("SeasonEventHudView: the entry template of " + id + " holds no SeasonEventEntryView");
        // The node must go back here: it never enters _entryList, so the DespawnAll of the next
        // refresh would not reach it.
        ViewHelper::Despawn(made);
        return;
    }
    entry->SetData(id, EntryType);
    _entryList.emplace_back(entry);
}

void SeasonEventHudView::RegisterType() {
    using engine::AddField;
    using T = SeasonEventHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A name already registered ends the call, so calling this again changes nothing.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "Content", &T::Content);
    AddField(type, "UserDataCommandTypeEnums", &T::UserDataCommandTypeEnums);
    AddField(type, "EntryType", &T::EntryType);
}

// ---- one entry of the strip ----

void SeasonEventEntryView::SetData(const std::string& id, EventEntryEnum eventEnum) {
    // The kind goes first because setting it raises no notice, while SetId announces a change;
    // whatever reacts to that finds the new kind in place.
    ModelView().EventEnum = eventEnum;
    ModelView().SetId(id);
}

void SeasonEventEntryView::Refresh() {
    const SeasonEventEntryModelView& model = ModelView();
    const int64_t now = UserDataUpdateManager::Time;
    // Stays 0 for NotBegin and End. Otherwise it runs to the next boundary of the window: in
    // progress, with FightTimeEnd 4600 and now 1000, it is 3600.
    int64_t seconds = 0;
    switch (model.Status) {
        case EventStatus::InPreview: seconds = base::WrapSub(model.FightTimeStart, now); break;
        case EventStatus::InProgressing: seconds = base::WrapSub(model.FightTimeEnd, now); break;
        case EventStatus::InPreEnd: seconds = base::WrapSub(model.ViewTimeEnd, now); break;
        default: break;
    }
    if (::ShowTimeText* time = CountDown.Get()) time->SetTime(seconds, true, nullptr, false);
}

void SeasonEventEntryView::OnClick() {
    auto param = std::make_shared<SeasonEventPopupView::ViewParam>();
    param->Id = ModelView().Id();
    param->EventEnum = ModelView().EventEnum;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(SeasonEventPopupView::Name, param);
}

void SeasonEventEntryView::OnEnable() {
    ViewBase<SeasonEventEntryModelView>::OnEnable();
    // The check keeps a second enable from adding another listener; OnDisable sets the token to 0,
    // so the next enable binds again.
    if (!_click)
        _click = Utility::AddButtonClickListener(ClickBtn, [self = engine::Ref<SeasonEventEntryView>(this)] {
            if (SeasonEventEntryView* entry = self.Get()) entry->OnClick();
        });
}

void SeasonEventEntryView::OnDisable() {
    if (_click) Utility::RemoveButtonClickListener(ClickBtn, _click);
    _click = 0;
    ViewBase<SeasonEventEntryModelView>::OnDisable();
}

void SeasonEventEntryView::RegisterType() {
    using T = SeasonEventEntryView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseEndOfFrame);
    engine::AddField(type, "ClickBtn", &T::ClickBtn);
    engine::AddField(type, "CountDown", &T::CountDown);
}

// ---- the carousel entry ----

void SeasonEventHudEntry::SetData(const std::string& scheduledTaskId, EventEntryHudView& eventEntryHudView) {
    _scheduledTaskId = scheduledTaskId;
    _eventEntryHudView = engine::Ref<EventEntryHudView>(&eventEntryHudView);
    StartCountdown();
}

void SeasonEventHudEntry::StartCountdown() {
    // The window is looked up in the design table and not in the player's events, so the countdown
    // does not depend on the player holding the event.
    const GdsSeasonEvent* design = OptionalRecord(GdsManager::IdSeasonEventDictionary, _scheduledTaskId);
    const int64_t now = UserDataUpdateManager::Time;
    EventTimeSchedule window;
    int32_t status = 0;
    if (design) design->InTime(now, window, status);
    // No open window reads as an all-zero one: the countdown ends at once.
    if (::ShowTimeText* time = ShowTimeText.Get())
        time->SetTime(base::WrapSub(window.FightTimeEnd, now), true,
                      [self = engine::Ref<SeasonEventHudEntry>(this)] {
                          if (SeasonEventHudEntry* entry = self.Get()) entry->ScheduledExpire();
                      },
                      false);
}

void SeasonEventHudEntry::ScheduledExpire() {
    // The panel is known once SetData has run; if it has gone before the countdown ends, there is
    // nothing to remove the entry from.
    if (EventEntryHudView* hud = _eventEntryHudView.Get())
        hud->ClearEventDrawHudEntry(_scheduledTaskId, EventType::SeasonEvent);
}

void SeasonEventHudEntry::OnEnable() {
    // Releases a listener still bound before a new token overwrites the old one, which could then
    // no longer be removed.
    Unbind();
    // On an enable before SetData the id is empty and no countdown starts; SetData starts it
    // itself. Later enables start it afresh from the current time.
    if (!_scheduledTaskId.empty()) StartCountdown();
    _click = Utility::AddButtonClickListener(EnterButton, [self = engine::Ref<SeasonEventHudEntry>(this)] {
        if (SeasonEventHudEntry* entry = self.Get()) entry->ButtonClick();
    });
}

void SeasonEventHudEntry::OnDisable() { Unbind(); }
void SeasonEventHudEntry::OnDestroy() { Unbind(); }

// Setting the token to 0 makes a repeated call do nothing, which OnDisable followed by OnDestroy
// relies on.
void SeasonEventHudEntry::Unbind() {
    if (_click) Utility::RemoveButtonClickListener(EnterButton, _click);
    _click = 0;
}

void SeasonEventHudEntry::RegisterType() {
    using T = SeasonEventHudEntry;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    engine::AddField(type, "EnterButton", &T::EnterButton);
    engine::AddField(type, "ShowTimeText", &T::ShowTimeText);
}

// ---- the equipment exchange's red dot ----

void SeasonEventEquipExchangeRedPoint::OnEnable() {
    if (!RedPointObject.Get()) return;
    // Hidden first, so the early return and a search without a hit both leave the dot off. The
    // state is worked out on enabling.
    Utility::SetActive(RedPointObject, false);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->EquipmentUpEvents) return;
    for (const auto& [id, exchange] : *user->EquipmentUpEvents)
        if (exchange && exchange->RemainTimes > 0) {
            Utility::SetActive(RedPointObject, true);
            return;
        }
}

void SeasonEventEquipExchangeRedPoint::RegisterType() {
    using T = SeasonEventEquipExchangeRedPoint;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    engine::AddField(type, "RedPointObject", &T::RedPointObject);
}
