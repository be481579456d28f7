#pragma once
// Every wire name the server and the stash may carry back to the client, with the members of a request that
// builds its command: the command factory's test rebuilds each from its own stashed request, and the reply fuzz
// target builds each to hand it a reply.

#include <any>
#include <vector>

namespace testsupport {

struct FactoryRequest {
    const char* name;
    // The row builds at the player's clock rather than at the request's "time".
    bool clock;
    // The members of the request's parameters besides "time" and "player_id".
    const char* parameters;
    // The caller's data the row needs to build; null when it needs none.
    const std::any* callerData = nullptr;
};

// The membership rows build only for a caller that hands a (text, integer) pair; the store's transaction id
// request takes the product id as the caller's text.
const std::any& MembershipPair();
const std::any& Product();

const std::vector<FactoryRequest>& FactoryRequests();

}  // namespace testsupport
