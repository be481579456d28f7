/*
 * Turns trigger events into actions: opening or popping up one-time packages, sending tracking
 * events and unlocking achievements. The Init methods walk the design tables and register records
 * with NewMessenger, each carrying a design id as its info text. On delivery the matching Check
 * method looks the entry up again by that id, tests its trigger and conditions, and acts through
 * Hooks. Four static maps keep copies of the registered records for later removal. Hooks may be
 * unset, and the default then depends on the step: some let it pass, others stop it.
 */
#include "foundation/messenger/NewMessengerManager.h"

#include "base/Exceptions.h"
#include "gamedata/records/campaign/GdsAchievement.h"
#include "gamedata/records/events/GdsPrizeSchedule.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"

// Each map holds, by design id, a copy of the record given to the bus. The copy is needed for
// removal: records are compared by the identity of their type list and handler, so one built
// afresh would not be found.
StringMap<ListenerInfo> NewMessengerManager::OneTimePackageListenerInfos;
StringMap<ListenerInfo> NewMessengerManager::OtpPopupListenerInfos;
StringMap<ListenerInfo> NewMessengerManager::TrackEventListenerInfos;
StringMap<ListenerInfo> NewMessengerManager::AchievementListenerInfos;

namespace {

using Hooks = NewMessengerManager::Hooks;

bool Guiding() { return Hooks::IsGuiding && Hooks::IsGuiding(); }

std::shared_ptr<BaseModelObject> Player() { return Hooks::UserData ? Hooks::UserData() : nullptr; }

// A missing cost sets no condition.
bool CostPasses(const std::shared_ptr<Cost>& cost) {
    if (!cost) return true;
    const std::shared_ptr<BaseModelObject> user = Player();
    // Zero is the result that means the cost is met. The user is null when no UserData hook is
    // set.
    return cost->Check(user.get(), nullptr) == 0;
}

// An entry without a trigger accepts no event, whereas an entry without a cost is not held back by
// one.
bool Accepts(const std::shared_ptr<PlayerTriggerEvent>& trigger, const BaseTriggerEventItem& item) {
    return trigger && trigger->CheckTriggerEvent(item);
}

// An entry without a trigger gets an empty list, not a null one: its record is kept in the map but
// is registered under no type.
std::shared_ptr<const std::vector<std::string>> TypesOf(const std::shared_ptr<PlayerTriggerEvent>& trigger) {
    return std::make_shared<const std::vector<std::string>>(trigger ? trigger->EventTypes : std::vector<std::string>());
}

// The record of a design table; an id it lacks, or a table not loaded, raises the lookup error.
template <class T>
const T& DesignRecord(const std::unique_ptr<GdsDataDictionary<T>>& table, const std::string& id) {
    if (!table) throw KeyNotFoundException(GdsNotFoundMessage(id));
    const T* record = table->Item(id);
    if (!record) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return *record;
}

const GdsOneTimePackage& PackageRecord(const std::string& id) {
    const std::shared_ptr<GdsOneTimePackage>* found = GdsManager::IdOneTimePackageDictionary.get(id);
    // Covers both an id that is absent and an id whose record is null, so callers can use the
    // returned reference without a check.
    if (!found || !*found) throw KeyNotFoundException(GdsNotFoundMessage(id));
    return **found;
}

// Registers a listener under id, in place of the one kept there before, so a second initialisation does not
// deliver twice.
void Keep(StringMap<ListenerInfo>& kept, const std::string& id, ListenerInfo listener) {
    // The old record must leave the bus before the map entry is overwritten; afterwards nothing
    // would be left to find it by.
    if (auto it = kept.find(id); it != kept.end()) NewMessenger::RemoveListener(it->second);
    NewMessenger::AddListener(listener);
    // Moved only now, after the bus has taken its own copy.
    kept.insert_or_assign(id, std::move(listener));
}

// Only the bus forgets the record; the map entry stays. A second call then finds nothing to
// remove, and a later Keep under the same id replaces the entry.
void Unregister(const StringMap<ListenerInfo>& kept, const std::string& id) {
    if (auto it = kept.find(id); it != kept.end()) NewMessenger::RemoveListener(it->second);
}

// Maps a tracking parameter to the key under which the event item carries its value. A value
// outside these five throws, and through CheckTrackEvent the error reaches whoever posted the
// event.
std::string_view ExtraKeyOf(TrackTypeEnum type) {
    switch (type) {
        case TrackTypeEnum::AfLevel:
            return ExtraTriggerEventKey::PlayerLevel;
        case TrackTypeEnum::AfPrice:
            return ExtraTriggerEventKey::ChargePrice;
        case TrackTypeEnum::AfSku:
            return ExtraTriggerEventKey::ChargeSku;
        case TrackTypeEnum::AfCurrency:
            return ExtraTriggerEventKey::ChargeCurrency;
        case TrackTypeEnum::AfRevenue:
            return ExtraTriggerEventKey::ChargeRevenue;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "typeEnum");
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : ",") + text;
    return out;
}

}  // namespace

