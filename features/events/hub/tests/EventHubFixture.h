#pragma once
// The event hub's and the HUD entries' tests: design rows built in the test, player "p1" of kingdom "k_eu"
// ("eu") from JSON, the hub's, tabs' and entries' templates built in code, recording page and entry rows for
// the kinds whose features come later, and the server clock and the engine clock moving together.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "player/UserData.h"
#include "ui/params/EventViewIps.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"

class EventView;

namespace eventhub_test {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr int64_t kNow = 100000;

Json Ref(const std::string& path);
Json Type(const std::string& type, Json fields = Json::object());
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> at = {0, 0});
std::string TemplateOf(Json root);
// A cost met from that player level on.
Json LevelCost(int32_t level);
// A window whose fight runs from fightStart to fightEnd (view 100 s wider on each side).
Json Window(int64_t fightStart, int64_t fightEnd);

// A scheduled event of three tabs of 100 s (task "<id>_m<tab>" each), a final period of 300 s and an expiry
// of 400 s: its missions run 600 s from its start, it expires 1000 s after it.
Json ScheduledRow(const std::string& id, int32_t order, const std::string& exchangeShop = "");
// A lucky draw fighting around kNow.
Json DrawRow(const std::string& id, bool drawOff = false, bool showEndTime = false);
Json HopscotchRow(const std::string& id);
Json SignRow(const std::string& id, bool endAltogether = false, int64_t duration = 0);
// An exchange shop open around kNow and shown in events, tied to a scheduled event or not.
Json ExchangeShopRow(const std::string& id, const std::string& scheduledTask);
Json ArmsRaceRow(const std::string& id);
Json SeasonRow(const std::string& id);
// The activity task "1", unlocked from that level.
Json ActiveTaskRow(int32_t level);

// The player's record of a scheduled event started at `start`, its missions with these statuses.
Json HeldEvent(const std::string& id, int64_t start, Json tasks = Json::object());
// A sign-in record of the player.
Json HeldSign(const std::string& id, int32_t status, int64_t start = 0, int64_t end = 0);

class EventHubFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the design rows added so far and holds player "p1" of level 10 with further members.
    UserData& Hold(const Json& members = Json::object());
    void SetNow(int64_t now);
    // Server time and the clocks move on by whole seconds, a frame each.
    void Pass(int64_t seconds);

    // The hub's template at its registered address, and one page template per address.
    void PutHubTemplate();
    void PutPage(const std::string& address);
    // A recording page row for a kind: "bind <key>" per binding.
    void RecordPages(EventType type);
    EventView* Hub();
    EventView* OpenHub(const std::any& param);

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Names calls;  // bindings, tips and sounds in order
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace eventhub_test
