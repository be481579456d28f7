#pragma once
// The game server's answers to the gift code ("claim_gift_code"), shared by the tests and the development
// server. The sample code SampleCode (spaces and case as typed are the client's: the code is compared as sent)
// pays SampleYield once a player; the codes a player has claimed are kept with the stored player
// ("claimed_gift_code", a server member the login leaves out). Refused: a code the server does not know
// (UnknownCodeStatus), a code the player has claimed (ClaimedStatus).

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct GiftCodeAnswers {
    static constexpr const char* SampleCode = "PAWNLINE2030";
    static constexpr const char* SampleYield = R"([["u", ["p-gem", 100]]])";
    static constexpr int32_t UnknownCodeStatus = 1900;
    static constexpr int32_t ClaimedStatus = 1901;

    // The player as the login hands it out: without the claimed codes.
    static void EraseServerMembers(nlohmann::ordered_json& player);

    using Change = PlayerChange;
    static void Serve(GameServer& server, PlayerAccess access);
};

}  // namespace testsupport
