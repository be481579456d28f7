#pragma once
// The game server's answers to the exchange shop commands, shared by the tests and the development server: every
// shop asked for holds the two goods of the sample bazaar, five and three exchanges a roll; "exchange_item"
// lowers the slot by the count and gives the goods that many times; a paid "refresh_exchange_shop" rolls the
// slots anew and counts the day's paid refreshes; "jade_to_gem" takes the plain accepted reply.

#include <cstdint>

namespace testsupport {

class GameServer;

struct ExchangeShopAnswers {
    static constexpr int32_t PotionPackExchanges = 5;
    static constexpr int32_t LuckyBagExchanges = 3;
    static void Serve(GameServer& server);
};

}  // namespace testsupport
