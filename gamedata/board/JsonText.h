#pragma once
// A JSON value read as text and parsed as a decimal int32: a numeric string and a number read the same.

#include <cstdint>

#include <nlohmann/json.hpp>

int32_t ParseDecimalText(const nlohmann::ordered_json& value);
