#pragma once
// How a game server's answers reach the player a request names: a change runs on the whole player record and
// returns its answer, listing the reward entries it grants (["u", [attribute, amount]]); the access runs it
// where the players are kept (a store, or memory) and keeps what it changed.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

using PlayerChange =
    std::function<nlohmann::ordered_json(nlohmann::ordered_json& player, nlohmann::ordered_json& grants)>;
using PlayerAccess = std::function<nlohmann::ordered_json(const std::string& player, const PlayerChange& change)>;

// Players in memory, each an empty record until a change fills it, as long as the access lives; the grants
// are not paid.
inline PlayerAccess MemoryPlayers() {
    struct Players {
        std::mutex mutex;
        std::map<std::string, nlohmann::ordered_json> byId;
    };
    auto players = std::make_shared<Players>();
    return [players](const std::string& id, const PlayerChange& change) {
        std::lock_guard lock(players->mutex);
        nlohmann::ordered_json grants = nlohmann::ordered_json::array();
        return change(players->byId[id], grants);
    };
}

}  // namespace testsupport
