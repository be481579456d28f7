#pragma once
// The hero and troop progression sections of the global settings: level-up tables, level caps, power
// formulas, and the rules of feeding heroes. Built once with the settings record and read-only afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/SettingFormatters.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/settings/PowerItem.h"


namespace Gds {

// Star, ascension and level to [experience to the next level, food cost of the next level, worth when fed].
using LevelupTable = Array3Of<int32_t>;
using StringIntMap = OrderedMap<std::string, int32_t>;

class Hero {
public:
    Hero();
    explicit Hero(const nlohmann::ordered_json& object);

    // Null members were not stored; the four tables below start empty.
    std::optional<std::vector<int32_t>> AddExpRate;  // 0: fed hero of another element, of the same element
    int32_t LevelupCostMaxHero = 0;                  // 1
    std::optional<StringIntMap> MaxAscension;        // 2: star -> highest ascension
    std::optional<OrderedMap<int32_t, std::shared_ptr<PowerItem>>> Power;  // 3: star -> power formula
    // Fed hero's star -> contribution to the skill level-up chance: map 0 another element, map 1 the same.
    std::optional<std::vector<std::optional<StringIntMap>>> SkillLevelUpRate;
    std::optional<StringIntMap> ExpHeroAdd;  // 4
    int32_t SkillLevelUpRateSameHero = 0;    // 5
    float SkillLevelUpRateMax = 0;           // 6
    // Grow-star -> [team cost below the highest ascension, at the highest ascension].
    std::optional<OrderedMap<std::string, std::optional<std::vector<int32_t>>>> TeamCost;
    std::optional<OrderedMap<std::string, std::optional<std::vector<std::string>>>> SkillBooks;  // 7
    std::optional<StringIntMap> BreakSkillLevel;                                                 // 8
    std::optional<StringIntMap> SkillCardExpAdd;                                                 // 9
    std::optional<OrderedMap<std::string, std::optional<LevelupTable>>> _levelupData;
    std::optional<OrderedMap<std::string, StringIntMap>> _maxLevel;  // star -> ascension -> maximum level

    // _levelupData[star][ascend][level]; a missing entry is a lookup error.
    const std::vector<int32_t>& GetLevelupData(int32_t star, int32_t ascend, int32_t level) const;
    int32_t GetMaxXp(int32_t star, int32_t ascend, int32_t level) const;
    int32_t GetFoodCost(int32_t star, int32_t ascend, int32_t level) const;
    int32_t GetXpAttribute(int32_t star, int32_t ascend, int32_t level) const;
    // _maxLevel[star][ascend], both in decimal.
    int32_t GetMaxLevel(int32_t star, int32_t ascend) const;
};

class Troop {
public:
    Troop();
    explicit Troop(const nlohmann::ordered_json& object);

    OrderedMap<int32_t, int32_t> MaxLevel;  // 0: troop star -> maximum level
    int32_t LevelupCostMaxTroop = 0;        // 1
    // 2: star in decimal, level -> [experience to the next level, food cost, worth when fed].
    OrderedMap<std::string, std::optional<Array2Of<int32_t>>> _levelupData;
    OrderedMap<int32_t, int32_t> _power;  // 3: troop star -> base of the troop power

    const std::vector<int32_t>& GetLevelupData(int32_t star, int32_t level) const;
    int32_t GetMaxXp(int32_t star, int32_t level) const;
    int32_t GetFoodCost(int32_t star, int32_t level) const;
    int32_t GetXpAttribute(int32_t star, int32_t level) const;
    int32_t GetMaxLevel(int32_t star) const;
    // _power[star] + level.
    int32_t GetPower(int32_t star, int32_t level) const;
};

}  // namespace Gds

template <>
struct HandWrittenReader<Gds::Hero> {
    using Formatter = HeroFormatter;
};

template <>
struct RecordLayout<Gds::Troop> {
    using T = Gds::Troop;
    using Fields = FieldList<Field<0, &T::MaxLevel>, Field<1, &T::LevelupCostMaxTroop>, Field<2, &T::_levelupData>,
                             Field<3, &T::_power>>;
};
