#include "gamedata/records/campaign/CampaignJson.h"

#include <stdexcept>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "gamedata/store/GdsAbstractBase.h"

namespace campaign_json {

namespace {
// An integer from a number or from its decimal text (the row reader converts both).
int64_t IntegerOf(const Json& value, std::string_view key) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) return base::ParseInt64(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    throw FormatException("not an integer under key: " + std::string(key));
}
}  // namespace

const Json* Find(const Json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

std::string TextOf(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    return value.dump();  // an array's or object's JSON text
}

std::string Text(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    return value ? TextOf(*value) : std::string();
}

std::optional<std::string> OptionalText(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return std::nullopt;
    return TextOf(*value);
}

int32_t Int32(const Json& row, std::string_view key, int32_t missing) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return missing;
    int64_t number = IntegerOf(*value, key);
    if (number < INT32_MIN || number > INT32_MAX)
        throw OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(number);
}

int64_t Int64(const Json& row, std::string_view key, int64_t missing) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return missing;
    return IntegerOf(*value, key);
}

float Float(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return 0;
    if (!value->is_number()) throw FormatException("expected a number under " + std::string(key));
    return value->get<float>();
}

bool Bool(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return false;
    return value->get<bool>();
}

Json Reparsed(const Json& value) {
    if (value.is_string()) return Json::parse(value.get_ref<const std::string&>());
    return value;
}

std::vector<std::string> StringList(const Json& value) {
    Json list = Reparsed(value);
    if (!list.is_array()) throw FormatException("expected an array of strings");
    std::vector<std::string> result;
    result.reserve(list.size());
    for (const auto& element : list) result.push_back(element.get<std::string>());
    return result;
}

std::vector<int32_t> Int32List(const Json& value) {
    Json list = Reparsed(value);
    if (!list.is_array()) throw FormatException("expected an array of integers");
    std::vector<int32_t> result;
    result.reserve(list.size());
    for (const auto& element : list) result.push_back(element.get<int32_t>());
    return result;
}

std::optional<std::vector<std::string>> OptionalStringList(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string() && value->get_ref<const std::string&>().empty()) return std::nullopt;
    return StringList(*value);
}

}  // namespace campaign_json
