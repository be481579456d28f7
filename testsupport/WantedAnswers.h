#pragma once
// The game server's answers to the bounty order commands, shared by the tests and the development server.
// A collect gives the slot its next order (the same design order, counted from 0, cooling for the order's
// cooldown from the request's time) and pays 200 food; a skip takes the price the client asks for the time left
// (paid gems first), ends the slot's cooldown at the request's time and blocks further skips for a minute. A
// slot the server does not hold is answered with a failed status. The orders live in the answers' memory, or,
// for the played session, with each stored player.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct WantedAnswers {
    struct Order {
        std::string baseId;    // the design order
        int64_t cooldown = 0;  // seconds a collected order cools
    };
    static constexpr int64_t SkipBlock = 60;
    static constexpr int32_t CollectFood = 200;
    static constexpr int32_t RefusedStatus = 1;

    // The sample's orders of a new player made at serverTime (seconds): "w_hunt" in slot "0" finished and ready
    // to collect, "w_duel" in slot "1" cooling for half an hour, "w_ember" in slot "7" with 2 of its 5 enemies.
    static void AddOrders(nlohmann::ordered_json& player, int64_t serverTime);

    // Runs a change on a player (the whole record: "wanteds", the skip times, the gems) and returns its answer;
    // the change also lists the reward entries it grants (["u", [attribute, amount]]).
    using Change = PlayerChange;

    // The slots ("0", "1", "2", "7") the server holds orders in, the same for every player, in memory.
    static void Serve(GameServer& server, std::map<std::string, Order> slots);
    // The orders kept where the access keeps them; a collected order cools for its design's cooldown and a skip
    // is priced from its design.
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
