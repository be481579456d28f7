#pragma once
// The game server's answers to the purchase of a short resource with gems ("buy_resource"), shared by the tests
// and the development server. Food, iron and recruits are bought at the design's exchange rate (ten-thousandths of
// a gem a unit, rounded up, at least one gem), paid gems first, food up to the food storage's cap at the player's
// level, iron and recruits up to their room as the client reckons it (the buildings' and the level's shares);
// refused with the command's own codes: a purchase past the cap (StorageFullStatus), too few gems
// (NotEnoughGemsStatus). Any other resource is refused as past its storage, which this server does not keep. A
// purchase replies with the resource held and the gem purse.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct ResourcePurchaseAnswers {
    static constexpr int32_t NotEnoughGemsStatus = 103;
    static constexpr int32_t StorageFullStatus = 609;

    using Change = PlayerChange;
    // `foodCap`: the food storage's cap at a player level.
    static void Serve(GameServer& server, PlayerAccess access, std::function<int64_t(int32_t level)> foodCap);
};

}  // namespace testsupport