int64_t NewMessengerManager::CurrentTime() { return Hooks::CurrentTime ? Hooks::CurrentTime() : 0; }

// Tracking needs only its design table, so it can start before login. Package listeners depend on
// what the player holds and wait for InitAfterLogin. Achievements are in neither step and have
// InitAchievementEvents.
void NewMessengerManager::InitBeforeLogin() { InitAllTrackEventHandler(); }

void NewMessengerManager::InitAfterLogin() { InitAllOneTimePackageHandler(); }

void NewMessengerManager::InitAllTrackEventHandler() {
    // The old listeners go first, even if the table turns out to be missing, so none is left
    // pointing at an id that can no longer be looked up.
    for (const auto& [id, listener] : TrackEventListenerInfos) NewMessenger::RemoveListener(listener);
    TrackEventListenerInfos.clear();
    if (!GdsManager::IdTrackEventDictionary) return;
    for (const auto& [id, record] : *GdsManager::IdTrackEventDictionary)
        if (record) AddTrackEventHandler(*record);
}

void NewMessengerManager::AddTrackEventHandler(const GdsTrackEvent& gdsTrackEvent) {
    Keep(TrackEventListenerInfos, gdsTrackEvent.Id,
         ListenerInfo{gdsTrackEvent.Id, TypesOf(gdsTrackEvent.TriggerEvent), &CheckTrackEvent});
}

void NewMessengerManager::RemoveTrackEventHandler(const std::string& trackEventId) {
    Unregister(TrackEventListenerInfos, trackEventId);
}

void NewMessengerManager::InitAllOneTimePackageHandler() {
    // A second set-up (a login without a reload between) starts from no package listener: one kept from the
    // first could name a package that is held, dropped or gone from the table by now.
    for (auto* kept : {&OneTimePackageListenerInfos, &OtpPopupListenerInfos}) {
        for (const auto& [id, listener] : *kept) NewMessenger::RemoveListener(listener);
        kept->clear();
    }
    // Without the hook no package counts as held, so the ones not removed all wait for their
    // opening trigger and none for a pop-up.
    const std::vector<std::string> held = Hooks::HeldPackageIds ? Hooks::HeldPackageIds() : std::vector<std::string>();
    auto removed = [](const std::string& id) { return Hooks::IsPackageRemoved && Hooks::IsPackageRemoved(id); };
    for (const auto& [id, record] : GdsManager::IdOneTimePackageDictionary) {
        // Here a package gets one kind of listener: held ones listen for the pop-up in the second
        // loop, the others for their opening.
        if (std::find(held.begin(), held.end(), id) != held.end() || removed(id)) continue;
        AddOtpOpenHandler(id);
    }
    for (const std::string& id : held) {
        if (removed(id)) continue;
        // A package the player still holds may have left the server's table: it cannot pop up, and the rest
        // still listen.
        if (!GdsManager::IdOneTimePackageDictionary.get(id)) {
            engine::Log::Warning("one-time package " + id + " is held but not in the package table; no pop-up");
            continue;
        }
        AddOtpPopupHandler(id);
    }
}

void NewMessengerManager::AddOtpOpenHandler(const std::string& packageId) {
    const GdsOneTimePackage& record = PackageRecord(packageId);
    // A package judged by the server gets no opening listener, so no event posted here can open
    // it.
    if (record.ServerJudge) return;
    Keep(OneTimePackageListenerInfos, packageId,
         ListenerInfo{packageId, TypesOf(record.OpenTriggerEvent), &CheckOneTimePackage});
}

