/*
 * Loads the tournament settings from a JSON row and derives display values from the maps keyed by
 * time, rank and grade. The maps are not taken to be sorted: lookups by threshold sort a copy of
 * the keys first, and the percent range scans all rates. Grade names come from the defence grade
 * table, reached through GdsManager.
 */
#include "gamedata/records/arena/GdsTournamentSetting.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/records/arena/GdsTournamentDefenceGrade.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/RequiredRecord.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;

namespace {
// The maps iterate in insertion order, not by key, so a search by threshold needs this sorted
// copy. Map keys are unique, so the result has no duplicates.
template <class M>
std::vector<int32_t> SortedKeys(const M& map) {
    std::vector<int32_t> keys;
    keys.reserve(map.size());
    for (const auto& [key, value] : map) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}
}  // namespace

GdsTournamentSetting::GdsTournamentSetting(const Json& row) : GdsAbstractBase(row) {
    UnlockLevel = Int32(row, "unlock_level");
    Schedule = json_rows::ObjectEntries<RankingArenaTimeSchedule>(row, "schedule");
    DailyChance = Int32(row, "daily_chance");
    RecoverPeriod = GetIntKeyDataFromObject<int32_t>(row, "recover_period");
    FailTimes = Int32(row, "fail_times");
    FailRefillPrice = Int32(row, "fail_refill_price");
    FightRecords = Int32(row, "fight_records");
    ProcessingTime = Int32(row, "processing_time");
    RankingLevelReward = GetIntKeyDataFromObject<std::string>(row, "ranking_level_reward");
    DefenceGradeScore = GetDataFromObject<int32_t>(row, "defence_grade_score");
    for (const auto& [level, display] : GetIntKeyDataFromObject<Json>(row, "ranking_level_reward_display"))
        RankingLevelRewardDisplay.emplace(level, std::make_shared<TournamentRewardDisplay>(display));
    OpArea = GetDataFromArray<std::string>(row, "op_area");
    DefenceScorePeriod = Int32(row, "defence_score_period");
    KillingScore = GetIntKeyDataFromObject<int32_t>(row, "killing_score");
    DefenceGradeRate = GetDataFromObject<int32_t>(row, "defence_grade_rate");
}

const std::vector<int32_t>& GdsTournamentSetting::RecoverTimeKeys() const {
    // RecoverPeriod must not change after the first call, since nothing rebuilds the kept keys.
    if (!_recoverTimeKeys) _recoverTimeKeys = SortedKeys(RecoverPeriod);
    return *_recoverTimeKeys;
}

int32_t GdsTournamentSetting::GetTournamentRankLevel(int32_t rank, std::optional<std::string>& name) const {
    name.reset();
    if (rank < 0) return -1;
    const std::vector<int32_t> keys = SortedKeys(RankingLevelReward);
    // Finds the first key not below the rank. With keys 10, 50 and 100, rank 10 stays in level 10,
    // rank 11 goes to level 50 and rank 101 has no level.
    auto level = std::lower_bound(keys.begin(), keys.end(), rank);
    if (level == keys.end()) return -1;
    // With the same keys, rank 60 falls in the last level, whose text gets 100 - 50 = 50.
    if (level + 1 == keys.end()) {
        // The bottom level shows its width; with a single level that is the whole range from 0.
        int32_t previous = level == keys.begin() ? 0 : *(level - 1);
        name = I18N::GetString("ui_tournament_bottom", {base::WrapSub(*level, previous)});
    } else {
        name = I18N::GetString("ui_tournament_top", {*level});
    }
    return *level;
}

std::optional<std::string> GdsTournamentSetting::GetDefenceGradeNameByGrade(int32_t grade,
                                                                            std::string_view systemLanguage) const {
    for (const auto& [gradeId, score] : DefenceGradeScore) {
        if (score != grade) continue;
        const auto& record = RequiredRecord(GdsManager::IdTournamentDefenceGradeDictionary, gradeId);
        // An entry for the language ends the search even when its text is null; the fallback is
        // tried only when the entry is missing. GetCurrentLanguageContent differs here, as it
        // falls back on a null text too.
        if (const auto* text = record.FindText(systemLanguage)) return text->Content;
        if (const auto* text = record.FindText(GdsI18NText::FallbackLanguage)) return text->Content;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string GdsTournamentSetting::GetDefenceGradeRange(std::string_view defenceGradeKey) const {
    const int32_t* rate = DefenceGradeRate.get(defenceGradeKey);
    if (rate == nullptr)
        throw KeyNotFoundException("The given key '" + std::string(defenceGradeKey) +
                                   "' was not present in the dictionary.");
    int32_t upper = *rate;
    int32_t lower = 0;
    // One pass in any order is enough. Rates 10, 30 and 60 give "10% - 30%" for the grade at 30
    // and "0% - 10%" for the grade at 10.
    for (const auto& [gradeId, value] : DefenceGradeRate)
        if (lower < value && value < upper) lower = value;
    return base::Format("{0}% - {1}%", {lower, upper});
}
