#pragma once
// Text keys of the weekdays and the keys of the stored once-per-week dialogue flags, shared by the weekday
// screen and the daily stage list. The province entered last and its weekday outlive the soft reload.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/records/campaign/GdsQuestSet.h"

class GdsProvince;
struct PlayerQuestSetDaily;

class DailyQuestViewHelper {
public:
    // The number in each weekday's text key, indexed by WeekEnum: Monday to Friday 1 to 5, the weekend 8.
    static constexpr std::array<int32_t, 6> WeekEnum2ViewIndex = {1, 2, 3, 4, 5, 8};
    static constexpr std::string_view DailyQuestDramaKeyBegin = "daily_quest_begin_";
    static constexpr std::string_view DailyQuestDramaKeyComplete = "daily_quest_complete_";

    // The province whose stage list was last opened with a province, and the weekday then; written by the
    // daily stage list. Kept by id: the soft reload reloads the design tables, which a record pointer would
    // not outlive.
    static inline std::string LastEnterProvinceId;
    static inline WeekEnum LastWeekEnum = WeekEnum::Monday;

    static void SetLastEnterProvince(const GdsProvince& province, WeekEnum weekEnum);
    // The record of LastEnterProvinceId in the tables loaded now; null when none was entered or it is gone.
    static const GdsProvince* LastEnterProvince();

    // "weekday_" + the weekday's view index; empty for a value outside Monday to Weekends.
    static std::string GetWeekEnumViewKey(WeekEnum weekEnum);
    // The key of the held player's current weekday; empty without a player.
    static std::string CurrWeekEnumViewKey();
    // The flag keys of a province for the current daily set and week.
    static std::string GetDramaKeyBegin(const GdsProvince& province);
    static std::string GetDramaKeyComplete(const GdsProvince& province);

    // The stage is recorded in the daily set at a state other than None (cleared this week).
    static bool IsStageDefeated(const PlayerQuestSetDaily* set, const std::string& stageId);
    // The province's unlock level at the stage's index is at least 1 and above the player's level; a stage past
    // the level list needs none.
    static bool IsStageLockedByLevel(const GdsProvince& province, size_t index, int32_t playerLevel);

private:
    // Daily set id + "_" + open weeks + "_" + province id; the set id is empty without a current set.
    static std::string DramaKey(const GdsProvince& province);
};
