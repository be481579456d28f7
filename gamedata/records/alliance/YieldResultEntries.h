#pragma once
// A reward result from a row's array of reward entries [id, order, item]: only each entry's item (index 2) is
// kept, and the result is built from those items' JSON text, which wraps each again as [0, 0, item]. The key is
// required; an entry that is not an array of at least three elements fails the row.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Yield.h"

namespace reward_entries {

std::shared_ptr<YieldResult> ItemsOf(const nlohmann::ordered_json& row, std::string_view key);

}  // namespace reward_entries
