/*
 * Builds a pop-up's reward result from its JSON array and writes it through the reference given to
 * the reader.
 */
#include "player/records/ForcePopRecords.h"

#include <exception>

#include "gamedata/rules/Yield.h"
#include "net/records/RecordJson.h"

void YieldResultJsonStr::ReadJson(const nlohmann::ordered_json& value) {
    if (!value.is_array()) throw record_json::JsonReadError("an array of reward items is expected");
    try {
        // Assigned only once construction succeeds, so a failed read keeps the earlier target.
        _target = std::make_shared<::YieldResult>(value.dump());
    } catch (const std::exception& e) {
        throw record_json::JsonReadError(std::string("the reward items do not read: ") + e.what());
    }
}
