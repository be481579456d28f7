#pragma once
// A player attribute effect that follows a level: one value per level, added to a player attribute.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>
#include "base/EnumNames.h"

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/UnifiedAttr.h"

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

class BuffEffect;
using BuffEffectDict = OrderedMap<BuffEffectEnum, std::shared_ptr<BuffEffect>>;

class BuffEffect {
public:
    BuffEffect() = default;
    // One element of a JSON effect set: element 1 is [attribute text, values].
    explicit BuffEffect(const nlohmann::ordered_json& element);
    BuffEffect(std::vector<int32_t> valueArray, std::shared_ptr<UnifiedAttr> attr)
        : ValueArray(std::move(valueArray)), Attr(std::move(attr)) {}

    std::vector<int32_t> ValueArray;    // 0: the value at each level
    std::shared_ptr<UnifiedAttr> Attr;  // 1: the player attribute the value is added to

    // One effect per element, keyed by its attribute name without "_" matched ignoring case; an empty map for
    // no array. A name that matches no kind, or a kind given twice, fails.
    static BuffEffectDict CreateBuffEffectDict(const nlohmann::ordered_json* array);

    // The value at a level; levels past the end use the last value. An empty list is an index error.
    int32_t GetValue(int32_t level) const;
    // Add, Remove and Clear skip an effect without values.
    void Add(BaseModelObject* user, int32_t level, const RuleContext* context) const;
    void Remove(BaseModelObject* user, int32_t level, const RuleContext* context) const;
    void Clear(BaseModelObject* user, const RuleContext* context) const;

    static void ApplyBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, int32_t level,
                                 const RuleContext* context);
    static void RemoveBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, int32_t level,
                                  const RuleContext* context);
    static void ClearBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, const RuleContext* context);
};

template <>
struct RecordLayout<BuffEffect> {
    using Fields = FieldList<Field<0, &BuffEffect::ValueArray>, Field<1, &BuffEffect::Attr>>;
};
