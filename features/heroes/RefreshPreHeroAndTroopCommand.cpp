/*
 * Builds the request and applies its reply, reading both id lists through Ids and removing those
 * heroes and troops from the player's data.
 */
#include "features/heroes/RefreshPreHeroAndTroopCommand.h"

#include "features/heroes/commands/RosterReply.h"
#include "player/UserData.h"

namespace {

// The texts of the reply's list under key; none when it is absent or no list.
std::vector<std::string> Ids(const nlohmann::ordered_json* reply, std::string_view key) {
    std::vector<std::string> ids;
    // A missing or malformed reply becomes an empty list, so the removal loops simply do nothing.
    if (!reply || !reply->is_object()) return ids;
    auto it = reply->find(key);
    if (it == reply->end() || !it->is_array()) return ids;
    for (const auto& id : *it)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

}  // namespace

nlohmann::ordered_json RefreshPreHeroAndTroopCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

void RefreshPreHeroAndTroopCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    RosterReply::WarnMissing(WireName, reply, {"delete_hero_ids", "delete_troop_ids"});
    // Without user data nothing is removed, yet the success event below is still raised, with an
    // empty change record.
    if (std::shared_ptr<::UserData> user = UserData()) {
        for (const std::string& id : Ids(reply, "delete_hero_ids")) user->RemoveHero(id);
        for (const std::string& id : Ids(reply, "delete_troop_ids")) user->RemoveTroop(id);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}
