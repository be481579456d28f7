// The player state written as JSON. Alone in its unit: writing every field instantiates the record writers of
// the whole mirror.
#include "player/UserData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "net/records/RecordJson.h"

std::string UserData::ToString() const {
    nlohmann::ordered_json json;
    record_json::WriteCheckedFields(json, *this);
    json["stronghold_lvl"] = StrongHoldLevel();
    return json.dump();
}
