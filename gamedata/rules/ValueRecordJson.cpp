#include "gamedata/rules/ValueRecordJson.h"

#include "base/Exceptions.h"
#include "gamedata/rules/RuleJson.h"

namespace value_json {

const Json& At(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key))
        throw ArgumentException(std::string("a value record lacks \"") + key + "\": " + object.dump());
    return object[key];
}

std::string TextAt(const Json& object, const char* key) { return rule_json::Text(At(object, key)); }
int32_t Int32At(const Json& object, const char* key) { return rule_json::Int32(At(object, key)); }
int64_t Int64At(const Json& object, const char* key) { return rule_json::Int64(At(object, key)); }

bool BoolAt(const Json& object, const char* key) {
    const Json& value = At(object, key);
    if (!value.is_boolean()) throw ArgumentException(std::string("\"") + key + "\" expects a boolean: " + value.dump());
    return value.get<bool>();
}

const Json& ArrayAt(const Json& object, const char* key) { return rule_json::Array(At(object, key)); }

}  // namespace value_json
