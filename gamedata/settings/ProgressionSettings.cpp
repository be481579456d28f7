/*
 * Loads hero and troop progression from JSON into nested tables and answers lookups by star,
 * ascension and level. The level-up tables keep the star as decimal text, as in the JSON, while
 * the power tables use integer stars. Each GetLevelupData finds one row, and the small getters
 * beside it pick a fixed column from that row. A missing map key raises KeyNotFoundException, and
 * a position outside a list raises IndexOutOfRangeException.
 */
#include "gamedata/settings/ProgressionSettings.h"

#include <string>
#include <utility>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/store/GdsAbstractBase.h"

namespace {

using Json = nlohmann::ordered_json;

// Returns a reference to the stored value rather than a copy, so lookups can be nested, as
// GetMaxLevel does for star and ascension.
template <class Map>
auto& Lookup(Map& map, const auto& key) {
    auto* value = map.get(key);
    if (!value) throw KeyNotFoundException("The given key '" + formatter_detail::KeyText(key) + "' was not present in the dictionary.");
    return *value;
}

// A negative index, an index past the end and an empty element all raise the same exception. The
// range tests come first because the element may only be read once the index is known to fit.
template <class T>
const T& Entry(const std::vector<std::optional<T>>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)])
        throw IndexOutOfRangeException();
    return *list[static_cast<size_t>(index)];
}

// Guards against a row with fewer columns than a getter expects; without the test, the read would
// run past the end of the row.
int32_t Column(const std::vector<int32_t>& row, size_t column) {
    if (column >= row.size()) throw IndexOutOfRangeException();
    return row[column];
}

// An object whose member values are arrays of T.
template <class T>
OrderedMap<std::string, std::optional<std::vector<T>>> ListsOf(const Json& row, std::string_view key) {
    // Each list is stored as a present optional, so an empty JSON array stays distinct from a
    // missing list.
    OrderedMap<std::string, std::optional<std::vector<T>>> map;
    for (auto& [name, list] : GdsAbstractBase::GetDataFromObject<std::vector<T>>(row, key)) map.emplace(name, list);
    return map;
}

// Levels of integer arrays, each level copied in order.
Array2Of<int32_t> LevelRows(const Json& levels) {
    // Hero calls this for each ascension and Troop for each star. Row order has to be kept,
    // because a row's position is the level it is looked up by.
    Array2Of<int32_t> rows;
    for (const auto& level : GdsAbstractBase::GetListFromData<Json>(levels))
        rows.emplace_back(GdsAbstractBase::GetListFromData<int32_t>(level));
    return rows;
}

}  // namespace

