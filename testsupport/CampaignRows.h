#pragma once
// JSON rows of the campaign, quest and event tables that the player state's progress queries read: seasons,
// provinces, romances, quest sets, daily quest sets, season events and special quests. Each row carries the
// keys its record requires; tests change further keys on the returned row.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

using Texts = std::vector<std::string>;

nlohmann::ordered_json SeasonRow(const std::string& id, const Texts& provinces);
// A province of the stages lasting durationTime seconds, with its daily-quest reward icons.
nlohmann::ordered_json ProvinceRow(const std::string& id, const Texts& stages, int32_t durationTime = 0,
                                   const Texts& dailyQuestIcons = {});
// A battle layout with the given enemy monsters and boss ids (a story stage has neither).
nlohmann::ordered_json BattleLayoutRow(const std::string& id, const Texts& monsters, const Texts& bosses = {});
nlohmann::ordered_json RomanceRow(const std::string& id, const std::string& chapter, int32_t order);
// A quest set of the given type (0 normal, 1 trial of legends) over its easy provinces; no normal or hard list.
nlohmann::ordered_json QuestSetRow(const std::string& id, int64_t startTime, int64_t interval, const Texts& easy,
                                   int32_t type = 0);
// A daily quest set [startTime, endTime) with one entry per week type, each listing its province groups.
nlohmann::ordered_json DailyQuestSetRow(const std::string& id, int64_t startTime, int64_t endTime,
                                        const std::vector<std::vector<Texts>>& weeks);
// A season event over the seasons with one window: view start, fight start, fight end, view end.
nlohmann::ordered_json SeasonEventRow(const std::string& id, const std::array<int64_t, 4>& window,
                                      const Texts& seasons = {});
// An item limit entry of a season event's "extra_limit" or "extra_special_limit".
nlohmann::ordered_json ItemLimitRow(const std::string& item, int32_t num, int32_t cd);
nlohmann::ordered_json SpQuestSetRow(const std::string& id, int64_t startTime, int64_t endTime, const Texts& seasons);
// A special season with one difficulty whose province schedules each open at their offset and name one
// special province.
nlohmann::ordered_json SpSeasonRow(const std::string& id, const std::vector<std::pair<int64_t, std::string>>& schedule);
nlohmann::ordered_json SpProvinceRow(const std::string& id, const Texts& stages);

}  // namespace testsupport
