#pragma once
// The trial tower's settings (table "TrainTowerSetting"), one record per player group variant: unlock,
// tickets, win rules of elite and boss floors, floor-clear rewards, idle yield and quick claims. Features
// choose the record with GdsManager::GetDataByUserGroup; the record's own PlayerGroup takes no part.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// The reward for clearing a floor of the band FloorMin..FloorMax (both included).
class GdsFloorReward {
public:
    GdsFloorReward() = default;
    // "floor_min", "floor_max", "fixed_reward"; a missing key leaves its member zero or null.
    explicit GdsFloorReward(const nlohmann::ordered_json& object);

    int32_t FloorMin = 0;                     // 0
    int32_t FloorMax = 0;                     // 1
    std::shared_ptr<Yield> FixedRewardYield;  // 2

    // Sets FixedRewardYield from a reward array.
    void FixedReward(const nlohmann::ordered_json& array) { FixedRewardYield = std::make_shared<Yield>(array); }
};

// One idle reward; its hourly yield is Energy x 3600 / the tower's TimeRewardEnergy entry for the id.
class GdsRewardDuration {
public:
    GdsRewardDuration() = default;
    // "id", "reward_duration", "reward_energy", "reward"; a missing key leaves its member zero or null.
    explicit GdsRewardDuration(const nlohmann::ordered_json& object);

    int32_t Id = 0;                      // 0
    float Duration = 0;                  // 1
    float Energy = 0;                    // 2
    std::shared_ptr<Yield> RewardYield;  // 3: its first item is the one displayed

    // Sets RewardYield from a reward array.
    void InitReward(const nlohmann::ordered_json& array) { RewardYield = std::make_shared<Yield>(array); }
};

// The idle rewards of the floor band FloorMin..FloorMax (both included).
class GdsTimeReward {
public:
    GdsTimeReward() = default;
    // "floor_min", "floor_max", "reward_with_energy"; a missing key leaves its member zero or null.
    explicit GdsTimeReward(const nlohmann::ordered_json& object);

    int32_t FloorMin = 0;                                                               // 0
    int32_t FloorMax = 0;                                                               // 1
    std::optional<std::vector<std::shared_ptr<GdsRewardDuration>>> RewardDurationList;  // 2
};

class GdsTrainTowerSetting : public GdsAbstractBase {
public:
    GdsTrainTowerSetting() = default;
    // Every key but "daily_fights_price" may be missing and takes its own default.
    explicit GdsTrainTowerSetting(const nlohmann::ordered_json& row);

    std::shared_ptr<Cost> UnlockCost;
    std::string DefaultChallenge;
    int64_t TimeRewardDuration = 0;  // cap of the idle time in seconds
    int64_t ClaimInterval = 0;       // idle seconds before a claim is allowed; binary rows only
    std::vector<std::shared_ptr<GdsFloorReward>> FloorClearReward;
    std::vector<std::shared_ptr<GdsTimeReward>> TimeReward;
    std::vector<std::shared_ptr<Cost>> QuickRewardPrice;  // by quick claim of the day
    std::string PlayerGroup;
    std::string ExchangeShopId;
    int32_t NormalWinRule = 0;
    int32_t EliteWinRule = 0;  // fight total of an elite floor
    int32_t BossWinRule = 0;   // fight total of a boss floor
    int32_t BreakRound = 0;
    int32_t BattleLife = 0;               // time limit of a fight in seconds
    int32_t CountDown = 0;                // remaining seconds from which the timer shows
    int32_t QuickRewardResetTime = 0;     // hour of the day, UTC+8
    int32_t QuickRewardDuration = 0;      // seconds of idle yield per quick claim
    std::shared_ptr<Cost> FightLoseCost;  // null when the JSON row has no cost array
    int32_t RewardRequiredFloor = 0;
    std::optional<std::vector<int32_t>> TimeRewardDisplayList;
    std::optional<std::vector<std::string>> TeamPowerDisplayList;      // by floor level
    std::optional<OrderedMap<std::string, int32_t>> TimeRewardEnergy;  // idle reward id as decimal text
    std::vector<std::shared_ptr<Cost>> DailyFightsPrice;               // by ticket purchase of the day
    int32_t DailyFightsPriceTimes = 0;                                 // tickets per purchase
};

template <>
struct RecordLayout<GdsFloorReward> {
    using R = GdsFloorReward;
    using Fields = FieldList<Field<0, &R::FloorMin>, Field<1, &R::FloorMax>, Field<2, &R::FixedRewardYield>>;
};

template <>
struct RecordLayout<GdsRewardDuration> {
    using R = GdsRewardDuration;
    using Fields = FieldList<Field<0, &R::Id>, Field<1, &R::Duration>, Field<2, &R::Energy>, Field<3, &R::RewardYield>>;
};

template <>
struct RecordLayout<GdsTimeReward> {
    using R = GdsTimeReward;
    using Fields = FieldList<Field<0, &R::FloorMin>, Field<1, &R::FloorMax>, Field<2, &R::RewardDurationList>>;
};

template <>
struct RecordLayout<GdsTrainTowerSetting> {
    using R = GdsTrainTowerSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &R::UnlockCost>, Field<4, &R::DefaultChallenge>, Field<5, &R::TimeRewardDuration>,
                  Field<6, &R::ClaimInterval>, Field<7, &R::FloorClearReward>, Field<8, &R::TimeReward>,
                  Field<9, &R::QuickRewardPrice>, Field<10, &R::PlayerGroup>, Field<11, &R::ExchangeShopId>,
                  Field<12, &R::NormalWinRule>, Field<13, &R::EliteWinRule>, Field<14, &R::BossWinRule>,
                  Field<15, &R::BreakRound>, Field<16, &R::BattleLife>, Field<17, &R::CountDown>,
                  Field<18, &R::QuickRewardResetTime>, Field<19, &R::QuickRewardDuration>, Field<20, &R::FightLoseCost>,
                  Field<21, &R::RewardRequiredFloor>, Field<22, &R::TimeRewardDisplayList>,
                  Field<23, &R::TeamPowerDisplayList>, Field<24, &R::TimeRewardEnergy>, Field<25, &R::DailyFightsPrice>,
                  Field<26, &R::DailyFightsPriceTimes>>;
};
