#pragma once
// The game server's answers to the bag's item use ("use_item"), shared by the tests and the development server.
// A use takes the used count of the item from the stored player and pays its use reward: each picked entry of a
// choose-one item as many times as picked ("yield_indexes": index to count, the picks adding up to the count
// used), every entry of any other item's use reward once per use. Refused with RefusedStatus: more items than
// held, picks that do not add up, a choose-one item without picks, an item without a use reward. An item without
// a design record is answered with the plain success.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct BagAnswers {
    static constexpr int32_t RefusedStatus = 2100;
    using Change = PlayerChange;
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
