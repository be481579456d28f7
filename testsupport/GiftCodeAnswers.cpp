/*
 * Answers the gift code claim in two steps: the code itself is checked first, and only a known one
 * reaches the stored player, whose list of claimed codes decides between refusal and payment.
 */
#include "testsupport/GiftCodeAnswers.h"

#include <algorithm>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kClaimedMember = "claimed_gift_code";
}  // namespace

void GiftCodeAnswers::EraseServerMembers(Json& player) { player.erase(kClaimedMember); }

void GiftCodeAnswers::Serve(GameServer& server, PlayerAccess access) {
    server.Reply("claim_gift_code", [access](const GameServer::Request& r) {
        const std::string code = RequestText(r, "gift_code");
        if (code != SampleCode) return Json{{"status", UnknownCodeStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& claimed = player[kClaimedMember];
            // A player without the member gets null from the lookup, which becomes an empty list
            // before the search.
            if (!claimed.is_array()) claimed = Json::array();
            if (std::find(claimed.begin(), claimed.end(), Json(code)) != claimed.end())
                return Json{{"status", ClaimedStatus}};
            // Once listed, the same code sent again ends in the search above with status 1901 and
            // no grant.
            claimed.push_back(code);
            const Json paid = Json::parse(SampleYield);
            for (const Json& entry : paid) grants.push_back(entry);
            return Json{{"yield_result", paid}, {"heroes", nullptr}, {"troops", nullptr}};
        });
    });
}

}  // namespace testsupport
