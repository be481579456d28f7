#pragma once
// The game server's answer to the recent-activity log, shared by the tests and the development server: every
// player's log holds the three records of Records (newest first, timed against the request), served two to a
// page after the record id the request names; an id not in the log, or the last one, gets an empty page.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class GameServer;

struct RecentActivityAnswers {
    static constexpr size_t PageSize = 2;
    // The log as it stands at `now` (Unix seconds): a login 30 s ago, a purchase 2 h ago, a forge 2 days ago.
    static nlohmann::ordered_json Records(int64_t now);
    static void Serve(GameServer& server);
};

}  // namespace testsupport
