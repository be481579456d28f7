/*
 * Answers the lucky bag commands by changing a bag record kept inside the player's JSON. Each
 * handler hands a change to the player access, which supplies the player and a list for the
 * grants; the change finds or makes the bag and returns the reply. Openings and claims finish
 * their checks before they mark anything, so a refused request leaves the day or level as it was.
 */
#include "testsupport/LuckyBagAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"
#include "testsupport/StoredGems.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace lucky_bag_answers {

// The player's state of the bag, made on first ask.
Json& Bag(Json& player, const std::string& id, int64_t time) {
    Json& bags = player["lucky_bags"];
    if (!bags.is_object()) bags = Json::object();
    // In "multi_rewards" 2 means ready and 1 claimed. The day keys and "current_index" are texts,
    // so a day number is turned into text before it is looked up.
    if (!bags.contains(id))
        bags[id] = Json{{"id", id},
                        {"sign_data", {{"0", false}, {"1", false}}},
                        {"multi_rewards", {{"0", 2}}},
                        {"point", 15},
                        {"remain_resign_times", 3},
                        {"next_refresh_time", time + 3600},
                        {"daily_refresh_times", 0},
                        {"current_index", "1"},
                        {"last_popup_time", 0}};
    return bags[id];
}

// The bag's current day as a number. A "current_index" that is not text or does not parse gives 0,
// which leaves day 0 as the only day that can be opened.
int64_t Today(const Json& bag) {
    try {
        return std::stoll(bag.value("current_index", std::string("0")));
    } catch (const std::exception&) {
        return 0;
    }
}

Json Refused() { return Json{{"status", LuckyBagAnswers::RefusedStatus}}; }

// The bag's new state with the opening's or claim's 200 food, paid to the player.
Json PaidBag(const Json& bag, Json& grants) {
    // Replaces whatever the list held. The reply copies the bag as it stands now, so callers
    // change the bag before they call this.
    grants = Json::array({Json::array({"u", Json::array({"p-food", 200})})});
    Json reply = Paid(grants);
    reply["lucky_bag"] = bag;
    return reply;
}

}  // namespace lucky_bag_answers

void LuckyBagAnswers::Serve(GameServer& server) { Serve(server, MemoryPlayers()); }

void LuckyBagAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace lucky_bag_answers;

    server.Reply("refresh_lucky_bag", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            return Json{{"lucky_bag", Bag(player, RequestText(r, "id"), RequestNumber(r, "time"))}};
        });
    });
    server.Reply("pop_lucky_bag", [access](const GameServer::Request& r) {
        const int64_t time = RequestNumber(r, "time");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Bag(player, RequestText(r, "id"), time)["last_popup_time"] = time;
            return Json{{"last_popup_time", time}};
        });
    });
    server.Reply("open_lucky_bag", [access](const GameServer::Request& r) {
        const int64_t index = RequestNumber(r, "index");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& bag = Bag(player, RequestText(r, "id"), RequestNumber(r, "time"));
            const std::string day = std::to_string(index);
            const int64_t today = Today(bag);
            // With today at 1, index 2 is refused as not reached, index 1 is an ordinary opening
            // and index 0 a make-up. A day with no entry in "sign_data" is refused too.
            if (index < 0 || index > today || !bag["sign_data"].contains(day) || bag["sign_data"][day] == true)
                return Refused();
            if (index < today) {
                // The gems are checked before they are spent and before the day is marked. A
                // make-up of day 0 on a new bag costs 50 gems and takes the points from 15 to 25.
                if (StoredGems(player) < MakeUpGems) return Refused();
                SpendStoredGems(player, MakeUpGems);
            }
            bag["sign_data"][day] = true;
            bag["point"] = bag.value("point", int64_t{0}) + 10;
            return PaidBag(bag, grants);
        });
    });
    server.Reply("claim_lucky_bag", [access](const GameServer::Request& r) {
        const std::string level = std::to_string(RequestNumber(r, "index"));
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& bag = Bag(player, RequestText(r, "id"), RequestNumber(r, "time"));
            // A level the bag does not list reads as 0 and is refused like a claimed one. Level 0
            // goes from 2 to 1 here, so a second claim of it fails.
            if (bag["multi_rewards"].value(level, 0) != 2) return Refused();
            bag["multi_rewards"][level] = 1;
            return PaidBag(bag, grants);
        });
    });
}

}  // namespace testsupport
