#pragma once
// What the game server keeps of a player's own alliance, for the tests and the development server. Each player
// sees his alliance with himself as its leader, so what he changes of it lives with the stored player, under
// KeptKey by alliance id: the settings "set_alliance" saves and the war participation switch
// "alliance_war_leader_apply" turns (the alliance object's "alliance_war_type"), which the alliance's shows and
// joins then carry; and his own war sign-up that "alliance_war_player_apply" changes (signed up until he
// withdraws), which the war info then lists. "appoint_member" moves the sample alliance's other member to a
// position, hands him the leadership or removes him, as the leader asks; the shows and joins then carry it, the
// member's profile shows his position, and the alliance push tells the leader. An appointment of anyone else,
// or asked for by a player who no longer leads, is refused.

#include <cstdint>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct AllianceKeptAnswers {
    static constexpr const char* KeptKey = "kept_alliances";
    // A request of a player without an alliance, or naming an alliance that is not his.
    static constexpr int32_t NoAllianceStatus = 700;
    // A request whose parameters are not of the kind the command sends, or an appointment of no member.
    static constexpr int32_t RefusedStatus = 1;
    // The war's codes: a sign-up of a player signed up already, a withdrawal of one who is not, and a war switch
    // asked for by a player without an alliance (whose position lacks the permission).
    static constexpr int32_t AlreadySignedUpStatus = 3004;
    static constexpr int32_t NotSignedUpStatus = 3005;
    static constexpr int32_t NoPermissionStatus = 3006;

    // Registered after the alliance's, the war's and the profile's own answers, whose show, join, war info and
    // profile replies it follows; the member's profile counts his joining from serverTime.
    static void Serve(GameServer& server, PlayerAccess players, int64_t serverTime);
};

}  // namespace testsupport
