// The player state read from the server's JSON. Alone in its unit: reading every field instantiates the record
// readers of the whole mirror.
#include "player/UserData.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/records/RecordJson.h"

std::shared_ptr<UserData> UserData::GetUserDataFromJson(std::string_view json) {
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw record_json::JsonReadError(std::string("the player text is not JSON: ") + e.what());
    }
    auto user = std::make_shared<UserData>();
    record_json::AtPath("player", [&] {
        record_json::ReadCheckedFields(document, *user);
        if (auto boss = document.find("world_boss_data"); boss != document.end())
            record_json::AtPath("world_boss_data", [&] { record_json::ReadChecked(*boss, user->WorldBossData); });
    });
    return user;
}
