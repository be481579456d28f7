#pragma once
// Reading the request parameters a stashed command is rebuilt from. Stash lines keep numbers either as JSON
// integers or as numeric text, so the integer reader takes both; text is taken only as text. A parameter block
// that is no object, a missing member or a value of another kind reads as none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace stash_parameters {

std::optional<int32_t> Int(const nlohmann::ordered_json& parameters, std::string_view key);
std::optional<std::string> Text(const nlohmann::ordered_json& parameters, std::string_view key);

}  // namespace stash_parameters
