/*
 * Reads positional JSON arrays and flags for the skill records. Text, Int and Parameters all go
 * through At, so a value that is no array, or is too short, raises an error instead of yielding a
 * default.
 */
#include "gamedata/skills/SkillJson.h"

#include "base/NumberParse.h"

namespace SkillJson {

int32_t Number(const GdsJsonRow& value) { return base::ParseInt32(GdsAbstractBase::ReadText(value)); }

const GdsJsonRow& At(const GdsJsonRow& array, size_t i) {
    if (!array.is_array())
        throw InvalidOperationException("Expected a JSON array, found " + std::string(array.type_name()) + ".");
    return array.at(i);
}

const GdsJsonRow& Parameters(const GdsJsonRow& array) {
    const GdsJsonRow& parameters = At(array, 1);
    if (!parameters.is_array())
        throw InvalidOperationException("Expected the parameters as a JSON array: " + array.dump());
    // Refers into the caller's JSON, which must outlive the reference.
    return parameters;
}

std::string Text(const GdsJsonRow& array, size_t i) { return At(array, i).get<std::string>(); }

int32_t Int(const GdsJsonRow& array, size_t i) { return At(array, i).get<int32_t>(); }

bool Flag(const GdsJsonRow& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Text such as "1" throws here.
    return value.get<int64_t>() != 0;
}

bool HasItems(const GdsJsonRow& row, std::string_view key) {
    auto it = row.find(key);
    return it != row.end() && it->is_array() && !it->empty();
}

}  // namespace SkillJson
