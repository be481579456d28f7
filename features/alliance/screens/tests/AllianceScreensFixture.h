#pragma once
// What the alliance screen tests share: the UI fixture on the engine harness, the real command pipeline over
// the websocket transport against the loopback game server, the response routing and the data-change notices
// on a scene root, the push listener, the player "p1" and the alliance mirror, and templates of the screens
// built in code. Times are server seconds of the harness's manual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliance/chat/ChatData.h"
#include "features/alliance/model/AllianceData.h"
#include "net/NetworkManager.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"

class ServerPushMessageListener;

namespace alliance_screens_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Trace = std::vector<std::string>;

// The server time at the start of every test.
inline constexpr int64_t Start = 1'000'000;

// Template nodes: a rectangle at (x, y) of the parent with components and children.
Json Node(const std::string& name, float x = 0, float y = 0, Json components = Json::array(),
          Json children = Json::array());
Json TextNode(const std::string& name, float x = 0, float y = 0);
Json ImageNode(const std::string& name, float x = 0, float y = 0);
Json ButtonNode(const std::string& name, float x, float y, Json children = Json::array(),
                Json extraComponents = Json::array());
// A text with a countdown on it.
Json TimerNode(const std::string& name, float x = 0, float y = 0);
// A field value that points at the node of a path (from the template's root), or at a component on it.
Json Ref(const std::string& path, const std::string& type = "");
Json Template(Json root);

// The member panel under the node name, with every field it reads.
Json MembersPanelNode(const std::string& name, const std::string& prefix);
// A member row's template.
Json MemberRowTemplate();
// The alliance info pop-up's template.
Json InfoPopupTemplate();

// A member record of the alliance "a7" as the server sends it.
Json Member(const std::string& id, int64_t login = 0, int64_t logout = 0);

class ScreensFixture : public ::testing::Test {
protected:
    ScreensFixture();
    ~ScreensFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Loads the design data given so far and makes the player from its JSON (id "p1" added).
    void Start(Json player);
    // The mirror fetched from a show reply, then dated `age` seconds before now.
    void Fetch(const Json& reply, int64_t age = 0);
    // The show reply of "a7": the members with their positions.
    static Json ShowReply(const Json& members, const Json& positions, Json alliance = Json::object());

    int64_t Now() const;
    void Advance(int64_t seconds);
    // Runs until the server holds n requests and every reply is handled, then the routing's frames.
    void Settle(size_t n);
    // Every sent request answered, then the routing's frames.
    void SettleAll();
    // The requests the server received as "name {parameters}", without the time, heartbeats left out.
    Trace Requests() const;
    Trace TakeRequests();
    // The push listener on the connection.
    void Listen();
    // Pushes, then a marker that the test hears itself; then the routing's frames.
    void PushAndSettle(const std::string& name, Json members);
    // The test screen of that name is open and active.
    bool Open(const std::string& name);
    // The open (or cached) screen component of that type under its layer.
    template <class T>
    T* Screen(UiLayerEnum layer, const std::string& name) {
        engine::Node* node = ui->Layer(layer)->Find(name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    engine::Node* Find(const std::string& path);
    bool Active(const std::string& path);
    std::string TextAt(const std::string& path);
    bool Clickable(const std::string& path);
    void Tap(const std::string& path);
    bool MaskShown();
    // The sample content's template at the address, loaded and instantiated on the Base layer; null (with a
    // failed expectation) when it does not load.
    engine::Node* InstantiateSample(const std::string& address);

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<testsupport::LoopbackNetwork> network;
    testsupport::PlayerDesignData data;
    testsupport::LogCapture log;
    std::shared_ptr<UserData> user;
    std::shared_ptr<AllianceData> alliance;
    std::shared_ptr<ChatData> chat;
    std::vector<std::string> tips;
    engine::Node* mask = nullptr;
    size_t seenRequests = 0;

private:
    static void ResetStatics();
    std::shared_ptr<void> tips_;
};

}  // namespace alliance_screens_test
