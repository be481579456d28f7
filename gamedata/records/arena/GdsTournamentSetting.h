#pragma once
// The tournament's settings (table "TournamentSetting"; a player's is the first record serving the kingdom's
// operating area): seasons, fight chances and their recovery, defeats allowed, rank levels with their
// reward displays, and the defence grades with their scores and rates.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/records/arena/RankingArenaTimeSchedule.h"
#include "gamedata/rules/WeightedRewards.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsTournamentSetting : public GdsAbstractBase {
public:
    GdsTournamentSetting() = default;
    explicit GdsTournamentSetting(const nlohmann::ordered_json& row);

    int32_t UnlockLevel = 0;                                          // 3
    std::vector<std::shared_ptr<RankingArenaTimeSchedule>> Schedule;  // 4: in time order
    int32_t DailyChance = 0;                                          // 5
    OrderedMap<int32_t, int32_t> RecoverPeriod;           // 6: seconds after the fight start -> chances from then on
    int32_t FailTimes = 0;                                // 7
    int32_t FailRefillPrice = 0;                          // 8: gems of a revive
    int32_t FightRecords = 0;                             // 9: stored only
    int32_t ProcessingTime = 0;                           // 10: stored only
    OrderedMap<int32_t, std::string> RankingLevelReward;  // 11: largest rank of a level -> reward id
    OrderedMap<std::string, int32_t> DefenceGradeScore;   // 12: grade id -> score
    OrderedMap<int32_t, std::shared_ptr<TournamentRewardDisplay>> RankingLevelRewardDisplay;  // 13
    std::vector<std::string> OpArea;                                                          // 14
    int32_t DefenceScorePeriod = 0;                     // 15: seconds of one defence scoring period
    OrderedMap<int32_t, int32_t> KillingScore;          // 16
    OrderedMap<std::string, int32_t> DefenceGradeRate;  // 17: grade id -> upper bound in percent

    // The keys of RecoverPeriod ascending, sorted on the first read and kept.
    const std::vector<int32_t>& RecoverTimeKeys() const;

    // The level of a tournament rank: the smallest level key not below it, with its text ("ui_tournament_top"
    // with the key, or "ui_tournament_bottom" with the last level's width). -1 and no name for a negative
    // rank or one beyond the last key.
    int32_t GetTournamentRankLevel(int32_t rank, std::optional<std::string>& name) const;
    // The name, in the language (else "999"), of the first grade whose score is the given one; none when no
    // grade has it, and the entry's own null when its text is null. The grade must be a record of
    // "TournamentDefenceGrade".
    std::optional<std::string> GetDefenceGradeNameByGrade(int32_t grade, std::string_view systemLanguage) const;
    // "{lower}% - {upper}%": upper the grade's rate, lower the largest positive rate below it (else 0). An
    // unknown grade is a KeyNotFoundException.
    std::string GetDefenceGradeRange(std::string_view defenceGradeKey) const;

private:
    mutable std::optional<std::vector<int32_t>> _recoverTimeKeys;
};

template <>
struct RecordLayout<GdsTournamentSetting> {
    using R = GdsTournamentSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::UnlockLevel>, Field<4, &R::Schedule>, Field<5, &R::DailyChance>,
                  Field<6, &R::RecoverPeriod>, Field<7, &R::FailTimes>, Field<8, &R::FailRefillPrice>,
                  Field<9, &R::FightRecords>, Field<10, &R::ProcessingTime>, Field<11, &R::RankingLevelReward>,
                  Field<12, &R::DefenceGradeScore>, Field<13, &R::RankingLevelRewardDisplay>, Field<14, &R::OpArea>,
                  Field<15, &R::DefenceScorePeriod>, Field<16, &R::KillingScore>, Field<17, &R::DefenceGradeRate>>;
};
