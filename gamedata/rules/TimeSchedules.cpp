/*
 * Reads time windows from JSON and tells which phase, window or icon applies at a time given by
 * the caller. The lookups scan in list order and stop at the first match, so where windows
 * overlap, position in the list decides, not the start time.
 */
#include "gamedata/rules/TimeSchedules.h"

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using namespace json_rows;

EventTimeSchedule::EventTimeSchedule(const Json& object)
    : ViewTimeStart(Int64At(object, "view_time_start")),
      FightTimeStart(Int64At(object, "fight_time_start")),
      FightTimeEnd(Int64At(object, "fight_time_end")),
      ViewTimeEnd(Int64At(object, "view_time_end")) {}

// Each test relies on the earlier ones having failed, so the four times must ascend. With 100,
// 200, 300 and 400, time 99 is NotBegin, 100 InPreview, 200 InProgressing, 300 InPreEnd and 400
// End. Two equal times make the phase between them vanish.
EventStatus EventTimeSchedule::CheckStatus(int64_t curTime) const {
    if (curTime < ViewTimeStart) return EventStatus::NotBegin;
    if (curTime < FightTimeStart) return EventStatus::InPreview;
    if (curTime < FightTimeEnd) return EventStatus::InProgressing;
    if (curTime < ViewTimeEnd) return EventStatus::InPreEnd;
    return EventStatus::End;
}

// The result points into the caller's vector and is valid only while that vector is neither
// changed nor destroyed.
const EventTimeSchedule* EventTimeSchedule::Current(const std::vector<EventTimeSchedule>& windows, int64_t curTime) {
    for (const auto& window : windows) {
        EventStatus status = window.CheckStatus(curTime);
        // Preview and pre-end also count as current, not just the fight itself.
        if (status != EventStatus::NotBegin && status != EventStatus::End) return &window;
    }
    return nullptr;
}

ScheduledObject::ScheduledObject(const Json& object)
    : StartTime(Int64At(object, "start_time")), EndTime(Int64At(object, "end_time")) {}

ScheduledSummon::ScheduledSummon(const Json& object) : ScheduledObject(object), Summon(TextAt(object, "summon")) {}
ScheduledHero::ScheduledHero(const Json& object) : ScheduledObject(object), Hero(TextAt(object, "hero")) {}
ScheduledAdInfo::ScheduledAdInfo(const Json& object) : ScheduledObject(object), AdInfo(TextAt(object, "ad_info")) {}

EventButtonIcon::EventButtonIcon(const Json& object)
    : IconPath(TextAt(object, "icon")),
      TextKey(TextAt(object, "key")),
      _startTime(Int32At(object, "start")),
      _endTime(Int32At(object, "end")) {}

HudButtonStyle::HudButtonStyle(const Json& object)
    : HudButtonType(static_cast<GdsEnumHudButtonType>(Int32At(object, "button_type"))),
      DefaultIconPath(TextAt(object, "default_icon")),
      DefaultKey(TextAt(object, "default_key")),
      Judge(BoolAt(object, "judge")) {
    // The list order is kept because IconAndKey takes the first icon in force.
    for (const auto& icon : ArrayAt(object, "time_control_icon_list"))
        TimeControlIconList.push_back(std::make_shared<EventButtonIcon>(icon));
}

std::pair<std::string, std::string> HudButtonStyle::IconAndKey(int32_t time) const {
    // With Judge off, the timed icons are ignored even while one is in force. With it on, an icon
    // running from 100 to 200 is shown at 199, and at 200 the defaults return.
    if (Judge) {
        for (const auto& icon : TimeControlIconList)
            if (icon && icon->InTimeLimits(time)) return {icon->IconPath, icon->TextKey};
    }
    return {DefaultIconPath, DefaultKey};
}
