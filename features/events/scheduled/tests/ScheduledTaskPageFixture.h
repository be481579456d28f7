#pragma once
// The scheduled event page's and pop-up's tests: two events of three daily tabs of two columns ("fix", Fixed,
// 20 food a point; "multi", Multiple, steps at 100, 300 and 600 points), each previewing one tab ahead, opened
// in the hub from templates built in code, against the loopback game server over the real transport.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/events/hub/tests/EventHubFixture.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"

class ScheduledTaskItem;

namespace scheduled_page_test {

using eventhub_test::Json;
using eventhub_test::kNow;
using eventhub_test::Names;

constexpr int32_t kDay = 86400;
constexpr const char* kPopupBody = "ScheduledTask/Pop/Body";

// An event of three daily tabs; tab t holds column 0 [<id>_t<t>a, b, d, e, f] and column 1 [<id>_t<t>c], each
// mission worth 10 points for 3 actions.
Json EventRow(const std::string& id, bool fixed, int32_t order = 10);
// The player's record: its start, its points and the statuses and counts of its missions.
Json Record(const std::string& id, int64_t start, int32_t points, Json tasks = Json::object(),
            Json progress = Json::object(), Json steps = Json::object());

class ScheduledTaskPageFixture : public eventhub_test::EventHubFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the two events, their missions and any further rows, and holds the player with these records.
    void HoldEvents(const Json& records, const std::vector<Json>& extraMissions = {});
    // The hub opened on an event, the page loaded and bound.
    ScheduledTaskItem* OpenPage(const std::string& id);
    ScheduledTaskItem* Page(const std::string& id);
    std::string PagePath(const std::string& id);
    bool Shown(const std::string& path);
    std::string TextAt(const std::string& path);
    // The wire names the server received, with their event and mission or step.
    Names Requests() const;
    // Holds the reply to the nth request of that name (from 1) until released.
    void HoldReply(const std::string& wireName, int32_t nth);
    // Runs until `count` replies wait at the server.
    void AwaitHeld(size_t count);
    // Releases the held replies and runs until the client has every answer.
    void ReleaseAndAwait();

    // Members replacing those of an event's row, by event id.
    std::map<std::string, Json> rowChanges;
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    std::optional<testsupport::LoopbackNetwork> network;
};

}  // namespace scheduled_page_test
