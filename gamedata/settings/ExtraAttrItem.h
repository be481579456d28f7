#pragma once
// One typed attribute of a building. Its data has one of a few shapes, chosen by the kind in the JSON form and
// by a shape code in the binary form; each typed view answers the data when it has that shape, else none.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/OrderedMap.h"
#include "gamedata/readers/BuildingFormatters.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/rules/Yield.h"

enum class ExtraAttrEnum : int32_t {
    None = -1,
    AreasUnlocked = 0,
    Capacity = 1,
    Production = 2,
    CraftItems = 3,
    CollectDuration = 4,
    FoodCapacity = 5,
    FoodProduction = 6,
    IronCapacity = 7,
    IronProduction = 8,
    OutpostInc = 9,
    TroopMaxLvl = 10,
    Duration = 11,
    Yield = 12,
    Chinese = 13,
    International = 14,
};

template <>
struct EnumNames<ExtraAttrEnum> {
    static constexpr std::array<std::pair<ExtraAttrEnum, std::string_view>, 16> Items{{
        {ExtraAttrEnum::None, "None"},
        {ExtraAttrEnum::AreasUnlocked, "AreasUnlocked"},
        {ExtraAttrEnum::Capacity, "Capacity"},
        {ExtraAttrEnum::Production, "Production"},
        {ExtraAttrEnum::CraftItems, "CraftItems"},
        {ExtraAttrEnum::CollectDuration, "CollectDuration"},
        {ExtraAttrEnum::FoodCapacity, "FoodCapacity"},
        {ExtraAttrEnum::FoodProduction, "FoodProduction"},
        {ExtraAttrEnum::IronCapacity, "IronCapacity"},
        {ExtraAttrEnum::IronProduction, "IronProduction"},
        {ExtraAttrEnum::OutpostInc, "OutpostInc"},
        {ExtraAttrEnum::TroopMaxLvl, "TroopMaxLvl"},
        {ExtraAttrEnum::Duration, "Duration"},
        {ExtraAttrEnum::Yield, "Yield"},
        {ExtraAttrEnum::Chinese, "Chinese"},
        {ExtraAttrEnum::International, "International"},
    }};
};

class ExtraAttrItem {
public:
    using IntList = std::vector<int32_t>;
    using DictionaryList = std::vector<OrderedMap<std::string, int32_t>>;
    using TextListList = std::vector<std::vector<std::string>>;
    using IntListList = std::vector<std::vector<int32_t>>;
    // Empty, or one of the shapes; the Yield kind holds a reward (JSON form only).
    using Payload = std::variant<std::monostate, IntList, DictionaryList, TextListList, IntListList, int32_t,
                                 std::shared_ptr<Yield>>;

    ExtraAttrItem() = default;
    // From a JSON value and its member name; the name without "_" names the kind, ignoring case.
    ExtraAttrItem(const nlohmann::ordered_json& data, std::string_view key);

    ::ExtraAttrEnum ExtraAttrEnum = ::ExtraAttrEnum::None;
    Payload _data;

    // The data as an integer; data of another shape fails.
    int32_t Data() const;
    const IntList* DataList() const { return std::get_if<IntList>(&_data); }
    const DictionaryList* DataListDictionary() const { return std::get_if<DictionaryList>(&_data); }
    const TextListList* DataListList() const { return std::get_if<TextListList>(&_data); }
    const IntListList* IntDataListList() const { return std::get_if<IntListList>(&_data); }
    // The reward of a Yield kind, or none.
    const Yield* YieldData() const {
        auto* reward = std::get_if<std::shared_ptr<Yield>>(&_data);
        return reward ? reward->get() : nullptr;
    }
    bool HasData() const { return !std::holds_alternative<std::monostate>(_data); }
};

template <>
struct HandWrittenReader<ExtraAttrItem> {
    using Formatter = ExtraAttrItemFormatter;
};
