/*
 * Answers the collect and skip commands for a player's wanted orders. Both Serve overloads end in
 * ServeOn, which registers the two handlers and differs only in how it reaches a player and where
 * it finds a cooldown. One overload keeps a single player in memory with cooldowns given by the
 * caller; the other works on the caller's players and takes cooldowns from the game data. A
 * collect starts the order's next cooldown and pays food, while a skip takes gems and moves the
 * order's ready time to the time of the request.
 */
#include "testsupport/WantedAnswers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

using CooldownOf = std::function<int64_t(const std::string& slot, const std::string& baseId)>;

// The id is derived from the slot, so slot "7" holds order "o7". The work time is the moment at
// which the cooldown ends, not a duration.
Json Record(const std::string& slot, const std::string& baseId, int64_t workTime, int32_t num) {
    return Json{{"id", "o" + slot}, {"work_time", workTime}, {"num", num}, {"times", 0}, {"base_id", baseId}};
}

// A missing member, a null and a number with a fraction all count as 0, so callers can add to a
// counter that does not exist yet.
int64_t CountAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The slot's order of the request, or null when the player holds none there.
Json* SlotOf(Json& player, const GameServer::Request& request) {
    // Indexing adds a null "wanteds" to a player without one, which the next line then turns down.
    // The pointer returned leads into the player's own storage and is good only until the player
    // gains a member.
    Json& wanteds = player["wanteds"];
    if (!wanteds.is_object()) return nullptr;
    const auto it = wanteds.find(RequestText(request, "wanted_id"));
    return it != wanteds.end() && it->is_object() ? &*it : nullptr;
}

// The gems a skip at time costs, as the client prices it: the share of the cooldown still to run (at most all of
// it) of the design's skip price, up to the next whole gem; 0 without a design.
int32_t SkipPrice(const Json& order, int64_t time) {
    const GdsWanted* design = OptionalRecord(GdsManager::IdWantedDictionary, order.value("base_id", std::string()));
    if (!design || design->CollDownDuration <= 0 || !design->SkipCost) return 0;
    // With a cooldown of 3600, a price of 50 and 900 seconds left, the share is 0.25 and 12.5 gems
    // round up to 13. With 7200 seconds left the share stops at 1, so the price is 50.
    const float fraction = std::min(
        static_cast<float>(CountAt(order, "work_time") - time) / static_cast<float>(design->CollDownDuration), 1.0f);
    // An order that is already past its work time has a negative share, which becomes a price of
    // 0.
    return std::max(0, static_cast<int32_t>(std::ceil(fraction * static_cast<float>(design->SkipCost->GemsConsumed))));
}

// Takes the price from the player's gems, store-bought first; false when they do not cover it. A player kept
// without a wallet pays nothing.
bool Pay(Json& player, int32_t price) {
    // Refuses before it writes, so a failed payment leaves the wallet as it was. At a price of 30
    // with 20 bought and 50 free gems, all 20 bought ones go and 10 free ones, which leaves 0 and
    // 40.
    const auto wallet = player.find("channel_gem");
    if (wallet == player.end() || !wallet->is_object()) return true;
    const int64_t paid = CountAt(*wallet, "google"), free = CountAt(*wallet, "free");
    if (paid + free < price) return false;
    const int64_t fromPaid = std::min<int64_t>(paid, price);
    (*wallet)["google"] = paid - fromPaid;
    (*wallet)["free"] = free - (price - fromPaid);
    return true;
}

