#pragma once
// A player attribute effect that follows a level: one value per level, added to a player attribute.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/EnumNames.h"
#include "gamedata/readers/RecordLayout.h"

// Which player limit or count an effect raises.
enum class BuffEffectEnum : int32_t {
    None = -1,
    MaxMine = 0,
    MaxFarm = 1,
    MaxFoodStorage = 2,
    MaxIronStorage = 3,
    MaxForge = 4,
    MaxTrainingCamp = 5,
    MaxHouse = 6,
    MaxBarrack = 7,
    MaxFood = 8,
    MaxIron = 9,
    MaxRecruits = 10,
    MaxWorldEnergy = 11,
    BuffMaxHeroNum = 12,
    MaxTeamCost = 13,
    MaxArenaEnergy = 14,
    MaxTitanEnergy = 15,
    MaxTrainTowerTicket = 16,
    MaxAllianceWarEnergy = 17,
    MaxConstructTasks = 18,
    ExtraFreeDailySummonTimes = 19,
    ExtraBuildSlot = 20,
    MaxChallengeBattleEnergy = 21,
    BattleSpeedUp = 22,
};

template <>
struct EnumNames<BuffEffectEnum> {
    using E = BuffEffectEnum;
    static constexpr std::array<std::pair<E, std::string_view>, 24> Items{{
        {E::None, "None"},
        {E::MaxMine, "MaxMine"},
        {E::MaxFarm, "MaxFarm"},
        {E::MaxFoodStorage, "MaxFoodStorage"},
        {E::MaxIronStorage, "MaxIronStorage"},
        {E::MaxForge, "MaxForge"},
        {E::MaxTrainingCamp, "MaxTrainingCamp"},
        {E::MaxHouse, "MaxHouse"},
        {E::MaxBarrack, "MaxBarrack"},
        {E::MaxFood, "MaxFood"},
        {E::MaxIron, "MaxIron"},
        {E::MaxRecruits, "MaxRecruits"},
        {E::MaxWorldEnergy, "MaxWorldEnergy"},
        {E::BuffMaxHeroNum, "BuffMaxHeroNum"},
        {E::MaxTeamCost, "MaxTeamCost"},
        {E::MaxArenaEnergy, "MaxArenaEnergy"},
        {E::MaxTitanEnergy, "MaxTitanEnergy"},
        {E::MaxTrainTowerTicket, "MaxTrainTowerTicket"},
        {E::MaxAllianceWarEnergy, "MaxAllianceWarEnergy"},
        {E::MaxConstructTasks, "MaxConstructTasks"},
        {E::ExtraFreeDailySummonTimes, "ExtraFreeDailySummonTimes"},
        {E::ExtraBuildSlot, "ExtraBuildSlot"},
        {E::MaxChallengeBattleEnergy, "MaxChallengeBattleEnergy"},
        {E::BattleSpeedUp, "BattleSpeedUp"},
    }};
};

class BuffEffect {
public:
    BuffEffect() = default;
    explicit BuffEffect(std::vector<int32_t> valueArray) : ValueArray(std::move(valueArray)) {}

    std::vector<int32_t> ValueArray;  // 0: the value at each level

    // The value at a level; levels past the end use the last value. An empty list is an index error.
    int32_t GetValue(int32_t level) const;
};

template <>
struct RecordLayout<BuffEffect> {
    using Fields = FieldList<Field<0, &BuffEffect::ValueArray>>;
};
