/*
 * Strips reward entries down to their items and hands these to YieldResult as JSON text, in row
 * order.
 */
#include "gamedata/records/alliance/YieldResultEntries.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

namespace reward_entries {

std::shared_ptr<YieldResult> ItemsOf(const nlohmann::ordered_json& row, std::string_view key) {
    auto items = nlohmann::ordered_json::array();
    for (const auto& entry : json_rows::RequireArray(row, key)) {
        // The size is tested before entry[2] is read, since indexing a const JSON array past its
        // end is undefined.
        if (!entry.is_array() || entry.size() < 3)
            throw InvalidOperationException("Expected reward entries [id, order, item] under " + std::string(key) +
                                            ".");
        items.push_back(entry[2]);
    }
    return std::make_shared<YieldResult>(items.dump());
}

}  // namespace reward_entries
