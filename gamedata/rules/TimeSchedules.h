#pragma once
// Time windows of timed content. Every test takes the server time from its caller. Phases and scheduled
// values are half-open: a moment belongs to the phase (window) that starts at it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class EventStatus : int32_t { NotBegin = 1, InPreview = 2, InProgressing = 3, InPreEnd = 4, End = 5 };

// Visible from ViewTimeStart, active from FightTimeStart to FightTimeEnd, gone at ViewTimeEnd.
struct EventTimeSchedule {
    int64_t ViewTimeStart = 0;
    int64_t FightTimeStart = 0;
    int64_t FightTimeEnd = 0;
    int64_t ViewTimeEnd = 0;

    EventTimeSchedule() = default;
    // "view_time_start", "fight_time_start", "fight_time_end", "view_time_end".
    explicit EventTimeSchedule(const nlohmann::ordered_json& object);

    EventStatus CheckStatus(int64_t curTime) const;
    // The first window of a list that is neither NotBegin nor End; null when there is none.
    static const EventTimeSchedule* Current(const std::vector<EventTimeSchedule>& windows, int64_t curTime);
};

// A value valid while StartTime <= time < EndTime.
class ScheduledObject {
public:
    static constexpr int32_t StartKeyIndex = 2;

    virtual ~ScheduledObject() = default;
    int64_t StartTime = 0;
    int64_t EndTime = 0;

    bool InSchedule(int64_t time) const { return StartTime <= time && time < EndTime; }

    // The first value of a list whose window holds the time; null when none does.
    template <class T>
    static std::shared_ptr<T> Current(const std::vector<std::shared_ptr<T>>& list, int64_t time) {
        for (const auto& value : list)
            if (value && value->InSchedule(time)) return value;
        return nullptr;
    }

protected:
    ScheduledObject() = default;
    // "start_time", "end_time".
    explicit ScheduledObject(const nlohmann::ordered_json& object);
};

class ScheduledSummon : public ScheduledObject {
public:
    ScheduledSummon() = default;
    explicit ScheduledSummon(const nlohmann::ordered_json& object);
    std::string Summon;  // a summon pool id
};

class ScheduledHero : public ScheduledObject {
public:
    ScheduledHero() = default;
    explicit ScheduledHero(const nlohmann::ordered_json& object);
    std::string Hero;
};

class ScheduledAdInfo : public ScheduledObject {
public:
    ScheduledAdInfo() = default;
    explicit ScheduledAdInfo(const nlohmann::ordered_json& object);
    std::string AdInfo;
};

// An icon of a HUD event button shown while _startTime <= time < _endTime (the server time's low 32 bits).
class EventButtonIcon {
public:
    EventButtonIcon() = default;
    // "icon", "key", "start", "end".
    explicit EventButtonIcon(const nlohmann::ordered_json& object);

    std::string IconPath;
    std::string TextKey;
    int32_t _startTime = 0;
    int32_t _endTime = 0;

    bool InTimeLimits(int32_t time) const { return _startTime <= time && time < _endTime; }
};

enum class GdsEnumHudButtonType : int32_t { QuestButton = 0, HeroButton = 1 };

// A HUD event button: its default icon and text, replaced while a timed icon is in force when Judge is set.
class HudButtonStyle {
public:
    HudButtonStyle() = default;
    // "button_type", "default_icon", "default_key", "judge", "time_control_icon_list".
    explicit HudButtonStyle(const nlohmann::ordered_json& object);

    GdsEnumHudButtonType HudButtonType = GdsEnumHudButtonType::QuestButton;
    std::string DefaultIconPath;
    std::string DefaultKey;
    bool Judge = false;
    std::vector<std::shared_ptr<EventButtonIcon>> TimeControlIconList;

    // The icon and text key shown at time.
    std::pair<std::string, std::string> IconAndKey(int32_t time) const;
};
