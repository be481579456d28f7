#pragma once
// The game server's answers to what a player does beside a running stage fight, on the stored player: a
// revive paid in gems (the price rising with the fight's revives, counted on the fight the server opened), a
// battle item used from the team in battle (one item taken, the use counted, and the last one taken off every
// team), and the confirmation of a fight begin the client kept (a titan begin names the titan the server
// holds; the titan's fight cost is the client's, as at its begin). Each request changes the stored player once
// and the reply names what it kept; a request the server cannot apply is refused with the codes below.

#include <cstdint>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct BattleSideAnswers {
    // A revive or a confirmation the server cannot place: no fight open, or a fight type that is none.
    static constexpr int32_t RefusedStatus = 1;
    // A revive the player's gems do not pay for.
    static constexpr int32_t NotEnoughGemsStatus = 103;
    // The item's codes: the player holds none, no slot of the team in battle holds it, the slot has no uses.
    static constexpr int32_t NoItemStatus = 120;
    static constexpr int32_t NoSlotStatus = 402;
    static constexpr int32_t NoUsesStatus = 403;
    // A titan begin that does not name the titan the server holds.
    static constexpr int32_t UnknownTitanBeginStatus = 1100;

    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
