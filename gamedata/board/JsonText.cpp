/*
 * Turns a JSON string or integer into an int32 through one text parser; other values, such as 1.5
 * or null, throw FormatException.
 */
#include "gamedata/board/JsonText.h"

#include <string>

#include "base/Exceptions.h"
#include "base/NumberParse.h"

int32_t ParseDecimalText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return base::ParseInt32(value.get_ref<const std::string&>());
    if (value.is_number_integer()) return base::ParseInt32(value.dump());
    throw FormatException("a decimal integer is expected, found " + value.dump());
}
