/*
 * Gives the mission pages their shared helpers: the current player and alliance, lookups in the
 * game tables, small stored texts, countdowns and the two fetches. Absent data is answered with a
 * null pointer, an empty list or a fallback, so a page can be drawn before everything has loaded.
 * Time comparisons use the server clock through Now, as the mission's times do.
 */
#include "features/alliance/missions/AllianceMissionPages.h"

#include <algorithm>

#include "features/alliance/missions/AllianceMissionCommands.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/alliance/GdsAllianceMission.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace alliance_mission {

int64_t Now() { return Foundation::Utility::GetServerTimeStamp(); }

std::string StoredText(std::string_view key, std::string_view fallback) {
    engine::Settings* settings = engine::Engine::CurrentSettings();
    return settings ? settings->GetString(key, fallback) : std::string(fallback);
}

// Without settings the value is dropped, and StoredText goes on returning its fallback.
void StoreText(std::string_view key, std::string_view value) {
    if (engine::Settings* settings = engine::Engine::CurrentSettings()) settings->SetString(key, value);
}

std::shared_ptr<UserData> User() { return UserDataUpdateManager::UserDataInstance; }
std::shared_ptr<AllianceData> Alliance() { return UserDataUpdateManager::AllianceInstance; }

// The pointer is borrowed from the player's record. A refresh reply replaces that record, so fetch
// it anew for each use instead of keeping it across a request.
const UserAllianceMissionData* PlayerMission() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->AllianceMissionData.get() : nullptr;
}

const GdsAllianceMissionSetting* Setting() {
    return OptionalRecord(GdsManager::IdAllianceMissionSettingDictionary, SettingId);
}

const GdsScheduledSubTask* Task(const std::string& id) {
    // An empty id means no task is set, so it gives null without a lookup.
    return id.empty() ? nullptr : OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
}

const GdsAllianceChest* Chest(const std::string& id) {
    return id.empty() ? nullptr : OptionalRecord(GdsManager::IdAllianceChestDictionary, id);
}

std::vector<std::string> ChestList(const std::string& groupId) {
    const GdsAllianceChestGroup* group =
        groupId.empty() ? nullptr : OptionalRecord(GdsManager::IdAllianceChestGroupDictionary, groupId);
    // The list is returned as a copy; an empty or unknown group gives an empty one.
    return group ? group->ChestList : std::vector<std::string>{};
}

// Only mission point items count: rewards of 10 points, a hero and 5 points give 15.
int32_t MissionPoints(const std::shared_ptr<Yield>& rewards) {
    int32_t points = 0;
    if (!rewards) return points;
    for (const auto& item : rewards->Items)
        if (const auto* mission = dynamic_cast<const YieldItemAllianceMissionPoint*>(item.get()))
            points += mission->Point;
    return points;
}

float Ratio(double part, double whole) {
    // A target of zero or less counts as reached and also avoids the division. Otherwise 3 of 4
    // gives 0.75 and 5 of 4 is held at 1.
    if (whole <= 0) return 1.0f;
    return static_cast<float>(std::clamp(part / whole, 0.0, 1.0));
}

void ShowIcon(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner) {
    engine::Image* shown = image.Get();
    if (!shown) return;
    // An image without an address is hidden, so a reused row does not show the icon of its former
    // content.
    shown->GetNode()->SetActive(!address.empty());
    if (address.empty()) return;
    // The callback keeps a reference, not the raw pointer, because the sprite may arrive after the
    // image is gone.
    engine::Ref<engine::Image> ref = image;
    GetSpriteUtil::GetSpriteAsync(
        address, [ref](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(ref, sprite); },
        owner);
}

void CountDown(const engine::Ref<ShowTimeText>& timer, int64_t seconds, std::function<void()> end) {
    // Without a timer the end callback is discarded and will not run, so it must not carry work
    // that has to happen.
    if (ShowTimeText* text = timer.Get()) text->SetTime(seconds, true, std::move(end), false);
}

void ActivityCountDown(const engine::Ref<engine::Text>& label, const engine::Ref<ShowTimeText>& timer, int64_t from,
                       int64_t end, int64_t next, std::function<void()> atZero) {
    const int64_t now = Now();
    // For from 100, end 200 and next 300, time 150 counts down 50 to the end, and time 250 counts
    // down 50 to the next start. Both bounds are exclusive, as in InActivity.
    if (from < now && now < end) {
        Utility::SetTextContent(label, I18N::GetString("ui_event_ended_cd"));
        CountDown(timer, end - now, std::move(atZero));
        return;
    }
    NextActivityCountDown(label, timer, next, std::move(atZero));
}

bool NextActivityCountDown(const engine::Ref<engine::Text>& label, const engine::Ref<ShowTimeText>& timer,
                           int64_t next, std::function<void()> atZero) {
    const int64_t now = Now();
    // False means that the next start is not ahead; the label and the timer then keep what they
    // showed, and atZero is not set.
    if (now >= next) return false;
    Utility::SetTextContent(label, I18N::GetString("ui_seasonevent_start_cd"));
    CountDown(timer, next - now, std::move(atZero));
    return true;
}

std::string Fraction(int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// Passing false makes this a free fetch, which is why the cost may be null: it is read only for a
// paid refresh.
void FetchTasks() {
    if (std::shared_ptr<UserData> user = User())
        std::make_shared<RefreshAllianceTaskCommand>(Now(), user, false, nullptr)->Execute();
}

void FetchInfo() {
    if (std::shared_ptr<AllianceData> alliance = Alliance())
        std::make_shared<GetAllianceMissionInfoCommand>(Now(), alliance)->Execute();
}

}  // namespace alliance_mission
