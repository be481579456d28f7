#pragma once
// The base of every design record: the string id, the design name and the A/B group, and the static helpers
// with which the records' JSON constructors read their rows. A missing key or a value of the wrong kind fails
// the row; absence is never read as an empty list or map.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/OrderedMap.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsSharedEnums.h"

using GdsJsonRow = nlohmann::ordered_json;

class CostItem;

class GdsAbstractBase {
public:
    static constexpr int32_t StartKeyIndex = 3;  // first key free for derived records
    static constexpr int64_t PercentageRatioBase100 = 100;
    static constexpr int64_t PercentageRatioBase10000 = 10000;

    GdsAbstractBase() = default;
    // "id" and "name" as text; the A/B group is left to the record types whose rows carry one.
    explicit GdsAbstractBase(const GdsJsonRow& row);
    virtual ~GdsAbstractBase() = default;

    std::string Id;       // key 0
    std::string Name;     // key 1
    std::string ABGroup;  // key 2; empty means every player

    // The value under key; a missing key fails with KeyNotFoundException naming it.
    static const GdsJsonRow& Require(const GdsJsonRow& row, std::string_view key);
    // A value read as text: a string as it is, a number or flag as its JSON text.
    static std::string ReadText(const GdsJsonRow& value);
    static std::string GetText(const GdsJsonRow& row, std::string_view key) { return ReadText(Require(row, key)); }
    // A value read as text and parsed as a decimal int32 (invariant rules).
    static int32_t ParseTextInt32(const GdsJsonRow& row, std::string_view key);

    template <class T>
    static std::vector<T> GetListFromData(const GdsJsonRow& array) {
        RequireKind(array.is_array(), "array");
        std::vector<T> list;
        list.reserve(array.size());
        for (const auto& element : array) list.push_back(element.get<T>());
        return list;
    }

    // One CostItem::Create per entry of the array, in order.
    static std::vector<std::shared_ptr<CostItem>> GetCostItemList(const GdsJsonRow& array);

    template <class T>
    static std::vector<T> GetDataFromArray(const GdsJsonRow& row, std::string_view key) {
        return GetListFromData<T>(Require(row, key));
    }

    // The first member, in ascending order of value, whose name equals the text ignoring case.
    template <base::NamedEnum T>
    static T GetEnum(std::string_view text) {
        auto items = EnumNames<T>::Items;
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [member, name] : items)
            if (base::EqualsIgnoreCase(name, text)) return member;
        throw ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'T:enumString:" + std::string(text) +
                "')",
            "T:enumString:" + std::string(text));
    }

    template <base::NamedEnum T>
    static std::vector<T> GetEnumListFromData(const GdsJsonRow& array) {
        RequireKind(array.is_array(), "array");
        std::vector<T> list;
        list.reserve(array.size());
        for (const auto& element : array) list.push_back(GetEnum<T>(ReadText(element)));
        return list;
    }

    template <class T>
    static OrderedMap<std::string, T> GetDataFromObject(const GdsJsonRow& row, std::string_view key) {
        return GetDataFromObject<std::string, T>(row, key, [](const std::string& name) { return name; });
    }

    // Each property name through the key converter; two names that convert to the same key fail.
    template <class TKey, class T, class Converter>
    static OrderedMap<TKey, T> GetDataFromObject(const GdsJsonRow& row, std::string_view key, Converter&& convert) {
        const GdsJsonRow& object = Require(row, key);
        RequireKind(object.is_object(), "object");
        OrderedMap<TKey, T> map;
        for (const auto& [name, value] : object.items()) {
            TKey converted = convert(std::string(name));
            if (map.find(converted) != map.end()) DuplicateKey(name);
            map.emplace(std::move(converted), value.template get<T>());
        }
        return map;
    }

    template <class T>
    static OrderedMap<int32_t, T> GetIntKeyDataFromObject(const GdsJsonRow& row, std::string_view key) {
        return GetDataFromObject<int32_t, T>(row, key, [](const std::string& name) { return base::ParseInt32(name); });
    }

    // "element" read as text and parsed as a decimal integer.
    static ElementEnum GetElementEnum(const GdsJsonRow& row);

private:
    static void RequireKind(bool ok, std::string_view expected);
    [[noreturn]] static void DuplicateKey(std::string_view key);
};

template <>
struct RecordLayout<GdsAbstractBase> {
    using Fields = FieldList<Field<0, &GdsAbstractBase::Id>, Field<1, &GdsAbstractBase::Name>,
                             Field<2, &GdsAbstractBase::ABGroup>>;
};