// The handlers copy what they need because they outlive this call. The change inside each one
// refers to the request, so the access function has to run it before it returns.
void ServeOn(GameServer& server, PlayerAccess access, CooldownOf cooldownOf) {
    const Json refused{{"status", WantedAnswers::RefusedStatus}};
    server.Reply("collect_wanted", [access, cooldownOf, refused](const GameServer::Request& r) {
        return access(RequestText(r, "player_id"), [&](Json& player, Json& grants) {
            // Checked before the counter goes up, so a refused collect is not counted.
            if (!SlotOf(player, r)) return refused;
            // Counters first: a new member of the player may move its members, and the slot with them.
            player["get_wanted_prizes_times"] = CountAt(player, "get_wanted_prizes_times") + 1;
            // From here on the player is only read, so the pointer holds until the reply is built.
            // At request time 1000 with a cooldown of 1800, the new work time is 2800.
            Json* order = SlotOf(player, r);
            (*order)["work_time"] = RequestNumber(r, "time") +
                                    cooldownOf(RequestText(r, "wanted_id"), order->value("base_id", std::string()));
            (*order)["num"] = 0;
            (*order)["times"] = CountAt(*order, "times") + 1;
            // The same entry goes into the grants and into the reply's yield, so both name the
            // same amount.
            const Json food = Json::array({"u", Json::array({"p-food", WantedAnswers::CollectFood})});
            grants.push_back(food);
            return Json{{"wanted", *order},
                        {"wanted_pvp_pve_block_time", CountAt(player, "wanted_pvp_pve_block_time")},
                        {"wanted_pvp_pve_skip_times", CountAt(player, "wanted_pvp_pve_skip_times")},
                        {"yield_result", Json::array({food})},
                        {"heroes", nullptr},
                        {"troops", nullptr}};
        });
    });
    server.Reply("skip_wanted", [access, refused](const GameServer::Request& r) {
        return access(RequestText(r, "player_id"), [&](Json& player, Json&) {
            Json* order = SlotOf(player, r);
            const int64_t time = RequestNumber(r, "time");
            // The slot is tested first, so a request for an empty slot costs nothing. Paying
            // changes only the wallet's members, not the player's, so the order pointer is still
            // good on the next line.
            if (!order || !Pay(player, SkipPrice(*order, time))) return refused;
            (*order)["work_time"] = time;
            player["wanted_pvp_pve_block_time"] = time + WantedAnswers::SkipBlock;
            player["wanted_pvp_pve_skip_times"] = CountAt(player, "wanted_pvp_pve_skip_times") + 1;
            // Looked up again: the new members above may have moved the slot.
            return Json{{"wanted", *SlotOf(player, r)},
                        {"wanted_pvp_pve_block_time", player["wanted_pvp_pve_block_time"]}};
        });
    });
}

}  // namespace

// Replaces any orders the player had. Slots 0 and 7 were ready a minute ago, and slot 1 is ready
// in half an hour.
void WantedAnswers::AddOrders(Json& player, int64_t serverTime) {
    player["wanteds"] = Json{{"0", Record("0", "w_hunt", serverTime - 60, 10)},
                             {"1", Record("1", "w_duel", serverTime + 1800, 0)},
                             {"7", Record("7", "w_ember", serverTime - 60, 2)}};
    player["get_wanted_prizes_times"] = 0;
    player["wanted_pvp_pve_block_time"] = 0;
    player["wanted_titan_block_time"] = 0;
    player["wanted_pvp_pve_skip_times"] = 0;
}

// The player id is ignored, so all requests act on the same player. That player has no wallet, so
// skips cost nothing.
void WantedAnswers::Serve(GameServer& server, std::map<std::string, Order> slots) {
    struct Shared {
        std::mutex mutex;
        Json player{{"wanteds", Json::object()}};
        std::map<std::string, Order> slots;
    };
    // Shared by both functions below, so the state lives as long as the handlers that hold them.
    auto shared = std::make_shared<Shared>();
    // Has to run before the slots are moved away on the next line, which would leave nothing to
    // loop over.
    for (const auto& [key, order] : slots) shared->player["wanteds"][key] = Record(key, order.baseId, 0, 0);
    shared->slots = std::move(slots);
    ServeOn(
        server,
        [shared](const std::string&, const Change& change) {
            // Held for the whole change, so two requests cannot interleave. The cooldown lookup
            // runs inside the change and is covered too.
            std::lock_guard lock(shared->mutex);
            // These grants are dropped after the call, so here the food shows only in the reply.
            Json grants = Json::array();
            return change(shared->player, grants);
        },
        [shared](const std::string& slot, const std::string&) {
            const auto it = shared->slots.find(slot);
            return it == shared->slots.end() ? int64_t{0} : it->second.cooldown;
        });
}

// The design is looked up at each collect, not when the handlers are registered. An order without
// a design gets a cooldown of 0 and is ready again at once.
void WantedAnswers::Serve(GameServer& server, PlayerAccess access) {
    ServeOn(server, std::move(access), [](const std::string&, const std::string& baseId) -> int64_t {
        const GdsWanted* design = OptionalRecord(GdsManager::IdWantedDictionary, baseId);
        return design ? design->CollDownDuration : 0;
    });
}

}  // namespace testsupport