void NewMessengerManager::AddOtpPopupHandler(const std::string& packageId) {
    const GdsOneTimePackage& record = PackageRecord(packageId);
    Keep(OtpPopupListenerInfos, packageId, ListenerInfo{packageId, TypesOf(record.PopupTriggerEvent), &CheckOtpPopup});
}

void NewMessengerManager::RemoveCreateOneTimePackageHandler(const std::string& packageId) {
    Unregister(OneTimePackageListenerInfos, packageId);
}

void NewMessengerManager::RemovePopupOtpHandler(const std::string& packageId) {
    Unregister(OtpPopupListenerInfos, packageId);
}

// The info text is the package id. The trigger is tested before the requirements hook is asked, so
// events that do not match cost only a lookup.
void NewMessengerManager::CheckOneTimePackage(const BaseTriggerEventItem& eventMessageInfo, const std::string& info) {
    if (Guiding()) return;
    const GdsOneTimePackage& record = PackageRecord(info);
    if (!Accepts(record.OpenTriggerEvent, eventMessageInfo)) return;
    // Read once, so that the requirements and the opening are judged at the same moment.
    const int64_t time = CurrentTime();
    // A missing requirements hook counts as a refusal: nothing is opened unchecked.
    if (!Hooks::CheckOneTimePackageRequirements || !Hooks::CheckOneTimePackageRequirements(time, &record)) return;
    if (Hooks::OpenOneTimePackage) Hooks::OpenOneTimePackage(time, info);
}

void NewMessengerManager::CheckOtpPopup(const BaseTriggerEventItem& eventMessageInfo, const std::string& info) {
    if (Guiding()) return;
    const GdsOneTimePackage& record = PackageRecord(info);
    if (!Accepts(record.PopupTriggerEvent, eventMessageInfo)) return;
    const int64_t time = CurrentTime();
    if (!Hooks::OtpPackageCheckPopup || !Hooks::OtpPackageCheckPopup(time, info)) return;
    // This hook can only veto: unset, it lets the pop-up through, while the check before it blocks
    // when unset.
    if (Hooks::IsPopupRre && Hooks::IsPopupRre(info)) return;
    if (Hooks::MarkOtpPopup) Hooks::MarkOtpPopup(time, info);
}

// Unlike the package checks, this one also runs while the player is being guided, so tracking has
// no gap there.
void NewMessengerManager::CheckTrackEvent(const BaseTriggerEventItem& eventMessageInfo, const std::string& info) {
    const GdsTrackEvent& record = DesignRecord(GdsManager::IdTrackEventDictionary, info);
    if (!Accepts(record.TriggerEvent, eventMessageInfo) || !CostPasses(record.Cost)) return;
    // Collected before the hook is looked at, so a bad parameter list raises its error even when
    // nobody receives the event.
    const nlohmann::ordered_json values = GetTrackEventParam(eventMessageInfo, info);
    if (Hooks::TrackEvent) Hooks::TrackEvent(record.EventName, values);
}

