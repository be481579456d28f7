#pragma once
// The pushes the development server sends, each with the request whose answer sends it, and the pushes the
// client handles that it never sends, each with the reason. The answers push only names of the first list.

#include <vector>

namespace testsupport {

struct ServerPush {
    const char* name;
    // The request whose answer sends the push; the push follows its reply.
    const char* after;
};

struct UnsentPush {
    const char* name;
    const char* reason;
};

const std::vector<ServerPush>& DevelopmentServerPushes();
const std::vector<UnsentPush>& UnsentPushes();

}  // namespace testsupport
