/*
 * Converts one JSON member of a building's attributes into a typed payload. The member name fixes
 * the kind first, then the kind and the JSON type of the value together decide which alternative
 * of _data is filled. Numbers pass through the range-checked helpers, so a value outside int32
 * throws instead of being cut off.
 */
#include "gamedata/settings/ExtraAttrItem.h"

#include <cmath>
#include <limits>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "foundation/Utility.h"
#include "gamedata/store/JsonRowKinds.h"

namespace {

using Json = nlohmann::ordered_json;

// A JSON number as int32: integers must fit, floating-point values round half to even first.
int32_t NumberAsInt32(const Json& value) {
    double number = 0;
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            // Compared as uint64 before any cast, since a number above the int64 range would turn
            // negative if read as int64. Negative integers are not stored as unsigned and take the
            // signed path below.
            if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                throw OverflowException("Value was either too large or too small for an Int32.");
            return static_cast<int32_t>(value.get<uint64_t>());
        }
        return base::CheckedToInt32(value.get<int64_t>());
    }
    number = std::nearbyint(value.get<double>());
    // Rounding comes before the range test, so 2147483647.4 is accepted as 2147483647, while
    // 2147483647.5 rounds up to 2147483648 and throws. The condition is written as a negation so
    // that NaN, for which both comparisons are false, throws too.
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
        throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(number);
}

// Any value as int32: a number, or a decimal text.
int32_t ValueAsInt32(const Json& value) {
    if (value.is_number()) return NumberAsInt32(value);
    if (value.is_string()) return base::ParseInt32(value.get<std::string>());
    throw InvalidOperationException("Cannot convert a JSON " + std::string(value.type_name()) + " to an integer.");
}

ExtraAttrItem::IntList IntsOf(const Json& array, std::string_view key) {
    ExtraAttrItem::IntList list;
    list.reserve(json_rows::ArrayOf(array, key).size());
    for (const auto& element : array) list.push_back(NumberAsInt32(element));
    return list;
}

}  // namespace

// The member ExtraAttrEnum hides the enum type of the same name inside the class, hence the
// leading :: and the alias K.
ExtraAttrItem::ExtraAttrItem(const Json& data, std::string_view key)
    : ExtraAttrEnum(Foundation::Utility::StringToEnumIgnoreCase<::ExtraAttrEnum>(key)) {
    using K = ::ExtraAttrEnum;
    const bool chineseOrInternational = ExtraAttrEnum == K::Chinese || ExtraAttrEnum == K::International;
    if (data.is_array()) {
        switch (ExtraAttrEnum) {
            case K::AreasUnlocked: {
                IntListList lists;
                for (const auto& element : data) lists.push_back(IntsOf(element, key));
                _data = std::move(lists);
                break;
            }
            case K::Capacity:
            case K::Production:
            case K::FoodCapacity:
            case K::FoodProduction:
            case K::IronCapacity:
            case K::IronProduction:
                _data = IntsOf(data, key);
                break;
            case K::CraftItems: {
                TextListList lists;
                for (const auto& element : data) lists.push_back(element.get<std::vector<std::string>>());
                _data = std::move(lists);
                break;
            }
            // One map per array element: [{"a": 1}, {"a": 2, "b": 3}] becomes two maps, the second
            // with two entries.
            case K::TroopMaxLvl: {
                DictionaryList maps;
                for (const auto& element : data) {
                    OrderedMap<std::string, int32_t> map;
                    for (const auto& [name, value] : json_rows::ObjectOf(element, key).items())
                        map.insert_or_assign(name, NumberAsInt32(value));
                    maps.push_back(std::move(map));
                }
                _data = std::move(maps);
                break;
            }
            case K::Yield:
                _data = std::make_shared<::Yield>(data);
                break;
            case K::Chinese:
            // Throwing here means the conversion at the end of the constructor does not meet an
            // array.
            case K::International:
                throw ArgumentOutOfRangeException(
                    "Specified argument was out of the range of valid values. (Parameter 'data')", "data");
            default:
                break;  // None, CollectDuration, OutpostInc, Duration: no data from an array
        }
    } else if (data.is_number()) {
        // A plain number is stored whatever the kind, so a Capacity given as 50 is answered by
        // Data() and not by DataList().
        _data = NumberAsInt32(data);
    }
    // These two kinds also accept decimal text and must end up with an integer: "12" is stored as
    // 12, and null, a boolean or an object throws. For the other kinds such values, text included,
    // leave _data empty without an error.
    if (chineseOrInternational) _data = ValueAsInt32(data);
}

int32_t ExtraAttrItem::Data() const {
    if (const int32_t* value = std::get_if<int32_t>(&_data)) return *value;
    throw InvalidOperationException("Specified cast is not valid.");
}