namespace Gds {

// The four optionals are created holding empty maps. The JSON constructor delegates here first and
// then inserts through -> into Power, _levelupData and _maxLevel, which would be undefined on an
// empty optional.
Hero::Hero() : Power(std::in_place), TeamCost(std::in_place), _levelupData(std::in_place), _maxLevel(std::in_place) {}

Hero::Hero(const Json& object) : Hero() {
    const Json& rates = GdsAbstractBase::Require(object, "add_exp_rate");
    // The rates may be an array or a string containing the array as JSON text, such as "[1,2]";
    // the string form is parsed first.
    AddExpRate = GdsAbstractBase::GetListFromData<int32_t>(rates.is_string() ? Json::parse(rates.get<std::string>())
                                                                             : rates);
    LevelupCostMaxHero = GdsAbstractBase::Require(object, "levelup_cost_max_hero").get<int32_t>();
    // Below each star the data is nested arrays: the outer position is the ascension, the next is
    // the level, and the innermost array holds the columns.
    for (const auto& [star, ascensions] : GdsAbstractBase::GetDataFromObject<Json>(object, "levelup_data")) {
        LevelupTable table;
        for (const auto& levels : GdsAbstractBase::GetListFromData<Json>(ascensions)) table.emplace_back(LevelRows(levels));
        _levelupData->emplace(star, std::move(table));
    }
    MaxAscension = GdsAbstractBase::GetDataFromObject<int32_t>(object, "max_ascension");
    // Here the ascensions are object keys, not array positions as in levelup_data, so they stay
    // text and GetMaxLevel converts its argument to match.
    for (const auto& [star, ascensions] : GdsAbstractBase::GetDataFromObject<Json>(object, "max_level")) {
        StringIntMap levels;
        for (const auto& [ascension, level] : ascensions.items()) levels.insert_or_assign(ascension, level.get<int32_t>());
        _maxLevel->insert_or_assign(star, std::move(levels));
    }
    BreakSkillLevel = GdsAbstractBase::GetDataFromObject<int32_t>(object, "break_skill_level");
    // Formulas are parsed while loading, so a malformed one throws here and not at the first power
    // calculation.
    for (const auto& [star, formula] : GdsAbstractBase::GetIntKeyDataFromObject<std::string>(object, "power"))
        Power->insert_or_assign(star, std::make_shared<PowerItem>(formula));
    const auto rateMaps = GdsAbstractBase::GetDataFromArray<Json>(object, "skill_levelup_rate");
    // Two empty slots are made up front. With a single map in the JSON the second slot stays
    // empty, and a third map raises IndexOutOfRangeException.
    SkillLevelUpRate.emplace(2);
    for (size_t i = 0; i < rateMaps.size(); ++i) {
        if (i >= SkillLevelUpRate->size()) throw IndexOutOfRangeException();
        StringIntMap map;
        for (const auto& [star, rate] : rateMaps[i].items()) map.insert_or_assign(star, rate.get<int32_t>());
        (*SkillLevelUpRate)[i] = std::move(map);
    }
    ExpHeroAdd = GdsAbstractBase::GetDataFromObject<int32_t>(object, "exp_hero_add");
    SkillCardExpAdd = GdsAbstractBase::GetDataFromObject<int32_t>(object, "skill_card_exp_add");
    SkillBooks = ListsOf<std::string>(object, "skill_books");
    SkillLevelUpRateSameHero = GdsAbstractBase::Require(object, "skill_levelup_rate_same_hero").get<int32_t>();
    SkillLevelUpRateMax = GdsAbstractBase::Require(object, "skill_levelup_rate_max").get<float>();
    TeamCost = ListsOf<int32_t>(object, "team_cost");
}

// GetLevelupData(5, 1, 10) looks up key "5", then ascension entry 1, then level entry 10. The
// returned reference points into this object's table, so it must not outlive the object or a
// change to the table.
const std::vector<int32_t>& Hero::GetLevelupData(int32_t star, int32_t ascend, int32_t level) const {
    if (!_levelupData) throw KeyNotFoundException("The level-up table holds no such entry.");
    const auto& table = Lookup(*_levelupData, std::to_string(star));
    if (!table) throw KeyNotFoundException("The level-up table holds no such entry.");
    return Entry(Entry(*table, ascend), level);
}

int32_t Hero::GetMaxXp(int32_t star, int32_t ascend, int32_t level) const {
    return Column(GetLevelupData(star, ascend, level), 0);
}
int32_t Hero::GetFoodCost(int32_t star, int32_t ascend, int32_t level) const {
    return Column(GetLevelupData(star, ascend, level), 1);
}
int32_t Hero::GetXpAttribute(int32_t star, int32_t ascend, int32_t level) const {
    return Column(GetLevelupData(star, ascend, level), 2);
}

int32_t Hero::GetMaxLevel(int32_t star, int32_t ascend) const {
    if (!_maxLevel) throw KeyNotFoundException("The level table holds no such entry.");
    return Lookup(Lookup(*_maxLevel, std::to_string(star)), std::to_string(ascend));
}

Troop::Troop() = default;

// A power text without a plus sign is parsed whole, since find then returns npos and substr takes
// everything. Troops have no ascension, so each star's levelup_data goes straight to LevelRows,
// one nesting level less than for heroes.
Troop::Troop(const Json& object) {
    LevelupCostMaxTroop = GdsAbstractBase::Require(object, "levelup_cost_max_troop").get<int32_t>();
    // "120+..." : the base before the first plus sign; the level is added by GetPower.
    for (const auto& [star, text] : GdsAbstractBase::GetIntKeyDataFromObject<std::string>(object, "power"))
        _power.insert_or_assign(star, base::ParseInt32(std::string_view(text).substr(0, text.find('+'))));
    MaxLevel = GdsAbstractBase::GetIntKeyDataFromObject<int32_t>(object, "max_level");
    for (const auto& [star, levels] : GdsAbstractBase::GetDataFromObject<Json>(object, "levelup_data"))
        _levelupData.insert_or_assign(star, LevelRows(levels));
}

// The outer map is a plain member here, unlike in Hero, so only the table of the star can be empty
// and needs a test.
const std::vector<int32_t>& Troop::GetLevelupData(int32_t star, int32_t level) const {
    const auto& table = Lookup(_levelupData, std::to_string(star));
    if (!table) throw KeyNotFoundException("The level-up table holds no such entry.");
    return Entry(*table, level);
}

int32_t Troop::GetMaxXp(int32_t star, int32_t level) const { return Column(GetLevelupData(star, level), 0); }
int32_t Troop::GetFoodCost(int32_t star, int32_t level) const { return Column(GetLevelupData(star, level), 1); }
int32_t Troop::GetXpAttribute(int32_t star, int32_t level) const { return Column(GetLevelupData(star, level), 2); }
// MaxLevel and _power have integer keys, so the star is passed without conversion to text.
int32_t Troop::GetMaxLevel(int32_t star) const { return Lookup(MaxLevel, star); }
// With a base of 120, level 30 gives a power of 150.
int32_t Troop::GetPower(int32_t star, int32_t level) const { return base::WrapAdd(Lookup(_power, star), level); }

}  // namespace Gds
