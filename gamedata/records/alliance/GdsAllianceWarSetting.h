#pragma once
// The alliance war's settings (table "AllianceWarSetting", one row per group of operating areas): the war
// periods, the war energy's recharge steps, the unlock thresholds, battle time limits and chest scores. The
// row in force sits in GdsManager::GdsAllianceWarSetting; the static queries answer neutrally while it is
// empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/records/alliance/AllianceUnlockCost.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class AllianceWarResult : int32_t { Win = 0, Draw = 1, Fail = 2, Null = 3, NoTarget = 4 };

// One recharge step: Number points, DownTime seconds after the previous step (the fight start for the first).
class EnergyRecharge {
public:
    EnergyRecharge() = default;
    // [DownTime, Number]: the JSON order is the reverse of the stored one.
    explicit EnergyRecharge(const nlohmann::ordered_json& pair);

    int32_t Number = 0;    // 0
    int32_t DownTime = 0;  // 1
};

class EnergyRechargeTime {
public:
    EnergyRechargeTime() = default;
    // The "energy_recharge_time" array itself.
    explicit EnergyRechargeTime(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<EnergyRecharge>> RechargeTimeList;  // 0

    // Energy of the steps whose moment m has recoverTime < m <= time, in the war period in force at the time;
    // 0 outside its fight window or in the empty period.
    int32_t GetRecoverEnergyNumber(int64_t time, int64_t recoverTime) const;
    // The moment of the first step after the time; 0 when none is left or outside the fight window.
    int64_t GetNextRecoverTime(int64_t time) const;
};

// One war period. An ApplyStartTime of 0 marks the empty period.
class WarScheduleTime {
public:
    WarScheduleTime() = default;
    // "apply_time_start", "prepare_time_start", "fight_time_start", "result_time_start", "result_time_end",
    // "special_rule", "supermatch_rule"; a missing key gives 0 or empty.
    explicit WarScheduleTime(const nlohmann::ordered_json& object);

    int64_t ApplyStartTime = 0;    // 0: start of the period and of sign-up
    int64_t PrepareStartTime = 0;  // 1: matching, then preparation
    int64_t FightStartTime = 0;    // 2
    int64_t FightEndTime = 0;      // 3: settlement follows
    int64_t ResultEndTime = 0;     // 4: end of the period
    std::string SpecialRuleId;     // 5: its rule's stage is the war stage
    std::string SuperMatchRuleId;  // 6: its rule's stage is the super-match stage
    int64_t GvgNextTime = 0;       // not stored: the next period's start, 0 for the last or the empty period

    bool IsEmpty() const { return ApplyStartTime == 0; }

    // The stage of the named special rule; none when the id is empty or names no rule.
    std::optional<std::string> GetStageId() const;
    std::optional<std::string> GetSuperStageId() const;
    // The first stage skill of the war stage; none without a stage or stage skills. The stage must exist.
    std::optional<std::string> GetStageSkillId() const;
    // The first two stage skills of the super-match stage (fewer when it has fewer); none without a stage.
    std::optional<std::vector<std::string>> GetSuperStageSkillId() const;
};

class AllianceWarSchedule {
public:
    AllianceWarSchedule() = default;
    // The "schedule" array itself.
    explicit AllianceWarSchedule(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<WarScheduleTime>> WarScheduleList;  // 0: ascending ApplyStartTime
};

class GdsAllianceWarSetting : public GdsAbstractBase {
public:
    static constexpr std::string_view HistoricMemberPowerAttr = alliance_json::HistoricMemberPowerAttr;
    static constexpr std::string_view MaxTitanStarAttr = alliance_json::MaxTitanStarAttr;

    GdsAllianceWarSetting() = default;
    explicit GdsAllianceWarSetting(const nlohmann::ordered_json& row);

    int32_t ChestMaxScore = 0;                                   // 3
    int32_t AlliancePower = 0;                                   // 4: 0 when not an unlock alternative
    int32_t AllianceTitanStar = 0;                               // 5
    int32_t MaxBattleTime = 0;                                   // 6: seconds; also the settlement length
    int32_t ShowCountDownTime = 0;                               // 7
    int32_t MatchTime = 0;                                       // 8
    int32_t FinalSetTeamDuration = 0;                            // 9
    std::shared_ptr<Cost> PlayerUnlockAllianceWarSystem;         // 10
    std::shared_ptr<::EnergyRechargeTime> EnergyRechargeTime;    // 11
    std::shared_ptr<::AllianceWarSchedule> AllianceWarSchedule;  // 12
    std::vector<std::string> OpArea;                             // 13
    std::vector<int32_t> RewardScore;                            // 14: won, drawn, lost

    // The period in force at the time, through the row in force; the empty period without one.
    static std::shared_ptr<WarScheduleTime> GetAllianceWarTime(int64_t time);
    static std::shared_ptr<WarScheduleTime> GetDefaultWarScheduleTime();
    // The chest score a war result adds; 0 without a row in force and for Null and NoTarget.
    static int32_t GetAllianceWarRewardScore(AllianceWarResult allianceWarResult);

    // Makes the first row (table order) serving the kingdom's operating area the row in force; leaves the
    // slot as it is when no row does. Returns the row in force.
    static const GdsAllianceWarSetting* SelectForKingdom(std::string_view kingdomId);

    // The period that covers the time. The last period found is kept and answered again while the time is
    // before the next period's start.
    std::shared_ptr<WarScheduleTime> GetWarScheduleTime(int64_t time) const;

private:
    mutable std::shared_ptr<WarScheduleTime> _warScheduleTime;
};

template <>
struct RecordLayout<EnergyRecharge> {
    using Fields = FieldList<Field<0, &EnergyRecharge::Number>, Field<1, &EnergyRecharge::DownTime>>;
};
template <>
struct RecordLayout<EnergyRechargeTime> {
    using Fields = FieldList<Field<0, &EnergyRechargeTime::RechargeTimeList>>;
};
template <>
struct RecordLayout<WarScheduleTime> {
    using W = WarScheduleTime;
    using Fields = FieldList<Field<0, &W::ApplyStartTime>, Field<1, &W::PrepareStartTime>, Field<2, &W::FightStartTime>,
                             Field<3, &W::FightEndTime>, Field<4, &W::ResultEndTime>, Field<5, &W::SpecialRuleId>,
                             Field<6, &W::SuperMatchRuleId>>;
};
template <>
struct RecordLayout<AllianceWarSchedule> {
    using Fields = FieldList<Field<0, &AllianceWarSchedule::WarScheduleList>>;
};
template <>
struct RecordLayout<GdsAllianceWarSetting> {
    using R = GdsAllianceWarSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::ChestMaxScore>, Field<4, &R::AlliancePower>, Field<5, &R::AllianceTitanStar>,
                             Field<6, &R::MaxBattleTime>, Field<7, &R::ShowCountDownTime>, Field<8, &R::MatchTime>,
                             Field<9, &R::FinalSetTeamDuration>, Field<10, &R::PlayerUnlockAllianceWarSystem>,
                             Field<11, &R::EnergyRechargeTime>, Field<12, &R::AllianceWarSchedule>,
                             Field<13, &R::OpArea>, Field<14, &R::RewardScore>>;
};
