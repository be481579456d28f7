#pragma once
// The lucky draw page's and pop-ups' tests: the page opened in the event hub from templates built in code, on
// the loopback game server over the real transport. The draw "lucky" (and variants by id): single draws for
// [2 tickets | 30 food], ten-draws for [20 tickets | 300 food], manual refreshes for 50 food or a coupon, a
// regular refresh every hour, three rare records kept, its window fighting from kNow - 10 to kNow + 100; its
// plate "pot8" of eight cells, keys at 1 and 5, cell 3 the equipment piece "e2", the others food.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/events/hub/tests/EventHubFixture.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"

class EventDrawView;

namespace luckydraw_page_test {

using eventhub_test::Json;
using eventhub_test::kNow;
using eventhub_test::Names;

constexpr const char* kPopBody = "Pop/Draw";

// The design row of a draw; `changes` replace its members.
Json DrawDesign(const std::string& id, const Json& changes = Json::object());
// The stored state of a draw on "pot8" with these lucky percents and won cells.
Json DrawState(const std::string& id, int32_t lucky = 100, int32_t luckyTen = 100, Json gained = Json::object());
// A prize record.
Json Record(const std::string& nickname, int32_t count, bool rare = true);

class EventDrawPageFixture : public eventhub_test::EventHubFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the draws and holds the player with food, tickets and coupons.
    void HoldPlayer(int32_t food, int32_t tickets, int32_t coupons);
    // The hub opened on a draw, its show request answered with the state and records, and its cells drawn.
    EventDrawView* OpenPage(const std::string& id, const Json& state, const Json& records = Json::array(),
                            size_t cells = 8);
    EventDrawView* Page(const std::string& id);
    // A control of the page by its path under the page.
    engine::Node* At(const std::string& id, const std::string& path);
    bool Shown(const std::string& id, const std::string& path);
    std::string TextAt(const std::string& id, const std::string& path);
    bool Interactable(const std::string& id, const std::string& path);
    void TapAt(const std::string& id, const std::string& path);
    // The requests after the login, with their draw parameters.
    Names Requests() const;
    // The server pushes a prize won; runs until it has been handled.
    void PushRecord(const Json& record);
    // Runs until the server holds `count` requests and the client has every answer.
    void AwaitAnswered(size_t count);
    // Recording screens opened so far (in the stack now).
    bool Open(const std::string& screen);

    std::vector<Json> draws;  // design rows added by the test before HoldPlayer
    testsupport::GameServer server{testsupport::GameServer::WakingHarness(h)};
    std::optional<testsupport::LoopbackNetwork> network;
};

}  // namespace luckydraw_page_test
