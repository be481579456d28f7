/*
 * Builds the JSON of a successful login from fixed values, together with the design rows those
 * values refer to. The player's kingdom "1" and building slot "0" match the rows
 * AddLoginDesignData adds, so changing an id in one place means changing it in the other.
 */
#include "testsupport/LoginAnswers.h"

#include "gamedata/settings/BuildingEnum.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

Json LoginPlayerJson(const std::string& playerId, int64_t updateTime) {
    Json specialTeams = Json::object();
    // The keys are the strings "0" to "7", each holding an empty object rather than being absent.
    for (int kind = 0; kind < 8; ++kind) specialTeams[std::to_string(kind)] = Json::object();
    Json player = Json{{"id", playerId},
                       {"update_time", updateTime},
                       {"kingdom_id", "1"},
                       {"level", 1},
                       {"gem", 0},
                       {"channel_gem", {{"free", 30}, {"google", 5}}},
                       {"channel_jade", {{"free", 2}, {"google", 1}}},
                       {"special_teams", specialTeams},
                       {"missions", {{"1", 1}}},
                       {"setting", {{"music", true}}}};
    return CityJson({BuildingJson("0", BuildingEnum::Stronghold, 1)}, std::move(player));
}

Json LoginReplyMembers(const Json& player, int64_t serverTime, const std::string& loginToken) {
    return Json{{"server_time", serverTime},
                {"player", player},
                {"push_setting", {{"titan_life", 60}, {"titan_cd", 30}}},
                {"login_token", loginToken}};
}

// Indexing creates "function_started" when the reply has none and leaves other switches already in
// it untouched.
void OpenVersionCheck(Json& loginReply) { loginReply["function_started"][VersionCheckSwitch] = true; }

void AddLoginDesignData(PlayerDesignData& data) {
    data.Add("Building", PlayerDesignData::BuildingRow("0", 3));
    data.Add("Kingdom", PlayerDesignData::KingdomRow("1", 0, 0));
}

}  // namespace testsupport
