/*
 * Each typed reader fetches its member through At and hands the key on to the converter, so no
 * reader falls back to a default.
 */
#include "gamedata/rules/ValueRecordJson.h"

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

namespace value_json {

const Json& At(const Json& object, const char* key) {
    // Both tests must come first: on a const object, operator[] cannot insert an absent key and
    // has undefined behaviour for it.
    if (!object.is_object() || !object.contains(key))
        throw ArgumentException(std::string("a value record lacks \"") + key + "\": " + object.dump());
    return object[key];
}

std::string TextAt(const Json& object, const char* key) { return GdsRow::ToText(At(object, key), key); }
int32_t Int32At(const Json& object, const char* key) { return GdsRow::ToInt32(At(object, key), key); }
int64_t Int64At(const Json& object, const char* key) { return GdsRow::ToInt64(At(object, key), key); }
bool BoolAt(const Json& object, const char* key) { return GdsRow::ToBool(At(object, key), key); }

const Json& ArrayAt(const Json& object, const char* key) { return json_rows::Array(At(object, key)); }

}  // namespace value_json
