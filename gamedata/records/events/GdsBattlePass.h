#pragma once
// A battle-pass season (table "BattlePass"): levels with a free and a paid reward line, two paid tiers sold as
// store products, and grouped tasks. Its binary record is the keyed array followed by one more array, the task
// groups (gamedata/records/events/GdsBattlePass.cpp reads both).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/TimeSchedules.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class MessagePackReader;
class TableWriter;

// One level of a battle pass.
class BattlePassReward {
public:
    BattlePassReward() = default;
    // "free_reward" and "cost_reward" are required; of each entry only its tag array counts.
    explicit BattlePassReward(const nlohmann::ordered_json& object);

    int32_t Rank = 0;                          // 0
    int32_t Experience = 0;                    // 1: points to complete the level
    std::shared_ptr<YieldResult> FreeReward;   // 2
    std::shared_ptr<YieldResult> CostReward;   // 3
    bool ImportantReward = false;              // 4
};

class GdsBattlePass : public GdsAbstractBase {
public:
    GdsBattlePass() = default;
    // "season_time", "bp_reward", "bp_mission", "package_name" and both products are required; the products
    // are registered as battle-pass products of the row.
    explicit GdsBattlePass(const nlohmann::ordered_json& row);

    std::string BattlePassId;                                       // 3
    std::shared_ptr<Cost> UnlockCost;                               // 4
    EventTimeSchedule SeasonTime;                                   // 5
    std::optional<std::vector<std::shared_ptr<Cost>>> RankCost;     // 6: binary form only
    std::vector<std::shared_ptr<BattlePassReward>> BattlePassRewards;  // 7: index = level index
    std::optional<std::string> PayLowReward;                        // 8: product of the lower paid tier
    std::optional<std::string> PayHighBpReward;                     // 9: product of the higher paid tier
    std::string BpDisplayName;                                      // 10
    std::string MissionDisplayName;                                 // 11
    int32_t BpValue = 0;                                            // 12: points per gem
    std::string PopupTemplate;                                      // 13
    int64_t PopupDuration = 0;                                      // 14
    int64_t TimeInterval = 0;                                       // 15
    int32_t HighRank = 0;                                           // 16
    std::vector<std::string> PackageName;                           // 17: empty offers it in every package
    std::vector<std::vector<std::string>> BpMissionId;              // the trailing array: task ids in groups

    // True while schedule.FightTimeStart < currentTime < schedule.ViewTimeEnd, setting id to battlePassId;
    // otherwise id becomes none.
    static bool InTimeLimits(int64_t currentTime, std::optional<std::string>& id, const EventTimeSchedule& schedule,
                             const std::string& battlePassId);
};

// nil is no record; else the keyed array of the record and then the array of task groups.
struct GdsBattlePassFormatter {
    static std::shared_ptr<GdsBattlePass> Deserialize(MessagePackReader& reader);
    static void Serialize(TableWriter& writer, const GdsBattlePass& pass);
};

template <>
struct HandWrittenReader<GdsBattlePass> {
    using Formatter = GdsBattlePassFormatter;
};

template <>
struct RecordLayout<BattlePassReward> {
    using R = BattlePassReward;
    using Fields = FieldList<Field<0, &R::Rank>, Field<1, &R::Experience>, Field<2, &R::FreeReward>,
                             Field<3, &R::CostReward>, Field<4, &R::ImportantReward>>;
};

// The keyed array of the record; the task groups follow it (see GdsBattlePassFormatter).
template <>
struct RecordLayout<GdsBattlePass> {
    using R = GdsBattlePass;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::BattlePassId>, Field<4, &R::UnlockCost>, Field<5, &R::SeasonTime>,
                             Field<6, &R::RankCost>, Field<7, &R::BattlePassRewards>, Field<8, &R::PayLowReward>,
                             Field<9, &R::PayHighBpReward>, Field<10, &R::BpDisplayName>,
                             Field<11, &R::MissionDisplayName>, Field<12, &R::BpValue>, Field<13, &R::PopupTemplate>,
                             Field<14, &R::PopupDuration>, Field<15, &R::TimeInterval>, Field<16, &R::HighRank>,
                             Field<17, &R::PackageName>>;
};
