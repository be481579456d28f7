/*
 * Answers the show and claim commands from one record per treasure id, kept inside the stored
 * player. Both check the id against the design table first, then hand access a change that works
 * on the player and returns the reply. The show handler creates the record and the claim handler
 * needs it, so a claim before any show is refused.
 */
#include "testsupport/OnlineTreasureAnswers.h"

#include <algorithm>
#include <string>

#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace online_treasure_answers {

// A missing or non-integer member counts as 0, so it drops out of the claim's choice of the latest
// time.
int64_t NumberOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

Json Refused() { return Json{{"status", OnlineTreasureAnswers::RefusedStatus}}; }

}  // namespace online_treasure_answers

void OnlineTreasureAnswers::Serve(GameServer& server) { Serve(server, MemoryPlayers()); }

void OnlineTreasureAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace online_treasure_answers;

    server.Reply("show_online_treasure", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        if (!OptionalRecord(GdsManager::IdOnlineTreasureDictionary, id)) return Refused();
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& held = player["online_treasures"];
            if (!held.is_object()) held = Json::object();
            // A repeated show keeps the first record, so create_time and the claimed rewards are
            // not reset.
            if (!held.contains(id))
                held[id] = Json{{"id", id},         {"create_time", RequestNumber(r, "time")},
                                {"duration", 0},    {"rewards", Json::object()},
                                {"is_start", true}, {"claim_time", 0}};
            return Json{{"online_treasure", held[id]}};
        });
    });

    server.Reply("claim_online_reward", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        const GdsOnlineTreasure* design = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, id);
        const int64_t index = RequestNumber(r, "index"), time = RequestNumber(r, "time");
        // Both lists are checked because the claim reads the time from one and the reward from the
        // other at this index.
        if (!design || index < 0 || static_cast<size_t>(index) >= design->OnlineList.size() ||
            static_cast<size_t>(index) >= design->RewardList.size())
            return Refused();
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            const auto held = player.find("online_treasures");
            if (held == player.end() || !held->is_object() || !held->contains(id)) return Refused();
            Json& treasure = (*held)[id];
            const std::string key = std::to_string(index);
            if (treasure["rewards"].value(key, false)) return Refused();
            const int64_t since = std::max({NumberOf(player, "last_login_time"), NumberOf(treasure, "create_time"),
                                            NumberOf(treasure, "claim_time")});
            // Created at 1000, logged in at 1300, never claimed, duration 0: at 1500 the online
            // time is 200. A reward needing 200 is paid, one needing 300 refused.
            if (NumberOf(treasure, "duration") + time - since < design->OnlineList[static_cast<size_t>(index)])
                return Refused();
            // The refusals all lie above, so a refused claim leaves the reward unmarked.
            treasure["rewards"][key] = true;
            // After a claim at 1500, a next reward needing 300 is reached at 1800. An accumulating
            // treasure skips this, so a claim does not move the start of its count.
            if (!design->IsAccumulated) {
                treasure["duration"] = 0;
                treasure["claim_time"] = time;
            }
            grants = ResourceEntries(design->RewardList[static_cast<size_t>(index)].get());
            Json reply = Paid(grants);
            reply["server_time"] = time;
            return reply;
        });
    });
}

}  // namespace testsupport