nlohmann::ordered_json NewMessengerManager::GetTrackEventParam(const BaseTriggerEventItem& eventMessageInfo,
                                                               const std::string& trackEventId) {
    const GdsTrackEvent& record = DesignRecord(GdsManager::IdTrackEventDictionary, trackEventId);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // No parameter list gives an empty object, not null.
    if (!record.TrackParam) return values;
    for (TrackTypeEnum type : *record.TrackParam) {
        const std::string key = GdsTrackEvent::GetTrackTypeEnumToStr(type);
        // Assigning to a key that exists would silently overwrite it, so a type listed twice is
        // reported as an error instead.
        if (values.contains(key))
            throw ArgumentException("An item with the same key has already been added. Key: " + key);
        const std::optional<std::string> value = GetExtraInfo(&eventMessageInfo, ExtraKeyOf(type));
        // A value the event does not carry is sent as null under its key, so the set of keys
        // depends on the design entry and not on the event.
        values[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    }
    return values;
}

std::optional<std::string> NewMessengerManager::GetExtraInfo(const BaseTriggerEventItem* eventMessageInfo,
                                                             std::string_view key) {
    if (!eventMessageInfo) return std::nullopt;
    const nlohmann::ordered_json* value = eventMessageInfo->ExtraInfo.get(key);
    if (!value || value->is_null()) return std::nullopt;
    // A string is returned bare, because dump would put quotes around it. Other values become
    // their JSON text: the number 5 gives "5" and true gives "true".
    if (value->is_string()) return value->get<std::string>();
    return value->dump();
}

void NewMessengerManager::InitAchievementEvents() {
    // The callback is registered before the loop below, which can already unlock achievements, and
    // it is registered even when the table is missing.
    if (Hooks::RegisterNativeCallback)
        Hooks::RegisterNativeCallback(std::string(AchievementUnlockCallback),
                                      [](const std::string& data) { SaveAchievementIdHandler(data); });
    for (const auto& [id, listener] : AchievementListenerInfos) NewMessenger::RemoveListener(listener);
    AchievementListenerInfos.clear();
    if (!GdsManager::IdAchievementDictionary) return;
    for (const auto& [id, record] : *GdsManager::IdAchievementDictionary) {
        if (!record) continue;
        // Without the hook nobody can tell which achievements are held, so none is registered or
        // unlocked.
        if (!Hooks::AchievementHeld || Hooks::AchievementHeld(id)) continue;
        // Tried at once: an achievement whose cost is already met is unlocked here and needs no
        // listener. One without a key for this package needs none either.
        if (CheckUploadAchievement(*record)) continue;
        auto types = TypesOf(record->TriggerEvent);
        engine::Log::Info("achievement register event info " + id + "  eventTypes:" + Joined(*types));
        Keep(AchievementListenerInfos, id, ListenerInfo{id, std::move(types), &CheckAchievementTrackEvent});
    }
}

void NewMessengerManager::CheckAchievementTrackEvent(const BaseTriggerEventItem& eventMessageInfo,
                                                     const std::string& info) {
    // Held achievements leave before the table lookup. The listener stays registered after an
    // unlock, so matching events try again until this hook reports the id as held.
    if (!Hooks::AchievementHeld || Hooks::AchievementHeld(info)) return;
    const GdsAchievement& record = DesignRecord(GdsManager::IdAchievementDictionary, info);
    if (Accepts(record.TriggerEvent, eventMessageInfo)) CheckUploadAchievement(record);
}

// The result says whether the matter is settled: false means only that the cost is not met yet and
// a listener is worth having.
bool NewMessengerManager::CheckUploadAchievement(const GdsAchievement& achievement) {
    const std::string packageName = Hooks::PackageName ? Hooks::PackageName() : std::string();
    const auto dot = packageName.rfind('.');
    // The keys are filed under the last part of the package name: "a.b.game" looks up "game", and
    // a name without a dot is used whole.
    const std::string suffix = dot == std::string::npos ? packageName : packageName.substr(dot + 1);
    const std::string* key = achievement.AchievementKeys ? achievement.AchievementKeys->get(suffix) : nullptr;
    // Also the way out when the achievement has no key map at all: waiting for an event would
    // change nothing, so the answer is true.
    if (!key) return true;
    if (!CostPasses(achievement.AchieveCost)) return false;
    engine::Log::Info("achievement unlock id " + achievement.Id + "  unlock_key:" + *key);
    if (Hooks::UnlockAchievement) Hooks::UnlockAchievement(achievement.Id, *key);
    return true;
}

void NewMessengerManager::SaveAchievementIdHandler(std::string_view message) {
    if (message.empty()) return;
    // Exceptions are switched off: malformed text gives a discarded value, which is not an object
    // and ends at the next line.
    const nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    if (!parsed.is_object()) return;
    auto id = parsed.find("achievement_id");
    // The message has to look like {"achievement_id": "a1"}; a number in place of the text is
    // ignored without an error.
    if (id == parsed.end() || !id->is_string()) return;
    const std::string achievementId = id->get<std::string>();
    if (achievementId.empty()) return;
    // An id already held is not saved again, and without the hook nothing is saved.
    if (!Hooks::AchievementHeld || Hooks::AchievementHeld(achievementId)) return;
    if (Hooks::SaveAchievement) Hooks::SaveAchievement(achievementId);
}

// Clears only the kept copies. The bus has a reset of its own, and it must be emptied too, because
// Keep cannot replace a record whose copy is gone, and the next set-up would deliver twice.
void NewMessengerManager::ResetStaticFields() {
    OneTimePackageListenerInfos.clear();
    OtpPopupListenerInfos.clear();
    TrackEventListenerInfos.clear();
    AchievementListenerInfos.clear();
}
