#pragma once
// What the mission hub's pages and screens share: the clock, the device's stored marks, the design records
// they read and the small drawing steps they repeat.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/CommonModelViewBase.h"

class AllianceData;
class GdsAllianceChest;
class GdsAllianceMissionSetting;
class GdsScheduledSubTask;
class ShowTimeText;
class UserData;
class Yield;
struct UserAllianceMissionData;

namespace alliance_mission {

inline constexpr const char* SettingId = "1";
inline constexpr const char* ActivityNewKey = "AllianceMissionActivityNew";
inline constexpr const char* TaskTimeKey = "AllianceMissionTaskTime";
inline constexpr const char* PopupTimeKey = "AllianceMissionPopupUpTime";

// The server time in seconds.
int64_t Now();
std::string StoredText(std::string_view key, std::string_view fallback);
void StoreText(std::string_view key, std::string_view value);

std::shared_ptr<UserData> User();
std::shared_ptr<AllianceData> Alliance();
// The player's mission record; null without a player.
const UserAllianceMissionData* PlayerMission();

const GdsAllianceMissionSetting* Setting();
const GdsScheduledSubTask* Task(const std::string& id);
const GdsAllianceChest* Chest(const std::string& id);
// The chest ids of a group; empty for an unknown group.
std::vector<std::string> ChestList(const std::string& groupId);
// The points of the alliance-mission-point rewards among the rewards.
int32_t MissionPoints(const std::shared_ptr<Yield>& rewards);
// part / whole as a bar value in [0, 1]; a whole of 0 or less reads as a full bar.
float Ratio(double part, double whole);

// The icon's sprite on the image, which shows only when there is an icon.
void ShowIcon(const engine::Ref<engine::Image>& image, const std::string& address, engine::Object* owner);
// A countdown of `seconds` on the timer, running `end` at zero.
void CountDown(const engine::Ref<ShowTimeText>& timer, int64_t seconds, std::function<void()> end);
// The activity's countdown: "ui_event_ended_cd" to the end while from < now < end, else
// "ui_seasonevent_start_cd" to the next activity while it is still ahead, else nothing; atZero runs at its end.
void ActivityCountDown(const engine::Ref<engine::Text>& label, const engine::Ref<ShowTimeText>& timer, int64_t from,
                       int64_t end, int64_t next, std::function<void()> atZero);
// The countdown to the next activity alone; false, with nothing shown, once the next activity has come.
bool NextActivityCountDown(const engine::Ref<engine::Text>& label, const engine::Ref<ShowTimeText>& timer,
                           int64_t next, std::function<void()> atZero);
// "{0}/{1}".
std::string Fraction(int64_t a, int64_t b);

// Sends "refresh_alliance_task" without cost.
void FetchTasks();
// Sends "get_alliance_mission_info".
void FetchInfo();

}  // namespace alliance_mission

// A page's model view: ready once its page has given it data, until the page is hidden again.
class AllianceMissionPageModelView : public CommonModelViewBase {
public:
    void Deactivate() override {
        CommonModelViewBase::Deactivate();
        _dataReady = false;
    }
};
