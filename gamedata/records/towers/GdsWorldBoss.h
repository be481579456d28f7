#pragma once
// The kingdom-wide world boss (table "WorldBoss", record "0") and its boss stages (table "WorldBossStage",
// looked up by the boss stage id the server gives the player).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/DesignValueLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsWorldBoss : public GdsAbstractBase {
public:
    GdsWorldBoss() = default;
    // Every key may be missing, leaving null or 0; ChallengeTimeCostList then stays empty.
    explicit GdsWorldBoss(const nlohmann::ordered_json& row);

    std::string UnlockTitanStar;  // shown in the lock texts
    std::shared_ptr<Cost> PlayerCost;
    std::string DisplayName;
    int32_t InitialChallengeTimes = 0;
    // First entry: challenges given -> interval in seconds.
    std::optional<OrderedMap<int32_t, int64_t>> RewardChallengeTime;
    std::vector<std::shared_ptr<Cost>> ChallengeTimeCostList;  // price of the n-th extra challenge
    int32_t MaxBuyTimes = 0;
    int32_t BattleTime = 0;   // seconds
    int32_t BattleBlood = 0;  // damage of one bar of the health display
    int32_t MaxViewRankingCount = 0;
    int32_t MaxChallengeRecordCount = 0;
    std::optional<OrderedMap<int32_t, std::string>> DamageMission;  // keys: damage milestones
};

class GdsWorldBossStage : public GdsAbstractBase {
public:
    GdsWorldBossStage() = default;
    explicit GdsWorldBossStage(const nlohmann::ordered_json& row);

    std::string StageId;  // campaign stage (table "Stage") of the fight
    std::vector<std::shared_ptr<ChallengeRankingReward>> RankingRewards;
    OrderedMap<int32_t, std::shared_ptr<Yield>> DamageRewardDic;  // damage threshold -> reward
};

template <>
struct RecordLayout<GdsWorldBoss> {
    using R = GdsWorldBoss;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::UnlockTitanStar>, Field<4, &R::PlayerCost>, Field<5, &R::DisplayName>,
                             Field<6, &R::InitialChallengeTimes>, Field<7, &R::RewardChallengeTime>,
                             Field<8, &R::ChallengeTimeCostList>, Field<9, &R::MaxBuyTimes>, Field<10, &R::BattleTime>,
                             Field<11, &R::BattleBlood>, Field<12, &R::MaxViewRankingCount>,
                             Field<13, &R::MaxChallengeRecordCount>, Field<14, &R::DamageMission>>;
};

template <>
struct RecordLayout<GdsWorldBossStage> {
    using R = GdsWorldBossStage;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::StageId>, Field<4, &R::RankingRewards>, Field<5, &R::DamageRewardDic>>;
};
