#pragma once
// The game server's answers to the bounty order commands, shared by the tests and the development server.
// A collect gives the slot its next order (the same design order, counted from 0, cooling for the order's
// cooldown from the request's time) and pays 200 food; a skip ends the slot's cooldown at the request's time and
// blocks further skips for a minute. A slot the server does not hold is answered with a failed status.

#include <cstdint>
#include <map>
#include <string>

namespace testsupport {

class GameServer;

struct WantedAnswers {
    struct Order {
        std::string baseId;     // the design order
        int64_t cooldown = 0;   // seconds a collected order cools
    };
    // The slots ("0", "1", "2", "7") the server holds orders in.
    static void Serve(GameServer& server, std::map<std::string, Order> slots);
};

}  // namespace testsupport
