#pragma once
// Reading the JSON objects of value records: every key a constructor reads must be present. A missing key or
// a value of the wrong kind is an ArgumentException naming the key; JSON null reads as the empty text.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace value_json {

using Json = nlohmann::ordered_json;

const Json& At(const Json& object, const char* key);
std::string TextAt(const Json& object, const char* key);
int32_t Int32At(const Json& object, const char* key);
int64_t Int64At(const Json& object, const char* key);
// A JSON boolean.
bool BoolAt(const Json& object, const char* key);
const Json& ArrayAt(const Json& object, const char* key);

}  // namespace value_json
